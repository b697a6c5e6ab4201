#pragma once
// A spiky flower: a textured disc whose rim bristles with animated spikes,
// moving between a set of sizes (circles) on request. Each circle sets the
// radius, colour, spike height, collision and the scale of the actor's
// detector shape; a transition between two circles interpolates the radius
// over its time and may play an FX, and serves both directions. Without a
// transition linking two circles the ball jumps at once.
//
// The rim is a ring of 64 points pushed outwards by one spikes profile that
// every spiky ball shares, computed once per frame (by the frame counter).
// The ring is drawn as a fan of 64 triangles around the actor's position
// through one static staging buffer of 66 vertices; the wave ball draws the
// same ring with its own copy of the profile.
//
// Bor_SpikyBallComponent_Template's record: the circles (a count, then each
// circle's fields), the transitions likewise, the texture path. No instance
// record. Main thread only.
#include "core/container/Vector.h"
#include "core/file/Path.h"
#include "core/id/StringID.h"
#include "core/math/Color.h"
#include "core/math/Vec2d.h"
#include "core/object/IRTTIObject.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"
#include "engine/adapters/GFXAdapterParts.h"
#include "engine/resources/ResourceID.h"
#include "game/hazards/Bor_FluidShaper_Spikes.h"

namespace ZOK {

class FXControllerComponent;

class Bor_SpikyBall_Circle : public IRTTIObject {
    ZOK_DECLARE_CLASS_CRC(Bor_SpikyBall_Circle, IRTTIObject)
    ZOK_DECLARE_CREATE_NEW(Bor_SpikyBall_Circle, MemoryId::mId_Factory)

public:
    void Serialize(CSerializerObject* serializer, ESerializeFlags flags);

    f32 m_radius = 1.f;        // before the actor's scale
    f32 m_detectorScale = 1.f; // given to the actor's detector shape
    Color m_color = Color(1.f, 0.f, 0.f, 1.f);
    i32 m_collision = 1; // 0 disables the actor's collision
    f32 m_spikeAmplitude = 0.5f;
    StringID m_fx; // played when the ball settles on this circle
};

class Bor_SpikyBall_Transition : public IRTTIObject {
    ZOK_DECLARE_CLASS_CRC(Bor_SpikyBall_Transition, IRTTIObject)
    ZOK_DECLARE_CREATE_NEW(Bor_SpikyBall_Transition, MemoryId::mId_Factory)

public:
    void Serialize(CSerializerObject* serializer, ESerializeFlags flags);

    u32 m_from = 0; // counted from 1, the smaller of the two
    u32 m_to = 1;   // counted from 1
    f32 m_duration = 0.1f;
    StringID m_fx; // played when the transition starts
};

class Bor_SpikyBallComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_SpikyBallComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_SpikyBallComponent_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    Vector<Bor_SpikyBall_Circle> m_circles;
    Vector<Bor_SpikyBall_Transition> m_transitions;
    Path m_texturePath;
};

// The class-wide spikes profile of a kind of ball and the ring drawing it
// shares with the other kind.
struct Bor_SpikeRing {
    static constexpr u32 Samples = 64;
    static constexpr u32 RingPoints = Samples + 1; // the last equals the first
    static constexpr u32 VertexCount = RingPoints + 1;
    static constexpr u32 MeshVertexCount = 130; // of which the first 66 are used
    static constexpr u32 IndexCount = 3 * Samples;
    static constexpr u32 VertexFormat = 7;
    static constexpr f32 virtualWaveRadius = 3.f;

    // One shared profile: the shaper, the ring's directions and the halved
    // heights of the last computation.
    struct Profile {
        Bor_FluidShaper_Spikes m_shaper;
        Vec2d m_precomputedWaveCosSin[RingPoints];
        f32 m_computedWave[Samples] = {};
        u32 m_lastTimeComputed = 0;
        bool m_wasInitialized = false;
        bool m_stampValid = false;
        u32 m_computations = 0; // how many times the profile was computed

        // Radius 3, no lowered ends, position 0.
        void prepareShaper();
        // Once per frame counter value.
        void computeWave();
        // Forgets the frame stamp: the next computeWave computes.
        void resetFrameStampForTest() { m_stampValid = false; }
    };

    // 0xRRGGBBAA of the colour clamped to [0, 1].
    static u32 packColor(const Color& c);
    // The fan (0, k, k + 1) for k = 1 to 64 into a new index buffer of the
    // renderer (null without one).
    static ZOK_IndexBuffer* createFanIndexBuffer();
    // Ring point k = center + direction k x R x (1 + factor x wave k).
    static void computeRing(const Profile& profile, const Vec2d& center, f32 radius, f32 factor, Vec2d* ring);
    // The 66 vertices into the static staging buffer, copied into the mesh.
    static void fillMesh(ZOK_Mesh& mesh, const Vec3d& center, const Vec2d* ring, const Color& color,
                         const ResourceID& texture);
    // The staging buffer (66 vertices) of the last fillMesh.
    static const VertexPCT* stagingVertices();
    // Queues the mesh (kind 10) at the actor's depth when the texture exists.
    static void draw(ZOK_Mesh& mesh, Actor* actor, const ResourceID& texture);
    // Empties the mesh, hands its index buffer back to the renderer and
    // removes the texture from the actor (a ball's teardown).
    static void release(ZOK_Mesh& mesh, ZOK_IndexBuffer*& indexBuffer, Actor* actor, const ResourceID& texture);
};

class Bor_SpikyBallComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_SpikyBallComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_SpikyBallComponent, MemoryId::mId_Factory)

public:
    enum State_t : i32 { State_Circle = 0, State_Transition = 1 };
    static constexpr f32 virtualWaveRadius = Bor_SpikeRing::virtualWaveRadius;
    static constexpr f32 NoTransitionDuration = 0.1f;

    Bor_SpikyBallComponent() = default;
    // Releases the index buffer and removes the texture from the actor.
    ~Bor_SpikyBallComponent() override;

    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return true; }
    bool needsDraw2D() const override { return false; }
    void Update(f32 dt) override;
    void Draw() override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onEvent(Event* event) override;

    void setState(State_t state, u32 circle);
    // The first transition linking circles a and b (indices from 0), either
    // order; null when none does.
    const Bor_SpikyBall_Transition* findTransition(u32 a, u32 b) const;
    void computeAABB();

    State_t getState() const { return m_state; }
    f32 getStateTime() const { return m_stateTime; }
    u32 getCurrentCircle() const { return m_currentCircle; }
    u32 getTargetCircle() const { return m_targetCircle; }
    f32 getRadius() const { return m_radius; }
    const Color& getColor() const { return m_color; }
    f32 getSpikeAmplitude() const { return m_spikeAmplitude; }
    f32 getMaxCircleRadius() const { return m_maxCircleRadius; }
    const Bor_SpikyBall_Transition* getTransition() const { return m_transition; }
    const StringID& getPendingFX() const { return m_pendingFX; }
    const Vec2d* getRingPoints() const { return m_ringPoints; }
    ZOK_Mesh& getMesh() { return m_mesh; }
    ZOK_IndexBuffer* getIndexBuffer() const { return m_indexBuffer; }

    static Bor_SpikeRing::Profile& profile() { return m_profile; }

private:
    const Bor_SpikyBallComponent_Template* getSpikyTemplate() const;
    const Bor_SpikyBall_Circle* circleAt(u32 index) const;
    // The circle's look, detector scale and collision; its FX when asked.
    void applyCircle(const Bor_SpikyBall_Circle& circle, bool withFX);

    Vec2d m_ringPoints[Bor_SpikeRing::RingPoints];
    f32 m_radius = 1.f;
    Color m_color = Color(1.f, 0.f, 0.f, 1.f);
    f32 m_spikeAmplitude = 0.f;
    State_t m_state = State_Circle;
    f32 m_stateTime = 0.f;
    u32 m_currentCircle = 0;
    u32 m_targetCircle = 0;
    const Bor_SpikyBall_Transition* m_transition = nullptr;
    ZOK_Mesh m_mesh;
    f32 m_maxCircleRadius = 0.f;
    ZOK_IndexBuffer* m_indexBuffer = nullptr;
    ResourceID m_texture;
    FXControllerComponent* m_fxController = nullptr;
    StringID m_pendingFX;

    static Bor_SpikeRing::Profile m_profile;
};

} // namespace ZOK
