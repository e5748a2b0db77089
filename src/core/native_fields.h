#pragma once

// Reading and writing the members of a Quorvane exercise file (.quorvane):
// strict reading (a member of the wrong JSON type, a list of the wrong length,
// an unknown member of an item is refused with a French reason), and objects
// whose members come in a fixed order.

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

namespace qv::native {

// An object's members in the order they are written.
using Members = QList<std::pair<QString, QJsonValue>>;

// The JSON text of an object: UTF-8, indented by two spaces, LF line ends,
// the members of `members` in their order, and those of the objects inside
// in the order of `keyOrder` (the others after them, sorted by name). No line
// end after the last brace.
QByteArray membersText(const Members &members, const QStringList &keyOrder = {});

// A member's name as a message shows it: on one line (control characters and
// line separators written as escapes), and cut after 40 characters.
QString shownKey(const QString &key);

// Adds key: value when the text is not empty (what the teacher filled).
void addText(QJsonObject *object, const QString &key, const QString &value);
void addText(Members *members, const QString &key, const QString &value);

// Refuses a member of `object` outside `known` ("ligne 3 : « color » inconnu").
bool onlyKnownKeys(const QJsonObject &object, const QStringList &known, const QString &where, QString *error);
// A string member (missing: empty).
bool readText(const QJsonObject &object, const QString &key, const QString &where, QString *out, QString *error);
// An array of strings (missing: empty), at most `maximum` of them.
bool readTexts(const QJsonObject &object, const QString &key, const QString &where, qsizetype minimum,
               qsizetype maximum, QStringList *out, QString *error);
// The items: an array of `minimum` to `maximum` objects (missing: refused).
bool readItems(const QJsonObject &object, const QString &key, qsizetype minimum, qsizetype maximum,
               QList<QJsonObject> *out, QString *error);
// An integer member from minimum to maximum (missing: the fallback).
bool readInteger(const QJsonObject &object, const QString &key, const QString &where, int minimum, int maximum,
                 int fallback, int *out, QString *error);

} // namespace qv::native
