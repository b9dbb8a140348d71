// SPDX-License-Identifier: MIT
#pragma once

class QString;

namespace bench {

class Table;

// Each adds its rows and notes to table; run is the run's private folder, for the files
// that callgrind writes.

// Start-up against the naive window, with the empty and the labelled one as context.
void startupFigures(Table &table, const QString &run);
// CPU and wake-ups of the program at rest, and from 5 s after a cue.
void idleFigures(Table &table);
// Instructions in one tick against a bare load of the same frame.
void tickFigures(Table &table, const QString &run);
// Tick to first sound: with the device open, at a session's first cue, after it closed.
void cueFigures(Table &table);

}
