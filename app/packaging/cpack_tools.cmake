# SPDX-FileCopyrightText: 2026 The Zorvat developers
# SPDX-License-Identifier: MIT

# Read by cpack before it builds a package. Without dpkg-shlibdeps, or without file (which cpack
# uses to find the programs to give it), cpack would only warn and build a package whose Depends
# names none of the libraries the program links; a package that installs and cannot run.
if(CPACK_GENERATOR STREQUAL "DEB")
  foreach(tool IN ITEMS dpkg-shlibdeps file)
    find_program(ZORVAT_PACKAGING_TOOL_${tool} ${tool})
    if(NOT ZORVAT_PACKAGING_TOOL_${tool})
      message(FATAL_ERROR "${tool} is not installed; the package's Depends would lack the "
        "libraries the program links. Install what packaging needs: scripts/install-deps package")
    endif()
  endforeach()
endif()
