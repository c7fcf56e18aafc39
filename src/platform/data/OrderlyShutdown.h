#pragma once

// Ends a program promptly and cleanly when it is told to stop (SIGTERM,
// SIGINT, SIGHUP) or when it exits because its display went away (the
// windowing system's connection breaking makes Qt call exit()).
//
// Both ways detach every database connection through the client library
// first, so the engine rolls back whatever was unfinished and has nothing
// left to wait for, then the process ends. A watchdog armed at that moment
// ends a shutdown that still hangs after a few seconds; the database stays
// consistent either way, since nothing half-done was committed.
namespace OrderlyShutdown {

// At program start, before the event loop.
void install();
// After the database engine is loaded: it may have put its own signal
// handlers in place of ours (FirebirdConnection::open calls it).
void reclaimSignals();

} // namespace OrderlyShutdown
