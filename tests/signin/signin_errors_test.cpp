// Errors inside a sign-in attempt: two boxes, and the window ends with OK
// only when the attempt had already found a permission.

#include "signin_fixture.h"

namespace {

// An error shows two boxes in this order: the class name after this prefix, then the message text
// after the next one.
const QString classBox = QStringLiteral("Exception class name = ");
const QString messageBox = QStringLiteral("Exception message = ");

// A null usergroup makes the insert write SQL NULL instead of a quoted string.
struct GroupError {
    const char *name;
    const char *usergroup; // nullptr: NULL
    const char *message;
    friend void PrintTo(const GroupError &g, std::ostream *os) { *os << g.name; }
};

class OutpatientGroupError : public LoginFormSignIn, public ::testing::WithParamInterface<GroupError> {};

// The outpatient row matched, its group is no integer: the window stays
// open, the user name is already stored, nothing else changed.
TEST_P(OutpatientGroupError, ShowsTheTwoBoxesAndKeepsTheWindowOpen)
{
    const GroupError g = GetParam();
    // The Null and Empty rows expect the same "''" message, so a NULL group is converted like an
    // empty string.
    db().exec(
        QStringLiteral("insert into tb_opd_login (username, password, usergroup) "
                       "values ('groupless', 'g-pw', %1)")
            .arg(g.usergroup ? testsupport::TestDatabase::quoted(g.usergroup) : QStringLiteral("NULL")));
    EXPECT_EQ(signIn("groupless", "g-pw"), 0);
    EXPECT_EQ(messages(),
              (QStringList{classBox + "EConvertError", messageBox + QString::fromUtf8(g.message)}));
    // loginuser is stored before the group conversion fails, while OPD_Group keeps 0.
    EXPECT_EQ(main_->loginuser, "groupless");
    EXPECT_EQ(main_->OPD_Group, 0);
    EXPECT_FALSE(main_->OPD_Permission);
    EXPECT_FALSE(tabShown(main_->cxTabSheet3));
    EXPECT_FALSE(tabShown(main_->cxTabSheet4));
}

INSTANTIATE_TEST_SUITE_P(Groups, OutpatientGroupError,
                         ::testing::Values(GroupError{"Null", nullptr, "'' is not a valid integer value"},
                                           GroupError{"Empty", "", "'' is not a valid integer value"},
                                           GroupError{"Letters", "abc",
                                                      "'abc' is not a valid integer value"}),
                         [](const auto &test) { return std::string(test.param.name); });

// The inpatient group 'x' fails after the outpatient part has already set OPD_Permission. The
// attempt therefore still ends with 1, and the outpatient tab is shown as the active page.
TEST_F(LoginFormSignIn, InpatientErrorAfterOutpatientPermissionStillSignsIn)
{
    db().exec("insert into tb_opd_login (username, password, usergroup) values ('half', 'h-pw', '1');"
              "insert into tb_ipd_login (username, password, usergroup) values ('half', 'h-pw', 'x')");
    EXPECT_EQ(signIn("half", "h-pw"), 1);
    EXPECT_EQ(messages(),
              (QStringList{classBox + "EConvertError", messageBox + "'x' is not a valid integer value"}));
    EXPECT_TRUE(main_->OPD_Permission);
    EXPECT_TRUE(tabShown(main_->cxTabSheet3));
    EXPECT_FALSE(main_->IPD_Permission);
    EXPECT_FALSE(tabShown(main_->cxTabSheet4));
    EXPECT_EQ(main_->activePage(), main_->cxTabSheet3);
}

// Outpatient group 3 has cc 0 in the counts test. The inpatient error then leaves result 0 rather
// than 2: only the two error boxes appear, with no refusal box.
TEST_F(LoginFormSignIn, InpatientErrorWithoutAnyPermissionKeepsTheWindowOpen)
{
    db().exec("insert into tb_opd_login (username, password, usergroup) values ('halfnone', 'h-pw', '3');"
              "insert into tb_ipd_login (username, password, usergroup) values ('halfnone', 'h-pw', 'x')");
    EXPECT_EQ(signIn("halfnone", "h-pw"), 0);
    EXPECT_EQ(messages().size(), 2);
    EXPECT_EQ(main_->OPD_Group, 3);
    EXPECT_FALSE(main_->OPD_Permission);
    EXPECT_FALSE(tabShown(main_->cxTabSheet3) || tabShown(main_->cxTabSheet4));
}

// An inpatient row only, whose group is no integer: the two boxes, and the
// window stays open for another attempt; nothing is permitted.
TEST_F(LoginFormSignIn, InpatientErrorWithoutAnOutpatientMatchKeepsTheWindowOpen)
{
    // With no outpatient row, IPD_Group stays 0 and the typed name stays in the field.
    db().exec("insert into tb_ipd_login (username, password, usergroup) "
              "values ('ipdbroken', 'i-pw', 'x')");
    EXPECT_EQ(signIn("ipdbroken", "i-pw"), 0);
    EXPECT_EQ(messages(),
              (QStringList{classBox + "EConvertError", messageBox + "'x' is not a valid integer value"}));
    EXPECT_EQ(main_->loginuser, "ipdbroken");
    EXPECT_EQ(main_->IPD_Group, 0);
    EXPECT_FALSE(main_->OPD_Permission || main_->IPD_Permission);
    EXPECT_FALSE(tabShown(main_->cxTabSheet3) || tabShown(main_->cxTabSheet4));
    EXPECT_EQ(login_->TxtUser->text(), "ipdbroken");

    // The window takes another attempt.
    platform::MessageSeam::clear();
    // After an error the same window accepts a correct attempt without a new form.
    EXPECT_EQ(signIn("both", "both-pw"), 1);
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(LoginFormSignIn, FailingPermissionStatementShowsTheServersError)
{
    // Renaming the table makes the outpatient permission statement fail on the server. It is
    // renamed back before any assertion, so a failed expectation cannot leave the shared database
    // altered for later tests.
    db().exec("rename table tb_opd_group_detail to tb_opd_group_gone");
    const int result = signIn("both", "both-pw");
    db().exec("rename table tb_opd_group_gone to tb_opd_group_detail");
    EXPECT_EQ(result, 0);
    ASSERT_EQ(messages().size(), 2);
    EXPECT_EQ(messages()[0], classBox + "EDatabaseError");
    EXPECT_TRUE(messages()[1].startsWith(messageBox));
    // The server's message names the missing table.
    EXPECT_TRUE(messages()[1].contains("tb_opd_group_detail")) << messages()[1].toStdString();
    // The group is stored, the permission and the tab are unchanged.
    EXPECT_EQ(main_->OPD_Group, 1);
    EXPECT_FALSE(main_->OPD_Permission);
    EXPECT_FALSE(tabShown(main_->cxTabSheet3));
}

TEST_F(LoginFormSignIn, DatabaseOutOfReachShowsTheConnectionError)
{
    // The connection is closed and pointed at port 1 on loopback. Opening it then fails, which is
    // reported as EDatabaseError.
    main_->MySQLConnection->close();
    main_->MySQLConnection->setServer("127.0.0.1");
    main_->MySQLConnection->setPort(1); // nothing listens there
    EXPECT_EQ(signIn("both", "both-pw"), 0);
    ASSERT_EQ(messages().size(), 2);
    EXPECT_EQ(messages()[0], classBox + "EDatabaseError");
    // The message text is only checked to be longer than its prefix.
    EXPECT_GT(messages()[1].size(), messageBox.size());
    // Unlike a group error, this failure comes before the user name is stored.
    EXPECT_TRUE(main_->loginuser.isEmpty());

    // Corrected connection: the next attempt signs in.
    db().configure(*main_->MySQLConnection);
    platform::MessageSeam::clear();
    EXPECT_EQ(signIn("both", "both-pw"), 1);
}

} // namespace
