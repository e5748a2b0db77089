#include "core/choice/choice_modern_page.h"
#include "support/html_fragment.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace qv;
using namespace Qt::StringLiterals;

namespace {

ChoiceExercise sample()
{
    ChoiceExercise e;
    e.questions[0] = {u"Le génitif de <b>θεός</b> & co ?"_s, u"θεοῦ"_s, {u"θεῷ"_s, u"θεοῦ"_s, u"θεόν"_s}};
    e.questions[1] = {u"Une question sans choix"_s, u"rien"_s, {QString(), u"  "_s, QString()}}; // left out
    e.questions[3] = {QString(), u"l'a dit \"oui\""_s, {u"l'a dit \"oui\""_s, QString(), u"</script><b>x</b>"_s}};
    e.questions[9] = {u"Dixième"_s, u" C:\\logos\\"_s, {u" C:\\logos\\"_s, u"sur deux\r\nlignes"_s, u"C:/logos/"_s}};
    return e;
}

} // namespace

class ChoiceModernPageTest : public QObject
{
    Q_OBJECT
private slots:
    void teacherTextIsShownNeverRun();
    void onlyQuestionsWithChoices();
    void dataBlock();
};

void ChoiceModernPageTest::teacherTextIsShownNeverRun()
{
    const QString page = QString::fromUtf8(buildModernChoicePage(sample(), defaultDeploymentSettings()));
    // The questions are built by the page's script from the data block: the
    // question keeps the teacher's emphasis, parsed; a choice is an answer,
    // its markup text; Greek is marked.
    const QJsonArray questions = test::pageData(page).value(u"questions"_s).toArray();
    QCOMPARE(questions.at(0).toObject().value(u"text"_s),
             QJsonValue(QJsonArray{u"Le génitif de "_s, QJsonArray{u"b"_s, QJsonArray{u"grc"_s, u"θεός"_s}},
                                   u" & co\u00a0?"_s}));
    QCOMPARE(questions.at(1).toObject().value(u"choices"_s).toArray().at(1),
             QJsonValue(u"</script><b>x</b>"_s));
    QVERIFY(!page.contains(u"<b>"_s));
    QVERIFY(!page.contains(u"<fieldset"_s));
    QCOMPARE(page.count(u"<script"_s), 2);
    QCOMPARE(page.count(u"</script>"_s), 2);
    QVERIFY(page.contains(u"<div class=\"questions\"></div>"_s));
}

void ChoiceModernPageTest::onlyQuestionsWithChoices()
{
    const QString page = QString::fromUtf8(buildModernChoicePage(sample(), defaultDeploymentSettings()));
    QList<int> numbers;
    for (const QJsonValue &question : test::pageData(page).value(u"questions"_s).toArray())
        numbers << question.toObject().value(u"question"_s).toInt();
    QCOMPARE(numbers, (QList<int>{1, 4, 10}));
    QVERIFY(!page.contains(u"Une question sans choix"_s));
}

void ChoiceModernPageTest::dataBlock()
{
    const QString page = QString::fromUtf8(buildModernChoicePage(sample(), defaultDeploymentSettings()));
    // Compared as typed: line breaks become spaces, nothing is trimmed; the
    // choices shown with their Greek marked (the text of the runs is the
    // choice); a question without text has none (the page names it by its
    // number); a blank choice is not offered.
    const auto greek = [](const QString &text) { return QJsonArray{QJsonArray{u"grc"_s, text}}; };
    const QJsonArray expected{
        QJsonObject{{u"question"_s, 1}, {u"answer"_s, u"θεοῦ"_s}, {u"lang"_s, u"grc"_s},
                    {u"text"_s, QJsonArray{u"Le génitif de "_s, QJsonArray{u"b"_s, QJsonArray{u"grc"_s, u"θεός"_s}},
                                           u" & co\u00a0?"_s}},
                    {u"choices"_s, QJsonArray{greek(u"θεῷ"_s), greek(u"θεοῦ"_s), greek(u"θεόν"_s)}}},
        QJsonObject{{u"question"_s, 4}, {u"answer"_s, u"l'a dit \"oui\""_s},
                    {u"choices"_s, QJsonArray{u"l'a dit \"oui\""_s, u"</script><b>x</b>"_s}}},
        QJsonObject{{u"question"_s, 10}, {u"answer"_s, u" C:\\logos\\"_s}, {u"text"_s, u"Dixième"_s},
                    {u"choices"_s, QJsonArray{u" C:\\logos\\"_s, u"sur deux lignes"_s, u"C:/logos/"_s}}},
    };
    QCOMPARE(test::pageData(page).value(u"questions"_s).toArray(), expected);
}

QTEST_APPLESS_MAIN(ChoiceModernPageTest)
#include "tst_choice_modern_page.moc"
