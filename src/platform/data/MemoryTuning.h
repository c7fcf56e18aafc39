#pragma once

// Keeps large blocks of memory on the heap and freed memory in the process.
// Reading a dataset allocates and frees blocks of a megabyte and more (the
// embedded engine's sort buffers, the rows); by default the C library hands
// each of them to the system and back, and every fresh block then costs its
// page faults again, which made opening a journal half as slow again as
// reading its rows. Called once at program start, before any connection.
void KeepLargeBlocksOnHeap();
