# The market type's files in quorvane_gui.
target_sources(quorvane_gui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/market_editor.h ${CMAKE_CURRENT_LIST_DIR}/market_editor.cpp)
