#pragma once
// A menu entry drawn as a button: it plays an animation for each of its six
// states (idle, rolled over, rolled out, released, pressed, idle while
// selected), pulses its scale when it has no animation, slides towards the
// screen's middle height while selected (only when it has a link
// component), shrinks while a linked neighbour is selected, and moves a
// spawned text actor (a text box) that follows its "b_text01" bone.
//
// Template field order (the cooked format): the UI component's fields, then
// slide factor, text actor path, pulse amplitude, pulse frequency, 2D,
// scale blend, neighbour scale.
//
// Placed data: the UI component's (scene flags 0xC3 only), then always the
// line id, the first and second neighbour offsets and the shrink flag.
#include "core/file/Path.h"
#include "core/id/StringID.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "engine/actors/Actor.h"
#include "engine/actors/Spawner.h"
#include "engine/ui/UIComponent.h"

namespace ZOK {

class LinkComponent;

class UIButtonComponent : public UIComponent {
    ZOK_DECLARE_CLASS_CRC(UIButtonComponent, UIComponent)
    ZOK_DECLARE_CREATE_NEW(UIButtonComponent, MemoryId::mId_UI)

public:
    enum ButtonState : u32 {
        State_Idle = 0,
        State_Rollover = 1,
        State_Rollout = 2,
        State_Released = 3,
        State_Pressed = 4,
        State_IdleSelected = 5
    };

    UIButtonComponent() {}
    ~UIButtonComponent() override {}

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onBecomeActive() override;
    void onActorClearComponents() override;
    void Update(f32 dt) override;

    void onPressed() override { changeState(State_Pressed); }
    void onReleased() override { changeState(State_Released); }
    void onRollover() override { changeState(State_Rollover); }
    void onRollout() override { changeState(State_Rollout); }

    // Stores the state and plays its animation (nothing when unchanged);
    // entering the selected idle state restarts the pulse.
    void changeState(ButtonState state);
    // Plays the sub-animation of that name when the actor's set has it.
    void changeAnimation(const StringID& name);
    // One frame of the state table (see the .cpp).
    void updateState(Vec3d& pos, Vec2d& scale, f32& angle);
    // 0.5 plus a selected neighbour's offset, else the initial height.
    f32 getTargetPos() const;
    void updateRelativePosFromTarget(f32 target);
    f32 updateMinActorScale() const;
    // The text's placement from the bone "b_text01" (kept without it).
    void updateTextFromAnim(Vec3d& pos, Vec2d& scale, f32& angle);
    // Leaves its menu.
    void clear();

    static const char* animationName(ButtonState state);

    ButtonState getButtonState() const { return m_state; }
    const StringID& getAnimName() const { return m_animName; }
    i32 getAnimIndex() const { return m_animIndex; }
    f32 getPulseTime() const { return m_pulseTime; }
    f32 getPulseValue() const { return m_pulseValue; }
    f32 getScaleFactor() const { return m_scaleFactor; }
    const ActorRef& getTextActor() const { return m_textActor; }
    const ActorRef& getNeighbour(u32 i) const { return i == 0 ? m_neighbour1 : m_neighbour2; }
    LinkComponent* getLink() const { return m_link; }
    u32 needsTextUpdate() const { return m_textNeedsUpdate; }
    // The neighbours as the load finds them through the link component.
    void setNeighbours(const ActorRef& first, const ActorRef& second) {
        m_neighbour1 = first;
        m_neighbour2 = second;
    }

    // Placed fields, public for the writers of tools and tests.
    f32 m_neighbourOffset1 = 0.f;
    f32 m_neighbourOffset2 = 0.f;
    i32 m_shrinkWithNeighbours = 0;

private:
    // The current state's animation exists in the actor's set.
    bool hasAnimation() const;
    bool isAnimationFinished() const;
    void pulse(Vec2d& scale);
    static bool neighbourIsSelected(const ActorRef& ref, bool needsShrinkFlag);

    ButtonState m_state = State_Idle;
    StringID m_animName;
    i32 m_animIndex = -1;
    u32 m_textNeedsUpdate = 1;
    ActorRef m_textActor;
    LinkComponent* m_link = nullptr;
    f32 m_initialRelX = 0.f;
    f32 m_initialRelY = 0.f;
    SpawneeGenerator m_generator;
    u32 m_firstUpdate = 1;
    f32 m_pulseTime = 0.f;
    f32 m_pulseValue = 1.f;
    ActorRef m_neighbour1;
    ActorRef m_neighbour2;
    f32 m_scaleFactor = 1.f;
    Vec2d m_initialScale = Vec2d(1.f, 1.f);
};

class UIButtonComponent_Template : public UIComponent_Template {
    ZOK_DECLARE_CLASS_CRC(UIButtonComponent_Template, UIComponent_Template)
    ZOK_DECLARE_CREATE_NEW(UIButtonComponent_Template, MemoryId::mId_UI)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return UIButtonComponent::GetClassCRCStatic(); }

    f32 m_slideFactor = 0.1f;
    Path m_textActorPath;
    f32 m_pulseAmplitude = 1.5f;
    f32 m_pulseFrequency = 2.f;
    i32 m_is2D = 0;
    f32 m_scaleBlend = 1.f;
    f32 m_neighbourScale = 0.5f;
};

} // namespace ZOK
