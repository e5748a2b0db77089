#pragma once

// The table of forms: paradigm tables (a noun declined, a verb conjugated)
// whose cells the student fills in. Each table has a title, a header row (the
// columns' headings: singulier, pluriel…) and a header column (the rows':
// nominatif, génitif…); each cell holds the forms it accepts, or none, and is
// shown ("donnée") or to be found ("à trouver"). The page either asks for
// every cell marked "à trouver", or draws anew, at each attempt, a number of
// cells of each table among those that hold a form (a cell marked "donnée"
// is always shown).

#include "core/exercise_type.h"
#include "core/native_fields.h"
#include "core/page_options.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

namespace qv {

inline constexpr int MinParadigmTables = 1;
inline constexpr int MaxParadigmTables = 20;
inline constexpr int MaxParadigmRows = 12;
inline constexpr int MaxParadigmColumns = 8;
inline constexpr int MaxDrawnCells = MaxParadigmRows * MaxParadigmColumns;

struct ParadigmCell {
    QStringList forms;  // the forms it accepts; none: an empty cell
    bool given = false; // "donnée": shown; else "à trouver"
    bool operator==(const ParadigmCell &) const = default;
};

struct ParadigmTable {
    QString title;
    QStringList columnHeaders; // the header row, one heading per column
    QStringList rowHeaders;    // the header column, one heading per row
    // rowHeaders.size() rows of columnHeaders.size() cells each.
    QList<QList<ParadigmCell>> cells;
    QString explanation; // shown once the table is marked
    bool operator==(const ParadigmTable &) const = default;

    qsizetype rowCount() const { return rowHeaders.size(); }
    qsizetype columnCount() const { return columnHeaders.size(); }
};

struct ParadigmExercise {
    ExerciseCommon common;
    QList<ParadigmTable> tables{ParadigmTable()}; // 1 to MaxParadigmTables
    // "Cases à trouver": 0, every cell marked "à trouver"; N, N cells of each
    // table drawn at each attempt among those marked "à trouver" that hold a
    // form (all of them in a table that has fewer).
    int drawnCells = 0;
    bool operator==(const ParadigmExercise &) const = default;
};

// The name of a cell as the student hears it: "λόγος — génitif pluriel"
// (the table's title, then the headings of its row and column, those the
// teacher wrote).
QString paradigmCellName(const ParadigmTable &table, qsizetype row, qsizetype column);

// Whether a cell holds a form (a form of spaces alone is none).
bool holdsForm(const ParadigmCell &cell);

// What would trip a student, one line each: no table, or more than the page
// takes; a table larger than the page takes, or whose cells do not fit its
// headings; a cell to find without an answer; a table with nothing to find.
QStringList checkParadigmExercise(const ParadigmExercise &exercise);

// Every text the teacher wrote, table by table (title, headings of the
// columns, of the rows, the forms row by row, explanation), and where each is
// ("Tableau 1, titre", "Tableau 2, génitif pluriel, forme 1").
QStringList paradigmTexts(const ParadigmExercise &exercise);
QString paradigmTextPlace(const ParadigmExercise &exercise, qsizetype n);

// In a Quorvane file: "drawnCells" (when not 0), then "tables": [{"title",
// "columns": [...], "rows": [...], "cells": [[{"forms": [...], "given":
// true}, ...], ...], "explanation"}], only what the teacher filled (an empty
// cell to find is {}).
native::Members paradigmToNative(const ParadigmExercise &exercise);
bool paradigmFromNative(const QJsonObject &json, ParadigmExercise *exercise, QString *error);
// The JSON record of `quorvane-convert export`: {"type": "paradigm", "drawnCells", "tables"}.
QJsonObject paradigmToJson(const ParadigmExercise &exercise);
bool paradigmFromJson(const QJsonObject &json, ParadigmExercise *exercise, QString *error);

// The table of forms in the list of exercise types.
const ExerciseType<ParadigmExercise> &exerciseType(std::type_identity<ParadigmExercise>);

} // namespace qv
