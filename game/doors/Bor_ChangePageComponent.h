#pragma once
// A page door. When its trigger catches a traveller (a player, or another
// actor such as a companion) it works out where the travel starts, where it
// comes out and where it ends (from its detection box, the ground and the
// ceiling) and hands them to the traveller in a Bor_EventTriggerChangePage;
// the traveller passes them to the game manager's change-page sequence. It
// answers that sequence's points query for the door players come out of,
// can send its travellers to a linked door (or teleport them there), owns
// up to four breakable page doors that break and rebuild together, drives
// its opening input while a living player is near (kept in step with its
// linked door), repeats a call effect on a cage map door until the cage map
// was reached, and is a spawn point.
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
// The page doors it opens and closes are breakables
// (Bor_BreakableAIComponent) among its link children with the page door
// tag: one broken breaks them all, a close request rebuilds them.
#include "core/id/ObjectRef.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"
#include "engine/display/UpdateInputCriteria.h"

namespace ZOK {

class Actor;
class AnimatedComponent;
class Bor_EventChangePage;
class EventTrigger;
class FXControllerComponent;
class LinkComponent;
class PhysShapeBox;
class ShapeDetectorComponent;

class Bor_ChangePageComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_ChangePageComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_ChangePageComponent_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    f32 m_waitTime = 0.f; // seconds, handed to the sequence
    i32 m_fade = 0;
    i32 m_farDoor = 0;
    // No travel points: the traveller is sent to the linked door (and a
    // refusal plays no effect).
    i32 m_teleportMode = 0;
    Vec2d m_teleportScale = Vec2d(1.f, 1.f);
    f32 m_closeFadeTime = 4.f; // seconds
    f32 m_openingRadius = 0.f;
    f32 m_openingTime = 0.f;    // seconds from closed to open
    f32 m_detectionDelay = 0.f; // seconds
    f32 m_sideOffsetUp = 1.5f;
    i32 m_sideUp = -1;
    f32 m_sideOffsetDown = 1.5f;
    i32 m_sideDown = -1;
    f32 m_leftDistance = 6.f;
    f32 m_rightDistance = 6.f;
    i32 m_oneWay = 0;
    i32 m_cageMapDoor = 0;
    f32 m_callEffectPeriod = 2.f; // seconds
};

class Bor_ChangePageComponent : public ActorComponent, public IUpdateAnimInputCriteria {
    ZOK_DECLARE_CLASS_CRC(Bor_ChangePageComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_ChangePageComponent, MemoryId::mId_Factory)

public:
    // The travel directions ComputePoints answers.
    enum Direction : i32 { Dir_Up = 0, Dir_Down = 1, Dir_Left = 2, Dir_Right = 3, Dir_Teleport = 4 };
    static constexpr u32 MaxPageDoors = 4;
    // Link tags, the water region and the door's names by identifier.
    static constexpr u32 PageDoorTag = 0x7CD6BD3Du;
    static constexpr u32 CheckpointTag = 0x575C7C65u;
    static constexpr u32 WaterRegion = 0x4B05AAA2u;
    static constexpr u32 OpeningInput = 0x07F5E450u;
    static constexpr u32 TriggerFx = 0x77379AB3u;
    static constexpr u32 CallFx = 0x5D51B0ADu;
    static constexpr u32 NoHandle = 0xFFFFFFFFu;

    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onBecomeActive() override;
    void Update(f32 dt) override;
    void onEvent(Event* event) override;

    // The travel points for a traveller moving along travel; the direction
    // code. enterOnly leaves the exit, final point and flags untouched.
    i32 ComputePoints(const Vec2d& travel, Vec2d& enter, Vec2d& exit, Vec2d& final, i32& exitOnGround,
                      i32& finalOnGround, i32& inWater, i32 enterOnly) const;
    Vec2d getEnterPoint(f32 sign, const PhysShapeBox* box, const Vec2d& axis) const;
    Vec2d getExitPoint(f32 sign, f32 distance, const Vec2d& axis) const;
    Vec2d getFinalPoint(f32 sign, const PhysShapeBox* box, const Vec2d& axis) const;
    // The actor's scale, times the teleport factor in teleport mode.
    Vec2d getActorScale() const;
    // The nearest ground edge facing the ray from start down length (up for
    // a negative length); out stays at start when there is none.
    i32 getPosOnGround(Vec2d& out, const Vec2d& start, f32 length) const;
    bool isPointInWater(const Vec2d& point) const;
    // The actor is one of the door's page doors.
    bool isRefDoor(ObjectRef actor) const;

    i32 isCageMapDoor() const;
    void setShut(i32 shut) { m_shut = shut; }
    // The first link child tagged as the checkpoint, resolved; invalid
    // without one.
    ObjectRef getActivateCheckpoint() const;
    // The rule of both page doors: the first child tagged as the
    // checkpoint, resolved.
    static ObjectRef getCheckpointChild(const LinkComponent* link);
    // The first linked child actor (in link order) with a page door, and
    // that door; null without one.
    static Actor* findLinkedDoor(const LinkComponent* link, Bor_ChangePageComponent** door);

    void updateAnimInput() override;
    // The spawn position raised by the player's actor radius along its up
    // axis (the plain position without an active actor).
    virtual Vec2d getPlayerSpawnPos(u32 playerIndex) const;
    // Left of the door.
    virtual i32 getPlayerSpawnFlipped(u32 playerIndex) const;

    // The linked door drives this one's opening this frame.
    void setOpeningFromOtherDoor(i32 playerNear, f32 opening);

    const Bor_ChangePageComponent_Template* getPageTemplate() const;
    // The template's teleport flag (false without a template).
    bool isTeleportMode() const;
    const Vec2d& getSpawnPosition() const { return m_spawnPosition; }
    i32 getDirection() const { return m_direction; }
    const Vec2d& getStoredEnterPoint() const { return m_enterPoint; }
    const Vec2d& getStoredExitPoint() const { return m_exitPoint; }
    const Vec2d& getStoredFinalPoint() const { return m_finalPoint; }
    i32 isInWater() const { return m_inWater; }
    i32 isEnabledLatch() const { return m_enabled; }
    f32 getOpening() const { return m_opening; }
    i32 isPlayerNear() const { return m_playerNear; }
    i32 arePageDoorsOpen() const { return m_pageDoorsOpen; }
    f32 getDetectionDelay() const { return m_detectionDelay; }
    u32 getCallFxHandle() const { return m_callFx; }
    // Travellers sent through (the demo's report).
    u32 getTravellersSent() const { return m_travellersSent; }

private:
    void processChangePageEvent(Bor_EventChangePage* event);
    void processChangePageQueryPointsEvent(class Bor_EventChangePageQueryPoints* event);
    void processEventTrigger(EventTrigger* event);
    void updatePageDoors();
    void closePageDoors();
    void updateOpening(f32 dt);
    void updateBrizzleSound(f32 dt);
    // The first linked child actor with a page door, and that door.
    Actor* getLinkedDoor(Bor_ChangePageComponent** door) const;
    // The tagged page doors that resolve, at most max (0: every one).
    u32 collectPageDoors(Actor** out, u32 max) const;
    bool ignoresRequests() const;
    const PhysShapeBox* getDetectionBox() const;
    void setDetectorDisabled(i32 disabled);

    ShapeDetectorComponent* m_detector = nullptr;
    LinkComponent* m_link = nullptr;
    AnimatedComponent* m_animated = nullptr;
    FXControllerComponent* m_fx = nullptr;
    i32 m_direction = Dir_Left;
    Vec2d m_enterPoint;
    Vec2d m_exitPoint;
    Vec2d m_finalPoint;
    i32 m_exitOnGround = 0;
    i32 m_finalOnGround = 0;
    i32 m_inWater = 0;
    i32 m_enabled = 0;
    f32 m_opening = 0.f;
    f32 m_pendingOpening = 0.f;
    u32 m_openingFrame = 0xFFFFFFFFu;
    i32 m_playerNear = 0;
    i32 m_pageDoorsOpen = 0;
    i32 m_shut = 0;
    u32 m_callFx = NoHandle;
    f32 m_callFxTimer = 0.f;
    f32 m_detectionDelay = 0.f;
    Vec2d m_spawnPosition;
    u32 m_travellersSent = 0;
};

} // namespace ZOK
