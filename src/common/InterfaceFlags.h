#pragma once

// Enter in the edits of a record dialog moves to the next control (a
// workstation setting, set at start and when the settings change).
extern bool IF_GotoEnter;
