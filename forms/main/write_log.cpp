// One audit row of a shown document.

#include "forms/main/main_form.h"

#include "platform/database/database.h"
#include "platform/system/workstation_address.h"

#include <QDateTime>

void TMainForm::Write_Log(RecordKind kind, const QString &action, const QString &detail)
{
    platform::DbQuery *log = partsOf(kind).log;
    log->setParam(QStringLiteral("username"), loginuser);
    log->setParam(QStringLiteral("action"), action);
    log->setParam(QStringLiteral("detail"), detail);
    // Read for each row: the two rows of a search carry two readings.
    log->setParam(QStringLiteral("idate"), QDateTime::currentDateTime());
    log->setParam(QStringLiteral("ipaddr"), platform::workstationAddress());
    log->execute();
}
