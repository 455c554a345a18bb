// A page of the "Configure" sheet: a page of controls with its has-changes flag, its OK and the copy of
// its members into the settings record (see config/cfg_tab.h for how to add one).
#pragma once

#include "config/cfg_tab.h"
#include "webcfg/cfg_data.h"

class CCfgSheetPage : public CCfgTab {
public:
    // A page of no part: it copies nothing unless it says so itself.
    explicit CCfgSheetPage(QWidget* parent = nullptr);
    // The page of the part of page kind nPageKind (g_cfgPageKinds): its rows' fields are members of that
    // part's settings record.
    CCfgSheetPage(int nPageKind, QWidget* parent);

    // 1 once the page's OK found an apply flag set; never set back to 0. It becomes the page's part flag.
    BOOL m_bChanged = 0;

    // The sheet's OK, for a page that was shown: controls into members, then m_bChanged is set when any
    // apply flag is. False when a field failed its check (the message is shown).
    virtual bool OnOK();
    // Every member into the field its row names in the page's settings record, whether or not the page was
    // shown or ticked, and m_bChanged into the page's part flag.
    virtual void CopyTo(_CfgData& cfg) const;
    // The page's part in g_cfgPageKinds (0: none).
    int PageKind() const { return m_nPageKind; }

protected:
    // True when an apply flag of the page is set; by default every check box of its table is one.
    virtual bool AnyApplyFlagSet() const;

    // The page's settings record in cfg.
    void* Record(_CfgData& cfg) const;

private:
    int m_nPageKind = 0;
};

// The event rows chosen on a page into the settings: every row's events-chosen flag, and the events of
// the chosen rows only (a row not chosen keeps what the settings held).
void CopyChosenEvents(const BOOL (&chosen)[CFG_EVENT_ROWS],
                      const int (&events)[CFG_EVENT_ROWS][CFG_EVENT_COUNT], BOOL (&toChosen)[CFG_EVENT_ROWS],
                      int (&toEvents)[CFG_EVENT_ROWS][CFG_EVENT_COUNT]);
