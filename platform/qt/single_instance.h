// One running instance per user, in place of a named mutex: a lock file held for the whole run and a
// local server on which a later start asks the running one to restore its window.
#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>
#include <memory>

class QLocalServer;
class QWidget;

class CSingleInstance : public QObject {
    Q_OBJECT
public:
    explicit CSingleInstance(QObject* parent = nullptr);
    ~CSingleInstance() override;

    // Takes the instance called name (made per user; the lock file and the server live in the user's
    // private folder, see PrivateDir). TRUE: this process is the first. FALSE: another process holds it (or
    // the lock cannot be made); the holder has then been asked to restore its top-level window titled
    // windowTitle, if it has one yet. A lock left by a process that ended without releasing it (a crash) is
    // taken over.
    bool Create(const QString& name, const QString& windowTitle);

    // The user's own folder under the temporary folder that holds the lock file and the server's
    // socket, and the server's full name for an instance name (the lock file is that name + ".lock").
    static QString PrivateDir();
    static QString ServerName(const QString& name);

    // The top-level window with that title, hidden or not, a main window before any other; nullptr
    // when there is none.
    static QWidget* FindWindow(const QString& title);
    // SW_RESTORE: shows the window in its normal placement (a maximised or minimised one is restored).
    static void RestoreWindow(QWidget* w);

signals:
    // A later start asked for the window with this title; emitted after it was restored.
    void restoreRequested(const QString& title);

private:
    static QString ServerName(const QString& dir, const QString& name);
    void OnNewConnection();

    std::unique_ptr<QLockFile> m_lock;
    QLocalServer* m_server = nullptr;
};
