# SPDX-FileCopyrightText: 2026 The Zorvat developers
# SPDX-License-Identifier: MIT

# zorvat_add_qtest(<target> <prefix> <source>...
#                  [LIBRARIES <library>...] [ENVIRONMENT <VAR=value>...] [PROPERTIES <name> <value>...])
#
# Builds a Qt Test program linked to the window and its test helpers (window/testing/), and
# registers each of its test functions as a ctest test named <prefix><function>, run on the
# offscreen platform. The functions are read from the built program's -functions output after
# every link, so a function added to the source runs without touching CMake.
#
# ENVIRONMENT adds to QT_QPA_PLATFORM=offscreen, and may override it. PROPERTIES are set on every
# test of the program.
function(zorvat_add_qtest target prefix)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "LIBRARIES;ENVIRONMENT;PROPERTIES")
  if(NOT arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "zorvat_add_qtest(${target}): no sources")
  endif()
  add_executable(${target} ${arg_UNPARSED_ARGUMENTS})
  set_target_properties(${target} PROPERTIES AUTOMOC ON)
  target_link_libraries(${target} PRIVATE zorvat_window_testing ${arg_LIBRARIES})

  set(tests_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_tests.cmake")
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND}
      -D "TEST_EXECUTABLE=$<TARGET_FILE:${target}>"
      -D "TEST_PREFIX=${prefix}"
      -D "TESTS_FILE=${tests_file}"
      -P "${_zorvat_qtest_discover_script}"
    VERBATIM)

  list(PREPEND arg_ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  set(properties "ENVIRONMENT [==[${arg_ENVIRONMENT}]==]")
  foreach(item IN LISTS arg_PROPERTIES)
    string(APPEND properties " [==[${item}]==]")
  endforeach()

  # Read by ctest when it starts; until the program is built, one test says so by failing.
  set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_include.cmake")
  file(WRITE "${include_file}"
    "if(EXISTS [==[${tests_file}]==])\n"
    "  include([==[${tests_file}]==])\n"
    "  set_tests_properties(\${zorvat_qtest_names} PROPERTIES ${properties})\n"
    "else()\n"
    "  add_test([==[${target}_NOT_BUILT]==] [==[${target}_NOT_BUILT]==])\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()

set(_zorvat_qtest_discover_script "${CMAKE_CURRENT_LIST_DIR}/ZorvatQtTestDiscover.cmake")
