// Single running instance: QLockFile (stale locks of dead processes are taken over) plus QLocalServer.
#include "platform/qt/single_instance.h"

#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMainWindow>
#include <QScreen>
#include <QWidget>
#include <algorithm>

#include "platform/private_dir.h"

namespace {
constexpr int kConnectTimeoutMs = 1000;
constexpr qint64 kMaxRequest = 4096;
const char kRestore[] = "restore ";
}  // namespace

CSingleInstance::CSingleInstance(QObject* parent) : QObject(parent) {}

CSingleInstance::~CSingleInstance() {
    if (m_server) m_server->close();
    if (m_lock) m_lock->unlock();
}

// The lock file and the socket live in a folder of the user's own under the temporary folder: in the
// shared folder itself another user could plant a lock or a socket of that name first and so keep the
// program from starting or from being found. A folder of that name that is not a directory of ours
// closed to everyone else is never used; a fresh one is made instead (the instance is then alone).
QString CSingleInstance::PrivateDir() {
    return QString::fromStdString(PrivateDirUnder(QDir::tempPath().toStdString(), "pembrosk-"));
}

QString CSingleInstance::ServerName(const QString& name) { return ServerName(PrivateDir(), name); }

QString CSingleInstance::ServerName(const QString& dir, const QString& name) {
    return QDir(dir).filePath(QStringLiteral("%1-%2").arg(name).arg(static_cast<qulonglong>(getuid())));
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
    // A normal placement larger than the screen's free area (a panel, another screen size) would put the
    // title or the bottom of the window out of reach: keep it inside.
    QScreen* screen = w->screen();
    if (!screen) return;
    const QRect free = screen->availableGeometry();
    const QRect frame = w->frameGeometry();
    if (free.contains(frame)) return;
    const QSize border = frame.size() - w->geometry().size();
    const QSize size = w->size().boundedTo(free.size() - border);
    w->resize(size);
    const QSize outer = size + border;
    const int x = std::clamp(frame.left(), free.left(),
                             std::max(free.left(), free.left() + free.width() - outer.width()));
    const int y = std::clamp(frame.top(), free.top(),
                             std::max(free.top(), free.top() + free.height() - outer.height()));
    w->move(x, y);
}

bool CSingleInstance::Create(const QString& name, const QString& windowTitle) {
    const QString dir = PrivateDir();
    const QString serverName = ServerName(dir, name);
    auto lock = std::make_unique<QLockFile>(serverName + QStringLiteral(".lock"));
    // A running instance may hold the lock for days: only a holder that is gone makes it stale.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) {
        QLocalSocket socket;
        socket.connectToServer(serverName);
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
    QLocalServer::removeServer(serverName);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &CSingleInstance::OnNewConnection);
    m_server->listen(serverName);
    return true;
}

void CSingleInstance::OnNewConnection() {
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // A request is one short line; a peer that sends more without ending it is dropped.
        socket->setReadBufferSize(kMaxRequest);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine() && socket->bytesAvailable() >= kMaxRequest) {
                socket->abort();
                return;
            }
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
