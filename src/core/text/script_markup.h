#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace qv::text {

// What in a text, placed as markup in a page, would run a script in the
// student's browser, each kind once in the order met, written as the teacher
// would look for it:
// - "<script>": a script element (any case: <ScRiPt>, <script/src=…>);
// - "onerror=", "onclick=", …: an event attribute of a tag, and a known event
//   attribute outside a tag too (a tag left open by another text of the page
//   takes it in);
// - "javascript:", "vbscript:": such an address in an attribute or in the text,
//   also written with character references (java&#115;cript:, &colon;), in any
//   case, with tabs or line breaks inside it, or spaces and control characters
//   before it;
// - "data:text/html" (or another document type: XHTML, XML, SVG outside a
//   picture): a page made of the address itself, which can hold a script;
// and what the page given to a frame (srcdoc="…") holds.
// Ordinary markup (bold, italics, line breaks, links to web addresses,
// pictures, even as data: addresses) gives nothing.
QStringList scriptsInMarkup(QStringView html);

// The text with its character references (&#115; &#x73; &colon; &amp; …)
// replaced by their characters, as a browser reads an attribute's value.
QString decodeCharacterReferences(QStringView text);

} // namespace qv::text
