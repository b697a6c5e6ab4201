// The dark bird of the music score on the creature fixture's mover and AI
// registry: hidden before the first opening, an instant opening, the
// opening curve from its fly offset (bound and not), the closing curve and
// the bird hiding again, bounce triggers, a vacuum, hits and death with
// detachOnDeath 0 and 1, a dead bird and a bird being hit ignoring the
// score; its template as our writer writes it.
#include "game/enemies/Bor_DarkBirdAIComponent.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/actors/ActorBind.h"
#include "game/events/Bor_LevelObjectEvents.h"
#include "game/events/Bor_ShooterEvents.h"
#include "gameplay/events/PlayerAndTargetEvents.h"
#include "support/Bytes.h"
#include "tests/game/ai/CreatureTestSupport.h"

namespace darkbirdtest {
namespace {

using namespace ZOK;
// Drives one dark bird through the opening and closing of its score and checks its behaviour, its
// place and its tie to the score. bird() builds the actor and loads the component; open() and
// close() send the score's events; current() turns the current behaviour into a word to compare.
// The behaviours used here do nothing by themselves, so a test ends a flight or a bounce by
// calling onBehaviorFinished(). The curves the bird sends to its actor are caught by a listener. A
// last test writes the template and reads it back.
typedef Bor_DarkBirdAIComponent B;
typedef Bor_DarkBirdAIComponent_Template T;

// A behaviour known only by its name. It does nothing when activated, so the bird stays in it
// until the test reports it finished. It is made by its template, which is why CreateNewObject()
// gives null.
class NamedBehavior : public AIBehavior {
    ZOK_DECLARE_CLASS_CRC(NamedBehavior, AIBehavior)

public:
    explicit NamedBehavior(std::string n) : name(std::move(n)) {}
    IRTTIObject* CreateNewObject() const override { return nullptr; }
    void onActivate() override {}
    std::string name;
};
class NamedBehavior_Template : public TemplateAIBehavior {
    ZOK_DECLARE_CLASS_CRC(NamedBehavior_Template, TemplateAIBehavior)
    ZOK_DECLARE_CREATE_NEW(NamedBehavior_Template, MemoryId::mId_Factory)

public:
    // Reading a record makes the template without a name, so the round trip checks a slot by its
    // class and not by its name.
    NamedBehavior_Template() = default;
    explicit NamedBehavior_Template(std::string n) : name(std::move(n)) {}
    AIBehavior* createAIBehavior() const override { return new (MemoryId::mId_System) NamedBehavior(name); }
    std::string name;
};

// Keeps the curves the bird is sent.
class CurveLog : public IEventListener {
public:
    void onEvent(Event* e) override {
        if (EventSetupBezier* b = DynamicCast<EventSetupBezier>(e))
            curves.push_back(*b);
    }
    std::vector<EventSetupBezier> curves;
};

void expectNear(const Vec3d& a, const Vec3d& b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-5f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-5f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-5f) << what;
}

class DarkBirdTest : public creaturetest::CreatureFixture {
protected:
    void SetUp() override {
        CreatureFixture::SetUp();
        // Makes the named template known to the registry's behaviour factory.
        m_actors.getAIBehaviorsFactory().RegisterObject<NamedBehavior_Template>();
        m_hero->setPos(Vec3d(-60.f, 0.5f, 0.f));
        m_tpl.reset(new T());
        m_tpl->m_faction = CreatureFaction;
        m_tpl->m_health = 60;
        m_tpl->m_roamBehavior = new NamedBehavior_Template("roam");
        m_tpl->m_deathBehavior = new NamedBehavior_Template("death");
        m_tpl->m_spawnBehavior = new NamedBehavior_Template("spawn");
        Bor_AIReceiveHitBehavior_Template* hit = new Bor_AIReceiveHitBehavior_Template();
        // The hit slot holds a real behaviour with a single row for the normal hit; current()
        // therefore knows it by its pointer, not by a name.
        hit->m_receiveHitData.push_back(creaturetest::row(new Bor_AIGround_ReceiveNormalHitAction_Template()));
        m_tpl->m_receiveHitBehavior = hit;
        m_tpl->m_leaveBehavior = new NamedBehavior_Template("leave");
        m_tpl->m_bounceBehavior = new NamedBehavior_Template("bounce");
    }
    void TearDown() override {
        // The base tear-down cleans up the actors, so the pointer to the bird's component is
        // dropped first.
        m_bird = nullptr;
        CreatureFixture::TearDown();
    }
    // Call it again for a fresh bird, for instance after changing the template. It deletes the
    // previous actor, so pointers taken from the earlier bird are no longer good.
    B* bird(Vec2d at = Vec2d(10.f, 5.f), Actor* parent = nullptr) {
        // One bird at a time.
        delete m_moverActor;
        m_moverActor = nullptr;
        mover(at);
        // The initial position is the perch: an instant opening puts the bird back there, and the
        // opening curve ends there.
        m_moverActor->setWorldInitialPos(Vec3d(at.x, at.y, 0.f));
        if (parent) {
            m_moverActor->createParentBind(0, parent, ActorBind::Root, 0, 1, 0, 0);
            // The child is added by hand only while the score's list is empty, so it cannot be
            // entered twice.
            if (parent->getBindHandler().getChildren().size() == 0)
                parent->getBindHandler().addChild(m_moverActor);
        }
        // The listener goes on before the component is loaded, so that no curve can be missed.
        m_moverActor->registerEvent(EventSetupBezier::GetClassCRCStatic(), &m_curves);
        m_bird = zoktest::addLoadedComponent<B>(*m_moverActor, *m_tpl);
        m_moverActor->onBecomeActive();
        return m_bird;
    }
    std::string current() const {
        AIBehavior* b = m_bird->getCurrentBehavior();
        // A bird that is hidden has no behaviour at all, so this is an expected answer and not an
        // error.
        if (!b)
            return "none";
        if (NamedBehavior* n = DynamicCast<NamedBehavior>(b))
            return n->name;
        if (b == m_bird->getReceiveHitBehavior())
            return "receivehit";
        return "other";
    }
    void open(bool instant) {
        Bor_MusicScoreOpenEvent e;
        // The event's second value chooses the opening: 1 puts the bird on its perch at once, 0
        // sends it along the curve.
        e.m_value2 = instant ? 1 : 0;
        m_moverActor->onEvent(&e);
    }
    void close() {
        Bor_MusicScoreCloseEvent e;
        m_moverActor->onEvent(&e);
    }
    // Updates the bird's component alone, a sixtieth of a second by default; the mover is not
    // stepped from here.
    void step(f32 dt = 1.f / 60.f) { m_bird->Update(dt); }
    // True only when the bind is still there but switched off. A bird that never had a parent
    // gives false.
    bool bindFree() const {
        const ActorBind* bind = m_moverActor->getParentBind();
        return bind && bind->isRuntimeDisabled();
    }

    // Held by the fixture so that it outlives the bird, which is loaded from it by reference.
    std::unique_ptr<T> m_tpl;
    CurveLog m_curves;
    B* m_bird = nullptr;
};

TEST_F(DarkBirdTest, BeforeItsScoreOpensItHasNoBehaviourAndStaysDisabled) {
    bird();
    EXPECT_EQ(current(), "none");
    EXPECT_FALSE(m_moverActor->isEnabled());
    for (int i = 0; i < 3; ++i) {
        // Enabled again on each pass, as the bird's update disables the actor every time until the
        // score opens; the activation checked below does the same.
        m_moverActor->enable();
        step();
        EXPECT_EQ(current(), "none") << i;
        EXPECT_FALSE(m_moverActor->isEnabled()) << i;
    }
    m_moverActor->enable();
    m_bird->onBecomeActive();
    EXPECT_FALSE(m_moverActor->isEnabled());
}

TEST_F(DarkBirdTest, AnInstantOpeningPlacesItOnItsPerchWithNoFlight) {
    bird(Vec2d(10.f, 5.f));
    // Moved off the perch first, so that finding it at (10, 5) shows the opening put it back.
    m_moverActor->setPos(Vec3d(3.f, 3.f, 0.f));
    m_moverActor->enable();
    open(true);
    EXPECT_TRUE(m_bird->hasAppeared());
    EXPECT_EQ(current(), "roam");
    EXPECT_TRUE(m_bird->isAttached());
    EXPECT_EQ(m_mover->isDisabled(), 1) << "it moves with the score, not by its own physics";
    expectNear(m_moverActor->getPos(), Vec3d(10.f, 5.f, 0.f), "on the perch");
    EXPECT_TRUE(m_curves.curves.empty());
    step();
    EXPECT_EQ(current(), "roam");
}

TEST_F(DarkBirdTest, TheOpeningCurveRunsFromItsFlyOffsetToItsPerch) {
    const struct {
        const char* name;
        bool bound;
        f32 z;
    } rows[] = {
        {"unbound", false, 0.f},
        {"bound to the score: a little in front", true, 0.02f},
    };
    for (const auto& r : rows) {
        // The log is shared by the rows, and each expects exactly one curve.
        m_curves.curves.clear();
        Actor* score = r.bound ? other(CreatureFaction, Vec2d(0.f, 0.f)) : nullptr;
        bird(Vec2d(10.f, 5.f), score);
        m_moverActor->enable();
        open(false);
        EXPECT_EQ(current(), "spawn") << r.name;
        EXPECT_EQ(m_moverActor->getUpdateType(), Pickable::UpdateType_CellEnabled) << r.name;
        ASSERT_EQ(m_curves.curves.size(), 1u) << r.name;
        const EventSetupBezier& c = m_curves.curves[0];
        // With the default offset (1, 1, 1) and the perch at (10, 5, 0), the curve starts at perch
        // plus offset, (11, 6, 1). It first drops to the perch's height, (11, 5, 1), then swings
        // behind the perch, (10, 5, -1), and ends on it. A bound bird has 0.02 added to z at all
        // four points.
        expectNear(c.m_p0, Vec3d(11.f, 6.f, 1.f + r.z), r.name);
        expectNear(c.m_p1, Vec3d(11.f, 5.f, 1.f + r.z), r.name);
        expectNear(c.m_p2, Vec3d(10.f, 5.f, -1.f + r.z), r.name);
        expectNear(c.m_p3, Vec3d(10.f, 5.f, r.z), r.name);
        // Landed: it roams attached.
        m_bird->onBehaviorFinished();
        m_bird->startRoam(0);
        EXPECT_EQ(current(), "roam") << r.name;
        EXPECT_EQ(m_moverActor->getUpdateType(), Pickable::UpdateType_OnScreen) << r.name;
        if (r.bound) {
            // Once landed, the bind must be working, or the bird would not follow the score.
            EXPECT_FALSE(bindFree()) << r.name;
        }
        if (score) {
            // Takes the bird off the score before the next row's bird() deletes its actor.
            m_moverActor->unbindFromParent(1);
        }
    }
}

TEST_F(DarkBirdTest, ClosingFliesItOffAlongTheMirroredCurveAndHidesItUntilTheNextOpening) {
    bird(Vec2d(10.f, 5.f));
    m_moverActor->enable();
    open(true);
    // Away from the perch at x 10, to show that the closing curve starts from where the bird is.
    m_moverActor->setPos(Vec3d(12.f, 5.f, 0.f));
    close();
    EXPECT_EQ(current(), "leave");
    EXPECT_EQ(m_moverActor->getUpdateType(), Pickable::UpdateType_CellEnabled);
    ASSERT_EQ(m_curves.curves.size(), 1u);
    const EventSetupBezier& c = m_curves.curves[0];
    // The offset (1, 1, 1) is now added to the current place (12, 5, 0), so the end is (13, 6, 1).
    // The second point goes back by the offset's z to -1, and the third lies under the end at the
    // starting height.
    expectNear(c.m_p0, Vec3d(12.f, 5.f, 0.f), "from where it is");
    expectNear(c.m_p1, Vec3d(12.f, 5.f, -1.f), "back first");
    expectNear(c.m_p2, Vec3d(13.f, 5.f, 1.f), "then below the end");
    expectNear(c.m_p3, Vec3d(13.f, 6.f, 1.f), "to the offset");
    // A bounce trigger while it leaves is ignored.
    Bor_EventTriggerBounce bounce;
    m_moverActor->onEvent(&bounce);
    EXPECT_EQ(current(), "leave");
    m_bird->onBehaviorFinished();
    EXPECT_EQ(current(), "none");
    // Only the end of the leave behaviour hides the bird. It then counts as not having appeared,
    // which lets the next opening start over with the spawn.
    EXPECT_FALSE(m_bird->hasAppeared());
    EXPECT_FALSE(m_moverActor->isEnabled());
    EXPECT_EQ(m_moverActor->getUpdateType(), Pickable::UpdateType_OnScreen);
    // It comes back with the next opening.
    m_moverActor->enable();
    open(false);
    EXPECT_EQ(current(), "spawn");
    EXPECT_TRUE(m_bird->hasAppeared());
}

TEST_F(DarkBirdTest, ABounceTriggerPlaysItsBounceThenItRoamsAgain) {
    bird();
    m_moverActor->enable();
    open(true);
    Bor_EventTriggerBounce bounce;
    m_moverActor->onEvent(&bounce);
    EXPECT_EQ(current(), "bounce");
    m_bird->onBehaviorFinished();
    EXPECT_EQ(current(), "roam");
}

TEST_F(DarkBirdTest, AHitOrItsDeathTearsItOffTheScoreAsItsTemplateSays) {
    const struct {
        const char* name;
        i32 detachOnDeath;
        bool freeAfterHit;
    } rows[] = {
        {"the first hit frees it", 0, true},
        {"only its death frees it", 1, false},
    };
    for (const auto& r : rows) {
        // Set before bird(), so that the row's bird is loaded with it.
        m_tpl->m_detachOnDeath = r.detachOnDeath;
        Actor* score = other(CreatureFaction, Vec2d(0.f, 0.f));
        bird(Vec2d(10.f, 5.f), score);
        m_moverActor->enable();
        open(true);
        ASSERT_TRUE(m_bird->isAttached()) << r.name;
        PunchStim p;
        p.setSender(m_hero->getRef());
        // Starts the reaction directly instead of sending the punch, so the test does not depend
        // on how a hit is accepted.
        m_bird->startReceiveHit(&p);
        // Being freed shows in three places that must agree: the attached flag, the bind switched
        // off and the mover switched on again. With the flag at 1, a hit changes none of them and
        // the death does it all.
        EXPECT_EQ(!m_bird->isAttached(), r.freeAfterHit) << r.name;
        EXPECT_EQ(bindFree(), r.freeAfterHit) << r.name;
        EXPECT_EQ(m_mover->isDisabled(), r.freeAfterHit ? 0 : 1) << r.name;
        // The score closing while it is hit changes nothing.
        close();
        EXPECT_EQ(current(), "receivehit") << r.name;
        m_bird->startDeath();
        EXPECT_FALSE(m_bird->isAttached()) << r.name;
        EXPECT_TRUE(bindFree()) << r.name;
        close();
        EXPECT_EQ(current(), "death") << r.name;
        // The bind is only switched off by then, not removed, so it is undone here before the next
        // row.
        m_moverActor->unbindFromParent(1);
    }
}

TEST_F(DarkBirdTest, AVacuumFreesItAndADeadBirdIgnoresTheScore) {
    bird();
    m_moverActor->enable();
    open(true);
    Bor_EventHasBeenVacuumed vacuum;
    m_moverActor->onEvent(&vacuum);
    EXPECT_FALSE(m_bird->isAttached());
    EXPECT_EQ(m_mover->isDisabled(), 0);
    // Dead: the next opening does nothing.
    bird();
    // Health goes to zero before the opening, since the point is that the score cannot bring a
    // dead bird back.
    m_bird->setHealth(0);
    m_moverActor->enable();
    open(true);
    EXPECT_FALSE(m_bird->hasAppeared());
    EXPECT_EQ(current(), "none");
}

TEST_F(DarkBirdTest, ItStaysUprightAndOnItsPerch) {
    // Ground within its snap distance below the perch.
    line({Vec2d(0.f, 1.f), Vec2d(20.f, 1.f)});
    bird(Vec2d(10.f, 5.f));
    m_moverActor->enable();
    open(true);
    m_moverActor->setAngle(0.7f);
    step();
    EXPECT_EQ(m_moverActor->getAngle(), 0.f);
    step();
    EXPECT_EQ(m_moverActor->getPos().y, 5.f) << "no snap onto the ground below";
}

TEST_F(DarkBirdTest, ItsTemplateRoundTripsAfterTheGroundEnemysFieldsAndACutRecordFails) {
    T t;
    // Both the offset and the flag are given values of their own, so that a field left unread
    // would show.
    t.m_flyOffset = Vec3d(2.f, 3.f, -1.f);
    t.m_detachOnDeath = 1;
    t.m_leaveBehavior = new NamedBehavior_Template("leave");
    const testsupport::Bytes bytes = testsupport::writeRecord(t);
    T back;
    const testsupport::ReadResult r = testsupport::readRecord(back, bytes);
    ASSERT_FALSE(r.failed);
    // Nothing may be left over: the reader has to use every byte the writer made.
    EXPECT_EQ(r.left, 0u);
    expectNear(back.m_flyOffset, Vec3d(2.f, 3.f, -1.f), "offset");
    EXPECT_EQ(back.m_detachOnDeath, 1);
    EXPECT_NE(DynamicCast<NamedBehavior_Template>(back.m_leaveBehavior), nullptr);
    EXPECT_EQ(back.m_bounceBehavior, nullptr);
    // Its own fields close the record: the offset's twelve bytes, the flag,
    // the leave slot's class and the empty bounce slot.
    const T d;
    // The curve tests above rely on this default offset, as they never set one.
    expectNear(d.m_flyOffset, Vec3d(1.f, 1.f, 1.f), "default offset");
    // An empty slot is written as four bytes of FF, and the bounce slot is the last thing in the
    // record.
    EXPECT_EQ(testsupport::be32At(bytes, bytes.size() - 4), 0xFFFFFFFFu);
    // Each length tried is shorter than the record, from nothing upward. Steps of 7 (0, 7, 14, 21)
    // cut at every position within a four-byte value, and none of these reads may succeed.
    for (size_t cut = 0; cut < bytes.size(); cut += 7) {
        T part;
        EXPECT_TRUE(testsupport::readRecord(part, bytes.data(), cut).failed) << cut;
    }
}

} // namespace
} // namespace darkbirdtest
