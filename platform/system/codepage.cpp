#include "platform/system/codepage.h"

#include <QList>

#include <atomic>
#include <cerrno>
#include <clocale>
#include <iconv.h>
#include <langinfo.h>

namespace platform {

namespace {

std::atomic<int> currentCodePage{65001};

// iconv's name for a code page; empty when the code page is unknown to us.
QByteArray iconvNameFor(int codePage)
{
    switch (codePage) {
    case 65001: return "UTF-8";
    case 20127: return "ASCII";
    case 20866: return "KOI8-R";
    case 932: return "CP932";
    case 936: return "CP936";
    case 949: return "CP949";
    case 950: return "CP950";
    default: break;
    }
    if (codePage >= 28591 && codePage <= 28599)
        return "ISO-8859-" + QByteArray::number(codePage - 28590);
    if (codePage == 28605)
        return "ISO-8859-15";
    if (codePage > 0)
        return "CP" + QByteArray::number(codePage);
    return {};
}

// One iconv descriptor, closed when it goes out of scope.
class Converter {
public:
    Converter(const QByteArray &to, const QByteArray &from)
        : cd_(iconv_open(to.constData(), from.constData()))
    {
    }
    ~Converter()
    {
        if (ok())
            iconv_close(cd_);
    }
    Converter(const Converter &) = delete;
    Converter &operator=(const Converter &) = delete;

    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // Converts the whole input or nothing: false when any of it does not fit.
    bool convertAll(const QByteArray &in, QByteArray &out)
    {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        QByteArray buffer(in.size() * 4 + 16, Qt::Uninitialized);
        char *inPtr = const_cast<char *>(in.constData());
        size_t inLeft = static_cast<size_t>(in.size());
        char *outPtr = buffer.data();
        size_t outLeft = static_cast<size_t>(buffer.size());
        while (inLeft > 0) {
            if (iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<size_t>(-1))
                continue;
            if (errno != E2BIG)
                return false;
            const qsizetype used = outPtr - buffer.data();
            buffer.resize(buffer.size() * 2);
            outPtr = buffer.data() + used;
            outLeft = static_cast<size_t>(buffer.size() - used);
        }
        // Flush any shift state the target encoding keeps.
        if (iconv(cd_, nullptr, nullptr, &outPtr, &outLeft) == static_cast<size_t>(-1))
            return false;
        buffer.truncate(outPtr - buffer.data());
        out = buffer;
        return true;
    }

    iconv_t handle() const { return cd_; }

private:
    iconv_t cd_;
};

// The character without its accents (é -> e, ﬁ -> fi), or empty when that
// leaves nothing different from the character itself.
QString withoutMarks(const QString &character)
{
    const QString decomposed = character.normalized(QString::NormalizationForm_KD);
    QString stripped;
    for (const QChar c : decomposed) {
        if (c.category() != QChar::Mark_NonSpacing && c.category() != QChar::Mark_SpacingCombining
            && c.category() != QChar::Mark_Enclosing)
            stripped.append(c);
    }
    return stripped == character ? QString() : stripped;
}

// Best fit for one character the code page lacks: the character without its
// accents if that fits, else iconv's transliteration, else "?". A best fit is
// one character: "€" never becomes "EUR", so that a typed character cannot
// match a longer stored text.
QByteArray bestFit(const QString &character, Converter &plain, Converter &translit,
                   const QByteArray &iconvName)
{
    auto oneCharacter = [&](const QByteArray &bytes) {
        return !bytes.isEmpty() && fromCharset(bytes, iconvName).toUcs4().size() == 1;
    };
    QByteArray out;
    const QString simpler = withoutMarks(character);
    if (!simpler.isEmpty() && plain.convertAll(simpler.toUtf8(), out) && oneCharacter(out))
        return out;
    if (translit.ok() && translit.convertAll(character.toUtf8(), out) && oneCharacter(out))
        return out;
    return QByteArrayLiteral("?");
}

} // namespace

int ansiCodePage()
{
    return currentCodePage.load();
}

void setAnsiCodePage(int codePage)
{
    currentCodePage.store(codePage);
}

void initAnsiCodePageFromLocale()
{
    std::setlocale(LC_CTYPE, "");
    const int codePage = codePageForCharset(QByteArray(nl_langinfo(CODESET)));
    setAnsiCodePage(codePage != 0 ? codePage : 65001);
}

int codePageForCharset(const QByteArray &localeCharset)
{
    // Compare without case and punctuation: "tis-620", "TIS620", "Tis_620" alike.
    QByteArray key;
    for (const char c : localeCharset) {
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
            key.append(c);
        else if (c >= 'a' && c <= 'z')
            key.append(char(c - 'a' + 'A'));
    }
    if (key.isEmpty())
        return 0;

    struct Alias {
        const char *name;
        int codePage;
    };
    static const Alias aliases[] = {
        {"TIS620", 874},        {"TIS6200", 874},     {"TIS62025291", 874}, {"ISO885911", 874},
        {"CP874", 874},         {"WINDOWS874", 874},  {"IBM874", 874},      {"UTF8", 65001},
        {"ANSIX341968", 20127}, {"ASCII", 20127},     {"USASCII", 20127},   {"ISO88591", 28591},
        {"LATIN1", 28591},      {"ISO88592", 28592},  {"ISO88595", 28595},  {"ISO88597", 28597},
        {"ISO88599", 28599},    {"ISO885915", 28605}, {"KOI8R", 20866},     {"SHIFTJIS", 932},
        {"SJIS", 932},          {"CP932", 932},       {"WINDOWS31J", 932},  {"GBK", 936},
        {"CP936", 936},         {"GB2312", 936},      {"EUCKR", 949},       {"CP949", 949},
        {"UHC", 949},           {"BIG5", 950},        {"CP950", 950},
    };
    for (const Alias &alias : aliases) {
        if (key == alias.name)
            return alias.codePage;
    }
    // CP1250..CP1258 and their WINDOWS-125x names.
    for (const char *prefix : {"CP", "WINDOWS"}) {
        if (key.startsWith(prefix)) {
            bool ok = false;
            const int number = key.mid(int(qstrlen(prefix))).toInt(&ok);
            if (ok && number >= 1250 && number <= 1258)
                return number;
        }
    }
    return 0;
}

QByteArray toAnsi(const QString &text, int codePage)
{
    const QByteArray name = iconvNameFor(codePage);
    if (codePage == 65001 || name.isEmpty())
        return text.toUtf8();
    return toCharset(text, name);
}

QByteArray toCharset(const QString &text, const QByteArray &iconvName)
{
    Converter plain(iconvName, "UTF-8");
    if (!plain.ok())
        return text.toUtf8();
    QByteArray out;
    const QByteArray utf8 = text.toUtf8();
    if (plain.convertAll(utf8, out))
        return out;

    // Some characters do not fit: convert one at a time so that each of them
    // gets its own best fit and the rest converts as it is.
    Converter translit(iconvName + "//TRANSLIT", "UTF-8");
    QByteArray result;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A surrogate pair is one character.
        const qsizetype width =
            (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) ? 2 : 1;
        const QString character = text.mid(i, width);
        i += width - 1;
        QByteArray piece;
        if (plain.convertAll(character.toUtf8(), piece))
            result += piece;
        else
            result += bestFit(character, plain, translit, iconvName);
    }
    return result;
}

QString fromAnsi(const QByteArray &bytes, int codePage)
{
    const QByteArray name = iconvNameFor(codePage);
    if (codePage == 65001 || name.isEmpty())
        return QString::fromUtf8(bytes);
    return fromCharset(bytes, name);
}

QString fromCharset(const QByteArray &bytes, const QByteArray &iconvName)
{
    Converter conv("UTF-8", iconvName);
    if (!conv.ok())
        return QString::fromUtf8(bytes);
    QByteArray out;
    if (conv.convertAll(bytes, out))
        return QString::fromUtf8(out);

    // Bytes with no meaning in the code page: each becomes U+FFFD and the
    // conversion goes on with the next byte.
    QString result;
    iconv(conv.handle(), nullptr, nullptr, nullptr, nullptr);
    char *inPtr = const_cast<char *>(bytes.constData());
    size_t inLeft = static_cast<size_t>(bytes.size());
    QByteArray buffer(bytes.size() * 4 + 16, Qt::Uninitialized);
    while (inLeft > 0) {
        char *outPtr = buffer.data();
        size_t outLeft = static_cast<size_t>(buffer.size());
        const size_t rc = iconv(conv.handle(), &inPtr, &inLeft, &outPtr, &outLeft);
        const int err = errno;
        result += QString::fromUtf8(buffer.constData(), outPtr - buffer.data());
        if (rc != static_cast<size_t>(-1))
            break;
        if (err == E2BIG)
            continue;
        // EILSEQ, or EINVAL for an incomplete sequence at the end.
        result += QChar(QChar::ReplacementCharacter);
        ++inPtr;
        --inLeft;
        iconv(conv.handle(), nullptr, nullptr, nullptr, nullptr);
    }
    return result;
}

QByteArray mysqlCharsetFor(int codePage)
{
    switch (codePage) {
    case 874: return "tis620";
    case 65001: return "utf8mb4";
    case 1252: return "latin1";
    case 28591: return "latin1";
    case 20127: return "ascii";
    case 1250: return "cp1250";
    case 1251: return "cp1251";
    case 1256: return "cp1256";
    case 1257: return "cp1257";
    case 932: return "cp932";
    case 936: return "gbk";
    case 949: return "euckr";
    case 950: return "big5";
    default: return {};
    }
}

} // namespace platform
