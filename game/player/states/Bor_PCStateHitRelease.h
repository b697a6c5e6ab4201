#pragma once
// StateHitRelease: every punch of the hero, the crush and the two dashes.
// The punch animation's markers decide when the punch hits: they turn an
// animation polyline into the hit shape, sweep it against the world and
// build the hit queue (the touched objects, filtered, grouped by object,
// sorted along the punch and cut at the first one that stops it), then
// release it: one punch stim to every queued actor not hit yet during this
// punch, a wall effect (and, for strong punches, a shake) on scenery. The
// state decides when the punch may be interrupted, lets the stick switch it
// during a short window at its start and picks the follow-up by stance.
//
// The queue (50), the memory (60) and the groups (15 contacts) are fixed;
// the hit polygon's points keep their capacity, so that a warm release
// allocates nothing.
#include "core/container/FixedArray.h"
#include "core/container/SafeArray.h"
#include "core/id/ObjectRef.h"
#include "core/id/StringID.h"
#include "core/math/Vec2d.h"
#include "engine/physics/PhysShapes.h"
#include "engine/physics/PhysTypes.h"
#include "game/player/states/Bor_PCStateHitBase.h"

namespace ZOK {

class AnimPolylineEvent;
class Bor_EventQueryHitType;
class PunchStim;

// One queued object of a punch.
struct HitQueueInfo {
    ObjectRef m_target;     // the owning actor; none for plain scenery
    ObjectRef m_collidable; // the touched phantom or polyline
    ObjectRef m_edgeOwner;  // the polyline of an edge contact; none otherwise
    u32 m_edgeIndex = PhysNoEdge;
    Vec2d m_position = Vec2d(0.f, 0.f);
    Vec2d m_direction = Vec2d(0.f, 0.f);
    f32 m_distance = 0.f;
    f32 m_reachRatio = 0.f; // 0 at the hero's body, 1 at the shape's reach
    f32 m_repeatTime = -1.f;
    bool m_materialBlocks = false;
    bool m_stops = false;
    PhysContactsContainer m_contacts;
    StringID m_gameMaterial;
};

// An object already hit during this punch.
struct MemorizedHit {
    ObjectRef m_target;
    ObjectRef m_edgeOwner;
    ObjectRef m_collidable;
    u32 m_edgeIndex = PhysNoEdge;
    f32 m_repeatTimer = -1.f; // -1: for the rest of the punch
};

class StateHitRelease : public StateHitBase {
    BOR_DECLARE_STATE(StateHitRelease, StateHitBase)
    BOR_DECLARE_STATE_CREATE(StateHitRelease)

public:
    static constexpr u32 MaxQueue = 50;
    static constexpr u32 MaxMemorized = 60;

    StateHitRelease();
    ~StateHitRelease() override;

    void onEnter() override;
    void onExit() override;
    bool checkStateChange(f32 dt) override;
    void update(f32 dt) override;
    void onEvent(Event* event) override;
    // The crush time, the crush's end, the hit result and ratio.
    void updateAnimInputs() override;
    StringID getAnimAction() const override;
    // The facing does not follow the stick during a release.
    bool canTurnDuringHit() const override { return false; }
    // The unit direction of the current punch.
    virtual Vec2d getBaseHitDir() const;

    void changeToNextState();
    bool checkChangeStateWantsMove() const;
    void checkSwitchHit();
    void updateCrouchStand();
    void processPerformHit();
    void shakeCamera(u32 level);

    // --- the hit shape and the queue ---
    void calculateHitShapeFromEvent(const AnimPolylineEvent* event);
    void calculateHitShapeFromPolyLine(const Vec2d* points, u32 count);
    void fillHitQueue(int updateAnim, const Vec2d& dir);
    void calculateHitQueue(const Vec2d& dir);
    // Keeps in out the contacts the punch may hit; solidCount is lowered by
    // each dropped solid contact.
    void hitQueueApplyFilter(const PhysContactsContainer& contacts, const Vec2d& dir, PhysContactsContainer& out,
                             u32& solidCount);
    void updateAnimValuesFromQueue();
    // Null when the stims pool is exhausted.
    PunchStim* setupPunchStim();
    void setReceiveHitTypeOnStim(PunchStim* stim) const;
    void releaseHitsFromQueue(PunchStim* stim);
    // A stim, the release, the stim back to the pool.
    void release();
    void updateMemorizedHits(f32 dt);
    void processQueryHitType(Bor_EventQueryHitType* query) const;
    void clearQueue() { m_hitQueue.clear(); }

    // --- crush, dashes and permanent hits ---
    void setupCrushHit();
    void updateCrushHit(f32 dt);
    void processPerformCrush();
    void processCrushHitGround(const ObjectRef& polyline, u32 edgeIndex);
    void setupTornadoAttack();
    void setupReducedSizeHit();
    void updateDashHit(f32 dt);
    bool checkShouldExitDashHit(f32 minSpeed) const;
    void updatePermanentHit();

    // The punch's hit queue, sorted along the punch.
    FixedArray<HitQueueInfo, MaxQueue> m_hitQueue;
    FixedArray<MemorizedHit, MaxMemorized> m_memorizedHits;
    SafeArray<Vec2d, 8, MemoryId::mId_Gameplay> m_hitShapePoints;
    PhysShapePolygon m_hitShape;
    bool m_permanentHit = false;
    bool m_fillEachFrame = false;
    bool m_holdRelease = false;
    bool m_released = false;
    bool m_impactDone = false;
    bool m_enemyTouched = false;
    bool m_enemyTouchedThisFrame = false;

    f32 m_switchTimer = 0.f;
    bool m_canExit = false;
    bool m_crouchChanged = false;
    bool m_firstFrame = false;
    bool m_reverseHitDir = false;
    bool m_releaseEachFrame = false;

    f32 m_crushTime = 0.f;
    f32 m_crushSpeedAlong = 0.f;
    Vec2d m_crushLastPos = Vec2d(0.f, 0.f);
    f32 m_crushStuckTimer = 0.f;
    u32 m_crushBlockedFrames = 0;
    bool m_crushBlocked = false;
    bool m_crushGrounded = false;
    bool m_crushFinished = false;
    bool m_crushSpeedLimitSet = false;
    u32 m_dashDir = 0;
    f32 m_dashTime = 0.f;
    f32 m_dashDuration = 0.f;
    u32 m_dashMoveDir = 0;
    Vec2d m_dashVelocity = Vec2d(0.f, 0.f);
    bool m_enemyTouchedLastFrame = false;

    // Punch stims sent to actors since start-up, the level of the last crush
    // that landed and the crushes landed (the program's closing report
    // reads them).
    u32 m_releasedCount = 0;
    u32 m_lastCrushLevel = 0;
    u32 m_crushesLanded = 0;

protected:
    // The per-punch members as a new punch of the combo starts.
    void resetPunchMembers();
};

} // namespace ZOK
