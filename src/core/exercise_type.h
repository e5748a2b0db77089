#pragma once

#include "core/deployment_settings.h"
#include "core/modern_page.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <type_traits>

namespace qv {

// What the program knows of an exercise type without a record at hand.
struct ExerciseTypeInfo {
    QStringView extension;   // of its files, upper case: u".QVD"
    QStringView jsonName;    // its "type" in a JSON record: u"puzzle"
    QStringView displayName; // its name in the program's texts: u"Le Puzzle"
    bool utf16File = false;  // its files are UTF-16 text (else 8-bit text or UTF-8)
};

// An exercise type: its names, and what the program does with its record.
// Each type's folder describes its type once, in an overload of
// exerciseType(std::type_identity<Record>); the list of types is AnyExercise.
template <typename Record>
struct ExerciseType : ExerciseTypeInfo {
    Record (*parseFile)(const QByteArray &bytes);   // takes any content
    QByteArray (*writeFile)(const Record &record);
    QByteArray (*buildPage)(const Record &record, const DeploymentSettings &settings); // the classic page
    QByteArray (*buildModernPage)(const Record &record, const DeploymentSettings &settings, const ModernPageOptions &options);
    QStringList (*check)(const Record &record);      // what would trip a student, one line each
    QJsonObject (*toJson)(const Record &record);
    bool (*fromJson)(const QJsonObject &json, Record *record, QString *error);
    QStringList (*texts)(const Record &record);       // every text the teacher wrote, in the editor's order
    QString (*textPlace)(const Record &record, qsizetype n); // where texts()[n] is, as the editor names it: "Ligne 3, réponse"
};

} // namespace qv
