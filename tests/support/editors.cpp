#include "support/editors.h"

#include "gui/editor_list.h"

namespace qv::test {

std::unique_ptr<EditorWindow> makeEditor(ExerciseKind kind)
{
    return std::unique_ptr<EditorWindow>(editorEntry(kind).make());
}

} // namespace qv::test
