/*
 * Sorts registered level actors into swarm zones by where they stand. Registration just stores a
 * reference; the matching is left to update, so an actor need not overlap a region when it
 * registers. Generators and spawners move between an orphan list and a zone, whereas repellers
 * stay in one master list from which the zones' own lists are rebuilt each frame. The steps of
 * update depend on their order: zones are settled first, then the actors that join them, and the
 * zones' own update comes last.
 */
#include "game/manager/Bor_BlackSwarmZoneManager.h"

#include "core/math/AABB.h"
#include "engine/physics/PolyLine.h"
#include "engine/world/DepthRange.h"
#include "game/manager/Bor_GameIds.h"
#include "gameplay/ai/AIUtils.h"

namespace ZOK {

namespace {

// Shifts a box given relative to its owner to the owner's place: (-1, -1)..(1, 2) at (10, 5)
// becomes (9, 4)..(11, 7). Rotation and scale are not applied here.
AABB managerPlacedBox(const AABB& relative, const Vec2d& at) {
    return AABB(relative.getMin() + at, relative.getMax() + at);
}

// The "swarm_region" region under the actor, in its depth range.
PolyLine* swarmRegionAt(const Actor& actor) {
    return AIUtils::getPolylineRegion(DepthRange(actor.getPos().z), GameIds::SwarmRegion, actor.get2DPos());
}

void removeSwarmActor(SafeArray<ActorRef, 8, MemoryId::mId_Gameplay>& list, ActorRef ref) {
    const i32 at = list.find(ref);
    if (at >= 0)
        list.removeAtUnordered(u32(at));
}

} // namespace

Bor_BlackSwarmZoneManager::Bor_BlackSwarmZoneManager() {
    m_zones.reserve(4);
    m_orphanGenerators.reserve(4);
    m_repellers.reserve(16);
}

void Bor_BlackSwarmZoneManager::registerSwarmGenerator(ActorRef generator) { m_orphanGenerators.push_back(generator); }

void Bor_BlackSwarmZoneManager::unregisterSwarmGenerator(ActorRef generator) {
    if (m_orphanGenerators.find(generator) >= 0) {
        removeSwarmActor(m_orphanGenerators, generator);
        return;
    }
    for (auto it = m_zones.begin(); it != m_zones.end(); ++it)
        if (it->getGenerator() == generator) {
            // The erase invalidates the iterator, so the search must end here.
            m_zones.erase(it);
            return;
        }
}

void Bor_BlackSwarmZoneManager::registerSwarmRepeller(ActorRef repeller) { m_repellers.push_back(repeller); }

void Bor_BlackSwarmZoneManager::unregisterSwarmRepeller(ActorRef repeller) { removeSwarmActor(m_repellers, repeller); }

void Bor_BlackSwarmZoneManager::registerSwarmSpawner(ActorRef spawner) { m_orphanSpawners.push_back(spawner); }

void Bor_BlackSwarmZoneManager::unregisterSwarmSpawner(ActorRef spawner) {
    if (m_orphanSpawners.find(spawner) >= 0) {
        removeSwarmActor(m_orphanSpawners, spawner);
        return;
    }
    for (Bor_BlackSwarmZone& zone : m_zones)
        zone.removeSpawner(spawner);
}

void Bor_BlackSwarmZoneManager::update(f32 dt) {
    // The index stays put after an erase because the next zone slides into the slot: with A, B, C
    // and B erased at 1, C is now at 1 and is looked at next.
    for (u32 i = 0; i < m_zones.size();) {
        updateZonePolyline(m_zones[i]);
        if (m_zones[i].zoneIsValid()) {
            ++i;
            continue;
        }
        // Must come before the erase, as it reads the generator and the spawners out of the zone.
        destroyZone(m_zones[i]);
        m_zones.erase(m_zones.begin() + i);
    }
    // Generators go before spawners and repellers so that a zone made in this frame has both
    // before its first update.
    updateOrphansGenerators();
    updateOrphansSpawners();
    updateRepellersBelonging();
    for (Bor_BlackSwarmZone& zone : m_zones)
        zone.update(dt);
}

void Bor_BlackSwarmZoneManager::updateZonePolyline(Bor_BlackSwarmZone& zone) {
    // A generator that no longer resolves clears the region as well, so its zone is dissolved and
    // updateOrphansGenerators drops the dead reference in the same frame.
    Actor* generator = zone.getGenerator().getActor();
    PolyLine* region = generator ? swarmRegionAt(*generator) : nullptr;
    zone.setPolyLine(region ? region->getRef() : ObjectRef());
}

void Bor_BlackSwarmZoneManager::destroyZone(Bor_BlackSwarmZone& zone) {
    m_orphanGenerators.push_back(zone.getGenerator());
    for (u32 i = 0; i < zone.getSpawners().size(); ++i)
        m_orphanSpawners.push_back(zone.getSpawners()[i]);
}

void Bor_BlackSwarmZoneManager::updateOrphansGenerators() {
    for (u32 i = 0; i < m_orphanGenerators.size();) {
        Actor* generator = m_orphanGenerators[i].getActor();
        if (!generator) {
            m_orphanGenerators.removeAt(i);
            continue;
        }
        PolyLine* region = swarmRegionAt(*generator);
        if (!region) {
            ++i;
            continue;
        }
        // The zone takes its reference from slot i, so the removal has to follow. Regions already
        // in use are not excluded: two generators in one region get a zone each.
        m_zones.emplace_back(m_orphanGenerators[i], region->getRef());
        m_orphanGenerators.removeAt(i);
    }
}

void Bor_BlackSwarmZoneManager::updateOrphansSpawners() {
    for (u32 i = 0; i < m_orphanSpawners.size();) {
        Actor* spawner = m_orphanSpawners[i].isValid() ? m_orphanSpawners[i].getActor() : nullptr;
        if (!spawner) {
            m_orphanSpawners.removeAt(i);
            continue;
        }
        Bor_BlackSwarmZone* home = nullptr;
        for (Bor_BlackSwarmZone& zone : m_zones) {
            PolyLine* region = zone.getRegion();
            if (region && region->isPointInside(spawner->get2DPos())) {
                home = &zone;
                break;
            }
        }
        if (!home) {
            ++i;
            continue;
        }
        home->addSpawner(m_orphanSpawners[i]);
        m_orphanSpawners.removeAt(i);
    }
}

void Bor_BlackSwarmZoneManager::updateRepellersBelonging() {
    for (Bor_BlackSwarmZone& zone : m_zones)
        zone.clearRepellers();
    for (u32 i = 0; i < m_repellers.size(); ++i)
        findRepellerSwarmZone(m_repellers[i]);
}

// Compares boxes, not the outline of the polyline, so a repeller in a notch of the region still
// counts. There is no break as for spawners, because one repeller may act on several zones. One
// that does not resolve is skipped but stays registered.
void Bor_BlackSwarmZoneManager::findRepellerSwarmZone(ActorRef repeller) {
    Actor* actor = repeller.getActor();
    if (!actor)
        return;
    const AABB box = managerPlacedBox(actor->getRelativeAABB(), actor->get2DPos());
    for (Bor_BlackSwarmZone& zone : m_zones) {
        const PolyLine* region = zone.getRegion();
        if (region && box.checkOverlap(managerPlacedBox(region->getRelativeAABB(), region->getPos())))
            zone.registerRepeller(repeller);
    }
}

} // namespace ZOK
