# Settings every target of our own gets: strict warnings. The development
# presets make them errors (CMAKE_COMPILE_WARNING_AS_ERROR); a packager's
# Release build with another compiler version only sees them.
function(spotcard_target_defaults target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  target_compile_features(${target} PUBLIC cxx_std_20)
endfunction()

# A GoogleTest executable whose cases each become a CTest test. Discovery runs
# just before the tests, not at build time, so building needs no display.
function(spotcard_add_gtest target)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;ENVIRONMENT" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  spotcard_target_defaults(${target})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${target}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "${ARG_ENVIRONMENT}")
endfunction()

# A libFuzzer target `fuzz_<name>` over LLVMFuzzerTestOneInput in SOURCES.
# With SPOTCARD_FUZZ it is a real fuzzer (clang); otherwise it is linked with
# a replay driver, and CTest replays the committed corpus `fuzz/corpus/<name>`
# so that every seed and every crasher found so far stays a regression test.
function(spotcard_add_fuzzer name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  set(target fuzz_${name})
  add_executable(${target} ${ARG_SOURCES})
  spotcard_target_defaults(${target})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS})
  if(SPOTCARD_FUZZ)
    target_link_options(${target} PRIVATE -fsanitize=fuzzer)
  else()
    target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/fuzz/ReplayMain.cpp)
    add_test(NAME fuzz_replay.${name}
             COMMAND ${target} ${PROJECT_SOURCE_DIR}/fuzz/corpus/${name})
  endif()
endfunction()
