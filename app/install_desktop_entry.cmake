# SPDX-FileCopyrightText: 2026 The Zorvat developers
# SPDX-License-Identifier: MIT

# Run at install time (install(CODE) includes it), once the prefix is known: installs the desktop
# entry with its Exec naming the program as a desktop session can find it. GLib, and so GNOME,
# ignores an entry whose program is not on the session's PATH, and a session's PATH holds only
# the system's own directories. In one of those the entry keeps the bare name; anywhere else
# (~/.local, /opt/zorvat) it names the program by its absolute path.
#   ZORVAT_DESKTOP_ENTRY        the entry as written in the source, with Exec=zorvat
#   ZORVAT_DESKTOP_ENTRY_DIR    where it is installed
#   ZORVAT_PROGRAM_DIR          where the program is installed
# Both directories are relative to the prefix, or absolute. DESTDIR (which cpack uses too) is
# where the files are written, never part of what the entry names.

cmake_policy(VERSION 3.25)

# Debian's PATH for every user's session (ENV_PATH in /etc/login.defs, and /etc/profile).
set(system_path /usr/local/bin /usr/bin /bin /usr/local/games /usr/games)

function(zorvat_installed_path out dir)
  if(NOT IS_ABSOLUTE "${dir}")
    set(dir "${CMAKE_INSTALL_PREFIX}/${dir}")
  endif()
  cmake_path(NORMAL_PATH dir)
  string(REGEX REPLACE "(.)/+$" "\\1" dir "${dir}")
  set(${out} "${dir}" PARENT_SCOPE)
endfunction()

# The program's path as one argument of Exec: quoted where it holds a character the entry's
# format reserves, with the escapes of a quoted argument; then, quoted or not, with those of a
# string value, which holds no control character as it is.
function(zorvat_exec_argument out path)
  string(REPLACE "%" "%%" path "${path}")
  if(path MATCHES "[ \t\n\"'\\\\><~|&;$*?#()`]")
    string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" path "${path}")
    set(path "\"${path}\"")
  endif()
  string(REPLACE "\\" "\\\\" path "${path}")
  string(REPLACE "\n" "\\n" path "${path}")
  string(REPLACE "\t" "\\t" path "${path}")
  string(REPLACE "\r" "\\r" path "${path}")
  set(${out} "${path}" PARENT_SCOPE)
endfunction()

zorvat_installed_path(program_dir "${ZORVAT_PROGRAM_DIR}")
zorvat_installed_path(entry_dir "${ZORVAT_DESKTOP_ENTRY_DIR}")
if(program_dir IN_LIST system_path)
  set(exec zorvat)
else()
  zorvat_exec_argument(exec "${program_dir}/zorvat")
endif()

file(READ "${ZORVAT_DESKTOP_ENTRY}" entry)
string(FIND "${entry}" "\nExec=zorvat\n" at)
if(at EQUAL -1)
  message(FATAL_ERROR "${ZORVAT_DESKTOP_ENTRY} has no line Exec=zorvat")
endif()
string(REPLACE "\nExec=zorvat\n" "\nExec=${exec}\n" entry "${entry}")

cmake_path(GET ZORVAT_DESKTOP_ENTRY FILENAME name)
set(installed "${entry_dir}/${name}")
message(STATUS "Installing: $ENV{DESTDIR}${installed} (Exec=${exec})")
file(WRITE "$ENV{DESTDIR}${installed}" "${entry}")
file(CHMOD "$ENV{DESTDIR}${installed}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${installed}")
