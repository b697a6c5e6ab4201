#pragma once
// Marks the level-title actor: on load it gives its actor to the game
// manager, which the loading screen asks for the title to show. No fields,
// no behaviour of its own; the template has no fields either.
//
// Main thread only.
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"

namespace ZOK {

class Bor_LevelTitleComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_LevelTitleComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_LevelTitleComponent, MemoryId::mId_Factory)

public:
    bool needsUpdate() const override { return false; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void onActorLoaded(Pickable::HotReloadType type) override;
};

class Bor_LevelTitleComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_LevelTitleComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_LevelTitleComponent_Template, MemoryId::mId_Factory)

public:
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return Bor_LevelTitleComponent::GetClassCRCStatic(); }
};

} // namespace ZOK
