// The server stops answering while a user works (a hung server, a dead
// network link; here the server process is stopped): the search fails after
// the read time-out with a box that says so, both lists and viewers empty as
// after any lost connection, the window goes on, and once the server answers
// again the next search works.

#include "private_server_tab.h"

class SilentServerSearch : public PrivateServerTab {};

TEST_F(SilentServerSearch, ReportsTheTimeOutAndWorksOnceTheServerAnswers)
{
    main_->MySQLConnection->setReadTimeoutForTesting(2);
    searchHN();
    searchAN();
    ASSERT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();
    ASSERT_GT(main_->PDFOPD->pageCount(), 0);
    ASSERT_GT(main_->PDFIPD->pageCount(), 0);
    {
        testsupport::FrozenServer frozen(*server_);
        platform::MessageSeam::clear();
        searchHN();
        EXPECT_EQ(messages(),
                  QStringList{QStringLiteral("The database server did not answer within 2 seconds.")});
        EXPECT_FALSE(main_->MySQLConnection->isConnected());
        EXPECT_FALSE(main_->QryOPD->isOpen());
        EXPECT_FALSE(main_->QryIPD->isOpen());
        EXPECT_EQ(main_->PDFOPD->pageCount(), 0);
        EXPECT_EQ(main_->PDFIPD->pageCount(), 0);
        EXPECT_TRUE(main_->isVisible());
    }
    platform::MessageSeam::clear();
    searchHN();
    EXPECT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();
    EXPECT_EQ(main_->QryOPD->recordCount(), 5);
    EXPECT_GT(main_->PDFOPD->pageCount(), 0);
}
