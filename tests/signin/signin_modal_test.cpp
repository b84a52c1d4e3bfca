// The sign-in window run modally, as the start-up sequence runs it: keys,
// Cancel and the settings button.

#include "signin_fixture.h"

#include "forms/connection_setting/connection_setting_form.h"

#include <QSignalSpy>
#include <QWindow>

namespace {

// A click that goes through the window system, where Qt blocks input to
// windows that a modal window shuts out.
void windowClick(QWidget *widget)
{
    QWidget *window = widget->window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                      widget->mapTo(window, widget->rect().center()));
    QCoreApplication::processEvents();
}

class EnterInPasswordField : public LoginFormSignIn,
                             public ::testing::WithParamInterface<Qt::KeyboardModifiers> {};

TEST_P(EnterInPasswordField, SignsInWhateverModifierIsHeld)
{
    QSignalSpy fieldGotEnter(login_->txtPassword, &QLineEdit::returnPressed);
    const int result = runModal([this] {
        type("both", "both-pw");
        QTest::keyClick(login_->txtPassword, Qt::Key_Return, GetParam());
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(main_->loginuser, "both");
    // The key is not consumed: the field still gets it.
    EXPECT_EQ(fieldGotEnter.count(), 1);
}

// The field's key-down handler by its name: either Enter key signs in and
// leaves the key to the field; other keys do nothing.
TEST_F(LoginFormSignIn, PasswordKeyDownSignsInOnEnterOnly)
{
    type("both", "both-pw");
    for (const int other : {int(Qt::Key_A), int(Qt::Key_Tab), int(Qt::Key_Escape)}) {
        int key = other;
        login_->txtPasswordKeyDown(login_->txtPassword, key, Qt::ControlModifier);
        EXPECT_EQ(key, other);
    }
    EXPECT_TRUE(main_->loginuser.isEmpty());
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(login_->result(), 0);

    for (const int enter : {int(Qt::Key_Enter), int(Qt::Key_Return)}) {
        main_->loginuser.clear();
        int key = enter;
        login_->txtPasswordKeyDown(login_->txtPassword, key, Qt::ShiftModifier);
        EXPECT_EQ(key, enter);
        EXPECT_EQ(main_->loginuser, "both");
        EXPECT_EQ(login_->result(), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Modifiers, EnterInPasswordField,
                         ::testing::Values(Qt::NoModifier, Qt::ShiftModifier, Qt::ControlModifier,
                                           Qt::KeypadModifier | Qt::AltModifier));

TEST_F(LoginFormSignIn, EnterInUserFieldAndEscapeEndNothing)
{
    bool stillOpen = false;
    const int result = runModal([this, &stillOpen] {
        type("both", "both-pw");
        QTest::keyClick(login_->TxtUser, Qt::Key_Return);
        QTest::keyClick(login_->TxtUser, Qt::Key_Enter);
        QTest::keyClick(login_->TxtUser, Qt::Key_Escape);
        QTest::keyClick(login_->txtPassword, Qt::Key_Escape);
        QTest::keyClick(login_->BtnOK, Qt::Key_Escape);
        QCoreApplication::processEvents();
        stillOpen = login_->isVisible() && login_->result() == 0;
        QTest::mouseClick(login_->cxButton1, Qt::LeftButton);
    });
    EXPECT_TRUE(stillOpen);
    EXPECT_TRUE(main_->loginuser.isEmpty()); // no attempt ran
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(result, 2);
}

TEST_F(LoginFormSignIn, OkEndsTheModalRunWithOne)
{
    EXPECT_EQ(runModal([this] {
                  type("ipdonly", "ipd-pw");
                  windowClick(login_->BtnOK);
              }),
              1);
}

TEST_F(LoginFormSignIn, NoPermissionEndsTheModalRunWithTwo)
{
    EXPECT_EQ(runModal([this] {
                  type("nobody", "nobody-pw");
                  windowClick(login_->BtnOK);
              }),
              2);
    EXPECT_EQ(messages(), QStringList{"สิทธิ์ของ user นี้ไม่สามารถพิมพ์ได้"});
}

TEST_F(LoginFormSignIn, CancelAndCloseEndTheModalRunWithTwo)
{
    EXPECT_EQ(runModal([this] { windowClick(login_->cxButton1); }), 2);
    EXPECT_EQ(runModal([this] { login_->close(); }), 2);
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(LoginFormSignIn, SettingsButtonOpensUsableWindowsThatOutliveTheSignIn)
{
    QList<QPointer<TConnectionSettingForm>> opened;
    bool usable = false;
    const int result = runModal([&] {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(login_.get()));
        for (int i = 0; i < 2; ++i) {
            TConnectionSettingForm *before = ConnectionSettingForm;
            windowClick(login_->AdvGlassButton1);
            ASSERT_NE(ConnectionSettingForm, before);
            opened.append(ConnectionSettingForm);
        }
        ASSERT_NE(opened[0], opened[1]);
        for (const auto &form : opened) {
            EXPECT_TRUE(form->isVisible());
            EXPECT_FALSE(form->isModal());
            ASSERT_TRUE(QTest::qWaitForWindowExposed(form.data()));
        }
        // The sign-in stays modal, and the settings window takes input:
        // a click on its Cancel closes it.
        EXPECT_EQ(QApplication::activeModalWidget(), login_.get());
        windowClick(opened[0]->BtnCancel);
        usable = !opened[0]->isVisible();
        windowClick(login_->cxButton1);
    });
    EXPECT_TRUE(usable);
    EXPECT_EQ(result, 2);

    // The sign-in window is released; the open settings window stays.
    login_.reset();
    ASSERT_FALSE(opened[1].isNull());
    EXPECT_EQ(opened[1]->parent(), nullptr);
    EXPECT_TRUE(opened[1]->isVisible());
    ASSERT_FALSE(opened[0].isNull());
    EXPECT_FALSE(opened[0]->isVisible());
    releaseConnectionSettingForms();
    EXPECT_TRUE(opened[1].isNull());
}

} // namespace
