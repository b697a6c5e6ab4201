#pragma once
// A named set of bus settings that the sound manager pushes and pops by
// priority. Stored in this order: name, priority, duration (seconds; a
// negative value keeps the mix until it is stopped), fade-in and fade-out
// times, the bus settings. The owner word is run-time only: the object that
// played the mix through an event, invalid otherwise. Copied by value.
#include "core/container/Vector.h"
#include "core/id/ObjectRef.h"
#include "core/id/StringID.h"
#include "core/serialize/SerializeFlags.h"
#include "core/types.h"
#include "engine/sound/BusDef.h"

namespace ZOK {

class CSerializerObject;

class BusMix {
public:
    BusMix();

    // Opens the mix's own object group, walks the fields, closes it.
    void Serialize(CSerializerObject* serializer, ESerializeFlags flags);
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags);

    StringID m_name;        // invalid
    u32 m_priority;         // 1; the sound manager accepts 1 to 7
    f32 m_duration;         // -1
    f32 m_fadeInTime;       // 1
    f32 m_fadeOutTime;      // 1
    Vector<BusDef> m_buses; // empty
    ObjectRef m_owner;      // not stored
};

} // namespace ZOK
