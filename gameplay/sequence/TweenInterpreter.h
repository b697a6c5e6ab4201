#pragma once
// Evaluates one tween set for code that is not a tween component: a
// component that animates many parts keeps one interpreter per part,
// updates it every frame and applies the resulting coordinates itself. The
// sets live in a TweenInterpreter_Template that the user's own template
// embeds. The interpreter runs the instruction templates alone: it always
// loops its set, rebuilds the coordinates from identity at each update (a
// set that does not return to its start jumps back at each wrap), makes no
// activation calls (action instructions do nothing, a ballistic stands
// still and jumps to its target at its end) and writes to no actor.
//
// Template record: the sets, each a name, its instructions (class CRC under
// "NAME", then the record) and a count the interpreter does not use.
// Main thread only; the interpreter allocates nothing.
#include "core/container/Vector.h"
#include "core/id/StringID.h"
#include "core/serialize/SerializerObject.h"
#include "gameplay/sequence/TweenInstruction.h"

namespace ZOK {

class TweenInstructionSet_Template {
public:
    TweenInstructionSet_Template() {}
    ~TweenInstructionSet_Template();
    TweenInstructionSet_Template(TweenInstructionSet_Template&& other) noexcept;
    TweenInstructionSet_Template& operator=(TweenInstructionSet_Template&& other) noexcept;
    TweenInstructionSet_Template(const TweenInstructionSet_Template&) = delete;
    TweenInstructionSet_Template& operator=(const TweenInstructionSet_Template&) = delete;

    void Serialize(CSerializerObject* serializer, ESerializeFlags flags);
    void clear();
    // Each instruction's load step, the total duration, the bar factor and
    // whether a pass returns to its start.
    void onTemplateLoaded();

    StringID m_name;
    Vector<TweenInstruction_Template*, MemoryId::mId_Gameplay> m_instructions; // owned
    u32 m_count = 0;
    // Computed.
    f32 m_totalDuration = 0.f;
    f32 m_barFactor = 0.f;
    bool m_returnsToStart = false;
};

class TweenInterpreter_Template {
public:
    void Serialize(CSerializerObject* serializer, ESerializeFlags flags);
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags);
    void clear() { m_sets.clear(); }
    void onTemplateLoaded();
    // The first set of that name, or -1.
    i32 getSetIndex(const StringID& name) const;

    Vector<TweenInstructionSet_Template, MemoryId::mId_Gameplay> m_sets;
};

class TweenInterpreter {
public:
    // Computes the result for the current time: dt later when free-running,
    // the metronome's bar position (type 0) plus the sync offset when
    // synchronised. A set of no duration gives identity coordinates.
    void update(f32 dt);
    // The result for a time within the set (the walk of update).
    static TweenCoordinates evaluate(const TweenInstructionSet_Template& set, f32 t);

    void setSet(const TweenInstructionSet_Template* set) { m_set = set; }
    const TweenInstructionSet_Template* getSet() const { return m_set; }
    const TweenCoordinates& getResult() const { return m_result; }
    f32 getElapsed() const { return m_elapsed; }

    const TweenInstructionSet_Template* m_set = nullptr; // not owned
    i32 m_sync = 0;
    f32 m_syncOffset = 0.f;
    // Kept within the set's duration, so that it keeps its resolution over
    // hours of play.
    f32 m_elapsed = 0.f;
    TweenCoordinates m_result;
};

namespace SerializerDetail {
// A set takes at least its name, its instruction count and its count.
template <>
struct MinBytes<TweenInstructionSet_Template> {
    static constexpr u32 value = 12;
};
} // namespace SerializerDetail

} // namespace ZOK
