// The group bar: draws its etched frame, caption and close button itself and lets the user drag its
// right edge; the close button hides the bar through the frame.
#include "app/flow_bar.h"

#include <QHelpEvent>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>
#include <QToolTip>

#include "app/dir_tree_ctrl.h"
#include "res/app_resources.h"
#include "res/resource.h"

CFlowBar::CFlowBar(CLanterwickDoc& doc, QMainWindow* frame)
    : QDockWidget(frame), m_strCaption(CAppResources::LoadString(IDS_GROUP)), m_pFrame(frame) {
    setObjectName(QStringLiteral("flowBar"));
    setFeatures(QDockWidget::NoDockWidgetFeatures);
    setAllowedAreas(Qt::LeftDockWidgetArea);
    // The bar draws its own caption: Qt's title bar is replaced by an empty widget.
    setTitleBarWidget(new QWidget(this));
    m_pBody = new QWidget(this);
    m_pBody->setMouseTracking(true);
    m_pBody->installEventFilter(this);
    // The body has no layout of its own: it tells the dock's layout its smallest size itself.
    m_pBody->setMinimumSize(11, 40);
    setWidget(m_pBody);
    m_wndTree = new CDirTreeCtrl(doc, m_pBody);
    m_wndTree->setObjectName(QStringLiteral("groupTree"));
}

CFlowBar::~CFlowBar() = default;

BOOL CFlowBar::InitBar() {
    setWindowTitle(CAppResources::DialogText(IDD_FLOW_BAR, 0));
    m_wndTree->setProperty("controlId", IDC_GROUP_TREE);
    CalcDynamicLayout();
    return TRUE;
}

// A frame 1000 wide lets the bar grow to 500; with no frame the present width is the limit.
int CFlowBar::MaxWidth() const { return m_pFrame ? m_pFrame->width() / 2 : m_nWidth; }

// The tree starts one pixel below the line under the caption: with a caption height of 22 that
// line is at y 30 and top is 31. A body of 200 x 400 gives a tree of 187 x 351. At the body's
// smallest size, 11 x 40, both differences are negative and become 0.
void CFlowBar::CalcDynamicLayout() {
    const int top = m_nCaptionHeight + 9;
    const int h = m_pBody->height() - top - 18;
    m_wndTree->setGeometry(5, top, qMax(0, m_pBody->width() - 13), qMax(0, h));
}

// The columns between the drawn frame and the body's right edge: in a body 200 wide the frame ends
// at x 193 and the strip runs from 194 to 199.
QRect CFlowBar::ResizeStrip() const {
    if (m_rcFrame.isEmpty()) return QRect();
    return QRect(QPoint(m_rcFrame.right() + 1, m_rcFrame.top()),
                 QPoint(m_rcFrame.right() + 6, m_rcFrame.bottom()));
}

bool CFlowBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_pBody) return QDockWidget::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::Paint:
            OnPaint();
            return true;
        case QEvent::Resize:
            CalcDynamicLayout();
            break;
        case QEvent::MouseButtonPress: {
            auto* me = static_cast<QMouseEvent*>(event);
            if (me->button() == Qt::LeftButton) OnLButtonDown(me->position().toPoint());
            return true;
        }
        case QEvent::MouseMove:
            OnMouseMove(static_cast<QMouseEvent*>(event)->position().toPoint());
            return true;
        case QEvent::MouseButtonRelease: {
            auto* me = static_cast<QMouseEvent*>(event);
            if (me->button() == Qt::LeftButton) OnLButtonUp(me->position().toPoint());
            return true;
        }
        // The second press of a double click arrives as this event, so it neither arms the button
        // nor starts a drag.
        case QEvent::MouseButtonDblClick:
            return true;
        case QEvent::ToolTip: {
            auto* he = static_cast<QHelpEvent*>(event);
            if (m_rcClose.contains(he->pos()))
                QToolTip::showText(he->globalPos(), CAppResources::LoadString(IDS_CLOSE), m_pBody, m_rcClose);
            else
                QToolTip::hideText();
            return true;
        }
        default:
            break;
    }
    return QDockWidget::eventFilter(watched, event);
}

void CFlowBar::OnPaint() {
    QPainter p(m_pBody);
    const QPalette& pal = m_pBody->palette();
    QRect r = m_pBody->rect().adjusted(3, 0, -6, -15);
    const QColor gray = pal.color(QPalette::Disabled, QPalette::WindowText);
    p.setPen(gray);
    p.setBrush(Qt::NoBrush);
    p.drawRect(r.adjusted(0, 0, -1, -1));
    p.setPen(Qt::white);
    p.drawLine(r.left() + 1, r.top() + 1, r.left() + 1, r.bottom() - 1);
    p.drawLine(r.left() + 1, r.top() + 1, r.right() - 1, r.top() + 1);
    p.drawLine(r.right(), r.top(), r.right(), r.bottom());
    p.drawLine(r.left(), r.bottom(), r.right() + 1, r.bottom());
    // Kept for ResizeStrip and the close button; a body of 200 x 400 gives x 4 to 193 and y 1 to
    // 384.
    m_rcFrame = r.adjusted(1, 1, 0, 0);

    p.setPen(pal.color(QPalette::WindowText));
    p.setFont(m_pBody->font());
    const int textWidth = p.fontMetrics().horizontalAdvance(m_strCaption);
    const int captionBottom = m_rcFrame.top() + m_nCaptionHeight + 7;
    QRect rcText(m_rcFrame.left() + 5, m_rcFrame.top(), textWidth, captionBottom - m_rcFrame.top());
    p.drawText(rcText, Qt::AlignCenter | Qt::TextSingleLine, m_strCaption);
    p.setPen(gray);
    p.drawLine(m_rcFrame.left() + 1, captionBottom, m_rcFrame.right(), captionBottom);

    // From (frame right - caption height + 2, top + 4) to (frame right - 4, top + caption height - 3),
    // right and bottom edges excluded: 16 x 15 with the default caption. (QRect's right() is the last
    // pixel inside, one short of that edge.)
    const int frameRight = m_rcFrame.right() + 1;
    m_rcClose = QRect(frameRight - m_nCaptionHeight + 2, m_rcFrame.top() + 4, m_nCaptionHeight - 6,
                      m_nCaptionHeight - 7);
    // Dark above and light below looks sunken, the reverse raised; pressed wins over hover.
    if (m_bCloseHover || m_bClosePressed) {
        const QColor light = pal.color(QPalette::Light), dark = pal.color(QPalette::Dark);
        const QColor& tl = m_bClosePressed ? dark : light;
        const QColor& br = m_bClosePressed ? light : dark;
        p.setPen(tl);
        p.drawLine(m_rcClose.topLeft(), m_rcClose.topRight());
        p.drawLine(m_rcClose.topLeft(), m_rcClose.bottomLeft());
        p.setPen(br);
        p.drawLine(m_rcClose.bottomLeft(), m_rcClose.bottomRight());
        p.drawLine(m_rcClose.topRight(), m_rcClose.bottomRight());
    }
    p.drawPixmap(m_rcClose.topLeft(), CAppResources::LoadPixmap(IDI_BAR_CLOSE, 16));
}

void CFlowBar::OnSetCursor(const QPoint& pt) {
    if (m_rcFrame.isEmpty()) return;
    if (ResizeStrip().contains(pt))
        m_pBody->setCursor(CAppResources::LoadCursor(IDC_BAR_RESIZE));
    else
        m_pBody->setCursor(Qt::ArrowCursor);
}

void CFlowBar::OnLButtonDown(const QPoint& pt) {
    if (!m_rcClose.isEmpty()) {
        m_bCloseArmed = true;
        m_bCloseHover = false;
        m_bClosePressed = m_rcClose.contains(pt);
        m_pBody->update(m_rcClose.adjusted(-1, -1, 1, 1));
    }
    // The strip begins right of the frame and the close button ends inside it, so one press cannot
    // hit both.
    if (ResizeStrip().contains(pt)) m_bDragging = TRUE;
}

void CFlowBar::OnMouseMove(const QPoint& pt) {
    OnSetCursor(pt);
    if (m_bDragging) ShowDragFeedback(pt);
    if (!m_rcClose.contains(pt)) {
        if (m_bCloseHover || m_bClosePressed) {
            m_bCloseHover = m_bClosePressed = false;
            m_pBody->update(m_rcClose.adjusted(-1, -1, 1, 1));
        }
    } else if (!m_bCloseHover) {
        // With the left button held the close button shows sunken, otherwise raised. Only one of
        // the two flags is set, and leaving the rectangle clears both.
        m_bCloseHover = !m_bCloseArmed;
        m_bClosePressed = m_bCloseArmed;
        m_pBody->update(m_rcClose.adjusted(-1, -1, 1, 1));
    }
}

void CFlowBar::OnLButtonUp(const QPoint& pt) {
    m_bCloseArmed = m_bCloseHover = m_bClosePressed = false;
    HideDragFeedback();
    if (!m_rcClose.isEmpty() && m_rcClose.contains(pt)) {
        m_bDragging = FALSE;
        m_pBody->update();
        emit closeReleased();
        return;
    }
    if (m_bDragging) ApplyWidth(pt.x());
    m_bDragging = FALSE;
    m_pBody->update(m_rcClose.adjusted(-1, -1, 1, 1));
}

// Only the rubber band follows the pointer; the docks keep their sizes until the button is
// released.
void CFlowBar::ShowDragFeedback(const QPoint& pt) {
    if (!m_pFrame) return;
    const int x = qBound(0, pt.x(), MaxWidth());
    // Made on the first drag, then hidden and shown again; as its parent, the frame deletes it.
    if (!m_pFeedback) m_pFeedback = new QRubberBand(QRubberBand::Line, m_pFrame);
    // The band is placed in the frame's coordinates while x is in the body's, so the point goes
    // through global coordinates.
    const QPoint top = m_pFrame->mapFromGlobal(m_pBody->mapToGlobal(QPoint(x, 0)));
    m_pFeedback->setGeometry(top.x(), top.y(), 3, qMax(1, m_pBody->height() - 43));
    m_pFeedback->show();
    m_ptDrag = m_pBody->mapToGlobal(QPoint(x, pt.y()));
}

void CFlowBar::HideDragFeedback() {
    if (m_pFeedback) m_pFeedback->hide();
    m_ptDrag = QPoint(0, 0);
}

void CFlowBar::ApplyWidth(int x) {
    // qBound needs its lower limit not to exceed the upper, hence the inner qMax for a frame
    // narrower than 22. In a frame 1000 wide, x 700 gives 500 and x -20 gives 11.
    m_nWidth = qBound(11, x, qMax(11, MaxWidth()));
    if (m_pFrame) m_pFrame->resizeDocks({this}, {m_nWidth}, Qt::Horizontal);
}
