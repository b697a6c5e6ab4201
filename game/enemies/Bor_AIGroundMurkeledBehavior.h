#pragma once
// The roam of a walker turned into a Murkel: it wanders as the roam does,
// but while the mover is faster than hitMinSpeed its front hits whatever
// it swept through during the move step: one punch stim shaped as the quad
// between the front's two points now and at the end of the last move step.
// A successful hit (EventHitSuccessful) turns it around at once.
//
// Bor_AIGroundMurkeledBehavior_Template's fields, after the roam
// template's: hitMinSpeed (float), hitPointA and hitPointB (Vec2d, in the
// actor's frame), hitLevel (uint), punchType (a 32-bit int: a value outside
// the listed punch types is kept and handed on to the stim's reader).
//
// Main thread only. The quad is one four-point shape owned by the
// behaviour and refilled for every hit; nothing is allocated per frame.
#include "core/math/Vec2d.h"
#include "engine/physics/PhysShapes.h"
#include "game/ai/Bor_AIGroundRoamBehavior.h"

namespace ZOK {

class PunchStim;

class Bor_AIGroundMurkeledBehavior_Template : public Bor_AIGroundRoamBehavior_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_AIGroundMurkeledBehavior_Template, Bor_AIGroundRoamBehavior_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_AIGroundMurkeledBehavior_Template, MemoryId::mId_Factory)

public:
    Bor_AIGroundMurkeledBehavior_Template() {}
    ~Bor_AIGroundMurkeledBehavior_Template() override {}

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    AIBehavior* createAIBehavior() const override;

    f32 m_hitMinSpeed = 1.f;
    Vec2d m_hitPointA = Vec2d(0.5f, -0.5f); // actor frame
    Vec2d m_hitPointB = Vec2d(0.5f, 0.5f);  // actor frame
    u32 m_hitLevel = 1;
    i32 m_punchType = 2; // listed: -1, 0, 1, 3, 4, 5, 6, 7; others passed on
};

class Bor_AIGroundMurkeledBehavior : public Bor_AIGroundRoamBehavior {
    ZOK_DECLARE_CLASS_CRC(Bor_AIGroundMurkeledBehavior, Bor_AIGroundRoamBehavior)
    ZOK_DECLARE_CREATE_NEW(Bor_AIGroundMurkeledBehavior, MemoryId::mId_Factory)

public:
    Bor_AIGroundMurkeledBehavior();
    ~Bor_AIGroundMurkeledBehavior() override {}

    void onActorLoaded(Pickable::HotReloadType type) override;
    void onEvent(Event* event) override;
    void onActivate() override;
    // The roam's step, then the sweep when it changed nothing.
    bool updateMove(f32 dt) override;

    // Sends the punch over the quad from the remembered front to (a, b);
    // false when nothing was sent (no area, or no stim in the pool).
    bool sendStim(const Vec2d& a, const Vec2d& b);
    // The punch's fields for a front that moved by move: the shape already
    // in world coordinates (position, previous position and angle 0), the
    // actor's depth, sender and faction, the template's level and punch
    // type, and move normalised (zero when it is about zero).
    void fillStim(PunchStim& stim, const Vec2d& move) const;

    const Bor_AIGroundMurkeledBehavior_Template* getMurkeledTemplate() const;
    const Vec2d& getLastPointA() const { return m_lastPointA; }
    const Vec2d& getLastPointB() const { return m_lastPointB; }
    const PhysShapePolygon& getHitShape() const { return m_hitShape; }
    // Since load: stims sent, successful hits heard, u-turns made for them
    // (the demo's report reads them).
    u32 getStimsSent() const { return m_stimsSent; }
    u32 getHitsLanded() const { return m_hitsLanded; }

protected:
    void frontPoints(Vec2d& a, Vec2d& b) const;

    Vec2d m_lastPointA; // world, end of the last move step
    Vec2d m_lastPointB;
    PhysShapePolygon m_hitShape;
    u32 m_stimsSent;
    u32 m_hitsLanded;
};

} // namespace ZOK
