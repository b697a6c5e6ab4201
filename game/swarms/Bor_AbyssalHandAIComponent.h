#pragma once
// A hand of darkness lurking in deep water. The actor is the hand; where it
// starts is the root of its arm. Idle at its root until a live player comes
// into its detection zone, it reaches for him (turning at a limited rate,
// its speed easing towards each state's), strikes with a punch sent straight
// to him when close (with a cool-down), flees back to its root when an abyss
// light touches the hand or its arm, and draws back after a while alone. It
// only reaches through darkness: a path that crosses a light stops it. Its
// arm is a cubic Bezier curve from the hand to the root, drawn each frame
// while the hand is out.
//
// Two angle rules: the orientation takes the angle of a direction negated
// when its y is at or below 0 (so (-1, 0) gives -pi), the strike negated
// only when its y is below 0 ((-1, 0) gives +pi).
//
// Template record (positional): forward, backward and flee speeds, speed
// change rate, the arm's renderer template (object block), the detection
// polygon (object block), reach length, turn speed, hand bone, attack
// cool-down, attack distance, return delay, root and hand tangent lengths,
// tangent max and min distances. No instance data. Main thread only.
#include "core/container/Vector.h"
#include "core/id/StringID.h"
#include "core/math/Angle.h"
#include "core/math/Vec2d.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"
#include "engine/curves/BezierCurve.h"
#include "engine/curves/BezierCurveRenderer.h"
#include "engine/display/BezierPatch.h"
#include "engine/physics/PhysShapes.h"

namespace ZOK {

class Actor;
class AnimLightComponent;
class PunchStim;

class Bor_AbyssalHandAIComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_AbyssalHandAIComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_AbyssalHandAIComponent_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    f32 m_forwardSpeed = 5.f;
    f32 m_backwardSpeed = 5.f;
    f32 m_fleeSpeed = 10.f;
    f32 m_speedChangeRate = 2.f; // per second
    BezierCurveRenderer_Template m_armStyle;
    PhysShapePolygon m_detectionShape; // in the actor's frame at its start
    f32 m_reachLength = 1.5f;
    Angle m_turnSpeed = Angle(3.14159265f); // radians per second
    StringID m_handBone;                    // invalid: the actor's position
    f32 m_attackCooldown = 1.f;
    f32 m_attackDistance = 0.5f;
    f32 m_returnDelay = 1.5f;
    f32 m_baseTangentLength = 1.f;
    f32 m_handTangentLength = 2.f;
    f32 m_tangentMaxDistance = 3.f;
    f32 m_tangentMinDistance = 1.f;
};

class Bor_AbyssalHandAIComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_AbyssalHandAIComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_AbyssalHandAIComponent, MemoryId::mId_Factory)

public:
    enum AbyssalHandState : i32 { Hand_Idle = 0, Hand_Forward = 1, Hand_Flee = 2, Hand_Backward = 3, Hand_Attack = 4 };

    Bor_AbyssalHandAIComponent();
    ~Bor_AbyssalHandAIComponent() override;

    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return true; }
    bool needsDraw2D() const override { return false; }
    // No instance data: an empty object.
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    void Update(f32 dt) override;
    // The arm, while the hand is out.
    void Draw() override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onBecomeActive() override;

    void changeState(AbyssalHandState state);
    // Light on the arm (while out) or on the hand's probe (its whole reach
    // when full, else a quarter of it).
    bool collideWithLight(int full) const;

    // The steps of Update, for the tests.
    void updateSpeed(f32 dt);
    void updateDetection();
    void updateOrientation(f32 dt);
    void updateState(f32 dt);
    void updateCurve();
    // Fills a punch as the strike sends it.
    void buildStim(PunchStim& stim) const;

    // Angle of a unit direction: acos of x, negated when y <= 0 (the
    // orientation's rule) or when y < 0 (the strike's).
    static f32 orientationAngle(const Vec2d& dir);
    static f32 strikeAngle(const Vec2d& dir);
    // The angle a moves to towards b by the shortest way, by at most maxStep.
    static f32 turnTowards(f32 a, f32 b, f32 maxStep);
    // The tangents' share 0..1 at an extension; equal distances: 1 beyond
    // them, 0 at or below.
    static f32 tangentShare(f32 extension, f32 minDistance, f32 maxDistance);

    // --- for the tests, the report and the demo ---
    AbyssalHandState getState() const { return m_state; }
    f32 getStateTime() const { return m_stateTime; }
    f32 getExtension() const { return m_extension; }
    f32 getSpeed() const { return m_speed; }
    f32 getTargetSpeed() const { return m_targetSpeed; }
    const Vec2d& getDir() const { return m_dir; }
    const Vec2d& getTargetDir() const { return m_targetDir; }
    const Vec2d& getOrigin() const { return m_origin; }
    const Vec2d& getRestDir() const { return m_restDir; }
    const Vec2d& getHandPos() const { return m_handPos; }
    Actor* getPlayer() const { return m_player; }
    f32 getTimeSinceAttack() const { return m_timeSinceAttack; }
    const BezierCurve& getArmCurve() const { return m_armCurve; }
    const PhysShapePolygon& getDetectionPolygon() const { return m_detectionPolygon; }
    u32 getStrikeCount() const { return m_strikes; }
    u32 getFleeCount() const { return m_flees; }
    // Test seams (the next Update's detection replaces the player).
    void setPlayer(Actor* player, const Vec2d& pos);
    void setTimeSinceAttack(f32 t) { m_timeSinceAttack = t; }
    void setStateTime(f32 t) { m_stateTime = t; }
    void setSpeed(f32 speed, f32 target) {
        m_speed = speed;
        m_targetSpeed = target;
    }
    void setDir(const Vec2d& dir) { m_dir = dir; }
    // The hand (and its actor) put at pos, the extension following.
    void placeHand(const Vec2d& pos) { moveHandTo(pos); }

private:
    const Bor_AbyssalHandAIComponent_Template* tpl() const;
    void initDataFromPosition();
    void initCurve();
    void moveHandTo(const Vec2d& pos);
    void moveTowardsOrigin(f32 dt);
    void sendStim();
    void playAnim(const char* name);

    AnimLightComponent* m_animComponent = nullptr;
    BezierCurve m_armCurve;
    BezierCurveRenderer m_armRenderer;
    Vector<BezierPatch> m_armPatches;
    Vec2d m_origin;
    Vec2d m_handPos;
    f32 m_extension = 0.f;
    Vec2d m_restDir = Vec2d(0.f, 1.f);
    Vec2d m_dir = Vec2d(0.f, 1.f);
    Vec2d m_targetDir = Vec2d(0.f, 1.f);
    f32 m_speed = 0.f;
    f32 m_targetSpeed = 0.f;
    Actor* m_player = nullptr;
    Vec2d m_playerPos;
    Vec2d m_toPlayer = Vec2d(0.f, 1.f);
    f32 m_playerDistance = 0.f;
    f32 m_timeSinceAttack = 0.f;
    AbyssalHandState m_state = Hand_Idle;
    f32 m_stateTime = 0.f;
    PhysShapePolygon m_detectionPolygon;
    u32 m_strikes = 0;
    u32 m_flees = 0;
};

} // namespace ZOK
