#pragma once

#include <QByteArray>
#include <QString>

#include <initializer_list>

namespace qv::text {

// UTF-16 little-endian. The writer puts the byte-order mark FF FE first.
QByteArray encodeUtf16LeWithBom(const QString &text);
// Decodes little-endian code units; an odd last byte is ignored. No byte-order mark handling.
QString decodeUtf16Le(const QByteArray &bytes);

// Windows-1252, one byte per character. A character that the code page cannot
// hold becomes one "?" (a character outside the BMP counts as one character).
QByteArray encodeWindows1252(const QString &text);
QString decodeWindows1252(const QByteArray &bytes);

// The text of an 8-bit exercise file (.QVB, .QVA, .QVC). Windows-1252, one
// byte per character, whenever every character fits in it: such files are the
// same bytes as they always were. Otherwise (Greek, for instance) UTF-8 after
// the byte-order mark EF BB BF. A Windows-1252 text that would itself begin
// with the bytes of that mark ("ï»¿") is written in UTF-8 as well, so that it
// reads back as it was written.
QByteArray encodeEightBitFile(const QString &text);
// Reads the bytes of an 8-bit exercise file: UTF-8 after the mark EF BB BF,
// else Windows-1252. Invalid UTF-8 after the mark is decoded with U+FFFD in
// place of each bad sequence (see looksLikeEightBitText).
QString decodeEightBitFile(const QByteArray &bytes);
bool startsWithUtf8Bom(const QByteArray &bytes);

// Whether `bytes` can be the text of a file: false when they clearly are not
// text, as in a picture, a word-processor document or a program renamed with
// an exercise's extension. 8-bit text never holds a NUL byte, and after the
// UTF-8 byte-order mark it is valid UTF-8. UTF-16 text starts with the
// byte-order mark FF FE, has an even length, and holds neither a NUL code unit
// nor half of a surrogate pair. An empty file is text.
bool looksLikeEightBitText(const QByteArray &bytes);
bool looksLikeUtf16Text(const QByteArray &bytes);

// The distinct characters of `text` that Windows-1252 cannot hold, in order of
// first appearance; empty when the text fits.
QString charactersOutsideWindows1252(const QString &text);

// The parts one after the other, in one allocation.
QByteArray joinBytes(std::initializer_list<QByteArrayView> parts);
bool fitsWindows1252(const QString &text);

} // namespace qv::text
