#pragma once
// Turns the world angle of one bone of the actor's skeleton into the
// procedural cursor of the playing animation: the template's minimum angle
// gives 0, its maximum 1, measured along the shorter arc. Works on each
// EventAnimUpdated (sent by the simple animation renderer once it has
// evaluated the animation); no per-frame update.
//
// Template record: bone name (StringID), minimum angle, maximum angle
// (Angle, radians). Main thread only.
#include "core/id/StringID.h"
#include "core/math/Angle.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"

namespace ZOK {

class AnimLightComponent;
class EventAnimUpdated;

class PlayAnimBasedOnBoneAngleComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(PlayAnimBasedOnBoneAngleComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(PlayAnimBasedOnBoneAngleComponent, MemoryId::mId_Factory)

public:
    PlayAnimBasedOnBoneAngleComponent() {}

    bool needsUpdate() const override { return false; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onEvent(Event* event) override;

    void processAnimUpdated(EventAnimUpdated* event);

    // The cursor of a bone angle in [min, max] along the shorter arc,
    // clamped to [0, 1]. False (no cursor) when the two angles are equal:
    // a zero range has no cursor, and the playing one is left as it is.
    static bool cursorFor(f32 boneAngle, f32 minAngle, f32 maxAngle, f32& cursor);

private:
    AnimLightComponent* m_animLightComponent = nullptr;
};

class PlayAnimBasedOnBoneAngleComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(PlayAnimBasedOnBoneAngleComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(PlayAnimBasedOnBoneAngleComponent_Template, MemoryId::mId_Factory)

public:
    PlayAnimBasedOnBoneAngleComponent_Template() : m_minAngle(0.f), m_maxAngle(1.5707964f) {}
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return PlayAnimBasedOnBoneAngleComponent::GetClassCRCStatic(); }

    StringID m_boneName;
    Angle m_minAngle;
    Angle m_maxAngle;
};

} // namespace ZOK
