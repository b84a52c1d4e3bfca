// The server drops the program's connection behind its back (past the
// server's wait_timeout, or a restart): the next search on either tab, a
// click on a list row and a sign-in connect anew and work at once, with
// exactly their audit rows and no box.

#include "private_server_tab.h"

#include "forms/login/login_form.h"

#include <functional>

class DroppedLink : public PrivateServerTab {};

TEST_F(DroppedLink, SearchesAndRowClicksWorkAfterTheServerDroppedTheLink)
{
    // Before the program connects: a session takes the value when it starts.
    db_->exec(QStringLiteral("SET GLOBAL wait_timeout = 1"));
    searchHN();
    searchAN();
    ASSERT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();
    ASSERT_EQ(main_->QryOPD->recordCount(), 5);
    ASSERT_EQ(main_->QryIPD->recordCount(), 3);

    const struct {
        const char *what;
        std::function<void()> act;
        const char *auditTable;
        int auditRows;
        platform::PdfViewer *viewer;
    } cases[] = {
        {"outpatient search", [&] { searchHN(); }, "tb_opd_logfile", 2, main_->PDFOPD},
        {"outpatient row click", [&] { clickRow(main_->cxGrid1, 2); }, "tb_opd_logfile", 1, main_->PDFOPD},
        {"inpatient search", [&] { searchAN(); }, "tb_ipd_logfile", 2, main_->PDFIPD},
        {"inpatient row click", [&] { clickRow(main_->cxGrid2, 1); }, "tb_ipd_logfile", 1, main_->PDFIPD},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(waitUntil([&] { return programLinkGone(); }, 30000));
        platform::MessageSeam::clear();
        c.viewer->clear(); // what it shows next is this action's document
        const int before = auditCount(QString::fromLatin1(c.auditTable));
        c.act();
        EXPECT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();
        EXPECT_GT(c.viewer->pageCount(), 0);
        EXPECT_EQ(auditCount(QString::fromLatin1(c.auditTable)) - before, c.auditRows);
        // Both lists stay as they were: a fresh link costs no rows.
        EXPECT_EQ(main_->QryOPD->recordCount(), 5);
        EXPECT_EQ(main_->QryIPD->recordCount(), 3);
    }
}

// A sign-in window left open while the server restarts: the next OK signs
// the user in.
TEST_F(DroppedLink, SignInWorksAfterARestart)
{
    main_->MySQLConnection->open(); // as the start-up sequence leaves it
    TLoginForm login;
    server_->kill();
    server_->resume();
    login.TxtUser->setText(QStringLiteral("both"));
    login.txtPassword->setText(QStringLiteral("both-pw"));
    QTest::mouseClick(login.BtnOK, Qt::LeftButton);
    EXPECT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();
    EXPECT_EQ(login.result(), 1);
    EXPECT_EQ(main_->loginuser, QStringLiteral("both"));
}
