/*
 * Loads sets of instruction templates and evaluates one of them at a given time. After reading,
 * onTemplateLoaded must run, since it computes the duration and bar factor that update depends on.
 * Each update turns elapsed time or the metronome's bar into a time within the set, and evaluate
 * then walks the instructions from identity coordinates, each one starting from what the previous
 * one left.
 */
#include "gameplay/sequence/TweenInterpreter.h"

#include <cmath>
#include <utility>

#include "engine/sound/MetronomeManager.h"
#include "gameplay/sequence/TweenInstructionFactory.h"

namespace ZOK {

TweenInstructionSet_Template::~TweenInstructionSet_Template() { clear(); }

TweenInstructionSet_Template::TweenInstructionSet_Template(TweenInstructionSet_Template&& other) noexcept {
    *this = std::move(other);
}

TweenInstructionSet_Template& TweenInstructionSet_Template::operator=(TweenInstructionSet_Template&& other) noexcept {
    // Without this test a self-assignment would delete its own instructions in clear.
    if (this != &other) {
        clear();
        m_name = other.m_name;
        // Our vector is empty by now, so the swap leaves the source with no instructions and each
        // pointer keeps a single owner.
        m_instructions.swap(other.m_instructions);
        m_count = other.m_count;
        m_totalDuration = other.m_totalDuration;
        m_barFactor = other.m_barFactor;
        m_returnsToStart = other.m_returnsToStart;
    }
    return *this;
}

void TweenInstructionSet_Template::clear() {
    for (TweenInstruction_Template* instruction : m_instructions)
        delete instruction;
    m_instructions.clear();
}

void TweenInstructionSet_Template::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    if (!serializer->OpenObjectGroup(nullptr, 0))
        return;
    serializer->Serialize(nullptr, m_name);
    serializer->SerializeObjectList(nullptr, m_instructions, &TweenInstructionFactory_Template::get(), flags);
    serializer->Serialize(nullptr, m_count);
    serializer->CloseObjectGroup();
}

void TweenInstructionSet_Template::onTemplateLoaded() {
    TweenCoordinates c;
    m_totalDuration = 0.f;
    for (TweenInstruction_Template* instruction : m_instructions) {
        // Has to precede executeEnd, because translations compute their end position in this step.
        instruction->onTemplateLoaded();
        m_totalDuration += instruction->m_duration;
        instruction->executeEnd(c);
    }
    // A total of 4 seconds gives 0.5; an empty set gives 0 instead of a division by zero.
    m_barFactor = m_totalDuration > 0.f ? 2.f / m_totalDuration : 0.f;
    constexpr f32 Tolerance = 0.00001f;
    // Only the position is compared: a set that ends turned or scaled still counts as returning.
    m_returnsToStart =
        std::fabs(c.m_pos.x) <= Tolerance && std::fabs(c.m_pos.y) <= Tolerance && std::fabs(c.m_pos.z) <= Tolerance;
}

// --- template ------------------------------------------------------------------------

void TweenInterpreter_Template::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        SerializeImpl(serializer, flags);
        serializer->CloseObjectGroup();
    }
}

void TweenInterpreter_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    serializer->Serialize(nullptr, m_sets, flags);
}

void TweenInterpreter_Template::onTemplateLoaded() {
    for (TweenInstructionSet_Template& set : m_sets)
        set.onTemplateLoaded();
}

i32 TweenInterpreter_Template::getSetIndex(const StringID& name) const {
    for (u32 i = 0; i < m_sets.size(); ++i)
        if (m_sets[i].m_name == name)
            return i32(i);
    return -1;
}

// --- interpreter ---------------------------------------------------------------------

TweenCoordinates TweenInterpreter::evaluate(const TweenInstructionSet_Template& set, f32 t) {
    TweenCoordinates k;
    for (const TweenInstruction_Template* instruction : set.m_instructions) {
        const f32 duration = instruction->m_duration;
        // An instruction of no duration is never run at a fraction: it ends
        // where it is reached.
        if (t > duration || !(duration > 0.f)) {
            // The whole effect is applied and its time used up. With durations 1 and 2 and t =
            // 2.5, the first ends, t becomes 1.5 and the second runs at fraction 0.75.
            instruction->executeEnd(k);
            t -= duration;
            continue;
        }
        // A time equal to the duration still lands here, at fraction 1, and later instructions are
        // not reached.
        instruction->execute(t / duration, k);
        break;
    }
    return k;
}

void TweenInterpreter::update(f32 dt) {
    if (!m_set || !(m_set->m_totalDuration > 0.f)) {
        m_result = TweenCoordinates();
        return;
    }
    const f32 d = m_set->m_totalDuration;
    f32 t;
    if (m_sync) {
        // Start-up makes the metronomes; without them the bar stands still.
        const MetronomeManager* metronomes = MetronomeManager::instance();
        // A bar position of 0.5 in a set of 4 seconds gives t = 2. m_elapsed is left alone, so
        // free running later resumes from its old value.
        t = d *
            (metronomes ? metronomes->getBarPercentage(m_syncOffset, m_set->m_barFactor, 0, MetronomeType_Game) : 0.f);
    } else {
        // The elapsed time is kept modulo the duration: the same t as the
        // growing sum's, without its loss of resolution.
        m_elapsed += dt;
        // With d = 4, an elapsed 9.5 becomes 9.5 - 4 * 2 = 1.5. The floor also handles negative
        // time: -0.5 becomes 3.5.
        m_elapsed -= d * std::floor(m_elapsed / d);
        t = m_elapsed;
        // Rounding can make the wrapped value equal to d, which would show the end of the set
        // instead of its start.
        if (!(t > 0.f && t < d))
            t = 0.f;
    }
    m_result = evaluate(*m_set, t);
}

} // namespace ZOK
