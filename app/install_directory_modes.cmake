# SPDX-FileCopyrightText: 2027 The Zorvat developers
# SPDX-License-Identifier: MIT

# Run last by the install, cpack's too. CMake makes the directories an install needs under the
# installer's umask, default directory permissions or not: under umask 077 the game's icons, menu
# entry and documents would be root's alone. A directory that holds nothing but what this install
# put there is the game's own, and is made every user's to read. Directories that other programs
# share keep their modes, and so do a directory that a link leads to and the prefix when it was
# there before the install.

# Every directory from an installed file up to the prefix, the deepest first.
set(dirs "")
if(NOT ZORVAT_PREFIX_WAS_THERE)
  list(APPEND dirs "${CMAKE_INSTALL_PREFIX}")
endif()
foreach(file IN LISTS CMAKE_INSTALL_MANIFEST_FILES)
  cmake_path(GET file PARENT_PATH dir)
  cmake_path(IS_PREFIX CMAKE_INSTALL_PREFIX "${dir}" NORMALIZE below_prefix)
  while(below_prefix AND NOT dir STREQUAL CMAKE_INSTALL_PREFIX)
    list(APPEND dirs "${dir}")
    cmake_path(GET dir PARENT_PATH dir)
    cmake_path(IS_PREFIX CMAKE_INSTALL_PREFIX "${dir}" NORMALIZE below_prefix)
  endwhile()
endforeach()
list(REMOVE_DUPLICATES dirs)
list(SORT dirs ORDER DESCENDING)

set(own_dirs "")
foreach(dir IN LISTS dirs)
  # A link the install followed was there before it, and its target is no directory of its own.
  if(NOT IS_DIRECTORY "$ENV{DESTDIR}${dir}" OR IS_SYMLINK "$ENV{DESTDIR}${dir}")
    continue()
  endif()
  # A character of the directory's name that a pattern gives a meaning matches any one character
  # instead: other directories' entries then come too, which the manifest lacks.
  string(REGEX REPLACE "[][*?\\]" "?" pattern "$ENV{DESTDIR}${dir}")
  file(GLOB names RELATIVE "$ENV{DESTDIR}${dir}" LIST_DIRECTORIES true "${pattern}/*"
       "${pattern}/.*")
  set(own TRUE)
  foreach(name IN LISTS names)
    set(entry "${dir}/${name}")
    if(NOT entry IN_LIST CMAKE_INSTALL_MANIFEST_FILES AND NOT entry IN_LIST own_dirs)
      set(own FALSE)
      break()
    endif()
  endforeach()
  if(own)
    list(APPEND own_dirs "${dir}")
    file(CHMOD "$ENV{DESTDIR}${dir}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
         GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  endif()
endforeach()
