// SPDX-License-Identifier: MIT
#pragma once

class frm_main;

// Plays the current character's animation runs times, a click and then a tick at a
// time until the run stops; the event loop runs between runs, so each last frame is
// painted. False as soon as a run does not end where it should.
bool playRuns(frm_main &window, int runs);
