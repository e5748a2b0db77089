# The choice type's files in quorvane_gui.
target_sources(quorvane_gui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/choice_editor.h ${CMAKE_CURRENT_LIST_DIR}/choice_editor.cpp)
