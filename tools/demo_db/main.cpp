// qvz_demo_db: creates a small demo record database (dropping it first):
// the schema, demo patients, admissions and users, and scanned documents drawn
// as PDFs. Optionally creates the restricted login the program uses and
// writes the program's settings file for it.
//
//   qvz_demo_db --host H --port P --user U --password W [--database rarire5]
//               [--schema tests/db/schema.sql] [--data demo_data.sql]
//               [--app-user scan --app-password PW] [--write-ini PATH/RUVEDI.ini]

#include "admin_link.h"
#include "scan_form.h"

#include "config/settings_file.h"
#include "platform/system/codepage.h"
#include "platform/system/errors.h"

#include <QCommandLineParser>
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>

#include <cstdio>
#include <stdexcept>

namespace {

// Parsed command-line values; port defaults to 3306, the others are empty until parse fills them.
struct Options {
    QString host, user, password, database, schema, data, appUser, appPassword, iniPath;
    int port = 3306;
};

[[noreturn]] void usageError(const QString &text)
{
    throw std::runtime_error(text.toStdString());
}

// Reads and checks the options, throwing std::runtime_error on bad input. parser.process handles
// --help itself before any checks run.
Options parse(const QCoreApplication &app)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Creates the demo record database."));
    parser.addHelpOption();
    const QList<QCommandLineOption> options = {
        {"host", "Server host.", "host", "127.0.0.1"},
        {"port", "Server port.", "port", "3306"},
        {"user", "Admin user that may create databases and users.", "user"},
        {"password", "Admin password.", "password"},
        {"database", "Database to (re)create.", "name", "rarire5"},
        {"schema", "Schema file.", "file", QStringLiteral(QVZ_DEMO_SCHEMA)},
        {"data", "Demo rows file.", "file", QStringLiteral(QVZ_DEMO_DATA)},
        {"app-user", "Login to create for the program (read records, add audit rows).", "user"},
        {"app-password", "Password of that login.", "password"},
        {"write-ini", "Write the program's settings file here.", "file"},
    };
    parser.addOptions(options);
    parser.process(app);

    Options o;
    o.host = parser.value("host");
    bool ok = false;
    o.port = parser.value("port").toInt(&ok);
    // Rejects "abc", "0" and "70000"; toInt leaves ok false for text that is not a number.
    if (!ok || o.port <= 0 || o.port > 65535)
        usageError(QStringLiteral("--port must be a port number"));
    o.user = parser.value("user");
    if (o.user.isEmpty())
        usageError(QStringLiteral("--user is required"));
    o.password = parser.value("password");
    o.database = parser.value("database");
    o.schema = parser.value("schema");
    o.data = parser.value("data");
    o.appUser = parser.value("app-user");
    o.appPassword = parser.value("app-password");
    o.iniPath = parser.value("write-ini");

    // Names go into statements as identifiers: keep them plain.
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z0-9_]{1,64}$"));
    // Allows 1 to 64 letters, digits or underscores; an empty --app-user skips its check and means
    // no login is made.
    if (!plainName.match(o.database).hasMatch())
        usageError(QStringLiteral("--database: letters, digits and _ only"));
    if (!o.appUser.isEmpty() && !plainName.match(o.appUser).hasMatch())
        usageError(QStringLiteral("--app-user: letters, digits and _ only"));
    return o;
}

// Returns the whole file as raw bytes; a missing or unreadable file stops the run.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        usageError(QStringLiteral("cannot read ") + path);
    return f.readAll();
}

// "2024-01-10" -> "10/01/2567" (Buddhist era); empty for no date.
QString thaiDate(const QString &isoDate)
{
    // Without exactly three parts, or with a year that is zero or not a number, the result is
    // empty: "" and "0000-00-00" both give no date.
    const QStringList parts = isoDate.split(QLatin1Char('-'));
    if (parts.size() != 3 || parts[0].toInt() == 0)
        return QString();
    return parts[2] + QLatin1Char('/') + parts[1] + QLatin1Char('/')
        + QString::number(parts[0].toInt() + 543);
}

// Replaces every '@scan:<pages>' value with a drawn form. Each select gives:
// id, pages, type name, first name, last name, hn, key, date.
int drawScans(AdminLink &link, const QString &table, const QString &keyLabel, const QString &select)
{
    // Columns arrive by position, so each select must list them in the order given above.
    const QList<QStringList> rows = link.rows(select);
    for (const QStringList &r : rows) {
        ScanForm form;
        // The select strips the six characters of "@scan:", so "@scan:3" gives 3 pages; a missing
        // or non-numeric count gives 0 and is raised to 1.
        form.pages = qMax(1, r[1].toInt());
        form.documentType = r[2];
        form.patientName = r[3] + QLatin1Char(' ') + r[4];
        form.hn = r[5];
        form.keyLabel = keyLabel;
        form.keyValue = r[6];
        form.date = thaiDate(r[7]);
        const QByteArray pdf = drawScanForm(form);
        // The PDF goes in as a hex literal, so its binary bytes need no escaping; each row is
        // updated by its own statement.
        link.run(QStringLiteral("UPDATE %1 SET imagescan = 0x%2 WHERE id = %3")
                     .arg(table, QString::fromLatin1(pdf.toHex()), r[0]));
    }
    // Counts rows found, one drawn form each.
    return int(rows.size());
}

// Creates the program's login with read access to the whole database and insert access only to the
// two log tables.
void createAppUser(AdminLink &link, const Options &o)
{
    const QString pw = link.literal(o.appPassword);
    QString sql;
    // MySQL treats the two host names as separate accounts, so both get the same password and
    // grants; dropping each first lets a rerun succeed.
    for (const char *from : {"127.0.0.1", "localhost"}) {
        const QString account = QStringLiteral("'%1'@'%2'").arg(o.appUser, QLatin1String(from));
        sql += QStringLiteral("DROP USER IF EXISTS %1; CREATE USER %1 IDENTIFIED BY %2; "
                              "GRANT SELECT ON `%3`.* TO %1; "
                              "GRANT INSERT ON `%3`.tb_opd_logfile TO %1; "
                              "GRANT INSERT ON `%3`.tb_ipd_logfile TO %1; ")
                   .arg(account, pw, o.database);
    }
    // All eight statements go to the server in one multi-statement call.
    link.run(sql);
}

void run(const Options &o)
{
    AdminLink link(o.host, o.port, o.user, o.password);
    // Drops any existing database of that name with all its data. The session sql_mode also
    // applies to the schema and data files run next, and USE makes their unqualified table names
    // refer to the new database.
    link.run(QStringLiteral("SET SESSION sql_mode = ''; DROP DATABASE IF EXISTS `%1`; "
                            "CREATE DATABASE `%1` CHARACTER SET tis620; USE `%1`")
                 .arg(o.database));
    // Order matters: tables must exist before rows are loaded, and rows must exist before their
    // scan markers can be drawn.
    link.run(readFile(o.schema));
    link.run(readFile(o.data));

    // Outpatient rows are joined to their visit on vn, hn and document type; the visit's dater
    // supplies the form date.
    int scans = drawScans(
        link, QStringLiteral("tb_opd_detail"), QStringLiteral("VN"),
        QStringLiteral("SELECT d.id, SUBSTRING(d.imagescan, 7), t.DocTypeName, o.firstname, o.lastname, "
                       "o.hn, o.vn, o.dater FROM tb_opd_detail d "
                       "JOIN tb_opd o ON o.vn = d.vn AND o.hn = d.hn AND o.doctype_id = d.doctype_id "
                       "LEFT JOIN tb_opd_doctype t ON t.doctype_id = d.doctype_id "
                       "WHERE d.imagescan LIKE '@scan:%'"));
    // Inpatient rows pass an empty date, so thaiDate returns empty and the form prints "-".
    scans += drawScans(
        link, QStringLiteral("tb_ipd_doctype_detail"), QStringLiteral("AN"),
        QStringLiteral("SELECT d.id, SUBSTRING(d.imagescan, 7), t.DoctypeName, i.firstname, i.lastname, "
                       "i.hn, i.an, '' FROM tb_ipd_doctype_detail d "
                       "JOIN tb_ipd i ON i.an = d.an AND i.doctype = d.doctype "
                       "LEFT JOIN tb_ipd_doctype t ON t.DocID = d.doctype "
                       "WHERE d.imagescan LIKE '@scan:%'"));

    if (!o.appUser.isEmpty())
        createAppUser(link, o);

    if (!o.iniPath.isEmpty()) {
        // Points the settings writer at the given path before writing.
        settings::setSettingsFilePathForTesting(o.iniPath);
        const bool app = !o.appUser.isEmpty();
        // When a program login was made, the file holds its credentials rather than the admin's.
        settings::write({o.host, o.database, app ? o.appUser : o.user, app ? o.appPassword : o.password,
                         QString::number(o.port)});
    }

    // One row of four values: distinct patients, visits, distinct admissions and inpatient rows.
    const QList<QStringList> counts = link.rows(
        QStringLiteral("SELECT (SELECT COUNT(DISTINCT hn) FROM tb_opd), (SELECT COUNT(*) FROM tb_opd), "
                       "(SELECT COUNT(DISTINCT an) FROM tb_ipd), (SELECT COUNT(*) FROM tb_ipd)"));
    std::printf("Demo database \"%s\" on %s:%d: %s patients with %s outpatient documents, "
                "%s admissions with %s inpatient documents, %d scans drawn.\n",
                qPrintable(o.database), qPrintable(o.host), o.port, qPrintable(counts[0][0]),
                qPrintable(counts[0][1]), qPrintable(counts[0][2]), qPrintable(counts[0][3]), scans);
    std::printf("HNs to try on the OPD tab (type the short form, then Enter):\n"
                "  101    -> 0000101    4 visits: one undated, one without a scan (click it)\n"
                "  1234   -> 00001234   an HN of 8 digits, a 3-page scan\n"
                "  45678  -> 000045678\n"
                "  202    -> 0000202    a quote in the patient's name\n"
                "ANs to try on the IPD tab: 6700001, 6700002 (one type without a scan)\n\n");
    std::printf("Demo users (user / password: what they see):\n"
                "  doctor    / doctor1234 : OPD and IPD\n"
                "  opdnurse  / opd1234    : OPD only\n"
                "  wardnurse / ward1234   : IPD only\n"
                "  guest     / guest1234  : no permission (sign-in refused)\n");
    if (!o.appUser.isEmpty())
        std::printf("\nProgram login: %s (reads records, adds audit rows)\n", qPrintable(o.appUser));
    if (!o.iniPath.isEmpty())
        std::printf("Settings file written: %s\n", qPrintable(o.iniPath));
}

} // namespace

// Exit status is 0 on success and 1 on any caught failure, with the message on stderr.
int main(int argc, char **argv)
{
    // Fonts for the drawn forms need a GUI application, but no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Must exist before parse and before any drawing; an already set QT_QPA_PLATFORM is left
    // alone.
    QGuiApplication app(argc, argv);
    platform::initAnsiCodePageFromLocale();
    try {
        run(parse(app));
    } catch (const platform::AppError &e) {
        std::fprintf(stderr, "qvz_demo_db: %s\n", qPrintable(e.message()));
        return 1;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "qvz_demo_db: %s\n", e.what());
        return 1;
    }
    return 0;
}
