#pragma once
// The demo road's save slot (the main menu's new game writes slot 0): the
// frame line's checkpoint field
// with the slot being written, the checkpoint saves as they happen, and the
// closing report's line of slot 0 with the check that its bytes load back.
//
// Main thread only.
#include "core/string/String8.h"

namespace ZOK {
namespace DemoSaveRoad {

// "checkpoint <name> current" (or "checkpoint none"), then "  save slot 0
// writing" while the adapter writes the slot and "  save slot 0 written" on
// the first frame line after it finished.
String8 checkpointFrameText();
// After each frame: a line when a checkpoint became current, and one when
// the game manager took the level copy of a checkpoint save.
void afterFrame();
// The closing report's slot line, then slot 0 read back through the adapter
// and loaded by the game manager.
void report();
// Whether a slot write that began at `frame` or later ended whole (the
// storage took every byte and moved it into place).
bool slotWrittenSince(u32 frame);

} // namespace DemoSaveRoad
} // namespace ZOK
