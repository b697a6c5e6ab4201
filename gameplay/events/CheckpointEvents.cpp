/*
 * Pins the class CRCs of the three checkpoint events at compile time, so that a changed value
 * stops the build.
 */
#include "gameplay/events/CheckpointEvents.h"

namespace ZOK {

static_assert(EventCheckpointReached::GetClassCRCStatic() == 0x8BE11143u, "class CRC of EventCheckpointReached");
static_assert(EventPreCheckpointSave::GetClassCRCStatic() == 0xC5F587E9u, "class CRC of EventPreCheckpointSave");
static_assert(EventRevertToLastCheckpoint::GetClassCRCStatic() == 0xD9CD7A62u,
              "class CRC of EventRevertToLastCheckpoint");

} // namespace ZOK
