// The connection settings window without a database server: its layout, the
// values it shows, the keys that must end nothing, Cancel and the close box,
// and the Saves that fail before a connection opens.

#include "startup_support.h"

#include "config/password_codec.h"
#include "tests/gui/gui_wait.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace startuptest;
namespace seam = platform::MessageSeam;

namespace {

class SettingsWindow : public StartupFixture {};

} // namespace

// Checks the form as created and before it is shown: title, size, no parent and hidden, then the
// caption panel, the group box with its five labelled edits, the two buttons and the focus order.
// Showing it at the end must leave the size and the panel's place unchanged.
TEST_F(SettingsWindow, LayoutAndComponents)
{
    TConnectionSettingForm *form = createConnectionSettingForm();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("ConnectionSettingForm"));
    EXPECT_EQ(form->size(), QSize(294, 275));
    EXPECT_EQ(form->parent(), nullptr);
    EXPECT_FALSE(form->isVisible());

    // Widgets are looked up by object name, so renaming one in the form breaks these lookups;
    // ASSERT_NE stops the test here rather than letting a null pointer be used below.
    auto *panel = form->findChild<QFrame *>(QStringLiteral("JvCaptionPanel1"));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->geometry(), QRect(3, 3, 288, 269));
    auto *caption = form->findChild<QLabel *>(QStringLiteral("JvCaptionPanel1Caption"));
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text(), QStringLiteral("ตั้งค่าการเชื่อมต่อ"));
    // A y of 0 puts the caption flush with the panel's top edge, which the resizing test below
    // also relies on.
    EXPECT_EQ(caption->y(), 0);
    EXPECT_TRUE(caption->font().bold());

    auto *group = form->findChild<QGroupBox *>(QStringLiteral("AdvGroupBox1"));
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->parentWidget(), panel);
    EXPECT_EQ(group->geometry(), QRect(14, 32, 251, 175));
    EXPECT_EQ(group->title(), QStringLiteral("Image Server"));
    EXPECT_EQ(group->palette().color(QPalette::WindowText), QColor(0, 128, 128));

    // Each row ties an edit's object name to its label's text and the top both share; every edit
    // sits at x 104 with size 121x19, so only the top differs, in steps of 25 from 32 to 132.
    const struct {
        const char *edit;
        const char *label;
        int top;
    } rows[] = {
        {"TxtHost", "Host", 32},      {"TxtDB", "DataBase", 57}, {"TxtUser", "User", 82},
        {"TxtPass", "Password", 107}, {"TxtPort", "Port", 132},
    };
    QList<QLineEdit *> edits;
    for (const auto &row : rows) {
        auto *edit = form->findChild<QLineEdit *>(QString::fromLatin1(row.edit));
        ASSERT_NE(edit, nullptr) << row.edit;
        EXPECT_EQ(edit->parentWidget(), group) << row.edit;
        EXPECT_EQ(edit->geometry(), QRect(104, row.top, 121, 19)) << row.edit;
        // No validator means the edits accept any text, so a bad port can only be caught when Save
        // is pressed, as the Save tests below expect.
        EXPECT_EQ(edit->validator(), nullptr) << row.edit;
        EXPECT_FALSE(edit->font().bold()) << row.edit;
        edits << edit;
        bool labelFound = false;
        // Labels carry no object names, so they are matched by text among the group's QLabel
        // children; a label counts if its top is within 2 pixels of the edit's, so a label at 34
        // passes for the edit at 32.
        for (QLabel *label : group->findChildren<QLabel *>()) {
            if (label->text() != QString::fromLatin1(row.label))
                continue;
            labelFound = true;
            EXPECT_EQ(label->size(), QSize(65, 17)) << row.label;
            EXPECT_NEAR(label->y(), row.top, 2) << row.label;
            EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(0, 128, 128));
        }
        EXPECT_TRUE(labelFound) << row.label;
    }
    EXPECT_EQ(form->TxtPass->echoMode(), QLineEdit::Password);
    EXPECT_EQ(form->TxtPort->echoMode(), QLineEdit::Normal);

    // The focus moves among the five edits in the table's order, and nowhere
    // else.
    for (int i = 0; i < edits.size(); ++i) {
        // Walks the focus chain from each edit and skips widgets that take no focus or are
        // disabled; the modulo wraps the last edit back to the first, so for TxtPort the next stop
        // must be TxtHost, and any other focusable widget in between fails the check.
        QWidget *next = edits[i]->nextInFocusChain();
        while (next->focusPolicy() == Qt::NoFocus || !next->isEnabled())
            next = next->nextInFocusChain();
        EXPECT_EQ(next, edits[(i + 1) % edits.size()]) << i;
    }

    // The buttons take no focus, which keeps them out of the chain checked above, and they are
    // neither default nor auto-default, so Enter in an edit does not press Save.
    const struct {
        const char *name;
        const char *text;
        QPoint pos;
    } buttons[] = {
        {"BtnSave", "บันทึก", {51, 227}},
        {"BtnCancel", "ยกเลิก", {154, 227}},
    };
    for (const auto &b : buttons) {
        auto *button = form->findChild<QPushButton *>(QString::fromLatin1(b.name));
        ASSERT_NE(button, nullptr) << b.name;
        EXPECT_EQ(button->parentWidget(), panel);
        EXPECT_EQ(button->geometry(), QRect(b.pos, QSize(85, 27))) << b.name;
        EXPECT_EQ(button->text(), QString::fromUtf8(b.text));
        EXPECT_EQ(button->focusPolicy(), Qt::NoFocus);
        EXPECT_FALSE(button->autoDefault());
        EXPECT_FALSE(button->isDefault());
        EXPECT_TRUE(button->font().bold());
        EXPECT_EQ(button->palette().color(QPalette::ButtonText), QColor(30, 57, 91));
    }

    // Showing the window must not let a layout or size hint resize it or move the panel.
    form->show();
    EXPECT_EQ(form->size(), QSize(294, 275));
    EXPECT_EQ(panel->geometry(), QRect(3, 3, 288, 269));
}

// A sizeable window with the standard title-bar buttons; the caption bar
// runs along the panel's whole top edge at any size, and the rest of the
// components keep their places.
TEST_F(SettingsWindow, CaptionBarSpansThePanelAtAnySize)
{
    // All the standard title-bar hints and no frameless hint; a minimum size different from the
    // maximum means the user can resize the window.
    TConnectionSettingForm *form = createConnectionSettingForm();
    const Qt::WindowFlags flags = form->windowFlags();
    for (const Qt::WindowType hint :
         {Qt::WindowTitleHint, Qt::WindowSystemMenuHint, Qt::WindowMinimizeButtonHint,
          Qt::WindowMaximizeButtonHint, Qt::WindowCloseButtonHint})
        EXPECT_TRUE(flags.testFlag(hint)) << std::hex << hint;
    EXPECT_FALSE(flags.testFlag(Qt::FramelessWindowHint));
    EXPECT_NE(form->minimumSize(), form->maximumSize());

    auto *panel = form->findChild<QFrame *>(QStringLiteral("JvCaptionPanel1"));
    auto *caption = form->findChild<QLabel *>(QStringLiteral("JvCaptionPanel1Caption"));
    ASSERT_TRUE(panel && caption);
    form->show();
    // The panel keeps a 3-pixel margin on every side, so at 640x480 it must be (3, 3, 634, 474)
    // and the caption (0, 0, 634, h). waitUntil allows for the geometry to settle after resize;
    // the last size returns to the start to check shrinking back.
    for (const QSize size : {QSize(294, 275), QSize(640, 480), QSize(300, 600), QSize(294, 275)}) {
        form->resize(size);
        const QRect panelPlace(3, 3, size.width() - 6, size.height() - 6);
        ASSERT_TRUE(waitUntil([&] { return panel->geometry() == panelPlace; })) << size.width();
        EXPECT_EQ(caption->geometry(), QRect(0, 0, panelPlace.width(), caption->height()))
            << size.width() << "x" << size.height();
        EXPECT_GE(caption->height(), 20);
        // Whatever the window size, the group box and both buttons stay at their fixed places.
        EXPECT_EQ(form->AdvGroupBox1->geometry(), QRect(14, 32, 251, 175));
        EXPECT_EQ(form->BtnSave->pos(), QPoint(51, 227));
        EXPECT_EQ(form->BtnCancel->pos(), QPoint(154, 227));
    }
}

// Six typed characters show as six stars; after Backspace, Undo must not bring back the deleted
// character, so the text stays "secre".
TEST_F(SettingsWindow, PasswordShowsAsStarsAndHasNoUndo)
{
    TConnectionSettingForm *form = createConnectionSettingForm();
    form->show();
    QTest::keyClicks(form->TxtPass, QStringLiteral("secret"));
    EXPECT_EQ(form->TxtPass->displayText(), QStringLiteral("******"));
    QTest::keyClick(form->TxtPass, Qt::Key_Backspace);
    QTest::keySequence(form->TxtPass, QKeySequence::Undo);
    EXPECT_EQ(form->TxtPass->text(), QStringLiteral("secre"));

    // The other edits keep their undo.
    QTest::keyClicks(form->TxtHost, QStringLiteral("ab"));
    // In TxtHost, Undo does take back the typed "ab", so the text no longer equals it.
    QTest::keySequence(form->TxtHost, QKeySequence::Undo);
    EXPECT_NE(form->TxtHost->text(), QStringLiteral("ab"));
}

// The settings file's values, including a password with a space, appear in the edits and in main's
// AppConfig when the form is created, with no connection opened and no message shown.
TEST_F(SettingsWindow, ShowsTheFileValuesAndFillsTheRecord)
{
    writeSettings(QStringLiteral("db.example"), QStringLiteral("rarire5"), QStringLiteral("scan"),
                  QStringLiteral("pa ss"), QStringLiteral("3307"));

    TConnectionSettingForm *form = createConnectionSettingForm();

    EXPECT_EQ(form->TxtHost->text(), QStringLiteral("db.example"));
    EXPECT_EQ(form->TxtDB->text(), QStringLiteral("rarire5"));
    EXPECT_EQ(form->TxtUser->text(), QStringLiteral("scan"));
    EXPECT_EQ(form->TxtPass->text(), QStringLiteral("pa ss"));
    EXPECT_EQ(form->TxtPort->text(), QStringLiteral("3307"));
    EXPECT_EQ(main->AppConfig.DB_SERVER.text(), QStringLiteral("db.example"));
    EXPECT_EQ(main->AppConfig.PASSWORD.text(), QStringLiteral("pa ss"));
    EXPECT_EQ(main->AppConfig.DB_PORT.text(), QStringLiteral("3307"));
    // Reading touches no connection.
    EXPECT_FALSE(db().isConnected());
    // The connection's server stays different from the file's host: reading the file does not copy
    // its values into the connection.
    EXPECT_NE(db().server(), QStringLiteral("db.example"));
    EXPECT_TRUE(seam::shown().isEmpty());
}

// With no settings file, every edit starts empty, and creating the form does not create the file.
TEST_F(SettingsWindow, WithoutAFileEveryEditIsEmpty)
{
    TConnectionSettingForm *form = createConnectionSettingForm();
    for (QLineEdit *edit : {form->TxtHost, form->TxtDB, form->TxtUser, form->TxtPass, form->TxtPort})
        EXPECT_TRUE(edit->text().isEmpty()) << edit->objectName().toStdString();
    EXPECT_FALSE(QFile::exists(iniPath));
}

// Each creation makes a new instance and points the global ConnectionSettingForm at it; older
// instances stay alive, as their QPointers show, until releaseConnectionSettingForms deletes them
// all and clears the global.
TEST_F(SettingsWindow, GlobalNamesTheNewestAndEveryInstanceLivesUntilReleased)
{
    QPointer<TConnectionSettingForm> first = createConnectionSettingForm();
    EXPECT_EQ(ConnectionSettingForm, first.data());
    QPointer<TConnectionSettingForm> second = createConnectionSettingForm();
    EXPECT_EQ(ConnectionSettingForm, second.data());

    // Closing only hides.
    second->show();
    // Cancel hides the window but does not delete it, so both pointers are still set.
    clickButton(second->BtnCancel);
    EXPECT_FALSE(second->isVisible());
    ASSERT_TRUE(first && second);

    // Each opening reads the file as it is then.
    writeSettings(QStringLiteral("h3"), QStringLiteral("d3"), QStringLiteral("u3"), QString(),
                  QStringLiteral("1"));
    // The third window reads the file written after the second was made; the second keeps its
    // empty host, so values are read only when a window is created.
    TConnectionSettingForm *third = createConnectionSettingForm();
    EXPECT_EQ(third->TxtHost->text(), QStringLiteral("h3"));
    EXPECT_TRUE(second->TxtHost->text().isEmpty());

    releaseConnectionSettingForms();
    EXPECT_TRUE(!first && !second);
    EXPECT_EQ(ConnectionSettingForm, nullptr);
}

// Return, Enter and Escape in three of the edits must not close the dialog, set a result, show a
// message or write the file; qWait lets any posted events run before the checks.
TEST_F(SettingsWindow, EnterAndEscapeInAnEditEndNothing)
{
    TConnectionSettingForm *form = createConnectionSettingForm();
    typeValues(form, QStringLiteral("127.0.0.1"), QStringLiteral("x"), QStringLiteral("y"),
               QStringLiteral("z"), QStringLiteral("1"));
    form->show();
    QApplication::setActiveWindow(form);
    for (QLineEdit *edit : {form->TxtHost, form->TxtPass, form->TxtPort}) {
        edit->setFocus();
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape})
            QTest::keyClick(edit, key);
    }
    QTest::qWait(20);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->result(), 0);
    EXPECT_TRUE(seam::shown().isEmpty()); // Save was not pressed
    EXPECT_FALSE(QFile::exists(iniPath));
}

// Cancel and closing the window both end exec with 2, after every edit has been typed into, and
// leave the file text and the connection's server and port as they were.
TEST_F(SettingsWindow, CancelAndTheCloseBoxEndAModalOpeningWithTwo)
{
    writeSettings(QStringLiteral("file-host"), QStringLiteral("d"), QStringLiteral("u"), QStringLiteral("p"),
                  QStringLiteral("3306"));
    const QString before = iniText();
    db().setServer(QStringLiteral("conn-host"));
    db().setPort(4406);

    const std::function<void(TConnectionSettingForm *)> ways[] = {
        [](TConnectionSettingForm *f) { clickButton(f->BtnCancel); },
        [](TConnectionSettingForm *f) { f->close(); }, // the title-bar close box
    };
    for (const auto &way : ways) {
        TConnectionSettingForm *form = createConnectionSettingForm();
        typeValues(form, QStringLiteral("typed"), QStringLiteral("typed"), QStringLiteral("typed"),
                   QStringLiteral("typed"), QStringLiteral("1234"));
        // exec blocks until the dialog ends, so the action is queued with a zero timer and runs
        // once exec's event loop has started.
        QTimer::singleShot(0, form, [form, way] { way(form); });
        EXPECT_EQ(form->exec(), 2);
        EXPECT_FALSE(form->isVisible());
    }
    EXPECT_EQ(iniText(), before);
    EXPECT_EQ(db().server(), QStringLiteral("conn-host"));
    EXPECT_EQ(db().port(), 4406);
    EXPECT_TRUE(seam::shown().isEmpty());
}

// A port outside 0 to 65535 takes the road of one that is no integer: the
// client library would keep only its low 16 bits and connect elsewhere.
TEST_F(SettingsWindow, SaveWithAPortThatIsNoPortNumberWritesNothing)
{
    // The connection's port is set first so the test can show that a refused port never reaches
    // it.
    db().setPort(4406);
    const struct {
        QString port;
        QString message;
    } cases[] = {
        {QString(), QStringLiteral("'' is not a valid integer value")},
        {QStringLiteral("abc"), QStringLiteral("'abc' is not a valid integer value")},
        {QStringLiteral("99999999999"), QStringLiteral("'99999999999' is not a valid integer value")},
        {QStringLiteral("124213"), QStringLiteral("'124213' is not a valid port number (0 to 65535)")},
        {QStringLiteral("65536"), QStringLiteral("'65536' is not a valid port number (0 to 65535)")},
        {QStringLiteral("-1"), QStringLiteral("'-1' is not a valid port number (0 to 65535)")},
        {QStringLiteral("$10000"), QStringLiteral("'$10000' is not a valid port number (0 to 65535)")},
    };
    // Each case starts from a cleared message list, so exactly one error box is expected; the host
    // " host " reaches the connection with its spaces, while the port stays 4406.
    for (const auto &c : cases) {
        seam::clear();
        TConnectionSettingForm *form = createConnectionSettingForm();
        typeValues(form, QStringLiteral(" host "), QStringLiteral("db"), QStringLiteral("user"),
                   QStringLiteral("pw"), c.port);
        form->show();
        clickButton(form->BtnSave);

        ASSERT_EQ(seam::shown().size(), 1) << c.port.toStdString();
        EXPECT_EQ(seam::shown()[0].kind, platform::BoxKind::Error);
        EXPECT_EQ(seam::shown()[0].text, c.message);
        EXPECT_TRUE(form->isVisible());
        EXPECT_FALSE(QFile::exists(iniPath));
        // The first four values reached the connection as typed; the port
        // did not.
        EXPECT_FALSE(db().isConnected());
        EXPECT_EQ(db().server(), QStringLiteral(" host "));
        EXPECT_EQ(db().database(), QStringLiteral("db"));
        EXPECT_EQ(db().username(), QStringLiteral("user"));
        EXPECT_EQ(db().password(), QStringLiteral("pw"));
        EXPECT_EQ(db().port(), 4406);
    }
}

// Against a closed port, the one error box carries the connection library's text, which names the
// host; the file keeps its old text, and the connection stays closed but holds the typed server
// and port 1.
TEST_F(SettingsWindow, SaveAgainstAClosedPortShowsTheLibraryErrorAndWritesNothing)
{
    writeSettings(QStringLiteral("old"), QStringLiteral("old"), QStringLiteral("old"), QStringLiteral("old"),
                  QStringLiteral("1"));
    const QString before = iniText();
    TConnectionSettingForm *form = createConnectionSettingForm();
    // Port 1 on the loopback: nothing listens there.
    typeValues(form, QStringLiteral("127.0.0.1"), QStringLiteral("db"), QStringLiteral("user"),
               QStringLiteral("pw"), QStringLiteral("1"));
    form->show();
    clickButton(form->BtnSave);

    ASSERT_EQ(seam::shown().size(), 1);
    EXPECT_EQ(seam::shown()[0].kind, platform::BoxKind::Error);
    EXPECT_TRUE(seam::shown()[0].text.contains(QStringLiteral("127.0.0.1")))
        << seam::shown()[0].text.toStdString();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(iniText(), before);
    EXPECT_FALSE(db().isConnected());
    EXPECT_EQ(db().server(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(db().port(), 1);
}

// The ends of the port range are ports: Save tries them.
TEST_F(SettingsWindow, SaveTriesThePortsAtTheEndsOfTheRange)
{
    // Ports 0 and 65535 pass the check and reach the connection, so the one message shown is
    // whatever the connect attempt reports, not the range error.
    for (const int port : {0, 65535}) {
        SCOPED_TRACE(port);
        seam::clear();
        db().setPort(4406);
        TConnectionSettingForm *form = createConnectionSettingForm();
        typeValues(form, QStringLiteral("127.0.0.1"), QStringLiteral("db"), QStringLiteral("user"),
                   QStringLiteral("pw"), QString::number(port));
        form->show();
        clickButton(form->BtnSave);

        EXPECT_EQ(db().port(), port);
        ASSERT_EQ(seam::shown().size(), 1);
        EXPECT_FALSE(seam::shown()[0].text.contains(QStringLiteral("not a valid")))
            << seam::shown()[0].text.toStdString();
    }
}
