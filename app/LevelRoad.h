#pragma once
// The road of a level load, run by the program on the demo data: the demo
// scene is loaded synchronously into a world that becomes current and runs
// some frames; then it is loaded again asynchronously into a second world
// while the first keeps running, and once that load is finished the second
// world becomes current and runs some frames. Every frame prints one line:
// the frame number, the world, its active objects, the actors updated in
// the frame, and the resources asked for and not loaded yet.
#include "core/types.h"

namespace ZOK {

struct LevelRoadOptions {
    // The cell streaming asks for the resources of one column of cells in
    // eight per frame, so the first frames after a load show the level
    // coming in.
    u32 syncFrames = 10;        // frames after the synchronous load
    u32 asyncFrames = 10;       // frames after the asynchronous load finished
    u32 maxLoadingFrames = 600; // the asynchronous load fails past this
    bool paced = true;          // frames last at least 1/60 s
};

// 0 when both loads gave a level whose actors updated, 1 otherwise (the
// reason is printed).
int runLevelRoad(const LevelRoadOptions& options);

} // namespace ZOK
