/*
 * Moves a set of particles as a swarm and renders them through a manually driven generator.
 * Loading spawns the particles first and then creates one member for each, and the shared index
 * ties the two together from then on. Each update may pick a new target, starts the generator's
 * manual update, steers and moves the members, writes them back as particles and finally grows the
 * actor's box. A best distance of 0 means that no best is known yet, so resetting it is how old
 * bests are forgotten.
 */
#include "gameplay/fx/SwarmComponent.h"

#include <cmath>

#include "core/math/MathConstants.h"
#include "core/math/Seeder.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/physics/PhysWorld.h"

namespace ZOK {

static_assert(SwarmComponent::GetClassCRCStatic() == 0x89A00B01u, "class CRC of SwarmComponent");
static_assert(SwarmComponent_Template::GetClassCRCStatic() == 0x5DF8E89Eu, "class CRC of SwarmComponent_Template");

namespace {

constexpr f32 SwarmDegreesToRadians = 0.0174533f;

// The seeder is shared, so adding, removing or reordering a draw changes the values that every
// later draw receives.
f32 swarmRand() { return Seeder::getSharedSeeder().GetFloat(); }

// length x (cos a, sin a).
Vec2d swarmPolar(f32 length, f32 angle) { return Vec2d(length * std::cos(angle), length * std::sin(angle)); }

// Left squared to save a root, so it must be compared with squared limits: (0, 0) to (3, 4) gives
// 25.
f32 swarmSqDist(const Vec2d& a, const Vec2d& b) {
    const Vec2d d = a - b;
    return d.x * d.x + d.y * d.y;
}

// The members the generator can hold: cooked data may ask for more.
u32 swarmCount(const SwarmComponent_Template& tpl) {
    // Both init methods size themselves with this, which keeps member i and particle i paired even
    // when the template asks for too many.
    return tpl.m_particleCount < SwarmComponent_Template::MaxParticleCount ? tpl.m_particleCount
                                                                           : SwarmComponent_Template::MaxParticleCount;
}

} // namespace

SwarmComponent::~SwarmComponent() {
    // Balances the addResource call in initGenerator, which takes the texture once at most.
    if (m_actor && m_textureId.isValid())
        m_actor->removeResource(m_textureId);
}

const SwarmComponent_Template* SwarmComponent::getSwarmTemplate() const {
    return DynamicCast<SwarmComponent_Template>(m_template);
}

Vec2d SwarmComponent::aroundActor(f32 radius) const {
    // The length is drawn before the angle.
    const f32 length = radius * swarmRand();
    // Separate locals fix the order of the two draws; written as two arguments of one call, C++
    // would leave that order unspecified.
    const f32 angle = MTH_2PI * swarmRand();
    return m_actor->get2DPos() + swarmPolar(length, angle);
}

void SwarmComponent::onActorLoaded(Pickable::HotReloadType) {
    if (!m_actor || !getSwarmTemplate())
        return;
    // The generator goes first because initParticles changes the state of particles that must
    // already have been spawned.
    initGenerator();
    initParticles();
}

void SwarmComponent::initGenerator() {
    const SwarmComponent_Template* tpl = getSwarmTemplate();
    if (!tpl || !m_actor)
        return;
    // Loading again keeps the texture already held, so the single removal in the destructor still
    // matches.
    if (!m_textureId.isValid() && !tpl->m_texture.isEmpty())
        m_textureId = m_actor->addResource(Resource::ResourceType_Texture, tpl->m_texture);
    const u32 count = swarmCount(*tpl);
    m_particleGenerator.init(&tpl->m_generator);
    m_particleGenerator.setMaxParticles(count);
    ParticleGeneratorParameters& params = m_particleGenerator.getParameters();
    params.m_texture = m_textureId;
    // In manual mode the positions and angles come from updateParticles through
    // updateManualParticle.
    params.m_updateMode = ParticleGeneratorParameters::UpdateMode_Manual;
    params.m_position = m_actor->getPos();
    // The whole swarm is spawned in one go, since each member needs its particle from the start.
    m_particleGenerator.spawnNParticle(count, 0.f);
}

void SwarmComponent::initParticles() {
    const SwarmComponent_Template* tpl = getSwarmTemplate();
    if (!tpl || !m_actor)
        return;
    const u32 count = swarmCount(*tpl);
    // Every field of every member is assigned below, so members surviving from an earlier load
    // start afresh as well.
    m_members.resize(count);
    for (u32 i = 0; i < count; ++i) {
        SwarmMember& m = m_members[i];
        m.pos = aroundActor(tpl->m_spawnRadius);
        const f32 speed = tpl->m_initialSpeed * swarmRand();
        m.vel = swarmPolar(speed, MTH_2PI * swarmRand());
        m.ownBestPos = Vec2d(0.f, 0.f);
        m.ownBestDistSq = 0.f;
        m.angle = MTH_2PI * swarmRand();
        m_particleGenerator.changeManualParticleState(i, 1);
    }
    m_bestPos = Vec2d(0.f, 0.f);
}

// Velocities and angles carry over. The bests must go, because they were reached around the old
// place and would pull the members back towards it.
void SwarmComponent::onForceMove() {
    const SwarmComponent_Template* tpl = getSwarmTemplate();
    if (!tpl || !m_actor)
        return;
    for (u32 i = 0; i < m_members.size(); ++i) {
        m_members[i].pos = aroundActor(tpl->m_spawnRadius);
        m_members[i].ownBestDistSq = 0.f;
    }
    m_bestDistSq = 0.f;
}

void SwarmComponent::Update(f32 dt) {
    const SwarmComponent_Template* tpl = getSwarmTemplate();
    if (!tpl || !m_actor)
        return;
    m_targetTimer -= dt;
    // The timer starts at 0, so a first update with a positive step picks a target at once. It is
    // then set to the full delay, not increased by it, so any overshoot is dropped.
    if (m_targetTimer <= 0.f) {
        m_target = aroundActor(tpl->m_spawnRadius);
        m_targetTimer = tpl->m_targetDelay;
        // The stored distances were measured to the old target; kept, they could beat every
        // position measured against the new one.
        m_bestDistSq = 0.f;
        for (u32 i = 0; i < m_members.size(); ++i)
            m_members[i].ownBestDistSq = 0.f;
    }
    updateGenerator(dt);
    updateParticles(dt);
    updateSwarmComponentAABB();
}

void SwarmComponent::updateGenerator(f32 dt) {
    if (!m_actor)
        return;
    m_particleGenerator.startManualUpdate(m_actor->getPos());
    m_particleGenerator.update(dt, 0);
}

void SwarmComponent::updateParticles(f32 dt) {
    const SwarmComponent_Template* tpl = getSwarmTemplate();
    if (!tpl || !m_actor)
        return;
    const u32 count = m_members.size();
    // The bests are settled in a pass of their own, before anyone moves, so all members steer by
    // the same swarm best whatever their index.
    for (u32 i = 0; i < count; ++i) {
        SwarmMember& m = m_members[i];
        const f32 d = swarmSqDist(m_target, m.pos);
        if (m_bestDistSq == 0.f || d < m_bestDistSq) {
            m_bestPos = m.pos;
            m_bestDistSq = d;
        }
        if (m.ownBestDistSq == 0.f || d < m.ownBestDistSq) {
            m.ownBestPos = m.pos;
            m.ownBestDistSq = d;
        }
    }
    const PhysWorld* physics = PhysWorld::instance();
    const f32 depth = m_actor->getDepth();
    for (u32 i = 0; i < count; ++i) {
        SwarmMember& m = m_members[i];
        // Without a physics world there is no wind. The forces at the member's position are summed
        // first: a sum of 10 with factor 0.3 and a step of 0.1 adds 0.3 to the velocity.
        if (physics) {
            PhysActorForcesContainer forces;
            physics->getWindForces(m.pos, m.vel, depth, forces);
            Vec2d sum(0.f, 0.f);
            for (u32 f = 0; f < forces.size(); ++f)
                sum += forces[f].m_force;
            m.vel += sum * (tpl->m_windFactor * dt);
        }
        const f32 r = swarmRand();
        const Vec2d* attract = nullptr;
        if (r < tpl->m_bestChance)
            attract = &m_bestPos;
        else if (r < tpl->m_targetChance)
            attract = &m_target;
        // A point at exactly (0, 0) counts as unset. The limit of 2.25 is a distance of 1.5;
        // within it a member is neither pulled nor damped and coasts on its velocity and the wind.
        if (attract && !(attract->x == 0.f && attract->y == 0.f) && swarmSqDist(m.pos, *attract) > DragDistSq) {
            const f32 c1 = swarmRand() * tpl->m_attractWeight;
            const f32 c2 = swarmRand() * tpl->m_ownBestWeight;
            // With the attraction 4 units ahead, c1 at 2 and the member on its own best, the pull
            // is 8. At gain 1.1, damping 0.6, speed 1 and a step of 0.1, the velocity gains (8.8 -
            // 0.6) x 0.1 = 0.82.
            const Vec2d pull = (*attract - m.pos) * c1 + (m.ownBestPos - m.pos) * c2;
            m.vel += (pull * tpl->m_steerGain - m.vel * tpl->m_damping) * dt;
        }
        // Uses the velocity just changed, so wind and steering already act in this step.
        m.pos += m.vel * dt;
        // Spin follows speed: at speed 5 with factor 0.1, a step of 0.1 adds 0.05. The wrap below
        // takes off one turn at most per step.
        m.angle += dt * std::sqrt(m.vel.x * m.vel.x + m.vel.y * m.vel.y) * tpl->m_spinFactor;
        if (m.angle > MTH_PI)
            m.angle -= MTH_2PI;
        else if (m.angle < -MTH_PI)
            m.angle += MTH_2PI;
        m_particleGenerator.updateManualParticle(i, Vec3d(m.pos.x, m.pos.y, depth), Vec3d(m.vel.x, m.vel.y, 0.f),
                                                 m.angle * SwarmDegreesToRadians);
    }
}

void SwarmComponent::updateSwarmComponentAABB() {
    // Comes after the members have moved, and extends the actor's box by the bounds held by the
    // generator.
    if (m_actor)
        m_actor->growRelativeAABBFromAbsolute(m_particleGenerator.getParameters().m_boundingBox);
}

void SwarmComponent::Draw() { m_particleGenerator.render(); }

// --- template ------------------------------------------------------------------

void SwarmComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_texture);
    serializer->Serialize(nullptr, m_particleCount);
    serializer->Serialize(nullptr, m_spawnRadius);
    serializer->Serialize(nullptr, m_initialSpeed);
    serializer->Serialize(nullptr, m_bestChance);
    serializer->Serialize(nullptr, m_targetChance);
    serializer->Serialize(nullptr, m_targetDelay);
    serializer->Serialize(nullptr, m_windFactor);
    serializer->Serialize(nullptr, m_spinFactor);
    serializer->Serialize(nullptr, m_attractWeight);
    serializer->Serialize(nullptr, m_ownBestWeight);
    serializer->Serialize(nullptr, m_damping);
    serializer->Serialize(nullptr, m_steerGain);
    m_generator.Serialize(serializer, flags);
}

ActorComponent* SwarmComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) SwarmComponent();
}

} // namespace ZOK
