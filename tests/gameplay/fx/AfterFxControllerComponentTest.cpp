// The after-effect controller: ratios from the lead player's distance
// (circle, box, neither), the colour thresholds, the activation at the far
// end and the bounds it grows, on an actor with an after-effect.
#include "gameplay/fx/AfterFxControllerComponent.h"

#include <gtest/gtest.h>

#include "../../support/Bytes.h"
#include "core/id/IdServer.h"
#include "core/id/ObjectIdServer.h"
#include "engine/actors/Actor.h"
#include "engine/display/AfterFxComponent.h"
#include "engine/events/EventManager.h"
#include "support/ComponentLoading.h"
#include "tests/gameplay/gameflow/MortalPlayersTestSupport.h"

namespace afterfxcontrollertest {

using namespace ZOK;
using mortalplayerstest::TestGame;
using mortalplayerstest::TestPlayer;

const Color Near(1.f, 0.f, 0.f, 1.f);
const Color Far(0.f, 0.f, 1.f, 0.5f);

// An actor placed anywhere, which answers no dead query (alive).
class Body : public Actor {
public:
    void placeAt(const Vec3d& p) { m_pos = p; }
};

// The ratios below rest on the near distance 2 and far distance 6 set here: a distance d gives (d
// - 2) / 4, held to 0..1, so a player 3 away gives 0.25. The template starts with the circle on
// and the box off; SetUp touches neither flag, so a test that wants another shape sets them
// itself.
class AfterFxControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_events = new EventManager();
        m_game = new TestGame();
        m_tpl.m_nearColor = Near;
        m_tpl.m_farColor = Far;
        m_tpl.m_nearDistance = 2.f;
        m_tpl.m_farDistance = 6.f;
    }
    void TearDown() override {
        // The components go first, while the game and the event manager still stand; those two
        // then go in the reverse order of their making.
        m_actor.ClearComponents(1, 0);
        delete m_game;
        delete m_events;
    }
    // The controlled actor at (10, 0) with an after-effect, then the
    // controller.
    AfterFxControllerComponent* controller(bool withAfterFx = true) {
        m_actor.placeAt(Vec3d(10.f, 0.f, 0.f));
        // The effect has to be on the actor before the controller loads, because that load already
        // writes the far colour to it. ColoursAndThresholds checks this right after the call.
        if (withAfterFx) {
            m_afterFx = AfterFxComponent::CreateNewObjectStatic();
            m_actor.addComponent(m_afterFx);
        }
        return zoktest::addLoadedComponent<AfterFxControllerComponent>(m_actor, m_tpl);
    }
    // Makes m_player the body of the lead player: it is placed, registered for the player's
    // current game mode and made current, and then the player is set active. Until a test calls
    // this, Update finds no lead player and leaves the colour as it was. Later moves need just
    // m_player.placeAt.
    void playerAt(const Vec2d& at) {
        m_player.placeAt(Vec3d(at.x, at.y, 0.f));
        TestPlayer& p = *static_cast<TestPlayer*>(m_game->getPlayer(0));
        p.registerActor(m_player.getRef(), p.getCurrentGameMode(), 1, 1);
        p.setCurrentActor(m_player.getRef());
        p.setActive(1);
    }

    // The id servers are declared ahead of the two bodies, so they are built before them and
    // outlive them.
    IdServer m_ids;
    ObjectIdServer m_objectIds;
    EventManager* m_events = nullptr;
    TestGame* m_game = nullptr;
    Body m_actor;
    Body m_player;
    AfterFxComponent* m_afterFx = nullptr;
    AfterFxControllerComponent_Template m_tpl;
};

TEST_F(AfterFxControllerTest, ClassCRCsAndTemplateRecord) {
    EXPECT_EQ(AfterFxControllerComponent::GetClassCRCStatic(), 0xE711B80Fu);
    EXPECT_EQ(AfterFxControllerComponent_Template::GetClassCRCStatic(), 0x6DDC713Du);
    // Both shape flags are turned round from their starting values, so a flag that the record left
    // out would read back wrong.
    m_tpl.m_useCircle = 0;
    m_tpl.m_useBox = 1;
    m_tpl.m_box = AABB(Vec2d(-1.f, -2.f), Vec2d(3.f, 4.f));
    m_tpl.m_manageActivation = 1;
    AfterFxControllerComponent_Template back;
    const testsupport::Bytes bytes = testsupport::writeRecord(m_tpl);
    ASSERT_FALSE(testsupport::readRecord(back, bytes).failed);
    EXPECT_EQ(back.m_useCircle, 0);
    EXPECT_EQ(back.m_useBox, 1);
    EXPECT_EQ(back.m_nearDistance, 2.f);
    EXPECT_EQ(back.m_farDistance, 6.f);
    EXPECT_EQ(back.m_nearColor, Near);
    EXPECT_EQ(back.m_farColor, Far);
    EXPECT_EQ(back.m_box.m_max, Vec2d(3.f, 4.f));
    EXPECT_EQ(back.m_manageActivation, 1);
    // A record one byte short has to fail, which shows that the reader wants the last field in
    // full.
    AfterFxControllerComponent_Template cut;
    EXPECT_TRUE(testsupport::readRecord(cut, bytes.data(), bytes.size() - 1).failed);
}

// The circle measures the straight line to the actor; the box takes the larger of the two axis
// gaps beyond its half size. For the player at (12, 6) the gaps are 2 - 5 = -3 and 6 - 1 = 5, so
// the distance is 5 and the ratio (5 - 2) / 4 = 0.75.
TEST_F(AfterFxControllerTest, RatiosByDistance) {
    struct Case {
        const char* what;
        int circle, box;
        Vec2d player;
        f32 ratio;
    } cases[] = {
        {"circle, inside the near distance", 1, 0, Vec2d(11.f, 1.f), 0.f},
        {"circle, half way", 1, 0, Vec2d(10.f, 4.f), 0.5f},
        {"circle, beyond far", 1, 0, Vec2d(30.f, 0.f), 1.f},
        // Box (-4..6) x (-1..1) re-centred on the actor: half size 5 x 1.
        {"box, inside", 0, 1, Vec2d(14.f, 0.5f), 0.f},
        {"box, 3 beyond its side", 0, 1, Vec2d(18.f, 0.f), 0.25f},
        {"box, the larger axis gap", 0, 1, Vec2d(12.f, 6.f), 0.75f},
        {"box, the other side alike", 0, 1, Vec2d(2.f, 0.f), 0.25f},
        {"neither: always far", 0, 0, Vec2d(10.f, 0.f), 1.f},
    };
    m_tpl.m_box = AABB(Vec2d(-4.f, -1.f), Vec2d(6.f, 1.f));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_tpl.m_useCircle = c.circle;
        m_tpl.m_useBox = c.box;
        Body actor;
        actor.placeAt(Vec3d(10.f, 0.f, 0.f));
        AfterFxControllerComponent* k = zoktest::addLoadedComponent<AfterFxControllerComponent>(actor, m_tpl);
        EXPECT_NEAR(k->computeRatio(k->computeDistance(c.player)), c.ratio, 1e-6f);
        // This actor is local to the loop and TearDown clears just m_actor, so its components are
        // cleared here.
        actor.ClearComponents(1, 0);
    }
    // Equal near and far: a step at that distance.
    m_tpl.m_useCircle = 1;
    // The band between near and far has no width here, and a plain division would be 0 / 0 at
    // distance 3. The ratio is 0 up to and including 3 and 1 just past it.
    m_tpl.m_nearDistance = m_tpl.m_farDistance = 3.f;
    AfterFxControllerComponent* k = controller();
    EXPECT_EQ(k->computeRatio(3.f), 0.f);
    EXPECT_EQ(k->computeRatio(3.001f), 1.f);
    EXPECT_EQ(k->computeRatio(0.f), 0.f);
}

TEST_F(AfterFxControllerTest, ColoursAndThresholds) {
    AfterFxControllerComponent* k = controller();
    EXPECT_EQ(m_afterFx->getColor(), Far) << "the far colour at load";
    // Ratios within 0.02 of an end take that end's exact colour. A plain blend at 0.98 would leave
    // red at 0.02, and the exact comparison with Far would fail.
    EXPECT_EQ(k->computeColor(0.99f), Far);
    EXPECT_EQ(k->computeColor(0.98f), Far);
    EXPECT_EQ(k->computeColor(0.02f), Near);
    EXPECT_EQ(k->computeColor(0.01f), Near);
    const Color mid = k->computeColor(0.25f);
    EXPECT_FLOAT_EQ(mid.getRed(), 0.75f);
    EXPECT_FLOAT_EQ(mid.getBlue(), 0.25f);
    EXPECT_FLOAT_EQ(mid.getAlpha(), 0.875f);

    // Nothing without a lead player; then the colour follows the player.
    k->Update(0.1f);
    EXPECT_EQ(m_afterFx->getColor(), Far);
    playerAt(Vec2d(10.f, 3.f)); // ratio 0.25
    k->Update(0.1f);
    EXPECT_FLOAT_EQ(m_afterFx->getColor().getRed(), 0.75f);
    // The box of half-side far around the actor.
    EXPECT_EQ(m_actor.getRelativeAABB().m_min, Vec2d(-6.f, -6.f));
    EXPECT_EQ(m_actor.getRelativeAABB().m_max, Vec2d(6.f, 6.f));
}

TEST_F(AfterFxControllerTest, BoxBoundsUseThePlacedBox) {
    m_tpl.m_useCircle = 0;
    m_tpl.m_useBox = 1;
    m_tpl.m_box = AABB(Vec2d(1.f, 0.f), Vec2d(3.f, 1.f));
    m_tpl.m_farDistance = 2.f;
    m_tpl.m_nearDistance = 0.f;
    AfterFxControllerComponent* k = controller();
    // The negative scale turns x 1..3 into -2..-6, so the ends must be put in order before the far
    // distance of 2 is added on each side: x runs from -6 - 2 = -8 to -2 + 2 = 0, and y from 0 - 2
    // = -2 to 1 + 2 = 3.
    m_actor.setScale(Vec2d(-2.f, 1.f)); // reordered: (-6..-2) x (0..1)
    playerAt(Vec2d(0.f, 0.f));
    k->Update(0.1f);
    EXPECT_EQ(m_actor.getRelativeAABB().m_min, Vec2d(-8.f, -2.f));
    EXPECT_EQ(m_actor.getRelativeAABB().m_max, Vec2d(0.f, 3.f));
}

TEST_F(AfterFxControllerTest, ActivationAtTheFarEnd) {
    m_tpl.m_manageActivation = 1;
    AfterFxControllerComponent* k = controller();
    EXPECT_EQ(m_afterFx->isEnabled(), 1);
    playerAt(Vec2d(10.f, 3.f));
    k->Update(0.1f);
    EXPECT_EQ(m_afterFx->isEnabled(), 1);
    m_player.placeAt(Vec3d(40.f, 0.f, 0.f));
    k->Update(0.1f);
    EXPECT_EQ(m_afterFx->isEnabled(), 0) << "switched off at the far end";
    EXPECT_EQ(k->getWasAtFar(), 1);
    m_player.placeAt(Vec3d(10.f, 5.f, 0.f)); // ratio 0.75
    k->Update(0.1f);
    EXPECT_EQ(m_afterFx->isEnabled(), 1) << "on again below it";
    // A hand-enabled effect is not switched again while the ratio stays.
    k->manageActivationFromRangeRatio(0.5f);
    EXPECT_EQ(m_afterFx->isEnabled(), 1);

    // Neither circle nor box: off on the first update.
    TearDown();
    // SetUp resets the colours and distances but no other template field. The framework's own
    // TearDown later frees this second pair of managers.
    SetUp();
    m_tpl.m_manageActivation = 1;
    m_tpl.m_useCircle = 0;
    Body other;
    other.placeAt(Vec3d(10.f, 0.f, 0.f));
    AfterFxComponent* fx = AfterFxComponent::CreateNewObjectStatic();
    other.addComponent(fx);
    AfterFxControllerComponent* n = zoktest::addLoadedComponent<AfterFxControllerComponent>(other, m_tpl);
    playerAt(Vec2d(10.f, 0.f));
    n->Update(0.1f);
    EXPECT_EQ(fx->isEnabled(), 0);
    EXPECT_EQ(fx->getColor(), Far);
    other.ClearComponents(1, 0);
}

TEST_F(AfterFxControllerTest, WithoutAnAfterFxNothingIsWritten) {
    AfterFxControllerComponent* k = controller(false);
    EXPECT_EQ(k->getAfterFxComponent(), nullptr);
    playerAt(Vec2d(10.f, 3.f));
    // The player is 3 away, where a controller with an effect would grow these bounds to 6 on each
    // side. That they stay at 1 shows that Update leaves the bounds alone too.
    m_actor.setRelativeAABB(AABB(Vec2d(-1.f, -1.f), Vec2d(1.f, 1.f)));
    k->Update(0.1f);
    EXPECT_EQ(m_actor.getRelativeAABB().m_max, Vec2d(1.f, 1.f));
}

} // namespace afterfxcontrollertest
