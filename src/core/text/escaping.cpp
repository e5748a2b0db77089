#include "core/text/escaping.h"

#include "core/text/encoding.h"

#include <QList>

namespace qv::text {

QString windows1252CharacterReferences(const QString &text)
{
    const QString outside = charactersOutsideWindows1252(text);
    if (outside.isEmpty())
        return text;
    QString out;
    out.reserve(text.size() + 16);
    for (char32_t codePoint : text.toUcs4()) {
        const QString one = QString::fromUcs4(&codePoint, 1);
        if (outside.contains(one))
            out += QStringLiteral("&#%1;").arg(quint32(codePoint));
        else
            out += one;
    }
    return out;
}

QString scriptStringInAttribute(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (c == u'\\')
            out += QLatin1String("\\\\");
        else if (c == u'\'')
            out += QLatin1String("\\'");
        else if (c == u'"')
            out += QLatin1String("&quot;");
        else
            out += c;
    }
    return windows1252CharacterReferences(out);
}

QString attributeValue(const QString &text)
{
    // One pass: QString::replace with a longer text moves the rest of the
    // string again and again, which a long value full of quotes makes slow.
    QString out;
    out.reserve(text.size() + 16);
    for (const QChar c : text) {
        if (c == u'"')
            out += QLatin1String("&quot;");
        else
            out += c;
    }
    return windows1252CharacterReferences(out);
}

QString scriptStringInScript(const QString &text)
{
    const QString outside = charactersOutsideWindows1252(text);
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (c == u'\\')
            out += QLatin1String("\\\\");
        else if (c == u'"')
            out += QLatin1String("\\\"");
        else if (c == u'\r')
            out += QLatin1String("\\r");
        else if (c == u'\n')
            out += QLatin1String("\\n");
        else if (!outside.isEmpty() && (c.isSurrogate() || outside.contains(c)))
            out += QStringLiteral("\\u%1").arg(uint(c.unicode()), 4, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out;
}

} // namespace qv::text
