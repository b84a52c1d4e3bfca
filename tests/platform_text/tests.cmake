qvz_add_test(platform_text_tests SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/codepage_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/strtoint_test.cpp)
