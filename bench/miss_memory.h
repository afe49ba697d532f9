// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#pragma once

namespace zorvat::bench {

// glibc keeps a few freed blocks in a cache of each thread, and mallinfo2 counts them as in use:
// that count creeps up for a while as more block sizes are cached. Starts the program again
// without those caches, so that heap in use is what is still allocated. Returns only where
// GLIBC_TUNABLES is already set, or the restart failed.
void withoutMallocThreadCaches(char** argv);

// Plays the real window so that every tick misses and answers each miss message at once, and
// reports resident memory and heap in use at the given misses. Returns 0 when memory stays
// within the target, 1 when it grows past it.
int measureMissMemory(int firstMiss, int lastMiss);

} // namespace zorvat::bench
