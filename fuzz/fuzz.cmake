# Included from the top level so the targets share its source properties.
# One libFuzzer target per outside input. `ctest -L fuzz` runs each for a few
# seconds from its seed corpus (fuzz/corpus/NAME, which also keeps every input
# that once failed); new inputs it finds go to the build tree, not the repo.
# scripts/fuzz.sh runs them for longer.
set(HOLDOUT_FUZZ_SECONDS 5 CACHE STRING "Seconds each fuzz target runs under ctest")
add_custom_target(fuzz_targets)

# holdout_fuzz(NAME [SOURCES files...] LIBS libraries...)
function(holdout_fuzz name)
  cmake_parse_arguments(F "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(fuzz_${name} ${CMAKE_SOURCE_DIR}/fuzz/${name}_fuzz.cpp ${F_SOURCES})
  target_link_libraries(fuzz_${name} PRIVATE ${F_LIBS})
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
  add_dependencies(fuzz_targets fuzz_${name})
  set(dict)
  if(EXISTS ${CMAKE_SOURCE_DIR}/fuzz/${name}.dict)
    set(dict -dict=${CMAKE_SOURCE_DIR}/fuzz/${name}.dict)
  endif()
  set(work ${CMAKE_BINARY_DIR}/fuzz/corpus/${name})
  file(MAKE_DIRECTORY ${work})
  add_test(NAME fuzz_${name}
    COMMAND fuzz_${name} -max_total_time=${HOLDOUT_FUZZ_SECONDS} -timeout=10 -rss_limit_mb=2048
      -print_final_stats=1 -artifact_prefix=${CMAKE_BINARY_DIR}/fuzz/fuzz_${name}- ${dict}
      ${work} ${CMAKE_SOURCE_DIR}/fuzz/corpus/${name})
  set_tests_properties(fuzz_${name} PROPERTIES LABELS fuzz TIMEOUT 120
    ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0;UBSAN_OPTIONS=print_stacktrace=1")
endfunction()

holdout_fuzz(host_message LIBS engine_host)
holdout_fuzz(prefs_file   LIBS engine_core)
# The scenario language alone, with the play modes its watches know (the play scene's manager).
holdout_fuzz(scenario SOURCES ${CMAKE_SOURCE_DIR}/app/scenario/scenario.cpp ${CMAKE_SOURCE_DIR}/app/options.cpp
  ${CMAKE_SOURCE_DIR}/app/scene_argument.cpp ${CMAKE_SOURCE_DIR}/app/watch.cpp LIBS holdout_modes)
# The command line, and the replay file with the command line it carries.
holdout_fuzz(options SOURCES ${CMAKE_SOURCE_DIR}/app/options.cpp ${CMAKE_SOURCE_DIR}/app/scene_argument.cpp
  LIBS engine)
holdout_fuzz(replay SOURCES ${CMAKE_SOURCE_DIR}/app/replay.cpp ${CMAKE_SOURCE_DIR}/app/frame_digest.cpp
  ${CMAKE_SOURCE_DIR}/app/writable.cpp
  ${CMAKE_SOURCE_DIR}/app/scenario/actions.cpp ${CMAKE_SOURCE_DIR}/app/options.cpp
  ${CMAKE_SOURCE_DIR}/app/scene_argument.cpp ${CMAKE_SOURCE_DIR}/app/watch.cpp LIBS holdout_modes)
# The blocked-word list as shipped in the "BadWord" text resource.
holdout_fuzz(bad_word SOURCES ${CMAKE_SOURCE_DIR}/bridge/bad_word_test.cpp ${CMAKE_SOURCE_DIR}/bridge/kx_kuo_zhan.cpp
  LIBS engine)
