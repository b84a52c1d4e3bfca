# The connection settings window and the start-up sequence.
qvz_add_test(startup_tests SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/connection_setting_form_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/startup_sequence_test.cpp)

qvz_add_test(startup_db_tests DATABASE SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/settings_save_db_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/startup_sequence_db_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/program_db_test.cpp)
