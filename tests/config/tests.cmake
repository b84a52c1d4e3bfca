qvz_add_test(config_tests SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ini_line_edit_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/password_codec_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/settings_file_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tconfig_test.cpp)
