#pragma once

#include <QString>

namespace qv::text {

// Each character that Windows-1252 cannot hold becomes a decimal character
// reference ("&#7936;"); everything else is kept, markup included.
QString windows1252CharacterReferences(const QString &text);

// For a script string between apostrophes inside a double-quoted attribute,
// e.g. onclick="test('…')": a backslash becomes \\, an apostrophe \' and a
// double quote &quot;. The browser decodes the attribute's character
// references before the script reads it: a reference to an apostrophe or a
// backslash ("&#39;", "&#x27;", "&apos;", "&#92;"…) gets a backslash before it,
// and one to a line break ("&#10;", "&NewLine;", "&#13;") becomes \n or \r, so
// that the script reads the character the page shows. Characters outside
// Windows-1252 become references.
QString scriptStringInAttribute(const QString &text);

// For a double-quoted attribute value: a double quote becomes &quot;.
// Characters outside Windows-1252 become references.
QString attributeValue(const QString &text);

// For a script string between double quotes in a script element: a backslash
// becomes \\, a double quote \", CR and LF \r and \n, and a character outside Windows-1252 a \uXXXX
// escape (a surrogate pair gives two); then as scriptElementText.
QString scriptStringInScript(const QString &text);

// Text inside a script element: the browser ends the element at "</script",
// whatever string of the script it stands in, and after "<!--" then "<script"
// reads on past the element's end. "</" becomes "<\/" and "<!--" "<\!--",
// which a script string reads as the same text. Anything else is kept.
QString scriptElementText(const QString &text);

} // namespace qv::text
