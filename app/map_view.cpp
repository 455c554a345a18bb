// The map view: loads the current group's picture by its extension, draws the picture and the group's
// nodes into an image of the window at the paint after a change of group, size or scroll position, and
// otherwise draws single nodes into that image and repaints only the rectangles they touched.
#include "app/map_view.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QImageReader>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <limits>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "app/command_runner.h"
#include "app/lanterwick_doc.h"
#include "app/node_drawing.h"
#include "core/device_record.h"
#include "core/device_tree.h"
#include "core/tree_guard.h"
#include "core/tree_node.h"
#include "platform/qt/qt_text.h"
#include "platform/text.h"
#include "res/app_resources.h"
#include "res/log_categories.h"
#include "res/message_box.h"
#include "res/resource.h"

namespace {

// The picture stands in for a missing one: white, 800 x 600.
constexpr int kBlankWidth = 800;
constexpr int kBlankHeight = 600;
// The decoder's pixel buffer: a JPEG needing more than this many bytes of 24-bit pixels is refused.
constexpr qint64 kJpegBufferBytes = 0xA00000;
constexpr const char kRootPicture[] = "RootMainGUI.bmp";

// Lower case that leaves the trail bytes of double-byte characters alone ('A'..'Z' can be trail bytes).
CString LowerAnsi(const CString& s) {
    CString out = s;
    for (size_t i = 0; i < out.size(); i += text::CharBytes(out, i)) {
        const auto c = static_cast<unsigned char>(out[i]);
        if (text::CharBytes(out, i) == 1 && c >= 'A' && c <= 'Z') out[i] = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

// The extension test of the picture loader: the first occurrence, and not at the very beginning.
bool Names(const CString& lowerPath, const char* ext) {
    const size_t pos = lowerPath.find(ext);
    return pos != CString::npos && pos > 0;
}

void ShowStop(QWidget* parent, UINT textId) {
    CMessageBox::Show(parent, QMessageBox::Critical, IDS_WARNING, textId);
}

}  // namespace

CMapView::CMapView(CLanterwickDoc& doc, QWidget* parent) : QAbstractScrollArea(parent), m_doc(doc) {
    setObjectName(QStringLiteral("mapView"));
    viewport()->setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    m_fontLabel = node_drawing::LabelFont();
}

CMapView::~CMapView() = default;

void CMapView::OnInitialUpdate() {
    m_fontLabel = node_drawing::LabelFont();
    SetScrollSizes(m_bMapLoaded ? m_bmpMap.size() : QSize(0, 0));
}

CTreeNode* CMapView::CurrentGroup() const {
    if (m_dwCurGroup == DWORD(-1)) return nullptr;
    CTreeGuard guard = LockTree();
    return guard.Node(m_dwCurGroup);
}

CTreeGuard CMapView::LockTree() const { return CTreeGuard(m_doc.Tree()); }

void CMapView::SetCurrentGroup(DWORD dwNodeId, BOOL bRedraw) {
    m_dwCurGroup = dwNodeId;
    LoadMapBitmap(bRedraw);
}

CTreeNode* CMapView::ChildAt(const QPoint& viewportPos) const {
    const CTreeGuard guard = LockTree();
    CTreeNode* group = CurrentGroup();
    return group ? node_drawing::ChildAt(*group, MapPoint(viewportPos)) : nullptr;
}

QPoint CMapView::ScrollPosition() const {
    return QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

QPoint CMapView::MapPoint(const QPoint& p) const {
    return p + ScrollPosition() - QPoint(m_nOriginX, m_nOriginY);
}

QPoint CMapView::WindowPoint(const QPoint& m) const {
    return m - ScrollPosition() + QPoint(m_nOriginX, m_nOriginY);
}

void CMapView::LoadMapBitmap(BOOL bRedraw) {
    m_bmpMap = QImage();
    m_bMapLoaded = FALSE;
    // Another group, or the same one again: none of the old node pointers may outlive this.
    m_pHotNode = m_pDragNode = m_pContextNode = nullptr;
    m_bDragging = FALSE;

    CTreeNode* group = CurrentGroup();
    CString path = group ? group->m_strMapFile : CString();
    if (group && !group->m_pInfo->m_BasicInfo.m_pParentNode && path == kRootPicture) {
        // The root's picture lives in the current directory; the tree file keeps the full path from now on.
        path = text::FromQString(QDir::currentPath()) + "/" + kRootPicture;
        group->m_strMapFile = path;
    }

    // The type is decided by the name, as the loader always did: a JPEG named .bmp does not load.
    const CString lower = LowerAnsi(path);
    QImage picture;
    if (Names(lower, ".bmp")) {
        QImageReader reader(text::ToQString(path), "BMP");
        picture = reader.read();
    } else if (Names(lower, ".jpg")) {
        QImageReader reader(text::ToQString(path), "JPEG");
        const QSize size = reader.size();
        if (size.isValid() && qint64(size.width()) * size.height() * 3 <= kJpegBufferBytes)
            picture = reader.read();
        // The box waits for the event loop: a picture may be loaded in the middle of a group change.
        if (picture.isNull()) QTimer::singleShot(0, this, [this] { ShowStop(this, IDS_JPG_TOO_LARGE); });
    }

    if (picture.isNull()) {
        if (!path.empty()) qCWarning(lcMap) << "the map picture did not load:" << text::ToQString(path);
        picture = QImage(kBlankWidth, kBlankHeight, QImage::Format_RGB32);
        picture.fill(Qt::white);
    }
    m_bmpMap = picture.convertToFormat(QImage::Format_RGB32);
    m_bMapLoaded = TRUE;

    // The window shows the new picture at its next paint; with bRedraw that paint comes now.
    m_bRedrawAll = true;
    if (bRedraw) viewport()->update();
}

void CMapView::InvalidateMap() {
    m_bRedrawAll = true;
    viewport()->update();
}

QSize CMapView::ContentSize() const {
    const CTreeGuard guard = LockTree();
    const CTreeNode* group = CurrentGroup();
    int maxX = 0, maxY = 0;
    if (group && !group->m_children.empty()) {
        maxX = maxY = std::numeric_limits<int>::min();
        for (const CTreeNode* child : group->m_children) {
            maxX = std::max(maxX, child->m_ptPos.x);
            maxY = std::max(maxY, child->m_ptPos.y);
        }
    }
    return QSize(std::max(m_bmpMap.width(), maxX + m_nOriginX + 48),
                 std::max(m_bmpMap.height(), maxY + m_nOriginY + 64));
}

void CMapView::SetScrollSizes(const QSize& total) {
    m_sizeTotal = total;
    const QSize view = viewport()->size();
    // The scroll view's default steps: a page is a tenth of the total, a line a tenth of a page.
    QScrollBar* h = horizontalScrollBar();
    QScrollBar* v = verticalScrollBar();
    h->setRange(0, std::max(0, total.width() - view.width()));
    v->setRange(0, std::max(0, total.height() - view.height()));
    h->setPageStep(std::max(1, total.width() / 10));
    v->setPageStep(std::max(1, total.height() / 10));
    h->setSingleStep(std::max(1, total.width() / 100));
    v->setSingleStep(std::max(1, total.height() / 100));
}

void CMapView::OnDraw() {
    m_bRedrawAll = false;
    const QSize view = viewport()->size().expandedTo(QSize(1, 1));
    if (m_imgWindow.size() != view) m_imgWindow = QImage(view, QImage::Format_RGB32);
    m_imgWindow.fill(Qt::white);
    if (!m_bMapLoaded) return;
    const int w = m_bmpMap.width(), h = m_bmpMap.height();
    m_nOriginX = std::max((view.width() - w) / 2, 0);
    m_nOriginY = std::max((view.height() - h) / 2, 0);

    const CTreeGuard guard = LockTree();
    CTreeNode* group = CurrentGroup();
    if (group && !group->GetAutoArrange()) group->ArrangeChildren(w);
    // The scroll range may move the scroll position, so it is settled before anything is drawn.
    SetScrollSizes(ContentSize());

    const QPoint offset = WindowOffset();
    QPainter dc(&m_imgWindow);
    dc.drawImage(offset, m_bmpMap);
    if (!group) return;
    // Nodes wholly outside the window would only be clipped away.
    const QRect window = m_imgWindow.rect();
    for (CTreeNode* child : group->m_children) {
        const QRect area(offset.x() + child->m_ptPos.x - 16, offset.y() + child->m_ptPos.y, 48, 64);
        if (area.intersects(window))
            node_drawing::Draw(*child, dc, m_bmpMap, m_fontLabel, offset.x(), offset.y());
    }
}

void CMapView::paintEvent(QPaintEvent* event) {
    // Rectangles this view drew into the window image are only copied; any other paint (the window
    // uncovered, an update from outside) draws everything again, as the framework's paint did.
    const bool onlyDrawn = (event->region() - m_regDrawn).isEmpty();
    m_regDrawn = QRegion();
    if (m_bRedrawAll || !onlyDrawn || m_imgWindow.size() != viewport()->size()) OnDraw();
    QPainter p(viewport());
    const QRect r = event->rect();
    p.drawImage(r.topLeft(), m_imgWindow, r);
}

void CMapView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // The picture is centred in the window, so every position on the screen moves.
    InvalidateMap();
}

void CMapView::scrollContentsBy(int, int) { InvalidateMap(); }

QPoint CMapView::WindowOffset() const { return QPoint(m_nOriginX, m_nOriginY) - ScrollPosition(); }

void CMapView::ShowPainted(const QRect& r) {
    m_regDrawn += r;
    viewport()->update(r);
}

void CMapView::ShowPainted(const QRegion& region) {
    m_regDrawn += region;
    viewport()->update(region);
}

bool CMapView::CanDrawNow() const { return m_bMapLoaded && !m_bRedrawAll && !m_imgWindow.isNull(); }

void CMapView::RedrawDevice(_CSmartUPSINF* pInfo) {
    if (pInfo) RedrawNode(pInfo->m_BasicInfo.m_dwNodeId);
}

void CMapView::RedrawNode(DWORD id) { RedrawNodes({id}); }

void CMapView::RedrawNodes(const std::vector<DWORD>& ids) {
    const CTreeGuard guard = LockTree();
    CTreeNode* group = CurrentGroup();
    if (!group || ids.empty()) return;
    // A few devices are looked up in the tree's index by id; for a large batch (a watchdog pass may
    // lose every device at once) one look at the children serves them all.
    constexpr size_t kSearchEach = 8;
    std::unordered_map<DWORD, CTreeNode*> children;
    if (ids.size() > kSearchEach)
        for (CTreeNode* c : group->m_children) children.emplace(c->m_dwId, c);
    const auto find = [&](DWORD id) -> CTreeNode* {
        if (ids.size() > kSearchEach) {
            const auto it = children.find(id);
            return it != children.end() ? it->second : nullptr;
        }
        CTreeNode* node = CTreeGuard::Unlocked::Node(m_doc.Tree(), id);
        return node && node->m_pInfo && node->m_pInfo->m_BasicInfo.m_pParentNode == group ? node : nullptr;
    };
    std::unique_ptr<QPainter> dc;
    const QPoint offset = WindowOffset();
    QRect batchArea;
    for (DWORD id : ids) {
        CTreeNode* node = find(id);
        if (!node) continue;
        node->UpdateIcon(node->IsDevice());
        if (!CanDrawNow()) continue;  // the next full draw shows it
        // A node wholly outside the window would only be clipped away, as in the full draw.
        const QRect area(offset.x() + node->m_ptPos.x - 16, offset.y() + node->m_ptPos.y, 48, 64);
        if (!area.intersects(m_imgWindow.rect())) continue;
        if (!dc) dc = std::make_unique<QPainter>(&m_imgWindow);
        const QRect drawn = node_drawing::Draw(*node, *dc, m_bmpMap, m_fontLabel, offset.x(), offset.y());
        // A large batch asks for one repaint of the area around its nodes, not one per node: the window
        // image is whole, so copying the parts between them shows nothing stale.
        if (ids.size() > kSearchEach)
            batchArea |= drawn;
        else
            ShowPainted(drawn);
    }
    if (!batchArea.isEmpty()) ShowPainted(batchArea);
}

void CMapView::EraseNode(CTreeNode* pNode) {
    if (!pNode) return;
    if (CanDrawNow()) {
        QPainter dc(&m_imgWindow);
        const QPoint offset = WindowOffset();
        ShowPainted(node_drawing::RestoreBackground(*pNode, dc, m_bmpMap, offset.x(), offset.y()));
    }
    if (m_pHotNode == pNode) m_pHotNode = nullptr;
    if (m_pContextNode == pNode) m_pContextNode = nullptr;
    if (m_pDragNode == pNode) {
        m_pDragNode = nullptr;
        m_bDragging = FALSE;
    }
}

void CMapView::SelectListItem(DWORD dwKey) { emit selectRequested(dwKey); }

void CMapView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) return event->accept();  // the menu comes with the release
    if (event->button() != Qt::LeftButton) return QAbstractScrollArea::mousePressEvent(event);
    const QPoint m = MapPoint(event->position().toPoint());
    m_pDragNode = ChildAt(event->position().toPoint());
    if (m_pDragNode) {
        m_nGrabX = m.x() - m_pDragNode->m_ptPos.x;
        m_nGrabY = m.y() - m_pDragNode->m_ptPos.y;
        m_bDragging = TRUE;
        SelectListItem(m_pDragNode->m_dwId);
    } else {
        SelectListItem(DWORD(-1));
    }
    event->accept();
}

void CMapView::mouseMoveEvent(QMouseEvent* event) {
    emit mouseMoved();
    CTreeNode* group = CurrentGroup();
    QPoint p = event->position().toPoint();
    if (m_pDragNode && m_bDragging && group && m_bMapLoaded) {
        // The cursor stays confined to the window while a node is dragged.
        const QRect client = viewport()->rect();
        p = QPoint(std::clamp(p.x(), client.left(), client.right()),
                   std::clamp(p.y(), client.top(), client.bottom()));
        if (!CanDrawNow()) OnDraw();
        const CTreeGuard guard = LockTree();
        QPainter dc(&m_imgWindow);
        const QPoint offset = WindowOffset();
        ShowPainted(node_drawing::MoveChild(*group, m_pDragNode, dc, m_bmpMap, m_fontLabel, MapPoint(p),
                                            m_nGrabX, m_nGrabY, offset.x(), offset.y(), m_bmpMap.width(),
                                            m_bmpMap.height()));
    }
    // Over a node's icon the cursor shows that it can be taken.
    if (ChildAt(p))
        viewport()->setCursor(CAppResources::LoadCursor(IDC_MAP_NODE));
    else
        viewport()->unsetCursor();
    event->accept();
}

void CMapView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        ShowContextMenu(event->position().toPoint(), event->globalPosition().toPoint());
        return event->accept();
    }
    if (event->button() != Qt::LeftButton) return QAbstractScrollArea::mouseReleaseEvent(event);
    const bool dragged = m_bDragging;
    m_bDragging = FALSE;
    CTreeNode* node = ChildAt(event->position().toPoint());
    if (node && node != m_pHotNode) {
        node->m_bHighlight = TRUE;
        RedrawDevice(node->m_pInfo);
        if (m_pHotNode) {
            m_pHotNode->m_bHighlight = FALSE;
            RedrawDevice(m_pHotNode->m_pInfo);
        }
    } else if (!node && m_pHotNode) {
        m_pHotNode->m_bHighlight = FALSE;
        RedrawDevice(m_pHotNode->m_pInfo);
    }
    m_pHotNode = node;
    // A node moved to the far side of the window may need more room to scroll.
    if (dragged && m_bMapLoaded && ContentSize() != m_sizeTotal) InvalidateMap();
    event->accept();
}

void CMapView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QAbstractScrollArea::mouseDoubleClickEvent(event);
    CTreeNode* node = ChildAt(event->position().toPoint());
    if (node) {
        SelectListItem(node->m_dwId);
        if (node->IsDevice() && !node->m_pInfo->m_Status.IsConnected())
            ShowStop(this, IDS_UPS_OFFLINE);
        else
            emit openRequested();
    }
    event->accept();
}

void CMapView::wheelEvent(QWheelEvent* event) {
    // With Shift or Ctrl the wheel is not the map's.
    if (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)) {
        event->ignore();
        return;
    }
    QAbstractScrollArea::wheelEvent(event);
}

void CMapView::SetCommands(CCommandRunner* commands) { m_pCommands = commands; }

BOOL CMapView::IsCommandEnabled(UINT id) const {
    if (!m_pCommands) return TRUE;
    switch (id) {
        case ID_DELETE:
        case ID_SETTINGS:
        case ID_AUTHENTICATION:
            return m_pCommands->IsEnabled(id);
        case ID_CHANGE_MAP:
            // Run from the map it is for the group under the cursor, or over empty space for the current
            // group with no row selected: the table's rule for that selection.
            return m_pCommands->IsEnabledFor(id, m_pContextNode);
        default:
            return TRUE;
    }
}

void CMapView::OnCommand(UINT id) {
    // Over empty map space "Change Map" is for the current group, whatever rows were selected.
    if (id == ID_CHANGE_MAP && !m_pContextNode) SelectListItem(DWORD(-1));
    if (m_pCommands) m_pCommands->Run(id);
}

void CMapView::ShowContextMenu(const QPoint& viewportPos, const QPoint& globalPos) {
    m_pContextNode = nullptr;
    CTreeNode* node = ChildAt(viewportPos);
    if (node) {
        m_pContextNode = node;
        SelectListItem(node->m_dwId);
    }
    CCommandRunner* commands = m_pCommands;
    if (commands) commands->UpdateCommandUI();
    // The map's own commands get actions of the map; the others are the table's, shared with the main menu.
    std::vector<std::unique_ptr<QAction>> own;
    const auto actionFor = [this, commands, &own](UINT id, const QString& itemText) -> QAction* {
        const bool mine = id == ID_ADD_GROUP || id == ID_CHANGE_MAP || id == ID_DELETE || id == ID_SETTINGS ||
                          id == ID_AUTHENTICATION;
        if (!mine && commands && commands->Action(id)) return commands->Action(id);
        own.push_back(std::make_unique<QAction>(itemText));
        QAction* a = own.back().get();
        a->setData(id);
        a->setEnabled(IsCommandEnabled(id));
        connect(a, &QAction::triggered, this, [this, id] { OnCommand(id); });
        return a;
    };
    QMenu* menu =
        CAppResources::LoadPopup(IDR_POPUP_MENUS, node && node->IsDevice() ? 1 : 2, this, actionFor);
    if (!menu) return;
    activateWindow();
    CheckNoLockHeld("The map's pop-up menu");
    menu->exec(globalPos);
    delete menu;  // before the actions it shows
}
