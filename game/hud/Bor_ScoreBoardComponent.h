#pragma once
// The score board on a HUD actor: the actor's child links are its HUD
// elements. Game-wide events show or hide an element together with the
// actors bound to it, and change the friendly texts of one UI menu's items.
// In a world that is not the current one the board hides what is bound to
// it when it becomes active.
//
// Template: the menu's id. No instance data; nothing in checkpoints. Main
// thread only.
#include "core/id/StringID.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"

namespace ZOK {

class Actor;

class Bor_ScoreBoardComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_ScoreBoardComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_ScoreBoardComponent, MemoryId::mId_Factory)

public:
    ~Bor_ScoreBoardComponent() override;
    bool needsUpdate() const override { return false; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onEvent(Event* event) override;
    void onBecomeActive() override;

    // Element `index` (a child link) and its bound actors shown or hidden;
    // nothing for an index past the links or a child that does not resolve.
    void displayElement(u32 index, bool show);

private:
    i32 m_registered = 0;
};

class Bor_ScoreBoardComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_ScoreBoardComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_ScoreBoardComponent_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return Bor_ScoreBoardComponent::GetClassCRCStatic(); }

    StringID m_menuId; // the menu whose items the texts change; invalid
};

} // namespace ZOK
