// The hero's movement modes: the flag setters and the collision-shape rule,
// the friction and gravity owners, the timed gravity mode, ice
// compensation, the minimum slide speed, the geyser query and the start of
// a wall slide.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actors/ActorBind.h"
#include "game/events/Bor_PlayerStateEvents.h"
#include "tests/game/player/HeroGroundTestSupport.h"

namespace {

using namespace herotest;

// A hero whose slide effect logs its starts and stops.
class EffectHero : public Hero {
public:
    // Neither override calls the base, so no effect is started and the log holds one entry for
    // each call, in call order.
    void startSlideFx() override { log.push_back("slide fx on"); }
    void stopSlideFx() override { log.push_back("slide fx off"); }
    std::vector<std::string> log;
};

class HeroModesTest : public HeroGroundFixture {
protected:
    // Builds the hero on a new mover actor and puts it on the ground's first edge. The template
    // and the actor are in place before onActorLoaded runs. No update has run yet, so the edge
    // memory and the gravity direction are written by hand. m_hero and m_effect then point to the
    // same object.
    EffectHero& effectHero(PolyLine* ground) {
        mover(Vec2d(0.f, 0.5f));
        m_effect = new EffectHero();
        m_effect->setTemplate(&m_heroTpl);
        m_moverActor->addComponent(m_effect);
        m_effect->onActorLoaded(Pickable::HotReloadType(0));
        m_hero = m_effect;
        m_mover->forceStickOnEdge(ground, &ground->getEdgeAt(0), 0);
        m_hero->m_wasOnEdge = 1;
        m_hero->m_currentGravityDir = Vec2d(0.f, -1.f);
        return *m_effect;
    }
    void SetUp() override {
        HeroGroundFixture::SetUp();
        // The two radii differ so that shapeRadius() can tell which shape is in use: 0.2 for the
        // crouch, 0.4 for standing.
        m_crouch = new PhysShapeCircle(0.2f);
        m_stand = new PhysShapeCircle(0.4f);
        m_heroTpl.m_crouchPhantomShape = m_crouch;
        m_heroTpl.m_phantomShape = m_stand;
    }
    // The radius of the hero's current phantom shape.
    f32 shapeRadius() const {
        const auto* circle = DynamicCast<PhysShapeCircle>(m_hero->getPhantomShape());
        // A shape that is not a circle gives -1, which matches no expected radius, so the test
        // fails at its comparison.
        return circle ? circle->getRadius() : -1.f;
    }
    EffectHero* m_effect = nullptr;
    PhysShapeCircle* m_crouch = nullptr; // owned by the template
    PhysShapeCircle* m_stand = nullptr;  // likewise
};

TEST_F(HeroModesTest, TheSettersActOnlyOnAChangeAndKeepTheModesApart) {
    struct Case {
        const char* name;
        u32 before;
        void (*set)(Hero&);
        u32 after;
        // 0 means not compared, not that the mode must be 0. The row with a slide already on, for
        // example, starts from mode 2 and its mode afterwards is not looked at.
        u32 frictionMode;
        const char* fx; // "" for none
    };
    typedef Hero H;
    const Case cases[] = {
        {"crouch already on: nothing", H::MoveFlag_Crouching, [](Hero& h) { h.setCrouch(1); }, H::MoveFlag_Crouching, 0,
         ""},
        {"a slide already on: no effect again", H::MoveFlag_Sliding | H::MoveFlag_Crouching,
         [](Hero& h) { h.setSlide(1); }, H::MoveFlag_Sliding | H::MoveFlag_Crouching, 0, ""},
        {"a slide crouches and ends a roll", H::MoveFlag_Rolling | H::MoveFlag_Crouching,
         [](Hero& h) { h.setSlide(1); }, H::MoveFlag_Sliding | H::MoveFlag_Crouching, 2, "slide fx on"},
        {"a roll crouches and ends a slide", H::MoveFlag_Sliding, [](Hero& h) { h.setRolling(1); },
         H::MoveFlag_Rolling | H::MoveFlag_Crouching, 1, "slide fx off"},
        {"a sprint ends crouch and slide", H::MoveFlag_Sliding | H::MoveFlag_Crouching,
         [](Hero& h) { h.setSprinting(1); }, H::MoveFlag_Sprinting, 0, "slide fx off"},
        {"laying down", 0, [](Hero& h) { h.setLayingDown(1); }, H::MoveFlag_LayingDown, 0, ""},
        {"the path blocked is only its bit", 0, [](Hero& h) { h.setPathBlocked(1); }, H::MoveFlag_PathBlocked, 0, ""},
    };
    PolyLine* ground = line({Vec2d(-20.f, 0.f), Vec2d(20.f, 0.f)});
    for (const Case& k : cases) {
        EffectHero& h = effectHero(ground);
        h.m_moveFlags = k.before;
        // The flags are written without the setters, so the friction owner that goes with them is
        // planted too: 2 for a slide, 1 for a roll. A reset works only for the current owner, so a
        // slide that ends must find its own mode here.
        if (k.before & H::MoveFlag_Sliding)
            h.m_frictionMode = 2;
        if (k.before & H::MoveFlag_Rolling)
            h.m_frictionMode = 1;
        // A held stick, so that the laying-down row can show the input being zeroed.
        h.m_moveInput = Vec2d(1.f, 0.f);
        k.set(h);
        EXPECT_EQ(h.m_moveFlags, k.after) << k.name;
        if (k.frictionMode) {
            EXPECT_EQ(h.m_frictionMode, k.frictionMode) << k.name;
        }
        const std::vector<std::string> fx = *k.fx ? std::vector<std::string>{k.fx} : std::vector<std::string>{};
        // The whole log is compared, so an extra start or stop fails the row. Going from a slide
        // to a roll must log one stop and nothing else.
        EXPECT_EQ(h.log, fx) << k.name;
        if (k.after & H::MoveFlag_LayingDown) {
            EXPECT_EQ(h.m_moveInput, Vec2d(0.f, 0.f)) << k.name;
        }
        delete m_moverActor;
        m_moverActor = nullptr;
    }
}

TEST_F(HeroModesTest, TheShapeFollowsTheStance) {
    PolyLine* ground = line({Vec2d(-20.f, 0.f), Vec2d(20.f, 0.f)});
    EffectHero& h = effectHero(ground);
    h.setCrouch(1);
    EXPECT_FLOAT_EQ(shapeRadius(), 0.2f);
    h.setCrouch(0);
    EXPECT_FLOAT_EQ(shapeRadius(), 0.4f);
    // The low roof is set while the hero stands. When the roll ends, its shape would go back to
    // 0.4, but the roof keeps it at 0.2.
    h.setLowRoof(1);
    h.setRolling(1);
    h.setRolling(0);
    EXPECT_FLOAT_EQ(shapeRadius(), 0.2f) << "under a low roof the crouch shape stays";
    EXPECT_FLOAT_EQ(m_mover->getFrictionMultiplier(), 1.f) << "the roll's friction mode ended with it";
    // In the swim stance the swim shape wins over the crouch.
    m_heroTpl.m_swimPhantomShape = new PhysShapeCircle(0.6f);
    // Written directly, so no stance hook runs; the setCrouch(0) below is what applies the shape
    // rule. The low roof is still on, so 0.6 shows that the swim shape is chosen ahead of it.
    h.m_stance = Hero::Stance_Swim;
    h.setCrouch(0);
    EXPECT_FLOAT_EQ(shapeRadius(), 0.6f);
}

TEST_F(HeroModesTest, AModeIsResetOnlyByItsOwner) {
    PolyLine* ground = line({Vec2d(-20.f, 0.f), Vec2d(20.f, 0.f)});
    Hero& h = effectHero(ground);
    h.setFrictionMode(1, 0.1f);
    h.setFrictionMode(2, 0.3f);
    // Mode 2 replaced mode 1 and its 0.1, so this reset finds another owner and changes nothing.
    // There is no stack of modes: once 2 is reset the mode is 0, not 1 again.
    h.resetFrictionMode(1);
    EXPECT_EQ(h.m_frictionMode, 2u) << "the rolling owner was replaced";
    EXPECT_FLOAT_EQ(m_mover->getFrictionMultiplier(), 0.3f);
    h.resetFrictionMode(2);
    EXPECT_EQ(h.m_frictionMode, 0u);

    h.setGravityMode(1, 0.3f);
    EXPECT_FLOAT_EQ(m_mover->getGravityMultiplier(), 0.3f);
    h.setGravityMode(4, 0.f);
    h.resetGravityMode(1);
    EXPECT_EQ(h.m_gravityMode, 4u);
    // A multiplier of 0 is a real value, no gravity at all, and not a sign for unset. Only the
    // reset by mode 4 brings back 1.
    EXPECT_FLOAT_EQ(m_mover->getGravityMultiplier(), 0.f);
    h.resetGravityMode(4);
    EXPECT_EQ(h.m_gravityMode, 0u);
    EXPECT_FLOAT_EQ(m_mover->getGravityMultiplier(), 1.f);
}

TEST_F(HeroModesTest, TheTimedGravityModeEasesBackAndClearsItself) {
    PolyLine* ground = line({Vec2d(-20.f, 0.f), Vec2d(20.f, 0.f)});
    Hero& h = effectHero(ground);
    h.setGravityMode(5, 0.f);
    EXPECT_FLOAT_EQ(h.m_gravityModeTimer, 2.f);
    // The multiplier climbs evenly from the 0 it was set to up to 1 over the 2 seconds: 0.5 s
    // gives 0.25, 1.5 s gives 0.75, and at 2 s it is 1 and the mode clears itself.
    h.updateGravityMode(0.5f);
    EXPECT_FLOAT_EQ(m_mover->getGravityMultiplier(), 0.25f);
    h.updateGravityMode(1.f);
    EXPECT_FLOAT_EQ(m_mover->getGravityMultiplier(), 0.75f);
    h.updateGravityMode(0.5f);
    EXPECT_EQ(h.m_gravityMode, 0u);
    EXPECT_FLOAT_EQ(m_mover->getGravityMultiplier(), 1.f);

    // With no duration the mode ends at its first update instead of holding
    // a gravity of 0.
    m_heroTpl.m_timedGravityModeDuration = 0.f;
    h.setGravityMode(5, 0.f);
    EXPECT_FLOAT_EQ(m_mover->getGravityMultiplier(), 0.f);
    h.updateGravityMode(1.f / 60.f);
    EXPECT_EQ(h.m_gravityMode, 0u);
    EXPECT_FLOAT_EQ(m_mover->getGravityMultiplier(), 1.f);
}

TEST_F(HeroModesTest, IceCompensationPushesAgainstTheSlideOnly) {
    struct Case {
        const char* name;
        f32 mu;
        f32 speed; // along the edge
        f32 stick;
        u32 mode;
        f32 multiplier;
    };
    // Against the slide means that speed and stick have opposite signs. The multipliers lie on a
    // line from 5 at a friction of 0.1 to 1 at a friction of 1: 0.55 is halfway and gives 3. Below
    // 0.1 the friction is clamped, so 0.05 gives 5 too.
    const Case cases[] = {
        {"mu 0.1 against the slide", 0.1f, 2.f, -1.f, 7, 5.f},
        {"mu 0.1 along the slide", 0.1f, 2.f, 1.f, 0, 1.f},
        {"mu 0.55 against the slide", 0.55f, -2.f, 1.f, 7, 3.f},
        {"mu 0.05 is taken as 0.1", 0.05f, 2.f, -1.f, 7, 5.f},
        {"no ice", 1.f, 2.f, -1.f, 0, 1.f},
    };
    int n = 0;
    for (const Case& k : cases) {
        PolyLine* ground = line({Vec2d(-20.f, 0.f), Vec2d(20.f, 0.f)});
        Bor_GameMaterial_Template fields;
        fields.m_friction = k.mu;
        // The counter gives each row its own path, so no two rows name the same material with
        // different frictions.
        const std::string path = "materials/ice" + std::to_string(n++) + ".gmt";
        dress(ground, material(path.c_str(), fields));
        Hero& h = effectHero(ground);
        h.changeState(&h.m_stateIdle);
        m_mover->setSpeed(Vec2d(k.speed, 0.f));
        h.m_moveInput = Vec2d(k.stick, 0.f);
        // No stick is read in this test, so the direction is set by hand and has to agree with the
        // sign of the input.
        h.m_moveDir = k.stick > 0.f ? Hero::MoveDir_Right : Hero::MoveDir_Left;
        h.updateIceCompensate();
        EXPECT_EQ(h.m_frictionMode, k.mode) << k.name;
        EXPECT_NEAR(m_mover->getFrictionMultiplier(), k.multiplier, 1e-5f) << k.name;
        // The mover's friction multiplier is its own; the next update resets
        // the mode before it looks again.
        h.m_moveInput = Vec2d(0.f, 0.f);
        h.updateIceCompensate();
        EXPECT_EQ(h.m_frictionMode, 0u) << k.name;
        // Only these rows would try to take the mode again. With mode 2 in place the same opposing
        // stick must neither replace it nor reset it.
        if (k.mode == 7) {
            // Another owner's mode is left alone.
            h.setFrictionMode(2, 0.1f);
            h.m_moveInput = Vec2d(k.stick, 0.f);
            h.updateIceCompensate();
            EXPECT_EQ(h.m_frictionMode, 2u) << k.name;
        }
        delete m_moverActor;
        m_moverActor = nullptr;
    }
}

TEST_F(HeroModesTest, MinimumSlideSpeedAndHeight) {
    PolyLine* ground = line({Vec2d(-20.f, 0.f), Vec2d(20.f, 0.f)});
    Hero& h = effectHero(ground);
    // The argument is clamped to 0 to 1 and blends from 0.3 to 3: 0.5 gives 0.3 + 0.5 * 2.7 =
    // 1.65. Without the clamp, 2 would give 5.7 and -1 would give -2.4.
    EXPECT_FLOAT_EQ(h.getMinSlideSpeed(0.f), 0.3f);
    EXPECT_FLOAT_EQ(h.getMinSlideSpeed(0.5f), 1.65f);
    EXPECT_FLOAT_EQ(h.getMinSlideSpeed(2.f), 3.f);
    EXPECT_FLOAT_EQ(h.getMinSlideSpeed(-1.f), 0.3f);
    m_moverActor->setScale(Vec2d(2.f, 2.f));
    // The height follows the actor's scale: 1.8 times 2.
    EXPECT_FLOAT_EQ(h.calculateHeight(), 3.6f);
}

} // namespace
