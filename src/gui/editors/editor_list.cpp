#include "gui/editors/editor_list.h"

#include "gui/choice/choice_editor.h"
#include "gui/gaps/gaps_editor.h"
#include "gui/market/market_editor.h"
#include "gui/path/path_editor.h"
#include "gui/puzzle/puzzle_editor.h"

namespace qv {

namespace {

template <typename Editor>
EditorWindow *make()
{
    return new Editor;
}

constexpr EditorEntry Written[] = {
    {kindOf<PuzzleExercise>(), make<PuzzleEditor>, "puzzle", "&Le Puzzle", "puzzle", "puzzleLabel", "puzzlePicture"},
    {kindOf<ChoiceExercise>(), make<ChoiceEditor>, "choixmultiple", "&Choix multiple", "choice", "choiceLabel", "choicePicture"},
    {kindOf<MarketExercise>(), make<MarketEditor>, "emporium", "&Emporium, le marché des mots", "market", "marketLabel", "marketPicture"},
    {kindOf<PathExercise>(), make<PathEditor>, "sentier", "Mots sur &sentier", "path", "pathLabel", "pathPicture"},
    {kindOf<GapsExercise>(), make<GapsEditor>, "textetrous", "&Texte à trous", "gaps", "gapsLabel", "gapsPicture"},
};

constexpr bool inTheTypesOrder()
{
    for (std::size_t place = 0; place < std::size(Written); ++place) {
        if (Written[place].kind != ExerciseKind(place))
            return false;
    }
    return true;
}
static_assert(inTheTypesOrder(), "the editors in the list of types' order");

// Every type of the list by its place; a type whose editor is not written yet
// has an entry without one (no make, no names): the main window leaves it out.
constexpr std::array<EditorEntry, ExerciseTypeCount> Editors = [] {
    std::array<EditorEntry, ExerciseTypeCount> editors{};
    for (std::size_t place = 0; place < editors.size(); ++place)
        editors[place] = place < std::size(Written) ? Written[place] : EditorEntry{ExerciseKind(place), nullptr, "", "", "", "", ""};
    return editors;
}();

} // namespace

const std::array<EditorEntry, ExerciseTypeCount> &editorList()
{
    return Editors;
}

const EditorEntry &editorEntry(ExerciseKind kind)
{
    return Editors[std::size_t(kind)];
}

} // namespace qv
