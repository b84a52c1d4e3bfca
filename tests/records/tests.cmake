# The record tabs: statements, document files, the workstation address, and
# the retrieval, audit and searches against the private test database.
qvz_add_test(records_unit_tests SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/record_statements_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/document_file_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/workstation_address_test.cpp)

qvz_add_test(records_db_tests DATABASE SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/record_tab_fixture.h
  ${CMAKE_CURRENT_LIST_DIR}/show_document_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/write_log_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/outpatient_search_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/queued_input_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/large_document_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/inpatient_search_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/print_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lost_server_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/private_server_tab.h
  ${CMAKE_CURRENT_LIST_DIR}/dropped_link_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/silent_server_search_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/idle_close_search_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/slow_page_test.cpp)
# Queued window-system input needs Qt's platform interface.
target_link_libraries(records_db_tests PRIVATE Qt6::GuiPrivate)
