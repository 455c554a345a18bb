// The list control of the device list: rows of an image, texts and item data, shown either as large icons
// or as a report with columns; both presentations share one row model and one selection.
#pragma once

#include <QWidget>
#include <vector>

#include "app/list_row_model.h"
#include "platform/win_types.h"

class QListView;
class QStackedLayout;
class QTableView;
class QItemSelectionModel;

class CListCtrl : public QWidget {
    Q_OBJECT
public:
    enum ViewType { LVS_ICON = 0, LVS_REPORT = 1 };
    static constexpr int kLargeIconSize = 32;
    static constexpr int kSmallIconSize = 24;
    // One item of the large-icon display: the icon over two lines of label.
    static constexpr int kIconCellWidth = 112;
    static constexpr int kIconCellHeight = 68;

    explicit CListCtrl(QWidget* parent = nullptr);
    ~CListCtrl() override;

    // The pictures that the rows' image indexes name (the 32 x 32 and 24 x 24 lists hold the same ones).
    void SetImageList(std::vector<QIcon> images);
    void SetViewType(ViewType type);
    ViewType GetViewType() const { return m_type; }
    void SetAutoArrange(bool b);
    // Off: changes are gathered and the views are told once when redraw comes back on.
    void SetRedraw(BOOL bRedraw);
    void SetGridLines(bool b);
    void SetFullRowSelect(bool b);
    // Keep the selection visible while another widget has the focus.
    void SetShowSelectionAlways(bool b);

    int GetItemCount() const;
    // Appends a row (nItem is only a hint, as the program always appends); returns its index.
    int InsertItem(int nItem, const CString& text, int nImage, const QColor& colour = QColor());
    BOOL DeleteItem(int nItem);
    BOOL DeleteAllItems();
    BOOL SetItemText(int nItem, int nSubItem, const CString& text);
    // At most maxBytes bytes of the text, never cutting a double-byte character.
    CString GetItemText(int nItem, int nSubItem, size_t maxBytes = CString::npos) const;
    BOOL SetItemData(int nItem, DWORD dwData);
    DWORD GetItemData(int nItem) const;
    BOOL SetItemImage(int nItem, int nImage);
    int GetItemImage(int nItem) const;
    // The first row (or the last, searching from the end) with that item data; -1 when none.
    int FindItemByData(DWORD dwData, bool fromEnd = false) const;

    // Selected rows in ascending order.
    std::vector<int> GetSelectedItems() const;
    int GetSelectedCount() const;
    bool IsItemSelected(int nItem) const;
    BOOL SetItemSelected(int nItem, bool bSelected);
    void ClearSelection();

    int InsertColumn(int nColumn, const QString& header, int nWidth = 100);
    BOOL DeleteColumn(int nColumn);
    int GetColumnCount() const;
    BOOL SetColumnWidth(int nColumn, int nWidth);
    int GetColumnWidth(int nColumn) const;

    // The colour of the row's text, kept with the row; an invalid colour draws in the default colour.
    BOOL SetItemColour(int nItem, const QColor& colour);

    CListRowModel* Model() const { return m_pModel; }
    QTableView* ReportView() const { return m_pReport; }
    QListView* IconView() const { return m_pIcons; }
    QWidget* CurrentView() const;

signals:
    // Mouse moves over either presentation, and every change of the selection.
    void MouseMoved();
    void SelectionChanged();
    void ItemDoubleClicked(int nItem);
    // Right button over the list: the row under the cursor or -1, and the cursor's screen position.
    void ContextMenuAt(int nItem, const QPoint& globalPos);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowColumns();

    CListRowModel* m_pModel;
    QItemSelectionModel* m_pSelection;
    QTableView* m_pReport;
    QListView* m_pIcons;
    QStackedLayout* m_pStack;
    ViewType m_type = LVS_REPORT;
    int m_nRedrawOff = 0;
};
