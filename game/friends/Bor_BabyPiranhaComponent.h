#pragma once
// A school of small piranhas living along the surface of a stretch of
// water. The school is one actor; its fish are manual particles of two
// generators: the stand generator draws the swimming fish, the attack
// generator the attacking ones, a fish shown by exactly one of them.
//
// On its first update that finds water (the "Swim" region holding the
// actor) the school registers itself with that water polyline and lays
// out its fish around the head point. Every fish swims to and fro within
// its range around the head, bobs below the line and turns back at the
// ends of its range, of the polyline and at holes. On request a share of
// the fish leaves the line on an upward arc (a leap) or a downward one (a
// dive); only attacking fish touch anyone (isCollidingWithPiranha). The
// school ripples its water with a splash cycle whose strength the AI sets.
//
// Polyline-driven (the default): moving the actor sideways moves the head
// along the line and the actor is snapped back onto it. Actor-driven:
// something else moves the actor; the surface is re-read every frame and
// while the actor is out of the water the fish swim in a row at its height.
//
// The school has no brain: the piranha AI on the same actor picks targets
// and starts and stops attacks. A static registry says which water
// polylines hold a school (hasPiranha, asked by the hero).
//
// Template record (positional): the two generators (object blocks), the
// texture, then 28 numbers in their declared order, the actor-driven flag
// last. Nothing of the component is serialised. Main thread only; a frame
// allocates nothing.
#include <map>

#include "core/container/SafeArray.h"
#include "core/file/Path.h"
#include "core/id/ObjectRef.h"
#include "core/math/AABB.h"
#include "core/math/Vec2d.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"
#include "engine/display/ParticleGenerator.h"
#include "engine/physics/PhysShapes.h"
#include "engine/resources/ResourceID.h"

namespace ZOK {

class PolyLine;

class Bor_BabyPiranhaComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_BabyPiranhaComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_BabyPiranhaComponent_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    ZOK_ParticleGenerator_Template m_standParticles;
    ZOK_ParticleGenerator_Template m_attackParticles;
    Path m_texturePath;
    f32 m_bobAmplitudeMin = 0.f;
    f32 m_bobAmplitudeMax = 0.f; // a fish bobs half a value drawn in this range
    f32 m_bobFrequencyMin = 1.f;
    f32 m_bobFrequencyMax = 1.f; // cycles per second
    f32 m_acceleration = 0.1f;   // a fish changes speed by 10 x this per second
    f32 m_rangeFactorMin = 1.f;  // a fish's range factor is drawn in [this, 1)
    f32 m_reserved1 = 1.f;
    f32 m_reserved2 = 2.f;
    f32 m_reserved3 = 4.f;
    f32 m_upAttackHeightMin = 2.f;
    f32 m_upAttackHeightMax = 4.f;
    f32 m_attackDurationMin = 2.f;
    f32 m_attackDurationMax = 4.f; // seconds, both attack types
    f32 m_downAttackHeightMin = -1.f;
    f32 m_downAttackHeightMax = -2.f;
    f32 m_speedMin = 1.f;
    f32 m_speedMax = 2.f;
    f32 m_reserved4 = 0.5f;
    f32 m_attackSpeedFactor = 0.25f; // speed x this when an attack starts
    f32 m_headOffset = 0.f;          // the actor's height above the head point
    f32 m_ploufPeriod = 2.f;         // seconds of the splash cycle
    f32 m_reserved5 = 0.1f;
    f32 m_reserved6 = 1.f; // bound a draw whose value is not used
    f32 m_reserved7 = 3.f;
    f32 m_startSlowFactor = 0.5f; // top speeds in the first update after a start
    f32 m_fishRadius = 0.f;
    f32 m_fishYOffset = 0.f;
    i32 m_actorDriven = 0;
};

class Bor_BabyPiranhaComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_BabyPiranhaComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_BabyPiranhaComponent, MemoryId::mId_Factory)

public:
    // A fish's state, also the index of the generator that shows it.
    enum State : u32 { State_Stand = 0, State_Attack = 1 };
    enum AttackType : u32 { AttackType_Up = 0, AttackType_Down = 1 };
    static constexpr u32 NoEdge = 0xFFFFFFFFu;
    static constexpr u32 HoleMask = 2u; // a hole stops a fish when its mode has this bit
    static constexpr u32 MaxContacts = 15;

    struct ParticleData {
        f32 maxSpeed = 0.f;
        f32 speed = 0.f; // signed, along the edge direction when positive
        u32 edge = NoEdge;
        f32 edgeRatio = 0.f;
        f32 offset = 0.f; // signed distance along the line from the head
        f32 bobAmplitude = 0.f;
        f32 bobFrequency = 0.f;
        f32 bobTime = 0.f;
        State state = State_Stand;
        f32 attackTime = 0.f;
        f32 attackDuration = 0.f;
        f32 attackHeight = 0.f;
        AttackType attackType = AttackType_Up;
        Vec2d pos;
        f32 angle = 0.f;
        f32 rangeFactor = 0.f;
    };
    using ParticleList = SafeArray<ParticleData, 8, MemoryId::mId_Gameplay>;

    Bor_BabyPiranhaComponent();
    ~Bor_BabyPiranhaComponent() override;

    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return true; }
    bool needsDraw2D() const override { return false; }
    void Update(f32 dt) override;
    void Draw() override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onActorClearComponents() override;
    void onUpdatePos() override;

    // --- driven by the AI ---
    // Asks that the fraction ratio (0..1) of the fish attack with type; a
    // ratio above 0 asks for at least one fish.
    void startAttack(f32 ratio, AttackType type);
    // Leaves escape mode and wants no attackers; arcs in the air finish.
    void stopAllAttacks();
    void startEscape() { m_escaping = 1; }
    // Moves the head point along the water by a signed distance and puts
    // the actor there.
    void moveOnPolyline(f32 distance);
    // The same for a horizontal distance: a water's surface runs right to
    // left (the water on its left), so a move to the right is a move
    // against the edge's direction.
    void moveHorizontally(f32 dx);
    // True when an attacking fish touches the actor's collision shape;
    // then shape is the shared fish shape and pos the fish's position.
    bool isCollidingWithPiranha(Actor* actor, PhysShapeCircle*& shape, Vec2d& pos);

    // Whether a school is registered in that water polyline.
    static bool hasPiranha(const ObjectRef& polyline);
    static u32 registeredCount() { return u32(s_registeredPiranhas.size()); }

    // --- the steps, public for the tests ---
    void initParticles();
    void processAttack();
    bool updateParticles(f32 dt);
    bool updateParticlesStand(ParticleData& fish, u32 index, f32 dt, Vec2d& p, bool steer);
    bool updateParticlesAttack(ParticleData& fish, u32 index, f32 dt, Vec2d& p);
    static void useSpeedLimit(Vec2d& p, const Vec2d& prev, f32 speed, f32 dt);
    void changeParticleMode(u32 index, State state, AttackType type);
    void setSwimingPolyline(PolyLine& polyline);
    void clearSwimingPolyline();
    void clear();
    // The splash strength at that timer of a period: weight x (P/4 - |P/4 -
    // phase|) in the first half (phase = timer - P/2 > 0), else 0.
    static f32 ploufStrength(f32 timer, f32 period, f32 weight);
    // The signed distance along the polyline from (edgeA, ratioA) to
    // (edgeB, ratioB).
    static f32 distanceOnLine(const PolyLine* line, u32 edgeA, f32 ratioA, u32 edgeB, f32 ratioB);
    // distanceOnLine on the water through m_edgeStarts (when they are the
    // water's), else the walk.
    f32 offsetOnWater(u32 edgeA, f32 ratioA, u32 edgeB, f32 ratioB) const;
    void refreshEdgeStarts();

    // --- what the AI, the report and the tests read ---
    const ParticleList& getParticles() const { return m_particles; }
    ParticleList& getParticles() { return m_particles; }
    u32 getParticleCount() const { return m_particleCount; }
    u32 getAttackCount(AttackType type) const { return m_attackCount[type]; }
    u32 getAttackWanted(AttackType type) const { return m_attackWanted[type]; }
    u32 getAttackingCount() const { return m_attackCount[0] + m_attackCount[1]; }
    f32 getRangeMin() const { return m_rangeMin; }
    f32 getRangeMax() const { return m_rangeMax; }
    void setRange(f32 lo, f32 hi) {
        m_rangeMin = lo;
        m_rangeMax = hi;
    }
    u32 getHeadEdge() const { return m_headEdge; }
    f32 getHeadRatio() const { return m_headRatio; }
    const Vec2d& getHeadPos() const { return m_headPos; }
    bool isEscaping() const { return m_escaping != 0; }
    bool isInside() const { return m_inside != 0; }
    u32 getPloufCount() const { return m_ploufCount; }
    ZOK_ParticleGenerator& getStandGenerator() { return m_standGenerator; }
    ZOK_ParticleGenerator& getAttackGenerator() { return m_attackGenerator; }
    const Bor_BabyPiranhaComponent_Template* getPiranhaTemplate() const;

    // Public state the AI reads or writes.
    ObjectRef m_swimPolylineRef;
    f32 m_ploufWeight = 0.f;
    i32 m_notUpdated = 1;

private:
    // Reads the swim data at the actor: head edge and ratio, inside flag.
    void readSurface(const PolyLine& polyline);
    void updateGenerator(f32 dt);
    ZOK_ParticleGenerator* generatorOf(State s) { return s == State_Attack ? &m_attackGenerator : &m_standGenerator; }

    PolyLine* m_swimPolyline = nullptr;
    f32 m_ploufTimer = 0.f;
    f32 m_ploufOffset = 0.f;
    f32 m_angleSmoothing = 0.95f;
    ResourceID m_textureId;
    bool m_textureAdded = false;
    u32 m_particleCount = 0;
    f32 m_rangeMax = 0.f;
    f32 m_rangeMin = 0.f;
    u32 m_attackCount[2] = {0, 0};
    u32 m_attackWanted[2] = {0, 0};
    Vec2d m_headPos;
    u32 m_headEdge = NoEdge;
    f32 m_headRatio = 0.f;
    i32 m_inside = 0;
    i32 m_escaping = 0;
    i32 m_speedLimitOn = 0;
    u32 m_ploufCount = 0;
    ParticleList m_particles;
    // The distance along the water from its first point to each edge's
    // start, refreshed once a frame before the fish move (its size kept:
    // no allocation once the water is known); a fish's offset from the
    // head is then two reads, not a walk over the edges.
    SafeArray<f32, 8, MemoryId::mId_Gameplay> m_edgeStarts;
    ZOK_ParticleGenerator m_standGenerator;
    ZOK_ParticleGenerator m_attackGenerator;

    static std::multimap<ObjectRef, ObjectRef> s_registeredPiranhas;

public:
    static PhysShapeCircle particleShape;
};

} // namespace ZOK
