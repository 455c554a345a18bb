// A "Configure" page whose settings sit on tabs of an embedded sheet: the tabs are made once each when
// the page is first shown, and its OK reads every tab into the page's flat result members, as the tabs'
// rows name them.
#pragma once

#include <vector>

#include "config/cfg_sheet_page.h"

class QTabWidget;

class CCfgContainerPage : public CCfgSheetPage {
public:
    explicit CCfgContainerPage(QWidget* parent = nullptr);
    CCfgContainerPage(int nPageKind, QWidget* parent);

    // Reads every tab (in their order), then CollectResults, then m_bChanged from AnyResultApplied.
    bool OnOK() override;
    // Every result member into the field its tab row names in the page's settings record, and
    // m_bChanged into the page's part flag.
    void CopyTo(_CfgData& cfg) const override;

    QTabWidget* EmbeddedSheet() const { return m_pSheet; }
    const std::vector<CCfgTab*>& Tabs() const { return m_tabs; }

protected:
    // Tabs in their member order; the embedded sheet sits at (x, y) inside the page.
    void AddTab(CCfgTab* tab, const QString& title);
    void SetSheetPosition(int x, int y);

    // Each tab activated once in order, then the first again, so that every tab's controls hold their
    // start state even when the user never opens that tab.
    void OnInitDialog() override;

    // Every tab member into the result member its row names.
    virtual void CollectResults();
    // True when an apply flag among the result members is set: the result of any tab's check box.
    virtual bool AnyResultApplied() const;

private:
    QTabWidget* m_pSheet;
    std::vector<CCfgTab*> m_tabs;
};
