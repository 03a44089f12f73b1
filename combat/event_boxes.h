// The hit boxes of the active events, gathered once for a pass over the
// enemies or the shots (events stand still during those passes), so that the
// wall tests of 2048 shots do not each walk the whole event table.
#pragma once

// Gathers the boxes; until EndEventBoxPass the overlap test below uses them.
void BeginEventBoxPass();
void EndEventBoxPass();
// 1 when [l, r] x [t, b] strictly overlaps the hit box of an active event.
int OverlapsEventBox(double l, double r, double t, double b);
