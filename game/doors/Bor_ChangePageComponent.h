#pragma once
// A page door: it sends a traveller through to its linked door, and answers
// Bor_EventChangePageQueryPoints with the exit point, the final point (z 0)
// and the vertical eject flag it holds (set by the travel computation; the
// door's position, its position and 0 until then).
//
// Bor_ChangePageComponent_Template's fields, in their order: wait time
// (float), fade flag, far-door flag, teleport mode (ints), teleport scale
// factor (Vec2d), close fade time, opening radius, opening time, detection
// delay, side offset up (floats), side up (int), side offset down (float),
// side down (int), left and right point distances (floats), one-way door,
// cage map door (ints), call effect period (float). The instance stores its
// spawn position in checkpoint and state data (none in scene data).
//
// Main thread only.
// WAITS: the doors' and launchers' fields and behaviour (the trigger, the
// travel points from the detection shape and the ground, the opening, the
// cage map call effect).
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"

namespace ZOK {

class Bor_ChangePageComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_ChangePageComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_ChangePageComponent_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    f32 m_waitTime = 0.f;
    i32 m_fade = 0;
    i32 m_farDoor = 0;
    // The third integer: a teleport door (its travellers are refused
    // without the refusal effect).
    i32 m_teleportMode = 0;
    Vec2d m_teleportScale = Vec2d(1.f, 1.f);
    f32 m_closeFadeTime = 4.f;
    f32 m_openingRadius = 0.f;
    f32 m_openingTime = 0.f;
    f32 m_detectionDelay = 0.f;
    f32 m_sideOffsetUp = 1.5f;
    i32 m_sideUp = -1;
    f32 m_sideOffsetDown = 1.5f;
    i32 m_sideDown = -1;
    f32 m_leftDistance = 6.f;
    f32 m_rightDistance = 6.f;
    i32 m_oneWay = 0;
    i32 m_cageMapDoor = 0;
    f32 m_callEffectPeriod = 2.f;
};

class Bor_ChangePageComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_ChangePageComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_ChangePageComponent, MemoryId::mId_Factory)

public:
    bool needsUpdate() const override { return false; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onEvent(Event* event) override;

    const Bor_ChangePageComponent_Template* getPageTemplate() const;
    // The template's teleport flag (false without a template).
    bool isTeleportMode() const;
    // The template's cage map flag (false without a template).
    bool isCageMapDoor() const;
    // A shut door lets no traveller through; cages shut the doors of their
    // cage maps once they are broken.
    void setShut(i32 shut) { m_shut = shut ? 1 : 0; }
    i32 isShut() const { return m_shut; }
    void setTravelPoints(const Vec2d& exitPoint, const Vec2d& finalPoint, i32 verticalEject);
    const Vec2d& getSpawnPosition() const { return m_spawnPosition; }

private:
    Vec2d m_exitPoint;
    Vec2d m_finalPoint;
    i32 m_verticalEject = 0;
    bool m_pointsSet = false;
    Vec2d m_spawnPosition;
    i32 m_shut = 0;
};

} // namespace ZOK
