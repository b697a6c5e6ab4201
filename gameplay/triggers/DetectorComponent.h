#pragma once
// Keeps the list of actors inside it at this moment; sends nothing itself.
// A trigger on the same actor reads the list each frame. The base detects
// nothing: its kinds fill the list. EventDisableCollision sets the disabled
// flag, which each kind honours or not.
#include "core/container/SafeArray.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"

namespace ZOK {

typedef SafeArray<ActorRef, 8, MemoryId::mId_SafeArray> DetectedActorList;

class DetectorComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(DetectorComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(DetectorComponent_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    i32 m_clearOnCheckpoint = 1;
};

class DetectorComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(DetectorComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(DetectorComponent, MemoryId::mId_Factory)

public:
    DetectorComponent() = default;
    ~DetectorComponent() override {}

    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onCheckpointLoaded() override;
    void onBecomeInactive() override { m_actorsInside.clear(); }
    void onEvent(Event* event) override;
    void validate(int& valid) override { valid = 1; }

    DetectedActorList& getActorsInside() { return m_actorsInside; }
    const DetectedActorList& getActorsInside() const { return m_actorsInside; }
    i32 isDisabled() const { return m_disabled; }
    // An owner holding the detection off (a door's detection delay).
    void setDisabled(i32 disabled) { m_disabled = disabled ? 1 : 0; }

protected:
    void addActorIfNew(const ActorRef& ref) {
        if (m_actorsInside.find(ref) < 0)
            m_actorsInside.push_back(ref);
    }

    DetectedActorList m_actorsInside;
    i32 m_disabled = 0;
};

} // namespace ZOK
