# The market type's files in quorvane_core.
# The type's name is its folder's (and its JSON name): its icon and the desktop files.
get_filename_component(type_name ${CMAKE_CURRENT_LIST_DIR} NAME)
set_property(GLOBAL APPEND PROPERTY QUORVANE_EXERCISE_TYPES ${type_name})
target_sources(quorvane_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/market_exercise.h ${CMAKE_CURRENT_LIST_DIR}/market_exercise.cpp ${CMAKE_CURRENT_LIST_DIR}/market_type.cpp
  ${CMAKE_CURRENT_LIST_DIR}/market_page.h ${CMAKE_CURRENT_LIST_DIR}/market_page.cpp
  ${CMAKE_CURRENT_LIST_DIR}/market_modern_page.h ${CMAKE_CURRENT_LIST_DIR}/market_modern_page.cpp)
# The modern page's own style sheet and script.
qv_embed_text(quorvane_core ${CMAKE_CURRENT_LIST_DIR}/market_modern_page.css)
qv_embed_text(quorvane_core ${CMAKE_CURRENT_LIST_DIR}/market_modern_page.js)
