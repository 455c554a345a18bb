// A "Configure" page whose settings sit on tabs of an embedded sheet: the tabs are made once each when
// the page is first shown, and its OK reads every tab into the page's flat result members.
#pragma once

#include <vector>

#include "config/cfg_page.h"

class QTabWidget;

class CCfgContainerPage : public CCfgPage {
public:
    explicit CCfgContainerPage(QWidget* parent = nullptr);

    // Reads every tab (in their order), then CollectResults, then m_bChanged from AnyResultApplied.
    bool OnOK() override;

    QTabWidget* EmbeddedSheet() const { return m_pSheet; }
    const std::vector<CCfgPropertyPage*>& Tabs() const { return m_tabs; }

protected:
    // Tabs in their member order; the embedded sheet sits at (x, y) inside the page.
    void AddTab(CCfgPropertyPage* tab, const QString& title);
    void SetSheetPosition(int x, int y);

    // Each tab activated once in order, then the first again, so that every tab's controls hold their
    // start state even when the user never opens that tab.
    void OnInitDialog() override;

    // Every tab member into the page's result members.
    virtual void CollectResults() = 0;
    // True when an apply flag among the result members is set.
    virtual bool AnyResultApplied() const = 0;

private:
    QTabWidget* m_pSheet;
    std::vector<CCfgPropertyPage*> m_tabs;
};
