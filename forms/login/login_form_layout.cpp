// The sign-in window's components and their look.

#include "forms/login/login_form.h"

#include <QColor>
#include <QEnterEvent>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPen>
#include <QPushButton>
#include <QRadialGradient>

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
    ActiveLabel(const QString &text, QWidget *parent, const QColor &design, const QColor &hover,
                const QColor &leave)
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

// A glass button: a silver face with a white shine over its upper half, a
// black inner border line and a white outer one around it, white text, and a
// blue glow from the bottom while the pointer is over it.
class GlassButton : public QPushButton {
public:
    using QPushButton::QPushButton;

    QColor BackColor{Qt::lightGray};
    QColor ForeColor{Qt::white};
    QColor GlowColor{141, 189, 255};
    QColor InnerBorderColor{Qt::black};
    QColor OuterBorderColor{Qt::white};
    QColor ShineColor{Qt::white};

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF outer = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        const QRectF inner = outer.adjusted(1, 1, -1, -1);
        const QRectF face = inner.adjusted(0.5, 0.5, -0.5, -0.5);
        constexpr qreal radius = 4;

        // The face, its shine and, under the pointer or pressed, the glow.
        p.setPen(Qt::NoPen);
        p.setBrush(isDown() ? BackColor.darker(115) : BackColor);
        p.drawRoundedRect(face, radius - 1, radius - 1);
        if (underMouse() || isDown()) {
            QRadialGradient glow(face.center().x(), face.bottom(), face.width() * 0.7);
            glow.setColorAt(0, GlowColor);
            glow.setColorAt(1, Qt::transparent);
            p.setBrush(glow);
            p.drawRoundedRect(face, radius - 1, radius - 1);
        }
        QColor shineTop = ShineColor, shineBottom = ShineColor;
        shineTop.setAlpha(200);
        shineBottom.setAlpha(60);
        QLinearGradient shine(0, face.top(), 0, face.center().y());
        shine.setColorAt(0, shineTop);
        shine.setColorAt(1, shineBottom);
        p.setBrush(shine);
        p.drawRoundedRect(QRectF(face.topLeft(), QSizeF(face.width(), face.height() / 2)), radius - 1,
                          radius - 1);

        // The two border lines: black inside, white around it.
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(InnerBorderColor, 1));
        p.drawRoundedRect(inner, radius - 1, radius - 1);
        p.setPen(QPen(OuterBorderColor, 1));
        p.drawRoundedRect(outer, radius, radius);

        p.setPen(ForeColor);
        p.drawText(rect(), Qt::AlignCenter | Qt::TextShowMnemonic, text());
        if (hasFocus()) {
            p.setPen(QPen(ForeColor, 1, Qt::DotLine));
            p.drawRoundedRect(face.adjusted(2, 2, -2, -2), radius - 2, radius - 2);
        }
    }

    void enterEvent(QEnterEvent *event) override
    {
        update();
        QPushButton::enterEvent(event);
    }
    void leaveEvent(QEvent *event) override
    {
        update();
        QPushButton::leaveEvent(event);
    }
};

QPushButton *button(const QString &name, const QString &caption, QWidget *parent, const QRect &place,
                    QPushButton *b = nullptr)
{
    if (!b)
        b = new QPushButton(caption, parent);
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
    auto *userLabel =
        new ActiveLabel(QStringLiteral("Username"), W7Panel1, Qt::black, labelHover, labelLeave);
    userLabel->setObjectName(QStringLiteral("W7ActiveLabel2"));
    userLabel->place(20, 72, 77, 21, makeFont(QStringLiteral("Segoe UI"), 16, true));
    W7ActiveLabel2 = userLabel;

    TxtUser = edit(QStringLiteral("TxtUser"), W7Panel1, 119, 73);

    auto *passwordLabel =
        new ActiveLabel(QStringLiteral("Passoword"), W7Panel1, Qt::black, labelHover, labelLeave);
    passwordLabel->setObjectName(QStringLiteral("W7ActiveLabel3"));
    passwordLabel->place(20, 112, 82, 21, makeFont(QStringLiteral("Segoe UI"), 16, true));
    W7ActiveLabel3 = passwordLabel;

    txtPassword = edit(QStringLiteral("txtPassword"), W7Panel1, 119, 113);
    txtPassword->setEchoMode(QLineEdit::Password);
    // Every typed character shows as "*", whatever the style's own mask is.
    txtPassword->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));

    auto *glass = new GlassButton(QStringLiteral("ตั้งค่า"), W7Panel1);
    glass->BackColor = QColor(192, 192, 192); // silver
    AdvGlassButton1 =
        button(QStringLiteral("AdvGlassButton1"), QString(), W7Panel1, QRect(297, 72, 100, 62), glass);
    AdvGlassButton1->setFont(makeFont(QStringLiteral("Tahoma"), 13, true));

    BtnOK = button(QStringLiteral("BtnOK"), QStringLiteral("OK"), W7Panel1, QRect(121, 156, 82, 29));
    cxButton1 =
        button(QStringLiteral("cxButton1"), QStringLiteral("Cancel"), W7Panel1, QRect(209, 156, 82, 29));

    auto *title = new ActiveLabel(QStringLiteral("เข้าสู่ระบบ"), W7Panel1, green, green, green);
    title->setObjectName(QStringLiteral("W7ActiveLabel1"));
    title->place(20, 24, 90, 30, makeFont(QStringLiteral("Segoe UI"), 21, true));
    W7ActiveLabel1 = title;

    setTabOrder(TxtUser, txtPassword);
    setTabOrder(txtPassword, AdvGlassButton1);
    setTabOrder(AdvGlassButton1, BtnOK);
    setTabOrder(BtnOK, cxButton1);
    TxtUser->setFocus();
}
