#pragma once

// The teacher's emphasis in the modern pages: a small set of markup that the
// page shows as markup, everything else shown as the text it is.

#include <QJsonValue>
#include <QString>

namespace qv::modern {

// What a line break of the teacher's text (CR LF, CR, LF, U+0085, U+2028 or
// U+2029) becomes: one space, for the fields the page shows on one line, or a
// <br>, for those it shows on several.
enum class LineBreaks { AsSpaces, AsBreaks };

// The teacher's text as HTML to put inside an element such as <p>: always
// well-formed phrasing content, whatever the text.
//
// Shown as markup:
// - the elements b, i, u, em, strong, sup and sub, and br, written in any
//   letter case, with nothing else in the tag but spaces before its ">"
//   (<B>, </em >, <br>, <br/>, <BR />; </br> is a <br> too, as in browsers);
// - the character references a browser shows as a character ("&eacute;",
//   "&#233;", "&#xE9;"), written as the character itself (or as "&amp;",
//   "&lt;"… for those five).
// Shown as the text it is, every "<", ">", "&", quote escaped: any other tag,
// an allowed tag with anything more in it (<b onclick=…>, <b/>), a comment,
// CDATA, a tag left unterminated, an unknown or invalid reference ("&#0;",
// "&#xD800;", "&#x110000;", "&nosuch;", a reference without its semicolon).
//
// The elements are kept well nested: an element left open is closed at the
// end of the text; a closing tag that matches no open element is dropped (as
// a browser drops it); a closing tag of an element opened before others
// closes those too and opens them again after it (<b><i>x</b>y</i> gives
// <b><i>x</i></b><i>y</i>, as a browser shows it). At most 16 elements are
// open at once; an opening tag beyond that is dropped.
//
// Runs of Greek are wrapped in <span lang="grc"> as by markGreek, inside the
// elements (a run never crosses a tag or a line break). A character that a
// page may not hold as text (a control character, a noncharacter, half of a
// surrogate pair) becomes U+FFFD.
//
// A plain space typed before ":", ";", "!", "?" or "»", or after "«", is
// shown as a non-breaking one (U+00A0), as a French word processor corrects
// it: the sign never starts a line.
QString teacherMarkup(const QString &text, LineBreaks lineBreaks = LineBreaks::AsSpaces);

// The teacher's text with French spacing: each plain space before ":", ";",
// "!", "?" or "»", or after "«", made non-breaking.
QString frenchSpacing(const QString &text);

// The text that teacherMarkup(text, lineBreaks) shows, without markup and
// unescaped: for an aria-label, the page's <title>, a comparison. A <br> is a
// line break: one space with LineBreaks::AsSpaces, "\n" with AsBreaks.
QString teacherMarkupText(const QString &text, LineBreaks lineBreaks = LineBreaks::AsSpaces);

// The HTML of teacherMarkup or markGreek as the page's data block carries it,
// already parsed, for the page script to build with createElement and text
// nodes (never parsing HTML): a string when it is plain text, else an array
// of nodes, each a string or an array [tag, child, …] whose tag is one of b,
// i, u, em, strong, sup, sub, br, or "grc" for a run of Greek (<span
// lang="grc">). The text of the strings is unescaped.
QJsonValue markupRuns(const QString &html);

// teacherMarkup(text, lineBreaks) as runs (markupRuns).
QJsonValue teacherMarkupRuns(const QString &text, LineBreaks lineBreaks = LineBreaks::AsSpaces);

// Text shown as it is, its Greek marked (markGreek), as runs (markupRuns):
// the strings of the runs, put together, are the text itself.
QJsonValue greekRuns(const QString &text);

} // namespace qv::modern
