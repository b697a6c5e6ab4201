#pragma once
// One element of the world recap: an animated icon of one level whose
// animation inputs show the Brizzles won, the level's mission (three or six
// medal slots), whether it is a map of the special type and whether it is
// completed; a closed or locked level is drawn at half alpha. Its 2D scale
// grows when the recap opens and shrinks when it closes.
//
// No record of its own (template and instance). States: 0 growing, 1 shown,
// 2 shrinking, 3 hidden. Main thread only.
#include "core/id/StringID.h"
#include "core/math/Vec2d.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"
#include "engine/display/UpdateInputCriteria.h"

namespace ZOK {

class AnimatedComponent;

namespace wmrecap {

constexpr u32 InputSixSlots = 0x18C1B6F0u;
constexpr u32 InputSpecialMap = 0x50CF8143u;
constexpr u32 InputCompleted = 0x006ADBCEu;
// The map type the special-map input tells.
constexpr u32 SpecialMapType = 0x867908DFu;
// The elements' and the background's 2D draw ranks.
constexpr i32 ElementDrawRank = 14;
constexpr i32 BackgroundDrawRank = 15;

} // namespace wmrecap

class Bor_WM_LevelRecapComponent : public ActorComponent, public IUpdateAnimInputCriteria {
    ZOK_DECLARE_CLASS_CRC(Bor_WM_LevelRecapComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_WM_LevelRecapComponent, MemoryId::mId_Factory)

public:
    enum State { State_Growing = 0, State_Shown = 1, State_Shrinking = 2, State_Hidden = 3 };

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return true; }
    void Update(f32 dt) override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void updateAnimInput() override;

    // The scale from `from` to `to` over `duration` seconds: growing (show)
    // or shrinking (hide).
    void show(const Vec2d& from, const Vec2d& to, f32 duration);
    void hide(const Vec2d& from, const Vec2d& to, f32 duration);

    const StringID& getLevelTag() const { return m_levelTag; }
    void setLevelTag(const StringID& tag) { m_levelTag = tag; }
    i32 getState() const { return m_state; }
    u32 getBrizzleMask() const { return m_brizzleMask; }

private:
    void start(const Vec2d& from, const Vec2d& to, f32 duration, i32 state);

    u32 m_brizzleMask = 0;
    StringID m_levelTag;
    AnimatedComponent* m_animated = nullptr;
    i32 m_state = State_Hidden;
    Vec2d m_fromScale = Vec2d(1.f, 1.f);
    Vec2d m_toScale = Vec2d(1.f, 1.f);
    f32 m_duration = 0.f;
    f32 m_timer = 0.f;
};

class Bor_WM_LevelRecapComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_WM_LevelRecapComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_WM_LevelRecapComponent_Template, MemoryId::mId_Factory)

public:
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return Bor_WM_LevelRecapComponent::GetClassCRCStatic(); }
};

} // namespace ZOK
