// The rows of the device list as an item model: per row an image index, the texts of up to five columns
// and the item data (a tree node id); the report and the large-icon presentation both show it.
#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QIcon>
#include <array>
#include <unordered_map>
#include <vector>

#include "platform/win_types.h"

class CListRowModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kMaxColumns = 5;

    struct Row {
        DWORD dwData = 0;
        int nImage = -1;
        std::array<CString, kMaxColumns> text;
        // The row's own text colour, kept with it so painting needs nothing else; invalid: the default.
        QColor colour;
    };

    explicit CListRowModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // While batching, changes send no per-row notices: the end of the batch resets the views once when
    // rows were added or removed (a group of many devices is built in one pass), and otherwise tells them
    // of the changed rows only, which keeps the selection.
    void BeginBatch();
    void EndBatch();

    int AppendRow(const CString& text, int nImage, DWORD dwData, const QColor& colour = QColor());
    bool RemoveRow(int nRow);
    void RemoveAllRows();
    const Row* GetRow(int nRow) const;
    bool SetText(int nRow, int nColumn, const CString& text);
    bool SetImage(int nRow, int nImage);
    bool SetColour(int nRow, const QColor& colour);
    bool SetData(int nRow, DWORD dwData);
    // First row (or last, from the end) whose item data equals dwData; -1 when none. Constant time: an
    // index by item data follows appends and data changes, and is rebuilt once after rows are removed.
    int FindData(DWORD dwData, bool fromEnd = false) const;
    // Texts, images and colours changed from now until the event loop next runs reach the views as one
    // change of the rows between the first and the last one touched, instead of one per row: a burst of
    // the engine's notices is handled in one go. Adding or removing a row tells the changes so far first.
    void DeferChanges();
    // A batch is open (BeginBatch without its EndBatch yet).
    bool InBatch() const { return m_bBatch; }

    // Column headers; a column beyond the last is appended. The model always has kMaxColumns columns,
    // so inserting and deleting keeps the rows and their selection; the views hide the columns that
    // have no header. Deleting a column other than 0 also clears its texts in every row (the row's own
    // text, column 0, stays).
    int InsertColumn(int nColumn, const QString& header);
    bool DeleteColumn(int nColumn);
    int ColumnCount() const { return static_cast<int>(m_headers.size()); }

    // The pictures that image indexes name.
    void SetImages(std::vector<QIcon> images);

private:
    void Touch(int nRow, int nColumn);
    void EnterBatchChange();
    void FlushChanges();
    void IndexRow(int nRow);
    void RebuildIndex() const;

    std::vector<Row> m_rows;
    std::vector<QString> m_headers;
    std::vector<QIcon> m_images;
    bool m_bBatch = false;
    bool m_bResetting = false;
    bool m_bDeferred = false;
    int m_nDirtyFirst = -1;  // rows whose texts or images changed in the batch or the deferred burst
    int m_nDirtyLast = -1;
    // Item data -> its first and last row. Removing a row shifts the rows after it, so removals only mark
    // the index stale and the next lookup rebuilds it in one walk.
    struct Span {
        int first;
        int last;
    };
    mutable std::unordered_map<DWORD, Span> m_index;
    mutable bool m_bIndexStale = false;
};
