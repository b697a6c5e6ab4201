#pragma once
// A cloud of small sprites hovering around its actor: each member is one
// particle of a generator driven by hand, moved by a particle-swarm rule
// towards a target that wanders around the actor (each member remembers its
// own best position, the swarm the best of all), with damping and the
// level's wind. Random draws come from the shared seeder.
#include "core/container/Vector.h"
#include "core/file/Path.h"
#include "core/math/Vec2d.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"
#include "engine/display/ParticleGenerator.h"
#include "engine/resources/ResourceID.h"

namespace ZOK {

class SwarmComponent_Template;

struct SwarmMember {
    Vec2d pos;
    Vec2d vel;
    Vec2d ownBestPos;
    f32 angle = 0.f;
    f32 ownBestDistSq = 0.f; // 0: none yet
};

class SwarmComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(SwarmComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(SwarmComponent, MemoryId::mId_Factory)

public:
    // A member this close (squared) to its attraction point is not pulled.
    static constexpr f32 DragDistSq = 2.25f;

    SwarmComponent() : m_bestDistSq(0.f), m_targetTimer(0.f) {}
    // Gives the texture back to the actor.
    ~SwarmComponent() override;

    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return true; }
    bool needsDraw2D() const override { return false; }
    void onActorLoaded(Pickable::HotReloadType type) override;
    void Update(f32 dt) override;
    // Renders the generator.
    void Draw() override;
    // Scatters the members around the new position and forgets every best.
    void onForceMove() override;

    virtual void initGenerator();
    virtual void updateGenerator(f32 dt);
    virtual void updateParticles(f32 dt);
    virtual void initParticles();
    virtual void updateSwarmComponentAABB();

    const Vector<SwarmMember>& getMembers() const { return m_members; }
    Vector<SwarmMember>& getMembers() { return m_members; }
    const Vec2d& getBestPos() const { return m_bestPos; }
    f32 getBestDistSq() const { return m_bestDistSq; }
    const Vec2d& getTarget() const { return m_target; }
    f32 getTargetTimer() const { return m_targetTimer; }
    ZOK_ParticleGenerator& getGenerator() { return m_particleGenerator; }

private:
    const SwarmComponent_Template* getSwarmTemplate() const;
    // actor position + radius x rand() towards 2 pi x rand().
    Vec2d aroundActor(f32 radius) const;

    ZOK_ParticleGenerator m_particleGenerator;
    ResourceID m_textureId;
    Vector<SwarmMember> m_members;
    Vec2d m_bestPos;
    f32 m_bestDistSq;
    Vec2d m_target;
    f32 m_targetTimer;
};

// Fields serialised in this order.
class SwarmComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(SwarmComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(SwarmComponent_Template, MemoryId::mId_Factory)

public:
    // Members beyond this are not made (the generator's own ceiling).
    static constexpr u32 MaxParticleCount = ZOK_ParticleGenerator::MaxParticles;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return SwarmComponent::GetClassCRCStatic(); }

    Path m_texture;
    u32 m_particleCount = 300;
    f32 m_spawnRadius = 4.f;
    f32 m_initialSpeed = 2.f;
    f32 m_bestChance = 0.3f;
    f32 m_targetChance = 0.1f;
    f32 m_targetDelay = 1.f;
    f32 m_windFactor = 0.3f;
    f32 m_spinFactor = 0.1f;
    f32 m_attractWeight = 3.f;
    f32 m_ownBestWeight = 1.f;
    f32 m_damping = 0.6f;
    f32 m_steerGain = 1.1f;
    ZOK_ParticleGenerator_Template m_generator;
};

} // namespace ZOK
