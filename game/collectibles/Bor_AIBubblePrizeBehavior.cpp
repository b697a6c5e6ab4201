/*
 * Moves a bubble through its states with two drivers: events and update() carry it from waiting to
 * flying to popped, and onActionFinished() picks the next movement when an action ends. A launch
 * event only records the origin and clears the action; the following update() sees a launched
 * bubble without an action and starts the flight. The movement actions are built once at load from
 * the template, and a null one means the data left it out. A pop and a movement that runs out both
 * end in State_Done with the AI component's health at 0, after which nothing here starts another
 * action by itself.
 */
#include "game/collectibles/Bor_AIBubblePrizeBehavior.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/boot/Singletons.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/world/DepthRange.h"
#include "game/events/Bor_LevelObjectEvents.h"
#include "game/events/Bor_ScoreAndWorldMapEvents.h"
#include "gameplay/ai/AIBezierAction.h"
#include "gameplay/ai/AIComponent.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/GameplayStims.h"
#include "gameplay/gameflow/GameManager.h"
#include "gameplay/triggers/PlayerDetectorComponent.h"

namespace ZOK {

u32 Bor_AIBubblePrizeBehavior::s_releasedTotal = 0;
// Gives each bubble its own serial, which shifts the frame on which it looks for water, so a group
// built together does not do the region search on one frame.
u32 Bor_AIBubblePrizeBehavior::s_serialCounter = 0;

// --- template ---

Bor_AIBubblePrizeBehavior_Template::~Bor_AIBubblePrizeBehavior_Template() {
    // Deleting null does nothing, so actions the data left out need no test. The template cannot
    // be copied, so no second template frees the same four.
    delete m_flight;
    delete m_blowOff;
    delete m_curve;
    delete m_hover;
}

void Bor_AIBubblePrizeBehavior_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    // The values are passed without names, so the order of these calls is the order of the data:
    // moving one line shifts every field read after it.
    TemplateAIBehavior::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_pathMode);
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        m_prize.Serialize(serializer, flags);
        serializer->CloseObjectGroup();
    }
    serializer->Serialize(nullptr, m_launchDrop);
    serializer->Serialize(nullptr, m_arrivalOffset);
    AIAction_Template::SerializeMember(serializer, m_flight, flags);
    AIAction_Template::SerializeMember(serializer, m_blowOff, flags);
    AIAction_Template::SerializeMember(serializer, m_curve, flags);
    AIAction_Template::SerializeMember(serializer, m_hover, flags);
    serializer->Serialize(nullptr, m_waterScale);
}

AIBehavior* Bor_AIBubblePrizeBehavior_Template::createAIBehavior() const {
    return new (MemoryId::mId_System) Bor_AIBubblePrizeBehavior();
}

// --- behaviour ---

Bor_AIBubblePrizeBehavior::Bor_AIBubblePrizeBehavior() : m_serial(s_serialCounter++) {}

const Bor_AIBubblePrizeBehavior_Template* Bor_AIBubblePrizeBehavior::getBubbleTemplate() const {
    return DynamicCast<Bor_AIBubblePrizeBehavior_Template>(m_template);
}

void Bor_AIBubblePrizeBehavior::onActorLoaded(Pickable::HotReloadType type) {
    AIBehavior::onActorLoaded(type);
    // The cast yields nothing when the template is of another type; the bubble then gets no prize,
    // actions or events from here.
    const Bor_AIBubblePrizeBehavior_Template* tpl = getBubbleTemplate();
    if (!m_actor || !tpl)
        return;
    // May stay null. update() tests it, and a bubble without a detector can then be popped by a
    // player's hit alone.
    m_detector = m_actor->GetComponent<PlayerDetectorComponent>();
    m_prize.init(m_actor, &tpl->m_prize);
    m_flight = createAiActionAndCast<AIBezierAction>(tpl->m_flight);
    // Just the actions of the chosen path are created; the other path's pointers stay null.
    // onActionFinished() must branch on the same mode, or it would start actions that were never
    // made.
    if (tpl->m_pathMode == 0) {
        m_blowOff = createAiAction(tpl->m_blowOff);
    } else {
        m_curve = createAiAction(tpl->m_curve);
        m_hover = createAiAction(tpl->m_hover);
    }
    if (m_aiComponent) {
        // The AI component is registered as the receiver, not this behaviour, so these events
        // reach onEvent() through it.
        m_actor->registerEvent(Bor_EventQueryChildLaunch::GetClassCRCStatic(), m_aiComponent);
        m_actor->registerEvent(Bor_EventChildLaunch::GetClassCRCStatic(), m_aiComponent);
        m_actor->registerEvent(HitStim::GetClassCRCStatic(), m_aiComponent);
        m_actor->registerEvent(Bor_EventQueryGletCount::GetClassCRCStatic(), m_aiComponent);
    }
}

void Bor_AIBubblePrizeBehavior::validate(int& valid) {
    AIBehavior::validate(valid);
    // A launched bubble flies to its place: without the flight it cannot.
    if (!m_flight)
        valid = 0;
}

void Bor_AIBubblePrizeBehavior::setState(i32 state) { m_state = state; }

void Bor_AIBubblePrizeBehavior::startAction(AIAction* action) {
    // An action the data leaves out: the bubble stays where it is.
    if (action)
        setAction(action, 1);
    else
        setNullAction();
}

void Bor_AIBubblePrizeBehavior::onEvent(Event* event) {
    AIBehavior::onEvent(event);
    if (!event)
        return;
    if (Bor_EventQueryChildLaunch* query = DynamicCast<Bor_EventQueryChildLaunch>(event)) {
        processLaunchQuery(query);
    } else if (Bor_EventChildLaunch* launch = DynamicCast<Bor_EventChildLaunch>(event)) {
        processLaunch(launch);
    } else if (HitStim* hit = DynamicCast<HitStim>(event)) {
        processHit(hit);
    } else if (Bor_EventQueryGletCount* count = DynamicCast<Bor_EventQueryGletCount>(event)) {
        // A pooled bubble, in the spawner's own world, is not counted.
        const World* world = m_actor ? m_actor->getWorld() : nullptr;
        // The world check keeps prizes of bubbles held ready in the spawner's world out of the
        // total; once a bubble is in another world, its prize answers the count.
        const bool pooled = world && Spawner::exists() && Spawner::instance()->getWorld() == world->getRef();
        if (!pooled)
            m_prize.processQueryGletCount(count);
    }
}

void Bor_AIBubblePrizeBehavior::processLaunchQuery(Bor_EventQueryChildLaunch* query) {
    if (query)
        query->m_value = 1;
}

void Bor_AIBubblePrizeBehavior::processLaunch(Bor_EventChildLaunch* launch) {
    if (!launch)
        return;
    // No movement starts here. Clearing the action is what lets update() call startFlight(), since
    // it waits for a launched bubble with no current action.
    ++s_releasedTotal;
    setState(State_Launched);
    m_launchOrigin = launch->m_launchOrigin;
    setNullAction();
}

void Bor_AIBubblePrizeBehavior::processHit(HitStim* stim) {
    // Hits from anything but a player are ignored. The sender is kept just until the end of the
    // next update(), so a hit taken during the flight does not pop the bubble on arrival.
    const GameManager* game = GameManager::instance();
    if (stim && game && game->isPlayerActor(stim->getSender()))
        m_hitBy = stim->getSender();
}

void Bor_AIBubblePrizeBehavior::startFlight() {
    const Bor_AIBubblePrizeBehavior_Template* tpl = getBubbleTemplate();
    if (!tpl || !m_actor)
        return;
    // Must be read before the actor is moved to the launch origin below, because the placed
    // position is the end of the path.
    const Vec3d rest = m_actor->getPos();
    // The unit up axis turned by the actor's angle.
    const Vec2d up = Vec2d(0.f, 1.f).Rotate(m_actor->getAngle());
    // With an origin of (0, 10), a rest position of (5, 4), no angle, and a drop and offset of 1,
    // the inner points are (0, 9) and (5, 3): the bubble leaves downward and rises into its place.
    const Vec3d p1(m_launchOrigin.x, m_launchOrigin.y - tpl->m_launchDrop, m_launchOrigin.z);
    const Vec3d p2(rest.x - up.x * tpl->m_arrivalOffset, rest.y - up.y * tpl->m_arrivalOffset, rest.z);
    if (!m_flight) {
        // No flight in the data: the bubble is at its place at once.
        onActionFinished();
        return;
    }
    m_flight->setupBezier(m_launchOrigin, p1, p2, rest);
    m_actor->setPos(m_launchOrigin);
    setAction(m_flight, 1);
}

void Bor_AIBubblePrizeBehavior::update(f32 dt) {
    AIBehavior::update(dt);
    if (!m_actor)
        return;
    // 2. Hidden until launched.
    if (m_state == State_WaitLaunch)
        m_actor->disable();
    // 3. The prize shown.
    m_prize.update(dt);
    // A bank of 0 means there is nothing to set, and the light component keeps the bank it has.
    if (const u32 bank = m_prize.getBankState())
        if (AnimLightComponent* anim = getAnimLightComponent())
            anim->setBankState(bank);
    // 4. The flight from the launcher to the rest position.
    if (m_state == State_Launched && !getCurrentAction())
        startFlight();
    // 5. A touch or a hit pops it once it is at its place.
    if (m_state == State_BlowOff || m_state == State_Curve || m_state == State_Hover) {
        // A player inside the detector goes before one who hit the bubble, and among several
        // inside the last in the list gets the prize. Moving to State_Done closes this block, so
        // the prize is paid once.
        ObjectRef popper;
        if (m_detector && m_detector->getActorsInside().size() > 0)
            popper = m_detector->getActorsInside()[m_detector->getActorsInside().size() - 1].getObjectRef();
        else
            popper = m_hitBy;
        if (popper.isValid()) {
            m_prize.pop(popper);
            if (m_aiComponent)
                m_aiComponent->setHealth(0);
            setState(State_Done);
        }
    }
    // 6.
    m_hitBy = ObjectRef();
    // 7. The water scale, every 32 frames.
    if (((Singletons::m_this.getFrameCount() + m_serial) & 31u) == 0)
        updatePlayerDetectorRadius();
}

void Bor_AIBubblePrizeBehavior::onActionFinished() {
    const Bor_AIBubblePrizeBehavior_Template* tpl = getBubbleTemplate();
    AIAction* finished = getCurrentAction();
    // The null case serves startFlight(), which calls this directly when there is no flight
    // action: nothing is current then, and the bubble still moves on to its next state.
    if (m_state == State_Launched && (finished == m_flight || !finished)) {
        if (tpl && tpl->m_pathMode == 0) {
            startAction(m_blowOff);
            setState(State_BlowOff);
        } else {
            startAction(m_curve);
            setState(State_Curve);
        }
        return;
    }
    if (m_state == State_Curve && finished == m_curve) {
        startAction(m_hover);
        setState(State_Hover);
        return;
    }
    // Comparing the finished action with the one the state belongs to keeps a late end of some
    // earlier action from removing the bubble.
    if ((m_state == State_BlowOff && finished == m_blowOff) || (m_state == State_Hover && finished == m_hover)) {
        // Gone without a pop.
        if (m_aiComponent)
            m_aiComponent->setHealth(0);
        setState(State_Done);
    }
}

void Bor_AIBubblePrizeBehavior::updatePlayerDetectorRadius() {
    const Bor_AIBubblePrizeBehavior_Template* tpl = getBubbleTemplate();
    if (!m_detector || !m_actor || !tpl)
        return;
    // Looks for a water polyline at the actor's own depth and 2D position. The factor is written
    // in both cases, so a bubble that drifts out of the water goes back to 1.
    const bool inWater = AIUtils::getPolylineRegion(DepthRange(m_actor->getDepth()), StringID(WaterRegionId),
                                                    m_actor->get2DPos()) != nullptr;
    m_detector->setShapeScaleFactor(inWater ? tpl->m_waterScale : 1.f);
    m_detector->scaleFactoryShape();
}

} // namespace ZOK
