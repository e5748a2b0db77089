# The table of forms' files in quorvane_gui.
target_sources(quorvane_gui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/paradigm_grid_model.h ${CMAKE_CURRENT_LIST_DIR}/paradigm_grid_model.cpp
  ${CMAKE_CURRENT_LIST_DIR}/paradigm_editor.h ${CMAKE_CURRENT_LIST_DIR}/paradigm_editor.cpp)
