#include "config/ini_line_edit.h"

#include <QRegularExpression>
#include <QStringList>

namespace settings {

namespace {

// Blank as the INI reader counts it.
bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\r';
}

QString trimmed(QStringView s)
{
    qsizetype begin = 0;
    qsizetype end = s.size();
    while (begin < end && isBlank(s[begin]))
        ++begin;
    while (end > begin && isBlank(s[end - 1]))
        --end;
    return s.mid(begin, end - begin).toString();
}

struct Line {
    enum Kind { Blank, Comment, Section, Entry, Other } kind = Other;
    QString name; // section name or key, as written
};

Line classify(const QString &raw)
{
    const QString line = trimmed(raw);
    if (line.isEmpty())
        return {Line::Blank, {}};
    if (line.startsWith(u';') || line.startsWith(u'#'))
        return {Line::Comment, {}};
    if (line.startsWith(u'[')) {
        const qsizetype close = line.indexOf(u']');
        if (close < 0)
            return {Line::Other, {}};
        return {Line::Section, trimmed(QStringView(line).mid(1, close - 1))};
    }
    const qsizetype equals = line.indexOf(u'=');
    if (equals <= 0)
        return {Line::Other, {}};
    return {Line::Entry, trimmed(QStringView(line).left(equals))};
}

} // namespace

QString setIniValue(const QString &original, const QString &section, const QString &key, const QString &value)
{
    // A lone CR ends a line for the reader too.
    QString text = original;
    text.replace(QRegularExpression(QStringLiteral("\r(?!\n)")), QStringLiteral("\n"));
    // New lines follow the file's line ends.
    const QString cr = text.contains(QStringLiteral("\r\n")) ? QStringLiteral("\r") : QString();
    QStringList lines = text.split(u'\n');
    // A final line break leaves an empty piece behind; it is put back on join.
    const bool endsWithBreak = text.isEmpty() || text.endsWith(u'\n');
    if (endsWithBreak)
        lines.removeLast();

    qsizetype keyLine = -1;    // first line of the key in a section of that name
    qsizetype sectionEnd = -1; // after the last non-blank line of the first such section
    int sectionsSeen = 0;      // sections of that name so far
    bool inSection = false;
    for (qsizetype i = 0; i < lines.size() && keyLine < 0; ++i) {
        const Line line = classify(lines[i]);
        if (line.kind == Line::Section) {
            inSection = line.name.compare(section, Qt::CaseInsensitive) == 0;
            if (inSection && ++sectionsSeen == 1)
                sectionEnd = i + 1;
            continue;
        }
        if (!inSection)
            continue;
        if (line.kind != Line::Blank && sectionsSeen == 1)
            sectionEnd = i + 1;
        if (line.kind == Line::Entry && line.name.compare(key, Qt::CaseInsensitive) == 0)
            keyLine = i;
    }

    if (keyLine >= 0) {
        const QString &old = lines[keyLine];
        const QString keepCr = old.endsWith(u'\r') ? QStringLiteral("\r") : QString();
        lines[keyLine] = classify(old).name + u'=' + value + keepCr;
    } else if (sectionEnd >= 0) {
        lines.insert(sectionEnd, key + u'=' + value + cr);
    } else {
        if (!lines.isEmpty() && classify(lines.last()).kind != Line::Blank)
            lines.append(cr);
        lines.append(u'[' + section + u']' + cr);
        lines.append(key + u'=' + value + cr);
    }
    return lines.join(u'\n') + u'\n';
}

} // namespace settings
