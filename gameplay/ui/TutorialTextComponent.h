#pragma once
// The game's single tutorial prompt. The game manager registers its actor,
// asks it to show a line for a controller kind and to hide it. It places
// its actor at a fraction of the screen, switches lines only between
// animations, tells the game screen when the tutorial starts and ends, and
// shows the controller kind's icon at a point the animation carries.
//
// Template field order: screen scale, icon polyline. Placed data (scene
// flags 0xC3 only): the relative position.
#include "core/id/LocalisationId.h"
#include "core/id/StringID.h"
#include "core/math/Vec2d.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"

namespace ZOK {

class AnimatedComponent;
class InGameTextComponent;

class TutorialTextComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(TutorialTextComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(TutorialTextComponent, MemoryId::mId_Factory)

public:
    TutorialTextComponent() {}

    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onBecomeActive() override;
    void onBecomeInactive() override;
    void onActorClearComponents() override;
    void Update(f32 dt) override;

    // A new line or pad type waits for the next animation end; every call
    // cancels a pending hide or forced hide.
    void show(const LocalisationId& id, i32 padType);
    void updatePosition();
    void updateIconPos();
    void updateIconActor();

    // The icon's menu component name for a pad type, or null.
    static const char* iconNameOf(i32 padType);

    // Screen position in fractions (placed).
    Vec2d m_relativePos = Vec2d(0.5f, 0.5f);
    // Written directly by the game manager.
    LocalisationId m_pendingLineId;
    u32 m_hideRequest = 0;
    u32 m_change = 0;
    u32 m_forcedHideRequest = 0;

    const Vec2d& getIconPos() const { return m_iconPos; }
    const LocalisationId& getShownLineId() const { return m_shownLineId; }
    i32 getShownPadType() const { return m_shownPadType; }
    i32 getPendingPadType() const { return m_pendingPadType; }
    u32 isShown() const { return m_shown; }

private:
    InGameTextComponent* m_inGameText = nullptr;
    AnimatedComponent* m_animated = nullptr;
    Vec2d m_iconPos = Vec2d(0.f, 0.f);
    LocalisationId m_shownLineId;
    i32 m_pendingPadType = -1;
    i32 m_shownPadType = -1;
    u32 m_shown = 0;
    u32 m_firstUpdate = 1;
};

class TutorialTextComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(TutorialTextComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(TutorialTextComponent_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return TutorialTextComponent::GetClassCRCStatic(); }

    Vec2d m_screenScale = Vec2d(300.f, 300.f); // for a 1280 x 720 screen
    StringID m_iconPolyline = StringID("NewFeature_Pos");
};

} // namespace ZOK
