#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

namespace qv::text {

// Reads a string member; a missing member gives an empty string, a member of
// another type is an error ("«key» doit être une chaîne de caractères").
bool jsonString(const QJsonObject &object, const QString &key, QString *out, QString *error);

// Reads an array member of exactly `count` entries (count < 0: any length);
// a missing member gives an empty array when count < 0, otherwise an error.
bool jsonArray(const QJsonObject &object, const QString &key, qsizetype count, QJsonArray *out, QString *error);

// Reads an array entry that must be an object.
bool jsonObjectAt(const QJsonArray &array, qsizetype index, const QString &what, QJsonObject *out, QString *error);

} // namespace qv::text
