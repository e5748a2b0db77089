// The multiple-choice record, its .QVB file and its JSON form.
#include "core/types/exercise_types.h"
#include "core/choice/choice_exercise.h"
#include "core/text/file_io.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>

using namespace qv;

// Lets ChoiceExercise serve as a column type in the data tables that QFETCH reads.
Q_DECLARE_METATYPE(qv::ChoiceExercise)

namespace {

// Builds a question from its text, exact answer and three choices in file order; the last member
// stays default-constructed, so records compare equal to ones built field by field.
ChoiceQuestion question(const QString &q, const QString &a, const QString &c1, const QString &c2, const QString &c3)
{
    return ChoiceQuestion{q, a, {c1, c2, c3}, {}};
}

// Reads a file under the QV_FIXTURES directory; qFatal stops the whole test run when it is
// missing, rather than failing a single row.
QByteArray fixture(const QString &name)
{
    QFile file(QStringLiteral(QV_FIXTURES "/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    return file.readAll();
}

// A record of varied content that a .QVB file holds unchanged.
ChoiceExercise variedExercise()
{
    // Slots 3, 5, 6, 7 and 8 stay empty. The others cover leading and trailing spaces, answers
    // differing only by case, markup, quotes, a backslash and a tab, an exact answer matching no
    // choice, an empty question with an answer, and letters that Windows-1252 holds.
    ChoiceExercise e;
    e.questions[0] = question(QStringLiteral("Quel est le génitif de logos ?"), QStringLiteral("logou"),
                              QStringLiteral("logos"), QStringLiteral("logou"), QStringLiteral("logôi"));
    e.questions[1] = question(QStringLiteral("  espaces devant et derrière  "), QStringLiteral(" A "),
                              QStringLiteral(" A "), QStringLiteral("a"), QStringLiteral("A"));
    e.questions[2] = question(QStringLiteral("<b>gras</b> & \"guillemets\" l'apostrophe \\ \t tab"),
                              QStringLiteral("aucun choix"), QStringLiteral("un"), QStringLiteral("deux"),
                              QStringLiteral("trois"));
    e.questions[4] = question(QString(), QStringLiteral("seule réponse"), QString(), QString(), QString());
    e.questions[9] = question(QStringLiteral("Œuvre, € et « guillemets »"), QStringLiteral("ç"),
                              QStringLiteral("ç"), QStringLiteral("Ç"), QStringLiteral("c"));
    return e;
}

} // namespace

class ChoiceFileTest : public QObject
{
    Q_OBJECT

private slots:
    void emptyExerciseIsFiftyEmptyLines();
    void reading_data();
    void reading();
    void accentedLettersAreSingleBytes();
    void roundTripThroughFile();
    void lineBreaksBecomeSpaces_data();
    void lineBreaksBecomeSpaces();
    void greekFileIsUtf8();
    void fileErrors();
    void jsonRoundTrip();
    void jsonWrongShape_data();
    void jsonWrongShape();
};

// An empty record still writes every field: 10 questions of 5 fields make 50 empty lines, each
// ended by CR LF, so 50 × 2 = 100 bytes and nothing else.
void ChoiceFileTest::emptyExerciseIsFiftyEmptyLines()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("vide.QVB"));
    QString error;
    QVERIFY2(writeRecordFile(path, ChoiceExercise{}, &error), qPrintable(error));
    QByteArray bytes;
    QVERIFY(text::readFileBytes(path, &bytes, &error));
    QCOMPARE(bytes.size(), 100);
    QCOMPARE(bytes, QByteArray("\r\n").repeated(50));
}

void ChoiceFileTest::reading_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<ChoiceExercise>("expected");

    // No bytes at all yields the default record, not an error.
    QTest::newRow("empty file") << QByteArray() << ChoiceExercise{};

    // Seven lines with CR LF, a lone CR, a lone LF, Windows-1252 bytes and a
    // last line without a line end: question 1 and half of question 2.
    ChoiceExercise seven;
    // The seven lines fill all five fields of question 1 and the first two of question 2; the
    // spaces around "deux espaces" show that fields are kept untrimmed.
    seven.questions[0] = question(QStringLiteral("Qué est-ce ?"), QStringLiteral("réponse"),
                                  QStringLiteral("choix un"), QStringLiteral("réponse"), QStringLiteral("choix trois"));
    seven.questions[1].question = QStringLiteral("Question deux");
    seven.questions[1].exactAnswer = QStringLiteral("  deux espaces ");
    QTest::newRow("seven lines") << fixture(QStringLiteral("short.QVB")) << seven;

    QByteArray sixty;
    ChoiceExercise first50;
    for (int k = 1; k <= 60; ++k) {
        sixty += "ligne " + QByteArray::number(k) + "\r\n";
        if (k <= 50) {
            ChoiceQuestion &q = first50.questions[(k - 1) / 5];
            // Field order within a question matches the file: question, exact answer, then the
            // three choices.
            QString *fields[] = {&q.question, &q.exactAnswer, &q.choices[0], &q.choices[1], &q.choices[2]};
            *fields[(k - 1) % 5] = QStringLiteral("ligne %1").arg(k);
        }
    }
    QTest::newRow("sixty lines") << sixty << first50;

    // Empty lines are fields too: line 7 lands in question 2's exact answer.
    ChoiceExercise gaps;
    gaps.questions[1].exactAnswer = QStringLiteral("sept");
    // Six empty lines take five fields of question 1 and the question of question 2, so "sept",
    // the seventh line, is index 6: question 1, field 1.
    QTest::newRow("empty lines count") << QByteArray("\r\n\r\n\r\n\r\n\r\n\r\nsept\r\n") << gaps;

    // A final line end gives no extra empty line, even after 50 lines.
    QTest::newRow("fifty empty lines") << QByteArray("\r\n").repeated(50) << ChoiceExercise{};
}

void ChoiceFileTest::reading()
{
    QFETCH(QByteArray, bytes);
    QFETCH(ChoiceExercise, expected);
    // Each row is checked twice: parsed from memory, then read through a real file.
    QCOMPARE(parseChoiceFile(bytes), expected);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lu.QVB"));
    QString error;
    QVERIFY(text::writeFileBytes(path, bytes, &error));
    // Starting from a full record shows that reading clears every field the file leaves empty, not
    // only those it sets.
    ChoiceExercise read = variedExercise(); // replaced entirely
    QVERIFY2(readRecordFile(path, &read, &error), qPrintable(error));
    QCOMPARE(read, expected);
}

void ChoiceFileTest::accentedLettersAreSingleBytes()
{
    ChoiceExercise e;
    e.questions[0].question = QStringLiteral("éèçàœ€");
    e.questions[9].choices[2] = QStringLiteral("Ç");
    const QByteArray bytes = serializeChoiceFile(e);
    // Each of the six letters is one Windows-1252 byte, followed by the CR LF of the first field.
    QVERIFY(bytes.startsWith("\xE9\xE8\xE7\xE0\x9C\x80\r\n"));
    QVERIFY(bytes.endsWith("\r\n\xC7\r\n"));
    // 100 bytes of line ends, plus 6 bytes for the first field and 1 for the Ç in the last: 107.
    QCOMPARE(bytes.size(), 100 + 7);
}

void ChoiceFileTest::roundTripThroughFile()
{
    const ChoiceExercise written = variedExercise();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("exercice.QVB"));
    QString error;
    QVERIFY2(writeRecordFile(path, written, &error), qPrintable(error));
    // A second write replaces the file rather than adding to it.
    QVERIFY2(writeRecordFile(path, written, &error), qPrintable(error));
    ChoiceExercise read;
    QVERIFY2(readRecordFile(path, &read, &error), qPrintable(error));
    QCOMPARE(read, written);

    QByteArray bytes;
    QVERIFY(text::readFileBytes(path, &bytes, &error));
    // No field of the varied record holds a line break (the tab is not one), so exactly one CR LF
    // per field is expected.
    QCOMPARE(bytes.count("\r\n"), 50);
    // Everything here fits Windows-1252, so no UTF-8 byte-order mark is written; greekFileIsUtf8
    // covers the other case.
    QVERIFY(!bytes.startsWith("\xEF\xBB\xBF"));
    // é, è and ô appear as single bytes, and the spaces around question 2's fields and its " A "
    // answer survive in the file.
    QVERIFY(bytes.startsWith("Quel est le g\xE9nitif de logos ?\r\nlogou\r\nlogos\r\nlogou\r\nlog\xF4i\r\n"
                             "  espaces devant et derri\xE8re  \r\n A \r\n"));
}

void ChoiceFileTest::lineBreaksBecomeSpaces_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("CR LF") << QStringLiteral("un\r\ndeux") << QStringLiteral("un deux");
    QTest::newRow("lone CR") << QStringLiteral("un\rdeux") << QStringLiteral("un deux");
    QTest::newRow("lone LF") << QStringLiteral("un\ndeux") << QStringLiteral("un deux");
    // "\nun\r\n\r\ndeux\r" becomes space, "un", space, space, "deux", space: each CR LF counts as
    // one break and gives one space, not two.
    QTest::newRow("several, at the ends") << QStringLiteral("\nun\r\n\r\ndeux\r") << QStringLiteral(" un  deux ");
}

void ChoiceFileTest::lineBreaksBecomeSpaces()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    ChoiceExercise e;
    e.questions[0].question = typed;
    // A break in a middle field must not shift the fields after it.
    e.questions[4].choices[1] = typed;
    e.questions[9].choices[2] = QStringLiteral("dernier");
    const QByteArray bytes = serializeChoiceFile(e);
    // Each field adds exactly one CR and one LF, so 50 of each means no typed break reached the
    // file.
    QCOMPARE(bytes.count('\n'), 50);
    QCOMPARE(bytes.count('\r'), 50);

    ChoiceExercise expected = e;
    expected.questions[0].question = stored;
    expected.questions[4].choices[1] = stored;
    QCOMPARE(parseChoiceFile(bytes), expected);
}

// An exercise with a character that Windows-1252 lacks is written whole in
// UTF-8 after the byte-order mark, with the same lines; nothing is lost.
void ChoiceFileTest::greekFileIsUtf8()
{
    ChoiceExercise e;
    e.questions[0].question = QStringLiteral("ὁ λόγος");
    e.questions[3].choices[1] = QStringLiteral("слово é € œ ’");
    // Characters beyond the Basic Multilingual Plane, held as surrogate pairs in QString, must
    // come out as single four-byte sequences.
    e.questions[9].choices[2] = QStringLiteral("\U0001D11E 😀");
    const QByteArray bytes = serializeChoiceFile(e);
    // The byte-order mark appears once, at the very start, before the first field's UTF-8 bytes.
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF\xE1\xBD\x81 \xCE\xBB\xCF\x8C\xCE\xB3\xCE\xBF\xCF\x82\r\n"));
    // Letters that Windows-1252 has, such as é, € and œ, are also written in UTF-8 here, because
    // the whole file switches encoding.
    QVERIFY(bytes.contains("\r\n\xD1\x81\xD0\xBB\xD0\xBE\xD0\xB2\xD0\xBE \xC3\xA9 \xE2\x82\xAC \xC5\x93 \xE2\x80\x99\r\n"));
    QVERIFY(bytes.endsWith("\r\n\xF0\x9D\x84\x9E \xF0\x9F\x98\x80\r\n"));
    QCOMPARE(bytes.count("\r\n"), 50);
    // Parsing recognizes the mark and decodes the rest as UTF-8; the mark itself does not end up
    // in the first question.
    QCOMPARE(parseChoiceFile(bytes), e);
    // Extra lines after the fiftieth are still ignored.
    QCOMPARE(parseChoiceFile(bytes + "λ\r\n"), e);
}

void ChoiceFileTest::fileErrors()
{
    QTemporaryDir dir;
    QString error;

    // Each failing read must leave the caller's record exactly as it was.
    const ChoiceExercise before = variedExercise();
    ChoiceExercise exercise = before;
    QVERIFY(!readRecordFile(dir.filePath(QStringLiteral("absent.QVB")), &exercise, &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(exercise, before);

    error.clear();
    // A directory path fails to read, just like a missing file.
    QVERIFY(!readRecordFile(dir.path(), &exercise, &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(exercise, before);

    const QString regular = dir.filePath(QStringLiteral("fichier.QVB"));
    QVERIFY(writeRecordFile(regular, before, &error));
    error.clear();
    // The parent of this path is a regular file, so the write cannot create it.
    QVERIFY(!writeRecordFile(regular + QStringLiteral("/dessous.QVB"), before, &error));
    QVERIFY(!error.isEmpty());

    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("dossier.QVB")));
    error.clear();
    // An existing directory cannot be replaced by a record file.
    QVERIFY(!writeRecordFile(dir.filePath(QStringLiteral("dossier.QVB")), before, &error));
    QVERIFY(!error.isEmpty());

    error.clear();
    // On Linux, /dev/full opens but rejects every write, so a failed write, and not only a failed
    // open, must be reported.
    QVERIFY(!writeRecordFile(QStringLiteral("/dev/full"), before, &error));
    QVERIFY(!error.isEmpty());
}

void ChoiceFileTest::jsonRoundTrip()
{
    const ChoiceExercise e = variedExercise();
    const QJsonObject json = choiceToJson(e);
    QCOMPARE(json.value(QStringLiteral("type")).toString(), QStringLiteral("choice"));
    const QJsonArray questions = json.value(QStringLiteral("questions")).toArray();
    QCOMPARE(questions.size(), 10);
    const QJsonObject first = questions.at(0).toObject();
    // QJsonObject::keys() returns keys sorted, so the five field names are listed alphabetically,
    // not in file order, and no other key is present.
    QCOMPARE(first.keys(), (QStringList{QStringLiteral("choice1"), QStringLiteral("choice2"), QStringLiteral("choice3"),
                                        QStringLiteral("exactAnswer"), QStringLiteral("question")}));
    QCOMPARE(first.value(QStringLiteral("choice3")).toString(), QStringLiteral("logôi"));

    // Through the text of a JSON document, as the command line reads it.
    const QJsonObject reread = QJsonDocument::fromJson(QJsonDocument(json).toJson()).object();
    ChoiceExercise back;
    QString error;
    QVERIFY2(choiceFromJson(reread, &back, &error), qPrintable(error));
    QCOMPARE(back, e);

    // A missing field is an empty one.
    QJsonArray sparse;
    // Only the third question has a key; the other nine objects are empty and give empty fields.
    for (int n = 0; n < 10; ++n)
        sparse.append(n == 2 ? QJsonObject{{QStringLiteral("exactAnswer"), QStringLiteral("oui")}} : QJsonObject{});
    // The object has no "type" key, and it is still accepted.
    QVERIFY2(choiceFromJson(QJsonObject{{QStringLiteral("questions"), sparse}}, &back, &error), qPrintable(error));
    ChoiceExercise expected;
    expected.questions[2].exactAnswer = QStringLiteral("oui");
    QCOMPARE(back, expected);
}

void ChoiceFileTest::jsonWrongShape_data()
{
    QTest::addColumn<QJsonObject>("json");
    // A fragment the error message must contain: the field name, "tableau", the required count 10,
    // or the one-based question number.
    QTest::addColumn<QString>("reasonHolds");

    QJsonArray ten;
    for (int n = 0; n < 10; ++n)
        ten.append(QJsonObject{});

    QTest::newRow("no questions") << QJsonObject{{QStringLiteral("type"), QStringLiteral("choice")}}
                                  << QStringLiteral("questions");
    QTest::newRow("questions not an array") << QJsonObject{{QStringLiteral("questions"), QStringLiteral("dix")}}
                                            << QStringLiteral("tableau");
    QJsonArray nine = ten;
    nine.removeLast();
    QTest::newRow("nine questions") << QJsonObject{{QStringLiteral("questions"), nine}} << QStringLiteral("10");
    QJsonArray eleven = ten;
    eleven.append(QJsonObject{});
    QTest::newRow("eleven questions") << QJsonObject{{QStringLiteral("questions"), eleven}} << QStringLiteral("10");
    QJsonArray withString = ten;
    // The string at index 3 must be reported as question 4, counted from one.
    withString[3] = QStringLiteral("question");
    QTest::newRow("question not an object") << QJsonObject{{QStringLiteral("questions"), withString}}
                                            << QStringLiteral("4");
    QJsonArray withNumber = ten;
    // A number where a string is expected, in the tenth question's second choice, must be named in
    // the error.
    withNumber[9] = QJsonObject{{QStringLiteral("choice2"), 2}};
    QTest::newRow("field not a string") << QJsonObject{{QStringLiteral("questions"), withNumber}}
                                        << QStringLiteral("choice2");
}

void ChoiceFileTest::jsonWrongShape()
{
    QFETCH(QJsonObject, json);
    QFETCH(QString, reasonHolds);
    const ChoiceExercise before = variedExercise();
    ChoiceExercise exercise = before;
    QString error;
    QVERIFY(!choiceFromJson(json, &exercise, &error));
    QVERIFY2(error.contains(reasonHolds), qPrintable(error));
    // Each rejected shape leaves the target record unchanged, as failed file reads do.
    QCOMPARE(exercise, before);
}

// QCoreApplication is enough here, since no widget is created.
QTEST_GUILESS_MAIN(ChoiceFileTest)
#include "tst_choice_file.moc"
