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

// A word of the market as the page shows it: a word in Greek alone as one
// run of Greek ([["grc", word]]: the page puts its language on the button),
// else with its Greek marked run by run. The text of the runs is the word.
QJsonValue shownWord(const QString &word)
{
    if (!modern::langAttribute(word).isEmpty())
        return QJsonArray{QJsonArray{u"grc"_s, word}};
    return modern::greekRuns(word);
}

} // namespace

QByteArray buildModernMarketPage(const MarketExercise &exercise, const DeploymentSettings &settings,
                                 const ModernPageOptions &options)
{
    const QStringList words = marketWords(exercise);

    modern::PageParts parts;
    parts.heading = u"Exercice\u00a0: Emporium, le marché des mots"_s;
    parts.common = exercise.common;
    parts.css = embedded::market_modern_page_css;
    parts.script = embedded::market_modern_page_js;
    parts.chronometer = true;

    // The words and the rows are built by the page script from the data
    // block: each text once, its markup already parsed.
    QJsonArray wordData;
    for (const QString &word : words)
        wordData.append(shownWord(word));
    const QString body = u"<p class=\"hint\">Choisissez un mot puis une réponse, ou une réponse puis un mot\u00a0; "
                         "vous pouvez aussi écrire dans la réponse.</p>\n"
                         "<section aria-labelledby=\"market-heading\"><h2 id=\"market-heading\">Le marché des mots</h2>\n"
                         "<div class=\"words\"></div></section>\n"
                         "<section aria-labelledby=\"rows-heading\"><h2 id=\"rows-heading\">Les phrases</h2>\n"
                         "<ol class=\"rows\"></ol></section>\n"
                         "<div class=\"totals\"><p>Total des gains\u00a0: <span id=\"total-gains\">0</span></p>"
                         "<p>Total des dépenses\u00a0: <span id=\"total-expenses\">0</span></p></div>"_s;

    QJsonArray rowData;
    for (qsizetype r = 0; r < exercise.rows.size(); ++r) {
        const MarketRow &row = exercise.rows[r];
        if (!holdsSomething(row))
            continue;
        const QString answer = oneLine(row.exactAnswer);
        QJsonObject data{{u"n"_s, r + 1}, {u"answer"_s, answer}};
        if (!modern::isBlank(row.sentenceStart))
            data.insert(u"start"_s, modern::teacherMarkupRuns(row.sentenceStart));
        if (!modern::isBlank(row.sentenceEnd))
            data.insert(u"end"_s, modern::teacherMarkupRuns(row.sentenceEnd));
        const QString term = oneLine(row.frenchTerm);
        if (!term.isEmpty())
            data.insert(u"term"_s, term);
        if (!modern::langAttribute(answer).isEmpty())
            data.insert(u"lang"_s, u"grc"_s);
        modern::addExplanation(&data, row.explanation);
        rowData.append(data);
    }

    parts.body = body;
    parts.data = QJsonObject{{u"rows"_s, rowData}, {u"words"_s, wordData}};
    return modern::buildModernPage(parts, settings, options);
}

} // namespace qv
