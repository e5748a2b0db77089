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
            "Maj et les flèches), puis faites-le glisser dans sa réponse, ou appuyez sur « Placer la sélection », "
            "ou tapez-le.</p>\n"_s;
    // The source text keeps its line breaks; a line break is one character,
    // as the browser gives it in a selection.
    QString source = exercise.sourceText;
    source.replace(u"\r\n"_s, u"\n"_s).replace(u'\r', u'\n');
    body += u"<div id=\"source\" class=\"source\" role=\"region\" aria-label=\"Texte source\" tabindex=\"0\">"_s
        + markGreek(source) + u"</div>\n<ul class=\"rows\">\n"_s;

    QJsonArray rows;
    for (int i = 1; i <= int(exercise.rows.size()); ++i) {
        const PuzzleRow &row = exercise.rows[i - 1];
        if (isBlank(row.segment) && isBlank(row.answer) && isBlank(row.explanation))
            continue;
        const QString n = QString::number(i);
        const QString answer = text::trimSpaces(text::lineBreaksToSpaces(row.answer));
        QJsonObject data{{u"row"_s, i}, {u"answer"_s, answer}};
        modern::addExplanation(&data, row.explanation);
        rows.append(data);

        body += u"<li class=\"row\">"_s;
        QString describedBy = u"feedback-"_s + n;
        if (!isBlank(row.segment)) {
            body += u"<p class=\"segment\" id=\"segment-"_s + n + u"\">"_s
                + modern::teacherMarkup(row.segment) + u"</p>"_s;
            describedBy = u"segment-"_s + n + u' ' + describedBy;
        }
        body += u"<label for=\"answer-"_s + n + u"\">Réponse "_s + n + u"</label><div class=\"answer-line\">"_s
            + u"<input type=\"text\" id=\"answer-"_s + n + u"\" autocomplete=\"off\" autocapitalize=\"off\" spellcheck=\"false\""_s
            + langAttribute(answer) + u" aria-describedby=\""_s + describedBy + u"\">"_s
            + u"<button type=\"button\" id=\"place-"_s + n + u"\">Placer la sélection<span class=\"visually-hidden\"> dans la réponse "_s
            + n + u"</span></button></div>"_s
            + u"<p class=\"feedback\" id=\"feedback-"_s + n + u"\"></p>"_s
            + u"<p class=\"model\" id=\"model-"_s + n + u"\" hidden>Réponse exacte : "_s + markGreek(answer) + u"</p>"_s
            + u"</li>\n"_s;
    }
    body += u"</ul>\n<p><button type=\"button\" id=\"correction\">Correction</button></p>"_s;

    modern::PageParts parts;
    parts.heading = u"Exercice : Le Puzzle"_s;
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
