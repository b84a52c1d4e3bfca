# The database layer: the ":name" parser on its own, and the layer against the
# private MariaDB server.
qvz_add_test(database_sql_parameters
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/sql_parameters_test.cpp)
qvz_add_test(database_layer
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/database_fixture.h
    ${CMAKE_CURRENT_LIST_DIR}/connection_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/query_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/values_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/record_charset_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lost_link_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/silent_server_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/idle_close_test.cpp
  DATABASE)
