/*
 * Runs one swarm's region: finds the players near it, hurts those who stay unprotected inside it,
 * and feeds the swarm its targets, repellers and spawners. Each update first lists nearby players
 * by box, then tests them exactly against the polyline and keeps a record for each one inside,
 * holding a hit timer and a spawned protection. The swarm's inputs are then rebuilt from those
 * results. The zone alone tracks the protections it spawned, so dropping a record must also
 * request the destruction of its protection.
 */
#include "game/manager/Bor_BlackSwarmZone.h"

#include <cmath>
#include <utility>

#include "core/math/AABB.h"
#include "engine/display/PhysComponent.h"
#include "engine/physics/PhysShapes.h"
#include "engine/physics/PolyLine.h"
#include "engine/world/DepthRange.h"
#include "game/events/Bor_GameplayStims.h"
#include "game/events/Bor_PlayerEvents.h"
#include "game/manager/Bor_GameIds.h"
#include "game/manager/Bor_GameManager.h"
#include "game/manager/Bor_PowerUpManager.h"
#include "game/swarms/Bor_BlackSwarmComponent.h"
#include "game/swarms/Bor_BlackSwarmRepellerAIComponent.h"
#include "game/swarms/Bor_BlackSwarmSpawnerComponent.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/StimsManager.h"
#include "gameplay/gameflow/Player.h"

namespace ZOK {

namespace {

// The box of a pickable: its relative box moved to its position.
AABB zonePlacedBox(const AABB& relative, const Vec2d& at) {
    return AABB(relative.getMin() + at, relative.getMax() + at);
}

// A repeller's safe radius: its current radius plus its template's margin
// while it is open, else 0.
f32 repellerSafeRadius(const Bor_BlackSwarmRepellerAIComponent& repeller) {
    // A current radius of 3 with a margin of 1 gives 4, while a radius of 0 gives 0, so the margin
    // never protects by itself.
    const f32 current = repeller.getCurrentRadius();
    return current > 0.f ? current + repeller.getRadiusMargin() : 0.f;
}

Bor_BlackSwarmRepellerAIComponent* zoneRepellerOf(const ActorRef& ref) {
    Actor* actor = ref.getActor();
    return actor ? actor->GetComponent<Bor_BlackSwarmRepellerAIComponent>() : nullptr;
}

} // namespace

// The swarm component is looked up only here and stays null when the generator has no actor or no
// such component; the other methods test for that.
Bor_BlackSwarmZone::Bor_BlackSwarmZone(ActorRef generator, ObjectRef polyline)
    : m_generator(generator), m_polyline(polyline) {
    Actor* actor = generator.getActor();
    m_swarm = actor ? actor->GetComponent<Bor_BlackSwarmComponent>() : nullptr;
    if (m_swarm)
        m_swarm->setContainerPolyline(polyline);
}

Bor_BlackSwarmZone::Bor_BlackSwarmZone(Bor_BlackSwarmZone&& other) noexcept
    : m_generator(other.m_generator), m_swarm(other.m_swarm), m_polyline(other.m_polyline),
      m_spawners(other.m_spawners), m_repellers(other.m_repellers), m_detectedPlayers(other.m_detectedPlayers),
      m_playerData(other.m_playerData), m_players() {
    // The protections now belong to this zone alone.
    other.m_playerData.clear();
}

Bor_BlackSwarmZone& Bor_BlackSwarmZone::operator=(Bor_BlackSwarmZone&& other) noexcept {
    // Without this test, self-assignment would destroy the zone's own protections and clear its
    // records.
    if (this == &other)
        return *this;
    // Must come before the records are overwritten, or the old protections would stay in the world
    // with no zone holding their refs.
    destroyAllProtections();
    m_generator = other.m_generator;
    m_swarm = other.m_swarm;
    m_polyline = other.m_polyline;
    m_spawners = other.m_spawners;
    m_repellers = other.m_repellers;
    m_detectedPlayers = other.m_detectedPlayers;
    m_playerData = other.m_playerData;
    other.m_playerData.clear();
    return *this;
}

Bor_BlackSwarmZone::~Bor_BlackSwarmZone() { destroyAllProtections(); }

void Bor_BlackSwarmZone::destroyAllProtections() {
    for (PlayerZoneData& data : m_playerData)
        destroyPlayerProtection(data);
    m_playerData.clear();
}

void Bor_BlackSwarmZone::setPolyLine(ObjectRef polyline) {
    if (polyline == m_polyline)
        return;
    if (m_swarm)
        m_swarm->setContainerPolyline(polyline);
    m_polyline = polyline;
}

// Null when the ref is invalid or its object is not a PolyLine; callers then treat the zone as
// having no region.
PolyLine* Bor_BlackSwarmZone::getRegion() const {
    return m_polyline.isValid() ? DynamicCast<PolyLine>(m_polyline.getObject()) : nullptr;
}

bool Bor_BlackSwarmZone::zoneIsValid() const { return m_generator.getActor() && getRegion(); }

void Bor_BlackSwarmZone::removeSpawner(ActorRef spawner) {
    const i32 at = m_spawners.find(spawner);
    if (at >= 0)
        m_spawners.removeAtUnordered(u32(at));
}

// The order matters: checkPCPaf walks the players detectPCs has just listed, and the targets
// depend on the records checkPCPaf has just refreshed.
void Bor_BlackSwarmZone::update(f32 dt) {
    detectPCs();
    checkPCPaf(dt);
    updateSwarmComponentTargets();
    updateSwarmComponentRepellers();
    updateSwarmComponentSpawners();
}

void Bor_BlackSwarmZone::detectPCs() {
    m_detectedPlayers.clear();
    PolyLine* region = getRegion();
    if (!region)
        return;
    const AABB regionBox = zonePlacedBox(region->getRelativeAABB(), region->getPos());
    AIUtils::ActorList& players = m_players;
    players.clear();
    AIUtils::getPlayers(DepthRange(region->getDepth()), players);
    // The margin widens the player's box on all sides, so with 30 a player whose box ends 20 units
    // short of the region's box is still detected. This is only the coarse test; being inside the
    // outline is checked in checkPCPaf.
    const f32 margin = m_swarm ? m_swarm->getDetectionMargin() : 30.f;
    for (u32 i = 0; i < players.size(); ++i) {
        Actor* player = players[i];
        if (!player)
            continue;
        AABB box = zonePlacedBox(player->getRelativeAABB(), player->get2DPos());
        box = AABB(box.getMin() - Vec2d(margin, margin), box.getMax() + Vec2d(margin, margin));
        if (box.checkOverlap(regionBox))
            m_detectedPlayers.push_back(ActorRef(player));
    }
}

void Bor_BlackSwarmZone::clearPlayerZoneDataValidFlag() {
    for (PlayerZoneData& data : m_playerData)
        data.valid = false;
}

// Works as mark and sweep: all records are marked invalid, players found inside are marked valid
// again, and cleanPlayerZoneData removes the rest. Without a region the loop does not run, so
// every record and its protection goes.
void Bor_BlackSwarmZone::checkPCPaf(f32 dt) {
    clearPlayerZoneDataValidFlag();
    PolyLine* region = getRegion();
    const f32 hitDelay = m_swarm ? m_swarm->getHitDelay() : 0.2f;
    for (u32 i = 0; region && i < m_detectedPlayers.size(); ++i) {
        Actor* player = m_detectedPlayers[i].getActor();
        if (!player)
            continue;
        const Vec2d pos = player->get2DPos();
        if (!region->isPointInside(pos))
            continue;
        PlayerZoneData* data = getPlayerZoneData(m_detectedPlayers[i]);
        if (!data) {
            PlayerZoneData fresh;
            fresh.player = m_detectedPlayers[i];
            if (!m_playerData.push_back(fresh))
                continue;
            // Points into the list, so it holds only until the list next changes; nothing below
            // adds or removes records before this pass of the loop ends.
            data = &m_playerData.back();
        }
        data->valid = true;
        if (!isPositionProtected(pos, m_protecting)) {
            // The timer gathers unprotected time, and the hit comes on the first update that finds
            // it at or above the delay. With a delay of 0.2 and dt 0.05, about four updates count
            // up from 0 before the next one hits.
            if (data->hitTimer < hitDelay) {
                data->hitTimer += dt;
            } else {
                bool hasPowerUp = false;
                if (Bor_GameManager* game = Bor_GameManager::get())
                    if (const Player* record = game->getPlayerFromActor(player->getRef()))
                        hasPowerUp =
                            game->getPowerUpManager().isEnabled(GameIds::SwarmPowerUp, record->getIndex()) != 0;
                // With the power-up the player is bounced towards the repeller remembered from the
                // last protected update, or gets a stim with direction (0, 1) if there is none.
                // Without it the stim has no direction.
                if (hasPowerUp) {
                    if (data->bounceRepeller.isValid())
                        sendBounce(player, data->bounceRepeller);
                    else
                        sendStim(pos, 4, Vec2d(0.f, 1.f));
                } else {
                    sendStim(pos, 4, Vec2d(0.f, 0.f));
                }
                // Starting below zero lengthens the wait for the next hit: with a delay of 0.2,
                // about 1.2 s of unprotected time must pass.
                data->hitTimer = -1.f;
                createPlayerProtection(*data, pos);
            }
        } else {
            // Protection resets the timer even from -1, so after leaving cover the player has just
            // the plain delay again.
            data->hitTimer = 0.f;
            data->bounceRepeller = ActorRef();
            // The list can be empty here, because a position over an empty cell also counts as
            // protected; the zone's own protection is then kept. When several repellers qualify
            // for the bounce, the last one wins.
            for (u32 k = 0; k < m_protecting.size(); ++k) {
                Actor* repellerActor = m_protecting[k];
                const Bor_BlackSwarmRepellerAIComponent* repeller =
                    repellerActor->GetComponent<Bor_BlackSwarmRepellerAIComponent>();
                if (repeller && repeller->getState() == Bor_BlackSwarmRepellerAIComponent::State_Full &&
                    (repeller->getFlag() || repeller->getDuration() < 0.f))
                    data->bounceRepeller = ActorRef(repellerActor);
                // Another repeller covers the player, so the spawned protection is no longer
                // needed. Repeated calls in this loop find an empty ref and do nothing more.
                if (ActorRef(repellerActor) != data->protection)
                    destroyPlayerProtection(*data);
            }
        }
        // Runs after both branches, so a protection created a moment ago is placed in the same
        // update.
        updatePlayerProtection(*data, pos);
    }
    cleanPlayerZoneData();
}

void Bor_BlackSwarmZone::cleanPlayerZoneData() {
    for (u32 i = 0; i < m_playerData.size();) {
        if (m_playerData[i].valid) {
            ++i;
            continue;
        }
        // The index is not advanced after a removal, because the next record has moved into this
        // slot.
        destroyPlayerProtection(m_playerData[i]);
        m_playerData.removeAt(i);
    }
}

Bor_BlackSwarmZone::PlayerZoneData* Bor_BlackSwarmZone::getPlayerZoneData(ActorRef player) {
    for (PlayerZoneData& data : m_playerData)
        if (data.player == player)
            return &data;
    return nullptr;
}

// True for any player with a record, so one standing inside the region under a repeller counts
// too.
bool Bor_BlackSwarmZone::isPlayerInDanger(ActorRef player) const {
    for (const PlayerZoneData& data : m_playerData)
        if (data.player == player)
            return true;
    return false;
}

// Fills out with the repellers covering p. The result can be true with out empty, when there is no
// swarm or the cell under p holds nothing, so callers must not take true to mean that a repeller
// was found.
bool Bor_BlackSwarmZone::isPositionProtected(const Vec2d& p, ActorPointerList& out) const {
    out.clear();
    for (u32 i = 0; i < m_repellers.size(); ++i) {
        Actor* actor = m_repellers[i].getActor();
        const Bor_BlackSwarmRepellerAIComponent* repeller =
            actor ? actor->GetComponent<Bor_BlackSwarmRepellerAIComponent>() : nullptr;
        if (!repeller)
            continue;
        const f32 r = repellerSafeRadius(*repeller);
        // Compares squares to avoid a root. The strict test means a closed repeller, with radius
        // 0, covers nothing, not even its own centre.
        if ((repeller->getCentre() - p).sqrnorm() < r * r)
            out.push_back(actor);
    }
    if (out.size() != 0)
        return true;
    if (!m_swarm)
        return true;
    // The grid is meant to cover the region; a point whose cell lies
    // outside it reads as an empty cell rather than outside the cells.
    // A point left of or below the origin is outside even where its cell
    // index truncates to 0.
    const Vec2d& origin = m_swarm->getGridOrigin();
    const f32 offX = (p.x - origin.x) * Bor_BlackSwarmComponent::GRID_CELL_SIZE_INV;
    const f32 offY = (p.y - origin.y) * Bor_BlackSwarmComponent::GRID_CELL_SIZE_INV;
    const u32 width = m_swarm->getGridWidth(), height = m_swarm->getGridHeight();
    // Written as negated comparisons so that a NaN offset also leaves here.
    if (!(offX >= 0.f) || !(offY >= 0.f))
        return true;
    // The range is tested on floats, since converting a value too large for u32 would be
    // undefined. In a grid 10 wide, column 3 of row 2 is cell 23, which is then scaled to a byte
    // offset.
    const f32 fx = std::trunc(offX), fy = std::trunc(offY);
    if (fx >= f32(width) || fy >= f32(height))
        return true;
    const u32 cell = (u32(fx) + width * u32(fy)) * Bor_BlackSwarmComponent::CellBytes;
    const auto& cells = m_swarm->getCells();
    if (cell + Bor_BlackSwarmComponent::CellCountByte >= cells.size())
        return true;
    // The count is read as a signed byte, so values from 128 up turn negative and read as empty.
    return i8(cells[cell + Bor_BlackSwarmComponent::CellCountByte]) <= 0;
}

void Bor_BlackSwarmZone::sendStim(const Vec2d& p, i32 hitType, const Vec2d& direction) const {
    // Static because the stim is given its address, which must outlive this call.
    static const PhysShapeCircle hitShape(0.25f);
    StimsManager* stims = StimsManager::instance();
    Actor* generator = m_generator.getActor();
    if (!stims || !generator)
        return;
    PunchStim* stim = stims->requestStim<PunchStim>(&hitShape);
    if (!stim)
        return;
    stim->setSender(generator->getRef());
    // Previous and current position are equal, so the stim describes a hit at one spot, not a
    // sweep.
    stim->setPrevPos(p);
    stim->setPos(p);
    stim->setAngle(0.f);
    stim->setDepth(generator->getPos().z);
    stim->setFaction(AIUtils::getFaction(generator));
    stim->setLevel(1);
    stim->m_receiveHitType = hitType;
    stim->setDirection(direction);
    stims->sendStim(stim);
}

void Bor_BlackSwarmZone::sendBounce(Actor* player, ActorRef repeller) const {
    if (!player)
        return;
    // The event lives on the stack, so its address is good only during the onEvent call.
    Bor_EventBounceToLayer bounce(0.f, 0.f, 2.f, repeller.getObjectRef(), Vec2d(0.f, 0.f), 1);
    player->onEvent(&bounce);
}

void Bor_BlackSwarmZone::createPlayerProtection(PlayerZoneData& data, const Vec2d& p) {
    // A record holds one protection at a time; while its ref is valid, another hit spawns none.
    if (m_swarm && !data.protection.isValid())
        data.protection = m_swarm->spawnPlayerProtection(p);
}

void Bor_BlackSwarmZone::updatePlayerProtection(PlayerZoneData& data, const Vec2d& p) {
    Actor* protection = data.protection.getActor();
    const Bor_BlackSwarmRepellerAIComponent* repeller =
        protection ? protection->GetComponent<Bor_BlackSwarmRepellerAIComponent>() : nullptr;
    if (!repeller)
        return;
    const i32 limit = repeller->getMaxCycleCount();
    // A negative limit means no end. With a limit of 2 the protection goes once the count reaches
    // 3.
    if (limit >= 0 && repeller->getCycleCount() > u32(limit)) {
        destroyPlayerProtection(data);
        return;
    }
    if (Actor* generator = m_generator.getActor())
        protection->setPos(Vec3d(p.x, p.y, generator->getPos().z));
}

void Bor_BlackSwarmZone::destroyPlayerProtection(PlayerZoneData& data) {
    if (Actor* protection = data.protection.getActor())
        protection->requestDestruction();
    // Clearing the ref makes a repeated call harmless and lets createPlayerProtection spawn again.
    data.protection = ActorRef();
}

void Bor_BlackSwarmZone::updateSwarmComponentTargets() {
    if (!m_swarm)
        return;
    m_swarm->getTargets().clear();
    const f32 lead = m_swarm->getTargetLeadTime();
    for (u32 i = 0; i < m_detectedPlayers.size(); ++i) {
        Actor* player = m_detectedPlayers[i].getActor();
        if (!player)
            continue;
        Vec2d target = player->get2DPos();
        // A player not yet inside is aimed at ahead of their movement: speed (4, 0) with a lead of
        // 0.5 moves the target 2 units along x. One already inside is targeted where they stand.
        if (!isPlayerInDanger(m_detectedPlayers[i]))
            if (const PhysComponent* phys = player->GetComponent<PhysComponent>())
                target += phys->getSpeed() * lead;
        m_swarm->getTargets().push_back(target);
    }
}

void Bor_BlackSwarmZone::updateSwarmComponentRepellers() {
    if (!m_swarm)
        return;
    // The list is rebuilt on each update, so moved centres and changed radii reach the swarm;
    // closed repellers are passed with radius 0.
    m_swarm->clearRepellers();
    for (u32 i = 0; i < m_repellers.size(); ++i)
        if (const Bor_BlackSwarmRepellerAIComponent* repeller = zoneRepellerOf(m_repellers[i]))
            m_swarm->addRepeller(repeller->getCentre(), repellerSafeRadius(*repeller));
}

void Bor_BlackSwarmZone::updateSwarmComponentSpawners() {
    if (!m_swarm)
        return;
    // Rebuilt in the same way; spawners whose actor or component is gone are skipped but stay
    // registered.
    m_swarm->clearSpawners();
    for (u32 i = 0; i < m_spawners.size(); ++i) {
        Actor* actor = m_spawners[i].getActor();
        const Bor_BlackSwarmSpawnerComponent* spawner =
            actor ? actor->GetComponent<Bor_BlackSwarmSpawnerComponent>() : nullptr;
        if (spawner)
            m_swarm->addSpawner(actor->get2DPos(), spawner->getSpawnRadius());
    }
}

} // namespace ZOK
