/*
 * Takes a collectible from standing in the level, through being picked, to its flight to the
 * player's score display. An event from a player's pick-up or an ejection leads to
 * processPicking_IfPossible, which reports the Glet to the score actor, fills the trajectory
 * follower and sets the next state. From then on update drives the state machine: Picked, Ejected
 * or Circle, then Flying, Arrived and Done. At the step into Flying, handOver gives copies of the
 * follower to the score Glet's component, and this actor flies on undrawn to time its own end. A
 * return to the last checkpoint runs resetState, which puts the Glet back to Stand, or to Done
 * when it is already picked.
 */
#include "game/collectibles/Bor_AIGlets2Behavior.h"

#include <cmath>

#include "core/Assert.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/ActorBind.h"
#include "engine/actors/Actor_Template.h"
#include "engine/actors/Spawner.h"
#include "engine/adapters/GFXAdapter.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/animation/SubAnim.h"
#include "engine/camera/Camera.h"
#include "engine/camera/View.h"
#include "engine/clock/FrameClock.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/display/SoundComponent.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/EventManager.h"
#include "engine/managers/WorldManager.h"
#include "engine/physics/PhysWorld.h"
#include "engine/world/DepthRange.h"
#include "game/ai/Bor_AIUtils.h"
#include "game/collectibles/Bor_AIGlets2Component.h"
#include "game/collectibles/Bor_AIScoreGletBehavior.h"
#include "game/collectibles/Bor_GletMusicManagerAIComponent.h"
#include "game/collectibles/Bor_ScoreGletAIComponent.h"
#include "game/events/Bor_RewardEvents.h"
#include "game/hud/Bor_PlayerHudScoreComponent.h"
#include "gameplay/ai/AIComponent.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/CheckpointEvents.h"
#include "gameplay/fx/FXControllerComponent.h"
#include "gameplay/gameflow/GameManager.h"
#include "gameplay/gameflow/Player.h"
#include "gameplay/sequence/TweenComponent.h"
#include "gameplay/triggers/PlayerDetectorComponent.h"
#include "gameplay/triggers/TriggerComponent.h"

namespace ZOK {

// Gives each behaviour its own number at construction. update adds that number to the frame count,
// so that Glets made together do not all look up their water region in the same frame.
u32 Bor_AIGlets2Behavior::s_instanceCounter = 0;

namespace {

// Marks m_pickFx as holding no effect. State_Done reads it to choose between finishing at once and
// waiting for the effect to end.
constexpr u32 NoFx = 0xFFFFFFFFu;

struct GletNames {
    StringID m_stand[2];
    StringID m_fly[2];
    StringID m_picked[2];
    StringID m_pickFx50;
    StringID m_pickFx60;
    StringID m_pickYellow;
    StringID m_pickRed;
    StringID m_swim;
};

// Built once; index 0 yellow, 1 red.
const GletNames& names() {
    // The values go to the members by position and all have the same type, so two swapped entries
    // would still compile. Keep this list and the struct in the same order.
    static const GletNames n = {{StringID("Yellow_Stand"), StringID("Red_Stand")},
                                {StringID("Yellow_Fly_Normal"), StringID("Red_Fly_Normal")},
                                {StringID("Yellow_Picked_Normal"), StringID("Red_Picked_Normal")},
                                StringID("glet_trigger_pick_50hz"),
                                StringID("glet_trigger_pick"),
                                StringID("glet_pick_yellow"),
                                StringID("glet_pick_red"),
                                StringID("swim")};
    return n;
}

// The camera's rectangle at depth z: its position grown by the distance
// times its half extents per unit of distance. Hundreds of standing Glets
// ask each frame, mostly at one depth: the last answer is kept while the
// camera, its place, its extents and the depth are the same.
bool cameraRectAt(f32 z, AABB& out) {
    // With no main view or no camera the result is false and out is left untouched;
    // checkVisibility then counts the Glet as visible.
    const View* view = View::m_mainView;
    const Camera* camera = view ? view->getCamera() : nullptr;
    if (!camera)
        return false;
    const Vec3d& eye = camera->getPosition();
    const Vec2d& perDepth = camera->getHalfExtentPerDepth();
    struct Last {
        const Camera* camera = nullptr;
        Vec3d eye;
        Vec2d perDepth;
        f32 z = 0.f;
        AABB rect;
    };
    // The record starts with a null camera, and a null camera has already returned above, so the
    // first call can never match an empty record.
    static Last last;
    if (last.camera == camera && last.z == z && last.eye == eye && last.perDepth == perDepth) {
        out = last.rect;
        return true;
    }
    // With the eye at (2, 1, 10), depth 0 and half extents of (0.5, 0.3) per unit, the extents are
    // (5, 3) and the rectangle runs from (-3, -2) to (7, 4). For a depth beyond the eye the
    // distance is negative; the absolute values below keep the minimum under the maximum.
    const Vec2d ext = perDepth * (eye.z - z);
    const Vec2d e(ext.x < 0.f ? -ext.x : ext.x, ext.y < 0.f ? -ext.y : ext.y);
    out = AABB(eye.truncateTo2D() - e, eye.truncateTo2D() + e);
    last.camera = camera;
    last.eye = eye;
    last.perDepth = perDepth;
    last.z = z;
    last.rect = out;
    return true;
}

// Whether the score Glet is in red mode, for the standing Glets' colour:
// asked of the score Glet once a frame, and again whenever a score Glet
// changed since.
i32 scoreIsRedThisFrame() {
    struct Last {
        u32 frame = 0;
        u32 changes = 0;
        i32 known = 0;
        i32 red = 0;
    };
    // One record serves all the Glets. The change count is compared for inequality only, so it may
    // wrap round, and a missing score Glet is remembered as not red until the next frame or
    // change.
    static Last last;
    const u32 frame = FrameClock::main().getFrameCount();
    const u32 changes = Bor_AIScoreGletBehavior::getChangeCount();
    if (!last.known || last.frame != frame || last.changes != changes) {
        const Bor_AIScoreGletBehavior* score = Bor_AIUtils::fetchScoreGletBehavior();
        last.red = score && score->getComboState() == Bor_AIScoreGletBehavior::ComboState_Red ? 1 : 0;
        last.frame = frame;
        last.changes = changes;
        last.known = 1;
    }
    return last.red;
}

} // namespace

// --- template ------------------------------------------------------------------

Bor_AIGlets2Behavior_Template::Bor_AIGlets2Behavior_Template()
    : m_lookAheadX(0.5f), m_lookAheadY(0.2f), m_unusedFactor(0.8f), m_fadeThreshold(0.2f), m_circleTimeUnit(1.f),
      m_isTrigger(0), m_unusedName1(), m_unusedName2(), m_neededTemplate(), m_unusedFactor2(1.f), m_delayStep(0.1f),
      m_circleSpeed(10.f), m_unusedVolume(1.f), m_arrivedWait(0.3f), m_handOverDelay(0.25f),
      m_box(Vec2d(-0.25f, 0.f), Vec2d(0.25f, 0.345f)), m_finalScale(0.5f), m_fadeStart(0.5f),
      m_waterDetectorScale(1.5f) {}

// The calls pass no field names, so the sequence itself is the layout. Moving, adding or dropping
// a call shifts what the later fields receive.
void Bor_AIGlets2Behavior_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateAIBehavior::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_lookAheadX);
    serializer->Serialize(nullptr, m_lookAheadY);
    // In spite of its name this value is used: fetchTrajectoryParameters passes it to the
    // follower.
    serializer->Serialize(nullptr, m_unusedFactor);
    serializer->Serialize(nullptr, m_fadeThreshold);
    serializer->Serialize(nullptr, m_circleTimeUnit);
    serializer->Serialize(nullptr, m_isTrigger);
    serializer->Serialize(nullptr, m_unusedName1);
    serializer->Serialize(nullptr, m_unusedName2);
    serializer->Serialize(nullptr, m_neededTemplate);
    serializer->Serialize(nullptr, m_unusedFactor2);
    serializer->Serialize(nullptr, m_delayStep);
    serializer->Serialize(nullptr, m_circleSpeed);
    serializer->Serialize(nullptr, m_unusedVolume);
    serializer->Serialize(nullptr, m_arrivedWait);
    serializer->Serialize(nullptr, m_handOverDelay);
    // When the group does not open, the box keeps the size the constructor gave it and reading
    // goes on with the next field.
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        m_box.Serialize(serializer, flags);
        serializer->CloseObjectGroup();
    }
    serializer->Serialize(nullptr, m_finalScale);
    serializer->Serialize(nullptr, m_fadeStart);
    serializer->Serialize(nullptr, m_waterDetectorScale);
}

AIBehavior* Bor_AIGlets2Behavior_Template::createAIBehavior() const {
    return new (MemoryId::mId_System) Bor_AIGlets2Behavior();
}

// --- behaviour -----------------------------------------------------------------

Bor_AIGlets2Behavior::Bor_AIGlets2Behavior()
    : m_state(State_None), m_timeInState(0.f), m_red(0), m_picker(), m_circle(), m_count(1), m_addedToScore(0),
      m_playerIndex(0), m_forceYellow(0), m_normalPick(0), m_flightFlag(0), m_mode(WaitMovement_Normal),
      m_ejectionStart(), m_ejectionSpeed(), m_ejectionHalfAccel(), m_ejectionDuration(0.f), m_follower(),
      m_flightTarget(), m_instanceIndex(s_instanceCounter++), m_pickFx(NoFx), m_currentAnim(), m_trigger(nullptr),
      m_playerDetector(nullptr), m_gletComponent(nullptr), m_ownPicked(0), m_phasedSubAnims{}, m_phasedSubAnimCount(0),
      m_regionChecks(0), m_nearScreen(1), m_inWater(-1), m_registered(0) {}

// The event manager was given this object's address, so the registration must end with the object.
// The manager itself may already be gone, hence the second test.
Bor_AIGlets2Behavior::~Bor_AIGlets2Behavior() {
    if (m_registered)
        if (EventManager* events = EventManager::instance())
            events->unregisterEvent(EventRevertToLastCheckpoint::GetClassCRCStatic(), this);
}

// The cast is unchecked: it holds only while m_template is null or really a template of this
// class. A null comes back as null, which callers test for.
const Bor_AIGlets2Behavior_Template* Bor_AIGlets2Behavior::getGletTemplate() const {
    return static_cast<const Bor_AIGlets2Behavior_Template*>(m_template);
}

// The flag lives in the Glet component when the actor has one, and in m_ownPicked otherwise.
// setPicked makes the same choice, so the two must be changed together.
i32 Bor_AIGlets2Behavior::isPicked() const { return m_gletComponent ? m_gletComponent->getPicked() : m_ownPicked; }

void Bor_AIGlets2Behavior::setPicked(i32 picked) {
    if (m_gletComponent)
        m_gletComponent->setPicked(picked);
    else
        m_ownPicked = picked;
}

// Order matters here. The component pointers are fetched before resetState, which asks the Glet
// component whether the Glet is picked and scales the player detector. Without an actor or a
// template nothing is registered or reset.
void Bor_AIGlets2Behavior::onActorLoaded(Pickable::HotReloadType type) {
    AIBehavior::onActorLoaded(type);
    const Bor_AIGlets2Behavior_Template* tpl = getGletTemplate();
    if (!m_actor || !tpl)
        return;
    if (!tpl->m_neededTemplate.isEmpty()) {
        Spawner* spawner = Spawner::exists() ? Spawner::instance() : Spawner::create();
        if (spawner)
            spawner->declareNeedsSpawnee(m_actor, nullptr, tpl->m_neededTemplate);
    }
    ZOK_ASSERT_MSG(EventManager::instance(), "the singletons record makes the event manager");
    // The flag keeps a repeated load from registering this object twice, and tells the destructor
    // whether there is a registration to remove.
    if (!m_registered)
        if (EventManager* events = EventManager::instance()) {
            events->registerEvent(EventRevertToLastCheckpoint::GetClassCRCStatic(), this);
            m_registered = 1;
        }
    m_trigger = m_actor->GetComponent<TriggerComponent>();
    m_playerDetector = m_actor->GetComponent<PlayerDetectorComponent>();
    m_gletComponent = m_actor->GetComponent<Bor_AIGlets2Component>();
    // These actor events name the AI component as listener, unlike the checkpoint event above,
    // which names this object.
    m_actor->registerEvent(Bor_EventGletEjection::GetClassCRCStatic(), m_aiComponent);
    m_actor->registerEvent(AnimGameplayEvent::GetClassCRCStatic(), m_aiComponent);
    m_actor->registerEvent(EventTrigger::GetClassCRCStatic(), m_aiComponent);
    m_actor->registerEvent(Bor_EventRewardPickedUp::GetClassCRCStatic(), m_aiComponent);
    if (m_aiComponent)
        m_aiComponent->setFaction(0);
    m_actor->setUpdateType(Pickable::UpdateType(1), 0);
    resetState();
}

// Turns a position into a phase from 0 to 7 that rises by one every 0.25 units and repeats every 2
// units along an axis. At (1, 0) the sum is 200001, divided by 0.25 gives 800004, and the low
// three bits give 4. The large offset keeps the sums positive, so the phase runs on through zero
// instead of mirroring: (-0.25, 0) gives 7.
u32 Bor_AIGlets2Behavior::idlePhase(const Vec2d& pos) {
    const f32 v = (std::fabs(100000.f + pos.x) + std::fabs(100000.f + pos.y)) / 0.25f;
    return u32(v) & 7u;
}

void Bor_AIGlets2Behavior::onResourceReady() {
    AIBehavior::onResourceReady();
    const Bor_AIGlets2Behavior_Template* tpl = getGletTemplate();
    if (!m_animLightComponent || !tpl)
        return;
    // Trigger Glets take bank state 1 and leave before the phase work, so their sub-animations get
    // no offset here.
    if (tpl->m_isTrigger) {
        m_animLightComponent->setBankState(1);
        return;
    }
    // Starting again from zero lets the list be rebuilt if the resources become ready a second
    // time.
    m_phasedSubAnimCount = 0;
    SubAnimSet& set = m_animLightComponent->getSubAnimSet();
    for (u32 i = 0; i < set.getSubAnimCount(); ++i) {
        const SubAnim* sub = set.getSubAnimAt(i32(i));
        const SubAnim_Template* st = sub ? sub->getTemplate() : nullptr;
        // Only sub-animations that follow the metronome over exactly eight eighths get a phase, to
        // match the eight values of idlePhase.
        if (!st || !st->m_metronomeSync || st->m_syncEighths != 8)
            continue;
        // Past the capacity the others keep their own phase.
        if (m_phasedSubAnimCount >= MaxPhasedSubAnims)
            break;
        m_phasedSubAnims[m_phasedSubAnimCount++] = i;
    }
    // The phase comes from the position, so it is applied only once the actor is physically ready.
    // Phase 4 gives an offset of 0.5, and the largest, 7, gives 0.875. Neighbouring Glets thus
    // idle out of step, in a pattern fixed by their places.
    if (m_actor && m_actor->hasFlag(Pickable::Flag_PhysicalReady)) {
        const f32 offset = 0.125f * f32(idlePhase(m_actor->get2DPos()));
        for (u32 k = 0; k < m_phasedSubAnimCount; ++k)
            if (SubAnim* sub = set.getSubAnimAt(i32(m_phasedSubAnims[k])))
                sub->setSyncOffset(offset);
    }
}

void Bor_AIGlets2Behavior::onEvent(Event* event) {
    AIBehavior::onEvent(event);
    if (Bor_EventRewardPickedUp* picked = DynamicCast<Bor_EventRewardPickedUp>(event))
        processRewardPickedUp(picked);
    else if (Bor_EventGletEjection* ejection = DynamicCast<Bor_EventGletEjection>(event))
        processEjection(ejection);
    else if (DynamicCast<EventRevertToLastCheckpoint>(event))
        resetState();
}

// m_forceYellow must be stored before the picking starts, because both the event to the score
// actor and the choice of colour read it.
void Bor_AIGlets2Behavior::processRewardPickedUp(const Bor_EventRewardPickedUp* event) {
    m_forceYellow = event->m_forceYellow;
    // A Glet that has left Stand ignores further pick-ups, so a repeated event cannot add it to
    // the score twice.
    if (m_state != State_Stand)
        return;
    const Bor_AIGlets2Behavior_Template* tpl = getGletTemplate();
    if (event->m_circle && tpl) {
        // Counts below 2 become 1 before the cast, which would otherwise turn -1 into 4294967295
        // Glets.
        const u32 count = event->m_circleCount > 1 ? u32(event->m_circleCount) : 1u;
        m_circle.m_center = event->m_circleCenter;
        m_circle.m_radius = event->m_circleRadius;
        m_circle.m_time = tpl->m_circleTimeUnit;
        m_circle.m_angularSpeed = tpl->m_circleSpeed;
        m_circle.m_count = count;
        m_circle.m_index = 0;
        processPicking_IfPossible(event->m_activator, 1, 0, 1, WaitMovement_Circle, count);
    } else {
        processPicking_IfPossible(event->m_activator, 1, 0, 1, WaitMovement_Normal, 1);
    }
}

// Stores a start, a speed and half an acceleration, from which ejectionPointAt computes the whole
// path. Gravity at the Glet's place is turned by the event's angle first: (0, -10) turned by 90
// degrees becomes (10, 0), so the half acceleration is (5, 0). Without a physics world gravity
// counts as zero and the path is a straight line.
void Bor_AIGlets2Behavior::processEjection(const Bor_EventGletEjection* event) {
    if (m_state != State_Stand || !m_actor)
        return;
    const Vec2d pos = m_actor->get2DPos();
    Vec2d g(0.f, 0.f);
    if (const PhysWorld* world = PhysWorld::instance())
        g = world->getGravity(pos, m_actor->getDepth());
    const f32 a = event->m_angle.ToRadians();
    const f32 c = std::cos(a), s = std::sin(a);
    const Vec2d turned(g.x * c - g.y * s, g.x * s + g.y * c);
    m_ejectionHalfAccel = turned * 0.5f;
    m_ejectionSpeed = (turned + event->m_velocity) * FrameClock::main().getFrameTime();
    m_ejectionStart = pos;
    m_ejectionDuration = event->m_ejectionParam;
    // Where it lands is where a checkpoint reload puts it back.
    const Vec2d end = ejectionPointAt(m_ejectionDuration);
    m_actor->setWorldInitialPos(Vec3d(end.x, end.y, m_actor->getDepth()));
    processPicking_IfPossible(event->getSender(), event->m_forPlayersOnly, 0, 0, WaitMovement_Ejection, 1);
}

// A duration of 0 or less gives the start itself.
Vec2d Bor_AIGlets2Behavior::ejectionPointAt(f32 t) const {
    // From (0, 0) with speed (2, 4) and half acceleration (0, -5), a time of 0.5 gives (1, 0.75):
    // the speed adds (1, 2) and the acceleration takes 1.25 from the height.
    const f32 tt = t > 0.f ? t : 0.f;
    return m_ejectionStart + m_ejectionSpeed * tt + m_ejectionHalfAccel * (tt * tt);
}

// Returns 1 when the picker is a player's actor and the Glet has changed state. Otherwise it
// clears the picker, returns 0 and leaves the state alone, so the Glet keeps standing. The two
// unnamed arguments have no effect.
int Bor_AIGlets2Behavior::processPicking_IfPossible(ObjectRef picker, int, int, int flightFlag, WaitMovement_t mode,
                                                    u32 count) {
    Actor* pickerActor = ActorRef(picker).getActor();
    const Bor_AIGlets2Behavior_Template* tpl = getGletTemplate();
    if (tpl && tpl->m_isTrigger && m_actor) {
        const AABB& box = m_actor->getAABB();
        // The height is copied before the actor is scaled down, so the circle's radius comes from
        // the size the Glet had when touched. A height of 0.8 gives a radius of 0.4.
        const f32 h = box.getHeight() > 0.f ? box.getHeight() : 0.f;
        m_actor->setScale(m_actor->getLocalInitialScale() * 0.5f);
        const Bor_AIScoreGletBehavior* score = Bor_AIUtils::fetchScoreGletBehavior();
        const Bor_AIScoreGletBehavior_Template* scoreTpl = score ? score->getScoreTemplate() : nullptr;
        prepareAutoPickupCircle(m_actor->getPos(), scoreTpl ? scoreTpl->m_triggerValue : 5u, 0.5f * h, picker);
        // A trigger Glet always takes the circle, whatever mode the caller asked for.
        mode = WaitMovement_Circle;
    }
    // These three must be set before fetchTrajectoryParameters, which passes the flag and the
    // circle to the follower and sends as many score events as m_count says.
    m_flightFlag = flightFlag;
    m_mode = mode;
    m_count = count;
    const GameManager* game = GameManager::instance();
    if (pickerActor && game && game->isPlayerActor(picker)) {
        if (mode != WaitMovement_Normal)
            m_flightFlag = 0;
        // The follower has to be filled before setState, because entering any of these three
        // states computes the flight from it.
        if (fetchTrajectoryParameters(pickerActor, mode == WaitMovement_Normal ? 1 : 0)) {
            m_picker = picker;
            setState(mode == WaitMovement_Circle ? State_Circle
                                                 : (mode == WaitMovement_Ejection ? State_Ejected : State_Picked));
            return 1;
        }
    }
    m_picker = ObjectRef();
    return 0;
}

void Bor_AIGlets2Behavior::prepareAutoPickupCircle(const Vec3d& centre, u32 count, f32 radius, const ObjectRef&) {
    const Bor_AIGlets2Behavior_Template* tpl = getGletTemplate();
    m_circle.m_center = centre;
    m_circle.m_time = tpl ? tpl->m_circleTimeUnit : 1.f;
    m_circle.m_angularSpeed = tpl ? tpl->m_circleSpeed : 0.f;
    m_circle.m_radius = radius;
    m_circle.m_count = count > 1 ? count : 1;
    m_circle.m_index = 0;
}

// Fills the follower for a flight to the picker's score display. The score event goes out first,
// since it sets m_addedToScore and m_playerIndex, both of which the follower receives. The target
// stays at (0, 0) when the picker belongs to no player.
int Bor_AIGlets2Behavior::fetchTrajectoryParameters(Actor* picker, int normalPick) {
    m_normalPick = normalPick;
    if (!picker || !m_actor)
        return 0;
    m_flightTarget = Vec2d(0.f, 0.f);
    sendAddGletToScoreGlet(ActorRef(picker));
    const GameManager* game = GameManager::instance();
    if (const Player* player = game ? game->getPlayerFromActor(picker->getRef()) : nullptr)
        m_flightTarget = Bor_PlayerHudScoreComponent::getScorePosFromPlayerIndex(player->getIndex());
    const Bor_AIGlets2Behavior_Template* tpl = getGletTemplate();
    const f32 sx = m_actor->getScale().x;
    // The template's box is for scale 1. At scale 0.5 the default box shrinks to 0.125 either side
    // and 0.1725 high.
    const AABB box(tpl->m_box.getMin() * sx, tpl->m_box.getMax() * sx);
    m_follower.initializeParameters(
        m_flightTarget, ActorRef(picker), tpl->m_lookAheadX, tpl->m_lookAheadY, m_flightFlag, picker->getPos(),
        tpl->m_unusedFactor, box, m_addedToScore ? 1u : 0u, m_playerIndex, tpl->m_fadeThreshold,
        m_mode == WaitMovement_Circle ? &m_circle : nullptr, m_actor->getPos(), tpl->m_finalScale, tpl->m_fadeStart);
    return 1;
}

// Sends one event for each Glet counted and reads back the value the score actor leaves in it. If
// the score actor, the player or this actor is missing, m_addedToScore stays 0 and m_count is
// unchanged.
void Bor_AIGlets2Behavior::sendAddGletToScoreGlet(const ActorRef& picker) {
    m_addedToScore = 0;
    m_playerIndex = 0;
    Actor* scoreActor = ActorRef(Bor_AIScoreGletBehavior::m_thisObjectRef).getActor();
    const GameManager* game = GameManager::instance();
    const Player* player = game ? game->getPlayerFromActor(picker.getObjectRef()) : nullptr;
    if (!scoreActor || !player || !m_actor)
        return;
    const Bor_AIGlets2Behavior_Template* tpl = getGletTemplate();
    Bor_EventAddGlet add;
    for (u32 i = 0; i < m_count; ++i) {
        // A fresh event each round keeps one answer from reaching the next. The variable lives
        // outside the loop because the last answer is read after it.
        add = Bor_EventAddGlet();
        add.setSender(m_actor->getRef());
        add.m_secondGlet = 0;
        add.m_trigger = tpl ? tpl->m_isTrigger : 0;
        add.m_picker = picker.getObjectRef();
        add.m_forceYellow = m_forceYellow;
        add.m_value = 0;
        scoreActor->onEvent(&add);
    }
    m_addedToScore = 1;
    // Turns a number of pick-ups into a number of followers: 3 pick-ups worth 2 each make 6. An
    // answer of 0 or less makes 0, and handOver then pushes none.
    m_count *= add.m_value > 0 ? u32(add.m_value) : 0u;
    m_playerIndex = player->getIndex();
}

// Trigger Glets and forced ones are yellow whatever the score says, and so is a Glet when there is
// no score Glet to ask.
void Bor_AIGlets2Behavior::fetchColorFromScore() {
    const Bor_AIGlets2Behavior_Template* tpl = getGletTemplate();
    if ((tpl && tpl->m_isTrigger) || m_forceYellow) {
        m_red = 0;
        return;
    }
    const Bor_AIScoreGletBehavior* score = Bor_AIUtils::fetchScoreGletBehavior();
    m_red = score && score->getComboState() == Bor_AIScoreGletBehavior::ComboState_Red ? 1 : 0;
}

// The sound is played by the music manager's actor, found through the current world, not by the
// Glet. If the world, the manager or its sound component is missing, nothing is played.
void Bor_AIGlets2Behavior::playGletPickingMusic(int red, int) {
    const WorldManager* worlds = WorldManager::instance();
    const ObjectRef world = worlds ? worlds->getCurrentWorld() : ObjectRef();
    if (!world.isValid())
        return;
    Actor* manager = Bor_GletMusicManagerAIComponent::findMusicManager(world).getActor();
    SoundComponent* sound = manager ? manager->GetComponent<SoundComponent>() : nullptr;
    if (sound)
        sound->playSound(red ? names().m_pickRed : names().m_pickYellow, SoundComponent::NoBone, nullptr, StringID());
}

// Splits the Glets into rings of five. Within a ring the durations are 1 to 5 time units, so index
// 7 gets 3 units. From six Glets up the radius grows by ring in whole-number steps: of 10 Glets
// the first five get factor 0.5 and the rest 1. An incomplete last ring goes beyond 1, as with
// index 11 of 12, which gets 1.5.
f32 Bor_AIGlets2Behavior::computeCircularMotionDuration(u32 index, u32 count, f32& radiusFactor) const {
    const u32 n = count > 1 ? count : 1;
    radiusFactor = 1.f;
    if (n >= 6)
        radiusFactor = f32(index / 5 + 1) / f32(n / 5);
    const Bor_AIGlets2Behavior_Template* tpl = getGletTemplate();
    return (tpl ? tpl->m_circleTimeUnit : 1.f) * f32(index % 5 + 1);
}

void Bor_AIGlets2Behavior::updatePlayerDetectorRadius() {
    if (!m_playerDetector || !m_actor)
        return;
    ++m_regionChecks;
    const Bor_AIGlets2Behavior_Template* tpl = getGletTemplate();
    const bool inWater =
        AIUtils::getPolylineRegion(DepthRange(m_actor->getDepth()), names().m_swim, m_actor->get2DPos()) != nullptr;
    const i32 water = inWater ? 1 : 0;
    // The detector is rescaled only when the answer changes. m_inWater starts at -1, which equals
    // neither answer, so the first check always sets the scale.
    if (water == m_inWater)
        return;
    m_inWater = water;
    m_playerDetector->setShapeScaleFactor(inWater && tpl ? tpl->m_waterDetectorScale : 1.f);
    m_playerDetector->scaleFactoryShape();
}

// The order counts: the forced colour is cleared before the colour is fetched, the colour is known
// before setState picks an animation, and the position is set before the water check that depends
// on it.
void Bor_AIGlets2Behavior::resetState() {
    if (!m_actor)
        return;
    const Actor_Template* actorTpl = m_actor->getTemplate();
    Vec3d pos = m_actor->getWorldInitialPos();
    if (actorTpl)
        pos.z += actorTpl->getForcedDepth();
    m_actor->setPos(pos);
    // Forgetting the current animation makes playAnim start the standing one again even if it was
    // the last one asked for.
    m_currentAnim = StringID();
    m_picker = ObjectRef();
    m_forceYellow = 0;
    m_flightFlag = 0;
    m_count = 1;
    fetchColorFromScore();
    if (isPicked()) {
        setState(State_Done);
    } else {
        // Undoes the pause that setState put on the tween when the Glet was picked.
        if (TweenComponent* tween = m_actor->GetComponent<TweenComponent>())
            tween->unpause();
        setState(State_Stand);
    }
    updatePlayerDetectorRadius();
}

void Bor_AIGlets2Behavior::playAnim(const StringID& name) {
    // Standing Glets ask for their animation on each update, so a repeated name must not restart
    // it. With no component the name is not recorded either, and a later request still goes
    // through.
    if (!m_animLightComponent || name == m_currentAnim)
        return;
    m_currentAnim = name;
    m_animLightComponent->setAnim(name, 0xFFFFFFFFu);
}

void Bor_AIGlets2Behavior::setState(State_t state) {
    // Entering the current state again keeps its timer running but still carries out the entry
    // actions below.
    if (state != m_state) {
        m_timeInState = 0.f;
        m_state = state;
    }
    if (!m_actor)
        return;
    const Bor_AIGlets2Behavior_Template* tpl = getGletTemplate();
    const u32 colour = m_red ? 1 : 0;
    switch (state) {
    case State_Stand:
        setPicked(0);
        m_actor->setFlipped(0);
        playAnim(names().m_stand[colour]);
        break;
    case State_Picked:
    case State_Ejected:
    case State_Circle: {
        // During the flight this class moves the actor itself, so the bind to a parent is switched
        // off first.
        if (ActorBind* bind = m_actor->getParentBind())
            bind->setRuntimeDisabled(1);
        // The first argument is 1 where a flight begins, here and at the end of an ejection; the
        // calls repeated on each update pass 0.
        m_follower.computeFlightTrajectory(1, m_actor->getPos());
        setPicked(1);
        fetchColorFromScore();
        if (TweenComponent* tween = m_actor->GetComponent<TweenComponent>())
            tween->pause();
        if (tpl && tpl->m_isTrigger) {
            if (FXControllerComponent* fx = m_actor->GetComponent<FXControllerComponent>()) {
                const bool at50 = FrameClock::main().getAppLoopFps() == 50.f;
                m_pickFx = fx->playFX(at50 ? names().m_pickFx50 : names().m_pickFx60);
            }
            // For a trigger Glet the end of the effect is noticed in update, so the actor has to
            // go on updating until then.
            AIUtils::setAlwaysActive(m_actor, 1);
        }
        playGletPickingMusic(m_red == 1 ? 1 : 0, 0);
        // The colour was fetched again above, so the value taken at the top of the method may be
        // out of date here.
        const u32 c = m_red ? 1 : 0;
        if (state == State_Picked) {
            playAnim(names().m_picked[c]);
        } else {
            m_actor->setFlipped(0);
            playAnim(names().m_fly[c]);
        }
        break;
    }
    case State_Flying:
        playAnim(names().m_fly[colour]);
        break;
    case State_Done:
        // While a pick effect is held, the end is left to the Done case of update.
        if (m_pickFx == NoFx)
            finish();
        break;
    default:
        break;
    }
}

void Bor_AIGlets2Behavior::finish() {
    if (m_actor->hasActorFlag(Actor::ActorFlag_Spawned))
        m_actor->requestDestruction();
    m_actor->disable();
}

// Pauses the animation of a standing Glet that is away from the camera. The box is first grown by
// the larger of 1 and the horizontal scale, so scale 0.5 gives a margin of 1 and scale 2 a margin
// of 2, and the animation resumes before the Glet comes into view. An invalid box counts as
// visible.
void Bor_AIGlets2Behavior::checkVisibility() {
    AABB box = m_actor->getAABB();
    AABB camera;
    bool visible = true;
    if (box.isValid() && cameraRectAt(m_actor->getDepth(), camera)) {
        const f32 sx = m_actor->getScale().x;
        const f32 m = std::fabs(sx) > 1.f ? std::fabs(sx) : 1.f;
        box = AABB(box.getMin() - Vec2d(m, m), box.getMax() + Vec2d(m, m));
        visible = box.checkOverlap(camera);
    }
    m_nearScreen = visible ? 1 : 0;
    if (!m_animLightComponent)
        return;
    if (visible)
        m_animLightComponent->unpause();
    else
        m_animLightComponent->pause();
}

// The follower works in screen space, and its point is turned into a world position on each
// update, so the flight keeps to the display while the camera moves. The fade goes into the
// colour's alpha.
void Bor_AIGlets2Behavior::flyActor(int forceHud) {
    m_follower.computeFlightTrajectory(0, m_actor->getPos());
    Vec3d screen;
    Vec2d dir;
    i32 unused = 0, reached = 0;
    f32 fade = 1.f, scale = 1.f;
    m_follower.computePosOnTrajectory(screen, dir, unused, 0.f, fade, reached, scale);
    m_actor->setFlipped(0);
    ZOK_ASSERT_MSG(GFXAdapter::instance(), "the display adapter is made at start-up");
    if (const GFXAdapter* gfx = GFXAdapter::instance()) {
        Vec3d world;
        gfx->compute2DTo3D(screen, world);
        m_actor->forceMove(world);
    }
    if (m_animLightComponent)
        m_animLightComponent->setColorFactor(Color(1.f, 1.f, 1.f, fade));
    // m_playerIndex names a real player only if the score event was sent; otherwise it is just 0.
    if (forceHud && m_addedToScore)
        Bor_PlayerHudScoreComponent::setForcedDisplay(m_playerIndex);
}

void Bor_AIGlets2Behavior::handOver() {
    Bor_ScoreGletAIComponent* score = Bor_AIUtils::fetchScoreGletComponent();
    if (!score)
        return;
    const Bor_AIGlets2Behavior_Template* tpl = getGletTemplate();
    // The copies made below take over the display, so the Glet's own drawing is turned off.
    if (m_animLightComponent)
        m_animLightComponent->m_drawEnabled = 0;
    for (u32 i = 0; i < m_count; ++i) {
        Bor_PickedGletTrajectoryFollower& copy = score->pushGletTrajectoryFollower(m_follower);
        if (m_state == State_Circle) {
            f32 factor = 1.f;
            // Each copy gets its own place, time and radius, computed from this Glet's unchanged
            // circle, so the factors do not build up from copy to copy.
            copy.m_circle.m_index = i;
            copy.m_circle.m_count = m_count;
            copy.m_circle.m_time = computeCircularMotionDuration(i, m_count, factor);
            copy.m_circle.m_radius = m_circle.m_radius * factor;
            copy.m_state = Bor_PickedGletTrajectoryFollower::State_Circle;
        } else {
            // Outside a circle the copies leave one after another: with a step of 0.1 the fourth
            // starts 0.3 later than the first.
            copy.m_startDelay = f32(i) * (tpl ? tpl->m_delayStep : 0.f);
        }
    }
}

void Bor_AIGlets2Behavior::update(f32 dt) {
    AIBehavior::update(dt);
    if (!m_actor)
        return;
    m_timeInState += dt;
    m_follower.addTime(dt);
    if (m_state == State_Stand)
        checkVisibility();
    // The mask works as a remainder only while RegionPeriod is a power of two. With a period of 8,
    // the Glet numbered 3 would be checked at frames 5, 13 and 21.
    if (((m_instanceIndex + FrameClock::main().getFrameCount()) & (RegionPeriod - 1)) == 0)
        updatePlayerDetectorRadius();
    const Bor_AIGlets2Behavior_Template* tpl = getGletTemplate();
    if (!tpl)
        return;
    switch (m_state) {
    case State_Stand:
        m_actor->enable();
        if ((tpl->m_isTrigger) || m_forceYellow)
            m_red = 0;
        else
            m_red = scoreIsRedThisFrame();
        playAnim(names().m_stand[m_red ? 1 : 0]);
        break;
    case State_Picked:
        flyActor(1);
        // Without a score Glet the Glet never hands over.
        if ((m_follower.m_timeSinceFlightReset >= tpl->m_handOverDelay || !m_normalPick) &&
            Bor_AIUtils::fetchScoreGletComponent()) {
            handOver();
            setState(State_Flying);
        }
        break;
    case State_Flying: {
        m_follower.computeFlightTrajectory(0, m_actor->getPos());
        Vec3d screen;
        Vec2d dir;
        i32 unused = 0, reached = 0;
        f32 fade = 1.f, scale = 1.f;
        const f32 progress = m_follower.computePosOnTrajectory(screen, dir, unused, 0.f, fade, reached, scale);
        m_actor->setFlipped(0);
        if (const GFXAdapter* gfx = GFXAdapter::instance()) {
            Vec3d world;
            gfx->compute2DTo3D(screen, world);
            m_actor->forceMove(world);
        }
        if (m_animLightComponent)
            m_animLightComponent->setColorFactor(Color(1.f, 1.f, 1.f, fade));
        // The actor is no longer drawn, but its own progress still decides when the Glet has
        // arrived.
        if (progress >= 1.f)
            setState(State_Arrived);
        break;
    }
    case State_Arrived:
        if (m_timeInState >= tpl->m_arrivedWait)
            setState(State_Done);
        break;
    case State_Done:
        if (tpl->m_isTrigger && m_pickFx != NoFx) {
            FXControllerComponent* fx = m_actor->GetComponent<FXControllerComponent>();
            // Once the effect has stopped, the handle is cleared and the actor finished. Until
            // then the score actor is asked for its stage, and an answer of 0 stops the effect
            // early; a later update then sees that it is over.
            if (!fx || !fx->isPlaying(m_pickFx)) {
                m_pickFx = NoFx;
                finish();
            } else if (Actor* scoreActor = ActorRef(Bor_AIScoreGletBehavior::m_thisObjectRef).getActor()) {
                Bor_EventQueryGletStage query;
                query.setSender(m_actor->getRef());
                scoreActor->onEvent(&query);
                if (query.m_comboState == 0)
                    fx->stopFX(m_pickFx, 0);
            }
        }
        break;
    case State_Ejected: {
        // The time is clamped so that the Glet ends exactly on its landing point: with a duration
        // of 0.5, an update at 0.52 still uses 0.5. It waits there for as long as there is no
        // score component.
        const f32 t = m_timeInState < m_ejectionDuration ? m_timeInState : m_ejectionDuration;
        const Vec2d p = ejectionPointAt(t);
        m_actor->setPos(Vec3d(p.x, p.y, m_actor->getDepth()));
        if (m_timeInState > m_ejectionDuration && Bor_AIUtils::fetchScoreGletComponent()) {
            // The flight computed on entering the state began at the take-off point. It must be
            // computed again from the landing point before handOver copies the follower.
            m_follower.computeFlightTrajectory(1, m_actor->getPos());
            handOver();
            setState(State_Flying);
        }
        break;
    }
    case State_Circle:
        // The circling itself is left to the copies, so this state lasts only until the first
        // update that finds a score component.
        if (Bor_AIUtils::fetchScoreGletComponent()) {
            handOver();
            setState(State_Flying);
        }
        break;
    default:
        break;
    }
}

} // namespace ZOK
