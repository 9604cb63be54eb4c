# What a cross build cannot take from the host's packages, made for the
# target instead: GoogleTest from Debian's googletest sources, and
# nlohmann-json, which is headers only, from the host. (libcsv is built from
# its sources by src/cli when SPOTCARD_LIBCSV_SOURCE names them.)

set(SPOTCARD_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's sources (Debian: googletest)")
set(SPOTCARD_JSON_INCLUDE /usr/include CACHE PATH "The folder that holds nlohmann/json.hpp")

if(NOT EXISTS ${SPOTCARD_GTEST_SOURCE}/CMakeLists.txt)
  message(FATAL_ERROR "GoogleTest's sources are not in ${SPOTCARD_GTEST_SOURCE}: run scripts/setup")
endif()
if(NOT EXISTS ${SPOTCARD_JSON_INCLUDE}/nlohmann/json.hpp)
  message(FATAL_ERROR "nlohmann/json.hpp is not in ${SPOTCARD_JSON_INCLUDE}: run scripts/setup")
endif()

# GoogleTest and GoogleMock as GTest::gtest, GTest::gmock, GTest::gtest_main.
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
add_subdirectory(${SPOTCARD_GTEST_SOURCE} ${PROJECT_BINARY_DIR}/third_party/googletest EXCLUDE_FROM_ALL)

# The host's include folder holds the host's C library too, so the target
# sees only nlohmann/ through a folder of its own.
set(json_root ${PROJECT_BINARY_DIR}/third_party/json)
file(MAKE_DIRECTORY ${json_root})
if(NOT IS_SYMLINK ${json_root}/nlohmann)
  file(CREATE_LINK ${SPOTCARD_JSON_INCLUDE}/nlohmann ${json_root}/nlohmann SYMBOLIC)
endif()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${json_root})
