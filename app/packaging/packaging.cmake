# SPDX-FileCopyrightText: 2026 The Zorvat developers
# SPDX-License-Identifier: MIT

# The manual page, the copyright and the changelog for every install, and the Debian package
# built from the same install.

find_program(GZIP_PROGRAM gzip REQUIRED)

# gzip -n leaves out the name and time, so the same input gives the same bytes.
function(zorvat_gzip source output)
  add_custom_command(OUTPUT ${output}
    COMMAND ${GZIP_PROGRAM} -9 -n -c ${source} > ${output}
    DEPENDS ${source} VERBATIM)
endfunction()

set(ZORVAT_PACKAGING_OUT ${CMAKE_CURRENT_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${ZORVAT_PACKAGING_OUT})
zorvat_gzip(${CMAKE_CURRENT_SOURCE_DIR}/data/zorvat.6 ${ZORVAT_PACKAGING_OUT}/zorvat.6.gz)
zorvat_gzip(${CMAKE_CURRENT_SOURCE_DIR}/packaging/changelog ${ZORVAT_PACKAGING_OUT}/changelog.gz)
add_custom_target(zorvat_packaging_files ALL
  DEPENDS ${ZORVAT_PACKAGING_OUT}/zorvat.6.gz ${ZORVAT_PACKAGING_OUT}/changelog.gz)

# The copyright in Debian's machine-readable form, its notice and licence text taken from LICENSE.
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE licence_lines)
set(ZORVAT_LICENSE_TEXT "")
set(in_text OFF)
foreach(line IN LISTS licence_lines)
  if(line MATCHES "^Copyright \\(c\\) (.*)$")
    set(ZORVAT_COPYRIGHT "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^Permission is hereby granted")
    set(in_text ON)
  endif()
  if(in_text)
    if(line STREQUAL "")
      set(line ".")
    endif()
    string(APPEND ZORVAT_LICENSE_TEXT " ${line}\n")
  endif()
endforeach()
string(STRIP "${ZORVAT_LICENSE_TEXT}" ZORVAT_LICENSE_TEXT)
set(ZORVAT_LICENSE_TEXT " ${ZORVAT_LICENSE_TEXT}")
set(CPACK_PACKAGE_CONTACT "Marrowick <marrowick@users.noreply.invalid>")
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/packaging/copyright.in ${ZORVAT_PACKAGING_OUT}/copyright
  @ONLY)

# The lintian overrides, with those of the tags only this release's lintian has (none where the
# release is not one the project knows).
execute_process(COMMAND ${PROJECT_SOURCE_DIR}/scripts/debian-release codename
  OUTPUT_VARIABLE ZORVAT_DEBIAN_RELEASE OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
file(READ ${CMAKE_CURRENT_SOURCE_DIR}/packaging/lintian-overrides ZORVAT_LINTIAN_OVERRIDES)
set(release_overrides ${CMAKE_CURRENT_SOURCE_DIR}/packaging/lintian-overrides-${ZORVAT_DEBIAN_RELEASE})
if(ZORVAT_DEBIAN_RELEASE AND EXISTS ${release_overrides})
  file(READ ${release_overrides} more)
  string(APPEND ZORVAT_LINTIAN_OVERRIDES "\n${more}")
endif()
file(CONFIGURE OUTPUT ${ZORVAT_PACKAGING_OUT}/lintian-overrides CONTENT "${ZORVAT_LINTIAN_OVERRIDES}"
  @ONLY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${CMAKE_CURRENT_SOURCE_DIR}/packaging/lintian-overrides ${release_overrides})

install(FILES ${ZORVAT_PACKAGING_OUT}/zorvat.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${ZORVAT_PACKAGING_OUT}/copyright ${ZORVAT_PACKAGING_OUT}/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DOCDIR})

# Debian keeps games in /usr/games; an install elsewhere keeps the program in bin/ with the rest.
# The package's program also loses the compilers' notes (.comment), as Debian's own strip does,
# and the package carries its lintian overrides.
set(ZORVAT_DEBIAN_PROGRAM_DIR games)
install(CODE "
  if(ZORVAT_DEBIAN_LAYOUT)
    set(root \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
    set(games \"\${root}/${ZORVAT_DEBIAN_PROGRAM_DIR}\")
    file(MAKE_DIRECTORY \"\${games}\")
    file(RENAME \"\${root}/${CMAKE_INSTALL_BINDIR}/zorvat\" \"\${games}/zorvat\")
    execute_process(COMMAND ${CMAKE_OBJCOPY} --remove-section=.comment \"\${games}/zorvat\"
      COMMAND_ERROR_IS_FATAL ANY)
    file(MAKE_DIRECTORY \"\${root}/share/lintian/overrides\")
    file(COPY_FILE ${ZORVAT_PACKAGING_OUT}/lintian-overrides
      \"\${root}/share/lintian/overrides/zorvat\")
    list(REMOVE_ITEM CMAKE_INSTALL_MANIFEST_FILES
      \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/zorvat\")
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES
      \"\${CMAKE_INSTALL_PREFIX}/${ZORVAT_DEBIAN_PROGRAM_DIR}/zorvat\"
      \"\${CMAKE_INSTALL_PREFIX}/share/lintian/overrides/zorvat\")
    file(GLOB left \"\${root}/${CMAKE_INSTALL_BINDIR}/*\")
    if(NOT left)
      file(REMOVE_RECURSE \"\${root}/${CMAKE_INSTALL_BINDIR}\")
    endif()
  endif()")
set(CPACK_CUSTOM_INSTALL_VARIABLES "ZORVAT_DEBIAN_LAYOUT=ON")

set(CPACK_PACKAGE_NAME zorvat)
set(CPACK_PACKAGE_VENDOR "Marrowick")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Ball-and-paddle game for one player")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "A black ball travels across a court closed by walls at the top, at the bottom
and on the right. Guard the open left side with the red paddle, which follows
the mouse pointer or the Up and Down arrow keys. Where the ball meets the
paddle changes its path; a ball that gets past is served again from the
middle.

The game runs on X11 and Wayland desktops.")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_SOURCE_DIR}/packaging/cpack_tools.cmake)
# The platform plugins are a package of their own; without them Qt finds no display.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
# Wayland desktops need Qt's Wayland plugin to show the window natively rather than through X.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
include(CPack)
