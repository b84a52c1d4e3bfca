#include "platform/database/sql_parameters.h"

namespace platform {

namespace {

bool isNameStart(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
}

bool isNameChar(QChar c)
{
    return isNameStart(c) || (c >= u'0' && c <= u'9');
}

// Index just past a quoted literal or identifier that starts at `from`.
// Inside '...' and "..." a backslash escapes the next character (the server's
// default mode); in all three a doubled quote stands for itself.
int skipQuoted(const QString &s, int from)
{
    const QChar quote = s[from];
    const bool backslashEscapes = quote != u'`';
    int i = from + 1;
    while (i < s.size()) {
        const QChar c = s[i];
        if (backslashEscapes && c == u'\\') {
            i += 2;
            continue;
        }
        if (c == quote) {
            if (i + 1 < s.size() && s[i + 1] == quote) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    return s.size();
}

int skipToLineEnd(const QString &s, int from)
{
    int i = from;
    while (i < s.size() && s[i] != u'\n')
        ++i;
    return i;
}

} // namespace

ParsedSql parseSqlParameters(const QString &sql)
{
    ParsedSql out;
    out.text.reserve(sql.size());
    int i = 0;
    const int n = sql.size();
    while (i < n) {
        const QChar c = sql[i];
        int next = i + 1;
        if (c == u'\'' || c == u'"' || c == u'`') {
            next = skipQuoted(sql, i);
        } else if (c == u'#') {
            next = skipToLineEnd(sql, i);
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-' && (i + 2 >= n || sql[i + 2].isSpace())) {
            // MySQL takes "--" as a comment only before white space.
            next = skipToLineEnd(sql, i);
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            const int end = sql.indexOf(QStringLiteral("*/"), i + 2);
            next = end < 0 ? n : end + 2;
        } else if (c == u':') {
            if (i + 1 < n && sql[i + 1] == u':') {
                next = i + 2; // "::" is text, and so is what follows it
            } else if (i + 1 < n && isNameStart(sql[i + 1])) {
                int end = i + 2;
                while (end < n && isNameChar(sql[end]))
                    ++end;
                out.names.append(sql.mid(i + 1, end - i - 1));
                out.text.append(u'?');
                i = end;
                continue;
            }
        }
        out.text.append(QStringView(sql).mid(i, next - i));
        i = next;
    }
    return out;
}

} // namespace platform
