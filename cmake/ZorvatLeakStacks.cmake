# SPDX-FileCopyrightText: 2026 The Zorvat developers
# SPDX-License-Identifier: MIT

# zorvat_full_leak_stacks(<test>...)
#
# Under the asan preset, LeakSanitizer unwinds every allocation of these tests in full instead of
# following frame pointers. Debian's libraries keep none, so a fast stack stops at its first frame
# inside them, and scripts/lsan.supp names Qt's own leaks by Qt frames that only a full stack
# shows. Full unwinding makes each allocation several times slower, which changes the timing of
# the tests that race Qt's timers; so only the tests that meet such a leak take it.
function(zorvat_full_leak_stacks)
  set_property(TEST ${ARGN} APPEND PROPERTY ENVIRONMENT_MODIFICATION
    "LSAN_OPTIONS=string_append::fast_unwind_on_malloc=0")
endfunction()
