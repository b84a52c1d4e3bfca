# GUI tests on the offscreen platform.
qvz_add_test(gui_tests SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/message_box_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pdf_viewer_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/main_form_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/program_test.cpp)

# Lists over the private test database.
qvz_add_test(gui_db_tests DATABASE SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/data_grid_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/main_form_grid_test.cpp)
