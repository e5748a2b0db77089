/*
 * Builds the market exercise editor: a word list edited with an entry field and "+"/"-" buttons,
 * beside a question grid whose rows are edited through a panel of sentence fields. Adding or
 * removing a word pushes one undoable step to history(), as a pair of closures that act on the
 * list. insertWord puts each word where insertMarketWord would and finds that row by comparing the
 * list before and after. The exercise shown is kept in m_base, and exercise() rebuilds the saved
 * exercise from it, the grid's rows matched by their origin, the listed words and the header.
 */
#include "gui/market/market_editor.h"

#include "gui/dialog_service.h"
#include "gui/widgets/fonts.h"
#include "gui/widgets/form_parts.h"
#include "gui/widgets/question_grid.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace qv {

namespace {

using ui::frame;
using ui::namedFont;
using ui::panelLabel;
using ui::times;

// A field in the default font (the frames' caption font would pass down otherwise).
template <typename Field>
Field *field(QWidget *parent, const QString &name)
{
    auto *f = new Field(parent);
    f->setObjectName(name);
    f->setFont(QApplication::font());
    return f;
}

// The two sentence fields: plain text only, one line high; Tab moves on to the next field.
QPlainTextEdit *sentenceField(QWidget *parent, const QString &name)
{
    auto *f = field<QPlainTextEdit>(parent, name);
    f->setTabChangesFocus(true);
    f->setLineWrapMode(QPlainTextEdit::NoWrap);
    ui::setOneLineHeight(f);
    return f;
}

// The small square "+" and "-" buttons beside the word field.
QPushButton *signButton(QWidget *parent, const QString &name, const QString &caption, const QFont &font)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setFont(font);
    QStyleOptionButton option;
    option.initFrom(b);
    option.text = caption;
    // As wide as the sign with the style's margins need (a text button's own hint is far wider).
    const QRect contents = b->style()->subElementRect(QStyle::SE_PushButtonContents, &option, b);
    // The margins are what the style keeps around a button's text: the full rect's width minus the
    // contents rect's width. For example, a rect 30 wide with contents 22 wide gives 8.
    const int margins = option.rect.width() - contents.width();
    const QFontMetrics metrics(font);
    // The side is the larger of the caption's width plus margins plus 4 and the font's height plus
    // 4. For example, a sign 8 wide with margins of 8 and a font 16 high gives max(20, 20) = 20, a
    // square button.
    const int side = std::max(metrics.horizontalAdvance(caption) + margins + 4, metrics.height() + 4);
    // The height never falls below the style's own hint, so on a style with tall buttons the
    // button is taller than it is wide.
    b->setFixedSize(side, std::max(side, b->sizeHint().height()));
    return b;
}

} // namespace

MarketEditor::MarketEditor(QWidget *parent)
    : EditorWindow(editorFrameTexts(kindOf<MarketExercise>()), parent)
{
    setObjectName(QStringLiteral("MarketEditor"));
    QWidget *central = makeClientArea(10770, 7875);

    // The word list.
    m_wordsFrame = frame(central, QStringLiteral("wordsFrame"), QString(), 12);
    m_newWord = field<QLineEdit>(m_wordsFrame, QStringLiteral("newWord"));
    m_newWord->setFont(times(11.25, true));
    const QFont signFont = namedFont(QStringLiteral("Arial"), QFont::SansSerif, 14.25, true);
    m_addWordButton = signButton(m_wordsFrame, QStringLiteral("addWordButton"), QStringLiteral("+"), signFont);
    m_removeWordButton = signButton(m_wordsFrame, QStringLiteral("removeWordButton"), QStringLiteral("-"), signFont);
    m_wordList = field<QListWidget>(m_wordsFrame, QStringLiteral("wordList"));
    m_wordList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_wordList->setSortingEnabled(false); // the order is kept by insertWord
    // One line each: the list lays out a file of millions of words at once.
    m_wordList->setUniformItemSizes(true);
    ui::limitShownText(m_wordList);
    auto *wordsLayout = new QGridLayout(m_wordsFrame);
    wordsLayout->addWidget(m_newWord, 0, 0);
    wordsLayout->addWidget(m_addWordButton, 0, 1);
    wordsLayout->addWidget(m_removeWordButton, 0, 2);
    // The list spans all three columns under the entry row; only column 0 stretches, so the two
    // sign buttons keep their fixed size.
    wordsLayout->addWidget(m_wordList, 1, 0, 1, 3);
    wordsLayout->setColumnStretch(0, 1);
    wordsLayout->setRowStretch(1, 1);

    // The ten sentences and the edit panel.
    QGroupBox *questionsFrame = frame(central, QStringLiteral("questionsFrame"), QStringLiteral("Questions - réponses"), 12);
    m_grid = new ui::QuestionGrid(questionsFrame);
    m_grid->setObjectName(QStringLiteral("grid"));
    m_grid->setFont(namedFont(QStringLiteral("MS Sans Serif"), QFont::SansSerif, 8.25, false));
    // The header row and the numbers in the grid's font too.
    m_grid->setFixedCellFont(m_grid->font());

    m_panel = new QGroupBox(questionsFrame);
    m_panel->setObjectName(QStringLiteral("panel"));
    m_panel->setFlat(true);
    m_rowNumber = field<QLineEdit>(m_panel, QStringLiteral("rowNumber"));
    m_rowNumber->setReadOnly(true);
    m_rowNumber->setAlignment(Qt::AlignCenter);
    m_rowNumber->setFont(times(14.25, true));
    m_rowNumber->setStyleSheet(QStringLiteral("color:rgb(0,0,192);"));
    m_rowNumber->setFocusPolicy(Qt::NoFocus);
    ui::fitRowNumber(m_rowNumber);
    QLabel *startLabel = panelLabel(m_panel, QStringLiteral("sentenceStartLabel"), QStringLiteral("Début de phrase\u00a0:"), 9.75);
    m_sentenceStart = sentenceField(m_panel, QStringLiteral("sentenceStart"));
    QLabel *termLabel = panelLabel(m_panel, QStringLiteral("frenchTermLabel"), QStringLiteral("Terme français\u00a0:"), 9.75);
    m_frenchTerm = field<QLineEdit>(m_panel, QStringLiteral("frenchTerm"));
    QLabel *endLabel = panelLabel(m_panel, QStringLiteral("sentenceEndLabel"), QStringLiteral("Fin de phrase\u00a0:"), 9.75);
    m_sentenceEnd = sentenceField(m_panel, QStringLiteral("sentenceEnd"));
    QLabel *answerLabel = panelLabel(m_panel, QStringLiteral("exactAnswerLabel"), QStringLiteral("Réponse exacte\u00a0:"), 9.75);
    m_exactAnswer = field<QLineEdit>(m_panel, QStringLiteral("exactAnswer"));
    QLabel *explanationLabel = panelLabel(m_panel, QStringLiteral("explanationLabel"), QStringLiteral("E&xplication\u00a0:"), 9.75);
    // The explanation box takes the sentence field's font, which field() set to the application's
    // default font.
    m_explanation = ui::explanationBox(m_panel, m_sentenceStart->font(), 2);
    explanationLabel->setBuddy(m_explanation);
    m_storeButton = new QPushButton(QStringLiteral("Ajouter/Modifier"), m_panel);
    m_storeButton->setObjectName(QStringLiteral("storeButton"));
    m_storeButton->setFont(times(9.75, true));
    // The label column, the short fields' column, and the rest of the sentence fields.
    auto *panelLayout = new QGridLayout(m_panel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->addWidget(m_rowNumber, 0, 1, Qt::AlignLeft);
    const std::pair<QLabel *, QWidget *> rows[] = {
        {startLabel, m_sentenceStart}, {termLabel, m_frenchTerm}, {endLabel, m_sentenceEnd}, {answerLabel, m_exactAnswer},
        {explanationLabel, m_explanation}};
    int row = 1;
    for (const auto &[label, control] : rows) {
        panelLayout->addWidget(label, row, 0);
        // The QPlainTextEdit controls (the two sentence fields and the explanation) span columns 1
        // and 2; the line edits for the term and the answer stay in column 1.
        const bool sentence = qobject_cast<QPlainTextEdit *>(control) != nullptr;
        panelLayout->addWidget(control, row, 1, 1, sentence ? 2 : 1);
        ++row;
    }
    // The loop leaves row at 6 (1 plus five rows), so the store button sits under the explanation,
    // in the short fields' column.
    panelLayout->addWidget(m_storeButton, row, 1, Qt::AlignLeft);
    // The two stretch factors divide the panel 3615 to 2280, so the sentence fields, spanning both
    // columns, get all of it and the short fields 3615 parts of 5895.
    panelLayout->setColumnStretch(1, 3615);
    panelLayout->setColumnStretch(2, 5895 - 3615);
    ui::keepRoomWhenHidden(m_panel);
    m_appendButton = ui::appendRowButton(questionsFrame, QStringLiteral("Ajouter une phrase"));
    auto *questionsLayout = new QVBoxLayout(questionsFrame);
    questionsLayout->addWidget(m_grid, 1);
    questionsLayout->addLayout(ui::leftAligned(m_appendButton));
    questionsLayout->addWidget(m_panel);

    // The word list and the picture buttons under it; the sentences beside them.
    auto *buttons = new QHBoxLayout;
    buttons->addSpacing(12);
    buttons->addWidget(m_saveButton);
    buttons->addWidget(m_convertButton);
    buttons->addStretch(1);
    auto *wordsColumn = new QVBoxLayout;
    wordsColumn->addWidget(m_wordsFrame, 1);
    wordsColumn->addLayout(buttons);
    auto *columns = new QHBoxLayout;
    columns->addLayout(wordsColumn, 2655);
    columns->addWidget(questionsFrame, 7815);
    auto *layout = new QVBoxLayout(central);
    layout->addWidget(exerciseHeader());
    layout->addLayout(columns, 1);
    // The tab order is taken from the layout, so this runs after every widget has been placed in
    // it.
    ui::setTabOrderFromLayout(layout);

    connect(m_addWordButton, &QPushButton::clicked, this, &MarketEditor::addWord);
    connect(m_newWord, &QLineEdit::returnPressed, this, &MarketEditor::addWord);
    connect(m_removeWordButton, &QPushButton::clicked, this, &MarketEditor::removeWord);
    // Both signals are connected because clicking an item that is already selected changes no
    // selection, yet should still copy its word into the entry field.
    connect(m_wordList, &QListWidget::itemClicked, this, &MarketEditor::copySelectedWord);
    connect(m_wordList, &QListWidget::itemSelectionChanged, this, &MarketEditor::copySelectedWord);
    // The row model comes from the market row table's columns; it must exist before addRowEditor,
    // which ties it to the grid and the panel's fields.
    m_rows = new ui::ExerciseRowModel(rowTableOf<MarketExercise>().columns, this);
    m_rowEditor = addRowEditor(m_rows, m_grid,
                               {m_panel, m_rowNumber, m_storeButton,
                                {m_sentenceStart, m_frenchTerm, m_sentenceEnd, m_exactAnswer, m_explanation},
                                {m_explanation},
                                m_appendButton});

    // Called last because it uses m_rows, m_panel and the frame whose title shows the word count.
    clearExercise();
}

void MarketEditor::clearExercise()
{
    updateWordCount();
    m_base = MarketExercise();
    // The grid gets the rows of an empty exercise, read through the same row table that exercise()
    // writes back through.
    m_rows->setRows(rowTableOf<MarketExercise>().read(m_base));
    m_panel->hide();
    saveAction()->setEnabled(false);
    setModified(false);
}

void MarketEditor::addWord()
{
    const QString word = longTexts()->oneLineValue(m_newWord, m_newWord->text());
    // An empty word pushes nothing, but the entry field is still cleared at the end.
    if (!word.isEmpty()) {
        // The limit is checked against the list's current count; a full list only gets the message
        // and no step.
        if (m_wordList->count() < MarketWordLimit) {
            // Shared between the two closures, which are copied into the history: each time the do
            // closure runs it stores the row insertWord chose, and the undo closure removes that
            // same row. For example, inserting at 3 stores 3 and undo takes item 3.
            auto at = std::make_shared<int>(-1); // where the word went
            history()->pushChange(
                QStringLiteral("Ajouter le mot «\u00a0%1\u00a0»").arg(word),
                [this, word, at] {
                    *at = insertWord(word);
                    updateWordCount();
                },
                [this, at] {
                    // takeItem only detaches the item from the list; the delete frees it.
                    delete m_wordList->takeItem(*at);
                    updateWordCount();
                });
        } else {
            ui::dialogs().information(this, QStringLiteral("Nombre de mots atteint"));
        }
    }
    // The entry field is emptied in every case: added, refused at the limit or empty.
    longTexts()->setText(m_newWord, QString());
}

void MarketEditor::removeWord()
{
    const QList<QListWidgetItem *> selected = m_wordList->selectedItems();
    if (selected.isEmpty()) {
        ui::dialogs().information(this, QStringLiteral("Veuillez sélectionner un mot"));
        return;
    }
    // With single selection this is the only selected item. Its row and text are captured so that
    // undo puts the same word back at the same row without sorting again.
    const int at = m_wordList->row(selected.constFirst());
    const QString word = selected.constFirst()->text();
    history()->pushChange(
        QStringLiteral("Retirer le mot «\u00a0%1\u00a0»").arg(word),
        [this, at] {
            // Removing a word selects none and leaves the entry field alone.
            const QSignalBlocker blocker(m_wordList);
            delete m_wordList->takeItem(at);
            m_wordList->clearSelection();
            // With the signals blocked, copySelectedWord does not run, so the entry field keeps
            // what it held.
            m_wordList->setCurrentRow(-1);
            updateWordCount();
        },
        [this, at, word] {
            // Blocked so that the reinsertion sends no selection signal to copySelectedWord.
            const QSignalBlocker blocker(m_wordList);
            m_wordList->insertItem(at, word);
            updateWordCount();
        });
}

void MarketEditor::copySelectedWord()
{
    const QList<QListWidgetItem *> selected = m_wordList->selectedItems();
    // With no selection nothing is copied, so a cleared selection leaves the entry field as it is.
    if (!selected.isEmpty())
        longTexts()->setText(m_newWord, selected.constFirst()->text());
}

QStringList MarketEditor::words() const
{
    QStringList list;
    list.reserve(m_wordList->count());
    for (int i = 0; i < m_wordList->count(); ++i)
        list.append(m_wordList->item(i)->text());
    return list;
}

int MarketEditor::insertWord(const QString &word)
{
    const QStringList before = words();
    QStringList after = before;
    insertMarketWord(&after, word);
    qsizetype at = 0;
    // The first index where the lists differ is the new word's row. For example, before [a, c] and
    // after [a, b, c] stop at 1; before [a, b] and after [a, b, c] run to before's end, 2, so the
    // word goes last.
    while (at < before.size() && before.at(at) == after.at(at))
        ++at;
    m_wordList->insertItem(int(at), word);
    return int(at);
}

void MarketEditor::updateWordCount()
{
    // The frame's title shows the count against the limit that addWord enforces.
    m_wordsFrame->setTitle(QStringLiteral("Liste des mots (%1/%2)").arg(m_wordList->count()).arg(MarketWordLimit));
}

MarketExercise MarketEditor::exercise() const
{
    MarketExercise e = m_base;
    // Each row takes back the rest of its item, wherever it was moved.
    e.rows.clear();
    // An origin is a row's index in m_base.rows, or negative for a row added in the editor, which
    // starts as a default MarketRow; QList::value also gives a default row for an index out of
    // range. For example, origins [2, -1] take m_base's third row, then a blank one.
    for (const int origin : m_rows->origins())
        e.rows.append(origin >= 0 ? m_base.rows.value(origin) : MarketRow());
    // The row table then writes the grid's values over the fields it owns; the rest of each row
    // keeps what m_base held.
    rowTableOf<MarketExercise>().write(&e, m_rows->rows());
    e.words = words();
    applyHeader(&e.common);
    return e;
}

void MarketEditor::showExercise(const MarketExercise &e)
{
    // A sorted copy, so the caller's exercise is left as it was; showRecord skips this step and
    // calls showSortedExercise directly.
    MarketExercise sorted = e;
    sortMarketWords(&sorted.words);
    showSortedExercise(sorted);
}

void MarketEditor::showSortedExercise(const MarketExercise &e)
{
    showHeader(e.common);
    m_base = e;
    {
        // The blocker is scoped to the clear, so emptying the list sends no selection signal that
        // would copy a word into the entry field.
        const QSignalBlocker blocker(m_wordList);
        m_wordList->clear();
    }
    m_rows->setRows(rowTableOf<MarketExercise>().read(e));
    // All at once: a file may hold millions of words.
    m_wordList->addItems(e.words);
    updateWordCount();
}

void MarketEditor::afterOpen()
{
    m_grid->setCurrentColumn(1);
}

} // namespace qv
