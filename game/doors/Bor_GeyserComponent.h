#pragma once
// A child launcher that erupts once when triggered: an EventTrigger (not
// one replayed at checkpoint load) in Idle starts the warning (warning
// animation, camera shake, an effect actor spawned and triggered); after
// the warning's duration it erupts (eruption animation and effect actor)
// and launches its children at evenly spaced moments of the eruption (n
// launches at 0, d/n, 2d/n ... of an eruption of length d, a grouped tail
// counting as one launch); then it is Empty (empty animation, collision
// off), which is also where a checkpoint load puts a geyser whose children
// have all gone. The animated component's two phase inputs follow the
// warning's and the eruption's progress: 0 before the phase, 1 once it has
// started when its duration is 0 or less.
//
// Bor_GeyserComponent_Template's fields: the launcher's four, then warning
// and eruption durations (seconds), camera shake (StringID), warning spawn
// path and offset (Vec3d), eruption spawn path and offset, and the idle,
// warning, eruption and empty animations (StringIDs). The instance has the
// launcher's record only.
//
// Main thread only.
#include "core/file/Path.h"
#include "core/id/StringID.h"
#include "core/math/Vec3d.h"
#include "engine/actors/Spawner.h"
#include "engine/display/UpdateInputCriteria.h"
#include "game/doors/Bor_ChildLaunchComponent.h"

namespace ZOK {

class AnimatedComponent;

class Bor_GeyserComponent_Template : public Bor_ChildLaunchComponent_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_GeyserComponent_Template, Bor_ChildLaunchComponent_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_GeyserComponent_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    f32 m_warningDuration = 0.f;  // seconds
    f32 m_eruptionDuration = 0.f; // seconds
    StringID m_cameraShake;
    Path m_warningSpawnPath;
    Vec3d m_warningSpawnOffset = Vec3d(0.f, 0.f, 0.f);
    Path m_eruptionSpawnPath;
    Vec3d m_eruptionSpawnOffset = Vec3d(0.f, 0.f, 0.f);
    StringID m_idleAnim;
    StringID m_warningAnim;
    StringID m_eruptionAnim;
    StringID m_emptyAnim;
};

class Bor_GeyserComponent : public Bor_ChildLaunchComponent, public IUpdateAnimInputCriteria {
    ZOK_DECLARE_CLASS_CRC(Bor_GeyserComponent, Bor_ChildLaunchComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_GeyserComponent, MemoryId::mId_Factory)

public:
    enum State_t : i32 { State_None = 0, State_Idle = 1, State_Warning = 2, State_Erupting = 3, State_Empty = 4 };
    // The animated component's inputs of the two phases' progress.
    static constexpr u32 WarningInput = 0x9B99BC83u;
    static constexpr u32 EruptionInput = 0x342681C7u;

    // The animated component it feeds dies with the same actor.
    Bor_GeyserComponent() = default;

    void Update(f32 dt) override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onCheckpointLoaded() override;
    void onEvent(Event* event) override;
    void validate(int& valid) override { valid = 1; }
    void updateAnimInput() override;

    void setState(State_t state);
    State_t getState() const { return m_state; }
    static const char* stateName(State_t state);
    // The launches the children need: the grouped tail counts as one.
    u32 getLaunchesNeeded() const;
    f32 getWarningTime() const { return m_warningTime; }
    f32 getEruptionTime() const { return m_eruptionTime; }
    // A phase's progress for its input: time over duration, or, for a
    // duration of 0 or less, 0 before the phase has started and 1 once it
    // has.
    static f32 phaseProgress(f32 time, f32 duration, bool started);

private:
    const Bor_GeyserComponent_Template* getGeyserTemplate() const {
        return static_cast<const Bor_GeyserComponent_Template*>(m_template);
    }
    void spawnAndTrigger(SpawneeGenerator& spawner, const Vec3d& offset);
    void setAnim(const StringID& anim);

    State_t m_state = State_None;
    f32 m_warningTime = 0.f;
    f32 m_eruptionTime = 0.f;
    f32 m_nextLaunchTime = 0.f;
    bool m_warningStarted = false;
    bool m_eruptionStarted = false;
    SpawneeGenerator m_warningSpawner;
    SpawneeGenerator m_eruptionSpawner;
    AnimatedComponent* m_animatedComponent = nullptr;
};

} // namespace ZOK
