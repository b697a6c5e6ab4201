// The shooter player's state table and the base of its implements.
#include "game/shooter/Bor_ShooterControllerComponent.h"

namespace ZOK {

namespace {

using C = Bor_ShooterControllerComponent;
// Shortens the last column of the table: such a row leaves m_nextStateOnFinish without a follower.
constexpr u32 None = BasicState::NoState;

// Which implement serves a row.
enum ImplementKind : u8 {
    // The values index the implements array in buildStateTable, so both must keep the same order.
    // Zero picks the null entry there, which is what STATE_WAIT_PLAYER gets.
    Impl_None,
    Impl_Normal,
    Impl_Vacuum,
    Impl_Spit,
    Impl_Attack,
    Impl_Hit,
    Impl_Bubble,
    Impl_Sequences,
};

// Pairs the data that getStateTable hands out with the implement kind, which only buildStateTable
// needs.
struct Row {
    C::StateRow m_row;
    ImplementKind m_implement;
};

// End on marker, end on animation end, restart the same animation; next.
const Row s_rows[] = {
    {{C::STATE_WAIT_PLAYER, "STATE_WAIT_PLAYER", "IDLE", 0, 1, 1, None}, Impl_None},
    {{C::STATE_NORMAL, "STATE_NORMAL", "NORMAL", 0, 0, 0, None}, Impl_Normal},
    {{C::STATE_NORMAL_RIDE_ON, "STATE_NORMAL_RIDE_ON", "RIDE_ON", 1, 0, 1, C::STATE_NORMAL}, Impl_Normal},
    {{C::STATE_NORMAL_CHOOSE, "STATE_NORMAL_CHOOSE", nullptr, 0, 1, 1, None}, Impl_Normal},
    {{C::STATE_NORMAL_CHOOSE_ATTACK, "STATE_NORMAL_CHOOSE_ATTACK", nullptr, 0, 1, 1, None}, Impl_Normal},
    {{C::STATE_NORMAL_CHOOSE_VACCUM, "STATE_NORMAL_CHOOSE_VACCUM", nullptr, 0, 1, 1, None}, Impl_Normal},
    {{C::STATE_NORMAL_CANTVACCUM, "STATE_NORMAL_CANTVACCUM", "FULL_CANTVACUUM", 1, 0, 1, None}, Impl_Normal},
    {{C::STATE_VACCUM_START, "STATE_VACCUM_START", "VACUUM_START", 1, 0, 1, None}, Impl_Vacuum},
    {{C::STATE_VACCUM_LOOP, "STATE_VACCUM_LOOP", "VACUUM", 0, 1, 1, None}, Impl_Vacuum},
    {{C::STATE_VACCUM_LOOP_CATCH, "STATE_VACCUM_LOOP_CATCH", "VACUUM_CATCH", 1, 0, 1, C::STATE_VACCUM_LOOP},
     Impl_Vacuum},
    {{C::STATE_VACCUM_CATCH, "STATE_VACCUM_CATCH", nullptr, 0, 1, 1, None}, Impl_Vacuum},
    {{C::STATE_VACCUM_FINISHED, "STATE_VACCUM_FINISHED", nullptr, 0, 1, 1, None}, Impl_Vacuum},
    {{C::STATE_VACCUM_FINISHED_CATCH, "STATE_VACCUM_FINISHED_CATCH", "VACUUM_CATCH", 1, 0, 1, C::STATE_VACCUM_FINISHED},
     Impl_Vacuum},
    {{C::STATE_VACCUM_FINISHED_FROM_START, "STATE_VACCUM_FINISHED_FROM_START", "VACUUM_STOP", 1, 0, 1, None},
     Impl_Vacuum},
    {{C::STATE_VACCUM_FINISHED_FULL, "STATE_VACCUM_FINISHED_FULL", "CATCH", 1, 0, 1, None}, Impl_Vacuum},
    {{C::STATE_VACCUM_QUICK, "STATE_VACCUM_QUICK", "VACUUM", 0, 1, 1, None}, Impl_Vacuum},
    {{C::STATE_SPIT_START, "STATE_SPIT_START", "SPIT_START", 0, 1, 1, None}, Impl_Spit},
    {{C::STATE_SPIT_END, "STATE_SPIT_END", nullptr, 0, 1, 1, None}, Impl_Spit},
    {{C::STATE_SPIT_TO_STAND, "STATE_SPIT_TO_STAND", "SPIT_TO_STAND", 1, 1, 1, None}, Impl_Spit},
    {{C::STATE_SPIT_BASESHOOT, "STATE_SPIT_BASESHOOT", "NORMAL", 1, 0, 0, C::STATE_NORMAL}, Impl_Spit},
    {{C::STATE_SPIT_BASESHOOT_RESTART, "STATE_SPIT_BASESHOOT_RESTART", "NORMAL", 1, 0, 0, None}, Impl_Spit},
    {{C::STATE_ATTACK_START, "STATE_ATTACK_START", "PUNCH", 0, 1, 1, C::STATE_NORMAL}, Impl_Attack},
    {{C::STATE_ATTACK_COMBO, "STATE_ATTACK_COMBO", "PUNCH_COMBO", 0, 1, 1, C::STATE_NORMAL}, Impl_Attack},
    {{C::STATE_HIT, "STATE_HIT", "HIT", 1, 0, 1, C::STATE_NORMAL}, Impl_Hit},
    {{C::STATE_DEATH, "STATE_DEATH", "DEATH", 0, 1, 1, None}, Impl_Hit},
    {{C::STATE_DEATH_BUBBLE, "STATE_DEATH_BUBBLE", "BUBBLE_DEATH", 0, 1, 1, None}, Impl_Hit},
    {{C::STATE_BUBBLE, "STATE_BUBBLE", "BUBBLE", 0, 1, 1, None}, Impl_Bubble},
    {{C::STATE_BUBBLE_EXIT, "STATE_BUBBLE_EXIT", "BUBBLE_EXIT", 0, 1, 1, None}, Impl_Bubble},
    {{C::STATE_SEQUENCE_LAND_TRAVEL, "STATE_SEQUENCE_LAND_TRAVEL", "NORMAL", 0, 0, 1, C::STATE_SEQUENCE_LAND_EXIT},
     Impl_Sequences},
    {{C::STATE_SEQUENCE_LAND_EXIT, "STATE_SEQUENCE_LAND_EXIT", "NORMAL", 0, 1, 1, C::STATE_NORMAL}, Impl_Sequences},
};
// Only the number of rows is checked, so a repeated id standing in place of another one still
// compiles.
static_assert(sizeof(s_rows) / sizeof(s_rows[0]) == C::StateCount - 1, "every id but 14 has a row");

// Static storage keeps the pointer returned by getStateTable valid after the call; the array holds
// the rows without their implement kind.
C::StateRow s_table[sizeof(s_rows) / sizeof(s_rows[0])];

} // namespace

// Copies the rows again on each call into one shared array and writes their number to count.
// Callers all get the same pointer and must not free it.
const Bor_ShooterControllerComponent::StateRow* Bor_ShooterControllerComponent::getStateTable(u32& count) {
    count = u32(sizeof(s_rows) / sizeof(s_rows[0]));
    for (u32 i = 0; i < count; ++i)
        s_table[i] = s_rows[i].m_row;
    return s_table;
}

// Creates one implement per kind and shares it among the states of that kind, so an implement has
// to ask getCurStateId which of its states is running.
void Bor_ShooterControllerComponent::buildStateTable() {
    // Counts ids, not rows: one id has no row, so this is one more than the states added below.
    m_machine.setStateCount(StateCount);
    // Indexed by ImplementKind: Impl_Hit is 5 and entry 5 is the StateHit. The hit and bubble
    // implements are also kept in members, assigned while the array is being filled.
    BasicStateImplement* implements[] = {
        nullptr,
        new (MemoryId::mId_Gameplay) StateNormal(),
        new (MemoryId::mId_Gameplay) StateVacuum(),
        new (MemoryId::mId_Gameplay) StateSpit(),
        new (MemoryId::mId_Gameplay) StateAttack(),
        m_stateHit = new (MemoryId::mId_Gameplay) StateHit(),
        m_stateBubble = new (MemoryId::mId_Gameplay) StateBubble(),
        new (MemoryId::mId_Gameplay) StateSequences(),
    };
    // Catches an entry missing at either end, 8 objects for a last kind of 7, but not two entries
    // in swapped order.
    static_assert(sizeof(implements) / sizeof(implements[0]) == Impl_Sequences + 1, "one object per implement kind");
    for (const Row& row : s_rows) {
        WithAnimState* state = DynamicCast<WithAnimState>(
            m_machine.addState(row.m_row.m_id, StringID(row.m_row.m_name), implements[row.m_implement]));
        // A state that is not a WithAnimState stays in the machine and goes without the animation
        // settings below.
        if (!state)
            continue;
        // Rows without an animation, such as STATE_SPIT_END, take the default StringID, so a null
        // name never reaches the string constructor.
        state->m_animation = row.m_row.m_animation ? StringID(row.m_row.m_animation) : StringID();
        state->m_finishOnEndMarker = row.m_row.m_finishOnEndMarker != 0;
        state->m_finishOnAnimEnd = row.m_row.m_finishOnAnimEnd != 0;
        state->m_restartSameAnim = row.m_row.m_restartSameAnim != 0;
        // For STATE_HIT the row gives 1, 0, 1: it finishes on the end marker, not on the
        // animation's end, may restart the same animation, and names STATE_NORMAL as next.
        state->m_nextStateOnFinish = row.m_row.m_next;
    }
}

// --- implements ----------------------------------------------------------------------

Bor_ShooterControllerComponent* Bor_ShooterControllerComponent::Bor_ShooterStateImplement::getController() const {
    // The cast is unchecked, so a machine using these implements must be owned by a
    // Bor_ShooterControllerComponent. The result is null while no machine is set.
    return m_machine ? static_cast<Bor_ShooterControllerComponent*>(m_machine->getOwner()) : nullptr;
}

u32 Bor_ShooterControllerComponent::Bor_ShooterStateImplement::getCurStateId() const {
    return m_machine ? m_machine->getCurStateId() : BasicState::NoState;
}

// Clears the marker flags so that those raised in the state being left are not read by the next
// one. An override has to call this to keep that rule.
void Bor_ShooterControllerComponent::Bor_ShooterStateImplement::onExit() {
    if (Bor_ShooterControllerComponent* controller = getController())
        controller->setMarkerFlags(0);
}

} // namespace ZOK
