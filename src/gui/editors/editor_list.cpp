/*
 * Holds the compile-time table of exercise editors, one entry for each type that has an editor:
 * its kind, how to make it, and the names and captions the main window uses. A static_assert keeps
 * the entries in strictly increasing kind order. Both hasEditor and editorEntry look up a kind
 * through the same linear search, and editorEntry asserts that an entry was found.
 */
#include "gui/editors/editor_list.h"

#include "gui/choice/choice_editor.h"
#include "gui/gaps/gaps_editor.h"
#include "gui/market/market_editor.h"
#include "gui/paradigm/paradigm_editor.h"
#include "gui/path/path_editor.h"
#include "gui/puzzle/puzzle_editor.h"

namespace qv {

namespace {

// One factory per editor type, so that each table entry can hold a plain function pointer.
template <typename Editor>
EditorWindow *make()
{
    return new Editor;
}

// Each row gives: the kind, the factory, the menu item's object name, the UTF-8 caption with its
// "&" shortcut, the picture name, then the label and image object names.
constexpr EditorEntry Editors[] = {
    {kindOf<PuzzleExercise>(), make<PuzzleEditor>, "puzzle", "&Le Puzzle", "puzzle", "puzzleLabel", "puzzlePicture"},
    {kindOf<ChoiceExercise>(), make<ChoiceEditor>, "choixmultiple", "&Choix multiple", "choice", "choiceLabel", "choicePicture"},
    {kindOf<MarketExercise>(), make<MarketEditor>, "emporium", "&Emporium, le marché des mots", "market", "marketLabel", "marketPicture"},
    {kindOf<PathExercise>(), make<PathEditor>, "sentier", "Mots sur &sentier", "path", "pathLabel", "pathPicture"},
    {kindOf<GapsExercise>(), make<GapsEditor>, "textetrous", "&Texte à trous", "gaps", "gapsLabel", "gapsPicture"},
    {kindOf<ParadigmExercise>(), make<ParadigmEditor>, "tableauformes", "Tableau de &formes", "paradigm", "paradigmLabel", "paradigmPicture"},
};

// Each kind must be strictly greater than the one before it, which rules out both disorder and a
// duplicate kind.
constexpr bool inTheTypesOrder()
{
    for (std::size_t place = 1; place < std::size(Editors); ++place) {
        if (Editors[place - 1].kind >= Editors[place].kind)
            return false;
    }
    return true;
}
static_assert(inTheTypesOrder(), "the editors in the list of types' order, one per type at most");

// A linear search over the six entries; gives nullptr for a kind without an editor.
const EditorEntry *findEditor(ExerciseKind kind)
{
    for (const EditorEntry &entry : Editors) {
        if (entry.kind == kind)
            return &entry;
    }
    return nullptr;
}

} // namespace

std::span<const EditorEntry> editorList()
{
    return Editors;
}

bool hasEditor(ExerciseKind kind)
{
    return findEditor(kind) != nullptr;
}

const EditorEntry &editorEntry(ExerciseKind kind)
{
    const EditorEntry *entry = findEditor(kind);
    // Callers are expected to ask hasEditor first.
    Q_ASSERT_X(entry, "editorEntry", "a type without an editor");
    return *entry;
}

} // namespace qv
