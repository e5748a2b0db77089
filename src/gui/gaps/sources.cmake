# The text with gaps' files in quorvane_gui.
target_sources(quorvane_gui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/gaps_editor.h ${CMAKE_CURRENT_LIST_DIR}/gaps_editor.cpp)
