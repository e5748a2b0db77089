#include "core/choice/choice_modern_page.h"

#include "core/explanation_data.h"
#include "core/teacher_markup.h"
#include "core/text/lines.h"
#include "embedded/choice_modern_page.css.h"
#include "embedded/choice_modern_page.js.h"

#include <QJsonArray>

using namespace Qt::StringLiterals;

namespace qv {

QByteArray buildModernChoicePage(const ChoiceExercise &exercise, const DeploymentSettings &settings,
                                 const ModernPageOptions &options)
{
    using modern::isBlank;

    // The questions are built by the page script from the data block: each
    // text once, its markup already parsed.
    QJsonArray questions;
    for (int i = 1; i <= int(exercise.questions.size()); ++i) {
        const ChoiceQuestion &question = exercise.questions[i - 1];
        // The choices as the page shows and compares them: on one line, with
        // French spacing, otherwise as typed; the answer alike, so that it is
        // still the choice it was.
        QJsonArray choices;
        for (const QString &choice : question.choices)
            if (!isBlank(choice))
                choices.append(modern::greekRuns(modern::frenchSpacing(text::lineBreaksToSpaces(choice))));
        if (choices.isEmpty())
            continue; // nothing to choose: not a question
        const QString answer = modern::frenchSpacing(text::lineBreaksToSpaces(question.exactAnswer));
        QJsonObject data{{u"question"_s, i}, {u"answer"_s, answer}, {u"choices"_s, choices}};
        if (!isBlank(question.question))
            data.insert(u"text"_s, modern::teacherMarkupRuns(question.question));
        if (!modern::langAttribute(answer).isEmpty())
            data.insert(u"lang"_s, u"grc"_s);
        modern::addExplanation(&data, question.explanation);
        questions.append(data);
    }
    const QString body = u"<div class=\"questions\"></div>\n"
                         "<p class=\"score\">Résultat final\u00a0: <span id=\"score\"></span></p>"_s;

    modern::PageParts parts;
    parts.heading = u"Exercices\u00a0: Choix multiple"_s;
    parts.common = exercise.common;
    parts.css = embedded::choice_modern_page_css;
    parts.body = body;
    parts.data = QJsonObject{{u"questions"_s, questions}};
    parts.script = embedded::choice_modern_page_js;
    return modern::buildModernPage(parts, settings, options);
}

} // namespace qv
