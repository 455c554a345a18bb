// Start-up of the program in its fixed order, and its end.
#include "app/lanterwick_app.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QSettings>
#include <QSocketNotifier>
#include <QTranslator>

#include "app/about_dlg.h"
#include "app/lanterwick_doc.h"
#include "app/lanterwick_view.h"
#include "app/main_frame.h"
#include "app/map_view.h"
#include "platform/qt/qt_message_pump.h"
#include "platform/qt/single_instance.h"
#include "platform/text.h"
#include "res/app_resources.h"

CLanterwickApp theApp;

namespace {

const char kRecentGroup[] = "Recent File List";

// The end of the session (SIGTERM, SIGHUP) or an interrupt closes the program the same way as "Quit"
// answered Yes: the handler only writes a byte; the GUI thread reads it and leaves its loop, and the
// document is then closed in order.
int g_signalPipe[2] = {-1, -1};

void OnTerminateSignal(int) {
    const char b = 1;
    const ssize_t n = write(g_signalPipe[1], &b, 1);
    (void)n;
}

void InstallTerminateHandlers(QObject* owner) {
    if (g_signalPipe[0] >= 0 || pipe(g_signalPipe) != 0) return;
    for (int fd : g_signalPipe) fcntl(fd, F_SETFD, FD_CLOEXEC);
    fcntl(g_signalPipe[1], F_SETFL, O_NONBLOCK);
    auto* notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, owner);
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
        char buf[16];
        const ssize_t n = read(g_signalPipe[0], buf, sizeof buf);
        (void)n;
        QCoreApplication::exit(0);
    });
    struct sigaction sa = {};
    sa.sa_handler = OnTerminateSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (int sig : {SIGTERM, SIGHUP, SIGINT}) sigaction(sig, &sa, nullptr);
}

}  // namespace

CLanterwickApp::CLanterwickApp() = default;

CLanterwickApp::~CLanterwickApp() = default;

void CLanterwickApp::SelectLanguage(const QLocale& locale) {
    const ResLanguage lang = CAppResources::LanguageOf(locale);
    CAppResources::SetLanguage(lang);
    QString qtLanguage;
    switch (lang) {
        case ResLanguage::TraditionalChinese:
            text::SetAnsiCodePage("CP950");
            qtLanguage = QStringLiteral("zh_TW");
            break;
        case ResLanguage::SimplifiedChinese:
            text::SetAnsiCodePage("CP936");
            qtLanguage = QStringLiteral("zh_CN");
            break;
        default:
            text::SetAnsiCodePage("windows-1252");
            break;
    }
    // Qt's own texts (the standard buttons Yes, No, OK, Cancel; its file dialog) in the program's language,
    // from the translations Qt ships; English needs none.
    static QTranslator* s_qtTranslator = nullptr;
    if (s_qtTranslator) {
        QCoreApplication::removeTranslator(s_qtTranslator);
        delete s_qtTranslator;
        s_qtTranslator = nullptr;
    }
    if (qtLanguage.isEmpty() || !QCoreApplication::instance()) return;
    auto* translator = new QTranslator;
    if (translator->load(QStringLiteral("qtbase_") + qtLanguage,
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
        QCoreApplication::installTranslator(translator)) {
        s_qtTranslator = translator;
    } else {
        delete translator;
    }
}

BOOL CLanterwickApp::InitInstance(const QStringList& args) {
    // 1. One instance per user; a second start restores the first one's window and ends.
    m_pInstance = std::make_unique<CSingleInstance>();
    if (!m_pInstance->Create(QString::fromLatin1(kInstanceName), QString::fromLatin1(kWindowTitle))) {
        m_pInstance.reset();
        return FALSE;
    }
    // 2, 3. Sockets need no start-up here; the GUI thread's message queue is served by Qt's loop, which
    // the pump ends at a WM_QUIT.
    m_pPump = std::make_unique<CQtMessagePump>();
    InstallTerminateHandlers(QCoreApplication::instance());
    // 4. The profile.
    QCoreApplication::setOrganizationName(QString::fromLatin1(kRegistryKey));
    QCoreApplication::setApplicationName(QString::fromLatin1(kWindowTitle));
    LoadStdProfileSettings();
    // 5, 6. The document with its frame and views, new or opened from the command line.
    if (!ProcessShellCommand(args)) return FALSE;
    // 7.
    m_pMainWnd->showMaximized();
    m_pMainWnd->update();
    return TRUE;
}

BOOL CLanterwickApp::ProcessShellCommand(const QStringList& args) {
    m_pDocument = std::make_unique<CLanterwickDoc>();
    m_pMainWnd = new CMainFrame(*m_pDocument);
    BOOL ok;
    if (args.isEmpty()) {
        ok = m_pDocument->OnNewDocument();
    } else {
        ok = m_pDocument->OnOpenDocument(args.first());
        if (ok) AddToRecentFileList(QFileInfo(args.first()).absoluteFilePath());
    }
    if (!ok) {
        // The frame goes with the document; nothing has been shown.
        m_pDocument->OnCloseDocument();
        m_pMainWnd = nullptr;
        return FALSE;
    }
    m_pMainWnd->ListView()->OnInitialUpdate();
    m_pMainWnd->MapView()->OnInitialUpdate();
    return TRUE;
}

int CLanterwickApp::ExitInstance() {
    if (m_pDocument) m_pDocument->OnCloseDocument();
    // The frame deletes itself once the loop has run its deferred deletions; make sure it is gone
    // before the document it points at.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_pDocument.reset();
    m_pMainWnd = nullptr;
    if (m_pInstance) SaveStdProfileSettings();
    m_pPump.reset();
    m_pInstance.reset();
    return 0;
}

void CLanterwickApp::LoadStdProfileSettings() {
    QSettings settings;
    settings.beginGroup(QString::fromLatin1(kRecentGroup));
    m_recentFiles.clear();
    for (int i = 1; i <= kMaxRecentFiles; ++i) {
        const QString f = settings.value(QStringLiteral("File%1").arg(i)).toString();
        if (!f.isEmpty()) m_recentFiles.append(f);
    }
}

void CLanterwickApp::AddToRecentFileList(const QString& path) {
    m_recentFiles.removeAll(path);
    m_recentFiles.prepend(path);
    while (m_recentFiles.size() > kMaxRecentFiles) m_recentFiles.removeLast();
    m_bRecentChanged = true;
}

void CLanterwickApp::SaveStdProfileSettings() {
    if (!m_bRecentChanged) return;
    QSettings settings;
    settings.beginGroup(QString::fromLatin1(kRecentGroup));
    for (int i = 1; i <= kMaxRecentFiles; ++i) {
        if (i <= m_recentFiles.size())
            settings.setValue(QStringLiteral("File%1").arg(i), m_recentFiles[i - 1]);
        else
            settings.remove(QStringLiteral("File%1").arg(i));
    }
}

void CLanterwickApp::OnAppAbout() { CAboutDlg::ShowModal(m_pMainWnd); }
