// The GUI side's end of the engines' notices: the one message target the polling engine posts to, and
// the Qt signals it turns each notice into, for every window (and the settings job) to subscribe to.
#pragma once

#include <QObject>

#include "platform/message.h"
#include "platform/win_types.h"

class CEngineNotices : public QObject {
    Q_OBJECT
public:
    // Makes the target on the calling thread, which must be the GUI thread.
    explicit CEngineNotices(QObject* parent = nullptr);
    ~CEngineNotices() override;
    CEngineNotices(const CEngineNotices&) = delete;
    CEngineNotices& operator=(const CEngineNotices&) = delete;

    // The target the polling engine is started with; nullptr once closed.
    HWND GetSafeHwnd() const { return m_hWnd; }
    // An event the program raises itself (a device lost or back, an agent without UPS data): handled at
    // once, as an agent's event is when its notice arrives. Nothing once closed.
    void RaiseLocalEvent(DWORD dwIP, const CString& strText);
    // Destroys the target: notices still queued are dropped with it (their event copies freed).
    void Close();

signals:
    // The record of the device with this node id has new data (family 0: enterprise 935, 1: 13409).
    void deviceChanged(quint32 dwNodeId, int nFamily);
    // Discovery added the device with this node id to the tree.
    void deviceDiscovered(quint32 dwNodeId, int nFamily);
    // An event text from an agent (its trap) or raised by the program; the sender in network byte order.
    void agentEvent(quint32 dwIP, const CString& strText);

private:
    LRESULT OnNotice(WPARAM wParam, LPARAM lParam);

    HWND m_hWnd = nullptr;
};
