# SPDX-FileCopyrightText: 2027 The Zorvat developers
# SPDX-License-Identifier: MIT

# Run by cpack on the files it staged for the package. The install makes its directories under the
# packager's umask (the install's own default permissions do not get past it), and a package built
# under 077 would install directories that only root can read. Every staged directory is the
# package's own, so each is made every user's to read.
file(GLOB_RECURSE staged LIST_DIRECTORIES true "${CPACK_TEMPORARY_DIRECTORY}/*")
foreach(path IN LISTS staged)
  if(IS_DIRECTORY "${path}" AND NOT IS_SYMLINK "${path}")
    file(CHMOD "${path}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
         WORLD_READ WORLD_EXECUTE)
  endif()
endforeach()
