#include "core/market/market_modern_page.h"

#include "core/explanation_data.h"
#include "core/teacher_markup.h"
#include "core/text/lines.h"
#include "embedded/market_modern_page.css.h"
#include "embedded/market_modern_page.js.h"

#include <QJsonArray>

using namespace Qt::StringLiterals;

namespace qv {

namespace {

// A value of the exercise on one line, as the classic page holds it.
QString oneLine(const QString &value)
{
    return text::lineBreaksToSpaces(value);
}

bool holdsSomething(const MarketRow &row)
{
    return !row.sentenceStart.trimmed().isEmpty() || !row.frenchTerm.trimmed().isEmpty()
        || !row.sentenceEnd.trimmed().isEmpty() || !row.exactAnswer.trimmed().isEmpty();
}

// The market: the word list and the exact answers, in the word list's order,
// each word once.
QStringList marketWords(const MarketExercise &exercise)
{
    QStringList words;
    words.reserve(exercise.words.size() + 10);
    for (const QString &word : exercise.words)
        words.append(oneLine(word));
    for (const MarketRow &row : exercise.rows) {
        if (holdsSomething(row))
            words.append(oneLine(row.exactAnswer));
    }
    words.removeIf([](const QString &word) { return word.trimmed().isEmpty(); });
    sortMarketWords(&words);
    words.removeDuplicates();
    return words;
}

// Text shown as it is, with its Greek marked: as a whole when it holds Greek
// and no Latin letter, else run by run.
QString shownText(const QString &text, const QString &lang)
{
    return lang.isEmpty() ? modern::markGreek(text) : modern::escapeHtml(text);
}

} // namespace

QByteArray buildModernMarketPage(const MarketExercise &exercise, const DeploymentSettings &settings,
                                 const ModernPageOptions &options)
{
    const QStringList words = marketWords(exercise);

    modern::PageParts parts;
    parts.heading = u"Exercice : Emporium, le marché des mots"_s;
    parts.common = exercise.common;
    parts.css = embedded::market_modern_page_css;
    parts.script = embedded::market_modern_page_js;
    parts.chronometer = true;

    QString body;
    body.reserve(8192);
    body += u"<p class=\"hint\">Choisissez un mot puis une réponse, ou une réponse puis un mot ; "
            "vous pouvez aussi écrire dans la réponse.</p>\n"
            "<section aria-labelledby=\"market-heading\"><h2 id=\"market-heading\">Le marché des mots</h2>\n"
            "<div class=\"words\">"_s;
    QJsonArray wordData;
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString &word = words.at(i);
        const QString lang = modern::langAttribute(word);
        body += u"<button type=\"button\" class=\"word\" aria-pressed=\"false\" data-word=\""_s + QString::number(i)
            + u'"' + lang + u'>' + shownText(word, lang) + u"</button>"_s;
        wordData.append(word);
    }
    body += u"</div></section>\n"
            "<section aria-labelledby=\"rows-heading\"><h2 id=\"rows-heading\">Les phrases</h2>\n"
            "<ol class=\"rows\">\n"_s;

    QJsonArray rowData;
    for (qsizetype r = 0; r < exercise.rows.size(); ++r) {
        const MarketRow &row = exercise.rows[r];
        if (!holdsSomething(row))
            continue;
        const QString n = QString::number(r + 1);
        const QString answer = oneLine(row.exactAnswer);
        body += u"<li class=\"row\" value=\""_s + n + u"\"><p class=\"sentence\">"_s
            + modern::teacherMarkup(row.sentenceStart) + u" <input type=\"text\" class=\"gap\" id=\"answer-"_s + n
            + u"\" aria-label=\"Réponse "_s + n + u'"'
            + (modern::langAttribute(answer).isEmpty() ? QString() : u" data-greek"_s);
        const QString term = oneLine(row.frenchTerm);
        if (!term.isEmpty())
            body += u" placeholder=\""_s + modern::escapeHtml(term) + u'"';
        body += u" autocomplete=\"off\" autocapitalize=\"none\" spellcheck=\"false\"> "_s
            + modern::teacherMarkup(row.sentenceEnd) + u"</p>\n<p class=\"check\">"
            "<button type=\"button\" class=\"validate\" data-row=\""_s + n
            + u"\">Valider<span class=\"visually-hidden\"> la ligne "_s + n + u"</span></button>"
            "<span class=\"outcome\" id=\"outcome-"_s + n + u"\"></span></p>\n"
            "<p class=\"score\">Gains : <span id=\"gains-"_s + n + u"\">0</span> · Dépenses : <span id=\"expenses-"_s + n
            + u"\">0</span></p></li>\n"_s;
        QJsonObject data{{u"n"_s, r + 1}, {u"answer"_s, answer}};
        modern::addExplanation(&data, row.explanation);
        rowData.append(data);
    }
    body += u"</ol></section>\n"
            "<div class=\"totals\"><p>Total des gains : <span id=\"total-gains\">0</span></p>"
            "<p>Total des dépenses : <span id=\"total-expenses\">0</span></p></div>"_s;

    parts.body = body;
    parts.data = QJsonObject{{u"rows"_s, rowData}, {u"words"_s, wordData}};
    return modern::buildModernPage(parts, settings, options);
}

} // namespace qv
