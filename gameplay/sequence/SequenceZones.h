#pragma once
// The per-actor zone tables of a score: for every bound actor name, the
// frame spans of its animation (PlayAnim) and trajectory (PlayTrajectory)
// events, merged where they overlap. After a jump the player puts each
// actor that no active event drives into the end state of the last zone
// that finished before the frame (getFrame). Made from the template after
// load; never serialised.
#include "core/container/Vector.h"
#include "core/id/StringID.h"
#include "core/types.h"

namespace ZOK {

class SequenceEvent;

struct BeginEndFrame {
    i32 m_begin = 0;
    i32 m_end = 0;
    i32 m_eventIndex = -1; // in the score's (and the player's) event list
};

typedef Vector<BeginEndFrame> SequenceZoneList;

struct ActorEventDefinitionZones {
    StringID m_actorName;
    SequenceZoneList m_trajectoryZones;
    SequenceZoneList m_animZones;
};

// Inserts [begin, end) after every zone with a smaller begin, then merges
// overlapping neighbours (zones that only touch stay apart); a merged zone
// takes the later end and that zone's event.
void fillBeginEnd(i32 begin, i32 end, i32 index, SequenceZoneList& zones);

// The last zone that begins before frame, when it has finished by frame
// and its event is enabled and not disabled: true with its end and event.
bool getFrame(i32 frame, const Vector<SequenceEvent*>& events, const SequenceZoneList& zones, i32& end,
              i32& eventIndex);

} // namespace ZOK
