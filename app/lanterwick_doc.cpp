// The document's life: construction of the engines and the header, the document file, and closing.
#include "app/lanterwick_doc.h"

#include <QFile>

#include "app/app_resources.h"
#include "app/main_frame.h"
#include "res/resource.h"

CLanterwickDoc::CLanterwickDoc() = default;

CLanterwickDoc::~CLanterwickDoc() { StopEngines(); }

BOOL CLanterwickDoc::OnNewDocument() {
    SetTitle(CAppResources::LoadString(IDS_DOC_TITLE));
    return TRUE;
}

BOOL CLanterwickDoc::OnOpenDocument(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() == 0) return FALSE;
    return TRUE;
}

void CLanterwickDoc::StopEngines() {}

void CLanterwickDoc::OnCloseDocument() {
    if (m_bClosed) return;
    m_bClosed = true;
    StopEngines();
    if (m_pFrame) {
        CMainFrame* frame = m_pFrame;
        m_pFrame = nullptr;
        frame->DestroyWindow();
    }
}
