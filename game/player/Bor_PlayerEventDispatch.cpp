// The hero's events: the table that decides what each event class does,
// the queries answered at once, and the records of the events that wait for
// the hero's own frame (one carried out per frame, in a fixed priority).
#include <cmath>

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
// first.
const u32 s_heroEventRows[] = {
    BounceStim::GetClassCRCStatic(),                            // 1
    PunchStim::GetClassCRCStatic(),                             // 2
    EventQueryIsDead::GetClassCRCStatic(),                      // 3
    EventStickOnPolylineUpdate::GetClassCRCStatic(),            // 4
    EventBlockedByPolyline::GetClassCRCStatic(),                // 5
    AnimGameplayEvent::GetClassCRCStatic(),                     // 6
    EventPhysicsUpdated::GetClassCRCStatic(),                   // 7
    Bor_EventQueryIsAccrobatic::GetClassCRCStatic(),            // 8
    EventInteractionQuery::GetClassCRCStatic(),                 // 9
    EventCrushed::GetClassCRCStatic(),                          // 10
    EventDetach::GetClassCRCStatic(),                           // 11
    Bor_EventPowerUp::GetClassCRCStatic(),                      // 12
    EventQuerySnapData::GetClassCRCStatic(),                    // 13
    Bor_EventPlayLockAnim::GetClassCRCStatic(),                 // 14
    Bor_EventSwingLatch::GetClassCRCStatic(),                   // 15
    Bor_EventHangOnCharacter::GetClassCRCStatic(),              // 16
    Bor_EventQueryHangInfo::GetClassCRCStatic(),                // 17
    Bor_EventMagnetTrigger::GetClassCRCStatic(),                // 18
    EventPlayerActivationChanged::GetClassCRCStatic(),          // 19
    EventPlayerHpChanged::GetClassCRCStatic(),                  // 20
    EventRevertToLastCheckpoint::GetClassCRCStatic(),           // 21
    Bor_EventChangePage::GetClassCRCStatic(),                   // 22
    EventPlayerModeChanged::GetClassCRCStatic(),                // 23
    EventPlayerModeSet::GetClassCRCStatic(),                    // 24
    Bor_EventQueryCanBeAttacked::GetClassCRCStatic(),           // 25
    Bor_EventHangCoopJump::GetClassCRCStatic(),                 // 26
    Bor_EventQueryStanceInfo::GetClassCRCStatic(),              // 27
    Bor_EventQueryMurkelificationPosition::GetClassCRCStatic(), // 28
    Bor_EventQueryCanMurkelify::GetClassCRCStatic(),            // 29
    EventQueryBlocksHits::GetClassCRCStatic(),                  // 30
    EventQueryCanStickOrCollide::GetClassCRCStatic(),           // 31
    Bor_EventTriggerVictory::GetClassCRCStatic(),               // 32
    Bor_EventMoveToPoint::GetClassCRCStatic(),                  // 33
    Bor_EventResetMoveToPoint::GetClassCRCStatic(),             // 34
    Bor_EventQueryReachedMoveToPoint::GetClassCRCStatic(),      // 35
    EventReset::GetClassCRCStatic(),                            // 36
    EventStopPlayer::GetClassCRCStatic(),                       // 37
    EventQueryIsDisabled::GetClassCRCStatic(),                  // 38
    EventQueryIsCaught::GetClassCRCStatic(),                    // 39
    EventSequenceActorPrepare::GetClassCRCStatic(),             // 40
    EventSequenceActorActivate::GetClassCRCStatic(),            // 41
    EventSequenceActorReady::GetClassCRCStatic(),               // 42
    EventScaleChanged::GetClassCRCStatic(),                     // 43
    Bor_EventBounceToLayer::GetClassCRCStatic(),                // 44
    Bor_EventJumpToPos::GetClassCRCStatic(),                    // 45
    Bor_EventQueryAIData::GetClassCRCStatic(),                  // 46
    Bor_EventInstantKill::GetClassCRCStatic(),                  // 47
    Bor_EventHandsCaught::GetClassCRCStatic(),                  // 48
    Bor_EventHandsRelease::GetClassCRCStatic(),                 // 49
    Bor_EventCaughtInPipe::GetClassCRCStatic(),                 // 50
    Bor_EventTriggerEnterDoor::GetClassCRCStatic(),             // 51
    Bor_EventTriggerStargate::GetClassCRCStatic(),              // 52
    Bor_EventTriggerChangePage::GetClassCRCStatic(),            // 53
    Bor_EventScaleDoorTrigger::GetClassCRCStatic(),             // 54
    Bor_EventScaleTunnelTrigger::GetClassCRCStatic(),           // 55
    Bor_EventQueryIsInPedestal::GetClassCRCStatic(),            // 56
    EventQueryIsSprinting::GetClassCRCStatic(),                 // 57
    Bor_EventStargateUse::GetClassCRCStatic(),                  // 58
    Bor_EventAddSoftCollForce::GetClassCRCStatic(),             // 59
    Bor_EventCheckPedestalSupport::GetClassCRCStatic(),         // 60
    Bor_EventQueryPedestalInfo::GetClassCRCStatic(),            // 61
    Bor_EventReleasePedestal::GetClassCRCStatic(),              // 62
    Bor_EventQueryPaintTrail::GetClassCRCStatic(),              // 63
    Bor_EventScaleFunnelTrigger::GetClassCRCStatic(),           // 64
    Bor_EventAINetworkWaypoint::GetClassCRCStatic(),            // 65
    Bor_EventSnapDance::GetClassCRCStatic(),                    // 66
    Bor_EventReturnTeeth::GetClassCRCStatic(),                  // 67
    Bor_EventPlayAnimState::GetClassCRCStatic(),                // 68
    Bor_MoveOnPolylineFromNautilus::GetClassCRCStatic(),        // 69
    Bor_EventTriggerStartTimeAttack::GetClassCRCStatic(),       // 70
};
constexpr u32 s_heroEventRowCount = u32(sizeof(s_heroEventRows) / sizeof(s_heroEventRows[0]));
static_assert(s_heroEventRowCount == 70, "the hero's table has 70 rows");

// Sends the time-attack start or stop to the hero's own actor.
void heroTimeAttackEvents(Actor* actor, bool start) {
    if (start) {
        EventDetach detach;
        detach.setPolyline(ObjectRef());
        detach.setEdgeIndex(0xFFFFFFFFu);
        actor->onEvent(&detach);
    }
    EventStopPlayer stop;
    stop.setStop(start ? 1 : 0);
    actor->onEvent(&stop);
    EventTrail trail;
    trail.setColor(Color(1.f, 1.f, 1.f, 1.f));
    actor->onEvent(&trail);
    EventShow show(start ? 0.f : 1.f, start ? 0.25f : 0.f);
    actor->onEvent(&show);
}

} // namespace

const StringID& Bor_PlayerControllerComponent::changePageFx() {
    static const StringID id(Bor_PlayerInputIds::FxChangePage);
    return id;
}

const StringID& Bor_PlayerControllerComponent::timeAttackFx() {
    static const StringID id(Bor_PlayerInputIds::FxTimeAttack);
    return id;
}

const StringID& Bor_PlayerControllerComponent::returnTeethAnimA() {
    static const StringID id(Bor_PlayerInputIds::AnimReturnTeethA);
    return id;
}

const StringID& Bor_PlayerControllerComponent::returnTeethAnimB() {
    static const StringID id(Bor_PlayerInputIds::AnimReturnTeethB);
    return id;
}

const StringID& Bor_PlayerControllerComponent::shrinkPowerUp() {
    // The power-up that lets the hero through scale doors and tunnels.
    static const StringID id(Bor_PowerUpManager::ScaleDoor);
    return id;
}

namespace {

// The first row whose class the event is, subclasses included.
u32 heroScanEventRows(const Event* event) {
    for (u32 i = 0; i < s_heroEventRowCount; ++i)
        if (event->IsClassCRC(s_heroEventRows[i]))
            return i + 1;
    return 0;
}

// The row found for each class the hero met, by its class CRC: a class
// always takes the same row, so the scan runs once a class. Open
// addressing in a fixed table; a full table falls back on the scan.
struct HeroEventRowCacheEntry {
    u32 m_crc;
    u32 m_rowPlusOne; // 0: an empty slot
};
constexpr u32 s_heroEventRowCacheSize = 256;
HeroEventRowCacheEntry s_heroEventRowCache[s_heroEventRowCacheSize] = {};

} // namespace

u32 Bor_PlayerControllerComponent::findEventRow(const Event* event) {
    if (!event)
        return 0;
    const u32 crc = event->GetObjectClassCRC();
    const u32 start = (crc ^ (crc >> 16)) & (s_heroEventRowCacheSize - 1);
    for (u32 probe = 0; probe < s_heroEventRowCacheSize; ++probe) {
        HeroEventRowCacheEntry& entry = s_heroEventRowCache[(start + probe) & (s_heroEventRowCacheSize - 1)];
        if (entry.m_rowPlusOne == 0) {
            const u32 row = heroScanEventRows(event);
            entry.m_crc = crc;
            entry.m_rowPlusOne = row + 1;
            return row;
        }
        if (entry.m_crc == crc)
            return entry.m_rowPlusOne - 1;
    }
    return heroScanEventRows(event);
}

bool Bor_PlayerControllerComponent::internalOnEvent(Event* event) {
    if (Bor_BasicPlayerControllerComponent::internalOnEvent(event))
        return true;
    const u32 row = findEventRow(event);
    StickToPolylinePhysComponent* mover = getCharacterPhys();
    const PlayerControllerState* current = getCurrentState();
    switch (row) {
    case 1:
        processBounceStim(static_cast<BounceStim*>(event));
        break;
    case 2: {
        PunchStim* punch = static_cast<PunchStim*>(event);
        if (event->IsClassCRC(RehitStim::GetClassCRCStatic()))
            break;
        if (current == &m_stateDeadSoul) {
            m_stateDeadSoul.processPunch(punch);
        } else {
            m_pendingPunch = *punch;
            m_pendingPunchSet = 1;
        }
        break;
    }
    case 3:
        static_cast<EventQueryIsDead*>(event)->setIsDead(isDead() ? 1 : 0);
        break;
    case 4:
        processEventPolylineUpdate(static_cast<EventStickOnPolylineUpdate*>(event));
        break;
    case 5:
        processBlockedByPolylineEvent(static_cast<EventBlockedByPolyline*>(event));
        break;
    case 6:
        handleAnimTrackEvent(static_cast<AnimGameplayEvent*>(event));
        break;
    case 7:
        processPhysicsUpdated();
        break;
    case 8:
        if (m_acrobaticStageCount != 0)
            static_cast<Bor_EventQueryIsAccrobatic*>(event)->m_acrobatic = 1;
        break;
    case 9:
        processInteractionQuery(static_cast<EventInteractionQuery*>(event));
        break;
    case 10:
        processCrush(static_cast<EventCrushed*>(event));
        break;
    case 11:
        processDetachEvent(static_cast<EventDetach*>(event));
        break;
    case 12:
        processPowerUp(static_cast<Bor_EventPowerUp*>(event));
        break;
    case 13:
        processSnapDataQuery(static_cast<EventQuerySnapData*>(event));
        break;
    case 14: {
        const Bor_EventPlayLockAnim* lock = static_cast<Bor_EventPlayLockAnim*>(event);
        if (!lock->m_enable)
            break;
        m_lockPartner = u32(lock->m_lookRight);
        m_stateLock.setData(lock->m_value);
        if (current != &m_stateLock)
            changeState(&m_stateLock);
        break;
    }
    case 15:
        processSwingLatchEvent(static_cast<Bor_EventSwingLatch*>(event));
        break;
    case 16:
        processHangOnCharacter(static_cast<Bor_EventHangOnCharacter*>(event));
        break;
    case 17:
        processQueryHangInfo(static_cast<Bor_EventQueryHangInfo*>(event));
        break;
    case 18:
        processMagnetTrigger(static_cast<Bor_EventMagnetTrigger*>(event));
        break;
    case 19:
        processPlayerActivationChanged(static_cast<EventPlayerActivationChanged*>(event));
        break;
    case 20:
        processPlayerHpChanged(static_cast<EventPlayerHpChanged*>(event));
        break;
    case 21:
        processRevertToLastCheckpoint(static_cast<EventRevertToLastCheckpoint*>(event));
        break;
    case 22:
        processChangePage(static_cast<Bor_EventChangePage*>(event));
        break;
    case 23:
        processPlayerModeChanged(static_cast<EventPlayerModeChanged*>(event));
        break;
    case 24:
        processPlayerModeSet(static_cast<EventPlayerModeSet*>(event));
        break;
    case 25:
        static_cast<Bor_EventQueryCanBeAttacked*>(event)->m_canBeAttacked = isImmune() ? 0 : 1;
        break;
    case 26:
        if (current != &m_stateHanging)
            changeState(&m_stateHanging);
        break;
    case 27: {
        Bor_EventQueryStanceInfo* query = static_cast<Bor_EventQueryStanceInfo*>(event);
        query->m_stance = i32(m_stance);
        query->m_secondStance = i32(m_hangMode);
        break;
    }
    case 28: {
        Bor_EventQueryMurkelificationPosition* query = static_cast<Bor_EventQueryMurkelificationPosition*>(event);
        const Bor_PlayerControllerComponent_Template* tpl = getHeroTemplate();
        if (!m_actor)
            break;
        const f32 offset = tpl ? tpl->m_murkelificationOffset : 0.f;
        const f32 angle = m_actor->getAngle();
        // The unit up vector (0, 1) turned by the actor's angle.
        const Vec2d up(-std::sin(angle), std::cos(angle));
        const Vec3d& pos = m_actor->getPos();
        query->m_position = Vec3d(pos.x + up.x * offset, pos.y + up.y * offset, pos.z);
        break;
    }
    case 29:
        static_cast<Bor_EventQueryCanMurkelify*>(event)->m_canMurkelify = 0;
        break;
    case 30:
        static_cast<EventQueryBlocksHits*>(event)->setBlocks(0);
        break;
    case 31: {
        EventQueryCanStickOrCollide* query = static_cast<EventQueryCanStickOrCollide*>(event);
        query->setMayStick(0);
        query->setMayCollide(0);
        const Actor* asker = AIUtils::getActor(event->getSender());
        const StickToPolylinePhysComponent* theirs =
            asker ? asker->GetComponent<StickToPolylinePhysComponent>() : nullptr;
        const FactionManager* factions = FactionManager::instance();
        if (theirs && !theirs->isStuck() && factions &&
            (factions->getInteractions(getFaction(), AIUtils::getFaction(asker)) & 0x8u)) {
            query->setMayStick(1);
            query->setMayCollide(1);
        }
        break;
    }
    case 32:
        processTriggerVictory(static_cast<Bor_EventTriggerVictory*>(event));
        break;
    case 33:
        setMoveToPoint(static_cast<Bor_EventMoveToPoint*>(event)->m_point, 0.5f);
        break;
    case 34:
        resetMoveToPoint();
        break;
    case 35:
        static_cast<Bor_EventQueryReachedMoveToPoint*>(event)->m_reached = m_moveToPointReached ? 1 : 0;
        break;
    case 36:
        processReset();
        break;
    case 37:
        disablePlayer(static_cast<EventStopPlayer*>(event)->getStop());
        break;
    case 38:
        static_cast<EventQueryIsDisabled*>(event)->m_disabled = m_playerDisabled ? 1 : 0;
        break;
    case 39:
        static_cast<EventQueryIsCaught*>(event)->m_caught = current == &m_stateCaught ? 1 : 0;
        break;
    case 40:
        processSequenceActorPrepare(static_cast<EventSequenceActorPrepare*>(event));
        break;
    case 41:
        processSequenceActorActivate(static_cast<EventSequenceActorActivate*>(event));
        break;
    case 42:
        processSequenceActorReady(static_cast<EventSequenceActorReady*>(event));
        break;
    case 43:
        processScaleChanged();
        break;
    case 44:
        processBounceToLayer(static_cast<Bor_EventBounceToLayer*>(event));
        break;
    case 45:
        processJumpToPos(static_cast<Bor_EventJumpToPos*>(event));
        break;
    case 46:
        processQueryAIData(static_cast<Bor_EventQueryAIData*>(event));
        break;
    case 47:
        m_instantKillRequest = 1;
        break;
    case 48:
        m_pendingHandsCaught = 1;
        m_handsActor = event->getSender();
        break;
    case 49:
        m_pendingHandsRelease = 1;
        m_handsActor = event->getSender();
        break;
    case 50: {
        Bor_EventCaughtInPipe* pipe = static_cast<Bor_EventCaughtInPipe*>(event);
        if (!pipe->m_caught)
            break;
        const bool enter = current != &m_stateCaughtInPipe;
        pipe->m_alreadyInPipe = enter ? 1 : 0;
        m_pendingCaughtInPipe = enter ? 1u : 0u;
        m_pipeActor = event->getSender();
        break;
    }
    case 51:
        m_pendingEnterDoor = *static_cast<Bor_EventTriggerEnterDoor*>(event);
        m_pendingEnterDoorSet = 1;
        break;
    case 52:
        m_pendingStargate = *static_cast<Bor_EventTriggerStargate*>(event);
        m_pendingStargateSet = 1;
        break;
    case 53:
        m_pendingChangePage = *static_cast<Bor_EventTriggerChangePage*>(event);
        m_pendingChangePageSet = 1;
        break;
    case 54:
        m_pendingScaleDoor = *static_cast<Bor_EventScaleDoorTrigger*>(event);
        m_pendingScaleDoorSet = 1;
        break;
    case 55:
        m_pendingScaleTunnel = *static_cast<Bor_EventScaleTunnelTrigger*>(event);
        m_pendingScaleTunnelSet = 1;
        break;
    case 56:
        static_cast<Bor_EventQueryIsInPedestal*>(event)->m_onPedestal = (m_moveFlags & MoveFlag_Supporting) ? 1 : 0;
        break;
    case 57:
        static_cast<EventQueryIsSprinting*>(event)->setSprinting((m_moveFlags & MoveFlag_Sprinting) ? 1 : 0);
        break;
    case 58:
        processStargateUse(static_cast<Bor_EventStargateUse*>(event));
        break;
    case 59: {
        const Bor_EventAddSoftCollForce* push = static_cast<Bor_EventAddSoftCollForce*>(event);
        if (!m_softCollisionDisabled && mover)
            mover->setForce(mover->getForce() + Vec2d(push->m_forceX, push->m_forceY));
        break;
    }
    case 60:
        processCheckPedestalSupport(static_cast<Bor_EventCheckPedestalSupport*>(event));
        break;
    case 61:
        processQueryPedestalInfo(static_cast<Bor_EventQueryPedestalInfo*>(event));
        break;
    case 62:
        processReleasePedestal(static_cast<Bor_EventReleasePedestal*>(event));
        break;
    case 63:
        static_cast<Bor_EventQueryPaintTrail*>(event)->m_value =
            (current == &m_stateIdle || current == &m_stateJump || current == &m_stateHelicopter) ? 1 : 0;
        break;
    case 64:
        processScaleFunnelTrigger(static_cast<Bor_EventScaleFunnelTrigger*>(event));
        break;
    case 65:
        processAINetworkWaypointEvent(static_cast<Bor_EventAINetworkWaypoint*>(event));
        break;
    case 66:
        if (static_cast<Bor_EventSnapDance*>(event)->m_dance)
            m_pendingSnapDanceSet = 1;
        break;
    case 67:
        m_pendingReturnTeeth = *static_cast<Bor_EventReturnTeeth*>(event);
        m_pendingReturnTeethSet = 1;
        break;
    case 68:
        m_pendingPlayAnimState = *static_cast<Bor_EventPlayAnimState*>(event);
        m_pendingPlayAnimStateSet = 1;
        break;
    case 69:
        if (m_stance != Stance_WallSlide && mover)
            mover->advanceDistance(static_cast<Bor_MoveOnPolylineFromNautilus*>(event)->m_advanceDistance);
        break;
    case 70:
        if (m_actor) {
            heroTimeAttackEvents(m_actor, static_cast<Bor_EventTriggerStartTimeAttack*>(event)->m_start != 0);
            if (FXControllerComponent* fx = getFxController())
                fx->playFX(timeAttackFx());
        }
        break;
    default:
        break;
    }
    if (PlayerControllerState* state = getCurrentState())
        state->onEvent(event);
    for (Bor_PowerUpDisplay* display : m_displays)
        display->onEvent(event);
    return false;
}

// --- the pending events ----------------------------------------------------------

void Bor_PlayerControllerComponent::processPendingEvents() {
    Bor_GameManager* game = Bor_GameManager::get();
    const PlayerControllerState* current = getCurrentState();
    if (m_pendingPunchSet) {
        m_pendingPunchSet = 0;
        receivePunch(&m_pendingPunch);
        return;
    }
    if (m_pendingHandsCaught) {
        m_pendingHandsCaught = 0;
        if (current != &m_stateCaught) {
            disablePlayer(1);
            changeState(&m_stateCaught);
        }
        return;
    }
    if (m_pendingHandsRelease) {
        m_pendingHandsRelease = 0;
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
        if (game && m_actor)
            game->onHiddenAreaReached(m_pendingEnterDoor.getSender(), ObjectRef(m_pendingEnterDoor.m_door),
                                      m_actor->getRef());
        return;
    }
    if (m_pendingChangePageSet) {
        m_pendingChangePageSet = 0;
        const CinematicManager* cinematics = CinematicManager::instance();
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
        if (game && m_actor && isPowerUpEnabled(shrinkPowerUp()))
            game->triggerScaleDoorSequence(ActorRef(m_pendingScaleDoor.getSender()), ActorRef(m_actor),
                                           m_pendingScaleDoor.m_scale, m_pendingScaleDoor.m_value0,
                                           m_pendingScaleDoor.m_position);
        return;
    }
    if (m_pendingScaleTunnelSet) {
        m_pendingScaleTunnelSet = 0;
        if (m_actor && isPowerUpEnabled(shrinkPowerUp())) {
            const f32 i = m_actor->getWorldInitialScale().y;
            const f32 s = i + (i * m_pendingScaleTunnel.m_scale - i) * m_pendingScaleTunnel.m_ratio;
            m_actor->setScale(Vec2d(s, s));
        }
        return;
    }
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
        if (mode == 3) {
            StickToPolylinePhysComponent* mover = getCharacterPhys();
            if (mover && !mover->isStuck())
                mover->forceFindStickEdge();
            setIdleState();
        } else {
            m_statePlayAnim.setAnim(mode == 1 ? returnTeethAnimA() : returnTeethAnimB());
            changeState(&m_statePlayAnim);
        }
        return;
    }
    if (m_pendingPlayAnimStateSet) {
        m_pendingPlayAnimStateSet = 0;
        m_statePlayAnim.setAnim(m_pendingPlayAnimState.m_anim);
        changeState(&m_statePlayAnim);
    }
}

void Bor_PlayerControllerComponent::processDeadPendingEvents() {
    if (!m_pendingPunchSet)
        return;
    m_pendingPunchSet = 0;
    receivePunch(&m_pendingPunch);
}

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

} // namespace ZOK
