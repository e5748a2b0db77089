# The market type's files in quorvane_core.
target_sources(quorvane_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/market_exercise.h ${CMAKE_CURRENT_LIST_DIR}/market_exercise.cpp ${CMAKE_CURRENT_LIST_DIR}/market_type.cpp
  ${CMAKE_CURRENT_LIST_DIR}/market_page.h ${CMAKE_CURRENT_LIST_DIR}/market_page.cpp
  ${CMAKE_CURRENT_LIST_DIR}/market_modern_page.h ${CMAKE_CURRENT_LIST_DIR}/market_modern_page.cpp)
