// The database server goes away while a user is signed in: a search while it
// is down reports the connection's error, empties its list and viewer, and the
// program goes on; once the server is back, the next search works, without
// a restart of the program and without saving the settings again. A server
// restarted between two searches costs the user nothing.

#include "private_server_tab.h"

#include <functional>

class LostServer : public PrivateServerTab {};

TEST_F(LostServer, SearchesReportItAndWorkAgainOnceTheServerIsBack)
{
    auto searchHN = [this] { PrivateServerTab::searchHN(); };
    auto searchAN = [this] { PrivateServerTab::searchAN(); };
    searchHN();
    searchAN();
    ASSERT_TRUE(platform::MessageSeam::texts().isEmpty());
    ASSERT_GT(main_->PDFOPD->pageCount(), 0);
    ASSERT_GT(main_->PDFIPD->pageCount(), 0);

    server_->kill();
    for (const auto &search : {std::function<void()>(searchHN), std::function<void()>(searchAN)}) {
        platform::MessageSeam::clear();
        search();
        ASSERT_EQ(platform::MessageSeam::shown().size(), 1);
        EXPECT_EQ(platform::MessageSeam::shown()[0].kind, platform::BoxKind::Error);
        EXPECT_FALSE(platform::MessageSeam::texts()[0].isEmpty());
    }
    EXPECT_FALSE(main_->QryOPD->isOpen());
    EXPECT_FALSE(main_->QryIPD->isOpen());
    EXPECT_EQ(main_->PDFOPD->pageCount(), 0);
    EXPECT_EQ(main_->PDFIPD->pageCount(), 0);

    server_->resume();
    platform::MessageSeam::clear();
    searchHN();
    searchAN();
    EXPECT_TRUE(platform::MessageSeam::texts().isEmpty())
        << platform::MessageSeam::texts().join('|').toStdString();
    EXPECT_EQ(main_->QryOPD->recordCount(), 5);
    EXPECT_GT(main_->PDFOPD->pageCount(), 0);
    EXPECT_GT(main_->PDFIPD->pageCount(), 0);
    EXPECT_EQ(db_->rows(QStringLiteral("select count(*) from tb_opd_logfile"))[0][0], QStringLiteral("4"));

    // Killed and back again while the connection sat open: the next search
    // on each tab connects anew at once, with no error first.
    server_->kill();
    server_->resume();
    platform::MessageSeam::clear();
    main_->PDFOPD->clear();
    main_->PDFIPD->clear();
    searchHN();
    searchAN();
    EXPECT_TRUE(platform::MessageSeam::texts().isEmpty())
        << platform::MessageSeam::texts().join('|').toStdString();
    EXPECT_GT(main_->PDFOPD->pageCount(), 0);
    EXPECT_GT(main_->PDFIPD->pageCount(), 0);
    EXPECT_EQ(db_->rows(QStringLiteral("select count(*) from tb_opd_logfile"))[0][0], QStringLiteral("6"));
    EXPECT_EQ(db_->rows(QStringLiteral("select count(*) from tb_ipd_logfile"))[0][0], QStringLiteral("6"));
}
