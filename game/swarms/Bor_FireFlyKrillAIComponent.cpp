/*
 * Runs a flock of point particles under simple steering forces and turns them into one mesh of
 * quads. Loading settles the counts and radii that later divide, index and size buffers, so it
 * must come before activation, which fills the particle and target arrays. In a frame the spawner
 * check moves the life clock, the state step may move the actor, the targets are laid out, and
 * then the particles are born, faded, killed and steered. The resulting living count and visible
 * area feed the next frame's state, layout and spawner range. Drawing only copies the vertices the
 * update left behind.
 */
#include "game/swarms/Bor_FireFlyKrillAIComponent.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/math/Color.h"
#include "core/math/Seeder.h"
#include "core/serialize/SerializerObject.h"
#include "engine/adapters/GFXAdapter.h"
#include "engine/display/PhysComponent.h"
#include "engine/resources/Resource.h"
#include "game/ai/Bor_AbyssLightComponent.h"
#include "game/manager/Bor_GameManager.h"
#include "game/swarms/Bor_FireFlyKrillSpawnerComponent.h"

namespace ZOK {

namespace {

constexpr f32 KrillPi = 3.14159265358979f;
constexpr f32 KrillTwoPi = KrillPi * 2.f;
// Textured, coloured vertices (VertexPCT).
constexpr u32 KrillVertexFormat = 7;
// Closer than this two particles push as hard as they can.
constexpr f32 SeparationFloor = 0.05f;
// Lengths below this are treated as zero where a vector is divided by its own length, so a
// particle sitting on its target or standing still gives no NaN.
constexpr f32 KrillMinLength = 0.00001f;
// Where the pair loop keeps a dead particle: beyond any separation radius,
// its squared distances still finite.
constexpr f32 KrillNowhere = 1.0e17f;

const char* krillName(const Actor* actor) { return actor ? actor->getUserFriendly().cStr() : "?"; }

f32 krillLength(const Vec2d& v) { return std::sqrt(v.x * v.x + v.y * v.y); }

} // namespace

SafeArray<ActorRef> Bor_FireFlyKrillAIComponent::ms_krills;
// The key is the player and the value his flock: asking whether a player is taken is a lookup,
// while finding a flock's own entry takes a walk over the values.
Map<ActorRef, ActorRef> Bor_FireFlyKrillAIComponent::ms_playerMatching;

// --- template ------------------------------------------------------------------

void Bor_FireFlyKrillAIComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    // The fields are passed without names, so the order of these calls is the layout of the
    // record. Moving, dropping or inserting one shifts every value after it, which is why the
    // reserved radius keeps its place.
    serializer->Serialize(nullptr, m_targetCount);
    serializer->Serialize(nullptr, m_particleCount);
    serializer->Serialize(nullptr, m_particleSizeMin);
    serializer->Serialize(nullptr, m_particleSizeMax);
    serializer->Serialize(nullptr, m_flockRadius);
    serializer->Serialize(nullptr, m_reservedRadius);
    serializer->Serialize(nullptr, m_lifeDurationMin);
    serializer->Serialize(nullptr, m_fadeDuration);
    serializer->Serialize(nullptr, m_lifeDurationRange);
    serializer->Serialize(nullptr, m_separationRadius);
    serializer->Serialize(nullptr, m_separationWeight);
    serializer->Serialize(nullptr, m_attractionWeight);
    serializer->Serialize(nullptr, m_frictionWeight);
    serializer->Serialize(nullptr, m_playerSpeedAnticipation);
    serializer->Serialize(nullptr, m_followSpeed);
    serializer->Serialize(nullptr, m_spawnerRewindSpeed);
    serializer->Serialize(nullptr, m_lightOffsetFactor);
    serializer->Serialize(nullptr, m_texture);
}

ActorComponent* Bor_FireFlyKrillAIComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_FireFlyKrillAIComponent();
}

u32 Bor_FireFlyKrillAIComponent_Template::getComponentClassCRC() const {
    return Bor_FireFlyKrillAIComponent::GetClassCRCStatic();
}

// --- component: load, activation, registries ---------------------------------------

Bor_FireFlyKrillAIComponent::Bor_FireFlyKrillAIComponent() {}

Bor_FireFlyKrillAIComponent::~Bor_FireFlyKrillAIComponent() {
    // A flock destroyed while listed would leave its entries to the others.
    unregisterKrill();
    destroyMesh();
}

const Bor_FireFlyKrillAIComponent_Template* Bor_FireFlyKrillAIComponent::tpl() const {
    // Only its own template makes this component.
    return static_cast<const Bor_FireFlyKrillAIComponent_Template*>(m_template);
}

void Bor_FireFlyKrillAIComponent::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    ActorComponent::SerializeImpl(serializer, flags);
}

// The order matters here: the particle count is bounded before it divides the flock's area and
// sizes the index buffer, and the texture is added before createMesh copies its id into the
// material. Without a template the defaults stay and no mesh is made.
void Bor_FireFlyKrillAIComponent::onActorLoaded(Pickable::HotReloadType) {
    const Bor_FireFlyKrillAIComponent_Template* t = tpl();
    if (!t)
        return;
    const char* name = krillName(m_actor);
    // Counts divide and index: 0 reads as 1, and the 16-bit indices hold
    // MaxParticles particles at most.
    m_targetCountUsed = t->m_targetCount;
    if (m_targetCountUsed == 0) {
        std::fprintf(stderr, "Firefly krill %s: a target count of 0 reads as 1\n", name);
        m_targetCountUsed = 1;
    }
    m_particleCountUsed = t->m_particleCount;
    if (m_particleCountUsed == 0) {
        std::fprintf(stderr, "Firefly krill %s: a particle count of 0 reads as 1\n", name);
        m_particleCountUsed = 1;
    } else if (m_particleCountUsed > MaxParticles) {
        std::fprintf(stderr, "Firefly krill %s: particle count %u cut to %u\n", name, m_particleCountUsed,
                     MaxParticles);
        m_particleCountUsed = MaxParticles;
    }
    if (t->m_fadeDuration > 0.f) {
        m_fadeRate = 1.f / t->m_fadeDuration;
    } else {
        std::fprintf(stderr, "Firefly krill %s: a fade duration not above 0 fades in one frame\n", name);
        m_fadeRate = 0.f;
    }
    m_separationRadius = t->m_separationRadius;
    if (m_separationRadius > MaxSeparationRadius) {
        std::fprintf(stderr, "Firefly krill %s: separation radius cut to %g\n", name, double(MaxSeparationRadius));
        m_separationRadius = MaxSeparationRadius;
    }
    m_separates = m_separationRadius > SeparationFloor;
    if (!m_separates)
        std::fprintf(stderr, "Firefly krill %s: a separation radius not above %.2f pushes nothing\n", name,
                     double(SeparationFloor));
    // Each particle stands for an equal share of the full flock disc. With a radius of 3 and 160
    // particles that is 28.27 / 160, about 0.177, so a fully visible flock adds up to the whole
    // disc again.
    m_particleArea = KrillPi * t->m_flockRadius * t->m_flockRadius / f32(m_particleCountUsed);
    // A valid id means the texture is already held, so loading again does not add it twice.
    if (m_actor && !m_textureId.isValid() && !t->m_texture.isEmpty())
        m_textureId = m_actor->addResource(Resource::ResourceType_Texture, t->m_texture);
    createMesh();
    m_light = m_actor ? m_actor->GetComponent<Bor_AbyssLightComponent>() : nullptr;
}

void Bor_FireFlyKrillAIComponent::onBecomeActive() {
    ActorComponent::onBecomeActive();
    const Bor_FireFlyKrillAIComponent_Template* t = tpl();
    if (!t)
        return;
    registerKrill();
    initTargets(m_targetCountUsed);
    initParticles(m_particleCountUsed);
    m_state = Krill_None;
    changeState(Krill_Idle);
    updateProtectionRadius();
    // The clock starts full, above every particle's threshold when the range is positive, so
    // nothing is born until a spawner in range has wound it back. By default it starts at 10 and
    // the last particle's threshold is about 9.97.
    m_lifeClock = t->m_lifeDurationMin + t->m_lifeDurationRange;
    m_flockCentre = m_actor ? m_actor->get2DPos() : Vec2d();
    m_centreOffset = Vec2d();
}

void Bor_FireFlyKrillAIComponent::onBecomeInactive() {
    ActorComponent::onBecomeInactive();
    unregisterKrill();
}

void Bor_FireFlyKrillAIComponent::onActorClearComponents() {
    ActorComponent::onActorClearComponents();
    unregisterKrill();
    destroyMesh();
    if (m_actor && m_textureId.isValid())
        m_actor->removeResource(m_textureId);
    // onActorLoaded adds the texture only when the id is invalid, so clearing it here lets a later
    // load take the resource again.
    m_textureId.invalidate();
}

void Bor_FireFlyKrillAIComponent::registerKrill() {
    // The flag keeps a second activation from listing the flock twice. It is set only once the
    // entry is really in the list, so unregisterKrill looks for nothing that was never added.
    if (m_registered || !m_actor)
        return;
    m_selfRef = ActorRef(m_actor);
    if (ms_krills.push_back(m_selfRef))
        m_registered = true;
}

// Leaves both registries, which also frees the player for another flock. It compares the stored
// reference rather than m_actor, and the flag makes repeated calls from deactivation, clearing and
// the destructor harmless. The inner walk stops after the erase instead of stepping an erased
// iterator.
void Bor_FireFlyKrillAIComponent::unregisterKrill() {
    if (!m_registered)
        return;
    m_registered = false;
    const ActorRef self = m_selfRef;
    for (u32 i = 0; i < ms_krills.size(); ++i)
        if (ms_krills[i] == self) {
            for (auto it = ms_playerMatching.begin(); it != ms_playerMatching.end(); ++it)
                if (it->second == self) {
                    ms_playerMatching.erase(it);
                    break;
                }
            ms_krills.removeAtUnordered(i);
            return;
        }
}

// Claims the player but does not start the chase: updateState does that once enough particles
// live. Repeating the call for the same flock and player is accepted and keeps the one entry. The
// smoothed position is seeded with his place, so the chase does not begin by gliding in from a
// stale point.
bool Bor_FireFlyKrillAIComponent::setTarget(ActorRef player) {
    const ActorRef self(m_actor);
    auto it = ms_playerMatching.find(player);
    // One flock a player: a second one handed him would outlive the first's
    // entry and let a third be handed out.
    if (it != ms_playerMatching.end() && it->second != self)
        return false;
    m_targetPlayer = player;
    if (it == ms_playerMatching.end())
        ms_playerMatching.emplace(player, self);
    if (const Actor* actor = player.getActor())
        m_smoothedPlayerPos = actor->get2DPos();
    return true;
}

bool Bor_FireFlyKrillAIComponent::isPlayerMatched(ActorRef player) {
    return ms_playerMatching.find(player) != ms_playerMatching.end();
}

// --- particles and targets ------------------------------------------------------------

void Bor_FireFlyKrillAIComponent::initTargets(u32 n) {
    m_targets.clear();
    m_targets.resize(n);
    for (u32 k = 0; k < n; ++k) {
        const f32 a = f32(k) * KrillTwoPi / f32(n);
        Target& target = m_targets[k];
        target.offset = Vec2d(std::cos(a), std::sin(a));
        // The sign gives the direction of spin and the size its rate: a draw of 0.75 gives 0.5, a
        // draw of 0.25 gives -0.5. Targets thus drift out of step with each other.
        target.spinFactor = 2.f * Seeder::getSharedSeeder().GetFloat() - 1.f;
        target.phase = 0.f;
    }
}

void Bor_FireFlyKrillAIComponent::initParticles(u32 n) {
    const Bor_FireFlyKrillAIComponent_Template* t = tpl();
    m_particles.clear();
    m_particles.resize(n);
    m_particleTotal = n;
    for (u32 i = 0; i < n; ++i) {
        Particle& p = m_particles[i];
        p.pos = m_spawnPos;
        p.speed = Vec2d();
        // Thresholds rise evenly with the index, which staggers births and deaths. With a minimum
        // of 5, a range of 5 and 160 particles, index 0 gets 5, index 80 gets 7.5 and index 159
        // about 9.97, just short of the full clock of 10.
        p.lifeThreshold = t ? t->m_lifeDurationMin + f32(i) * t->m_lifeDurationRange / f32(m_particleCountUsed) : 0.f;
        p.fade = 1.f;
        p.heading = 0.f;
        const f32 r = Seeder::getSharedSeeder().GetFloat();
        p.size = t ? t->m_particleSizeMin + r * (t->m_particleSizeMax - t->m_particleSizeMin) : 0.f;
        p.alive = 0;
    }
    m_vertices.clear();
    m_vertices.resize(4 * n);
    m_pairX.assign(n, KrillNowhere);
    m_pairY.assign(n, KrillNowhere);
    m_aliveCount = 0;
}

// --- per frame -------------------------------------------------------------------------

void Bor_FireFlyKrillAIComponent::Update(f32 dt) {
    if (!tpl() || !m_actor)
        return;
    // Cleared each frame because only a following flock whose player has a PhysComponent sets it
    // again; otherwise an old lead would keep pulling the particles aside.
    m_attractionOffset = Vec2d();
    updateSpawner(dt);
    updateState(dt);
    updateTargets(dt);
    updateParticles(dt);
    updateProtectionRadius();
    updateLight();
    buildMesh();
}

void Bor_FireFlyKrillAIComponent::updateSpawner(f32 dt) {
    const Bor_FireFlyKrillAIComponent_Template* t = tpl();
    Vec2d at;
    // The reach grows with the flock: 3 units while nothing is visible, 6 when a flock of radius 3
    // is fully visible. The protection radius used here is last frame's.
    if (Bor_FireFlyKrillSpawnerComponent::getSpawnerInRange(m_actor->get2DPos(), m_protectionRadius + t->m_flockRadius,
                                                            at)) {
        m_awayFromSpawner = false;
        m_spawnPos = at;
        // The rewind outpaces real time: at a speed of 10, a frame of 0.1 s takes a whole second
        // off the clock. It stops at 0, so a long stay at a spawner stores no more than the full
        // life.
        const f32 clock = m_lifeClock - dt * t->m_spawnerRewindSpeed;
        m_lifeClock = clock > 0.f ? clock : 0.f;
    } else {
        m_awayFromSpawner = true;
        const f32 full = t->m_lifeDurationMin + t->m_lifeDurationRange;
        const f32 clock = m_lifeClock + dt;
        m_lifeClock = clock < full ? clock : full;
    }
}

void Bor_FireFlyKrillAIComponent::changeState(KrillState state) {
    if (m_state == Krill_Follow)
        m_velocity = Vec2d();
    m_state = state;
    if (state == Krill_Idle) {
        m_targetLayout = Layout_TwinLoops;
        m_spinSpeedTarget = KrillPi * 0.5f;
    } else if (state == Krill_Follow) {
        m_targetLayout = Layout_Ring;
        m_spinSpeedTarget = KrillPi * 0.25f;
    }
}

void Bor_FireFlyKrillAIComponent::updateState(f32 dt) {
    const Bor_FireFlyKrillAIComponent_Template* t = tpl();
    if (!t || !m_actor)
        return;
    if (m_state == Krill_Idle) {
        // Integer half: 160 particles need 81 alive, and a flock of one needs its single particle.
        // The chase itself starts on the next frame, since this branch returns.
        if (m_aliveCount > m_particleCountUsed / 2 && m_targetPlayer.isValid())
            changeState(Krill_Follow);
        return;
    }
    if (m_state != Krill_Follow)
        return;
    Actor* player = m_targetPlayer.getActor();
    const Bor_GameManager* game = Bor_GameManager::get();
    // An empty flock ends its actor only while following, because an idle one starts with nobody
    // alive. The rest of this frame's update still runs after the request.
    if (!player || (game && game->isPlayerInSequence(m_targetPlayer.getObjectRef())) || m_aliveCount == 0) {
        m_actor->requestDestruction();
        return;
    }
    if (const PhysComponent* phys = player->GetComponent<PhysComponent>()) {
        const Vec2d& speed = phys->getSpeed();
        m_attractionOffset = speed * t->m_playerSpeedAnticipation;
        // The faster the player swims, the slower the ring turns: at speed 4 the factor is 0.3 and
        // the spin target 0.7 of a quarter pi, and from about 13.3 upwards it is 0.
        const f32 k = 0.075f * krillLength(speed);
        m_spinSpeedTarget = KrillPi * 0.25f * (1.f - (k < 1.f ? k : 1.f));
    }
    // Each frame closes a quarter of the gap, so a sudden jump of 4 units leaves 3 after one frame
    // and 2.25 after two.
    m_smoothedPlayerPos = m_smoothedPlayerPos * 0.75f + player->get2DPos() * 0.25f;
    const Vec2d d = m_smoothedPlayerPos - m_actor->get2DPos();
    const f32 length = krillLength(d);
    // Full follow speed from half a unit away, then a linear slowdown: at 0.25 the factor is 0.5,
    // so a speed of 8 becomes 4. Testing f above 0 also keeps the division by length from meeting
    // zero.
    const f32 f = (length < 0.5f ? length : 0.5f) / 0.5f;
    if (f > 0.f) {
        m_velocity = d * (f * t->m_followSpeed / length);
        m_actor->set2DPos(m_actor->get2DPos() + m_velocity * dt);
    } else {
        m_velocity = Vec2d();
    }
}

void Bor_FireFlyKrillAIComponent::updateTargets(f32 dt) {
    // The spin eases towards its target instead of jumping when the state changes, closing about
    // dt of the difference per frame.
    m_spinSpeed += dt * (m_spinSpeedTarget - m_spinSpeed);
    const u32 n = m_targets.size();
    const f32 living = m_particleCountUsed ? f32(m_aliveCount) / f32(m_particleCountUsed) : 0.f;
    const f32 r = m_protectionRadius;
    for (u32 k = 0; k < n; ++k) {
        Target& target = m_targets[k];
        target.phase += dt * m_spinSpeed * target.spinFactor;
        if (target.phase > KrillTwoPi)
            target.phase -= KrillTwoPi;
        else if (target.phase < 0.f)
            target.phase += KrillTwoPi;
        const f32 a = f32(k) * KrillTwoPi / f32(n);
        if (m_targetLayout == Layout_Ring) {
            // The ring's radius is the living share of the flock: 1 unit with all alive, 0.5 with
            // half, so it tightens as particles die.
            target.offset = Vec2d(std::cos(a + target.phase), std::sin(a + target.phase)) * living;
        } else if (m_targetLayout == Layout_TwinLoops) {
            // Even targets run round a left loop, odd ones round a right loop with the phase
            // reversed. Both scale with the protection radius: at 3 the centres lie 0.69 to each
            // side, with half-widths of 0.6 and half-heights of 1.2, so the loops do not touch. At
            // 0 all targets fall on the centre.
            if (k % 2 == 0)
                target.offset =
                    Vec2d(-0.23f * r + 0.2f * r * std::cos(a + target.phase), 0.4f * r * std::sin(a + target.phase));
            else
                target.offset =
                    Vec2d(0.23f * r + 0.2f * r * std::cos(a - target.phase), 0.4f * r * std::sin(a - target.phase));
        }
    }
}

// The pair loop in updateParticles works out the same formula inline, so a change to one belongs
// in both. With radius 0.25 and weight 1, the push is 0.5 at distance 0.15 and peaks at 1 at 0.05.
// Below that the divisor stays 0.05, so it shrinks again, to 0.4 at 0.02 and to nothing at one
// point.
Vec2d Bor_FireFlyKrillAIComponent::separationForce(const Vec2d& d) const {
    const Bor_FireFlyKrillAIComponent_Template* t = tpl();
    if (!t || !m_separates)
        return Vec2d();
    const f32 radius = m_separationRadius;
    const f32 distance = krillLength(d);
    const f32 m = distance > SeparationFloor ? distance : SeparationFloor;
    if (!(m < radius))
        return Vec2d();
    return d * (t->m_separationWeight * (radius - m) / (radius - SeparationFloor) / m);
}

// Takes the larger of two brakes: moving against the force (0 along it, 0.5 across it, 1 straight
// back) and nearness to the target (0 from one unit out, 1 on it). Moving across the force at
// distance 0.8 gives 0.5 against 0.2, so 0.5 wins. A particle at rest or under no force has no
// angle to measure and gets none.
Vec2d Bor_FireFlyKrillAIComponent::frictionForce(const Vec2d& v, const Vec2d& force, f32 targetDistance) const {
    const Bor_FireFlyKrillAIComponent_Template* t = tpl();
    const f32 vl = krillLength(v), fl = krillLength(force);
    if (!t || !(vl > 0.f) || !(fl > 0.f))
        return Vec2d();
    const f32 cosTheta = v.dot(force) / (vl * fl);
    const f32 against = (1.f - cosTheta) * 0.5f;
    const f32 onTarget = 1.f - (targetDistance < 1.f ? targetDistance : 1.f);
    const f32 k = against > onTarget ? against : onTarget;
    return v * (-t->m_frictionWeight * k);
}

void Bor_FireFlyKrillAIComponent::updateParticles(f32 dt) {
    const Bor_FireFlyKrillAIComponent_Template* t = tpl();
    if (!t || !m_actor)
        return;
    const f32 clock = m_lifeClock;
    // A fade duration not above 0: the whole fade in this frame.
    const f32 fadeStep = m_fadeRate > 0.f ? dt * m_fadeRate : 1.f;
    const Vec2d centre = m_actor->get2DPos() + m_attractionOffset;
    const u32 count = m_particles.size();
    const u32 targetCount = m_targets.size();
    Particle* const particles = m_particles.data();
    // The pair loop runs over two arrays of floats, the dead far away: a
    // pair at one point (a particle and itself among them) pushes nothing,
    // so no test of either is needed.
    if (m_pairX.size() != count) {
        m_pairX.resize(count);
        m_pairY.resize(count);
    }
    f32* const pairX = m_pairX.data();
    f32* const pairY = m_pairY.data();
    for (u32 i = 0; i < count; ++i) {
        pairX[i] = particles[i].alive ? particles[i].pos.x : KrillNowhere;
        pairY[i] = particles[i].alive ? particles[i].pos.y : KrillNowhere;
    }
    const bool separates = m_separates;
    const f32 sepRadius = m_separationRadius;
    const f32 sepRadius2 = sepRadius * sepRadius;
    const f32 sepScale = separates ? t->m_separationWeight / (sepRadius - SeparationFloor) : 0.f;
    Vec2d sum;
    f32 visible = 0.f;
    for (u32 i = 0; i < count; ++i) {
        Particle& p = particles[i];
        if (m_awayFromSpawner) {
            // A particle past its threshold first fades out and dies on the frame after its fade
            // reaches 1. It therefore enters a later birth already invisible and can fade in from
            // there.
            if (p.alive && p.lifeThreshold < clock) {
                if (p.fade < 1.f) {
                    p.fade += fadeStep;
                    if (p.fade > 1.f)
                        p.fade = 1.f;
                } else {
                    p.alive = 0;
                    --m_aliveCount;
                    pairX[i] = KrillNowhere;
                    pairY[i] = KrillNowhere;
                }
            }
        } else if (p.lifeThreshold > clock) {
            if (p.alive) {
                p.fade -= fadeStep;
                if (p.fade < 0.f)
                    p.fade = 0.f;
            } else {
                p.alive = 1;
                p.pos = m_spawnPos;
                ++m_aliveCount;
                pairX[i] = p.pos.x;
                pairY[i] = p.pos.y;
            }
        }
        if (!p.alive)
            continue;
        f32 fx = 0.f, fy = 0.f;
        if (separates) {
            const f32 px = p.pos.x, py = p.pos.y;
            for (u32 j = 0; j < count; ++j) {
                const f32 dx = px - pairX[j], dy = py - pairY[j];
                const f32 d2 = dx * dx + dy * dy;
                // Comparing squares leaves the square root to the few pairs in reach. A dead
                // particle lies about 1e17 away, whose square of 1e34 still fits a float and fails
                // this test.
                if (!(d2 < sepRadius2))
                    continue;
                const f32 dist = std::sqrt(d2);
                const f32 m = dist > SeparationFloor ? dist : SeparationFloor;
                const f32 k = sepScale * (sepRadius - m) / m;
                fx += dx * k;
                fy += dy * k;
            }
        }
        const Target& target = targets()[targetCount ? i % targetCount : 0];
        const Vec2d to = centre + target.offset - p.pos;
        const f32 distance = krillLength(to);
        if (distance >= KrillMinLength) {
            // The pull equals the attraction weight from one unit outwards and falls linearly
            // inside it, so at 0.5 it is half the weight and particles do not snap onto their
            // target.
            const f32 k = t->m_attractionWeight * (distance < 1.f ? distance : 1.f) / distance;
            fx += to.x * k;
            fy += to.y * k;
        }
        const Vec2d friction = frictionForce(p.speed, Vec2d(fx, fy), distance);
        fx += friction.x;
        fy += friction.y;
        // The speed is updated first and the new speed moves the position.
        const Vec2d v(p.speed.x + fx * dt, p.speed.y + fy * dt);
        const Vec2d pos(p.pos.x + v.x * dt, p.pos.y + v.y * dt);
        const f32 speed = krillLength(v);
        if (speed >= KrillMinLength) {
            f32 c = v.x / speed;
            // Rounding can push the ratio just past 1, where acos would return NaN. As acos gives
            // only 0 to pi, the sign of v.y then picks the half turn.
            c = c > 1.f ? 1.f : (c < -1.f ? -1.f : c);
            const f32 a = std::acos(c);
            p.heading = v.y <= 0.f ? -a : a;
        }
        p.pos = pos;
        p.speed = v;
        // Written back at once, so particles later in this loop are pushed from the new place,
        // while earlier ones have already used the old one.
        pairX[i] = pos.x;
        pairY[i] = pos.y;
        sum += pos;
        visible += (1.f - p.fade) * m_particleArea;
    }
    if (m_aliveCount > 0) {
        // The sum holds exactly the particles alive after this frame's births and deaths, so the
        // living count is its right divisor. With none alive the centre and offset keep their last
        // values.
        m_flockCentre = sum / f32(m_aliveCount);
        m_centreOffset = m_centreOffset * 0.95f + (m_flockCentre - m_actor->get2DPos()) * 0.05f;
    }
    m_visibleArea = visible;
}

void Bor_FireFlyKrillAIComponent::updateProtectionRadius() {
    // The radius of a disc with the visible area. It goes with the square root: half of a flock of
    // radius 3 visible gives about 2.12, not 1.5.
    m_protectionRadius = m_visibleArea > 0.f ? std::sqrt(m_visibleArea / KrillPi) : 0.f;
}

void Bor_FireFlyKrillAIComponent::updateLight() {
    const Bor_FireFlyKrillAIComponent_Template* t = tpl();
    if (!m_light || !t)
        return;
    m_light->m_radius = m_protectionRadius;
    m_light->m_offset = m_centreOffset * t->m_lightOffsetFactor;
}

// --- the mesh ----------------------------------------------------------------------------

void Bor_FireFlyKrillAIComponent::createMesh() {
    // Gives back any earlier index buffer first, so loading again does not leave one behind.
    destroyMesh();
    GFXAdapter* gfx = GFXAdapter::instance();
    if (!gfx)
        return;
    const u32 n = m_particleCountUsed;
    m_indices = gfx->createIndexBuffer(6 * n, 0);
    if (m_indices) {
        void* data = nullptr;
        m_indices->Lock(&data);
        if (!data)
            data = m_indices->m_data;
        if (data && m_indices->m_indexCount >= 6 * n) {
            u16* out = static_cast<u16*>(data);
            for (u32 k = 0; k < n; ++k) {
                // Quad k owns vertices 4k to 4k + 3, split into two triangles that share a
                // diagonal: quad 1 is 4, 5, 6 and 6, 7, 4. At MaxParticles the highest index is
                // 65531, so the cast loses nothing.
                const u16 b = u16(4 * k);
                const u16 quad[6] = {b, u16(b + 1), u16(b + 2), u16(b + 2), u16(b + 3), b};
                std::memcpy(out + 6 * k, quad, sizeof(quad));
            }
        }
        m_indices->Unlock();
    }
    m_mesh.initStaticIndexMesh(KrillVertexFormat, m_indices, 4 * n);
    if (m_mesh.m_elements.empty())
        m_mesh.addElement();
    ZOK_MeshElement& element = m_mesh.m_elements[0];
    element.m_indexBuffer = m_indices;
    element.m_count = 6 * n;
    element.m_material.m_textureId = m_textureId;
    element.m_material.m_blendMode = AdditiveBlend;
    element.m_material.m_texAddressU = GFXTADDRESS_MIRROR;
    element.m_material.m_texAddressV = GFXTADDRESS_MIRROR;
    m_mesh.m_globalColor = Color(1.f, 1.f, 1.f, 1.f);
    // buildMesh writes world positions, so the mesh needs no transform of its own.
    m_mesh.m_matrix.setIdentity();
}

void Bor_FireFlyKrillAIComponent::destroyMesh() {
    m_mesh.emptyIndexedMesh();
    // The elements point at the index buffer, so they go before it is removed.
    m_mesh.m_elements.clear();
    if (m_indices) {
        if (GFXAdapter* gfx = GFXAdapter::instance())
            gfx->removeIndexBuffer(m_indices);
        m_indices = nullptr;
    }
}

void Bor_FireFlyKrillAIComponent::buildMesh() {
    const u32 count = m_particles.size();
    if (m_vertices.size() < 4 * count)
        return;
    const f32 z = m_actor ? m_actor->getDepth() : 0.f;
    const f32 h = 0.70710678f;
    VertexPCT* out = m_vertices.data();
    for (u32 i = 0; i < count; ++i) {
        const Particle& p = m_particles[i];
        // (-1, -1) / sqrt 2 turned by the heading, at the particle's size.
        const f32 c = std::cos(p.heading), s = std::sin(p.heading);
        // At heading 0 and size 0.1 this is (-0.07, -0.07). A quarter turn gives the next corner
        // and negating both gives the other two, so one sine and cosine serve the whole quad and
        // the texture's u axis points along the heading. Dead particles get their quad too, at
        // alpha 0, which keeps the index count fixed.
        const Vec2d v((-h * c + h * s) * p.size, (-h * s - h * c) * p.size);
        const Vec2d perp(-v.y, v.x);
        f32 alpha = p.alive ? 1.f - p.fade : 0.f;
        alpha = alpha < 0.f ? 0.f : (alpha > 1.f ? 1.f : alpha);
        const u32 colour = Color(1.f, 1.f, 1.f, alpha).getAsU32();
        VertexPCT* q = out + 4 * i;
        q[0].m_pos = Vec3d(p.pos.x + v.x, p.pos.y + v.y, z);
        q[1].m_pos = Vec3d(p.pos.x + perp.x, p.pos.y + perp.y, z);
        q[2].m_pos = Vec3d(p.pos.x - v.x, p.pos.y - v.y, z);
        q[3].m_pos = Vec3d(p.pos.x - perp.x, p.pos.y - perp.y, z);
        q[0].m_uv = Vec2d(0.f, 0.f);
        q[1].m_uv = Vec2d(1.f, 0.f);
        q[2].m_uv = Vec2d(1.f, 1.f);
        q[3].m_uv = Vec2d(0.f, 1.f);
        for (u32 k = 0; k < 4; ++k)
            q[k].m_color = colour;
    }
}

void Bor_FireFlyKrillAIComponent::Draw() {
    GFXAdapter* gfx = GFXAdapter::instance();
    if (!gfx || !m_actor || !m_textureId.isValid())
        return;
    ZOK_VertexBuffer* vb = m_mesh.m_vertexBuffer;
    const u32 bytes = u32(m_vertices.size() * sizeof(VertexPCT));
    // The copy below writes the whole vertex array, so a buffer with another stride or too few
    // vertices is left alone and nothing is drawn.
    if (!vb || vb->m_stride != sizeof(VertexPCT) || vb->m_vertexCount < m_vertices.size())
        return;
    void* out = nullptr;
    GFXAdapter_VertexBufferManager& manager = gfx->getVertexBufferManager();
    if (!manager.LockVertexBuffer(vb, &out) || !out)
        return;
    std::memcpy(out, m_vertices.data(), bytes);
    manager.UnlockVertexBuffer(vb);
    gfx->addPrimitiveInZList(&m_mesh, GFX_ITF_MESH, nullptr, m_actor->getDepth() + 10.f, 1, m_actor->getRef());
}

} // namespace ZOK
