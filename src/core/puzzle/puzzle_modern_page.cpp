#include "core/puzzle/puzzle_modern_page.h"

#include "core/explanation_data.h"
#include "core/teacher_markup.h"
#include "core/text/lines.h"
#include "embedded/puzzle_modern_page.css.h"
#include "embedded/puzzle_modern_page.js.h"

#include <QJsonArray>

using namespace Qt::StringLiterals;

namespace qv {

QByteArray buildModernPuzzlePage(const PuzzleExercise &exercise, const DeploymentSettings &settings,
                                 const ModernPageOptions &options)
{
    using modern::langAttribute;
    using modern::isBlank;
    using modern::markGreek;

    QString body;
    body.reserve(4096 + 2 * exercise.sourceText.size());
    body += u"<p class=\"hint\">Sélectionnez un morceau du texte source (à la souris, au doigt, ou au clavier avec "
            "Maj et les flèches), puis faites-le glisser dans sa réponse, ou appuyez sur «\u00a0Placer la sélection\u00a0», "
            "ou tapez-le.</p>\n"_s;
    // The source text keeps its line breaks; a line break is one character,
    // as the browser gives it in a selection.
    QString source = exercise.sourceText;
    source.replace(u"\r\n"_s, u"\n"_s).replace(u'\r', u'\n');
    body += u"<div id=\"source\" class=\"source\" role=\"region\" aria-label=\"Texte source\" tabindex=\"0\">"_s
        + markGreek(source) + u"</div>\n<ul class=\"rows\"></ul>\n"_s;

    // The rows are built by the page script from the data block: each text
    // once, its markup already parsed.
    QJsonArray rows;
    for (int i = 1; i <= int(exercise.rows.size()); ++i) {
        const PuzzleRow &row = exercise.rows[i - 1];
        if (isBlank(row.segment) && isBlank(row.answer) && isBlank(row.explanation))
            continue;
        const QString answer = text::trimSpaces(text::lineBreaksToSpaces(row.answer));
        // The answer as the page shows it, its Greek marked; the text of its
        // runs is the answer compared.
        QJsonObject data{{u"row"_s, i}, {u"answer"_s, modern::greekRuns(answer)}};
        if (!isBlank(row.segment))
            data.insert(u"segment"_s, modern::teacherMarkupRuns(row.segment));
        if (!langAttribute(answer).isEmpty())
            data.insert(u"lang"_s, u"grc"_s);
        modern::addExplanation(&data, row.explanation);
        rows.append(data);
    }
    body += u"<p><button type=\"button\" id=\"correction\">Correction</button></p>"_s;

    modern::PageParts parts;
    parts.heading = u"Exercice\u00a0: Le Puzzle"_s;
    parts.common = exercise.common;
    parts.css = embedded::puzzle_modern_page_css;
    parts.body = body;
    parts.data = QJsonObject{{u"rows"_s, rows}};
    parts.script = embedded::puzzle_modern_page_js;
    parts.chronometer = true;
    parts.linkCount = 6;
    return modern::buildModernPage(parts, settings, options);
}

} // namespace qv
