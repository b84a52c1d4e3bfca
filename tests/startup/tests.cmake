# The connection settings window and the start-up sequence.
qvz_add_test(startup_tests SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/connection_setting_form_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/startup_sequence_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/single_copy_test.cpp)
# The one-copy-per-folder tests start the built program itself.
add_dependencies(startup_tests QVZPrint)
target_compile_definitions(startup_tests PRIVATE QVZ_PROGRAM_PATH="$<TARGET_FILE:QVZPrint>")

qvz_add_test(startup_db_tests DATABASE SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/settings_save_db_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/startup_sequence_db_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/program_db_test.cpp)
