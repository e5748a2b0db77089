#include "core/text/encoding.h"

#include <QList>
#include <QStringDecoder>
#include <QtEndian>

#include <algorithm>

namespace qv::text {

QByteArray encodeUtf16LeWithBom(const QString &text)
{
    QByteArray bytes(2 + text.size() * 2, Qt::Uninitialized);
    bytes[0] = '\xFF';
    bytes[1] = '\xFE';
    qToLittleEndian<char16_t>(text.utf16(), text.size(), bytes.data() + 2);
    return bytes;
}

QString decodeUtf16Le(const QByteArray &bytes)
{
    const qsizetype units = bytes.size() / 2;
    QString text(units, Qt::Uninitialized);
    qFromLittleEndian<char16_t>(bytes.constData(), units, text.data());
    return text;
}

namespace {

// The characters of the bytes 80 to 9F. The five bytes that the code page
// leaves undefined (81, 8D, 8F, 90, 9D) stand for the control characters of
// the same number, both ways, as in the system's own codec.
constexpr char16_t highControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The Windows-1252 byte of one code point, or -1 when the code page cannot hold it.
int windows1252Byte(char32_t codePoint)
{
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF))
        return int(codePoint);
    for (int i = 0; i < 32; ++i) {
        if (highControls[i] == codePoint)
            return 0x80 + i;
    }
    return -1;
}

// Whether every code unit maps to the byte of the same number (ASCII and
// A0 to FF). Written without an early exit so that the compiler vectorises it.
bool mapsToItself(const char16_t *units, qsizetype size)
{
    quint16 high = 0;     // any bit above the low byte: beyond FF
    quint16 notC1 = 0xFF; // zero once a unit of 80 to 9F has been seen
    for (qsizetype i = 0; i < size; ++i) {
        const quint16 u = units[i];
        high |= u & 0xFF00;
        notC1 = std::min<quint16>(notC1, (u & 0xE0) ^ 0x80);
    }
    return high == 0 && notC1 != 0;
}

} // namespace

QByteArray encodeWindows1252(const QString &text)
{
    const auto *in = reinterpret_cast<const char16_t *>(text.utf16());
    const char16_t *const end = in + text.size();
    QByteArray bytes(text.size(), Qt::Uninitialized);
    char *out = bytes.data();
    // By blocks: most blocks hold only characters that keep their number.
    constexpr qsizetype block = 64;
    while (in < end) {
        const char16_t *const blockEnd = in + std::min(block, qsizetype(end - in));
        const qsizetype n = blockEnd - in;
        if (mapsToItself(in, n)) {
            for (qsizetype i = 0; i < n; ++i)
                out[i] = char(in[i]);
            in += n;
            out += n;
            continue;
        }
        while (in < blockEnd) {
            const char16_t unit = *in++;
            if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF)) {
                *out++ = char(unit);
                continue;
            }
            // A surrogate pair is one character, hence one "?".
            if (QChar::isHighSurrogate(unit) && in < end && QChar::isLowSurrogate(*in))
                ++in;
            const int byte = windows1252Byte(unit);
            *out++ = byte < 0 ? '?' : char(byte);
        }
    }
    bytes.truncate(out - bytes.constData());
    return bytes;
}

QString decodeWindows1252(const QByteArray &bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (const char byte : bytes) {
        const auto b = static_cast<unsigned char>(byte);
        *out++ = QChar(b >= 0x80 && b <= 0x9F ? highControls[b - 0x80] : char16_t(b));
    }
    return text;
}

namespace {

constexpr char utf8Bom[] = "\xEF\xBB\xBF";

} // namespace

bool startsWithUtf8Bom(const QByteArray &bytes)
{
    return bytes.startsWith(QByteArrayView(utf8Bom, 3));
}

namespace {

// UTF-8 of the text, U+FFFD in place of half a surrogate pair (which UTF-8
// cannot hold; Qt's encoder would put a "?", which would read back as another text).
QByteArray utf8Of(const QString &text)
{
    QString whole = text;
    for (qsizetype i = 0; i < whole.size(); ++i) {
        const QChar c = whole.at(i);
        if (c.isHighSurrogate() && i + 1 < whole.size() && whole.at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            whole[i] = QChar::ReplacementCharacter;
    }
    return whole.toUtf8();
}

// UTF-8 of `bytes`, without dropping a byte-order mark that the text itself
// begins with; `valid` tells whether every sequence was valid.
QString fromUtf8(QByteArrayView bytes, bool *valid = nullptr)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = decoder.decode(bytes);
    if (valid)
        *valid = !decoder.hasError();
    return text;
}

} // namespace

QByteArray encodeEightBitFile(const QString &text)
{
    if (fitsWindows1252(text)) {
        QByteArray bytes = encodeWindows1252(text);
        if (!startsWithUtf8Bom(bytes))
            return bytes;
    }
    return QByteArray(utf8Bom, 3) + utf8Of(text);
}

QString decodeEightBitFile(const QByteArray &bytes)
{
    if (startsWithUtf8Bom(bytes))
        return fromUtf8(QByteArrayView(bytes).sliced(3));
    return decodeWindows1252(bytes);
}

bool looksLikeEightBitText(const QByteArray &bytes)
{
    if (bytes.contains('\0'))
        return false;
    if (!startsWithUtf8Bom(bytes))
        return true;
    bool valid = false;
    (void)fromUtf8(QByteArrayView(bytes).sliced(3), &valid);
    return valid;
}

bool looksLikeUtf16Text(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return true;
    if (bytes.size() % 2 != 0 || uchar(bytes.at(0)) != 0xFF || uchar(bytes.at(1)) != 0xFE)
        return false;
    const auto *data = reinterpret_cast<const uchar *>(bytes.constData());
    const qsizetype n = bytes.size();
    auto unitAt = [data](qsizetype i) { return char16_t(data[i] | data[i + 1] << 8); };
    for (qsizetype i = 2; i < n; i += 2) {
        const char16_t u = unitAt(i);
        if (u == 0)
            return false;
        if (QChar::isHighSurrogate(u) && i + 2 < n && QChar::isLowSurrogate(unitAt(i + 2)))
            i += 2;
        else if (QChar::isSurrogate(u))
            return false;
    }
    return true;
}

QString charactersOutsideWindows1252(const QString &text)
{
    QString found;
    if (mapsToItself(reinterpret_cast<const char16_t *>(text.utf16()), text.size()))
        return found;
    for (char32_t codePoint : text.toUcs4()) {
        if (windows1252Byte(codePoint) >= 0)
            continue;
        // Not QString::fromUcs4, which drops a U+FEFF it takes for a byte-order mark.
        QString one;
        if (QChar::requiresSurrogates(codePoint)) {
            one += QChar(QChar::highSurrogate(codePoint));
            one += QChar(QChar::lowSurrogate(codePoint));
        } else {
            one += QChar(char16_t(codePoint));
        }
        if (!found.contains(one))
            found += one;
    }
    return found;
}

bool fitsWindows1252(const QString &text)
{
    return charactersOutsideWindows1252(text).isEmpty();
}

QByteArray joinBytes(std::initializer_list<QByteArrayView> parts)
{
    qsizetype size = 0;
    for (QByteArrayView part : parts)
        size += part.size();
    QByteArray bytes;
    bytes.reserve(size);
    for (QByteArrayView part : parts)
        bytes += part;
    return bytes;
}

} // namespace qv::text
