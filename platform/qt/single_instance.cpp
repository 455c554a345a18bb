// Single running instance: QLockFile (stale locks of dead processes are taken over) plus QLocalServer.
#include "platform/qt/single_instance.h"

#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMainWindow>
#include <QWidget>

namespace {
constexpr int kConnectTimeoutMs = 1000;
const char kRestore[] = "restore ";
}  // namespace

CSingleInstance::CSingleInstance(QObject* parent) : QObject(parent) {}

CSingleInstance::~CSingleInstance() {
    if (m_server) m_server->close();
    if (m_lock) m_lock->unlock();
}

QString CSingleInstance::ServerName(const QString& name) {
    return QStringLiteral("%1-%2").arg(name).arg(static_cast<qulonglong>(getuid()));
}

QString CSingleInstance::LockFilePath(const QString& name) {
    return QDir(QDir::tempPath()).filePath(ServerName(name) + QStringLiteral(".lock"));
}

QWidget* CSingleInstance::FindWindow(const QString& title) {
    // A message box raised with the application's title has the same title: the main window wins.
    QWidget* found = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isWindow() || w->windowTitle() != title) continue;
        if (qobject_cast<QMainWindow*>(w)) return w;
        if (!found) found = w;
    }
    return found;
}

void CSingleInstance::RestoreWindow(QWidget* w) {
    if (!w) return;
    w->setWindowState(w->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
    w->showNormal();
}

bool CSingleInstance::Create(const QString& name, const QString& windowTitle) {
    auto lock = std::make_unique<QLockFile>(LockFilePath(name));
    // A running instance may hold the lock for days: only a holder that is gone makes it stale.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) {
        QLocalSocket socket;
        socket.connectToServer(ServerName(name));
        if (socket.waitForConnected(kConnectTimeoutMs)) {
            socket.write(QByteArray(kRestore) + windowTitle.toUtf8() + '\n');
            socket.waitForBytesWritten(kConnectTimeoutMs);
            socket.disconnectFromServer();
            if (socket.state() != QLocalSocket::UnconnectedState)
                socket.waitForDisconnected(kConnectTimeoutMs);
        }
        return false;
    }
    m_lock = std::move(lock);
    // A socket file left by a crashed holder would make listen fail; the lock says it is ours now.
    QLocalServer::removeServer(ServerName(name));
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &CSingleInstance::OnNewConnection);
    m_server->listen(ServerName(name));
    return true;
}

void CSingleInstance::OnNewConnection() {
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            while (socket->canReadLine()) {
                const QByteArray line = socket->readLine().trimmed();
                if (!line.startsWith(QByteArray(kRestore).trimmed())) continue;
                const QString title = QString::fromUtf8(line.mid(sizeof(kRestore) - 1));
                RestoreWindow(FindWindow(title));
                emit restoreRequested(title);
            }
        });
        if (socket->bytesAvailable() > 0) emit socket->readyRead();
    }
}
