# The record tabs: statements, document files, the workstation address, and
# the retrieval, audit and searches against the private test database.
qvz_add_test(records_unit_tests SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/record_statements_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/document_file_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/workstation_address_test.cpp)
