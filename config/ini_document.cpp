#include "config/ini_document.h"

#include "config/ini_line_edit.h"
#include "platform/system/codepage.h"

// Values are kept as UTF-8 bytes; the file's own encoding is dealt with here.
// The header carries its template definitions only when asked to.
#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace settings {

struct IniDocument::Impl {
    QString text;
    // The parsed text: case-insensitive section and key names, no quote or
    // multi-line handling. Every line of a key that occurs more than once
    // (also in a repeated section) is kept in file order, so that a look-up
    // gives its first occurrence, as the profile functions do.
    CSimpleIniA ini{true, true, false};
};

IniDocument::IniDocument() : d(std::make_unique<Impl>()) {}

IniDocument::~IniDocument() = default;

QString decodeIniBytes(const QByteArray &bytes)
{
    if (bytes.startsWith("\xFF\xFE"))
        return QStringDecoder(QStringDecoder::Utf16LE, QStringDecoder::Flag::Stateless)(bytes.mid(2));
    if (bytes.startsWith("\xFE\xFF"))
        return QStringDecoder(QStringDecoder::Utf16BE, QStringDecoder::Flag::Stateless)(bytes.mid(2));
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    // Files written on the old system hold bytes in the ANSI code page.
    return platform::fromAnsi(bytes);
}

void IniDocument::parse()
{
    d->ini.Reset();
    const std::string utf8 = d->text.toStdString();
    d->ini.LoadData(utf8.data(), utf8.size());
}

IniDocument::LoadResult IniDocument::load(const QString &path)
{
    d->text.clear();
    d->ini.Reset();
    QFile file(path);
    if (!file.exists())
        return LoadResult::Missing;
    if (!file.open(QIODevice::ReadOnly))
        return LoadResult::Unreadable;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return LoadResult::Unreadable;
    d->text = decodeIniBytes(bytes);
    parse();
    return LoadResult::Loaded;
}

QString IniDocument::value(const QString &section, const QString &key) const
{
    const std::string s = section.toStdString();
    const std::string k = key.toStdString();
    // The first of several values (the library keeps them in file order).
    return QString::fromUtf8(d->ini.GetValue(s.c_str(), k.c_str(), ""));
}

void IniDocument::setValue(const QString &section, const QString &key, const QString &value)
{
    d->text = setIniValue(d->text, section, key, value);
    parse();
}

bool IniDocument::save(const QString &path) const
{
    const QByteArray bytes = d->text.toUtf8();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The file holds the database password: owner only, whatever the old
    // file's mode was. Set on the temporary file before anything is written.
    if (::fchmod(file.handle(), S_IRUSR | S_IWUSR) != 0) {
        file.cancelWriting();
        return false;
    }
    if (file.write(bytes) != bytes.size() || !file.flush() || ::fsync(file.handle()) != 0) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace settings
