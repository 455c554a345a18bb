// The device list's row drag.
#include "app/list_drag.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QListView>
#include <QMouseEvent>
#include <QTableView>

#include "app/list_ctrl.h"

CListDrag::CListDrag(QObject* owner, CListCtrl& list) : QObject(owner), m_list(list) {
    for (QAbstractItemView* v : {static_cast<QAbstractItemView*>(list.ReportView()),
                                 static_cast<QAbstractItemView*>(list.IconView())})
        v->viewport()->installEventFilter(this);
}

CListDrag::~CListDrag() {
    // Gone with the view in the middle of a drag: the cursor comes back; the view is not touched.
    if (!m_pImage) return;
    QGuiApplication::restoreOverrideCursor();
    delete m_pImage;
}

bool CListDrag::eventFilter(QObject* watched, QEvent* event) {
    auto* viewport = qobject_cast<QWidget*>(watched);
    auto* view = viewport ? qobject_cast<QAbstractItemView*>(viewport->parentWidget()) : nullptr;
    if (!view) return false;
    switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* e = static_cast<QMouseEvent*>(event);
            if (e->button() == Qt::LeftButton) {
                const QModelIndex i = view->indexAt(e->position().toPoint());
                m_nPressRow = i.isValid() ? i.row() : -1;
                m_ptPress = e->position().toPoint();
            }
            // Passed on, so the view still selects the pressed row.
            return false;
        }
        case QEvent::MouseMove: {
            auto* e = static_cast<QMouseEvent*>(event);
            if (IsDragging()) {
                OnMouseMove(e->globalPosition().toPoint());
                return true;
            }
            // With a start distance of 10, a move by (6, 4) begins the drag and one by (6, 3) does
            // not yet.
            if ((e->buttons() & Qt::LeftButton) && m_nPressRow >= 0 &&
                (e->position().toPoint() - m_ptPress).manhattanLength() >=
                    QApplication::startDragDistance()) {
                OnBeginDrag(view, m_nPressRow, e->globalPosition().toPoint());
                return true;
            }
            return false;
        }
        case QEvent::MouseButtonRelease: {
            m_nPressRow = -1;
            if (IsDragging() && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
                OnLButtonUp();
                return true;
            }
            return false;
        }
        default:
            return false;
    }
}

void CListDrag::OnBeginDrag(QAbstractItemView* view, int row, const QPoint& globalPos) {
    // The picture of the row as it is drawn: its icon and label, or the whole report line.
    QRect r = view->visualRect(view->model()->index(row, 0));
    // visualRect covers only column 0 here, so the picture is widened to the visible end of the
    // line.
    if (qobject_cast<QTableView*>(view)) r.setRight(view->viewport()->width() - 1);
    m_pImage = new QLabel(nullptr, Qt::ToolTip | Qt::FramelessWindowHint);
    m_pImage->setObjectName(QStringLiteral("listDragImage"));
    m_pImage->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_pImage->setWindowOpacity(0.7);
    m_pImage->setPixmap(view->viewport()->grab(r));
    m_pImage->resize(r.size());
    m_pSource = view;
    m_dwNodeId = m_list.GetItemData(row);
    // Placed before it is shown, so the picture does not flash up elsewhere first.
    OnMouseMove(globalPos);
    m_pImage->show();
    QGuiApplication::setOverrideCursor(Qt::BlankCursor);
    // The grab keeps moves and the release coming when the cursor leaves the list.
    view->viewport()->grabMouse();
}

void CListDrag::OnMouseMove(const QPoint& globalPos) {
    if (m_pImage) m_pImage->move(globalPos - QPoint(kHotspot, kHotspot));
    emit moved();
}

void CListDrag::OnLButtonUp() {
    // The guarded pointer is null if the view has been destroyed meanwhile.
    if (m_pSource) m_pSource->viewport()->releaseMouse();
    QGuiApplication::restoreOverrideCursor();
    delete m_pImage;
    m_pImage = nullptr;
    m_pSource = nullptr;
}
