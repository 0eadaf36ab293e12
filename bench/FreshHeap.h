#pragma once
// The heap as a program that has just started finds it.
#include <malloc.h>

// Fixes glibc's thresholds at their start values (a large block is mapped anew for every request,
// as when a program loads its first file; freeing one no longer raises the threshold) and hands
// free memory back to the system. Call before each measured step that allocates large blocks, so
// that what ran before in the process does not change its figure.
inline void ResetHeapToFreshState()
{
    constexpr int kStartThreshold = 128 * 1024;
    mallopt(M_MMAP_THRESHOLD, kStartThreshold);
    mallopt(M_TRIM_THRESHOLD, kStartThreshold);
    malloc_trim(0);
}
