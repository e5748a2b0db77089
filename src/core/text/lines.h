#pragma once

#include <QString>
#include <QStringList>

namespace qv::text {

inline constexpr QLatin1StringView crlf{"\r\n"};

// Splits text into lines as the 8-bit readers read them: a line ends at CR LF,
// at a lone CR or at a lone LF; a last line without a line end is read too.
// An empty text has no lines; a text ending with a line end has no extra empty line.
QStringList readLines(const QString &text);

// The lines with CR LF between them, the way the pages' fixed texts are written:
// the last line is left open for what follows it, so an empty last line ends
// the block with a line end and an empty first line starts it with one.
QString joinLines(const QStringList &lines);

// Replaces each line break (CR LF, lone CR or lone LF) by one space, so that a
// field stays on one line of an exercise file.
QString lineBreaksToSpaces(const QString &text);

// Makes each line break (CR LF, lone CR or lone LF) a CR LF, so that a text of
// several lines is written as the readers split it.
QString lineBreaksToCrLf(const QString &text);

// Leading and trailing spaces (U+0020 only) removed; other white space is kept.
QString trimSpaces(const QString &text);

} // namespace qv::text
