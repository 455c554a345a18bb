// The group tree control.
#include "app/dir_tree_ctrl.h"

#include <QMouseEvent>

CDirTreeCtrl::CDirTreeCtrl(QWidget* parent) : QTreeWidget(parent) {
    setHeaderHidden(true);
    setColumnCount(1);
    setRootIsDecorated(true);
    setIconSize(QSize(16, 16));
}

CDirTreeCtrl::~CDirTreeCtrl() = default;

void CDirTreeCtrl::mouseReleaseEvent(QMouseEvent* event) {
    QTreeWidget::mouseReleaseEvent(event);
    const QPoint pt = event->position().toPoint();
    if (event->button() == Qt::LeftButton) emit treeClicked(pt);
    if (event->button() == Qt::RightButton) emit treeRightClicked(pt);
}
