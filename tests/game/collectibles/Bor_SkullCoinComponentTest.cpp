// The skull coin: the spring back from an offset, the carried coin's pulse
// at state times, won by distance and by time, dropped when the carrier is
// hurt, the taken flag over a checkpoint reload, the band's outline and its
// scrolling texture, and the template's record.
#include "game/collectibles/Bor_SkullCoinComponent.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/events/Bor_RewardEvents.h"
#include "support/Bytes.h"
#include "support/ComponentLoading.h"
#include "tests/game/doors/ScaleDoorsTestSupport.h"

namespace skullcointest {
namespace {

using namespace ZOK;
typedef Bor_SkullCoinComponent Coin;

class SkullCoinTest : public scaledoorstest::ScalePlayersFixture {
protected:
    // The component is loaded against m_tpl here, so a test has to change the template before
    // calling this. The unit scales give the pulse a known base, which lets a test compare the
    // actor's scale with the pulse values directly.
    Coin& coin() {
        m_actor.setWorldInitialScale(Vec2d(1.f, 1.f));
        m_actor.setLocalInitialScale(Vec2d(1.f, 1.f));
        m_actor.setScale(Vec2d(1.f, 1.f));
        m_coin = zoktest::addLoadedComponent<Coin>(m_actor, m_tpl);
        return *m_coin;
    }
    // The carrier's pick-up event.
    void pick(Actor& carrier, i32 instant = 0) {
        // The pick-up goes through the actor's event handling, not straight to pickup(). A
        // non-zero instant makes an idle coin won at once, with no carrying.
        Bor_EventRewardPickedUp picked;
        picked.m_activator = carrier.getRef();
        picked.m_forceYellow = instant;
        m_actor.onEvent(&picked);
    }
    Bor_Player& record(u32 slot) { return *static_cast<Bor_Player*>(game().getPlayer(slot)); }

    // Declared before m_actor, so it is destroyed after the actor that carries the component
    // loaded from it.
    Bor_SkullCoinComponent_Template m_tpl;
    Actor m_actor;
    Coin* m_coin = nullptr;
};

TEST_F(SkullCoinTest, ACarriedCoinFollowsAndIsWonPastTheBreakingDistance) {
    m_tpl.m_breakDistance = 5.f;
    Coin& c = coin();
    EXPECT_EQ(c.getState(), Coin::State_Idle);
    EXPECT_EQ(c.getBand().getCapacity(), 0u) << "no texture: no band object";
    EventQueryBlocksHits blocks;
    m_actor.onEvent(&blocks);
    EXPECT_EQ(blocks.getBlocks(), 1);

    Actor& hero = player(0, Vec2d(1.f, 0.f));
    pick(hero);
    ASSERT_EQ(c.getState(), Coin::State_Carried);
    EXPECT_EQ(c.getCarrier(), hero.getRef());
    // This asks for an instant win, which would show at once if the coin accepted a second
    // pick-up.
    pick(hero, 1);
    EXPECT_EQ(c.getState(), Coin::State_Carried) << "a pick-up while not idle is ignored";

    // The hero walks away; the picture follows (full smoothing) until the
    // band breaks.
    f32 x = 1.f;
    int frames = 0;
    // The cap ends the loop if the band never breaks. From 1 to 5.2 in steps of 0.1 takes 42
    // frames, well below it.
    while (c.getState() == Coin::State_Carried && frames < 200) {
        x += 0.1f;
        hero.setPos(Vec3d(x, 0.f, 0.f));
        c.Update(1.f / 60.f);
        ++frames;
    }
    EXPECT_EQ(c.getState(), Coin::State_Won);
    EXPECT_TRUE(c.isTaken());
    EXPECT_GT(c.getPictureOffset().x, 5.f) << "won past the breaking distance";
    // The distance is judged from the picture as the previous update left it. At 5.1 the picture
    // passes the limit of 5, and the update at 5.2 finds it there and wins the coin.
    EXPECT_NEAR(x, 5.2f, 1e-4f) << "the frame after the picture passed 5 from the spot";
    EXPECT_EQ(c.getCurrentAnim(), StringID("PickUp"));

    c.Update(1.f / 60.f);
    EXPECT_EQ(c.getState(), Coin::State_Taken) << "no animation nor effect pending";
    EXPECT_FALSE(m_actor.isEnabled());
}

TEST_F(SkullCoinTest, TheCarryTimeLimitWinsTheCoin) {
    struct Row {
        const char* name;
        f32 limit;
        int frames; // updates until won
    };
    const Row rows[] = {{"half a second", 0.5f, 30}, {"a limit of 0 counts as 0.01 s", 0.f, 1}};
    for (const Row& row : rows) {
        m_tpl.m_carryTime = row.limit;
        // Each row needs its own coin, because one that has been won cannot be carried again.
        Actor coinActor;
        coinActor.setWorldInitialScale(Vec2d(1.f, 1.f));
        Coin* c = zoktest::addLoadedComponent<Coin>(coinActor, m_tpl);
        // The hero stands still at 0.5, far inside the default breaking distance of 20, so only
        // the time limit can end the carrying.
        Actor& hero = player(0, Vec2d(0.5f, 0.f));
        c->pickup(hero.getRef(), 0);
        int frames = 0;
        while (c->getState() == Coin::State_Carried && frames < 100) {
            c->Update(1.f / 60.f);
            ++frames;
        }
        EXPECT_EQ(c->getState(), Coin::State_Won) << row.name;
        // Thirty updates of 1/60 s add up to 0.5 s. A single update, about 0.0167 s, is already
        // longer than 0.01 s. The tolerance of one frame absorbs the rounding of the summed time.
        EXPECT_NEAR(frames, row.frames, 1) << row.name;
    }
}

// A carrier that loses a hit point drops the coin, which springs back to
// its spot; gaining one does not.
TEST_F(SkullCoinTest, AHurtCarrierDropsTheCoinAndItSpringsBack) {
    Coin& c = coin();
    Actor& hero = player(0, Vec2d(1.f, 0.f));
    pick(hero);
    // The steady walk to the right builds up a smoothed speed, which gives the later drop its
    // direction. The default limits of 20 in distance and 20 s in time are not reached, so the
    // coin cannot be won meanwhile.
    for (int i = 0; i < 10; ++i) {
        hero.setPos(Vec3d(1.f + 0.1f * f32(i), 0.f, 0.f));
        c.Update(1.f / 60.f);
    }
    record(0).m_hitPoints = 4;
    hero.setPos(Vec3d(2.1f, 0.f, 0.f));
    c.Update(1.f / 60.f);
    EXPECT_EQ(c.getState(), Coin::State_Carried) << "a gain keeps it";
    // The loss is measured against the last update, where the carrier had 4. The hero is still
    // alive with 2, so it is the drop in hit points that ends the carrying.
    record(0).m_hitPoints = 2;
    hero.setPos(Vec3d(2.2f, 0.f, 0.f));
    c.Update(1.f / 60.f);
    ASSERT_EQ(c.getState(), Coin::State_Returning);
    EXPECT_NEAR(c.getPictureVelocity().norm(), 10.f, 1e-3f) << "the drop speed along the smoothed speed";
    EXPECT_GT(c.getPictureVelocity().x, 0.f);

    int frames = 0;
    while (c.getState() == Coin::State_Returning && frames < 600) {
        c.Update(1.f / 60.f);
        ++frames;
    }
    EXPECT_EQ(c.getState(), Coin::State_Idle);
    // An exact comparison: on settling, the offset must be set to zero, not just come close to it.
    EXPECT_EQ(c.getPictureOffset(), Vec2d());
    EXPECT_FALSE(c.isTaken());
    EXPECT_EQ(c.getCarrier(), ObjectRef());

    // A dead or vanished carrier drops it too.
    pick(hero);
    // This update runs with the carrier alive, still at the 2 hit points from above, so the coin
    // is properly carried before the carrier dies.
    c.Update(1.f / 60.f);
    record(0).m_hitPoints = 0;
    c.Update(1.f / 60.f);
    EXPECT_EQ(c.getState(), Coin::State_Returning) << "dead";
}

TEST_F(SkullCoinTest, TheSpringBackSettlesAndNeverGoesWrong) {
    struct Row {
        const char* name;
        f32 springTime;
        f32 dt;
        // The cap is part of the check. The two snapping rows get a single update and must be idle
        // after it, and the held row uses up all five without moving.
        int maxFrames;
        Coin::State_t after;
    };
    const Row rows[] = {
        {"a spring over six frames", 0.1f, 1.f / 60.f, 600, Coin::State_Idle},
        {"a spring of one frame snaps back", 1.f / 60.f, 1.f / 60.f, 1, Coin::State_Idle},
        {"a spring of no time snaps back", 0.f, 1.f / 60.f, 1, Coin::State_Idle},
        {"a held frame changes nothing", 0.1f, 0.f, 5, Coin::State_Returning},
    };
    for (const Row& row : rows) {
        m_tpl.m_springTime = row.springTime;
        Actor coinActor;
        Coin* c = zoktest::addLoadedComponent<Coin>(coinActor, m_tpl);
        // The coin is put straight into the returning state, with a chosen offset and no speed, so
        // neither a carrier nor a drop affects the result.
        c->setState(Coin::State_Returning);
        c->setPicture(Vec2d(3.f, 1.f), Vec2d(0.f, 0.f));
        int frames = 0;
        while (c->getState() == Coin::State_Returning && frames < row.maxFrames) {
            c->Update(row.dt);
            ++frames;
            // Checked after every update because a spring time or a frame time of zero is where a
            // division could produce a NaN, which would then spread through the later offsets.
            ASSERT_FALSE(std::isnan(c->getPictureOffset().x)) << row.name;
        }
        EXPECT_EQ(c->getState(), row.after) << row.name;
        if (row.after == Coin::State_Returning) {
            EXPECT_EQ(c->getPictureOffset(), Vec2d(3.f, 1.f)) << row.name;
        }
    }
}

TEST(Bor_SkullCoinPulseTest, ThePulseMovesFromItsStartToItsEndValues) {
    Bor_SkullCoinComponent_Template tpl; // 20 s: frequency 1 -> 2, low 2 -> 0.5, high 2 -> 3
    struct Row {
        const char* name;
        f32 time;
        f32 frequency, low, high;
    };
    // Progress is the square of time over limit. At 10 of 20 s it is 0.25, so the frequency is 1 +
    // 0.25 * 1 = 1.25, low is 2 - 0.25 * 1.5 = 1.625 and high is 2 + 0.25 * 1 = 2.25. Past the
    // limit it stays at 1; at 40 s an unbounded square would be 4 and the frequency 5.
    const Row rows[] = {
        {"at pick-up", 0.f, 1.f, 2.f, 2.f},
        {"half-way (a quarter along the square)", 10.f, 1.25f, 1.625f, 2.25f},
        {"at the limit", 20.f, 2.f, 0.5f, 3.f},
        {"past the limit", 40.f, 2.f, 0.5f, 3.f},
    };
    for (const Row& row : rows) {
        f32 frequency = 0.f, low = 0.f, high = 0.f;
        Bor_SkullCoinComponent::pulse(tpl, row.time, frequency, low, high);
        EXPECT_FLOAT_EQ(frequency, row.frequency) << row.name;
        EXPECT_FLOAT_EQ(low, row.low) << row.name;
        EXPECT_FLOAT_EQ(high, row.high) << row.name;
    }
}

TEST_F(SkullCoinTest, TheCarriedCoinsScalePulses) {
    // Both start values are 2 by default, which leaves almost nothing to pulse between early on.
    // Starting at 1 and 3 gives the wave a clear range.
    m_tpl.m_lowStart = 1.f;
    m_tpl.m_highStart = 3.f;
    Coin& c = coin();
    Actor& hero = player(0, Vec2d(0.5f, 0.f));
    pick(hero);
    for (int i = 0; i < 30; ++i)
        c.Update(1.f / 60.f);
    f32 frequency = 0.f, low = 0.f, high = 0.f;
    Bor_SkullCoinComponent::pulse(m_tpl, c.getStateTime(), frequency, low, high);
    // The absolute value keeps the wave between 0 and 1, so the scale never falls below low, and
    // the cube keeps it near low for longer. At a state time of 0.5 s the wave is about 0.48, its
    // cube about 0.11 and the scale about 1.22.
    const f32 wave = std::fabs(std::sin(frequency * c.getStateTime()));
    EXPECT_NEAR(m_actor.getScale().x, low + wave * wave * wave * (high - low), 1e-4f);
    EXPECT_NEAR(m_actor.getScale().y, m_actor.getScale().x, 1e-6f);
}

// Won once, the coin is gone for good: its taken flag goes with the
// checkpoint and a reload puts it straight into the taken state.
TEST_F(SkullCoinTest, TheTakenFlagHoldsOverACheckpointReload) {
    Coin& c = coin();
    Actor& hero = player(0, Vec2d(0.5f, 0.f));
    pick(hero, 1);
    EXPECT_EQ(c.getState(), Coin::State_Won) << "won at once";
    // The flag is set as soon as the coin is won, before the taken state is reached, so a
    // checkpoint saved in between already holds it.
    ASSERT_TRUE(c.isTaken());

    const testsupport::Bytes saved = testsupport::writeRecord(c, ESerializeFlag_CheckpointWrite);
    Actor again;
    Coin* reloaded = zoktest::addLoadedComponent<Coin>(again, m_tpl);
    EXPECT_EQ(reloaded->getState(), Coin::State_Idle);
    ASSERT_FALSE(testsupport::readRecord(*reloaded, saved, ESerializeFlag_CheckpointRead).failed);
    // Reading restores the flag, and this call then turns it into the taken state and disables the
    // actor. It has to come after the read.
    reloaded->onCheckpointLoaded();
    EXPECT_EQ(reloaded->getState(), Coin::State_Taken);
    EXPECT_FALSE(again.isEnabled());
    reloaded->pickup(hero.getRef(), 0);
    EXPECT_EQ(reloaded->getState(), Coin::State_Taken) << "a taken coin is never carried again";

    // The flag is no part of the cooked instance data.
    Actor other;
    Coin* fresh = zoktest::addLoadedComponent<Coin>(other, m_tpl);
    // One coin is taken and the other is not, so equal bytes show that the flag stays out of this
    // mode.
    EXPECT_EQ(testsupport::writeRecord(c, ESerializeFlag_DataWrite),
              testsupport::writeRecord(*fresh, ESerializeFlag_DataWrite));
}

TEST(Bor_SkullCoinBandTest, TheBandIsRoundAtItsEndsAndThinInTheMiddle) {
    struct Row {
        const char* name;
        f32 x, length;
        f32 width;
    };
    // Half-width 1, middle factor 0.5, thinning complete at 5.
    const Row rows[] = {
        {"the spot end's tip", 0.f, 10.f, 0.f},
        {"a cap's centre", 1.f, 10.f, 1.f},
        {"the middle of a long band", 5.f, 10.f, 0.5f},
        {"the picture end's cap centre", 9.f, 10.f, 1.f},
        {"the middle of a band not yet thin", 2.f, 4.f, 0.52f},
    };
    for (const Row& row : rows)
        EXPECT_NEAR(Bor_SkullCoinComponent::bandHalfWidth(row.x, row.length, 1.f, 0.5f, 5.f), row.width, 1e-5f)
            << row.name;
}

TEST_F(SkullCoinTest, TheBandsMeshElementScrollsAtTheTemplatesSpeed) {
    // The texture is what brings the band into being; without one there would be no mesh element
    // to look at.
    m_tpl.m_texture = Path("world/test/band.tga");
    m_tpl.m_blendMode = 3;
    m_tpl.m_bandUVAnim = Vec2d(0.25f, -0.5f);
    Coin& c = coin();
    const ZOK_Mesh& mesh = c.getBand().getMesh();
    ASSERT_EQ(mesh.m_elements.size(), 1u) << "a texture sets the band up";
    const ZOK_MeshElement& e = mesh.m_elements[0];
    EXPECT_EQ(e.m_material.m_blendMode, 3u);
    EXPECT_EQ(e.m_uvAnim.m_speed, Vec2d(0.25f, -0.5f));
    EXPECT_EQ(e.m_uvAnim.m_flags & 1u, 1u) << "scrolling";
    EXPECT_EQ(e.m_uvAnim.m_flags & 2u, 0u) << "no rotation";
    EXPECT_NE(e.m_uvAnimOn, 0u) << "the renderer runs the animation";
}

TEST(Bor_SkullCoinTemplateTest, TheRecordEndsWithTheBandsOpacity) {
    Bor_SkullCoinComponent_Template defaults;
    // Other tests here lean on these defaults: the 20 s and the distance of 20 keep a coin from
    // being won by accident, and the pulse table is worked out for 20 s.
    EXPECT_EQ(defaults.m_gletCount, 25u);
    EXPECT_FLOAT_EQ(defaults.m_carryTime, 20.f);
    EXPECT_EQ(defaults.m_blendMode, 7u);
    EXPECT_FLOAT_EQ(defaults.m_breakDistance, 20.f);
    EXPECT_FLOAT_EQ(defaults.m_springTime, 0.1f);

    Bor_SkullCoinComponent_Template tpl;
    tpl.m_gletCount = 40;
    tpl.m_breakDistance = 3.f;
    tpl.m_carryOffset = Vec2d(0.5f, 1.5f);
    tpl.m_bandAlpha = 2.f;
    const testsupport::Bytes bytes = testsupport::writeRecord(tpl);
    // 0x40000000 is 2.0 as a big-endian 32-bit float. Finding it in the last four bytes shows that
    // nothing is written after the opacity.
    EXPECT_EQ(testsupport::be32At(bytes, bytes.size() - 4), 0x40000000u) << "2.0 last";
    Bor_SkullCoinComponent_Template back;
    ASSERT_FALSE(testsupport::readRecord(back, bytes).failed);
    EXPECT_EQ(back.m_gletCount, 40u);
    EXPECT_FLOAT_EQ(back.m_breakDistance, 3.f);
    EXPECT_EQ(back.m_carryOffset, Vec2d(0.5f, 1.5f));
    EXPECT_FLOAT_EQ(back.m_bandAlpha, 2.f);

    Bor_SkullCoinComponent_Template truncated;
    // Cutting three bytes leaves one byte of the final value, so all the earlier fields are
    // complete and the read must fail on the last one.
    EXPECT_TRUE(testsupport::readRecord(truncated, bytes.data(), bytes.size() - 3).failed);
}

} // namespace
} // namespace skullcointest
