// The database server goes away while a user is signed in: a search while it
// is down reports the connection's error, empties its list and viewer, and the
// program goes on; once the server is back, the next search works, without
// a restart of the program and without saving the settings again. A server
// restarted between two searches costs the user nothing.

#include "record_tab_fixture.h"

#include "tests/support/private_server.h"

TEST(LostServer, SearchesReportItAndWorkAgainOnceTheServerIsBack)
{
    QTemporaryDir folder;
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
    testsupport::PrivateServer server;
    testsupport::TestDatabase db(server.dir());
    platform::MessageSeam::clear();

    TMainForm main;
    main.Timer1->stop();
    db.configure(*main.MySQLConnection);
    main.loginuser = QStringLiteral("doctor");
    main.setTabSheetVisible(main.cxTabSheet3, true);
    main.setTabSheetVisible(main.cxTabSheet4, true);
    main.show();

    auto searchHN = [&] {
        main.TxtHN->setText(QStringLiteral("123"));
        QTest::mouseClick(main.BtnHNSearch, Qt::LeftButton);
    };
    auto searchAN = [&] {
        main.TxtAN->setText(QStringLiteral("6100001"));
        QTest::mouseClick(main.BtnANSearch, Qt::LeftButton);
    };
    searchHN();
    searchAN();
    ASSERT_TRUE(platform::MessageSeam::texts().isEmpty());
    ASSERT_GT(main.PDFOPD->pageCount(), 0);
    ASSERT_GT(main.PDFIPD->pageCount(), 0);

    server.kill();
    for (const auto &search : {std::function<void()>(searchHN), std::function<void()>(searchAN)}) {
        platform::MessageSeam::clear();
        search();
        ASSERT_EQ(platform::MessageSeam::shown().size(), 1);
        EXPECT_EQ(platform::MessageSeam::shown()[0].kind, platform::BoxKind::Error);
        EXPECT_FALSE(platform::MessageSeam::texts()[0].isEmpty());
    }
    EXPECT_FALSE(main.QryOPD->isOpen());
    EXPECT_FALSE(main.QryIPD->isOpen());
    EXPECT_EQ(main.PDFOPD->pageCount(), 0);
    EXPECT_EQ(main.PDFIPD->pageCount(), 0);

    server.resume();
    platform::MessageSeam::clear();
    searchHN();
    searchAN();
    EXPECT_TRUE(platform::MessageSeam::texts().isEmpty())
        << platform::MessageSeam::texts().join('|').toStdString();
    EXPECT_EQ(main.QryOPD->recordCount(), 5);
    EXPECT_GT(main.PDFOPD->pageCount(), 0);
    EXPECT_GT(main.PDFIPD->pageCount(), 0);
    EXPECT_EQ(db.rows(QStringLiteral("select count(*) from tb_opd_logfile"))[0][0], QStringLiteral("4"));

    // Killed and back again while the connection sat open: the next search
    // on each tab connects anew at once, with no error first.
    server.kill();
    server.resume();
    platform::MessageSeam::clear();
    main.PDFOPD->clear();
    main.PDFIPD->clear();
    searchHN();
    searchAN();
    EXPECT_TRUE(platform::MessageSeam::texts().isEmpty())
        << platform::MessageSeam::texts().join('|').toStdString();
    EXPECT_GT(main.PDFOPD->pageCount(), 0);
    EXPECT_GT(main.PDFIPD->pageCount(), 0);
    EXPECT_EQ(db.rows(QStringLiteral("select count(*) from tb_opd_logfile"))[0][0], QStringLiteral("6"));
    EXPECT_EQ(db.rows(QStringLiteral("select count(*) from tb_ipd_logfile"))[0][0], QStringLiteral("6"));

    QDir::setCurrent(previous);
}
