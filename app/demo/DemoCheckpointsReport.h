#pragma once
// The demo road's game checkpoints: the frame line's checkpoint field gains
// the current checkpoint's kind ("kind plain", "kind level-end" or "kind
// presentation") and, while a presentation runs, its ranking ("rank
// <player>:<Glets> ..."); the last-player trigger's field; lines as the
// trigger fires and a presentation starts and ends; and the closing
// report's line (the ranking, the end of the level, the slot writes).
//
// Main thread only.
#include <string>

namespace ZOK {

class World;

namespace democheckpointsreport {

// "  kind K[ rank P:G ...]" for the current game checkpoint and a running
// presentation, or nothing.
std::string checkpointKindText(const World* world);
// "lastplayer waiting N in" or "lastplayer fired everyone|delay", or empty
// without the trigger.
std::string lastPlayerText(const World* world);
void afterFrame(const World* world);
// The slot writes seen by the save field (one per write started).
void countSlotWrite();
std::string reportText();

} // namespace democheckpointsreport
} // namespace ZOK
