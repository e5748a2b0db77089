#pragma once

// What every exercise holds besides its items, whatever its type: a title and
// instructions for the students, and how its page behaves. The classic files
// hold none of it; the Quorvane file holds all of it. The defaults give
// today's pages.

#include "core/text/answer_comparison.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace qv {

struct PageOptions {
    bool shuffle = false;  // items (and choices, market words) in a new order on each start
    bool retry = false;    // "Recommencer"
    bool solution = false; // "Voir la solution"
    text::Comparison comparison = text::Comparison::Exact; // typed answers and letters
    int passMark = 50;     // per cent: "réussi" from here on; the SCORM mastery score
    // "Indice : lettre suivante": beside each typed answer, a button that
    // gives its next right letter; an answer so helped counts for less.
    bool letterHints = false;
    // Whether the page shows the chronometer; unset: what the type's page
    // always did.
    std::optional<bool> chronometer;
    bool operator==(const PageOptions &) const = default;
};

struct ExerciseCommon {
    QString title;        // one line; empty: the page keeps its usual heading
    QString instructions; // several lines, shown under the title
    PageOptions options;
    // Keys of a Quorvane file that this version does not know, kept as they
    // were for the next save.
    QJsonObject unknownKeys;
    // The kept keys compare by their JSON text: QJsonObject's own comparison
    // can tell apart two equal strings that were read from differently
    // written JSON.
    bool operator==(const ExerciseCommon &other) const
    {
        return title == other.title && instructions == other.instructions && options == other.options
            && QJsonDocument(unknownKeys).toJson(QJsonDocument::Compact)
            == QJsonDocument(other.unknownKeys).toJson(QJsonDocument::Compact);
    }
};

} // namespace qv
