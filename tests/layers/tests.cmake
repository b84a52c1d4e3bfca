# The include check between the layers, on small trees of its own.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_test(NAME layers.check_layers
         COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/check_layers_test.py)
