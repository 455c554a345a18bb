// The left pane "Group": a docked bar with its own caption, close button and draggable right edge,
// holding the group tree.
#pragma once

#include <QDockWidget>
#include <QPoint>
#include <QRect>
#include <QString>

#include "platform/win_types.h"

class CDirTreeCtrl;
class CLanterwickDoc;
class QMainWindow;
class QRubberBand;

class CFlowBar : public QDockWidget {
    Q_OBJECT
public:
    // Docked in frame, which takes the bar's width and is told when its close button is released.
    CFlowBar(CLanterwickDoc& doc, QMainWindow* frame);
    ~CFlowBar() override;

    // Called by the frame once the bar exists: names the bar and sets up its tree. TRUE on success.
    BOOL InitBar();

    CDirTreeCtrl* Tree() const { return m_wndTree; }

    // Layout of the tree inside the bar; the bar's width is m_nWidth.
    void CalcDynamicLayout();

    QRect m_rcFrame;
    QString m_strCaption;
    int m_nCaptionHeight = 22;
    int m_nWidth = 200;
    BOOL m_bDragging = FALSE;
    QPoint m_ptDrag;
    QRect m_rcClose;
    bool m_bCloseArmed = false;
    bool m_bCloseHover = false;
    bool m_bClosePressed = false;

signals:
    // The bar's own close button was released over it.
    void closeReleased();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnPaint();
    void OnLButtonDown(const QPoint& pt);
    void OnMouseMove(const QPoint& pt);
    void OnLButtonUp(const QPoint& pt);
    void OnSetCursor(const QPoint& pt);
    QRect ResizeStrip() const;
    int MaxWidth() const;
    void ShowDragFeedback(const QPoint& pt);
    void HideDragFeedback();
    void ApplyWidth(int x);

    QMainWindow* m_pFrame;
    QWidget* m_pBody;
    CDirTreeCtrl* m_wndTree;
    QRubberBand* m_pFeedback = nullptr;
};
