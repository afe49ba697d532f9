# SPDX-FileCopyrightText: 2026 The Zorvat developers
# SPDX-License-Identifier: MIT

# The icon at the usual sizes of the hicolor theme, drawn from the SVG at build time, so that Qt,
# menus and docks read plain PNG and need no SVG loader. The program carries the sizes a window
# manager or task bar shows a window's icon at, so that its window has an icon on X wherever it
# runs, installed or not. The larger ones, for menus and software centres, are only installed:
# each size carried is held in memory decoded, twice over while X is handed it (128 pixels:
# 64 KiB a copy; 256 pixels: 256 KiB).
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(ZORVAT_ICON_SIZES 16 22 24 32 48 64 128 256)
set(ZORVAT_WINDOW_ICON_SIZES 16 22 24 32 48 64)
set(icon_svg ${CMAKE_CURRENT_SOURCE_DIR}/data/${ZORVAT_APP_ID}.svg)
set(window_icon_pngs "")
foreach(size IN LISTS ZORVAT_ICON_SIZES)
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/icons/${size}x${size}/apps)
  set(png ${dir}/${ZORVAT_APP_ID}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND ${RSVG_CONVERT} --width ${size} --height ${size} --output ${png} ${icon_svg}
    DEPENDS ${icon_svg} VERBATIM)
  if(size IN_LIST ZORVAT_WINDOW_ICON_SIZES)
    list(APPEND window_icon_pngs ${png})
  else()
    # Drawn with the build even though the program does not carry it.
    add_custom_target(zorvat_icon_${size} ALL DEPENDS ${png})
  endif()
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
qt_add_resources(zorvat zorvat_icons PREFIX /icons BASE ${CMAKE_CURRENT_BINARY_DIR}/icons
  FILES ${window_icon_pngs})
