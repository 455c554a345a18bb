// The device list's control: a report table and an icon view over one row model and one selection.
#include "app/list_ctrl.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListView>
#include <QMouseEvent>
#include <QStackedLayout>
#include <QStyledItemDelegate>
#include <QTableView>
#include <set>

#include "platform/text.h"

namespace {

// Large-icon items all take one cell of the grid, so the view lays out many rows without measuring each
// and a label of two lines (system name, address) is not cut to one.
class CIconCellDelegate : public QStyledItemDelegate {
public:
    // The parent has to be given: a view does not take ownership of its delegate, so the icon view
    // is passed as the parent and deletes it.
    CIconCellDelegate(QSize cell, QObject* parent) : QStyledItemDelegate(parent), m_cell(cell) {}
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return m_cell; }

private:
    QSize m_cell;
};

// Both presentations answer keys as a list, not as a table: Home and End, with or without Ctrl, go to the
// first and last row and select it; the page and arrow keys and Shift keep the views' own row moves; Tab
// leaves the list (set by the control).
template <typename View>
class CListKeys : public View {
public:
    using View::View;

protected:
    using CursorAction = QAbstractItemView::CursorAction;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override {
        if (action != QAbstractItemView::MoveHome && action != QAbstractItemView::MoveEnd)
            return View::moveCursor(action, modifiers);
        const int rows = this->model() ? this->model()->rowCount(this->rootIndex()) : 0;
        if (rows == 0) return {};
        const QModelIndex current = this->currentIndex();
        return this->model()->index(action == QAbstractItemView::MoveHome ? 0 : rows - 1,
                                    current.isValid() ? current.column() : 0, this->rootIndex());
    }
    // The views would move the current row under Ctrl+Home and Ctrl+End without selecting it.
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override {
        if (event && event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<const QKeyEvent*>(event);
            if ((key->key() == Qt::Key_Home || key->key() == Qt::Key_End) &&
                (key->modifiers() & Qt::ControlModifier)) {
                const QKeyEvent plain(QEvent::KeyPress, key->key(), key->modifiers() & ~Qt::ControlModifier);
                return View::selectionCommand(index, &plain);
            }
        }
        return View::selectionCommand(index, event);
    }
};

}  // namespace

CListCtrl::CListCtrl(QWidget* parent)
    : QWidget(parent),
      m_pModel(new CListRowModel(this)),
      m_pSelection(new QItemSelectionModel(m_pModel, this)),
      m_pReport(new CListKeys<QTableView>(this)),
      m_pIcons(new CListKeys<QListView>(this)),
      m_pStack(new QStackedLayout(this)) {
    m_pStack->setContentsMargins(0, 0, 0, 0);

    m_pReport->setModel(m_pModel);
    m_pReport->setSelectionModel(m_pSelection);
    m_pReport->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pReport->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_pReport->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pReport->setIconSize(QSize(kSmallIconSize, kSmallIconSize));
    m_pReport->setWordWrap(false);
    m_pReport->setShowGrid(false);
    m_pReport->setSortingEnabled(false);
    m_pReport->verticalHeader()->hide();
    // Fixed row heights keep a view over thousands of rows from measuring each one.
    m_pReport->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_pReport->verticalHeader()->setDefaultSectionSize(kSmallIconSize + 2);
    m_pReport->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_pReport->horizontalHeader()->setHighlightSections(false);
    m_pReport->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_pReport->horizontalHeader()->setStretchLastSection(false);

    m_pIcons->setModel(m_pModel);
    m_pIcons->setSelectionModel(m_pSelection);
    m_pIcons->setModelColumn(0);
    m_pIcons->setViewMode(QListView::IconMode);
    m_pIcons->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pIcons->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_pIcons->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pIcons->setIconSize(QSize(kLargeIconSize, kLargeIconSize));
    m_pIcons->setMovement(QListView::Static);
    m_pIcons->setFlow(QListView::LeftToRight);
    m_pIcons->setWrapping(true);
    m_pIcons->setResizeMode(QListView::Adjust);
    m_pIcons->setUniformItemSizes(true);
    m_pIcons->setLayoutMode(QListView::Batched);
    m_pIcons->setBatchSize(500);
    m_pIcons->setGridSize(QSize(kIconCellWidth + 8, kIconCellHeight + 8));
    m_pIcons->setItemDelegate(new CIconCellDelegate(QSize(kIconCellWidth, kIconCellHeight), m_pIcons));
    m_pIcons->setWordWrap(true);
    m_pIcons->setTextElideMode(Qt::ElideRight);

    m_pStack->addWidget(m_pIcons);
    m_pStack->addWidget(m_pReport);
    m_pStack->setCurrentWidget(m_pReport);

    for (QAbstractItemView* v :
         {static_cast<QAbstractItemView*>(m_pReport), static_cast<QAbstractItemView*>(m_pIcons)}) {
        v->setMouseTracking(true);
        v->viewport()->setMouseTracking(true);
        v->viewport()->installEventFilter(this);
        v->setContextMenuPolicy(Qt::DefaultContextMenu);
        // Tab goes on to the next control, as from any list; the table would walk its cells.
        v->setTabKeyNavigation(false);
        connect(v, &QAbstractItemView::doubleClicked, this,
                [this](const QModelIndex& i) { emit ItemDoubleClicked(i.row()); });
    }
    connect(m_pSelection, &QItemSelectionModel::selectionChanged, this, [this] { emit SelectionChanged(); });
    connect(m_pModel, &QAbstractItemModel::modelReset, this, [this] { emit SelectionChanged(); });
    ShowColumns();
}

CListCtrl::~CListCtrl() = default;

// Sees the viewports' events before the views do. Moves are reported and passed on, while a
// context menu request is answered by the signal alone and ends here, so that no parent widget
// handles it a second time.
bool CListCtrl::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_pReport->viewport() || watched == m_pIcons->viewport()) {
        if (event->type() == QEvent::MouseMove) {
            emit MouseMoved();
        } else if (event->type() == QEvent::ContextMenu) {
            auto* e = static_cast<QContextMenuEvent*>(event);
            auto* view = watched == m_pReport->viewport() ? static_cast<QAbstractItemView*>(m_pReport)
                                                          : static_cast<QAbstractItemView*>(m_pIcons);
            // The event was sent to the viewport, so its position is already in the coordinates
            // that indexAt expects. Empty space gives an invalid index and is reported as row -1.
            const QModelIndex i = view->indexAt(e->pos());
            emit ContextMenuAt(i.isValid() ? i.row() : -1, e->globalPos());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Follows m_type and not the stack's current page, so SetViewType can set the type first and then
// ask for the page to raise.
QWidget* CListCtrl::CurrentView() const {
    return m_type == LVS_ICON ? static_cast<QWidget*>(m_pIcons) : static_cast<QWidget*>(m_pReport);
}

void CListCtrl::SetImageList(std::vector<QIcon> images) { m_pModel->SetImages(std::move(images)); }

void CListCtrl::SetViewType(ViewType type) {
    // Has to be read before m_type changes, because CurrentView() then names the other view.
    // Raising a page hides the one that had the focus, so the focus is handed over explicitly.
    const bool hadFocus = CurrentView()->hasFocus();
    m_type = type;
    m_pStack->setCurrentWidget(CurrentView());
    if (hadFocus) CurrentView()->setFocus();
}

// Adjust lays the icons out again whenever the view is resized; Fixed leaves them where they were
// first laid out. The report is not affected.
void CListCtrl::SetAutoArrange(bool b) { m_pIcons->setResizeMode(b ? QListView::Adjust : QListView::Fixed); }

// A switch and not a counter: a second FALSE is ignored, and a single TRUE ends the batch however
// many times it was turned off. A TRUE without a preceding FALSE does nothing.
void CListCtrl::SetRedraw(BOOL bRedraw) {
    if (!bRedraw) {
        if (m_nRedrawOff) return;
        m_nRedrawOff = 1;
        m_pModel->BeginBatch();
        m_pReport->setUpdatesEnabled(false);
        m_pIcons->setUpdatesEnabled(false);
        return;
    }
    if (!m_nRedrawOff) return;
    m_nRedrawOff = 0;
    // The model announces its gathered changes while painting is still off, so the views take them
    // in first and then repaint once.
    m_pModel->EndBatch();
    m_pReport->setUpdatesEnabled(true);
    m_pIcons->setUpdatesEnabled(true);
}

void CListCtrl::SetGridLines(bool b) { m_pReport->setShowGrid(b); }

void CListCtrl::SetFullRowSelect(bool b) {
    m_pReport->setSelectionBehavior(b ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
}

void CListCtrl::SetShowSelectionAlways(bool b) {
    // Inactive selections are painted with the active colours, so they stay visible without focus.
    for (QAbstractItemView* v :
         {static_cast<QAbstractItemView*>(m_pReport), static_cast<QAbstractItemView*>(m_pIcons)}) {
        QPalette p = v->palette();
        if (b) {
            p.setColor(QPalette::Inactive, QPalette::Highlight,
                       p.color(QPalette::Active, QPalette::Highlight));
            p.setColor(QPalette::Inactive, QPalette::HighlightedText,
                       p.color(QPalette::Active, QPalette::HighlightedText));
        } else {
            p.setColor(QPalette::Inactive, QPalette::Highlight,
                       palette().color(QPalette::Inactive, QPalette::Highlight));
        }
        v->setPalette(p);
    }
}

int CListCtrl::GetItemCount() const { return m_pModel->rowCount(); }

// The position is ignored and the row goes to the end. Its item data is 0 until SetItemData is
// called, so until then FindItemByData(0) can find it.
int CListCtrl::InsertItem(int, const CString& text, int nImage, const QColor& colour) {
    return m_pModel->AppendRow(text, nImage, 0, colour);
}

BOOL CListCtrl::DeleteItem(int nItem) { return m_pModel->RemoveRow(nItem) ? TRUE : FALSE; }

BOOL CListCtrl::DeleteAllItems() {
    m_pModel->RemoveAllRows();
    return TRUE;
}

BOOL CListCtrl::SetItemText(int nItem, int nSubItem, const CString& text) {
    return m_pModel->SetText(nItem, nSubItem, text) ? TRUE : FALSE;
}

CString CListCtrl::GetItemText(int nItem, int nSubItem, size_t maxBytes) const {
    const CListRowModel::Row* row = m_pModel->GetRow(nItem);
    if (!row || nSubItem < 0 || nSubItem >= CListRowModel::kMaxColumns) return {};
    const CString& t = row->text[nSubItem];
    // The default npos is larger than any length and returns the whole text; a limit equal to the
    // length does so too.
    return maxBytes < t.size() ? text::LeftBytes(t, maxBytes) : t;
}

BOOL CListCtrl::SetItemData(int nItem, DWORD dwData) {
    return m_pModel->SetData(nItem, dwData) ? TRUE : FALSE;
}

// Gives 0 for a row that does not exist, which cannot be told from a row whose data is 0; callers
// that need the difference have to check the index first.
DWORD CListCtrl::GetItemData(int nItem) const {
    const CListRowModel::Row* row = m_pModel->GetRow(nItem);
    return row ? row->dwData : 0;
}

BOOL CListCtrl::SetItemImage(int nItem, int nImage) {
    return m_pModel->SetImage(nItem, nImage) ? TRUE : FALSE;
}

int CListCtrl::GetItemImage(int nItem) const {
    const CListRowModel::Row* row = m_pModel->GetRow(nItem);
    return row ? row->nImage : -1;
}

int CListCtrl::FindItemByData(DWORD dwData, bool fromEnd) const {
    return m_pModel->FindData(dwData, fromEnd);
}

// The selection lists an index per cell, so a selected row turns up once for each of its columns,
// hidden ones included. The set reduces these to one entry per row and puts them in ascending
// order: rows 5 and 2 selected give 2, 5.
std::vector<int> CListCtrl::GetSelectedItems() const {
    std::set<int> rows;
    for (const QModelIndex& i : m_pSelection->selectedIndexes()) rows.insert(i.row());
    return std::vector<int>(rows.begin(), rows.end());
}

int CListCtrl::GetSelectedCount() const { return static_cast<int>(GetSelectedItems().size()); }

// Asks for the whole row, not for a single cell of it; an index out of range counts as not
// selected.
bool CListCtrl::IsItemSelected(int nItem) const {
    return nItem >= 0 && nItem < GetItemCount() && m_pSelection->isRowSelected(nItem, QModelIndex());
}

BOOL CListCtrl::SetItemSelected(int nItem, bool bSelected) {
    if (nItem < 0 || nItem >= GetItemCount()) return FALSE;
    // The Rows flag widens the index of column 0 to the complete row. There is no Clear flag, so
    // other selected rows stay selected; a caller wanting exactly one row calls ClearSelection
    // first.
    m_pSelection->select(m_pModel->index(nItem, 0),
                         (bSelected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) |
                             QItemSelectionModel::Rows);
    return TRUE;
}

void CListCtrl::ClearSelection() { m_pSelection->clearSelection(); }

// The width goes to the index the model returns, which can differ from the one asked for: -1 with
// three columns present appends at 3. When the model has no column left, nothing changes and the
// result is -1.
int CListCtrl::InsertColumn(int nColumn, const QString& header, int nWidth) {
    const int n = m_pModel->InsertColumn(nColumn, header);
    if (n < 0) return -1;
    ShowColumns();
    m_pReport->setColumnWidth(n, nWidth);
    return n;
}

BOOL CListCtrl::DeleteColumn(int nColumn) {
    if (!m_pModel->DeleteColumn(nColumn)) return FALSE;
    ShowColumns();
    return TRUE;
}

int CListCtrl::GetColumnCount() const { return m_pModel->ColumnCount(); }

BOOL CListCtrl::SetColumnWidth(int nColumn, int nWidth) {
    if (nColumn < 0 || nColumn >= GetColumnCount()) return FALSE;
    m_pReport->setColumnWidth(nColumn, nWidth);
    return TRUE;
}

// The range is that of the columns in use, not of the view's sections, which also include the
// hidden spare ones; beyond it the width is 0.
int CListCtrl::GetColumnWidth(int nColumn) const {
    if (nColumn < 0 || nColumn >= GetColumnCount()) return 0;
    return m_pReport->columnWidth(nColumn);
}

BOOL CListCtrl::SetItemColour(int nItem, const QColor& colour) {
    return m_pModel->SetColour(nItem, colour) ? TRUE : FALSE;
}

// The model has kMaxColumns columns at all times, and the report hides those without a header. It
// has to run after each change in the number of headers: with two in use, columns 0 and 1 are
// shown and the rest hidden.
void CListCtrl::ShowColumns() {
    const int n = m_pModel->ColumnCount();
    for (int c = 0; c < CListRowModel::kMaxColumns; ++c) m_pReport->setColumnHidden(c, c >= n);
}
