// The sign-in window's components, look and keys (no database needed).

#include "forms/login/login_form.h"
#include "platform/database/database.h"
#include "platform/widgets/message_box.h"

#include <QEnterEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Looks up a descendant of parent by object name and type. It returns nullptr when no child of
// that name casts to T, so every caller asserts non-null before using the result.
template <typename T> T *child(QWidget &parent, const char *name)
{
    return parent.findChild<T *>(QString::fromLatin1(name));
}

TEST(LoginFormLayout, ComponentsByNameWithTheirPlacesAndTexts)
{
    TLoginForm form;
    // Constructing a form stores it in the global LoginForm. Validate_User and the release test
    // below depend on that pointer.
    EXPECT_EQ(LoginForm, &form);
    EXPECT_EQ(form.windowTitle(), "LoginForm");
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(form.size(), QSize(411, 217));

    struct Place {
        const char *name;
        QRect rect;
        const char *text;
    };
    const Place places[] = {
        {"TxtUser", {119, 73, 172, 21}, ""},
        {"txtPassword", {119, 113, 172, 21}, ""},
        {"AdvGlassButton1", {297, 72, 100, 62}, "ตั้งค่า"},
        {"BtnOK", {121, 156, 82, 29}, "OK"},
        {"cxButton1", {209, 156, 82, 29}, "Cancel"},
    };
    for (const Place &p : places) {
        QWidget *w = child<QWidget>(form, p.name);
        ASSERT_NE(w, nullptr) << p.name;
        // Position and width are checked for every widget. Height is compared only for push
        // buttons, in the branch below.
        EXPECT_EQ(w->geometry().topLeft(), p.rect.topLeft()) << p.name;
        EXPECT_EQ(w->width(), p.rect.width()) << p.name;
        // qobject_cast yields nullptr for the line edits, so the text and default-button checks
        // run only for the three push buttons.
        if (auto *b = qobject_cast<QPushButton *>(w)) {
            EXPECT_EQ(b->size(), p.rect.size()) << p.name;
            EXPECT_EQ(b->text(), QString::fromUtf8(p.text));
            // No default button: Enter presses none of them.
            EXPECT_FALSE(b->autoDefault()) << p.name;
            EXPECT_FALSE(b->isDefault()) << p.name;
        }
    }

    const QPoint labelPlaces[] = {{20, 24}, {20, 72}, {20, 112}};
    const char *labelTexts[] = {"เข้าสู่ระบบ", "Username", "Passoword"};
    const char *labelNames[] = {"W7ActiveLabel1", "W7ActiveLabel2", "W7ActiveLabel3"};
    // Entry i of each of the three arrays belongs to the same label, and the bound 3 must match
    // their length.
    for (int i = 0; i < 3; ++i) {
        auto *label = child<QLabel>(form, labelNames[i]);
        ASSERT_NE(label, nullptr) << labelNames[i];
        EXPECT_EQ(label->text(), QString::fromUtf8(labelTexts[i]));
        EXPECT_EQ(label->pos(), labelPlaces[i]);
        EXPECT_TRUE(label->font().bold());
    }
    // Only the title label has a fixed green colour and a 21-pixel font. The other two change
    // colour on hover, as tested in ActiveLabelsAnswerTheMouse.
    EXPECT_EQ(form.W7ActiveLabel1->palette().color(QPalette::WindowText), QColor(0, 128, 0));
    EXPECT_EQ(form.W7ActiveLabel1->font().pixelSize(), 21);

    auto *panel = child<QFrame>(form, "W7Panel1");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->geometry(), QRect(0, 0, 411, 217));
    // The panel's gradient runs from light blue at the top to white at the
    // bottom, inside a grey-blue border line with a white line just inside.
    const QImage image = panel->grab().toImage();
    EXPECT_EQ(QColor(image.pixel(200, 0)), QColor(142, 156, 173));
    EXPECT_EQ(QColor(image.pixel(200, 1)), QColor(Qt::white));
    EXPECT_EQ(QColor(image.pixel(0, 100)), QColor(142, 156, 173));
    // x=5 lies inside both border lines. Rows 3 and 213 are near the top and bottom of the
    // 217-pixel height. The gradient is judged by red alone: the top is bluer, and the bottom has
    // red of at least 250.
    const QColor top(image.pixel(5, 3)), bottom(image.pixel(5, 213));
    EXPECT_LT(top.red(), bottom.red());
    EXPECT_GE(bottom.red(), 250);

    EXPECT_EQ(form.txtPassword->echoMode(), QLineEdit::Password);
    // The mask character is asked of the field's own style, with the field passed as the widget.
    EXPECT_EQ(form.txtPassword->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr,
                                                   form.txtPassword),
              '*');
    // The query object exists from construction, although nothing in this file opens a database.
    ASSERT_NE(form.UniQuery1, nullptr);
    EXPECT_EQ(form.UniQuery1->objectName(), "UniQuery1");
}

// The settings button: a white outer border line around a black inner one
// on all four sides, white text on a silver face.
TEST(LoginFormLayout, SettingsButtonHasAWhiteBorderAroundABlackOne)
{
    TLoginForm form;
    QImage image = form.AdvGlassButton1->grab().toImage();
    image.setDevicePixelRatio(1);
    // The size check ensures one image pixel per widget pixel, so the edge coordinates below land
    // on the outermost rows and columns.
    ASSERT_EQ(image.size(), QSize(100, 62));
    const int w = image.width(), h = image.height();
    // For 100x62 the pairs are left (0,31)/(1,31), right (99,31)/(98,31), top (50,0)/(50,1) and
    // bottom (50,61)/(50,60). In each pair the outer pixel must be white and the inner one black.
    const struct {
        const char *side;
        QPoint outer, inner;
    } edges[] = {
        {"left", {0, h / 2}, {1, h / 2}},
        {"right", {w - 1, h / 2}, {w - 2, h / 2}},
        {"top", {w / 2, 0}, {w / 2, 1}},
        {"bottom", {w / 2, h - 1}, {w / 2, h - 2}},
    };
    for (const auto &e : edges) {
        EXPECT_EQ(QColor(image.pixel(e.outer)), QColor(Qt::white)) << e.side;
        EXPECT_EQ(QColor(image.pixel(e.inner)), QColor(Qt::black)) << e.side;
    }
    // Below the shine the face is silver.
    const QColor face(image.pixel(w / 4, h * 3 / 4));
    EXPECT_NEAR(face.red(), 192, 10);
    EXPECT_EQ(face.red(), face.green());
    EXPECT_EQ(face.green(), face.blue());
}

TEST(LoginFormLayout, TabOrderRunsFromUserToCancel)
{
    TLoginForm form;
    const QList<QWidget *> order{form.TxtUser, form.txtPassword, form.AdvGlassButton1, form.BtnOK,
                                 form.cxButton1};
    // The next widget that Tab reaches from each one.
    auto nextTabStop = [](QWidget *w) {
        // Walks the focus chain and skips widgets without TabFocus, such as labels, so the result
        // is the widget Tab would reach.
        do
            w = w->nextInFocusChain();
        while (!(w->focusPolicy() & Qt::TabFocus));
        return w;
    };
    // Only consecutive pairs are checked, so nothing is asserted about what follows Cancel.
    for (int i = 0; i + 1 < order.size(); ++i)
        EXPECT_EQ(nextTabStop(order[i]), order[i + 1]) << order[i]->objectName().toStdString();
}

TEST(LoginFormLayout, ActiveLabelsAnswerTheMouse)
{
    TLoginForm form;
    // The form is shown so that the enter and leave events reach visible labels.
    form.show();
    for (QLabel *label : {form.W7ActiveLabel2, form.W7ActiveLabel3}) {
        EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(Qt::black));
        // Enter is sent directly rather than by moving the mouse, so the outcome does not depend
        // on the real cursor position.
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QCoreApplication::sendEvent(label, &enter);
        EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(7, 74, 229));
        EXPECT_TRUE(label->font().underline());
        EXPECT_EQ(label->cursor().shape(), Qt::PointingHandCursor);

        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(label, &leave);
        // After Leave the colour becomes (21,28,85) rather than the starting black, so the black
        // check holds only before the first hover.
        EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(21, 28, 85));
        EXPECT_FALSE(label->font().underline());
        EXPECT_EQ(label->cursor().shape(), Qt::ArrowCursor);
    }
    // The title label gets the enter event too but keeps its green.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(form.W7ActiveLabel1, &enter);
    EXPECT_EQ(form.W7ActiveLabel1->palette().color(QPalette::WindowText), QColor(0, 128, 0));
}

TEST(LoginFormLayout, ValidateUserReadsTheWindowThatLoginFormNames)
{
    TLoginForm shown;
    // The newest form becomes LoginForm, so LoginForm is pointed back at shown by hand on the next
    // line.
    auto other = std::make_unique<TLoginForm>(); // now LoginForm
    LoginForm = &shown;
    EXPECT_FALSE(other->Validate_User());
    // Text typed into other is ignored. Shown's fields are still empty, so both forms still report
    // false.
    other->TxtUser->setText("both");
    EXPECT_FALSE(other->Validate_User());
    EXPECT_FALSE(shown.Validate_User());

    shown.txtPassword->setText("x"); // the password alone is enough
    EXPECT_TRUE(other->Validate_User());
    shown.txtPassword->clear();
    // A single space counts as filled, because no trimming happens before the check.
    shown.TxtUser->setText(" ");
    EXPECT_TRUE(shown.Validate_User());
}

TEST(LoginFormLayout, BothFieldsEmptyOkAndEnterDoNothing)
{
    // The seam records message boxes instead of showing them. It is cleared so that only this
    // test's boxes are counted.
    platform::MessageSeam::clear();
    TLoginForm form;
    form.show();
    // With both fields empty, neither OK nor Return runs an attempt. No box appears, UniQuery1
    // gets no statement and the result stays 0.
    QTest::mouseClick(form.BtnOK, Qt::LeftButton);
    QTest::keyClick(form.txtPassword, Qt::Key_Return);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.result(), 0);
    EXPECT_TRUE(platform::MessageSeam::shown().isEmpty());
    EXPECT_TRUE(form.UniQuery1->sql().isEmpty());
}

TEST(LoginFormLayout, ReleasingTheNewestClearsLoginForm)
{
    auto form = std::make_unique<TLoginForm>();
    EXPECT_EQ(LoginForm, form.get());
    // Releasing the form that LoginForm names resets the global to nullptr, so no dangling pointer
    // remains.
    form.reset();
    EXPECT_EQ(LoginForm, nullptr);
}

} // namespace
