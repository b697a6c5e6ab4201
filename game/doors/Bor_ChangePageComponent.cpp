/*
 * Sends travellers through a door between pages. A change-page request makes the door work out an
 * entry, exit and final point, which it passes to the traveller in a Bor_EventTriggerChangePage;
 * the door itself moves nobody. A later request with m_done set closes the passage again. Update
 * separately runs the detector's start delay, the breakable page doors, the opening shared with a
 * linked door and the repeated call effect. The component pointers are looked up in onActorLoaded,
 * and each may be null.
 */
#include "game/doors/Bor_ChangePageComponent.h"

#include <cmath>

#include "core/Assert.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/clock/FrameClock.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/EventShow.h"
#include "engine/physics/PhysShapes.h"
#include "engine/physics/PhysWorld.h"
#include "engine/physics/PolyLine.h"
#include "engine/world/DepthRange.h"
#include "game/events/Bor_LevelObjectEvents.h"
#include "game/events/Bor_PageEvents.h"
#include "game/manager/Bor_GameManager.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/fx/FXControllerComponent.h"
#include "gameplay/gameflow/PersistentGameData.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/triggers/ShapeDetectorComponent.h"

namespace ZOK {

namespace {

// The environment the ground search casts against.
constexpr ECollisionFilter GroundFilter = 2;
// How far past the box the exit point lies.
constexpr f32 ExitMargin = 5.f;
// The top point stays this far under a ceiling.
constexpr f32 CeilingGap = 0.1f;
// |d.x| from which the travel counts as sideways.
constexpr f32 SidewaysX = 0.72f;

// Unit vector along the door's angle: angle 0 gives (1, 0), a quarter turn gives (0, 1).
Vec2d doorAxis(const Actor& actor) { return Vec2d(std::cos(actor.getAngle()), std::sin(actor.getAngle())); }

bool timeAttackRunning() {
    const Bor_GameManager* game = Bor_GameManager::get();
    return game && game->m_timeAttackActive;
}

} // namespace

void Bor_ChangePageComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_waitTime);
    serializer->Serialize(nullptr, m_fade);
    serializer->Serialize(nullptr, m_farDoor);
    serializer->Serialize(nullptr, m_teleportMode);
    serializer->Serialize(nullptr, m_teleportScale);
    serializer->Serialize(nullptr, m_closeFadeTime);
    serializer->Serialize(nullptr, m_openingRadius);
    serializer->Serialize(nullptr, m_openingTime);
    serializer->Serialize(nullptr, m_detectionDelay);
    serializer->Serialize(nullptr, m_sideOffsetUp);
    serializer->Serialize(nullptr, m_sideUp);
    serializer->Serialize(nullptr, m_sideOffsetDown);
    serializer->Serialize(nullptr, m_sideDown);
    serializer->Serialize(nullptr, m_leftDistance);
    serializer->Serialize(nullptr, m_rightDistance);
    serializer->Serialize(nullptr, m_oneWay);
    serializer->Serialize(nullptr, m_cageMapDoor);
    serializer->Serialize(nullptr, m_callEffectPeriod);
}

ActorComponent* Bor_ChangePageComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_ChangePageComponent();
}

u32 Bor_ChangePageComponent_Template::getComponentClassCRC() const {
    return Bor_ChangePageComponent::GetClassCRCStatic();
}

const Bor_ChangePageComponent_Template* Bor_ChangePageComponent::getPageTemplate() const {
    return DynamicCast<Bor_ChangePageComponent_Template>(m_template);
}

bool Bor_ChangePageComponent::isTeleportMode() const {
    const Bor_ChangePageComponent_Template* tpl = getPageTemplate();
    return tpl && tpl->m_teleportMode != 0;
}

i32 Bor_ChangePageComponent::isCageMapDoor() const {
    const Bor_ChangePageComponent_Template* tpl = getPageTemplate();
    return tpl ? tpl->m_cageMapDoor : 0;
}

void Bor_ChangePageComponent::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    ActorComponent::SerializeImpl(serializer, flags);
    // The spawn position is saved and restored only with checkpoint or state data. Otherwise it is
    // the door's own position, set in onActorLoaded.
    if (flags & (ESerializeFlag_Checkpoint | ESerializeFlag_State))
        serializer->Serialize(nullptr, m_spawnPosition);
}

void Bor_ChangePageComponent::onActorLoaded(Pickable::HotReloadType type) {
    ActorComponent::onActorLoaded(type);
    const Bor_ChangePageComponent_Template* tpl = getPageTemplate();
    if (!m_actor || !tpl)
        return;
    m_detector = m_actor->GetComponent<ShapeDetectorComponent>();
    m_link = m_actor->GetComponent<LinkComponent>();
    m_animated = m_actor->GetComponent<AnimatedComponent>();
    m_fx = m_actor->GetComponent<FXControllerComponent>();
    m_detectionDelay = tpl->m_detectionDelay;
    m_actor->registerEvent(Bor_EventChangePage::GetClassCRCStatic(), this);
    m_actor->registerEvent(Bor_EventChangePageQueryPoints::GetClassCRCStatic(), this);
    m_actor->registerEvent(EventTrigger::GetClassCRCStatic(), this);
    // Asks the animated component to call updateAnimInput. With a radius or an opening time of 0
    // no callback is set, so the opening does not drive the animation.
    if (tpl->m_openingRadius != 0.f && tpl->m_openingTime != 0.f && m_animated)
        m_animated->setUpdateAnimInput(this);
    m_spawnPosition = m_actor->get2DPos();
    m_callFxTimer = tpl->m_callEffectPeriod;
}

// Switching the detector off also empties its list of actors inside, so nobody who stood there
// before is still counted as inside while it is off.
void Bor_ChangePageComponent::setDetectorDisabled(i32 disabled) {
    if (!m_detector)
        return;
    m_detector->setDisabled(disabled);
    if (disabled)
        m_detector->getActorsInside().clear();
}

// Starts the delay that Update counts down. The delay is loaded once, in onActorLoaded, so after
// it has run out a later activation leaves the detector on.
void Bor_ChangePageComponent::onBecomeActive() {
    if (m_detectionDelay != 0.f)
        setDetectorDisabled(1);
}

void Bor_ChangePageComponent::Update(f32 dt) {
    // 1.
    if (m_detectionDelay != 0.f) {
        m_detectionDelay -= dt;
        if (m_detectionDelay <= 0.f) {
            // Set to exactly 0 because this block and onBecomeActive test for a value other than
            // 0; a negative remainder would run the countdown again at each update.
            m_detectionDelay = 0.f;
            setDetectorDisabled(0);
        }
    }
    // 2. A teleport door stays hidden until an activating trigger shows it.
    if (isTeleportMode() && !m_enabled && getDetectionBox()) {
        // m_enabled makes this hiding happen once. An activating trigger also sets it, so a door
        // shown before its first update is not hidden again here. A door without a detection box
        // is never hidden this way.
        m_enabled = 1;
        if (m_actor)
            m_actor->disable();
    }
    // 3.
    updatePageDoors();
    updateOpening(dt);
    updateBrizzleSound(dt);
}

void Bor_ChangePageComponent::onEvent(Event* event) {
    ActorComponent::onEvent(event);
    if (auto* page = DynamicCast<Bor_EventChangePage>(event))
        processChangePageEvent(page);
    else if (auto* query = DynamicCast<Bor_EventChangePageQueryPoints>(event))
        processChangePageQueryPointsEvent(query);
    else if (auto* trigger = DynamicCast<EventTrigger>(event))
        processEventTrigger(trigger);
}

// --- points ---------------------------------------------------------------------------------

const PhysShapeBox* Bor_ChangePageComponent::getDetectionBox() const {
    // Null when there is no detector or when its shape is not a box. Callers then take a size of 0
    // or fall back to the door's position.
    return m_detector ? DynamicCast<PhysShapeBox>(m_detector->getScaledDefaultShape()) : nullptr;
}

Vec2d Bor_ChangePageComponent::getActorScale() const {
    if (!m_actor)
        return Vec2d(1.f, 1.f);
    Vec2d scale = m_actor->getScale();
    const Bor_ChangePageComponent_Template* tpl = getPageTemplate();
    // In teleport mode the template's teleport scale multiplies the actor's own, axis by axis.
    if (tpl && tpl->m_teleportMode) {
        scale.x *= tpl->m_teleportScale.x;
        scale.y *= tpl->m_teleportScale.y;
    }
    return scale;
}

// The point on the side the traveller comes from, so it lies against d. Travelling right (d.x > 0)
// it is on the door's left and uses the left distance; travelling left it uses the right one. With
// h 1, a left distance of 2 and scale 1, travel to the right starts 3 left of the door. Needs
// m_actor, which ComputePoints has checked.
Vec2d Bor_ChangePageComponent::getEnterPoint(f32 sign, const PhysShapeBox* box, const Vec2d& axis) const {
    const Bor_ChangePageComponent_Template* tpl = getPageTemplate();
    const Vec2d d = axis * sign;
    const f32 h = box ? box->getExtent().x : 0.f;
    const f32 distance = tpl ? (-d.x > 0.f ? tpl->m_rightDistance : tpl->m_leftDistance) : 0.f;
    return m_actor->get2DPos() - d * (h + distance * getActorScale().x);
}

Vec2d Bor_ChangePageComponent::getExitPoint(f32 sign, f32 distance, const Vec2d& axis) const {
    return m_actor->get2DPos() + axis * (sign * distance);
}

// The mirror of getEnterPoint on the side the traveller leaves by, so travelling right uses the
// right distance. The scale applies to the distance and not to the box's extent.
Vec2d Bor_ChangePageComponent::getFinalPoint(f32 sign, const PhysShapeBox* box, const Vec2d& axis) const {
    const Bor_ChangePageComponent_Template* tpl = getPageTemplate();
    const Vec2d d = axis * sign;
    const f32 h = box ? box->getExtent().x : 0.f;
    const f32 distance = tpl ? (d.x > 0.f ? tpl->m_rightDistance : tpl->m_leftDistance) : 0.f;
    return m_actor->get2DPos() + d * (h + distance * getActorScale().x);
}

// Works out the path through the door and returns its direction. Only the sign of travel along the
// door's axis matters, not its length. With enterOnly set, just the entry point is written and the
// other outputs keep what the caller had in them. Without an actor nothing is written and Dir_Left
// is returned.
i32 Bor_ChangePageComponent::ComputePoints(const Vec2d& travel, Vec2d& enter, Vec2d& exit, Vec2d& final,
                                           i32& exitOnGround, i32& finalOnGround, i32& inWater, i32 enterOnly) const {
    if (!m_actor)
        return Dir_Left;
    const Bor_ChangePageComponent_Template* tpl = getPageTemplate();
    // Default template values stand in when the component has no template, so the side settings
    // below can be read either way.
    const Bor_ChangePageComponent_Template defaults;
    const Bor_ChangePageComponent_Template& t = tpl ? *tpl : defaults;
    const Vec2d pos = m_actor->get2DPos();
    const Vec2d axis = doorAxis(*m_actor);
    // 1.
    const f32 s = travel.dot(axis) >= 0.f ? 1.f : -1.f;
    // d is the door's axis, turned to the side the travel heads for. With axis (1, 0) and travel
    // (-3, 1) the dot product is -3, so s is -1 and d is (-1, 0), which gives Dir_Left. A dot
    // product of 0 keeps the axis as it is.
    const Vec2d d = axis * s;
    // 2.
    i32 code = Dir_Down;
    // A door at 45 degrees has |d.x| of about 0.707, under the limit of 0.72, so it counts as up
    // or down and not as sideways.
    if (d.x >= SidewaysX)
        code = Dir_Right;
    else if (d.x <= -SidewaysX)
        code = Dir_Left;
    else if (d.y > 0.f)
        code = Dir_Up;
    // 3.
    const PhysShapeBox* box = getDetectionBox();
    // Without a box no distance can be measured, so each point is the door's position and nothing
    // is on ground. inWater is left as it was.
    if (!box) {
        enter = pos;
        if (!enterOnly) {
            exit = final = pos;
            exitOnGround = finalOnGround = 0;
        }
        return code;
    }
    // 4.
    const f32 h = box->getExtent().x;
    // h is the box's extent along the door's axis, w the one across it.
    const f32 w = box->getExtent().y;
    // 5.-7.
    Vec2d e = getEnterPoint(s, box, axis);
    Vec2d x = getExitPoint(s, h + ExitMargin, axis);
    Vec2d f = x;
    // The ground flags start at 1, so a case that makes no ground search reports its points as
    // grounded.
    i32 xGround = 1;
    i32 fGround = 1;
    if (code == Dir_Left || code == Dir_Right) {
        // 8.
        if (!enterOnly) {
            // Sideways travel drops both points to the ground, unless the final point is in water;
            // then they stay at the door's height.
            f = getFinalPoint(s, box, axis);
            if (!isPointInWater(f)) {
                // The ray starts w above the point and ends w + 3 below it: with w 1 it starts 1
                // above and is 5 long, ending 4 below. If nothing is hit the point stays at the
                // start of the ray, w higher than before.
                xGround = getPosOnGround(x, x + Vec2d(0.f, w), 2.f * w + 3.f);
                fGround = getPosOnGround(f, f + Vec2d(0.f, w), 2.f * w + 3.f);
            }
        }
    } else if (code == Dir_Up) {
        // 9.
        f32 side = d.x >= 0.f ? 1.f : -1.f;
        // 1 puts the landing on the left, 0 or any other positive value on the right, and a
        // negative value keeps the side towards which d leans.
        if (t.m_sideUp == 1)
            side = -1.f;
        else if (t.m_sideUp >= 0)
            side = 1.f;
        // Vertical travel is lined up with the door's centre, so a slightly tilted door does not
        // shift the entry point sideways.
        e = Vec2d(pos.x, e.y);
        if (!enterOnly) {
            x = Vec2d(pos.x, x.y);
            Vec2d top;
            f32 rise = h + ExitMargin;
            Vec2d hit;
            // A negative length makes getPosOnGround cast upwards, here to find a ceiling over the
            // exit point. With h 1 the ray is 6 long; a ceiling 2 above the exit gives a top 1.9
            // above it and a rise of 1.9. With no ceiling the top is the full 6 above.
            if (getPosOnGround(hit, x, -(h + ExitMargin))) {
                top = hit - Vec2d(0.f, CeilingGap);
                rise = (x - top).norm();
            } else {
                top = x + Vec2d(0.f, h + ExitMargin);
            }
            const Vec2d start = top + Vec2d(side * (w + t.m_sideOffsetUp), 0.f);
            // The search goes down beside the door from the height of the top point. The exit lies
            // h + ExitMargin along the axis and the top a further rise above it, so for an upright
            // door the ray ends level with the door's centre: 6 + 1.9 = 7.9 in the example above.
            fGround = getPosOnGround(f, start, h + ExitMargin + rise);
            // With no ground found, the final point is set beside the exit, at the exit's height.
            // With both points in water the traveller goes straight on upwards by the side offset
            // instead of landing beside the door.
            if (!fGround)
                f = start - Vec2d(0.f, rise);
            else if (isPointInWater(x) && isPointInWater(f))
                f = x + Vec2d(0.f, t.m_sideOffsetUp);
        }
    } else {
        // 10.
        e = Vec2d(pos.x, e.y);
        if (!enterOnly) {
            x = f = Vec2d(pos.x, x.y);
            fGround = 1;
            // A negative setting drops the traveller straight down: the final point is the exit
            // point, reported as grounded without a search. Otherwise 1 means left and any other
            // value right.
            if (t.m_sideDown >= 0) {
                const f32 side = t.m_sideDown == 1 ? -1.f : 1.f;
                f = x + Vec2d(side * (w + t.m_sideOffsetDown), 0.f);
                // f is both the start and the result. This works because getPosOnGround first
                // copies the start into the result and does not change it again until its last
                // step.
                fGround = getPosOnGround(f, f, 2.f * (h + ExitMargin));
            }
            if (isPointInWater(x) && isPointInWater(f))
                f = x + Vec2d(0.f, -t.m_sideOffsetDown);
        }
    }
    // 11.
    enter = e;
    if (!enterOnly) {
        exit = x;
        final = f;
        exitOnGround = xGround;
        finalOnGround = fGround;
        // Counts as in water only when both the exit and the final point are; one dry point is
        // enough to give 0.
        inWater = isPointInWater(x) && isPointInWater(f) ? 1 : 0;
    }
    return code;
}

// Finds the nearest surface facing the ray, which goes down for a positive length and up for a
// negative one. On failure it returns 0 with out equal to start, so callers have a usable point
// either way.
i32 Bor_ChangePageComponent::getPosOnGround(Vec2d& out, const Vec2d& start, f32 length) const {
    out = start;
    const PhysWorld* world = PhysWorld::exists() ? PhysWorld::instance() : nullptr;
    if (!world || !m_actor)
        return 0;
    const Vec2d ray(0.f, -length);
    PhysRayCastContactsContainer contacts;
    if (!world->rayCastEnvironment(start, start + ray, GroundFilter, m_actor->getDepth(), contacts))
        return 0;
    bool found = false;
    f32 best = 0.f;
    for (u32 i = 0; i < contacts.size(); ++i) {
        const SRayCastContact& c = contacts[i];
        // The body's owner is its polyline.
        const PolyLine* line = AIUtils::getPolyLine(c.m_owner);
        // Skips contacts that belong to no polyline or have no entry edge, and an edge index with
        // no following point, such as index 3 in a line of 4 points.
        if (!line || c.m_entryEdge == PhysNoEdge || c.m_entryEdge + 1 >= line->getPosCount())
            continue;
        const Vec2d& dir = line->getEdgeAt(c.m_entryEdge).getDirection();
        // (-dir.y, dir.x) is the edge's normal. An edge running right has the normal (0, 1), which
        // faces a downward ray and is kept; an edge running left faces down and is skipped, but is
        // the kind an upward ray accepts as a ceiling.
        if (Vec2d(-dir.y, dir.x).dot(ray) >= 0.f)
            continue;
        // Page doors linked to this door are not ground: they break when the passage opens, and a
        // traveller placed on one would lose the floor.
        if (const Actor* owner = line->getOwnerActor())
            if (isRefDoor(owner->getRef()))
                continue;
        // The contacts are not assumed to be sorted, so the smallest m_entryT is kept. It is a
        // fraction of the ray: 0.25 on a ray of length 8 is a hit 2 from the start.
        if (!found || c.m_entryT < best) {
            best = c.m_entryT;
            found = true;
        }
    }
    if (!found)
        return 0;
    out = start + ray * best;
    return 1;
}

bool Bor_ChangePageComponent::isPointInWater(const Vec2d& point) const {
    return m_actor && AIUtils::getPolylineRegion(DepthRange(m_actor->getDepth()), StringID(WaterRegion), point);
}

bool Bor_ChangePageComponent::isRefDoor(ObjectRef actor) const {
    // Compares with at most the first 16 tagged doors that resolve to actors.
    Actor* doors[16];
    const u32 count = collectPageDoors(doors, 16);
    for (u32 i = 0; i < count; ++i)
        if (doors[i]->getRef() == actor)
            return true;
    return false;
}

// --- links ----------------------------------------------------------------------------------

Actor* Bor_ChangePageComponent::getLinkedDoor(Bor_ChangePageComponent** door) const {
    return findLinkedDoor(m_link, door);
}

// The linked door is the first child whose actor has this same component; further ones are
// ignored. The door output is cleared first, so it is null whenever the result is null.
Actor* Bor_ChangePageComponent::findLinkedDoor(const LinkComponent* link, Bor_ChangePageComponent** door) {
    if (door)
        *door = nullptr;
    if (!link)
        return nullptr;
    for (const ChildEntry& child : link->getChildren()) {
        Actor* actor = DynamicCast<Actor>(link->getChildObject(child.getPath()));
        Bor_ChangePageComponent* page = actor ? actor->GetComponent<Bor_ChangePageComponent>() : nullptr;
        if (page) {
            if (door)
                *door = page;
            return actor;
        }
    }
    return nullptr;
}

u32 Bor_ChangePageComponent::collectPageDoors(Actor** out, u32 max) const {
    if (!m_link)
        return 0;
    u32 count = 0;
    const StringID tag(PageDoorTag);
    for (const ChildEntry& child : m_link->getChildren()) {
        if (count >= max)
            break;
        // Children without the tag, or whose path resolves to no actor, do not use up a place in
        // the output array.
        if (!child.hasTag(tag))
            continue;
        if (Actor* actor = DynamicCast<Actor>(m_link->getChildObject(child.getPath())))
            out[count++] = actor;
    }
    return count;
}

ObjectRef Bor_ChangePageComponent::getCheckpointChild(const LinkComponent* link) {
    if (!link)
        return ObjectRef();
    const StringID tag(CheckpointTag);
    // The first child with the tag decides. If its object cannot be found the result is an empty
    // reference, and later tagged children are not tried.
    for (const ChildEntry& child : link->getChildren())
        if (child.hasTag(tag)) {
            const Pickable* checkpoint = link->getChildObject(child.getPath());
            return checkpoint ? checkpoint->getRef() : ObjectRef();
        }
    return ObjectRef();
}

ObjectRef Bor_ChangePageComponent::getActivateCheckpoint() const { return getCheckpointChild(m_link); }

// --- events ---------------------------------------------------------------------------------

bool Bor_ChangePageComponent::ignoresRequests() const { return m_shut || (isCageMapDoor() && timeAttackRunning()); }

// Handles a request to pass, or the closing that follows one. While ignoresRequests holds, both
// are dropped, the closing included.
void Bor_ChangePageComponent::processChangePageEvent(Bor_EventChangePage* event) {
    const Bor_ChangePageComponent_Template* tpl = getPageTemplate();
    if (!tpl || !m_actor)
        return;
    // 1.
    if (ignoresRequests())
        return;
    // 2. The sequence's close request: its travel is over.
    if (event->m_done) {
        // A teleport door with no link of its own is hidden again at the end, fading over
        // m_closeFadeTime. A teleport door that has a link stays visible.
        if (tpl->m_teleportMode && !getLinkedDoor(nullptr)) {
            EventShow hide(0.f, tpl->m_closeFadeTime);
            m_actor->onEvent(&hide);
        }
        closePageDoors();
        return;
    }
    // 3.
    const Vec2d offset = event->m_position.Rotate(m_actor->getAngle());
    Actor* traveller = AIUtils::getActor(event->m_activator);
    if (!traveller)
        return;
    // 4.
    Actor* linked = getLinkedDoor(nullptr);
    f32 waitTime = tpl->m_waitTime;
    i32 fade = tpl->m_fade;
    ActorRef linkedRef;
    i32 code = m_direction;
    if (tpl->m_teleportMode) {
        // 5.
        if (!linked)
            return;
        // Teleporting has no path through the door, so all three points are the door's position
        // and all flags are 1. The linked door is shown at once, before the traveller is sent to
        // it.
        code = Dir_Teleport;
        m_enterPoint = m_exitPoint = m_finalPoint = m_actor->get2DPos();
        m_exitOnGround = m_finalOnGround = m_inWater = 1;
        linkedRef = ActorRef(linked);
        fade = 1;
        EventShow show(1.f, 0.f);
        linked->onEvent(&show);
    } else {
        // 6.
        if (tpl->m_oneWay) {
            // The side is tested on the event's position before it is turned by the door's angle.
            // An unflipped door refuses (2, 0) and accepts (-2, 0); a flipped one does the
            // opposite. The test comes before any point is written, so a refused request leaves
            // the stored path alone.
            const Vec2d r(m_actor->isFlipped() ? -1.f : 1.f, 0.f);
            if (r.dot(event->m_position) > 0.f)
                return;
        }
        if (!linked) {
            // The travel is the opposite of the activator's offset: someone at (-2, 0) from a door
            // at angle 0 travels along (2, 0), which gives Dir_Right.
            code = ComputePoints(-offset, m_enterPoint, m_exitPoint, m_finalPoint, m_exitOnGround, m_finalOnGround,
                                 m_inWater, 0);
        } else {
            // With a linked door only the entry point and the direction are computed here, and the
            // exit becomes the door's own position. The final point, the ground flags and
            // m_inWater keep their former values.
            code = ComputePoints(-offset, m_enterPoint, m_exitPoint, m_finalPoint, m_exitOnGround, m_finalOnGround,
                                 m_inWater, 1);
            m_exitPoint = m_actor->get2DPos();
            linkedRef = ActorRef(linked);
            const Bor_ChangePageComponent* other = linked->GetComponent<Bor_ChangePageComponent>();
            const Bor_ChangePageComponent_Template* otherTpl = other ? other->getPageTemplate() : nullptr;
            // A far or teleport door at the other end forces the fade and also sets the wait time.
            // If only this door is far, the fade is forced but its own wait time stays.
            if (otherTpl && (otherTpl->m_farDoor || otherTpl->m_teleportMode)) {
                waitTime = otherTpl->m_waitTime;
                fade = 1;
            } else if (tpl->m_farDoor) {
                fade = 1;
            }
        }
    }
    m_direction = code;
    // 7.
    const i32 verticalEject = code == Dir_Up && !m_inWater ? 1 : 0;
    ActorRef checkpoint;
    checkpoint = ActorRef(getActivateCheckpoint());
    // Hands the whole passage to the traveller in one event: this door, the three points, the
    // linked door and checkpoint references, which may be empty, and the timing.
    Bor_EventTriggerChangePage go(m_actor->getRef(), Vec3d(m_enterPoint.x, m_enterPoint.y, 0.f),
                                  Vec3d(m_exitPoint.x, m_exitPoint.y, 0.f), Vec3d(m_finalPoint.x, m_finalPoint.y, 0.f),
                                  verticalEject, linkedRef, checkpoint, waitTime, fade, tpl->m_cageMapDoor);
    traveller->onEvent(&go);
    ++m_travellersSent;
    // 8.
    if (m_fx) {
        const u32 handle = m_fx->playFX(StringID(TriggerFx));
        m_fx->setFXPos(handle, m_actor->getPos());
    }
}

void Bor_ChangePageComponent::processChangePageQueryPointsEvent(Bor_EventChangePageQueryPoints* event) {
    if (!m_actor)
        return;
    const Vec2d axis = doorAxis(*m_actor);
    // No activator is involved here, so the travel comes from the flip: at angle 0 an unflipped
    // door answers for travel to the left, a flipped one for travel to the right. The answer also
    // replaces the stored points and direction.
    const Vec2d travel = m_actor->isFlipped() ? axis : -axis;
    m_direction =
        ComputePoints(travel, m_enterPoint, m_exitPoint, m_finalPoint, m_exitOnGround, m_finalOnGround, m_inWater, 0);
    event->m_firstPoint = Vec3d(m_exitPoint.x, m_exitPoint.y, 0.f);
    event->m_secondPoint = Vec3d(m_finalPoint.x, m_finalPoint.y, 0.f);
    // The same rule as the vertical eject sent to a traveller: 1 for upward travel out of water.
    event->m_value = m_direction == Dir_Up && !m_inWater ? 1 : 0;
}

void Bor_ChangePageComponent::processEventTrigger(EventTrigger* event) {
    // Triggers sent by the door's own actor are ignored, so it cannot show or hide itself this
    // way.
    if (!m_actor || event->getSender() == m_actor->getRef())
        return;
    if (event->m_activated) {
        m_actor->enable();
        m_enabled = 1;
    } else {
        m_actor->disable();
    }
}

// --- page doors -----------------------------------------------------------------------------

void Bor_ChangePageComponent::updatePageDoors() {
    // Asks the tagged doors at each update until one reports broken, then breaks the whole group
    // so that they open together. Once open, the asking stops until closePageDoors clears the
    // flag.
    if (m_pageDoorsOpen || !m_link || !m_actor)
        return;
    // 1.
    Actor* doors[MaxPageDoors];
    const u32 count = collectPageDoors(doors, MaxPageDoors);
    // 2. Their answer's first field: broken.
    bool broken = false;
    for (u32 i = 0; i < count && !broken; ++i) {
        Bor_EventBreakableQuery query;
        query.setSender(m_actor->getRef());
        doors[i]->onEvent(&query);
        broken = query.m_value0 != 0;
    }
    if (!broken)
        return;
    // 3.
    for (u32 i = 0; i < count; ++i) {
        Bor_EventBreakableBreak breakIt;
        breakIt.setSender(m_actor->getRef());
        // 1 tells a door to break; closePageDoors sends 0 to have it rebuilt.
        breakIt.m_value = 1;
        doors[i]->onEvent(&breakIt);
    }
    m_pageDoorsOpen = 1;
}

void Bor_ChangePageComponent::closePageDoors() {
    if (!m_pageDoorsOpen)
        return;
    // Every tagged door, past the four that are watched too.
    Actor* doors[64];
    const u32 count = collectPageDoors(doors, 64);
    for (u32 i = 0; i < count; ++i) {
        Bor_EventBreakableBreak rebuild;
        rebuild.setSender(m_actor->getRef());
        rebuild.m_value = 0;
        doors[i]->onEvent(&rebuild);
    }
    m_pageDoorsOpen = 0;
}

// --- opening --------------------------------------------------------------------------------

void Bor_ChangePageComponent::setOpeningFromOtherDoor(i32 playerNear, f32 opening) {
    // Called by the door linked to this one, which may update before or after it in the same
    // frame. If this door already carries the frame's stamp, the value is applied at once. If not,
    // it is kept as pending and stamped, so that this door's own updateOpening picks it up later
    // in the frame and does not advance the opening a second time.
    const u32 frame = FrameClock::main().getFrameCount();
    if (m_openingFrame == frame) {
        m_playerNear = playerNear;
        m_opening = opening;
        return;
    }
    m_openingFrame = frame;
    m_playerNear = playerNear;
    m_pendingOpening = opening;
}

void Bor_ChangePageComponent::updateOpening(f32 dt) {
    const Bor_ChangePageComponent_Template* tpl = getPageTemplate();
    if (!tpl || !m_actor)
        return;
    // 1.
    if (ignoresRequests()) {
        // A door that takes no requests snaps shut without closing gradually, and passes nothing
        // on to the linked door.
        m_opening = 0.f;
        m_playerNear = 0;
        return;
    }
    const u32 frame = FrameClock::main().getFrameCount();
    // 2.
    if (m_openingFrame == frame && m_playerNear) {
        // The linked door has already updated in this frame with a player near it, so its opening
        // is taken over without searching here.
        m_opening = m_pendingOpening;
        return;
    }
    // 3.
    m_playerNear = 0;
    const GameManager* game = GameManager::instance();
    ZOK_ASSERT_MSG(game, "the game's hook object makes the game manager");
    const DepthRange depth(m_actor->getDepth());
    // Compared with squared distances to save a square root: a radius of 3 is tested as 9, and a
    // player at exactly that distance counts as near.
    const f32 radius2 = tpl->m_openingRadius * tpl->m_openingRadius;
    for (u32 i = 0; game && i < game->getMaxPlayerCount(); ++i) {
        Actor* player = game->getActivePlayer(i);
        // Only players in the same depth range count, so somebody passing in front of or behind
        // the door does not open it.
        if (!player || DepthRange(player->getDepth()) != depth)
            continue;
        if ((player->get2DPos() - m_actor->get2DPos()).sqrnorm() > radius2)
            continue;
        EventQueryIsDead dead;
        player->onEvent(&dead);
        if (!dead.getIsDead()) {
            m_playerNear = 1;
            break;
        }
    }
    Bor_ChangePageComponent* other = nullptr;
    getLinkedDoor(&other);
    if (m_openingFrame == frame) {
        // 4. The linked door stamped this frame without a near player.
        if (m_playerNear) {
            // A player here outweighs the linked door's finding that nobody is near: this door
            // opens a step further and sends the result back, so both end the frame with the same
            // value.
            m_opening = std::fmin(m_opening + dt, tpl->m_openingTime);
            if (other)
                other->setOpeningFromOtherDoor(m_playerNear, m_opening);
        } else {
            m_opening = m_pendingOpening;
        }
        return;
    }
    // 5.
    m_openingFrame = frame;
    // The opening is kept in seconds, between 0 and the opening time, and rises and falls at the
    // same rate. With an opening time of 0.5 and steps of 0.1, a closed door needs five updates to
    // open fully.
    m_opening = m_playerNear ? std::fmin(m_opening + dt, tpl->m_openingTime) : std::fmax(m_opening - dt, 0.f);
    // 6.
    if (other)
        other->setOpeningFromOtherDoor(m_playerNear, m_opening);
}

void Bor_ChangePageComponent::updateAnimInput() {
    const Bor_ChangePageComponent_Template* tpl = getPageTemplate();
    if (!m_animated || !tpl)
        return;
    // An opening time of 0 opens at once: fully open while a living player
    // is near (opening / 0 is no number).
    const f32 value = tpl->m_openingTime > 0.f ? m_opening / tpl->m_openingTime : (m_playerNear ? 1.f : 0.f);
    // An animation without this input is left alone, and the index is checked against the input
    // list before it is used.
    const i32 index = m_animated->findInputIndex(StringID(OpeningInput));
    if (index >= 0 && u32(index) < m_animated->getInputs().size())
        m_animated->getInputs()[u32(index)].setFromF32(value);
}

// --- the cage map's call --------------------------------------------------------------------

void Bor_ChangePageComponent::updateBrizzleSound(f32 dt) {
    // Keeps a call effect playing on a cage map door until the game reports that door as passed.
    // When the period runs out the effect is stopped and its handle cleared, and the rest of the
    // same update starts it again if the door is still unpassed.
    const Bor_ChangePageComponent_Template* tpl = getPageTemplate();
    if (!tpl || !tpl->m_cageMapDoor || !m_actor)
        return;
    m_callFxTimer -= dt;
    if (m_callFxTimer < 0.f && m_callFx != NoHandle) {
        if (m_fx)
            m_fx->stopFX(m_callFx, 0);
        m_callFx = NoHandle;
    }
    const Bor_GameManager* game = Bor_GameManager::get();
    const bool passed = game && game->didPassDoorToCageMap(PackedObjectPath(m_actor));
    const bool playing = m_callFx != NoHandle;
    // Nothing is left to do when the effect plays on an unpassed door or is silent on a passed
    // one. Past this test, an unpassed door needs a start and a passed one a stop.
    if (passed == !playing || !m_fx)
        return;
    if (!passed) {
        m_callFx = m_fx->playFX(StringID(CallFx));
        m_callFxTimer = tpl->m_callEffectPeriod;
    } else {
        m_fx->stopFX(m_callFx, 0);
        m_callFx = NoHandle;
    }
}

// --- spawn point ----------------------------------------------------------------------------

Vec2d Bor_ChangePageComponent::getPlayerSpawnPos(u32 playerIndex) const {
    const GameManager* game = GameManager::instance();
    const Actor* player = game ? game->getActivePlayer(playerIndex) : nullptr;
    if (!player)
        return m_spawnPosition;
    // The up axis: the negated direction at angle - pi/2.
    const f32 a = player->getAngle();
    // At angle 0 this is (0, 1). The player's position is thus raised by its radius above the
    // spawn point: a point at height 2 and a radius of 0.5 give 2.5.
    const Vec2d up(-std::sin(a), std::cos(a));
    return m_spawnPosition + up * player->getRadius();
}

i32 Bor_ChangePageComponent::getPlayerSpawnFlipped(u32) const {
    // 1 when the spawn point lies to the left of the door. A point exactly at the door's x, as it
    // is after loading without saved data, gives 0.
    return m_actor && m_spawnPosition.x < m_actor->get2DPos().x ? 1 : 0;
}

} // namespace ZOK
