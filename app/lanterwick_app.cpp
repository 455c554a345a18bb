// Start-up of the program in its fixed order, and its end.
#include "app/lanterwick_app.h"

#include "app/lanterwick_doc.h"
#include "app/lanterwick_view.h"
#include "app/main_frame.h"
#include "app/map_view.h"

CLanterwickApp theApp;

CLanterwickApp::CLanterwickApp() = default;

CLanterwickApp::~CLanterwickApp() = default;

BOOL CLanterwickApp::InitInstance(const QStringList& args) {
    m_pDocument = std::make_unique<CLanterwickDoc>();
    auto* frame = new CMainFrame(m_pDocument.get());
    m_pDocument->SetFrame(frame);
    m_pMainWnd = frame;
    BOOL ok = args.isEmpty() ? m_pDocument->OnNewDocument() : m_pDocument->OnOpenDocument(args.first());
    if (!ok) {
        m_pDocument->OnCloseDocument();
        return FALSE;
    }
    frame->m_pListView->OnInitialUpdate();
    frame->m_pMapView->OnInitialUpdate();
    frame->showMaximized();
    return TRUE;
}

int CLanterwickApp::ExitInstance() {
    if (m_pDocument) m_pDocument->OnCloseDocument();
    m_pDocument.reset();
    m_pMainWnd = nullptr;
    return 0;
}

void CLanterwickApp::OnAppAbout() {}
