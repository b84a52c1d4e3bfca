// Audit rows: one insert per call into the kind's own table, with the user,
// the action, the detail, the local time and the workstation's address, under
// both code pages of a Thai workstation.

#include "record_tab_fixture.h"

#include "platform/system/errors.h"
#include "platform/system/workstation_address.h"
#include "tests/support/code_page_param.h"

#include <QDateTime>

namespace {

class WriteLog : public AtCodePage<RecordTab> {};

QDateTime stored(const QString &text)
{
    return QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

} // namespace

TEST_P(WriteLog, EachCallWritesOneRowOfItsKind)
{
    main_->loginuser = QStringLiteral("สมศรี");
    const QDateTime before = QDateTime::currentDateTime().addMSecs(-1);
    main_->Write_Log(RecordKind::OPD, QStringLiteral("Search"), QStringLiteral("ปีเตอร์ O'Brien (000123456)"));
    main_->Write_Log(RecordKind::OPD, QStringLiteral("View"), QStringLiteral("hn: a\\'b vn: josé 😀"));
    main_->Write_Log(RecordKind::IPD, QStringLiteral("View"), QStringLiteral("an: 6100001"));
    const QDateTime after = QDateTime::currentDateTime().addMSecs(1);

    const QString address = platform::workstationAddress();
    EXPECT_EQ(auditRows(RecordKind::OPD),
              (QList<QStringList>{{"สมศรี", "W", "QVZPrint", "Search", "ปีเตอร์ O'Brien (000123456)", address},
                                  // What the tis620 table cannot hold arrives as its look-alike.
                                  {"สมศรี", "W", "QVZPrint", "View", "hn: a\\'b vn: jose ?", address}}));
    EXPECT_EQ(auditRows(RecordKind::IPD),
              (QList<QStringList>{{"สมศรี", "W", "QVZPrint", "View", "an: 6100001", address}}));

    // The local time of each row, to the millisecond.
    const QList<QStringList> times = db().rows(
        QStringLiteral("select date_format(ldate, '%Y-%m-%d %H:%i:%s.%f') from tb_opd_logfile order by id"));
    ASSERT_EQ(times.size(), 2);
    for (const QStringList &t : times) {
        const QDateTime at = stored(t[0].left(23));
        EXPECT_TRUE(at.isValid()) << t[0].toStdString();
        EXPECT_LE(before, at);
        EXPECT_LE(at, after);
    }
    EXPECT_LE(stored(times[0][0].left(23)), stored(times[1][0].left(23)));
}

INSTANTIATE_TEST_SUITE_P(CodePages, WriteLog, thaiCodePages(), codePageName);

// With nobody signed in the row carries an empty user name, not NULL.
TEST_F(RecordTab, AuditRowWithNobodySignedIn)
{
    main_->loginuser.clear();
    main_->Write_Log(RecordKind::IPD, QStringLiteral("Search"), QString());
    EXPECT_EQ(
        db().rows(QStringLiteral("select username is null, username, details is null from tb_ipd_logfile")),
        (QList<QStringList>{{"0", "", "0"}}));
}

TEST_F(RecordTab, AFailedAuditInsertRaises)
{
    db().exec(QStringLiteral("rename table tb_opd_logfile to tb_opd_logfile_away"));
    EXPECT_THROW(main_->Write_Log(RecordKind::OPD, QStringLiteral("View"), QStringLiteral("x")),
                 platform::DatabaseError);
    db().exec(QStringLiteral("rename table tb_opd_logfile_away to tb_opd_logfile"));
    EXPECT_TRUE(auditRows(RecordKind::OPD).isEmpty());
}
