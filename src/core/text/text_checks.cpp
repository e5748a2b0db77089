/*
 * Checks a text the teacher wrote and returns its problems as French sentences, each starting with
 * `place`: one if the text is not in NFC, and one for each word that mixes Greek and Latin
 * letters.
 */
#include "core/text/text_checks.h"

namespace qv::text {

namespace {

bool isGreek(QChar c)
{
    return c.script() == QChar::Script_Greek && c.isLetter();
}

bool isLatin(QChar c)
{
    return c.script() == QChar::Script_Latin && c.isLetter();
}

} // namespace

QStringList textProblems(const QString &place, const QString &text)
{
    QStringList problems;
    if (text.normalized(QString::NormalizationForm_C) != text)
        problems.append(QStringLiteral("%1\u00a0: le texte n'est pas en forme normale NFC (des accents sont décomposés), "
                                       "il ne sera pas égal au texte que tape l'élève.").arg(place));
    QString word;
    // A word is a run of letters, digits and combining marks. If it holds a Greek letter, its
    // distinct Latin letters are reported in the order met; the word is then emptied for the next
    // one.
    auto checkWord = [&] {
        bool greek = false;
        QString latin;
        for (QChar c : word) {
            if (isGreek(c))
                greek = true;
            else if (isLatin(c) && !latin.contains(c))
                latin += c;
        }
        if (greek && !latin.isEmpty())
            problems.append(QStringLiteral("%1\u00a0: le mot «\u00a0%2\u00a0» mêle des lettres grecques et des lettres latines («\u00a0%3\u00a0»).")
                                .arg(place, word, latin));
        word.clear();
    };
    for (QChar c : text) {
        if (c.isLetterOrNumber() || c.isMark())
            word += c;
        else
            checkWord();
    }
    // The last word has no separator after it to trigger its check.
    checkWord();
    return problems;
}

} // namespace qv::text
