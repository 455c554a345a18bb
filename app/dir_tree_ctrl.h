// The group tree of the left pane: the root and every group below it, sorted by name when inserted.
#pragma once

#include <QPoint>
#include <QTreeWidget>

#include "platform/win_types.h"

class CDirTreeCtrl : public QTreeWidget {
    Q_OBJECT
public:
    explicit CDirTreeCtrl(QWidget* parent = nullptr);
    ~CDirTreeCtrl() override;

signals:
    // A left or right click released in the tree (the frame forwards it to the list view).
    void treeClicked(const QPoint& pt);
    void treeRightClicked(const QPoint& pt);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};
