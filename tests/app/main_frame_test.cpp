// The main frame as the user meets it: menu, accelerators, toolbar, status bar, progress, view modes,
// the group bar's pressed button and the quit question.
#include "app/main_frame.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QProgressBar>
#include <QSignalSpy>
#include <QSplitter>
#include <QSplitterHandle>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <memory>
#include <vector>

#include "app/dir_tree_ctrl.h"
#include "app/flow_bar.h"
#include "app/lanterwick_doc.h"
#include "app/lanterwick_view.h"
#include "app/map_view.h"
#include "app/my_ex_splitter_wnd.h"
#include "event_tally.h"
#include "qt_test_app.h"
#include "res/app_resources.h"
#include "res/resource.h"
#include "scratch_tree_dir.h"

namespace {

// Builds a real document and main frame, drives them with simulated clicks, keys and window sizes,
// and reads the widgets' state back. Command ids tie the parts together: menu entries, toolbar
// buttons and accelerators are looked up or compared by the same numbers. A closed frame is
// destroyed through Qt's deferred deletion, so the tests flush those events before they check
// whether it is gone. Answers to message boxes are prepared before the call that opens the box.
// The language is shared by the whole process, so a test that changes it sets English again at its
// end.
struct MenuItem {
    const char* text;  // nullptr: separator
    UINT id;
};
struct Popup {
    const char* title;
    std::vector<MenuItem> items;
};

// The titles and texts are the English ones, but order, ids, separators and the key after the tab
// are checked in each language. The id of a separator is not read.
const std::vector<Popup> kMainMenu = {
    {"&Device",
     {{"&Enume&rate Device\tF5", 32771},
      {"&Add Group...\tF6", 32777},
      {"Add Dev&ice...\tIns", 32784},
      {"&Delete\tDel", 32772},
      {"&Browse Device...", 32773},
      {nullptr, 0},
      {"&Quit", 57665}}},
    {"&Tools", {{"&Authentication...", 32780}, {"&Settings...", 32774}}},
    {"&View", {{"&Large Icons", 32788}, {"&Small Icons", 32790}, {"&Map Background", 32783}}},
    {"&System", {{"&System Options...", 32776}}},
    {"&Help", {{"&About Pembrosk...", 57664}}},
};

class MainFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestApp();
        ASSERT_TRUE(tmp.isValid());
        CAppResources::SetLanguage(ResLanguage::English);
        doc = std::make_unique<CLanterwickDoc>();
        frame = new CMainFrame(*doc);
        frame->resize(1000, 700);
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
        QApplication::setActiveWindow(frame);
        QCoreApplication::processEvents();
    }
    void TearDown() override {
        if (frame) {
            doc->OnCloseDocument();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        doc.reset();
    }

    // Null when the command has no button on the toolbar.
    QToolButton* Button(UINT id) {
        return qobject_cast<QToolButton*>(frame->GetToolBar()->widgetForAction(frame->Action(id)));
    }
    // The assertion leaves just this helper; the calling test goes on after a missing button.
    void Click(UINT id) {
        QToolButton* b = Button(id);
        ASSERT_NE(b, nullptr);
        // The main part of the button, away from a drop-down arrow.
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
    }

    // Declared first and so destroyed last, after the document that may still use the directory.
    ScratchTreeDir tmp;
    std::unique_ptr<CLanterwickDoc> doc;
    // Becomes null by itself when Qt deletes the frame, which is how the quit tests and TearDown
    // can tell.
    QPointer<CMainFrame> frame;
};

TEST_F(MainFrameTest, MainMenuHasEveryItemWithItsIdInEveryLanguage) {
    for (ResLanguage lang :
         {ResLanguage::English, ResLanguage::TraditionalChinese, ResLanguage::SimplifiedChinese}) {
        CAppResources::SetLanguage(lang);
        // Each language gets a document and frame of its own, built after the switch. The frame is
        // declared second and so is destroyed before its document.
        CLanterwickDoc menuDoc;
        CMainFrame f(menuDoc);
        const QList<QAction*> tops = f.menuBar()->actions();
        // The sizes are asserted, not just expected, because the loops below index both lists with
        // the same number.
        ASSERT_EQ(tops.size(), static_cast<int>(kMainMenu.size()));
        for (size_t p = 0; p < kMainMenu.size(); ++p) {
            QMenu* menu = tops[p]->menu();
            ASSERT_NE(menu, nullptr);
            if (lang == ResLanguage::English) {
                EXPECT_EQ(menu->title(), QString::fromUtf8(kMainMenu[p].title));
            }
            const QList<QAction*> items = menu->actions();
            ASSERT_EQ(items.size(), static_cast<int>(kMainMenu[p].items.size())) << kMainMenu[p].title;
            for (size_t i = 0; i < kMainMenu[p].items.size(); ++i) {
                const MenuItem& want = kMainMenu[p].items[i];
                if (!want.text) {
                    EXPECT_TRUE(items[i]->isSeparator());
                    continue;
                }
                EXPECT_EQ(items[i]->data().toUInt(), want.id);
                EXPECT_FALSE(items[i]->text().isEmpty());
                if (lang == ResLanguage::English) {
                    EXPECT_EQ(items[i]->text(), QString::fromUtf8(want.text));
                } else {
                    // A translation equal to the English text would mean that the string was not
                    // translated.
                    EXPECT_NE(items[i]->text(), QString::fromUtf8(want.text)) << want.text;
                }
                // The key shown after the tab is the same in every language.
                const QString shown = QString::fromUtf8(want.text).section('\t', 1);
                // section('\t', 1) is the part after the tab: "Del" for "&Delete\tDel", and empty
                // for an entry without a key, which must then show none in the other languages
                // either.
                EXPECT_EQ(items[i]->text().section('\t', 1), shown);
            }
        }
    }
    CAppResources::SetLanguage(ResLanguage::English);
}

TEST_F(MainFrameTest, AcceleratorsReachTheirCommands) {
    // Delete acts on selected rows and the test selects none, so it is the one key here that must
    // not fire.
    const struct {
        Qt::Key key;
        UINT id;
        bool needsSelection;
    } keys[] = {{Qt::Key_Delete, 32772, true},
                {Qt::Key_F5, 32771, false},
                {Qt::Key_F6, 32777, false},
                {Qt::Key_Insert, 32784, false}};
    for (const auto& k : keys) {
        QAction* a = frame->Action(k.id);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->shortcut(), QKeySequence(k.key));
        // Only the key's path to its command is looked at here: the commands themselves (a discovery
        // broadcast, dialogs) stay out of this test.
        QObject::disconnect(a, &QAction::triggered, nullptr, nullptr);
        // The spy has to be attached after the disconnect, which removes every receiver of the
        // signal and would take the spy with it.
        QSignalSpy spy(a, &QAction::triggered);
        // The key goes to the list view, where the focus usually is, and has to find its command
        // through the window's shortcuts.
        QTest::keyClick(frame->ListView(), k.key);
        // With no row selected a command that needs one is disabled, and so is its key.
        EXPECT_EQ(spy.count(), k.needsSelection ? 0 : 1) << k.id;
        EXPECT_EQ(a->isEnabled(), !k.needsSelection) << k.id;
    }
    // No other command has a key of its own.
    int withKey = 0;
    // Together with the four keys above, a count of 4 rules out a fifth shortcut among the frame's
    // actions.
    for (QAction* a : frame->actions())
        if (!a->shortcut().isEmpty()) ++withKey;
    EXPECT_EQ(withKey, 4);
}

TEST_F(MainFrameTest, ToolbarPositionsTextsAndImages) {
    // An entry without text stands for a separator; its id and image are not compared.
    const struct {
        UINT id;
        int image;
        const char* text;
    } want[12] = {{32771, 0, "Enumrate Device"},
                  {32784, 2, "Add Device"},
                  {32772, 7, "Delete"},
                  {0, 0, nullptr},
                  {57714, 8, "Group"},
                  {0, 0, nullptr},
                  {32774, 4, "Device Setting"},
                  {32773, 5, "Browse Device"},
                  {0, 0, nullptr},
                  {57713, 9, "View"},
                  {0, 0, nullptr},
                  {32776, 6, "System Setting"}};
    const QList<QAction*> acts = frame->GetToolBar()->actions();
    ASSERT_EQ(acts.size(), 12);
    for (int i = 0; i < 12; ++i) {
        if (!want[i].text) {
            EXPECT_TRUE(acts[i]->isSeparator()) << i;
            continue;
        }
        EXPECT_EQ(acts[i]->data().toUInt(), want[i].id) << i;
        EXPECT_EQ(acts[i]->iconText(), QString::fromUtf8(want[i].text)) << i;
        EXPECT_EQ(acts[i]->property("toolbarImage").toInt(), want[i].image) << i;
        EXPECT_FALSE(acts[i]->icon().isNull()) << i;
    }
    QToolButton* view = Button(ID_VIEW_BUTTON);
    ASSERT_NE(view, nullptr);
    // This mode splits the button: the main part runs the command and the arrow opens the menu.
    // Click relies on this when it presses near the left edge.
    EXPECT_EQ(view->popupMode(), QToolButton::MenuButtonPopup);
    ASSERT_NE(view->menu(), nullptr);
    std::vector<UINT> ids;
    for (QAction* a : view->menu()->actions()) ids.push_back(a->data().toUInt());
    // The drop-down offers the same three commands as the View menu, in the same order.
    EXPECT_EQ(ids, (std::vector<UINT>{32788, 32790, 32783}));
}

TEST_F(MainFrameTest, GroupButtonIsPressedExactlyWhileTheBarIsShown) {
    QAction* group = frame->Action(ID_GROUP_BUTTON);
    // The bar starts out shown, so the first click hides it and the second brings it back. After
    // each click the bar and the button's pressed state must agree.
    EXPECT_TRUE(group->isChecked());
    EXPECT_TRUE(frame->FlowBar()->isVisible());
    Click(ID_GROUP_BUTTON);
    EXPECT_FALSE(frame->FlowBar()->isVisible());
    EXPECT_FALSE(group->isChecked());
    EXPECT_FALSE(frame->IsGroupTreeShown());
    Click(ID_GROUP_BUTTON);
    EXPECT_TRUE(frame->FlowBar()->isVisible());
    EXPECT_TRUE(group->isChecked());

    // The bar's own close button: a press that starts elsewhere on the bar and ends on the button
    // closes it too.
    CFlowBar* bar = frame->FlowBar();
    QWidget* body = bar->widget();
    // repaint() paints at once, so the rectangles read below are taken after a finished paint.
    body->repaint();
    ASSERT_FALSE(bar->m_rcClose.isEmpty());
    EXPECT_EQ(bar->m_rcClose.size(), QSize(16, 15));
    // The close button ends 4 pixels inside the right edge of the bar's frame.
    EXPECT_EQ(bar->m_rcClose.right(), bar->m_rcFrame.right() - 4);
    const QPoint onClose = bar->m_rcClose.center();
    // The press lands away from the button and the release on it: the place of the release
    // decides.
    QTest::mousePress(body, Qt::LeftButton, {}, QPoint(20, 10));
    QTest::mouseMove(body, onClose);
    QTest::mouseRelease(body, Qt::LeftButton, {}, onClose);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_FALSE(group->isChecked());
    EXPECT_FALSE(frame->IsGroupTreeShown());
    Click(ID_GROUP_BUTTON);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_TRUE(group->isChecked());

    // A press on the button that ends elsewhere leaves the bar alone.
    body->repaint();
    QTest::mousePress(body, Qt::LeftButton, {}, onClose);
    // The reverse of the case above: the release at (20, 60) is off the button, so nothing closes.
    QTest::mouseRelease(body, Qt::LeftButton, {}, QPoint(20, 60));
    EXPECT_TRUE(bar->isVisible());
}

TEST_F(MainFrameTest, BarWidthFollowsTheDraggedEdgeWithinItsLimits) {
    CFlowBar* bar = frame->FlowBar();
    QWidget* body = bar->widget();
    body->repaint();
    const int y = bar->m_rcFrame.center().y();
    const struct {
        int dropX;
        // A drop at 5 is held at the minimum of 11, 150 is taken as it is, and 5000 is cut to half
        // the frame, which is 500 when the frame is 1000 wide.
        int width;
    } drags[] = {{5, 11}, {150, 150}, {5000, frame->width() / 2}};
    for (const auto& d : drags) {
        body->repaint();
        // The press lands 3 pixels right of the bar's frame, where the edge can be grabbed. It is
        // worked out anew for each drag because the previous one moved the edge.
        const int sx = bar->m_rcFrame.right() + 3;
        QTest::mousePress(body, Qt::LeftButton, {}, QPoint(sx, y));
        QTest::mouseMove(body, QPoint(d.dropX, y));
        QTest::mouseRelease(body, Qt::LeftButton, {}, QPoint(d.dropX, y));
        EXPECT_EQ(bar->m_nWidth, d.width) << d.dropX;
        QCoreApplication::processEvents();
        // The kept width is exact, while the laid-out width may differ by up to 2 pixels. The
        // events are processed first so that the new layout is in place.
        EXPECT_NEAR(bar->width(), d.width, 2) << d.dropX;
    }
}

TEST_F(MainFrameTest, StatusPanesStartWithTheirTextsAndWidths) {
    const struct {
        UINT id;
        const char* text;
        int width;  // 0: as wide as its text
    } want[5] = {{57681, "          ", 185},
                 {57680, "A UPS,B UPS group has been selected", 0},
                 {57682, "  0 UPS in the list. 0 UPS  lost communication.    ", 0},
                 {57683, "00:00:00", 0},
                 {57756, "progress", 120}};
    for (int i = 0; i < 5; ++i) {
        QLabel* pane = frame->Pane(i);
        ASSERT_NE(pane, nullptr);
        EXPECT_EQ(pane->property("indicatorId").toUInt(), want[i].id);
        EXPECT_EQ(pane->text(), QString::fromUtf8(want[i].text)) << i;
        if (want[i].width) {
            EXPECT_EQ(pane->width(), want[i].width) << i;
        } else {
            // Fonts differ between machines, so the expected width is measured with the pane's own
            // font and up to 12 pixels of margin are allowed.
            const int textWidth = pane->fontMetrics().horizontalAdvance(pane->text());
            EXPECT_GE(pane->width(), textWidth) << i;
            EXPECT_LE(pane->width(), textWidth + 12) << i;
        }
    }
    // Panes follow each other from the left, in order.
    for (int i = 1; i < 5; ++i) EXPECT_GT(frame->Pane(i)->x(), frame->Pane(i - 1)->x());
    // The progress bar covers the last pane.
    QProgressBar* bar = frame->Progress();
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->minimum(), 0);
    EXPECT_EQ(bar->maximum(), 100);
    // The bar's left edge is converted to status bar coordinates so that it can be compared with
    // the pane's position there.
    EXPECT_EQ(bar->mapTo(static_cast<QWidget*>(frame->StatusBar()), QPoint(0, 0)).x(), frame->Pane(4)->x());
    EXPECT_EQ(bar->width(), 120);
}

// In a narrow window the text panes give way: no pane overlaps another or leaves the status bar, the two
// panes of fixed width keep it, and a text that does not fit is cut at its pane's edge.
TEST_F(MainFrameTest, StatusPanesNeverOverlapDownTo640Pixels) {
    // Text 2 is set explicitly because the last check needs one that does not fit at the smallest
    // width.
    frame->SetPaneText(2, QStringLiteral("  3 UPS in the list. 1 UPS  lost communication.    "));
    for (int width : {1400, 1000, 800, 700, 640}) {
        frame->resize(width, 600);
        // Lets the event loop run so that the layout for the new size is done before it is
        // measured.
        QTest::qWait(50);
        QStatusBar* bar = frame->StatusBar();
        for (int i = 0; i < 5; ++i) {
            const QRect r = frame->Pane(i)->geometry();
            EXPECT_TRUE(bar->rect().contains(r)) << width << " pane " << i;
            if (i > 0) {
                // QRect::right() is left + width - 1. A pane at 0 with width 185 ends at 184, so
                // the next may start at 185 without overlapping.
                EXPECT_LE(frame->Pane(i - 1)->geometry().right(), r.left() - 1) << width << " pane " << i;
            }
        }
        EXPECT_EQ(frame->Pane(0)->width(), 185) << width;
        EXPECT_EQ(frame->Pane(4)->width(), 120) << width;
        EXPECT_EQ(frame->Progress()->width(), 120) << width;
    }
    // Measured at the last width, 640. The text being wider than its pane proves that the narrow
    // case was really reached.
    const int textWidth = frame->Pane(2)->fontMetrics().horizontalAdvance(frame->GetPaneText(2));
    EXPECT_LT(frame->Pane(2)->width(), textWidth);
}

// A new clock text is drawn by the clock pane alone: the pane keeps its width, which holds the text with
// any digits, and neither is the status bar laid out again nor another pane, the progress bar, the bar
// or the frame behind it repainted.
TEST_F(MainFrameTest, ClockTextRepaintsOnlyTheClockPane) {
    QLabel* clock = frame->Pane(3);
    const int width = clock->width();
    const std::vector<QWidget*> others = {frame.data(),     frame->StatusBar(), frame->Pane(0),
                                          frame->Pane(1),   frame->Pane(2),     frame->Pane(4),
                                          frame->Progress()};
    EventTally tally;
    tally.Watch({clock});
    for (QWidget* w : others) tally.Watch({w});
    // The first paint of the shown window is over once a text of the pane has been painted.
    frame->SetPaneText(3, QStringLiteral("--:--:--"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return tally.Count(clock, QEvent::Paint) > 0; }, 5000));
    QCoreApplication::processEvents();
    for (const char* time : {"11:11:11", "22:22:22", "33:33:33", "44:44:44", "55:55:55", "66:66:66",
                             "77:77:77", "88:88:88", "99:99:99", "00:00:00", "23:59:59", "20:48:37"}) {
        tally.Clear();
        frame->SetPaneText(3, QString::fromLatin1(time));
        ASSERT_TRUE(QTest::qWaitFor([&] { return tally.Count(clock, QEvent::Paint) > 0; }, 5000)) << time;
        QCoreApplication::processEvents();
        EXPECT_EQ(clock->width(), width) << time;
        EXPECT_LE(clock->fontMetrics().horizontalAdvance(clock->text()), clock->contentsRect().width())
            << time;
        for (QWidget* w : others) {
            EXPECT_EQ(tally.Count(w, QEvent::Paint), 0) << time << " " << w->metaObject()->className();
            EXPECT_EQ(tally.Count(w, QEvent::LayoutRequest), 0)
                << time << " " << w->metaObject()->className();
        }
    }
}

// The clock pane draws its characters from laid-out texts it keeps: what it shows is what a label of
// the same size, frame and text shows, for every digit, and for a text it leaves to the label.
TEST_F(MainFrameTest, ClockPaneDrawsWhatALabelDraws) {
    QLabel* clock = frame->Pane(3);
    QLabel label(frame->StatusBar());
    label.setFrameStyle(clock->frameStyle());
    label.setTextFormat(Qt::PlainText);
    label.setAutoFillBackground(clock->autoFillBackground());
    label.setFont(clock->font());
    label.setPalette(clock->palette());
    label.setFixedSize(clock->size());
    for (const char* time : {"00:00:00", "11:11:11", "23:59:59", "20:48:37", "--:--:--", "12:34:56",
                             "78:90:00", "\xe6\x99\x82\xe9\x96\x93 09:15"}) {
        const QString text = QString::fromUtf8(time);
        frame->SetPaneText(3, text);
        label.setText(text);
        EXPECT_EQ(clock->grab().toImage(), label.grab().toImage()) << time;
    }
    // The same again after a change of font: the kept layouts follow it.
    QFont larger = clock->font();
    larger.setPointSize(larger.pointSize() + 3);
    clock->setFont(larger);
    label.setFont(larger);
    frame->SetPaneText(3, QStringLiteral("20:48:37"));
    label.setText(QStringLiteral("20:48:37"));
    EXPECT_EQ(clock->grab().toImage(), label.grab().toImage());
}

TEST_F(MainFrameTest, ProgressStepsPerFinishedDeviceOfEachJob) {
    const struct {
        int devices;
        // The position is finished x 100 / devices, rounded down: 1 of 3 gives 33, 2 of 3 gives 66
        // and 3 of 3 gives 100. Adding 33 at each step would end at 99.
        std::vector<int> positions;
    } jobs[] = {{3, {33, 66, 100}}, {4, {25, 50, 75, 100}}};
    for (const auto& job : jobs) {
        // The bar stands at 100 after the first job, so it goes back to 0 before the next one is
        // counted.
        frame->ResetProgress();
        frame->ListView()->SetJobDevices(job.devices);
        EXPECT_EQ(frame->Progress()->value(), 0);
        std::vector<int> seen;
        for (int i = 0; i < job.devices; ++i) {
            frame->StepProgress();
            seen.push_back(frame->Progress()->value());
        }
        EXPECT_EQ(seen, job.positions);
    }
    // A step without a job of devices leaves the bar where it is.
    frame->ResetProgress();
    // With 0 devices there is no share to work out for a step.
    frame->ListView()->SetJobDevices(0);
    frame->StepProgress();
    EXPECT_EQ(frame->Progress()->value(), 0);
}

TEST_F(MainFrameTest, ViewButtonCyclesModesAndShowsTheMapExactlyInMode4) {
    CLanterwickView* list = frame->ListView();
    CMapView* map = frame->MapView();
    EXPECT_EQ(list->GetViewMode(), 2);
    EXPECT_TRUE(list->isVisible());
    EXPECT_FALSE(map->isVisible());
    // Starting from mode 2, the clicks go 4, 1, 2 and then 4 again, so the cycle is seen to close.
    for (int mode : {4, 1, 2, 4}) {
        Click(ID_VIEW_BUTTON);
        EXPECT_EQ(list->GetViewMode(), mode);
        // The list and the map take turns: exactly one of them is visible in each mode.
        EXPECT_EQ(map->isVisible(), mode == 4) << mode;
        EXPECT_EQ(list->isVisible(), mode != 4) << mode;
        EXPECT_EQ(frame->Action(ID_LARGE_ICONS)->isChecked(), mode == 1);
        EXPECT_EQ(frame->Action(ID_SMALL_ICONS)->isChecked(), mode == 2);
        EXPECT_EQ(frame->Action(ID_MAP_BACKGROUND)->isChecked(), mode == 4);
    }
    // The menu commands: "Small Icons" gives the report (mode 2).
    const struct {
        UINT id;
        int mode;
    } cmds[] = {{ID_SMALL_ICONS, 2}, {ID_LARGE_ICONS, 1}, {ID_MAP_BACKGROUND, 4}, {ID_SMALL_ICONS, 2}};
    for (const auto& c : cmds) {
        frame->Action(c.id)->trigger();
        EXPECT_EQ(list->GetViewMode(), c.mode) << c.id;
        EXPECT_EQ(map->isVisible(), c.mode == 4);
        EXPECT_TRUE(frame->Action(c.id)->isChecked());
    }
}

TEST_F(MainFrameTest, SplitBarCannotBeDragged) {
    QSplitter* splitter = frame->Splitter();
    ASSERT_EQ(splitter->count(), 2);
    EXPECT_EQ(splitter->handleWidth(), 4);
    // Handle 0 of a QSplitter is hidden, so handle 1 is the one between the two parts.
    QSplitterHandle* h = splitter->handle(1);
    // A disabled handle takes no mouse input, and the plain arrow does not suggest that it can be
    // dragged.
    EXPECT_FALSE(h->isEnabled());
    EXPECT_EQ(h->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(MainFrameTest, NoAtTheQuitQuestionLeavesEverythingRunning) {
    QString text, title;
    // The answer is set up before close(), because the question is asked inside that call, which
    // does not return until the box is answered.
    AnswerNextMessageBox(QMessageBox::No, [&](QMessageBox* box) {
        text = box->text();
        title = box->windowTitle();
    });
    EXPECT_FALSE(frame->close());
    EXPECT_EQ(text, QStringLiteral("Are you sure to quit ?"));
    EXPECT_EQ(title, QStringLiteral("Pembrosk"));
    // If the refused close had scheduled the frame for deletion anyway, this would carry it out
    // and the pointer below would be null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(frame.isNull());
    EXPECT_TRUE(frame->isVisible());
    EXPECT_FALSE(doc->IsClosed());
    EXPECT_NE(frame->ListView(), nullptr);
    EXPECT_TRUE(frame->FlowBar()->isVisible());

    // The "Quit" command asks the same question.
    AnswerNextMessageBox(QMessageBox::No);
    frame->Action(ID_APP_EXIT)->trigger();
    EXPECT_TRUE(frame->isVisible());
    EXPECT_FALSE(doc->IsClosed());
}

TEST_F(MainFrameTest, YesAtTheQuitQuestionClosesTheDocumentAndTheFrame) {
    AnswerNextMessageBox(QMessageBox::Yes);
    EXPECT_TRUE(frame->close());
    // The document is closed as soon as close() returns, while the frame object goes away with the
    // deferred deletion that is flushed next.
    EXPECT_TRUE(doc->IsClosed());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(frame.isNull());
}

TEST_F(MainFrameTest, QuitQuestionIsAskedInTheChosenLanguage) {
    CAppResources::SetLanguage(ResLanguage::TraditionalChinese);
    CLanterwickDoc quitDoc;
    auto* f = new CMainFrame(quitDoc);
    f->show();
    QString text;
    AnswerNextMessageBox(QMessageBox::No, [&](QMessageBox* box) { text = box->text(); });
    EXPECT_FALSE(f->close());
    EXPECT_EQ(text, QString::fromUtf8("確定要結束嗎？"));
    CAppResources::SetLanguage(ResLanguage::English);
    f->DestroyWindow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
