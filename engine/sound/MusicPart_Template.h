#pragma once
// The description of a music part and the parts of a music configuration,
// positional: a part is its name, its file, its bars, its beats per bar and
// its prefetch flag; a set is a counted array of parts (the count checked
// against the bytes left before the array grows).
#include "core/container/Vector.h"
#include "core/file/Path.h"
#include "core/id/StringID.h"
#include "core/serialize/SerializeFlags.h"
#include "core/types.h"

namespace ZOK {

class CSerializerObject;

// One part of a music: a DSP-ADPCM file of a whole number of bars. The
// tempo grid is 24 ticks per beat.
class MusicPart_Template {
public:
    enum : u32 { TicksPerBeat = 24 };

    void Serialize(CSerializerObject* serializer, ESerializeFlags flags);
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags);

    // bars x beats per bar x 24 (in 64 bits: the data may give any counts).
    u64 getSizeInTicks() const { return u64(m_bars) * u64(m_beatsPerBar) * TicksPerBeat; }

    StringID m_name;       // invalid
    Path m_file;           // empty
    u32 m_bars = 0;        // number of bars
    u32 m_beatsPerBar = 0; // beats per bar
    i32 m_prefetch = 0;    // not 0: the part prebuffers its first samples
};

// The parts of a music configuration; empty after construction.
class MusicPartSet_Template {
public:
    void Serialize(CSerializerObject* serializer, ESerializeFlags flags);
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags);

    Vector<MusicPart_Template> m_parts;
};

} // namespace ZOK
