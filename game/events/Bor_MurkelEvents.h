#pragma once
// The Murkel's take-over of a victim: where to leap, whether the victim
// may be taken over, and the victim's release. Each stores only the
// sender: the answers are run time. The pattern is in Bor_GameplayEvents.h.
#include "core/math/Vec3d.h"
#include "engine/events/Event.h"

namespace ZOK {

// Asked of the victim: the point the Murkel should leap to.
class Bor_EventQueryMurkelificationPosition : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventQueryMurkelificationPosition, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventQueryMurkelificationPosition, MemoryId::mId_Factory)

public:
    Bor_EventQueryMurkelificationPosition() : m_position() {}

    Vec3d m_position; // answer: zero
};

// Asked of the victim: non-zero when it may be taken over. A victim that
// does not answer refuses.
class Bor_EventQueryCanMurkelify : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventQueryCanMurkelify, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventQueryCanMurkelify, MemoryId::mId_Factory)

public:
    Bor_EventQueryCanMurkelify() : m_canMurkelify(0) {}

    i32 m_canMurkelify; // answer: 0
};

// The freed creature to its Murkel.
class Bor_EventUnmurkelify : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventUnmurkelify, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventUnmurkelify, MemoryId::mId_Factory)
};

} // namespace ZOK
