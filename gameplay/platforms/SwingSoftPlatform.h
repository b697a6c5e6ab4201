#pragma once
// A soft platform made for a hanging rope: one static anchor body, a chain,
// and a free end. While nobody hangs it is a loose chain under (optionally
// tilted) gravity; while a character hangs it goes stiff: the bodies lose
// their own gravity and wind and the rope is driven as one pendulum by a
// tension along it, a sideways swing capped by the swing angle, a decaying
// grab drag and a pull back under gravity. It also tells each hanger where
// along the rope to hang (EventGetPolylineConstrainedPosition).
//
// Tuning fields are public; their owner sets them before init. Angles are
// radians. Main thread only.
#include "gameplay/platforms/SoftPlatform.h"

namespace ZOK {

class EventGetPolylineConstrainedPosition;

class SwingSoftPlatform : public SoftPlatform {
public:
    // Hangers placed along the rope each frame.
    static constexpr u32 MaxHangers = 32;

    struct HangerPosition {
        ObjectRef m_actor;
        u32 m_edgeIndex = NoIndex;
        f32 m_edgePos = 0.f; // 0 to 1 along the edge
    };
    typedef SafeArray<Vec2d, 8, MemoryId::mId_Gameplay> MultiplierList;
    typedef SafeArray<HangerPosition, 8, MemoryId::mId_Gameplay> HangerPositionList;

    SwingSoftPlatform();
    ~SwingSoftPlatform() override;

    void onEvent(Event* event) override;
    // Also EventGetPolylineConstrainedPosition.
    void setOwner(Actor* actor) override;
    // The base init, the saved multipliers, the anchor and free end search.
    void init(const SoftPlatformInitData& data) override;
    // orderHangers, the base update, then this frame's impulses cleared.
    void update(f32 dt) override;
    void addForces(f32 dt) override;
    void processHangingNew(EventHanging* event) override;
    void processRopeSwingImpulse(EventRopeSwingImpulse* event) override;

    void setStiffBehavior(bool stiff);
    // The hangers sorted from the free end, and where each must hang.
    void orderHangers();
    void updateDragForce(f32 dt);
    void processGetConstrainedPosition(EventGetPolylineConstrainedPosition* event);

    // The swing cap of a push of sign s on a rope at angle theta from the
    // gravity, whose side is ropeSide.
    f32 getSwingCap(f32 s, f32 ropeSide, f32 theta) const;
    // Side (+1 / -1) and angle from the gravity of rope direction n.
    void getRopeSideAndAngle(const Vec2d& n, f32& side, f32& theta) const;

    u32 getAnchorIndex() const { return m_anchorIndex; }
    u32 getFreeEndIndex() const { return m_freeEndIndex; }
    i32 isStiff() const { return m_stiff; }
    f32 getDragTimer() const { return m_dragTimer; }
    f32 getDragForce() const { return m_dragForce; }
    u32 getImpulsePoint() const { return m_impulsePoint; }
    u32 getImpulseCount() const { return m_impulseCount; }
    const Vec2d& getSwingImpulse() const { return m_swingImpulse; }
    i32 isSmallImpulsesOnly() const { return m_smallImpulsesOnly; }
    const HangerPositionList& getHangerPositions() const { return m_hangerPositions; }
    const MultiplierList& getSavedMultipliers() const { return m_savedMultipliers; }

    // --- tuning ---
    f32 m_looseDamping; // speed kept per frame when loose
    f32 m_gravityAngle; // tilt of gravity when loose
    f32 m_stiffDamping; // speed kept per frame when stiff and pushed
    f32 m_tensionFactor;
    f32 m_swingForceFactor;
    f32 m_dragDuration; // seconds
    f32 m_dragSpeedFactor;
    f32 m_maxSwingAngle;
    i32 m_stiffForNormalSize;
    i32 m_stiffForSmallSize;
    i32 m_snapHangersToPoints;

private:
    Vec2d gravityDir() const { return normalizeVec(m_gravity); }
    Vec2d bodyPos(u32 i) const;
    void addBodyForce(u32 i, const Vec2d& force);

    MultiplierList m_savedMultipliers; // (gravity, wind) per body
    u32 m_impulseCount;
    Vec2d m_swingImpulse;
    u32 m_impulsePoint;
    u32 m_anchorIndex;
    u32 m_freeEndIndex;
    HangerPositionList m_hangerPositions;
    i32 m_stiff;
    f32 m_dragTimer;
    f32 m_dragForce;
    i32 m_smallImpulsesOnly;
};

} // namespace ZOK
