/*
 * Builds the four sample exercises from fixed tables of Greek and French text. Every builder reads
 * its tables through at(), so `variant` rotates which table row lands in which exercise row, and
 * each builder adds one text carrying variant + 1. The puzzle, choice and market builders fill ten
 * rows each; the path builder fills a 10 × 10 grid and two clue lists. Every table entry is a
 * UTF-8 literal, converted by s() before use.
 */
#include "sample_exercises.h"

#include <QStringList>

namespace qv::bench {

namespace {

// Xenophon, Anabasis 1.1.1-2, line by line, with a French rendering.
struct GreekLine {
    // A Greek line of the text, used as the answer of a puzzle row.
    const char *greek;
    // Its French rendering, used as the row's segment.
    const char *french;
};
constexpr GreekLine anabasis[10] = {
    {"Δαρείου καὶ Παρυσάτιδος γίγνονται παῖδες δύο,", "De Darius et de Parysatis naissent deux fils,"},
    {"πρεσβύτερος μὲν Ἀρταξέρξης, νεώτερος δὲ Κῦρος·", "l'aîné Artaxerxès, le cadet Cyrus ;"},
    {"ἐπεὶ δὲ ἠσθένει Δαρεῖος καὶ ὑπώπτευε τελευτὴν τοῦ βίου,", "comme Darius était malade et pressentait la fin de sa vie,"},
    {"ἐβούλετο τὼ παῖδε ἀμφοτέρω παρεῖναι.", "il voulut avoir ses deux fils auprès de lui."},
    {"ὁ μὲν οὖν πρεσβύτερος παρὼν ἐτύγχανε·", "L'aîné se trouvait là ;"},
    {"Κῦρον δὲ μεταπέμπεται ἀπὸ τῆς ἀρχῆς ἧς αὐτὸν σατράπην ἐποίησε,", "il fait venir Cyrus de la province dont il l'avait fait satrape,"},
    {"καὶ στρατηγὸν δὲ αὐτὸν ἀπέδειξε πάντων ὅσοι εἰς Καστωλοῦ πεδίον ἁθροίζονται.", "et qu'il avait nommé général de tous ceux qui se rassemblent dans la plaine de Castôlos."},
    {"ἀναβαίνει οὖν ὁ Κῦρος λαβὼν Τισσαφέρνην ὡς φίλον,", "Cyrus monte donc, emmenant Tissapherne comme ami,"},
    {"καὶ τῶν Ἑλλήνων ἔχων ὁπλίτας ἀνέβη τριακοσίους,", "et il monta avec trois cents hoplites grecs,"},
    {"ἄρχοντα δὲ αὐτῶν Ξενίαν Παρράσιον.", "à leur tête Xénias de Parrhasie."},
};

struct Question {
    // The expected answer `exact` is always one of the three choices c1, c2, c3.
    const char *question, *exact, *c1, *c2, *c3;
};
constexpr Question questions[10] = {
    {"Quel est le génitif singulier de « logos » ?", "logou", "logos", "logou", "logôi"},
    {"Traduisez « anthrôpos » :", "l'homme", "l'homme", "la femme", "l'enfant"},
    {"À quel temps est « elusa » ?", "aoriste", "imparfait", "aoriste", "parfait"},
    {"Que signifie « thalatta » chez Xénophon ?", "la mer", "la terre", "le fleuve", "la mer"},
    {"Quel cas suit la préposition « pros » au sens de « vers » ?", "accusatif", "accusatif", "génitif", "datif"},
    {"Quelle est la voix de « paideuetai » ?", "médio-passive", "active", "médio-passive", "moyenne seule"},
    {"Le mot « stratêgos » désigne :", "un général", "un soldat", "un général", "un roi"},
    {"Quel est l'augment de « ebouleto » ?", "e-", "e-", "ê-", "aucun"},
    {"« Kuros » est le frère cadet de :", "Artaxerxès", "Darius", "Tissapherne", "Artaxerxès"},
    {"Combien d'hoplites accompagnent Cyrus ?", "trois cents", "trois mille", "trois cents", "trente"},
};

struct MarketLine {
    // One row of the market: sentence start, hint term, sentence end and the answer that fills the
    // gap; an empty end leaves the answer last.
    const char *start, *term, *end, *answer;
};
constexpr MarketLine marketLines[10] = {
    {"Xénophon", "(raconter, passé simple)", "la retraite des Dix-Mille.", "raconta"},
    {"Les hoplites", "(marcher, imparfait)", "vers la mer Noire.", "marchaient"},
    {"Cyrus fit venir", "(les soldats)", "grecs à Sardes.", "les mercenaires"},
    {"À la vue de la mer, ils s'écrièrent :", "(la mer !)", "", "Thalatta !"},
    {"Le satrape", "(se méfier, passé simple)", "de Cyrus.", "se méfia"},
    {"Les Grecs élurent de nouveaux", "(chefs)", "après la trahison.", "stratèges"},
    {"Il fallut franchir", "(des montagnes)", "couvertes de neige.", "des cols"},
    {"Les Dix-Mille", "(atteindre, passé simple)", "Trapézonte au printemps.", "atteignirent"},
    {"Cléarque était un", "(chef)", "lacédémonien très sévère.", "général"},
    {"La bataille eut lieu à", "(lieu)", "près de Babylone.", "Counaxa"},
};
// Every word is inserted into the market's word list by insertMarketWord, after the rows are set.
constexpr const char *marketWords[] = {
    "araignée", "bateau", "cheval", "côte", "défaite", "écrivit", "élève", "fleuve", "forêt",
    "général", "hiver", "île", "lança", "mangeaient", "marché", "mère", "Perse", "prêtre",
    "racontait", "rivière", "sœur", "soldats", "tête", "trésor", "vainquirent",
};

// The grid, row by row; a dot is an empty square.
constexpr const char *pathRows[10] = {
    "ANABASE.RE", "R.LOGOS.IL", "CYRUS.ÉTAT", "H.ÉTÉ.ARÈS", "ÉPOS.AMI.T",
    ".ÂME.ROI.E", "THÈME.SEL.", "ÊTRE.OR.AS", "LOI.ÎLE.MU", "ES.AIDE.ON",
};
// Exactly ten entries, one per grid row; at() rotates them in step with the rows.
constexpr const char *acrossClues[10] = {
    "A. Récit de Xénophon (7) ; note de musique.",
    "B. Première lettre grecque ; la parole, le verbe ; pronom personnel.",
    "C. Frère cadet d'Artaxerxès ; régime politique.",
    "D. Lettre grecque ; saison chaude ; dieu de la guerre.",
    "E. Poème épique ; celui qu'on aime bien.",
    "F. Souffle de vie ; souverain de Perse.",
    "G. Exercice de traduction vers le grec ; denrée précieuse.",
    "H. Exister ; métal précieux ; champion.",
    "I. Règle votée par l'assemblée ; terre entourée d'eau ; lettre grecque.",
    "J. Tu ___ ; secours ; pronom indéfini.",
};
constexpr const char *downClues[10] = {
    "1. Chef de l'armée ; célèbre capitale.",
    "2. Troisième personne ; poème épique.",
    "3. Lettre grecque ; ville de Sicile.",
    "4. Démonstratif ; héros troyen.",
    "5. Élément de base ; il fut roi.",
    "6. Maison de Zeus ; fleuve d'Italie.",
    "7. Préposition ; déesse de l'aurore.",
    "8. Possessif ; elles mènent à Rome.",
    "9. Partie du corps ; démonstratif.",
    "10. Très fatigué ; marque le lieu.",
};

// The literals are read as UTF-8, so accented letters and Greek become single QChars, not several
// bytes.
QString s(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// Rotates an index by the variant and wraps it to 0..9 for a non-negative variant; for example i =
// 8 and variant 3 give 1.
int at(int i, int variant)
{
    return (i + variant) % 10;
}

} // namespace

PuzzleExercise fullPuzzle(int variant)
{
    PuzzleExercise e;
    QStringList source;
    for (int i = 0; i < 10; ++i) {
        const GreekLine &line = anabasis[at(i, variant)];
        // The rows are rotated, but the source text below keeps anabasis[i], so it is the passage
        // in reading order whatever the variant.
        e.rows[i].segment = s(line.french);
        e.rows[i].answer = s(line.greek);
        source.append(s(anabasis[i].greek));
    }
    // An eleventh line names the passage and the variant number, so two variants never have the
    // same source text.
    source.append(QStringLiteral("(Ξενοφῶντος Κύρου Ἀνάβασις, Α, %1)").arg(variant + 1));
    e.sourceText = source.join(QStringLiteral("\r\n"));
    return e;
}

ChoiceExercise fullChoice(int variant)
{
    ChoiceExercise e;
    for (int i = 0; i < 10; ++i) {
        const Question &q = questions[at(i, variant)];
        // The displayed number is the position i + 1, not the table index, so rotated questions
        // are still numbered 1 to 10.
        e.questions[i] = {QStringLiteral("%1. %2").arg(i + 1).arg(s(q.question)), s(q.exact), {s(q.c1), s(q.c2), s(q.c3)}};
    }
    // The series number goes on the last question only.
    e.questions[9].question += QStringLiteral(" (série n° %1)").arg(variant + 1);
    return e;
}

MarketExercise fullMarket(int variant)
{
    MarketExercise e;
    for (int i = 0; i < 10; ++i) {
        const MarketLine &line = marketLines[at(i, variant)];
        e.rows[i] = {s(line.start), s(line.term), s(line.end), s(line.answer)};
    }
    // The lesson number goes on the first row, which holds marketLines[variant % 10].
    e.rows[0].sentenceEnd += QStringLiteral(" (leçon %1)").arg(variant + 1);
    for (const char *word : marketWords)
        insertMarketWord(&e.words, s(word));
    return e;
}

PathExercise fullPath(int variant)
{
    PathExercise e;
    for (int r = 0; r < 10; ++r) {
        // The row is converted before indexing so that row.at(c) reads whole letters such as É;
        // the ten rows are each ten characters long.
        const QString row = s(pathRows[at(r, variant)]);
        for (int c = 0; c < 10; ++c)
            e.cells[10 * r + c] = row.at(c) == u'.' ? QString() : QString(row.at(c));
    }
    QStringList across;
    QStringList down;
    for (int i = 0; i < 10; ++i) {
        across.append(s(acrossClues[at(i, variant)]));
        down.append(s(downClues[at(i, variant)]));
    }
    // The across list gets an eleventh line with the grid number; the down list keeps its ten
    // clues.
    across.append(QStringLiteral("Grille n° %1 — bon courage !").arg(variant + 1));
    // Clue lines are joined with CRLF.
    e.horizontal = across.join(QStringLiteral("\r\n"));
    e.vertical = down.join(QStringLiteral("\r\n"));
    return e;
}

} // namespace qv::bench
