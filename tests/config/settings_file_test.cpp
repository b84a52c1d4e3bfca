/*
 * Tests the settings layer that reads RUVEDI.ini into a TConfig's fixed-size ANSI slots and writes
 * ConnectionValues back into the SECURITY section. Before each test the fixture points the
 * settings path into a fresh temporary folder. Afterwards it clears that override and the
 * write-failure hook, and sets the ANSI code page to 65001, so a test that switches to 874 or
 * forces a failure cannot affect the next. Helpers read and write raw file bytes and permission
 * bits, so results are checked on disk and not only through readInto.
 */
#include "config/settings_file.h"

#include "config/password_codec.h"
#include "platform/system/codepage.h"
#include "platform/system/errors.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        // An ASSERT in SetUp stops the test before its body if the temporary folder could not be
        // made.
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("RUVEDI.ini"));
        settings::setSettingsFilePathForTesting(path);
    }
    void TearDown() override
    {
        settings::setSettingsFilePathForTesting(QString());
        settings::failWriteAtKeyForTesting(QString());
        platform::setAnsiCodePage(65001);
    }

    QByteArray fileBytes() const
    {
        QFile f(path);
        // A missing or unreadable file reads as empty bytes, not as a failure.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void writeFileBytes(const QByteArray &bytes) const
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    unsigned fileMode() const
    {
        struct stat st {};
        // Only the permission bits are kept. A result of 0 means stat failed, which no expected
        // mode equals.
        return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & 0777) : 0;
    }
    static TConfig read()
    {
        // A fresh record per call, so nothing from an earlier read can carry into the result.
        TConfig config;
        settings::readInto(config);
        return config;
    }

    QTemporaryDir dir;
    QString path;
};

// The order is server, database, user name, password, port; the non-ASCII values exercise
// conversion to CP874.
const settings::ConnectionValues thaiValues{QStringLiteral("db.hospital.local"), QStringLiteral("ฐานข้อมูล"),
                                            QStringLiteral("สมชาย"), QStringLiteral("รหัสผ่าน1"),
                                            QStringLiteral("3306")};

} // namespace

TEST_F(SettingsFile, PathIsBesideTheProgram)
{
    // With the override cleared, the default path is used.
    settings::setSettingsFilePathForTesting(QString());
    EXPECT_EQ(settings::settingsFilePath(),
              QCoreApplication::applicationDirPath() + QStringLiteral("/RUVEDI.ini"));
}

TEST_F(SettingsFile, NoFileReadsEveryslotEmpty)
{
    TConfig config;
    // The slots are preset to "old", so an empty result proves that readInto clears slots for keys
    // the file lacks.
    for (AnsiSlot *slot :
         {&config.DB_SERVER, &config.DB_NAME, &config.USERNAME, &config.PASSWORD, &config.DB_PORT})
        slot->assign(QStringLiteral("old"));
    settings::readInto(config);
    for (AnsiSlot *slot : {&config.DB_SERVER, &config.DB_NAME, &config.USERNAME, &config.PASSWORD,
                           &config.DB_PORT, &config.charset_his})
        EXPECT_TRUE(slot->isEmpty());
    EXPECT_FALSE(QFile::exists(path)); // reading never creates the file
}

TEST_F(SettingsFile, WriteThenReadGivesTheValuesBackInCp874)
{
    platform::setAnsiCodePage(874);
    settings::write(thaiValues);

    // The file is UTF-8 whatever the code page, and the password is stored only in its encoded
    // form.
    const QByteArray expected = QByteArrayLiteral("[SECURITY]\n") + "DB_SERVER=db.hospital.local\n"
        + "DB_NAME=" + thaiValues.database.toUtf8() + "\n" + "USERNAME=" + thaiValues.username.toUtf8() + "\n"
        + "PASSWORD=" + settings::encodePassword(thaiValues.password).toLatin1() + "\n" + "DB_PORT=3306\n";
    EXPECT_EQ(fileBytes(), expected); // UTF-8 without a mark, keys in order

    const TConfig config = read();
    EXPECT_EQ(config.DB_SERVER.text(), thaiValues.server);
    EXPECT_EQ(config.DB_NAME.text(), thaiValues.database);
    EXPECT_EQ(config.USERNAME.text(), thaiValues.username);
    EXPECT_EQ(config.PASSWORD.text(), thaiValues.password);
    // The slot holds CP874 bytes, and text() converts them back.
    EXPECT_EQ(config.PASSWORD.raw(), platform::toAnsi(thaiValues.password, 874));
    EXPECT_EQ(config.DB_PORT.text(), thaiValues.port);
    EXPECT_TRUE(config.charset_his.isEmpty());

    // A second read of the unchanged file gives the same record.
    const TConfig again = read();
    EXPECT_EQ(again.DB_NAME.raw(), config.DB_NAME.raw());
    EXPECT_EQ(again.PASSWORD.raw(), config.PASSWORD.raw());
}

TEST_F(SettingsFile, ValuesAreWrittenAsTypedAndCutOnlyInTheSlot)
{
    platform::setAnsiCodePage(874);
    // Three Thai characters and 57 x's make 60 characters, one byte each in CP874.
    const QString longName = QStringLiteral("ฐาน") + QString(57, QLatin1Char('x')); // 60 bytes in CP874
    settings::write(
        {QStringLiteral("  host  "), longName, QStringLiteral("café中"), QString(), QStringLiteral(" 3306")});

    const QByteArray bytes = fileBytes();
    EXPECT_TRUE(bytes.contains("\nDB_SERVER=  host  \n"));
    EXPECT_TRUE(bytes.contains("\nDB_NAME=" + longName.toUtf8() + "\n"));
    EXPECT_TRUE(bytes.contains("\nUSERNAME=" + QStringLiteral("café中").toUtf8() + "\n"));
    EXPECT_TRUE(bytes.contains("\nPASSWORD=\n"));
    EXPECT_TRUE(bytes.contains("\nDB_PORT= 3306\n"));

    const TConfig config = read();
    // The 50-byte slot cuts the name to its first 50 characters, while the file kept all 60.
    EXPECT_EQ(config.DB_NAME.length, 50);
    EXPECT_EQ(config.DB_NAME.text(), longName.left(50));
    // The test expects é to arrive as e, and 中, which CP874 lacks, as ?.
    EXPECT_EQ(config.USERNAME.text(), QStringLiteral("cafe?"));
    EXPECT_TRUE(config.PASSWORD.isEmpty());
    // The INI layer trims blanks around values when reading.
    EXPECT_EQ(config.DB_SERVER.text(), QStringLiteral("host"));
    EXPECT_EQ(config.DB_PORT.text(), QStringLiteral("3306"));
}

TEST_F(SettingsFile, RefusedWriteStopsAtThatKey)
{
    const settings::ConnectionValues oldValues{QStringLiteral("old-host"), QStringLiteral("old_db"),
                                               QStringLiteral("old_user"), QStringLiteral("old_pw"),
                                               QStringLiteral("1111")};
    settings::write(oldValues);
    // Keys are written in order, so failing at DB_NAME leaves DB_SERVER already changed and every
    // later key untouched, as the reads below check.
    settings::failWriteAtKeyForTesting(QStringLiteral("DB_NAME"));
    try {
        settings::write({QStringLiteral("new-host"), QStringLiteral("new_db"), QStringLiteral("new_user"),
                         QStringLiteral("new_pw"), QStringLiteral("2222")});
        FAIL() << "write did not raise";
    } catch (const platform::IniFileError &e) {
        EXPECT_EQ(e.className(), QStringLiteral("EIniFileException"));
        EXPECT_EQ(e.message(), QStringLiteral("Unable to write to ") + path);
    }
    const TConfig config = read();
    EXPECT_EQ(config.DB_SERVER.text(), QStringLiteral("new-host"));
    EXPECT_EQ(config.DB_NAME.text(), QStringLiteral("old_db"));
    EXPECT_EQ(config.USERNAME.text(), QStringLiteral("old_user"));
    EXPECT_EQ(config.PASSWORD.text(), QStringLiteral("old_pw"));
    EXPECT_EQ(config.DB_PORT.text(), QStringLiteral("1111"));
}

TEST_F(SettingsFile, WriteIntoAMissingFolderRaisesAndCreatesNothing)
{
    const QString missing = dir.filePath(QStringLiteral("no-such-folder/RUVEDI.ini"));
    settings::setSettingsFilePathForTesting(missing);
    try {
        settings::write(thaiValues);
        FAIL() << "write did not raise";
    } catch (const platform::IniFileError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Unable to write to ") + missing);
    }
    // Neither the folder nor a temporary file is created.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

TEST_F(SettingsFile, FileIsOwnerOnlyAfterAWrite)
{
    settings::write(thaiValues);
    EXPECT_EQ(fileMode(), 0600u);

    // The mode is loosened by hand to show that a later write brings it back to 0600.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0644), 0);
    settings::write(thaiValues);
    EXPECT_EQ(fileMode(), 0600u);
    // No temporary file is left beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{"RUVEDI.ini"});
}

TEST_F(SettingsFile, NamesMatchWithoutRegardToCaseAndOtherContentStays)
{
    // Lower- and mixed-case section and key names, plus an unrelated section that must survive the
    // rewrite.
    writeFileBytes("[other]\nkeep=1\n\n[security]\ndb_server=h1\nDb_Name=d1\nusername=u1\n"
                   "password="
                   + settings::encodePassword(QStringLiteral("p1")).toLatin1() + "\ndb_port=5\n");
    TConfig config = read();
    EXPECT_EQ(config.DB_SERVER.text(), QStringLiteral("h1"));
    EXPECT_EQ(config.DB_NAME.text(), QStringLiteral("d1"));
    EXPECT_EQ(config.USERNAME.text(), QStringLiteral("u1"));
    EXPECT_EQ(config.PASSWORD.text(), QStringLiteral("p1"));
    EXPECT_EQ(config.DB_PORT.text(), QStringLiteral("5"));

    settings::write({QStringLiteral("h2"), QStringLiteral("d2"), QStringLiteral("u2"), QStringLiteral("p2"),
                     QStringLiteral("6")});
    const QByteArray bytes = fileBytes();
    EXPECT_TRUE(bytes.contains("[other]\nkeep=1\n"));
    // The write updates the existing section and key in place instead of appending new copies.
    EXPECT_EQ(bytes.toLower().count("[security]"), 1);
    EXPECT_EQ(bytes.toLower().count("db_server="), 1);
    config = read();
    EXPECT_EQ(config.DB_SERVER.text(), QStringLiteral("h2"));
    EXPECT_EQ(config.PASSWORD.text(), QStringLiteral("p2"));
    EXPECT_EQ(config.DB_PORT.text(), QStringLiteral("6"));
}

// A hand-edited file with a key twice and the section repeated: the first
// occurrence of each key is the one read and the one written.
TEST_F(SettingsFile, ADuplicatedKeyIsReadAndWrittenAtItsFirstOccurrence)
{
    // By the first-occurrence rule, DB_SERVER and DB_NAME come from the first SECURITY section and
    // USERNAME only from the second. DB_PORT also comes from the second, because the DB_PORT in
    // OTHER does not count.
    writeFileBytes("[SECURITY]\nDB_SERVER=first\nDB_NAME=d1\nDB_SERVER=second\n"
                   "[OTHER]\nDB_PORT=9\n"
                   "[SECURITY]\nDB_NAME=d2\nUSERNAME=only-here\nDB_PORT=1\nDB_PORT=2\n");
    TConfig config = read();
    EXPECT_EQ(config.DB_SERVER.text(), QStringLiteral("first"));
    EXPECT_EQ(config.DB_NAME.text(), QStringLiteral("d1"));
    EXPECT_EQ(config.USERNAME.text(), QStringLiteral("only-here"));
    EXPECT_EQ(config.DB_PORT.text(), QStringLiteral("1"));

    settings::write(
        {QStringLiteral("h"), QStringLiteral("d"), QStringLiteral("u"), QString(), QStringLiteral("5")});
    // PASSWORD, absent everywhere, is added after the first section's last entry. USERNAME and the
    // first DB_PORT are replaced in the second section. DB_SERVER=second, DB_NAME=d2 and DB_PORT=2
    // stay, because they are not first occurrences.
    EXPECT_EQ(fileBytes(),
              QByteArray("[SECURITY]\nDB_SERVER=h\nDB_NAME=d\nDB_SERVER=second\n"
                         "PASSWORD=\n"
                         "[OTHER]\nDB_PORT=9\n"
                         "[SECURITY]\nDB_NAME=d2\nUSERNAME=u\nDB_PORT=5\nDB_PORT=2\n"));
    config = read();
    EXPECT_EQ(config.DB_SERVER.text(), QStringLiteral("h"));
    EXPECT_EQ(config.DB_NAME.text(), QStringLiteral("d"));
    EXPECT_EQ(config.USERNAME.text(), QStringLiteral("u"));
    EXPECT_EQ(config.DB_PORT.text(), QStringLiteral("5"));
}

TEST_F(SettingsFile, ReadsFilesInEveryEncodingTheOldSystemWrote)
{
    platform::setAnsiCodePage(874);
    const QString text =
        QStringLiteral("[SECURITY]\r\nDB_SERVER=เซิร์ฟเวอร์\r\nDB_NAME=his\r\nUSERNAME=สมชาย\r\n"
                       "PAETDZZY=kn79m6OduV7=\r\nUA_OZER=3664\r\n");
    // Built by hand: a byte-order mark, then each code unit with its low byte first. Every
    // character in this text is a single code unit.
    QByteArray utf16le("\xFF\xFE", 2);
    for (const QChar c : text) {
        utf16le.append(char(c.unicode() & 0xFF));
        utf16le.append(char(c.unicode() >> 8));
    }
    const struct {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"TIS-620 bytes", platform::toAnsi(text, 874)},
        {"UTF-8", text.toUtf8()},
        {"UTF-8 with mark", "\xEF\xBB\xBF" + text.toUtf8()},
        {"UTF-16LE with mark", utf16le},
    };
    for (const auto &c : cases) {
        writeFileBytes(c.bytes);
        const TConfig config = read();
        // Every encoding must yield the same values, the Thai text and the password included.
        EXPECT_EQ(config.DB_SERVER.text(), QStringLiteral("เซิร์ฟเวอร์")) << c.name;
        EXPECT_EQ(config.USERNAME.text(), QStringLiteral("สมชาย")) << c.name;
        EXPECT_EQ(config.PASSWORD.text(), QStringLiteral("รหัส")) << c.name;
        EXPECT_EQ(config.DB_PORT.text(), QStringLiteral("3306")) << c.name;
    }
}

TEST_F(SettingsFile, LineBreakInAValueCannotAddAKey)
{
    settings::write({QStringLiteral("host"), QStringLiteral("db"), QStringLiteral("u"), QStringLiteral("pw"),
                     QStringLiteral("3306\r\nDB_SERVER=elsewhere")});
    const TConfig config = read();
    EXPECT_EQ(config.DB_SERVER.text(), QStringLiteral("host"));
    // The line break comes back as two blanks, which keeps the would-be key inside DB_PORT's value
    // and leaves DB_SERVER unchanged.
    EXPECT_EQ(config.DB_PORT.text(), QStringLiteral("3306  DB_SERVER=elsewhere"));
}
