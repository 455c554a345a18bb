// The program's message boxes offscreen: the application title as caption, the answer of a box that waits,
// and a box that does not wait handing its answer on when it is closed.
#include "res/message_box.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QPointer>
#include <QTest>

#include "res/app_resources.h"
#include "res/resource.h"
#include "tests/app/qt_test_app.h"

namespace {

TEST(MessageBox, AskWaitsForTheAnswerUnderTheProgramsCaption) {
    TestApp();
    CAppResources::SetLanguage(ResLanguage::English);
    QWidget owner;
    QString caption, text;
    AnswerNextMessageBox(QMessageBox::No, [&](QMessageBox* box) {
        caption = box->windowTitle();
        text = box->text();
    });
    EXPECT_EQ(CMessageBox::Ask(&owner, IDS_QUIT_QUESTION, QMessageBox::Yes | QMessageBox::No,
                               QMessageBox::Question),
              QMessageBox::No);
    EXPECT_EQ(caption, "Pembrosk");
    EXPECT_EQ(text, CAppResources::LoadString(IDS_QUIT_QUESTION));
}

TEST(MessageBox, ShowReturnsAtOnceAndHandsOnTheAnswer) {
    TestApp();
    QWidget owner;
    owner.show();
    std::vector<QMessageBox::StandardButton> answers;
    QMessageBox* box = CMessageBox::Show(
        &owner, "text", QMessageBox::Warning, [&](QMessageBox::StandardButton b) { answers.push_back(b); },
        QMessageBox::Ok | QMessageBox::Cancel, "Own caption");
    ASSERT_TRUE(box->isVisible());
    EXPECT_EQ(box->windowTitle(), "Own caption");
    EXPECT_TRUE(answers.empty());
    QPointer<QMessageBox> alive(box);
    box->button(QMessageBox::Cancel)->click();
    EXPECT_EQ(answers, std::vector<QMessageBox::StandardButton>{QMessageBox::Cancel});
    QTRY_VERIFY_WITH_TIMEOUT(alive.isNull(), 5000);
}

}  // namespace
