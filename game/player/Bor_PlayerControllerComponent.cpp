/*
 * Drives the hero: takes input, runs the frame in a fixed order and loads the tuning record behind
 * it. Receive stores input in members, Update turns it and the pending events into state changes,
 * timers and statistics, and the frame's last step wipes the input again. The states are members
 * of the component, listed at load and entered through changeState. m_wasOnEdge and the countdown
 * timers carry facts from one frame to the next, so the place where they are written matters.
 * onActorClearComponents takes back the registrations made with the event manager, the avoidance
 * manager and the AI network.
 */
#include "game/player/Bor_PlayerControllerComponent.h"

#include <cmath>

#include "core/Assert.h"
#include "core/object/IRTTIObject.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/adapters/SystemAdapter.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/boot/Singletons.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/display/FxBankComponent.h"
#include "engine/display/SoundComponent.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/EventManager.h"
#include "engine/events/SequenceEvents.h"
#include "engine/managers/RewardManager.h"
#include "engine/physics/PhysShapes.h"
#include "engine/physics/PolyLine.h"
#include "engine/world/DepthRange.h"
#include "game/events/Bor_GameManagerEvents.h"
#include "game/events/Bor_GameplayEvents.h"
#include "game/events/Bor_MurkelEvents.h"
#include "game/events/Bor_RewardEvents.h"
#include "game/friends/Bor_AINetworkManager.h"
#include "game/manager/Bor_AvoidanceManager.h"
#include "game/manager/Bor_GameManager.h"
#include "game/manager/Bor_Player.h"
#include "game/manager/Bor_PowerUpManager.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/events/PolylineEvents.h"
#include "gameplay/gameflow/CameraSubjectComponent.h"
#include "gameplay/gameflow/CinematicManager.h"
#include "gameplay/gameflow/GameManager.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {

// --- component ---------------------------------------------------------------

namespace {

// Loading, clearing and globalEventClasses all read this one list, so an event added here is
// registered and unregistered together.
const u32 s_globalEvents[] = {
    EventPlayerActivationChanged::GetClassCRCStatic(),
    EventPlayerHpChanged::GetClassCRCStatic(),
    EventRevertToLastCheckpoint::GetClassCRCStatic(),
    Bor_EventTriggerVictory::GetClassCRCStatic(),
};

// Registered on the hero's own actor in onActorLoaded, unlike the list above, which goes to the
// event manager.
const u32 s_actorEvents[] = {
    EventReset::GetClassCRCStatic(),
    Bor_DoorTeleport::GetClassCRCStatic(),
    PunchStim::GetClassCRCStatic(),
    EventStickOnPolylineUpdate::GetClassCRCStatic(),
    AnimGameplayEvent::GetClassCRCStatic(),
    AnimPolylineEvent::GetClassCRCStatic(),
    Bor_EventQueryHitType::GetClassCRCStatic(),
    EventInteractionQuery::GetClassCRCStatic(),
    EventCrushed::GetClassCRCStatic(),
    EventDetach::GetClassCRCStatic(),
    EventQueryIsSprinting::GetClassCRCStatic(),
    Bor_EventQueryIsAccrobatic::GetClassCRCStatic(),
    Bor_EventPowerUp::GetClassCRCStatic(),
    EventQuerySnapData::GetClassCRCStatic(),
    Bor_EventPlayLockAnim::GetClassCRCStatic(),
    Bor_EventSwingLatch::GetClassCRCStatic(),
    EventBlockedByPolyline::GetClassCRCStatic(),
    Bor_EventHangOnCharacter::GetClassCRCStatic(),
    Bor_EventQueryHangInfo::GetClassCRCStatic(),
    Bor_EventMagnetTrigger::GetClassCRCStatic(),
    Bor_EventQueryCanBeAttacked::GetClassCRCStatic(),
    Bor_EventHangCoopJump::GetClassCRCStatic(),
    Bor_EventQueryStanceInfo::GetClassCRCStatic(),
    Bor_EventQueryCanMurkelify::GetClassCRCStatic(),
    Bor_EventQueryMurkelificationPosition::GetClassCRCStatic(),
    EventQueryBlocksHits::GetClassCRCStatic(),
    EventQueryCanStickOrCollide::GetClassCRCStatic(),
    BounceStim::GetClassCRCStatic(),
    Bor_EventMoveToPoint::GetClassCRCStatic(),
    Bor_EventResetMoveToPoint::GetClassCRCStatic(),
    Bor_EventQueryReachedMoveToPoint::GetClassCRCStatic(),
    EventStopPlayer::GetClassCRCStatic(),
    EventQueryIsDead::GetClassCRCStatic(),
    EventQueryIsDisabled::GetClassCRCStatic(),
    EventQueryIsCaught::GetClassCRCStatic(),
    EventSequenceActorActivate::GetClassCRCStatic(),
    EventSequenceActorPrepare::GetClassCRCStatic(),
    EventSequenceActorReady::GetClassCRCStatic(),
    EventScaleChanged::GetClassCRCStatic(),
    Bor_EventBounceToLayer::GetClassCRCStatic(),
    Bor_EventJumpToPos::GetClassCRCStatic(),
    EventPlayerModeChanged::GetClassCRCStatic(),
    EventPlayerModeSet::GetClassCRCStatic(),
    EventPhysicsUpdated::GetClassCRCStatic(),
    Bor_EventChangePage::GetClassCRCStatic(),
    Bor_EventQueryAIData::GetClassCRCStatic(),
    Bor_EventInstantKill::GetClassCRCStatic(),
    Bor_EventHandsCaught::GetClassCRCStatic(),
    Bor_EventHandsRelease::GetClassCRCStatic(),
    Bor_EventSnapDance::GetClassCRCStatic(),
    Bor_EventCaughtInPipe::GetClassCRCStatic(),
    Bor_EventTriggerEnterDoor::GetClassCRCStatic(),
    Bor_EventTriggerStargate::GetClassCRCStatic(),
    Bor_EventTriggerChangePage::GetClassCRCStatic(),
    Bor_EventPlayAnimState::GetClassCRCStatic(),
    Bor_EventScaleDoorTrigger::GetClassCRCStatic(),
    Bor_EventScaleTunnelTrigger::GetClassCRCStatic(),
    Bor_EventQueryIsInPedestal::GetClassCRCStatic(),
    Bor_EventStargateUse::GetClassCRCStatic(),
    Bor_EventAddSoftCollForce::GetClassCRCStatic(),
    Bor_EventCheckPedestalSupport::GetClassCRCStatic(),
    Bor_EventQueryPedestalInfo::GetClassCRCStatic(),
    Bor_EventReleasePedestal::GetClassCRCStatic(),
    Bor_EventQueryPaintTrail::GetClassCRCStatic(),
    Bor_EventScaleFunnelTrigger::GetClassCRCStatic(),
    Bor_EventAINetworkWaypoint::GetClassCRCStatic(),
    Bor_EventReturnTeeth::GetClassCRCStatic(),
    Bor_MoveOnPolylineFromNautilus::GetClassCRCStatic(),
    Bor_EventTriggerStartTimeAttack::GetClassCRCStatic(),
};

} // namespace

// Hands out the static array itself, with its length in count; the caller must not free it.
const u32* Bor_PlayerControllerComponent::globalEventClasses(u32& count) {
    count = u32(sizeof(s_globalEvents) / sizeof(s_globalEvents[0]));
    return s_globalEvents;
}

const u32* Bor_PlayerControllerComponent::actorEventClasses(u32& count) {
    count = u32(sizeof(s_actorEvents) / sizeof(s_actorEvents[0]));
    return s_actorEvents;
}

Bor_PlayerControllerComponent::Bor_PlayerControllerComponent() {
    // No input has this index, so the bounds test in writeAnimInput turns writes away until
    // onResourceReady has looked the inputs up.
    for (u32& index : m_animInputIndices)
        index = 0xFFFFFFFFu;
}

Bor_PlayerControllerComponent::~Bor_PlayerControllerComponent() {
    // The component owns this shape. onActorClearComponents deletes it too but clears the pointer,
    // so here it is either still owned or null, and deleting null does nothing.
    delete m_scaledStandShape;
    m_scaledStandShape = nullptr;
    // The list holds addresses of member displays, so only its storage is released; the displays
    // go with the component.
    m_displays.setCapacity(0);
    m_rewardVictims.setCapacity(0);
    m_supportedPlayers.setCapacity(0);
    m_polylineRegions.setCapacity(0);
}

const Bor_PlayerControllerComponent_Template* Bor_PlayerControllerComponent::getHeroTemplate() const {
    // The cast is done once per template: m_heroTemplateOf remembers which template the cached
    // result belongs to, and a change of m_template triggers a new cast. A failed cast is cached
    // as well, so callers must handle null.
    if (m_template != m_heroTemplateOf) {
        m_heroTemplateOf = m_template;
        m_heroTemplate = DynamicCast<Bor_PlayerControllerComponent_Template>(m_template);
    }
    return m_heroTemplate;
}

void Bor_PlayerControllerComponent::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    // The group is closed only when it was opened, which keeps opening and closing in step for the
    // serializer.
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        SerializeImpl(serializer, flags);
        serializer->CloseObjectGroup();
    }
}

// The order is fixed by what the base does halfway through: it binds the states and sets the
// player index. The states must be listed before it, while entering the idle state and
// initialising the displays, which need that index, must come after.
void Bor_PlayerControllerComponent::onActorLoaded(Pickable::HotReloadType hotReload) {
    const Bor_PlayerControllerComponent_Template* tpl = getHeroTemplate();
    // 1. The states, the caught states before the bounce to layer and the
    // jump to a position.
    PlayerControllerState* const states[] = {
        &m_stateIdle,
        &m_stateHitPrepare,
        &m_stateHitRelease,
        &m_stateJump,
        &m_stateHelicopter,
        &m_stateFalling,
        &m_stateHanging,
        &m_stateIdleToHang,
        &m_stateHangToIdle,
        &m_stateHangToJump,
        &m_stateCoopHangClimb,
        &m_stateHitReceive,
        &m_stateHitReceiveCrash,
        &m_stateClimbing,
        &m_statePunchComboMitraille,
        &m_stateWallSlide,
        &m_stateCrushedByCharacter,
        &m_stateDeadSoul,
        &m_stateRevive,
        &m_stateHangToStanding,
        &m_stateLock,
        &m_stateSnapDance,
        &m_statePlayAnim,
        &m_stateSwimIdle,
        &m_stateSwing,
        &m_stateStartLevel,
        &m_stateExitLevel,
        &m_stateDeath,
        &m_stateCaught,
        &m_stateCaughtInPipe,
        &m_stateBounceToLayer,
        &m_stateJumpToPos,
        &m_stateStargate,
        &m_stateOnPedestal,
    };
    // A second load finds the list filled and does not add the same states again.
    if (getStates().empty())
        for (PlayerControllerState* state : states)
            getStates().push_back(state);
    // 2. The displays, in the order every per-display step runs.
    if (m_displays.empty()) {
        // Must stay in the same order as the records array further down, since each display is
        // paired with its record by position.
        m_displays.push_back(&m_heartShield);
        m_displays.push_back(&m_superPunchGaugeA);
        m_displays.push_back(&m_superPunchGaugeB);
        m_displays.push_back(&m_swarmRepeller);
    }
    // 3. The game-wide events.
    ZOK_ASSERT_MSG(EventManager::instance(), "the singletons record makes the event manager");
    // The matching unregistration is in onActorClearComponents; both walk the same list.
    if (EventManager* events = EventManager::instance())
        for (u32 crc : s_globalEvents)
            events->registerEvent(crc, this);
    // 4. The base: siblings, phantom, the states bound, the player index.
    Bor_BasicPlayerControllerComponent::onActorLoaded(hotReload);
    // 5 to 7.
    resetStandPhantomShapeScaled();
    if (tpl)
        m_moveTargetMultiplier = tpl->m_moveTargetMultiplierMin;
    // Entered only now because the base has to bind the states first.
    changeState(&m_stateIdle);
    // 8. The box the camera frames the hero by, when the actor has one.
    m_cameraSubject = m_actor ? m_actor->GetComponent<CameraSubjectComponent>() : nullptr;
    // 9. The per-actor events.
    if (m_actor)
        for (u32 crc : s_actorEvents)
            m_actor->registerEvent(crc, this);
    // 10. A generator for each spawn path that is not empty.
    if (tpl && m_actor) {
        const struct {
            const Path* path;
            SpawneeGenerator* generator;
        } spawns[] = {
            {&tpl->m_deathActorPath, &m_deathSpawner},
            {&tpl->m_trailActorPath, &m_trailSpawner},
            {&tpl->m_bounceToLayerActorPath, &m_bounceToLayerSpawner},
        };
        for (const auto& spawn : spawns) {
            // An empty path leaves its generator undeclared. The trail code below therefore tests
            // both the path and the generator before it spawns.
            if (spawn.path->isEmpty())
                continue;
            // The spawner is created by whoever needs it first, so a level without such paths gets
            // none from here.
            Spawner* spawner = Spawner::instance();
            if (!spawner)
                spawner = Spawner::create();
            if (spawner)
                spawner->declareNeedsSpawnee(m_actor, spawn.generator, *spawn.path);
        }
    }
    // 11 to 14.
    processScaleChanged();
    if (tpl && getCharacterPhys())
        getCharacterPhys()->setBaseFlag(tpl->m_swimStanceMode);
    setMaxSpeedLimit(1);
    if (tpl)
        m_softCollisionScale = tpl->m_softCollisionScaleDefault;
    // 15. The displays with their records.
    if (tpl) {
        // Paired by index with m_displays: moving an entry in one list and not in the other would
        // give a display another one's settings.
        const Bor_PowerUpDisplay_Template* records[] = {&tpl->m_heartShield, &tpl->m_superPunchGaugeA,
                                                        &tpl->m_superPunchGaugeB, &tpl->m_swarmRepeller};
        for (u32 i = 0; i < m_displays.size(); ++i) {
            m_displays[i]->init(m_actor, getPlayerIndex(), records[i]);
            m_displays[i]->onActorLoaded(hotReload);
        }
    }
    // 16. The trail actor, white with its flags clear, following the hero.
    if (tpl && m_actor && !tpl->m_trailActorPath.isEmpty() && m_trailSpawner.isValid()) {
        // Spawned once at load, and kept as a reference, not a pointer, so that
        // onActorClearComponents can find out whether the trail still exists.
        if (Actor* trail = m_trailSpawner.getSpawnee(m_actor->getScene(), m_actor->getPos(), 0.f)) {
            m_trailActor = ActorRef(trail);
            trail->loadResources();
            EventTrail white;
            white.setColor(Color(1.f, 1.f, 1.f, 1.f));
            white.setStart(0);
            white.setStopAtOnce(0);
            white.setApplyColor(0);
            trail->onEvent(&white);
            m_trailNormalSize = 1;
            m_actor->getBinding()->bindChild(trail->getRef());
        }
    }
    // 17.
    if (m_actor)
        m_previousPosition = Vec2d(m_actor->getPos().x, m_actor->getPos().y);
}

void Bor_PlayerControllerComponent::onResourceReady() {
    // The count doubles as the done flag, so the lookup runs once. hasAnimInputs and
    // writeAnimInput test the same member.
    if (m_animInputsResolved != 0)
        return;
    // Set even when there is no animation component; the slots are then marked as missing and no
    // later call tries again.
    m_animInputsResolved = AnimInputCount;
    const AnimatedComponent* anim = getAnimComponent();
    for (u32 i = 0; i < AnimInputCount; ++i)
        m_animInputIndices[i] =
            anim ? u32(anim->findInputIndex(StringID(Bor_PlayerInputIds::AnimInputNames[i]))) : 0xFFFFFFFFu;
    // The sound and effect inputs by the names of their animation slots.
    const SoundComponent* sound = getSoundComponent();
    FxBankComponent* bank = getFxBankComponent();
    for (u32 k = 0; k < Bor_PlayerInputIds::SoundInputCount; ++k) {
        // Two steps: SoundInputSlots gives the animation slot for entry k, and that slot gives the
        // name. The sound, effect and animation inputs therefore share their names, but each
        // component has its own index for them.
        const StringID name(Bor_PlayerInputIds::AnimInputNames[Bor_PlayerInputIds::SoundInputSlots[k]]);
        // A missing component is recorded as -1, because these indices are signed, unlike the
        // animation ones.
        m_soundInputIndices[k] = sound ? findInputIndex(sound->getInputs(), name) : -1;
        m_fxInputIndices[k] = bank ? findInputIndex(bank->getInputs(), name) : -1;
    }
}

void Bor_PlayerControllerComponent::onCheckpointLoaded() {
    Bor_BasicPlayerControllerComponent::onCheckpointLoaded();
    if (!m_actor)
        return;
    const Bor_GameManager* game = Bor_GameManager::get();
    ZOK_ASSERT_MSG(game, "the game's hook object makes the game manager");
    const f32 factor = game ? game->getPlayersScale() : 1.f;
    // Computed from the initial scale and not from the current one, so loading checkpoints
    // repeatedly does not multiply the factor in again. An initial scale of 1 and a factor of 0.5
    // give 0.5 every time.
    m_actor->setScale(m_actor->getWorldInitialScale() * factor);
}

void Bor_PlayerControllerComponent::onActorClearComponents() {
    Bor_BasicPlayerControllerComponent::onActorClearComponents();
    ZOK_ASSERT_MSG(EventManager::instance(), "the event manager outlives the worlds' actors");
    if (EventManager* events = EventManager::instance())
        for (u32 crc : s_globalEvents)
            events->unregisterEvent(crc, this);
    // A hero cleared while active leaves no record behind in the avoidance
    // manager or the AI network.
    if (m_squadData && m_actor)
        if (Bor_AvoidanceManager* avoidance = Bor_AvoidanceManager::instance())
            avoidance->removeMember(m_actor->getRef());
    // Cleared whether or not the manager was there, so a second clearing does not try to remove
    // the member again.
    m_squadData = nullptr;
    if (m_aiNetworkRegistered && m_actor)
        if (Bor_AINetworkManager* network = Bor_AINetworkManager::instance())
            network->unregisterActor(ActorRef(m_actor->getRef()));
    m_aiNetworkRegistered = 0;
    // The hero may be cleared while still active; left in the list, the input listener would point
    // at a component that is going away.
    if (m_listenerRegistered)
        removeListener();
    // The trail is a separate actor and would otherwise stay in the scene without its hero. Going
    // through the reference skips one that is already gone.
    if (Actor* trail = m_trailActor.getActor())
        trail->requestDestruction();
    // The current state leaves as outside a switch (it stays current).
    if (PlayerControllerState* current = getCurrentState()) {
        // Comes before onExit, so the state does not take the details of the last switch for the
        // reason it is leaving now.
        forgetStateSwitch();
        current->onExit();
    }
    if (m_scaledStandShape) {
        delete m_scaledStandShape;
        m_scaledStandShape = nullptr;
    }
}

void Bor_PlayerControllerComponent::validate(int& valid) {
    // Starts as valid, then every display gets the same variable and may change it. The loop does
    // not stop early, so all of them are visited.
    valid = 1;
    for (Bor_PowerUpDisplay* display : m_displays)
        display->validate(valid);
}

// --- the frame -----------------------------------------------------------------

namespace {

// Unit vector of v, or zero when its squared length is not above 1e-10.
Vec2d normalisedOrZero(const Vec2d& v) {
    const f32 sq = v.x * v.x + v.y * v.y;
    // Written as a negated comparison so that a NaN also ends up as the zero vector. The threshold
    // corresponds to a length of 0.00001; (3, 4) has length 5 and gives (0.6, 0.8).
    if (!(sq > 1e-10f))
        return Vec2d(0.f, 0.f);
    const f32 len = std::sqrt(sq);
    return Vec2d(v.x / len, v.y / len);
}

bool isZero(const Vec2d& v) { return v.x == 0.f && v.y == 0.f; }

// The main player's index, 0 when unset.
u32 mainPlayerIndex() {
    const GameManager* game = GameManager::instance();
    ZOK_ASSERT_MSG(game, "the game's hook object makes the game manager");
    const u32 index = game ? game->getMainIndexPlayer() : 0xFFFFFFFFu;
    // All bits set means no main player has been chosen yet.
    return index == 0xFFFFFFFFu ? 0u : index;
}

// The rate of a V-shaped curve over [lo, hi]: the edge rate at and outside
// the ends, the centre rate at the centre, linear between. A range of no
// width has no inside: the edge rate.
f32 vRate(f32 value, f32 lo, f32 hi, f32 centreRate, f32 edgeRate) {
    const f32 half = (hi - lo) * 0.5f;
    // The negated test also catches a NaN width, and it keeps the division below from dividing by
    // zero.
    if (!(half > 0.f))
        return edgeRate;
    const f32 centre = lo + half;
    // The distance from the centre as a share of half the range. Over 0 to 4 with a centre rate of
    // 1 and an edge rate of 3, a value of 3 is halfway out and gives 2, while 5 lies outside and
    // gives 3.
    const f32 t = std::fabs(value - centre) / half;
    if (t >= 1.f)
        return edgeRate;
    return centreRate + (edgeRate - centreRate) * t;
}

} // namespace

// Built on the first call and shared from then on, as are the two below, so a per-frame comparison
// does not build the identifier again.
const StringID& Bor_PlayerControllerComponent::deathRegionType() {
    static const StringID id("DeathRegion");
    return id;
}

const StringID& Bor_PlayerControllerComponent::wallRunPowerUp() {
    static const StringID id("WallRunPowerUp");
    return id;
}

const StringID& Bor_PlayerControllerComponent::attackPowerUp() {
    static const StringID id("AttackPowerUp");
    return id;
}

bool Bor_PlayerControllerComponent::isAttackAllowed() const {
    // The attack power-up gates the punches only where the power-up manager
    // lists it: without such a power-up in the game's list the hero could
    // never punch.
    Bor_GameManager* game = Bor_GameManager::get();
    ZOK_ASSERT_MSG(game, "the game's hook object makes the game manager");
    if (!game)
        return false;
    const Bor_PowerUpManager& powerUps = game->getPowerUpManager();
    // This test has to come before isPowerUpEnabled, which answers false for a power-up in neither
    // list.
    if (!powerUps.isGlobal(attackPowerUp()) && !powerUps.isPerPlayer(attackPowerUp()))
        return true;
    return isPowerUpEnabled(attackPowerUp());
}

// Three parts follow each other: facts about the world are refreshed, pending events and states
// act on them, then timers, displays and statistics record the result. A paused frame leaves
// early, before cleanListener, so input received during it is still there for the next running
// frame.
void Bor_PlayerControllerComponent::Update(f32 dt) {
    const Bor_PlayerControllerComponent_Template* tpl = getHeroTemplate();
    StickToPolylinePhysComponent* mover = getCharacterPhys();
    // 1.
    if (m_forceFindStickEdgeRequest) {
        if (mover)
            mover->forceFindStickEdge();
        // A request is served once and dropped even when there is no mover to serve it.
        m_forceFindStickEdgeRequest = 0;
    }
    // 2.
    if (m_actor)
        m_actor->setWorldInitialPos(m_actor->getPos());
    // These two last a single frame and are reset ahead of the pause test, so a paused frame does
    // not show old values.
    m_blockedThisFrame = ObjectRef();
    m_frameAppliedForce = Vec2d(0.f, 0.f);
    updatePhantom();
    // 3. A paused frame.
    if (dt == 0.f || !m_actor || !tpl)
        return;
    // 4, 5.
    if (m_instantKillRequest) {
        processInstantKill();
        m_instantKillRequest = 0;
    }
    // A direction other than zero is itself the sign that a check is waiting; resetBounce sets it
    // back to zero.
    if (!isZero(m_bounceEdgeCheckDir))
        checkBounceEdge();
    // 6. Edge bookkeeping.
    const bool stuck = mover && mover->isStuck();
    // Compares contact at the end of the last frame with contact now: staying, leaving and landing
    // each have their branch, and being airborne both times needs nothing.
    if (m_wasOnEdge && stuck) {
        const Vec2d side(-m_currentGravityDir.y, m_currentGravityDir.x);
        const Vec2d& v = mover->getSpeed();
        // Only the speed across gravity counts. With gravity (0, -1) and speed (1, -3) the
        // sideways part is 1, which is slow for a threshold of 2 even though the hero moves faster
        // overall.
        m_groundSlow = std::fabs(side.x * v.x + side.y * v.y) <= tpl->m_groundSlowSpeed ? 1u : 0u;
    } else if (m_wasOnEdge && !stuck) {
        // The reward manager's airborne record of the main player comes with
        // the statistics; the late jump of a hit release starts here.
        if (getCurrentState() == &m_stateHitRelease || getCurrentState() == &m_statePunchComboMitraille)
            m_lateJumpTimer = tpl->m_hitReleaseTakeOffTime;
    } else if (!m_wasOnEdge && stuck) {
        // Landing effects depend on what was landed on, so they need both the polyline and its
        // edge.
        const PolyLine* polyline = mover->getStickedPolyline();
        const PolyLineEdge* edge = mover->getStickedEdge();
        if (polyline && edge)
            startLandFx(edge->getGameMaterial());
        // The list starts over with each landing, so it covers one stay in the air.
        if (!m_rewardVictims.empty())
            m_rewardVictims.clear();
    }
    // 7, 8. The regions at the hero's position, kept in their capacity.
    updateBaseInfo(dt);
    const Vec3d& pos = m_actor->getPos();
    AIUtils::PolylineRegionList regions;
    AIUtils::getPolylineRegions(DepthRange(pos.z), Vec2d(pos.x, pos.y), regions);
    // Emptied before the capacity is checked, so growing has no old entries to carry over, and a
    // list that is already large enough allocates nothing.
    m_polylineRegions.clear();
    if (m_polylineRegions.capacity() < regions.size())
        m_polylineRegions.reserve(regions.size());
    // Must be complete before the death test further down, since isInDeadRegion searches this
    // list.
    for (const AIUtils::PolylineRegionData& region : regions)
        m_polylineRegions.push_back({region.m_polyline, region.m_regionType});
    // 9. Wind.
    m_windForces.clear();
    ZOK_ASSERT_MSG(PhysWorld::instance(), "the singletons record makes the physics world");
    if (PhysWorld* world = PhysWorld::instance())
        world->getWindForces(Vec2d(pos.x, pos.y), mover ? mover->getSpeed() : Vec2d(0.f, 0.f), pos.z, m_windForces);
    // 10, 11.
    updateMoodZone();
    updateRegionCurrent(dt);
    updateActionPose(dt);
    if (mover) {
        m_currentGravity = mover->getCurrentGravity();
        // The copy that wall sticking and climbing work from. It has length one, or is zero when
        // there is no usable gravity; the edge bookkeeping above still ran with the direction held
        // before this refresh.
        m_currentGravityDir = normalisedOrZero(mover->getCurrentGravityDir());
    }
    // 12.
    if (!isDead()) {
        bool died = false;
        // At most one of these three happens in a frame: a death region comes before a swing
        // latch, and a latch before the pending events.
        if (isInDeadRegion()) {
            triggerDeath(DeathType_Instant);
            died = true;
        } else if (m_swingLatchActor.isValid() && getCurrentState() != &m_stateSwing) {
            // The second half of the test matters: the latch stays valid during the swing, and
            // without it the state would be entered again every frame.
            changeState(&m_stateSwing);
        } else {
            processPendingEvents();
        }
        if (!died) {
            const AnimatedComponent* anim = getAnimComponent();
            // Skipped after a death in this same frame, so the speed at that moment is left as
            // triggerDeath left it.
            if (anim && anim->isMagicBoxLocked() && mover)
                mover->resetWorldSpeed();
        }
    } else {
        processDeadPendingEvents();
    }
    // 13 to 15.
    resetPendingEvents();
    if (m_moveFlags & MoveFlag_Supporting)
        UpdateSupport(dt);
    if (m_pedestalActor.isValid())
        UpdateSupported(dt);
    m_softCollisionPairs = 0;
    // Comes after the events, so a state they entered gets its first update in this same frame,
    // provided the player is not disabled.
    updateStates(dt);
    // 16.
    updateMoveCursor(dt);
    updateFx(dt);
    updateTimers(dt);
    updateAccrobaticStage(dt);
    updateSquadData(dt);
    updateIdleTimer(dt, 0);
    updateGravityMode(dt);
    updateCameraLimiter(dt);
    // 17.
    m_wasOnEdge = (mover && mover->isStuck()) ? 1u : 0u;
    m_blockedSpeed = Vec2d(0.f, 0.f);
    // Contact after this frame's movement allows wall running again. This is also the value the
    // next frame compares with to notice landing and leaving.
    if (m_wasOnEdge) {
        m_wallRunBlocked = 0;
        // In a wall slide the hero touches an edge too, but that does not give him the air hit
        // back.
        if (m_stance != Stance_WallSlide)
            m_airHitLock = 0;
    }
    // 18. The power-ups, then the displays in their order.
    Bor_GameManager* game = Bor_GameManager::get();
    ZOK_ASSERT_MSG(game, "the game's hook object makes the game manager");
    if (game)
        game->getPowerUpManager().update(dt);
    for (Bor_PowerUpDisplay* display : m_displays)
        display->update(dt);
    // 19. The main player's distances.
    const bool mainPlayer = getPlayerIndex() == mainPlayerIndex();
    const Vec2d here(m_actor->getPos().x, m_actor->getPos().y);
    // Being carried or pushed without sideways input adds no distance, and players other than the
    // main one are not measured.
    if (mainPlayer && m_moveInput.x != 0.f) {
        RewardManager* rewards = RewardManager::instance();
        ZOK_ASSERT_MSG(rewards, "the singletons record makes the reward manager");
        // A straight line from last frame's position to this one, taken after all movement: a step
        // of (3, 4) counts as 5.
        const Vec2d d = here - m_previousPosition;
        const f32 distance = std::sqrt(d.x * d.x + d.y * d.y);
        // Sprinting counts only in the idle state and swimming only in the swim idle state, so
        // ground covered in jumps, hits or slides is left out.
        if (rewards && (m_moveFlags & MoveFlag_Sprinting) && getCurrentState() == &m_stateIdle)
            rewards->Action_New(12, getPlayerIndex(), distance);
        else if (rewards && m_stance == Stance_Swim && getCurrentState() == &m_stateSwimIdle)
            rewards->Action_New(13, getPlayerIndex(), distance);
    }
    // 20, 21.
    m_previousPosition = here;
    // Cleared only after updateStates has read it there: a player switched on in this frame cannot
    // give up in the same frame.
    m_activationChangedThisFrame = 0;
    updateIceCompensate();
    if (!isDead()) {
        if (isZero(m_moveInput)) {
            // The flag makes both directions act once per change. When restoreSoftCollision
            // refuses because of a page change it leaves the flag set, so the restore is tried
            // again on the next frame without input.
            if (m_softCollisionDisabled)
                restoreSoftCollision();
        } else if (!m_softCollisionDisabled) {
            disableSoftCollision();
        }
    }
    // 22, 23. The first move and the sprint measure of the player's record.
    Bor_Player* record = game ? game->getBorPlayer(getPlayerIndex()) : nullptr;
    if (m_firstMoveCheckPending && mainPlayer && !m_playerDisabled && !m_moveToPointActive) {
        const bool sprintInput = m_inputSprintHeld || m_sprintLatched;
        // Walking is recognised in two ways: the sprint input was down last frame and is up now,
        // or the hero moves sideways without it. A player who sprints from the start is therefore
        // recorded only once he lets go.
        if ((m_wasSprintInputDown && !sprintInput) || (m_moveInput.x != 0.f && !sprintInput)) {
            if (record)
                record->m_walkedInLevel = 1;
            // Cleared even without a record, so the test is over after the first match.
            m_firstMoveCheckPending = 0;
        }
        m_wasSprintInputDown = sprintInput ? 1u : 0u;
    }
    // Adds up seconds, not distance.
    if ((m_moveFlags & MoveFlag_Sprinting) && record)
        record->m_sprintMeasure += dt;
    // 24. The piranha escape statistic.
    if (m_piranhaWatch)
        m_piranhaTime += dt;
    m_piranhaBiteTimer = m_piranhaBiteTimer - dt > 0.f ? m_piranhaBiteTimer - dt : 0.f;
    if (m_piranhaPending) {
        // Reports once the measured time has reached half a second, then clears both members, so
        // one pending flag gives one report.
        if (m_piranhaTime < 0.5f) {
            m_piranhaTime += dt;
        } else {
            ZOK_ASSERT_MSG(RewardManager::instance(), "the singletons record makes the reward manager");
            if (RewardManager* rewards = RewardManager::instance())
                rewards->Action_New(16, getPlayerIndex(), 1.f);
            m_piranhaPending = 0;
            m_piranhaTime = 0.f;
        }
    }
    // 25.
    cleanListener();
}

// Input is prepared first, requests are put into buffers, and only then does the current state
// run. The sprint comes before wall sticking because that reads the sprint flag, and wall sticking
// comes before the state update because it may switch to the wall slide.
void Bor_PlayerControllerComponent::updateStates(f32 dt) {
    const Bor_PlayerControllerComponent_Template* tpl = getHeroTemplate();
    if (!tpl)
        return;
    // 1. A disabled player keeps its state, unless dying.
    if (m_playerDisabled && getCurrentState() != &m_stateDeath)
        return;
    // 2, 3. The move input and the request buffers.
    UpdateMoveInput(dt);
    // Remembers the press for a while, so a jump asked for slightly too early is not lost.
    // updateTimers counts it down: 0.2 s at 60 frames per second is about 12 frames.
    if (m_inputJumpPressed)
        m_jumpBufferTimer = tpl->m_jumpBufferTime;
    // The gate is applied when the press is stored, so a press made while punching was not allowed
    // does not come out later.
    if (m_inputAttackPressed && isAttackAllowed())
        m_hitBufferTimer = tpl->m_attackBufferTime;
    // 4. Giving up.
    if (m_inputGiveUpPressed && !m_activationChangedThisFrame && getPlayerIndex() != mainPlayerIndex()) {
        const Bor_GameManager* game = Bor_GameManager::get();
        ZOK_ASSERT_MSG(game, "the game's hook object makes the game manager");
        const CinematicManager* cinematics = CinematicManager::instance();
        ZOK_ASSERT_MSG(cinematics, "GameInterfaceManagers::create makes the cinematic manager");
        const bool blocked = game && game->isGiveUpBlocked();
        const bool cinematic = cinematics && cinematics->isPlaying();
        // The main player does not get here at all, and nobody can give up while a cinematic plays
        // or the game blocks it.
        if (!blocked && !cinematic) {
            if (getCurrentState() == &m_stateDeadSoul) {
                // A dead soul already counts as dead, so it is ended through its own state instead
                // of triggerDeath.
                m_stateDeadSoul.triggerDeath();
            } else if (!isDead() && game && game->getNumActivePlayers() >= 2) {
                // Needs at least two active players, so giving up does not take the last one out
                // of the game.
                removeAllHealth();
                triggerDeath(DeathType_Other);
            }
        }
    }
    // 5.
    if (m_pendingBounceToLayer) {
        m_pendingBounceToLayer = 0;
        // The old bounce is wiped before the switch, so no leftover of it acts during the flight
        // to the other layer.
        resetBounce();
        changeState(&m_stateBounceToLayer);
    } else if (m_stance != Stance_Swim && !isDead() && getCurrentState() != &m_stateBounceToLayer &&
               getCurrentState() != &m_stateHitReceive) {
        // Water is looked for on every frame in which the hero is not already swimming, dead,
        // bouncing to a layer or receiving a hit.
        trySwim(1);
    }
    // 6 to 8.
    updateSprint();
    updateStickOnWalls(dt);
    updateCurrentState(dt);
    updateCrouch(dt);
    // Stored after the state has acted, so on the next frame it is the speed this frame ended
    // with.
    if (const StickToPolylinePhysComponent* mover = getCharacterPhys())
        m_previousSpeed = mover->getSpeed();
}

void Bor_PlayerControllerComponent::changeState(PlayerControllerState* next) {
    Bor_BasicPlayerControllerComponent::changeState(next);
    // Any switch counts as activity, a switch into the idle state included, so idle time is
    // measured from the moment the state began.
    m_idleTimer = 0.f;
}

void Bor_PlayerControllerComponent::processInstantKill() {
    // Tests the two states and not isDead, which is also true once the hit points are gone: a hero
    // without hit points who has not reached a death state must still be sent there.
    if (getCurrentState() == &m_stateDeath || getCurrentState() == &m_stateDeadSoul)
        return;
    triggerDeath(DeathType_Instant);
}

void Bor_PlayerControllerComponent::updateSprint() {
    // 1. The latch holds 0.2 s of the system clock after the stick is let go.
    const bool stick = m_inputMoveX != 0.f || m_inputMoveY != 0.f;
    // One press is enough: the latch then lasts as long as the stick is held, and pushing the
    // stick again within the grace time keeps it alive.
    if ((m_inputSprintPressed || m_sprintLatched) && stick) {
        m_sprintLatched = 1;
        // Zero stands for no release being timed. Without this reset a second release would be
        // measured from the first one and end the latch too soon.
        m_sprintReleaseTime = 0.0;
    } else if (m_sprintLatched && !stick) {
        SystemAdapter* system = Singletons::m_this.m_systemAdapter;
        const f64 now = system ? system->getTime() : 0.0;
        // The first frame without stick only notes the time. Let go at 10.0, the latch still holds
        // at 10.15 and falls at 10.25.
        if (m_sprintReleaseTime == 0.0)
            m_sprintReleaseTime = now;
        else if (now - m_sprintReleaseTime > 0.2)
            m_sprintLatched = 0;
    }
    // 2 to 5.
    bool sprinting = false;
    if (m_stance == Stance_Stand) {
        // The timer delays a sprint, and sideways input cuts the delay short.
        if (m_sprintTimer != 0.f && m_moveInput.x != 0.f)
            m_sprintTimer = 0.f;
        const bool allowed = trySprint();
        sprinting = m_sprintTimer == 0.f && allowed;
    } else if (m_stance == Stance_Swim) {
        // In water neither trySprint nor the timer is asked; a running boost sprints even with no
        // sprint input.
        sprinting = m_swimBoostTimer > 0.f || m_inputSprintHeld || m_sprintLatched;
    }
    // Any stance other than standing and swimming ends up with no sprint here. Climbing decides
    // its own in updateClimbEdgeUpdateSprinting.
    setSprinting(sprinting ? 1 : 0);
}

void Bor_PlayerControllerComponent::updateStickOnWalls(f32 dt) {
    const Bor_PlayerControllerComponent_Template* tpl = getHeroTemplate();
    StickToPolylinePhysComponent* mover = getCharacterPhys();
    if (!tpl || !mover)
        return;
    const bool stuck = mover->isStuck();
    // 1, 2.
    const bool allowed = (m_moveFlags & MoveFlag_Sprinting) && m_stance == Stance_Stand &&
                         (stuck || m_wallRunJumpActive) && isPowerUpEnabled(wallRunPowerUp()) && !m_wallRunBlocked;
    // Refilled in full while the conditions hold, then run down, so the hero keeps hold of a wall
    // for a moment after one of them fails.
    if (allowed)
        m_wallRunTimer = tpl->m_wallRunTime;
    else
        m_wallRunTimer = m_wallRunTimer - dt > 0.f ? m_wallRunTimer - dt : 0.f;
    // 3. The mover's wall sticking, outside the wall slide.
    if (getCurrentState() != &m_stateWallSlide) {
        // Left alone during the wall slide, so these settings are not written over while that
        // state runs.
        mover->setWallRunAllowed(m_wallRunTimer != 0.f ? 1 : 0);
        mover->setWallGravity(1);
        mover->setDetachAtFallingWallCorners(1);
        mover->setWallRunDir(m_analogMoveData.m_appliedVector);
    }
    // 4.
    if (m_wallRunTimer != 0.f && stuck) {
        const PolyLineEdge* edge = mover->getStickedEdge();
        const u32 kind = edge ? mover->getEdgeOrientationType(edge->getDirection()) : 0u;
        if (kind == 1 || kind == 2) {
            // True only on the first frame of contact, since m_wasOnEdge still holds the end of
            // the last frame.
            if (!m_wasOnEdge) {
                setCrouch(0);
                const Vec2d g = m_currentGravityDir;
                const Vec2d v = mover->getSpeed();
                // The part of the speed along gravity, positive when falling: speed (2, -3) with
                // gravity (0, -1) gives 3.
                const f32 along = v.x * g.x + v.y * g.y;
                if (kind == 1 && along >= 0.f) {
                    // A moderate fall is turned round, so its speed carries the hero up the wall:
                    // (2, -3) becomes (-2, 3). A faster one becomes a wall slide.
                    if (along <= tpl->m_stickOnWallsMaxSpeed) {
                        mover->setSpeed(Vec2d(-v.x, -v.y));
                        const Vec2d d = edge->getDirection();
                        // Compares with v, the speed from before the reversal; reading it from the
                        // mover again here would flip the hero the other way.
                        m_actor->setFlipped((d.x * v.x + d.y * v.y) <= 0.f ? 1 : 0);
                        m_desiredLookDir = 0;
                    } else {
                        // The wall is handed over before the switch, so the state already knows it
                        // when it is entered.
                        m_stateWallSlide.setWallPolyline(mover->getStickedPolylineRef(), mover->getStickedEdgeIndex());
                        changeState(&m_stateWallSlide);
                        // Leaves the method, so neither the minimum speed nor the running flag is
                        // touched after the switch.
                        return;
                    }
                }
                // Read again because the branch above may just have reversed it.
                const Vec2d now = mover->getSpeed();
                // Used as a minimum speed: (0, 1) with a value of 4 becomes (0, 4). A hero with no
                // speed at all has no direction to scale and stays still.
                if (std::sqrt(now.x * now.x + now.y * now.y) < tpl->m_stickOnWallsForce)
                    mover->setSpeed(normalisedOrZero(now) * tpl->m_stickOnWallsForce);
            } else if (kind == 2 && m_moveDir == MoveDir_Down) {
                // The timer and the permission go before the release; otherwise the mover would
                // still be allowed to stick to the wall it is leaving.
                m_wallRunTimer = 0.f;
                mover->setWallRunAllowed(0);
                mover->unstick(1);
            } else {
                m_wallRunning = 1;
            }
        } else {
            m_wallRunning = 1;
        }
    }
    // 5.
    if (m_wallRunning) {
        const PlayerControllerState* s = getCurrentState();
        const bool runningState =
            s == &m_stateIdle || s == &m_stateFalling || s == &m_stateHitRelease || s == &m_stateJump;
        // A run lasts only while the direction is steady, sprint is held or latched, and the hero
        // is in one of the four states above. Losing any of these ends it in the same frame.
        if (!m_steadyDirection || !(m_inputSprintHeld || m_sprintLatched) || !runningState)
            m_wallRunning = 0;
    }
}

void Bor_PlayerControllerComponent::updateCrouch(f32 dt) {
    const Bor_PlayerControllerComponent_Template* tpl = getHeroTemplate();
    // Rolling and sliding keep the crouch even without the stick held down; ending it there would
    // stand the hero up in the middle of the move.
    if ((m_moveFlags & MoveFlag_Crouching) && !(m_moveFlags & (MoveFlag_Rolling | MoveFlag_Sliding)) &&
        (m_moveDir == MoveDir_Up || m_moveDir == MoveDir_None))
        setCrouch(0);
    // Tested again because the lines above may just have ended the crouch, in which case the count
    // starts in this frame.
    if (m_moveFlags & MoveFlag_Crouching) {
        m_crouchValueTimer = 0.f;
    } else if (tpl) {
        // Time since the last crouch, held at m_landingCrouchTime so that it stops growing.
        m_crouchValueTimer =
            m_crouchValueTimer + dt < tpl->m_landingCrouchTime ? m_crouchValueTimer + dt : tpl->m_landingCrouchTime;
    }
}

void Bor_PlayerControllerComponent::setMaxSpeedLimit(int enable) {
    const Bor_PlayerControllerComponent_Template* tpl = getHeroTemplate();
    StickToPolylinePhysComponent* mover = getCharacterPhys();
    if (!mover)
        return;
    // Asking for the limit without a template falls through to switching it off, because there are
    // no values to limit with.
    if (enable && tpl)
        mover->enableMaxSpeedClamping(tpl->m_maxSpeedClampA, tpl->m_maxSpeedClampB, tpl->m_maxSpeedClampC);
    else
        mover->disableMaxSpeed();
}

void Bor_PlayerControllerComponent::updateMoveCursor(f32 dt) {
    const Bor_PlayerControllerComponent_Template* tpl = getHeroTemplate();
    const AnimatedComponent* anim = getAnimComponent();
    const StickToPolylinePhysComponent* mover = getCharacterPhys();
    // The cursor is kept only for plain ground movement in the idle state; anything else sets it
    // back to zero, so the next walk starts from the beginning.
    if (!tpl || !mover || m_moveDir == MoveDir_None || (anim && anim->isMagicBoxLocked()) ||
        getCurrentState() != &m_stateIdle || m_uTurning) {
        m_moveCursor = 0.f;
        return;
    }
    const Vec2d& ground = mover->getGroundDir();
    // acos is defined from -1 to 1 only, and rounding can push a unit vector's component slightly
    // past that. Such a value is treated as exactly 1 or -1 instead of giving NaN.
    const f32 a = ground.x > 1.f ? 0.f : (ground.x < -1.f ? 3.14159265f : std::acos(ground.x));
    const f32 angle = std::fabs(a);
    // On ground up to the maximum angle the rate follows how much of the speed is achieved, on
    // steeper ground the slope itself. Both use the same centre and edge rates through vRate.
    const f32 rate =
        angle <= tpl->m_moveCursorMaxAngle
            ? vRate(m_achievedSpeedFactor, tpl->m_moveCursorSpeedFactorMin, tpl->m_moveCursorSpeedFactorMax,
                    tpl->m_moveCursorCentreRate, tpl->m_moveCursorEdgeRate)
            : vRate(angle, tpl->m_moveCursorAngleMin, tpl->m_moveCursorAngleMax, tpl->m_moveCursorCentreRate,
                    tpl->m_moveCursorEdgeRate);
    // A running sum, so the rate changes how fast the cursor advances and never makes it jump.
    m_moveCursor += dt * rate;
}

// --- life and death, soft collision, power-ups ---------------------------------

bool Bor_PlayerControllerComponent::isDead() const {
    const Bor_GameManager* game = Bor_GameManager::get();
    ZOK_ASSERT_MSG(game, "the game's hook object makes the game manager");
    // Having no hit points is enough, so this can be true before either death state is entered.
    // Without a player record only the states decide.
    if (const Bor_Player* record = game ? game->getBorPlayer(getPlayerIndex()) : nullptr)
        if (record->m_hitPoints == 0)
            return true;
    return getCurrentState() == &m_stateDeath || getCurrentState() == &m_stateDeadSoul;
}

bool Bor_PlayerControllerComponent::isInDeadRegion() const {
    // A player who is disabled or being moved to a point can pass through a death region unharmed.
    if (m_playerDisabled || m_moveToPointActive)
        return false;
    const StringID& death = deathRegionType();
    for (const PolylineRegion& region : m_polylineRegions)
        if (region.m_region == death)
            return true;
    return false;
}

void Bor_PlayerControllerComponent::disableSoftCollision() {
    m_softCollisionScale = 0.f;
    m_softCollisionDisabled = 1;
}

void Bor_PlayerControllerComponent::restoreSoftCollision() {
    const Bor_PlayerControllerComponent_Template* tpl = getHeroTemplate();
    // During a page change the collision stays off. m_softCollisionDisabled stays set too, which
    // is how Update knows to try again.
    if (m_changePageSoftCollisionOff || !tpl)
        return;
    m_softCollisionScale = tpl->m_softCollisionScaleDefault;
    // A wait followed by a ramp, in one timer: a delay of 0.5 and a ramp of 1 give 1.5 s, with no
    // strength for the first half second and a rise to full during the rest.
    m_softCollisionRecoveryTime = tpl->m_softCollisionRestoreDelay + tpl->m_softCollisionTime;
    // With no time configured the strength is full at once instead of waiting for updateTimers.
    m_softCollisionRecovery = m_softCollisionRecoveryTime > 0.f ? 0.f : 1.f;
    m_softCollisionDisabled = 0;
}

bool Bor_PlayerControllerComponent::isPowerUpEnabled(const StringID& id) const {
    Bor_GameManager* game = Bor_GameManager::get();
    ZOK_ASSERT_MSG(game, "the game's hook object makes the game manager");
    if (!game)
        return false;
    const Bor_PowerUpManager& powerUps = game->getPowerUpManager();
    // A global power-up has one switch for everybody, a per-player one is asked with this hero's
    // index. In neither list it counts as off.
    if (powerUps.isGlobal(id))
        return powerUps.isEnabled(id) != 0;
    if (powerUps.isPerPlayer(id))
        return powerUps.isEnabled(id, getPlayerIndex()) != 0;
    return false;
}

void Bor_PlayerControllerComponent::resetBounce() {
    m_bounceSender = ObjectRef();
    m_bounceDir = Vec2d(0.f, 0.f);
    m_bounceSpeed = Vec2d(0.f, 0.f);
    m_bounceStimPos = Vec2d(0.f, 0.f);
    m_bounceType = 0;
    m_bounceId = StringID();
    m_bounceKind = 0;
    // One, not zero: as a factor it must leave a later bounce unchanged.
    m_bounceStimFactor = 1.f;
    m_bounceHurtLevel = 0;
    // Also cancels the edge check that Update would run next, since zero means none is waiting.
    m_bounceEdgeCheckDir = Vec2d(0.f, 0.f);
    // All bits set means no level here, so 0 remains usable as a real one. The edge index below
    // uses the same convention.
    m_bounceEdgeHurtLevel = 0xFFFFFFFFu;
    m_bounceEdgePolyline = ObjectRef();
    m_bounceEdgeIndex = 0xFFFFFFFFu;
    m_bounceEdgeMaterial = StringID();
    m_bounceEdgeSpeed = Vec2d(0.f, 0.f);
}

// --- input ---------------------------------------------------------------------

void Bor_PlayerControllerComponent::Receive(u32 controller, f32 value, StringID const& action) {
    // Input for another player, a disabled actor or a blocked hero is dropped here. Values stored
    // earlier in the frame remain until cleanListener.
    if (controller != getPlayerIndex() || !m_actor || !m_actor->isEnabled() || m_inputBlocked)
        return;
    using namespace Bor_PlayerInputIds;
    static const StringID moveX(ActionMoveX), moveY(ActionMoveY);
    if (action == moveX) {
        m_inputMoveX = value;
        return;
    }
    if (action == moveY) {
        m_inputMoveY = value;
        return;
    }
    static const StringID attack(ActionAttack), attackHold(ActionAttackHold), jump(ActionJump),
        jumpHold(ActionJumpHold), whirlwing(ActionWhirlwing), whirlwingHold(ActionWhirlwingHold),
        sprintHold(ActionSprintHold), giveUp(ActionGiveUp), sprint(ActionSprint);
    // Built on each call because it refers to this hero's members; a static table would stay tied
    // to the first hero that received input. The identifiers are the same for all and are static.
    const struct {
        const StringID& id;
        u32& flag;
    } buttons[] = {
        {attack, m_inputAttackPressed},  {attackHold, m_inputAttackHeld},      {jump, m_inputJumpPressed},
        {jumpHold, m_inputJumpHeld},     {whirlwing, m_inputWhirlwingPressed}, {whirlwingHold, m_inputWhirlwingHeld},
        {sprintHold, m_inputSprintHeld}, {giveUp, m_inputGiveUpPressed},       {sprint, m_inputSprintPressed},
    };
    for (const auto& button : buttons)
        if (action == button.id) {
            // Any positive value counts as pressed: 0.3 gives 1, while 0 gives 0 and so also
            // releases.
            button.flag = value > 0.f ? 1u : 0u;
            return;
        }
}

void Bor_PlayerControllerComponent::addListener() {
    ZOK_ASSERT_MSG(GameManager::instance(), "the game's hook object makes the game manager");
    if (GameManager* game = GameManager::instance())
        game->addGamePlayInputListener(this);
    // Tells onActorClearComponents that there is a listener to remove.
    m_listenerRegistered = 1;
}

void Bor_PlayerControllerComponent::removeListener() {
    ZOK_ASSERT_MSG(GameManager::instance(), "the game's hook object makes the game manager");
    if (GameManager* game = GameManager::instance())
        game->removeInputListener(this);
    m_listenerRegistered = 0;
}

// Clears the held flags as well as the presses, so a held button stays down only if the input
// arrives again before the next update. The sprint latch is not part of this and bridges short
// gaps.
void Bor_PlayerControllerComponent::cleanListener() {
    m_inputMoveX = 0.f;
    m_inputMoveY = 0.f;
    m_inputAttackPressed = 0;
    m_inputAttackHeld = 0;
    m_inputJumpPressed = 0;
    m_inputJumpHeld = 0;
    m_inputWhirlwingPressed = 0;
    m_inputWhirlwingHeld = 0;
    m_inputSprintHeld = 0;
    m_inputGiveUpPressed = 0;
    m_inputSprintPressed = 0;
}

// --- timers --------------------------------------------------------------------

void Bor_PlayerControllerComponent::updateTimers(f32 dt) {
    f32* const countDowns[] = {
        &m_sprintTimer,       &m_climbLockTimer,      &m_hangLockTimer,      &m_jumpBufferTimer, &m_lateJumpTimer,
        &m_hitBufferTimer,    &m_bounceHitDelayTimer, &m_crouchLockTimer,    &m_bounceWaitTimer, &m_bounceRepeatTimer,
        &m_uTurnTime,         &m_crushCooldownTimer,  &m_wallSlideLockTimer, &m_immunityTimer,   &m_hitImmunityTimer,
        &m_pedestalLockTimer, &m_swimBoostTimer,      &m_wallJumpLockTimer,
    };
    // Stops at exactly zero, because other code compares these timers with zero to see whether
    // they are running: 0.01 left with a dt of 0.016 becomes 0, not -0.006.
    for (f32* t : countDowns)
        *t = *t - dt > 0.f ? *t - dt : 0.f;
    m_timeSinceJump += dt;

    m_softCollisionRecovery = 1.f;
    if (m_softCollisionRecoveryTime > 0.f) {
        const Bor_PlayerControllerComponent_Template* tpl = getHeroTemplate();
        const f32 total = tpl ? tpl->m_softCollisionTime : 0.f;
        // Zero during the delay, then rising: with a ramp of 1 s, 1.5 s left gives 0 and 0.25 s
        // left gives 0.75. Once the timer has run out, the line above this block leaves the value
        // at 1.
        m_softCollisionRecovery =
            (total > 0.f && m_softCollisionRecoveryTime < total) ? 1.f - m_softCollisionRecoveryTime / total : 0.f;
        m_softCollisionRecoveryTime -= dt;
    }

    // Handled apart from the list above because something has to happen at the end. The outer test
    // makes that happen once, on the frame the timer runs out.
    if (m_airHitTimer > 0.f) {
        m_airHitTimer -= dt;
        if (m_airHitTimer <= 0.f) {
            m_airHitTimer = 0.f;
            cancelPhysicAirHit();
        }
    }
    StickToPolylinePhysComponent* mover = getCharacterPhys();
    if (!mover || !mover->isStuck())
        m_sprintReleaseActive = 0;
    if (m_uTurning)
        m_uTurnTimer += dt;
    if (m_surfingTimer != 0.f) {
        m_surfingTimer -= dt;
        if (m_surfingTimer <= 0.f) {
            m_surfingTimer = 0.f;
            if (mover)
                mover->setSurfing(0);
            // The hold timer ends with the surf; left running, it would switch surfing off again
            // later, perhaps during a new surf.
            m_surfingHoldTimer = 0.f;
        }
    }
    // A timer and the flag that lasts the one frame it runs out on.
    auto expire = [dt](f32& timer, u32& expired) {
        // Lowered first on every call, so a flag raised last frame falls even though its timer no
        // longer runs.
        expired = 0;
        if (timer != 0.f) {
            timer -= dt;
            if (timer <= 0.f) {
                timer = 0.f;
                expired = 1;
            }
        }
    };
    expire(m_whirlwingExitTimer, m_whirlwingExitExpired);
    expire(m_airControlTimer, m_airControlExpired);
    if (m_dashHitTimer > 0.f) {
        m_timeSinceDashHit = 0.f;
        m_dashHitTimer = m_dashHitTimer - dt > 0.f ? m_dashHitTimer - dt : 0.f;
    } else {
        // Counts up from the end of a dash hit and stays at 100, so it cannot grow without limit.
        m_timeSinceDashHit = m_timeSinceDashHit + dt < 100.f ? m_timeSinceDashHit + dt : 100.f;
    }
    if (m_surfingHoldTimer > 0.f) {
        m_surfingHoldTimer -= dt;
        if (m_surfingHoldTimer <= 0.f) {
            m_surfingHoldTimer = 0.f;
            if (mover)
                mover->setSurfing(0);
        }
    }
    if (getCurrentState() == &m_stateDeadSoul)
        m_deadSoulHitTimer += dt;
}

void Bor_PlayerControllerComponent::updateIdleTimer(f32 dt, int useRawInput) {
    const StickToPolylinePhysComponent* mover = getCharacterPhys();
    const Vec2d axes(m_inputMoveX, m_inputMoveY);
    const Vec2d& analog = m_analogMoveData.m_appliedVector;
    // The raw axes or the processed stick, as the caller chooses. Update asks for the processed
    // one.
    const bool moving = useRawInput ? (axes.x != 0.f || axes.y != 0.f) : (analog.x != 0.f || analog.y != 0.f);
    // The mover's averaged world speed: how the actor really moved of late,
    // not the speed it asks for (pushing against a wall is idle).
    const bool drifting = mover && (mover->getWorldSpeedAverageH() != 0.f || mover->getWorldSpeedAverageV() != 0.f);
    // A stored attack does not count as activity while the bounce delay is holding it back; a
    // stored jump always does.
    const bool active = (m_hitBufferTimer != 0.f && m_bounceHitDelayTimer == 0.f) || m_jumpBufferTimer > 0.f ||
                        (m_moveFlags & MoveFlag_Sprinting) != 0 || moving || drifting;
    m_idleTimer = active ? 0.f : m_idleTimer + dt;
}

void Bor_PlayerControllerComponent::addAccrobaticStage() {
    ++m_acrobaticStageCount;
    const Bor_PlayerControllerComponent_Template* tpl = getHeroTemplate();
    // Each new stage gets the whole window again, so a chain lasts as long as the next move comes
    // before the window closes.
    m_acrobaticStageTimer = tpl ? tpl->m_acrobaticStageTime : 0.f;
}

void Bor_PlayerControllerComponent::updateAccrobaticStage(f32 dt) {
    // The window stands still during a jump, roll, slide or turn, so a long move does not use up
    // the time left for the next one.
    if (m_acrobaticStageTimer == 0.f || getCurrentState() == &m_stateJump ||
        (m_moveFlags & (MoveFlag_Rolling | MoveFlag_Sliding)) != 0 || m_uTurning)
        return;
    m_acrobaticStageTimer = m_acrobaticStageTimer - dt > 0.f ? m_acrobaticStageTimer - dt : 0.f;
    // The chain is lost as a whole when the window closes, not one stage at a time.
    if (m_acrobaticStageTimer == 0.f)
        m_acrobaticStageCount = 0;
}

// --- template ----------------------------------------------------------------

Bor_PlayerControllerComponent_Template::~Bor_PlayerControllerComponent_Template() {
    // The two shapes are made by SerializeObject while the template loads and belong to it.
    delete m_crouchPhantomShape;
    m_crouchPhantomShape = nullptr;
    delete m_swimPhantomShape;
    m_swimPhantomShape = nullptr;
}

ActorComponent* Bor_PlayerControllerComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_PlayerControllerComponent();
}

// Fields are passed without names, so their order here is the data format. Inserting, removing or
// swapping a line shifts every value read after it; the base's fields come first for the same
// reason.
void Bor_PlayerControllerComponent_Template::SerializeImpl(CSerializerObject* s, ESerializeFlags flags) {
    Bor_BasicPlayerControllerComponent_Template::SerializeImpl(s, flags);
    s->Serialize(nullptr, m_characterHeight);
    // Loaded for its place in the sequence: without this line the fields after it would each read
    // their neighbour's value. The other reserved fields hold their places in the same way.
    s->Serialize(nullptr, m_reservedWalk1);
    s->Serialize(nullptr, m_walkForce);
    s->Serialize(nullptr, m_stepMiniJumpForce);
    s->Serialize(nullptr, m_stepMiniJumpMaxHeight);
    s->Serialize(nullptr, m_iceCompensateForce);
    s->Serialize(nullptr, m_airForce);
    s->Serialize(nullptr, m_airForceReduced);
    s->Serialize(nullptr, m_wallJumpAirControlBlockTime);
    s->Serialize(nullptr, m_jumpAirControlBlockTime);
    s->Serialize(nullptr, m_wallJumpProbeRadius);
    s->Serialize(nullptr, m_wallJumpCornerSearchDistance);
    s->Serialize(nullptr, m_airMaxSideSpeed);
    s->Serialize(nullptr, m_airBrakeForce);
    s->Serialize(nullptr, m_jumpSetupFactor);
    s->Serialize(nullptr, m_wallRunJumpAirControlBlockTime);
    s->Serialize(nullptr, m_wallRunJumpKeepSpeedFactor);
    s->Serialize(nullptr, m_wallRunJumpSideForce);
    // Despite its name, updateStickOnWalls uses this as the lowest speed on first touching a wall.
    s->Serialize(nullptr, m_stickOnWallsForce);
    // The fall speed that separates running up a wall from sliding down it.
    s->Serialize(nullptr, m_stickOnWallsMaxSpeed);
    s->Serialize(nullptr, m_swimFrictionSpeedMin);
    s->Serialize(nullptr, m_swimFrictionSpeedMax);
    s->Serialize(nullptr, m_swimFrictionMultiplierMax);
    s->Serialize(nullptr, m_swimPlungeBrakeTime);
    s->Serialize(nullptr, m_swimPlungeBrakeFactor);
    s->Serialize(nullptr, m_swimPlungeBrakeFactorDiving);
    s->Serialize(nullptr, m_swimMaxSpeed);
    s->Serialize(nullptr, m_swimForceFactor);
    s->Serialize(nullptr, m_reservedSwim1);
    s->Serialize(nullptr, m_swimSurfaceStiffness);
    s->Serialize(nullptr, m_swimSurfaceDamping);
    s->Serialize(nullptr, m_reservedSwim2);
    s->Serialize(nullptr, m_reservedSwim3);
    s->Serialize(nullptr, m_swimSurfaceRange);
    s->Serialize(nullptr, m_swimOpenSurfaceDistance);
    s->Serialize(nullptr, m_swimJumpOutMinTimeA);
    s->Serialize(nullptr, m_swimJumpOutMinTimeB);
    s->Serialize(nullptr, m_swimRotationStiffness);
    s->Serialize(nullptr, m_swimRotationDamping);
    s->Serialize(nullptr, m_swimSprintSpeedMultiplier);
    s->Serialize(nullptr, m_swimCurveMax);
    s->Serialize(nullptr, m_swimCurveAngle);
    s->Serialize(nullptr, m_swimCurveStiffness);
    s->Serialize(nullptr, m_swimCurveDamping);
    s->Serialize(nullptr, m_swimIdleFlipDelay);
    s->Serialize(nullptr, m_swimSprintJumpMinUpSpeed);
    s->Serialize(nullptr, m_dolphinJumpGravityMultiplier);
    s->Serialize(nullptr, m_timedGravityModeDuration);
    s->Serialize(nullptr, m_timedGravityModeRotation);
    s->Serialize(nullptr, m_swimMoveRampTime);
    s->Serialize(nullptr, m_dolphinJumpSpeed);
    s->Serialize(nullptr, m_dolphinJumpWallLockTime);
    s->Serialize(nullptr, m_swimPushThreshold);
    s->Serialize(nullptr, m_swimBoostTime);
    s->Serialize(nullptr, m_moveTargetMultiplierMin);
    s->Serialize(nullptr, m_moveTargetMultiplierMax);
    s->Serialize(nullptr, m_moveRampTime);
    // How long an early jump press is remembered; the next field does the same for attacks.
    s->Serialize(nullptr, m_jumpBufferTime);
    s->Serialize(nullptr, m_attackBufferTime);
    s->Serialize(nullptr, m_bounceHitDelay);
    s->Serialize(nullptr, m_reservedMove1);
    s->Serialize(nullptr, m_hitQueueStopMargin);
    s->Serialize(nullptr, m_crushBounceSurfTime);
    // Loaded into the late jump timer when the hero leaves an edge during a hit, which leaves him
    // this long to jump.
    s->Serialize(nullptr, m_hitReleaseTakeOffTime);
    s->Serialize(nullptr, m_jumpForce);
    s->Serialize(nullptr, m_reservedJump1);
    s->Serialize(nullptr, m_climbJumpMoveScale);
    s->Serialize(nullptr, m_climbJumpStillScale);
    s->Serialize(nullptr, m_climbJumpSidePush);
    s->Serialize(nullptr, m_climbJumpAltMoveScale);
    s->Serialize(nullptr, m_climbJumpAltStillScale);
    s->Serialize(nullptr, m_climbJumpAltSidePush);
    s->Serialize(nullptr, m_hangJumpMoveScale);
    s->Serialize(nullptr, m_hangJumpStillScale);
    s->Serialize(nullptr, m_hangJumpBackPush);
    s->Serialize(nullptr, m_rollJumpMoveScale);
    s->Serialize(nullptr, m_rollJumpStillScale);
    s->Serialize(nullptr, m_rollJumpSidePush);
    s->Serialize(nullptr, m_crouchJumpMoveScale);
    s->Serialize(nullptr, m_crouchJumpStillScale);
    s->Serialize(nullptr, m_crouchJumpSidePush);
    s->Serialize(nullptr, m_reservedIdleJump1);
    s->Serialize(nullptr, m_reservedIdleJump2);
    s->Serialize(nullptr, m_reservedIdleJump3);
    s->Serialize(nullptr, m_supportJumpMoveScale);
    s->Serialize(nullptr, m_supportJumpStillScale);
    s->Serialize(nullptr, m_supportJumpSidePush);
    s->Serialize(nullptr, m_pedestalJumpMoveScale);
    s->Serialize(nullptr, m_pedestalJumpStillScale);
    s->Serialize(nullptr, m_pedestalJumpSidePush);
    s->Serialize(nullptr, m_jumpMinTime);
    s->Serialize(nullptr, m_jumpUpdateValue);
    s->Serialize(nullptr, m_airImpulseMinUpSpeed);
    s->Serialize(nullptr, m_airImpulseMaxUpSpeed);
    s->Serialize(nullptr, m_airImpulseForceAtMin);
    s->Serialize(nullptr, m_airImpulseForceAtMax);
    s->Serialize(nullptr, m_walkMaxSpeed);
    s->Serialize(nullptr, m_achievedSpeedFactorRest);
    s->Serialize(nullptr, m_achievedSpeedStiffness);
    s->Serialize(nullptr, m_achievedSpeedDamping);
    s->Serialize(nullptr, m_efficiencyAngleMin);
    s->Serialize(nullptr, m_efficiencyAngleMax);
    s->Serialize(nullptr, m_efficiencyAtAngleMin);
    s->Serialize(nullptr, m_efficiencyAtAngleMax);
    s->Serialize(nullptr, m_cornerPoseDistance);
    s->Serialize(nullptr, m_hangEdgeMaxAngle);
    s->Serialize(nullptr, m_hangProbeRadius);
    s->Serialize(nullptr, m_unhangCornerMaxSpeed);
    s->Serialize(nullptr, m_hangPosCheckOffset);
    s->Serialize(nullptr, m_hangCoopCollisionSize);
    s->Serialize(nullptr, m_hangPartnerGrabDistance);
    s->Serialize(nullptr, m_hangGrabBoxHalfSize);
    s->Serialize(nullptr, m_hangCheckBoxExtentA);
    s->Serialize(nullptr, m_hangCheckBoxExtentB);
    s->Serialize(nullptr, m_hangGrabBoxCenter);
    s->Serialize(nullptr, m_hangMaxUpSpeed);
    s->Serialize(nullptr, m_rehangDelay);
    s->Serialize(nullptr, m_whirlwingSideForce);
    s->Serialize(nullptr, m_whirlwingUnstickThreshold);
    s->Serialize(nullptr, m_whirlwingMaxSideSpeed);
    s->Serialize(nullptr, m_whirlwingAirDrag);
    s->Serialize(nullptr, m_whirlwingOverSpeedBrake);
    s->Serialize(nullptr, m_whirlwingUpWindAngle);
    s->Serialize(nullptr, m_whirlwingUpWindFactor);
    s->Serialize(nullptr, m_whirlwingSideWindAngle);
    s->Serialize(nullptr, m_whirlwingSideWindSpeedFactor);
    s->Serialize(nullptr, m_whirlwingReleaseGraceTime);
    s->Serialize(nullptr, m_whirlwingWindMaxUpSpeed);
    s->Serialize(nullptr, m_whirlwingMaxFallSpeed);
    s->Serialize(nullptr, m_whirlwingGravityMultiplier);
    s->Serialize(nullptr, m_whirlwingExitTime);
    s->Serialize(nullptr, m_whirlwingLiftTime);
    s->Serialize(nullptr, m_whirlwingLiftFactor);
    s->Serialize(nullptr, m_airHitTime);
    s->Serialize(nullptr, m_reservedAirHit1);
    s->Serialize(nullptr, m_reservedAirHit2);
    s->Serialize(nullptr, m_reservedAirHit3);
    s->Serialize(nullptr, m_airHitSpeedMultiplier);
    s->Serialize(nullptr, m_airHitSpeedMultiplierReduced);
    s->Serialize(nullptr, m_airHitGravityMultiplier);
    s->Serialize(nullptr, m_reservedAirHit4);
    s->Serialize(nullptr, m_actionPoseTime);
    s->Serialize(nullptr, m_reservedActionPose1);
    s->Serialize(nullptr, m_bounceType2Height1);
    s->Serialize(nullptr, m_bounceType2Height2);
    s->Serialize(nullptr, m_bounceType2Height3);
    s->Serialize(nullptr, m_bounceType1Height1);
    s->Serialize(nullptr, m_bounceType1Height2);
    s->Serialize(nullptr, m_bounceType1Height3);
    s->Serialize(nullptr, m_bounceType6Height1);
    s->Serialize(nullptr, m_bounceType6Height2);
    s->Serialize(nullptr, m_bounceType6Height3);
    s->Serialize(nullptr, m_bounceType3Height1);
    s->Serialize(nullptr, m_bounceType3Height2);
    s->Serialize(nullptr, m_bounceType3Height3);
    s->Serialize(nullptr, m_bounceType4Height);
    s->Serialize(nullptr, m_bounceType4HeightLarge);
    s->Serialize(nullptr, m_bounceKeepSideSpeed);
    s->Serialize(nullptr, m_bounceType2Time1);
    s->Serialize(nullptr, m_bounceType2Time2);
    s->Serialize(nullptr, m_bounceType2Time3);
    s->Serialize(nullptr, m_bounceType1Time1);
    s->Serialize(nullptr, m_bounceType1Time2);
    s->Serialize(nullptr, m_bounceType1Time3);
    s->Serialize(nullptr, m_bounceType6Time1);
    s->Serialize(nullptr, m_bounceType6Time2);
    s->Serialize(nullptr, m_bounceType6Time3);
    s->Serialize(nullptr, m_bounceType3MaxSideSpeed);
    s->Serialize(nullptr, m_bounceWaitTime);
    s->Serialize(nullptr, m_bounceStartMotionTime);
    s->Serialize(nullptr, m_bounceToLayerStartLift);
    s->Serialize(nullptr, m_bounceToLayerEndLift);
    s->Serialize(nullptr, m_bounceToLayerControlA);
    s->Serialize(nullptr, m_bounceToLayerControlB);
    s->Serialize(nullptr, m_bounceToLayerSpeed);
    s->Serialize(nullptr, m_bounceToLayerMinDuration);
    s->Serialize(nullptr, m_windTunnelSpeed0);
    s->Serialize(nullptr, m_windTunnelSpeed1);
    s->Serialize(nullptr, m_windTunnelSpeed2);
    s->Serialize(nullptr, m_climbCheckBoxExtent);
    // Has two uses: it scales climbing up a rope, and it is the speed at which the climbing
    // animation input reaches 1.
    s->Serialize(nullptr, m_climbUpSpeedFactor);
    // Applies while the climb speed is negative, the next field otherwise.
    s->Serialize(nullptr, m_climbAccelAgainst);
    s->Serialize(nullptr, m_climbAccelAlong);
    s->Serialize(nullptr, m_climbSlideMaxSpeed);
    s->Serialize(nullptr, m_climbSlideMaxSpeedSprint);
    s->Serialize(nullptr, m_climbSideSpeedFactor);
    s->Serialize(nullptr, m_reservedClimb1);
    s->Serialize(nullptr, m_climbSprintFactor);
    s->Serialize(nullptr, m_lianaSlideMaxSpeed);
    s->Serialize(nullptr, m_lianaSlideMaxSpeedSprint);
    s->Serialize(nullptr, m_climbEndJumpAirControlTime);
    // Units per second taken off each second once a rope climber has no direction; zero would let
    // him glide on without slowing.
    s->Serialize(nullptr, m_climbSlideBrake);
    s->Serialize(nullptr, m_climbGrabDistance);
    s->Serialize(nullptr, m_climbRegrabDelay);
    s->Serialize(nullptr, m_ropeSwingImpulse);
    s->Serialize(nullptr, m_ropeSwingImpulseReduced);
    s->Serialize(nullptr, m_reservedClimb2);
    s->Serialize(nullptr, m_climbMoveImpulse);
    // An angle per second, converted to radians where the climb uses it.
    s->Serialize(nullptr, m_climbUprightTurnSpeed);
    // The length of rope that must remain beyond the hold before a partner may hang on; exactly
    // this much is not enough.
    s->Serialize(nullptr, m_climbCoopMinRemaining);
    s->Serialize(nullptr, m_climbExitFallSpeed);
    s->Serialize(nullptr, m_reservedClimb3);
    s->Serialize(nullptr, m_punchFrontForceSmall);
    s->Serialize(nullptr, m_punchFrontForceMedium);
    s->Serialize(nullptr, m_punchFrontForceLarge);
    s->Serialize(nullptr, m_punchFrontFrictionSmall);
    s->Serialize(nullptr, m_punchFrontFrictionMedium);
    s->Serialize(nullptr, m_punchFrontFrictionLarge);
    s->Serialize(nullptr, m_punchUpForceSmall);
    s->Serialize(nullptr, m_punchUpForceMedium);
    s->Serialize(nullptr, m_punchUpForceLarge);
    s->Serialize(nullptr, m_punchUpGravitySmall);
    s->Serialize(nullptr, m_punchUpGravityMedium);
    s->Serialize(nullptr, m_punchUpGravityLarge);
    s->Serialize(nullptr, m_earthquakeForceSmall);
    s->Serialize(nullptr, m_earthquakeForceMedium);
    s->Serialize(nullptr, m_earthquakeForceLarge);
    s->Serialize(nullptr, m_hurtBounceUpForceSmall);
    s->Serialize(nullptr, m_hurtBounceUpForceMedium);
    s->Serialize(nullptr, m_hurtBounceUpForceLarge);
    s->Serialize(nullptr, m_hurtBounceSideForceSmall);
    s->Serialize(nullptr, m_hurtBounceSideForceMedium);
    s->Serialize(nullptr, m_hurtBounceSideForceLarge);
    s->Serialize(nullptr, m_hurtBounceFrictionSmall);
    s->Serialize(nullptr, m_hurtBounceFrictionMedium);
    s->Serialize(nullptr, m_hurtBounceFrictionLarge);
    s->Serialize(nullptr, m_hurtBounceSwimFactorSmall);
    s->Serialize(nullptr, m_hurtBounceSwimFactorMedium);
    s->Serialize(nullptr, m_hurtBounceSwimFactorLarge);
    s->Serialize(nullptr, m_hitLeaveWaterGravity);
    s->Serialize(nullptr, m_slideFrictionMultiplier);
    s->Serialize(nullptr, m_reservedSlide1);
    s->Serialize(nullptr, m_reservedSlide2);
    s->Serialize(nullptr, m_minSlideSpeedScale);
    s->Serialize(nullptr, m_minSlideSpeedAtZero);
    s->Serialize(nullptr, m_minSlideSpeedAtOne);
    s->Serialize(nullptr, m_fallSlideClearTime);
    s->Serialize(nullptr, m_surfingTime);
    s->Serialize(nullptr, m_surfMaxRiseSpeed);
    s->Serialize(nullptr, m_comboGroundChainLength);
    s->Serialize(nullptr, m_comboFinisherPunchLevel);
    s->Serialize(nullptr, m_comboGroundAnimVariants);
    s->Serialize(nullptr, m_comboAirAnimVariants);
    s->Serialize(nullptr, m_comboMaxQueuedPresses);
    // The window that addAccrobaticStage restarts and updateAccrobaticStage runs down.
    s->Serialize(nullptr, m_acrobaticStageTime);
    s->Serialize(nullptr, m_swingSettleTime);
    s->Serialize(nullptr, m_swingSnapTimeFactor);
    s->Serialize(nullptr, m_reservedSwing1);
    s->Serialize(nullptr, m_reservedSwing2);
    s->Serialize(nullptr, m_reservedSwing3);
    s->Serialize(nullptr, m_swingLoopSpeedMargin);
    s->Serialize(nullptr, m_swingJumpSlowSpeed);
    s->Serialize(nullptr, m_swingJumpEndAngleBand);
    s->Serialize(nullptr, m_jumpStanceImpulse);
    s->Serialize(nullptr, m_swingCatchJumpLockTime);
    s->Serialize(nullptr, m_uturnKickPunchLevel);
    s->Serialize(nullptr, m_airPunchLevelA);
    s->Serialize(nullptr, m_punchLevelA);
    s->Serialize(nullptr, m_punchLevelB);
    s->Serialize(nullptr, m_punchLevelC);
    s->Serialize(nullptr, m_punchLevelD);
    s->Serialize(nullptr, m_punchLevelE);
    s->Serialize(nullptr, m_crushBaseLevel);
    s->Serialize(nullptr, m_crushLevel2Time);
    s->Serialize(nullptr, m_crushLevel3Time);
    s->Serialize(nullptr, m_crushCooldownTime);
    s->Serialize(nullptr, m_reservedPunch2);
    s->Serialize(nullptr, m_reservedPunch3);
    s->Serialize(nullptr, m_reservedPunch4);
    s->Serialize(nullptr, m_tapPunchLevel);
    s->Serialize(nullptr, m_punchLevelH);
    s->Serialize(nullptr, m_wallShakeMinLevel);
    s->Serialize(nullptr, m_hitSwitchWindow);
    s->Serialize(nullptr, m_uturnValue);
    s->Serialize(nullptr, m_crushHitDelay);
    s->Serialize(nullptr, m_crushHopSpeed);
    s->Serialize(nullptr, m_crushHopFactor);
    s->Serialize(nullptr, m_crushHitSpeed);
    s->Serialize(nullptr, m_crushFriction);
    s->Serialize(nullptr, m_reservedHit1);
    s->Serialize(nullptr, m_swimTornadoDuration);
    s->Serialize(nullptr, m_swimTornadoSpeed);
    s->Serialize(nullptr, m_swimSprintTornadoDuration);
    s->Serialize(nullptr, m_swimSprintTornadoSpeed);
    s->Serialize(nullptr, m_swimDashHitTime);
    s->Serialize(nullptr, m_reservedHit2);
    s->Serialize(nullptr, m_swimDashExitSpeed);
    s->Serialize(nullptr, m_swimTurnRate);
    s->Serialize(nullptr, m_swimPunchRecoverTime);
    s->Serialize(nullptr, m_swimSprintTornadoSpeedFactor);
    s->Serialize(nullptr, m_swimTornadoSpeedFactor);
    s->Serialize(nullptr, m_tornadoDuration);
    s->Serialize(nullptr, m_tornadoSpeed);
    s->Serialize(nullptr, m_dashHitTime);
    s->Serialize(nullptr, m_tornadoExitSpeed);
    s->Serialize(nullptr, m_tornadoFriction);
    s->Serialize(nullptr, m_tornadoJumpCancelTime);
    s->Serialize(nullptr, m_reducedDashAirDuration);
    s->Serialize(nullptr, m_reducedDashGroundDuration);
    s->Serialize(nullptr, m_reducedDashUpDuration);
    s->Serialize(nullptr, m_reducedTornadoFriction);
    s->Serialize(nullptr, m_reducedDashUpGravity);
    s->Serialize(nullptr, m_reducedTornadoSpeed);
    s->Serialize(nullptr, m_reducedDashSpeed);
    s->Serialize(nullptr, m_reducedDashUpSpeed);
    s->Serialize(nullptr, m_reducedDashExitSpeed);
    s->Serialize(nullptr, m_jumpPunchDelay);
    s->Serialize(nullptr, m_downPunchJumpAirTime);
    s->Serialize(nullptr, m_reducedDashHitTime);
    s->Serialize(nullptr, m_reducedTornadoEdgeFrictionMin);
    s->Serialize(nullptr, m_reducedTornadoEdgeFrictionMax);
    s->Serialize(nullptr, m_reducedUpDashHitTime);
    s->Serialize(nullptr, m_hitFxBone);
    s->Serialize(nullptr, m_hitChargeTime1);
    s->Serialize(nullptr, m_hitChargeTime2);
    s->Serialize(nullptr, m_hitChargeTime3);
    s->Serialize(nullptr, m_permanentHitRepeatTime);
    s->Serialize(nullptr, m_reservedHit3);
    s->Serialize(nullptr, m_wallSlideGripTime);
    s->Serialize(nullptr, m_wallSlideGripMaxFallSpeed);
    s->Serialize(nullptr, m_wallSlideAngularSpeedLow);
    s->Serialize(nullptr, m_wallSlideAngularSpeedHigh);
    s->Serialize(nullptr, m_wallSlideAngularSpeedMin);
    s->Serialize(nullptr, m_wallSlideAngularSpeedMax);
    s->Serialize(nullptr, m_wallSlideEntryBlendTime);
    s->Serialize(nullptr, m_wallSlideEntrySpeed);
    s->Serialize(nullptr, m_wallSlideGravityFactor);
    s->Serialize(nullptr, m_wallSlideJumpImpulse);
    s->Serialize(nullptr, m_reservedWallSlide1);
    s->Serialize(nullptr, m_wallSlideCornerSearchDistance);
    s->Serialize(nullptr, m_pathBlockedAngle);
    s->Serialize(nullptr, m_pathBlockedPushForce);
    s->Serialize(nullptr, m_pathBlockedPushTime);
    s->Serialize(nullptr, m_pathBlockedGraceTime);
    s->Serialize(nullptr, m_wallSlideMaxSpeed);
    s->Serialize(nullptr, m_wallSlideReleaseTime);
    s->Serialize(nullptr, m_wallReleaseTime);
    s->Serialize(nullptr, m_wallSlideProbeMargin);
    s->Serialize(nullptr, m_wallTopHangMaxSpeed);
    s->Serialize(nullptr, m_climbExitCrouchLockTime);
    s->Serialize(nullptr, m_landingCrouchTime);
    s->Serialize(nullptr, m_rollingFrictionMultiplier);
    s->Serialize(nullptr, m_rollMinSpeed);
    s->Serialize(nullptr, m_fallOnCharacterMinSpeed);
    s->Serialize(nullptr, m_landingSprintTime);
    s->Serialize(nullptr, m_sprintForceMultiplier);
    s->Serialize(nullptr, m_sprintMaxSpeedMultiplier);
    s->Serialize(nullptr, m_sprintRampTime);
    s->Serialize(nullptr, m_sprintReleaseDecay);
    s->Serialize(nullptr, m_sprintReleaseMaxForce);
    // An empty path is allowed for this, the trail and the death actor: onActorLoaded then sets up
    // no generator for it.
    s->Serialize(nullptr, m_bounceToLayerActorPath);
    s->Serialize(nullptr, m_trailActorPath);
    s->Serialize(nullptr, m_fxColorA);
    s->Serialize(nullptr, m_fxColorB);
    s->Serialize(nullptr, m_fxColorC);
    s->Serialize(nullptr, m_fxColorD);
    s->Serialize(nullptr, m_punchStimValue);
    // Shapes are objects of varying class, so they go through a factory that makes the right one,
    // and the template's destructor deletes the result.
    s->SerializeObject(nullptr, m_crouchPhantomShape, getShapeFactory(), flags);
    s->SerializeObject(nullptr, m_swimPhantomShape, getShapeFactory(), flags);
    s->Serialize(nullptr, m_damageImmunityTime);
    s->Serialize(nullptr, m_damageHitIgnoreTime);
    s->Serialize(nullptr, m_reviveImmunityTime);
    s->Serialize(nullptr, m_reviveHitIgnoreTime);
    s->Serialize(nullptr, m_reservedDamage1);
    s->Serialize(nullptr, m_reservedDamage2);
    s->Serialize(nullptr, m_crushRadiusFactor);
    s->Serialize(nullptr, m_snapDataId);
    // Nested records read their own fields from the same stream, so a field added inside one moves
    // everything after it here as well.
    m_deadSoulState.Serialize(s, flags);
    m_reviveState.Serialize(s, flags);
    s->Serialize(nullptr, m_squadRadius);
    s->Serialize(nullptr, m_murkelificationOffset);
    s->Serialize(nullptr, m_supportingForceMultiplier);
    s->Serialize(nullptr, m_supportProbeRadius);
    s->Serialize(nullptr, m_supportMaxDistance);
    s->Serialize(nullptr, m_pedestalSupportRadius);
    s->Serialize(nullptr, m_pedestalLockTime);
    s->Serialize(nullptr, m_pedestalStickAngle);
    s->Serialize(nullptr, m_pedestalHopHeight);
    s->Serialize(nullptr, m_reservedSupport1);
    // The two ends of the speed range in updateMoveCursor. If they are equal the range has no
    // inside and the edge rate applies throughout.
    s->Serialize(nullptr, m_moveCursorSpeedFactorMin);
    s->Serialize(nullptr, m_moveCursorSpeedFactorMax);
    s->Serialize(nullptr, m_moveCursorAngleMin);
    s->Serialize(nullptr, m_moveCursorAngleMax);
    s->Serialize(nullptr, m_moveCursorCentreRate);
    s->Serialize(nullptr, m_moveCursorEdgeRate);
    s->Serialize(nullptr, m_moveCursorMaxAngle);
    // The time a wall run outlasts its conditions, since updateStickOnWalls refills the timer with
    // it while they hold.
    s->Serialize(nullptr, m_wallRunTime);
    s->Serialize(nullptr, m_reservedStick1);
    s->Serialize(nullptr, m_deathActorPath);
    m_screenMarginA.Serialize(s, flags);
    s->Serialize(nullptr, m_deathScreenSlideFraction);
    m_screenMarginB.Serialize(s, flags);
    s->Serialize(nullptr, m_swimStanceMode);
    s->Serialize(nullptr, m_maxSpeedClampA);
    s->Serialize(nullptr, m_maxSpeedClampB);
    s->Serialize(nullptr, m_maxSpeedClampC);
    s->Serialize(nullptr, m_groundSlowSpeed);
    s->Serialize(nullptr, m_softCollisionScaleDefault);
    s->Serialize(nullptr, m_pushFadeSpeed);
    s->Serialize(nullptr, m_softCollisionForce);
    // Added to the next field to give the whole recovery time; only that next field shapes the
    // ramp.
    s->Serialize(nullptr, m_softCollisionRestoreDelay);
    s->Serialize(nullptr, m_softCollisionTime);
    s->Serialize(nullptr, m_cameraEjectPushMax);
    s->Serialize(nullptr, m_stargateSuckInStiffness);
    s->Serialize(nullptr, m_stargateSuckInDamping);
    s->Serialize(nullptr, m_stargateWobbleAmplitude);
    s->Serialize(nullptr, m_stargateWobbleTimeScale);
    s->Serialize(nullptr, m_reservedStargate1);
    s->Serialize(nullptr, m_stargateSlowDownTime);
    s->Serialize(nullptr, m_reservedStargate2);
    s->Serialize(nullptr, m_stargateActorPath);
    s->Serialize(nullptr, m_deadSoulTimeLimit);
    // These four records are handed to the displays by position in onActorLoaded.
    m_heartShield.Serialize(s, flags);
    m_superPunchGaugeA.Serialize(s, flags);
    m_superPunchGaugeB.Serialize(s, flags);
    m_swarmRepeller.Serialize(s, flags);
}

// False before onResourceReady has run, and also for a hero without an animation component.
bool Bor_PlayerControllerComponent::hasAnimInputs() const { return getAnimComponent() && m_animInputsResolved; }

void Bor_PlayerControllerComponent::writeAnimInput(u32 slot, f32 value) {
    AnimatedComponent* anim = getAnimComponent();
    if (!anim || !m_animInputsResolved || slot >= AnimInputCount)
        return;
    SafeArray<Input>& inputs = anim->getInputs();
    // Translates the game's own slot number into the position this animation component gave the
    // input.
    const u32 index = m_animInputIndices[slot];
    // Also turns away an input that was not found, since its index is larger than any list.
    if (index < inputs.size())
        inputs[index].setFromF32(value);
}

void Bor_PlayerControllerComponent::restartRewardRecord(bool mainOnly) {
    const u32 player = getPlayerIndex();
    // The range test comes first, so an index outside the reward manager's players is refused even
    // when mainOnly is false.
    if (player >= RewardManager::PlayerCount || (mainOnly && player != mainPlayerIndex()))
        return;
    // A run without a reward manager keeps no records.
    if (RewardManager* rewards = RewardManager::instance())
        rewards->Action_TimerRestart(RewardRecordTimer, player);
}

} // namespace ZOK
