// What every page and tab of the "Configure" sheet shares: its controls built from its control table, the
// exchange with its members, and the conventions of the sheet's pages.
//
// How to add a page (or a tab of a container page):
// 1. Write the page as one class in config/<name>.{h,cpp} deriving from CCfgSheetPage (a tab: from
//    CCfgTab; a page with embedded tabs: from CCfgContainerPage). Declare its members in the
//    order of its table of members, with their start values (flags 0, texts empty, indexes -1 or 0).
// 2. Give it, in its own .cpp, a control table (rows of config/control_table.h: an apply Check box per
//    setting and the value controls whose `apply` is that box) and its own texts (DialogTextRow rows in
//    three languages for its template id: check box letters, kLabelOf labels, kUnitOf units, kGroupBox
//    group boxes, a list's entries as one text with '\n' between them). Build it in the constructor with
//    InitControls(kTable, this).
// 3. The conventions come from the base: on first display OnInitDialog moves the members into the
//    controls, selects entry 0 in every list whose index is -1, and disables every control that has an
//    apply box; a tick or untick enables or disables only that box's controls; the page's OK (run only
//    for a page that was shown) reads the controls and sets m_bChanged when an apply flag is set.
//    Override OnInitDialog, EnableSetting, OnSelChange or OnCommand only for the page's own exceptions.
// 4. Let every value row also name where its value goes once the sheet is confirmed: `field`, its field of
//    the page's settings record (a tab's row also `result`, the container page's result member it is
//    read into on OK); pass the page's kind to the base (CCfgSheetPage(CFGPAGE_X, parent)), which gives the
//    page its part flag and settings record from g_cfgPageKinds. CopyTo, m_bChanged and the container's
//    results then come from the rows; override CopyTo only for what no row holds (chosen event rows).
// 5. In config/cfg_sheet_pages.cpp, give the page a block of its own: its header and its row with
//    &NewCfgPage<CYourPage> as factory, and put the row into the list at its place in the tab order.
// Tests: tests/config/<name>.cmake with the page driven through its widgets inside a real CCfgSheet.
#pragma once

#include <QWidget>
#include <memory>

#include "config/control_binder.h"
#include "config/control_table.h"

class CCfgTab : public QWidget {
public:
    explicit CCfgTab(QWidget* parent = nullptr);
    ~CCfgTab() override;

    // True once the page was shown (or activated by its container): only then do its controls hold
    // what the user chose, and only then does its OK run.
    bool IsInitialized() const { return m_bInitialized; }
    // Runs OnInitDialog once, as the first display does.
    void EnsureInitialized();

    // save: controls into members (false, with the message shown, when a field fails its check);
    // otherwise members into controls.
    bool UpdateData(bool save = true);

    QWidget* GetDlgItem(UINT id) const;
    CControlBinder& Binder() { return *m_pBinder; }
    const CControlBinder& Binder() const { return *m_pBinder; }

protected:
    // Builds the controls of table for the members of self (the most derived page).
    template <class Page>
    void InitControls(const ControlTable& table, Page* self) {
        InitControlsFor(table, static_cast<void*>(self));
    }

    // Members into controls, entry 0 in lists at -1, controls with an apply box disabled.
    virtual void OnInitDialog();
    // A tick or untick of an apply box: the page's controls into its members, then the box's own
    // controls enabled while it is ticked.
    virtual void OnApplyClicked(UINT id);
    virtual void EnableSetting(UINT applyId, bool ticked);
    // A user's choice in a list, and a click of a push button.
    virtual void OnSelChange(UINT id);
    virtual void OnCommand(UINT id);

    void showEvent(QShowEvent* event) override;

private:
    void InitControlsFor(const ControlTable& table, void* owner);

    std::unique_ptr<CControlBinder> m_pBinder;
    bool m_bInitialized = false;
};
