#pragma once
// Opens a door once every actor it guards is dead: the actors named by its
// link children and the actors bound to it as children. Each frame until it
// opens it asks each of them (EventQueryIsDead; a disabled actor counts as
// dead unasked); when all answer dead it plays its open animation. The first
// update after loading is skipped so that every guarded actor has loaded.
#include "core/container/Vector.h"
#include "core/id/StringID.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"
#include "engine/scene/SceneObjectPathUtils.h"

namespace ZOK {

class AnimLightComponent;
class LinkComponent;

class ArenaDoorComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(ArenaDoorComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(ArenaDoorComponent, MemoryId::mId_Factory)

public:
    ~ArenaDoorComponent() override {}

    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void onActorLoaded(Pickable::HotReloadType type) override;
    void Update(f32 dt) override;
    void validate(int& valid) override { valid = 1; }

    // Open for good, then the open animation (when there is a light
    // component). A derived door extends it.
    virtual void openDoor();
    // A disabled actor is dead; otherwise its answer to EventQueryIsDead.
    bool queryIsDead(Actor* actor) const;

    bool isOpen() const { return m_isOpen; }

protected:
    LinkComponent* m_linkComponent = nullptr;
    AnimLightComponent* m_animLightComponent = nullptr;
    bool m_skipNextUpdate = false;
    bool m_isOpen = false;
    // One per link child: the walk of every frame answers again, without a
    // lookup, the children whose resolution cannot have changed.
    Vector<RelativePathMemo> m_linkMemos;
};

// One field: the animation played when the door opens.
class ArenaDoorComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(ArenaDoorComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(ArenaDoorComponent_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return ArenaDoorComponent::GetClassCRCStatic(); }

    StringID m_openAnim;
};

} // namespace ZOK
