#pragma once

#include <QString>
#include <QStringView>

namespace qv::text {

// Whether a page may hold the code point as text: not a surrogate, not a
// noncharacter (U+FDD0 to U+FDEF, U+FFFE, U+FFFF and their like in every plane)
// and not a control character other than tab, line feed, form feed and
// carriage return.
bool isHtmlTextCharacter(char32_t c);

// Reads the character reference that starts at text[at] (an "&") as a page
// shows it, into *characters (one or two code points), and returns its length,
// semicolon included; returns 0, leaving *characters alone, for what is no
// reference that shows a character:
// - named: any of HTML's names ("&eacute;", "&alpha;", "&NotEqualTilde;"…),
//   with its semicolon, the name's letter case as HTML has it;
// - decimal ("&#233;") or hexadecimal ("&#xE9;", "&#XE9;"), with its semicolon,
//   of a code point a page may hold as text; "&#150;" to "&#159;" and the like
//   are the Windows-1252 characters of those bytes, as in every browser;
// and not "&#0;", "&#xD800;", "&#x110000;", "&#1;", "&#13;", a reference without
// its semicolon, nor an unknown name.
qsizetype readCharacterReference(QStringView text, qsizetype at, QString *characters);

} // namespace qv::text
