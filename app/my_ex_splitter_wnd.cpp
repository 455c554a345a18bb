// Splitter whose rows change height only through the frame (ShowMapView), never by dragging the bar.
#include "app/my_ex_splitter_wnd.h"

#include <QSplitterHandle>

CMyExSplitterWnd::CMyExSplitterWnd(QWidget* parent) : QSplitter(Qt::Vertical, parent) {
    setHandleWidth(4);
    setChildrenCollapsible(true);
    setOpaqueResize(false);
}

void CMyExSplitterWnd::AddRow(QWidget* pane) {
    addWidget(pane);
    for (int i = 0; i < count(); ++i) {
        QSplitterHandle* h = handle(i);
        if (!h) continue;
        h->setEnabled(false);
        h->setCursor(Qt::ArrowCursor);
    }
}
