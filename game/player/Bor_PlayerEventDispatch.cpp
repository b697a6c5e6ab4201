// The hero's events: the table that decides what each event class does,
// the queries answered at once, and the records of the events that wait for
// the hero's own frame (one carried out per frame, in a fixed priority).
#include <cmath>

#include "core/Assert.h"
#include "core/object/IRTTIObject.h"
#include "engine/actors/Actor.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/EventShow.h"
#include "engine/events/SequenceEvents.h"
#include "game/events/Bor_GameManagerEvents.h"
#include "game/events/Bor_GameplayEvents.h"
#include "game/events/Bor_MurkelEvents.h"
#include "game/events/Bor_RewardEvents.h"
#include "game/manager/Bor_GameManager.h"
#include "game/player/Bor_PlayerControllerComponent.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/ai/FactionManager.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/events/PolylineEvents.h"
#include "gameplay/fx/FXControllerComponent.h"
#include "gameplay/gameflow/CinematicManager.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {

namespace {

// The rows of the table, in test order: the first class the event is
// decides. A subclass takes its base's row unless a row of its own comes
// first. Each entry carries its name (Bor_PlayerEventRows.h).
struct HeroEventRow {
    // Repeats the entry's own name so that heroEventRowsInPlace can compare it with the entry's
    // position while compiling.
    Bor_PlayerEventRow m_row;
    // Matched through IsClassCRC, which also accepts subclasses, so one entry can catch a whole
    // family of events.
    u32 m_classCRC;
};
// Order is part of the meaning: a row for a subclass has to stand above the row of its base, or
// the base row takes the event first. A new row needs its name at the same place in the enum, the
// new count in the assertion below, and a case in internalOnEvent; without the case, the event
// would only reach the state and the displays.
constexpr HeroEventRow s_heroEventRows[] = {
    {PlayerEventRow_BounceStim, BounceStim::GetClassCRCStatic()},
    {PlayerEventRow_PunchStim, PunchStim::GetClassCRCStatic()},
    {PlayerEventRow_QueryIsDead, EventQueryIsDead::GetClassCRCStatic()},
    {PlayerEventRow_StickOnPolylineUpdate, EventStickOnPolylineUpdate::GetClassCRCStatic()},
    {PlayerEventRow_BlockedByPolyline, EventBlockedByPolyline::GetClassCRCStatic()},
    {PlayerEventRow_AnimGameplayEvent, AnimGameplayEvent::GetClassCRCStatic()},
    {PlayerEventRow_PhysicsUpdated, EventPhysicsUpdated::GetClassCRCStatic()},
    {PlayerEventRow_QueryIsAccrobatic, Bor_EventQueryIsAccrobatic::GetClassCRCStatic()},
    {PlayerEventRow_InteractionQuery, EventInteractionQuery::GetClassCRCStatic()},
    {PlayerEventRow_Crushed, EventCrushed::GetClassCRCStatic()},
    {PlayerEventRow_Detach, EventDetach::GetClassCRCStatic()},
    {PlayerEventRow_PowerUp, Bor_EventPowerUp::GetClassCRCStatic()},
    {PlayerEventRow_QuerySnapData, EventQuerySnapData::GetClassCRCStatic()},
    {PlayerEventRow_PlayLockAnim, Bor_EventPlayLockAnim::GetClassCRCStatic()},
    {PlayerEventRow_SwingLatch, Bor_EventSwingLatch::GetClassCRCStatic()},
    {PlayerEventRow_HangOnCharacter, Bor_EventHangOnCharacter::GetClassCRCStatic()},
    {PlayerEventRow_QueryHangInfo, Bor_EventQueryHangInfo::GetClassCRCStatic()},
    {PlayerEventRow_MagnetTrigger, Bor_EventMagnetTrigger::GetClassCRCStatic()},
    {PlayerEventRow_PlayerActivationChanged, EventPlayerActivationChanged::GetClassCRCStatic()},
    {PlayerEventRow_PlayerHpChanged, EventPlayerHpChanged::GetClassCRCStatic()},
    {PlayerEventRow_RevertToLastCheckpoint, EventRevertToLastCheckpoint::GetClassCRCStatic()},
    {PlayerEventRow_ChangePage, Bor_EventChangePage::GetClassCRCStatic()},
    {PlayerEventRow_PlayerModeChanged, EventPlayerModeChanged::GetClassCRCStatic()},
    {PlayerEventRow_PlayerModeSet, EventPlayerModeSet::GetClassCRCStatic()},
    {PlayerEventRow_QueryCanBeAttacked, Bor_EventQueryCanBeAttacked::GetClassCRCStatic()},
    {PlayerEventRow_HangCoopJump, Bor_EventHangCoopJump::GetClassCRCStatic()},
    {PlayerEventRow_QueryStanceInfo, Bor_EventQueryStanceInfo::GetClassCRCStatic()},
    {PlayerEventRow_QueryMurkelificationPosition, Bor_EventQueryMurkelificationPosition::GetClassCRCStatic()},
    {PlayerEventRow_QueryCanMurkelify, Bor_EventQueryCanMurkelify::GetClassCRCStatic()},
    {PlayerEventRow_QueryBlocksHits, EventQueryBlocksHits::GetClassCRCStatic()},
    {PlayerEventRow_QueryCanStickOrCollide, EventQueryCanStickOrCollide::GetClassCRCStatic()},
    {PlayerEventRow_TriggerVictory, Bor_EventTriggerVictory::GetClassCRCStatic()},
    {PlayerEventRow_MoveToPoint, Bor_EventMoveToPoint::GetClassCRCStatic()},
    {PlayerEventRow_ResetMoveToPoint, Bor_EventResetMoveToPoint::GetClassCRCStatic()},
    {PlayerEventRow_QueryReachedMoveToPoint, Bor_EventQueryReachedMoveToPoint::GetClassCRCStatic()},
    {PlayerEventRow_Reset, EventReset::GetClassCRCStatic()},
    {PlayerEventRow_StopPlayer, EventStopPlayer::GetClassCRCStatic()},
    {PlayerEventRow_QueryIsDisabled, EventQueryIsDisabled::GetClassCRCStatic()},
    {PlayerEventRow_QueryIsCaught, EventQueryIsCaught::GetClassCRCStatic()},
    {PlayerEventRow_SequenceActorPrepare, EventSequenceActorPrepare::GetClassCRCStatic()},
    {PlayerEventRow_SequenceActorActivate, EventSequenceActorActivate::GetClassCRCStatic()},
    {PlayerEventRow_SequenceActorReady, EventSequenceActorReady::GetClassCRCStatic()},
    {PlayerEventRow_ScaleChanged, EventScaleChanged::GetClassCRCStatic()},
    {PlayerEventRow_BounceToLayer, Bor_EventBounceToLayer::GetClassCRCStatic()},
    {PlayerEventRow_JumpToPos, Bor_EventJumpToPos::GetClassCRCStatic()},
    {PlayerEventRow_QueryAIData, Bor_EventQueryAIData::GetClassCRCStatic()},
    {PlayerEventRow_InstantKill, Bor_EventInstantKill::GetClassCRCStatic()},
    {PlayerEventRow_HandsCaught, Bor_EventHandsCaught::GetClassCRCStatic()},
    {PlayerEventRow_HandsRelease, Bor_EventHandsRelease::GetClassCRCStatic()},
    {PlayerEventRow_CaughtInPipe, Bor_EventCaughtInPipe::GetClassCRCStatic()},
    {PlayerEventRow_TriggerEnterDoor, Bor_EventTriggerEnterDoor::GetClassCRCStatic()},
    {PlayerEventRow_TriggerStargate, Bor_EventTriggerStargate::GetClassCRCStatic()},
    {PlayerEventRow_TriggerChangePage, Bor_EventTriggerChangePage::GetClassCRCStatic()},
    {PlayerEventRow_ScaleDoorTrigger, Bor_EventScaleDoorTrigger::GetClassCRCStatic()},
    {PlayerEventRow_ScaleTunnelTrigger, Bor_EventScaleTunnelTrigger::GetClassCRCStatic()},
    {PlayerEventRow_QueryIsInPedestal, Bor_EventQueryIsInPedestal::GetClassCRCStatic()},
    {PlayerEventRow_QueryIsSprinting, EventQueryIsSprinting::GetClassCRCStatic()},
    {PlayerEventRow_StargateUse, Bor_EventStargateUse::GetClassCRCStatic()},
    {PlayerEventRow_AddSoftCollForce, Bor_EventAddSoftCollForce::GetClassCRCStatic()},
    {PlayerEventRow_CheckPedestalSupport, Bor_EventCheckPedestalSupport::GetClassCRCStatic()},
    {PlayerEventRow_QueryPedestalInfo, Bor_EventQueryPedestalInfo::GetClassCRCStatic()},
    {PlayerEventRow_ReleasePedestal, Bor_EventReleasePedestal::GetClassCRCStatic()},
    {PlayerEventRow_QueryPaintTrail, Bor_EventQueryPaintTrail::GetClassCRCStatic()},
    {PlayerEventRow_ScaleFunnelTrigger, Bor_EventScaleFunnelTrigger::GetClassCRCStatic()},
    {PlayerEventRow_AINetworkWaypoint, Bor_EventAINetworkWaypoint::GetClassCRCStatic()},
    {PlayerEventRow_SnapDance, Bor_EventSnapDance::GetClassCRCStatic()},
    {PlayerEventRow_ReturnTeeth, Bor_EventReturnTeeth::GetClassCRCStatic()},
    {PlayerEventRow_PlayAnimState, Bor_EventPlayAnimState::GetClassCRCStatic()},
    {PlayerEventRow_MoveOnPolylineFromNautilus, Bor_MoveOnPolylineFromNautilus::GetClassCRCStatic()},
    {PlayerEventRow_TriggerStartTimeAttack, Bor_EventTriggerStartTimeAttack::GetClassCRCStatic()},
};
constexpr u32 s_heroEventRowCount = u32(sizeof(s_heroEventRows) / sizeof(s_heroEventRows[0]));
// The names of the rows run from 1 to PlayerEventRow_Count - 1, so with 70 entries
// PlayerEventRow_Count is 71. A name added without an entry, or an entry without a name, stops the
// build here.
static_assert(s_heroEventRowCount == PlayerEventRow_Count - 1, "one table row for each name");
static_assert(s_heroEventRowCount == 70, "the hero's table has 70 rows");

// True when entry i of the table is the row named i + 1.
constexpr bool heroEventRowsInPlace() {
    // Entry 0 must carry the value 1, which is BounceStim, and entry 69 the value 70, which is
    // TriggerStartTimeAttack. Two swapped entries keep the count right and are caught only by this
    // walk.
    for (u32 i = 0; i < s_heroEventRowCount; ++i)
        if (s_heroEventRows[i].m_row != Bor_PlayerEventRow(i + 1))
            return false;
    return true;
}
static_assert(heroEventRowsInPlace(), "each row of the table sits at its name's place");

// Sends the time-attack start or stop to the hero's own actor.
void heroTimeAttackEvents(Actor* actor, bool start) {
    // Only a start detaches the hero. The empty polyline reference and the all-ones edge index
    // name no particular polyline or edge. The detach goes out ahead of the stop, so the hero has
    // already been told to let go when he is disabled.
    if (start) {
        EventDetach detach;
        detach.setPolyline(ObjectRef());
        detach.setEdgeIndex(0xFFFFFFFFu);
        actor->onEvent(&detach);
    }
    EventStopPlayer stop;
    // The value ends up in disablePlayer when the event comes to the StopPlayer row: 1 on a start
    // disables the hero, 0 on a stop gives control back.
    stop.setStop(start ? 1 : 0);
    actor->onEvent(&stop);
    EventTrail trail;
    trail.setColor(Color(1.f, 1.f, 1.f, 1.f));
    actor->onEvent(&trail);
    // A start sends the pair 0 and 0.25, a stop sends 1 and 0. The two calls undo each other, so a
    // start that is never followed by a stop leaves the hero disabled and with the start's show
    // values.
    EventShow show(start ? 0.f : 1.f, start ? 0.25f : 0.f);
    actor->onEvent(&show);
}

} // namespace

// The id is built on the first call and lives until the program ends, so the returned reference
// can be kept. The accessors below work the same way.
const StringID& Bor_PlayerControllerComponent::changePageFx() {
    static const StringID id(Bor_PlayerInputIds::FxChangePage);
    return id;
}

const StringID& Bor_PlayerControllerComponent::timeAttackFx() {
    static const StringID id(Bor_PlayerInputIds::FxTimeAttack);
    return id;
}

// Played for stage 1 of the return-teeth event; stage 3 plays no animation, and the remaining
// values take the second one.
const StringID& Bor_PlayerControllerComponent::returnTeethAnimA() {
    static const StringID id(Bor_PlayerInputIds::AnimReturnTeethA);
    return id;
}

const StringID& Bor_PlayerControllerComponent::returnTeethAnimB() {
    static const StringID id(Bor_PlayerInputIds::AnimReturnTeethB);
    return id;
}

// Asked for both by the scale door and by the scale tunnel in processPendingEvents, so the two
// open with the same power-up.
const StringID& Bor_PlayerControllerComponent::shrinkPowerUp() {
    // The power-up that lets the hero through scale doors and tunnels.
    static const StringID id(Bor_PowerUpManager::ScaleDoor);
    return id;
}

namespace {

// The first row whose class the event is, subclasses included.
Bor_PlayerEventRow heroScanEventRows(const Event* event) {
    // Goes through the rows from the top and stops at the first match, which is what gives the
    // order of the table its effect. An event that matches no row gives PlayerEventRow_None, a
    // normal result and not an error.
    for (const HeroEventRow& row : s_heroEventRows)
        if (event->IsClassCRC(row.m_classCRC))
            return row.m_row;
    return PlayerEventRow_None;
}

// The row found for each class the hero met, by its class CRC: a class
// always takes the same row, so the scan runs once a class. Open
// addressing in a fixed table; a full table falls back on the scan.
struct HeroEventRowCacheEntry {
    // Means something only while m_rowPlusOne is not 0; in an empty slot it is just the initial
    // zero.
    u32 m_crc;
    u32 m_rowPlusOne; // 0: an empty slot
};
// Has to stay a power of two, because findEventRow wraps its index with a mask of size - 1 instead
// of a division.
constexpr u32 s_heroEventRowCacheSize = 256;
// Shared by all hero components, which works because the row depends on the event's class alone
// and not on the hero who receives it. Entries are added and never removed or changed.
HeroEventRowCacheEntry s_heroEventRowCache[s_heroEventRowCacheSize] = {};

} // namespace

// Looks up the event's exact class in the cache and scans the table only for a class not met
// before. The result is the same as that of heroScanEventRows; the cache only saves the repeated
// class tests.
Bor_PlayerEventRow Bor_PlayerControllerComponent::findEventRow(const Event* event) {
    if (!event)
        return PlayerEventRow_None;
    const u32 crc = event->GetObjectClassCRC();
    // Folds the high half of the CRC into the low half and keeps the low 8 bits as the first slot
    // to try. For a CRC of 0x12345678 the low bytes 0x78 and 0x34 give 0x4C, so the search starts
    // at slot 76.
    const u32 start = (crc ^ (crc >> 16)) & (s_heroEventRowCacheSize - 1);
    for (u32 probe = 0; probe < s_heroEventRowCacheSize; ++probe) {
        // Tries the next slot after each collision and wraps at the end: from slot 250, probe 10
        // gives 260, which the mask turns into slot 4.
        HeroEventRowCacheEntry& entry = s_heroEventRowCache[(start + probe) & (s_heroEventRowCacheSize - 1)];
        // An empty slot proves the class is not in the cache: entries are never removed, so it
        // would have been put here or earlier. The same slot then takes the new entry. This test
        // must come before the CRC comparison, or a class whose CRC is 0 would match an empty
        // slot.
        if (entry.m_rowPlusOne == 0) {
            const Bor_PlayerEventRow row = heroScanEventRows(event);
            entry.m_crc = crc;
            // The added 1 keeps 0 free as the mark of an empty slot. Row 5 is stored as 6 and read
            // back as 5. PlayerEventRow_None is stored as well, so classes the hero has no row for
            // are also scanned only once.
            entry.m_rowPlusOne = u32(row) + 1;
            return row;
        }
        if (entry.m_crc == crc)
            return Bor_PlayerEventRow(entry.m_rowPlusOne - 1);
    }
    // Reached when all 256 slots hold other classes. The answer is still right, but such a class
    // is scanned again at each event.
    return heroScanEventRows(event);
}

// Runs an event through the base class, then the hero's own row, then the current state, and last
// the power-up displays. Queries are answered by writing into the event, so the caller reads the
// result as soon as this returns. Requests that change much of the hero are copied into members
// and left for processPendingEvents.
bool Bor_PlayerControllerComponent::internalOnEvent(Event* event) {
    // An event the base class has consumed goes no further: no row, no state and no display sees
    // it.
    if (Bor_BasicPlayerControllerComponent::internalOnEvent(event))
        return true;
    // The row tells which class the event is or derives from, and that is what makes the
    // static_cast in each case valid. A case that casts to a class other than the one in its row
    // would read the wrong memory.
    const Bor_PlayerEventRow row = findEventRow(event);
    StickToPolylinePhysComponent* mover = getCharacterPhys();
    // The state as it was when the event arrived. A handler below may change it, so this pointer
    // serves only the tests inside the switch.
    const PlayerControllerState* current = getCurrentState();
    switch (row) {
    case PlayerEventRow_BounceStim:
        processBounceStim(static_cast<BounceStim*>(event));
        break;
    case PlayerEventRow_PunchStim: {
        PunchStim* punch = static_cast<PunchStim*>(event);
        // RehitStim has no row of its own and arrives here through the punch row. The break drops
        // it as a punch, but it leaves only the switch, so the state and the displays still
        // receive it.
        if (event->IsClassCRC(RehitStim::GetClassCRCStatic()))
            break;
        // The dead soul takes the punch at once. In the other states it is copied by value, so
        // that it can be read on the hero's frame without holding on to the sender's event. There
        // is one place for it: a second punch before that frame replaces the first.
        if (current == &m_stateDeadSoul) {
            m_stateDeadSoul.processPunch(punch);
        } else {
            m_pendingPunch = *punch;
            m_pendingPunchSet = 1;
        }
        break;
    }
    case PlayerEventRow_QueryIsDead:
        static_cast<EventQueryIsDead*>(event)->setIsDead(isDead() ? 1 : 0);
        break;
    case PlayerEventRow_StickOnPolylineUpdate:
        processEventPolylineUpdate(static_cast<EventStickOnPolylineUpdate*>(event));
        break;
    case PlayerEventRow_BlockedByPolyline:
        processBlockedByPolylineEvent(static_cast<EventBlockedByPolyline*>(event));
        break;
    case PlayerEventRow_AnimGameplayEvent:
        handleAnimTrackEvent(static_cast<AnimGameplayEvent*>(event));
        break;
    case PlayerEventRow_PhysicsUpdated:
        processPhysicsUpdated();
        break;
    case PlayerEventRow_QueryIsAccrobatic:
        // Only ever raises the answer. With no acrobatic stage running, the field keeps the value
        // the asker put there.
        if (m_acrobaticStageCount != 0)
            static_cast<Bor_EventQueryIsAccrobatic*>(event)->m_acrobatic = 1;
        break;
    case PlayerEventRow_InteractionQuery:
        processInteractionQuery(static_cast<EventInteractionQuery*>(event));
        break;
    case PlayerEventRow_Crushed:
        processCrush(static_cast<EventCrushed*>(event));
        break;
    case PlayerEventRow_Detach:
        processDetachEvent(static_cast<EventDetach*>(event));
        break;
    case PlayerEventRow_PowerUp:
        processPowerUp(static_cast<Bor_EventPowerUp*>(event));
        break;
    case PlayerEventRow_QuerySnapData:
        processSnapDataQuery(static_cast<EventQuerySnapData*>(event));
        break;
    case PlayerEventRow_PlayLockAnim: {
        const Bor_EventPlayLockAnim* lock = static_cast<Bor_EventPlayLockAnim*>(event);
        if (!lock->m_enable)
            break;
        // The stored value names the partner the lock binds to; the look-right
        // flag is the lock animation's facing.
        m_lockPartner = ObjectRef(u32(lock->m_value));
        // The partner and the facing are set before the state change, so the lock state finds them
        // when it begins. If the hero is locked already, the new data is handed over without
        // entering the state again.
        m_stateLock.setData(lock->m_lookRight);
        if (current != &m_stateLock)
            changeState(&m_stateLock);
        break;
    }
    case PlayerEventRow_SwingLatch:
        processSwingLatchEvent(static_cast<Bor_EventSwingLatch*>(event));
        break;
    case PlayerEventRow_HangOnCharacter:
        processHangOnCharacter(static_cast<Bor_EventHangOnCharacter*>(event));
        break;
    case PlayerEventRow_QueryHangInfo:
        processQueryHangInfo(static_cast<Bor_EventQueryHangInfo*>(event));
        break;
    case PlayerEventRow_MagnetTrigger:
        processMagnetTrigger(static_cast<Bor_EventMagnetTrigger*>(event));
        break;
    case PlayerEventRow_PlayerActivationChanged:
        processPlayerActivationChanged(static_cast<EventPlayerActivationChanged*>(event));
        break;
    case PlayerEventRow_PlayerHpChanged:
        processPlayerHpChanged(static_cast<EventPlayerHpChanged*>(event));
        break;
    case PlayerEventRow_RevertToLastCheckpoint:
        processRevertToLastCheckpoint(static_cast<EventRevertToLastCheckpoint*>(event));
        break;
    case PlayerEventRow_ChangePage:
        processChangePage(static_cast<Bor_EventChangePage*>(event));
        break;
    case PlayerEventRow_PlayerModeChanged:
        processPlayerModeChanged(static_cast<EventPlayerModeChanged*>(event));
        break;
    case PlayerEventRow_PlayerModeSet:
        processPlayerModeSet(static_cast<EventPlayerModeSet*>(event));
        break;
    case PlayerEventRow_QueryCanBeAttacked:
        static_cast<Bor_EventQueryCanBeAttacked*>(event)->m_canBeAttacked = isImmune() ? 0 : 1;
        break;
    case PlayerEventRow_HangCoopJump:
        if (current != &m_stateHanging)
            changeState(&m_stateHanging);
        break;
    case PlayerEventRow_QueryStanceInfo: {
        Bor_EventQueryStanceInfo* query = static_cast<Bor_EventQueryStanceInfo*>(event);
        query->m_stance = i32(m_stance);
        // The second stance reported is the hang mode, not an earlier value of the stance.
        query->m_secondStance = i32(m_hangMode);
        break;
    }
    case PlayerEventRow_QueryMurkelificationPosition: {
        Bor_EventQueryMurkelificationPosition* query = static_cast<Bor_EventQueryMurkelificationPosition*>(event);
        const Bor_PlayerControllerComponent_Template* tpl = getHeroTemplate();
        // Without an actor there is no position to give, and the query keeps what it held.
        if (!m_actor)
            break;
        // Without a template the offset is 0 and the answer is the actor's own position.
        const f32 offset = tpl ? tpl->m_murkelificationOffset : 0.f;
        const f32 angle = m_actor->getAngle();
        // The unit up vector (0, 1) turned by the actor's angle.
        const Vec2d up(-std::sin(angle), std::cos(angle));
        const Vec3d& pos = m_actor->getPos();
        // Moves along the hero's own up direction, so the point turns with him. With the hero at
        // (10, 5), an offset of 2 and a quarter turn of the angle, up is (-1, 0) and the point is
        // (8, 5). The depth z is left alone.
        query->m_position = Vec3d(pos.x + up.x * offset, pos.y + up.y * offset, pos.z);
        break;
    }
    case PlayerEventRow_QueryCanMurkelify:
        static_cast<Bor_EventQueryCanMurkelify*>(event)->m_canMurkelify = 0;
        break;
    case PlayerEventRow_QueryBlocksHits:
        static_cast<EventQueryBlocksHits*>(event)->setBlocks(0);
        break;
    case PlayerEventRow_QueryCanStickOrCollide: {
        EventQueryCanStickOrCollide* query = static_cast<EventQueryCanStickOrCollide*>(event);
        // Both answers start as no, so that any condition failing below leaves a refusal without
        // further code.
        query->setMayStick(0);
        query->setMayCollide(0);
        const Actor* asker = AIUtils::getActor(event->getSender());
        const StickToPolylinePhysComponent* theirs =
            asker ? asker->GetComponent<StickToPolylinePhysComponent>() : nullptr;
        const FactionManager* factions = FactionManager::instance();
        ZOK_ASSERT_MSG(factions, "GameInterfaceManagers::create makes the faction manager");
        // A yes needs an asker that has a polyline mover, is not stuck to an edge at the moment,
        // and whose faction has bit 0x8 in its interactions with the hero's. The hero's faction is
        // passed first and the asker's second.
        if (theirs && !theirs->isStuck() && factions &&
            (factions->getInteractions(getFaction(), AIUtils::getFaction(asker)) & 0x8u)) {
            query->setMayStick(1);
            query->setMayCollide(1);
        }
        break;
    }
    case PlayerEventRow_TriggerVictory:
        processTriggerVictory(static_cast<Bor_EventTriggerVictory*>(event));
        break;
    case PlayerEventRow_MoveToPoint:
        setMoveToPoint(static_cast<Bor_EventMoveToPoint*>(event)->m_point, 0.5f);
        break;
    case PlayerEventRow_ResetMoveToPoint:
        resetMoveToPoint();
        break;
    case PlayerEventRow_QueryReachedMoveToPoint:
        static_cast<Bor_EventQueryReachedMoveToPoint*>(event)->m_reached = m_moveToPointReached ? 1 : 0;
        break;
    case PlayerEventRow_Reset:
        processReset();
        break;
    case PlayerEventRow_StopPlayer:
        disablePlayer(static_cast<EventStopPlayer*>(event)->getStop());
        break;
    case PlayerEventRow_QueryIsDisabled:
        static_cast<EventQueryIsDisabled*>(event)->m_disabled = m_playerDisabled ? 1 : 0;
        break;
    case PlayerEventRow_QueryIsCaught:
        static_cast<EventQueryIsCaught*>(event)->m_caught = current == &m_stateCaught ? 1 : 0;
        break;
    case PlayerEventRow_SequenceActorPrepare:
        processSequenceActorPrepare(static_cast<EventSequenceActorPrepare*>(event));
        break;
    case PlayerEventRow_SequenceActorActivate:
        processSequenceActorActivate(static_cast<EventSequenceActorActivate*>(event));
        break;
    case PlayerEventRow_SequenceActorReady:
        processSequenceActorReady(static_cast<EventSequenceActorReady*>(event));
        break;
    case PlayerEventRow_ScaleChanged:
        processScaleChanged();
        break;
    case PlayerEventRow_BounceToLayer:
        processBounceToLayer(static_cast<Bor_EventBounceToLayer*>(event));
        break;
    case PlayerEventRow_JumpToPos:
        processJumpToPos(static_cast<Bor_EventJumpToPos*>(event));
        break;
    case PlayerEventRow_QueryAIData:
        processQueryAIData(static_cast<Bor_EventQueryAIData*>(event));
        break;
    case PlayerEventRow_InstantKill:
        m_instantKillRequest = 1;
        break;
    case PlayerEventRow_HandsCaught:
        // The catch and the release have separate flags but share m_handsActor, so the last sender
        // is the one kept. If both come before the same frame, the catch is carried out first and
        // the release on the next call.
        m_pendingHandsCaught = 1;
        m_handsActor = event->getSender();
        break;
    case PlayerEventRow_HandsRelease:
        m_pendingHandsRelease = 1;
        m_handsActor = event->getSender();
        break;
    case PlayerEventRow_CaughtInPipe: {
        Bor_EventCaughtInPipe* pipe = static_cast<Bor_EventCaughtInPipe*>(event);
        if (!pipe->m_caught)
            break;
        // Entry is asked for only while the hero is outside the pipe state. If he is in it, the
        // request is cleared rather than raised, and the sender is still taken as the pipe's
        // actor.
        const bool enter = current != &m_stateCaughtInPipe;
        pipe->m_alreadyInPipe = enter ? 1 : 0;
        m_pendingCaughtInPipe = enter ? 1u : 0u;
        m_pipeActor = event->getSender();
        break;
    }
    case PlayerEventRow_TriggerEnterDoor:
        // The whole event is copied, sender included, because processPendingEvents reads the
        // sender later. As with the other stored events, there is room for one, and the newest
        // replaces one not yet carried out.
        m_pendingEnterDoor = *static_cast<Bor_EventTriggerEnterDoor*>(event);
        m_pendingEnterDoorSet = 1;
        break;
    case PlayerEventRow_TriggerStargate:
        m_pendingStargate = *static_cast<Bor_EventTriggerStargate*>(event);
        m_pendingStargateSet = 1;
        break;
    case PlayerEventRow_TriggerChangePage:
        m_pendingChangePage = *static_cast<Bor_EventTriggerChangePage*>(event);
        m_pendingChangePageSet = 1;
        break;
    case PlayerEventRow_ScaleDoorTrigger:
        m_pendingScaleDoor = *static_cast<Bor_EventScaleDoorTrigger*>(event);
        m_pendingScaleDoorSet = 1;
        break;
    case PlayerEventRow_ScaleTunnelTrigger:
        m_pendingScaleTunnel = *static_cast<Bor_EventScaleTunnelTrigger*>(event);
        m_pendingScaleTunnelSet = 1;
        break;
    case PlayerEventRow_QueryIsInPedestal:
        static_cast<Bor_EventQueryIsInPedestal*>(event)->m_onPedestal = (m_moveFlags & MoveFlag_Supporting) ? 1 : 0;
        break;
    case PlayerEventRow_QueryIsSprinting:
        static_cast<EventQueryIsSprinting*>(event)->setSprinting((m_moveFlags & MoveFlag_Sprinting) ? 1 : 0);
        break;
    case PlayerEventRow_StargateUse:
        processStargateUse(static_cast<Bor_EventStargateUse*>(event));
        break;
    case PlayerEventRow_AddSoftCollForce: {
        const Bor_EventAddSoftCollForce* push = static_cast<Bor_EventAddSoftCollForce*>(event);
        // Adds the push to the force already on the mover, so that several pushes add up instead
        // of replacing one another: (1, 0) followed by (0, 2) on a force of zero makes (1, 2).
        if (!m_softCollisionDisabled && mover)
            mover->setForce(mover->getForce() + Vec2d(push->m_forceX, push->m_forceY));
        break;
    }
    case PlayerEventRow_CheckPedestalSupport:
        processCheckPedestalSupport(static_cast<Bor_EventCheckPedestalSupport*>(event));
        break;
    case PlayerEventRow_QueryPedestalInfo:
        processQueryPedestalInfo(static_cast<Bor_EventQueryPedestalInfo*>(event));
        break;
    case PlayerEventRow_ReleasePedestal:
        processReleasePedestal(static_cast<Bor_EventReleasePedestal*>(event));
        break;
    case PlayerEventRow_QueryPaintTrail:
        // True in just these three states, judged by the state the hero had when the query
        // arrived.
        static_cast<Bor_EventQueryPaintTrail*>(event)->m_value =
            (current == &m_stateIdle || current == &m_stateJump || current == &m_stateHelicopter) ? 1 : 0;
        break;
    case PlayerEventRow_ScaleFunnelTrigger:
        processScaleFunnelTrigger(static_cast<Bor_EventScaleFunnelTrigger*>(event));
        break;
    case PlayerEventRow_AINetworkWaypoint:
        processAINetworkWaypointEvent(static_cast<Bor_EventAINetworkWaypoint*>(event));
        break;
    case PlayerEventRow_SnapDance:
        // A release cancels a dance asked for and not yet begun: taken
        // after it, the dance would hold the hero with nothing left to end
        // it. Outside the dance there is nothing else to release; in it,
        // the dance state ends itself.
        m_pendingSnapDanceSet = static_cast<Bor_EventSnapDance*>(event)->m_dance ? 1u : 0u;
        break;
    case PlayerEventRow_ReturnTeeth:
        m_pendingReturnTeeth = *static_cast<Bor_EventReturnTeeth*>(event);
        m_pendingReturnTeethSet = 1;
        break;
    case PlayerEventRow_PlayAnimState:
        m_pendingPlayAnimState = *static_cast<Bor_EventPlayAnimState*>(event);
        m_pendingPlayAnimStateSet = 1;
        break;
    case PlayerEventRow_MoveOnPolylineFromNautilus:
        // The distance is ignored while the hero slides on a wall, and when he has no mover.
        if (m_stance != Stance_WallSlide && mover)
            mover->advanceDistance(static_cast<Bor_MoveOnPolylineFromNautilus*>(event)->m_advanceDistance);
        break;
    case PlayerEventRow_TriggerStartTimeAttack:
        // Without an actor there is nobody to send the events to, and the effect is skipped too.
        // The effect is played both for a start and for a stop.
        if (m_actor) {
            heroTimeAttackEvents(m_actor, static_cast<Bor_EventTriggerStartTimeAttack*>(event)->m_start != 0);
            if (FXControllerComponent* fx = getFxController())
                fx->playFX(timeAttackFx());
        }
        break;
    // Both names are listed, and there is no default, so that a compiler that checks switches over
    // enums can point out a row left without a case.
    case PlayerEventRow_None:
    case PlayerEventRow_Count:
        break;
    }
    // Asked for again because the case above may have changed the state: the event goes to the
    // state now current, not to the one held in current. This also means a newly entered state
    // sees the event that caused it.
    if (PlayerControllerState* state = getCurrentState())
        state->onEvent(event);
    for (Bor_PowerUpDisplay* display : m_displays)
        display->onEvent(event);
    // False even when a row handled the event: the hero acts on events but does not claim them, so
    // the return value does not tell whether anything was done.
    return false;
}

void Bor_PlayerControllerComponent::processPlayerIndexChange(EventPlayerIndexChange* event) {
    // Runs first, so that the index read below is the one the base class leaves after the change.
    Bor_BasicPlayerControllerComponent::processPlayerIndexChange(event);
    for (Bor_PowerUpDisplay* display : m_displays)
        display->setPlayerIndex(getPlayerIndex());
    // Listening follows the player: it starts when the hero has a player and an active actor, and
    // ends when he has none. The m_listenerRegistered tests keep a repeated change from adding or
    // removing the listener twice. Ending does not ask for an actor, so it also works once the
    // actor is gone.
    if (getPlayerIndex() != NoPlayer && !m_listenerRegistered && m_actor && m_actor->isActive())
        addListener();
    else if (getPlayerIndex() == NoPlayer && m_listenerRegistered)
        removeListener();
}

// --- the pending events ----------------------------------------------------------

void Bor_PlayerControllerComponent::processPendingEvents() {
    Bor_GameManager* game = Bor_GameManager::get();
    ZOK_ASSERT_MSG(game, "the game's hook object makes the game manager");
    const PlayerControllerState* current = getCurrentState();
    if (m_pendingPunchSet) {
        // The flag is cleared before the work here and in most blocks below, so a request raised
        // while this one is being handled is kept for the next call and not wiped out.
        m_pendingPunchSet = 0;
        receivePunch(&m_pendingPunch);
        return;
    }
    if (m_pendingHandsCaught) {
        m_pendingHandsCaught = 0;
        // A hero who is already caught is not caught again, but the request still uses up this
        // call.
        if (current != &m_stateCaught) {
            disablePlayer(1);
            changeState(&m_stateCaught);
        }
        return;
    }
    if (m_pendingHandsRelease) {
        m_pendingHandsRelease = 0;
        // Control comes back whatever the state is, while the return to idle is made only from the
        // caught state, so that a late release does not break off some other state.
        disablePlayer(0);
        if (current == &m_stateCaught)
            setIdleState();
        return;
    }
    if (m_pendingCaughtInPipe) {
        m_pendingCaughtInPipe = 0;
        if (current != &m_stateCaughtInPipe)
            changeState(&m_stateCaughtInPipe);
        return;
    }
    if (m_pendingEnterDoorSet) {
        m_pendingEnterDoorSet = 0;
        // Needs both the game manager and an actor. If either is missing the request is dropped,
        // since its flag is already cleared.
        if (game && m_actor)
            game->onHiddenAreaReached(m_pendingEnterDoor.getSender(), ObjectRef(m_pendingEnterDoor.m_door),
                                      m_actor->getRef());
        return;
    }
    if (m_pendingChangePageSet) {
        m_pendingChangePageSet = 0;
        const CinematicManager* cinematics = CinematicManager::instance();
        ZOK_ASSERT_MSG(cinematics, "GameInterfaceManagers::create makes the cinematic manager");
        // While the restore after a death or a cinematic is playing, the page change is dropped,
        // not put off: the flag is already 0, so the trigger has to send it again. A result of 0
        // or more from isPlayingSeq counts as playing.
        if (!game || !m_actor || game->isPlayingSeq(&game->m_seqRestoreDeath) >= 0 ||
            (cinematics && cinematics->isPlaying()))
            return;
        // The door's own change-page effect rule comes with the door's
        // change-page component; without one the hero plays none.
        const Bor_EventTriggerChangePage& page = m_pendingChangePage;
        game->triggerChangePageSequence(page.m_enterPoint, page.m_exitPoint, page.m_finalPoint, page.m_direction,
                                        m_actor->getRef(), ActorRef(page.getSender()), page.m_destinationDoor,
                                        page.m_sourceDoor, page.m_speed, page.m_activateCheckpoint, page.m_flag);
        return;
    }
    if (m_pendingStargateSet) {
        m_pendingStargateSet = 0;
        if (game)
            game->triggerStargateSequence(m_pendingStargate.getSender(), m_pendingStargate.m_startPos,
                                          m_pendingStargate.m_speed);
        return;
    }
    if (m_pendingScaleDoorSet) {
        m_pendingScaleDoorSet = 0;
        // The power-up is tested when the request is carried out, not when the trigger was sent,
        // so one gained or lost in between counts.
        if (game && m_actor && isPowerUpEnabled(shrinkPowerUp()))
            game->triggerScaleDoorSequence(ActorRef(m_pendingScaleDoor.getSender()), ActorRef(m_actor),
                                           m_pendingScaleDoor.m_scale, m_pendingScaleDoor.m_value0,
                                           m_pendingScaleDoor.m_position);
        return;
    }
    if (m_pendingScaleTunnelSet) {
        m_pendingScaleTunnelSet = 0;
        if (m_actor && isPowerUpEnabled(shrinkPowerUp())) {
            // Starts from the initial scale and not the current one, so repeated tunnel events do
            // not shrink the hero further each time.
            const f32 i = m_actor->getWorldInitialScale().y;
            // Blends from the initial scale to the tunnel's share of it. With an initial scale of
            // 2, a tunnel scale of 0.5 and a ratio of 0.25, the target is 1 and the result 2 + (1
            // - 2) * 0.25 = 1.75. A ratio of 0 gives the initial scale and 1 the target; the ratio
            // is not clamped here.
            const f32 s = i + (i * m_pendingScaleTunnel.m_scale - i) * m_pendingScaleTunnel.m_ratio;
            m_actor->setScale(Vec2d(s, s));
        }
        return;
    }
    // Unlike the other blocks, this one leaves the flag to the method it calls. As long as the
    // flag stays set, the dance, the teeth and the animation below have to wait.
    if (m_pendingJumpToPosSet) {
        processPendingJumpToPos();
        return;
    }
    if (m_pendingSnapDanceSet) {
        m_pendingSnapDanceSet = 0;
        changeState(&m_stateSnapDance);
        return;
    }
    if (m_pendingReturnTeethSet) {
        m_pendingReturnTeethSet = 0;
        const i32 mode = m_pendingReturnTeeth.m_stage;
        // Stage 3 ends the scene. A hero who is on no edge looks for one before he goes idle, so
        // that idle begins with the search already made.
        if (mode == 3) {
            StickToPolylinePhysComponent* mover = getCharacterPhys();
            if (mover && !mover->isStuck())
                mover->forceFindStickEdge();
            setIdleState();
        } else {
            // The animation is set before the state change, so that the state begins with the new
            // one. Stage 1 takes the first animation, any other stage that comes here the second.
            m_statePlayAnim.setAnim(mode == 1 ? returnTeethAnimA() : returnTeethAnimB());
            changeState(&m_statePlayAnim);
        }
        return;
    }
    // Last in the order, so it runs only when nothing else was waiting. It needs no return, as
    // nothing follows it.
    if (m_pendingPlayAnimStateSet) {
        m_pendingPlayAnimStateSet = 0;
        m_statePlayAnim.setAnim(m_pendingPlayAnimState.m_anim);
        changeState(&m_statePlayAnim);
    }
}

// The short form for a dead hero: only a waiting punch is taken. The other requests are neither
// carried out nor cleared here.
void Bor_PlayerControllerComponent::processDeadPendingEvents() {
    if (!m_pendingPunchSet)
        return;
    m_pendingPunchSet = 0;
    receivePunch(&m_pendingPunch);
}

// Only the flags are cleared. The copied events keep their old contents, which
// processPendingEvents does not read until a new event overwrites them and raises the flag again.
void Bor_PlayerControllerComponent::resetPendingEvents() {
    m_pendingEnterDoorSet = 0;
    m_pendingChangePageSet = 0;
    m_pendingStargateSet = 0;
    m_pendingScaleDoorSet = 0;
    m_pendingScaleTunnelSet = 0;
    m_pendingJumpToPosSet = 0;
    m_pendingSnapDanceSet = 0;
    m_pendingReturnTeethSet = 0;
    m_pendingPlayAnimStateSet = 0;
    m_pendingPunchSet = 0;
}

void Bor_PlayerControllerComponent::processPowerUp(Bor_EventPowerUp* event) {
    Bor_GameManager* game = Bor_GameManager::get();
    ZOK_ASSERT_MSG(game, "the game's hook object makes the game manager");
    // The power-ups belong to the game manager, so the event is passed on with this hero's player
    // index to say whose they are. Without a manager the event has no effect here.
    if (game)
        game->getPowerUpManager().processPowerUp(event, getPlayerIndex());
}

} // namespace ZOK
