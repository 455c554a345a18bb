// The application object: single-instance start, profile, document and main frame, shown maximised.
#pragma once

#include <QStringList>
#include <memory>

#include "platform/win_types.h"

class CLanterwickDoc;
class CMainFrame;

class CLanterwickApp {
public:
    CLanterwickApp();
    ~CLanterwickApp();

    // The start-up: FALSE ends the program at once (another instance runs, or the command line failed).
    // args are the command-line arguments after the program name.
    BOOL InitInstance(const QStringList& args);
    // After the event loop: closes the document if the frame did not, frees it.
    int ExitInstance();
    void OnAppAbout();

    CLanterwickDoc* GetDocument() const { return m_pDocument.get(); }
    CMainFrame* GetMainWnd() const { return m_pMainWnd; }

private:
    std::unique_ptr<CLanterwickDoc> m_pDocument;
    CMainFrame* m_pMainWnd = nullptr;
};

extern CLanterwickApp theApp;
