/*
 * Moves actors through three stages: a request answered in processVacuumed, a pull tracked in
 * m_aspiration, and entries in m_stack that name a slot of m_held. Units follow the same path:
 * addVacuumedActor reserves them, processSwallowed books used units through pushEntry, and its
 * caller then gives the reservation back. Several entries may share one slot and together act as
 * its reference count, so code that removes an entry also has to decide what becomes of the slot.
 * The outline is separate state, rebuilt by aspirate before each stim.
 */
#include "game/shooter/Bor_ShooterVacuumSkill.h"

#include <cmath>

#include "core/Assert.h"
#include "core/serialize/SerializerObject.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/display/PhysComponent.h"
#include "engine/events/EventShow.h"
#include "engine/managers/WorldManager.h"
#include "engine/physics/PhysWorld.h"
#include "engine/world/World.h"
#include "game/events/Bor_GameplayStims.h"
#include "game/events/Bor_ShooterEvents.h"
#include "game/shooter/Bor_ShooterActorParameterComponent.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/events/StimsManager.h"
#include "gameplay/gameflow/GameManager.h"

namespace ZOK {

// --- template ----------------------------------------------------------------

void VacuumSkill_Template::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        SerializeImpl(serializer, flags);
        serializer->CloseObjectGroup();
    }
}

void VacuumSkill_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    // The fields are passed without names, so their order here has to match the order in the data.
    m_forceModifier.Serialize(serializer, flags);
    serializer->Serialize(nullptr, m_aspirationTime);
    serializer->Serialize(nullptr, m_stackCapacity);
    serializer->Serialize(nullptr, m_fullThreshold);
    // The cooked order, not the declared one.
    serializer->Serialize(nullptr, m_replaceOldest);
    serializer->Serialize(nullptr, m_strength);
    serializer->Serialize(nullptr, m_openingTime);
    serializer->Serialize(nullptr, m_closingTime);
    serializer->Serialize(nullptr, m_loopTime);
    serializer->Serialize(nullptr, m_coolDownTime);
}

// --- set-up --------------------------------------------------------------------

namespace {

// Turns v by angle in radians: (1, 0) turned by a quarter circle gives (0, 1). The outline code
// uses -angle to go from world to local and +angle to come back.
Vec2d rotate(const Vec2d& v, f32 angle) {
    const f32 c = std::cos(angle), s = std::sin(angle);
    return Vec2d(v.x * c - v.y * s, v.x * s + v.y * c);
}

// The root scene of the current world, where spawned projectiles go.
Scene* spawnScene() {
    WorldManager* worlds = WorldManager::instance();
    World* world = worlds ? worlds->getCurrentWorldPtr() : nullptr;
    return world ? world->getRootScene() : nullptr;
}

void sendShow(Actor* actor, f32 alpha, f32 time) {
    if (!actor)
        return;
    EventShow show(alpha, time);
    show.setColor(Color(1.f, 1.f, 1.f, 1.f));
    actor->onEvent(&show);
}

} // namespace

VacuumSkill::VacuumSkill()
    : m_owner(nullptr), m_animComponent(nullptr), m_forceZone(), m_outlineLength(0.f), m_outlineScale(1.f),
      m_vacuumOn(0), m_swallowedTotal(0), m_aspiration(), m_stack(), m_usedUnits(0), m_swallowedThisFrame(0),
      m_reservedUnits(0), m_template(nullptr), m_outlinePointCount(0) {}

VacuumSkill::~VacuumSkill() {
    if (m_owner) {
        // m_vacuumOn is not consulted, because reset clears it while the zone may still be
        // registered. The world was given the address of m_forceZone, which dies with this object.
        if (PhysWorld* world = PhysWorld::instance())
            world->removeWindForce(m_owner->getRef(), &m_forceZone);
    }
}

void VacuumSkill::initialize(Actor* owner, AnimatedComponent* animated, const VacuumSkill_Template* tmpl) {
    m_owner = owner;
    m_animComponent = animated;
    m_template = tmpl;
    if (tmpl) {
        // The zone gets a pointer into the template, so the template has to outlive this object.
        m_forceZone.setModifier(&tmpl->m_forceModifier);
        m_forceZone.setFalloff(tmpl->m_forceModifier.m_falloff);
    }
}

void VacuumSkill::addVacuum() {
    if (m_vacuumOn)
        return;
    m_vacuumOn = 1;
    // The total counts units swallowed since the last switch-on; later shots do not lower it.
    m_swallowedTotal = 0;
    if (PhysWorld* world = PhysWorld::instance(); world && m_owner)
        world->addWindForce(m_owner->getRef(), &m_forceZone, m_owner->getDepth());
}

// Call this before reset when the zone has to go too: reset clears m_vacuumOn, after which this
// returns at once and leaves the zone registered.
void VacuumSkill::removeVacuum() {
    if (!m_vacuumOn)
        return;
    m_vacuumOn = 0;
    if (PhysWorld* world = PhysWorld::instance(); world && m_owner)
        world->removeWindForce(m_owner->getRef(), &m_forceZone);
}

void VacuumSkill::reset(int retire) {
    if (retire)
        while (m_stack.size())
            stackRemoveAt(0, 1);
    // Actors still being pulled are simply forgotten here and get neither the swallow nor the
    // release event; aspirationFinished, called beforehand, sends them one.
    m_aspiration.clear();
    m_stack.clear();
    for (ActorRef& held : m_held)
        held = ActorRef();
    m_usedUnits = 0;
    m_reservedUnits = 0;
    m_swallowedTotal = 0;
    m_swallowedThisFrame = 0;
    m_vacuumOn = 0;
}

// --- outline and stim ------------------------------------------------------------

void VacuumSkill::updateVacuumShape() {
    // 1.
    m_outlineLength = 0.f;
    // Cleared before the early returns, so that a frame without a usable polyline cannot go on
    // with the previous frame's points; aspirate stops on a count of 0.
    m_outlinePointCount = 0;
    if (!m_template || !m_owner)
        return;
    const StringID& name = m_template->m_forceModifier.m_polylineData.m_polylineName;
    if (!name.isValid())
        return;
    // 2.
    u32 count = 0;
    const Vec2d* points = m_animComponent ? m_animComponent->getCurrentPolylinePointBuffer(name, &count) : nullptr;
    if (!points || count == 0)
        return;
    // More points than the fixed array holds would make a clipped, not
    // convex, zone: no outline that frame.
    if (count > MaxOutlinePoints)
        return;
    // 3.
    const Vec2d origin = m_owner->get2DPos();
    const f32 angle = m_owner->getAngle();
    AABB box;
    for (u32 i = 0; i < count; ++i) {
        // The buffer holds world positions. Undoing the owner's rotation first makes the scale act
        // along the owner's own x axis only. With the owner at (10, 5), angle 0 and scale 0.5, the
        // point (14, 6) becomes (2, 1).
        Vec2d p = rotate(points[i] - origin, -angle);
        p.x *= m_outlineScale;
        m_outlinePoints[i] = p;
        if (i == 0)
            box = AABB(p, p);
        else
            box.grow(p);
    }
    m_outlinePointCount = count;
    // 4.
    m_forceZone.getOutline().setPoints(m_outlinePoints, count);
    m_forceZone.setOutlineAABB(box);
    // 5.
    m_outlineLength = box.getMax().x - box.getMin().x;
}

void VacuumSkill::aspirate() {
    // 1.
    updateVacuumShape();
    if (!m_owner || !m_template || m_outlinePointCount == 0 || !m_forceZone.getOutline().isValid())
        return;
    // 2.
    StimsManager* stims = StimsManager::instance();
    VacuumStim* stim = stims ? stims->requestStim<VacuumStim>(&m_forceZone.getOutline()) : nullptr;
    if (!stim)
        return;
    // 3.
    const f32 angle = m_owner->getAngle();
    // Both positions are the same, so the stim describes no movement of its own between frames.
    stim->setPrevPos(m_owner->get2DPos());
    stim->setPos(m_owner->get2DPos());
    stim->setSender(m_owner->getRef());
    stim->setAngle(angle);
    stim->setDepth(m_owner->getDepth());
    // Opposite to the owner's facing: at angle 0 the wind is (-1, 0), which draws things in front
    // back towards the owner.
    stim->setWindForce(Vec2d(-std::cos(angle), -std::sin(angle)));
    stim->m_outlineLength = m_outlineLength;
    const f32 strength = m_outlineScale * m_template->m_strength;
    // A negative scale or strength ends up as 0, so suction never turns into a push.
    stim->m_strength = strength > 0.f ? strength : 0.f;
    // 4.
    stims->sendStim(stim);
}

// --- accepting ---------------------------------------------------------------------

bool VacuumSkill::isVacuumedActor(const ActorRef& actor) const {
    // Empty slots hold default references, so an unset reference is turned away before it can be
    // compared with them.
    if (!actor.isValid())
        return false;
    for (const ActorRef& held : m_held)
        if (held == actor)
            return true;
    for (const VacuumedActor& entry : m_aspiration)
        if (entry.m_actor == actor)
            return true;
    return false;
}

// The actor that wants to be taken is the event's sender, and m_value = 1 is the answer it reads
// back. A repeated request or a refusal leaves m_value untouched. The fade lasts as long as the
// pull, so the actor is invisible by the time it is swallowed.
void VacuumSkill::processVacuumed(Bor_EventShooterVacuumed* event) {
    if (!event)
        return;
    const ActorRef asking(event->getSender());
    // 1.
    if (isVacuumedActor(asking))
        return;
    // 2.
    Actor* actor = asking.getActor();
    if (!actor)
        return;
    // 3.
    if (addVacuumedActor(actor)) {
        event->m_value = 1;
        sendShow(actor, 0.f, m_template ? m_template->m_aspirationTime : 0.f);
    }
}

// Gives 0 for an empty stack, so any size then counts as at least the largest.
u32 VacuumSkill::largestEntrySize() const {
    u32 largest = 0;
    for (const StackEntry& entry : m_stack)
        largest = entry.m_size > largest ? entry.m_size : largest;
    return largest;
}

u32 VacuumSkill::freeUnits(bool withReserved) const {
    const u32 capacity = m_template ? m_template->m_stackCapacity : 0;
    // Signed 64-bit arithmetic, because used units can exceed the capacity when one large entry
    // was let in. With capacity 5 and 7 used, the room is -2 and is returned as 0, where unsigned
    // subtraction would wrap to a huge number.
    const i64 room = i64(capacity) - i64(m_usedUnits) - (withReserved ? i64(m_reservedUnits) : 0);
    return room > 0 ? u32(room) : 0;
}

bool VacuumSkill::addVacuumedActor(Actor* actor) {
    if (!actor)
        return false;
    // 1. An unset stack size is reserved as the one unit that swallowing
    // counts it as (the raw value would wrap the reserved units).
    VacuumedActor entry;
    entry.m_actor = ActorRef(actor);
    if (const Bor_ShooterActorParameter_StackData* data = getActorStackData(actor))
        entry.m_size = data->m_stackSize == UnsetStackSize ? 1u : data->m_stackSize;
    // 2.
    const u32 largest = largestEntrySize();
    const u32 free = freeUnits(true);
    // 3.
    if (!(free >= entry.m_size || (entry.m_size >= largest && free > 0)))
        return false;
    // 4.
    m_reservedUnits += entry.m_size;
    m_aspiration.push_back(entry);
    return true;
}

// --- pulling -----------------------------------------------------------------------

void VacuumSkill::aspirationUpdate(f32 dt, const Vec3d& mouth) {
    // 1.
    m_swallowedThisFrame = 0;
    const f32 depth = m_owner ? m_owner->getDepth() : mouth.z;
    const Vec3d target(mouth.x, mouth.y, depth);
    const f32 total = m_template ? m_template->m_aspirationTime : 0.f;
    // 2.
    for (u32 i = 0; i < m_aspiration.size();) {
        VacuumedActor& entry = m_aspiration[i];
        Actor* actor = entry.m_actor.getActor();
        if (!actor) {
            // The actor vanished during the pull. Its reservation is given back here, otherwise
            // those units would stay blocked until the vacuum stops.
            m_reservedUnits -= entry.m_size;
            m_aspiration.removeAt(i);
            continue;
        }
        // This test also guards the divisions below: elapsed time starts at 0, so total is above 0
        // whenever they run. A total of 0 swallows the actor on its first update.
        if (entry.m_elapsed < total) {
            // The start is the actor's current place every frame: the
            // approach is geometric, not linear.
            const Vec3d& from = actor->getPos();
            const f32 e = entry.m_elapsed;
            // Each frame covers e / total of the distance that is left. With a total of 1 s, steps
            // of 0.25 s and a mouth at rest, the shares are 0, 1/4, 1/2 and 3/4, so about 9% of
            // the way remains when the actor is swallowed.
            const Vec3d to((from.x * (total - e) + target.x * e) / total, (from.y * (total - e) + target.y * e) / total,
                           (from.z * (total - e) + target.z * e) / total);
            actor->updateComponentPosAngle(to, actor->getAngle(), nullptr);
            entry.m_elapsed += dt;
            ++i;
            continue;
        }
        processSwallowed(entry, 0);
        // Looked up again by index, because processSwallowed sends events and the reference would
        // dangle if a handler made the list grow.
        m_reservedUnits -= m_aspiration[i].m_size;
        m_aspiration.removeAt(i);
    }
}

// Entries go whether they were swallowed or released, so the loop always ends with an empty list
// and no reservation may remain.
void VacuumSkill::aspirationFinished() {
    while (m_aspiration.size()) {
        processSwallowed(m_aspiration[0], 1);
        m_reservedUnits -= m_aspiration[0].m_size;
        m_aspiration.removeAt(0);
    }
    m_reservedUnits = 0;
}

// --- swallowing ----------------------------------------------------------------------

void VacuumSkill::retireActor(Actor* actor) {
    if (!actor)
        return;
    if (actor->hasActorFlag(Actor::ActorFlag_Spawned) || !actor->isSerializable())
        actor->requestDestruction();
    else
        actor->disable();
}

// Takes the first empty slot, or returns NoSlot when all ten are taken. A slot whose actor has
// vanished still counts as taken until updateSpecificProjectiles clears it. Forces and speed are
// zeroed so that the actor does not carry its old motion into the next launch.
u32 VacuumSkill::parkActor(Actor* actor) {
    u32 slot = NoSlot;
    for (u32 i = 0; i < HeldSlotCount; ++i)
        if (!m_held[i].isValid()) {
            m_held[i] = ActorRef(actor);
            slot = i;
            break;
        }
    if (PhysComponent* phys = actor ? actor->GetComponent<PhysComponent>() : nullptr) {
        phys->resetForces();
        phys->setSpeed(Vec2d(0.f, 0.f));
    }
    return slot;
}

void VacuumSkill::pushEntry(const StackEntry& entry) {
    m_stack.push_back(entry);
    m_usedUnits += entry.m_size;
    // Used units fall again when entries leave the stack; this total does not.
    m_swallowedTotal += entry.m_size;
}

void VacuumSkill::pushEntryForTest(const StackEntry& entry, Actor* parked) {
    StackEntry e = entry;
    if (parked)
        e.m_slot = parkActor(parked);
    m_stack.push_back(e);
    m_usedUnits += e.m_size;
}

bool VacuumSkill::slotNamedByStack(u32 slot) const {
    for (const StackEntry& entry : m_stack)
        if (entry.m_slot == slot)
            return true;
    return false;
}

void VacuumSkill::retireSlot(u32 slot) {
    // NoSlot is the largest u32, so this range test also filters out entries that park no actor.
    if (slot >= HeldSlotCount)
        return;
    retireActor(m_held[slot].getActor());
    m_held[slot] = ActorRef();
}

// Decides what one pulled actor becomes: the player is shown again, an actor without a stack size
// is parked as one unit, and a sized one is stacked as itself (kind 0) or as a supply of
// projectiles (kind 1). The branches only set flags and stack entries; retiring or disabling and
// the final event are done once at the end. Taking the entry off the list is left to the caller.
void VacuumSkill::processSwallowed(VacuumedActor& entry, int early) {
    if (entry.m_done)
        return;
    Actor* actor = entry.m_actor.getActor();
    if (!actor)
        return;
    // 1.
    m_swallowedThisFrame = 1;
    const Bor_ShooterActorParameter_StackData* data = getActorStackData(actor);
    StackEntry pushed;
    bool swallow = true, retire = false, disable = true;
    const f32 total = m_template ? m_template->m_aspirationTime : 0.f;
    const u32 capacity = m_template ? m_template->m_stackCapacity : 0;
    const bool replaceOldest = m_template && m_template->m_replaceOldest;
    if (!data || data->m_stackSize == UnsetStackSize) {
        // 2.
        GameManager* game = GameManager::instance();
        if (game && game->isPlayerActor(actor->getRef())) {
            sendShow(actor, 1.f, total);
            disable = false;
            // A player less than halfway in when the vacuum stops is let go. With a total of 0.2
            // s, stopping at 0.05 s leaves 0.15 s, more than 0.1 s, so it is released; stopping at
            // 0.15 s still swallows it.
            if (early && total - entry.m_elapsed > total * 0.5f)
                swallow = false;
        } else {
            pushed.m_slot = parkActor(actor);
            stackFreeSpace(1);
            pushEntry(pushed);
        }
    } else {
        // 3.
        const u32 largest = largestEntrySize();
        // Reserved units are left out on purpose of this sum: the actor's own reservation is still
        // among them, as the caller returns it only afterwards, and would be counted against it.
        const u32 free = capacity > m_usedUnits ? capacity - m_usedUnits : 0;
        pushed.m_size = data->m_stackSize;
        pushed.m_id = data->m_id;
        pushed.m_kind = data->m_spawnPath.isEmpty() ? 0 : 1;
        // With 1 unit free and a size of 2, a stack whose largest entry is 3 leaves no room. If
        // the largest is 2, the actor goes in and stackFreeSpace drops the newest entry for it.
        const bool noRoom = free < pushed.m_size && pushed.m_size < largest && !replaceOldest;
        auto dropSameId = [&]() {
            for (u32 i = 0; i < m_stack.size();)
                if (m_stack[i].m_id == pushed.m_id)
                    stackRemoveAt(i, 1);
                else
                    ++i;
        };
        if (pushed.m_kind == 0) {
            if (data->m_unique)
                dropSameId();
            if (data->m_doNotStack || noRoom) {
                // With m_keepActor set, the actor is not retired but falls through to the plain
                // disable at the end.
                retire = !data->m_keepActor;
            } else {
                pushed.m_slot = parkActor(actor);
                stackFreeSpace(pushed.m_size);
                pushEntry(pushed);
            }
        } else {
            retire = true;
            if (!noRoom) {
                if (data->m_unique)
                    dropSameId();
                // A size of 0 takes no room. With replace oldest, pushes past
                // the capacity only evict their own siblings: a count beyond
                // MaxProjectilePushes (far past any stack) would loop for
                // nothing, so it stops there.
                const u32 fit = pushed.m_size ? free / pushed.m_size : data->m_projectileCount;
                u32 n = replaceOldest ? data->m_projectileCount
                                      : (data->m_projectileCount < fit ? data->m_projectileCount : fit);
                n = n < MaxProjectilePushes ? n : MaxProjectilePushes;
                // n = 0: nothing can name the actor, so it is retired as
                // whenever nothing is stacked (parking it would lose the
                // slot for good).
                if (n >= 1) {
                    // One parked actor serves all n entries. With capacity 5, 1 used, size 2 and a
                    // count of 3, 4 units are free, so fit and n are 2 and the stack ends at 5
                    // used. With replace oldest n stays 3, and the third push evicts the first
                    // sibling.
                    pushed.m_slot = parkActor(actor);
                    // Room for the whole batch is made before the first push, so older entries go
                    // before any of the new siblings.
                    stackFreeSpace(n * pushed.m_size);
                    for (u32 k = 0; k < n; ++k) {
                        stackFreeSpace(pushed.m_size);
                        pushEntry(pushed);
                    }
                    retire = false;
                }
            }
        }
    }
    // 4.
    Actor* owner = m_owner;
    if (swallow) {
        // Marked before the event goes out, so a handler that comes back to this entry finds it
        // finished.
        entry.m_done = 1;
        if (retire)
            retireActor(actor);
        else if (disable)
            actor->disable();
        Bor_EventShooterSwallow swallowed;
        if (owner)
            swallowed.setSender(owner->getRef());
        actor->onEvent(&swallowed);
    } else {
        Bor_EventShooterVacuumReleased released;
        if (owner)
            released.setSender(owner->getRef());
        actor->onEvent(&released);
    }
}

// --- room ----------------------------------------------------------------------------

void VacuumSkill::stackFreeSpace(const u32& units) {
    // 1.
    u32 need = units > freeUnits(false) ? units - freeUnits(false) : 0;
    if (need == 0)
        return;
    // 2.
    const bool oldestFirst = m_template && m_template->m_replaceOldest;
    while (need > 0 && m_stack.size()) {
        const u32 index = oldestFirst ? 0 : m_stack.size() - 1;
        const StackEntry entry = m_stack[index];
        m_usedUnits -= entry.m_size;
        need = need > entry.m_size ? need - entry.m_size : 0;
        m_stack.removeAt(index);
        // The last entry naming a slot takes its actor with it, whatever
        // its kind: a kind-1 actor left parked would hold its slot forever.
        if (entry.m_slot < HeldSlotCount && !slotNamedByStack(entry.m_slot))
            retireSlot(entry.m_slot);
    }
}

// Unlike stackFreeSpace, this retires the slot even if other entries still name it. Callers that
// pass retire therefore have to remove all entries sharing the slot, as reset does for the whole
// stack and dropSameId for siblings with the same id.
void VacuumSkill::stackRemoveAt(const u32& index, int retire) {
    if (index >= m_stack.size())
        return;
    const StackEntry entry = m_stack[index];
    m_usedUnits -= entry.m_size;
    m_stack.removeAt(index);
    if (retire && entry.m_slot < HeldSlotCount)
        retireSlot(entry.m_slot);
}

// Lets go of the parked actor without disabling or destroying it, and leaves entries that name the
// slot in the stack.
void VacuumSkill::removeSpecificProjectileAt(const u32& slot) {
    if (slot < HeldSlotCount)
        m_held[slot] = ActorRef();
}

// --- shooting --------------------------------------------------------------------------

Actor* VacuumSkill::Shoot(const Vec3d& pos, const Vec2d& dir) {
    // 1.
    if (!m_stack.size())
        return nullptr;
    const StackEntry entry = m_stack[m_stack.size() - 1];
    m_stack.pop_back();
    m_usedUnits -= entry.m_size;
    // 2.
    if (entry.m_kind == 0) {
        if (entry.m_slot >= HeldSlotCount)
            return nullptr;
        Actor* actor = m_held[entry.m_slot].getActor();
        // Emptying the slot hands the actor over: from here on it is not moved, retired or
        // reported as vacuumed. Enabling and launching it is up to the caller.
        m_held[entry.m_slot] = ActorRef();
        return actor;
    }
    // 3.
    if (entry.m_slot >= HeldSlotCount)
        return nullptr;
    Actor* swallowed = m_held[entry.m_slot].getActor();
    if (!swallowed)
        return nullptr;
    Actor* spawned = nullptr;
    // The generator belongs to the parked actor, so the projectile has to be spawned before the
    // slot may be retired.
    if (Bor_ShooterActorParameterComponent* param = getActorShooterActorParamComponent(swallowed)) {
        SpawneeGenerator& generator = param->getProjectileSpawn();
        if (generator.isValid())
            spawned = generator.getSpawnee(spawnScene(), pos, 0.f);
    }
    // The fired entry is already off the stack, so this finds only its siblings. Of three entries
    // sharing a slot, the first two shots leave the actor parked and the third retires it.
    if (!slotNamedByStack(entry.m_slot))
        retireSlot(entry.m_slot);
    if (spawned) {
        EventSetDirection direction;
        if (m_owner)
            direction.setSender(m_owner->getRef());
        direction.setDirection(dir);
        spawned->onEvent(&direction);
        spawned->enable();
    }
    // Null even after a projectile was launched: the result only says that the caller has nothing
    // to launch itself.
    return nullptr;
}

// --- held actors -------------------------------------------------------------------------

void VacuumSkill::updateSpecificProjectiles(const Vec3d& pos) {
    for (u32 slot = 0; slot < HeldSlotCount; ++slot) {
        if (!m_held[slot].isValid())
            continue;
        if (Actor* actor = m_held[slot].getActor()) {
            actor->setPos(pos);
            continue;
        }
        for (u32 i = 0; i < m_stack.size(); ++i)
            if (m_stack[i].m_kind == 0 && m_stack[i].m_slot == slot) {
                // A kind 0 actor is named by a single entry, so the search stops at the first
                // match. Its units are given back along with the entry.
                m_usedUnits -= m_stack[i].m_size;
                m_stack.removeAt(i);
                break;
            }
        m_held[slot] = ActorRef();
    }
}

// --- queries ---------------------------------------------------------------------------------

bool VacuumSkill::isFull(int exact) const {
    const u32 capacity = m_template ? m_template->m_stackCapacity : 0;
    const u32 threshold = m_template ? m_template->m_fullThreshold : 0;
    // Without a template both limits are 0, so even an empty stack reads as full.
    return exact ? m_usedUnits == capacity : m_usedUnits >= threshold;
}

Vec2d VacuumSkill::getVacuumDirectionAndPos(Vec2d& pos) const {
    pos = m_owner ? m_owner->get2DPos() : Vec2d(0.f, 0.f);
    if (m_outlinePointCount != 4 || !m_owner)
        return Vec2d(0.f, 0.f);
    const Vec2d* p = m_outlinePoints;
    const f32 angle = m_owner->getAngle();
    // Points 0 and 3 form the mouth edge, and its middle is turned from local to world space
    // around the owner.
    pos = pos + rotate((p[0] + p[3]) * 0.5f, angle);
    // Averages the two long sides, 0 to 1 and 3 to 2. For (0, -1), (4, -2), (4, 2), (0, 1) the
    // sides are (4, -1) and (4, 1), which gives (4, 0) and, normalised, (1, 0).
    Vec2d dir = ((p[1] - p[0]) + (p[2] - p[3])) * 0.5f;
    const f32 sq = dir.x * dir.x + dir.y * dir.y;
    // A near-zero direction is left as it is, which avoids dividing by a length of 0.
    if (sq > 1e-10f) {
        const f32 len = std::sqrt(sq);
        dir = Vec2d(dir.x / len, dir.y / len);
    }
    return rotate(dir, angle);
}

Bor_ShooterActorParameterComponent* VacuumSkill::getActorShooterActorParamComponent(Actor* actor) {
    return actor ? actor->GetComponent<Bor_ShooterActorParameterComponent>() : nullptr;
}

// Null for a null actor or one without the parameter component; both addVacuumedActor and
// processSwallowed then treat the actor as one unit.
const Bor_ShooterActorParameter_StackData* VacuumSkill::getActorStackData(Actor* actor) {
    Bor_ShooterActorParameterComponent* param = getActorShooterActorParamComponent(actor);
    return param ? param->getStackData() : nullptr;
}

} // namespace ZOK
