#pragma once
// A main window signed in on a MariaDB server of the test's own, for tests
// that drop, restart or stop the server under it. Works in a folder of its
// own (the document files go to the current folder); both tabs shown.

#include "main_window_tab.h"

#include "platform/widgets/pdf_viewer.h"
#include "tests/gui/gui_wait.h"
#include "tests/support/private_server.h"
#include "tests/support/test_database.h"

#include <memory>

class PrivateServerTab : public MainWindowTab {
protected:
    void SetUp() override
    {
        server_ = std::make_unique<testsupport::PrivateServer>();
        db_ = std::make_unique<testsupport::TestDatabase>(server_->dir());
        openMainWindow(*db_);
    }
    void TearDown() override
    {
        closeMainWindow();
        db_.reset();
        server_.reset();
    }

    void searchHN(const QString &typed = QStringLiteral("123")) { MainWindowTab::searchHN(typed); }
    void searchAN(const QString &typed = QStringLiteral("6100001")) { MainWindowTab::searchAN(typed); }

    int auditCount(const QString &table) const
    {
        return db_->rows(QStringLiteral("select count(*) from %1").arg(table))[0][0].toInt();
    }
    // True once the server has no connection of the program's login left.
    bool programLinkGone() const
    {
        return db_->rows(QStringLiteral("select count(*) from information_schema.processlist "
                                        "where user = '%1'")
                             .arg(db_->user()))[0][0]
            == QLatin1String("0");
    }

    std::unique_ptr<testsupport::PrivateServer> server_;
    std::unique_ptr<testsupport::TestDatabase> db_;
};
