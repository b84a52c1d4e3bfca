// A MySQL server (8.0.24 and later) closes the program's link after a night
// of no use and says so with error 4031 (here a proxy in front of the test
// server plays that server): the next search shows its document with exactly
// its audit rows and no box, as after any dropped link.

#include "record_tab_fixture.h"

#include "tests/support/server_proxy.h"

class IdleCloseSearch : public RecordTab {};

TEST_F(IdleCloseSearch, NextSearchWorksAfterMySqlClosedTheIdleLink)
{
    testsupport::ServerProxy proxy(db().port(), testsupport::ServerProxy::Greeting::MySql8);
    main_->MySQLConnection->setPort(proxy.port());
    searchHN(QStringLiteral("123"));
    ASSERT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();
    ASSERT_GT(main_->PDFOPD->pageCount(), 0);
    ASSERT_EQ(proxy.disconnectIdleClients(), 1);

    main_->PDFOPD->clear(); // what it shows next is this search's document
    const qsizetype before = auditRows(RecordKind::OPD).size();
    searchHN(QStringLiteral("123"));
    EXPECT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();
    EXPECT_EQ(main_->QryOPD->recordCount(), 5);
    EXPECT_GT(main_->PDFOPD->pageCount(), 0);
    EXPECT_EQ(auditRows(RecordKind::OPD).size() - before, 2);
    EXPECT_TRUE(main_->MySQLConnection->isConnected());
}
