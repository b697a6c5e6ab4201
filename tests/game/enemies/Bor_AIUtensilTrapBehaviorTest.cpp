// The utensil trap over frames: its sticking point with and without the
// anchor, the line test against the players' phantoms (a dead one, a live
// one, the first update skipped), the flight to just short of the point,
// the strike releasing the held-back spawns, the stuck state and its
// health, a trap loaded as fired, a negative flight length, the ray length
// at a zero scale, the credit of a struck actor's reward; its template
// (no name) as our writer writes it and by hand.
#include "game/enemies/Bor_AIUtensilTrapBehavior.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/object/ObjectFactory.h"
#include "engine/physics/PhysPhantom.h"
#include "engine/physics/PhysShapes.h"
#include "game/ai/Bor_AIComponent.h"
#include "game/enemies/Bor_EnemyIds.h"
#include "game/manager/Bor_Player.h"
#include "game/platforms/Bor_SubAnchorComponent.h"
#include "game/registration/Bor_Registration.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/events/GameplayStims.h"
#include "support/Bytes.h"
#include "tests/game/enemies/FixedCreatureTestSupport.h"

namespace utensiltest {
namespace {

using namespace ZOK;
typedef Bor_AIUtensilTrapBehavior U;
typedef Bor_AIUtensilTrapBehavior_Template T;

// Counts the spawn releases its actor receives.
class ReleaseCounter : public ActorComponent {
    // Needs no update or draw. It counts through the event registration made when its actor loads,
    // so it must already be on the actor when the trap gets its resources ready, or the release of
    // a trap loaded as fired would go uncounted.
    ZOK_DECLARE_CLASS_CRC(ReleaseCounter, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(ReleaseCounter, MemoryId::mId_ConfigTemplate)

public:
    bool needsUpdate() const override { return false; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void onActorLoaded(Pickable::HotReloadType) override {
        m_actor->registerEvent(EventUndelaySpawn::GetClassCRCStatic(), this);
    }
    void onEvent(Event* event) override {
        // The cast lets through the release event and leaves the count alone for anything else the
        // actor forwards.
        if (DynamicCast<EventUndelaySpawn>(event))
            ++releases;
    }
    int releases = 0;
};

// Builds a template with an action in each of the five slots, so every state the tests reach has
// one to play. With the defaults and an anchor 6 ahead, the flight is 6 - 0.5 = 5.5 long and
// covers 10 units a second.
T* trap(f32 margin = 0.5f, f32 speed = 10.f) {
    T* t = new T();
    t->m_stickMargin = margin;
    t->m_flightSpeed = speed;
    t->m_armed = fixedtest::anim();
    t->m_trigger = fixedtest::anim();
    t->m_flight = fixedtest::anim();
    t->m_strike = fixedtest::anim();
    t->m_stuck = fixedtest::anim();
    return t;
}

class UtensilTest : public fixedtest::FixedFixture {
protected:
    void SetUp() override {
        FixedFixture::SetUp();
        // The sub-anchor access, installed with the components' tables.
        ObjectFactory components;
        // The factory is a local that dies with SetUp. The call is made for what the registration
        // installs besides it, without which the trap could not look up its anchor.
        registerActorComponentsFactory_Misc(components);
        // The trap fires at a player whose slot is active, whose current actor owns the phantom
        // and who has hit points left. A test that wants a dead player lowers the hit points
        // afterwards.
        m_game->getPlayer(0)->setCurrentActor(m_hero->getRef());
        m_game->getPlayer(0)->setActive(1);
        hero()->m_hitPoints = 3;
        m_anchorTpl.getAnchors().clear();
    }
    void TearDown() override {
        // The phantom leaves the world before it is freed, and both happen before the base fixture
        // is torn down, while the world and the hero it refers to still exist.
        if (m_phantom) {
            m_world.removePhantom(m_phantom);
            m_world.deallocPhantom(m_phantom);
            m_phantom = nullptr;
        }
        FixedFixture::TearDown();
    }
    Bor_Player* hero() const { return static_cast<Bor_Player*>(m_game->getPlayer(0)); }
    // The trap at `at` facing right (left when flipped); its anchor, when
    // given, at that offset from its placed position; health as loaded.
    U* make(T* t, Vec3d at, const Vec3d* anchor, bool withAnchors = true, bool flipped = false, i32 health = -1) {
        // The counter and the anchors are collected first because the actor is built with all its
        // components at once. Facing and health are then set before onResourceReady, which is
        // where the trap picks its starting state.
        std::vector<ActorComponent*> more;
        m_counter = new ReleaseCounter();
        more.push_back(m_counter);
        if (anchor) {
            Bor_SubAnchor_Template a;
            a.m_name = StringID(EnemyIds::UtensilStickPosAnchor);
            a.m_offset = *anchor;
            // The anchor is added to the fixture's shared template, so a test that calls make in a
            // loop has to clear the list first or the earlier rows' anchors stay in it.
            m_anchorTpl.getAnchors().push_back(a);
        }
        if (withAnchors) {
            ActorComponent* c = m_anchorTpl.createComponent();
            c->setTemplate(&m_anchorTpl);
            more.push_back(c);
        }
        fixedtest::Parts parts;
        parts.light = false;
        m_u = thing<U>(t, parts, at, more);
        if (flipped)
            m_thing->setFlipped(1);
        // The default of -1 keeps the health the template gave. A health of 0 is the mark of a
        // trap that has already fired.
        if (health >= 0)
            m_fixed->setHealth(health);
        m_fixed->onResourceReady();
        return m_u;
    }
    // A phantom of the actors' group on the hero at `at`.
    void heroAt(Vec2d at) {
        m_hero->setPos(Vec3d(at.x, at.y, 0.f));
        // The old phantom is replaced rather than moved, so there is at most one on the hero
        // however often a test repositions him.
        if (m_phantom) {
            m_world.removePhantom(m_phantom);
            m_world.deallocPhantom(m_phantom);
        }
        PhysPhantomInitCommonInfo info;
        info.m_pos = at;
        info.m_angle = 0.f;
        // The owner ties a hit on the phantom back to the hero: it is this reference the trap is
        // expected to report as its triggering player.
        info.m_owner = m_hero->getRef();
        info.m_shape = &m_circle;
        info.m_group = CollisionGroup_Actor;
        m_phantom = m_world.allocPhantom(info);
        // The bounds are computed before the insertion, and the world is stepped once after it, so
        // the trap's next line test finds the phantom at its new place.
        m_phantom->updateAABB();
        m_world.insertPhantom(m_phantom, 0.f);
        m_world.update(1.f / 60.f);
    }

    Bor_SubAnchorComponent_Template m_anchorTpl;
    // The phantom is given this circle's address, so the circle has to outlive it. Its radius
    // decides the rows of the line test: at x 3 it spans 2.6 to 3.4, on a line from 0 to 6, while
    // at x 8 it begins at 7.6, past the end.
    PhysShapeCircle m_circle{0.4f};
    PhysPhantom* m_phantom = nullptr;
    ReleaseCounter* m_counter = nullptr;
    U* m_u = nullptr;
};

TEST_F(UtensilTest, TheStickingPointIsTheAnchorOrTheWorldOrigin) {
    const Vec3d offset(6.f, 0.f, 0.f);
    const struct {
        const char* name;
        const Vec3d* anchor;
        bool component;
        Vec3d stick;
    } rows[] = {
        {"the anchor from the placed position", &offset, true, Vec3d(16.f, 2.f, 0.f)},
        {"no anchor of that name", nullptr, true, Vec3d(0.f, 0.f, 0.f)},
        {"no sub-anchor component at all", nullptr, false, Vec3d(0.f, 0.f, 0.f)},
    };
    for (const auto& r : rows) {
        m_anchorTpl.getAnchors().clear();
        U* u = make(trap(), Vec3d(10.f, 2.f, 0.f), r.anchor, r.component);
        ASSERT_NE(u, nullptr) << r.name;
        EXPECT_EQ(u->getState(), U::Armed) << r.name;
        const Vec3d stick = u->getStickPos();
        EXPECT_FLOAT_EQ(stick.x, r.stick.x) << r.name;
        EXPECT_FLOAT_EQ(stick.y, r.stick.y) << r.name;
        frames(1);
        // The distance runs from the placed position (10, 2): 6 with the anchor, and the square
        // root of 104, about 10.2, when the point falls back to the origin.
        const f32 expected = std::sqrt((r.stick.x - 10.f) * (r.stick.x - 10.f) + (r.stick.y - 2.f) * (r.stick.y - 2.f));
        EXPECT_FLOAT_EQ(u->getStickDistance(), expected) << r.name;
    }
}

TEST_F(UtensilTest, OnlyALivePlayerOnTheLineTriggersItAndNeverInTheFirstUpdate) {
    const Vec3d offset(6.f, 0.f, 0.f);
    const struct {
        const char* name;
        Vec2d hero;
        i32 hitPoints;
        bool flipped;
        bool fires;
    } rows[] = {
        {"a live player on the line", Vec2d(3.f, 0.f), 3, false, true},
        {"a dead player on the line", Vec2d(3.f, 0.f), 0, false, false},
        {"a live player off the line", Vec2d(3.f, 3.f), 3, false, false},
        {"a live player beyond the sticking point", Vec2d(8.f, 0.f), 3, false, false},
        {"facing away: the line points away from him", Vec2d(3.f, 0.f), 3, true, false},
    };
    for (const auto& r : rows) {
        m_anchorTpl.getAnchors().clear();
        // Set for each row, since the dead player's 0 would otherwise carry over into the rows
        // after it.
        hero()->m_hitPoints = r.hitPoints;
        heroAt(r.hero);
        U* u = make(trap(), Vec3d(0.f, 0.f, 0.f), &offset, true, r.flipped);
        frames(1);
        EXPECT_EQ(u->getState(), U::Armed) << r.name << ": the first update tests nothing";
        frames(1);
        EXPECT_EQ(u->getState(), r.fires ? U::Triggered : U::Armed) << r.name;
        if (r.fires) {
            EXPECT_EQ(u->getTriggeringPlayer(), m_hero->getRef()) << r.name;
            // Once set off, the trap is updated by its cell instead of by being on screen. The
            // stuck state puts it back to on-screen updating.
            EXPECT_EQ(m_thing->getUpdateType(), Pickable::UpdateType_CellEnabled) << r.name;
        }
    }
}

TEST_F(UtensilTest, ItFliesAlongItsFacingStrikesShortOfThePointReleasingTheSpawnsAndStaysStuck) {
    const Vec3d offset(6.f, 0.f, 0.f);
    heroAt(Vec2d(3.f, 0.f));
    // Margin 0.5, speed 10: the flight ends past 5.5 from its start.
    U* u = make(trap(0.5f, 10.f), Vec3d(0.f, 0.f, 0.f), &offset);
    // Two frames are the least that can set it off: the first tests nothing, the second finds the
    // hero.
    frames(2);
    ASSERT_EQ(u->getState(), U::Triggered);
    frames(5);
    EXPECT_EQ(u->getState(), U::Triggered) << "until its trigger action ends";
    EXPECT_EQ(m_thing->getPos().x, 0.f);
    // The tests end an action by hand. Time alone does not move the trap out of its trigger or
    // strike state, as the frames run just before show.
    u->onActionFinished();
    EXPECT_EQ(u->getState(), U::Flying);
    // One frame of 0.1 seconds at speed 10 is one unit, so the position can be read off the number
    // of frames.
    frames(1, 0.1f);
    EXPECT_FLOAT_EQ(m_thing->getPos().x, 1.f);
    EXPECT_EQ(u->getState(), U::Flying);
    frames(4, 0.1f);
    EXPECT_FLOAT_EQ(m_thing->getPos().x, 5.f);
    EXPECT_EQ(u->getState(), U::Flying);
    EXPECT_EQ(m_counter->releases, 0);
    // The sixth step would reach 6, past the flight's 5.5. The trap is set back to 5.5 exactly, so
    // where it sticks does not depend on the frame length.
    frames(1, 0.1f);
    EXPECT_EQ(u->getState(), U::Striking);
    EXPECT_EQ(m_counter->releases, 1);
    EXPECT_FLOAT_EQ(m_thing->getPos().x, 5.5f) << "placed at the strike position";
    frames(10);
    EXPECT_EQ(u->getState(), U::Striking) << "until its strike action ends";
    u->onActionFinished();
    EXPECT_EQ(u->getState(), U::Stuck);
    // Health 0 is what records the firing. The next test loads a trap with that value and gets it
    // stuck from the start.
    EXPECT_EQ(m_fixed->getHealth(), 0);
    EXPECT_FLOAT_EQ(m_thing->getPos().x, 5.5f);
    EXPECT_EQ(m_thing->getUpdateType(), Pickable::UpdateType_OnScreen);
    // For good: nothing else changes it.
    u->onActionFinished();
    heroAt(Vec2d(5.f, 0.f));
    frames(30);
    EXPECT_EQ(u->getState(), U::Stuck);
    EXPECT_EQ(m_counter->releases, 1);
}

TEST_F(UtensilTest, ATrapLoadedAsFiredStartsStuckAndReleasesItsSpawnsAtOnce) {
    const Vec3d offset(0.f, -4.f, 0.f);
    // The anchor puts the point at (2, 6 - 4) = (2, 2). The margin of 1 is taken along the facing
    // and not along the line to the point, which gives (1, 2).
    U* u = make(trap(1.f), Vec3d(2.f, 6.f, 0.f), &offset, true, false, 0);
    EXPECT_EQ(u->getState(), U::Stuck);
    EXPECT_EQ(m_counter->releases, 1);
    // Facing right, its strike position is the point pulled back along x.
    EXPECT_FLOAT_EQ(m_thing->getPos().x, 1.f);
    EXPECT_FLOAT_EQ(m_thing->getPos().y, 2.f);
    // The hero stands between the placed position and the point, where an armed trap would have
    // its line, to show that a stuck one no longer tests it.
    heroAt(Vec2d(2.f, 4.f));
    frames(5);
    EXPECT_EQ(u->getState(), U::Stuck);
}

TEST_F(UtensilTest, AMarginBeyondTheSticksDistanceEndsTheFlightAtItsFirstUpdate) {
    const Vec3d offset(2.f, 0.f, 0.f);
    heroAt(Vec2d(1.f, 0.f));
    // The flight length is 2 - 3 = -1, so the first step, however small (0.5 / 60 here), is
    // already past it. The strike position is then one unit behind the start.
    U* u = make(trap(3.f, 0.5f), Vec3d(0.f, 0.f, 0.f), &offset);
    frames(2);
    ASSERT_EQ(u->getState(), U::Triggered);
    u->onActionFinished();
    frames(1);
    EXPECT_EQ(u->getState(), U::Striking);
    EXPECT_FLOAT_EQ(m_thing->getPos().x, -1.f);
}

TEST_F(UtensilTest, TheRayLengthIsTheStickDistanceOverTheScaleAndNothingAtAZeroScale) {
    const Vec3d offset(6.f, 0.f, 0.f);
    const struct {
        const char* name;
        f32 scaleX;
        f32 length;
    } rows[] = {
        {"unit scale", 1.f, 6.f},
        {"double scale", 2.f, 3.f},
        {"zero scale", 0.f, 0.f},
        {"a scale below the guard", 1e-7f, 0.f},
    };
    for (const auto& r : rows) {
        m_anchorTpl.getAnchors().clear();
        U* u = make(trap(), Vec3d(0.f, 0.f, 0.f), &offset);
        // The scale is changed after the load and before the first update, so the length checked
        // is one worked out from the current scale: 6 / 2 = 3 in the second row.
        m_thing->setScale(Vec2d(r.scaleX, 1.f));
        frames(1);
        EXPECT_FLOAT_EQ(u->getRayLength(), r.length) << r.name;
        // Dividing by the zero scale would give infinity. The 1e-7 row would stay finite but come
        // out at about 60 million, which is why the guard covers tiny scales as well.
        EXPECT_TRUE(std::isfinite(u->getRayLength())) << r.name;
    }
}

TEST_F(UtensilTest, AStruckActorsRewardGoesToTheTriggeringPlayerWhenAsked) {
    for (i32 credit = 0; credit < 2; ++credit) {
        m_anchorTpl.getAnchors().clear();
        const Vec3d offset(6.f, 0.f, 0.f);
        heroAt(Vec2d(3.f, 0.f));
        T* t = trap();
        t->m_creditTriggeringPlayer = credit;
        make(t, Vec3d(0.f, 0.f, 0.f), &offset);
        // The trap has to be triggered before the notification, or there would be no player to
        // credit.
        frames(2);
        ASSERT_EQ(m_u->getTriggeringPlayer(), m_hero->getRef());
        Bor_AIComponent_Template victimTpl;
        Actor victim;
        Bor_AIComponent* mind = zoktest::addLoadedComponent<Bor_AIComponent>(victim, victimTpl);
        EventStimNotify notify;
        // The sender of the notification is the struck actor, so it is the victim's own AI
        // component that receives the reward's new owner. With the credit flag at 0 that component
        // must not name the hero.
        notify.setSender(victim.getRef());
        m_thing->onEvent(&notify);
        EXPECT_EQ(mind->getRewardReceiver() == m_hero->getRef(), credit == 1) << credit;
    }
}

TEST(Bor_AIUtensilTrapTemplateTest, ItHasNoNameItsFirstFieldIsItsMargin) {
    const T d;
    EXPECT_EQ(d.m_stickMargin, 0.f);
    EXPECT_EQ(d.m_flightSpeed, 1.f);
    EXPECT_EQ(d.m_creditTriggeringPlayer, 0);
    testsupport::Bytes b;
    // Eight big-endian words: the margin, the speed, one word for each of the five action slots,
    // and the credit flag.
    testsupport::putBEF32(b, 0.25f);
    testsupport::putBEF32(b, 12.f);
    for (int i = 0; i < 5; ++i)
        testsupport::putBE32(b, 0xFFFFFFFFu);
    testsupport::putBE32(b, 1u);
    T read;
    const testsupport::ReadResult r = testsupport::readRecord(read, b);
    ASSERT_FALSE(r.failed);
    EXPECT_EQ(r.left, 0u);
    EXPECT_FALSE(read.getName().isValid()) << "the name stays invalid";
    EXPECT_EQ(read.m_stickMargin, 0.25f);
    EXPECT_EQ(read.m_flightSpeed, 12.f);
    EXPECT_EQ(read.m_creditTriggeringPlayer, 1);
    // Our writer writes no name either.
    T filled;
    filled.m_stickMargin = 0.25f;
    filled.m_flightSpeed = 12.f;
    filled.m_creditTriggeringPlayer = 1;
    // Its action slots are left empty, so the equality also shows that the writer puts 0xFFFFFFFF
    // for an empty slot.
    EXPECT_EQ(testsupport::writeRecord(filled), b);
}

TEST(Bor_AIUtensilTrapTemplateTest, ARecordWrittenWithANameFailsItsReadInsteadOfMisaligning) {
    // A name in front shifts every field by four bytes: the margin reads the
    // name's bits, the speed the margin's, and the first slot's class the
    // speed's bits, which no factory knows: the read fails there.
    testsupport::Bytes b;
    testsupport::putBE32(b, StringID("utensil").getId());
    testsupport::putBEF32(b, 0.25f);
    testsupport::putBEF32(b, 12.f);
    for (int i = 0; i < 5; ++i)
        testsupport::putBE32(b, 0xFFFFFFFFu);
    testsupport::putBE32(b, 1u);
    T read;
    const ReadFailure failure = testsupport::readFailureOf(read, b);
    // The cause is checked and not just the failure. This record is four bytes longer than a good
    // one, so the read does not stop for lack of data but at the first slot, where the bits of
    // 12.0 stand as a class.
    EXPECT_EQ(failure.cause, ReadFailureCause::UnknownClass);
}

} // namespace
} // namespace utensiltest
