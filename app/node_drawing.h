// How one tree node is drawn on its group's map: icon and label over the picture, erasing it, moving it.
// Targets are images of the map window in its content coordinates; the picture is the group's background.
#pragma once

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <functional>
#include <vector>

#include "platform/win_types.h"

class CTreeNode;

namespace node_drawing {

// Label area width and the most label height the map shows below an icon.
constexpr int kLabelWidth = 48;
constexpr int kIconSize = 16;
// The box a node occupies in overlap tests: 64 x 64 from (x - 16, y).
constexpr int kBoxSize = 64;

// The label of a node on the map: a group's name; a device's host name or dotted address (display mode 0),
// "sysName(sysLocation)" with "Unknown" for an empty part (mode 1), the node's name otherwise.
CString MapLabel(const CTreeNode& node);

// Cuts the text into lines by characters, never by words, so that no line is wider than nWidth where it
// can be helped (a single character wider than that gets a line of its own). Double-byte characters of
// the ANSI code page are never split. charWidth gives the advance of one character in pixels; a run is
// as wide as the sum of its characters, as the label font measures text.
std::vector<CString> BreakLabel(const CString& text, int nWidth,
                                const std::function<int(const CString&)>& charWidth);
// The same with the advances of a font.
std::vector<CString> BreakLabel(const CString& text, int nWidth, const QFont& font);

// The font the map labels are drawn with.
QFont LabelFont();

// Draws the node's icon and label with the offset (dx, dy) from map to target coordinates; sets the
// node's label height. Returns the target rectangle it painted.
QRect DrawIconAndLabel(CTreeNode& node, QPainter& dc, const QImage& pic, const QFont& font, int dx, int dy);
inline QRect Draw(CTreeNode& node, QPainter& dc, const QImage& pic, const QFont& font, int dx, int dy) {
    return DrawIconAndLabel(node, dc, pic, font, dx, dy);
}

// Copies the picture back under the node's icon and label; returns the target rectangle it painted.
QRect RestoreBackground(const CTreeNode& node, QPainter& dc, const QImage& pic, int dx, int dy);

// Called on the group: moves pChild so that the grab point lies at the map point m, and redraws what the
// move uncovers and covers. (dx, dy) is the offset from map to target coordinates; nWidth and nHeight
// are the picture's size, outside of which the uncovered area is painted white. Returns what it painted.
QRegion MoveChild(CTreeNode& group, CTreeNode* pChild, QPainter& dc, const QImage& pic, const QFont& font,
                  QPoint m, int nGrabX, int nGrabY, int dx, int dy, int nWidth, int nHeight);

// The first child of the group whose icon rectangle holds the map point; nullptr when none.
CTreeNode* ChildAt(const CTreeNode& group, QPoint m);

// The picture of a map icon resource (246, 247, 252, 253) at the size asked for, loaded once.
const QPixmap& IconPixmap(UINT id, int size);

}  // namespace node_drawing
