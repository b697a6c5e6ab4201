// The string-wave fader: the push of standing actors, the speed caps, the
// bounces and stops at its ends with their click, the move effect, the punch
// on its handle, the on/off rule both ways and its linked actors scaled and
// switched every frame; its template as our writer writes it.
#include "game/hazards/Bor_StringWaveFaderComponent.h"

#include <gtest/gtest.h>

#include "engine/display/SoundComponent.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/FriezeEvents.h"
#include "engine/physics/PolyLine.h"
#include "game/events/Bor_GameplayStims.h"
#include "game/registration/Bor_Registration.h"
#include "gameplay/fx/FXControllerComponent.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/platforms/PolylineComponent.h"
#include "support/Bytes.h"
#include "support/ComponentLoading.h"
#include "support/FxControllerFakes.h"
#include "tests/gameplay/spawn/SpawnTestSupport.h"

namespace stringfadertest {
namespace {

using namespace ZOK;
typedef Bor_StringWaveFaderComponent F;
typedef Bor_StringWaveFaderComponent_Template T;

// One step of 1/60 s. The expected speeds and positions below are worked out for exactly this
// step, so changing it means checking the frame counts of the loops as well.
const f32 Frame = 1.f / 60.f;

// Polylines given by hand under an animation reference.
class HandPolylines : public PolylineComponent {
public:
    // Builds a two-point polyline through the base class, files it among the component's
    // procedural polylines, and returns the inner polyline so that a test can name it in a punch's
    // contact.
    PolyLine* add(u32 animRef, Vec2d a, Vec2d b) {
        const Vec2d points[2] = {a, b};
        ProceduralPolyline* proc = newProcPolyline(StringID(animRef), points, 2, 0);
        m_procPolylines.push_back(proc);
        return proc->m_polyline;
    }
};

// Counts the triggers an actor receives and keeps the last.
class TriggerLog : public IEventListener {
public:
    void onEvent(Event* event) override {
        if (auto* t = DynamicCast<EventTrigger>(event)) {
            ++count;
            activated = t->m_activated;
            toggle = t->m_toggle;
        }
    }
    // The count runs on until a test sets it back to 0. The two fields below start at -1, which is
    // neither on nor off, so a test can tell that no trigger has come yet.
    int count = 0;
    int activated = -1;
    int toggle = -1;
};

class Bor_StringWaveFaderTest : public spawntest::SpawnFixture {
protected:
    // The game's events and stims besides the generic classes.
    void registerClasses() override {
        SpawnFixture::registerClasses();
        registerEvents(*m_record.m_actorsManager->getEventsFactoryPtr());
    }
    void SetUp() override {
        SpawnFixture::SetUp();
        // The name has to match the path "linked" that the fader's link component holds. The
        // horizontal scale of 2 differs from the vertical one, so a change to the wrong axis shows
        // up.
        m_linked = place<Actor>(Vec3d(3.f, 0.f, 0.f));
        m_linked->setUserFriendly(String8("linked"));
        m_linked->setScale(Vec2d(2.f, 1.f));
        m_linked->registerEvent(EventTrigger::GetClassCRCStatic(), &m_triggers);
    }
    // Each call places another actor at the origin and leaves the earlier ones in place. All of
    // them share the fixture's template, effect recorder and linked actor, so tests set template
    // fields before calling this and clear the recorded counts between cases.
    F* fader(bool withFx = true, bool withLinks = true, bool withHandle = false) {
        Actor* a = place<Actor>(Vec3d(0.f, 0.f, 0.f));
        if (withLinks) {
            LinkComponent* links = new LinkComponent();
            links->getChildren().push_back(ChildEntry(ObjectPath("linked")));
            a->addComponent(links);
        }
        if (withFx) {
            a->addComponent(new SoundComponent());
            FXControllerComponent* fx = new FXControllerComponent();
            m_fxTpl.m_fxControls.push_back(fxtest::soundControl(StringID("Fader_Clic")));
            m_fxTpl.m_fxControls.push_back(fxtest::soundControl(StringID("Fader_Move")));
            m_fxTpl.onTemplateLoaded();
            fx->setTemplate(&m_fxTpl);
            fx->setServices(&m_fxRec);
            a->addComponent(fx);
            fx->onActorLoaded(Pickable::HotReloadType(0));
        }
        // Two polylines on the same actor, under different references: a punch can then hit the
        // fader's actor without hitting its handle.
        if (withHandle) {
            HandPolylines* p = new HandPolylines();
            p->setTemplate(&m_polylineTpl);
            a->addComponent(p);
            m_handle = p->add(F::HandleAnimRef, Vec2d(-1.f, 1.f), Vec2d(1.f, 1.f));
            m_other = p->add(0x1234u, Vec2d(-1.f, 0.f), Vec2d(1.f, 0.f));
        }
        // Added last, so the links, effects and polylines are already on the actor when the fader
        // is loaded.
        return zoktest::addLoadedComponent<F>(*a, m_tpl);
    }
    // Goes through the actor's event entry rather than the component, as a stick event would. A
    // stuck value of 0 means the actor steps off.
    void stand(F* f, Actor* who, int stuck = 1) {
        EventStickOnPolyline e;
        e.setActor(who->getRef());
        e.setStuck(stuck);
        f->getActor()->onEvent(&e);
    }
    // Counts the starts of one effect since the recorder was last cleared, whichever fader asked
    // for them.
    int started(const char* name) const {
        int n = 0;
        for (const auto& s : m_fxRec.starts)
            n += s.name == StringID(name);
        return n;
    }

    T m_tpl;
    FXControllerComponent_Template m_fxTpl;
    fxtest::RecordingFxServices m_fxRec;
    PolylineComponent_Template m_polylineTpl;
    Actor* m_linked = nullptr;
    TriggerLog m_triggers;
    PolyLine* m_handle = nullptr;
    PolyLine* m_other = nullptr;
};

TEST(Bor_StringWaveFaderTemplateTest, DefaultsRoundTripAndACutRecordFails) {
    const T d;
    const f32 numbers[] = {d.m_bounceMinSpeed,   d.m_maxDownSpeed, d.m_maxUpSpeed,  d.m_riseAcceleration,
                           d.m_pushAcceleration, d.m_bounceFactor, d.m_onThreshold, d.m_scaleAtBottom,
                           d.m_scaleAtTop,       d.m_punchSpeed,   d.m_fxMinSpeed};
    const f32 expected[] = {0.1f, 1.f, 0.2f, 0.2f, 1.f, 0.25f, 0.25f, 0.f, 1.f, 1.f, 0.1f};
    for (u32 i = 0; i < 11; ++i)
        EXPECT_EQ(numbers[i], expected[i]) << i;
    EXPECT_EQ(d.m_clicFX, StringID("Fader_Clic"));
    EXPECT_EQ(d.m_moveFX, StringID("Fader_Move"));
    T t;
    t.m_bounceMinSpeed = 0.3f;
    t.m_punchSpeed = 2.5f;
    t.m_moveFX = StringID("slide");
    t.m_fxMinSpeed = 0.05f;
    const testsupport::Bytes bytes = testsupport::writeRecord(t);
    // Thirteen fields of 4 bytes each: eleven floats and two effect names make 52.
    ASSERT_GE(bytes.size(), 52u);
    testsupport::Bytes tail;
    testsupport::putBE32(tail, StringID("slide").getId());
    testsupport::putBEF32(tail, 0.05f);
    EXPECT_EQ(testsupport::Bytes(bytes.end() - 8, bytes.end()), tail) << "the move effect, then the least speed";
    T back;
    ASSERT_FALSE(testsupport::readRecord(back, bytes).failed);
    EXPECT_EQ(back.m_bounceMinSpeed, 0.3f);
    EXPECT_EQ(back.m_punchSpeed, 2.5f);
    EXPECT_EQ(back.m_moveFX, StringID("slide"));
    EXPECT_EQ(back.m_clicFX, StringID("Fader_Clic"));
    EXPECT_EQ(back.m_fxMinSpeed, 0.05f);
    // Cuts inside the last float, then exactly one field, then five fields, and last leaves only
    // the first two bytes.
    for (size_t cut : {size_t(1), size_t(4), size_t(20), bytes.size() - 2}) {
        T truncated;
        EXPECT_TRUE(testsupport::readRecord(truncated, bytes.data(), bytes.size() - cut).failed) << cut;
    }
}

TEST_F(Bor_StringWaveFaderTest, PushedFromTheTopThenCappedAndRisingAlone) {
    F* f = fader();
    EXPECT_EQ(f->getValue(), 1.f);
    EXPECT_TRUE(f->isOn());
    Actor* hero = place<Actor>();
    stand(f, hero);
    stand(f, hero);
    EXPECT_EQ(f->getStandingCount(), 1u) << "no duplicates";
    f->Update(Frame);
    // The speed changes first and the new speed then moves the value: one frame of push at 1 gives
    // -1/60, and the value drops by 1/3600 in that same frame.
    EXPECT_FLOAT_EQ(f->getVelocity(), -Frame);
    EXPECT_FLOAT_EQ(f->getValue(), 1.f - Frame * Frame);
    // With the first frame this makes 71, enough to pass the 60 needed to reach -1. The value is
    // then still about 0.31, so no bounce at the bottom disturbs the speed.
    for (int i = 0; i < 70; ++i)
        f->Update(Frame);
    EXPECT_GE(f->getVelocity(), -1.f);
    EXPECT_FLOAT_EQ(f->getVelocity(), -1.f) << "capped at the largest downward speed";
    stand(f, hero, 0);
    EXPECT_EQ(f->getStandingCount(), 0u);
    // Starting from rest at the middle, the rise at 0.2 reaches its cap after 60 frames and the
    // value ends near 0.80, short of the top, where a bounce would turn the speed round.
    f->setValue(0.5f);
    f->setVelocity(0.f);
    for (int i = 0; i < 120; ++i)
        f->Update(Frame);
    EXPECT_FLOAT_EQ(f->getVelocity(), 0.2f) << "the rise is capped too";
}

TEST_F(Bor_StringWaveFaderTest, BouncesAndStopsAtTheEndsWithTheirClick) {
    // First row: the push makes -0.8 into -0.8167, the value passes 0 and is held there, and a
    // quarter of the speed comes back as 0.2042. Second row: -0.0667 is slower than the least
    // bounce speed of 0.1, so it stops without a click. Last row: the rise is capped at 0.2 before
    // the strike, giving -0.05.
    const struct {
        const char* name;
        f32 value, velocity;
        bool standing;
        f32 afterValue, afterVelocity;
        int clicks;
    } rows[] = {
        {"the bottom at -0.8 bounces", 0.001f, -0.8f, true, 0.f, 0.2f + 0.25f * Frame, 1},
        {"the bottom at -0.05 stops", 0.0001f, -0.05f, true, 0.f, 0.f, 0},
        {"already at the bottom: no click", 0.f, -0.8f, true, 0.f, 0.2f + 0.25f * Frame, 0},
        {"the top at 0.2 bounces down", 0.999f, 0.2f, false, 1.f, -0.05f, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The recorder outlives the row's fader, so clicks of the row before would be counted
        // again.
        m_fxRec.starts.clear();
        F* f = fader();
        Actor* hero = place<Actor>();
        if (row.standing)
            stand(f, hero);
        f->setValue(row.value);
        f->setVelocity(row.velocity);
        f->Update(Frame);
        EXPECT_EQ(f->getValue(), row.afterValue);
        EXPECT_NEAR(f->getVelocity(), row.afterVelocity, 1e-5f);
        EXPECT_EQ(started("Fader_Clic"), row.clicks);
    }
}

TEST_F(Bor_StringWaveFaderTest, TheMoveEffectStartsOnceAndStopsOnAStrike) {
    F* f = fader();
    Actor* hero = place<Actor>();
    stand(f, hero);
    // Five frames of push give a speed of about 0.083, still under the effect's least speed of
    // 0.1. The next loop passes it and goes on to about 0.58, with the effect already running.
    for (int i = 0; i < 5; ++i)
        f->Update(Frame);
    EXPECT_EQ(started("Fader_Move"), 0) << "not fast yet";
    for (int i = 0; i < 30; ++i)
        f->Update(Frame);
    EXPECT_EQ(started("Fader_Move"), 1) << "started once";
    EXPECT_NE(f->getMoveFXHandle(), F::NoFX);
    const size_t stops = m_fxRec.soundStops.size();
    // Leaves on the very frame of the strike, about 55 frames on. One more update would let the
    // bounce lift the value off 0 again.
    for (int i = 0; i < 120 && f->getValue() > 0.f; ++i)
        f->Update(Frame);
    EXPECT_EQ(f->getValue(), 0.f);
    EXPECT_EQ(f->getMoveFXHandle(), F::NoFX);
    EXPECT_GT(m_fxRec.soundStops.size(), stops) << "stopped on the strike";
    EXPECT_EQ(started("Fader_Clic"), 1);
}

TEST_F(Bor_StringWaveFaderTest, APunchOnTheHandleKnocksItDown) {
    F* f = fader(false, false, true);
    ASSERT_NE(m_handle, nullptr);
    const struct {
        const char* name;
        i32 type;
        bool onHandle;
        f32 velocity;
    } rows[] = {
        {"type 6 on the handle", 6, true, -1.f},
        {"type 6 on another polyline", 6, false, 0.f},
        {"another type on the handle", 5, true, 0.f},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        f->setVelocity(0.f);
        PunchStim punch;
        punch.m_receiveHitType = row.type;
        SCollidableContact c;
        // The contact names the polyline that was hit by its reference. This alone separates the
        // first two rows, as the actor and the punch type are the same.
        c.m_collidable = (row.onHandle ? m_handle : m_other)->getRef();
        punch.addContact(c);
        f->getActor()->onEvent(&punch);
        EXPECT_EQ(f->getVelocity(), row.velocity);
    }
    // The punch sets the speed to the punch speed downward only when that is faster than the
    // present one. No update runs here, so the cap on the downward speed does not touch the -3.
    f->setVelocity(-3.f);
    PunchStim punch;
    punch.m_receiveHitType = 6;
    SCollidableContact c;
    c.m_collidable = m_handle->getRef();
    punch.addContact(c);
    f->getActor()->onEvent(&punch);
    EXPECT_EQ(f->getVelocity(), -3.f) << "already faster down";
}

TEST_F(Bor_StringWaveFaderTest, TheOnOffRuleBothWaysAndTheLinkedActorEveryFrame) {
    // The rule compares the value, not the scale, with the threshold of 0.25, and equality counts
    // as off. With the larger scale at the top the fader is on above the threshold, with the
    // larger at the bottom it is on below: at 0.25 reversed, the scale is 0.75 and it is still
    // off.
    const struct {
        f32 bottom, top, value;
        bool on;
    } rows[] = {
        {0.f, 1.f, 0.3f, true}, {0.f, 1.f, 0.25f, false}, {0.f, 1.f, 0.1f, false},
        {1.f, 0.f, 0.1f, true}, {1.f, 0.f, 0.25f, false}, {1.f, 0.f, 0.9f, false},
    };
    for (const auto& row : rows) {
        m_tpl.m_scaleAtBottom = row.bottom;
        m_tpl.m_scaleAtTop = row.top;
        F* f = fader(false);
        f->setValue(row.value);
        // Must come before the linked actor's update, whose trigger carries the on/off state
        // decided here.
        f->updateOnOff();
        EXPECT_EQ(f->isOn(), row.on) << row.bottom << " " << row.value;
        m_triggers.count = 0;
        f->updateLinkeeScale();
        EXPECT_EQ(m_triggers.count, 1);
        EXPECT_EQ(m_triggers.activated, row.on ? 1 : 0);
        EXPECT_EQ(m_triggers.toggle, 0);
        // A straight blend between the two ends: at value 0.1 with the scales reversed, 1 * 0.9 +
        // 0 * 0.1 gives 0.9.
        EXPECT_FLOAT_EQ(m_linked->getScale().y, row.bottom * (1.f - row.value) + row.top * row.value);
        EXPECT_EQ(m_linked->getScale().x, 2.f) << "the horizontal scale kept";
    }
    m_tpl.m_scaleAtBottom = 0.f;
    m_tpl.m_scaleAtTop = 1.f;
    F* f = fader(false);
    m_triggers.count = 0;
    // Nobody stands on it and it rests at the top, so its state never changes, yet a trigger still
    // goes out on each update.
    for (int i = 0; i < 3; ++i)
        f->Update(Frame);
    EXPECT_EQ(m_triggers.count, 3) << "every frame";
    // Without links nothing is scaled or triggered.
    F* alone = fader(false, false);
    // The earlier faders still link to the listened actor, but only the one without links is
    // updated, so any trigger counted would be its own.
    m_triggers.count = 0;
    alone->Update(Frame);
    EXPECT_EQ(m_triggers.count, 0);
}

} // namespace
} // namespace stringfadertest
