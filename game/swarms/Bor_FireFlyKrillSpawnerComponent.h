#pragma once
// Where the firefly krill flocks of dark water come from. A spawner keeps
// one flock waiting at its position; when a live player without a flock
// swims within range (strictly) and no sequence holds him, the waiting flock
// is handed to him and the next update spawns another. No flock is handed
// out while the game manager plays its page change. Active spawners are
// listed class-wide (activation order; a removal moves the last one into the
// gap): near one of them a flock's particles are born and its life clock
// runs back.
//
// Template record (positional): krill template path, detection range. No
// instance data; nothing in checkpoints. Main thread only.
#include "core/container/SafeArray.h"
#include "core/file/Path.h"
#include "core/math/Vec2d.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/Spawner.h"
#include "engine/actors/TemplateActorComponent.h"

namespace ZOK {

class Bor_FireFlyKrillSpawnerComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_FireFlyKrillSpawnerComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_FireFlyKrillSpawnerComponent_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    Path m_krillPath;
    f32 m_detectionRange = 10.f;
};

class Bor_FireFlyKrillSpawnerComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_FireFlyKrillSpawnerComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_FireFlyKrillSpawnerComponent, MemoryId::mId_Factory)

public:
    // Leaves the registry.
    ~Bor_FireFlyKrillSpawnerComponent() override;

    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    // Declares the krill template to the engine's spawner.
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onBecomeActive() override;
    void onBecomeInactive() override;
    void onActorClearComponents() override;
    // A waiting flock spawned when there is none, then the hand-over.
    void Update(f32 dt) override;
    // The hand-over to the live players.
    void updateDetection();
    // Nothing while the game manager plays its page change; else the
    // waiting flock to the first of the players (in their order) who is
    // strictly within range, has no flock and is in no sequence.
    void handOver(const SafeArray<Actor*>& players);

    // The first listed spawner (whose actor still exists) strictly within
    // radius of pos: its position in outPos, true.
    static bool getSpawnerInRange(const Vec2d& pos, f32 radius, Vec2d& outPos);
    static const SafeArray<ActorRef>& getSpawners() { return ms_spawners; }

    // --- for the tests and the report ---
    ActorRef getWaitingKrill() const { return m_waitingKrill; }
    void setWaitingKrill(ActorRef krill) { m_waitingKrill = krill; }
    bool isRegistered() const { return m_registered; }
    u32 getHandOverCount() const { return m_handOvers; }

private:
    const Bor_FireFlyKrillSpawnerComponent_Template* tpl() const;
    void registerSpawner();
    void unregisterSpawner();

    static SafeArray<ActorRef> ms_spawners;

    SpawneeGenerator m_spawneeGenerator;
    ActorRef m_waitingKrill;
    bool m_registered = false;
    ActorRef m_selfRef; // as registered: the actor may be gone when it leaves
    u32 m_handOvers = 0;
    SafeArray<Actor*> m_players; // this frame's live players
};

} // namespace ZOK
