#pragma once
// The animated page door: it hands the whole crossing to the game manager's
// page-change-with-animation sequence, which plays an animation on every
// player and takes them to the linked page door, and plays its own
// animation and the page door's trigger effect. The close requests, points
// queries and triggers of the plain door are not its business; it has no
// update and no instance data.
//
// Bor_ChangePageWithAnimComponent_Template's fields, in their order (each
// invalid by default): the players' animation, the door's animation, the
// animation polyline whose first point is where the crossing starts.
//
// Main thread only.
#include "core/id/ObjectRef.h"
#include "core/id/StringID.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"

namespace ZOK {

class AnimLightComponent;
class Bor_EventChangePage;
class FXControllerComponent;
class LinkComponent;

class Bor_ChangePageWithAnimComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_ChangePageWithAnimComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_ChangePageWithAnimComponent_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    StringID m_playerAnim;
    StringID m_doorAnim;
    StringID m_startPolyline;
};

class Bor_ChangePageWithAnimComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_ChangePageWithAnimComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_ChangePageWithAnimComponent, MemoryId::mId_Factory)

public:
    bool needsUpdate() const override { return false; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onEvent(Event* event) override;

    void processChangePageEvent(Bor_EventChangePage* event);
    // The first link child tagged as the checkpoint, resolved; invalid
    // without one.
    ObjectRef getActivateCheckpoint() const;

    // Crossings handed to the game manager.
    u32 getCrossings() const { return m_crossings; }

private:
    const Bor_ChangePageWithAnimComponent_Template* getAnimTemplate() const;

    LinkComponent* m_link = nullptr;
    FXControllerComponent* m_fx = nullptr;
    AnimLightComponent* m_anim = nullptr;
    u32 m_crossings = 0;
};

} // namespace ZOK
