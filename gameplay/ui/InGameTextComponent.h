#pragma once
// Shows one localised line in a named field of its actor's text fields
// component and drives its actor's animation through two inputs: a scale
// that grows with the line's length (followed through a damped spring) and
// an appear flag that plays the appear and disappear animations.
//
// Template field order: field name, stiffness, damping, minimum and maximum
// character counts.
#include "core/id/LocalisationId.h"
#include "core/id/StringID.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"
#include "engine/display/UpdateInputCriteria.h"

namespace ZOK {

class AnimatedComponent;
class UITextBoxesComponent;

class InGameTextComponent : public ActorComponent, public IUpdateAnimInputCriteria {
    ZOK_DECLARE_CLASS_CRC(InGameTextComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(InGameTextComponent, MemoryId::mId_Factory)

public:
    // The animation inputs, known by their ids only.
    static constexpr u32 ScaleInput = 0x4D062EB1u;
    static constexpr u32 AppearInput = 0xB81076B5u;
    // The 2D depth rank of the actor's animation.
    static constexpr i32 AnimationDepthRank = 15;

    InGameTextComponent() {}

    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onBecomeActive() override;
    void Update(f32 dt) override;
    void updateAnimInput() override;

    void setText(const LocalisationId& id);
    void playAppear();
    void playDisappear();
    bool isDisappearFinished() const;

    // The target scale from the line's visible characters.
    void prepareText();
    void updateScale(f32 dt);

    const LocalisationId& getLineId() const { return m_lineId; }
    f32 getScale() const { return m_scale; }
    f32 getTargetScale() const { return m_targetScale; }
    f32 getScaleSpeed() const { return m_scaleSpeed; }
    u32 isDirty() const { return m_dirty; }
    u32 getAppear() const { return m_appear; }

private:
    AnimatedComponent* m_animated = nullptr;
    UITextBoxesComponent* m_textBoxes = nullptr;
    LocalisationId m_lineId;
    f32 m_scale = 0.f;
    f32 m_targetScale = 0.f;
    f32 m_scaleSpeed = 0.f;
    u32 m_dirty = 0;
    u32 m_appear = 0;
};

class InGameTextComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(InGameTextComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(InGameTextComponent_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return InGameTextComponent::GetClassCRCStatic(); }

    StringID m_textFieldName;
    f32 m_stiffness = 500.f;
    f32 m_damping = 50.f;
    u32 m_minCharacters = 100; // at and below: target 0
    u32 m_maxCharacters = 200; // at and above: target 1 (must exceed the minimum)
};

} // namespace ZOK
