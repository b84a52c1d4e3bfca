# qvz_build_flags: the compiler and linker flags of every target of the
# project, set once here. Each target links it privately (qvz_target()).

add_library(qvz_build_flags INTERFACE)

target_compile_options(qvz_build_flags INTERFACE
  -Wall -Wextra -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Woverloaded-virtual -Wformat=2
  -fstack-protector-strong)
# Full RELRO with the symbols bound at start, and position-independent
# executables (CMAKE_POSITION_INDEPENDENT_CODE below).
target_link_options(qvz_build_flags INTERFACE -Wl,-z,relro -Wl,-z,now)

option(QVZ_WERROR "Treat compiler warnings as errors" OFF)
if(QVZ_WERROR)
  target_compile_options(qvz_build_flags INTERFACE -Werror)
endif()

# QVZ_SANITIZE builds every target with AddressSanitizer and
# UndefinedBehaviorSanitizer; scripts/test --sanitize uses it in
# build-sanitize. Undefined behaviour stops the program at its first report.
option(QVZ_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(QVZ_SANITIZE)
  target_compile_options(qvz_build_flags INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(qvz_build_flags INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=undefined)
else()
  # Checked buffer functions in optimised builds (they need optimisation,
  # and AddressSanitizer checks the same calls its own way).
  target_compile_definitions(qvz_build_flags INTERFACE
    $<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
endif()

set(CMAKE_POSITION_INDEPENDENT_CODE ON)
include(CheckPIESupported)
check_pie_supported()

# qvz_target(TARGET): the project's flags and the source root as include
# folder ("platform/database/database.h").
function(qvz_target target)
  target_link_libraries(${target} PRIVATE qvz_build_flags)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
  else()
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  endif()
endfunction()
