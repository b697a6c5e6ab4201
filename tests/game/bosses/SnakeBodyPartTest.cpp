// The body parts and their renderers: hits as rows of (health, damages,
// level) -> (result, health, animation), the destructible part's flight,
// fade and depth-speed sign, the sprite renderer's transform, outline and
// quads, and an actor part whose actor is gone.
#include <gtest/gtest.h>

#include <cmath>

#include "SnakeTestSupport.h"
#include "engine/camera/Camera.h"
#include "engine/camera/View.h"
#include "engine/physics/PolyLine.h"

namespace snakebodyparttest {

using namespace ZOK;
using snaketest::SnakeFixture;

// Each test builds its parts, templates and renderers by hand and checks their fields after each
// call, with no snake head in between. Both fixtures rest on SnakeFixture, whose SetUp sets the
// shared Seeder to 0, so random launch values repeat from run to run. A part needs its template
// set before onInit, and onInit before a hit or an update. The flight tests change the shared
// template after onInit and then call kill(), because the death is what starts a flight.
class SnakeBodyPartTest : public SnakeFixture {};

// --- renderers -------------------------------------------------------------------

TEST_F(SnakeBodyPartTest, ASpritePartWithEmptyOutlinesAddsNoPointAndAnswersTheCount) {
    BodyPartSpriteRenderer_Template tpl;
    BodyPartSpriteRenderer r;
    r.onInit(&tpl);
    PolyLine line;
    line.addPoint(Vec2d(0.f, 0.f));
    line.addPoint(Vec2d(1.f, 0.f));
    BodyPartSprite part;
    // The return value has two meanings. With nothing to add it is the line's own count, here 2;
    // once points are added it is the last index.
    EXPECT_EQ(r.addPolylinePoints(line, &part), 2u);
    EXPECT_EQ(r.addOtherPolylinePoints(line, &part), 2u);
    EXPECT_EQ(line.getPosCount(), 2u);
    // The template is filled after onInit and the renderer still sees the points, so it reads them
    // through the template at each call. Two points on top of two make four, hence index 3 below.
    tpl.m_forwardPoints.push_back(Vec2d(0.f, 0.f));
    tpl.m_forwardPoints.push_back(Vec2d(0.f, -1.f));
    EXPECT_EQ(r.addPolylinePoints(line, &part), 3u) << "the index of the last point added";
}

TEST_F(SnakeBodyPartTest, AFlippedOwnerMirrorsQuadAndOutlineInXBeforeTheRotation) {
    Actor& owner = actorAt(Vec2d(0.f, 0.f));
    owner.setScale(Vec2d(2.f, 3.f));
    BodyPartSprite part;
    part.m_ownerActor = &owner;
    BodyPartSpriteRenderer_Template tpl;
    BodyPartSpriteRenderer r;
    r.onInit(&tpl);
    r.positionOnTrajectory(Vec3d(10.f, 20.f, 1.f), MTH_PIBY2, &part);
    // x across: (1, 0) scaled by 2 turns by pi/2 to (0, 2).
    Vec2d p = r.transform(Vec2d(1.f, 0.f), &part);
    EXPECT_NEAR(p.x, 10.f, 1e-5f);
    EXPECT_NEAR(p.y, 22.f, 1e-5f);
    // The flip comes after positionOnTrajectory and still counts, so transform asks the owner at
    // call time. (1, 0) scales to (2, 0), mirrors to (-2, 0) and turns to (0, -2), giving y = 20 -
    // 2 = 18.
    owner.setFlipped(1);
    p = r.transform(Vec2d(1.f, 0.f), &part);
    EXPECT_NEAR(p.x, 10.f, 1e-5f);
    EXPECT_NEAR(p.y, 18.f, 1e-5f);
    // y along, not mirrored: (0, 1) scaled by 3 turns to (-3, 0).
    p = r.transform(Vec2d(0.f, 1.f), &part);
    EXPECT_NEAR(p.x, 7.f, 1e-5f);
    EXPECT_NEAR(p.y, 20.f, 1e-5f);
    // The quad spans -0.5 to 0.5 across and 0 to -1 along. Across, 0.5 * 2 = 1 turns into y 19 to
    // 21; along, -1 * 3 turns into x 10 to 13. The mirror swaps the two sides but leaves the box
    // unchanged.
    const AABB box = r.getAABB(&part);
    EXPECT_NEAR(box.getMin().x, 10.f, 1e-5f);
    EXPECT_NEAR(box.getMax().x, 13.f, 1e-5f);
    EXPECT_NEAR(box.getMin().y, 19.f, 1e-5f);
    EXPECT_NEAR(box.getMax().y, 21.f, 1e-5f);
}

TEST_F(SnakeBodyPartTest, ThePackedColourHoldsRedHighAndAlphaLowClamped) {
    // Each channel is clamped to 0..1 and then cut, not rounded: 0.5 * 255 = 127.5 becomes 0x7F,
    // and an alpha of 2 becomes 0xFF.
    EXPECT_EQ(BodyPartSpriteRenderer::packColor(Color(1.f, 0.5f, 0.f, 2.f)), 0xFF7F00FFu);
    EXPECT_EQ(BodyPartSpriteRenderer::packColor(Color(-1.f, 0.f, 1.f, 0.f)), 0x0000FF00u);
}

TEST_F(SnakeBodyPartTest, PlayAnimOnASpriteSucceedsWithNoEffect) {
    BodyPartSpriteRenderer r;
    EXPECT_TRUE(r.playAnim(StringID("hit"), 1));
    EXPECT_FALSE(r.isAnimFinished());
    EXPECT_TRUE(r.isAnimLooped());
    // So a sprite part's hit animation never finishes into anything.
    BodyPart_Template tpl;
    // Enough health to survive the hit, so the hit animation is chosen and not a death.
    tpl.m_health = 30;
    tpl.m_hitAnim = StringID("hit");
    BodyPart part;
    part.m_template = &tpl;
    part.onInit();
    HitStim stim;
    EXPECT_TRUE(part.receiveHit(&stim, 0));
    EXPECT_EQ(part.m_currentAnim, StringID("hit"));
    part.update(1.f / 60.f);
    EXPECT_EQ(part.m_currentAnim, StringID("hit"));
}

TEST_F(SnakeBodyPartTest, AnActorPartWhoseActorWasDestroyedFailsValidateAndAsksNothing) {
    BodyPart_Template tpl;
    // An actor path in the template is what makes onInit choose the actor renderer over the sprite
    // one.
    tpl.m_actorRenderer.m_actorPath = Path("world/snake/part.act");
    tpl.m_health = 5;
    tpl.m_deathAnim = StringID("die");
    BodyPart part;
    part.m_template = &tpl;
    part.onInit(); // no owner: nothing is declared to the spawner
    ASSERT_EQ(part.m_renderKind, BodyPartRender_Actor);
    ASSERT_EQ(part.getRenderer(), &part.m_actorRenderer);
    std::unique_ptr<Actor> gone(new Actor());
    // The renderer keeps a reference and not a pointer, so once the actor is deleted getActor
    // resolves to null instead of dangling.
    part.m_actorRenderer.setSpawnedActor(gone->getRef());
    gone.reset();
    EXPECT_FALSE(part.validate());
    EXPECT_EQ(part.m_actorRenderer.getActor(), nullptr);
    EXPECT_FALSE(part.m_actorRenderer.playAnim(StringID("die"), 1));
    EXPECT_FALSE(part.m_actorRenderer.isAnimFinished());
    part.positionOnTrajectory(Vec3d(1.f, 2.f, 3.f), 0.5f); // nothing to move
    EXPECT_EQ(part.m_actorRenderer.getPos().x, 0.f);
    // A death without an actor to animate: no current animation, so the
    // part waits for nothing.
    HitStim stim;
    EXPECT_TRUE(part.receiveHit(&stim, 0));
    EXPECT_EQ(part.m_health, 0);
    EXPECT_FALSE(part.m_currentAnim.isValid());
    part.clear();
}

// --- hits ------------------------------------------------------------------------

struct HitRow {
    const char* name;
    i32 health;
    u32 level;
    // Whether the template gets a death animation; without one a dying part has nothing to wait
    // for and requests its destruction at once.
    bool deathAnim;
    bool result;
    i32 healthAfter;
    const char* animAfter; // null: none
    i32 destroyRequested;
};

// The rows rest on the template's default damages, four entries for levels 0 to 3. Level 1 takes
// 30 to 30 - 25 = 5, while level 4 has no entry, so the hit is refused and health stays. At health
// 0 the hit still answers true but starts no second death: no animation and no destroy request.
const HitRow HitRows[] = {
    {"never damaged", -1, 0, true, false, -1, nullptr, 0},
    {"five with a level-0 hit dies into its death animation", 5, 0, true, true, 0, "die", 0},
    {"five with a level-0 hit and no death animation is destroyed at once", 5, 0, false, true, 0, nullptr, 1},
    {"a hit at 0 is absorbed", 0, 0, true, true, 0, nullptr, 0},
    {"level 4 is refused", 30, 4, true, false, 30, nullptr, 0},
    {"level 1 takes 25", 30, 1, true, true, 5, "hit", 0},
};

TEST_F(SnakeBodyPartTest, HitsAsRowsOfHealthLevelAndAnimation) {
    for (const HitRow& row : HitRows) {
        SCOPED_TRACE(row.name);
        BodyPart_Template tpl;
        tpl.m_health = row.health;
        tpl.m_hitAnim = StringID("hit");
        if (row.deathAnim)
            tpl.m_deathAnim = StringID("die");
        BodyPart part;
        part.m_template = &tpl;
        part.onInit();
        HitStim stim;
        stim.setLevel(row.level);
        EXPECT_EQ(part.receiveHit(&stim, 0), row.result);
        EXPECT_EQ(part.m_health, row.healthAfter);
        if (row.animAfter)
            EXPECT_EQ(part.m_currentAnim, StringID(row.animAfter));
        else
            EXPECT_FALSE(part.m_currentAnim.isValid());
        EXPECT_EQ(part.m_destroyRequested, row.destroyRequested);
    }
}

TEST_F(SnakeBodyPartTest, ABackSideHitPlaysTheBackAnimation) {
    BodyPart_Template tpl;
    tpl.m_health = 30;
    tpl.m_hitAnim = StringID("hit");
    tpl.m_backHitAnim = StringID("hit_back");
    BodyPart part;
    part.m_template = &tpl;
    part.onInit();
    HitStim stim;
    // The second argument is the side struck: 1 picks the back animation although a front one is
    // set too.
    EXPECT_TRUE(part.receiveHit(&stim, 1));
    EXPECT_EQ(part.m_currentAnim, StringID("hit_back"));
}

// --- the destructible part's flight -------------------------------------------------

class DestructibleFlightTest : public SnakeFixture {
protected:
    void SetUp() override {
        SnakeFixture::SetUp();
        m_tpl.m_health = 5;
        m_tpl.m_keepAliveOnDeath = 1;
        // makeSpritePart writes m_health as well, with 2 by default, so the 5 has to be passed
        // again here.
        snaketest::makeSpritePart(m_tpl, 5);
        m_owner = &actorAt(Vec2d(0.f, 0.f));
        m_part.m_template = &m_tpl;
        m_part.m_ownerActor = m_owner;
        m_part.onInit();
    }
    // A default hit takes the health of 5 to 0 and launches the part if m_keepAliveOnDeath is set.
    // Template changes must come before this call.
    void kill() {
        HitStim stim;
        ASSERT_TRUE(m_part.receiveHit(&stim, 0));
        ASSERT_EQ(m_part.m_health, 0);
    }
    // Declared before the part, which holds a raw pointer to it, so it is destroyed after the
    // part.
    DestructibleBodyPart_Template m_tpl;
    DestructibleBodyPart m_part;
    Actor* m_owner = nullptr;
};

TEST_F(DestructibleFlightTest, TheDepthSpeedSignFlipsAtADrawOfExactlyOneHalf) {
    // The fourth draw (after x, y and depth speeds) is exactly 0.5 when the
    // state it makes is 0x80000000 (top 23 bits 0x400000): start four steps
    // before it, undoing each step as state = (state - c) * a^-1.
    u32 state = 0x80000000u;
    u32 aInv = 1;
    {
        // Newton's iteration for the inverse of an odd number mod 2^32.
        u32 x = 1664525u;
        // An odd number is its own inverse in the lowest 3 bits, and each round doubles the
        // correct bits: 3, 6, 12, 24, 48. Four rounds already cover 32 bits.
        for (int i = 0; i < 5; ++i)
            x *= 2u - 1664525u * x;
        aInv = x;
    }
    ASSERT_EQ(aInv * 1664525u, 1u);
    for (int i = 0; i < 4; ++i)
        state = (state - 1013904223u) * aInv;
    Seeder::resetShared(state);
    // Equal bounds fix the speeds while their three draws are still made, so only the sign depends
    // on the fourth draw.
    m_tpl.m_launchMin = Vec3d(1.f, 1.f, 15.f);
    m_tpl.m_launchMax = Vec3d(1.f, 1.f, 15.f);
    kill();
    EXPECT_EQ(m_part.m_flying, 1);
    EXPECT_FLOAT_EQ(m_part.m_depthSpeed, -15.f) << "a draw of exactly 0.5 flips the sign";
    EXPECT_FLOAT_EQ(m_part.m_timeLeft, 5.f);
}

TEST_F(DestructibleFlightTest, TheSignFieldForcesOrReversesWithoutADraw) {
    m_tpl.m_depthSpeedSign = -1;
    kill();
    EXPECT_LT(m_part.m_depthSpeed, 0.f);
    // Taken before the reset below, which replays the fixture's seed of 0. A fourth draw for the
    // sign would leave this state one step further on.
    const u32 after = Seeder::getSharedSeeder().getState();
    Seeder::resetShared(0);
    Seeder& s = Seeder::getSharedSeeder();
    s.GetU32();
    s.GetU32();
    s.GetU32();
    EXPECT_EQ(after, s.getState()) << "three draws: x, y and depth speeds";
}

TEST_F(DestructibleFlightTest, AFadeStartOfZeroNeverFades) {
    m_tpl.m_fadeStart = 0.f;
    m_tpl.m_fadeDuration = 1.f;
    kill();
    // 120 steps of 0.1 make 12 seconds, far past the fade duration of 1, so a start of 0 means no
    // fade and not a fade from the first frame.
    for (int i = 0; i < 120; ++i)
        m_part.updateKeepAlive(0.1f);
    EXPECT_FLOAT_EQ(m_part.m_spriteRenderer.m_color.getAlpha(), 1.f);
}

TEST_F(DestructibleFlightTest, ASpriteFadesFromItsStartOverItsDuration) {
    m_tpl.m_fadeStart = 1.f;
    m_tpl.m_fadeDuration = 2.f;
    kill();
    // 20 steps of 0.1 reach 2 seconds: (2 - 1) / 2 = 0.5 of the fade is done, leaving alpha at
    // 0.5.
    for (int i = 0; i < 20; ++i)
        m_part.updateKeepAlive(0.1f);
    EXPECT_NEAR(m_part.m_spriteRenderer.m_color.getAlpha(), 0.5f, 1e-4f);
}

TEST_F(DestructibleFlightTest, APartThatStaysOnScreenKeepsFlyingPastItsReferenceTime) {
    // A camera whose view takes in the whole slow flight.
    View* view = View::createView("snake", 1, 0);
    ASSERT_NE(view, nullptr);
    view->setMainView();
    ASSERT_TRUE(view->createCamera());
    Camera& camera = *view->getCamera();
    camera.forcePosition(Vec3d(0.f, 0.f, 20.f));
    camera.update(0.f);
    // With no sideways speed and no gravity the part moves in depth only, 7 a second, so it cannot
    // drift out of view by itself.
    m_tpl.m_launchMin = Vec3d(0.f, 0.f, 7.f);
    m_tpl.m_launchMax = Vec3d(0.f, 0.f, 7.f);
    m_tpl.m_depthSpeedSign = -1;
    m_tpl.m_gravity = 0.f;
    m_tpl.m_flightTime = 1.f;
    kill();
    // Two seconds pass against a flight time of 1, so the time left ends near -1 while the part is
    // still reported as flying.
    for (int i = 0; i < 20; ++i)
        EXPECT_FALSE(m_part.updateKeepAlive(0.1f)) << "frame " << i;
    EXPECT_LT(m_part.m_timeLeft, 0.f);
    // Moved far off to the side, it is over.
    m_part.m_spriteRenderer.set2DPos(Vec2d(1e6f, 0.f));
    // Time was already up; leaving the view is the second condition, and only both together end
    // the flight.
    EXPECT_TRUE(m_part.updateKeepAlive(0.1f));
    // The test created this view itself, so it also removes it.
    View::deleteView(view);
}

TEST_F(DestructibleFlightTest, APartThatNeverFlewIsOverAtOnce) {
    // SetUp already ran onInit with 1, so this works because the field is read at the death.
    m_tpl.m_keepAliveOnDeath = 0;
    kill();
    EXPECT_EQ(m_part.m_flying, 0);
    EXPECT_TRUE(m_part.updateKeepAlive(0.1f));
    EXPECT_FALSE(m_part.removeAndKeepAliveOnDeath());
}

} // namespace snakebodyparttest
