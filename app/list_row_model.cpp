// The device list's rows as an item model, with batched building for large groups.
#include "app/list_row_model.h"

#include <QTimer>
#include <algorithm>

#include "platform/qt/qt_text.h"

// Keeps the rows in a vector that the views read, with an index from item data to the first and
// last row holding it. Outside a batch, changes are normally announced at once. Between BeginBatch
// and EndBatch the first row added or removed opens a model reset that EndBatch closes, while
// changed texts and images merely widen a range of dirty rows that is sent as one signal. Where
// rows shift, the index is marked stale and the next search rebuilds it.
CListRowModel::CListRowModel(QObject* parent) : QAbstractTableModel(parent) {}

int CListRowModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

// Constant whatever the number of headers, so adding or deleting a column needs no column signals
// to the views; the cells beyond the headers exist but are empty or unused.
int CListRowModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kMaxColumns; }

QVariant CListRowModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= static_cast<int>(m_rows.size())) return {};
    const Row& row = m_rows[index.row()];
    switch (role) {
        case Qt::DisplayRole:
        case Qt::ToolTipRole:
            return text::ToQString(row.text[index.column()]);
        case Qt::DecorationRole:
            // An image index outside the list, such as -1, draws no picture.
            if (index.column() == 0 && row.nImage >= 0 && row.nImage < static_cast<int>(m_images.size()))
                return m_images[row.nImage];
            return {};
        case Qt::ForegroundRole:
            if (row.colour.isValid()) return row.colour;
            return {};
        case Qt::UserRole:
            return static_cast<qulonglong>(row.dwData);
        default:
            return {};
    }
}

QVariant CListRowModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    if (section < 0 || section >= static_cast<int>(m_headers.size())) return {};
    return m_headers[section];
}

Qt::ItemFlags CListRowModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

void CListRowModel::BeginBatch() { m_bBatch = true; }

// Ends the batch in one of two ways: a reset, which also clears the selection, if rows came or
// went, otherwise a single dataChanged.
void CListRowModel::EndBatch() {
    m_bBatch = false;
    if (m_bResetting) {
        m_bResetting = false;
        // The reset makes the views read everything again, so the dirty range is dropped. The
        // flags are cleared before the signal because its receivers may change rows themselves.
        m_nDirtyFirst = m_nDirtyLast = -1;
        endResetModel();
        return;
    }
    // Only texts and images changed: the rows, and with them the selection, stay.
    FlushChanges();
}

// Gathers changes until control is back in the event loop, with one timer however often it is
// called. If a batch is running when the timer fires, the range is left for EndBatch to send.
void CListRowModel::DeferChanges() {
    if (m_bDeferred) return;
    m_bDeferred = true;
    QTimer::singleShot(0, this, [this] {
        m_bDeferred = false;
        if (!m_bBatch) FlushChanges();
    });
}

void CListRowModel::FlushChanges() {
    if (m_nDirtyFirst < 0) return;
    // Cut to the rows that exist: a range of 3 to 9 with six rows is sent as 3 to 5, and with two
    // rows not at all.
    const int last = std::min(m_nDirtyLast, static_cast<int>(m_rows.size()) - 1);
    const int first = m_nDirtyFirst;
    // Emptied before the signal, so a change made by a receiver starts a new range and is not
    // lost.
    m_nDirtyFirst = m_nDirtyLast = -1;
    if (last >= first) emit dataChanged(index(first, 0), index(last, kMaxColumns - 1));
}

// Has to come before the rows are altered, as the views must hear of a reset first. Further calls
// in the same batch do nothing.
void CListRowModel::EnterBatchChange() {
    if (!m_bResetting) {
        m_bResetting = true;
        beginResetModel();
    }
}

// Gathered changes keep only their outer rows: 7, 2 and 5 become the range 2 to 7. Once a reset is
// open nothing is noted, since it covers every row.
void CListRowModel::Touch(int nRow, int nColumn) {
    if (m_bBatch || m_bDeferred) {
        if (m_bResetting) return;
        if (m_nDirtyFirst < 0) {
            m_nDirtyFirst = m_nDirtyLast = nRow;
        } else {
            m_nDirtyFirst = std::min(m_nDirtyFirst, nRow);
            m_nDirtyLast = std::max(m_nDirtyLast, nRow);
        }
        return;
    }
    const QModelIndex i = index(nRow, nColumn);
    emit dataChanged(i, i);
}

int CListRowModel::AppendRow(const CString& text, int nImage, DWORD dwData, const QColor& colour) {
    const int n = static_cast<int>(m_rows.size());
    if (m_bBatch) {
        EnterBatchChange();
    } else {
        // Pending changes go out first, while their row numbers still hold and before the
        // insertion has begun.
        FlushChanges();
        beginInsertRows(QModelIndex(), n, n);
    }
    Row row;
    row.dwData = dwData;
    row.nImage = nImage;
    row.text[0] = text;
    row.colour = colour;
    m_rows.push_back(std::move(row));
    // Follows push_back because the index reads the item data from the stored row.
    IndexRow(n);
    if (!m_bBatch) endInsertRows();
    return n;
}

bool CListRowModel::RemoveRow(int nRow) {
    if (nRow < 0 || nRow >= static_cast<int>(m_rows.size())) return false;
    if (m_bBatch) {
        EnterBatchChange();
    } else {
        FlushChanges();
        beginRemoveRows(QModelIndex(), nRow, nRow);
    }
    m_rows.erase(m_rows.begin() + nRow);
    // Rows below the removed one move up by one, so their entries no longer fit. Marking alone
    // lets a run of removals cost one rebuild, at the next search.
    m_bIndexStale = true;
    if (!m_bBatch) endRemoveRows();
    return true;
}

void CListRowModel::RemoveAllRows() {
    if (m_bBatch) {
        EnterBatchChange();
        m_rows.clear();
        m_index.clear();
        m_bIndexStale = false;
        return;
    }
    m_nDirtyFirst = m_nDirtyLast = -1;
    beginResetModel();
    m_rows.clear();
    m_index.clear();
    m_bIndexStale = false;
    endResetModel();
}

// The pointer is good only until rows are added or removed, which may move them in memory.
const CListRowModel::Row* CListRowModel::GetRow(int nRow) const {
    if (nRow < 0 || nRow >= static_cast<int>(m_rows.size())) return nullptr;
    return &m_rows[nRow];
}

bool CListRowModel::SetText(int nRow, int nColumn, const CString& text) {
    if (nRow < 0 || nRow >= static_cast<int>(m_rows.size()) || nColumn < 0 || nColumn >= kMaxColumns)
        return false;
    CString& cell = m_rows[nRow].text[nColumn];
    // An unchanged text sends no signal, so periodic refreshes do not repaint the cell.
    if (cell == text) return true;
    cell = text;
    Touch(nRow, nColumn);
    return true;
}

bool CListRowModel::SetImage(int nRow, int nImage) {
    if (nRow < 0 || nRow >= static_cast<int>(m_rows.size())) return false;
    if (m_rows[nRow].nImage == nImage) return true;
    m_rows[nRow].nImage = nImage;
    Touch(nRow, 0);
    return true;
}

bool CListRowModel::SetColour(int nRow, const QColor& colour) {
    if (nRow < 0 || nRow >= static_cast<int>(m_rows.size())) return false;
    if (m_rows[nRow].colour == colour) return true;
    m_rows[nRow].colour = colour;
    Touch(nRow, 0);
    return true;
}

bool CListRowModel::SetData(int nRow, DWORD dwData) {
    if (nRow < 0 || nRow >= static_cast<int>(m_rows.size())) return false;
    const DWORD old = m_rows[nRow].dwData;
    if (old == dwData) return true;
    m_rows[nRow].dwData = dwData;
    if (m_bIndexStale) return true;
    // The old value loses this row; only when it was that value's one row is the entry simply dropped.
    const auto it = m_index.find(old);
    // If value 7 spans rows 2 to 9, losing row 5 leaves the span right, but losing row 2 or 9
    // leaves the next holder unknown, so the index goes stale.
    if (it != m_index.end()) {
        if (it->second.first == nRow && it->second.last == nRow)
            m_index.erase(it);
        else if (it->second.first == nRow || it->second.last == nRow)
            m_bIndexStale = true;
    }
    if (!m_bIndexStale) IndexRow(nRow);
    return true;
}

void CListRowModel::IndexRow(int nRow) {
    if (m_bIndexStale) return;
    const auto [it, added] = m_index.try_emplace(m_rows[nRow].dwData, Span{nRow, nRow});
    if (added) return;
    it->second.first = std::min(it->second.first, nRow);
    it->second.last = std::max(it->second.last, nRow);
}

// Going upwards, the first row of a value stays and the last is overwritten: values 4, 9, 4 give 0
// to 2 for 4 and 1 to 1 for 9.
void CListRowModel::RebuildIndex() const {
    m_index.clear();
    for (int i = 0, n = static_cast<int>(m_rows.size()); i < n; ++i) {
        const auto [it, added] = m_index.try_emplace(m_rows[i].dwData, Span{i, i});
        if (!added) it->second.last = i;
    }
    m_bIndexStale = false;
}

int CListRowModel::FindData(DWORD dwData, bool fromEnd) const {
    if (m_bIndexStale) RebuildIndex();
    const auto it = m_index.find(dwData);
    if (it == m_index.end()) return -1;
    return fromEnd ? it->second.last : it->second.first;
}

int CListRowModel::InsertColumn(int nColumn, const QString& header) {
    const int n = static_cast<int>(m_headers.size());
    if (n >= kMaxColumns) return -1;
    // A position outside the headers means the end: -1 or 9 with three headers becomes 3.
    if (nColumn < 0 || nColumn > n) nColumn = n;
    m_headers.insert(m_headers.begin() + nColumn, header);
    emit headerDataChanged(Qt::Horizontal, 0, kMaxColumns - 1);
    return nColumn;
}

bool CListRowModel::DeleteColumn(int nColumn) {
    if (nColumn < 0 || nColumn >= static_cast<int>(m_headers.size())) return false;
    m_headers.erase(m_headers.begin() + nColumn);
    // Texts right of the deleted column move one to the left and the last cell is cleared:
    // deleting 2 puts the text of 3 into 2. For column 0 only the header goes, and the rows keep
    // their texts.
    if (nColumn > 0) {
        for (Row& row : m_rows) {
            for (int c = nColumn; c + 1 < kMaxColumns; ++c) row.text[c] = std::move(row.text[c + 1]);
            row.text[kMaxColumns - 1].clear();
        }
        if (m_bBatch && !m_rows.empty()) {
            // Touching the first and the last row is enough, as the range between them includes
            // the others.
            Touch(0, nColumn);
            Touch(static_cast<int>(m_rows.size()) - 1, nColumn);
        } else if (!m_rows.empty())
            emit dataChanged(index(0, nColumn), index(static_cast<int>(m_rows.size()) - 1, kMaxColumns - 1));
    }
    emit headerDataChanged(Qt::Horizontal, 0, kMaxColumns - 1);
    return true;
}

// Rows hold indexes into this list, so new pictures change no row and only column 0 has to be
// redrawn.
void CListRowModel::SetImages(std::vector<QIcon> images) {
    m_images = std::move(images);
    if (!m_rows.empty() && !m_bBatch)
        emit dataChanged(index(0, 0), index(static_cast<int>(m_rows.size()) - 1, 0), {Qt::DecorationRole});
}
