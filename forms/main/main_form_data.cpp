// The main window's database objects: the connection, every query with its
// statement, and the list models that the two grids show.

#include "forms/main/main_form.h"

#include "platform/database/database.h"
#include "platform/widgets/data_grid.h"
#include "platform/widgets/query_table_model.h"
#include "records/permission_statements.h"
#include "records/record_statements.h"

void TMainForm::createDataComponents()
{
    MySQLConnection = new platform::DbConnection(this);
    MySQLConnection->setObjectName(QStringLiteral("MySQLConnection"));
    // Defaults until the start-up applies the settings file.
    MySQLConnection->setServer(QStringLiteral("localhost"));
    MySQLConnection->setDatabase(QStringLiteral("rarire5"));
    MySQLConnection->setUsername(QStringLiteral("scan"));

    auto query = [this](const char *name) {
        auto *q = new platform::DbQuery(MySQLConnection, this);
        q->setObjectName(QString::fromLatin1(name));
        return q;
    };
    QryOPD = query("QryOPD");
    QryIPD = query("QryIPD");
    QryDetail = query("QryDetail");
    QryIPDDetail = query("QryIPDDetail");
    QryOPDPermission = query("QryOPDPermission");
    QryIPDPermission = query("QryIPDPermission");
    QryOPDLog = query("QryOPDLog");
    QryIPDLog = query("QryIPDLog");

    // Every fixed statement of the window; the document statements are made
    // for each row from the table it names (show_document.cpp).
    QryOPD->setSql(records::opdListSql());
    QryOPD->setDeclaredFields(records::opdListFields());
    QryIPD->setSql(records::ipdListSql());
    QryIPD->setDeclaredFields(records::ipdListFields());
    QryOPDPermission->setSql(records::opdPermissionSql());
    QryIPDPermission->setSql(records::ipdPermissionSql());
    QryOPDLog->setSql(records::logSql(RecordKind::OPD));
    QryIPDLog->setSql(records::logSql(RecordKind::IPD));

    DsOPD = new platform::QueryTableModel(QryOPD, this);
    DsOPD->setObjectName(QStringLiteral("DsOPD"));
    // No caption: the header shows the field's name.
    DsOPD->addColumn(QStringLiteral("visit"));
    cxGrid1->setDataSource(DsOPD);
    // As wide as the field's display size of 281 characters, far wider than
    // the list: it scrolls sideways.
    cxGrid1->setFixedColumnWidth(0, cxGrid1->fontMetrics().averageCharWidth() * 281 + 4);

    DsIPD = new platform::QueryTableModel(QryIPD, this);
    DsIPD->setObjectName(QStringLiteral("DsIPD"));
    DsIPD->addColumn(QStringLiteral("DoctypeName"), QStringLiteral("ประเภทเอกสาร"));
    cxGrid2->setDataSource(DsIPD);
    cxGrid2->setFixedColumnWidth(0, 150);
}
