// The sign-in under the two code pages of a Thai workstation: TIS-620 (874),
// where the connection speaks tis620, and UTF-8 (65001), where it speaks
// utf8mb4 to tis620 tables.

#include "signin_fixture.h"

#include "tests/support/code_page_param.h"

class SignInCodePage : public AtCodePage<LoginFormSignIn> {};

TEST_P(SignInCodePage, ThaiUserSignsIn)
{
    EXPECT_EQ(signIn(QStringLiteral("สมศรี"), QStringLiteral("ศรี-pw")), 1);
    EXPECT_EQ(main_->loginuser, QStringLiteral("สมศรี"));
    EXPECT_TRUE(main_->OPD_Permission);
    EXPECT_TRUE(main_->IPD_Permission);
    EXPECT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();
}

// A character that the user tables cannot hold finds nobody; it is no error.
TEST_P(SignInCodePage, CharactersOutsideTheTablesFindNobody)
{
    for (const QString &user : {QStringLiteral("josé"), QStringLiteral("both😀"), QStringLiteral("สมศรี…")}) {
        SCOPED_TRACE(user.toStdString());
        platform::MessageSeam::clear();
        EXPECT_EQ(signIn(user, QStringLiteral("both-pw")), 0);
        EXPECT_EQ(messages(), QStringList{QStringLiteral("Invalid user or password")});
    }
}

INSTANTIATE_TEST_SUITE_P(CodePages, SignInCodePage, thaiCodePages(), codePageName);
