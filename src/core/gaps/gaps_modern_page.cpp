#include "core/gaps/gaps_modern_page.h"

#include "core/explanation_data.h"
#include "core/teacher_markup.h"
#include "core/text/lines.h"
#include "embedded/answer_feedback.js.h"
#include "embedded/beta_code.js.h"
#include "embedded/gaps_modern_page.css.h"
#include "embedded/gaps_modern_page.js.h"
#include "embedded/greek_keypad.css.h"
#include "embedded/greek_keypad.js.h"

#include <QJsonArray>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace qv {

namespace {

// The answers the page accepts: those the teacher filled, on one line.
QStringList acceptedAnswers(const TextGap &gap)
{
    QStringList answers;
    for (const QString &answer : gap.answers) {
        const QString line = text::lineBreaksToSpaces(answer);
        if (!line.trimmed().isEmpty())
            answers.append(line);
    }
    return answers;
}

// A gap takes Greek when every answer it accepts is Greek (no Latin letter).
bool isGreekGap(const QStringList &answers)
{
    return !answers.isEmpty() && std::all_of(answers.begin(), answers.end(), [](const QString &answer) {
        return !modern::langAttribute(answer).isEmpty();
    });
}

// The width of the gap's input, in characters: its longest answer's (as the
// student sees it: letters with their accents count once), and a little room.
int gapSize(const QStringList &answers)
{
    qsizetype longest = 0;
    for (const QString &answer : answers) {
        const QString composed = answer.normalized(QString::NormalizationForm_C);
        qsizetype letters = 0;
        for (qsizetype i = 0; i < composed.size(); ++i) {
            const QChar c = composed.at(i);
            if (!c.isLowSurrogate() && !c.isMark())
                ++letters;
        }
        longest = std::max(longest, letters);
    }
    return int(std::clamp<qsizetype>(longest + 2, 4, 60));
}

} // namespace

QByteArray buildModernGapsPage(const GapsExercise &exercise, const DeploymentSettings &settings,
                               const ModernPageOptions &options)
{
    modern::PageParts parts;
    parts.heading = u"Exercice\u00a0: Texte à trous"_s;
    parts.common = exercise.common;
    parts.css = embedded::greek_keypad_css + u'\n' + embedded::gaps_modern_page_css;
    parts.script = embedded::beta_code_js + u'\n' + embedded::answer_feedback_js + u'\n' + embedded::greek_keypad_js + u'\n'
                 + embedded::gaps_modern_page_js;
    parts.chronometer = false;

    // The text, with an empty place for each gap: the page's script builds
    // the gap's field, its switch and its hint there from the data block, so
    // that what every gap repeats is written once, in the script.
    QString text;
    text.reserve(16384);
    QJsonArray gapData;
    bool anyGreek = false;
    bool anyExplanation = false;
    for (const GapPiece &piece : exercise.pieces) {
        if (const QString *run = std::get_if<QString>(&piece)) {
            text += modern::teacherMarkup(*run, modern::LineBreaks::AsBreaks);
            continue;
        }
        const TextGap &gap = std::get<TextGap>(piece);
        const QStringList answers = acceptedAnswers(gap);
        const bool greek = isGreekGap(answers);
        anyGreek = anyGreek || greek;
        const QString hint = text::lineBreaksToSpaces(gap.hint).trimmed();
        text += u"<span class=\"gap\"></span>"_s;
        QJsonObject data{{u"answers"_s, QJsonArray::fromStringList(answers)}, {u"size"_s, gapSize(answers)}};
        if (greek)
            data.insert(u"lang"_s, u"grc"_s);
        if (!hint.isEmpty())
            data.insert(u"hint"_s, modern::greekRuns(modern::frenchSpacing(hint)));
        if (!gap.explanation.trimmed().isEmpty()) {
            modern::addExplanation(&data, gap.explanation);
            anyExplanation = true;
        }
        gapData.append(data);
    }

    QString body;
    body.reserve(text.size() + 1024);
    body += u"<p class=\"hint\">Écrivez dans chaque trou, puis validez."_s;
    if (anyGreek)
        body += u" Dans un trou en grec, tapez en Beta Code (<kbd>lo/gou</kbd> donne <span lang=\"grc\">λόγου</span>) "
                "ou servez-vous du clavier grec qui s'ouvre sous le trou."_s;
    body += u"</p>\n<div class=\"gap-text\">"_s + text + u"</div>\n"
            "<p class=\"check\"><button type=\"button\" id=\"validate\">Valider</button></p>\n"_s;
    if (anyExplanation)
        body += u"<section class=\"gap-explanations\" aria-labelledby=\"explanations-heading\" hidden>"
                "<h2 id=\"explanations-heading\">Explications</h2>\n<ol></ol></section>\n"_s;

    parts.body = body;
    parts.data = QJsonObject{{u"gaps"_s, gapData}};
    return modern::buildModernPage(parts, settings, options);
}

} // namespace qv
