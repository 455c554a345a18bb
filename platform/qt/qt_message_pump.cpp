// The GUI thread's message queue driven from Qt: a queued call drains it whenever something arrives,
// and a single-shot timer wakes it when its next message timer is due.
#include "platform/qt/qt_message_pump.h"

#include <QCoreApplication>

#include "platform/message.h"

CQtMessagePump::CQtMessagePump(QObject* parent) : QObject(parent), m_link(std::make_shared<Link>()) {
    m_link->pump = this;
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &CQtMessagePump::Pump);
    std::weak_ptr<Link> weak = m_link;
    SetQueueWakeHandler([weak] {
        if (auto link = weak.lock()) Wake(link);
    });
    // Anything queued before the pump existed.
    Wake(m_link);
}

CQtMessagePump::~CQtMessagePump() {
    SetQueueWakeHandler(nullptr);
    std::lock_guard<std::mutex> lock(m_link->mutex);
    m_link->pump = nullptr;
}

// Called from any thread; posts at most one pending drain to the pump's thread.
void CQtMessagePump::Wake(const std::shared_ptr<Link>& link) {
    std::lock_guard<std::mutex> lock(link->mutex);
    if (link->pump == nullptr || link->scheduled.exchange(true)) return;
    CQtMessagePump* pump = link->pump;
    QMetaObject::invokeMethod(
        pump, [pump] { pump->Pump(); }, Qt::QueuedConnection);
}

void CQtMessagePump::Pump() {
    // Cleared first, so whatever arrives while draining schedules another drain.
    m_link->scheduled = false;
    DrainThreadQueue();
    MSG msg;
    if (PeekMessage(&msg)) {
        if (msg.message == WM_QUIT) {
            const int code = static_cast<int>(msg.wParam);
            emit quitRequested(code);
            QCoreApplication::exit(code);
        } else {
            DispatchMessage(&msg);
            Wake(m_link);
        }
    }
    const int due = NextTimerDueMs();
    if (due < 0)
        m_timer.stop();
    else
        m_timer.start(due);
}
