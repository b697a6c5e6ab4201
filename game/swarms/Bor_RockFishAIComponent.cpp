/*
 * Drives an ambush creature from one switch that runs each frame. Update asks isPlayerNear,
 * attackTest or checkMouth depending on the state, and changeState starts the animation that
 * belongs to the new state and loads the shared countdown m_timer. onActorLoaded has to run first,
 * since it looks up the sibling components, copies the attack shape and builds the body outline.
 * After the state step Update moves the outline to the actor, then lets its binding carry whatever
 * rides on it. Animation markers arriving through onEvent put that same outline into the region
 * registry and take it out.
 */
#include "game/swarms/Bor_RockFishAIComponent.h"

#include "core/object/BinaryClone.h"
#include "core/serialize/SerializerObject.h"
#include "core/string/String.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/display/PhysComponent.h"
#include "engine/physics/PhysShapes.h"
#include "engine/physics/PhysWorld.h"
#include "engine/physics/PolyLine.h"
#include "engine/world/DepthRange.h"
#include "engine/world/World.h"
#include "game/events/Bor_PlayerStateEvents.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/ai/RegionsManager.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/events/PolylineEvents.h"
#include "gameplay/gameflow/GameManager.h"
#include "gameplay/triggers/DetectorComponent.h"

namespace ZOK {

namespace {

// Stops at exactly 0, which is what lets the states test m_timer == 0.f. With dt 0.2, a timer of
// 0.3 goes to about 0.1 and then to 0, never below.
f32 countDown(f32 timer, f32 dt) { return timer - dt > 0.f ? timer - dt : 0.f; }

bool isAlive(Actor& actor) {
    EventQueryIsDead query;
    // The answer comes back inside the query itself, so it can be read only after onEvent has
    // returned.
    actor.onEvent(&query);
    return !query.getIsDead();
}

} // namespace

// --- template ------------------------------------------------------------------

Bor_RockFishAIComponent_Template::~Bor_RockFishAIComponent_Template() { delete m_attackShape; }

void Bor_RockFishAIComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    PhysWorld* world = PhysWorld::instance();
    // The concrete shape class is known only from the data, so the physics world's factory is
    // handed over to create it. Without a world a null factory is passed.
    serializer->SerializeObject(nullptr, m_attackShape, world ? world->getShapeFactory() : nullptr, flags);
    // The values carry no names (nullptr), so the order of these calls is what ties each value to
    // its field. Moving, adding or dropping a line changes the record's layout.
    serializer->Serialize(nullptr, m_detectionRadius);
    serializer->Serialize(nullptr, m_detectedDuration);
    serializer->Serialize(nullptr, m_idleDuration);
    serializer->Serialize(nullptr, m_idleAnim);
    serializer->Serialize(nullptr, m_detectedAnim);
    serializer->Serialize(nullptr, m_openAnim);
    serializer->Serialize(nullptr, m_closeAnim);
    serializer->Serialize(nullptr, m_openDuration);
    serializer->Serialize(nullptr, m_polylinePoints, flags);
    serializer->Serialize(nullptr, m_regionType);
    serializer->Serialize(nullptr, m_gameMaterial);
}

ActorComponent* Bor_RockFishAIComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_RockFishAIComponent();
}

u32 Bor_RockFishAIComponent_Template::getComponentClassCRC() const {
    return Bor_RockFishAIComponent::GetClassCRCStatic();
}

// --- component -------------------------------------------------------------------

Bor_RockFishAIComponent::~Bor_RockFishAIComponent() {
    // The registry was given a reference to the outline, so the region has to leave it before the
    // outline is deleted below.
    if (m_regionAdded && m_polyline)
        if (RegionsManager* regions = RegionsManager::instance())
            regions->removeRegion(m_polyline->getRef());
    delete m_shape;
    delete m_polyline;
}

// The cast makes no check at run time. A null template stays null, which Update, changeState and
// onActorLoaded test before they use it.
const Bor_RockFishAIComponent_Template* Bor_RockFishAIComponent::tpl() const {
    return static_cast<const Bor_RockFishAIComponent_Template*>(m_template);
}

const char* Bor_RockFishAIComponent::stateName(RockFishState state) {
    switch (state) {
    case Idle:
        return "Idle";
    case Detected:
        return "Detected";
    case Open:
        return "Open";
    case Close:
        return "Close";
    }
    // Reached only by a value outside the four enumerators.
    return "?";
}

void Bor_RockFishAIComponent::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    ActorComponent::SerializeImpl(serializer, flags);
}

// On a repeated call the shape and the outline are kept, because each is built only while its
// pointer is null. The component lookups are renewed and the state starts over.
void Bor_RockFishAIComponent::onActorLoaded(Pickable::HotReloadType) {
    const Bor_RockFishAIComponent_Template* t = tpl();
    if (!t || !m_actor)
        return;
    m_detector = m_actor->GetComponent<DetectorComponent>();
    m_animComponent = m_actor->GetComponent<AnimatedComponent>();
    if (!m_animComponent)
        m_animComponent = m_actor->GetComponent<AnimLightComponent>();
    m_actor->registerEvent(AnimGameplayEvent::GetClassCRCStatic(), this);
    // The fish needs its own copy of the shape: attackTest sets the polygon's flip to suit this
    // actor, and the template's shape must stay as it was loaded. Creating the object by the
    // source's class CRC gives both sides of the clone the same concrete type.
    if (t->m_attackShape && !m_shape) {
        PhysWorld* world = PhysWorld::instance();
        ObjectFactory* factory = world ? world->getShapeFactory() : nullptr;
        m_shape = factory ? factory->CreateObject<PhysShape>(t->m_attackShape->GetObjectClassCRC()) : nullptr;
        if (m_shape)
            BinaryClone(t->m_attackShape, m_shape);
    }
    if (!m_polyline) {
        const u32 n = t->m_polylinePoints.size();
        if (n >= 3) {
            m_polyline = new (MemoryId::mId_Gameplay) PolyLine();
            m_polyline->setOwnerActor(m_actor);
            // Template points are offsets from the actor: with the actor at (10, 5), a point (-1,
            // 0) lands at (9, 5). Mirroring is left to updateBody, which rewrites the positions
            // every frame.
            const Vec2d at = m_actor->get2DPos();
            for (u32 i = 0; i < n; ++i)
                m_polyline->addPoint(at + t->m_polylinePoints[i]);
            // Stays a default id when the template names no material, and the loop below applies
            // it to the points either way.
            StringID material;
            if (!t->m_gameMaterial.isEmpty()) {
                World::addGameMaterialFromFile(t->m_gameMaterial, m_actor->getResourceGroup());
                material = StringID(t->m_gameMaterial.getStringID());
            }
            for (u32 i = 0; i < m_polyline->getPosCount(); ++i)
                m_polyline->getPointList().setGameMaterialAt(material, i);
            m_polyline->setLoop(1);
            // Recomputed once, after points, materials and the loop flag are all in place.
            m_polyline->forceRecomputeData();
        } else if (n > 0) {
            // Two points make no closed outline: no body, no region; the
            // mouth works all the same.
            m_actor->reportDataError(String("rock fish: fewer than 3 body points, no body"));
        }
    }
    // Goes through changeState rather than setting m_state, so that the idle animation and the
    // idle wait start too. It comes last because playAnim needs the animation component found
    // above.
    changeState(Idle);
}

void Bor_RockFishAIComponent::onEvent(Event* event) {
    ActorComponent::onEvent(event);
    AnimGameplayEvent* marker = DynamicCast<AnimGameplayEvent>(event);
    if (!marker || !tpl() || !m_actor)
        return;
    RegionsManager* regions = RegionsManager::instance();
    if (marker->m_name == StringID(RegionOnMarker)) {
        if (m_polyline && regions) {
            // The region is filed under the depth the actor has when the marker plays.
            regions->addRegion(m_polyline->getRef(), tpl()->m_regionType, DepthRange(m_actor->getDepth()));
            m_regionAdded = true;
        }
    } else if (marker->m_name == StringID(RegionOffMarker)) {
        // The flag makes a "region off" marker with no earlier "region on" do nothing.
        if (m_polyline && regions && m_regionAdded) {
            regions->removeRegion(m_polyline->getRef());
            m_regionAdded = false;
        }
    }
}

void Bor_RockFishAIComponent::playAnim(const StringID& anim) {
    // An invalid id leaves the current animation running.
    if (m_animComponent && anim.isValid())
        m_animComponent->setAnim(anim);
}

void Bor_RockFishAIComponent::changeState(RockFishState state) {
    const Bor_RockFishAIComponent_Template* t = tpl();
    if (!t)
        return;
    m_state = state;
    switch (state) {
    case Idle:
        playAnim(t->m_idleAnim);
        m_playerInRange = false;
        // For this long the fish reacts to nobody, even to a player already beside it.
        m_timer = t->m_idleDuration;
        break;
    case Detected:
        playAnim(t->m_detectedAnim);
        m_timer = t->m_detectedDuration;
        // The player counts as already in range, so the next Update does not take them for a
        // newcomer and reload the timer.
        m_playerInRange = true;
        break;
    case Open:
        playAnim(t->m_openAnim);
        m_timer = t->m_openDuration;
        ++m_opens;
        break;
    case Close:
        // No timer is set here: this state ends with its animation, and Update does not read the
        // value left over from Open before Detected reloads it.
        playAnim(t->m_closeAnim);
        break;
    }
}

bool Bor_RockFishAIComponent::isPlayerNear() const {
    const GameManager* game = GameManager::instance();
    if (!game || !m_actor)
        return false;
    const DepthRange depth(m_actor->getDepth());
    // Squared distances are compared, which saves the square root. With a radius of 10 the limit
    // is 100, and a player at offset (6, 8) gives exactly 100 and is not near.
    const f32 r2 = tpl()->m_detectionRadius * tpl()->m_detectionRadius;
    for (u32 i = 0; i < game->getMaxPlayerCount(); ++i) {
        Actor* player = game->getActivePlayer(i);
        if (!player || DepthRange(player->getDepth()) != depth || !isAlive(*player))
            continue;
        if ((player->get2DPos() - m_actor->get2DPos()).sqrnorm() < r2)
            return true;
    }
    return false;
}

bool Bor_RockFishAIComponent::attackTest() {
    const GameManager* game = GameManager::instance();
    if (!game || !m_shape || !m_actor)
        return false;
    // Only a polygon is given the actor's mirroring; other shapes are sent as they are.
    if (PhysShapePolygon* polygon = DynamicCast<PhysShapePolygon>(m_shape))
        polygon->setFlipped(m_actor->isFlipped());
    const DepthRange depth(m_actor->getDepth());
    for (u32 i = 0; i < game->getMaxPlayerCount(); ++i) {
        Actor* player = game->getActivePlayer(i);
        if (!player || DepthRange(player->getDepth()) != depth || !isAlive(*player))
            continue;
        // The player's side does the overlap test: the event carries the shape and its pose, and
        // the result is read back from it. A new event for each player keeps one answer from
        // passing to the next.
        EventCollide collide;
        collide.setSender(m_actor->getRef());
        collide.setPosition(m_actor->get2DPos());
        collide.setAngle(m_actor->getAngle());
        collide.setShape(m_shape);
        player->onEvent(&collide);
        if (collide.getCollided())
            return true;
    }
    return false;
}

bool Bor_RockFishAIComponent::checkMouth() {
    if (!m_detector || !m_actor)
        return false;
    const GameManager* game = GameManager::instance();
    bool killed = false;
    const DetectedActorList& inside = m_detector->getActorsInside();
    for (u32 i = 0; i < inside.size(); ++i) {
        // find gives a negative index when the actor was absent at the last call, so whoever stays
        // inside is handled once and not on every frame.
        if (m_prevDetected.find(inside[i]) >= 0)
            continue;
        Actor* actor = inside[i].getActor();
        if (!actor || !actor->GetComponent<PhysComponent>() || !game || !game->isPlayerActor(actor->getRef()) ||
            !isAlive(*actor))
            continue;
        Bor_EventInstantKill kill;
        kill.setSender(m_actor->getRef());
        actor->onEvent(&kill);
        // Counts kill events sent; whether the player really died is not asked.
        ++m_kills;
        killed = true;
    }
    // Rebuilt from everyone inside, players or not. Those who left drop out of the list and count
    // as new when they return.
    m_prevDetected.clear();
    for (u32 i = 0; i < inside.size(); ++i)
        m_prevDetected.push_back(inside[i]);
    return killed;
}

void Bor_RockFishAIComponent::updateBody() {
    if (!m_polyline || !tpl() || !m_actor)
        return;
    const Vector<Vec2d>& points = tpl()->m_polylinePoints;
    const u32 n = points.size();
    const Vec2d at = m_actor->get2DPos();
    const bool mirrored = m_actor->isFlipped() != 0;
    // A closed list repeats its first point as its last, which setPosAt
    // keeps.
    for (u32 k = 0; k < n && k < m_polyline->getPosCount(); ++k) {
        // Reversed when mirrored, so that the winding stays.
        const Vec2d& p = mirrored ? points[n - 1 - k] : points[k];
        // For points (0, 0), (2, 0), (2, 1) the mirrored outline is (-2, 1), (-2, 0), (0, 0)
        // around the actor, counter-clockwise like the first.
        m_polyline->setPosAt(at + (mirrored ? Vec2d(-p.x, p.y) : p), k);
    }
    m_polyline->forceRecomputeData();
}

void Bor_RockFishAIComponent::Update(f32 dt) {
    const Bor_RockFishAIComponent_Template* t = tpl();
    if (!t || !m_actor)
        return;
    switch (m_state) {
    case Idle:
        if (isPlayerNear() && m_timer == 0.f)
            changeState(Detected);
        // Runs after a possible change of state, so the new state's timer already loses this
        // frame: a detected duration of 1 with dt 0.1 begins at 0.9.
        m_timer = countDown(m_timer, dt);
        break;
    case Detected:
        // The timer is tested first, so no collide events are sent to players while the wait still
        // runs.
        if (m_timer == 0.f && attackTest()) {
            changeState(Open);
        } else if (isPlayerNear()) {
            // A player who went away and came back starts the full wait again.
            if (!m_playerInRange)
                m_timer = t->m_detectedDuration;
            m_playerInRange = true;
        } else {
            // With nobody near, the fish gives up only once the running wait has ended.
            if (m_timer == 0.f)
                changeState(Idle);
            m_playerInRange = false;
        }
        m_timer = countDown(m_timer, dt);
        break;
    case Open:
        // checkMouth stands first so that it also runs on the frame in which the open time ends.
        if (checkMouth() || m_timer == 0.f)
            changeState(Close);
        m_timer = countDown(m_timer, dt);
        break;
    case Close:
        // The result is not needed, as the mouth is closing already; the call is made for the
        // kills.
        checkMouth();
        // The cast gives null when the actor has only the light animation component, so the helper
        // receives both pointers.
        if (AIUtils::isAnimFinished(m_animComponent, DynamicCast<AnimatedComponent>(m_animComponent)))
            changeState(Detected);
        break;
    }
    // Placed after the state step and before the children, so that riders follow this frame's
    // outline.
    updateBody();
    // Actors standing on the body go with it.
    if (m_polyline)
        m_polyline->getBinding()->updateChildren(dt);
}

} // namespace ZOK
