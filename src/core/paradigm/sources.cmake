# The table of forms' files in quorvane_core (kept in the Quorvane file alone).
# The type's name is its folder's (and its JSON name): its icon and the desktop files.
get_filename_component(type_name ${CMAKE_CURRENT_LIST_DIR} NAME)
set_property(GLOBAL APPEND PROPERTY QUORVANE_EXERCISE_TYPES ${type_name})
target_sources(quorvane_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/paradigm_exercise.h ${CMAKE_CURRENT_LIST_DIR}/paradigm_exercise.cpp
  ${CMAKE_CURRENT_LIST_DIR}/paradigm_type.cpp
  ${CMAKE_CURRENT_LIST_DIR}/paradigm_modern_page.h ${CMAKE_CURRENT_LIST_DIR}/paradigm_modern_page.cpp)
# The modern page's own style sheet and script.
qv_embed_text(quorvane_core ${CMAKE_CURRENT_LIST_DIR}/paradigm_modern_page.css)
qv_embed_text(quorvane_core ${CMAKE_CURRENT_LIST_DIR}/paradigm_modern_page.js)
