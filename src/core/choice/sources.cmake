# The choice type's files in quorvane_core.
target_sources(quorvane_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/choice_exercise.h ${CMAKE_CURRENT_LIST_DIR}/choice_exercise.cpp ${CMAKE_CURRENT_LIST_DIR}/choice_type.cpp
  ${CMAKE_CURRENT_LIST_DIR}/choice_page.h ${CMAKE_CURRENT_LIST_DIR}/choice_page.cpp
  ${CMAKE_CURRENT_LIST_DIR}/choice_modern_page.h ${CMAKE_CURRENT_LIST_DIR}/choice_modern_page.cpp)
