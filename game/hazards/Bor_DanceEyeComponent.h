#pragma once
// One eye of a dance door: its actor is bound to the door, and one dance
// stone reports to it every update (who dances, whether the dancer reached
// the stone's goal, where the stone is). The eye turns towards its stone
// through two animation inputs (angle in degrees, distance), wakes when the
// stone is occupied, unlocks with a light running along the line to the
// stone once the dancer succeeds, relocks and sleeps again; when its door is
// ready to open it plays its door-open animation and then reports ready,
// after which it no longer updates.
//
// States: 0 asleep, 1 watching, 2 unlocked, 3 waking, 4 unlocking,
// 5 relocking, 6 falling asleep, 7 opening for the door, 8 ready.
//
// Bor_DanceEyeComponent_Template's fields: the animations of states 0 to 7
// in state order, then the light's speed (units per second). No instance
// record. An eye without an animated component finishes every animation at
// once, so that it still follows its stone. Main thread only.
#include "core/id/StringID.h"
#include "core/math/Vec3d.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"

namespace ZOK {

class AnimatedComponent;
class FXControllerComponent;

class Bor_DanceEyeComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_DanceEyeComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_DanceEyeComponent_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    // Played on entering the state of the same index; invalid plays nothing.
    StringID m_stateAnims[8];
    f32 m_godraySpeed = 4.f; // units per second
};

class Bor_DanceEyeComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_DanceEyeComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_DanceEyeComponent, MemoryId::mId_Factory)

public:
    enum State : i32 {
        State_Asleep = 0,
        State_Watching = 1,
        State_Unlocked = 2,
        State_Waking = 3,
        State_Unlocking = 4,
        State_Relocking = 5,
        State_FallingAsleep = 6,
        State_OpeningForDoor = 7,
        State_ReadyForDoor = 8,
    };
    static constexpr StringID AngleInput{0x222E743Cu};
    static constexpr StringID DistanceInput{0xF642F2C3u};
    static constexpr StringID GodrayFx{0x918B7C77u};
    static constexpr u32 NoFx = 0xFFFFFFFFu;
    // Degrees per radian, as the input's conversion writes it.
    static constexpr f32 DegreesPerRadian = 57.2957763671875f;

    Bor_DanceEyeComponent() = default;

    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void Update(f32 dt) override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onActorClearComponents() override;
    void onResourceReady() override;

    // The stone's report of this update.
    void updateStone(ActorRef stone, const Vec3d& stonePos, bool npcDancer, bool playerDancer, bool succeeded);
    bool isOccupied() const { return m_npcDancer || m_playerDancer; }
    bool isUnlock() const { return m_dancerSucceeded; }
    bool isReadyForDoorOpen() const { return m_readyForDoorOpen; }

    void changeState(State state);
    // The angle (radians) from the actor's direction to d, flipped or not.
    static f32 angleTo(const Vec2d& d, f32 actorAngle, bool flipped);
    // The angle input's value: degrees in [0, 360).
    static f32 angleInputDegrees(f32 angle);

    const Bor_DanceEyeComponent_Template* getEyeTemplate() const;
    State getState() const { return m_state; }
    const ActorRef& getStone() const { return m_stone; }
    void setStone(ActorRef stone) { m_stone = stone; }
    const ActorRef& getDoor() const { return m_door; }
    bool isRegistered() const { return m_registered; }
    f32 getAngle() const { return m_angle; }
    f32 getDist() const { return m_dist; }
    f32 getGodrayOffset() const { return m_godrayOffset; }
    const Vec3d& getGodrayPos() const { return m_godrayPos; }
    u32 getGodrayFx() const { return m_godrayFx; }

private:
    void refreshDoor();
    bool animFinished() const;
    void updateAngleAndDist();
    void updateGodray(f32 dt);
    void setInputs();

    AnimatedComponent* m_animComponent = nullptr;
    FXControllerComponent* m_fxController = nullptr;
    ActorRef m_door;
    bool m_registered = false;
    State m_state = State_Asleep;
    ActorRef m_stone;
    bool m_reportedNpcDancer = false;
    bool m_reportedPlayerDancer = false;
    bool m_reportedSucceeded = false;
    Vec3d m_reportedStonePos;
    bool m_npcDancer = false;
    bool m_playerDancer = false;
    bool m_dancerSucceeded = false;
    Vec3d m_watchedStonePos;
    bool m_doorReadyForOpen = false;
    bool m_readyForDoorOpen = false;
    f32 m_angle = 0.f; // radians
    f32 m_dist = 0.f;
    f32 m_godrayOffset = 0.f;
    Vec3d m_godrayPos;
    u32 m_godrayFx = NoFx;
};

} // namespace ZOK
