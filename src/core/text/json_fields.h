#pragma once

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

namespace qv::text {

// Qt's JSON reader on UTF-8 text, every character of every string kept. Qt
// decodes a string written without escapes as UTF-8 text, and there it takes a
// U+FEFF at the start of the string for a byte-order mark and drops it: a
// member named "\ufefflate" would come back as "late". Inside JSON a U+FEFF
// is a character, so each one is handed to Qt as the escape \ufeff, which it
// reads as the character. The offset of an error counts the bytes given.
QJsonDocument jsonDocumentFromUtf8(const QByteArray &json, QJsonParseError *error = nullptr);

// Why Qt could not read a JSON text, in French (the common cases).
QString jsonErrorReason(const QJsonParseError &error);

// Reads a string member; a missing member gives an empty string, a member of
// another type is an error ("«key» doit être une chaîne de caractères").
bool jsonString(const QJsonObject &object, const QString &key, QString *out, QString *error);

// Reads an array member of exactly `count` entries (count < 0: any length);
// a missing member gives an empty array when count < 0, otherwise an error.
bool jsonArray(const QJsonObject &object, const QString &key, qsizetype count, QJsonArray *out, QString *error);

// Reads an array entry that must be an object.
bool jsonObjectAt(const QJsonArray &array, qsizetype index, const QString &what, QJsonObject *out, QString *error);

} // namespace qv::text
