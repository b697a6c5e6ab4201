/*
 * Runs an actor as a floating bubble that players can ride, push or pop. onActivate frees the
 * mover from ground and gravity and picks the first phase; update then steps Enter and Float,
 * while Held waits for startFloat and Pop waits for its action to end. A step tests what may pop
 * the bubble, takes on riders, gathers the pushes of nearby actors and adds the float force last,
 * so a pop ends the step before that force. Events work on the same state: hits lead to pop(), and
 * pedestal events read or free the rider slots that computeFloatForce depends on.
 */
#include "game/ai/Bor_AIBubbleDeathBehavior.h"

#include <algorithm>
#include <cmath>

#include "core/math/MathConstants.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/managers/RewardManager.h"
#include "engine/physics/PhysShapes.h"
#include "engine/physics/PhysWorld.h"
#include "engine/physics/PolyLine.h"
#include "engine/physics/PolyLineEdge.h"
#include "engine/world/DepthRange.h"
#include "engine/world/World.h"
#include "game/Bor_GameMaterial_Template.h"
#include "game/ai/Bor_AIComponent.h"
#include "game/ai/Bor_AIDeathBehavior.h"
#include "game/ai/Bor_AIUtils.h"
#include "game/events/Bor_GameplayStims.h"
#include "game/events/Bor_PlayerEvents.h"
#include "game/events/Bor_PlayerStateEvents.h"
#include "game/events/Bor_RewardEvents.h"
#include "game/events/Bor_ScoreAndWorldMapEvents.h"
#include "gameplay/ai/AIAction.h"
#include "gameplay/ai/AIComponent.h"
#include "gameplay/ai/AIManager.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/events/PolylineEvents.h"
#include "gameplay/fx/FXControllerComponent.h"
#include "gameplay/gameflow/GameManager.h"
#include "gameplay/gameflow/Player.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"
#include "gameplay/triggers/PhantomComponent.h"

namespace ZOK {

namespace {

// The reward manager's actions of a bubbling and of a pop.
constexpr u32 RewardActionBubbled = 7;
constexpr u32 RewardActionPopped = 21;
// The phantoms' filter the riders are looked for with.
constexpr u32 RiderFilter = 4;
// Widens the search circle past the rider points: with radius 1 and rider distance 0.2 it is 1.5.
// The search only finds candidates; each player's answer to the support event decides.
constexpr f32 RiderSearchScale = 1.25f;

// Each rider slot's offset round the top, in degrees.
f32 riderSlotOffset(u32 slot) {
    // Measured from the bubble's own top, so the first two riders stand 15 degrees to either side
    // of it and the next two at 30. A slot past the fourth gets the top itself.
    static constexpr f32 offsets[] = {-15.f, 15.f, -30.f, 30.f};
    return slot < 4 ? offsets[slot] * MTH_DEGTORAD : 0.f;
}

// Stops at exactly 0 instead of going below: 0.01 less 0.016 gives 0. floatStep compares the life
// timer with 0.f and relies on this.
f32 fallBy(f32 value, f32 dt) { return value - dt > 0.f ? value - dt : 0.f; }

// Null when there is no game manager, so callers test the result.
Player* playerOf(const ObjectRef& actor) {
    const GameManager* manager = GameManager::instance();
    return manager ? manager->getPlayerFromActor(actor) : nullptr;
}

bool isPlayerActor(const ObjectRef& actor) {
    const GameManager* manager = GameManager::instance();
    return manager && manager->isPlayerActor(actor);
}

void rewardAction(u32 tag, u32 player) {
    if (RewardManager* rewards = RewardManager::instance())
        rewards->Action_New(tag, player, 1.f);
}

void serializeReward(CSerializerObject* serializer, Bor_EventSpawnReward*& event, ESerializeFlags flags) {
    Bor_AIComponent_Template::serializeRewardEvent(serializer, event, flags);
}

} // namespace

// --- template ------------------------------------------------------------------

Bor_AIBubbleDeathBehavior_Template::Bor_AIBubbleDeathBehavior_Template() : m_swayAngle(0.0872665f) {}

// The template owns these five objects. Behaviours delete reward events of their own, so they must
// never hold these pointers.
Bor_AIBubbleDeathBehavior_Template::~Bor_AIBubbleDeathBehavior_Template() {
    delete m_popReward;
    delete m_bubbleReward;
    delete m_enterAction;
    delete m_floatAction;
    delete m_popAction;
}

// The fields are passed with nullptr for a name, so only the order of the calls ties a stored
// value to its member. Moving or inserting a call shifts every value after it for data already
// written.
void Bor_AIBubbleDeathBehavior_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateAIBehavior::SerializeImpl(serializer, flags);
    serializeReward(serializer, m_popReward, flags);
    serializeReward(serializer, m_bubbleReward, flags);
    serializer->Serialize(nullptr, m_deathFxPath);
    serializer->Serialize(nullptr, m_fxOnMarker);
    AIAction_Template::SerializeMember(serializer, m_enterAction, flags);
    AIAction_Template::SerializeMember(serializer, m_floatAction, flags);
    AIAction_Template::SerializeMember(serializer, m_popAction, flags);
    serializer->Serialize(nullptr, m_lifeTime);
    serializer->Serialize(nullptr, m_floatForce);
    serializer->Serialize(nullptr, m_riderForce);
    serializer->Serialize(nullptr, m_swayFrequency);
    serializer->Serialize(nullptr, m_swayAngle);
    serializer->Serialize(nullptr, m_airFriction);
    serializer->Serialize(nullptr, m_spareA);
    serializer->Serialize(nullptr, m_softForce);
    serializer->Serialize(nullptr, m_softRadiusScale);
    serializer->Serialize(nullptr, m_floatSpeedLow);
    serializer->Serialize(nullptr, m_floatSpeedHigh);
    serializer->Serialize(nullptr, m_boostSpeedLow);
    serializer->Serialize(nullptr, m_boostSpeedHigh);
    serializer->Serialize(nullptr, m_riderSpeedLow);
    serializer->Serialize(nullptr, m_riderSpeedHigh);
    serializer->Serialize(nullptr, m_driftSpeedLow);
    serializer->Serialize(nullptr, m_driftSpeedHigh);
    serializer->Serialize(nullptr, m_softRampTime);
    serializer->Serialize(nullptr, m_softCollisionScale);
    serializer->Serialize(nullptr, m_squashFactor);
    serializer->Serialize(nullptr, m_softFromPhysRadius);
    serializer->Serialize(nullptr, m_popOnPlayerContact);
    serializer->Serialize(nullptr, m_driftForce);
    serializer->Serialize(nullptr, m_warningTime);
    serializer->Serialize(nullptr, m_pulseSpeed);
    serializer->Serialize(nullptr, m_pulseAmplitude);
    serializer->Serialize(nullptr, m_boostTime);
    serializer->Serialize(nullptr, m_riderSlots);
    serializer->Serialize(nullptr, m_riderDistance);
    serializer->Serialize(nullptr, m_popInWater);
    serializer->Serialize(nullptr, m_riderRetakeDelay);
    serializer->Serialize(nullptr, m_punchImmunity);
}

AIBehavior* Bor_AIBubbleDeathBehavior_Template::createAIBehavior() const {
    return new (MemoryId::mId_System) Bor_AIBubbleDeathBehavior();
}

// --- behaviour -----------------------------------------------------------------

Bor_AIBubbleDeathBehavior::Bor_AIBubbleDeathBehavior()
    : m_stickPhys(nullptr), m_phantomComponent(nullptr), m_fxGenerator(), m_popRewardEvent(nullptr),
      m_bubbleRewardEvent(nullptr), m_enterAction(nullptr), m_floatAction(nullptr), m_popAction(nullptr),
      m_lifeTimer(0.f), m_startAngle(0.f), m_swayTime(0.f), m_popped(0), m_popDir(0.f, 1.f), m_softRampTimer(0.f),
      m_firstFrame(1), m_riders(), m_retakeList(), m_boostTimer(0.f), m_immunityTimer(0.f), m_lifeTime(0.f),
      m_driftForce(0.f), m_phase(Phase_None), m_floatTime(0.f), m_popRewardsSent(0), m_bubbleRewardsSent(0) {}

// These are the instance's own events, made by copyRewardRequest in onActorLoaded; the template
// deletes its own.
Bor_AIBubbleDeathBehavior::~Bor_AIBubbleDeathBehavior() {
    delete m_popRewardEvent;
    delete m_bubbleRewardEvent;
}

// Null when the template is of another type, which is why the callers test it before reading a
// parameter.
const Bor_AIBubbleDeathBehavior_Template* Bor_AIBubbleDeathBehavior::getBubbleTemplate() const {
    return DynamicCast<Bor_AIBubbleDeathBehavior_Template>(m_template);
}

const char* Bor_AIBubbleDeathBehavior::getPhaseName() const {
    switch (m_phase) {
    case Phase_Enter:
        return "enter";
    case Phase_Float:
        return "float";
    case Phase_Pop:
        return "pop";
    case Phase_Done:
        return "done";
    case Phase_Held:
        return "held";
    default:
        return "none";
    }
}

// A speed limiter for the forces: 1 up to low, falling in a straight line to 0 at high. With
// limits 1 and 3, a speed of 2 gives 0.5, so a force scaled by it fades out as the bubble nears
// its top speed and never drives it past that.
f32 Bor_AIBubbleDeathBehavior::ramp(f32 v, f32 low, f32 high) {
    const f32 span = high - low;
    // Equal (or crossed) limits: a step, 1 below the limit and 0 from it.
    if (!(span > 0.f))
        return v < low ? 1.f : 0.f;
    return 1.f - std::clamp(v - low, 0.f, span) / span;
}

// Can run again on a live instance. Actions, the effect generator and the reward events are made
// only when still absent, while the rider slots, lifetime and drift force are set afresh from the
// template.
void Bor_AIBubbleDeathBehavior::onActorLoaded(Pickable::HotReloadType) {
    const Bor_AIBubbleDeathBehavior_Template* tpl = getBubbleTemplate();
    if (!tpl)
        return;
    if (m_actions.empty()) {
        m_enterAction = createAiAction(tpl->m_enterAction);
        m_floatAction = createAiAction(tpl->m_floatAction);
        m_popAction = createAiAction(tpl->m_popAction);
    }
    m_stickPhys = m_actor ? m_actor->GetComponent<StickToPolylinePhysComponent>() : nullptr;
    m_phantomComponent = m_actor ? m_actor->GetComponent<PhantomComponent>() : nullptr;
    if (m_actor) {
        // Each type listed has its branch in onEvent. A new branch there needs its type added
        // here, unless something else registers it for the component.
        static const u32 events[] = {
            AnimGameplayEvent::GetClassCRCStatic(),
            PunchStim::GetClassCRCStatic(),
            EventCrushed::GetClassCRCStatic(),
            EventBlockedByPolyline::GetClassCRCStatic(),
            EventInteractionQuery::GetClassCRCStatic(),
            Bor_EventQueryPedestalInfo::GetClassCRCStatic(),
            Bor_EventReleasePedestal::GetClassCRCStatic(),
            VacuumStim::GetClassCRCStatic(),
            // So that a count sent to the actor reaches the bubble too.
            Bor_EventQueryGletCount::GetClassCRCStatic(),
        };
        for (u32 crc : events)
            m_actor->registerEvent(crc, m_aiComponent);
    }
    // Declared ahead of time so that spawnFx has a generator to draw from at the moment of the
    // pop. Without a path the generator stays invalid and spawnFx does nothing.
    if (!tpl->m_deathFxPath.isEmpty() && m_actor && !m_fxGenerator.isValid()) {
        Spawner* spawner = Spawner::exists() ? Spawner::instance() : Spawner::create();
        if (spawner)
            spawner->declareNeedsSpawnee(m_actor, &m_fxGenerator, tpl->m_deathFxPath);
    }
    if (!m_popRewardEvent)
        m_popRewardEvent = Bor_AIDeathBehavior::copyRewardRequest(tpl->m_popReward);
    if (!m_bubbleRewardEvent)
        m_bubbleRewardEvent = Bor_AIDeathBehavior::copyRewardRequest(tpl->m_bubbleReward);
    // No more riders than the game has players.
    const GameManager* manager = GameManager::instance();
    const u32 players = manager && manager->getMaxPlayerCount() > 0 ? manager->getMaxPlayerCount() : DefaultMaxRiders;
    // Cleared first because resize alone would keep the old references, and with them riders from
    // before the reload.
    m_riders.clear();
    // The slot count is fixed from here on: 4 slots in the template and 2 players give 2. Later
    // code only fills or empties slots, so an index from findRider or findFreeSlot stays valid.
    m_riders.resize(std::min(tpl->m_riderSlots, players));
    // Lifetime and drift force live on the instance; startFloating and computeFloatForce read
    // these copies, not the template.
    m_lifeTime = tpl->m_lifeTime;
    m_driftForce = tpl->m_driftForce;
}

void Bor_AIBubbleDeathBehavior::onActivate() {
    const Bor_AIBubbleDeathBehavior_Template* tpl = getBubbleTemplate();
    if (!tpl || !m_actor)
        return;
    // With gravity at 0 and sticking disabled, the bubble's rise and fall come from the forces
    // added in each step. The speed is cleared so that it doesn't carry on the motion it had
    // before.
    if (m_stickPhys) {
        m_stickPhys->setDisabled(0);
        m_stickPhys->unstick(0);
        m_stickPhys->setStickDisabled(1);
        m_stickPhys->setGravityMultiplier(0.f);
        m_stickPhys->setRotationEnabled(0);
        m_stickPhys->setAirFrictionMultiplier(tpl->m_airFriction);
        m_stickPhys->setSpeed(Vec2d(0.f, 0.f));
    }
    if (!tpl->m_fxOnMarker)
        spawnFx();
    // The resets have to come before the phase is chosen, since startFloating sets the life timer
    // and would be undone by them. A life timer of 0 during Enter is harmless: only floatStep
    // reads it.
    m_lifeTimer = 0.f;
    m_softRampTimer = tpl->m_softRampTime;
    m_immunityTimer = tpl->m_punchImmunity;
    m_swayTime = 0.f;
    m_popped = 0;
    m_floatTime = 0.f;
    // A held bubble gets no step from update, so its lifetime doesn't run and no float force is
    // added until startFloat lets it go.
    if (m_holdOnActivate) {
        m_phase = Phase_Held;
        setNullAction();
    } else if (m_enterAction) {
        m_phase = Phase_Enter;
        setAction(m_enterAction, 0);
    } else {
        startFloating();
    }
    if (m_phantomComponent) {
        m_phantomComponent->setShape(StringID(BubbleShapeName));
        m_phantomComponent->setDisabled(0);
    }
    Bor_AIComponent* game = DynamicCast<Bor_AIComponent>(m_aiComponent);
    if (game)
        game->setSoftCollisionScale(tpl->m_softCollisionScale);
    m_firstFrame = 1;
    const ObjectRef receiver = game ? game->getRewardReceiver() : ObjectRef();
    // The bubbling reward needs a known receiver; without one nothing is sent or counted.
    if (m_bubbleRewardEvent && receiver.isValid()) {
        Bor_AIDeathBehavior::sendRewardRequest(m_bubbleRewardEvent, m_actor, receiver, Vec2d(0.f, 1.f),
                                               m_bubbleRewardEvent->m_numRewards);
        ++m_bubbleRewardsSent;
    }
    if (receiver.isValid() && isPlayerActor(receiver))
        if (Player* player = playerOf(receiver))
            rewardAction(RewardActionBubbled, u32(player->getActiveIndex()));
}

// The lifetime starts here, so time spent in Enter or Held doesn't shorten it. The current angle
// becomes the middle of the sway, which avoids a jump in rotation at the change of phase.
void Bor_AIBubbleDeathBehavior::startFloating() {
    m_phase = Phase_Float;
    setAction(m_floatAction, 0);
    m_startAngle = m_actor ? m_actor->getAngle() : 0.f;
    m_lifeTimer = m_lifeTime;
    m_swayTime = 0.f;
    m_floatTime = 0.f;
}

// Works only from Held. The flag is cleared too, so a later activation goes straight on to its
// entrance instead of holding again.
void Bor_AIBubbleDeathBehavior::startFloat() {
    if (m_phase != Phase_Held)
        return;
    m_holdOnActivate = 0;
    startFloating();
}

// Safe to call repeatedly: once popping or done it returns at once. It doesn't set m_popped;
// callers that count as a hit (punch, crush, vacuum, player contact) set it themselves. A pop from
// lifetime, squashing, water or a hurting edge leaves it 0 and so brings no pop reward and no
// effect on the marker.
void Bor_AIBubbleDeathBehavior::pop() {
    if (m_phase == Phase_Pop || m_phase == Phase_Done)
        return;
    m_phase = Phase_Pop;
    if (m_popAction)
        setAction(m_popAction, 0);
    else
        finishPop(); // nothing to play: it ends at once
}

// The phase is set first, so a pop() reached again from the calls below returns at once. Without a
// pop action this runs inside pop(), and onPunch and onEvent go on using m_actor afterwards, so
// the actor has to outlive the call.
void Bor_AIBubbleDeathBehavior::finishPop() {
    m_phase = Phase_Done;
    if (m_actor) {
        // Spawned bubbles go; those placed in the level come back with it.
        if (m_actor->hasActorFlag(Actor::ActorFlag_Spawned))
            m_actor->requestDestruction();
        else
            m_actor->disable();
    }
    if (m_aiComponent)
        m_aiComponent->onBehaviorFinished();
}

// The end of an action moves the phase on by one. A float action that ends pops the bubble even
// with lifetime left, so it has to loop if the life timer is to decide. Held and Done ignore the
// call.
void Bor_AIBubbleDeathBehavior::onActionFinished() {
    if (m_phase == Phase_Enter)
        startFloating();
    else if (m_phase == Phase_Float)
        pop();
    else if (m_phase == Phase_Pop)
        finishPop();
}

void Bor_AIBubbleDeathBehavior::update(f32 dt) {
    // The first update after activation is skipped whole: no step, and no timer falls.
    if (m_firstFrame) {
        m_firstFrame = 0;
        return;
    }
    AIBehavior::update(dt);
    if (m_phase == Phase_Enter)
        swellStep(dt);
    else if (m_phase == Phase_Float)
        floatStep(dt);
    // The timers fall after the step, which therefore sees the values of the frame before. With
    // 0.01 s of life left and a frame of 0.016 s, the bubble still floats this frame, the timer
    // reaches 0, and the next step pops it.
    m_lifeTimer = fallBy(m_lifeTimer, dt);
    m_softRampTimer = fallBy(m_softRampTimer, dt);
    m_boostTimer = fallBy(m_boostTimer, dt);
    m_immunityTimer = fallBy(m_immunityTimer, dt);
    // After an erase the next entry moves into place i, so i advances only when nothing was
    // removed.
    for (u32 i = 0; i < m_retakeList.size();) {
        m_retakeList[i].m_delay -= dt;
        if (m_retakeList[i].m_delay <= 0.f)
            m_retakeList.erase(m_retakeList.begin() + i);
        else
            ++i;
    }
}

// The float step without lifetime, water test and sway: a swelling bubble can already be squashed,
// ridden and pushed.
void Bor_AIBubbleDeathBehavior::swellStep(f32) {
    if (squashStep())
        return;
    updatePedestal();
    if (softCollisionStep())
        return;
    applyFloatForce();
}

void Bor_AIBubbleDeathBehavior::floatStep(f32 dt) {
    const Bor_AIBubbleDeathBehavior_Template* tpl = getBubbleTemplate();
    if (!tpl || !m_actor)
        return;
    m_floatTime += dt;
    // Near the end of its life the bubble pulses between its normal size and 1 + twice the
    // amplitude: 0.1 gives a scale from 1 to 1.2. The max keeps a negative amplitude from turning
    // the scale negative.
    if (m_lifeTimer < tpl->m_warningTime && m_animLightComponent)
        m_animLightComponent->m_scaleMultiplier = std::max(
            0.f, 1.f + tpl->m_pulseAmplitude + tpl->m_pulseAmplitude * std::sin(m_lifeTimer * tpl->m_pulseSpeed));
    // The exact comparison works because fallBy stops at 0. A lifetime of 0 in the template
    // doesn't mean endless: the bubble pops at its first float step.
    if (m_lifeTimer == 0.f) {
        pop();
        return;
    }
    if (squashStep())
        return;
    if (tpl->m_popInWater && waterStep())
        return;
    // Riders are taken on before the soft collisions, which skip riders; in the other order a
    // player just landing would still push the bubble in that frame.
    updatePedestal();
    if (softCollisionStep())
        return;
    // The frequency is in swings per second: at 0.5, the angle is a full m_swayAngle off the start
    // after 0.5 s, since sin(2 pi * 0.5 * 0.5) is 1. Rider points use the actor's angle, so riders
    // swing along.
    m_swayTime += dt;
    m_actor->setAngle(m_startAngle +
                      tpl->m_swayAngle.ToRadians() * std::sin(MTH_2PI * tpl->m_swayFrequency * m_swayTime));
    applyFloatForce();
}

// True means the bubble has popped and the step must stop. A squash factor of 0 turns the test
// off; otherwise it scales the radius into the limit, so radius 2 and factor 0.5 give 1.
bool Bor_AIBubbleDeathBehavior::squashStep() {
    const Bor_AIBubbleDeathBehavior_Template* tpl = getBubbleTemplate();
    if (!tpl || tpl->m_squashFactor == 0.f || !m_stickPhys || !m_actor)
        return false;
    const f32 radius = m_stickPhys->getRadius();
    if (!Bor_AIUtils::getSquashingPolyline(m_actor, m_stickPhys->getStickedPolylineRef(), m_stickPhys->getStickedEdge(),
                                           radius, radius * tpl->m_squashFactor))
        return false;
    pop();
    return true;
}

// Tests the actor's position, not the rim, so a bubble may dip into the water before it pops. The
// caller must have checked m_actor.
bool Bor_AIBubbleDeathBehavior::waterStep() {
    if (!AIUtils::getPolylineRegion(DepthRange(m_actor->getDepth()), StringID("Swim"), m_actor->get2DPos()))
        return false;
    pop();
    return true;
}

Vec2d Bor_AIBubbleDeathBehavior::computeFloatForce(const Vec2d& speed) const {
    const Bor_AIBubbleDeathBehavior_Template* tpl = getBubbleTemplate();
    if (!tpl)
        return Vec2d(0.f, 0.f);
    // A single rider is enough to turn the force downwards, limited by the falling speed: rider
    // force 10, limits 0 and 2 and a speed of -1 give -10 * 0.5 = -5. The boost uses the same
    // float force as normal rising and differs only in its speed limits.
    f32 fy;
    if (getRiderCount() > 0)
        fy = -tpl->m_riderForce * ramp(-speed.y, tpl->m_riderSpeedLow, tpl->m_riderSpeedHigh);
    else if (m_boostTimer > 0.f)
        fy = tpl->m_floatForce * ramp(speed.y, tpl->m_boostSpeedLow, tpl->m_boostSpeedHigh);
    else
        fy = tpl->m_floatForce * ramp(speed.y, tpl->m_floatSpeedLow, tpl->m_floatSpeedHigh);
    const f32 d = m_driftForce;
    // The sign turns the speed into speed along the drift, so one pair of limits serves both
    // directions. Drift -4 at speed -1 with limits 0 and 2 gives ramp(1) = 0.5 and a force of -2;
    // moving against the drift gives the full force.
    const f32 sign = d >= 0.f ? 1.f : -1.f;
    const f32 fx = d * ramp(speed.x * sign, tpl->m_driftSpeedLow, tpl->m_driftSpeedHigh);
    return Vec2d(fx, fy);
}

void Bor_AIBubbleDeathBehavior::applyFloatForce() {
    if (!m_stickPhys)
        return;
    // Added to the force already there, because softCollisionStep has put its pushes in just
    // before; setting it outright would lose them.
    m_stickPhys->setForce(m_stickPhys->getForce() + computeFloatForce(m_stickPhys->getSpeed()));
}

u32 Bor_AIBubbleDeathBehavior::getRiderCount() const {
    u32 count = 0;
    for (const ObjectRef& rider : m_riders)
        if (rider.isValid())
            ++count;
    return count;
}

i32 Bor_AIBubbleDeathBehavior::findRider(const ObjectRef& actor) const {
    // Free slots hold an invalid reference, so without this test an invalid actor could match a
    // free slot and pass for a rider.
    if (!actor.isValid())
        return -1;
    for (u32 i = 0; i < m_riders.size(); ++i)
        if (m_riders[i] == actor)
            return i32(i);
    return -1;
}

bool Bor_AIBubbleDeathBehavior::isRider(const ObjectRef& actor) const { return findRider(actor) >= 0; }

// True for an actor who got off within the retake delay. onPunch reads it to ignore that actor's
// punches; updatePedestal doesn't, so the actor can get on again at once.
bool Bor_AIBubbleDeathBehavior::isRetaking(const ObjectRef& actor) const {
    for (const Retake& entry : m_retakeList)
        if (entry.m_actor == actor)
            return true;
    return false;
}

i32 Bor_AIBubbleDeathBehavior::findFreeSlot() const {
    for (u32 i = 0; i < m_riders.size(); ++i)
        if (!m_riders[i].isValid())
            return i32(i);
    return -1;
}

void Bor_AIBubbleDeathBehavior::removeRetake(const ObjectRef& actor) {
    for (u32 i = 0; i < m_retakeList.size();)
        if (m_retakeList[i].m_actor == actor)
            m_retakeList.erase(m_retakeList.begin() + i);
        else
            ++i;
}

// The point lies radius + rider distance from the centre, turned by the bubble's angle and the
// slot's offset. Radius 1, distance 0.5 and angle 0 put slot 1 at 1.5 from the centre, 15 degrees
// off the top.
Vec2d Bor_AIBubbleDeathBehavior::getRiderPoint(u32 slot) const {
    const Bor_AIBubbleDeathBehavior_Template* tpl = getBubbleTemplate();
    if (!m_actor || !tpl)
        return Vec2d(0.f, 0.f);
    const f32 radius = m_stickPhys ? m_stickPhys->getRadius() : 0.f;
    const Vec2d up(0.f, radius + tpl->m_riderDistance);
    return m_actor->get2DPos() + up.Rotate(m_actor->getAngle() + riderSlotOffset(slot));
}

// Fills free slots with players near the top. A full bubble returns before the phantom search.
void Bor_AIBubbleDeathBehavior::updatePedestal() {
    const Bor_AIBubbleDeathBehavior_Template* tpl = getBubbleTemplate();
    const PhysWorld* world = PhysWorld::instance();
    i32 slot = findFreeSlot();
    if (!tpl || !m_stickPhys || !m_actor || !world || slot < 0)
        return;
    const PhysShapeCircle circle(RiderSearchScale * (m_stickPhys->getRadius() + tpl->m_riderDistance));
    const Vec2d pos = m_actor->get2DPos();
    PhysContactsContainer contacts;
    world->collidePhantoms(pos, pos, m_actor->getAngle(), &circle, m_actor->getDepth(), ECollisionFilter(RiderFilter),
                           contacts);
    for (u32 i = 0; i < contacts.size() && slot >= 0; ++i) {
        Actor* other = AIUtils::getActor(contacts[i].m_owner);
        // The rider test also covers an actor with several contacts: once the first one has given
        // it a slot, the others are skipped.
        if (!other || other == m_actor || !isPlayerActor(other->getRef()) || isRider(other->getRef()))
            continue;
        // Both events are answered inside onEvent and read straight after it, so the receiver has
        // to fill them in during the call. Only players who report a reduced size can ride.
        Bor_EventQueryAIData query;
        query.setSender(m_actor->getRef());
        other->onEvent(&query);
        if (!query.m_sizeReduced)
            continue;
        Bor_EventCheckPedestalSupport support;
        support.setSender(m_actor->getRef());
        // The player is asked about the very point it would get, so the slot must be chosen before
        // the question.
        support.m_position = getRiderPoint(u32(slot));
        other->onEvent(&support);
        if (support.m_flag) {
            m_riders[u32(slot)] = other->getRef();
            // Riding again ends the retake delay; from here the rider test in onPunch takes over.
            removeRetake(other->getRef());
            slot = findFreeSlot();
        }
    }
}

// True only when touching a player popped the bubble; the forces gathered so far are then dropped.
// Otherwise the sum of the pushes is added to the mover's force.
bool Bor_AIBubbleDeathBehavior::softCollisionStep() {
    const Bor_AIBubbleDeathBehavior_Template* tpl = getBubbleTemplate();
    const AIManager* manager = AIManager::instance();
    if (!tpl || !m_stickPhys || !m_actor || !manager)
        return false;
    const f32 r = tpl->m_softFromPhysRadius ? m_stickPhys->getRadius() * tpl->m_softCollisionScale
                                            : m_actor->getScale().norm() * tpl->m_softRadiusScale;
    if (r < 1e-5f)
        return false;
    // A ramp time of 0 has nothing to fade in.
    const f32 fade = tpl->m_softRampTime > 0.f ? 1.f - m_softRampTimer / tpl->m_softRampTime : 1.f;
    // One list shared by all bubbles, refilled on each call. The loop below sends events while it
    // walks the list, so nothing they set off may run this step for another bubble.
    static AIManager::ActorList actors;
    actors.clear();
    manager->getActorsFromLayer(DepthRange(m_actor->getDepth()), actors);
    const Vec2d pos = m_actor->get2DPos();
    Vec2d sum(0.f, 0.f);
    for (u32 i = 0; i < actors.size(); ++i) {
        Actor* other = actors[i];
        if (!other || other == m_actor || isRider(other->getRef()))
            continue;
        // Compares squares to spare a root: actors count up to a distance of 2r, so with r = 1.5
        // the limit is 3 and the squared limit 9.
        if ((other->get2DPos() - pos).sqrnorm() > 4.f * r * r)
            continue;
        Player* player = playerOf(other->getRef());
        if (player && player->isDead())
            continue;
        if (player && tpl->m_popOnPlayerContact) {
            EventCollide collide;
            collide.setSender(m_actor->getRef());
            collide.setPosition(pos);
            collide.setAngle(m_actor->getAngle());
            // The circle lives on the stack and is used only without a phantom shape. The event's
            // shape pointer is therefore good only during onEvent.
            PhysShapeCircle circle(m_stickPhys->getRadius());
            PhysShape* shape = m_phantomComponent && m_phantomComponent->getCurrentShape()
                                   ? const_cast<PhysShape*>(m_phantomComponent->getCurrentShape())
                                   : &circle;
            collide.setShape(shape);
            other->onEvent(&collide);
            // Being in range isn't enough: the player's own answer to the event decides on the
            // pop.
            if (collide.getCollided()) {
                m_popped = 1;
                spawnReward(Vec2d(0.f, 1.f), other->getRef());
                pop();
                return true;
            }
        }
        const Vec2d push = Bor_AIUtils::getSoftCollForce(other, pos, r, tpl->m_floatSpeedHigh, tpl->m_softForce);
        // The push is turned round to act on the bubble: (2, -3) becomes (-2, 3). A player's force
        // that doesn't point up is dropped whole below, its sideways part included, while other
        // actors' forces count in full.
        const Vec2d force(-push.x, -push.y);
        // Players only lift it: they never press it down.
        if (player && !(force.y > 0.f))
            continue;
        sum = sum + force;
    }
    // Sideways pushes fade in more slowly than vertical ones. With a ramp time of 2 and 1.5 left,
    // fade is 0.25: y gets 0.25 of the sum, x only 0.0625.
    m_stickPhys->setForce(m_stickPhys->getForce() + Vec2d(sum.x * fade * fade, sum.y * fade));
    return false;
}

void Bor_AIBubbleDeathBehavior::spawnFx() {
    if (m_fxGenerator.isValid() && m_actor)
        m_fxGenerator.getSpawnee(m_actor->getScene(), m_actor->getPos(), m_actor->getAngle());
}

// Sends the reward on each call and has no guard of its own, so callers must make sure that a
// bubble pays once. A player receiver's pop is reported to the reward manager even when there is
// no reward event.
void Bor_AIBubbleDeathBehavior::spawnReward(const Vec2d& dir, const ObjectRef& receiver) {
    if (Player* player = playerOf(receiver))
        rewardAction(RewardActionPopped, player->getIndex());
    if (m_popRewardEvent) {
        Bor_AIDeathBehavior::sendRewardRequest(m_popRewardEvent, m_actor, receiver, dir,
                                               m_popRewardEvent->m_numRewards);
        ++m_popRewardsSent;
    }
}

void Bor_AIBubbleDeathBehavior::onPunch(PunchStim* punch) {
    // The immunity timer starts at activation, so punches in the first m_punchImmunity seconds
    // don't pop the bubble.
    if (m_phase == Phase_Pop || m_phase == Phase_Done || m_immunityTimer > 0.f || !m_aiComponent)
        return;
    int damage = 0;
    if (!AIUtils::isEnemyHit(punch, m_aiComponent->getFaction(), &damage))
        return;
    const ObjectRef sender = punch->getSender();
    // Punches from those on top, or just off it, are ignored, so riders can't pop the bubble they
    // stand on.
    if (isRider(sender) || isRetaking(sender))
        return;
    m_popped = 1;
    m_popDir = punch->getDirection();
    pop();
    // The receiver is the punching player, else the component's reward receiver, else the punch's
    // instigator. If none is valid the bubble pops without a reward.
    if (m_popRewardEvent) {
        ObjectRef receiver;
        const Bor_AIComponent* game = DynamicCast<Bor_AIComponent>(m_aiComponent);
        if (isPlayerActor(sender))
            receiver = sender;
        else if (game && game->getRewardReceiver().isValid())
            receiver = game->getRewardReceiver();
        else
            receiver = punch->getInstigator();
        if (receiver.isValid())
            spawnReward(m_popDir, receiver);
    }
    if (Actor* attacker = AIUtils::getActor(sender)) {
        EventHitSuccessful success;
        success.setSender(m_actor->getRef());
        attacker->onEvent(&success);
    }
    if (m_fxControllerComponent && m_actor) {
        const u32 handle =
            m_fxControllerComponent->playFeedback(sender, StringID(PopFeedbackAction), m_actor->getRef(), StringID());
        m_fxControllerComponent->setFXPos(handle, punch->getFxPos());
    }
}

// Senders that aren't players get 1. A player of reduced size gets 0 while a slot is free; any
// other player gets 1 when above the bubble's centre and 0 when level with it or below.
void Bor_AIBubbleDeathBehavior::answerInteraction(EventInteractionQuery* query) {
    Actor* sender = AIUtils::getActor(query->getSender());
    if (!sender || !m_actor)
        return;
    if (!isPlayerActor(sender->getRef())) {
        query->setAnswer(1);
        return;
    }
    Bor_EventQueryAIData data;
    data.setSender(m_actor->getRef());
    sender->onEvent(&data);
    if (data.m_sizeReduced && findFreeSlot() >= 0) {
        query->setAnswer(0);
        return;
    }
    query->setAnswer(sender->get2DPos().y > m_actor->get2DPos().y ? 1 : 0);
}

void Bor_AIBubbleDeathBehavior::answerPedestal(Bor_EventQueryPedestalInfo* query) {
    // Once popping, the bubble denies being a pedestal to everyone, its riders included, so they
    // no longer get a point to stand on.
    if (m_phase == Phase_Pop || m_phase == Phase_Done) {
        query->m_isPedestal = 0;
        return;
    }
    const i32 slot = findRider(query->getSender());
    // For a sender who isn't riding, the query is left as it came, without a yes or a no.
    if (slot < 0)
        return;
    query->m_isPedestal = 1;
    query->m_flag = 0;
    // The point moves with the bubble's position and sway, so it holds only for the moment of the
    // query.
    query->m_pedestalPos = getRiderPoint(u32(slot));
    if (m_actor)
        query->addSupported(query->getSender()); // capped at the query's ten
}

void Bor_AIBubbleDeathBehavior::onEvent(Event* event) {
    AIBehavior::onEvent(event);
    const Bor_AIBubbleDeathBehavior_Template* tpl = getBubbleTemplate();
    if (!tpl || !event || !m_actor)
        return;
    // Taken once, before the branches, as pop() changes the phase.
    const bool popping = m_phase == Phase_Pop || m_phase == Phase_Done;
    if (const AnimGameplayEvent* marker = DynamicCast<AnimGameplayEvent>(event)) {
        if (marker->m_name == StringID(DeathMarker) && m_popped && tpl->m_fxOnMarker)
            spawnFx();
    } else if (PunchStim* punch = DynamicCast<PunchStim>(event)) {
        onPunch(punch);
    } else if (EventCrushed* crushed = DynamicCast<EventCrushed>(event)) {
        // The phase test keeps a second crush from paying the reward again.
        if (!popping) {
            m_popped = 1;
            m_popDir = Vec2d(0.f, 1.f);
            pop();
            spawnReward(m_popDir, crushed->getSender());
        }
    } else if (EventBlockedByPolyline* blocked = DynamicCast<EventBlockedByPolyline>(event)) {
        PolyLine* polyline = nullptr;
        const PolyLineEdge* edge = nullptr;
        AIUtils::getPolyLine(blocked->getPolyline(), blocked->getEdgeIndex(), polyline, edge);
        // The edge may not be found, and its material may be of another type; in both cases the
        // contact is ignored. Only a material with a hurt level other than 0 pops the bubble.
        const Bor_GameMaterial_Template* material =
            edge ? DynamicCast<Bor_GameMaterial_Template>(World::getGameMaterial(edge->getGameMaterial())) : nullptr;
        if (material && material->getHurtLevel() != 0 && !popping)
            pop();
    } else if (EventInteractionQuery* query = DynamicCast<EventInteractionQuery>(event)) {
        answerInteraction(query);
    } else if (Bor_EventQueryPedestalInfo* pedestal = DynamicCast<Bor_EventQueryPedestalInfo>(event)) {
        answerPedestal(pedestal);
    } else if (DynamicCast<Bor_EventReleasePedestal>(event)) {
        const i32 slot = findRider(event->getSender());
        // A release from an actor who holds no slot is ignored. The boost starts only when the
        // last rider leaves: with two riders, the first to go leaves the bubble still pressed
        // down.
        if (slot >= 0) {
            m_riders[u32(slot)] = ObjectRef();
            m_retakeList.push_back(Retake{event->getSender(), tpl->m_riderRetakeDelay});
            if (getRiderCount() == 0)
                m_boostTimer = tpl->m_boostTime;
        }
    } else if (DynamicCast<VacuumStim>(event)) {
        if (!m_popped) {
            m_popped = 1;
            m_popDir = Vec2d(0.f, 1.f);
            pop();
            spawnReward(m_popDir, event->getSender());
        }
    } else if (Bor_EventQueryGletCount* count = DynamicCast<Bor_EventQueryGletCount>(event)) {
        const Spawner* spawner = Spawner::exists() ? Spawner::instance() : nullptr;
        const World* world = m_actor->getWorld();
        // An actor in the spawner's own world adds nothing to the count.
        const bool held = spawner && world && world->getRef() == spawner->getWorld();
        // Adds what the bubble can give, counting only rewards of the glet kind: 3 for the pop and
        // 2 for the bubbling add 5. It adds to the count instead of setting it, so what others
        // have put in stays.
        if (!held)
            for (const Bor_EventSpawnReward* reward : {tpl->m_popReward, tpl->m_bubbleReward})
                if (DynamicCast<Bor_EventSpawnRewardGlet>(reward))
                    count->m_firstCount += reward->m_numRewards;
    }
}

} // namespace ZOK
