#pragma once
// The monster under the lift: once the lift has risen past its pursuit
// start, it climbs straight up after the lift's detection bone by a fraction
// of the distance every update, and hits the lift when close, then pauses
// (neither climbing nor hitting) for its pause time.
// The lift is the first linked child, taken at load (again later while it
// does not resolve). Template record: climb factor per update, hit
// distance, pause after a hit (seconds). No instance record. The climb is
// per update, not per second, as the data gives it. Main thread only.
#include "core/id/ObjectRef.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"

namespace ZOK {

class Actor;
class Bor_ElevatorAIComponent;
class LinkComponent;

class Bor_ElevatorMonsterAIComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_ElevatorMonsterAIComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_ElevatorMonsterAIComponent_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    f32 m_climbFactor = 0.005f; // of the distance, per update
    f32 m_hitDistance = 4.f;
    f32 m_pauseTime = 2.f; // seconds after a hit
};

class Bor_ElevatorMonsterAIComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_ElevatorMonsterAIComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_ElevatorMonsterAIComponent, MemoryId::mId_Factory)

public:
    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void onActorLoaded(Pickable::HotReloadType type) override;
    void Update(f32 dt) override;

    Bor_ElevatorAIComponent* getElevator() const;
    // The lift the link names (the load's look-up; writers and tests).
    void setElevatorActor(const Actor* lift);
    bool isChasing() const { return m_pursuit != 0; }
    f32 getPauseTimer() const { return m_pauseTimer; }
    u32 getHits() const { return m_hits; }

private:
    void findElevator();

    LinkComponent* m_link = nullptr;
    ObjectRef m_lift;
    i32 m_pursuit = 0;
    f32 m_pauseTimer = 0.f;
    u32 m_hits = 0; // hits given, for the closing report
};

} // namespace ZOK
