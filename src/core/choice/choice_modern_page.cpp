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
    using modern::markGreek;

    QString body;
    body.reserve(8192);
    QJsonArray questions;
    for (int i = 1; i <= int(exercise.questions.size()); ++i) {
        const ChoiceQuestion &question = exercise.questions[i - 1];
        // The choices as the page compares them: on one line, otherwise as typed.
        QStringList choices;
        for (const QString &choice : question.choices)
            if (!isBlank(choice))
                choices << text::lineBreaksToSpaces(choice);
        if (choices.isEmpty())
            continue; // nothing to choose: not a question
        const QString n = QString::number(i);
        const QString answer = text::lineBreaksToSpaces(question.exactAnswer);
        QJsonObject data{{u"question"_s, i}, {u"answer"_s, answer}, {u"choices"_s, QJsonArray::fromStringList(choices)}};
        if (!modern::langAttribute(answer).isEmpty())
            data.insert(u"lang"_s, u"grc"_s);
        modern::addExplanation(&data, question.explanation);
        questions.append(data);

        const QString legend = isBlank(question.question) ? u"Question "_s + n
                                                          : modern::teacherMarkup(question.question);
        body += u"<fieldset class=\"question\" id=\"question-"_s + n + u"\"><legend>"_s + legend + u"</legend>"_s;
        for (int k = 0; k < choices.size(); ++k)
            body += u"<label class=\"choice\"><input type=\"radio\" name=\"choice-"_s + n + u"\" value=\""_s
                + QString::number(k) + u"\"><span>"_s + markGreek(choices[k]) + u"</span></label>"_s;
        body += u"<p class=\"validate\"><button type=\"button\" id=\"validate-"_s + n
            + u"\">Valider<span class=\"visually-hidden\"> la question "_s + n + u"</span></button></p>"_s
            + u"<p class=\"verdict\" id=\"verdict-"_s + n + u"\"></p></fieldset>\n"_s;
    }
    body += u"<p class=\"score\">Résultat final : <span id=\"score\"></span></p>"_s;

    modern::PageParts parts;
    parts.heading = u"Exercices : Choix multiple"_s;
    parts.common = exercise.common;
    parts.css = embedded::choice_modern_page_css;
    parts.body = body;
    parts.data = QJsonObject{{u"questions"_s, questions}};
    parts.script = embedded::choice_modern_page_js;
    return modern::buildModernPage(parts, settings, options);
}

} // namespace qv
