/*
 * Converts between QString and two byte encodings. The first is UTF-16 little-endian, written with
 * a byte order mark and read unit by unit. The second is Windows-1252, where characters the code
 * page cannot hold become '?'. Those characters can be listed so the user can be asked before
 * saving.
 */
#include "text/encoding.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QList>
#include <QStringList>

namespace qv::text {

// Writes FF FE, then each UTF-16 unit low byte first (é, U+00E9, gives E9 00); surrogate pairs are
// written as their two units.
QByteArray encodeUtf16LeWithBom(const QString &text)
{
    QByteArray bytes;
    bytes.reserve(2 + text.size() * 2);
    bytes.append('\xFF');
    bytes.append('\xFE');
    for (QChar c : text) {
        const char16_t u = c.unicode();
        bytes.append(char(u & 0xFF));
        bytes.append(char(u >> 8));
    }
    return bytes;
}

QString decodeUtf16Le(const QByteArray &bytes)
{
    // An odd trailing byte is dropped. A leading byte order mark is not skipped and decodes to
    // U+FEFF.
    const qsizetype units = bytes.size() / 2;
    QString text(units, Qt::Uninitialized);
    QChar *out = text.data();
    const auto *in = reinterpret_cast<const unsigned char *>(bytes.constData());
    for (qsizetype i = 0; i < units; ++i)
        out[i] = QChar(char16_t(in[2 * i] | (in[2 * i + 1] << 8)));
    return text;
}

namespace {

// Whether one code point can be stored in Windows-1252, and its byte.
bool windows1252Byte(char32_t codePoint, char *byte)
{
    // These code points are the same byte in Windows-1252; only the remaining ones need the codec.
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) {
        *byte = char(codePoint);
        return true;
    }
    QStringEncoder encoder("windows-1252", QStringConverter::Flag::Stateless);
    const QString one = QString::fromUcs4(&codePoint, 1);
    const QByteArray encoded = encoder.encode(one);
    // A SUB byte or any result other than one byte means the code point cannot be stored.
    if (encoder.hasError() || encoded.size() != 1 || encoded.at(0) == '\x1A')
        return false;
    *byte = encoded.at(0);
    return true;
}

} // namespace

QByteArray encodeWindows1252(const QString &text)
{
    // Fast path: the codec maps what it cannot hold to SUB (1A); the text has
    // none of its own, so the bytes are right as they are.
    QStringEncoder encoder("windows-1252", QStringConverter::Flag::Stateless);
    QByteArray bytes = encoder.encode(text);
    // The length check also requires exactly one byte per UTF-16 unit.
    if (!encoder.hasError() && !bytes.contains('\x1A') && bytes.size() == text.size())
        return bytes;

    bytes.clear();
    bytes.reserve(text.size());
    // The slow path works per code point, so a character outside the BMP gives one '?' for its two
    // units.
    for (char32_t codePoint : text.toUcs4()) {
        char byte = '?';
        if (!windows1252Byte(codePoint, &byte))
            byte = '?';
        bytes.append(byte);
    }
    return bytes;
}

QString decodeWindows1252(const QByteArray &bytes)
{
    QStringDecoder decoder("windows-1252", QStringConverter::Flag::Stateless);
    return decoder.decode(bytes);
}

QString charactersOutsideWindows1252(const QString &text)
{
    QString found;
    bool plain = true;
    // Pure ASCII text returns at once, without per-character codec calls.
    for (QChar c : text) {
        if (c.unicode() >= 0x80) {
            plain = false;
            break;
        }
    }
    if (plain)
        return found;
    for (char32_t codePoint : text.toUcs4()) {
        char byte;
        if (windows1252Byte(codePoint, &byte))
            continue;
        const QString one = QString::fromUcs4(&codePoint, 1);
        // Each character is listed once, in order of first appearance.
        if (!found.contains(one))
            found += one;
    }
    return found;
}

bool fitsWindows1252(const QString &text)
{
    return charactersOutsideWindows1252(text).isEmpty();
}

QString lossyCharactersQuestion(const QString &characters)
{
    QStringList each;
    for (char32_t codePoint : characters.toUcs4())
        each.append(QString::fromUcs4(&codePoint, 1));
    // Characters are separated by single spaces in the message.
    const QString listed = each.join(QLatin1Char(' '));
    return QStringLiteral("Certains caractères ne peuvent pas être enregistrés dans ce fichier "
                          "et seront remplacés par « ? » : %1. Enregistrer quand même ?")
        .arg(listed);
}

} // namespace qv::text
