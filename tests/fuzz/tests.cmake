# The fuzzing seeds replayed through the fuzz targets, built with the normal
# compiler (and the sanitizers in a sanitized build). scripts/fuzz runs the
# long libFuzzer search on the same targets.
foreach(target settings_file password_decoder)
  add_executable(replay_${target}
    ${CMAKE_CURRENT_LIST_DIR}/replay_seeds.cpp
    ${CMAKE_CURRENT_LIST_DIR}/fuzz_${target}.cpp)
  qvz_target(replay_${target})
  target_link_libraries(replay_${target} PRIVATE qvz)
  add_test(NAME fuzz.seeds.${target}
           COMMAND replay_${target} ${CMAKE_CURRENT_LIST_DIR}/corpus/${target})
  set_tests_properties(fuzz.seeds.${target} PROPERTIES TIMEOUT 300)
endforeach()
