// Drawing one node on a map image: its label text by display mode, line breaking at 48 pixels on
// character boundaries (double-byte text included), icon and label over the picture, erasing, and the
// redraw of a dragged node next to the picture's edge.
#include "app/node_drawing.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QPainter>
#include <memory>
#include <numeric>

#include "core/tree_node.h"
#include "platform/text.h"
#include "qt_test_app.h"

namespace {

class CodePageGuard {
public:
    explicit CodePageGuard(const char* cp) : m_old(text::AnsiCodePage()) { text::SetAnsiCodePage(cp); }
    ~CodePageGuard() { text::SetAnsiCodePage(m_old); }

private:
    std::string m_old;
};

CString Join(const std::vector<CString>& lines) {
    return std::accumulate(lines.begin(), lines.end(), CString());
}

// "Room A\B" in CP936: 0xB7 0xBF is a character, then 'A'; 0x81 0x5C is one character whose trail byte is
// '\', 0x81 0x42 one whose trail byte is 'B'.
const CString kCp936Label =
    "\xB7\xBF\xBC\xE4"
    "A"
    "\x81\x5C\x81\x42"
    "\xBB\xFA\xB7\xBF"
    "12"
    "\xC2\xA5\xB2\xE3";

TEST(NodeLabel, BreaksByCharactersIntoLinesOfAtMost48Pixels) {
    // ASCII 7 pixels, double-byte characters 12: six ASCII characters fit (42), a seventh does not (49).
    CodePageGuard cp("CP936");
    const auto width = [](const CString& ch) { return ch.size() == 2 ? 12 : 7; };
    const struct {
        CString text;
        std::vector<CString> lines;
    } cases[] = {
        {"", {}},
        {"abc", {"abc"}},
        {"abcdef", {"abcdef"}},
        {"abcdefg", {"abcdef", "g"}},
        {"abcdefghijklm", {"abcdef", "ghijkl", "m"}},
        {"abcdefghijkl", {"abcdef", "ghijkl"}},
        {"10.1.1.100", {"10.1.1", ".100"}},
        // Four double-byte characters are exactly 48; the fifth opens a line.
        {"\xB7\xBF\xBC\xE4\xBB\xFA\xB7\xBF\xC2\xA5", {"\xB7\xBF\xBC\xE4\xBB\xFA\xB7\xBF", "\xC2\xA5"}},
        {kCp936Label,
         {"\xB7\xBF\xBC\xE4"
          "A"
          "\x81\x5C",
          "\x81\x42"
          "\xBB\xFA\xB7\xBF"
          "1",
          "2"
          "\xC2\xA5\xB2\xE3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(node_drawing::BreakLabel(c.text, 48, width), c.lines);
    }
}

TEST(NodeLabel, FontBreakingKeepsDoubleByteCharactersWholeAndWithinTheWidth) {
    TestApp();
    CodePageGuard cp("CP936");
    const QFont font = node_drawing::LabelFont();
    const QFontMetrics fm(font);
    const std::vector<CString> lines = node_drawing::BreakLabel(kCp936Label, 48, font);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(Join(lines), kCp936Label);
    for (const CString& line : lines) {
        SCOPED_TRACE(line);
        // A line cut inside a character would not convert back to the same text.
        EXPECT_EQ(text::Utf8ToAnsi(text::AnsiToUtf8(line)), line);
        EXPECT_EQ(text::AnsiToUtf8(line).find('?'), std::string::npos);
        EXPECT_LE(fm.horizontalAdvance(QString::fromStdString(text::AnsiToUtf8(line))), 48);
    }
}

struct Device {
    CTreeNode node;
    Device(DWORD ip, BOOL connected) {
        node.m_pInfo->m_Query.m_dwIP = ip;
        node.m_pInfo->m_Status.m_bConnected = connected;
        node.UpdateIcon(TRUE);
    }
};

TEST(NodeLabel, TextFollowsTheDisplayMode) {
    const DWORD ip = text::InetAddr("10.0.7.21");
    struct Case {
        const char* what;
        BOOL device;
        WORD mode;
        BOOL hostName;
        CString name, sysName, sysLocation, expected;
    };
    const Case cases[] = {
        {"group", FALSE, 1, FALSE, "Plant B", "x", "y", "Plant B"},
        {"mode 0 by address", TRUE, 0, FALSE, "", "ups", "hall", "10.0.7.21"},
        {"mode 0 by host name", TRUE, 0, TRUE, "", "ups", "hall", "ups7.example"},
        {"mode 1", TRUE, 1, FALSE, "", "ups", "hall", "ups(hall)"},
        {"mode 1 without texts", TRUE, 1, FALSE, "", "", "", "Unknown(Unknown)"},
        {"mode 1 without location", TRUE, 1, FALSE, "", "ups", "", "ups(Unknown)"},
        {"other mode", TRUE, 2, FALSE, "kept", "ups", "hall", "kept"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CTreeNode n;
        n.UpdateIcon(c.device);
        n.m_strName = c.name;
        n.m_pInfo->m_Query.m_dwIP = ip;
        n.m_pInfo->m_Query.m_wDisplayMode = c.mode;
        n.m_pInfo->m_Query.m_bUseHostName = c.hostName;
        n.m_pInfo->m_Query.m_strHostName = "ups7.example";
        n.m_pInfo->m_BasicInfo.m_strSysName = c.sysName;
        n.m_pInfo->m_BasicInfo.m_strSysLocation = c.sysLocation;
        EXPECT_EQ(node_drawing::MapLabel(n), c.expected);
    }
}

const QColor kGround(20, 160, 40);

class NodeDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestApp();
        m_pic = QImage(200, 100, QImage::Format_RGB32);
        m_pic.fill(kGround);
        // A target larger than the picture, with the picture at (dx, dy) as the map view places it.
        m_target = QImage(300, 200, QImage::Format_RGB32);
        m_target.fill(Qt::white);
        QPainter(&m_target).drawImage(kDx, kDy, m_pic);
    }

    QRect Icon(const CTreeNode& n) const { return QRect(kDx + n.m_ptPos.x, kDy + n.m_ptPos.y, 16, 16); }
    QRect Label(const CTreeNode& n, int h = 48) const {
        return QRect(kDx + n.m_ptPos.x - 16, kDy + n.m_ptPos.y + 16, 48, h);
    }
    int Count(const QRect& r, const std::function<bool(QColor)>& pred) const {
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (m_target.rect().contains(x, y) && pred(m_target.pixelColor(x, y))) ++n;
        return n;
    }
    QImage Draw(CTreeNode& n) {
        QPainter dc(&m_target);
        node_drawing::Draw(n, dc, m_pic, m_font, kDx, kDy);
        return m_target;
    }

    static constexpr int kDx = 30, kDy = 20;
    QImage m_pic, m_target;
    QFont m_font = node_drawing::LabelFont();
};

bool IsRed(QColor c) { return c.red() > 200 && c.green() < 80 && c.blue() < 80; }
bool IsBlue(QColor c) { return c.blue() > 200 && c.red() < 80 && c.green() < 80; }

TEST_F(NodeDrawTest, IconAndLabelAtTheStoredPositionInTheStateColour) {
    Device lost(text::InetAddr("192.168.10.200"), FALSE);
    lost.node.m_ptPos = POINT{40, 10};
    Device up(text::InetAddr("10.0.0.1"), TRUE);
    up.node.m_ptPos = POINT{120, 10};
    const QImage before = m_target;
    Draw(lost.node);
    Draw(up.node);

    const QFontMetrics fm(m_font);
    const size_t lostLines = node_drawing::BreakLabel("192.168.10.200", 48, m_font).size();
    EXPECT_GE(lostLines, 2u);
    EXPECT_EQ(lost.node.m_nLabelHeight, int(lostLines) * fm.height());
    EXPECT_EQ(up.node.m_nLabelHeight,
              int(node_drawing::BreakLabel("10.0.0.1", 48, m_font).size()) * fm.height());
    EXPECT_GT(Count(Label(lost.node, lost.node.m_nLabelHeight), IsRed), 5);
    EXPECT_EQ(Count(Label(lost.node), IsBlue), 0);
    EXPECT_GT(Count(Label(up.node, up.node.m_nLabelHeight), IsBlue), 5);
    EXPECT_EQ(Count(Label(up.node), IsRed), 0);
    // The icons differ from the ground and from each other (alarm and normal picture).
    const auto changed = [](QColor c) { return c != kGround; };
    EXPECT_GT(Count(Icon(lost.node), changed), 40);
    EXPECT_NE(m_target.copy(Icon(lost.node)), m_target.copy(Icon(up.node)));
    // Nothing outside the two icon and label areas was touched.
    QImage expect = before;
    QPainter p(&expect);
    for (const CTreeNode* n : {&lost.node, &up.node}) {
        p.drawImage(Icon(*n).topLeft(), m_target, Icon(*n));
        p.drawImage(Label(*n).topLeft(), m_target, Label(*n, n->m_nLabelHeight));
    }
    p.end();
    EXPECT_EQ(expect, m_target);
}

TEST_F(NodeDrawTest, LongLabelShowsAtMost48PixelsAndEmptyLabelNone) {
    CTreeNode group;
    group.UpdateIcon(FALSE);
    group.m_strName = CString(200, 'W');
    group.m_ptPos = POINT{60, 10};
    Draw(group);
    EXPECT_EQ(group.m_nLabelHeight, 48);
    // Rows below the 48-pixel label area keep the ground.
    EXPECT_EQ(Count(QRect(kDx + 44, kDy + 10 + 16 + 48, 48, 10), [](QColor c) { return c != kGround; }), 0);

    CTreeNode empty;
    empty.UpdateIcon(FALSE);
    empty.m_ptPos = POINT{150, 10};
    empty.m_nLabelHeight = 30;
    Draw(empty);
    EXPECT_EQ(empty.m_nLabelHeight, 0);
    EXPECT_EQ(Count(Label(empty), [](QColor c) { return c != kGround; }), 0);
}

TEST_F(NodeDrawTest, RestoreBackgroundPutsThePictureBack) {
    Device d(text::InetAddr("10.20.30.40"), FALSE);
    d.node.m_ptPos = POINT{50, 30};
    const QImage before = m_target;
    Draw(d.node);
    ASSERT_NE(before, m_target);
    QPainter dc(&m_target);
    node_drawing::RestoreBackground(d.node, dc, m_pic, kDx, kDy);
    dc.end();
    EXPECT_EQ(before, m_target);
}

TEST_F(NodeDrawTest, MovingAwayFromTheRightEdgeLeavesWhite) {
    CTreeNode group;
    group.UpdateIcon(FALSE);
    Device moved(text::InetAddr("192.168.100.200"), FALSE);
    group.AddChild(&moved.node);
    // The moved label sticks 12 pixels out of the 200-pixel picture, into the white around it.
    moved.node.m_ptPos = POINT{180, 40};
    Draw(moved.node);
    const QRect outside(kDx + 200, kDy + 56, 12, moved.node.m_nLabelHeight);
    ASSERT_GT(Count(outside, IsRed), 0);

    // Grab the icon at (4, 4) and drop it in the middle.
    QPainter dc(&m_target);
    const QRegion painted = node_drawing::MoveChild(group, &moved.node, dc, m_pic, m_font, QPoint(84, 54), 4,
                                                    4, kDx, kDy, m_pic.width(), m_pic.height());
    dc.end();
    EXPECT_EQ(moved.node.m_ptPos.x, 80);
    EXPECT_EQ(moved.node.m_ptPos.y, 50);
    EXPECT_EQ(Count(outside, [](QColor c) { return c != Qt::white; }), 0);
    EXPECT_EQ(Count(QRect(kDx + 164, kDy + 40, 36, 16 + moved.node.m_nLabelHeight),
                    [](QColor c) { return c != kGround; }),
              0);
    EXPECT_TRUE(painted.contains(outside));
    EXPECT_GT(Count(Icon(moved.node), [](QColor c) { return c != kGround; }), 40);
}

TEST_F(NodeDrawTest, NodesUnderTheOldOrTheNewPlaceAreDrawnAgain) {
    CTreeNode group;
    group.UpdateIcon(FALSE);
    Device moved(text::InetAddr("192.168.100.200"), FALSE);
    Device under(text::InetAddr("10.1.1.1"), TRUE);
    Device far(text::InetAddr("10.1.1.2"), TRUE);
    group.AddChild(&moved.node);
    group.AddChild(&under.node);
    group.AddChild(&far.node);
    // `under` has its icon inside the moved node's label area, so erasing that area cuts into it.
    moved.node.m_ptPos = POINT{100, 10};
    under.node.m_ptPos = POINT{110, 30};
    far.node.m_ptPos = POINT{170, 60};
    Draw(under.node);
    Draw(far.node);
    Draw(moved.node);
    const QImage farBefore = m_target.copy(Icon(far.node));

    QPainter dc(&m_target);
    const QRegion painted = node_drawing::MoveChild(group, &moved.node, dc, m_pic, m_font, QPoint(20, 5), 0,
                                                    0, kDx, kDy, m_pic.width(), m_pic.height());
    dc.end();
    // The node left behind shows its whole icon again; one that no box touches was left alone.
    EXPECT_GT(Count(Icon(under.node), [](QColor c) { return c != kGround; }), 40);
    EXPECT_TRUE(painted.contains(Icon(under.node)));
    EXPECT_FALSE(painted.intersects(Icon(far.node)));
    EXPECT_EQ(m_target.copy(Icon(far.node)), farBefore);
}

TEST(NodeHit, IconRectangleWithoutItsRightAndBottomEdges) {
    CTreeNode group, a, b;
    a.m_dwId = 1;
    b.m_dwId = 2;
    a.m_ptPos = POINT{10, 10};
    b.m_ptPos = POINT{20, 10};  // overlaps a's icon from x = 20 to 25
    group.AddChild(&a);
    group.AddChild(&b);
    EXPECT_EQ(node_drawing::ChildAt(group, QPoint(10, 10)), &a);
    EXPECT_EQ(node_drawing::ChildAt(group, QPoint(21, 12)), &a);  // first in child order
    EXPECT_EQ(node_drawing::ChildAt(group, QPoint(26, 25)), &b);
    EXPECT_EQ(node_drawing::ChildAt(group, QPoint(36, 10)), nullptr);
    EXPECT_EQ(node_drawing::ChildAt(group, QPoint(30, 26)), nullptr);
    EXPECT_EQ(node_drawing::ChildAt(group, QPoint(9, 10)), nullptr);
}

}  // namespace
