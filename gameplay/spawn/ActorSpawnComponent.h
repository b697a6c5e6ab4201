#pragma once
// Attached actors: for each template entry one actor is spawned when the
// owner first becomes active (or updates while not delayed), bound to the
// owner as a child and placed every frame at an offset from the owner,
// from a bone's start or end, or from a named point of an animation
// polyline, optionally taking the owner's angle, scale and flip. Used for
// weapons held by enemies and props hanging on bones; clear() destroys or
// releases them.
//
// ActorSpawnBank_Template is a separate table embedded in other templates:
// spawn identifier to actor path, a few integers and an optional event.
#include "core/container/Vector.h"
#include "core/file/Path.h"
#include "core/id/ObjectRef.h"
#include "core/id/StringID.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "core/string/String8.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"

namespace ZOK {

class AnimLightComponent;
class Event;
class EventForceOnActor;

// What the spawn component reads of the owner's animation. By default it
// asks the owner's AnimLightComponent; a test or a game component may hand
// its own source.
class ActorSpawnAnimAccess {
public:
    virtual ~ActorSpawnAnimAccess() {}
    virtual bool exists() const { return m_animLight != nullptr; }
    // The bone's index, or 0xFFFFFFFF.
    virtual u32 getBoneIndex(const StringID& name) const;
    // The bone's current start and end; false when it is missing.
    virtual bool getBone(u32 index, Vec2d& start, Vec2d& end) const;
    // The named point of the named current polyline: its position and its
    // bone's start and end; false when the polyline, the point, its bone or
    // the bone's record is missing.
    virtual bool getPolylinePoint(const StringID& polyline, const StringID& point, Vec2d& pos, Vec2d& boneStart,
                                  Vec2d& boneEnd) const;

    void setAnimLight(AnimLightComponent* animLight) { m_animLight = animLight; }
    AnimLightComponent* getAnimLight() const { return m_animLight; }

private:
    AnimLightComponent* m_animLight = nullptr;
};

class ActorSpawnComponent_Template;

class ActorSpawnComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(ActorSpawnComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(ActorSpawnComponent, MemoryId::mId_Factory)

public:
    // One per template entry, same order.
    struct SpawnData {
        ObjectRef m_spawned;
        u32 m_boneIndex = 0xFFFFFFFFu;
        bool m_useBoneEnd = false;
    };

    ActorSpawnComponent() {}
    // clear(0).
    ~ActorSpawnComponent() override;

    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void Update(f32 dt) override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onBecomeActive() override;
    void onBecomeInactive() override;
    void onEvent(Event* event) override;
    void onResourceReady() override;
    bool isActorDestructionValidated() override { return true; }
    void validate(int& valid) override { valid = 1; }

    // destroyAll 0: an actor with a KeepAliveComponent is unbound and gets
    // EventDie; every other one (all with destroyAll) is asked to be
    // destroyed. The instances are emptied; the next spawn makes them again.
    void clear(int destroyAll);
    void spawn();
    void updateAllSpawn();
    // Synchronously, to every spawned actor that still exists, in entry order.
    void sendEventToSpawns(Event* event);

    bool isSpawned() const { return m_spawned; }
    bool isDelayed() const { return m_delayed; }
    const Vector<SpawnData>& getSpawnInstances() const { return m_instances; }
    // The actor spawned for an entry, or null.
    Actor* getSpawnedActor(u32 index) const;
    // Replaces the default animation source (not owned; null restores it).
    void setAnimAccess(ActorSpawnAnimAccess* access) { m_access = access ? access : &m_defaultAccess; }

private:
    const ActorSpawnComponent_Template* tpl() const;
    void spawnIfDue();
    // Each entry's bone index and end flag from its bone name, when the
    // animation exists; entries without a bone name keep theirs.
    void resolveBoneIndices();
    void spawnActor(u32 index);
    void updateSpawn(u32 index);
    void processForceOnActor(const EventForceOnActor* event);
    void followOwnerActivation(bool activating);

    bool m_spawned = false;
    bool m_delayed = false;
    Vector<SpawnData> m_instances;
    ActorSpawnAnimAccess m_defaultAccess;
    ActorSpawnAnimAccess* m_access = &m_defaultAccess;
};

class ActorSpawnComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(ActorSpawnComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(ActorSpawnComponent_Template, MemoryId::mId_Factory)

public:
    // Serialised in this order.
    struct SpawnData {
        Path m_actorPath;    // empty: spawns nothing
        String8 m_boneName;  // ending in "*": the end of the bone named without it
        StringID m_polyline; // one of the owner's animation polylines
        StringID m_polylinePoint;
        i32 m_inheritScale = 1;
        i32 m_inheritFlip = 1;
        i32 m_inheritAngle = 1;
        Vec3d m_offset = Vec3d::Zero; // x, y added to the point, z to the owner's depth

        void Serialize(CSerializerObject* serializer, ESerializeFlags flags);
    };

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return ActorSpawnComponent::GetClassCRCStatic(); }

    i32 m_delayedSpawn = 0;
    Vector<SpawnData> m_spawns;
};

// Not a component: a table that other templates embed.
class ActorSpawnBank_Template {
public:
    // Serialised in this order. The embedding template gives the integers
    // their meaning.
    struct ActorSpawnData {
        ActorSpawnData() {}
        ~ActorSpawnData();
        ActorSpawnData(const ActorSpawnData& other);
        ActorSpawnData& operator=(const ActorSpawnData& other);

        StringID m_id;
        Path m_actorPath;
        i32 m_values[3] = {0, 0, 0};
        u32 m_flags = 0;
        Event* m_event = nullptr; // owned; class CRC under "NAME", then the event

        void Serialize(CSerializerObject* serializer, ESerializeFlags flags);
    };

    void Serialize(CSerializerObject* serializer, ESerializeFlags flags);
    // The first entry with that identifier, or null.
    const ActorSpawnData* getActorSpawnDataFromId(const StringID& id) const;
    // Its path, or the empty path.
    const Path& getActorPathFromId(const StringID& id) const;

    Vector<ActorSpawnData> m_spawns;
};

} // namespace ZOK
