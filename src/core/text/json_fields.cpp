#include "core/text/json_fields.h"

namespace qv::text {

QString jsonErrorReason(const QJsonParseError &error)
{
    switch (error.error) {
    case QJsonParseError::UnterminatedObject:
    case QJsonParseError::UnterminatedArray:
    case QJsonParseError::UnterminatedString:
    case QJsonParseError::TerminationByNumber:
        return QStringLiteral("le texte s'arrête avant la fin (fichier tronqué\u00a0?)");
    case QJsonParseError::IllegalUTF8String:
        return QStringLiteral("texte qui n'est pas de l'UTF-8 valide");
    default:
        return QStringLiteral("ce n'est pas du JSON valide (position %1)").arg(error.offset);
    }
}

QJsonDocument jsonDocumentFromUtf8(const QByteArray &json, QJsonParseError *error)
{
    static constexpr char Mark[] = "\xEF\xBB\xBF";
    // The file's own byte-order mark, first, stays: Qt reads it as one.
    const qsizetype start = json.startsWith(Mark) ? 3 : 0;
    qsizetype at = json.indexOf(Mark, start);
    if (at < 0)
        return QJsonDocument::fromJson(json, error);
    // The three bytes of U+FEFF in UTF-8 are never part of another character,
    // so every other place they stand is that character, in a string or not
    // (out of a string, the escape is as wrong as the character: both are
    // refused).
    QByteArray escaped;
    escaped.reserve(json.size() + 16);
    QList<qsizetype> places; // where each escape starts in the bytes given
    qsizetype from = 0;
    for (; at >= 0; at = json.indexOf(Mark, from)) {
        escaped += QByteArrayView(json).sliced(from, at - from);
        escaped += "\\ufeff";
        places.append(at);
        from = at + 3;
    }
    escaped += QByteArrayView(json).sliced(from);
    const QJsonDocument document = QJsonDocument::fromJson(escaped, error);
    if (error && error->error != QJsonParseError::NoError) {
        // Back to the bytes given: each escape is 3 bytes longer than its character.
        qsizetype offset = error->offset;
        for (qsizetype i = 0; i < places.size(); ++i) {
            const qsizetype escapeAt = places[i] + 3 * i;
            if (error->offset < escapeAt + 6) {
                offset = error->offset <= escapeAt ? error->offset - 3 * i : places[i];
                break;
            }
            offset = error->offset - 3 * (i + 1);
        }
        error->offset = int(offset);
    }
    return document;
}

bool jsonString(const QJsonObject &object, const QString &key, QString *out, QString *error)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined() || value.isNull()) {
        out->clear();
        return true;
    }
    if (!value.isString()) {
        if (error)
            *error = QStringLiteral("«\u00a0%1\u00a0» doit être une chaîne de caractères").arg(key);
        return false;
    }
    *out = value.toString();
    return true;
}

bool jsonArray(const QJsonObject &object, const QString &key, qsizetype count, QJsonArray *out, QString *error)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined() && count < 0) {
        *out = QJsonArray();
        return true;
    }
    if (!value.isArray()) {
        if (error)
            *error = QStringLiteral("«\u00a0%1\u00a0» doit être un tableau").arg(key);
        return false;
    }
    const QJsonArray array = value.toArray();
    if (count >= 0 && array.size() != count) {
        if (error)
            *error = QStringLiteral("«\u00a0%1\u00a0» doit avoir %2 éléments (il en a %3)").arg(key).arg(count).arg(array.size());
        return false;
    }
    *out = array;
    return true;
}

bool jsonObjectAt(const QJsonArray &array, qsizetype index, const QString &what, QJsonObject *out, QString *error)
{
    const QJsonValue value = array.at(index);
    if (!value.isObject()) {
        if (error)
            *error = QStringLiteral("«\u00a0%1\u00a0»\u00a0: l'élément %2 doit être un objet").arg(what).arg(index + 1);
        return false;
    }
    *out = value.toObject();
    return true;
}

} // namespace qv::text
