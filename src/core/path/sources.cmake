# The path type's files in quorvane_core.
target_sources(quorvane_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/path_exercise.h ${CMAKE_CURRENT_LIST_DIR}/path_exercise.cpp ${CMAKE_CURRENT_LIST_DIR}/path_type.cpp
  ${CMAKE_CURRENT_LIST_DIR}/path_page.h ${CMAKE_CURRENT_LIST_DIR}/path_page.cpp
  ${CMAKE_CURRENT_LIST_DIR}/path_modern_page.h ${CMAKE_CURRENT_LIST_DIR}/path_modern_page.cpp)
