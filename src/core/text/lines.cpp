/*
 * Converts between text and lines, treating CR LF, a lone CR and a lone LF alike as one line
 * break: readLines splits on it, joinLines puts CR LF back between lines, and the two rewriters
 * turn each break into a space or into CR LF. Each function walks the text once and skips the LF
 * that follows a CR, so a CR LF counts as one break.
 */
#include "core/text/lines.h"

namespace qv::text {

QStringList readLines(const QString &text)
{
    QStringList lines;
    const qsizetype n = text.size();
    qsizetype start = 0;
    qsizetype i = 0;
    while (i < n) {
        const QChar c = text.at(i);
        if (c == u'\r' || c == u'\n') {
            lines.append(text.mid(start, i - start));
            // Skipping the LF here keeps "a\r\nb" at two lines, "a" and "b", with no empty line
            // between them.
            if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n')
                ++i;
            ++i;
            start = i;
        } else {
            ++i;
        }
    }
    // Only a last line with no line end of its own is added: "a\n" gives ["a"], and an empty text
    // gives no lines.
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

QString joinLines(const QStringList &lines)
{
    QString out;
    qsizetype total = 0;
    for (const QString &line : lines)
        total += line.size() + 2;
    out.reserve(total);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            out += crlf;
        out += lines.at(i);
    }
    return out;
}

QString lineBreaksToSpaces(const QString &text)
{
    if (!text.contains(u'\r') && !text.contains(u'\n'))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A CR LF becomes one space, not two: "a\r\nb" gives "a b".
        if (c == u'\r') {
            if (i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
            out += u' ';
        } else if (c == u'\n') {
            out += u' ';
        } else {
            out += c;
        }
    }
    return out;
}

QString lineBreaksToCrLf(const QString &text)
{
    QString out;
    out.reserve(text.size() + 16);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
            out += crlf;
        } else {
            out += c;
        }
    }
    return out;
}

// Leading and trailing U+0020 removed; other white space is kept.
QString trimSpaces(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin) == u' ')
        ++begin;
    while (end > begin && text.at(end - 1) == u' ')
        --end;
    return text.mid(begin, end - begin);
}

} // namespace qv::text
