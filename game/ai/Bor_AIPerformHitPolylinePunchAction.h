#pragma once
// A strike shaped and aimed by its animation: a polyline event rebuilds
// the hit polygon from the animation's polyline (the hit marker's also
// makes a hit pending; the event 0xF412692B also sets the direction, the
// mean left normal of the polyline's segments turned by the template's
// angle); between the markers "MRK_Perform_Hit_Start" and
// "MRK_Perform_Hit_Stop" the polygon and the direction follow the named
// polyline every frame and a hit is sent every frame. An EventSetDirection
// fixes the direction against later polyline events (not against the
// continuous recomputation).
//
// The hit is a PunchStim of its own, not pooled: the polygon at the actor
// is collided against the phantoms (at most 15 contacts), each touched
// actor gets the stim with its contacts once, and is then spared for the
// re-hit delay. The spared actors are a fixed array of 15, ordered by
// reference (one query never touches more). With the environment flag the
// polygon is also tested against level geometry; touching a polyline not
// the actor's own tells the behaviour an EventStimNotify.
//
// Bor_AIPerformHitPolylinePunchAction_Template's fields, after the strike
// base's: direction angle, hit environment, re-hit delay (seconds, 0.3).
//
// Main thread only; a hit allocates nothing.
#include "core/container/FixedArray.h"
#include "core/id/ObjectRef.h"
#include "core/math/Angle.h"
#include "core/math/Vec2d.h"
#include "engine/physics/PhysTypes.h"
#include "game/ai/Bor_AIPerformHitAction.h"
#include "game/events/Bor_GameplayStims.h"
#include "gameplay/ai/AIUtils.h"

namespace ZOK {

class Bor_AIPerformHitPolylinePunchAction_Template : public Bor_AIPerformHitAction_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_AIPerformHitPolylinePunchAction_Template, Bor_AIPerformHitAction_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_AIPerformHitPolylinePunchAction_Template, MemoryId::mId_Factory)

public:
    Bor_AIPerformHitPolylinePunchAction_Template();
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    AIAction* createAIAction() const override;

    Angle m_dirAngle;     // turns the direction the polyline gives
    i32 m_hitEnvironment; // 0
    f32 m_rehitDelay;     // seconds an actor hit is spared
};

class Bor_AIPerformHitPolylinePunchAction : public Bor_AIPerformHitAction {
    ZOK_DECLARE_CLASS_CRC(Bor_AIPerformHitPolylinePunchAction, Bor_AIPerformHitAction)

public:
    // The polyline event that reshapes the hit and sets its direction.
    static constexpr u32 ShapeAndAimEvent = 0xF412692Bu;
    // Spared actors at most: the contacts one query gives.
    static constexpr u32 MaxRehitTimers = PhysMaxContacts;

    struct RehitTimer {
        ObjectRef m_actor;
        f32 m_time;
    };
    typedef FixedArray<RehitTimer, MaxRehitTimers> RehitTimers;

    Bor_AIPerformHitPolylinePunchAction();
    IRTTIObject* CreateNewObject() const override { return nullptr; }

    // The base's, then AnimPolylineEvent and EventSetDirection.
    void onActorLoaded(Pickable::HotReloadType type) override;
    void update(f32 dt) override;
    void onEvent(Event* event) override;
    void onActivate() override;
    void performHit() override;

    // The mean left normal of the segments (walked backward for a flipped
    // actor), normalised ((0, 0) when too short), turned by the template's
    // angle; nothing with fewer than 2 points.
    bool directionFrom(const Vec2d* points, u32 count, Vec2d& out) const;

    const AIUtils::HitShape& getHitShape() const { return m_hitShape; }
    const Vec2d& getHitDir() const { return m_hitDir; }
    int isContinuous() const { return m_continuous; }
    const StringID& getContinuousPolyline() const { return m_continuousPolyline; }
    int isDirOverridden() const { return m_dirOverridden; }
    const RehitTimers& getRehitTimers() const { return m_rehitTimers; }
    // The spare time left for that actor, or a negative value.
    f32 getRehitTimer(const ObjectRef& actor) const;
    // Deliveries to actors, and wall notices sent.
    u32 getHitsDelivered() const { return m_hitsDelivered; }
    u32 getWallNotices() const { return m_wallNotices; }

protected:
    const Bor_AIPerformHitPolylinePunchAction_Template& polylineTemplate() const;
    void startRehitTimer(const ObjectRef& actor, f32 time);

    AIUtils::HitShape m_hitShape;
    Vec2d m_hitDir;
    int m_continuous;
    StringID m_continuousPolyline;
    int m_dirOverridden;
    RehitTimers m_rehitTimers; // ordered by actor reference
    PunchStim m_stim;          // the hit, refilled for each strike
    PhysContactsContainer m_contacts;
    PhysContactsContainer m_environment;
    u32 m_hitsDelivered;
    u32 m_wallNotices;
};

} // namespace ZOK
