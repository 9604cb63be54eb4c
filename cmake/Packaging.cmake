# The Debian package `spotcard`, made by CPack (scripts/package):
#   cpack --config build/release/CPackConfig.cmake
# It holds what `cmake --install` puts under the prefix (dist/ adds the
# copyright file and the changelog); its dependencies are computed from the
# binaries.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME spotcard)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Spotcard developers")
set(CPACK_PACKAGE_CONTACT ${SPOTCARD_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "cart information editor for radio station recordings")
# The synopsis comes from the summary; CPack indents this text below it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Spotcard shows the cart information of a wave recording - title, outcue,
artist, album, category, status, the dates and times between which it may
be played, intro and outro times and fades, ISRC and free text - in a form,
and stores it in the file where a station's playout system reads it. It
checks that the recording has finished and that no other program holds the
file before it saves, and it never changes the audio.

spotcard-cli does the same from the command line for engineers and
scripts: it shows, sets, exports and imports the information of many
recordings at once, and inspects the files' chunks.")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${SPOTCARD_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The Qt runtime and the C++ library come from the binaries' own needs;
# setcap, which the postinst runs, comes from libcap2-bin.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libcap2-bin")
# Maintainer scripts: each hook is one file in dist/debian.
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${PROJECT_SOURCE_DIR}/dist/debian/postinst)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/package)
include(CPack)
