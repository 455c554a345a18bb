// The notice target of the GUI thread and the signals made from the engines' notices.
#include "app/engine_notices.h"

#include "core/oid_struct.h"
#include "core/smart_ups.h"
#include "res/log_categories.h"

CEngineNotices::CEngineNotices(QObject* parent) : QObject(parent) {
    m_hWnd = CreateMessageTarget([this](HWND, UINT nMsg, WPARAM wParam, LPARAM lParam) -> LRESULT {
        return nMsg == WM_UPS_NOTIFY ? OnNotice(wParam, lParam) : 0;
    });
    if (!m_hWnd)
        qCWarning(lcApp) << "no target for the engines' notices: the list will not follow the devices";
}

CEngineNotices::~CEngineNotices() { Close(); }

void CEngineNotices::Close() {
    if (!m_hWnd) return;
    const HWND h = m_hWnd;
    m_hWnd = nullptr;
    DestroyWindow(h);
}

void CEngineNotices::RaiseLocalEvent(DWORD dwIP, const CString& strText) {
    if (!m_hWnd) return;
    emit agentEvent(dwIP, strText);
}

LRESULT CEngineNotices::OnNotice(WPARAM wParam, LPARAM lParam) {
    switch (wParam) {
        case UPSN_EVENT: {
            // The event is a copy made for this notice: its values are taken, then it is freed here.
            auto* e = reinterpret_cast<CAOIDStruct*>(lParam);
            if (!e) return 0;
            const DWORD dwIP = e->m_dwIP;
            const CString text = e->GetText();
            FreeUpsEvent(lParam);
            emit agentEvent(dwIP, text);
            return 0;
        }
        case UPSN_DATA_935:
        case UPSN_DATA_13409:
            emit deviceChanged(static_cast<quint32>(lParam), wParam == UPSN_DATA_935 ? 0 : 1);
            return 0;
        case UPSN_NEW_935:
        case UPSN_NEW_13409:
            emit deviceDiscovered(static_cast<quint32>(lParam), wParam == UPSN_NEW_935 ? 0 : 1);
            return 0;
        default:
            return 0;
    }
}
