#pragma once

// What the "moderne" student pages share: one self-contained HTML5 file in
// UTF-8 that works on a phone, with the keyboard alone and with a screen
// reader. Each type builds its body and its data, and has its own style sheet
// and script (<type>/<type>_modern_page.css and .js); this file gives the
// escaping and the document around them, with the shared style sheet and
// script (modern_page.css and modern_page.js, compiled in by the build).

#include "core/deployment_settings.h"
#include "core/page_options.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

namespace qv {

// Whom a modern page is made for: the students, or the printer. A printed
// sheet keeps the exercise's order (never shuffled), so that the worksheet and
// its answer key match line for line, and builds all its items at once (its
// data block holds "printed": true); the answer key shows the solution as
// soon as it is loaded ("Corrigé", every right answer given).
enum class PrintedAs { Page, Worksheet, AnswerKey };

struct ModernPageOptions {
    bool scorm = false; // add the script that reports the result to a SCORM player
    PrintedAs printedAs = PrintedAs::Page;
};

namespace modern {

// Text for element content or a double- or single-quoted attribute value:
// & < > " ' become references. Markup typed by the teacher is shown, never run.
QString escapeHtml(const QString &text);

// True when the text holds a Greek letter (Greek and Coptic, Greek Extended).
bool hasGreek(const QString &text);

// escapeHtml(text), with each run of Greek words (letters, their combining
// marks, and the spaces and punctuation between them) wrapped in
// <span lang="grc"> so that it gets the polytonic fonts.
QString markGreek(const QString &text);

// The lang attribute for a field that holds the text: ` lang="grc"` when the
// text holds Greek and no Latin letter, else nothing.
QString langAttribute(const QString &text);

// The data block that the page script reads:
// <script type="application/json" id="exercise-data">…</script>, with every
// "<" written \u003c so that no text can close the element.
QString dataBlock(const QJsonObject &data);

// The page's options as its data block holds them under "options":
// {"shuffle", "retry", "solution", "comparison": "exact" | "ignoring-capitals"
// | "ignoring-accents", "passMark": 0 to 100, "letterHints"}.
QJsonObject optionsData(const PageOptions &options);

// What a type gives to make its page.
struct PageParts {
    QString heading;          // the exercise's kind, e.g. "Exercice : Le Puzzle"
    // The teacher's title, instructions and options (the page's heading when
    // there is a title, the lines under it, how the page behaves).
    ExerciseCommon common;
    QString css;              // the type's own rules, after the shared ones
    QString body;             // the content of <main>, after the chronometer
    QJsonObject data;         // read by the script with readExerciseData()
    QString script;           // the type's script, after the shared one
    bool chronometer = false; // show the restartable chronometer
    int linkCount = 4;        // how many of the deployment's links the credits show
};

// True when the teacher left the text empty or wrote only spaces in it.
bool isBlank(const QString &text);

// The whole page file in UTF-8. With a title, the page's <title> and <h1> are
// the teacher's (its markup shown in the heading) and the product's name goes
// to a small line at the foot; without, the kind of exercise. The teacher's
// instructions follow the heading, their line breaks kept. The data block
// always holds the options (optionsData).
// The shared script (modern_page.js: strict
// mode, one scope with the type's script) gives the type's script
// readExerciseData(), announce(text), trimSpaces(text) and
// reportResult(total, right, finished); the chronometer runs itself.
QByteArray buildModernPage(const PageParts &parts, const DeploymentSettings &settings,
                           const ModernPageOptions &options);

} // namespace modern

} // namespace qv
