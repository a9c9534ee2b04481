# A Debian package of both programs, their manual pages and the sample release, with
# the machine-readable copyright file and the changelog Debian policy asks for.
# The runtime dependencies are read off the linked libraries by dpkg-shlibdeps.
set(ZOL_PACKAGE_CONTACT "Zol <zol@example.org>" CACHE STRING "Maintainer field of the Debian package")

set(changelog ${CMAKE_CURRENT_BINARY_DIR}/doc/changelog.gz)
add_custom_command(OUTPUT ${changelog}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/doc
  COMMAND gzip -9n -c ${CMAKE_CURRENT_SOURCE_DIR}/cmake/debian/changelog > ${changelog}
  DEPENDS cmake/debian/changelog
  COMMENT "Compressing the changelog")
add_custom_target(package_changelog ALL DEPENDS ${changelog})
install(FILES cmake/debian/copyright ${changelog} DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zol)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "membership application and release viewer of a 1995 art group")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"zolapp is the membership application of Zol, an art and music group: an
opening animation with music, a menu and four forms of several pages (music,
art, code, literature) whose answers are written to an application file.

vistrel is the group's release viewer: it plays the release's MOD music in
the background, shows an intro, lists the release's NFO, ANSI and LIT files
with the titles of their SAUCE records, and shows each file as a PC screen
with ANSI support would.

Both recreate text-mode DOS programs of 1995 on today's terminals (UTF-8,
80 x 25 cells, 24-bit colour). A sample release to try them on is included.")
set(CPACK_PACKAGE_CONTACT "${ZOL_PACKAGE_CONTACT}")
# Not games, although their manual pages are in section 6 with the demos.
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# SDL2 is opened when the programs first sound or open a window, so dpkg-shlibdeps does
# not see it among the linked libraries: it is named here, at the version built against.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-2.0-0 (>= 2.0.18)")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
include(CPack)
