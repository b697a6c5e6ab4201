#pragma once
// The costume room's price sign: it stands beside the next costume to earn
// and shows its price followed by the Brizzle icon actor ("%u [actor:%s]");
// hidden when every costume is earned or the room has no manager.
//
// Template only; nothing in checkpoints. Main thread only.
#include "core/file/Path.h"
#include "core/id/StringID.h"
#include "core/math/Vec2d.h"
#include "core/string/String8.h"
#include "core/types.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"

namespace ZOK {

class AnimLightComponent;
class UITextBoxesComponent;

class Bor_PlayerCostumePriceComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_PlayerCostumePriceComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_PlayerCostumePriceComponent, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void Update(f32 dt) override;
    void onActorLoaded(Pickable::HotReloadType type) override;

    const String8& getText() const { return m_text; }
    i32 isShown() const { return m_shown; }

private:
    AnimLightComponent* m_animComponent = nullptr;
    UITextBoxesComponent* m_textBoxes = nullptr;
    String8 m_text;
    String8 m_iconPathText;
    i32 m_shown = 0;
};

class Bor_PlayerCostumePriceComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_PlayerCostumePriceComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_PlayerCostumePriceComponent_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return Bor_PlayerCostumePriceComponent::GetClassCRCStatic(); }

    Vec2d m_offset = Vec2d(0.f, 2.f); // from the next costume's position
    StringID m_textId;                // the sign's text field
    Path m_iconPath;                  // the actor shown after the price
};

} // namespace ZOK
