/*
 * Plays scripted sequences of named actions from two instruction lists, one for each mode, looping
 * over the list of the current mode. onActorLoaded builds the actions and a running copy of both
 * lists from the template, onActivate starts the current instruction, and from then on each
 * finished action makes onActionFinished choose the next one. The running lists hold the names and
 * the play counts, while the repeat limits are read from the template at the same index, so the
 * two must stay parallel. A mode change asked for through activate waits until the running action
 * ends.
 */
#include "game/enemies/Bor_AIOceanSpiderBehavior.h"

#include <utility>

#include "core/serialize/SerializerObject.h"
#include "engine/display/AnimLightComponent.h"
#include "gameplay/ai/AIAction.h"

namespace ZOK {

// --- template --------------------------------------------------------------------

Bor_AIOceanSpiderBehavior_Template::ActionTemplate::~ActionTemplate() { delete m_action; }

// The action has a single owner, so the source is emptied; otherwise both destructors would delete
// it.
Bor_AIOceanSpiderBehavior_Template::ActionTemplate::ActionTemplate(ActionTemplate&& o) noexcept
    : m_name(o.m_name), m_action(o.m_action) {
    o.m_action = nullptr;
}

Bor_AIOceanSpiderBehavior_Template::ActionTemplate&
Bor_AIOceanSpiderBehavior_Template::ActionTemplate::operator=(ActionTemplate&& o) noexcept {
    // Without this test, assigning an entry to itself would delete the action it is about to keep.
    if (this != &o) {
        delete m_action;
        m_name = o.m_name;
        m_action = o.m_action;
        o.m_action = nullptr;
    }
    return *this;
}

void Bor_AIOceanSpiderBehavior_Template::ActionTemplate::Serialize(CSerializerObject* serializer,
                                                                   ESerializeFlags flags) {
    serializer->Serialize(nullptr, m_name);
    AIAction_Template::SerializeMember(serializer, m_action, flags);
}

void Bor_AIOceanSpiderBehavior_Template::InstructionTemplate::Serialize(CSerializerObject* serializer,
                                                                        ESerializeFlags) {
    serializer->Serialize(nullptr, m_actionName);
    serializer->Serialize(nullptr, m_repeatCount);
}

void Bor_AIOceanSpiderBehavior_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateAIBehavior::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_actions, flags);
    serializer->Serialize(nullptr, m_activeInstructions, flags);
    serializer->Serialize(nullptr, m_inactiveInstructions, flags);
}

AIBehavior* Bor_AIOceanSpiderBehavior_Template::createAIBehavior() const {
    return new (MemoryId::mId_System) Bor_AIOceanSpiderBehavior();
}

// --- behaviour -------------------------------------------------------------------

const Bor_AIOceanSpiderBehavior_Template* Bor_AIOceanSpiderBehavior::getSpiderTemplate() const {
    return DynamicCast<Bor_AIOceanSpiderBehavior_Template>(m_template);
}

const Bor_AIOceanSpiderBehavior_Template::InstructionList* Bor_AIOceanSpiderBehavior::templateListOf(int mode) const {
    const Bor_AIOceanSpiderBehavior_Template* tpl = getSpiderTemplate();
    if (!tpl)
        return nullptr;
    // Any non-zero mode means the active list, 0 the inactive one.
    return mode ? &tpl->m_activeInstructions : &tpl->m_inactiveInstructions;
}

void Bor_AIOceanSpiderBehavior::onActorLoaded(Pickable::HotReloadType) {
    const Bor_AIOceanSpiderBehavior_Template* tpl = getSpiderTemplate();
    // A repeated load keeps the existing actions instead of creating them again.
    if (!tpl || !m_actionList.empty())
        return;
    m_actionList.reserve(tpl->m_actions.size());
    for (const Bor_AIOceanSpiderBehavior_Template::ActionTemplate& a : tpl->m_actions) {
        Action entry;
        entry.m_name = a.m_name;
        entry.m_action = createAiAction(a.m_action);
        m_actionList.push_back(entry);
    }
    for (int mode = 0; mode < 2; ++mode) {
        // The template was checked above, so templateListOf cannot return null here.
        const Bor_AIOceanSpiderBehavior_Template::InstructionList& from = *templateListOf(mode);
        Vector<Instruction, MemoryId::mId_Vector>& to = listOf(mode);
        to.clear();
        to.reserve(from.size());
        for (const Bor_AIOceanSpiderBehavior_Template::InstructionTemplate& i : from) {
            Instruction entry;
            entry.m_actionName = i.m_actionName;
            to.push_back(entry);
        }
    }
}

// An unknown name does nothing and leaves the current action alone. The search does not stop at a
// match, so a name listed twice sets both actions in turn.
void Bor_AIOceanSpiderBehavior::playAction(const StringID& name) {
    for (const Action& a : m_actionList) {
        if (a.m_name != name)
            continue;
        // Restarts the light's time together with the action, so that the two begin in step.
        if (m_animLightComponent)
            m_animLightComponent->resetCurTime();
        setAction(a.m_action, 1);
    }
}

// Only records the wish. Of several calls during one action the last counts, and asking for the
// current mode again cancels a pending change.
void Bor_AIOceanSpiderBehavior::activate(int mode) { m_requestedMode = mode; }

void Bor_AIOceanSpiderBehavior::onActivate() {
    const Vector<Instruction, MemoryId::mId_Vector>& list = m_activeList;
    // Takes up the list at the current index, not at its start; an empty list or an index past its
    // end plays nothing.
    if (m_instructionIndex < list.size())
        playAction(list[m_instructionIndex].m_actionName);
}

void Bor_AIOceanSpiderBehavior::onActionFinished() {
    // Tested first, so a change of mode drops the repeats still due in the old list.
    if (m_requestedMode != m_activeMode) {
        m_activeMode = m_requestedMode;
        Vector<Instruction, MemoryId::mId_Vector>& list = listOf(m_activeMode);
        // The list may have been left halfway through a repeat the last time, so its counts start
        // again from 0.
        for (Instruction& i : list)
            i.m_count = 0;
        m_instructionIndex = 0;
        if (!list.empty())
            playAction(list[0].m_actionName);
        return;
    }
    Vector<Instruction, MemoryId::mId_Vector>& list = listOf(m_activeMode);
    const Bor_AIOceanSpiderBehavior_Template::InstructionList* tplList = templateListOf(m_activeMode);
    // The index is ours, but both lists come from the data: it is checked
    // against both before it is used.
    if (list.empty() || !tplList || m_instructionIndex >= list.size() || m_instructionIndex >= tplList->size()) {
        m_instructionIndex = 0;
        if (!list.empty())
            playAction(list[0].m_actionName);
        return;
    }
    const u32 i = m_instructionIndex;
    // The play that just ended is not yet in m_count, hence the + 1. With a repeat count of 3 the
    // count goes 0, 1, 2 and the action plays three times; a repeat count of 0 or 1 both give one
    // play.
    if (list[i].m_count + 1 < (*tplList)[i].m_repeatCount) {
        ++list[i].m_count;
        playAction(list[i].m_actionName);
        return;
    }
    // Reset on leaving, so the instruction gets its full repeats on the next lap: A twice and B
    // once runs A, A, B, A, A, B.
    list[i].m_count = 0;
    if (i + 1 < list.size()) {
        m_instructionIndex = i + 1;
        playAction(list[i + 1].m_actionName);
    } else {
        m_instructionIndex = 0;
        playAction(list[0].m_actionName);
    }
}

} // namespace ZOK
