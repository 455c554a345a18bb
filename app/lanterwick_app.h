// The application object: single-instance start, profile, document and main frame, shown maximised.
#pragma once

#include <QLocale>
#include <QStringList>
#include <memory>

#include "platform/win_types.h"

class CLanterwickDoc;
class CMainFrame;
class CQtMessagePump;
class CSingleInstance;

class CLanterwickApp {
public:
    CLanterwickApp();
    ~CLanterwickApp();

    // The name of the single running instance and the title of the window a second start restores.
    static constexpr const char* kInstanceName = "RunOnlyOnePembrosk";
    static constexpr const char* kWindowTitle = "Pembrosk";
    // The framework profile: organisation and application of the settings store.
    static constexpr const char* kRegistryKey = "Local AppWizard-Generated Applications";
    static constexpr int kMaxRecentFiles = 4;

    // Resource language and ANSI code page from the user's locale (English and windows-1252 unless
    // the locale is Chinese).
    static void SelectLanguage(const QLocale& locale);

    // The start-up: FALSE ends the program at once (another instance runs, or the command line failed).
    // args are the command-line arguments after the program name.
    BOOL InitInstance(const QStringList& args);
    // After the event loop: closes the document if the frame did not, frees it, stores the profile.
    int ExitInstance();
    void OnAppAbout();

    CLanterwickDoc* GetDocument() const { return m_pDocument.get(); }
    CMainFrame* GetMainWnd() const { return m_pMainWnd; }
    const QStringList& RecentFiles() const { return m_recentFiles; }

private:
    BOOL ProcessShellCommand(const QStringList& args);
    void LoadStdProfileSettings();
    void SaveStdProfileSettings();
    void AddToRecentFileList(const QString& path);

    std::unique_ptr<CSingleInstance> m_pInstance;
    std::unique_ptr<CQtMessagePump> m_pPump;
    std::unique_ptr<CLanterwickDoc> m_pDocument;
    CMainFrame* m_pMainWnd = nullptr;
    QStringList m_recentFiles;
    bool m_bRecentChanged = false;
};

extern CLanterwickApp theApp;
