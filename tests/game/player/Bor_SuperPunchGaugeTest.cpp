// The super-punch gauge on the hero's real effect controller, effect bank and
// particle generator: one manual particle per unit of ammunition in a trail
// that follows the hero with the opacity ramp, each facing him; every launch
// takes the first particle, sends a projectile in the punch direction and
// spends a unit; the effect replays on more ammunition and stops when it
// runs out, on a reset, when the power-up goes off or the generator is gone.
// End to end, the hero's own controller carries the heart and a gauge: a
// heart pickup brings him to full health and the heart follows him, three
// punches send three projectiles.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "core/math/MathConstants.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/display/FxBankComponent.h"
#include "engine/display/ParticleGenerator.h"
#include "engine/events/ActorEvents.h"
#include "game/events/Bor_PlayerStateEvents.h"
#include "game/events/Bor_RewardEvents.h"
#include "game/player/Bor_PlayerControllerComponent.h"
#include "game/player/Bor_PlayerInputIds.h"
#include "game/player/Bor_SuperPunchGauge.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/events/StimsManager.h"
#include "gameplay/fx/FXControllerComponent.h"
#include "support/ComponentLoading.h"
#include "tests/engine/adapters/MemoryGFXAdapter.h"
#include "tests/game/player/PowerUpDisplayTestSupport.h"

namespace superpunchgaugetest {

using namespace displaytest;

constexpr f32 Dt = 1.f / 60.f;
const StringID GaugeFx("gauge");
const StringID SmallFx("small gauge");
const StringID TrailGen("trail");
const StringID SmallGen("small trail");

class Bor_SuperPunchGaugeTest : public DisplayFixture {
protected:
    void SetUp() override {
        ZOK_ParticleGenerator::initPool();
        DisplayFixture::SetUp();
        // The hero's effects: a trail of up to 10 particles and one of 2.
        for (const auto& fx : {std::make_pair(TrailGen, 10u), std::make_pair(SmallGen, 2u)}) {
            FxDescriptor_Template* d = new FxDescriptor_Template(fx.first);
            ParticleGeneratorParameters& p = d->m_generatorTemplate.m_params;
            p.setNumberPhase(1);
            p.m_phases[0].m_phaseTime = 100.f;
            p.m_maxParticles = fx.second;
            m_bankTpl.m_descriptors.push_back(d);
        }
        for (const auto& control : {std::make_pair(GaugeFx, TrailGen), std::make_pair(SmallFx, SmallGen)}) {
            FXControl c;
            c.m_name = control.first;
            c.m_fx = control.second;
            m_fxTpl.m_fxControls.push_back(c);
        }
        m_fxTpl.onTemplateLoaded();
        m_bank = zoktest::addLoadedComponent<FxBankComponent>(*m_hero, m_bankTpl);
        m_fx = zoktest::addLoadedComponent<FXControllerComponent>(*m_hero, m_fxTpl);
        m_tpl.m_powerUpId = PU::VolatileA;
        m_tpl.m_fxName = GaugeFx;
        m_tpl.m_particleGenName = TrailGen;
        m_tpl.m_projectilePath = Path(ProjectilePath);
        m_tpl.m_launchDistance = 2.f;
        m_tpl.m_launchHeight = 0.5f;
        m_tpl.m_reducedLaunchDistance = 1.f;
        m_tpl.m_reducedLaunchHeight = 0.25f;
    }
    void TearDown() override {
        m_gauge.reset();
        DisplayFixture::TearDown();
        ZOK_ParticleGenerator::freePool();
    }
    Bor_SuperPunchGauge& loaded(const Bor_SuperPunchGauge_Template* tpl = nullptr) {
        m_gauge = std::make_unique<Bor_SuperPunchGauge>();
        m_gauge->init(m_hero, 0, tpl ? tpl : &m_tpl);
        m_gauge->onActorLoaded(Pickable::HotReload_None);
        return *m_gauge;
    }
    // The gauge showing its power-up's ammunition.
    Bor_SuperPunchGauge& showing() {
        Bor_SuperPunchGauge& g = loaded();
        powerUps().setEnabled(PU::VolatileA, 0, 1);
        g.update(Dt);
        return g;
    }
    static Bor_EventSuperPunchLaunch launch(const Vec2d& dir, i32 reduced = 0) {
        Bor_EventSuperPunchLaunch e;
        e.m_direction = dir;
        e.m_value = reduced;
        return e;
    }
    std::vector<u8> alphas(const Bor_SuperPunchGauge& g) const {
        std::vector<u8> out;
        for (const Bor_SuperPunchGaugeParticle& p : g.getParticles())
            out.push_back(p.m_alpha);
        return out;
    }
    std::vector<u32> indices(const Bor_SuperPunchGauge& g) const {
        std::vector<u32> out;
        for (const Bor_SuperPunchGaugeParticle& p : g.getParticles())
            out.push_back(p.m_index);
        return out;
    }
    i32 ammo() { return powerUps().getAmmo(PU::VolatileA, 0); }

    MemoryGFXAdapter m_gfx;
    FxBankComponent_Template m_bankTpl;
    FXControllerComponent_Template m_fxTpl;
    FxBankComponent* m_bank = nullptr;
    FXControllerComponent* m_fx = nullptr;
    Bor_SuperPunchGauge_Template m_tpl;
    std::unique_ptr<Bor_SuperPunchGauge> m_gauge;
};

TEST(Bor_SuperPunchGaugeRampTest, TheOpacityRampsDownOverTheFadeCount) {
    struct Row {
        u32 fade;
        std::vector<u8> alphas; // particles 0 to 4
    };
    const Row rows[] = {
        {0, {0, 0, 0, 0, 0}},
        {1, {255, 0, 0, 0, 0}},
        {3, {255, 170, 85, 0, 0}},
        {4, {255, 191, 127, 63, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.fade);
        std::vector<u8> got;
        for (u32 i = 0; i < 5; ++i)
            got.push_back(Bor_SuperPunchGauge::rampAlpha(i, row.fade));
        EXPECT_EQ(got, row.alphas);
    }
}

TEST(Bor_SuperPunchGaugeAngleTest, TheLaunchAngleIsMeasuredFromPlusXAndNegativeAtOrBelowTheAxis) {
    struct Row {
        const char* name;
        Vec2d dir;
        f32 angle;
    };
    const Row rows[] = {
        {"right", Vec2d(1.f, 0.f), -0.f},
        {"up", Vec2d(0.f, 1.f), MTH_PIBY2},
        {"left, on the axis: negative", Vec2d(-1.f, 0.f), -MTH_PI},
        {"down", Vec2d(0.f, -1.f), -MTH_PIBY2},
        {"up right", Vec2d(0.6f, 0.8f), std::acos(0.6f)},
        {"up left", Vec2d(-0.6f, 0.8f), std::acos(-0.6f)},
        {"down left", Vec2d(-0.6f, -0.8f), -std::acos(-0.6f)},
        {"down right", Vec2d(0.6f, -0.8f), -std::acos(0.6f)},
        {"x past 1", Vec2d(1.5f, 0.1f), 0.f},
        {"x past -1", Vec2d(-1.5f, 0.1f), MTH_PI},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_NEAR(Bor_SuperPunchGauge::launchAngle(row.dir), row.angle, 1e-5f);
    }
}

TEST_F(Bor_SuperPunchGaugeTest, ThreeUnitsShowThreeRampedParticlesAndALaunchTakesTheFirst) {
    Bor_SuperPunchGauge& g = showing();
    ASSERT_TRUE(g.isFxPlaying());
    EXPECT_EQ(alphas(g), (std::vector<u8>{255, 170, 85}));
    EXPECT_EQ(indices(g), (std::vector<u32>{0, 1, 2}));
    ZOK_ParticleGenerator* gen = g.getParticleGenerator();
    ASSERT_NE(gen, nullptr);
    EXPECT_EQ(gen->getParameters().m_updateMode, Bor_SuperPunchGauge::ManualMode);
    for (u32 i = 0; i < 3; ++i) {
        ASSERT_NE(gen->getManualParticle(i), nullptr);
        EXPECT_TRUE(gen->getManualParticle(i)->has(ZOK_Particle::Flag_Alive));
        EXPECT_EQ(gen->getManualParticle(i)->m_color.a, alphas(g)[i]);
    }

    Bor_EventSuperPunchLaunch e = launch(Vec2d(0.f, 1.f));
    g.onEvent(&e);
    EXPECT_EQ(alphas(g), (std::vector<u8>{255, 170})) << "ramped again by position";
    EXPECT_EQ(indices(g), (std::vector<u32>{1, 2})) << "the others keep their manual particle";
    EXPECT_FALSE(gen->getManualParticle(0)->has(ZOK_Particle::Flag_Alive));
    EXPECT_EQ(ammo(), 2);
    const std::vector<Actor*> shots = spawned(ProjectilePath);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0]->get2DPos(), Vec2d(1.f, 4.5f)) << "two units up, half a unit higher";
    EXPECT_NEAR(shots[0]->getAngle(), MTH_PIBY2, 1e-5f);
    EXPECT_TRUE(shots[0]->isEnabled());
    ASSERT_NE(recorderOf(shots[0]), nullptr);
    EXPECT_EQ(recorderOf(shots[0])->directions.size(), 1u);
    EXPECT_EQ(recorderOf(shots[0])->directions[0], Vec2d(0.f, 1.f));
    EXPECT_EQ(recorderOf(shots[0])->directionSenders[0], m_hero->getRef());
    g.update(Dt);
    EXPECT_EQ(g.getParticles().size(), 2u) << "two units, two particles: no replay";
}

TEST_F(Bor_SuperPunchGaugeTest, TheTrailFollowsTheHeroFacingHimAndGrowsHisBox) {
    m_tpl.m_firstParticleOffset = Vec2d(-1.f, 0.f);
    m_tpl.m_nextParticleOffset = Vec2d(-0.5f, 0.25f);
    Bor_SuperPunchGauge& g = showing();
    ZOK_ParticleGenerator* gen = g.getParticleGenerator();
    ASSERT_NE(gen, nullptr);
    // Moved at once (far faster than a unit a second): the first a unit
    // behind the hero, each further one half a unit behind and a quarter up.
    const Vec3d right[] = {Vec3d(0.f, 2.f, 0.5f), Vec3d(-0.5f, 2.25f, 0.5f), Vec3d(-1.f, 2.5f, 0.5f)};
    for (u32 i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(g.getParticles()[i].m_pos.x, right[i].x, 1e-5f);
        EXPECT_NEAR(g.getParticles()[i].m_pos.y, right[i].y, 1e-5f);
        EXPECT_EQ(g.getParticles()[i].m_flipped, 0) << "the hero is to its right";
        EXPECT_NEAR(gen->getManualParticle(i)->m_pos.x, right[i].x, 1e-5f);
    }
    // The particle straight behind faces him along +x; the higher ones look down to him.
    EXPECT_NEAR(gen->getManualParticle(0)->m_angle, 0.f, 1e-5f);
    EXPECT_LT(gen->getManualParticle(2)->m_angle, 0.f);
    EXPECT_LE(m_hero->getRelativeAABB().m_min.x, -2.f + 1e-5f) << "the trail reaches two units behind";
    EXPECT_GE(m_hero->getRelativeAABB().m_max.y, 0.5f - 1e-5f);

    // Facing left, the trail swings to his right: each particle there is
    // flipped, and mirrors the offset of the one after it.
    m_hero->setFlip(1);
    g.update(Dt);
    const Vec3d left[] = {Vec3d(2.f, 2.f, 0.5f), Vec3d(2.5f, 2.25f, 0.5f), Vec3d(3.f, 2.5f, 0.5f)};
    for (u32 i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(g.getParticles()[i].m_pos.x, left[i].x, 1e-5f);
        EXPECT_NEAR(g.getParticles()[i].m_pos.y, left[i].y, 1e-5f);
        EXPECT_EQ(g.getParticles()[i].m_flipped, 1);
        EXPECT_TRUE(gen->getManualParticle(i)->has(ZOK_Particle::Flag_FlipU));
    }
}

TEST_F(Bor_SuperPunchGaugeTest, MoreAmmunitionReplaysTheEffectWithFreshParticlesAtTheHero) {
    Bor_SuperPunchGauge& g = showing();
    Bor_EventSuperPunchLaunch e = launch(Vec2d(1.f, 0.f));
    g.onEvent(&e);
    ASSERT_EQ(g.getParticles().size(), 2u);
    // A pick-up gives the three units back.
    powerUps().setEnabled(PU::VolatileA, 0, 1);
    m_hero->place(Vec3d(5.f, 6.f, 0.5f));
    g.update(0.f);
    ASSERT_TRUE(g.isFxPlaying());
    EXPECT_EQ(indices(g), (std::vector<u32>{0, 1, 2}));
    EXPECT_EQ(alphas(g), (std::vector<u8>{255, 170, 85}));
    for (const Bor_SuperPunchGaugeParticle& p : g.getParticles()) {
        EXPECT_EQ(p.m_pos, m_hero->getPos());
        EXPECT_EQ(p.m_prevTarget, m_hero->getPos());
    }
    u32 playing = 0;
    for (u32 i = 0; i < m_bank->getInstances().size(); ++i)
        playing += m_bank->getInstances()[i].m_state == FxInstance::State_Playing ? 1u : 0u;
    EXPECT_EQ(playing, 1u) << "the first showing was stopped";
}

TEST_F(Bor_SuperPunchGaugeTest, TheLastLaunchSpendsTheLastUnitAndStopsTheEffect) {
    Bor_SuperPunchGauge& g = showing();
    for (int i = 0; i < 3; ++i) {
        Bor_EventSuperPunchLaunch e = launch(Vec2d(-1.f, 0.f));
        g.onEvent(&e);
    }
    EXPECT_EQ(spawned(ProjectilePath).size(), 3u);
    EXPECT_EQ(g.getLaunchCount(), 3u);
    EXPECT_FALSE(g.isFxPlaying());
    EXPECT_TRUE(g.getParticles().empty());
    EXPECT_EQ(powerUps().isEnabled(PU::VolatileA, 0), 0) << "used up";
    EXPECT_EQ(m_bank->getInstances()[0].m_state, FxInstance::State_Stopping);
    // Nothing shows now: a launch sends nothing and spends nothing.
    g.update(Dt);
    Bor_EventSuperPunchLaunch e = launch(Vec2d(1.f, 0.f));
    g.onEvent(&e);
    EXPECT_EQ(spawned(ProjectilePath).size(), 3u);
    EXPECT_EQ(ammo(), 3);
}

TEST_F(Bor_SuperPunchGaugeTest, ALaunchWhileThePowerUpIsOffDoesNothing) {
    Bor_SuperPunchGauge& g = loaded();
    g.update(Dt);
    EXPECT_FALSE(g.isFxPlaying());
    Bor_EventSuperPunchLaunch e = launch(Vec2d(1.f, 0.f));
    g.onEvent(&e);
    EXPECT_TRUE(spawned(ProjectilePath).empty());
    EXPECT_EQ(ammo(), 3);
}

TEST_F(Bor_SuperPunchGaugeTest, BothGaugesReactToOneLaunchAndAReducedOneComesCloser) {
    // The second gauge on a power-up that is not exclusive with the first.
    Bor_SuperPunchGauge_Template b = m_tpl;
    b.m_powerUpId = PU::HitResistant;
    Bor_SuperPunchGauge& a = showing();
    Bor_SuperPunchGauge gaugeB;
    gaugeB.init(m_hero, 0, &b);
    gaugeB.onActorLoaded(Pickable::HotReload_None);
    powerUps().setEnabled(PU::HitResistant, 0, 1);
    gaugeB.update(Dt);
    ASSERT_TRUE(a.isFxPlaying());
    ASSERT_TRUE(gaugeB.isFxPlaying());
    EXPECT_EQ(gaugeB.getParticles().size(), 2u);
    Bor_EventSuperPunchLaunch e = launch(Vec2d(1.f, 0.f), 1);
    a.onEvent(&e);
    gaugeB.onEvent(&e);
    const std::vector<Actor*> shots = spawned(ProjectilePath);
    ASSERT_EQ(shots.size(), 2u);
    for (Actor* shot : shots)
        EXPECT_EQ(shot->get2DPos(), Vec2d(2.f, 2.25f)) << "one unit ahead, a quarter higher";
    EXPECT_EQ(powerUps().getAmmo(PU::VolatileA, 0), 2);
    EXPECT_EQ(powerUps().getAmmo(PU::HitResistant, 0), 1);
}

TEST_F(Bor_SuperPunchGaugeTest, AGeneratorTooSmallForTheAmmunitionSwitchesThePowerUpOff) {
    m_tpl.m_fxName = SmallFx;
    m_tpl.m_particleGenName = SmallGen;
    Bor_SuperPunchGauge& g = showing();
    EXPECT_FALSE(g.isFxPlaying());
    EXPECT_TRUE(g.getParticles().empty());
    EXPECT_EQ(powerUps().isEnabled(PU::VolatileA, 0), 0);
    // The effect it started does not play on untracked.
    EXPECT_NE(m_bank->getInstances()[0].m_state, FxInstance::State_Playing);
    // A generator name the effect does not hold fails the same way.
    m_tpl.m_fxName = GaugeFx;
    m_tpl.m_particleGenName = StringID("no such generator");
    powerUps().setEnabled(PU::VolatileA, 0, 1);
    g.update(Dt);
    EXPECT_FALSE(g.isFxPlaying());
    EXPECT_EQ(powerUps().isEnabled(PU::VolatileA, 0), 0);
}

TEST_F(Bor_SuperPunchGaugeTest, AnUnlimitedGlobalGaugeSwitchesItselfOff) {
    m_tpl.m_powerUpId = PU::Glide;
    Bor_SuperPunchGauge& g = loaded();
    powerUps().setEnabled(PU::Glide, 1);
    g.update(Dt);
    EXPECT_FALSE(g.isFxPlaying()) << "no generator holds unlimited particles";
    EXPECT_EQ(powerUps().isEnabled(PU::Glide), 0);
}

TEST_F(Bor_SuperPunchGaugeTest, AFrameOfNoTimeLeavesTheTrailWhereItIs) {
    m_tpl.m_firstParticleOffset = Vec2d(-1.f, 0.f);
    Bor_SuperPunchGauge& g = showing();
    const Vec3d before = g.getParticles()[0].m_pos;
    m_hero->place(Vec3d(7.f, 2.f, 0.5f));
    g.update(0.f);
    EXPECT_EQ(g.getParticles()[0].m_pos, before);
    g.update(Dt);
    EXPECT_NEAR(g.getParticles()[0].m_pos.x, 6.f, 1e-5f);
}

TEST_F(Bor_SuperPunchGaugeTest, AResetOrALostGeneratorMakesTheGaugeIdle) {
    Bor_SuperPunchGauge& g = showing();
    EventReset reset;
    g.onEvent(&reset);
    EXPECT_FALSE(g.isFxPlaying());
    EXPECT_TRUE(g.getParticles().empty());
    EXPECT_EQ(ammo(), 3) << "nothing spent";
    // Still enabled with three units: the next frame shows them again.
    g.update(Dt);
    ASSERT_TRUE(g.isFxPlaying());
    EXPECT_EQ(g.getParticles().size(), 3u);
    // The bank's instances cleared under the gauge: the trail is forgotten
    // at the next move, and a launch then sends nothing.
    for (u32 i = 0; i < m_bank->getInstances().size(); ++i)
        m_bank->clearInstance(i);
    g.update(Dt);
    EXPECT_FALSE(g.isFxPlaying());
    EXPECT_TRUE(g.getParticles().empty());
    g.update(Dt);
    ASSERT_TRUE(g.isFxPlaying()) << "shown again";
    for (u32 i = 0; i < m_bank->getInstances().size(); ++i)
        m_bank->clearInstance(i);
    Bor_EventSuperPunchLaunch e = launch(Vec2d(1.f, 0.f));
    g.onEvent(&e);
    EXPECT_FALSE(g.isFxPlaying());
    EXPECT_TRUE(spawned(ProjectilePath).empty());
    EXPECT_EQ(ammo(), 3);
}

// The hero's real controller with a heart and gauge A: the displays take
// their records from its template, the pickups reach the power-up manager
// through it, its frame updates them, and its punch sends the launches.
TEST_F(Bor_SuperPunchGaugeTest, TheHerosControllerCarriesTheHeartAndTheGaugeThroughPickupsAndPunches) {
    Bor_PlayerControllerComponent_Template heroTpl;
    heroTpl.m_heartShield.m_powerUpId = PU::Heart;
    heroTpl.m_heartShield.m_heartActorPath = Path(HeartPath);
    heroTpl.m_heartShield.m_disappearBehavior = StringID("vanish");
    heroTpl.m_heartShield.m_heartOffset = Vec2d(-1.f, 0.5f);
    heroTpl.m_superPunchGaugeA.m_powerUpId = PU::VolatileA;
    heroTpl.m_superPunchGaugeA.m_fxName = GaugeFx;
    heroTpl.m_superPunchGaugeA.m_particleGenName = TrailGen;
    heroTpl.m_superPunchGaugeA.m_projectilePath = Path(ProjectilePath);
    heroTpl.m_superPunchGaugeA.m_launchDistance = 2.f;
    heroTpl.m_superPunchGaugeA.m_launchHeight = 0.5f;
    Bor_PlayerControllerComponent* hero = static_cast<Bor_PlayerControllerComponent*>(heroTpl.createComponent());
    hero->setTemplate(&heroTpl);
    m_hero->addComponent(hero);
    hero->onActorLoaded(Pickable::HotReload_None);
    EventPlayerIndexChange slot(0);
    m_hero->onEvent(&slot);
    ASSERT_EQ(hero->getPlayerIndex(), 0u);

    // Hurt, no heart; the pickup brings him to full health.
    powerUps().setEnabled(PU::Heart, 0, 0);
    player().m_hitPoints = 5;
    hero->Update(Dt);
    EXPECT_FALSE(hero->m_heartShield.getHeartActor().isValid());
    Bor_EventPowerUp heart;
    heart.m_powerUp = PU::Heart;
    heart.m_enable = 1;
    m_hero->onEvent(&heart);
    EXPECT_EQ(player().m_hitPoints, player().m_maxHitPoints);
    hero->Update(Dt);
    Actor* heartActor = hero->m_heartShield.getHeartActor().getActor();
    ASSERT_NE(heartActor, nullptr);
    EXPECT_EQ(spawned(HeartPath).size(), 1u);
    EXPECT_TRUE(boundToHero(heartActor));
    // It follows him frame after frame, at his side.
    for (f32 x : {3.f, 6.f, 9.f}) {
        m_hero->place(Vec3d(x, 2.f, 0.5f));
        hero->Update(Dt);
        EXPECT_NEAR(heartActor->getPos().x, x - 1.f, 1e-4f);
        EXPECT_NEAR(heartActor->getPos().y, 2.5f, 1e-4f);
    }

    // A gauge of three units shows three particles.
    Bor_EventPowerUp gauge;
    gauge.m_powerUp = PU::VolatileA;
    gauge.m_enable = 1;
    m_hero->onEvent(&gauge);
    hero->Update(Dt);
    ASSERT_TRUE(hero->m_superPunchGaugeA.isFxPlaying());
    EXPECT_EQ(hero->m_superPunchGaugeA.getParticles().size(), 3u);
    EXPECT_FALSE(hero->m_superPunchGaugeB.isFxPlaying()) << "gauge B has no record";

    // Three punches: each hit the release performs launches one projectile
    // (its punch stim asked of the stims manager start-up makes).
    struct Stims {
        Stims() : own(!StimsManager::instance()) {
            if (own)
                StimsManager::createSingleton();
        }
        ~Stims() {
            if (own)
                StimsManager::destroySingleton();
        }
        bool own;
    } stims;
    for (int i = 0; i < 3; ++i) {
        hero->changeState(&hero->m_stateHitRelease);
        AnimGameplayEvent perform;
        perform.m_name = StringID(Bor_PlayerInputIds::MarkerHitPerform);
        hero->onEvent(&perform);
        hero->Update(Dt);
        EXPECT_EQ(spawned(ProjectilePath).size(), u32(i + 1));
    }
    EXPECT_EQ(hero->m_superPunchGaugeA.getLaunchCount(), 3u);
    EXPECT_FALSE(hero->m_superPunchGaugeA.isFxPlaying()) << "the effect stops with the last unit";
    EXPECT_EQ(powerUps().isEnabled(PU::VolatileA, 0), 0);
    EXPECT_EQ(spawned(HeartPath).size(), 1u) << "the heart stayed through the punches";
    EXPECT_TRUE(hero->m_heartShield.getHeartActor().isValid());

    // A hit below full health takes the heart away.
    player().m_hitPoints = player().m_maxHitPoints - 1;
    hero->Update(Dt);
    EXPECT_FALSE(hero->m_heartShield.getHeartActor().isValid());
    ASSERT_NE(recorderOf(heartActor), nullptr);
    EXPECT_EQ(recorderOf(heartActor)->behaviours, std::vector<StringID>{StringID("vanish")});
}

} // namespace superpunchgaugetest
