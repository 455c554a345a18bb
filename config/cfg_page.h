// A page of the "Configure" sheet: a page of controls with its has-changes flag, its OK and the copy of
// its members into the settings record (see config/cfg_property_page.h for how to add one).
#pragma once

#include "config/cfg_property_page.h"

struct _CfgData;

class CCfgPage : public CCfgPropertyPage {
public:
    explicit CCfgPage(QWidget* parent = nullptr);

    // 1 once the page's OK found an apply flag set; never set back to 0. It becomes the page's part flag.
    BOOL m_bChanged = 0;

    // The sheet's OK, for a page that was shown: controls into members, then m_bChanged is set when any
    // apply flag is. False when a field failed its check (the message is shown).
    virtual bool OnOK();
    // Every member into the field of the same name of the page's sub-record, whether or not the page was
    // shown or ticked, and m_bChanged into the page's part flag.
    virtual void CopyTo(_CfgData& cfg) const = 0;

protected:
    // True when an apply flag of the page is set; by default every check box of its table is one.
    virtual bool AnyApplyFlagSet() const;
};
