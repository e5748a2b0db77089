# The puzzle type's files in quorvane_core.
target_sources(quorvane_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/puzzle_exercise.h ${CMAKE_CURRENT_LIST_DIR}/puzzle_exercise.cpp ${CMAKE_CURRENT_LIST_DIR}/puzzle_type.cpp
  ${CMAKE_CURRENT_LIST_DIR}/puzzle_page.h ${CMAKE_CURRENT_LIST_DIR}/puzzle_page.cpp
  ${CMAKE_CURRENT_LIST_DIR}/puzzle_templates.cpp
  ${CMAKE_CURRENT_LIST_DIR}/puzzle_modern_page.h ${CMAKE_CURRENT_LIST_DIR}/puzzle_modern_page.cpp)
