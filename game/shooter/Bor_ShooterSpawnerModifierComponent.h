#pragma once
// A wave's remote control: triggered (when its template asks for
// EventTrigger), it sends the shooter spawners linked from its actor a
// Bor_EventShooterSpawnerDataSet, its timing (the instance's when the
// template says so, else the template's) with its tween set, on which they
// restart their wave.
//
// Bor_ShooterSpawnerModifierComponent_Template's fields, after the timed
// spawner modifier's: the tween sets (a counted list). The instance adds,
// after the base's timing, its tween set.
//
// Main thread only.
#include "core/container/Vector.h"
#include "core/id/StringID.h"
#include "gameplay/spawn/TimedSpawnerModifierComponent.h"

namespace ZOK {

class Bor_ShooterSpawnerModifierComponent : public TimedSpawnerModifierComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_ShooterSpawnerModifierComponent, TimedSpawnerModifierComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_ShooterSpawnerModifierComponent, MemoryId::mId_Factory)

public:
    ~Bor_ShooterSpawnerModifierComponent() override {}

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    void sendEventToChildren() override;

    const StringID& getTweenSet() const { return m_tweenSet; }
    void setTweenSet(const StringID& set) { m_tweenSet = set; }

private:
    StringID m_tweenSet;
};

class Bor_ShooterSpawnerModifierComponent_Template : public TimedSpawnerModifierComponent_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_ShooterSpawnerModifierComponent_Template, TimedSpawnerModifierComponent_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_ShooterSpawnerModifierComponent_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return Bor_ShooterSpawnerModifierComponent::GetClassCRCStatic(); }

    Vector<StringID> m_tweenSets;
};

} // namespace ZOK
