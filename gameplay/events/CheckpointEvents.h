#pragma once
// The game manager's checkpoint events, broadcast through the event
// manager to every listener registered for them. None adds a field: only
// the sender is stored.
//   EventCheckpointReached: a player reached a checkpoint (sender: the
//     checkpoint actor); the game's manager decides whether it becomes
//     the current one.
//   EventPreCheckpointSave: a checkpoint save is about to run (sender 0).
//   EventRevertToLastCheckpoint: the level went back to the last saved
//     checkpoint (sender: the checkpoint actor loaded).
#include "engine/events/Event.h"

namespace ZOK {

class EventCheckpointReached : public Event {
    ZOK_DECLARE_CLASS_CRC(EventCheckpointReached, Event)
    ZOK_DECLARE_CREATE_NEW(EventCheckpointReached, MemoryId::mId_Factory)

public:
    EventCheckpointReached() {}
};

class EventPreCheckpointSave : public Event {
    ZOK_DECLARE_CLASS_CRC(EventPreCheckpointSave, Event)
    ZOK_DECLARE_CREATE_NEW(EventPreCheckpointSave, MemoryId::mId_Factory)

public:
    EventPreCheckpointSave() {}
};

class EventRevertToLastCheckpoint : public Event {
    ZOK_DECLARE_CLASS_CRC(EventRevertToLastCheckpoint, Event)
    ZOK_DECLARE_CREATE_NEW(EventRevertToLastCheckpoint, MemoryId::mId_Factory)

public:
    EventRevertToLastCheckpoint() {}
};

} // namespace ZOK
