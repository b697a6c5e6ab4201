#pragma once
// The angler fish's mind: a simple AI (default, receive-hit and death
// behaviours) that carries a light of the abyss on its lure. The light
// actor is spawned from the template's path when the fish becomes active
// (again only when the former one is gone, and never while the fish is
// dying), bound to the fish as a child and kept on the lure bone every
// frame. When the fish starts dying it lets the light go: unbound, it
// shrinks to nothing over the fade time where it was and disappears; the
// fish's tween is paused and its collision turned off.
//
// Without a lure bone (no animation, an invalid name, or a bone the
// skeleton lacks) the light sits on the fish: at its position and depth.
// With one it is spawned at the bone with the fish's depth and then placed
// at the bone with depth 0 each frame; an animation that is not ready at
// the activation gives the bone at the first frame it is.
//
// Bor_AnglerFishAIComponent_Template's fields: the simple AI's, then the
// lure bone (StringID; invalid: none), the light's actor template (Path;
// empty: no light) and the fade time (float, seconds, 1; a time not above
// 0 puts the light out at its next update).
//
// Scene data only, not in checkpoints; main thread only.
#include "core/file/Path.h"
#include "core/id/StringID.h"
#include "engine/actors/Spawner.h"
#include "game/ai/Bor_SimpleAIComponent.h"

namespace ZOK {

class Bor_AnglerFishAIComponent_Template : public Bor_SimpleAIComponent_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_AnglerFishAIComponent_Template, Bor_SimpleAIComponent_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_AnglerFishAIComponent_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    StringID m_lightBone;          // invalid: the light sits on the fish
    Path m_lightPath;              // empty: no light
    f32 m_lightFadeDuration = 1.f; // seconds
};

class Bor_AnglerFishAIComponent : public Bor_SimpleAIComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_AnglerFishAIComponent, Bor_SimpleAIComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_AnglerFishAIComponent, MemoryId::mId_Factory)

public:
    static constexpr u32 NoBone = 0xFFFFFFFFu;

    // The simple AI's load, then the light's template declared to the
    // spawner (made when there is none).
    void onActorLoaded(Pickable::HotReloadType type) override;
    // The AI's activation, then the light placed or spawned.
    void onBecomeActive() override;
    // The simple AI's update, then the light kept on the lure (not while
    // dying).
    void Update(f32 dt) override;
    // The end of the receive-hit behaviour returns to the default one;
    // nothing else.
    void onBehaviorFinished() override;
    // Unless the death behaviour is already current: the light let go, the
    // tween paused, the collision off. Then the simple AI's death.
    void startDeath() override;

    const ObjectRef& getLightRef() const { return m_lightRef; }
    u32 getLightBoneIndex() const { return m_lightBoneIndex; }
    bool isDying() const { return m_deathBehavior && m_currentBehavior == m_deathBehavior; }

private:
    const Bor_AnglerFishAIComponent_Template* getAnglerTemplate() const;
    // Where the light goes at activation: the bone with the fish's depth,
    // else the fish; sets the bone index.
    Vec3d findLightSpawnPos();
    void releaseLight();

    SpawneeGenerator m_lightGenerator;
    ObjectRef m_lightRef;
    u32 m_lightBoneIndex = NoBone;
};

} // namespace ZOK
