/*
 * Builds the modern words-on-path page as a set of parts that modern::buildModernPage assembles
 * with the embedded CSS and script. squareLetter gives one form of each square, which both the
 * button letters and the grid data use. The HTML body holds the hint, one button per letter, a
 * header-labelled table with one input per square, the counts, the check button and the two clue
 * sections. The cells and letters also go to the page script as JSON data.
 */
#include "core/path/path_modern_page.h"

#include "core/teacher_markup.h"
#include "core/text/lines.h"
#include "embedded/path_modern_page.css.h"
#include "embedded/path_modern_page.js.h"

#include <QJsonArray>

#include <algorithm>
#include <tuple>

using namespace Qt::StringLiterals;

namespace qv {

namespace {

// The letter of a square as the page checks it: composed (NFC), and none
// for a square of spaces.
QString squareLetter(const QString &cell)
{
    // Trimming is only the blank test: a square of spaces yields an empty string, while any other
    // square keeps its spaces and is composed.
    return cell.trimmed().isEmpty() ? QString() : cell.normalized(QString::NormalizationForm_C);
}

bool isAsciiLetter(const QString &text)
{
    // True only for one character that is a letter below code point 128: "e" passes, "é" and "ab"
    // do not.
    return text.size() == 1 && text.at(0).isLetter() && text.at(0).unicode() < 128;
}

QString squareName(int row, int column)
{
    // Rows are letters from "A" and columns count from 1, so row 1, column 2 gives "B3".
    return QChar(u'A' + row) + QString::number(column + 1);
}

// The clue text on lines, with the teacher's emphasis and its Greek marked.
QString clueMarkup(const QString &clue)
{
    QStringList lines = text::readLines(clue);
    // Trailing blank lines are dropped so the clue does not end in empty line breaks.
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    return modern::teacherMarkup(lines.join(u'\n'), modern::LineBreaks::AsBreaks);
}

} // namespace

QStringList modernPathLetters(const PathExercise &exercise)
{
    QStringList letters;
    for (const QString &cell : exercise.cells) {
        const QString letter = squareLetter(cell);
        if (letter.isEmpty())
            continue;
        // The buttons are checked like a typed letter: the square's letter,
        // its lower case or its upper case.
        const QString button = isAsciiLetter(letter) ? letter.toUpper() : letter.toLower();
        // A repeated letter keeps only its first button.
        if (!letters.contains(button))
            letters.append(button);
    }
    // Accented letters after their base letter, final sigma after sigma.
    const auto key = [](const QString &letter) {
        QString decomposed = letter.normalized(QString::NormalizationForm_D).toLower();
        decomposed.replace(u'ς', u"σ\uffff"_s);
        // ASCII letters sort first (false before true). The lower-case decomposed form comes next,
        // so accented forms follow their base letter. "ς" is rewritten to "σ" plus U+FFFF, so it
        // sorts after "σ" and before "τ". The letter itself breaks ties.
        return std::make_tuple(!isAsciiLetter(letter), decomposed, letter);
    };
    std::sort(letters.begin(), letters.end(), [&](const QString &a, const QString &b) { return key(a) < key(b); });
    return letters;
}

QByteArray buildModernPathPage(const PathExercise &exercise, const DeploymentSettings &settings,
                               const ModernPageOptions &options)
{
    const QStringList letters = modernPathLetters(exercise);
    QJsonArray cellData;
    bool greek = false;
    for (const QString &cell : exercise.cells) {
        const QString letter = squareLetter(cell);
        // A single Greek square is enough to give the whole table the "greek" class.
        greek = greek || modern::hasGreek(letter);
        cellData.append(letter);
    }

    modern::PageParts parts;
    parts.heading = u"Exercices\u00a0: Mots sur sentier"_s;
    parts.common = exercise.common;
    parts.css = embedded::path_modern_page_css;
    parts.script = embedded::path_modern_page_js;

    QString body;
    body.reserve(12000);
    body += u"<p class=\"hint\">Choisissez une case, puis une lettre, ou écrivez la lettre dans la case\u00a0; "
            "les flèches mènent d'une case à l'autre.</p>\n<div class=\"letters\" role=\"group\" aria-label=\"Lettres\">"_s;
    QJsonArray letterData;
    // Each button's data-letter is its index in letterData, so the buttons and the data array must
    // be built in the same order.
    for (qsizetype i = 0; i < letters.size(); ++i) {
        body += u"<button type=\"button\" data-letter=\""_s + QString::number(i) + u'"'
            + modern::langAttribute(letters.at(i)) + u'>' + modern::escapeHtml(letters.at(i)) + u"</button>"_s;
        letterData.append(letters.at(i));
    }
    body += u"</div>\n<div class=\"grid-wrap\"><table class=\"grid"_s + (greek ? u" greek"_s : QString())
        + u"\"><colgroup><col class=\"heads\"><col span=\""_s + QString::number(exercise.columns) + u"\"></colgroup>\n<thead><tr><td></td>"_s;
    for (int column = 1; column <= exercise.columns; ++column)
        body += u"<th scope=\"col\">"_s + QString::number(column) + u"</th>"_s;
    body += u"</tr></thead>\n<tbody>\n"_s;
    for (int row = 0; row < exercise.rows; ++row) {
        body += u"<tr><th scope=\"row\">"_s + QChar(u'A' + row) + u"</th>"_s;
        for (int column = 0; column < exercise.columns; ++column) {
            // Same index as the cells list. With 10 columns, row 2, column 3 is input "q23".
            const int k = exercise.columns * row + column;
            body += u"<td><input id=\"q"_s + QString::number(k) + u"\" aria-label=\"Case "_s + squareName(row, column)
                + u"\" tabindex=\"-1\"></td>"_s;
        }
        body += u"</tr>\n"_s;
    }
    body += u"</tbody></table></div>\n"
            "<div class=\"counts\" id=\"counts\"><p>Nbre d'essai(s) <span id=\"tries\">0</span> /100</p>"
            "<p>Nbre d'erreur(s) <span id=\"errors\">0</span></p></div>\n"
            "<p><button type=\"button\" id=\"verify\">Vérification</button>"
            "<span id=\"revealed-note\" hidden>lettre donnée par la vérification</span></p>\n"
            "<div class=\"clues\"><section aria-labelledby=\"across-heading\"><h2 id=\"across-heading\">Horizontalement</h2><p>"_s
        + clueMarkup(exercise.horizontal)
        + u"</p></section>\n<section aria-labelledby=\"down-heading\"><h2 id=\"down-heading\">Verticalement</h2><p>"_s
        + clueMarkup(exercise.vertical) + u"</p></section></div>"_s;

    parts.body = body;
    // The script gets the grid size, each square's letter (empty for blank) and the button
    // letters.
    parts.data = QJsonObject{{u"rows"_s, exercise.rows},
                             {u"columns"_s, exercise.columns},
                             {u"cells"_s, cellData},
                             {u"letters"_s, letterData}};
    return modern::buildModernPage(parts, settings, options);
}

} // namespace qv
