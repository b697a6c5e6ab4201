/*
 * Bounces or hits actors that enter a detector's shape, and bounces back those that punch it.
 * Update compares the detector's list with last frame's copy, filters the newcomers, sends each a
 * bounce and remembers it with a timer that governs repeats. Punches arrive as events and are only
 * noted there; the next Update answers them. A bounce goes either towards the nearest linked
 * object or in a computed direction. Receivers run inside the send and may disable the trigger,
 * which empties its memories, so loops that send have to check for that afterwards.
 */
#include "game/doors/Bor_TriggerBounceComponent.h"

#include <cmath>

#include "core/math/MathConstants.h"
#include "core/serialize/SerializerObject.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/events/FriezeEvents.h"
#include "engine/physics/PhysPhantom.h"
#include "engine/physics/PhysShapes.h"
#include "engine/physics/PhysWorld.h"
#include "engine/scene/SceneObjectPathUtils.h"
#include "game/ai/Bor_AIUtils.h"
#include "game/events/Bor_CreatureEvents.h"
#include "game/events/Bor_GameplayStims.h"
#include "game/events/Bor_LevelObjectEvents.h"
#include "game/events/Bor_PlayerEvents.h"
#include "gameplay/ai/AIManager.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/triggers/ShapeComponent.h"
#include "gameplay/triggers/ShapeDetectorComponent.h"

namespace ZOK {

namespace {

// Only the values 1 and 2 are listed; SerializeEnum gets the entry count from the array's size, so
// a new entry needs no other change there.
const CSerializerObject::EnumValue BounceTypes[] = {{1, "1"}, {2, "2"}};

// The unit vector, or zero for a vector too short to have a direction.
Vec2d unitOrZero(const Vec2d& v) {
    // The limit is on the squared length: 1e-10 stands for a length of 0.00001, below which the
    // division would magnify noise or divide by zero. (3, 4) has a square of 25 and gives (0.6,
    // 0.8).
    const f32 sq = v.x * v.x + v.y * v.y;
    if (sq <= 1e-10f)
        return Vec2d(0.f, 0.f);
    const f32 len = std::sqrt(sq);
    return Vec2d(v.x / len, v.y / len);
}

// Relative paths are resolved from the given actor. The type check is what makes the cast below
// valid; a path to nothing, or to an object that is no actor, gives null.
Actor* resolveLinked(const Actor* from, const ObjectPath& path) {
    Pickable* object = path.isAbsolute() ? SceneObjectPathUtils::getObjectFromAbsolutePath(path)
                                         : SceneObjectPathUtils::getObjectFromRelativePath(from, path);
    if (!object || object->getObjectType() != BaseObject::eActor)
        return nullptr;
    return static_cast<Actor*>(object);
}

} // namespace

// --- template ----------------------------------------------------------------------------

void Bor_TriggerBounceComponent_Template::setShape(PhysShape* shape) {
    // The template owns its shape. Without this test, setting the same pointer again would delete
    // the shape and keep a dangling pointer to it.
    if (shape == m_shape)
        return;
    delete m_shape;
    m_shape = shape;
}

// Here, where the shape's class is complete.
Bor_TriggerBounceComponent_Template::~Bor_TriggerBounceComponent_Template() { delete m_shape; }

void Bor_TriggerBounceComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    // The shape comes first and is an object, built through the factory when loading. The fields
    // after it are told apart only by their order, so it has to match the stored data.
    serializer->SerializeObject(nullptr, m_shape, shapeComponentFactory(), flags);
    serializer->Serialize(nullptr, m_hitLevel);
    serializer->SerializeEnum(nullptr, m_bounceType, BounceTypes, u32(sizeof(BounceTypes) / sizeof(BounceTypes[0])));
    serializer->Serialize(nullptr, m_faction);
    serializer->Serialize(nullptr, m_memoryDuration);
    serializer->Serialize(nullptr, m_idleAnim);
    serializer->Serialize(nullptr, m_bounceAnim);
    serializer->Serialize(nullptr, m_bounceDirection);
    serializer->Serialize(nullptr, m_worldSpaceDirection);
    serializer->Serialize(nullptr, m_acceptFruits);
    serializer->Serialize(nullptr, m_receivePunches);
    serializer->Serialize(nullptr, m_radial);
    serializer->Serialize(nullptr, m_radialConstrained);
    serializer->Serialize(nullptr, m_layerBounceSpeed);
    serializer->Serialize(nullptr, m_layerBounceHeight1);
    serializer->Serialize(nullptr, m_layerBounceHeight2);
    serializer->Serialize(nullptr, m_bounceStrength);
    serializer->Serialize(nullptr, m_layerBounceOffset);
    serializer->Serialize(nullptr, m_detectionAngle);
    serializer->Serialize(nullptr, m_repeatWhileInside);
    serializer->Serialize(nullptr, m_bounceToLinkedObjects);
    serializer->Serialize(nullptr, m_linkedObjectSameSide);
    serializer->Serialize(nullptr, m_maxPunchLevel);
    serializer->Serialize(nullptr, m_blocksHits);
    serializer->Serialize(nullptr, m_disableAfterBounceAnim);
    serializer->Serialize(nullptr, m_registerInAIManager);
    serializer->Serialize(nullptr, m_animOnPunchBounce);
}

ActorComponent* Bor_TriggerBounceComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_TriggerBounceComponent();
}

u32 Bor_TriggerBounceComponent_Template::getComponentClassCRC() const {
    return Bor_TriggerBounceComponent::GetClassCRCStatic();
}

// --- lifecycle ---------------------------------------------------------------------------

Bor_TriggerBounceComponent::~Bor_TriggerBounceComponent() {
    // The phantom has to leave the world before it is freed, so unregistering comes first.
    unregisterObjects();
    if (m_phantom)
        if (PhysWorld* world = PhysWorld::instance())
            world->deallocPhantom(m_phantom);
    m_phantom = nullptr;
}

void Bor_TriggerBounceComponent::onActorLoaded(Pickable::HotReloadType type) {
    ActorComponent::onActorLoaded(type);
    if (!m_actor)
        return;
    m_detector = m_actor->GetComponent<ShapeDetectorComponent>();
    m_animComponent = m_actor->GetComponent<AnimLightComponent>();
    m_linkComponent = m_actor->GetComponent<LinkComponent>();
    // These five classes match the five branches of onEvent; a new branch needs its class here
    // too.
    for (u32 crc : {Bor_EventFruitAttachQuery::GetClassCRCStatic(), Bor_EventFruitDetach::GetClassCRCStatic(),
                    PunchStim::GetClassCRCStatic(), EventQueryBlocksHits::GetClassCRCStatic(),
                    EventDisableCollision::GetClassCRCStatic()})
        m_actor->registerEvent(crc, this);
    const Bor_TriggerBounceComponent_Template* tpl = getBounceTemplate();
    // The phantom exists only for triggers that receive punches. The test for an existing one
    // keeps a repeated load from allocating a second. It is not yet in the world: registerObjects
    // inserts it.
    if (tpl && tpl->m_receivePunches && tpl->m_shape && !m_phantom)
        if (PhysWorld* world = PhysWorld::instance()) {
            PhysPhantomInitCommonInfo info;
            info.m_pos = m_actor->get2DPos();
            info.m_angle = m_actor->getAngle();
            info.m_owner = m_actor->getRef();
            info.m_shape = tpl->m_shape;
            info.m_group = ECollisionGroup(PhantomGroup);
            m_phantom = world->allocPhantom(info);
        }
}

void Bor_TriggerBounceComponent::onBecomeActive() {
    ActorComponent::onBecomeActive();
    // A trigger disabled before it became active stays out of the world until setDisabled(false)
    // registers it.
    if (!m_disabled)
        registerObjects();
}

void Bor_TriggerBounceComponent::onBecomeInactive() {
    ActorComponent::onBecomeInactive();
    unregisterObjects();
}

// Puts the phantom into the physics world and, if the template asks for it, the actor into the AI
// registry. The flag makes repeated calls harmless, since both becoming active and being enabled
// lead here.
void Bor_TriggerBounceComponent::registerObjects() {
    if (m_registered || !m_actor)
        return;
    m_registered = true;
    if (m_phantom)
        if (PhysWorld* world = PhysWorld::instance())
            world->insertPhantom(m_phantom, m_actor->getDepth());
    const Bor_TriggerBounceComponent_Template* tpl = getBounceTemplate();
    if (!tpl || !tpl->m_registerInAIManager)
        return;
    // The game's hook object makes the registry at start-up; a test that
    // builds none runs without one.
    if (AIManager* ai = AIManager::instance())
        if (AIData* data = ai->addActor(ActorRef(m_actor), DepthRange(m_actor->getDepth())))
            data->m_faction = tpl->m_faction;
}

// Undoes registerObjects in the same order and does nothing when not registered, so the destructor
// may call it after onBecomeInactive already has. The registry entry is removed under the actor's
// current depth, which onDepthChanged has to keep in step.
void Bor_TriggerBounceComponent::unregisterObjects() {
    if (!m_registered || !m_actor)
        return;
    m_registered = false;
    if (m_phantom)
        if (PhysWorld* world = PhysWorld::instance())
            world->removePhantom(m_phantom);
    const Bor_TriggerBounceComponent_Template* tpl = getBounceTemplate();
    if (!tpl || !tpl->m_registerInAIManager)
        return;
    if (AIManager* ai = AIManager::instance())
        ai->removeActor(ActorRef(m_actor), DepthRange(m_actor->getDepth()));
}

// Moves the registry entry to the range of the new depth. Without this, unregisterObjects would
// look for it under a depth at which it was never filed.
void Bor_TriggerBounceComponent::onDepthChanged(f32 oldZ, f32 newZ) {
    ActorComponent::onDepthChanged(oldZ, newZ);
    const Bor_TriggerBounceComponent_Template* tpl = getBounceTemplate();
    if (!m_registered || !tpl || !tpl->m_registerInAIManager || !m_actor)
        return;
    if (AIManager* ai = AIManager::instance())
        ai->changeDepth(ActorRef(m_actor), DepthRange(oldZ), DepthRange(newZ));
}

// Disabling forgets who was inside and who was bounced, so actors still in the detector count as
// new after enabling and can be bounced again. Attached fruits are kept, as their attachment does
// not depend on the trigger being enabled.
void Bor_TriggerBounceComponent::setDisabled(bool disabled) {
    if (disabled == m_disabled)
        return;
    m_disabled = disabled;
    if (disabled) {
        unregisterObjects();
        m_previousDetected.clear();
        m_memorizedCount = 0;
        m_punchMemoryCount = 0;
    } else {
        registerObjects();
    }
}

// --- events ------------------------------------------------------------------------------

void Bor_TriggerBounceComponent::onEvent(Event* event) {
    ActorComponent::onEvent(event);
    const Bor_TriggerBounceComponent_Template* tpl = getBounceTemplate();
    if (auto* attach = DynamicCast<Bor_EventFruitAttachQuery>(event)) {
        // A query that already has an answer belongs to another taker and is left alone.
        if (!tpl || !tpl->m_acceptFruits || attach->m_answer0)
            return;
        attach->m_answer0 = 1;
        attach->m_answer1 = 0;
        const ActorRef fruit(attach->m_reference);
        // The list holds each fruit once, so the single removal on detach is enough to forget it.
        // Fruits in it are exempt from bounces.
        if (fruit.isValid() && !isAttachedFruit(fruit))
            m_attachedFruits.push_back(fruit);
    } else if (auto* detach = DynamicCast<Bor_EventFruitDetach>(event)) {
        // The sender of the detach event is the fruit itself. Unordered removal is fine because
        // the list is only ever searched.
        const i32 at = m_attachedFruits.find(ActorRef(detach->getSender()));
        if (at >= 0)
            m_attachedFruits.removeAtUnordered(u32(at));
    } else if (auto* punch = DynamicCast<PunchStim>(event)) {
        processReceivePunch(punch);
    } else if (auto* blocks = DynamicCast<EventQueryBlocksHits>(event)) {
        blocks->setBlocks(tpl ? tpl->m_blocksHits : 0);
    } else if (auto* off = DynamicCast<EventDisableCollision>(event)) {
        setDisabled(off->getDisable() != 0);
    }
}

// Checks a punch and stores it for the next Update instead of bouncing at once. With a maximum
// level of 1, a punch of level 2 is ignored. A puncher still in the punch memory is ignored too,
// which keeps one punch that arrives over several frames from causing several bounces.
void Bor_TriggerBounceComponent::processReceivePunch(const PunchStim* punch) {
    const Bor_TriggerBounceComponent_Template* tpl = getBounceTemplate();
    if (!tpl || !tpl->m_receivePunches || punch->getLevel() > tpl->m_maxPunchLevel || !m_actor)
        return;
    const ActorRef puncher(punch->getSender());
    Actor* actor = puncher.getActor();
    if (!actor || findPunchMemory(puncher) >= 0)
        return;
    m_pendingPunchActor = puncher;
    m_pendingPunchDirection = punch->getDirection();
    // The puncher is told at once that its hit landed, although its bounce comes later.
    EventHitSuccessful answer;
    answer.setSender(m_actor->getRef());
    answer.setReference(ObjectRef());
    answer.setFlag(0);
    actor->onEvent(&answer);
}

// --- the frame ---------------------------------------------------------------------------

void Bor_TriggerBounceComponent::Update(f32 dt) {
    ActorComponent::Update(dt);
    const Bor_TriggerBounceComponent_Template* tpl = getBounceTemplate();
    if (m_disabled || !m_actor || !tpl)
        return;
    // 1, 2. The actors new in the detector's list since the last frame. The
    // list is copied into storage that keeps its capacity.
    if (m_detector) {
        // Newness is the difference between two lists, so an actor that stays inside is handled
        // once, and one that leaves for a frame is new again.
        const DetectedActorList& inside = m_detector->getActorsInside();
        for (u32 i = 0; i < inside.size(); ++i)
            if (m_previousDetected.find(inside[i]) < 0)
                if (Actor* actor = inside[i].getActor())
                    processNewDetectedActor(actor);
        // A bounce may have disabled the trigger: its lists are empty then.
        if (m_disabled)
            return;
        // The copy is taken after the loop, which still needs last frame's list. Actors that were
        // filtered out are copied as well, so they are not tried again until they leave and come
        // back.
        m_previousDetected.clear();
        m_previousDetected.reserve(inside.size());
        for (u32 i = 0; i < inside.size(); ++i)
            m_previousDetected.push_back(inside[i]);
    }
    // 3. The bounce animation's end.
    if (m_bounceAnimPlaying && m_animComponent && !m_animComponent->isAnimLooped() &&
        m_animComponent->isSubAnimFinished()) {
        // A looping bounce animation never gets here. When the actor is disabled the playing flag
        // stays set; otherwise the idle animation takes over and the flag is cleared.
        if (tpl->m_disableAfterBounceAnim) {
            m_actor->disable();
        } else {
            if (tpl->m_idleAnim.isValid())
                m_animComponent->setAnim(tpl->m_idleAnim);
            m_bounceAnimPlaying = false;
        }
    }
    // 4. The punch received since the last update bounces its puncher back.
    if (m_pendingPunchActor.isValid()) {
        // The pending punch is copied and cleared before the bounce is sent, so a punch that
        // arrives in reaction to it is kept for the next update.
        const ActorRef puncher = m_pendingPunchActor;
        const Vec2d direction = m_pendingPunchDirection;
        m_pendingPunchActor = ActorRef();
        m_pendingPunchDirection = Vec2d(0.f, 0.f);
        if (findPunchMemory(puncher) < 0)
            if (Actor* actor = puncher.getActor()) {
                // A punch travelling along (1, 0) sends its puncher along (-1, 0).
                sendBounce(actor, Vec2d(-direction.x, -direction.y), true);
                // With the memory full the bounce still happens, but the puncher is not remembered
                // and its next punch counts at once.
                if (m_punchMemoryCount < MaxPunchMemory) {
                    MemorizedActor& m = m_punchMemory[m_punchMemoryCount++];
                    m.m_actor = puncher;
                    m.m_timer = tpl->m_memoryDuration;
                    m.m_byPunch = 1;
                }
            }
    }
    // 5, 6.
    updateMemorized(dt);
    if (m_phantom) {
        // The box is refreshed last because it depends on the position and angle just set.
        m_phantom->setPos3D(m_actor->getPos());
        m_phantom->setAngle(m_actor->getAngle());
        m_phantom->updateAABB();
    }
}

// Tells whether the actor stands within an opening centred on the trigger's up direction. An
// opening of 90 degrees on an unrotated trigger spans 45 to 135 degrees: an actor at 60 passes,
// one at 30 does not. An angle of 0 means no limit.
bool Bor_TriggerBounceComponent::isInsideEntryCone(const Actor* actor) const {
    const Bor_TriggerBounceComponent_Template* tpl = getBounceTemplate();
    const f32 aperture = tpl->m_detectionAngle.ToRadians();
    if (aperture == 0.f)
        return true;
    const Vec2d from = m_detector ? m_detector->getShapePosition() : m_actor->get2DPos();
    const Vec2d dir = unitOrZero(actor->get2DPos() - from);
    // Rounding can push a unit vector's x slightly past 1, where acos has no result, so the ends
    // are handled apart.
    f32 angle = dir.x > 1.f ? 0.f : (dir.x < -1.f ? MTH_PI : std::acos(dir.x));
    // acos covers only 0 to 180 degrees, so the sign comes from y: straight below gives 90, turned
    // into -90. An actor exactly at the centre has a zero direction and also ends at -90.
    if (!(dir.y > 0.f))
        angle = -angle;
    const f32 up = m_actor->getAngle() + MTH_PI * 0.5f;
    const Angle clamped = ClampAngle(Angle(angle), Angle(up - aperture * 0.5f), Angle(up + aperture * 0.5f));
    // The test relies on the clamp handing back an angle within the range unchanged; a changed one
    // was outside.
    return clamped.ToRadians() == angle;
}

// Runs the entry filters in turn, then bounces and remembers the actor. Update has already made
// sure that there is a template and an actor, so neither is tested again here or in the methods
// below it.
void Bor_TriggerBounceComponent::processNewDetectedActor(Actor* actor) {
    const Bor_TriggerBounceComponent_Template* tpl = getBounceTemplate();
    const ActorRef ref(actor);
    // 1. A plain bouncer bounces a re-entering actor again; a hitting one
    // not while it remembers it.
    if (tpl->m_hitLevel != 0 && findMemorized(ref) >= 0)
        return;
    // 2, 3, 4.
    if (isAttachedFruit(ref))
        return;
    // NoFaction switches the filter off; otherwise only actors that the trigger's faction targets
    // go on.
    if (tpl->m_faction != Bor_TriggerBounceComponent_Template::NoFaction &&
        !AIUtils::isTarget(tpl->m_faction, AIUtils::getFaction(actor)))
        return;
    if (!isInsideEntryCone(actor))
        return;
    // 5, 6. Memorised whether or not the bounce was taken.
    sendBounce(actor, getBounceDirection(actor), false);
    // When all places are taken the actor has had its bounce but gets no record, and so no repeat
    // while it stays inside.
    if (m_memorizedCount < MaxMemorized) {
        MemorizedActor& m = m_memorizedActors[m_memorizedCount++];
        m.m_actor = ref;
        m.m_timer = tpl->m_memoryDuration;
        m.m_byPunch = 0;
    }
}

bool Bor_TriggerBounceComponent::isDetected(const ActorRef& ref) const {
    return m_detector && m_detector->getActorsInside().find(ref) >= 0;
}

// Runs down both memories. An entry record outlives its timer for as long as the actor stays
// inside, which keeps a hitting trigger from hitting it anew; a punch record ends with its timer
// alone.
void Bor_TriggerBounceComponent::updateMemorized(f32 dt) {
    const Bor_TriggerBounceComponent_Template* tpl = getBounceTemplate();
    for (u32 i = 0; i < m_memorizedCount;) {
        MemorizedActor& m = m_memorizedActors[i];
        // Stopping at exactly 0 makes the equality test below reliable: 0.01 left with a step of
        // 0.016 gives 0, not -0.006.
        m.m_timer = std::max(m.m_timer - dt, 0.f);
        if (m.m_timer == 0.f) {
            const bool inside = isDetected(m.m_actor);
            // A repeat skips the faction and cone tests made on entry. It sets the timer back to
            // the full duration, so an actor that stays inside is bounced once per duration.
            if (inside && !isAttachedFruit(m.m_actor) && tpl->m_repeatWhileInside)
                if (Actor* actor = m.m_actor.getActor()) {
                    const i32 byPunch = m.m_byPunch;
                    sendBounce(actor, getBounceDirection(actor), byPunch != 0);
                    // The bounce may have disabled the trigger and emptied
                    // the memory.
                    if (i >= m_memorizedCount)
                        break;
                    m.m_timer = tpl->m_memoryDuration;
                }
            if (!inside && m.m_timer == 0.f) {
                // The last record takes the freed place and is looked at next.
                m = m_memorizedActors[--m_memorizedCount];
                continue;
            }
        }
        ++i;
    }
    for (u32 i = 0; i < m_punchMemoryCount;) {
        MemorizedActor& m = m_punchMemory[i];
        // Where the detector finds the puncher plays no part here; once the time is up it may
        // punch and be bounced again.
        m.m_timer -= dt;
        if (m.m_timer <= 0.f) {
            m = m_punchMemory[--m_punchMemoryCount];
            continue;
        }
        ++i;
    }
}

// --- bounces -----------------------------------------------------------------------------

Vec2d Bor_TriggerBounceComponent::getBounceDirection(const Actor* actor) const {
    const Bor_TriggerBounceComponent_Template* tpl = getBounceTemplate();
    // Straight up is the fallback when there is nothing to compute a direction from.
    if (!tpl || !m_actor)
        return Vec2d(0.f, 1.f);
    if (!tpl->m_radial) {
        // A fixed direction is passed on with the length it was given. Unless it is in world space
        // it turns with the actor: (0, 1) on a trigger turned by 90 degrees becomes (-1, 0).
        const Vec2d& d = tpl->m_bounceDirection;
        if (tpl->m_worldSpaceDirection)
            return d;
        const f32 a = m_actor->getAngle();
        const f32 c = std::cos(a), s = std::sin(a);
        return Vec2d(d.x * c - d.y * s, d.x * s + d.y * c);
    }
    const Vec2d from = m_actor->get2DPos();
    const Vec2d to = actor ? actor->get2DPos() : from;
    // Free radial bounces point straight away from the trigger's centre. An actor at that very
    // spot, or none at all, gives a zero vector.
    if (!tpl->m_radialConstrained)
        return unitOrZero(to - from);
    return Bor_AIUtils::getRadialConstrainedDir(from, to);
}

// Picks the kind of bounce, sends it and, if it was taken, counts it, plays the animation and
// tells the trigger's own actor. A refused bounce leaves no trace in any of these.
void Bor_TriggerBounceComponent::sendBounce(Actor* actor, const Vec2d& direction, bool byPunch) {
    const Bor_TriggerBounceComponent_Template* tpl = getBounceTemplate();
    // 1.
    bool done = false;
    if (const Actor* target = findBounceToObj(actor)) {
        // Once a linked object is found, a refusal is final: the regular bounce is not tried in
        // its place.
        done = sendBounceToObj(actor, target);
        if (done)
            m_lastBounceKind = Bounce_Layer;
    } else {
        done = sendBounceRegular(actor, direction);
        if (done)
            m_lastBounceKind = tpl->m_hitLevel == 0 ? Bounce_Stim : Bounce_Punch;
    }
    if (!done)
        return;
    ++m_bounceCount;
    // 2.
    if (m_animComponent && tpl->m_bounceAnim.isValid() && (!byPunch || tpl->m_animOnPunchBounce)) {
        // The time is reset as well, so a second bounce during the animation starts it from the
        // beginning.
        m_animComponent->setAnim(tpl->m_bounceAnim);
        m_animComponent->resetCurTime();
        m_bounceAnimPlaying = true;
    }
    // 3.
    Bor_EventQueryHitType query;
    actor->onEvent(&query);
    Bor_EventTriggerBounce told;
    // The flag passes on whether the bounced actor answered the query with hit type 1; any other
    // answer gives 0.
    told.m_flag = query.m_hitType == 1 ? 1u : 0u;
    m_actor->onEvent(&told);
}

// Returns the nearest linked actor to bounce towards, or null when linking is off, there are no
// children or none qualifies, which makes sendBounce use the regular bounce.
Actor* Bor_TriggerBounceComponent::findBounceToObj(const Actor* actor) const {
    const Bor_TriggerBounceComponent_Template* tpl = getBounceTemplate();
    if (!m_linkComponent || !tpl->m_bounceToLinkedObjects || m_linkComponent->getChildren().empty())
        return nullptr;
    const Vec2d here = m_actor->get2DPos();
    const Vec2d d = unitOrZero(actor->get2DPos() - here);
    Actor* best = nullptr;
    f32 bestSq = 0.f;
    for (const ChildEntry& child : m_linkComponent->getChildren()) {
        Actor* target = resolveLinked(m_actor, child.getPath());
        if (!target || Bor_AIUtils::isBubblePrize(target))
            continue;
        const Vec2d toTarget = target->get2DPos() - here;
        if (tpl->m_linkedObjectSameSide) {
            // A negative dot product means the target lies on the far side of the trigger. For an
            // actor to the right, d is (1, 0): a target to the left gives -1 and is skipped, one
            // straight above gives 0 and stays.
            const Vec2d n = unitOrZero(toTarget);
            if (d.x * n.x + d.y * n.y < 0.f)
                continue;
        }
        // Squared distances order the same way as distances and need no root. On a tie the earlier
        // child stays.
        const f32 sq = toTarget.x * toTarget.x + toTarget.y * toTarget.y;
        if (!best || sq < bestSq) {
            best = target;
            bestSq = sq;
        }
    }
    return best;
}

bool Bor_TriggerBounceComponent::sendBounceToObj(Actor* actor, const Actor* target) {
    const Bor_TriggerBounceComponent_Template* tpl = getBounceTemplate();
    // The hit level travels with the event, so one kind of event serves both harmless and hitting
    // triggers.
    Bor_EventBounceToLayer bounce(tpl->m_layerBounceSpeed, tpl->m_layerBounceHeight1, tpl->m_layerBounceHeight2,
                                  target->getRef(), tpl->m_layerBounceOffset, tpl->m_hitLevel);
    bounce.setSender(m_actor->getRef());
    actor->onEvent(&bounce);
    // The receiver answers handled; one that leaves the answer clear refused.
    return bounce.m_handled != 0;
}

// Sends a bounce stim for hit level 0 and a punch for higher levels. Only the stim can report a
// refusal; a punch counts as delivered once sent.
bool Bor_TriggerBounceComponent::sendBounceRegular(Actor* actor, const Vec2d& direction) {
    const Bor_TriggerBounceComponent_Template* tpl = getBounceTemplate();
    // The receiver is told the bounce is radial only when the direction is unconstrained.
    const i32 radial = tpl->m_radial && !tpl->m_radialConstrained ? 1 : 0;
    // The detector's shape may sit away from the actor's origin, so its position is preferred. It
    // is given as both current and previous position, so the stim shows no movement.
    const Vec2d at = m_detector ? m_detector->getShapePosition() : m_actor->get2DPos();
    if (tpl->m_hitLevel == 0) {
        BounceStim bounce;
        bounce.setSender(m_actor->getRef());
        bounce.m_bounceType = tpl->m_bounceType;
        bounce.m_direction = direction;
        bounce.m_forceFactor = tpl->m_bounceStrength;
        bounce.m_value = radial;
        bounce.setPos(at);
        bounce.setPrevPos(at);
        bounce.setAngle(m_actor->getAngle());
        bounce.setDepth(m_actor->getDepth());
        actor->onEvent(&bounce);
        // A receiver that refuses answers 1 in the stim's run-time value.
        return bounce.m_runValue == 0;
    }
    PunchStim punch;
    punch.setSender(m_actor->getRef());
    // Level 0 of the setting is taken by the plain bounce, so the punch levels start one lower: a
    // setting of 1 sends level 0, and 3 sends level 2.
    punch.setLevel(tpl->m_hitLevel - 1);
    punch.setDirection(direction);
    punch.setFxPos(actor->getPos());
    punch.setFaction(tpl->m_faction);
    punch.m_receiveHitType = BouncePunchType;
    punch.m_radial = radial;
    punch.setPos(at);
    punch.setPrevPos(at);
    punch.setAngle(m_actor->getAngle());
    punch.setDepth(m_actor->getDepth());
    actor->onEvent(&punch);
    return true;
}

// The index holds only until the next removal, which moves the last record into the freed place.
i32 Bor_TriggerBounceComponent::findMemorized(const ActorRef& ref) const {
    for (u32 i = 0; i < m_memorizedCount; ++i)
        if (m_memorizedActors[i].m_actor == ref)
            return i32(i);
    return -1;
}

// Searches the punch memory alone: having been bounced on entry does not stop an actor's punch
// from being answered.
i32 Bor_TriggerBounceComponent::findPunchMemory(const ActorRef& ref) const {
    for (u32 i = 0; i < m_punchMemoryCount; ++i)
        if (m_punchMemory[i].m_actor == ref)
            return i32(i);
    return -1;
}

} // namespace ZOK
