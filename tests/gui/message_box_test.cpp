// The message seam: what each kind of box shows, guarded handlers, and the
// real QMessageBox behind it when not recording.

#include "platform/system/errors.h"
#include "platform/widgets/guarded_connect.h"
#include "platform/widgets/message_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

using platform::BoxKind;
namespace seam = platform::MessageSeam;

namespace {

// One row per kind of box: the function that shows it, plus the kind, title and icon expected when
// it is recorded or shown for real.
struct BoxCase {
    const char *name;
    std::function<void(const QString &)> show;
    BoxKind kind;
    QString title;
    QMessageBox::Icon icon;
};

// The function-local static builds the table once and returns a reference, so every loop reads the
// same cases in the same order.
const QList<BoxCase> &boxCases()
{
    static const QList<BoxCase> cases{
        {"message", platform::showMessage, BoxKind::Message, "QVZPrint", QMessageBox::NoIcon},
        {"error", platform::showErrorBox, BoxKind::Error, "QVZPrint", QMessageBox::Critical},
        {"application error", platform::showApplicationError, BoxKind::ApplicationError, "Application Error",
         QMessageBox::Critical},
    };
    return cases;
}

// Each test starts with nothing recorded; TearDown removes any hook and returns to recording, so a
// test that changes either leaves no trace for the next.
class MessageSeamTest : public ::testing::Test {
protected:
    void SetUp() override { seam::clear(); }
    void TearDown() override
    {
        seam::setOnShown(nullptr);
        // ShowsRealBoxesWithIconTitleAndOneOkButton stops recording; without restarting it here,
        // later tests would open real modal boxes.
        seam::startRecording();
        seam::clear();
    }
};

} // namespace

TEST_F(MessageSeamTest, RecordsEachKindWithItsTitleAndTextInOrder)
{
    // Each case name is appended to this text, so each recorded box can be matched to the case
    // that showed it.
    const QString text = QStringLiteral("ไม่พบภาพแสกน");
    for (const BoxCase &c : boxCases())
        c.show(text + QLatin1String(c.name));

    ASSERT_EQ(seam::shown().size(), boxCases().size());
    // The i-th recorded box must come from the i-th case: the seam keeps boxes in the order they
    // were shown.
    for (int i = 0; i < boxCases().size(); ++i) {
        SCOPED_TRACE(boxCases().at(i).name);
        const platform::ShownBox &box = seam::shown().at(i);
        EXPECT_EQ(box.kind, boxCases().at(i).kind);
        EXPECT_EQ(box.title, boxCases().at(i).title);
        EXPECT_EQ(box.text, text + QLatin1String(boxCases().at(i).name));
    }
    EXPECT_EQ(seam::texts().size(), 3);
    seam::clear();
    EXPECT_TRUE(seam::shown().isEmpty());
}

TEST_F(MessageSeamTest, HookRunsWhenTheBoxIsShownAndMayActOnTheProgram)
{
    QStringList seenAtTheMoment;
    QPushButton target;
    target.show();
    // The hook captures locals by reference; TearDown clears it before those locals could be used
    // after the test.
    seam::setOnShown([&](const platform::ShownBox &box) {
        seenAtTheMoment << box.text;
        // The box is already on the list when the hook runs.
        EXPECT_EQ(seam::shown().last().text, box.text);
        target.hide();
    });

    platform::showMessage(QStringLiteral("one"));
    EXPECT_EQ(seenAtTheMoment, QStringList{QStringLiteral("one")});
    EXPECT_FALSE(target.isVisible());
}

TEST_F(MessageSeamTest, GuardedShowsTheErrorsMessageAndReportsIt)
{
    bool ran = false;
    // guarded returns true when the callable ends normally, and shows no box.
    EXPECT_TRUE(platform::guarded([&] { ran = true; }));
    EXPECT_TRUE(ran);
    EXPECT_TRUE(seam::shown().isEmpty());

    EXPECT_FALSE(platform::guarded(
        [] { throw platform::ConvertError(QStringLiteral("'' is not a valid integer value")); }));
    // A standard exception's what() text is shown too, not only the program's own error types.
    EXPECT_FALSE(platform::guarded([] { throw std::runtime_error("plain failure"); }));

    ASSERT_EQ(seam::shown().size(), 2);
    EXPECT_EQ(seam::shown().at(0).kind, BoxKind::Error);
    // The message alone, not the class name.
    EXPECT_EQ(seam::shown().at(0).text, QStringLiteral("'' is not a valid integer value"));
    EXPECT_EQ(seam::shown().at(1).text, QStringLiteral("plain failure"));
}

TEST_F(MessageSeamTest, GuardedConnectKeepsErrorsInsideTheHandler)
{
    struct Receiver : QObject {
        int calls = 0;
        void handler()
        {
            ++calls;
            throw platform::DatabaseError(QStringLiteral("Lost connection"));
        }
    } receiver;
    QPushButton button;
    // The wrapper catches what the handler throws, so the second click still reaches the handler
    // and each failure adds one box.
    platform::guardedConnect(&button, &QPushButton::clicked, &receiver, &Receiver::handler);

    button.click();
    button.click();

    EXPECT_EQ(receiver.calls, 2);
    EXPECT_EQ(seam::texts(), (QStringList{"Lost connection", "Lost connection"}));
}

// Not recording: a real QMessageBox with one OK button, answered by a timer.
TEST_F(MessageSeamTest, ShowsRealBoxesWithIconTitleAndOneOkButton)
{
    seam::stopRecording();
    for (const BoxCase &c : boxCases()) {
        SCOPED_TRACE(c.name);
        QString title, text;
        QMessageBox::Icon icon = QMessageBox::Information;
        QMessageBox::StandardButtons buttons;
        bool seen = false;
        // The show call blocks until its box closes, so a zero timer runs inside the box's modal
        // loop; it records what the box shows and clicks OK so the call can return, and if no box
        // is found, seen stays false.
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            seen = true;
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            buttons = box->standardButtons();
            box->button(QMessageBox::Ok)->click();
        });
        c.show(QStringLiteral("ข้อความ"));
        ASSERT_TRUE(seen);
        EXPECT_EQ(title, c.title);
        EXPECT_EQ(text, QStringLiteral("ข้อความ"));
        EXPECT_EQ(icon, c.icon);
        EXPECT_EQ(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    }
    // Nothing is added to the record while recording is stopped.
    EXPECT_TRUE(seam::shown().isEmpty());
}
