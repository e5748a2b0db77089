// The table of forms: its record in the Quorvane file (round trips, refusals,
// the schema), its checks, the example that ships with the program, its
// modern page and the command line.

#include "core/paradigm/paradigm_exercise.h"
#include "core/types/exercise_types.h"
#include "core/types/quorvane_file.h"
#include "support/converter.h"
#include "support/files.h"
#include "support/html_fragment.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace qv;
using namespace qv::test;

// Registers the type so QTest data columns can hold a whole ParadigmExercise.
Q_DECLARE_METATYPE(qv::ParadigmExercise)

namespace {

// One cell: its accepted forms, and whether it is shown as given rather than left to find.
ParadigmCell form(const QStringList &forms, bool given = false)
{
    return ParadigmCell{forms, given};
}

// A table of rows × columns, each cell holding one form (given on the diagonal).
ParadigmTable tableOf(int rows, int columns, const QString &title = QStringLiteral("λόγος"))
{
    // Numbers the forms r × columns + c so every cell differs: in a 12 × 8 table, cell (1, 0)
    // holds λόγοις8. Cells on the diagonal r == c are given and the rest are to find.
    ParadigmTable table;
    table.title = title;
    for (int c = 0; c < columns; ++c)
        table.columnHeaders.append(QStringLiteral("colonne %1").arg(c + 1));
    for (int r = 0; r < rows; ++r) {
        table.rowHeaders.append(QStringLiteral("ligne %1").arg(r + 1));
        QList<ParadigmCell> row;
        for (int c = 0; c < columns; ++c)
            row.append(form({QStringLiteral("λόγοις%1").arg(r * columns + c)}, r == c));
        table.cells.append(row);
    }
    return table;
}

// The declension of λόγος in two columns, the nominative singular given.
ParadigmTable logos()
{
    // Only the nominative singular is given, so three of the four cells are to find.
    ParadigmTable table;
    table.title = QStringLiteral("λόγος");
    table.columnHeaders = {QStringLiteral("singulier"), QStringLiteral("pluriel")};
    table.rowHeaders = {QStringLiteral("nominatif"), QStringLiteral("génitif")};
    table.cells = {{form({QStringLiteral("λόγος")}, true), form({QStringLiteral("λόγοι")})},
                   {form({QStringLiteral("λόγου")}), form({QStringLiteral("λόγων")})}};
    return table;
}

ParadigmExercise exerciseOf(const QList<ParadigmTable> &tables, int drawn = 0)
{
    // Default common fields. drawn goes straight into drawnCells.
    ParadigmExercise e;
    e.tables = tables;
    e.drawnCells = drawn;
    return e;
}

using Run = test::ConvertRun;
using test::convert;

// Validates files against the schema with the real validator; its output when it refuses.
QString validationErrors(const QStringList &files)
{
    // Runs the schema validator named by QV_VALIDATOR under python3 and waits with no time limit.
    // A normal exit with code 0 means the file is accepted and gives an empty string. Anything
    // else returns both outputs with " (refused)" appended, so even a refusal that prints nothing
    // gives a non-empty result.
    QProcess p;
    p.start(QStringLiteral("python3"), QStringList{QStringLiteral(QV_VALIDATOR)} + files);
    p.waitForFinished(-1);
    if (p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError()) + QStringLiteral(" (refused)");
}

ParadigmExercise example()
{
    // Several tests build on the shipped example, so qFatal stops the whole run if the file cannot
    // be read or does not hold a table of forms.
    AnyExercise read;
    QString error;
    if (!readExerciseFile(QStringLiteral(QV_EXAMPLE), &read, &error) || !std::holds_alternative<ParadigmExercise>(read))
        qFatal("the example does not read: %s", qPrintable(error));
    return std::get<ParadigmExercise>(read);
}

} // namespace

class TstParadigm : public QObject
{
    Q_OBJECT
private slots:
    void roundTrip_data();
    void roundTrip();
    void unknownMembersKept();
    void refused_data();
    void refused();
    void checks_data();
    void checks();
    void textPlaces();
    void exampleShipped();
    void modernPage();
    void largestPageSize();
    void commandLine();
};

void TstParadigm::roundTrip_data()
{
    QTest::addColumn<ParadigmExercise>("exercise");
    // A default exercise, which checks_data shows holds one empty table.
    QTest::addRow("new exercise: one empty table") << ParadigmExercise();
    ParadigmTable filled = logos();
    // The empty string between two forms must be kept through the round trip. The next line resets
    // a cell so it holds no form at all.
    filled.cells[1][0].forms = {QStringLiteral("λόγου"), QString(), QStringLiteral("λογου")};
    filled.cells[1][1] = ParadigmCell{};
    filled.explanation = QStringLiteral("<b>-ου</b>\nDeuxième déclinaison.");
    QTest::addRow("several forms, an empty one kept, an empty cell, explanation") << exerciseOf({filled});
    ParadigmTable untitled = tableOf(1, 1, QString());
    untitled.columnHeaders = {QString()};
    untitled.rowHeaders = {QString()};
    QTest::addRow("no title, empty headings") << exerciseOf({untitled});
    // Every limit at once: MaxParadigmTables tables of MaxParadigmRows × MaxParadigmColumns,
    // MaxDrawnCells drawn, and each common option set.
    QList<ParadigmTable> largest;
    for (int t = 0; t < MaxParadigmTables; ++t)
        largest.append(tableOf(MaxParadigmRows, MaxParadigmColumns, QStringLiteral("tableau %1").arg(t + 1)));
    ParadigmExercise everything = exerciseOf(largest, MaxDrawnCells);
    everything.common.title = QStringLiteral("Paradigmes");
    everything.common.instructions = QStringLiteral("Écrivez.\nAvec les accents.");
    everything.common.options.comparison = text::Comparison::IgnoringAccents;
    everything.common.options.retry = true;
    everything.common.options.passMark = 70;
    QTest::addRow("20 tables of 12 × 8, drawn cells, every common field") << everything;
    ParadigmTable odd = tableOf(1, 2);
    // Unpaired surrogates (0xD800 after an emoji, 0xDC00 after x) must read back unchanged, along
    // with a tab, guillemets, double quotes and a backslash.
    odd.title = QStringLiteral("😀 ") + QChar(0xD800);
    odd.cells[0][1].forms = {QStringLiteral("x") + QChar(0xDC00), QStringLiteral("tab\tet « guillemets » \"cités\" \\")};
    QTest::addRow("astral and lone surrogates, quotes") << exerciseOf({odd}, 1);
}

void TstParadigm::roundTrip()
{
    QFETCH(ParadigmExercise, exercise);
    const QByteArray bytes = quorvaneFileBytes(exercise);
    AnyExercise read;
    QString error;
    QVERIFY2(parseQuorvaneFile(bytes, &read, &error), qPrintable(error));
    QVERIFY(std::holds_alternative<ParadigmExercise>(read));
    QVERIFY(std::get<ParadigmExercise>(read) == exercise);
    // Writing what was read gives the same bytes again, so the output is stable across a round
    // trip.
    QCOMPARE(quorvaneFileBytes(read), bytes);
    // The record JSON of "export" reads back the same tables.
    ParadigmExercise fromRecord;
    // paradigmToJson and paradigmFromJson carry only the tables and the draw count, so only those
    // two are compared.
    QVERIFY2(paradigmFromJson(paradigmToJson(exercise), &fromRecord, &error), qPrintable(error));
    QVERIFY(fromRecord.tables == exercise.tables);
    QCOMPARE(fromRecord.drawnCells, exercise.drawnCells);
    // The file as the program writes it follows the schema.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("formes.quorvane"));
    // Writing a real file and running the validator on it checks the program's own output against
    // the schema, not just against its own reader.
    QVERIFY2(writeQuorvaneFile(path, exercise, &error), qPrintable(error));
    const QString refused = validationErrors({path});
    QVERIFY2(refused.isEmpty(), qPrintable(refused));
}

void TstParadigm::unknownMembersKept()
{
    // A member of a later version is kept where the file has it, at the top;
    // inside a table or a cell, an unknown member is refused (see refused).
    const QByteArray file = R"({"format": "quorvane-exercise", "version": 1, "type": "paradigm",
        "tables": [{"columns": ["sg"], "rows": ["nom"], "cells": [[{"forms": ["λόγος"]}]]}],
        "colours": {"λόγος": "bleu"}})";
    AnyExercise read;
    QString error;
    QVERIFY2(parseQuorvaneFile(file, &read, &error), qPrintable(error));
    // The exercise is written again, and the unknown top-level colours member must still hold its
    // value.
    const QJsonObject written = QJsonDocument::fromJson(quorvaneFileBytes(read)).object();
    QCOMPARE(written.value(QStringLiteral("colours")).toObject().value(QStringLiteral("λόγος")).toString(), QStringLiteral("bleu"));
    QCOMPARE(std::get<ParadigmExercise>(read).tables.at(0).cells.at(0).at(0).forms, QStringList{QStringLiteral("λόγος")});
}

void TstParadigm::refused_data()
{
    QTest::addColumn<QByteArray>("members");
    QTest::addColumn<QString>("reason");
    // Wraps the members in a list of one table, which the messages call tableau 1.
    const auto table = [](const QByteArray &inside) { return QByteArray(R"(, "tables": [{)") + inside + "}]"; };
    QTest::addRow("no tables") << QByteArray() << QStringLiteral("«\u00a0tables\u00a0» doit être une liste");
    QTest::addRow("no table in the list") << QByteArray(R"(, "tables": [])") << QStringLiteral("compte 0 éléments (de 1 à 20 attendus)");
    // Builds 21 empty tables with commas only between them, one over the limit of 20 named in the
    // message.
    QByteArray many = R"(, "tables": [)";
    for (int t = 0; t < 21; ++t)
        many += t ? ", {}" : "{}";
    QTest::addRow("21 tables") << many + "]" << QStringLiteral("compte 21 éléments (de 1 à 20 attendus)");
    // 13 rows and 9 columns are each one over the limits of 12 rows and 8 columns.
    QTest::addRow("13 rows") << table(R"("rows": ["1","2","3","4","5","6","7","8","9","10","11","12","13"])")
                             << QStringLiteral("tableau 1\u00a0: «\u00a0rows\u00a0» compte 13 éléments");
    QTest::addRow("9 columns") << table(R"("columns": ["1","2","3","4","5","6","7","8","9"])")
                               << QStringLiteral("tableau 1\u00a0: «\u00a0columns\u00a0» compte 9 éléments");
    // The grid must have one row of cells per row heading, and each row one cell per column
    // heading.
    QTest::addRow("fewer rows of cells than headings") << table(R"("columns": ["sg"], "rows": ["nom", "gén"], "cells": [[{}]])")
                                                       << QStringLiteral("tableau 1\u00a0: «\u00a0cells\u00a0» compte 1 lignes pour 2");
    QTest::addRow("a row short of a cell") << table(R"("columns": ["sg", "pl"], "rows": ["nom"], "cells": [[{}]])")
                                           << QStringLiteral("tableau 1\u00a0: la ligne 1 de «\u00a0cells\u00a0» doit être une liste de 2 cases");
    QTest::addRow("a cell not an object") << table(R"("columns": ["sg"], "rows": ["nom"], "cells": [["λόγος"]])")
                                          << QStringLiteral("tableau 1, case 1.1\u00a0: un objet est attendu");
    QTest::addRow("unknown member of a cell") << table(R"("columns": ["sg"], "rows": ["nom"], "cells": [[{"colour": "red"}]])")
                                              << QStringLiteral("tableau 1, case 1.1\u00a0: «\u00a0colour\u00a0» n'est pas un champ connu");
    QTest::addRow("given not a flag") << table(R"("columns": ["sg"], "rows": ["nom"], "cells": [[{"given": "oui"}]])")
                                      << QStringLiteral("tableau 1, case 1.1\u00a0: «\u00a0given\u00a0» doit valoir true ou false");
    QTest::addRow("a form not a string") << table(R"("columns": ["sg"], "rows": ["nom"], "cells": [[{"forms": [1]}]])")
                                         << QStringLiteral("tableau 1, case 1.1");
    QTest::addRow("unknown member of a table") << table(R"("colour": "red")")
                                               << QStringLiteral("tableau 1\u00a0: «\u00a0colour\u00a0» n'est pas un champ connu");
    // 97 and −1 are both outside the draw counts the reader accepts; the message need only name
    // the member.
    QTest::addRow("97 cells drawn") << QByteArray(R"(, "drawnCells": 97, "tables": [{}])") << QStringLiteral("drawnCells");
    QTest::addRow("a negative draw") << QByteArray(R"(, "drawnCells": -1, "tables": [{}])") << QStringLiteral("drawnCells");
}

void TstParadigm::refused()
{
    QFETCH(QByteArray, members);
    QFETCH(QString, reason);
    const QByteArray file = R"({"format": "quorvane-exercise", "version": 1, "type": "paradigm")" + members + "}";
    AnyExercise exercise = exerciseOf({logos()});
    const AnyExercise before = exercise;
    QString error;
    // A refused file must leave the passed exercise exactly as it was, with nothing partly read
    // into it.
    QVERIFY(!parseQuorvaneFile(file, &exercise, &error));
    QVERIFY2(error.contains(reason), qPrintable(error));
    QVERIFY(exercise == before);
    // The schema refuses it too, but for the counts the program alone checks.
    if (!reason.contains(QStringLiteral("cells\u00a0» compte")) && !reason.contains(QStringLiteral("la ligne 1"))) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("refus.quorvane"));
        writeRaw(path, file);
        QVERIFY(!validationErrors({path}).isEmpty());
    }
}

void TstParadigm::checks_data()
{
    QTest::addColumn<ParadigmExercise>("exercise");
    QTest::addColumn<QStringList>("lines");
    QTest::addRow("a sound table") << exerciseOf({logos()}) << QStringList();
    QTest::addRow("no table") << exerciseOf({}) << QStringList{QStringLiteral("L'exercice n'a aucun tableau\u00a0: ajoutez-en un.")};
    ParadigmTable blank = logos();
    // A form made only of spaces counts as no answer.
    blank.cells[1][1].forms = {QStringLiteral("  ")};
    QTest::addRow("a cell to find without an answer (a blank form is none)")
        << exerciseOf({blank})
        << QStringList{QStringLiteral("Tableau 1 (λόγος), génitif pluriel\u00a0: case à trouver sans réponse\u00a0; aucune réponse de "
                                      "l'élève ne pourra être juste.")};
    // With 6 drawn, the same table gives no warning because cells with no form are never drawn.
    QTest::addRow("the same cell, drawn: an empty cell is never drawn") << exerciseOf({blank}, 6) << QStringList();
    ParadigmTable allGiven = logos();
    for (auto &row : allGiven.cells) {
        for (ParadigmCell &cell : row)
            cell.given = true;
    }
    // Table 1 is sound, so only table 2 is named, by its number and title.
    QTest::addRow("a table with nothing to find")
        << exerciseOf({logos(), allGiven})
        << QStringList{QStringLiteral("Tableau 2 (λόγος)\u00a0: aucune case «\u00a0à trouver\u00a0»\u00a0; il n'y a rien à trouver.")};
    // An untitled 2 × 2 table keeps its given diagonal, but its cells to find are emptied. With 3
    // drawn there is nothing to draw from, and without a title the message has no parenthesis.
    ParadigmTable noForm = tableOf(2, 2, QString());
    for (auto &row : noForm.cells) {
        for (ParadigmCell &cell : row)
            cell = cell.given ? cell : ParadigmCell{};
    }
    QTest::addRow("drawn, but no cell to find holds a form")
        << exerciseOf({noForm}, 3)
        << QStringList{QStringLiteral("Tableau 1\u00a0: aucune case «\u00a0à trouver\u00a0» ne tient de forme\u00a0; il n'y a rien à tirer au sort.")};
    QTest::addRow("a new exercise: its empty table")
        << ParadigmExercise() << QStringList{QStringLiteral("Tableau 1\u00a0: aucune case «\u00a0à trouver\u00a0»\u00a0; il n'y a rien à trouver.")};
    ParadigmTable ragged = logos();
    // Row 1 loses its second cell, so the grid no longer matches the two columns.
    ragged.cells[0].removeLast();
    QTest::addRow("cells that do not follow the headings")
        << exerciseOf({ragged}) << QStringList{QStringLiteral("Tableau 1 (λόγος)\u00a0: les cases ne suivent pas les en-têtes des lignes et des colonnes.")};
    // One table over MaxParadigmTables.
    QList<ParadigmTable> many(MaxParadigmTables + 1, logos());
    QTest::addRow("21 tables") << exerciseOf(many) << QStringList{QStringLiteral("21 tableaux\u00a0: la page en prend 20 au plus.")};
}

void TstParadigm::checks()
{
    QFETCH(ParadigmExercise, exercise);
    QFETCH(QStringList, lines);
    // The paradigm checker and the dispatch through AnyExercise must give the same lines.
    QCOMPARE(checkParadigmExercise(exercise), lines);
    QCOMPARE(checkExercise(AnyExercise(exercise)), lines);
}

void TstParadigm::textPlaces()
{
    ParadigmTable table = logos();
    table.cells[1][0].forms.append(QStringLiteral("λόγοιο"));
    table.explanation = QStringLiteral("<img src=x onerror=alert(1)>");
    const ParadigmExercise e = exerciseOf({table});
    // Texts come in this order: title, column headings, row headings, then each cell row by row
    // with each of its forms, then the explanation.
    const QStringList texts = paradigmTexts(e);
    const QList<std::pair<QString, QString>> expected{
        {QStringLiteral("λόγος"), QStringLiteral("Tableau 1, titre")},
        {QStringLiteral("singulier"), QStringLiteral("Tableau 1, en-tête de la colonne 1")},
        {QStringLiteral("pluriel"), QStringLiteral("Tableau 1, en-tête de la colonne 2")},
        {QStringLiteral("nominatif"), QStringLiteral("Tableau 1, en-tête de la ligne 1")},
        {QStringLiteral("génitif"), QStringLiteral("Tableau 1, en-tête de la ligne 2")},
        {QStringLiteral("λόγος"), QStringLiteral("Tableau 1, nominatif singulier, forme 1")},
        {QStringLiteral("λόγοι"), QStringLiteral("Tableau 1, nominatif pluriel, forme 1")},
        {QStringLiteral("λόγου"), QStringLiteral("Tableau 1, génitif singulier, forme 1")},
        {QStringLiteral("λόγοιο"), QStringLiteral("Tableau 1, génitif singulier, forme 2")},
        {QStringLiteral("λόγων"), QStringLiteral("Tableau 1, génitif pluriel, forme 1")},
        {table.explanation, QStringLiteral("Tableau 1, explication")}};
    QCOMPARE(texts.size(), expected.size());
    for (qsizetype n = 0; n < texts.size(); ++n) {
        QCOMPARE(texts.at(n), expected.at(n).first);
        // paradigmTextPlace(e, n) names in French where text n sits, counting forms from 1.
        QCOMPARE(paradigmTextPlace(e, n), expected.at(n).second);
    }
    // No classic page: markup that would run a script there is no warning,
    // the modern page shows it.
    QVERIFY(scriptsInClassicPage(e).isEmpty());
    // Row 1, column 1 is named from the title and the two headings. With all three cleared, the
    // name falls back to 1-based numbers.
    QCOMPARE(paradigmCellName(table, 1, 1), QStringLiteral("λόγος — génitif pluriel"));
    table.title.clear();
    table.rowHeaders[1].clear();
    table.columnHeaders[1].clear();
    QCOMPARE(paradigmCellName(table, 1, 1), QStringLiteral("ligne 2, colonne 2"));
}

void TstParadigm::exampleShipped()
{
    // Written as the program writes it, valid, sound, drawing 6 cells of each
    // table; its forms real Greek, composed (NFC), with their accents.
    const ParadigmExercise e = example();
    // The shipped file must be byte for byte what the program writes for it.
    QCOMPARE(quorvaneFileBytes(e), contents(QStringLiteral(QV_EXAMPLE)));
    QCOMPARE(validationErrors({QStringLiteral(QV_EXAMPLE)}), QString());
    QCOMPARE(checkExercise(e), QStringList());
    QCOMPARE(e.drawnCells, 6);
    QCOMPARE(e.tables.size(), 3);
    // A form may hold only Greek and Greek Extended letters, and it must already be in NFC.
    static const QRegularExpression greekWord(QStringLiteral("^[\\x{0370}-\\x{03FF}\\x{1F00}-\\x{1FFF}]+$"));
    static const QRegularExpression accent(QStringLiteral("[\\x{0301}\\x{0342}]"));
    for (const ParadigmTable &table : e.tables) {
        QVERIFY(!table.title.isEmpty() && !table.explanation.isEmpty());
        qsizetype drawable = 0;
        for (const auto &row : table.cells) {
            for (const ParadigmCell &cell : row) {
                // Counts the cells to find that hold a form; each table must offer more of them
                // than the 6 drawn.
                drawable += !cell.given && holdsForm(cell) ? 1 : 0;
                for (const QString &f : cell.forms) {
                    QVERIFY2(greekWord.match(f).hasMatch() && f == f.normalized(QString::NormalizationForm_C), qPrintable(f));
                    // After NFD decomposition, each form has exactly one of the two combining
                    // accents in the class.
                    QVERIFY2(f.normalized(QString::NormalizationForm_D).count(accent) == 1, qPrintable(f)); // one accent each
                }
            }
        }
        QVERIFY(drawable > e.drawnCells);
    }
    QCOMPARE(e.tables.at(0).cells.at(3).at(0).forms, QStringList{QStringLiteral("λόγου")});
    QCOMPARE(e.tables.at(1).cells.at(4).at(1).forms, QStringList{QStringLiteral("δώροις")});
    QCOMPARE(e.tables.at(2).cells.at(1).at(3).forms, QStringList{QStringLiteral("λῦε")});
}

void TstParadigm::modernPage()
{
    ParadigmExercise e = example();
    // Markup in a column heading must come out as text in the page.
    e.tables[0].columnHeaders[0] = QStringLiteral("<script>alert(1)</script>singulier");
    const QString html = QString::fromUtf8(pageFileBytes(e, defaultDeploymentSettings(), PageStyle::Modern));
    QVERIFY(!html.contains(QStringLiteral("<script>alert")));
    QVERIFY(html.contains(QStringLiteral("<th scope=\"col\">&lt;script&gt;alert(1)&lt;/script&gt;singulier</th>")));
    // Real tables with their captions and headings; the cells are empty
    // places that the script fills from the data block at each draw.
    QCOMPARE(html.count(QStringLiteral("<table class=\"paradigm-table\">")), 3);
    QVERIFY(html.contains(QStringLiteral("<caption><span lang=\"grc\">λόγος</span></caption>")));
    QCOMPARE(html.count(QStringLiteral("<th scope=\"row\">")), 5 + 5 + 6);
    QCOMPARE(html.count(QStringLiteral("<th scope=\"col\">")), 2 + 2 + 4);
    QCOMPARE(html.count(QStringLiteral("<td></td>")), 10 + 10 + 24);
    QVERIFY(!html.contains(QStringLiteral("<input")));
    QVERIFY(html.contains(QStringLiteral("<button type=\"button\" id=\"validate\">Valider</button>")));
    const QJsonObject data = test::pageData(html);
    QCOMPARE(data.value(QStringLiteral("drawnCells")).toInt(), 6);
    const QJsonArray tables = data.value(QStringLiteral("tables")).toArray();
    QCOMPARE(tables.size(), 3);
    for (const QJsonValue table : tables) {
        QCOMPARE(table.toObject().value(QStringLiteral("lang")).toString(), QStringLiteral("grc"));
        QVERIFY(table.toObject().contains(QStringLiteral("explanation")));
    }
    // given appears in a cell's data only when true; the λόγοι cell holds just its forms.
    const QJsonArray firstRow = tables.at(0).toObject().value(QStringLiteral("cells")).toArray().at(0).toArray();
    QCOMPARE(firstRow.at(0).toObject(), (QJsonObject{{QStringLiteral("forms"), QJsonArray{QStringLiteral("λόγος")}},
                                                     {QStringLiteral("given"), true}}));
    QCOMPARE(firstRow.at(1).toObject(), (QJsonObject{{QStringLiteral("forms"), QJsonArray{QStringLiteral("λόγοι")}}}));
    // The keypad and the Beta Code converter ride along with the page's script.
    QVERIFY(html.contains(QStringLiteral("function betaCodeToGreek(")));
    QVERIFY(html.contains(QStringLiteral("function greekKeypad(")));
    // A table of French forms is not Greek.
    ParadigmTable french;
    french.columnHeaders = {QStringLiteral("singulier")};
    french.rowHeaders = {QStringLiteral("nominatif")};
    french.cells = {{form({QStringLiteral("la parole")})}};
    const QString frenchPage = QString::fromUtf8(pageFileBytes(AnyExercise(exerciseOf({french})), defaultDeploymentSettings(),
                                                               PageStyle::Modern));
    QVERIFY(!test::pageData(frenchPage).value(QStringLiteral("tables")).toArray().at(0).toObject().contains(QStringLiteral("lang")));
    QVERIFY(frenchPage.contains(QStringLiteral("<caption>Tableau 1</caption>")));
    QVERIFY(!frenchPage.contains(QStringLiteral("<kbd>lo/gou</kbd>")));
}

void TstParadigm::largestPageSize()
{
    // 20 tables of 12 × 8, every cell a form of 7 letters (as the forms of λύω).
    QList<ParadigmTable> tables;
    // 20 × 12 × 8 = 1920 cells, each holding λύοιμεν; the page must stay under 200 × 1024 = 204800
    // bytes.
    for (int t = 0; t < MaxParadigmTables; ++t) {
        ParadigmTable table = tableOf(MaxParadigmRows, MaxParadigmColumns, QStringLiteral("λύω %1").arg(t + 1));
        for (auto &row : table.cells) {
            for (ParadigmCell &cell : row)
                cell.forms = {QStringLiteral("λύοιμεν")};
        }
        table.explanation = QStringLiteral("Présent actif, <b>optatif</b> en -οι-.");
        tables.append(table);
    }
    const QByteArray page = pageFileBytes(AnyExercise(exerciseOf(tables, 6)), defaultDeploymentSettings(), PageStyle::Modern);
    QVERIFY2(page.size() < 200 * 1024, qPrintable(QString::number(page.size())));
}

void TstParadigm::commandLine()
{
    QTemporaryDir dir;
    const QString native = dir.filePath(QStringLiteral("paradigmes.quorvane"));
    // The shipped example is copied into the temporary directory so outputs land there.
    writeRaw(native, contents(QStringLiteral(QV_EXAMPLE)));

    // No classic page, no classic file: refused, nothing written.
    const Run classic = convert({QStringLiteral("html"), QStringLiteral("--style"), QStringLiteral("classic"), native});
    QCOMPARE(classic.status, 1);
    QVERIFY2(classic.err.contains(QStringLiteral("«\u00a0Tableau de formes\u00a0» n'a pas de page classique")), qPrintable(classic.err));
    // Import to a classic .QVD file is refused too, and the file must not exist afterwards.
    const Run toClassic = convert({QStringLiteral("import"), native, dir.filePath(QStringLiteral("d.QVD"))});
    QCOMPARE(toClassic.status, 1);
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("d.QVD"))));

    // The modern page, the package, the export.
    QCOMPARE(convert({QStringLiteral("html"), QStringLiteral("--style"), QStringLiteral("modern"), native}).status, 0);
    // The modern page is written beside its input under the same base name, as paradigmes.HTML.
    const QString page = QString::fromUtf8(contents(dir.filePath(QStringLiteral("paradigmes.HTML"))));
    QCOMPARE(test::pageData(page).value(QStringLiteral("tables")).toArray().size(), 3);
    QCOMPARE(convert({QStringLiteral("scorm"), native, QStringLiteral("-o"), dir.filePath(QStringLiteral("paquet.zip"))}).status, 0);
    QVERIFY(QFile::exists(dir.filePath(QStringLiteral("paquet.zip"))));
    // Export prints the file as the program writes it; the example is already in that form, so the
    // output equals the file's bytes.
    const Run exported = convert({QStringLiteral("export"), native});
    QCOMPARE(exported.status, 0);
    QCOMPARE(exported.out, contents(native));
}

QTEST_GUILESS_MAIN(TstParadigm)
#include "tst_paradigm.moc"
