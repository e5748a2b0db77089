#include "gui/market/market_editor.h"

#include "gui/app_context.h"
#include "core/text/lines.h"
#include "gui/dialog_service.h"
#include "gui/grid_row_editor.h"
#include "gui/widgets/fonts.h"
#include "gui/widgets/form_parts.h"
#include "gui/widgets/question_grid.h"
#include "gui/widgets/twips.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>

namespace qv {

using ui::twipsRect;

namespace {

using ui::frame;
using ui::namedFont;
using ui::panelLabel;
using ui::times;

// A field in the default font (the frames' caption font would pass down otherwise).
template <typename Field>
Field *field(QWidget *parent, const QString &name, const QRect &rect)
{
    auto *f = new Field(parent);
    f->setObjectName(name);
    f->setGeometry(rect);
    f->setFont(QApplication::font());
    return f;
}

// The two sentence fields: plain text only; Tab moves on to the next field.
QPlainTextEdit *sentenceField(QWidget *parent, const QString &name, const QRect &rect)
{
    auto *f = field<QPlainTextEdit>(parent, name, rect);
    f->setTabChangesFocus(true);
    f->setLineWrapMode(QPlainTextEdit::NoWrap);
    return f;
}

QPushButton *button(QWidget *parent, const QString &name, const QString &caption, const QRect &rect, const QFont &font)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setGeometry(rect);
    b->setFont(font);
    return b;
}

// The grid's columns from 1 on.
constexpr std::array<QString MarketRow::*, 4> RowFields{&MarketRow::sentenceStart, &MarketRow::frenchTerm,
                                                        &MarketRow::sentenceEnd, &MarketRow::exactAnswer};

} // namespace

MarketEditor::MarketEditor(QWidget *parent)
    : EditorWindow(editorFrameTexts(kindOf<MarketExercise>()), parent)
{
    setObjectName(QStringLiteral("MarketEditor"));
    QWidget *central = makeClientArea(10770, 7875);

    // The word list.
    m_wordsFrame = frame(central, QStringLiteral("wordsFrame"), QString(), twipsRect(120, 120, 2655, 6735), 12);
    m_newWord = field<QLineEdit>(m_wordsFrame, QStringLiteral("newWord"), twipsRect(120, 360, 1695, 375));
    m_newWord->setFont(times(11.25, true));
    const QFont signFont = namedFont(QStringLiteral("Arial"), QFont::SansSerif, 14.25, true);
    m_addWordButton = button(m_wordsFrame, QStringLiteral("addWordButton"), QStringLiteral("+"), twipsRect(1920, 360, 300, 390), signFont);
    m_removeWordButton = button(m_wordsFrame, QStringLiteral("removeWordButton"), QStringLiteral("-"), twipsRect(2280, 360, 300, 390), signFont);
    m_wordList = field<QListWidget>(m_wordsFrame, QStringLiteral("wordList"), twipsRect(120, 840, 2415, 5715));
    m_wordList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_wordList->setSortingEnabled(false); // the order is kept by insertWord
    // One line each: the list lays out a file of millions of words at once.
    m_wordList->setUniformItemSizes(true);
    ui::limitShownText(m_wordList);

    // The ten sentences and the edit panel.
    QGroupBox *frame1 = frame(central, QStringLiteral("Frame1"), QStringLiteral("Questions - réponses"),
                              twipsRect(2880, 120, 7815, 7695), 12);
    m_grid = new ui::QuestionGrid(11, 5);
    m_grid->setParent(frame1);
    m_grid->setObjectName(QStringLiteral("grid"));
    m_grid->setGeometry(twipsRect(120, 360, 7575, 3855));
    m_grid->setFont(namedFont(QStringLiteral("MS Sans Serif"), QFont::SansSerif, 8.25, false));
    // The fixed cells took their font when the grid was made: give them the grid's.
    for (int r = 0; r < m_grid->rowCount(); ++r) {
        for (int c = 0; c < m_grid->columnCount(); ++c) {
            if (r != 0 && c != 0)
                continue;
            QFont f = m_grid->font();
            f.setBold(r == 0);
            m_grid->item(r, c)->setFont(f);
        }
    }

    m_panel = new QGroupBox(frame1);
    m_panel->setObjectName(QStringLiteral("panel"));
    m_panel->setGeometry(twipsRect(120, 4200, 7575, 3375));
    m_panel->setFlat(true);
    m_rowNumber = field<QLineEdit>(m_panel, QStringLiteral("rowNumber"), twipsRect(1440, 120, 495, 390));
    m_rowNumber->setReadOnly(true);
    m_rowNumber->setAlignment(Qt::AlignCenter);
    m_rowNumber->setFont(times(14.25, true));
    m_rowNumber->setStyleSheet(QStringLiteral("color:rgb(0,0,192);"));
    m_rowNumber->setFocusPolicy(Qt::NoFocus);
    panelLabel(m_panel, QStringLiteral("Label1"), QStringLiteral("Début de phrase:"), twipsRect(0, 600, 1215, 495), 9.75);
    m_sentenceStart = sentenceField(m_panel, QStringLiteral("sentenceStart"), twipsRect(1320, 600, 5895, 495));
    panelLabel(m_panel, QStringLiteral("Label2"), QStringLiteral("Terme français:"), twipsRect(0, 1200, 1215, 495), 9.75);
    m_frenchTerm = field<QLineEdit>(m_panel, QStringLiteral("frenchTerm"), twipsRect(1320, 1200, 3615, 375));
    panelLabel(m_panel, QStringLiteral("Label3"), QStringLiteral("Fin de phrase:"), twipsRect(0, 1800, 1215, 495), 9.75);
    m_sentenceEnd = sentenceField(m_panel, QStringLiteral("sentenceEnd"), twipsRect(1320, 1800, 5895, 495));
    panelLabel(m_panel, QStringLiteral("Label4"), QStringLiteral("Réponse exacte:"), twipsRect(0, 2400, 1215, 495), 9.75);
    m_exactAnswer = field<QLineEdit>(m_panel, QStringLiteral("exactAnswer"), twipsRect(1320, 2400, 3615, 375));
    m_storeButton = button(m_panel, QStringLiteral("storeButton"), QStringLiteral("Ajouter/Modifier"),
                      twipsRect(1440, 2880, 2415, 495), times(9.75, true));

    m_saveButton->setParent(central);
    m_saveButton->setGeometry(twipsRect(360, 7080, 615, 615));
    m_convertButton->setParent(central);
    m_convertButton->setGeometry(twipsRect(1080, 7080, 615, 615));

    const QList<QWidget *> keyboardOrder{m_newWord, m_addWordButton, m_wordList, m_removeWordButton, m_grid, m_storeButton,
                                         m_sentenceStart, m_exactAnswer, m_frenchTerm, m_sentenceEnd, m_saveButton, m_convertButton};
    for (qsizetype i = 1; i < keyboardOrder.size(); ++i)
        setTabOrder(keyboardOrder.at(i - 1), keyboardOrder.at(i));

    connect(m_addWordButton, &QPushButton::clicked, this, &MarketEditor::addWord);
    connect(m_newWord, &QLineEdit::returnPressed, this, &MarketEditor::addWord);
    connect(m_removeWordButton, &QPushButton::clicked, this, &MarketEditor::removeWord);
    connect(m_wordList, &QListWidget::itemClicked, this, &MarketEditor::copySelectedWord);
    connect(m_wordList, &QListWidget::itemSelectionChanged, this, &MarketEditor::copySelectedWord);
    m_rowEditor = new ui::GridRowEditor(this, m_grid, m_panel, m_rowNumber, m_storeButton,
                                        {{QStringLiteral("Début de phrase"), 1500, m_sentenceStart},
                                         {QStringLiteral("Terme français"), 1500, m_frenchTerm},
                                         {QStringLiteral("Fin de phrase"), 1500, m_sentenceEnd},
                                         {QStringLiteral("Réponse exacte"), 1500, m_exactAnswer}});

    clearExercise();
}

void MarketEditor::clearExercise()
{
    updateWordCount();
    m_rowEditor->initGrid();
    m_panel->hide();
    saveAction()->setEnabled(false);
    setModified(false);
}

void MarketEditor::addWord()
{
    const QString word = oneLineValue(m_newWord, m_newWord->text());
    if (!word.isEmpty()) {
        if (m_wordList->count() < MarketWordLimit) {
            insertWord(word);
            updateWordCount();
            markModified();
        } else {
            ui::dialogs().information(this, QStringLiteral("Nombre de mots atteint"));
        }
    }
    setControlText(m_newWord, QString());
}

void MarketEditor::removeWord()
{
    const QList<QListWidgetItem *> selected = m_wordList->selectedItems();
    if (selected.isEmpty()) {
        ui::dialogs().information(this, QStringLiteral("Veuillez sélectionner un mot"));
        return;
    }
    {
        // Removing a word selects none and leaves the entry field alone.
        const QSignalBlocker blocker(m_wordList);
        delete m_wordList->takeItem(m_wordList->row(selected.constFirst()));
        m_wordList->clearSelection();
        m_wordList->setCurrentRow(-1);
    }
    updateWordCount();
    markModified();
}

void MarketEditor::copySelectedWord()
{
    const QList<QListWidgetItem *> selected = m_wordList->selectedItems();
    if (!selected.isEmpty())
        setControlText(m_newWord, selected.constFirst()->text());
}

QStringList MarketEditor::words() const
{
    QStringList list;
    list.reserve(m_wordList->count());
    for (int i = 0; i < m_wordList->count(); ++i)
        list.append(m_wordList->item(i)->text());
    return list;
}

void MarketEditor::insertWord(const QString &word)
{
    const QStringList before = words();
    QStringList after = before;
    insertMarketWord(&after, word);
    qsizetype at = 0;
    while (at < before.size() && before.at(at) == after.at(at))
        ++at;
    m_wordList->insertItem(int(at), word);
}

void MarketEditor::updateWordCount()
{
    m_wordsFrame->setTitle(QStringLiteral("Listes des mots (%1/%2)").arg(m_wordList->count()).arg(MarketWordLimit));
}

MarketExercise MarketEditor::exercise() const
{
    MarketExercise e;
    m_rowEditor->readRows(&e.rows, RowFields);
    e.words = words();
    return e;
}

void MarketEditor::showExercise(const MarketExercise &e)
{
    MarketExercise sorted = e;
    sortMarketWords(&sorted.words);
    showSortedExercise(sorted);
}

void MarketEditor::showSortedExercise(const MarketExercise &e)
{
    {
        const QSignalBlocker blocker(m_wordList);
        m_wordList->clear();
    }
    m_rowEditor->showRows(e.rows, RowFields);
    // All at once: a file may hold millions of words.
    m_wordList->addItems(e.words);
    updateWordCount();
}

void MarketEditor::showFileBytes(const QByteArray &bytes)
{
    // The reader puts the words at their sorted place.
    showSortedExercise(parseMarketFile(bytes));
}

void MarketEditor::afterOpen()
{
    m_grid->setCurrentColumn(1);
}

} // namespace qv
