/*
 * Writes JSON text in one fixed layout and reads typed fields from parsed JSON objects, reporting
 * problems in French. Writing goes from membersText to appendMembers, which calls appendValue
 * recursively for nested values and appendString for keys and strings, indenting two spaces per
 * level and ordering object members by a caller's key list. The readers (onlyKnownKeys, readText,
 * readTexts, readItems, readInteger) each return false on the first problem and set the message
 * only when error is not null; an absent value gives an empty result or a fallback where the
 * reader allows it.
 */
#include "core/native_fields.h"

#include <algorithm>
#include <cmath>

namespace qv::native {

namespace {

// Quotes and escapes one string as JSON and appends its UTF-8 bytes.
void appendString(QByteArray *out, const QString &text)
{
    QString escaped;
    escaped.reserve(text.size() + 2);
    escaped += u'"';
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'"': escaped += QStringLiteral("\\\""); break;
        case u'\\': escaped += QStringLiteral("\\\\"); break;
        case u'\n': escaped += QStringLiteral("\\n"); break;
        case u'\r': escaped += QStringLiteral("\\r"); break;
        case u'\t': escaped += QStringLiteral("\\t"); break;
        case 0x2028: escaped += QStringLiteral("\\u2028"); break;
        case 0x2029: escaped += QStringLiteral("\\u2029"); break;
        // Written as its escape: a JSON reader that decodes a string as UTF-8
        // text may take a U+FEFF at its start for a byte-order mark.
        case 0xFEFF: escaped += QStringLiteral("\\ufeff"); break;
        default:
            if (c.unicode() < 0x20)
                escaped += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                escaped += c;
        }
    }
    // A lone surrogate has no UTF-8: it is written as its escape, which reads back as itself.
    for (qsizetype i = 0; i < escaped.size(); ++i) {
        const QChar c = escaped.at(i);
        if (c.isHighSurrogate() && i + 1 < escaped.size() && escaped.at(i + 1).isLowSurrogate()) {
            ++i;
        } else if (c.isSurrogate()) {
            const QString escape = QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            escaped.replace(i, 1, escape);
            i += escape.size() - 1;
        }
    }
    // Encoding comes after both passes, so no lone surrogate reaches toUtf8.
    escaped += u'"';
    *out += escaped.toUtf8();
}

void appendValue(QByteArray *out, const QJsonValue &value, int depth, const QStringList &order);

// A newline followed by two spaces per level, the only whitespace between elements.
void appendIndent(QByteArray *out, int depth)
{
    out->append('\n');
    out->append(QByteArray(2 * depth, ' '));
}

// Empty gives "{}" on one line. Otherwise each member goes on its own line one level deeper, with
// commas after all but the last: {"a": 1} at depth 0 is written "{", newline, two spaces, "\"a\":
// 1", newline, "}".
void appendMembers(QByteArray *out, const Members &members, int depth, const QStringList &order)
{
    if (members.isEmpty()) {
        out->append("{}");
        return;
    }
    out->append('{');
    for (qsizetype i = 0; i < members.size(); ++i) {
        appendIndent(out, depth + 1);
        appendString(out, members.at(i).first);
        out->append(": ");
        appendValue(out, members.at(i).second, depth + 1, order);
        if (i + 1 < members.size())
            out->append(',');
    }
    appendIndent(out, depth);
    out->append('}');
}

void appendValue(QByteArray *out, const QJsonValue &value, int depth, const QStringList &order)
{
    switch (value.type()) {
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        out->append("null");
        break;
    case QJsonValue::Bool:
        out->append(value.toBool() ? "true" : "false");
        break;
    case QJsonValue::Double: {
        const double d = value.toDouble();
        // Whole values under 9e15 are written as integers (3.0 gives "3"); other finite values use
        // 17 significant digits, enough to read back the same double; NaN and infinities become
        // null.
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9.0e15)
            out->append(QByteArray::number(qint64(d)));
        else if (std::isfinite(d))
            out->append(QByteArray::number(d, 'g', 17));
        else
            out->append("null");
        break;
    }
    case QJsonValue::String:
        appendString(out, value.toString());
        break;
    case QJsonValue::Array: {
        const QJsonArray array = value.toArray();
        // An empty array is "[]" on one line, the same as an empty object.
        if (array.isEmpty()) {
            out->append("[]");
            break;
        }
        out->append('[');
        for (qsizetype i = 0; i < array.size(); ++i) {
            appendIndent(out, depth + 1);
            appendValue(out, array.at(i), depth + 1, order);
            if (i + 1 < array.size())
                out->append(',');
        }
        appendIndent(out, depth);
        out->append(']');
        break;
    }
    case QJsonValue::Object: {
        const QJsonObject object = value.toObject();
        Members members;
        // QJsonObject iterates its keys in sorted order.
        for (auto it = object.begin(); it != object.end(); ++it)
            members.append({it.key(), it.value()});
        // Known members in their order, the others (already sorted) after them.
        const auto rank = [&order](const QString &key) {
            const qsizetype at = order.indexOf(key);
            return at < 0 ? order.size() : at;
        };
        // Known keys come first in their listed order, unknown keys after them, keeping their
        // sorted order. With order {"b","a"} and keys a, b, c the output is b, a, c. The same
        // order list is used at every depth.
        std::stable_sort(members.begin(), members.end(),
                         [&](const auto &a, const auto &b) { return rank(a.first) < rank(b.first); });
        appendMembers(out, members, depth, order);
        break;
    }
    }
}

QString withPlace(const QString &where, const QString &what)
{
    // With no place the message stands alone, otherwise "place : message" with a no-break space
    // before the colon.
    return where.isEmpty() ? what : where + QStringLiteral("\u00a0: ") + what;
}

} // namespace

QString shownKey(const QString &key)
{
    // Keys longer than 40 characters are cut, and an ellipsis marks the cut: a 45-character key
    // shows its first 40 and "…".
    constexpr qsizetype Longest = 40;
    QString shown;
    for (const QChar c : key.left(Longest)) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || c.unicode() == 0x2028 || c.unicode() == 0x2029)
            shown += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            shown += c;
    }
    if (key.size() > Longest)
        shown += u'…';
    return shown;
}

QByteArray membersText(const Members &members, const QStringList &keyOrder)
{
    QByteArray out;
    appendMembers(&out, members, 0, keyOrder);
    return out;
}

// Empty values are left out entirely; readText reads an absent key back as empty, so the round
// trip keeps them.
void addText(QJsonObject *object, const QString &key, const QString &value)
{
    if (!value.isEmpty())
        object->insert(key, value);
}

void addText(Members *members, const QString &key, const QString &value)
{
    if (!value.isEmpty())
        members->append({key, value});
}

bool onlyKnownKeys(const QJsonObject &object, const QStringList &known, const QString &where, QString *error)
{
    // Stops at the first unknown key in QJsonObject's sorted order, so only that key is reported.
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (!known.contains(it.key())) {
            if (error)
                *error = withPlace(where, QStringLiteral("«\u00a0%1\u00a0» n'est pas un champ connu").arg(shownKey(it.key())));
            return false;
        }
    }
    return true;
}

bool readText(const QJsonObject &object, const QString &key, const QString &where, QString *out, QString *error)
{
    const QJsonValue value = object.value(key);
    // An absent key is an empty text; null, a number or any other non-string is an error.
    if (value.isUndefined()) {
        out->clear();
        return true;
    }
    if (!value.isString()) {
        if (error)
            *error = withPlace(where, QStringLiteral("«\u00a0%1\u00a0» doit être une chaîne de caractères").arg(key));
        return false;
    }
    *out = value.toString();
    return true;
}

bool readTexts(const QJsonObject &object, const QString &key, const QString &where, qsizetype minimum,
               qsizetype maximum, QStringList *out, QString *error)
{
    out->clear();
    const QJsonValue value = object.value(key);
    // Absence is accepted only when no minimum is required; with minimum above zero a missing key
    // fails as "not a list".
    if (value.isUndefined() && minimum == 0)
        return true;
    if (!value.isArray()) {
        if (error)
            *error = withPlace(where, QStringLiteral("«\u00a0%1\u00a0» doit être une liste de chaînes de caractères").arg(key));
        return false;
    }
    const QJsonArray array = value.toArray();
    // The count is checked before the elements, and element numbers in messages start at 1.
    if (array.size() < minimum || array.size() > maximum) {
        if (error)
            *error = withPlace(where, QStringLiteral("«\u00a0%1\u00a0» compte %2 éléments (de %3 à %4 attendus)")
                                          .arg(key).arg(array.size()).arg(minimum).arg(maximum));
        return false;
    }
    out->reserve(array.size());
    for (qsizetype i = 0; i < array.size(); ++i) {
        if (!array.at(i).isString()) {
            if (error)
                *error = withPlace(where, QStringLiteral("«\u00a0%1\u00a0»\u00a0: l'élément %2 doit être une chaîne de caractères")
                                              .arg(key).arg(i + 1));
            return false;
        }
        out->append(array.at(i).toString());
    }
    return true;
}

bool readItems(const QJsonObject &object, const QString &key, qsizetype minimum, qsizetype maximum,
               QList<QJsonObject> *out, QString *error)
{
    out->clear();
    const QJsonValue value = object.value(key);
    // Unlike readTexts there is no place argument and no optional case: a missing key is always an
    // error.
    if (!value.isArray()) {
        if (error)
            *error = QStringLiteral("«\u00a0%1\u00a0» doit être une liste").arg(key);
        return false;
    }
    const QJsonArray array = value.toArray();
    if (array.size() < minimum || array.size() > maximum) {
        if (error)
            *error = QStringLiteral("«\u00a0%1\u00a0» compte %2 éléments (de %3 à %4 attendus)")
                         .arg(key).arg(array.size()).arg(minimum).arg(maximum);
        return false;
    }
    out->reserve(array.size());
    for (qsizetype i = 0; i < array.size(); ++i) {
        if (!array.at(i).isObject()) {
            if (error)
                *error = QStringLiteral("«\u00a0%1\u00a0»\u00a0: l'élément %2 doit être un objet").arg(key).arg(i + 1);
            return false;
        }
        out->append(array.at(i).toObject());
    }
    return true;
}

bool readInteger(const QJsonObject &object, const QString &key, const QString &where, int minimum, int maximum,
                 int fallback, int *out, QString *error)
{
    const QJsonValue value = object.value(key);
    // The fallback is returned as it is, without the range check.
    if (value.isUndefined()) {
        *out = fallback;
        return true;
    }
    const double d = value.toDouble(std::nan(""));
    // Non-numbers fail on isDouble, since the NaN default only keeps d from passing the other
    // tests. 3.5 fails as not whole, and 7 fails for the range 0 to 5.
    if (!value.isDouble() || d != std::floor(d) || d < minimum || d > maximum) {
        if (error)
            *error = withPlace(where, QStringLiteral("«\u00a0%1\u00a0» doit être un nombre entier de %2 à %3")
                                          .arg(key).arg(minimum).arg(maximum));
        return false;
    }
    *out = int(d);
    return true;
}

} // namespace qv::native
