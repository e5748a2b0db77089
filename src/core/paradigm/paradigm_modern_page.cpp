/*
 * Builds the student's HTML page for a table-of-forms exercise. For each table it writes an empty
 * <table> skeleton: a caption, column and row headings, and blank cells. Alongside, it builds a
 * JSON entry holding each cell's accepted forms, whether it is given, an optional "grc" language
 * mark and the explanation. The skeletons and the entries are both made in table order, so table
 * t's HTML id "paradigm-t+1" lines up with entry t of the data's "tables". The page's script fills
 * the cells from that data. modern::buildModernPage joins the markup, data, styles and scripts
 * into the final bytes.
 */
#include "core/paradigm/paradigm_modern_page.h"

#include "core/explanation_data.h"
#include "core/teacher_markup.h"
#include "core/text/lines.h"
#include "embedded/answer_feedback.js.h"
#include "embedded/beta_code.js.h"
#include "embedded/greek_keypad.css.h"
#include "embedded/greek_keypad.js.h"
#include "embedded/paradigm_modern_page.css.h"
#include "embedded/paradigm_modern_page.js.h"

#include <QJsonArray>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace qv {

namespace {

// The forms the page accepts: those the teacher filled, on one line.
QStringList acceptedForms(const ParadigmCell &cell)
{
    // Forms that are blank once put on one line are dropped. A cell whose forms are all blank
    // therefore reaches the page with no "forms" member, just like an empty cell.
    QStringList forms;
    for (const QString &form : cell.forms) {
        const QString line = text::lineBreaksToSpaces(form);
        if (!line.trimmed().isEmpty())
            forms.append(line);
    }
    return forms;
}

// A heading of the table, or its caption: the teacher's text with its emphasis.
QString headingHtml(const QString &text)
{
    return modern::teacherMarkup(text.trimmed());
}

} // namespace

QByteArray buildModernParadigmPage(const ParadigmExercise &exercise, const DeploymentSettings &settings,
                                   const ModernPageOptions &options)
{
    modern::PageParts parts;
    parts.heading = u"Exercice\u00a0: Tableau de formes"_s;
    parts.common = exercise.common;
    parts.css = embedded::greek_keypad_css + u'\n' + embedded::paradigm_modern_page_css;
    parts.script = embedded::beta_code_js + u'\n' + embedded::answer_feedback_js + u'\n' + embedded::greek_keypad_js + u'\n'
                 + embedded::paradigm_modern_page_js;
    // The table of forms always turns the chronometer off, whatever the common options hold.
    parts.chronometer = false;

    QString tablesHtml;
    tablesHtml.reserve(32768);
    QJsonArray tableData;
    bool anyGreek = false;
    for (qsizetype t = 0; t < exercise.tables.size(); ++t) {
        const ParadigmTable &table = exercise.tables.at(t);
        const QString n = QString::number(t + 1);
        // Rows are capped by both the headings and the stored grid, so table.cells.at(r) stays in
        // range. A short row is padded with empty cells through value(c), which gives a default
        // ParadigmCell.
        const qsizetype rows = std::min<qsizetype>(table.rowCount(), table.cells.size());
        const qsizetype columns = table.columnCount();
        QJsonArray cellRows;
        QStringList allForms;
        for (qsizetype r = 0; r < rows; ++r) {
            QJsonArray cellRow;
            for (qsizetype c = 0; c < columns; ++c) {
                const ParadigmCell cell = table.cells.at(r).value(c);
                const QStringList forms = acceptedForms(cell);
                allForms += forms;
                QJsonObject object;
                if (!forms.isEmpty())
                    object.insert(u"forms"_s, QJsonArray::fromStringList(forms));
                if (cell.given)
                    object.insert(u"given"_s, true);
                cellRow.append(object);
            }
            cellRows.append(cellRow);
        }
        // A table is marked "grc" only when it has at least one form and every form gets a value
        // from modern::langAttribute. A table with no forms is never marked.
        const bool greek = !allForms.isEmpty() && std::all_of(allForms.begin(), allForms.end(), [](const QString &form) {
            return !modern::langAttribute(form).isEmpty();
        });
        // If any table is Greek, the hint below adds the Beta Code and keypad explanation once for
        // the whole page.
        anyGreek = anyGreek || greek;
        QJsonObject data{{u"cells"_s, cellRows}};
        if (greek)
            data.insert(u"lang"_s, u"grc"_s);
        modern::addExplanation(&data, table.explanation);
        tableData.append(data);

        // A blank title falls back to plain "Tableau n", with n one-based; other titles go through
        // the teacher markup.
        const QString title = table.title.trimmed().isEmpty() ? u"Tableau "_s + n : headingHtml(table.title);
        tablesHtml += u"<div class=\"paradigm\" id=\"paradigm-"_s + n + u"\"><div class=\"paradigm-scroll\">"
                      "<table class=\"paradigm-table\"><caption>"_s + title + u"</caption>\n<thead><tr><td class=\"corner\"></td>"_s;
        for (qsizetype c = 0; c < columns; ++c)
            tablesHtml += u"<th scope=\"col\">"_s + headingHtml(table.columnHeaders.at(c)) + u"</th>"_s;
        tablesHtml += u"</tr></thead>\n<tbody>"_s;
        for (qsizetype r = 0; r < rows; ++r) {
            tablesHtml += u"<tr><th scope=\"row\">"_s + headingHtml(table.rowHeaders.at(r)) + u"</th>"_s;
            // The cells are left empty here; the script fills or turns them into fields from the
            // matching entry of the data's "tables".
            for (qsizetype c = 0; c < columns; ++c)
                tablesHtml += u"<td></td>"_s;
            tablesHtml += u"</tr>\n"_s;
        }
        tablesHtml += u"</tbody></table></div></div>\n"_s;
    }

    QString body;
    body.reserve(tablesHtml.size() + 1024);
    body += u"<p class=\"hint\">Écrivez dans chaque case vide la forme qui convient, puis validez."_s;
    if (anyGreek)
        body += u" Tapez en Beta Code (<kbd>lo/gou</kbd> donne <span lang=\"grc\">λόγου</span>) "
                "ou servez-vous du clavier grec qui s'ouvre sous le tableau."_s;
    body += u"</p>\n<div class=\"paradigms\">"_s + tablesHtml + u"</div>\n"
            "<p class=\"check\"><button type=\"button\" id=\"validate\">Valider</button></p>\n"_s;

    parts.body = body;
    QJsonObject data{{u"tables"_s, tableData}};
    // A draw is only passed on when drawnCells is above 0; otherwise the data has no "drawnCells"
    // and the script asks for every cell to find.
    if (exercise.drawnCells > 0)
        data.insert(u"drawnCells"_s, exercise.drawnCells);
    parts.data = data;
    return modern::buildModernPage(parts, settings, options);
}

} // namespace qv
