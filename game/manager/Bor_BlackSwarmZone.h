#pragma once
// One dark swarm bound to its region and to the level objects that act on
// it, and where the swarm hurts the players. The region is a closed
// polyline the swarm stays in; spawners inside it feed the swarm; repellers
// whose box touches it make safe circles. A player inside the region,
// outside every safe circle and in a grid cell that holds particles is hit
// after the swarm's hit delay (punched, punched up, or bounced to the
// repeller that last protected him when he has the swarm power-up), then
// gets a protection of his own that follows him until its cycles run out.
// Players near the region are the swarm's targets.
//
// The zone manager owns the zones by value and updates each once a frame.
// A zone moves but is not copied: the protections it spawned belong to one
// zone, which destroys them with itself. Main thread only.
#include "core/container/SafeArray.h"
#include "core/id/ObjectRef.h"
#include "core/math/Vec2d.h"
#include "engine/actors/Actor.h"

namespace ZOK {

class Bor_BlackSwarmComponent;
class PolyLine;

class Bor_BlackSwarmZone {
public:
    struct PlayerZoneData {
        ActorRef player;
        ActorRef bounceRepeller; // a full repeller that protected him: the bounce's target
        ActorRef protection;     // his own protection actor, none without
        f32 hitTimer = 0.f;      // seconds exposed; -1 right after a hit
        bool valid = false;      // found inside the region this frame
    };
    using ActorList = SafeArray<ActorRef, 8, MemoryId::mId_Gameplay>;
    using ActorPointerList = SafeArray<Actor*, 8, MemoryId::mId_Gameplay>;
    using DataList = SafeArray<PlayerZoneData, 8, MemoryId::mId_Gameplay>;

    // Takes the generator's swarm component and gives it the polyline.
    Bor_BlackSwarmZone(ActorRef generator, ObjectRef polyline);
    Bor_BlackSwarmZone(Bor_BlackSwarmZone&& other) noexcept;
    Bor_BlackSwarmZone& operator=(Bor_BlackSwarmZone&& other) noexcept;
    Bor_BlackSwarmZone(const Bor_BlackSwarmZone&) = delete;
    Bor_BlackSwarmZone& operator=(const Bor_BlackSwarmZone&) = delete;
    // Destroys every player's protection.
    ~Bor_BlackSwarmZone();

    // A different reference goes to the swarm as its container.
    void setPolyLine(ObjectRef polyline);
    bool zoneIsValid() const;

    void registerRepeller(ActorRef repeller) { m_repellers.push_back(repeller); }
    void clearRepellers() { m_repellers.clear(); }
    void addSpawner(ActorRef spawner) { m_spawners.push_back(spawner); }
    // Moves the last entry into its place; one not listed is ignored.
    void removeSpawner(ActorRef spawner);

    // detectPCs, checkPCPaf, then the swarm's targets, repellers and
    // spawners.
    void update(f32 dt);

    PlayerZoneData* getPlayerZoneData(ActorRef player);
    bool isPlayerInDanger(ActorRef player) const;
    // True inside a repeller's circle (those are put in out) or in a cell
    // without particles; a cell outside the grid counts as empty.
    bool isPositionProtected(const Vec2d& p, ActorPointerList& out) const;

    void sendBounce(Actor* player, ActorRef repeller) const;
    void sendStim(const Vec2d& p, i32 hitType, const Vec2d& direction) const;

    void detectPCs();
    void checkPCPaf(f32 dt);
    void clearPlayerZoneDataValidFlag();
    void cleanPlayerZoneData();
    void createPlayerProtection(PlayerZoneData& data, const Vec2d& p);
    void updatePlayerProtection(PlayerZoneData& data, const Vec2d& p);
    void destroyPlayerProtection(PlayerZoneData& data);

    ActorRef getGenerator() const { return m_generator; }
    Bor_BlackSwarmComponent* getSwarm() const { return m_swarm; }
    ObjectRef getPolyLine() const { return m_polyline; }
    // The region's polyline when it resolves.
    PolyLine* getRegion() const;
    const ActorList& getSpawners() const { return m_spawners; }
    const ActorList& getRepellers() const { return m_repellers; }
    const ActorList& getDetectedPlayers() const { return m_detectedPlayers; }
    const DataList& getPlayerData() const { return m_playerData; }

private:
    void updateSwarmComponentTargets();
    void updateSwarmComponentRepellers();
    void updateSwarmComponentSpawners();
    void destroyAllProtections();

    ActorRef m_generator;
    Bor_BlackSwarmComponent* m_swarm = nullptr;
    ObjectRef m_polyline;
    ActorList m_spawners;
    ActorList m_repellers;
    ActorList m_detectedPlayers;
    DataList m_playerData;
    // Scratch for the protecting repellers of one position: kept between
    // frames so that a warm frame allocates nothing.
    ActorPointerList m_protecting;
    // The same for the players of the region's depth.
    SafeArray<Actor*> m_players;
};

} // namespace ZOK
