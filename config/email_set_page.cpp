// The "Email" container page: its two tabs, the checks before OK and the fold into the result members.
#include "config/email_set_page.h"

#include <QTabWidget>
#include <algorithm>

#include "config/control_builder.h"
#include "config/field_check.h"

namespace {

template <class T, size_t N>
void CopyArray(T (&to)[N], const T (&from)[N]) {
    std::copy(std::begin(from), std::end(from), std::begin(to));
}

template <size_t N>
bool Any(const BOOL (&flags)[N]) {
    return std::any_of(std::begin(flags), std::end(flags), [](BOOL b) { return b != 0; });
}

}  // namespace

CEmailSetPage::CEmailSetPage(QWidget* parent) : CCfgContainerPage(parent) {
    for (auto& row : m_nEmailEvents) std::fill(std::begin(row), std::end(row), CFG_EVENT_UNCHANGED);
    for (CCfgPropertyPage* tab : std::initializer_list<CCfgPropertyPage*>{&m_tabPart1, &m_tabPart2})
        AddTab(tab, CControlBuilder::Text(tab->Binder().Table(), 0));
    SetSheetPosition(5, 0);
}

bool CEmailSetPage::OnOK() {
    for (CCfgPropertyPage* tab : Tabs()) {
        tab->EnsureInitialized();
        if (auto failure = CFieldCheck::FirstUnfitText(tab->Binder())) {
            EmbeddedSheet()->setCurrentWidget(tab);
            CControlBinder::ShowFailure(tab, *failure);
            return false;
        }
    }
    return CCfgContainerPage::OnOK();
}

void CEmailSetPage::CollectResults() {
    const CEmailChild1& t1 = m_tabPart1;
    const CEmailChild2& t2 = m_tabPart2;
    for (int r = 0; r < 8; ++r) {
        // A recipient's events go whether or not its own box is still ticked, as a trap receiver's do.
        m_bEmailEventsChosen[r] = t1.m_bEventsChosen[r];
        if (m_bEmailEventsChosen[r])
            std::copy(std::begin(t1.m_nEvents[r]), std::end(t1.m_nEvents[r]), m_nEmailEvents[r]);
    }
    m_bServer = t1.m_bServer;
    m_bPort = t1.m_bPort;
    m_bSsl = t1.m_bSsl;
    m_bSender = t1.m_bSender;
    m_bAuth = t1.m_bAuth;
    m_bSendOnEvent = t1.m_bSendOnEvent;
    CopyArray(m_bRecipient, t1.m_bRecipient);
    CopyArray(m_bReport, t2.m_bReport);
    m_bDailyReport = t2.m_bDailyReport;
    m_bEventLogOverflow = t2.m_bEventLogOverflow;
    m_bDataLogOverflow = t2.m_bDataLogOverflow;
    m_strServer = t1.m_strServer;
    m_strPort = t1.m_strPort;
    m_nSsl = t1.m_nSsl;
    m_strSender = t1.m_strSender;
    m_nAuth = t1.m_nAuth;
    m_strAccount = t1.m_strAccount;
    m_strPassword = t1.m_strPassword;
    CopyArray(m_strRecipient, t1.m_strRecipient);
    CopyArray(m_strReport, t2.m_strReport);
    m_nSendOnEvent = t1.m_nSendOnEvent;
    m_nDailyReport = t2.m_nDailyReport;
    m_strReportTime = t2.m_strReportTime;
    m_nEventLogOverflow = t2.m_nEventLogOverflow;
    m_nDataLogOverflow = t2.m_nDataLogOverflow;
}

bool CEmailSetPage::AnyResultApplied() const {
    return m_bServer || m_bPort || m_bSsl || m_bSender || m_bAuth || m_bSendOnEvent || Any(m_bRecipient) ||
           Any(m_bReport) || m_bDailyReport || m_bEventLogOverflow || m_bDataLogOverflow;
}

void CEmailSetPage::CopyTo(_CfgData& cfg) const {
    _CfgEmail& e = cfg.m_Email;
    e.m_bServer = m_bServer;
    e.m_strServer = m_strServer;
    e.m_bPort = m_bPort;
    e.m_strPort = m_strPort;
    e.m_bSender = m_bSender;
    e.m_strSender = m_strSender;
    e.m_bAuth = m_bAuth;
    e.m_wAuth = WORD(m_nAuth);
    e.m_bSsl = m_bSsl;
    e.m_wSsl = WORD(m_nSsl);
    e.m_strAccount = m_strAccount;
    e.m_strPassword = m_strPassword;
    e.m_bSendOnEvent = m_bSendOnEvent;
    e.m_wSendOnEvent = WORD(m_nSendOnEvent);
    CopyArray(e.m_bRecipient, m_bRecipient);
    CopyArray(e.m_strRecipient, m_strRecipient);
    CopyArray(e.m_bReport, m_bReport);
    CopyArray(e.m_strReport, m_strReport);
    e.m_bDailyReport = m_bDailyReport;
    e.m_wDailyReport = WORD(m_nDailyReport);
    e.m_strReportTime = m_strReportTime;
    e.m_bEventLogOverflow = m_bEventLogOverflow;
    e.m_wEventLogOverflow = WORD(m_nEventLogOverflow);
    e.m_bDataLogOverflow = m_bDataLogOverflow;
    e.m_wDataLogOverflow = WORD(m_nDataLogOverflow);
    cfg.m_bPartEmail = m_bChanged;
    for (int r = 0; r < 8; ++r) {
        e.m_bEmailEventsChosen[r] = m_bEmailEventsChosen[r];
        if (m_bEmailEventsChosen[r])
            std::copy(std::begin(m_nEmailEvents[r]), std::end(m_nEmailEvents[r]), e.m_nEmailEvents[r]);
    }
}
