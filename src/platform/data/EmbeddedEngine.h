#pragma once

#include <QString>

// Points the embedded engine at the configuration shipped beside the programs
// (folder "firebird": a firebird.conf with ServerMode = SuperClassic), so that
// several of our processes can open one local database file at the same time;
// Firebird's own configuration opens a file for one process only. Must run
// before the client library reads its configuration: FirebirdConnection::open
// calls it first, the programs at start. An environment that sets FIREBIRD
// itself is left alone. Returns the folder in use, empty when there is none.
QString PrepareEmbeddedEngine();
