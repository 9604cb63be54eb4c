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

# A GoogleTest executable that drives Qt widgets: its main() (tests/support)
# creates the QApplication, offscreen unless the environment names another
# platform, also when CTest lists the cases. PREFIX goes in front of each
# case's name. Under CTest the cases run offscreen, or with the one variable
# ENVIRONMENT sets instead; TIMEOUT applies to every case.
function(spotcard_add_qt_test target)
  cmake_parse_arguments(ARG "" "PREFIX;TIMEOUT;ENVIRONMENT" "SOURCES;LIBS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  spotcard_target_defaults(${target})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} spotcard_qt_test_main)
  if(NOT ARG_ENVIRONMENT)
    set(ARG_ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 1500)  # CTest's own default
  endif()
  gtest_discover_tests(${target}
    TEST_PREFIX "${ARG_PREFIX}"
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT ${ARG_TIMEOUT} ENVIRONMENT "${ARG_ENVIRONMENT}")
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

# Publishes the headers of the calling folder, and only those, to `target`
# and to whatever links it, under the folder's name: src/wave/Riff.h is
# included as "wave/Riff.h". Each folder gets an include root of its own in
# the build tree holding one link to the folder, so an include of a part the
# target does not link (the wave layer reaching for the form's table, say)
# fails to compile instead of quietly working.
function(spotcard_publish_headers target)
  get_filename_component(part ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  set(root ${PROJECT_BINARY_DIR}/include/${part})
  if(NOT IS_SYMLINK ${root}/${part})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${part} SYMBOLIC)
  endif()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()

# On Windows, gives the executable `target` the program's icon and a version
# resource whose description is DESCRIPTION. Nothing elsewhere.
function(spotcard_windows_resources target description)
  if(NOT WIN32)
    return()
  endif()
  enable_language(RC)
  set(SPOTCARD_RC_NAME ${target})
  set(SPOTCARD_RC_FILE ${target}.exe)
  set(SPOTCARD_RC_DESCRIPTION "${description}")
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/WindowsResources.rc.in ${rc} @ONLY)
  target_sources(${target} PRIVATE ${rc})
endfunction()
