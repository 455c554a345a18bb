// CListDrag: the device list's row drag: a picture of the dragged row follows the hidden cursor over the
// desktop until the button is let go; nothing is dropped and nothing changes.
#pragma once

#include <QAbstractItemView>
#include <QObject>
#include <QPoint>
#include <QPointer>

#include "platform/win_types.h"

class CListCtrl;
class QLabel;

class CListDrag : public QObject {
    Q_OBJECT
public:
    // The picture's point that the cursor holds.
    static constexpr int kHotspot = 8;

    // Drags the rows of list; owner (the list's view) owns the drag.
    CListDrag(QObject* owner, CListCtrl& list);
    ~CListDrag() override;

    bool IsDragging() const { return m_pImage != nullptr; }
    // The node id of the row dragged last.
    DWORD DragNodeId() const { return m_dwNodeId; }
    // The picture while a drag goes on; nullptr otherwise.
    QLabel* Image() const { return m_pImage; }

signals:
    // The dragged picture moved: the view shows its selection's status again.
    void moved();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnBeginDrag(QAbstractItemView* view, int row, const QPoint& globalPos);
    void OnMouseMove(const QPoint& globalPos);
    void OnLButtonUp();

    CListCtrl& m_list;
    QPointer<QAbstractItemView> m_pSource;
    QLabel* m_pImage = nullptr;
    QPoint m_ptPress;
    int m_nPressRow = -1;
    DWORD m_dwNodeId = 0;
};
