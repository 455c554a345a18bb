// The About box: opened by the Help menu's command, its texts in three languages, resource 147 playing
// in it, and its animation ending at once when it closes.
#include "app/about_dlg.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>

#include "app/lanterwick_doc.h"
#include "app/main_frame.h"
#include "gif_test_support.h"
#include "qt_test_app.h"
#include "res/app_resources.h"
#include "res/resource.h"
#include "scratch_tree_dir.h"

namespace {

using std::chrono::milliseconds;

// Finds a label by the number in its "controlId" property, not by its object name. With no match
// the result is an empty string, so a missing label fails a comparison with a real text instead of
// crashing the test.
QString TextOf(QWidget* dlg, UINT id) {
    for (QLabel* l : dlg->findChildren<QLabel*>())
        if (l->property("controlId").toUInt() == id) return l->text();
    return QString();
}

// The language is shared by the whole process, so it is set to English before a test and put back
// afterwards; a test that ends early in Chinese would otherwise change the texts the next one
// sees.
class AboutDlgTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestApp();
        CAppResources::SetLanguage(ResLanguage::English);
    }
    void TearDown() override { CAppResources::SetLanguage(ResLanguage::English); }
};

TEST_F(AboutDlgTest, HelpMenuCommandOpensTheBoxPlayingItsAnimation) {
    ScratchTreeDir tmp;
    ASSERT_TRUE(tmp.isValid());
    auto doc = std::make_unique<CLanterwickDoc>();
    QPointer<CMainFrame> frame = new CMainFrame(*doc);
    frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));

    QString title, version;
    QSize pictureSize;
    bool playing = false, seen = false;
    QPointer<CAboutDlg> box;
    auto* timer = new QTimer;
    int waited = 0;
    QObject::connect(timer, &QTimer::timeout, [&] {
        auto* dlg = qobject_cast<CAboutDlg*>(QApplication::activeModalWidget());
        if (!dlg) {
            if ((waited += 20) > 5000) timer->stop();
            return;
        }
        timer->stop();
        seen = true;
        box = dlg;
        title = dlg->windowTitle();
        version = TextOf(dlg, IDC_ABOUT_VERSION);
        pictureSize = dlg->Picture()->size();
        playing = dlg->Picture()->IsAnimationRunning();
        dlg->findChild<QPushButton*>()->click();
    });
    timer->start(20);
    frame->Action(ID_APP_ABOUT)->trigger();
    delete timer;

    EXPECT_TRUE(seen);
    EXPECT_EQ(title, QStringLiteral("About Pembrosk"));
    EXPECT_EQ(version, QStringLiteral("Pembrosk 1.3"));
    EXPECT_EQ(pictureSize, QSize(96, 30));
    EXPECT_TRUE(playing);
    // The box is gone once the command returns.
    EXPECT_TRUE(box.isNull());

    doc->OnCloseDocument();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(AboutDlgTest, TextsInEachLanguage) {
    const struct {
        ResLanguage lang;
        const char* title;
        const char* text1;
    } cases[] = {
        {ResLanguage::English, "About Pembrosk", "UPS network agent manager"},
        {ResLanguage::TraditionalChinese, "關於 Pembrosk", "UPS 網路代理卡管理程式"},
        {ResLanguage::SimplifiedChinese, "关于 Pembrosk", "UPS 网络代理卡管理程序"},
    };
    for (const auto& c : cases) {
        CAppResources::SetLanguage(c.lang);
        // Built anew for each language, after SetLanguage, so the texts it takes are those of the
        // language under test.
        CAboutDlg dlg;
        EXPECT_EQ(dlg.windowTitle(), QString::fromUtf8(c.title));
        EXPECT_EQ(TextOf(&dlg, IDC_ABOUT_VERSION), QStringLiteral("Pembrosk 1.3"));
        EXPECT_EQ(TextOf(&dlg, IDC_ABOUT_TEXT1), QString::fromUtf8(c.text1));
        EXPECT_FALSE(TextOf(&dlg, IDC_ABOUT_TEXT2).isEmpty());
    }
}

TEST_F(AboutDlgTest, ShownFramesOfTheAnimationDiffer) {
    CAboutDlg dlg;
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    CPictureEx* picture = dlg.Picture();
    ASSERT_TRUE(picture->IsMultiFrameGif());
    // The recorder is attached while the animation stands still. The count therefore begins with
    // the first frame of the new run.
    picture->StopAnimation();
    FrameRecorder rec;
    rec.Attach(*picture);
    picture->StartDisplay();
    // Each grab is taken while its frame is on show (400 ms each).
    QImage grabs[2];
    for (size_t i = 0; i < 2; ++i) {
        // With i = 0 this waits for the first recorded frame and with i = 1 for the second, so the
        // two grabs belong to different frames.
        ASSERT_TRUE(QTest::qWaitFor([&] { return rec.Count() > i; }, 5000));
        grabs[i] = picture->grab().toImage();
    }
    EXPECT_EQ(grabs[0].size(), QSize(96, 30));
    EXPECT_NE(grabs[0], grabs[1]);
}

TEST_F(AboutDlgTest, ClosingTheBoxDuringALongDelayEndsTheAnimationAtOnce) {
    // The two ways out are tried separately: reject() leaves the dialog object alive, reset()
    // destroys it together with its picture.
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroying the box" : "closing the box");
        auto dlg = std::make_unique<CAboutDlg>();
        dlg->show();
        CPictureEx* picture = dlg->Picture();
        FrameRecorder rec;
        rec.Attach(*picture);
        const Bytes longDelay = Fixture("long_delay.gif");  // 5 s per frame
        ASSERT_TRUE(picture->LoadFromMemory(longDelay.data(), DWORD(longDelay.size())));
        picture->StartDisplay();
        // Once the first frame is recorded, the animation is inside its 5 second delay, which is
        // the moment the box is then closed.
        ASSERT_TRUE(rec.WaitFor(1, milliseconds(5000)));
        const auto t0 = std::chrono::steady_clock::now();
        if (destroy)
            dlg.reset();
        else
            dlg->reject();
        // 100 ms is far below the 5 second frame delay, so passing means the wait was cut short
        // and not sat out.
        EXPECT_LT(std::chrono::steady_clock::now() - t0, milliseconds(100));
        // After reset() the picture is gone with the dialog and its pointer must not be used.
        if (dlg) {
            EXPECT_FALSE(picture->IsAnimationRunning());
        }
        // The count is still 1, so ending the delay early did not let a second frame through.
        EXPECT_EQ(rec.Count(), 1u);
    }
}

}  // namespace
