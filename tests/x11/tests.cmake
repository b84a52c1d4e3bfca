# Tests that need a real X display, run under xvfb-run on the xcb platform:
# there a screen's work area can differ from its whole area, which the
# offscreen platform cannot show. Each program is one CTest test (listing its
# cases would need the display too).
find_library(QVZ_XCB_LIBRARY xcb REQUIRED)
find_program(QVZ_XVFB_RUN xvfb-run REQUIRED)

add_executable(x11_screen_tests ${CMAKE_CURRENT_LIST_DIR}/login_form_screen_test.cpp)
qvz_target(x11_screen_tests)
target_link_libraries(x11_screen_tests PRIVATE qvz_test_support ${QVZ_XCB_LIBRARY})
add_test(NAME x11_screen_tests
         COMMAND ${QVZ_XVFB_RUN} -a -s "-screen 0 1280x1024x24" $<TARGET_FILE:x11_screen_tests>)
set_tests_properties(x11_screen_tests PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=xcb" TIMEOUT 120)

# Print's hand-off to xdg-open, which only a desktop platform performs.
add_executable(x11_desktop_tests ${CMAKE_CURRENT_LIST_DIR}/print_handoff_test.cpp)
qvz_target(x11_desktop_tests)
target_link_libraries(x11_desktop_tests PRIVATE qvz_test_support)
add_test(NAME x11_desktop_tests
         COMMAND ${QVZ_XVFB_RUN} -a -s "-screen 0 1600x900x24" $<TARGET_FILE:x11_desktop_tests>)
set_tests_properties(x11_desktop_tests PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=xcb" TIMEOUT 120
                     FIXTURES_REQUIRED db)
