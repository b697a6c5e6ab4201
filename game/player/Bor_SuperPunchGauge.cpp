/*
 * Shows the hero's ammunition as a chain of hand-placed particles and turns launch events into
 * projectiles. update() compares the trail's length with the ammunition, replays the effect when
 * they differ, then moves the trail. A launch takes one particle and one unit together, so the two
 * counts stay in step and no replay follows. The effect handle decides whether the gauge is
 * showing, and cleanup() drops it together with the trail.
 */
#include "game/player/Bor_SuperPunchGauge.h"

#include <cmath>

#include "core/math/AABB.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/display/ParticleGenerator.h"
#include "engine/events/ActorEvents.h"
#include "engine/scene/Scene.h"
#include "game/events/Bor_PlayerStateEvents.h"
#include "game/player/Bor_PlayerControllerComponent.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/fx/FXControllerComponent.h"

namespace ZOK {

void Bor_SuperPunchGauge_Template::SerializeImpl(CSerializerObject* s, ESerializeFlags flags) {
    // The base's id is read first. Fields are passed without names, so the order of these calls is
    // the record's layout and must match the stored data.
    Bor_PowerUpDisplay_Template::SerializeImpl(s, flags);
    s->Serialize(nullptr, m_fxName);
    s->Serialize(nullptr, m_particleGenName);
    s->Serialize(nullptr, m_projectilePath);
    s->Serialize(nullptr, m_firstParticleOffset);
    s->Serialize(nullptr, m_nextParticleOffset);
    s->Serialize(nullptr, m_launchDistance);
    s->Serialize(nullptr, m_launchHeight);
    s->Serialize(nullptr, m_reducedLaunchDistance);
    s->Serialize(nullptr, m_reducedLaunchHeight);
    s->Serialize(nullptr, m_fadeParticleCount);
    s->Serialize(nullptr, m_followSpeedBlend);
    s->Serialize(nullptr, m_followMinSpeed);
    s->Serialize(nullptr, m_followMaxSpeed);
    s->Serialize(nullptr, m_followMinBlend);
    s->Serialize(nullptr, m_followMaxBlend);
}

Bor_SuperPunchGauge::Bor_SuperPunchGauge() {
    // The trail never grows past the generator's capacity: reserving a few
    // keeps the first showings from allocating.
    m_particles.reserve(16);
}

Bor_SuperPunchGauge::~Bor_SuperPunchGauge() = default;

u8 Bor_SuperPunchGauge::rampAlpha(u32 i, u32 fadeCount) {
    // Guards the division by zero and the unsigned wrap of fadeCount - i. With fadeCount 3 the
    // positions 0, 1, 2, 3 give 255, 170, 85, 0.
    if (fadeCount == 0 || i >= fadeCount)
        return 0;
    return u8((fadeCount - i) * 255u / fadeCount);
}

f32 Bor_SuperPunchGauge::launchAngle(const Vec2d& dir) {
    f32 angle;
    // Rounding can push a unit vector's x just past 1, where acos would return NaN, so the ends
    // are handled apart.
    if (dir.x > 1.f)
        angle = 0.f;
    else if (dir.x < -1.f)
        angle = 3.14159265358979f;
    else
        angle = std::acos(dir.x);
    // acos yields only 0 to pi, so the sign has to come from y: (0, 1) gives pi/2 and (0, -1)
    // gives -pi/2.
    return dir.y <= 0.f ? -angle : angle;
}

void Bor_SuperPunchGauge::onActorLoaded(Pickable::HotReloadType) {
    if (!m_actor)
        return;
    m_fxController = m_actor->GetComponent<FXControllerComponent>();
    const Bor_SuperPunchGauge_Template* t = tpl();
    if (t && !t->m_projectilePath.isEmpty()) {
        Spawner* spawner = Spawner::exists() ? Spawner::instance() : Spawner::create();
        if (spawner)
            spawner->declareNeedsSpawnee(m_actor, &m_projectileSpawner, t->m_projectilePath);
    }
    if (Bor_PlayerControllerComponent* hero = m_actor->GetComponent<Bor_PlayerControllerComponent>()) {
        m_actor->registerEvent(EventReset::GetClassCRCStatic(), hero);
        m_actor->registerEvent(Bor_EventSuperPunchLaunch::GetClassCRCStatic(), hero);
    }
}

void Bor_SuperPunchGauge::onEvent(Event* event) {
    if (DynamicCast<EventReset>(event)) {
        // A reset empties the trail, so if the power-up is still on with ammunition left, the next
        // update() sees a mismatch and plays the effect anew.
        if (isFxPlaying())
            cleanup();
    } else if (const Bor_EventSuperPunchLaunch* launch = DynamicCast<Bor_EventSuperPunchLaunch>(event)) {
        processLaunch(launch);
    }
}

// Looked up by handle on each call instead of being stored. A null result while a handle is held
// tells updateFx() and processLaunch() to forget the trail.
ZOK_ParticleGenerator* Bor_SuperPunchGauge::getParticleGenerator() const {
    const Bor_SuperPunchGauge_Template* t = tpl();
    if (!m_fxController || !t || !isFxPlaying())
        return nullptr;
    return m_fxController->getParticleGenerator(m_fxHandle, t->m_particleGenName);
}

void Bor_SuperPunchGauge::cleanup() {
    m_fxHandle = InvalidHandle;
    m_particles.clear();
}

void Bor_SuperPunchGauge::stopFx() {
    // The stop needs the handle that cleanup() wipes, so it comes first.
    if (m_fxController && isFxPlaying())
        m_fxController->stopFX(m_fxHandle, 0);
    cleanup();
}

// Opacity goes by place in the trail, not by m_index: when the front particle leaves, the next
// moves up, with a fade of 3 from 170 to 255. The value is only stored here; updateFx() hands it
// to the generator.
void Bor_SuperPunchGauge::applyRamp() {
    const u32 fade = tpl() ? tpl()->m_fadeParticleCount : 0;
    for (u32 i = 0; i < m_particles.size(); ++i)
        m_particles[i].m_alpha = rampAlpha(i, fade);
}

// Overwrites the handle, so an effect already playing must be stopped beforehand, as update()
// does.
bool Bor_SuperPunchGauge::playFx(const StringID& name, u32 count) {
    // 1.
    m_fxHandle = m_fxController ? m_fxController->playFX(name) : InvalidHandle;
    if (!isFxPlaying() || !m_actor)
        return false;
    // 2. A started effect without a generator fit for the trail would go on
    // untracked (a looping one for ever): it is stopped before it is let go.
    ZOK_ParticleGenerator* generator = getParticleGenerator();
    // This test precedes the resize, so an unlimited count of 0xFFFFFFFF is turned away by any
    // smaller capacity before memory is asked for.
    if (!generator || generator->getParameters().m_maxParticles < count) {
        stopFx();
        return false;
    }
    // 3.
    const Vec3d& pos = m_actor->getPos();
    m_particles.resize(count);
    for (u32 i = 0; i < count; ++i) {
        Bor_SuperPunchGaugeParticle& p = m_particles[i];
        // The trail starts gathered on the hero, with zero speed and the previous target at the
        // same point, so the smoothing has no old motion to carry on.
        p = Bor_SuperPunchGaugeParticle();
        p.m_index = i;
        p.m_pos = p.m_prevTarget = pos;
    }
    applyRamp();
    // 4.
    generator->getParameters().m_updateMode = ManualMode;
    generator->startManualUpdate(pos);
    generator->spawnNParticle(count, 0.f);
    return true;
}

void Bor_SuperPunchGauge::updateFx(f32 dt) {
    const Bor_SuperPunchGauge_Template* t = tpl();
    ZOK_ParticleGenerator* generator = getParticleGenerator();
    if (!generator || !t || !m_actor) {
        cleanup();
        return;
    }
    const Vec3d& hero = m_actor->getPos();
    const Vec2d& scale = m_actor->getScale();
    // Starts as the hero's own point and grows by each particle, so that the hero's bounds finally
    // take in a trail lagging behind him.
    AABB box(Vec2d(hero.x, hero.y));
    for (u32 i = 0; i < m_particles.size(); ++i) {
        Bor_SuperPunchGaugeParticle& particle = m_particles[i];
        // 1. The first after the hero, each further one after the one before.
        Vec3d target;
        if (i == 0) {
            target = offsetFromHero(t->m_firstParticleOffset);
        } else {
            // The particle before already holds this frame's position and flip, so the loop must
            // run front to back. Example: it has reached x 9, unflipped, scale 1, next offset
            // -0.5: this target is 8.5, whether or not that particle has caught up with its own
            // target.
            const Bor_SuperPunchGaugeParticle& before = m_particles[i - 1];
            const f32 x = before.m_flipped ? -t->m_nextParticleOffset.x : t->m_nextParticleOffset.x;
            target = Vec3d(before.m_pos.x + x * scale.x, before.m_pos.y + t->m_nextParticleOffset.y * scale.y,
                           before.m_pos.z);
        }
        // 2.
        Vec3d p = particle.m_pos;
        AIUtils::advancedVandelSmooth(p, particle.m_speed, particle.m_prevTarget, target, t->m_followSpeedBlend,
                                      t->m_followMinSpeed, t->m_followMaxSpeed, t->m_followMinBlend,
                                      t->m_followMaxBlend, dt);
        // 3. Facing the hero.
        Vec2d d(hero.x - p.x, hero.y - p.y);
        f32 angle = 0.f;
        i32 flipped = 0;
        // A particle on top of the hero has no direction to face: within 1e-5 on both axes it
        // keeps angle 0 and no flip, and no near-zero length is divided by.
        if (std::fabs(d.x) > 1e-5f || std::fabs(d.y) > 1e-5f) {
            const f32 sq = d.sqrnorm();
            d = sq > 1e-10f ? d * (1.f / std::sqrt(sq)) : Vec2d(0.f, 0.f);
            int flip = 0;
            AIUtils::getAngleAndFlipped(d, angle, flip);
            flipped = flip;
        }
        // 4.
        generator->changeManualParticleState(particle.m_index, 1);
        generator->changeManualParticleFlip(particle.m_index, flipped);
        generator->changeManualParticleAlpha(particle.m_index, particle.m_alpha);
        generator->updateManualParticle(particle.m_index, p, Vec3d(0.f, 0.f, 0.f), angle);
        // 5.
        box.grow(Vec2d(p.x, p.y));
        particle.m_pos = p;
        particle.m_flipped = flipped;
    }
    m_actor->growRelativeAABBFromAbsolute(box);
}

void Bor_SuperPunchGauge::processLaunch(const Bor_EventSuperPunchLaunch* event) {
    const Bor_SuperPunchGauge_Template* t = tpl();
    // 1.
    if (!isFxPlaying() || !event || !t || !m_actor)
        return;
    // 2.
    ZOK_ParticleGenerator* generator = getParticleGenerator();
    if (!generator) {
        cleanup();
        return;
    }
    // 3. and 4.
    if (!m_particles.empty()) {
        // Hidden through m_index before the entry is erased. Erasing shifts positions but not
        // indices: a trail of 0, 1, 2 goes on as 1, 2, still naming the same generator particles.
        generator->changeManualParticleState(m_particles[0].m_index, 0);
        m_particles.erase(m_particles.begin());
    }
    applyRamp();
    // 5.
    const bool reduced = event->m_value != 0;
    const Vec2d& dir = event->m_direction;
    // The height is added to y whatever the direction. Hero at (10, 3), direction (1, 0), distance
    // 2, height 0.5: the projectile starts at (12, 3.5).
    Vec2d offset = dir * (reduced ? t->m_reducedLaunchDistance : t->m_launchDistance);
    offset.y += reduced ? t->m_reducedLaunchHeight : t->m_launchHeight;
    const Vec3d& hero = m_actor->getPos();
    const Vec3d at(hero.x + offset.x, hero.y + offset.y, hero.z);
    // 6. and 7.
    if (Scene* root = currentRootScene()) {
        if (Actor* projectile = m_projectileSpawner.getSpawnee(root, at, launchAngle(dir))) {
            // The direction is sent last, once the projectile is loaded and enabled. The event
            // lives on the stack, so it is valid only during this call.
            projectile->loadResources();
            projectile->enable();
            EventSetDirection direction;
            direction.setSender(m_actor->getRef());
            direction.setDirection(dir);
            projectile->onEvent(&direction);
            ++m_launchCount;
        }
    }
    // 8.
    useAmmo();
    if (m_particles.empty())
        stopFx();
}

void Bor_SuperPunchGauge::update(f32 dt) {
    if (!tpl())
        return;
    // 1. and 2.
    if (isEnabled()) {
        const u32 ammo = getAmmo();
        // With 3 particles and 3 units nothing happens; a fourth unit restarts the effect with 4.
        // An enabled power-up with 0 units matches the empty trail and plays nothing.
        if (m_particles.size() != ammo) {
            if (isFxPlaying())
                stopFx();
            // An effect that cannot be shown turns the power-up off, so the failed start is not
            // tried again every frame.
            if (!playFx(tpl()->m_fxName, ammo))
                setEnabled(0);
        }
    } else if (isFxPlaying()) {
        stopFx();
    }
    // 3.
    if (dt > 0.f && isFxPlaying())
        updateFx(dt);
}

} // namespace ZOK
