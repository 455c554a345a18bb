// Drawing of one tree node on the map: the icon over a copy of the picture, the label cut into lines of
// at most 48 pixels, erasing by copying the picture back, and the redraw of a dragged icon.
#include "app/node_drawing.h"

#include <QFontMetrics>
#include <QHash>
#include <QPixmap>
#include <algorithm>

#include "core/tree_node.h"
#include "platform/qt/qt_text.h"
#include "platform/text.h"
#include "res/app_resources.h"

namespace node_drawing {
namespace {

const QColor kWhite(255, 255, 255);

QColor FromColorRef(DWORD cr) { return QColor(cr & 0xFF, (cr >> 8) & 0xFF, (cr >> 16) & 0xFF); }

// Copies the picture's area src to the target at dst. What lies outside the picture is white, the colour
// of the window around a picture smaller than it, so nothing stale is ever copied.
void CopyFromPicture(QPainter& dc, const QImage& pic, const QRect& src, const QPoint& dst) {
    if (src.isEmpty()) return;
    const QRect inside = src.intersected(pic.rect());
    if (inside != src) dc.fillRect(QRect(dst, src.size()), kWhite);
    if (!inside.isEmpty()) dc.drawImage(dst + (inside.topLeft() - src.topLeft()), pic, inside);
}

}  // namespace

CString MapLabel(const CTreeNode& node) {
    if (!node.IsDevice()) return node.m_strName;
    const _CSmartUPSINF& info = *node.m_pInfo;
    switch (info.m_Query.m_wDisplayMode) {
        case 0:
            return info.m_Query.m_bUseHostName ? info.m_Query.m_strHostName
                                               : text::InetNtoa(info.m_Query.m_dwIP);
        case 1: {
            const CString& name = info.m_BasicInfo.m_strSysName;
            const CString& place = info.m_BasicInfo.m_strSysLocation;
            return (name.empty() ? CString("Unknown") : name) + "(" +
                   (place.empty() ? CString("Unknown") : place) + ")";
        }
        default:
            return node.m_strName;
    }
}

std::vector<CString> BreakLabel(const CString& text, int nWidth,
                                const std::function<int(const CString&)>& charWidth) {
    // Character starts and the advance of each character.
    std::vector<size_t> start;
    std::vector<int> advance;
    for (size_t i = 0; i < text.size(); i += text::CharBytes(text, i)) {
        start.push_back(i);
        advance.push_back(charWidth(text.substr(i, text::CharBytes(text, i))));
    }
    start.push_back(text.size());
    const size_t n = advance.size();

    auto run = [&](size_t from, size_t to) { return text.substr(start[from], start[to] - start[from]); };
    std::vector<CString> lines;
    size_t s = 0;
    int width = 0;  // of characters [s, i)
    for (size_t i = 1; i <= n; ++i) {
        width += advance[i - 1];
        if (width > nWidth) {
            lines.push_back(run(s, i - 1));
            s = i - 1;
            width = advance[i - 1];
            if (i == n) lines.push_back(run(n - 1, n));
        } else if (i == n) {
            lines.push_back(run(s, n));
        }
    }
    return lines;
}

std::vector<CString> BreakLabel(const CString& text, int nWidth, const QFont& font) {
    const QFontMetrics fm(font);
    return BreakLabel(text, nWidth,
                      [&fm](const CString& ch) { return fm.horizontalAdvance(text::ToQString(ch)); });
}

QFont LabelFont() {
    // The label font names an 8-unit "MS Sans Serif"; that raster face has nothing smaller than its
    // 8-point size (13-pixel cells), which is what the labels showed. Its one weight is the regular one.
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    return font;
}

const QPixmap& IconPixmap(UINT id, int size) {
    static QHash<quint64, QPixmap> cache;
    const quint64 key = (quint64(id) << 16) | quint64(size);
    auto it = cache.find(key);
    if (it == cache.end()) it = cache.insert(key, CAppResources::LoadPixmap(id, size));
    return *it;
}

QRect DrawIconAndLabel(CTreeNode& node, QPainter& dc, const QImage& pic, const QFont& font, int dx, int dy) {
    const int x = node.m_ptPos.x, y = node.m_ptPos.y;

    // Icon over the picture; a group's icon is drawn 17 pixels wide, of which the 16-pixel area shows 16.
    const QRect iconRect(dx + x, dy + y, kIconSize, kIconSize);
    CopyFromPicture(dc, pic, QRect(x, y, kIconSize, kIconSize), iconRect.topLeft());
    const CUPSStatus& st = node.m_pInfo->m_Status;
    const UINT icon = MapIconOf(node.m_bHighlight ? st.m_hIconHighlight : st.m_hIcon);
    if (icon) {
        const int size = node.IsDevice() ? kIconSize : kIconSize + 1;
        dc.save();
        dc.setClipRect(iconRect);
        dc.drawPixmap(iconRect.topLeft(), IconPixmap(icon, size));
        dc.restore();
    }

    // Label below it, transparent over the picture, at most 48 pixels of lines.
    const CString label = MapLabel(node);
    const std::vector<CString> lines = BreakLabel(label, kLabelWidth, font);
    const QFontMetrics fm(font);
    const int lineHeight = fm.height();
    const int height = std::min(int(lines.size()) * lineHeight, kLabelWidth);
    node.m_nLabelHeight = height;
    const QRect labelRect(dx + x - 16, dy + y + 16, kLabelWidth, height);
    if (height > 0) {
        CopyFromPicture(dc, pic, QRect(x - 16, y + 16, kLabelWidth, height), labelRect.topLeft());
        dc.save();
        dc.setClipRect(labelRect);
        dc.setFont(font);
        dc.setPen(FromColorRef(node.m_crLabel));
        int top = labelRect.top();
        for (const CString& line : lines) {
            if (top >= labelRect.bottom() + 1) break;
            dc.drawText(labelRect.left(), top + fm.ascent(), text::ToQString(line));
            top += lineHeight;
        }
        dc.restore();
    }
    return iconRect.united(labelRect);
}

QRect RestoreBackground(const CTreeNode& node, QPainter& dc, const QImage& pic, int dx, int dy) {
    const int x = node.m_ptPos.x, y = node.m_ptPos.y;
    const QRect iconRect(dx + x, dy + y, kIconSize, kIconSize);
    CopyFromPicture(dc, pic, QRect(x, y, kIconSize, kIconSize), iconRect.topLeft());
    const int height = std::clamp(node.m_nLabelHeight, 0, kLabelWidth);
    const QRect labelRect(dx + x - 16, dy + y + 16, kLabelWidth, height);
    CopyFromPicture(dc, pic, QRect(x - 16, y + 16, kLabelWidth, height), labelRect.topLeft());
    return height > 0 ? iconRect.united(labelRect) : iconRect;
}

namespace {

QRect Box(const CTreeNode& node) { return QRect(node.m_ptPos.x - 16, node.m_ptPos.y, kBoxSize, kBoxSize); }

// True when a corner of `box` lies in the box of `other` (right and bottom edges excluded). QRect's
// contains() already excludes them; the far corners of `box` are its exclusive edges.
bool HoldsCornerOf(const QRect& other, const QRect& box) {
    const int l = box.x(), t = box.y(), r = box.x() + kBoxSize, b = box.y() + kBoxSize;
    return other.contains(l, t) || other.contains(l, b) || other.contains(r, t) || other.contains(r, b);
}

}  // namespace

QRegion MoveChild(CTreeNode& group, CTreeNode* pChild, QPainter& dc, const QImage& pic, const QFont& font,
                  QPoint m, int nGrabX, int nGrabY, int dx, int dy, int nWidth, int nHeight) {
    QRegion painted;
    if (!pChild) return painted;
    CTreeNode& child = *pChild;

    // The old area, with the parts outside the picture painted white.
    const int x = child.m_ptPos.x, y = child.m_ptPos.y;
    const QRect old(x - 16, y, kLabelWidth, kIconSize + std::clamp(child.m_nLabelHeight, 0, kLabelWidth));
    const QRect outside[] = {
        QRect(QPoint(old.left(), old.top()), QPoint(std::min(old.right(), -1), old.bottom())),
        QRect(QPoint(old.left(), old.top()), QPoint(old.right(), std::min(old.bottom(), -1))),
        QRect(QPoint(std::max(old.left(), nWidth), old.top()), QPoint(old.right(), old.bottom())),
        QRect(QPoint(old.left(), std::max(old.top(), nHeight)), QPoint(old.right(), old.bottom())),
    };
    for (const QRect& part : outside)
        if (part.isValid()) dc.fillRect(part.translated(dx, dy), kWhite);
    painted += old.translated(dx, dy);
    painted += RestoreBackground(child, dc, pic, dx, dy);
    const QRect oldBox = Box(child);

    child.m_ptPos = POINT{m.x() - nGrabX, m.y() - nGrabY};

    // Nodes under the new place, and those the erased old place cut into, are drawn again below it.
    const QRect newBox = Box(child);
    for (CTreeNode* other : group.m_children) {
        if (other == pChild) continue;
        const QRect box = Box(*other);
        if (HoldsCornerOf(box, newBox) || HoldsCornerOf(box, oldBox))
            painted += Draw(*other, dc, pic, font, dx, dy);
    }
    painted += Draw(child, dc, pic, font, dx, dy);
    return painted;
}

CTreeNode* ChildAt(const CTreeNode& group, QPoint m) {
    for (CTreeNode* child : group.m_children) {
        const QRect icon(child->m_ptPos.x, child->m_ptPos.y, kIconSize, kIconSize);
        if (icon.contains(m)) return child;
    }
    return nullptr;
}

}  // namespace node_drawing
