// The modal "Configure" sheet: eight pages in tabs, OK and Cancel (no Apply). A new sheet for every use,
// so every opening starts from the pages' constructor values. A page taller or wider than the screen
// leaves scrolls inside its tab, with OK and Cancel always in view.
#pragma once

#include <QDialog>
#include <vector>

#include "platform/win_types.h"

class QTabWidget;
class QDialogButtonBox;
class CCfgSheetPage;
struct _CfgData;
struct CfgPageRow;

class CCfgSheet : public QDialog {
public:
    // caption: string 57760 ("Configure"); iSelectPage: the tab shown first.
    CCfgSheet(const QString& caption, QWidget* pParentWnd, UINT iSelectPage = 0);
    // The same on another list of pages.
    CCfgSheet(const QString& caption, QWidget* pParentWnd, UINT iSelectPage, const CfgPageRow* pages,
              size_t pageCount);
    ~CCfgSheet() override;

    int GetPageCount() const { return int(m_pages.size()); }
    CCfgSheetPage* GetPage(int index) const { return m_pages[size_t(index)]; }
    template <class Page>
    Page* FindPage() const {
        for (CCfgSheetPage* p : m_pages)
            if (auto* page = dynamic_cast<Page*>(p)) return page;
        return nullptr;
    }
    // The page whose tab is shown, and the showing of a page's tab.
    CCfgSheetPage* GetActivePage() const;
    void SetActivePage(CCfgSheetPage* page);
    QTabWidget* TabControl() const { return m_pTabs; }
    QDialogButtonBox* Buttons() const { return m_pButtons; }

    // After OK: every page's members into its sub-record of cfg and its m_bChanged into its part flag.
    void CopyTo(_CfgData& cfg) const;

    // OK runs the OK of every page that was shown; a page whose field fails its check keeps the sheet
    // open on that page.
    void accept() override;

protected:
    // At its first showing the sheet takes the size its pages ask for, as far as the screen leaves room
    // for it and its frame.
    void showEvent(QShowEvent* event) override;

private:
    void OnCurrentChanged(int index);

    QTabWidget* m_pTabs;
    QDialogButtonBox* m_pButtons;
    std::vector<CCfgSheetPage*> m_pages;
    int m_nCurrent = -1;
    bool m_bSized = false;
};
