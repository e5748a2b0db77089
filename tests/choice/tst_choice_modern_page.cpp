#include "core/choice/choice_modern_page.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace qv;
using namespace Qt::StringLiterals;

namespace {

QJsonObject dataOf(const QString &page)
{
    const QString open = u"<script type=\"application/json\" id=\"exercise-data\">"_s;
    const qsizetype from = page.indexOf(open) + open.size();
    const qsizetype to = page.indexOf(u"</script>"_s, from);
    return QJsonDocument::fromJson(page.sliced(from, to - from).toUtf8()).object();
}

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
    // The question shows the teacher's emphasis; a choice is an answer, its markup text.
    QVERIFY(page.contains(u"<legend>Le génitif de <b><span lang=\"grc\">θεός</span></b> &amp; co ?</legend>"_s));
    QVERIFY(page.contains(u"<label class=\"choice\"><input type=\"radio\" name=\"choice-4\" value=\"1\"><span>&lt;/script&gt;&lt;b&gt;x&lt;/b&gt;</span></label>"_s));
    QVERIFY(page.contains(u"<span>l&#39;a dit &quot;oui&quot;</span>"_s));
    QCOMPARE(page.count(u"<b>"_s), 1);
    QCOMPARE(page.count(u"<script"_s), 2);
    QCOMPARE(page.count(u"</script>"_s), 2);
}

void ChoiceModernPageTest::onlyQuestionsWithChoices()
{
    const QString page = QString::fromUtf8(buildModernChoicePage(sample(), defaultDeploymentSettings()));
    QCOMPARE(page.count(u"<fieldset"_s), 3);
    for (int n : {1, 4, 10})
        QVERIFY(page.contains(u"<button type=\"button\" id=\"validate-%1\">Valider<span class=\"visually-hidden\"> la question %1</span></button>"_s.arg(n)));
    QVERIFY(!page.contains(u"Une question sans choix"_s));
    // A question without text is named by its number; a blank choice is not offered.
    QVERIFY(page.contains(u"<fieldset class=\"question\" id=\"question-4\"><legend>Question 4</legend>"_s));
    QCOMPARE(page.count(u"name=\"choice-4\""_s), 2);
    QCOMPARE(page.count(u"name=\"choice-1\""_s), 3);
}

void ChoiceModernPageTest::dataBlock()
{
    const QString page = QString::fromUtf8(buildModernChoicePage(sample(), defaultDeploymentSettings()));
    // Compared as typed: line breaks become spaces, nothing is trimmed.
    const QJsonArray expected{
        QJsonObject{{u"question"_s, 1}, {u"answer"_s, u"θεοῦ"_s}, {u"lang"_s, u"grc"_s},
                    {u"choices"_s, QJsonArray{u"θεῷ"_s, u"θεοῦ"_s, u"θεόν"_s}}},
        QJsonObject{{u"question"_s, 4}, {u"answer"_s, u"l'a dit \"oui\""_s},
                    {u"choices"_s, QJsonArray{u"l'a dit \"oui\""_s, u"</script><b>x</b>"_s}}},
        QJsonObject{{u"question"_s, 10}, {u"answer"_s, u" C:\\logos\\"_s},
                    {u"choices"_s, QJsonArray{u" C:\\logos\\"_s, u"sur deux lignes"_s, u"C:/logos/"_s}}},
    };
    QCOMPARE(dataOf(page).value(u"questions"_s).toArray(), expected);
}

QTEST_APPLESS_MAIN(ChoiceModernPageTest)
#include "tst_choice_modern_page.moc"
