#pragma once
// The skip-level offer's screen element: an actor drawn in 2D that the
// game manager's restore after every player died shows, waits on and hides
// (Bor_GameManagerRestoreDeath). Its actor is the game manager's skip-level
// actor from load on; every update it stands at its fraction of the screen,
// scaled by its size times the screen ratio. Five states: Hidden (opacity
// 0), ShowRequested (opacity 1 at the next update), Appearing (the appear
// animation, then Shown with the idle one), Shown, and Disappearing (the
// disappear animation, then Hidden). An EventTrigger asks for it (its
// activation flag set) or hides it with the animation.
//
// Bor_SkipLevelComponent_Template: the skip path (Path), the size (Vec2d,
// 60 x 60, reference-screen units), a second size (Vec2d, 60 x 60), the
// screen position (Vec2d, fractions, 0.5 x 0.5), a second position (Vec2d,
// 0.75 x 0.75), the appear, disappear and idle animations (StringIDs), the
// text (LocalisationId), the 2D layer (u32, 11). The path, the second size
// and position and the text are the menu's, not read here.
// The instance, in the data pass only (flags of 0xC3): one Vec2d, (0, 0),
// kept and not read.
//
// Main thread only.
#include "core/file/Path.h"
#include "core/id/LocalisationId.h"
#include "core/id/StringID.h"
#include "core/math/Vec2d.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"

namespace ZOK {

class AnimLightComponent;

class Bor_SkipLevelComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_SkipLevelComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_SkipLevelComponent_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    Path m_skipPath;
    Vec2d m_size = Vec2d(60.f, 60.f);
    Vec2d m_size2 = Vec2d(60.f, 60.f);
    Vec2d m_screenPos = Vec2d(0.5f, 0.5f);
    Vec2d m_screenPos2 = Vec2d(0.75f, 0.75f);
    StringID m_appearAnim;
    StringID m_disappearAnim;
    StringID m_idleAnim;
    LocalisationId m_text;
    u32 m_drawLayer2D = 11; // one of the renderer's 16
};

class Bor_SkipLevelComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_SkipLevelComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_SkipLevelComponent, MemoryId::mId_Factory)

public:
    enum State : i32 { Hidden = 0, ShowRequested = 1, Appearing = 2, Shown = 3, Disappearing = 4 };

    ~Bor_SkipLevelComponent() override {}

    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onEvent(Event* event) override;
    void Update(f32 dt) override;
    void validate(int& valid) override { valid = 1; }

    // Stores the state and plays its animation (Appearing, Disappearing);
    // Hidden sets the opacity to 0. The restore sequence asks 1 to show, 0
    // to hide at once and 4 to hide with the animation.
    void changeState(i32 state);
    // At the template's fraction of the renderer's screen, scaled by the
    // size times the screen ratio.
    void updatePosition();

    State getState() const { return m_state; }
    static const char* stateName(i32 state);
    const Vec2d& getInstanceValue() const { return m_instanceValue; }

private:
    const Bor_SkipLevelComponent_Template* getSkipTemplate() const;
    void setOpacity(f32 alpha);

    AnimLightComponent* m_animComponent = nullptr;
    State m_state = Hidden;
    Vec2d m_instanceValue = Vec2d(0.f, 0.f);
};

} // namespace ZOK
