/*
 * Turns a weighted table of drop slots into a repeating timeline and takes collectibles from a
 * player as a clock passes along it. Loading the actor declares the drop actor and builds the
 * slots; updateDeathDropGlet then advances the clock, picks the slot it crossed, calls
 * deathSpawnGlet and lowers the player's level score. The slots are owned here but point into the
 * template's list, so that list must stay in place while they exist. updateDeathDropGlet does not
 * test whether the hero is dead; that is left to its caller.
 */
#include "game/player/Bor_BasicPlayerControllerComponent.h"

#include <cmath>

#include "core/Assert.h"
#include "core/object/IRTTIObject.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/managers/WorldManager.h"
#include "engine/world/World.h"
#include "game/events/Bor_LevelObjectEvents.h"
#include "game/manager/Bor_GameManager.h"

namespace ZOK {

// --- template ----------------------------------------------------------------

void DeathDropEntry::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    // If the group does not open, the entry keeps the values it had.
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        SerializeImpl(serializer, flags);
        serializer->CloseObjectGroup();
    }
}

void DeathDropEntry::SerializeImpl(CSerializerObject* serializer, ESerializeFlags) {
    serializer->Serialize(nullptr, m_weight);
    serializer->Serialize(nullptr, m_angle);
    serializer->Serialize(nullptr, m_distance);
}

void Bor_BasicPlayerControllerComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    PlayerControllerComponent_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_deathDrops, flags);
    serializer->Serialize(nullptr, m_deathDropActorPath);
}

ActorComponent* Bor_BasicPlayerControllerComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_BasicPlayerControllerComponent();
}

// --- component ---------------------------------------------------------------

Bor_BasicPlayerControllerComponent::Bor_BasicPlayerControllerComponent()
    : m_dropSpawner(), m_dropTimer(0.f), m_dropCycle(0.f), m_dropSlots() {}

// The array holds plain pointers, so the records have to be deleted before its capacity is cut to
// zero.
Bor_BasicPlayerControllerComponent::~Bor_BasicPlayerControllerComponent() {
    destroyDeathDropGlet();
    m_dropSlots.setCapacity(0);
}

const Bor_BasicPlayerControllerComponent_Template* Bor_BasicPlayerControllerComponent::getBasicTemplate() const {
    return DynamicCast<Bor_BasicPlayerControllerComponent_Template>(m_template);
}

void Bor_BasicPlayerControllerComponent::onActorLoaded(Pickable::HotReloadType hotReload) {
    PlayerControllerComponent::onActorLoaded(hotReload);
    initializeDeathDropGlet();
    if (m_actor) {
        if (AnimLightComponent* anim = m_actor->GetComponent<AnimLightComponent>())
            anim->setUpdateAllBones(1);
    }
}

void Bor_BasicPlayerControllerComponent::initializeDeathDropGlet() {
    const Bor_BasicPlayerControllerComponent_Template* tpl = getBasicTemplate();
    if (!tpl)
        return;
    if (!tpl->m_deathDropActorPath.isEmpty() && m_actor) {
        Spawner* spawner = Spawner::instance();
        if (!spawner)
            spawner = Spawner::create();
        if (spawner)
            spawner->declareNeedsSpawnee(m_actor, &m_dropSpawner, tpl->m_deathDropActorPath);
    }
    // Slots built by an earlier load are kept, together with the cycle length; building again
    // would append duplicates.
    if (!m_dropSlots.empty())
        return;
    m_dropCycle = 0.f;
    // Thresholds are running totals: weights 1, 2 and 1 give thresholds 1, 3 and 4 and a cycle of
    // 4. The entry is taken by reference because the slot stores its address.
    for (const DeathDropEntry& entry : tpl->m_deathDrops) {
        m_dropCycle += entry.m_weight;
        GletDrop* slot = new (MemoryId::mId_Gameplay) GletDrop();
        slot->m_entry = &entry;
        slot->m_threshold = m_dropCycle;
        slot->m_launchDir = Vec2d(std::cos(entry.m_angle.ToRadians()), std::sin(entry.m_angle.ToRadians()));
        m_dropSlots.push_back(slot);
    }
}

void Bor_BasicPlayerControllerComponent::destroyDeathDropGlet() {
    for (GletDrop* slot : m_dropSlots)
        delete slot;
    m_dropSlots.clear();
}

f32 Bor_BasicPlayerControllerComponent::dropPhase(f32 clock, f32 w) {
    // A cycle of no length (no slots, or weights summing to 0 or less) has
    // no phase: it would divide by zero.
    if (!(w > 0.f))
        return 0.f;
    // Rounding down also brings a negative clock into the cycle: with w = 4, a clock of 9.5 gives
    // 1.5 and a clock of -1 gives 3. A result that rounding puts on or past either end counts as
    // 0.
    const f32 p = clock - w * std::floor(clock / w);
    return (p <= 0.f || p >= w) ? 0.f : p;
}

void Bor_BasicPlayerControllerComponent::updateDeathDropGlet(f32 dt) {
    Bor_GameManager* manager = Bor_GameManager::get();
    ZOK_ASSERT_MSG(manager, "the game's hook object makes the game manager");
    const u32 player = getPlayerIndex();
    if (!manager)
        return;
    const u32 held = manager->getPlayerLevelScore(player);
    // With nothing left to lose the clock is not advanced, so the cycle resumes from the same
    // place once the player holds something again.
    if (held == 0)
        return;
    const f32 w = m_dropCycle;
    const f32 p0 = dropPhase(m_dropTimer, w);
    m_dropTimer += dt;
    if (!(w > 0.f))
        return; // such a cycle drops nothing
    f32 p1 = dropPhase(m_dropTimer, w);
    // A smaller phase means the clock has wrapped, so the span is closed at the cycle's end and
    // the last slot can still be hit. With a cycle of 4, going from 3.8 to 4.3 gives phases 3.8
    // and 0.3, and the span becomes 3.8 to 4.
    if (p1 < p0)
        p1 = w;
    for (GletDrop* slot : m_dropSlots) {
        // The lower end is excluded and the upper end included, so a threshold the clock lands on
        // exactly is hit in this call and not again in the next.
        if (slot->m_threshold > p0 && slot->m_threshold <= p1) {
            deathSpawnGlet(slot);
            // held is at least 1 here because of the early return above, so the subtraction cannot
            // wrap around.
            manager->setPlayerLevelScore(player, held - 1);
            return;
        }
    }
}

void Bor_BasicPlayerControllerComponent::deathSpawnGlet(const GletDrop* slot) {
    if (!slot || !m_actor)
        return;
    const Vec3d& pos = m_actor->getPos();
    // The direction is a unit vector, so m_distance is the real distance from the hero: direction
    // (0, 1) and distance 2 put a drop for a hero at (5, 3) at (5, 5), at the same depth.
    const Vec2d offset = slot->m_launchDir * slot->m_entry->m_distance;
    const Vec3d at(pos.x + offset.x, pos.y + offset.y, pos.z);
    if (!m_dropSpawner.isValid())
        return;
    WorldManager* worlds = WorldManager::instance();
    ZOK_ASSERT_MSG(worlds, "the singletons record makes the world manager");
    World* world = worlds ? worlds->getCurrentWorldPtr() : nullptr;
    Scene* root = world ? world->getRootScene() : nullptr;
    if (!root)
        return;
    // Spawned into the current world's root scene, not looked up through the hero's own scene.
    Actor* spawned = m_dropSpawner.getSpawnee(root, at, 0.f);
    if (!spawned)
        return;
    Bor_EventChildLaunch launch;
    launch.setSender(m_actor->getRef());
    // The origin sent is the hero's position, not the spawn point, so the two together give the
    // direction away from him.
    launch.m_launchOrigin = pos;
    spawned->onEvent(&launch);
}

} // namespace ZOK
