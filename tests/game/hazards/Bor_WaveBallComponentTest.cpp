// The wave ball: its grow, danger, shrink and rest over the generator's
// notifications, the damage stim run only while dangerous, the spikes
// while the newest wave prepares, zero durations and a big radius of 0,
// and its template as our writer writes it.
#include "game/hazards/Bor_WaveBallComponent.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/boot/Singletons.h"
#include "game/events/Bor_LevelObjectEvents.h"
#include "game/hazards/Bor_StimComponent.h"
#include "support/Bytes.h"
#include "support/ComponentLoading.h"
#include "support/StartupManagers.h"
#include "tests/engine/adapters/HeapBufferGFXAdapter.h"

namespace waveballtest {
namespace {

using namespace ZOK;
typedef Bor_WaveBallComponent W;
typedef Bor_WaveBallComponent_Template T;

// Each test gets its own adapter, managers, actor and template. The template is a member, so a
// test changes it first and then calls ball(), which loads the component from it.
class WaveBallTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_gfx.reset(new HeapBufferGFXAdapter());
        m_startup.reset(new testsupport::StartupManagers(testsupport::StartupManagers::Events));
        // The profile is reached through a static call and is shared by the tests, so a frame
        // stamp left by an earlier test has to be cleared before the next one draws.
        W::profile().resetFrameStampForTest();
        m_tpl.m_texturePath = Path("textures/waveball.tga");
    }
    void TearDown() override {
        // Teardown runs against the order of creation: the actor and its components go while the
        // managers and the graphics adapter still exist.
        m_actor.reset();
        m_startup.reset();
        m_gfx.reset();
    }
    // Builds a fresh actor and drops the previous one, so pointers from an earlier call dangle.
    // With withStim false, m_stim keeps its old value and must not be read.
    W* ball(bool withStim = true) {
        m_actor.reset(new Actor());
        m_actor->setPos(Vec3d(1.f, 2.f, 0.f));
        if (withStim) {
            // The stim is added before the ball is loaded, so it is already on the actor when the
            // ball loads.
            m_stim = new Bor_StimComponent();
            m_actor->addComponent(m_stim);
        }
        return zoktest::addLoadedComponent<W>(*m_actor, m_tpl);
    }
    // Hands the event straight to the component, without the event manager. Since preparing
    // defaults to 0, a call that names only excite also reports that no wave prepares.
    static void notify(W* w, u32 excite, u32 preparing = 0) {
        Bor_EventWaveGeneratorNotification e;
        e.m_excite = excite;
        e.m_preparing = preparing;
        w->onEvent(&e);
    }

    std::unique_ptr<HeapBufferGFXAdapter> m_gfx;
    std::unique_ptr<testsupport::StartupManagers> m_startup;
    std::unique_ptr<Actor> m_actor;
    Bor_StimComponent* m_stim = nullptr;
    T m_tpl;
};

TEST_F(WaveBallTest, AnExcitingWaveGrowsItDangerousAndAHarmlessFrameShrinksIt) {
    W* w = ball();
    EXPECT_EQ(w->getState(), W::State_Rest);
    // 0.3 is the radius before any state is entered; the template's small radius, 0.0666666, shows
    // up only once the ball has come back to rest.
    EXPECT_EQ(w->getRadius(), 0.3f) << "no state entered at load";
    EXPECT_EQ(w->getColor().m_b, 1.f);
    EXPECT_FALSE(m_stim->isPaused()) << "the stim as it was";
    notify(w, 1);
    EXPECT_EQ(w->getState(), W::State_Growing);
    EXPECT_EQ(w->getColor().m_r, 1.f);
    EXPECT_EQ(w->getColor().m_g, 0.f);
    EXPECT_TRUE(m_stim->isPaused());
    // 0.05 s of the 0.1 s grow gives fraction 0.5: the radius is midway between 0.0666666 and
    // 0.15, about 0.1083, and the spikes are at half amount.
    w->Update(0.05f);
    EXPECT_FLOAT_EQ(w->getRadius(), 0.0666666f + (0.15f - 0.0666666f) * 0.5f) << "half time";
    EXPECT_FLOAT_EQ(w->getSpikeAmount(), 0.5f);
    notify(w, 0);
    EXPECT_EQ(w->getState(), W::State_Growing) << "a harmless frame while growing only stores preparing";
    // The total is 0.101 s, a little over the duration, so the end of the grow does not hang on
    // how 0.05 + 0.05 rounds.
    w->Update(0.051f);
    EXPECT_EQ(w->getState(), W::State_Dangerous);
    EXPECT_EQ(w->getRadius(), 0.15f);
    EXPECT_EQ(w->getSpikeAmount(), 1.f);
    EXPECT_FALSE(m_stim->isPaused()) << "resumed while dangerous";
    // A further exciting notification keeps the ball dangerous; it takes one with excite 0 to
    // start the shrink.
    notify(w, 1);
    EXPECT_EQ(w->getState(), W::State_Dangerous);
    notify(w, 0);
    EXPECT_EQ(w->getState(), W::State_Shrinking);
    EXPECT_TRUE(m_stim->isPaused()) << "paused at once";
    EXPECT_EQ(w->getColor().m_g, 1.f) << "white again";
    w->Update(0.05f);
    EXPECT_FLOAT_EQ(w->getRadius(), 0.15f + (0.0666666f - 0.15f) * 0.5f);
    notify(w, 1);
    EXPECT_EQ(w->getState(), W::State_Shrinking) << "an exciting wave while shrinking is ignored";
    w->Update(0.051f);
    EXPECT_EQ(w->getState(), W::State_Rest);
    EXPECT_EQ(w->getRadius(), 0.0666666f);
    EXPECT_TRUE(m_stim->isPaused());
    // The exciting notification sent during the shrink was not remembered, so the ball stayed at
    // rest until this one.
    notify(w, 1);
    EXPECT_EQ(w->getState(), W::State_Growing) << "a new wave is needed to grow again";
}

TEST_F(WaveBallTest, TheRestRimHasSpikesOnlyWhileTheNewestWavePrepares) {
    const struct {
        const char* name;
        u32 preparing;
        f32 preparingSpikes;
        f32 idleSpikes;
        f32 amount;
    } rows[] = {
        {"preparing: the preparing amount", 1, 1.f, 0.f, 1.f},
        {"not preparing: smooth", 0, 1.f, 0.f, 0.f},
        {"idle spikes of its own", 0, 1.f, 0.25f, 0.25f},
        {"a preparing amount of its own", 1, 0.75f, 0.f, 0.75f},
    };
    // The template is changed before ball() loads a new component from it, so no row inherits
    // state from the row before. The expected amount is preparingSpikes while a wave prepares and
    // idleSpikes otherwise.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        m_tpl.m_preparingSpikes = row.preparingSpikes;
        m_tpl.m_idleSpikes = row.idleSpikes;
        W* w = ball(false);
        notify(w, 0, row.preparing);
        EXPECT_EQ(w->isPreparing(), row.preparing != 0);
        w->Update(1.f / 60.f);
        EXPECT_EQ(w->getState(), W::State_Rest);
        EXPECT_EQ(w->getSpikeAmount(), row.amount);
        w->Draw();
        const Bor_SpikeRing::Profile& p = W::profile();
        // The ring is still at the load radius 0.3, as no state was entered. Spikes scale it by
        // half the amount times the profile's wave: amount 0 leaves r at 0.3, so point 0 lies at x
        // = 1.3 for the actor at x = 1.
        const f32 r = 0.3f * (1.f + 0.5f * row.amount * p.m_computedWave[0]);
        EXPECT_FLOAT_EQ(w->getRingPoints()[0].x, 1.f + r);
    }
}

TEST_F(WaveBallTest, ZeroDurationsAndABigRadiusOfZeroStayFinite) {
    // The scale is the current radius over the big one, 0.05 / 0.1 = 0.5. A big radius of 0 or
    // below gives 1 in place of a division.
    EXPECT_EQ(W::detectorScale(0.05f, 0.1f), 0.5f);
    EXPECT_EQ(W::detectorScale(0.05f, 0.f), 1.f);
    EXPECT_EQ(W::detectorScale(0.05f, -1.f), 1.f);
    EXPECT_EQ(W::stepFraction(0.05f, 0.1f), 0.5f);
    // 0.5 / 0.1 would be 5, so the fraction is capped at 1; a duration of 0 or below counts as
    // finished, even at time 0, where 0 / 0 would be NaN.
    EXPECT_EQ(W::stepFraction(0.5f, 0.1f), 1.f);
    EXPECT_EQ(W::stepFraction(0.f, 0.f), 1.f);
    EXPECT_EQ(W::stepFraction(0.1f, -0.5f), 1.f);
    m_tpl.m_growDuration = 0.f;
    m_tpl.m_shrinkDuration = 0.f;
    m_tpl.m_bigRadius = 0.f;
    W* w = ball();
    notify(w, 1);
    // The state still changes in Update, not in the notification, so a zero duration costs one
    // frame.
    w->Update(1.f / 60.f);
    EXPECT_EQ(w->getState(), W::State_Dangerous) << "a grow of 0 s completes at once";
    EXPECT_EQ(w->getRadius(), 0.f);
    notify(w, 0);
    w->Update(1.f / 60.f);
    EXPECT_EQ(w->getState(), W::State_Rest);
    EXPECT_EQ(w->getRadius(), 0.0666666f);
    EXPECT_EQ(w->getSpikeAmount(), 0.f);
}

TEST(Bor_WaveBallTemplateTest, NineFieldsInOrderAndACutRecordFails) {
    const T defaults;
    EXPECT_EQ(defaults.m_smallRadius, 0.0666666f);
    EXPECT_EQ(defaults.m_bigRadius, 0.15f);
    EXPECT_EQ(defaults.m_growDuration, 0.1f);
    EXPECT_EQ(defaults.m_shrinkDuration, 0.1f);
    EXPECT_TRUE(defaults.m_texturePath.isEmpty());
    EXPECT_EQ(defaults.m_preparingSpikes, 1.f);
    EXPECT_EQ(defaults.m_idleSpikes, 0.f);
    EXPECT_EQ(defaults.m_dangerColor.m_r, 1.f);
    EXPECT_EQ(defaults.m_dangerColor.m_g, 0.f);
    EXPECT_EQ(defaults.m_idleColor.m_g, 1.f);
    // Each number differs from its default and the scalars differ from one another, so a field
    // that is skipped or read out of its place shows up below.
    T t;
    t.m_smallRadius = 0.1f;
    t.m_bigRadius = 0.4f;
    t.m_growDuration = 0.2f;
    t.m_shrinkDuration = 0.3f;
    t.m_texturePath = Path("textures/ball.tga");
    t.m_preparingSpikes = 0.5f;
    t.m_idleSpikes = 0.25f;
    t.m_dangerColor = Color(0.5f, 0.f, 0.f, 1.f);
    t.m_idleColor = Color(0.f, 0.f, 1.f, 0.5f);
    const testsupport::Bytes bytes = testsupport::writeRecord(t);
    T back;
    ASSERT_FALSE(testsupport::readRecord(back, bytes).failed);
    EXPECT_EQ(back.m_smallRadius, 0.1f);
    EXPECT_EQ(back.m_bigRadius, 0.4f);
    EXPECT_EQ(back.m_growDuration, 0.2f);
    EXPECT_EQ(back.m_shrinkDuration, 0.3f);
    EXPECT_EQ(back.m_texturePath, Path("textures/ball.tga"));
    EXPECT_EQ(back.m_preparingSpikes, 0.5f);
    EXPECT_EQ(back.m_idleSpikes, 0.25f);
    EXPECT_EQ(back.m_dangerColor.m_r, 0.5f);
    EXPECT_EQ(back.m_idleColor.m_b, 1.f);
    EXPECT_EQ(back.m_idleColor.m_a, 0.5f);
    // The cuts run from one missing byte to a record of only two bytes; a read that runs out of
    // data at any of these points must report failure.
    for (size_t cut : {size_t(1), size_t(4), size_t(17), bytes.size() - 2}) {
        T truncated;
        EXPECT_TRUE(testsupport::readRecord(truncated, bytes.data(), bytes.size() - cut).failed) << cut;
    }
}

} // namespace
} // namespace waveballtest
