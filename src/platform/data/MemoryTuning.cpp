#include "MemoryTuning.h"

#include <malloc.h>

void KeepLargeBlocksOnHeap()
{
    // Blocks below 32 MB come from the heap; up to 64 MB freed at its top stays.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
}
