#pragma once

#include "core/puzzle/puzzle_exercise.h"
#include "core/deployment_settings.h"

#include <QByteArray>
#include <QString>

namespace qv {

// The three blocks of a puzzle page.
struct PuzzlePage {
    QString firstBlock; // head template, drag-and-drop and correction script, start of the form
    QString rowBlock;   // one table row per exercise row
    QString foot;       // foot template
};

// The answer as it goes into a script string: backslashes doubled, then
// apostrophes and double quotes preceded by a backslash, and "</" and "<!--"
// written so that they do not end the script (text::scriptElementText).
QString escapeAnswer(const QString &text);

PuzzlePage buildPuzzlePage(const PuzzleExercise &exercise, const DeploymentSettings &settings);

// The page file: UTF-16LE with byte-order mark, each block followed by CR LF.
QByteArray puzzlePageFile(const PuzzlePage &page);

// The head and foot templates (every line ended by CR LF).
QString puzzleHeadTemplate(const DeploymentSettings &settings);
QString puzzleFootTemplate(const DeploymentSettings &settings);

} // namespace qv
