// The "Configure" sheet: its tabs from the list of pages, OK for the pages that were shown, the copy into
// the settings record.
#include "config/cfg_sheet.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "config/cfg_sheet_page.h"
#include "config/cfg_sheet_pages.h"
#include "res/app_resources.h"
#include "res/resource.h"

namespace {
constexpr UINT kTextOK = 1;
constexpr UINT kTextCancel = 2;
// The sheet's button texts; the pages' texts come with each page.
// clang-format off
const DialogTextRow kSheetTexts[] = {
    {IDS_CONFIGURE, kTextOK,     {"OK", "確定", "确定"}},
    {IDS_CONFIGURE, kTextCancel, {"Cancel", "取消", "取消"}},
};
// clang-format on

// What a window manager puts around a dialog: its title bar and a border on every side.
constexpr int kFrameWidth = 2 * 6;
constexpr int kFrameHeight = 32 + 2 * 6;
constexpr int kRowSpacing = 3;

// A page inside its tab: the page's own size while there is room, scroll bars once there is not.
class CPageScroller : public QScrollArea {
public:
    explicit CPageScroller(CCfgSheetPage* page) {
        // The rows of a page sit closer than a dialog's, so the tallest page fits a low screen unscrolled.
        for (QGridLayout* grid : page->findChildren<QGridLayout*>()) grid->setVerticalSpacing(kRowSpacing);
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
        setWidget(page);
    }
    QSize sizeHint() const override {
        const int bar = verticalScrollBar()->sizeHint().width();
        return widget()->sizeHint() + QSize(bar, bar);
    }
};

}  // namespace

CCfgSheet::CCfgSheet(const QString& caption, QWidget* pParentWnd, UINT iSelectPage)
    : CCfgSheet(caption, pParentWnd, iSelectPage, g_cfgSheetPages, g_cfgSheetPageCount) {}

CCfgSheet::CCfgSheet(const QString& caption, QWidget* pParentWnd, UINT iSelectPage, const CfgPageRow* pages,
                     size_t pageCount)
    : QDialog(pParentWnd), m_pTabs(new QTabWidget(this)), m_pButtons(new QDialogButtonBox(this)) {
    setWindowTitle(caption);
    setModal(true);
    // Every page is constructed before any is added, as the tab order is the construction order.
    for (size_t i = 0; i < pageCount; ++i) m_pages.push_back(pages[i].make(nullptr));
    for (size_t i = 0; i < m_pages.size(); ++i)
        m_pTabs->addTab(new CPageScroller(m_pages[i]), CAppResources::Text(pages[i].title));
    if (iSelectPage < m_pages.size()) m_pTabs->setCurrentIndex(int(iSelectPage));
    m_nCurrent = m_pTabs->currentIndex();

    m_pButtons->addButton(CAppResources::Text(kSheetTexts[0].text), QDialogButtonBox::AcceptRole);
    m_pButtons->addButton(CAppResources::Text(kSheetTexts[1].text), QDialogButtonBox::RejectRole);
    connect(m_pButtons, &QDialogButtonBox::accepted, this, &CCfgSheet::accept);
    connect(m_pButtons, &QDialogButtonBox::rejected, this, &CCfgSheet::reject);
    connect(m_pTabs, &QTabWidget::currentChanged, this, &CCfgSheet::OnCurrentChanged);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pTabs);
    layout->addWidget(m_pButtons);
}

CCfgSheet::~CCfgSheet() {
    // Removing the tabs must not read pages that are already gone.
    disconnect(m_pTabs, nullptr, this, nullptr);
    // Pages go in reverse order of their construction, the environment page first.
    for (auto it = m_pages.rbegin(); it != m_pages.rend(); ++it) delete *it;
    m_pages.clear();
}

CCfgSheetPage* CCfgSheet::GetActivePage() const {
    const int index = m_pTabs->currentIndex();
    return index >= 0 && index < GetPageCount() ? m_pages[size_t(index)] : nullptr;
}

void CCfgSheet::SetActivePage(CCfgSheetPage* page) {
    for (size_t i = 0; i < m_pages.size(); ++i)
        if (m_pages[i] == page) m_pTabs->setCurrentIndex(int(i));
}

void CCfgSheet::showEvent(QShowEvent* event) {
    if (!m_bSized) {
        m_bSized = true;
        QSize size = sizeHint().expandedTo(minimumSizeHint());
        if (const QScreen* s = screen()) {
            const QRect room = s->availableGeometry();
            size = size.boundedTo(QSize(room.width() - kFrameWidth, room.height() - kFrameHeight));
        }
        resize(size);
    }
    QDialog::showEvent(event);
}

void CCfgSheet::OnCurrentChanged(int index) {
    // Leaving a page reads its controls, without any check stopping the switch.
    if (m_nCurrent >= 0 && m_nCurrent < GetPageCount() && m_pages[size_t(m_nCurrent)]->IsInitialized())
        m_pages[size_t(m_nCurrent)]->Binder().Save();
    m_nCurrent = index;
}

void CCfgSheet::accept() {
    for (size_t i = 0; i < m_pages.size(); ++i) {
        CCfgSheetPage* page = m_pages[i];
        if (!page->IsInitialized()) continue;
        if (!page->OnOK()) {
            m_pTabs->setCurrentIndex(int(i));
            return;
        }
    }
    QDialog::accept();
}

void CCfgSheet::CopyTo(_CfgData& cfg) const {
    for (CCfgSheetPage* page : m_pages) page->CopyTo(cfg);
}
