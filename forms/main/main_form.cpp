#include "forms/main/main_form.h"

#include "config/settings_file.h"
#include "platform/database/database.h"
#include "platform/system/errors.h"
#include "platform/widgets/data_grid.h"
#include "platform/widgets/guarded_connect.h"
#include "platform/widgets/pdf_viewer.h"
#include "platform/widgets/query_table_model.h"

#include <QPushButton>
#include <QTimer>

TMainForm *MainForm = nullptr;

TMainForm &requireMainForm()
{
    if (!MainForm)
        throw platform::AppError(QStringLiteral("EAccessViolation"),
                                 QStringLiteral("The main window does not exist."));
    return *MainForm;
}

namespace {

const QColor selectedRowColour(0xFF, 0xA0, 0x7A); // light salmon

} // namespace

TMainForm::TMainForm(QWidget *parent) : QMainWindow(parent)
{
    MainForm = this;
    try {
        createComponents();
    } catch (...) {
        // The half-built window goes with the QMainWindow base; the global
        // must not point at it.
        MainForm = nullptr;
        throw;
    }
    createDataComponents();
    createTabVisibility();

    // Runs the deferred start-up once, about a second after creation.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);

    cxGrid1->setCustomDrawCell([this](platform::DataGrid *sender, platform::GridCanvas &canvas,
                                      const platform::GridCellViewInfo &viewInfo, bool &done) {
        cxGrid1DBTableView1CustomDrawCell(sender, canvas, viewInfo, done);
    });
    platform::guardedConnect(cxButton2, &QPushButton::clicked, this, &TMainForm::cxButton2Click);
    platform::guardedConnect(Timer1, &QTimer::timeout, this, &TMainForm::Timer1Timer);
    platform::guardedConnect(BtnDB, &QPushButton::clicked, this, &TMainForm::BtnDBClick);
    connectRecordHandlers();
    Timer1->start();
}

TMainForm::~TMainForm()
{
    if (MainForm == this)
        MainForm = nullptr;
    Timer1->stop();
    // Views first (they read the lists), then the lists, the queries and
    // last the connection that the queries run on.
    delete takeCentralWidget();
    delete DsOPD;
    delete DsIPD;
    for (platform::DbQuery *query :
         {QryOPD, QryIPD, QryDetail, QryIPDDetail, QryOPDPermission, QryIPDPermission, QryOPDLog, QryIPDLog})
        delete query;
    delete MySQLConnection;
}

void TMainForm::Read_INIFile()
{
    settings::readInto(AppConfig);
}

void TMainForm::cxButton2Click()
{
    close();
}

void TMainForm::cxGrid1DBTableView1CustomDrawCell(platform::DataGrid *Sender, platform::GridCanvas &ACanvas,
                                                  const platform::GridCellViewInfo &AViewInfo, bool &ADone)
{
    Q_UNUSED(Sender);
    Q_UNUSED(ADone); // left unset: the grid draws the cell with this brush
    ACanvas.brush = QBrush(AViewInfo.selected ? selectedRowColour : QColor(Qt::white));
}
