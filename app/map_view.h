// The map in the lower row of the main window: the current group's picture with its nodes, which the user
// drags, highlights, opens and right-clicks.
#pragma once

#include <QAbstractScrollArea>
#include <QFont>
#include <QImage>
#include <QPointer>
#include <QRegion>
#include <vector>

#include "core/tree_guard.h"
#include "platform/sync.h"
#include "platform/win_types.h"

class CCommandRunner;
class CLanterwickDoc;
class CTreeNode;
struct _CSmartUPSINF;

class CMapView : public QAbstractScrollArea {
    Q_OBJECT
public:
    // The map of the document's tree; its context menu runs commands through the table SetCommands gives.
    explicit CMapView(CLanterwickDoc& doc, QWidget* parent = nullptr);
    ~CMapView() override;

    // Called once after the frame has created both views.
    virtual void OnInitialUpdate();

    // Loads the current group's picture (the white 800 x 600 area when there is none); with bRedraw the
    // whole window is drawn again.
    void LoadMapBitmap(BOOL bRedraw);
    // Chooses the icon of the record's node again and draws that node at once, when the node is a child
    // of the current group.
    void RedrawDevice(_CSmartUPSINF* pInfo);
    // The same for the node of that id, and for several at once.
    void RedrawNode(DWORD dwNodeId);
    void RedrawNodes(const std::vector<DWORD>& nodeIds);
    // The group whose children the map shows, by node id; its picture is loaded (see LoadMapBitmap).
    void SetCurrentGroup(DWORD dwNodeId, BOOL bRedraw);
    // Puts the picture back under the node's icon and label and forgets the node (it is about to go).
    void EraseNode(CTreeNode* pNode);
    // Asks for exactly the list row whose item data is dwKey to be selected; (DWORD)-1 selects none.
    void SelectListItem(DWORD dwKey);

    // The group whose children the map shows; NULL when none.
    CTreeNode* CurrentGroup() const;
    // The window's command table, whose rules and handlers the context menu uses; without one the menu
    // shows every item enabled and runs nothing.
    void SetCommands(CCommandRunner* commands);
    // The command of a context-menu item that the map handles itself (the rest go to the command table).
    void OnCommand(UINT id);
    BOOL IsCommandEnabled(UINT id) const;
    // Map point of a point of the viewport, and the reverse.
    QPoint MapPoint(const QPoint& p) const;
    QPoint WindowPoint(const QPoint& m) const;
    // What the window shows, pixel for pixel.
    const QImage& WindowImage() const { return m_imgWindow; }
    const QImage& Picture() const { return m_bmpMap; }
    // Marks the whole window for drawing again at the next paint.
    void InvalidateMap();

    // The drawing and mouse state, as the map's own handlers keep it.
    CTreeNode* m_pContextNode = nullptr;
    CTreeNode* m_pHotNode = nullptr;
    int m_nGrabX = 0;
    int m_nGrabY = 0;
    CTreeNode* m_pDragNode = nullptr;
    BOOL m_bDragging = FALSE;
    int m_nOriginY = 0;
    int m_nOriginX = 0;
    QFont m_fontLabel;
    BOOL m_bMapLoaded = FALSE;
    // The picture, kept as the store of the background under every node.
    QImage m_bmpMap;

signals:
    // The selection the map asks of the list: exactly the row of that node id, or none for (DWORD)-1.
    void selectRequested(quint32 dwKey);
    // A double click on a node that can be opened: the list opens its selected row.
    void openRequested();
    // The mouse moved over the map (the selection's status text follows).
    void mouseMoved();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    // Draws the picture and every child into the window image (the view's OnDraw).
    void OnDraw();
    // Scroll bars for a content of the given size.
    void SetScrollSizes(const QSize& total);
    QSize ContentSize() const;
    QPoint ScrollPosition() const;
    // From map to window coordinates: the picture's place less the scroll position.
    QPoint WindowOffset() const;
    // The window image is current, so single nodes can be drawn into it.
    bool CanDrawNow() const;
    // Repaints what was drawn into the window image.
    void ShowPainted(const QRect& r);
    void ShowPainted(const QRegion& region);
    void ShowContextMenu(const QPoint& viewportPos, const QPoint& globalPos);
    // The tree's message lock, which the polling thread holds while it adds a discovered device to the
    // current group: held while the group's children are walked.
    CTreeGuard LockTree() const;
    // The child of the current group under a viewport point, found under that lock.
    CTreeNode* ChildAt(const QPoint& viewportPos) const;

    CLanterwickDoc& m_doc;
    QPointer<CCommandRunner> m_pCommands;
    DWORD m_dwCurGroup = DWORD(-1);
    QImage m_imgWindow;
    bool m_bRedrawAll = true;
    QRegion m_regDrawn;  // drawn into m_imgWindow since the last paint
    QSize m_sizeTotal;
};
