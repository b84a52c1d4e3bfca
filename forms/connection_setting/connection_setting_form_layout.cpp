// The connection settings window's components and their places (pixels at
// 96 dpi, relative to the component they sit on).

#include "forms/connection_setting/connection_setting_form.h"

#include <QContextMenuEvent>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QColor teal(0, 128, 128);
const QColor buttonText(30, 57, 91);
// Tall enough for Thai marks above the line; the group box starts at 32.
constexpr int captionBarHeight = 24;

// The password edit has no undo: neither the keys nor the context menu bring
// back an earlier text.
class PasswordEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo)) {
            event->accept();
            return;
        }
        QLineEdit::keyPressEvent(event);
    }

    void contextMenuEvent(QContextMenuEvent *event) override
    {
        QMenu *menu = createStandardContextMenu();
        for (QAction *action : menu->actions()) {
            if (action->objectName() == QLatin1String("edit-undo")
                || action->objectName() == QLatin1String("edit-redo"))
                menu->removeAction(action);
        }
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(event->globalPos());
    }
};

QLabel *makeLabel(QWidget *parent, const char *name, const QString &text, int left, int top)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(left, top, 65, 17);
    QFont font(QStringLiteral("Tahoma"), 8);
    font.setBold(true);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, teal);
    label->setPalette(palette);
    return label;
}

QLineEdit *makeEdit(QWidget *parent, const char *name, int top, bool password = false)
{
    QLineEdit *edit = password ? new PasswordEdit(parent) : new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setGeometry(104, top, 121, 19);
    // Plain text, although the group box around it is bold.
    QFont font(QStringLiteral("Tahoma"), 8);
    font.setWeight(QFont::Normal);
    edit->setFont(font);
    return edit;
}

QPushButton *makeButton(QWidget *parent, const char *name, const QString &text, int left)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(left, 227, 85, 27);
    QFont font(QStringLiteral("Segoe UI"), 9);
    font.setBold(true);
    button->setFont(font);
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText, buttonText);
    button->setPalette(palette);
    // Graphic buttons: only a mouse click presses them.
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

} // namespace

void TConnectionSettingForm::createComponents()
{
    // The ordinary sizeable frame with its title-bar buttons: minimise,
    // maximise and close (a plain dialog would get the close button only).
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                   | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("ConnectionSettingForm"));
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    QPalette windowPalette = palette();
    windowPalette.setColor(QPalette::Window, windowPalette.color(QPalette::Button));
    setPalette(windowPalette);
    setAutoFillBackground(true);
    resize(294, 275);

    JvCaptionPanel1 = new QFrame(this);
    JvCaptionPanel1->setObjectName(QStringLiteral("JvCaptionPanel1"));
    JvCaptionPanel1->setFrameShape(QFrame::NoFrame);
    auto *margin = new QVBoxLayout(this);
    margin->setContentsMargins(3, 3, 3, 3);
    margin->addWidget(JvCaptionPanel1);
    JvCaptionPanel1->setGeometry(3, 3, 288, 269); // before the layout first runs

    JvCaptionPanel1Caption = new QLabel(QStringLiteral("ตั้งค่าการเชื่อมต่อ"), JvCaptionPanel1);
    JvCaptionPanel1Caption->setObjectName(QStringLiteral("JvCaptionPanel1Caption"));
    QFont captionFont(QStringLiteral("Tahoma"), 10);
    captionFont.setBold(true);
    JvCaptionPanel1Caption->setFont(captionFont);
    JvCaptionPanel1Caption->setStyleSheet(
        QStringLiteral("QLabel { background-color: palette(highlight); color: white; padding-left: 4px; }"));
    // The caption bar runs along the panel's whole top edge at any window
    // size; the components below it keep their places.
    JvCaptionPanel1Caption->setFixedHeight(captionBarHeight);
    JvCaptionPanel1Caption->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    auto *captionBar = new QVBoxLayout(JvCaptionPanel1);
    captionBar->setContentsMargins(0, 0, 0, 0);
    captionBar->setSpacing(0);
    captionBar->addWidget(JvCaptionPanel1Caption);
    captionBar->addStretch();
    JvCaptionPanel1Caption->setGeometry(0, 0, 288, captionBarHeight); // before the layout first runs

    AdvGroupBox1 = new QGroupBox(QStringLiteral("Image Server"), JvCaptionPanel1);
    AdvGroupBox1->setObjectName(QStringLiteral("AdvGroupBox1"));
    AdvGroupBox1->setGeometry(14, 32, 251, 175);
    QFont groupFont(QStringLiteral("Tahoma"), 8);
    groupFont.setBold(true);
    AdvGroupBox1->setFont(groupFont);
    QPalette groupPalette = AdvGroupBox1->palette();
    groupPalette.setColor(QPalette::WindowText, teal);
    AdvGroupBox1->setPalette(groupPalette);

    // Created in the tab order: each label, then its edit.
    AdvLabel1 = makeLabel(AdvGroupBox1, "AdvLabel1", QStringLiteral("Host"), 17, 33);
    TxtHost = makeEdit(AdvGroupBox1, "TxtHost", 32);
    AdvLabel2 = makeLabel(AdvGroupBox1, "AdvLabel2", QStringLiteral("DataBase"), 17, 58);
    TxtDB = makeEdit(AdvGroupBox1, "TxtDB", 57);
    AdvLabel3 = makeLabel(AdvGroupBox1, "AdvLabel3", QStringLiteral("User"), 17, 83);
    TxtUser = makeEdit(AdvGroupBox1, "TxtUser", 82);
    AdvLabel4 = makeLabel(AdvGroupBox1, "AdvLabel4", QStringLiteral("Password"), 16, 108);
    TxtPass = makeEdit(AdvGroupBox1, "TxtPass", 107, true);
    TxtPass->setEchoMode(QLineEdit::Password);
    TxtPass->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
    AdvLabel5 = makeLabel(AdvGroupBox1, "AdvLabel5", QStringLiteral("Port"), 16, 133);
    TxtPort = makeEdit(AdvGroupBox1, "TxtPort", 132);

    setTabOrder(TxtHost, TxtDB);
    setTabOrder(TxtDB, TxtUser);
    setTabOrder(TxtUser, TxtPass);
    setTabOrder(TxtPass, TxtPort);

    BtnSave = makeButton(JvCaptionPanel1, "BtnSave", QStringLiteral("บันทึก"), 51);
    BtnCancel = makeButton(JvCaptionPanel1, "BtnCancel", QStringLiteral("ยกเลิก"), 154);
}
