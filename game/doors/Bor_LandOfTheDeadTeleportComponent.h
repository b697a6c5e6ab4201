#pragma once
// The land-of-the-dead portal: hidden (its animation not drawn) until the
// game manager reports every tooth returned, then shown, with its opening
// animation when that happens during play and straight in its open
// animation when it already held on the first update. The first player
// whose collision shape touches its area (the room door's test,
// Bor_ChangeRoomDoorComponent.h) completes the portal's world-map spot,
// makes the dead world the map's current world and level and loads the
// portal's level through the loading screen, once.
//
// Bor_LandOfTheDeadTeleportComponent_Template: the level's map tag, the
// opening animation, the open animation (StringIDs), the area (a
// polymorphic PhysShape under "NAME"), the area's offset (Vec2d). No
// instance fields.
//
// Main thread only.
#include "core/id/StringID.h"
#include "core/math/Vec2d.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"

namespace ZOK {

class AnimLightComponent;
class PhysShape;

class Bor_LandOfTheDeadTeleportComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_LandOfTheDeadTeleportComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_LandOfTheDeadTeleportComponent_Template, MemoryId::mId_Factory)

public:
    ~Bor_LandOfTheDeadTeleportComponent_Template() override;
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    StringID m_levelMap;
    StringID m_openingAnim;
    StringID m_openAnim;
    PhysShape* m_shape = nullptr; // owned
    Vec2d m_shapeOffset = Vec2d(0.f, 0.f);
};

class Bor_LandOfTheDeadTeleportComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_LandOfTheDeadTeleportComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_LandOfTheDeadTeleportComponent, MemoryId::mId_Factory)

public:
    ~Bor_LandOfTheDeadTeleportComponent() override;

    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void onActorLoaded(Pickable::HotReloadType type) override;
    void Update(f32 dt) override;
    void validate(int& valid) override { valid = 1; }

    // Every tooth returned.
    bool canTrigger() const;

    bool isOpen() const { return m_open; }
    bool isUsed() const { return m_used; }
    bool isOpeningPlaying() const { return m_openingPlaying; }
    const PhysShape* getScaledShape() const { return m_scaledShape; }

private:
    const Bor_LandOfTheDeadTeleportComponent_Template* getTeleportTemplate() const;
    void triggerActors();
    void teleport();

    AnimLightComponent* m_animComponent = nullptr;
    PhysShape* m_scaledShape = nullptr;
    bool m_open = false;
    bool m_firstUpdate = true;
    bool m_used = false;
    bool m_openingPlaying = false;
};

} // namespace ZOK
