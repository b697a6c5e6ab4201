/*
 * Runs a ground creature as a set of behaviour slots, of which one is current. Update first checks
 * the ground material, then updateBehaviors tests for death, water, squashing and close enemies
 * before it advances the current behaviour; a finished behaviour gets its successor in
 * onBehaviorFinished. Events feed the same state: a hit can switch behaviour at once, while a
 * crush is stored and handled in Update. Health, m_murkelified, m_lastHitSender and m_stateTimer
 * link these paths. UpdatePhysicSwim does the swimming, with the water set by setSwimingPolyline
 * and the mover settings that setStance swaps.
 */
#include "game/ai/Bor_GroundAIComponent.h"

#include <cmath>

#include "core/math/Seeder.h"
#include "core/math/Trigonometry.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/clock/FrameClock.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/events/FluidEvents.h"
#include "engine/events/PhysicsEvents.h"
#include "engine/physics/PhysShapes.h"
#include "engine/physics/PhysWorld.h"
#include "engine/physics/PolyLine.h"
#include "engine/physics/PolyLineEdge.h"
#include "engine/world/World.h"
#include "game/Bor_GameMaterial_Template.h"
#include "game/ai/Bor_AIAnimInputs.h"
#include "game/ai/Bor_AIBubbleDeathBehavior.h"
#include "game/ai/Bor_AIHitWallBehavior.h"
#include "game/ai/Bor_AIReceiveHitBehavior.h"
#include "game/ai/Bor_AIUtils.h"
#include "game/enemies/Bor_AIGroundBaseMovementAttackBehavior.h"
#include "game/enemies/Bor_AIGroundRunAwayBehavior.h"
#include "game/events/Bor_CreatureEvents.h"
#include "game/events/Bor_GameplayStims.h"
#include "game/events/Bor_MurkelEvents.h"
#include "game/events/Bor_PlayerEvents.h"
#include "game/manager/Bor_GameManager.h"
#include "gameplay/ai/AIBehavior.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/GameplayStims.h"
#include "gameplay/events/PolylineEvents.h"
#include "gameplay/events/StimsManager.h"
#include "gameplay/fx/FXControllerComponent.h"
#include "gameplay/gameflow/GameManager.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"
#include "gameplay/triggers/PhantomComponent.h"

namespace ZOK {

namespace {

constexpr f32 GroundPi = 3.14159265358979f;
constexpr f32 GroundTwoPi = 2.f * GroundPi;
constexpr f32 GroundZeroLengthSq = 1e-10f;

f32 groundLengthSq(const Vec2d& v) { return v.x * v.x + v.y * v.y; }
f32 groundLength(const Vec2d& v) { return std::sqrt(groundLengthSq(v)); }
// Gives (0, 0) for a length of 1e-5 or less instead of dividing by almost nothing, so callers must
// expect a missing direction from something at rest.
Vec2d groundNormalised(const Vec2d& v) {
    const f32 sq = groundLengthSq(v);
    if (sq <= GroundZeroLengthSq)
        return Vec2d(0.f, 0.f);
    const f32 l = std::sqrt(sq);
    return Vec2d(v.x / l, v.y / l);
}
// Shortens v to the limit and keeps its direction: (3, 4) with limit 2 has length 5 and becomes
// (1.2, 1.6). A zero vector returns early, so the division never meets l = 0.
Vec2d groundLimitLength(const Vec2d& v, f32 limit) {
    const f32 l = groundLength(v);
    if (l <= limit || l <= 0.f)
        return v;
    return Vec2d(v.x * limit / l, v.y * limit / l);
}
// acos of x clamped, negative when y is 0 or less (the side given by the
// caller), in [-pi, pi].
f32 groundSignedAngle(const Vec2d& v, bool positiveWhenYAbove0) {
    // The size of the angle comes from x alone, so v needs unit length for an exact result: (0, 1)
    // gives pi/2 and (0, -1) gives -pi/2. The clamp stops a rounded 1.0000001 from making acos
    // return NaN.
    const f32 x = v.x > 1.f ? 1.f : (v.x < -1.f ? -1.f : v.x);
    const f32 a = std::acos(x);
    (void)positiveWhenYAbove0;
    return v.y > 0.f ? a : -a;
}
// Adds or removes whole turns: 3.5 pi goes to 1.5 pi and then to -0.5 pi. Both pi and -pi are left
// as they are.
f32 groundWrapPi(f32 a) {
    while (a > GroundPi)
        a -= GroundTwoPi;
    while (a < -GroundPi)
        a += GroundTwoPi;
    return a;
}

const Bor_GameMaterial_Template* groundEdgeMaterial(const PolyLineEdge* edge) {
    return edge ? DynamicCast<Bor_GameMaterial_Template>(World::getGameMaterial(edge->getGameMaterial())) : nullptr;
}

} // namespace

// --- template ----------------------------------------------------------------

Bor_GroundAIComponent_Template::Bor_GroundAIComponent_Template()
    : m_roamBehavior(nullptr), m_runAwayBehavior(nullptr), m_attackBehavior(nullptr), m_receiveHitBehavior(nullptr),
      m_deathBehavior(nullptr), m_crushBehavior(nullptr), m_murkelifiedBehavior(nullptr), m_releasedBehavior(nullptr),
      m_sleepBehavior(nullptr), m_spawnBehavior(nullptr), m_floatBehavior(nullptr), m_closeRangeAttackBehavior(nullptr),
      m_hitWallBehavior(nullptr), m_detectionBox(Vec2d(-2.f, -2.f), Vec2d(5.f, 2.f)),
      m_retargetBox(Vec2d(-1.f, -1.f), Vec2d(3.f, 1.f)), m_closeRangeBox(Vec2d(-1.f, -1.f), Vec2d(1.f, 1.f)),
      m_runAwayEnemyRange(2.f), m_runAwayDuration(10.f), m_runAwayEnemyCount(3), m_sleepDetectWide(1),
      m_sleepDetectClose(1), m_roamTimeBeforeSleep(0.f), m_sleepDuration(0.f), m_extraFlag(1), m_spawneePath(),
      m_startMurkelified(0), m_murkelBone(), m_murkelifiedHealth(50), m_releaseForceAlong(200.f),
      m_releaseForceUp(200.f), m_attackDelayMax(0.1f), m_swimFrictionMinSpeed(4.f), m_swimFrictionMaxSpeed(10.f),
      m_swimMaxSpeed(4.f), m_swimSurfaceDistance(1.f), m_swimIdleTurnDelay(0.35f), m_swimEntrySpeedFactorDown(0.4f),
      m_swimEntrySpeedFactor(0.2f), m_swimEntryMaxSpeed(10.f), m_swimAcceleration(8.f), m_hitShape(nullptr),
      m_rehitOnHit(1), m_rehitSpeedFactor(0.2f), m_squashRadiusFactor(0.6f) {}

Bor_GroundAIComponent_Template::~Bor_GroundAIComponent_Template() {
    // The template owns its behaviours and the hit shape through raw pointers. A new behaviour
    // slot has to join this list as well as the constructor's and SerializeImpl's, or it leaks or
    // is never read.
    for (TemplateAIBehavior** slot :
         {&m_roamBehavior, &m_runAwayBehavior, &m_attackBehavior, &m_receiveHitBehavior, &m_deathBehavior,
          &m_crushBehavior, &m_murkelifiedBehavior, &m_releasedBehavior, &m_sleepBehavior, &m_spawnBehavior,
          &m_floatBehavior, &m_closeRangeAttackBehavior, &m_hitWallBehavior}) {
        delete *slot;
        *slot = nullptr;
    }
    delete m_hitShape;
    m_hitShape = nullptr;
}

// If the group does not open, the box keeps the values it had, such as the constructor's defaults,
// and no close call is made.
void Bor_GroundAIComponent_Template::serializeBox(CSerializerObject* serializer, AABB& box) {
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        serializer->Serialize(nullptr, box.m_min);
        serializer->Serialize(nullptr, box.m_max);
        serializer->CloseObjectGroup();
    }
}

void Bor_GroundAIComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Bor_AIComponent_Template::SerializeImpl(serializer, flags);
    // No call here passes a field name, so the order of the calls is what ties a value to its
    // member. Moving, adding or dropping one shifts those after it.
    for (TemplateAIBehavior** slot :
         {&m_roamBehavior, &m_runAwayBehavior, &m_attackBehavior, &m_receiveHitBehavior, &m_deathBehavior,
          &m_crushBehavior, &m_murkelifiedBehavior, &m_releasedBehavior, &m_sleepBehavior, &m_spawnBehavior,
          &m_floatBehavior, &m_closeRangeAttackBehavior, &m_hitWallBehavior})
        TemplateAIBehavior::SerializeMember(serializer, *slot, flags);
    serializeBox(serializer, m_detectionBox);
    serializeBox(serializer, m_retargetBox);
    serializeBox(serializer, m_closeRangeBox);
    serializer->Serialize(nullptr, m_runAwayEnemyRange);
    serializer->Serialize(nullptr, m_runAwayDuration);
    serializer->Serialize(nullptr, m_runAwayEnemyCount);
    serializer->Serialize(nullptr, m_sleepDetectWide);
    serializer->Serialize(nullptr, m_sleepDetectClose);
    serializer->Serialize(nullptr, m_roamTimeBeforeSleep);
    serializer->Serialize(nullptr, m_sleepDuration);
    serializer->Serialize(nullptr, m_extraFlag);
    serializer->Serialize(nullptr, m_spawneePath);
    serializer->Serialize(nullptr, m_startMurkelified);
    serializer->Serialize(nullptr, m_murkelBone);
    serializer->Serialize(nullptr, m_murkelifiedHealth);
    serializer->Serialize(nullptr, m_releaseForceAlong);
    serializer->Serialize(nullptr, m_releaseForceUp);
    serializer->Serialize(nullptr, m_attackDelayMax);
    serializer->Serialize(nullptr, m_swimFrictionMinSpeed);
    serializer->Serialize(nullptr, m_swimFrictionMaxSpeed);
    serializer->Serialize(nullptr, m_swimMaxSpeed);
    serializer->Serialize(nullptr, m_swimSurfaceDistance);
    serializer->Serialize(nullptr, m_swimIdleTurnDelay);
    serializer->Serialize(nullptr, m_swimEntrySpeedFactorDown);
    serializer->Serialize(nullptr, m_swimEntrySpeedFactor);
    serializer->Serialize(nullptr, m_swimEntryMaxSpeed);
    serializer->Serialize(nullptr, m_swimAcceleration);
    PhysWorld* world = PhysWorld::instance();
    serializer->SerializeObject(nullptr, m_hitShape, world ? world->getShapeFactory() : nullptr, flags);
    serializer->Serialize(nullptr, m_rehitOnHit);
    serializer->Serialize(nullptr, m_rehitSpeedFactor);
    serializer->Serialize(nullptr, m_squashRadiusFactor);
}

ActorComponent* Bor_GroundAIComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_GroundAIComponent();
}

u32 Bor_GroundAIComponent_Template::getComponentClassCRC() const { return Bor_GroundAIComponent::GetClassCRCStatic(); }

// --- component ---------------------------------------------------------------

Bor_GroundAIComponent::Bor_GroundAIComponent()
    : m_stance(StanceNeutral), m_roamBehavior(nullptr), m_runAwayBehavior(nullptr), m_attackBehavior(nullptr),
      m_receiveHitBehavior(nullptr), m_deathBehavior(nullptr), m_crushBehavior(nullptr), m_murkelifiedBehavior(nullptr),
      m_releasedBehavior(nullptr), m_sleepBehavior(nullptr), m_spawnBehavior(nullptr), m_floatBehavior(nullptr),
      m_closeRangeAttackBehavior(nullptr), m_hitWallBehavior(nullptr), m_mover(nullptr), m_stateTimer(0.f),
      m_swimPolyline(), m_swimClosestEdge(-1), m_swimSurfaceEdge(-1), m_swimInside(0), m_swimNearSurface(0),
      m_swimMaterialValue(5.f), m_swimExtraForce(), m_swimSurfaceRatio(0.f), m_swimClosestRatio(0.f), m_swimMoveDir(),
      m_swimPushDotLimit(0.9f), m_swimRampTime(0.5f), m_swimRampTimer(0.f), m_airFrictionOverridden(0),
      m_savedAirFriction(0.f), m_swimFriction(5.f), m_swimFrictionFactorMax(10.f), m_swimVelocity(),
      m_savedUnstickFactor(1.f), m_swimDivingIn(0), m_swimForce(), m_swimTargetRotation(0.f), m_swimIdleTime(0.f),
      m_swimTurnStiffness(50.f), m_swimTurnSpeed(0.f), m_swimTurnDamping(10.f), m_attackDelay(0.f),
      m_attackDelayTimer(0.f), m_skipDetection(0), m_enemyInFront(1), m_spawnee(), m_murkelified(0), m_murkel(),
      m_crushPending(0), m_pendingCrush(), m_hitShapeCopy(nullptr), m_rehitActive(0), m_crushedBySmall(0) {}

Bor_GroundAIComponent::~Bor_GroundAIComponent() {
    delete m_hitShapeCopy;
    m_hitShapeCopy = nullptr;
}

const Bor_GroundAIComponent_Template* Bor_GroundAIComponent::getGroundTemplate() const {
    return DynamicCast<Bor_GroundAIComponent_Template>(m_template);
}

void Bor_GroundAIComponent::onActorLoaded(Pickable::HotReloadType type) {
    const Bor_GroundAIComponent_Template* tpl = getGroundTemplate();
    // The behaviours are made once: a later load with a filled list keeps them. This comes before
    // the base class's load call, so they already exist when that call runs.
    if (tpl && !m_loaded && m_behaviors.empty()) {
        m_roamBehavior = createAiBehavior(tpl->m_roamBehavior);
        m_attackBehavior = createAiBehavior(tpl->m_attackBehavior);
        m_receiveHitBehavior = createAiBehavior(tpl->m_receiveHitBehavior);
        m_deathBehavior = createAiBehavior(tpl->m_deathBehavior);
        m_runAwayBehavior = createAiBehavior(tpl->m_runAwayBehavior);
        m_crushBehavior = createAiBehavior(tpl->m_crushBehavior);
        m_murkelifiedBehavior = createAiBehavior(tpl->m_murkelifiedBehavior);
        m_releasedBehavior = createAiBehavior(tpl->m_releasedBehavior);
        m_sleepBehavior = createAiBehavior(tpl->m_sleepBehavior);
        m_spawnBehavior = createAiBehavior(tpl->m_spawnBehavior);
        m_floatBehavior = createAiBehavior(tpl->m_floatBehavior);
        m_closeRangeAttackBehavior = createAiBehavior(tpl->m_closeRangeAttackBehavior);
        // Another class in the hit-wall slot is dropped: the slot stays empty.
        if (Bor_AIHitWallBehavior* wall = createAiBehaviorAndCast<Bor_AIHitWallBehavior>(tpl->m_hitWallBehavior))
            m_hitWallBehavior = wall;
    }
    Bor_AIComponent::onActorLoaded(type);
    if (!m_actor)
        return;
    for (u32 crc :
         {PunchStim::GetClassCRCStatic(), Bor_EventQueryCanBeAttacked::GetClassCRCStatic(),
          EventQueryBlocksHits::GetClassCRCStatic(), Bor_EventQueryMurkelificationPosition::GetClassCRCStatic(),
          Bor_EventQueryCanMurkelify::GetClassCRCStatic(), Bor_EventSpawn::GetClassCRCStatic(),
          EventHitSuccessful::GetClassCRCStatic(), EventBlockedByPolyline::GetClassCRCStatic(),
          Bor_EventAddSoftCollForce::GetClassCRCStatic(), AnimGameplayEvent::GetClassCRCStatic()})
        m_actor->registerEvent(crc, this);
    if (m_crushBehavior) {
        m_actor->registerEvent(EventInteractionQuery::GetClassCRCStatic(), this);
        m_actor->registerEvent(EventCrushed::GetClassCRCStatic(), this);
    }
    m_mover = m_actor->GetComponent<StickToPolylinePhysComponent>();
    // Declared at load, ahead of its use: unmurkelify takes an actor from m_spawnee when a
    // murkelified creature holds no Murkel reference.
    if (tpl && !tpl->m_spawneePath.isEmpty()) {
        Spawner* spawner = Spawner::instance() ? Spawner::instance() : Spawner::create();
        if (spawner)
            spawner->declareNeedsSpawnee(m_actor, &m_spawnee, tpl->m_spawneePath);
    }
    // The template's shape is shared by the creatures built from it, so each keeps a copy at its
    // own scale, which it can flip without touching the others.
    if (tpl && tpl->m_hitShape)
        Bor_AIUtils::updateScaledShapeCopy(*tpl->m_hitShape, m_hitShapeCopy, m_actor->getScale());
    onActivate();
}

void Bor_GroundAIComponent::onActivate() {
    if (m_phantomComponent)
        m_phantomComponent->setDisabled(0);
    const Bor_GroundAIComponent_Template* tpl = getGroundTemplate();
    const f32 delayMax = tpl ? tpl->m_attackDelayMax : 0.f;
    // The random share of m_attackDelayMax is drawn once per activation, so creatures with the
    // same template can wait for different times before they strike. queryAttack counts it down.
    m_attackDelay = delayMax * Seeder::getSharedSeeder().GetFloat();
    m_stateTimer = 0.f;
    m_attackDelayTimer = 0.f;
    m_skipDetection = 0;
    // Has to come before startSpawn, because startRoam reads m_murkelified to choose its
    // behaviour. The call also resets health and faction. The empty reference means that
    // unmurkelify will later spawn the Murkel itself.
    setMurkelified(tpl ? tpl->m_startMurkelified : 0, ObjectRef());
    startSpawn();
    m_rehitActive = 0;
}

// --- frame ---------------------------------------------------------------------

void Bor_GroundAIComponent::Update(f32 dt) {
    // Compared at the end of the function. If the enemy leaves the box with 0.03 s left, the value
    // is unchanged, the timer drops to 0, and the next sighting waits for the whole delay again.
    const f32 delayTimerBefore = m_attackDelayTimer;
    PolyLine* polyline = nullptr;
    const PolyLineEdge* edge = nullptr;
    if (m_mover && m_mover->isStuck())
        AIUtils::getPolyLine(m_mover->getStickedPolylineRef(), m_mover->getStickedEdgeIndex(), polyline, edge);
    if (m_fxControllerComponent)
        m_fxControllerComponent->setCurrentMaterial(polyline && edge ? edge->getGameMaterial() : StringID());
    bool dies = false;
    if (const Bor_GameMaterial_Template* material = polyline ? groundEdgeMaterial(edge) : nullptr)
        if (material->getHurtLevel() != 0) {
            // m_ignoreDamagingMaterials spares the creature from harmful ground, but not from a
            // deadly material. Without a template, harmful ground kills.
            const Bor_AIComponent_Template* tpl = getBorTemplate();
            dies = !tpl || !tpl->m_ignoreDamagingMaterials || material->isDeadly();
        }
    if (dies) {
        // Returns before updateBehaviors and the base update, so neither can replace the death
        // just started. A pending crush waits for the next Update that gets past this point.
        startDeath();
        return;
    }
    updateBehaviors(dt);
    // onEvent only stored the crush. Handling it here means that the behaviour is not swapped in
    // the middle of another actor's call, and a crush behaviour started now still gets this
    // frame's base update.
    if (m_crushPending) {
        processCrushed(&m_pendingCrush);
        m_crushPending = 0;
    }
    Bor_AIComponent::Update(dt);
    // The delay counts down only in updates that asked for an attack.
    if (m_attackDelayTimer == delayTimerBefore)
        m_attackDelayTimer = 0.f;
}

// The order is a ranking: a test that starts death or floating returns at once, so a later one
// cannot replace that choice in the same frame.
void Bor_GroundAIComponent::updateBehaviors(f32 dt) {
    if (!m_actor)
        return;
    // A creature without health dies here, except during a hit reaction or a wall hit: those play
    // out first, and onBehaviorFinished then starts the death.
    if (m_health <= 0 && !isCurrent(m_hitWallBehavior) && !isCurrent(m_deathBehavior) &&
        !isCurrent(m_receiveHitBehavior)) {
        startDeath();
        return;
    }
    if (m_stance != StanceSwim && !isCurrent(m_deathBehavior))
        trySwim();
    const DepthRange depth(m_actor->getDepth());
    static const StringID s_death("Death");
    static const StringID s_swim("Swim");
    if (!isCurrent(m_deathBehavior) && AIUtils::getPolylineRegion(depth, s_death, m_actor->get2DPos())) {
        startDeath();
        return;
    }
    // Inside a Swim region the step ends here: the squash test, the close-range check and the
    // per-behaviour updates below do not run.
    if (PolyLine* swim = AIUtils::getPolylineRegion(depth, s_swim, m_actor->get2DPos())) {
        startFloating(swim);
        return;
    }
    const Bor_GroundAIComponent_Template* tpl = getGroundTemplate();
    if (!isCurrent(m_deathBehavior) && isSquashAuthorized() && m_mover && tpl) {
        PolyLine* ground = nullptr;
        const PolyLineEdge* groundEdge = nullptr;
        if (m_mover->isStuck())
            AIUtils::getPolyLine(m_mover->getStickedPolylineRef(), m_mover->getStickedEdgeIndex(), ground, groundEdge);
        const f32 r = m_mover->getRadius();
        // The test gets the body radius and a smaller one: radius 0.5 with the default factor 0.6
        // gives 0.5 and 0.3. The ground edge passed along is null in the air.
        if (Bor_AIUtils::getSquashingPolyline(m_actor, m_mover->getStickedPolylineRef(), groundEdge, r,
                                              r * tpl->m_squashRadiusFactor)) {
            startDeath();
            return;
        }
    }
    // Only a creature on the ground that roams or attacks can turn to a close-range attack, so hit
    // reactions, flight and sleep are not interrupted by it.
    if (tpl && m_mover && m_mover->isStuck() && (isCurrent(m_roamBehavior) || isCurrent(m_attackBehavior))) {
        if (Actor* enemy = getClosestEnemy(tpl->m_closeRangeBox, nullptr)) {
            // onBehaviorFinished reads the target from here once the close-range attack ends.
            m_lastHitSender = ActorRef(enemy);
            const f32 dx = enemy->get2DPos().x - m_actor->get2DPos().x;
            // In front means on the side the actor faces: an enemy to the left (dx below 0) is in
            // front only when the actor is flipped. With dx exactly 0 it counts as being on the
            // right.
            m_enemyInFront = ((dx < 0.f) == (m_actor->isFlipped() != 0)) ? 1 : 0;
            startCloseRangeAttack(enemy);
        }
    }
    if (!m_currentBehavior)
        return;
    // Compares with m_currentBehavior as it is now, so once a close-range attack has started
    // above, the roam or attack update is skipped for this frame.
    if (m_currentBehavior == m_roamBehavior)
        updateRoam(dt);
    else if (m_currentBehavior == m_runAwayBehavior)
        updateRunAway(dt);
    else if (m_currentBehavior == m_attackBehavior)
        updateAttack(dt);
    else if (m_currentBehavior == m_receiveHitBehavior)
        updateReceiveHit();
    else if (m_currentBehavior == m_sleepBehavior)
        updateSleep(dt);
}

int Bor_GroundAIComponent::queryAttack(f32 dt) {
    // A delay of 0 (or less) lets the attack start at once.
    if (m_attackDelay <= 0.f)
        return 1;
    // The wait is spread over several calls. With a delay of 0.05 and dt 0.02, the first call arms
    // the timer and returns 0, the next two leave 0.03 and 0.01, and the fourth reaches 0 and
    // returns 1. The call after that arms it afresh.
    if (m_attackDelayTimer == 0.f) {
        m_attackDelayTimer = m_attackDelay;
        return 0;
    }
    m_attackDelayTimer = m_attackDelayTimer - dt > 0.f ? m_attackDelayTimer - dt : 0.f;
    return m_attackDelayTimer == 0.f ? 1 : 0;
}

Actor* Bor_GroundAIComponent::getClosestEnemy(const AABB& box, u32* count) const {
    if (!m_actor)
        return nullptr;
    return AIUtils::getClosestEnemy(m_actor, m_actor->isFlipped(), box, count);
}

i32 Bor_GroundAIComponent::hasEnemyInRange(f32 range) const {
    return m_actor ? AIUtils::hasEnemyInRange(m_actor, m_actor->isFlipped(), range, 1, 0) : 0;
}

// Returns 1 only when it has chosen a reaction. A creature without an attack behaviour does not
// react here, not even by fleeing.
int Bor_GroundAIComponent::tryAttackOrRunAway(f32 dt, const AABB& box) {
    const Bor_GroundAIComponent_Template* tpl = getGroundTemplate();
    if (!m_attackBehavior || !tpl)
        return 0;
    u32 count = 0;
    Actor* enemy = getClosestEnemy(box, &count);
    // The enemy test comes first, so the delay is armed and counted only while somebody is in the
    // box.
    if (!enemy || !queryAttack(dt))
        return 0;
    // A murkelified creature uses its own behaviour, if it has one, instead of attack or flight.
    // Otherwise flight needs more enemies than m_runAwayEnemyCount: with the default 3, three are
    // attacked and four make it flee.
    if (m_murkelified && m_murkelifiedBehavior) {
        setStance(StanceNeutral);
        setBehavior(m_murkelifiedBehavior, 0);
    } else if (m_runAwayBehavior && count > tpl->m_runAwayEnemyCount) {
        startRunAway(enemy);
    } else {
        startAttack(enemy->getRef());
    }
    return 1;
}

void Bor_GroundAIComponent::updateRoam(f32 dt) {
    const Bor_GroundAIComponent_Template* tpl = getGroundTemplate();
    if (!tpl)
        return;
    // Sleep is considered only if no attack or flight began. A roam time of 0 switches it off.
    if (!tryAttackOrRunAway(dt, tpl->m_detectionBox) && tpl->m_roamTimeBeforeSleep > 0.f &&
        m_stateTimer > tpl->m_roamTimeBeforeSleep)
        startSleep();
    m_stateTimer += dt;
}

void Bor_GroundAIComponent::updateSleep(f32 dt) {
    const Bor_GroundAIComponent_Template* tpl = getGroundTemplate();
    if (!tpl)
        return;
    // The wide box wins when both flags are set. With neither set, an enemy coming near does not
    // end the sleep.
    if (tpl->m_sleepDetectWide)
        tryAttackOrRunAway(dt, tpl->m_detectionBox);
    else if (tpl->m_sleepDetectClose)
        tryAttackOrRunAway(dt, tpl->m_closeRangeBox);
    if (tpl->m_sleepDuration > 0.f && m_stateTimer > tpl->m_sleepDuration)
        startRoam();
    m_stateTimer += dt;
}

void Bor_GroundAIComponent::updateRunAway(f32 dt) {
    const Bor_GroundAIComponent_Template* tpl = getGroundTemplate();
    if (!tpl)
        return;
    // The timer measures the time since an enemy was last in range, not the length of the flight.
    // With the defaults, the creature roams again after 10 seconds with nobody within 2 units.
    if (hasEnemyInRange(tpl->m_runAwayEnemyRange))
        m_stateTimer = 0.f;
    m_stateTimer += dt;
    if (m_stateTimer >= tpl->m_runAwayDuration)
        startRoam();
}

void Bor_GroundAIComponent::updateAttack(f32) {
    const Bor_GroundAIComponent_Template* tpl = getGroundTemplate();
    Bor_AIGroundBaseMovementAttackBehavior* attack =
        DynamicCast<Bor_AIGroundBaseMovementAttackBehavior>(m_attackBehavior);
    if (!tpl || !attack || !attack->canBeInterrupted() || !AIUtils::getActor(attack->getTarget()))
        return;
    if (m_runAwayBehavior) {
        u32 count = 0;
        Actor* enemy = getClosestEnemy(tpl->m_detectionBox, &count);
        if (enemy && count >= tpl->m_runAwayEnemyCount) {
            startRunAway(enemy);
            return;
        }
    }
    // The retarget box is by default smaller than the detection box, so the attack moves over only
    // to an enemy that is near.
    if (Actor* target = getClosestEnemy(tpl->m_retargetBox, nullptr))
        attack->setTarget(target->getRef());
}

void Bor_GroundAIComponent::updateReceiveHit() {
    if (PhysShapePolygon* polygon = DynamicCast<PhysShapePolygon>(m_hitShapeCopy))
        polygon->setFlipped(m_actor && m_actor->isFlipped());
    if (m_rehitActive)
        updateRehit();
}

// --- starting behaviours -----------------------------------------------------------

void Bor_GroundAIComponent::startRoam() {
    // Takes the first choice available: the murkelified behaviour, then roam, then sleep. The
    // fallback cannot loop, because startSleep calls back only when the sleep slot is empty, and
    // this function calls startSleep only when it is filled.
    setStance(StanceNeutral);
    if (m_murkelified && m_murkelifiedBehavior) {
        setBehavior(m_murkelifiedBehavior, 0);
        return;
    }
    const Bor_GroundAIComponent_Template* tpl = getGroundTemplate();
    if (m_sleepBehavior && tpl && tpl->m_roamTimeBeforeSleep > 0.f)
        m_stateTimer = 0.f;
    if (m_roamBehavior)
        setBehavior(m_roamBehavior, 0);
    else if (m_sleepBehavior)
        startSleep();
}

void Bor_GroundAIComponent::startAttack(ObjectRef target) {
    if (!m_attackBehavior) {
        startRoam();
        return;
    }
    setStance(StanceFight);
    // The target goes in before setBehavior, so the attack already has it when it becomes current.
    // An attack of another class is started without one.
    if (Bor_AIGroundBaseMovementAttackBehavior* attack =
            DynamicCast<Bor_AIGroundBaseMovementAttackBehavior>(m_attackBehavior))
        attack->setTarget(target);
    setBehavior(m_attackBehavior, 0);
    m_skipDetection = 1;
}

void Bor_GroundAIComponent::startRunAway(Actor* enemy) {
    if (!m_runAwayBehavior)
        return;
    m_stateTimer = 0.f;
    // The flight is told what it flees before it starts.
    if (Bor_AIGroundRunAwayBehavior* flight = DynamicCast<Bor_AIGroundRunAwayBehavior>(m_runAwayBehavior))
        flight->setThreat(enemy ? enemy->getRef() : ObjectRef());
    setBehavior(m_runAwayBehavior, 0);
    m_skipDetection = 0;
    setStance(StanceFlee);
}

void Bor_GroundAIComponent::startDeath() { setBehavior(m_deathBehavior, 0); }

void Bor_GroundAIComponent::startSleep() {
    if (!m_sleepBehavior) {
        startRoam();
        return;
    }
    setStance(StanceNeutral);
    m_stateTimer = 0.f;
    setBehavior(m_sleepBehavior, 0);
}

void Bor_GroundAIComponent::startSpawn() {
    if (m_spawnBehavior) {
        if (m_actor)
            m_actor->enable();
        setBehavior(m_spawnBehavior, 0);
    } else if (m_sleepBehavior) {
        startSleep();
    } else {
        startRoam();
    }
}

void Bor_GroundAIComponent::startCloseRangeAttack(Actor* enemy) {
    if (!m_closeRangeAttackBehavior || !enemy)
        return;
    setBehavior(m_closeRangeAttackBehavior, 0);
    EventQueryPhysicsData physics;
    enemy->onEvent(&physics);
    const Vec2d speed = groundNormalised(physics.getSpeed());
    EventSetDirection direction;
    // Points against the enemy's horizontal motion: an enemy moving right gives (-1, 0). One
    // moving left, straight up or down, or not at all gives (1, 0).
    direction.setDirection(speed.x > 0.f ? Vec2d(-1.f, 0.f) : Vec2d(1.f, 0.f));
    m_closeRangeAttackBehavior->onEvent(&direction);
}

void Bor_GroundAIComponent::startFloating(PolyLine*) {
    if (m_floatBehavior)
        setBehavior(m_floatBehavior, 0);
}

// --- chaining ---------------------------------------------------------------------

void Bor_GroundAIComponent::onBehaviorFinished() {
    AIComponent::onBehaviorFinished();
    AIBehavior* finished = m_currentBehavior;
    if (!finished)
        return;
    if (finished == m_attackBehavior) {
        startRoam();
        m_skipDetection = 0;
    } else if (finished == m_crushBehavior) {
        onFinishedCrush();
    } else if (finished == m_releasedBehavior || finished == m_sleepBehavior || finished == m_floatBehavior) {
        startRoam();
    } else if (finished == m_receiveHitBehavior) {
        onFinishedReceiveHit();
    } else if (finished == m_spawnBehavior) {
        if (m_sleepBehavior)
            startSleep();
        else
            startRoam();
    } else if (finished == m_closeRangeAttackBehavior) {
        // Goes on as a normal attack on the enemy that updateBehaviors stored in m_lastHitSender.
        // With an empty attack slot, startAttack falls back to roam.
        m_skipDetection = 1;
        startAttack(m_lastHitSender.getObjectRef());
    } else if (finished == m_hitWallBehavior) {
        // updateBehaviors holds death back during a wall hit, so it has to be started here when
        // health is gone.
        if (m_health <= 0)
            startDeath();
    }
}

void Bor_GroundAIComponent::onFinishedReceiveHit() {
    if (m_health <= 0) {
        startDeath();
        return;
    }
    if (m_murkelified) {
        startRoam();
        return;
    }
    // Strikes back only if the sender still exists and its faction is a target for this
    // creature's; otherwise the hit ends in roaming.
    Actor* sender = AIUtils::getActor(m_lastHitSender.getObjectRef());
    if (sender && m_attackBehavior && AIUtils::isTarget(m_faction, AIUtils::getFaction(sender))) {
        m_skipDetection = 1;
        startAttack(sender->getRef());
        return;
    }
    startRoam();
}

void Bor_GroundAIComponent::onFinishedCrush() {
    if (m_murkelified) {
        startRoam();
        return;
    }
    // Health is not looked at here: if none is left, updateBehaviors starts the death at its next
    // run.
    Actor* crusher = AIUtils::getActor(m_lastHitSender.getObjectRef());
    if (crusher && m_attackBehavior && AIUtils::isTarget(m_faction, AIUtils::getFaction(crusher))) {
        startAttack(crusher->getRef());
        return;
    }
    startRoam();
}

// --- events -----------------------------------------------------------------------

void Bor_GroundAIComponent::onEvent(Event* event) {
    // After the base class, the first matching cast wins, so a class derived from another one in
    // this chain must be tested before its base.
    Bor_AIComponent::onEvent(event);
    if (!event)
        return;
    if (PunchStim* punch = DynamicCast<PunchStim>(event)) {
        processHit(punch);
    } else if (Bor_EventQueryCanBeAttacked* attacked = DynamicCast<Bor_EventQueryCanBeAttacked>(event)) {
        attacked->m_canBeAttacked = (m_health <= 0 || isCurrent(m_receiveHitBehavior)) ? 0 : 1;
    } else if (EventInteractionQuery* query = DynamicCast<EventInteractionQuery>(event)) {
        processInteractionQuery(query);
    } else if (EventCrushed* crushed = DynamicCast<EventCrushed>(event)) {
        // Copied field by field because the event is only borrowed for this call, while Update
        // handles the crush later. A second crush before then replaces the first.
        m_pendingCrush.setSender(crushed->getSender());
        m_pendingCrush.setCrusherSize(crushed->getCrusherSize());
        m_pendingCrush.setFallVector(crushed->getFallVector());
        m_pendingCrush.setValue1(crushed->getValue1());
        m_pendingCrush.setValue2(crushed->getValue2());
        m_pendingCrush.setValue3(crushed->getValue3());
        m_pendingCrush.setCrushed(crushed->getCrushed());
        m_crushPending = 1;
    } else if (EventQueryBlocksHits* blocks = DynamicCast<EventQueryBlocksHits>(event)) {
        blocks->setBlocks(0);
    } else if (Bor_EventQueryMurkelificationPosition* where =
                   DynamicCast<Bor_EventQueryMurkelificationPosition>(event)) {
        const Bor_GroundAIComponent_Template* tpl = getGroundTemplate();
        Vec3d pos = m_actor ? m_actor->getPos() : Vec3d();
        // The actor's position stands unless each step works: a valid bone name, a bone found and
        // a position read.
        if (tpl && tpl->m_murkelBone.isValid() && m_animLightComponent) {
            const i32 bone = m_animLightComponent->getBoneIndex(tpl->m_murkelBone);
            Vec3d bonePos;
            if (bone >= 0 && m_animLightComponent->getBonePos(u32(bone), bonePos, 0))
                pos = bonePos;
        }
        where->m_position = pos;
    } else if (Bor_EventQueryCanMurkelify* can = DynamicCast<Bor_EventQueryCanMurkelify>(event)) {
        can->m_canMurkelify = m_murkelified ? 0 : 1;
    } else if (DynamicCast<Bor_EventSpawn>(event)) {
        startSpawn();
    } else if (AnimGameplayEvent* marker = DynamicCast<AnimGameplayEvent>(event)) {
        // Lets the animation time the death, but only when no health is left. While the crush by a
        // small player is current, the marker is ignored.
        if (m_health <= 0 && marker->m_name == StringID(DeathMarker) &&
            !(isCurrent(m_crushBehavior) && m_crushedBySmall))
            startDeath();
    } else if (EventHitSuccessful* success = DynamicCast<EventHitSuccessful>(event)) {
        processHitSuccessful(success);
    } else if (EventBlockedByPolyline* blocked = DynamicCast<EventBlockedByPolyline>(event)) {
        processBlockedByPolyline(blocked);
    } else if (Bor_EventAddSoftCollForce* soft = DynamicCast<Bor_EventAddSoftCollForce>(event)) {
        processSoftCollision(soft);
    }
}

void Bor_GroundAIComponent::processHit(PunchStim* stim) {
    if (!stim || !m_receiveHitBehavior || isCurrent(m_deathBehavior) || isCurrent(m_hitWallBehavior))
        return;
    Bor_AIReceiveHitBehavior* reaction = DynamicCast<Bor_AIReceiveHitBehavior>(m_receiveHitBehavior);
    // During a reaction, only the reaction decides whether a new hit may land. Otherwise the
    // current behaviour is asked first through a query event, and then the reaction has to agree
    // as well.
    if (isCurrent(m_receiveHitBehavior)) {
        if (reaction && !reaction->canReceiveHit(stim))
            return;
    } else {
        if (m_currentBehavior) {
            EventQueryCanReceiveHit query;
            query.setStim(stim);
            m_currentBehavior->onEvent(&query);
            if (!query.getCanReceive())
                return;
        }
        if (reaction && !reaction->canReceiveHit(stim))
            return;
    }
    const bool murkelHit = stim->m_receiveHitType == MurkelHitType;
    if (murkelHit) {
        // Set before the early return, so a Murkel hit is stopped even when the creature is
        // already murkelified and ignores it.
        stim->setStopProcessing(true);
        if (m_murkelified)
            return;
    }
    // Tells the attacker that the hit landed. This must follow the refusals above, because an
    // attacker of this class reacts in processHitSuccessful by slowing down and ending its own
    // rehit.
    if (Actor* sender = AIUtils::getActor(stim->getSender())) {
        EventHitSuccessful answer;
        if (m_actor)
            answer.setSender(m_actor->getRef());
        answer.setReference(ObjectRef());
        answer.setFlag(1);
        sender->onEvent(&answer);
    }
    setStance(StanceFight);
    const Bor_GroundAIComponent_Template* tpl = getGroundTemplate();
    // Lets the knocked creature hit others: while this is set, updateReceiveHit sends a stim in
    // each update. A hit of level 0 clears it, even if an earlier hit had set it.
    m_rehitActive = (stim->getLevel() != 0 && tpl && tpl->m_rehitOnHit) ? 1 : 0;
    if (!isCurrent(m_receiveHitBehavior)) {
        setBehavior(m_receiveHitBehavior, 0);
        if (m_phantomComponent)
            m_phantomComponent->setShape(StringID(HitReactionShape));
    }
    if (reaction)
        reaction->setData(static_cast<HitStim*>(stim));
    else
        m_receiveHitBehavior->setData(static_cast<Event*>(stim));
    // Has to follow the start of the reaction: unmurkelify ends by starting the released behaviour
    // or roam, which replaces the reaction just set. The zero force means that a newly spawned
    // Murkel gets no push.
    if (murkelHit)
        setMurkelified(1, stim->getSender());
    else if (m_murkelified)
        unmurkelify(Vec2d(0.f, 0.f));
}

void Bor_GroundAIComponent::processInteractionQuery(EventInteractionQuery* query) {
    if (!query)
        return;
    const bool bubbleDeath =
        m_health <= 0 && isCurrent(m_deathBehavior) && DynamicCast<Bor_AIBubbleDeathBehavior>(m_deathBehavior);
    if (m_health <= 0 && !bubbleDeath)
        return;
    // The scene's enemies-crushable setting allows a stomp, not the players'
    // crush setting.
    const Bor_GameManager* manager = Bor_GameManager::get();
    if (!manager || !manager->areEnemiesCrushable() || query->getAnswer() != 0 || !m_crushBehavior ||
        isCurrent(m_closeRangeAttackBehavior))
        return;
    // The yes is entered before the current behaviour sees the query, so that behaviour can still
    // change it.
    query->setAnswer(1);
    if (m_currentBehavior)
        m_currentBehavior->onEvent(query);
}

void Bor_GroundAIComponent::processCrushed(EventCrushed* event) {
    if (!event)
        return;
    const Bor_GroundAIComponent_Template* tpl = getGroundTemplate();
    if (m_murkelified) {
        // The push follows the ground in the direction the actor faces, plus a lift straight up.
        // On an edge along (1, 0), the default forces give (200, 200), or (-200, 200) when
        // flipped. In the air, (1, 0) is used as the direction.
        Vec2d along(1.f, 0.f);
        if (m_mover && m_mover->isStuck())
            if (const PolyLineEdge* edge = m_mover->getStickedEdge())
                along = edge->getDirection();
        if (m_actor && m_actor->isFlipped())
            along = Vec2d(-along.x, -along.y);
        const f32 alongForce = tpl ? tpl->m_releaseForceAlong : 0.f;
        const f32 upForce = tpl ? tpl->m_releaseForceUp : 0.f;
        const Vec2d force(along.x * alongForce, along.y * alongForce + upForce);
        // The stomp frees the creature instead of crushing it, and the crush is passed on to the
        // freed Murkel, if there is one.
        if (Actor* released = unmurkelify(force))
            released->onEvent(event);
        return;
    }
    if (!m_crushBehavior)
        return;
    // onFinishedCrush takes its target from here, so it has to be set before the crush behaviour
    // starts.
    m_lastHitSender = ActorRef(event->getSender());
    m_crushedBySmall = 0;
    const GameManager* manager = GameManager::instance();
    Actor* crusher = AIUtils::getActor(event->getSender());
    if (crusher && manager && manager->isPlayerActor(event->getSender())) {
        Bor_EventQueryAIData query;
        crusher->onEvent(&query);
        m_crushedBySmall = query.m_sizeReduced ? 1 : 0;
    }
    // A small player's stomp plays the crush but skips receiveCrush. The flag also goes to the
    // animation and holds back the death marker in onEvent.
    if (!m_crushedBySmall)
        receiveCrush(event);
    playLastHitFx();
    if (!(isCurrent(m_deathBehavior) && DynamicCast<Bor_AIBubbleDeathBehavior>(m_deathBehavior)))
        setBehavior(m_crushBehavior, 1);
}

void Bor_GroundAIComponent::processBlockedByPolyline(EventBlockedByPolyline* event) {
    if (!event)
        return;
    PolyLine* polyline = nullptr;
    const PolyLineEdge* edge = nullptr;
    AIUtils::getPolyLine(event->getPolyline(), event->getEdgeIndex(), polyline, edge);
    const Bor_AIComponent_Template* tpl = getBorTemplate();
    // Harmful material kills in any behaviour unless the template ignores it, so it is tested
    // before the hit reaction is.
    if (const Bor_GameMaterial_Template* material = groundEdgeMaterial(edge))
        if (material->getHurtLevel() != 0 && tpl && !tpl->m_ignoreDamagingMaterials) {
            startDeath();
            return;
        }
    if (!isCurrent(m_receiveHitBehavior))
        return;
    // With a hit-wall behaviour, canHitWall decides, and a refusal leaves the reaction running.
    // Without one, a wall struck during the reaction means death.
    if (Bor_AIHitWallBehavior* wall = DynamicCast<Bor_AIHitWallBehavior>(m_hitWallBehavior)) {
        if (wall->canHitWall(event)) {
            wall->setData(event);
            setBehavior(m_hitWallBehavior, 0);
        }
    } else {
        startDeath();
    }
}

void Bor_GroundAIComponent::processHitSuccessful(EventHitSuccessful* event) {
    if (!event || !m_actor || event->getSender() == m_actor->getRef())
        return;
    const Bor_GroundAIComponent_Template* tpl = getGroundTemplate();
    if (m_mover && tpl) {
        // The blow costs speed: with the default factor 0.2, (10, -5) becomes (2, -1).
        const Vec2d& speed = m_mover->getSpeed();
        m_mover->setSpeed(Vec2d(speed.x * tpl->m_rehitSpeedFactor, speed.y * tpl->m_rehitSpeedFactor));
    }
    // One successful hit ends the rehit until processHit turns it on again.
    m_rehitActive = 0;
}

void Bor_GroundAIComponent::processSoftCollision(Bor_EventAddSoftCollForce* event) {
    if (!event || !m_mover)
        return;
    // The push applies only while the creature roams, attacks or runs away; one that is reacting
    // to a hit, dying or asleep is not shoved.
    if (!isCurrent(m_roamBehavior) && !isCurrent(m_attackBehavior) && !isCurrent(m_runAwayBehavior))
        return;
    const Vec2d& force = m_mover->getForce();
    m_mover->setForce(Vec2d(force.x + event->m_forceX, force.y + event->m_forceY));
}

void Bor_GroundAIComponent::updateRehit() {
    StimsManager* stims = StimsManager::instance();
    if (!stims || !m_actor)
        return;
    const PhysShape* shape = m_hitShapeCopy;
    if (PhysShapePolygon* polygon = DynamicCast<PhysShapePolygon>(m_hitShapeCopy))
        polygon->setFlipped(m_actor->isFlipped());
    if (!shape && m_phantomComponent)
        shape = m_phantomComponent->getCurrentShape();
    if (!shape)
        return;
    RehitStim* stim = stims->requestStim<RehitStim>(shape);
    if (!stim)
        return;
    const Vec2d pos = m_actor->get2DPos();
    // The attacker is the reward receiver, while the sender is this actor. A victim's
    // EventHitSuccessful therefore comes back to this creature and reaches processHitSuccessful.
    stim->m_attacker = m_rewardReceiver;
    stim->setDepth(m_actor->getDepth());
    stim->setSender(m_actor->getRef());
    // A negative level must become 0 before the cast, or it would wrap to a huge unsigned one.
    stim->setLevel(u32(m_lastHitLevel < 0 ? 0 : m_lastHitLevel));
    stim->m_receiveHitType = 0;
    stim->setAngle(m_actor->getAngle());
    stim->setFaction(m_faction);
    stim->setPos(pos);
    stim->setPrevPos(pos);
    stim->setDirection(m_mover ? groundNormalised(m_mover->getSpeed()) : Vec2d(0.f, 0.f));
    stim->setFxPos(m_actor->getPos());
    stims->sendStim(stim);
}

// --- Murkel ------------------------------------------------------------------------

void Bor_GroundAIComponent::setMurkelified(int on, ObjectRef murkel) {
    const AIComponent_Template* tpl = getTemplate();
    // Swaps faction and health together with the flag and leaves the behaviour to the caller.
    // Going in, health becomes m_murkelifiedHealth, 50 by default; coming out, it is the
    // template's full value, so earlier damage is forgotten.
    if (on) {
        m_murkel = murkel;
        m_murkelified = 1;
        setFaction(MurkelFaction);
        const Bor_GroundAIComponent_Template* ground = getGroundTemplate();
        m_health = ground ? i32(ground->m_murkelifiedHealth) : m_health;
    } else {
        m_murkel = ObjectRef();
        m_murkelified = 0;
        if (tpl) {
            setFaction(tpl->m_faction);
            m_health = tpl->m_health;
        }
    }
}

Actor* Bor_GroundAIComponent::unmurkelify(const Vec2d& force) {
    Actor* murkel = nullptr;
    // With a valid reference, the Murkel is that actor; if it no longer exists, none is spawned in
    // its place and null is returned. Only a creature without a reference, such as one that
    // started murkelified, spawns its Murkel.
    if (m_murkel.isValid()) {
        murkel = AIUtils::getActor(m_murkel);
    } else if (m_actor) {
        murkel = m_spawnee.getSpawnee(m_actor->getScene(), m_actor->getPos(), 0.f);
        if (murkel) {
            Bor_GroundAIComponent* mind = murkel->GetComponent<Bor_GroundAIComponent>();
            Bor_AIGroundBaseMovementAttackBehavior* attack =
                mind ? DynamicCast<Bor_AIGroundBaseMovementAttackBehavior>(mind->m_attackBehavior) : nullptr;
            if (attack) {
                attack->setTarget(m_actor->getRef());
                mind->setBehavior(mind->m_attackBehavior, 0);
                if (force.x != 0.f || force.y != 0.f) {
                    EventAddForce push;
                    push.m_force = force;
                    murkel->onEvent(&push);
                }
                attack->HACK_setMurkelifyAction();
            }
        }
    }
    if (murkel) {
        Bor_EventUnmurkelify release;
        if (m_actor)
            release.setSender(m_actor->getRef());
        murkel->onEvent(&release);
    }
    // Has to be done before the next behaviour is chosen: with m_murkelified still set, startRoam
    // would go back to the murkelified behaviour.
    setMurkelified(0, ObjectRef());
    if (m_releasedBehavior)
        setBehavior(m_releasedBehavior, 0);
    else
        startRoam();
    return murkel;
}

// --- water and posture ---------------------------------------------------------------

int Bor_GroundAIComponent::getMoveDirectionFromAngle(f32 a) {
    // Expects an angle from 0 up to 2 pi and splits the circle into quarters centred on the axes:
    // 0 gives 4, pi/2 gives 1, pi gives 3 and 3 pi/2 gives 2. The limits at 45, 135, 225 and 315
    // degrees belong to 4, 1, 3 and 4.
    if (a <= GroundPi / 4.f || a >= 7.f * GroundPi / 4.f)
        return 4;
    if (a <= 3.f * GroundPi / 4.f)
        return 1;
    if (a <= 5.f * GroundPi / 4.f)
        return 3;
    return 2;
}

void Bor_GroundAIComponent::setStance(Stance stance) {
    if (m_stance == stance)
        return;
    // Leaving the water undoes what entering changed on the mover. The air friction is put back
    // only if updateSwimFriction has replaced it, since no value was saved before that.
    if (m_stance == StanceSwim) {
        if (m_mover) {
            if (m_airFrictionOverridden) {
                m_mover->setAirFrictionMultiplier(m_savedAirFriction);
                m_airFrictionOverridden = 0;
            }
            m_mover->setRotationEnabled(1);
            m_mover->setUnstickForceMultiplier(m_savedUnstickFactor);
            m_mover->setIgnoreWind(0);
            m_mover->setGravityMultiplier(1.f);
        }
        // The stance is written on both sides of the call. The first write keeps
        // setSwimingPolyline, which itself calls setStance, from entering this branch again. That
        // inner call leaves StanceNeutral behind, so the second write restores the wanted stance,
        // such as StanceFight.
        m_stance = stance;
        setSwimingPolyline(nullptr);
        m_stance = stance;
        return;
    }
    if (stance == StanceSwim) {
        const Bor_GroundAIComponent_Template* tpl = getGroundTemplate();
        if (m_mover) {
            // In the water, updateSwimRotation sets the angle and computeSwimForce drives the
            // motion, so the mover's own rotation, wind and gravity are switched off.
            m_mover->setRotationEnabled(0);
            m_savedUnstickFactor = m_mover->getUnstickForceMultiplier();
            m_mover->setUnstickForceMultiplier(1000.f);
            m_mover->setIgnoreWind(1);
        }
        // No input reads as straight down: acos(0) negated.
        f32 a = groundSignedAngle(m_swimMoveDir, true);
        if (m_swimMoveDir.y <= 0.f)
            a = -std::acos(m_swimMoveDir.x > 1.f ? 1.f : (m_swimMoveDir.x < -1.f ? -1.f : m_swimMoveDir.x));
        // Moves the angle into the range getMoveDirectionFromAngle expects: straight down is
        // -pi/2, becomes 3 pi/2 and gives 2, which marks a dive.
        if (a < 0.f)
            a += GroundTwoPi;
        m_swimDivingIn = getMoveDirectionFromAngle(a) == 2 ? 1 : 0;
        if (m_mover) {
            m_mover->setGravityMultiplier(0.f);
            // The swim velocity starts from a share of the arrival speed. With the defaults,
            // arriving at 30 gives 12, capped to 10, for a dive, and 6 otherwise.
            const f32 factor =
                tpl ? (m_swimDivingIn ? tpl->m_swimEntrySpeedFactorDown : tpl->m_swimEntrySpeedFactor) : 0.f;
            const Vec2d& speed = m_mover->getSpeed();
            m_swimVelocity =
                groundLimitLength(Vec2d(speed.x * factor, speed.y * factor), tpl ? tpl->m_swimEntryMaxSpeed : 0.f);
        }
    }
    m_stance = stance;
}

void Bor_GroundAIComponent::trySwim() {
    if (!m_actor || !m_mover)
        return;
    const Vec2d& g = m_currentGravityDir;
    const Vec2d& speed = m_mover->getSpeed();
    // A creature moving against gravity does not enter the water, so a leap out is not caught
    // again. Gravity (0, -1) and speed (0, 3) give -3 and return; sideways motion gives 0 and goes
    // on.
    if (g.x * speed.x + g.y * speed.y < 0.f)
        return;
    AIUtils::PolylineRegionList regions;
    AIUtils::getPolylineRegions(DepthRange(m_actor->getDepth()), m_actor->get2DPos(), regions);
    static const StringID s_swim("Swim");
    for (u32 i = 0; i < regions.size(); ++i)
        if (regions[i].m_regionType == s_swim)
            if (PolyLine* water = AIUtils::getPolyLine(regions[i].m_polyline)) {
                setSwimingPolyline(water);
                return;
            }
}

void Bor_GroundAIComponent::sendSwiming(int entering, f32 radius) const {
    // The water's polyline belongs to its frieze (or, procedural, to an
    // actor): either hears the entry and the exit.
    PolyLine* water = AIUtils::getPolyLine(m_swimPolyline);
    if (!water || !(water->getOwnerActor() || water->getOwnerFrise()) || !m_actor)
        return;
    EventSwiming swim;
    swim.setSender(m_actor->getRef());
    swim.setActor(m_actor->getRef());
    swim.setInWater(entering);
    // Predicts the velocity after this frame from speed and gathered force: speed (1, -4) and
    // force (0, -10) over 0.02 s give (1, -4.2).
    const f32 frame = FrameClock::main().getFrameTime();
    Vec2d velocity;
    if (m_mover)
        velocity = Vec2d(m_mover->getSpeed().x + m_mover->getForce().x * frame,
                         m_mover->getSpeed().y + m_mover->getForce().y * frame);
    swim.setVector(velocity);
    swim.setValue1(radius);
    swim.setValue2(m_mover ? m_mover->getWeightMultiplier() : 1.f);
    swim.setValue3(m_mover ? m_mover->getWeight() : 1.f);
    swim.setValue(0);
    AIUtils::sendToPolylineOwner(water, &swim);
}

void Bor_GroundAIComponent::setSwimingPolyline(const PolyLine* polyline) {
    // Has to run before m_swimPolyline changes, because sendSwiming takes the water from that
    // member: the old water hears the exit. If none was set, nothing is sent.
    sendSwiming(0, 0.f);
    if (polyline) {
        m_swimPolyline = polyline->getRef();
        // An edge needs two points, so a shorter polyline is not asked for its first one. Without
        // a material, m_swimMaterialValue keeps its last value.
        if (polyline->getPosCount() > 1)
            if (const GameMaterial_Template* material =
                    World::getGameMaterial(polyline->getEdgeAt(0).getGameMaterial()))
                m_swimMaterialValue = material->getSwimResistance();
        if (m_stance != StanceSwim && m_floatBehavior)
            setBehavior(m_floatBehavior, 1);
        sendSwiming(1, m_mover ? m_mover->getRadius() : 0.f);
        return;
    }
    m_swimPolyline = ObjectRef();
    m_swimClosestEdge = -1;
    m_swimSurfaceEdge = -1;
    m_swimInside = 0;
    m_swimNearSurface = 0;
    // In the swim stance, this call restores the mover and comes back here once with the stance
    // already changed, which ends the exchange.
    setStance(StanceNeutral);
}

void Bor_GroundAIComponent::updateSwimFriction() {
    const Bor_GroundAIComponent_Template* tpl = getGroundTemplate();
    if (!m_mover || !tpl)
        return;
    // Saves the mover's own multiplier once. Later the mover holds the value written below, and
    // saving that would lose the original, which setStance puts back.
    if (!m_airFrictionOverridden)
        m_savedAirFriction = m_mover->getAirFrictionMultiplier();
    const f32 s = groundLength(m_mover->getSpeed());
    const f32 lo = tpl->m_swimFrictionMinSpeed;
    const f32 hi = tpl->m_swimFrictionMaxSpeed;
    // Up to the lower speed the base friction applies, and above it the friction rises evenly.
    // With the defaults, speed 7 lies halfway between 4 and 10, so 5 becomes 5 * (1 + 0.5 * 9) =
    // 27.5; from speed 10 on it stays at 50.
    f32 friction = m_swimFriction;
    if (s > lo) {
        // Equal speeds make a step: the top factor at once above them.
        const f32 t = hi > lo ? ((s < hi ? s : hi) - lo) / (hi - lo) : 1.f;
        friction = m_swimFriction * (1.f + t * (m_swimFrictionFactorMax - 1.f));
    }
    m_mover->setAirFrictionMultiplier(friction);
    m_airFrictionOverridden = 1;
}

Vec2d Bor_GroundAIComponent::pushAlongWalls(const Vec2d& input) const {
    if (!m_mover)
        return input;
    const PhysContactsContainer& contacts = m_mover->getContacts();
    for (u32 i = 0; i < contacts.size(); ++i) {
        const Vec2d& n = contacts[i].m_normal;
        // The first contact with a positive product decides; later ones are not tested. For unit
        // vectors, the limit 0.9 is about 26 degrees from the normal: any closer, and the input is
        // dropped.
        const f32 d = input.x * n.x + input.y * n.y;
        if (d >= m_swimPushDotLimit)
            return Vec2d(0.f, 0.f);
        if (d > 0.f) {
            // Picks the direction along the wall that the input leans to. Input (0.6, 0.8) against
            // normal (0, 1) gives (1, 0), and (-0.6, 0.8) gives (-1, 0). The result is as long as
            // the normal, not the input.
            if (input.x * n.y - input.y * n.x < 0.f)
                return Vec2d(-n.y, n.x);
            return Vec2d(n.y, -n.x);
        }
    }
    return input;
}

void Bor_GroundAIComponent::computeSwimForce(f32 dt, const Vec2d& input) {
    const Bor_GroundAIComponent_Template* tpl = getGroundTemplate();
    if (!tpl || !m_mover)
        return;
    Vec2d target(input.x * tpl->m_swimMaxSpeed, input.y * tpl->m_swimMaxSpeed);
    // Eases the input in: 0.25 s into the default ramp of 0.5 s, half of the target speed is asked
    // for. UpdatePhysicSwim advances the timer.
    if (m_swimRampTimer < m_swimRampTime && m_swimRampTime > 0.f) {
        const f32 ramp = m_swimRampTimer / m_swimRampTime;
        target = Vec2d(target.x * ramp, target.y * ramp);
    }
    // With the default acceleration 8 and dt 0.1, the swim velocity changes by at most 0.8 per
    // call, whether it speeds up, brakes or turns.
    const Vec2d change = groundLimitLength(Vec2d(target.x - m_swimVelocity.x, target.y - m_swimVelocity.y),
                                           dt * tpl->m_swimAcceleration);
    m_swimVelocity = Vec2d(m_swimVelocity.x + change.x, m_swimVelocity.y + change.y);
    // Paused (no frame time): no force rather than a division by zero.
    if (dt <= 0.f)
        return;
    const Vec2d& speed = m_mover->getSpeed();
    // The force is sized to close the gap between wanted and real speed in one step: 0.8 over 0.1
    // s gives 8. Limiting the gap to the top swim speed keeps a sudden knock from causing a huge
    // force.
    const Vec2d correction =
        groundLimitLength(Vec2d(m_swimVelocity.x - speed.x, m_swimVelocity.y - speed.y), tpl->m_swimMaxSpeed);
    m_swimForce = Vec2d(m_swimForce.x + correction.x / dt, m_swimForce.y + correction.y / dt);
}

void Bor_GroundAIComponent::resetSwimTargetRotation() {
    if (!m_actor)
        return;
    const Bor_GroundAIComponent_Template* tpl = getGroundTemplate();
    const Vec2d& g = m_currentGravityDir;
    // The angle of the direction at right angles to gravity: gravity (0, -1) gives (1, 0) and a
    // base of 0.
    const f32 base = groundSignedAngle(Vec2d(-g.y, g.x), true);
    const bool flipped = m_actor->isFlipped() != 0;
    // A flipped actor is handled with half a turn added, here and in updateSwimRotation, so both
    // read the target in the same terms.
    const f32 a = groundWrapPi(m_actor->getAngle() + (flipped ? GroundPi : 0.f));
    const bool upsideDown = flipped ? std::fabs(a) <= GroundPi / 4.f : std::fabs(a) >= 3.f * GroundPi / 4.f;
    const f32 delay = tpl ? tpl->m_swimIdleTurnDelay : 0.35f;
    // An upside-down creature that has just stopped holds that pose until it has been idle for the
    // delay; then the target becomes the upright one.
    if (upsideDown && m_swimIdleTime < delay)
        m_swimTargetRotation = base + (flipped ? 0.f : GroundPi);
    else
        m_swimTargetRotation = base + (flipped ? GroundPi : 0.f);
}

void Bor_GroundAIComponent::updateSwimRotation(f32 dt) {
    if (!m_actor)
        return;
    const bool flipped = m_actor->isFlipped() != 0;
    f32 a = m_actor->getAngle() + (flipped ? GroundPi : 0.f);
    const f32 delta = getShortestAngleDelta(a, m_swimTargetRotation);
    // A damped spring: the turn speed is updated first and then used for the angle. From rest,
    // with an error of 1 radian and dt 0.02, it becomes 50 * 0.02 = 1, and the angle moves by
    // 0.02. The damping pulls harder the faster the turn is.
    m_swimTurnSpeed += (delta * m_swimTurnStiffness - m_swimTurnSpeed * m_swimTurnDamping) * dt;
    // Takes the half turn off again, since the actor stores its angle without it.
    a = groundWrapPi(a + m_swimTurnSpeed * dt) - (flipped ? GroundPi : 0.f);
    m_actor->updateComponentPosAngle(m_actor->getPos(), a, nullptr);
}

int Bor_GroundAIComponent::UpdatePhysicSwim(f32 dt, int noDive, const Vec2d& moveInput) {
    // Cleared first because computeSwimForce adds to it; otherwise the force of earlier frames
    // would pile up.
    m_swimForce = Vec2d(0.f, 0.f);
    PolyLine* water = AIUtils::getPolyLine(m_swimPolyline);
    const Bor_GroundAIComponent_Template* tpl = getGroundTemplate();
    if (!water || !m_actor || !m_mover || !tpl)
        return 0;
    m_swimRampTimer = m_swimRampTimer + dt < m_swimRampTime ? m_swimRampTimer + dt : m_swimRampTime;
    updateSwimFriction();
    const Vec2d up(-m_currentGravityDir.x, -m_currentGravityDir.y);
    // The largest unsigned value stands for no edge and turns into -1 in the signed members, where
    // the range check catches it.
    u32 surfaceEdge = u32(-1);
    u32 closestEdge = u32(-1);
    int nearSurface = 0;
    int inside = 0;
    AIUtils::getSwimingPolylineData(water, m_actor->getPos(), up, tpl->m_swimSurfaceDistance, surfaceEdge,
                                    m_swimSurfaceRatio, nearSurface, closestEdge, m_swimClosestRatio, inside);
    m_swimSurfaceEdge = i32(surfaceEdge);
    m_swimNearSurface = nearSurface;
    m_swimClosestEdge = i32(closestEdge);
    m_swimInside = inside;
    const u32 edges = water->getPosCount() > 0 ? water->getPosCount() - 1 : 0;
    if (m_swimSurfaceEdge < 0 || u32(m_swimSurfaceEdge) >= edges || m_swimClosestEdge < 0 ||
        u32(m_swimClosestEdge) >= edges)
        return 0;
    Vec2d input = moveInput;
    m_swimMoveDir = moveInput;
    m_swimExtraForce = Vec2d(0.f, 0.f);
    // An actor outside the water is put back on the nearest point of its outline. An edge at (2,
    // 1) with vector (4, 0) and ratio 0.25 gives (3, 1). Depth and angle stay as they are.
    if (!m_swimInside) {
        const PolyLineEdge& edge = water->getEdgeAt(u32(m_swimClosestEdge));
        const Vec2d on(edge.getPos().x + edge.getVector().x * m_swimClosestRatio,
                       edge.getPos().y + edge.getVector().y * m_swimClosestRatio);
        m_actor->updateComponentPosAngle(Vec3d(on.x, on.y, m_actor->getDepth()), m_actor->getAngle(), nullptr);
    }
    // Read before the walls change the input, so a creature that pushes straight into a wall does
    // not count as idle below.
    const bool hasInput = groundLengthSq(input) > GroundZeroLengthSq;
    // With noDive set, no steering force is computed and the last target rotation stays in use,
    // but friction and turning go on.
    if (!noDive) {
        if (!m_swimNearSurface && hasInput)
            input = pushAlongWalls(input);
        computeSwimForce(dt, groundLengthSq(input) > GroundZeroLengthSq ? input : Vec2d(0.f, 0.f));
        // Tested again because pushAlongWalls can have reduced the input to zero; the creature
        // then turns to its rest pose.
        if (groundLengthSq(input) > GroundZeroLengthSq)
            m_swimTargetRotation = groundWrapPi(groundSignedAngle(input, true));
        else
            resetSwimTargetRotation();
    }
    Vec2d f = m_swimForce;
    const bool extra = groundLengthSq(m_swimExtraForce) > 0.f;
    if (extra && !m_swimNearSurface) {
        const Vec2d side(-m_currentGravityDir.y, m_currentGravityDir.x);
        const f32 along = f.x * side.x + f.y * side.y;
        f = Vec2d(side.x * along, side.y * along);
    }
    Vec2d force = m_mover->getForce();
    force = Vec2d(force.x + f.x, force.y + f.y);
    if (extra)
        force = Vec2d(force.x + m_swimExtraForce.x, force.y + m_swimExtraForce.y);
    m_mover->setForce(force);
    updateSwimRotation(dt);
    const f32 delay = tpl->m_swimIdleTurnDelay;
    // Idle time is counted only until it has passed the delay, which is all
    // resetSwimTargetRotation needs to know.
    if (hasInput)
        m_swimIdleTime = 0.f;
    else if (m_swimIdleTime <= delay)
        m_swimIdleTime += dt;
    return 1;
}

// --- animation inputs -------------------------------------------------------------------

void Bor_GroundAIComponent::updateAnimInput() {
    AIComponent::updateAnimInput();
    if (!m_animatedComponent || !m_actor)
        return;
    const Vec2d speed = m_mover ? m_mover->getSpeed() : Vec2d(0.f, 0.f);
    setAIAnimInputF32(m_animatedComponent, StringID("Speed"), groundLength(speed));
    // Speed against gravity: with gravity (0, -1), a speed of (0, 3) gives 3, and falling gives a
    // negative value.
    setAIAnimInputF32(m_animatedComponent, StringID("SpeedY"),
                      -(speed.x * m_currentGravityDir.x + speed.y * m_currentGravityDir.y));
    setAIAnimInput(m_animatedComponent, StringID("Stance"), u32(m_stance));
    setAIAnimInput(m_animatedComponent, StringID("Murkelified"), u32(m_murkelified));
    setAIAnimInput(m_animatedComponent, StringID("EnemyIsInFront"), u32(m_enemyInFront));
    setAIAnimInput(m_animatedComponent, StringID(CrushedBySmallInput), u32(m_crushedBySmall));
    f32 wind = 0.f;
    if (const PhysWorld* world = PhysWorld::instance()) {
        PhysActorForcesContainer forces;
        world->getWindForces(m_actor->get2DPos(), speed, m_actor->getDepth(), forces);
        // The facing direction, so wind from behind counts as positive: an upright flipped actor
        // has pi here, and a wind of (5, 0) adds -5, against 5 when not flipped.
        const f32 b = m_actor->isFlipped() ? GroundPi - m_actor->getAngle() : m_actor->getAngle();
        for (u32 i = 0; i < forces.size() && i < 10; ++i)
            wind += forces[i].m_force.x * std::cos(b) + forces[i].m_force.y * std::sin(b);
    }
    setAIAnimInputF32(m_animatedComponent, StringID("WindForce"), wind);
}

} // namespace ZOK
