# The sign-in window, its statements and the main window's tabs.
qvz_add_test(signin_window_tests SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/permission_statements_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/login_form_layout_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/main_form_tabs_test.cpp)

qvz_add_test(signin_database_tests SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/signin_fixture.h
  ${CMAKE_CURRENT_LIST_DIR}/signin_outcomes_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/signin_errors_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/signin_modal_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/signin_codepage_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/signin_statements_log_test.cpp
  DATABASE)
