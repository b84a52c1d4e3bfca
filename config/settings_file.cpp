#include "config/settings_file.h"

#include "config/ini_document.h"
#include "config/password_codec.h"
#include "platform/system/errors.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace settings {

namespace {

const QString sectionName = QStringLiteral("SECURITY");

QString &pathOverride()
{
    static QString path;
    return path;
}

QString &failingKey()
{
    static QString key;
    return key;
}

// A line break inside a value would end the line in the file and let the rest
// read as a key of its own, and a NUL would end the file for the reader, so
// each of them is written as a blank.
QString singleLine(QString value)
{
    for (QChar &c : value) {
        if (c == u'\r' || c == u'\n' || c == u'\0')
            c = u' ';
    }
    return value;
}

// Replaces one key's value in the file on disk. Anything that keeps the
// file from being read back whole or written raises, so that a failed write
// never loses the other keys.
void writeKey(const QString &path, const QString &key, const QString &value)
{
    const auto refused = [&path]() {
        return platform::IniFileError(QStringLiteral("Unable to write to ") + path);
    };
    if (!failingKey().isEmpty() && failingKey().compare(key, Qt::CaseInsensitive) == 0)
        throw refused();

    IniDocument document;
    if (document.load(path) == IniDocument::LoadResult::Unreadable)
        throw refused();
    document.setValue(sectionName, key, singleLine(value));
    if (!document.save(path))
        throw refused();
}

} // namespace

QString settingsFilePath()
{
    if (!pathOverride().isEmpty())
        return pathOverride();
    return QCoreApplication::applicationDirPath() + QStringLiteral("/RUVEDI.ini");
}

void setSettingsFilePathForTesting(const QString &path)
{
    pathOverride() = path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();
}

void readInto(TConfig &config)
{
    IniDocument document;
    document.load(settingsFilePath()); // a missing or unreadable file reads as empty
    config.DB_SERVER.assign(document.value(sectionName, QStringLiteral("DB_SERVER")));
    config.DB_NAME.assign(document.value(sectionName, QStringLiteral("DB_NAME")));
    config.USERNAME.assign(document.value(sectionName, QStringLiteral("USERNAME")));
    config.PASSWORD.assign(decodePassword(document.value(sectionName, QStringLiteral("PASSWORD"))));
    config.DB_PORT.assign(document.value(sectionName, QStringLiteral("DB_PORT")));
}

void write(const ConnectionValues &values)
{
    const QString path = settingsFilePath();
    writeKey(path, QStringLiteral("DB_SERVER"), values.server);
    writeKey(path, QStringLiteral("DB_NAME"), values.database);
    writeKey(path, QStringLiteral("USERNAME"), values.username);
    writeKey(path, QStringLiteral("PASSWORD"), encodePassword(values.password));
    writeKey(path, QStringLiteral("DB_PORT"), values.port);
}

void failWriteAtKeyForTesting(const QString &key)
{
    failingKey() = key;
}

} // namespace settings
