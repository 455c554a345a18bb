// Hooks the calling thread's message queue (the GUI thread's) into Qt's event loop, so message targets
// owned by that thread receive posts, cross-thread sends and timers while Qt runs.
#pragma once

#include <QObject>
#include <QTimer>
#include <atomic>
#include <memory>
#include <mutex>

class CQtMessagePump : public QObject {
    Q_OBJECT

public:
    // Installs itself on the calling thread's queue; create it on the GUI thread before its targets.
    explicit CQtMessagePump(QObject* parent = nullptr);
    ~CQtMessagePump() override;

    // Handles what is queued now and re-arms the timer for the next due message timer.
    void Pump();

signals:
    // WM_QUIT reached this thread's queue; the application's event loop is told to exit with the code.
    void quitRequested(int exitCode);

private:
    // Shared with the wake handler, which other threads call and may still hold after this is gone.
    struct Link {
        std::mutex mutex;
        CQtMessagePump* pump = nullptr;
        std::atomic<bool> scheduled{false};
    };

    static void Wake(const std::shared_ptr<Link>& link);

    std::shared_ptr<Link> m_link;
    QTimer m_timer;
};
