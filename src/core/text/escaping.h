#pragma once

#include <QString>

namespace qv::text {

// Each character that Windows-1252 cannot hold becomes a decimal character
// reference ("&#7936;"); everything else is kept, markup included.
QString windows1252CharacterReferences(const QString &text);

// For a script string between apostrophes inside a double-quoted attribute,
// e.g. onclick="test('…')": a backslash becomes \\, an apostrophe \' and a
// double quote &quot;. Characters outside Windows-1252 become references.
QString scriptStringInAttribute(const QString &text);

// For a double-quoted attribute value: a double quote becomes &quot;.
// Characters outside Windows-1252 become references.
QString attributeValue(const QString &text);

// For a script string between double quotes in a script element: a backslash
// becomes \\, a double quote \", CR and LF \r and \n, and a character outside Windows-1252 a \uXXXX
// escape (a surrogate pair gives two).
QString scriptStringInScript(const QString &text);

} // namespace qv::text
