// The shooter controller's template, life cycle and frame.
#include "game/shooter/Bor_ShooterControllerComponent.h"

#include "core/Assert.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/EventManager.h"
#include "engine/events/PhysicsEvents.h"
#include "engine/events/SequenceEvents.h"
#include "game/events/Bor_CameraEvents.h"
#include "game/events/Bor_GameplayStims.h"
#include "game/events/Bor_PlayerEvents.h"
#include "game/events/Bor_RewardEvents.h"
#include "game/events/Bor_ShooterEvents.h"
#include "game/manager/Bor_GameManager.h"
#include "game/manager/Bor_Player.h"
#include "game/manager/Bor_PowerUpManager.h"
#include "gameplay/events/CheckpointEvents.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/events/GameplayStims.h"
#include "gameplay/events/PlayerAndTargetEvents.h"
#include "gameplay/gameflow/GameManager.h"
#include "gameplay/gameflow/Player.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {

namespace {

// Registered with the event manager in onActorLoaded and unregistered in the destructor. Both loop
// over this one table, so an event added here is covered at both ends.
const u32 s_globalEvents[] = {
    EventPlayerActivationChanged::GetClassCRCStatic(),
    EventPlayerHpChanged::GetClassCRCStatic(),
    EventCheckpointReached::GetClassCRCStatic(),
    EventRevertToLastCheckpoint::GetClassCRCStatic(),
    Bor_EventShooterCamera_TransitionNotify::GetClassCRCStatic(),
};

// Registered on the actor itself, in onActorLoaded, once the template is known to be of the right
// class.
const u32 s_actorEvents[] = {
    EventQueryIsDead::GetClassCRCStatic(),
    EventTeleport::GetClassCRCStatic(),
    PunchStim::GetClassCRCStatic(),
    SolidStim::GetClassCRCStatic(),
    VacuumStim::GetClassCRCStatic(),
    AnimGameplayEvent::GetClassCRCStatic(),
    AnimPolylineEvent::GetClassCRCStatic(),
    Bor_EventShooterVacuumed::GetClassCRCStatic(),
    EventPlayerModeChanged::GetClassCRCStatic(),
    EventAnimChanged::GetClassCRCStatic(),
    EventSequenceActorActivate::GetClassCRCStatic(),
    Bor_EventPowerUp::GetClassCRCStatic(),
    EventPoolActorRecycle::GetClassCRCStatic(),
    Bor_EventShooterLandingRequested::GetClassCRCStatic(),
    Bor_EventBounceToLayer::GetClassCRCStatic(),
    Bor_EventShooterSwallow::GetClassCRCStatic(),
    Bor_EventShooterVacuumReleased::GetClassCRCStatic(),
};

} // namespace

// --- template ----------------------------------------------------------------

void Bor_ShooterControllerComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    // The fields are passed without names, so nothing but the order of the calls ties a value to
    // its field. Adding, removing or moving a call shifts what the fields after it receive, unless
    // the data changes with it.
    Bor_BasicPlayerControllerComponent_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_bankState);
    serializer->Serialize(nullptr, m_moveSpeedMin);
    serializer->Serialize(nullptr, m_moveSpeedMax);
    serializer->Serialize(nullptr, m_moveRateVacuumCap);
    serializer->Serialize(nullptr, m_moveRate);
    serializer->Serialize(nullptr, m_releaseRate);
    serializer->Serialize(nullptr, m_releaseRateWater);
    serializer->Serialize(nullptr, m_moveRateWater);
    serializer->Serialize(nullptr, m_waterSurfaceBand);
    serializer->Serialize(nullptr, m_waterSurfaceForce);
    serializer->Serialize(nullptr, m_clampForce);
    serializer->Serialize(nullptr, m_bounceForce);
    serializer->Serialize(nullptr, m_bounceForceAlt);
    serializer->Serialize(nullptr, m_clampMarginsX);
    serializer->Serialize(nullptr, m_clampMarginsY);
    serializer->Serialize(nullptr, m_outOfScreenMargins);
    serializer->Serialize(nullptr, m_outOfScreenTime);
    serializer->Serialize(nullptr, m_immunityTimeDamage);
    serializer->Serialize(nullptr, m_immunityTimeBubble);
    // The unread fields keep their place in the record; dropping one would shift the bones and all
    // that follows.
    serializer->Serialize(nullptr, m_unreadU32);
    serializer->Serialize(nullptr, m_unreadFloat1);
    serializer->Serialize(nullptr, m_unreadFloat2);
    serializer->Serialize(nullptr, m_mouthBone);
    serializer->Serialize(nullptr, m_swallowBone);
    serializer->Serialize(nullptr, m_spatProtectionTime);
    // The vacuum, and further down the heart shield and the swarm repeller, read their own records
    // in place, so a change to their layout also changes this one.
    m_vacuum.Serialize(serializer, flags);
    serializer->Serialize(nullptr, m_ejectVelocity);
    serializer->Serialize(nullptr, m_baseShotPath);
    serializer->Serialize(nullptr, m_deathSpawnPath);
    m_heartShield.Serialize(serializer, flags);
    m_swarmRepeller.Serialize(serializer, flags);
    serializer->Serialize(nullptr, m_bubbleRate);
    serializer->Serialize(nullptr, m_bubbleSpeed);
    serializer->Serialize(nullptr, m_bubbleRadius);
    serializer->Serialize(nullptr, m_unreadFloat3);
    serializer->Serialize(nullptr, m_bounceStimFactor);
    serializer->Serialize(nullptr, m_enemyCatchTimeNear);
    serializer->Serialize(nullptr, m_enemyCatchTimeFar);
    serializer->Serialize(nullptr, m_secondaryHoldTime);
    serializer->Serialize(nullptr, m_perUseCapacity);
    serializer->Serialize(nullptr, m_releaseToStop);
}

ActorComponent* Bor_ShooterControllerComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_ShooterControllerComponent();
}

// --- construction ------------------------------------------------------------------

Bor_ShooterControllerComponent::Bor_ShooterControllerComponent()
    : m_machine(), m_stateHit(nullptr), m_stateBubble(nullptr), m_endMarkerCount(0), m_markerFlags(0), m_moveStick(),
      m_primaryAttack(0), m_giveUp(0), m_secondaryAttack(0), m_vacuumA(0), m_vacuumB(0), m_unreadFlag1(0),
      m_unreadFlag2(0), m_secondaryHoldTime(0.f), m_listenerRegistered(0), m_disabled(0), m_dead(0), m_joining(0),
      m_modeEntered(0), m_immunityTime(0.f), m_immunityKind(0), m_lastStimFrame(0xFFFFFFFFu), m_lastSpatActor(),
      m_spatProtectionTime(0.f), m_caughtByEnemy(0), m_timeUnderEnemyVacuum(0.f), m_vacuumedThisFrame(0),
      m_distanceRatio(0.f), m_vacuumingEnemy(), m_inWater(0), m_nearSurface(0), m_waterPolyline(), m_waterEvent(0),
      m_surfaceFx(0xFFFFFFFFu), m_underwaterFx(0xFFFFFFFFu), m_fluidContactPolyline(), m_fluidEdges(), m_moveInput(),
      m_forcedMove(0), m_forcedSpeed(), m_forcedGain(0.f), m_forcedInput(), m_moveSpeed(), m_vacuumSlowDownTime(0.f),
      m_clampDir(), m_speedScalar(0.f), m_lastMoveDir(), m_outOfScreenTime(0.f), m_punchShape(), m_vacuum(),
      m_vacuumCoolDown(0.f), m_baseShotPool(), m_deathSpawner(), m_mouthBone(0xFFFFFFFFu), m_swallowBone(0xFFFFFFFFu),
      m_heartShield(), m_swarmRepeller(), m_mode(Mode_Normal), m_transition(), m_transitionStartDepth(0.f),
      m_transitionTargetDepth(0.f), m_blendH(0.5f), m_blendV(0.5f), m_blendThird(0.5f) {
    // Comes last, when the members are set, and before onActorLoaded asks the machine for its
    // first state.
    buildStateTable();
}

Bor_ShooterControllerComponent::~Bor_ShooterControllerComponent() {
    // The event manager may already be gone at shutdown, hence the test.
    if (EventManager* events = EventManager::instance())
        for (u32 crc : s_globalEvents)
            events->unregisterEvent(crc, this);
}

// Null when the template is missing or of another class, which is why the callers test the result
// before using it.
const Bor_ShooterControllerComponent_Template* Bor_ShooterControllerComponent::getShooterTemplate() const {
    return DynamicCast<Bor_ShooterControllerComponent_Template>(m_template);
}

// --- life cycle ----------------------------------------------------------------------

void Bor_ShooterControllerComponent::onActorLoaded(Pickable::HotReloadType hotReload) {
    ZOK_ASSERT_MSG(EventManager::instance(), "the singletons record makes the event manager");
    // Done before the early return below, so the global events are registered even for a component
    // that stops there; the destructor unregisters them in either case.
    if (EventManager* events = EventManager::instance())
        for (u32 crc : s_globalEvents)
            events->registerEvent(crc, this);
    Bor_BasicPlayerControllerComponent::onActorLoaded(hotReload);
    const Bor_ShooterControllerComponent_Template* tpl = getShooterTemplate();
    if (!m_actor || !tpl)
        return;
    // The same base class step above sets up what this part relies on, so keep the call to it
    // ahead of the actor events and the helpers.
    for (u32 crc : s_actorEvents)
        m_actor->registerEvent(crc, this);
    // Each helper is given its own part of the template. The shield and the repeller are
    // initialised with the actor and player index before their own onActorLoaded runs.
    m_vacuum.initialize(m_actor, getAnimComponent(), &tpl->m_vacuum);
    m_heartShield.init(m_actor, getPlayerIndex(), &tpl->m_heartShield);
    m_heartShield.onActorLoaded(hotReload);
    m_swarmRepeller.init(m_actor, getPlayerIndex(), &tpl->m_swarmRepeller);
    m_swarmRepeller.onActorLoaded(hotReload);
    m_baseShotPool.initialize(m_actor, 10, tpl->m_baseShotPath, 1, 1);
    // The spawnee is declared only when the template names one; the spawner singleton is created
    // here if nobody has made it yet.
    if (!tpl->m_deathSpawnPath.isEmpty()) {
        Spawner* spawner = Spawner::exists() ? Spawner::instance() : Spawner::create();
        if (spawner)
            spawner->declareNeedsSpawnee(m_actor, &m_deathSpawner, tpl->m_deathSpawnPath);
    }
    // The machine gets its animation component and owner before the first state is entered. It
    // waits in STATE_WAIT_PLAYER until initialize() moves it to STATE_NORMAL.
    m_machine.setAnimComponent(m_actor->GetComponent<AnimatedComponent>());
    m_machine.setOwner(this);
    m_machine.changeState(STATE_WAIT_PLAYER);
}

void Bor_ShooterControllerComponent::onResourceReady() {
    Bor_BasicPlayerControllerComponent::onResourceReady();
    const Bor_ShooterControllerComponent_Template* tpl = getShooterTemplate();
    AnimatedComponent* anim = getAnimComponent();
    if (!tpl || !anim)
        return;
    // An index of -1 becomes 0xFFFFFFFF through the cast, the value that spit() and
    // getSwallowPos() test before asking for a bone.
    m_mouthBone = u32(anim->getBoneIndex(tpl->m_mouthBone));
    m_swallowBone = u32(anim->getBoneIndex(tpl->m_swallowBone));
    anim->setBankState(tpl->m_bankState);
}

void Bor_ShooterControllerComponent::addListener() {
    ZOK_ASSERT_MSG(GameManager::instance(), "the game's hook object makes the game manager");
    if (GameManager* game = GameManager::instance())
        game->addGamePlayInputListener(this);
    // The flag keeps the registration single: onBecomeActive adds only when it is 0, and the two
    // removal paths act only when it is 1.
    m_listenerRegistered = 1;
}

void Bor_ShooterControllerComponent::removeListener() {
    ZOK_ASSERT_MSG(GameManager::instance(), "the game's hook object makes the game manager");
    if (GameManager* game = GameManager::instance())
        game->removeInputListener(this);
    m_listenerRegistered = 0;
}

void Bor_ShooterControllerComponent::onBecomeActive() {
    Bor_BasicPlayerControllerComponent::onBecomeActive();
    if (!m_listenerRegistered)
        addListener();
    m_heartShield.onBecomeActive();
    m_swarmRepeller.onBecomeActive();
}

void Bor_ShooterControllerComponent::onBecomeInactive() {
    Bor_BasicPlayerControllerComponent::onBecomeInactive();
    if (m_listenerRegistered)
        removeListener();
    m_heartShield.onBecomeInactive();
    m_swarmRepeller.onBecomeInactive();
}

void Bor_ShooterControllerComponent::onActorClearComponents() {
    Bor_BasicPlayerControllerComponent::onActorClearComponents();
    // Covers an actor whose components are cleared while it is still active. After a normal
    // onBecomeInactive the flag is already 0 and nothing happens.
    if (m_listenerRegistered)
        removeListener();
}

void Bor_ShooterControllerComponent::validate(int& valid) {
    Bor_BasicPlayerControllerComponent::validate(valid);
    // The shield works on the same flag as the base, so either can change the result.
    m_heartShield.validate(valid);
}

// Puts the run-time state back to its starting values for a new run. The input flags, m_disabled,
// m_joining, the listener flag, the bone indices and the shot pool are not touched, so a disabled
// player stays disabled.
void Bor_ShooterControllerComponent::initialize() {
    m_endMarkerCount = 0;
    m_markerFlags = 0;
    m_secondaryHoldTime = 0.f;
    m_dead = 0;
    m_modeEntered = 0;
    m_immunityTime = 0.f;
    m_immunityKind = 0;
    m_lastStimFrame = 0xFFFFFFFFu;
    m_lastSpatActor = ActorRef();
    m_spatProtectionTime = 0.f;
    m_caughtByEnemy = 0;
    m_timeUnderEnemyVacuum = 0.f;
    m_vacuumedThisFrame = 0;
    m_distanceRatio = 0.f;
    m_vacuumingEnemy = ActorRef();
    m_inWater = 0;
    m_nearSurface = 0;
    m_waterEvent = 0;
    m_fluidEdges.clear();
    m_moveInput = Vec2d(0.f, 0.f);
    m_forcedMove = 0;
    m_forcedSpeed = Vec2d(0.f, 0.f);
    m_forcedGain = 0.f;
    m_forcedInput = Vec2d(0.f, 0.f);
    m_moveSpeed = Vec2d(0.f, 0.f);
    m_vacuumSlowDownTime = 0.f;
    m_speedScalar = 0.f;
    m_lastMoveDir = Vec2d(0.f, 0.f);
    m_outOfScreenTime = 0.f;
    m_vacuumCoolDown = 0.f;
    m_mode = Mode_Normal;
    m_transitionStartDepth = 0.f;
    m_transitionTargetDepth = 0.f;
    m_blendH = m_blendV = m_blendThird = 0.5f;
    m_vacuum.removeVacuum();
    m_vacuum.reset(0);
    if (StickToPolylinePhysComponent* mover = getCharacterPhys())
        mover->setStickDisabled(1);
    // Entered only after the fields above are cleared, so the state's entry code cannot pick up
    // counters or flags of the previous run. The animation is restarted too.
    m_machine.changeStateRestartAnim(STATE_NORMAL);
    m_heartShield.onBecomeActive();
    // An empty reference means no polyline. Both go through their setters and not through plain
    // assignments like the fields above.
    setCurrentWaterPolyline(ObjectRef());
    setCurrentFluidContactPolyline(ObjectRef());
}

// The asking actor plays no part: the answer depends only on this player's flags and state. A
// player in the bubble is hidden although m_dead may be 0.
bool Bor_ShooterControllerComponent::isDetectable(const ActorRef&) const {
    const u32 id = m_machine.getCurStateId();
    return !m_disabled && !m_dead && id != STATE_BUBBLE && id != STATE_BUBBLE_EXIT && id != STATE_SEQUENCE_LAND_TRAVEL;
}

// Mode 1 is the shooter mode. A missing game manager or player counts as not being in it.
bool Bor_ShooterControllerComponent::isPlayerInShooterMode() const {
    const GameManager* game = GameManager::instance();
    const Player* player = game ? game->getPlayer(getPlayerIndex()) : nullptr;
    return player && player->getCurrentGameMode() == 1;
}

void Bor_ShooterControllerComponent::registerDatas() {
    // Tested first, so that the player lookup is not made with an index that stands for no player.
    if (getPlayerIndex() == NoPlayer)
        return;
    if (isPlayerInShooterMode())
        Bor_BasicPlayerControllerComponent::registerDatas();
}

bool Bor_ShooterControllerComponent::hasAmmo() const {
    // The same two sources spit() draws from: the vacuum's stack, else the base shots. While the
    // base pool holds actors this stays true even with an empty stack.
    return m_baseShotPool.getAllActors().size() != 0 || m_vacuum.getStack().size() != 0;
}

// Replaces the running immunity and does not add to it: 1 second set while 3 remain leaves 1.
// Update counts the time down but leaves the kind as it is, so read the kind together with the
// time.
void Bor_ShooterControllerComponent::setImmuneTime(f32 seconds, int kind) {
    m_immunityTime = seconds;
    m_immunityKind = kind;
}

void Bor_ShooterControllerComponent::getSwallowPos(Vec3d& out) const {
    // Without the bone the result is (0, 0, 0), not an error, and the caller cannot tell the two
    // apart.
    out = Vec3d(0.f, 0.f, 0.f);
    const AnimatedComponent* anim = getAnimComponent();
    if (anim && m_swallowBone != 0xFFFFFFFFu)
        anim->getBonePos(m_swallowBone, out, 0);
}

void Bor_ShooterControllerComponent::disablePlayer(int disabled) {
    // The flag stops the water check, modes, states and movement in Update, while the phantom, the
    // projectiles and the animation inputs go on.
    m_disabled = disabled;
    if (StickToPolylinePhysComponent* mover = getCharacterPhys()) {
        // Forces and speed are cleared as well, so the player does not carry on with his old
        // motion when enabled again.
        mover->resetForces();
        mover->setSpeed(Vec2d(0.f, 0.f));
        mover->setDisabled(disabled, 0, 1);
    }
}

// --- frame ----------------------------------------------------------------------------

void Bor_ShooterControllerComponent::Update(f32 dt) {
    // 1.
    updatePhantom();
    // 2.
    if (!m_disabled) {
        checkWaterRegion();
        // The modes come before the states, so the machine ticks with the mode already settled for
        // this frame.
        updateModes(dt);
        updateStates(dt);
    }
    StickToPolylinePhysComponent* mover = getCharacterPhys();
    // This test comes before the disabled one: outside the shooter mode the body is held still
    // whether or not the player is disabled.
    if (!isPlayerInShooterMode()) {
        // 3.
        if (mover) {
            // Forces are cleared each frame, and the high friction brakes the speed that is left.
            mover->resetForces();
            mover->setAirFrictionMultiplier(100.f);
        }
    } else if (!m_disabled) {
        // 4.
        const u32 id = m_machine.getCurStateId();
        // Collisions are left out while landing, but the move, clamp and timers below still run.
        if (id != STATE_SEQUENCE_LAND_TRAVEL && id != STATE_SEQUENCE_LAND_EXIT)
            processCollisions(dt);
        // The clamp follows the move, so it works on this frame's movement and not on the last
        // one's.
        updateMove(dt);
        updateClamp(dt);
        updateFluidStickToEdge();
        // Stops at exactly 0: with 0.01 left and dt 0.016 the result is 0, never a negative time.
        m_immunityTime = m_immunityTime - dt > 0.f ? m_immunityTime - dt : 0.f;
        m_heartShield.update(dt);
        m_swarmRepeller.update(dt);
    }
    // 5.
    Vec3d swallow;
    // Runs for disabled players and outside the shooter mode as well, so projectiles already under
    // way keep being updated.
    getSwallowPos(swallow);
    m_vacuum.updateSpecificProjectiles(swallow);
    // Blend first, then inputs, so the animation receives the values worked out in this frame.
    updateAnimBlend(dt);
    updateAnimInput();
    if (Bor_GameManager* game = Bor_GameManager::get())
        game->getPowerUpManager().update(dt);
    // These two flags last a single frame. They are cleared only after all the steps above, so one
    // set by an event stays visible for the next whole Update; clearing them earlier would hide it
    // from the later steps.
    m_vacuumedThisFrame = 0;
    m_modeEntered = 0;
    cleanListener();
}

// Brings the give-up test and the timers up to date, then ticks the machine last, so the states
// see this frame's values. The vacuum's cool-down runs only outside the vacuum states: it holds
// its value while one of them is current.
void Bor_ShooterControllerComponent::updateStates(f32 dt) {
    // 1. Giving up turns a secondary player into a bubble.
    Bor_GameManager* game = Bor_GameManager::get();
    // With no manager or no main player yet, player 0 counts as the main one, so he cannot give
    // up.
    const u32 mainIndex = game && game->getMainIndexPlayer() != NoPlayer ? game->getMainIndexPlayer() : 0;
    // Read once for the test below. die() may change the state, so the cool-down step asks the
    // machine again.
    const u32 id = m_machine.getCurStateId();
    // The bubble and landing states are excluded, so holding the give-up input does not kill the
    // player again while he is already in one of them.
    if (mainIndex != getPlayerIndex() && m_giveUp && id != STATE_BUBBLE && id != STATE_SEQUENCE_LAND_TRAVEL &&
        id != STATE_SEQUENCE_LAND_EXIT && isPlayerInShooterMode()) {
        if (Bor_Player* player = game->getBorPlayer(getPlayerIndex()))
            player->addHitPoints(-10, 0, 0);
        // Called even when no player object was found to take the hit points from.
        die();
    }
    // 2.
    m_secondaryHoldTime = m_secondaryAttack ? m_secondaryHoldTime + dt : 0.f;
    // 3.
    if (!BasicStateMachine::isStateInGroupRange(m_machine.getCurStateId(), STATE_VACCUM_START, STATE_VACCUM_QUICK))
        m_vacuumCoolDown = m_vacuumCoolDown - dt > 0.f ? m_vacuumCoolDown - dt : 0.f;
    // 4.
    if (m_spatProtectionTime == 0.f)
        m_lastSpatActor = ActorRef();
    // The countdown follows the test for 0, so the reference outlives the time by one update. With
    // 0.02 left and dt 0.016 the time goes to 0.004, then 0, and the third update drops the actor.
    // The exact comparison works because the countdown stores a plain 0 at the end.
    m_spatProtectionTime = m_spatProtectionTime - dt > 0.f ? m_spatProtectionTime - dt : 0.f;
    // 5.
    m_machine.update(dt);
}

} // namespace ZOK
