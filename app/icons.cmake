# SPDX-FileCopyrightText: 2026 The Zorvat developers
# SPDX-License-Identifier: MIT

# The icon at the usual sizes of the hicolor theme, drawn from the SVG at build time, so that Qt,
# menus and docks read plain PNG and need no SVG loader. The program carries the same images, so
# its window has an icon wherever it runs, installed or not.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(ZORVAT_ICON_SIZES 16 22 24 32 48 64 128 256)
set(icon_svg ${CMAKE_CURRENT_SOURCE_DIR}/data/${ZORVAT_APP_ID}.svg)
set(icon_pngs "")
foreach(size IN LISTS ZORVAT_ICON_SIZES)
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/icons/${size}x${size}/apps)
  set(png ${dir}/${ZORVAT_APP_ID}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND ${RSVG_CONVERT} --width ${size} --height ${size} --output ${png} ${icon_svg}
    DEPENDS ${icon_svg} VERBATIM)
  list(APPEND icon_pngs ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
qt_add_resources(zorvat zorvat_icons PREFIX /icons BASE ${CMAKE_CURRENT_BINARY_DIR}/icons
  FILES ${icon_pngs})
