#pragma once
// A fish that lies like a rock in the water. It notices live players that
// swim near it (Idle -> Detected), opens its mouth when one touches its
// attack shape once it has noticed them for its detected time (Open), kills
// any player that enters its mouth (the detector's zone) while it is open
// or closing, closes on a kill or when its open time ends (Close) and, the
// closing animation over, watches again (Detected). A player who was in the
// mouth before it opened counts as entering on the first open frame.
//
// Its body is a closed polyline built from the template's points that
// follows the actor (and its mirroring) every frame; the animation markers
// "region on" and "region off" add it to the AI region registry as a region
// of the configured type and remove it, so that other creatures avoid it.
// A body of fewer than 3 points cannot close: the fish then has no body and
// no region (logged once at load), its mouth works all the same.
//
// Needs a DetectorComponent and an AnimatedComponent on its actor (an
// AnimLightComponent, the animated component's base, does as well: its
// sub-animations play the states and carry the markers); without an
// attack shape it never opens, and without either animation component its
// closing never ends.
//
// Template record: attack shape (polymorphic, the physics world's shape
// factory), detection radius, detected duration, idle duration, idle,
// detected, open and close animations, open duration, body points (count,
// then one "VAL" per point), region type, game material (path). No
// instance data; nothing kept at checkpoints. Main thread only.
#include "core/container/SafeArray.h"
#include "core/container/Vector.h"
#include "core/file/Path.h"
#include "core/id/StringID.h"
#include "core/math/Vec2d.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"

namespace ZOK {

class AnimLightComponent;
class DetectorComponent;
class PhysShape;
class PolyLine;

class Bor_RockFishAIComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_RockFishAIComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_RockFishAIComponent_Template, MemoryId::mId_Factory)

public:
    Bor_RockFishAIComponent_Template() {}
    ~Bor_RockFishAIComponent_Template() override;
    Bor_RockFishAIComponent_Template(const Bor_RockFishAIComponent_Template&) = delete;
    Bor_RockFishAIComponent_Template& operator=(const Bor_RockFishAIComponent_Template&) = delete;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    PhysShape* m_attackShape = nullptr; // owned
    f32 m_detectionRadius = 10.f;
    f32 m_detectedDuration = 1.f; // seconds
    f32 m_idleDuration = 1.f;     // seconds
    StringID m_idleAnim;
    StringID m_detectedAnim;
    StringID m_openAnim;
    StringID m_closeAnim;
    f32 m_openDuration = 5.f;       // seconds
    Vector<Vec2d> m_polylinePoints; // the body, relative to the actor
    StringID m_regionType;
    Path m_gameMaterial;
};

class Bor_RockFishAIComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_RockFishAIComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_RockFishAIComponent, MemoryId::mId_Factory)

public:
    enum RockFishState : i32 { Idle = 0, Detected = 1, Open = 2, Close = 3 };

    // The animation markers that add and remove the body's region.
    static constexpr u32 RegionOnMarker = 0xF0746531u;
    static constexpr u32 RegionOffMarker = 0xADC080B1u;

    Bor_RockFishAIComponent() {}
    ~Bor_RockFishAIComponent() override;
    Bor_RockFishAIComponent(const Bor_RockFishAIComponent&) = delete;
    Bor_RockFishAIComponent& operator=(const Bor_RockFishAIComponent&) = delete;

    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    // No fields of its own.
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    void Update(f32 dt) override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onEvent(Event* event) override;

    void changeState(RockFishState state);
    // A live player of the game manager at the fish's depth range within
    // the detection radius.
    bool isPlayerNear() const;
    // The first live player at the fish's depth range that the attack shape
    // touches (EventCollide); false without a shape.
    bool attackTest();
    // Kills the live players newly in the mouth; whether anyone was killed.
    bool checkMouth();
    // The body put on the actor's place and mirroring.
    void updateBody();

    // --- for the tests, the report and the demo ---
    RockFishState getState() const { return m_state; }
    static const char* stateName(RockFishState state);
    f32 getTimer() const { return m_timer; }
    void setTimer(f32 t) { m_timer = t; }
    bool isPlayerInRange() const { return m_playerInRange; }
    const PolyLine* getPolyline() const { return m_polyline; }
    const PhysShape* getShape() const { return m_shape; }
    bool isRegionAdded() const { return m_regionAdded; }
    u32 getOpenCount() const { return m_opens; }
    u32 getKillCount() const { return m_kills; }

private:
    const Bor_RockFishAIComponent_Template* tpl() const;
    void playAnim(const StringID& anim);

    DetectorComponent* m_detector = nullptr;
    AnimLightComponent* m_animComponent = nullptr; // the animated component, else the anim light one
    SafeArray<ActorRef, 8, MemoryId::mId_SafeArray> m_prevDetected;
    PhysShape* m_shape = nullptr; // owned
    RockFishState m_state = Idle;
    f32 m_timer = 0.f;
    bool m_playerInRange = false;
    PolyLine* m_polyline = nullptr; // owned
    bool m_regionAdded = false;
    u32 m_opens = 0;
    u32 m_kills = 0;
};

} // namespace ZOK
