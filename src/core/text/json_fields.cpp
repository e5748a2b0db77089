#include "core/text/json_fields.h"

namespace qv::text {

bool jsonString(const QJsonObject &object, const QString &key, QString *out, QString *error)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined() || value.isNull()) {
        out->clear();
        return true;
    }
    if (!value.isString()) {
        if (error)
            *error = QStringLiteral("« %1 » doit être une chaîne de caractères").arg(key);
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
            *error = QStringLiteral("« %1 » doit être un tableau").arg(key);
        return false;
    }
    const QJsonArray array = value.toArray();
    if (count >= 0 && array.size() != count) {
        if (error)
            *error = QStringLiteral("« %1 » doit avoir %2 éléments (il en a %3)").arg(key).arg(count).arg(array.size());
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
            *error = QStringLiteral("« %1 » : l'élément %2 doit être un objet").arg(what).arg(index + 1);
        return false;
    }
    *out = value.toObject();
    return true;
}

} // namespace qv::text
