// Sign-in outcomes against the fixture users of the test database.

#include "signin_fixture.h"

#include "records/permission_statements.h"

namespace {

// Each row is one fixture user, with the expected window result and main-window state after a
// single OK. The groups are those read from each login table, and 0 means that table has no row
// for the user.
struct Outcome {
    const char *name;
    const char *user;
    const char *password;
    int result;          // 1 signed in, 2 no permission
    bool opdTab, ipdTab; // shown afterwards
    int opdGroup, ipdGroup;
    friend void PrintTo(const Outcome &o, std::ostream *os) { *os << o.name; }
};

class SignInOutcome : public LoginFormSignIn, public ::testing::WithParamInterface<Outcome> {};

TEST_P(SignInOutcome, PermissionsDecideTheTabsAndTheResult)
{
    const Outcome o = GetParam();
    const QString user = QString::fromUtf8(o.user);
    EXPECT_EQ(signIn(user, QString::fromUtf8(o.password)), o.result);

    // loginuser is set for every row here, including refusals with result 2.
    EXPECT_EQ(main_->loginuser, user);
    EXPECT_EQ(main_->OPD_Permission, o.opdTab);
    EXPECT_EQ(main_->IPD_Permission, o.ipdTab);
    EXPECT_EQ(tabShown(main_->cxTabSheet3), o.opdTab);
    EXPECT_EQ(tabShown(main_->cxTabSheet4), o.ipdTab);
    EXPECT_EQ(main_->OPD_Group, o.opdGroup);
    EXPECT_EQ(main_->IPD_Group, o.ipdGroup);
    // Result 1 shows no box. Result 2 shows only the refusal box and leaves no active page.
    if (o.result == 1) {
        EXPECT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();
        // The outpatient page is active when shown; otherwise no page is.
        EXPECT_EQ(main_->activePage(), o.opdTab ? main_->cxTabSheet3 : nullptr);
    } else {
        EXPECT_EQ(messages(), QStringList{"สิทธิ์ของ user นี้ไม่สามารถพิมพ์ได้"});
        EXPECT_EQ(main_->activePage(), nullptr);
    }
    // The window hides on both 1 and 2; only result 0 leaves it open.
    EXPECT_FALSE(login_->isVisible());
}

// Permission follows cc from PermissionStatementsCountTheLevelsAboveOne. For example, opdonly has
// group 2 in both tables, giving outpatient cc 1 and inpatient cc 0, so only the outpatient tab
// shows. For nogroup, group 9 gives NULL cc, which counts as no permission. The o'hara password is
// matched as stored, quote and backslash included.
INSTANTIATE_TEST_SUITE_P(
    FixtureUsers, SignInOutcome,
    ::testing::Values(Outcome{"BothKinds", "both", "both-pw", 1, true, true, 1, 1},
                      Outcome{"OutpatientOnly", "opdonly", "opd-pw", 1, true, false, 2, 2},
                      Outcome{"InpatientOnly", "ipdonly", "ipd-pw", 1, false, true, 3, 3},
                      Outcome{"NoPermission", "nobody", "nobody-pw", 2, false, false, 4, 4},
                      Outcome{"NoPermissionRows", "nogroup", "nogroup-pw", 2, false, false, 9, 9},
                      Outcome{"QuoteAndBackslash", "o'hara", "pa'ss\\word", 1, true, true, 1, 1},
                      Outcome{"TrailingBlanksInGroup", "blankgroup", "blank-pw", 1, true, true, 1, 1},
                      // A kind whose user table has no row for the user is no permission.
                      Outcome{"OnlyInOutpatientTable", "opdtable", "opdtable-pw", 1, true, false, 1, 0},
                      Outcome{"OnlyInInpatientTable", "ipdtable", "ipdtable-pw", 1, false, true, 0, 1},
                      Outcome{"OnlyInInpatientTableWithoutPermission", "ipdtablenone", "ipdtablenone-pw", 2,
                              false, false, 0, 4}),
    [](const auto &test) { return std::string(test.param.name); });

// Group 3 gives outpatient cc 0 and there is no inpatient row, so nothing is permitted and the
// result is 2.
TEST_F(LoginFormSignIn, OutpatientRowWithoutPermissionAndNoInpatientRowIsRefused)
{
    db().exec("insert into tb_opd_login (username, password, usergroup) "
              "values ('opdnone', 'opdnone-pw', '3')");
    EXPECT_EQ(signIn("opdnone", "opdnone-pw"), 2);
    EXPECT_EQ(messages(), QStringList{"สิทธิ์ของ user นี้ไม่สามารถพิมพ์ได้"});
    EXPECT_FALSE(tabShown(main_->cxTabSheet3));
    EXPECT_FALSE(tabShown(main_->cxTabSheet4));
}

TEST_F(LoginFormSignIn, FirstMatchingRowGivesTheGroup)
{
    // Two rows match, with groups 3 and then 1. Group 3 from the first row is taken, and it has no
    // outpatient permission, so the result is 2 even though group 1 would permit.
    db().exec("insert into tb_opd_login (username, password, usergroup) values "
              "('twice', 'twice-pw', '3'), ('twice', 'twice-pw', '1')");
    EXPECT_EQ(signIn("twice", "twice-pw"), 2);
    EXPECT_EQ(main_->OPD_Group, 3);
}

// Typed texts can change nothing in the statements: none of these signs in.
TEST_F(LoginFormSignIn, InjectionAttemptsAndWrongTextsAreInvalid)
{
    // Quotes and backslashes are compared as literal text. The doubled forms therefore differ from
    // the stored "pa'ss\word", and a leading blank makes a different name.
    const QList<QPair<QString, QString>> attempts{
        {"both", "\\' OR 1=1 -- "},  {"both", "' OR '1'='1"}, {"both' -- ", "anything"}, {"admin' -- ", ""},
        {"o'hara", "pa''ss\\word"},                   // the quote doubled is another password
        {"o'hara", "pa'ss\\\\word"},                  // so is the backslash doubled
        {" both", "both-pw"},                         // leading blanks stay part of the name
        {"both", "wrong"},           {"", "both-pw"}, // a password alone runs an attempt
    };
    for (const auto &[user, password] : attempts) {
        // Clearing per attempt checks each attempt's single box on its own.
        platform::MessageSeam::clear();
        EXPECT_EQ(signIn(user, password), 0) << user.toStdString() << " / " << password.toStdString();
        EXPECT_EQ(messages(), QStringList{"Invalid user or password"});
        // The window stays open with the texts as typed.
        EXPECT_EQ(login_->TxtUser->text(), user);
        EXPECT_EQ(login_->txtPassword->text(), password);
    }
    // Invalid attempts leave loginuser empty, unlike refusals, which store it.
    EXPECT_TRUE(main_->loginuser.isEmpty());
    EXPECT_FALSE(main_->OPD_Permission || main_->IPD_Permission);
    EXPECT_FALSE(tabShown(main_->cxTabSheet3) || tabShown(main_->cxTabSheet4));

    // A corrected second attempt signs in.
    platform::MessageSeam::clear();
    // The same window, with the texts corrected, signs in with 1.
    EXPECT_EQ(signIn("o'hara", "pa'ss\\word"), 1);
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(LoginFormSignIn, InvalidSignInRestoresTheDefaultCursor)
{
    // Two override cursors are stacked. Afterwards none remains, so an invalid attempt removes
    // every stacked override, not just one.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QApplication::setOverrideCursor(Qt::BusyCursor);
    EXPECT_EQ(signIn("nosuchuser", "x"), 0);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// cc counts the levels above 1 over all rows of the group; NULL without rows.
TEST_F(LoginFormSignIn, PermissionStatementsCountTheLevelsAboveOne)
{
    // A null cc QVariant means the column is expected to be SQL NULL.
    struct Count {
        platform::DbQuery *query;
        int group;
        QVariant cc;
    };
    // The values feed SignInOutcome. For example, inpatient group 3 gives cc 1 while outpatient
    // group 3 gives 0, which makes ipdonly an inpatient-only user.
    const QList<Count> counts{
        {main_->QryOPDPermission, 1, 2},          {main_->QryOPDPermission, 2, 1},
        {main_->QryOPDPermission, 3, 0},          {main_->QryOPDPermission, 4, 0},
        {main_->QryOPDPermission, 9, QVariant()}, {main_->QryIPDPermission, 1, 1},
        {main_->QryIPDPermission, 2, 0},          {main_->QryIPDPermission, 3, 1},
        {main_->QryIPDPermission, 4, 0},          {main_->QryIPDPermission, 9, QVariant()},
    };
    for (const Count &c : counts) {
        // Each case binds :groupid and reopens the same query object.
        c.query->setParam("groupid", c.group);
        c.query->open();
        // An aggregate without GROUP BY returns one row even when no rows match, so group 9 still
        // has a record, holding NULL.
        ASSERT_EQ(c.query->recordCount(), 1);
        if (c.cc.isNull())
            EXPECT_TRUE(c.query->isNull("cc")) << c.group;
        else
            EXPECT_EQ(c.query->asInteger("cc"), c.cc.toInt()) << c.group;
    }
}

} // namespace
