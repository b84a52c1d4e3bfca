// The sign-in window's components and their look.

#include "forms/login_form.h"

#include "forms/main_form.h"
#include "platform/database.h"

#include <QColor>
#include <QEnterEvent>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>

namespace {

QFont makeFont(const QString &family, int pixels, bool bold = false)
{
    QFont f(family);
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

// The panel under every control: a vertical gradient from light blue to
// white inside a grey-blue border line with a white line just inside it.
class W7Panel : public QFrame {
public:
    using QFrame::QFrame;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        QLinearGradient gradient(0, 0, 0, height());
        gradient.setColorAt(0, QColor(237, 243, 252));
        gradient.setColorAt(1, Qt::white);
        p.fillRect(rect(), gradient);
        p.setPen(QColor(142, 156, 173));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        p.setPen(Qt::white);
        p.drawRect(rect().adjusted(1, 1, -2, -2));
    }
};

// A label that answers the mouse: while the pointer is over it the text takes
// the hover colour, is underlined and the pointer shows a hand; on leaving the
// text takes the leave colour without underline.
class ActiveLabel : public QLabel {
public:
    ActiveLabel(const QString &text, QWidget *parent, const QColor &design,
                const QColor &hover, const QColor &leave)
        : QLabel(text, parent), hover_(hover), leave_(leave)
    {
        setTextColor(design);
    }

    // The design's place; a wider fallback font widens the label rather
    // than cutting its text.
    void place(int left, int top, int width, int height, const QFont &f)
    {
        setFont(f);
        setGeometry(left, top, qMax(width, sizeHint().width()), height);
    }

protected:
    void enterEvent(QEnterEvent *event) override
    {
        setTextColor(hover_);
        setUnderline(true);
        setCursor(Qt::PointingHandCursor);
        QLabel::enterEvent(event);
    }
    void leaveEvent(QEvent *event) override
    {
        setTextColor(leave_);
        setUnderline(false);
        unsetCursor();
        QLabel::leaveEvent(event);
    }

private:
    void setTextColor(const QColor &colour)
    {
        QPalette p = palette();
        p.setColor(QPalette::WindowText, colour);
        setPalette(p);
    }
    void setUnderline(bool on)
    {
        QFont f = font();
        f.setUnderline(on);
        setFont(f);
    }

    QColor hover_;
    QColor leave_;
};

QPushButton *button(const QString &name, const QString &caption, QWidget *parent,
                    const QRect &place)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setGeometry(place);
    // No default button: Enter presses nothing but in the password field.
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

QLineEdit *edit(const QString &name, QWidget *parent, int left, int top)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setGeometry(left, top, 172, 21);
    return e;
}

} // namespace

void TLoginForm::createComponents()
{
    setObjectName(QStringLiteral("LoginForm"));
    setWindowTitle(QStringLiteral("LoginForm"));
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setFixedSize(411, 217);
    setFont(makeFont(QStringLiteral("Tahoma"), 11));
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);

    W7Panel1 = new W7Panel(this);
    W7Panel1->setObjectName(QStringLiteral("W7Panel1"));
    W7Panel1->setGeometry(0, 0, 411, 217);
    // The edits and the OK and Cancel buttons take the panel's font.
    W7Panel1->setFont(makeFont(QStringLiteral("Segoe UI"), 12));

    const QColor labelHover(7, 74, 229), labelLeave(21, 28, 85), green(0, 128, 0);
    auto *userLabel = new ActiveLabel(QStringLiteral("Username"), W7Panel1, Qt::black,
                                      labelHover, labelLeave);
    userLabel->setObjectName(QStringLiteral("W7ActiveLabel2"));
    userLabel->place(20, 72, 77, 21, makeFont(QStringLiteral("Segoe UI"), 16, true));
    W7ActiveLabel2 = userLabel;

    TxtUser = edit(QStringLiteral("TxtUser"), W7Panel1, 119, 73);

    auto *passwordLabel = new ActiveLabel(QStringLiteral("Passoword"), W7Panel1, Qt::black,
                                          labelHover, labelLeave);
    passwordLabel->setObjectName(QStringLiteral("W7ActiveLabel3"));
    passwordLabel->place(20, 112, 82, 21, makeFont(QStringLiteral("Segoe UI"), 16, true));
    W7ActiveLabel3 = passwordLabel;

    txtPassword = edit(QStringLiteral("txtPassword"), W7Panel1, 119, 113);
    txtPassword->setEchoMode(QLineEdit::Password);
    // Every typed character shows as "*", whatever the style's own mask is.
    txtPassword->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));

    AdvGlassButton1 = button(QStringLiteral("AdvGlassButton1"), QStringLiteral("ตั้งค่า"),
                             W7Panel1, QRect(297, 72, 100, 62));
    AdvGlassButton1->setFont(makeFont(QStringLiteral("Tahoma"), 13, true));
    // A glass button: silver with a white shine, white text, black inner and
    // white outer border, a blue glow under the pointer.
    AdvGlassButton1->setStyleSheet(QStringLiteral(
        "QPushButton { color: white; border: 1px solid black; border-radius: 4px;"
        " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #f4f4f4,"
        " stop:0.49 #d0d0d0, stop:0.5 silver, stop:1 #9c9c9c); }"
        "QPushButton:hover { background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
        " stop:0 #f4f4f4, stop:0.49 #d0d0d0, stop:0.5 silver, stop:1 rgb(141, 189, 255)); }"
        "QPushButton:pressed { background: rgb(141, 189, 255); }"));

    BtnOK = button(QStringLiteral("BtnOK"), QStringLiteral("OK"), W7Panel1,
                   QRect(121, 156, 82, 29));
    cxButton1 = button(QStringLiteral("cxButton1"), QStringLiteral("Cancel"), W7Panel1,
                       QRect(209, 156, 82, 29));

    auto *title = new ActiveLabel(QStringLiteral("เข้าสู่ระบบ"), W7Panel1, green, green, green);
    title->setObjectName(QStringLiteral("W7ActiveLabel1"));
    title->place(20, 24, 90, 30, makeFont(QStringLiteral("Segoe UI"), 21, true));
    W7ActiveLabel1 = title;

    setTabOrder(TxtUser, txtPassword);
    setTabOrder(txtPassword, AdvGlassButton1);
    setTabOrder(AdvGlassButton1, BtnOK);
    setTabOrder(BtnOK, cxButton1);
    TxtUser->setFocus();

    UniQuery1 = new platform::DbQuery(MainForm ? MainForm->MySQLConnection : nullptr, this);
    UniQuery1->setObjectName(QStringLiteral("UniQuery1"));
}
