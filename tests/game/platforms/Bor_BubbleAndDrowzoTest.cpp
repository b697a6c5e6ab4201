// Bubbles, their spawner and the Drowzo: normal and strong growth at the
// maker and the release update, a maker that disappears, one bubble per
// trigger; the Drowzo's bounce point and offset (flipped and not), the
// geyser kind's bounce direction, its squash by a standing player (the
// geyser open while squashed) and by the type-6 punch, other punches, and
// the bubble kind's bubbles per squash and per interval.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/events/ActorEvents.h"
#include "engine/events/FriezeEvents.h"
#include "engine/events/IEventListener.h"
#include "game/ai/Bor_AIBubbleDeathBehavior.h"
#include "game/events/Bor_GameplayStims.h"
#include "game/events/Bor_PlayerEvents.h"
#include "game/platforms/Bor_BubbleAiComponent.h"
#include "game/platforms/Bor_BubbleSpawnerComponent.h"
#include "game/platforms/Bor_DrowzoAiComponent.h"
#include "game/procedural/Bor_GeyserPlatformAIComponent.h"
#include "gameplay/ai/FactionManager.h"
#include "support/ComponentLoading.h"
#include "tests/game/platforms/RideTestSupport.h"

namespace drowzotest {

using namespace ZOK;
// At this step a normal bubble gains 0.1 of scale per update and a strong one 0.5, and the update
// counts expected below are worked out from it.
constexpr f32 Dt = 0.1f;

// What a player is asked and told: its size answer, the bounces it gets.
class PlayerLog final : public IEventListener {
public:
    // Questions and orders arrive through the same call. The size query is answered by writing
    // into the event itself, so the sender reads the answer back once the call returns; both kinds
    // of bounce are only recorded, in the order they come.
    void onEvent(Event* e) override {
        if (auto* q = DynamicCast<Bor_EventQueryAIData>(e))
            q->m_sizeReduced = reduced;
        else if (auto* b = DynamicCast<Bor_EventBounceToLayer>(e))
            layerBounces.push_back(b->m_offset);
        else if (auto* s = DynamicCast<BounceStim>(e))
            stims.push_back(s->m_direction);
    }
    // Zero is full size. It has to be set before the update in which the creature asks, as the
    // answer is given on the spot.
    i32 reduced = 0;
    // Offsets carried by the bubble kind's bounces. A test clears the list before a case when it
    // wants to count that case alone.
    std::vector<Vec2d> layerBounces;
    // Directions of the geyser kind's bounces, kept apart from the layer bounces so that a test
    // sees which kind was sent.
    std::vector<Vec2d> stims;
};

// Owns every bubble of a test, whichever spawner or Drowzo asked for it: their overridden
// makeBubble calls newBubble here. Bubbles are therefore real loaded components, and a test can
// still reach them by index or through their maker.
class DrowzoBubbleFixture : public ridetest::RideFixture {
public:
    // A bubble actor at pos, as the spawner's prototype makes it.
    Actor* newBubble(const Vec3d& pos) {
        // The vector holds pointers, so an Actor* handed out earlier stays valid when the vector
        // grows. A bubble lives until TearDown, even after its maker has been replaced.
        m_bubbles.push_back(std::make_unique<Actor>());
        Actor* a = m_bubbles.back().get();
        // Placed before the component is loaded, so whatever the load reads from the actor is
        // already final.
        a->setPos(pos);
        zoktest::addLoadedComponent<Bor_BubbleAiComponent>(*a, m_bubbleTpl);
        return a;
    }

protected:
    void SetUp() override {
        RideFixture::SetUp();
        // Must be in the template before the first newBubble, since the phase, lifetime and float
        // force that the tests read belong to the behavior made from it.
        m_bubbleTpl.m_deathBehavior = new Bor_AIBubbleDeathBehavior_Template();
    }
    void TearDown() override {
        // All actors go before the base fixture is torn down and while m_bubbleTpl and m_log,
        // which are plain members, still exist. Actors that a test did not make are null here, and
        // resetting them does nothing.
        m_bubbles.clear();
        m_spawnerActor.reset();
        m_drowzoActor.reset();
        m_player.reset();
        // Asked first because the spawner tests and the plain bubble tests run through this same
        // TearDown without ever declaring a Drowzo.
        if (Spawner::exists())
            Spawner::terminate(); // made by the Drowzo's declaration
        RideFixture::TearDown();
    }
    static Bor_BubbleAiComponent* ai(Actor* a) { return a->GetComponent<Bor_BubbleAiComponent>(); }

    // Shared by all bubbles of a test, so a change to it would concern each of them.
    Bor_BubbleAiComponent_Template m_bubbleTpl;
    std::vector<std::unique_ptr<Actor>> m_bubbles;
    std::unique_ptr<Actor> m_spawnerActor, m_drowzoActor, m_player;
    PlayerLog m_log;
};

// Growth is rate times step until the full scale is reached: 10 updates of 1 x 0.1 give 1, and 4
// updates of 5 x 0.1 give 2. The update that reaches it also releases the bubble, clears its maker
// and moves the behavior from held to floating.
TEST_F(DrowzoBubbleFixture, ABubbleGrowsAtItsMakerAndIsLetGoFullGrown) {
    struct Case {
        const char* name;
        i32 strong;
        int updatesToRelease;
        f32 fullScale;
    } cases[] = {{"normal: 1 per second up to 1", 0, 10, 1.f}, {"strong: 5 per second up to 2", 1, 4, 2.f}};
    for (const Case& c : cases) {
        Actor maker;
        maker.setPos(Vec3d(3.f, 2.f, 0.f));
        Actor* bubble = newBubble(Vec3d(0.f, 0.f, 0.f));
        Bor_BubbleAiComponent* b = ai(bubble);
        ASSERT_NE(b->getDeathBehavior(), nullptr) << c.name;
        EXPECT_EQ(b->getDeathBehavior()->getPhase(), Bor_AIBubbleDeathBehavior::Phase_Held) << c.name;
        // The bubble was made at the origin, so finding it at x 3 after an update shows that it
        // took its maker's place.
        b->setMaker(&maker);
        b->setStrong(c.strong);
        // The component passes the lifetime on to its death behavior, which is where it is read
        // back.
        b->setLifetime(7.f);
        EXPECT_EQ(b->getDeathBehavior()->getLifeTime(), 7.f) << c.name;
        int n = 0;
        // The limit of 50 ends the loop if the bubble is never released; the count check below
        // then fails instead of the test hanging.
        while (!b->isReleased() && n < 50) {
            b->Update(Dt);
            ++n;
            EXPECT_FLOAT_EQ(bubble->getPos().x, 3.f) << c.name << ": held at the maker (no animation: its origin)";
        }
        EXPECT_EQ(n, c.updatesToRelease) << c.name;
        EXPECT_FLOAT_EQ(b->getScale(), c.fullScale) << c.name;
        EXPECT_FALSE(b->getMaker().isValid()) << c.name;
        EXPECT_EQ(b->getDeathBehavior()->getPhase(), Bor_AIBubbleDeathBehavior::Phase_Float) << c.name;
        // Let go, it no longer follows its maker.
        maker.setPos(Vec3d(9.f, 9.f, 0.f));
        b->Update(Dt);
        EXPECT_FLOAT_EQ(bubble->getPos().x, 3.f) << c.name;
    }
}

// The maker lives only in the inner block. After it, the bubble holds a reference to a destroyed
// actor, which must neither be followed nor count as a release.
TEST_F(DrowzoBubbleFixture, ABubbleWhoseMakerIsGoneStopsGrowingAndIsNotLetGo) {
    Actor* bubble = newBubble(Vec3d());
    Bor_BubbleAiComponent* b = ai(bubble);
    {
        Actor maker;
        b->setMaker(&maker);
        b->Update(Dt);
    }
    // Taken after the maker is gone. The 20 updates that follow make 2 seconds, twice what a
    // normal bubble needs to grow full, so an unchanged scale means that growth has stopped and is
    // not merely slow.
    const f32 scale = b->getScale();
    for (int i = 0; i < 20; ++i)
        b->Update(Dt);
    EXPECT_EQ(b->getScale(), scale);
    EXPECT_FALSE(b->isReleased());
    EXPECT_EQ(b->getDeathBehavior()->getPhase(), Bor_AIBubbleDeathBehavior::Phase_Held);
}

// A spawner whose bubbles the test makes.
class TestSpawner : public Bor_BubbleSpawnerComponent {
public:
    // Replaces only the making of the actor; setting the maker, lifetime and float force on the
    // new bubble stays with the spawner's own code. The fixture pointer is used unchecked, so it
    // must be set before the first trigger.
    Actor* makeBubble(const Vec3d& pos) override { return m_fixture->newBubble(pos); }
    DrowzoBubbleFixture* m_fixture = nullptr;
};

// Counts activations, not changes of state: 1, 0, 1, 1, 0 gives three bubbles, the third without
// an untrigger before it.
TEST_F(DrowzoBubbleFixture, EachTriggerSpawnsOneBubbleAndUntriggersNone) {
    Bor_BubbleSpawnerComponent_Template tpl;
    m_spawnerActor = std::make_unique<Actor>();
    m_spawnerActor->setPos(Vec3d(5.f, 1.f, 0.f));
    TestSpawner* spawner = new TestSpawner();
    spawner->m_fixture = this;
    // The instance values and the template are set before the component joins its actor and is
    // told it is loaded, so it is complete by then.
    spawner->m_lifetime = 4.f;
    spawner->m_floatForce = 0.25f;
    spawner->setTemplate(&tpl);
    m_spawnerActor->addComponent(spawner);
    spawner->onActorLoaded(Pickable::HotReloadType(0));
    const int activations[] = {1, 0, 1, 1, 0};
    for (int on : activations) {
        EventTrigger trigger;
        trigger.m_activated = on;
        m_spawnerActor->onEvent(&trigger);
    }
    ASSERT_EQ(m_bubbles.size(), 3u);
    EXPECT_EQ(spawner->getSpawned(), 3u);
    Bor_BubbleAiComponent* b = ai(m_bubbles[0].get());
    EXPECT_EQ(b->getMaker().getActor(), m_spawnerActor.get());
    EXPECT_EQ(b->getDeathBehavior()->getLifeTime(), 4.f);
    EXPECT_EQ(b->getDeathBehavior()->getFloatForceX(), 0.25f);
    // It follows the spawner while it grows.
    m_spawnerActor->setPos(Vec3d(6.f, 1.f, 0.f));
    // The spawner was at x 5 when it made this bubble. Reaching 6 shows that the maker's position
    // is read at each update while growing, not kept from the spawn.
    b->Update(Dt);
    EXPECT_FLOAT_EQ(m_bubbles[0]->getPos().x, 6.f);
}

// A Drowzo whose bubbles the test makes.
class TestDrowzo : public Bor_DrowzoAiComponent {
public:
    // Gives null when no fixture is set, unlike the test spawner above.
    Actor* makeBubble(const Vec3d& pos) override { return m_fixture ? m_fixture->newBubble(pos) : nullptr; }
    DrowzoBubbleFixture* m_fixture = nullptr;
};

// Adds a player whose events go to m_log and an actor for the creature at x 10, away from the
// origin so that a world position and an offset from the creature cannot be confused. A test fills
// m_tpl first and then calls drowzo().
class DrowzoTest : public DrowzoBubbleFixture {
protected:
    void SetUp() override {
        DrowzoBubbleFixture::SetUp();
        m_player = std::make_unique<Actor>();
        makePlayer(*m_player);
        m_player->registerEvent(Bor_EventQueryAIData::GetClassCRCStatic(), &m_log);
        m_player->registerEvent(Bor_EventBounceToLayer::GetClassCRCStatic(), &m_log);
        m_player->registerEvent(BounceStim::GetClassCRCStatic(), &m_log);
        m_drowzoActor = std::make_unique<Actor>();
        m_drowzoActor->setPos(Vec3d(10.f, 0.f, 0.f));
    }
    // The Drowzo of the kind: with a bubble path, with a geyser, or plain.
    TestDrowzo& drowzo(Bor_DrowzoAiComponent::Kind kind) {
        // The kind is never set directly: it follows from the template's path or from a geyser
        // component on the same actor. The path stays in m_tpl for later calls in the same test.
        if (kind == Bor_DrowzoAiComponent::Kind_Bubble)
            m_tpl.m_bubblePath = Path("actor/bubble.act");
        if (kind == Bor_DrowzoAiComponent::Kind_Geyser) {
            m_geyser = new Bor_GeyserPlatformAIComponent();
            // Added before the Drowzo is loaded, so that it is already on the actor when the
            // Drowzo's load runs.
            m_drowzoActor->addComponent(m_geyser);
        }
        TestDrowzo* d = new TestDrowzo();
        d->m_fixture = this;
        d->setTemplate(&m_tpl);
        m_drowzoActor->addComponent(d);
        d->onActorLoaded(Pickable::HotReloadType(0));
        return *d;
    }
    // Tells the creature that the player has stepped on (1) or off (0). The squash itself comes
    // with the next Update.
    void stand(int on) {
        EventStickOnPolyline e;
        e.setActor(m_player->getRef());
        e.setStuck(on);
        m_drowzoActor->onEvent(&e);
    }
    Bor_DrowzoAiComponent_Template m_tpl;
    Bor_GeyserPlatformAIComponent* m_geyser = nullptr;
};

// The point lies 5 beside and 5 above the creature in its own frame. From (10, 0) that is (15, 5);
// mirrored, x becomes 10 - 5 = 5; a quarter turn takes (5, 5) to (-5, 5), which lands on (5, 5) as
// well.
TEST_F(DrowzoTest, TheBubbleKindsBouncePointIsBesideItMirroredWhenFlippedAndTurned) {
    TestDrowzo& d = drowzo(Bor_DrowzoAiComponent::Kind_Bubble);
    struct Case {
        const char* name;
        i32 flipped;
        f32 angle;
        Vec2d want;
    } cases[] = {
        {"facing right", 0, 0.f, Vec2d(15.f, 5.f)},
        {"flipped", 1, 0.f, Vec2d(5.f, 5.f)},
        {"turned a quarter", 0, 1.5707964f, Vec2d(5.f, 5.f)},
    };
    for (const Case& c : cases) {
        // Flip and angle are both written in every case, so nothing carries over from the case
        // before.
        m_drowzoActor->setFlipped(c.flipped);
        m_drowzoActor->setAngle(c.angle);
        const Vec2d p = d.getBouncePos_bubble();
        EXPECT_NEAR(p.x, c.want.x, 1e-4f) << c.name;
        EXPECT_NEAR(p.y, c.want.y, 1e-4f) << c.name;
        m_log.layerBounces.clear();
        d.sendBounce(ActorRef(m_player.get()));
        ASSERT_EQ(m_log.layerBounces.size(), 1u) << c.name;
        EXPECT_NEAR(m_log.layerBounces[0].x, c.want.x - 10.f, 1e-4f) << c.name << ": the offset from the creature";
        EXPECT_NEAR(m_log.layerBounces[0].y, c.want.y, 1e-4f) << c.name;
    }
}

TEST_F(DrowzoTest, TheGeyserKindOpensWhileSquashedAndBouncesAtItsAngle) {
    m_tpl.m_bounceStanders = 1;
    m_tpl.m_squashTime = 0.5f;
    TestDrowzo& d = drowzo(Bor_DrowzoAiComponent::Kind_Geyser);
    EXPECT_EQ(d.getKind(), Bor_DrowzoAiComponent::Kind_Geyser);
    EXPECT_EQ(m_geyser->getState(), 0) << "closed at idle";
    stand(1);
    // This one update both squashes the creature and opens the geyser.
    d.Update(Dt);
    EXPECT_EQ(d.getState(), Bor_DrowzoAiComponent::State_Squashed);
    EXPECT_EQ(m_geyser->getState(), 1);
    d.Update(Dt);
    ASSERT_EQ(m_log.stims.size(), 1u) << "a stander bounced on the squashed update";
    // The direction is a unit vector at 1.3963 radians, about (0.174, 0.985): almost straight up,
    // leaning to positive x.
    EXPECT_NEAR(m_log.stims[0].x, std::cos(1.3963f), 1e-4f);
    EXPECT_NEAR(m_log.stims[0].y, std::sin(1.3963f), 1e-4f);
    stand(0);
    // Counted from the player's leaving, the two steps end at 0.3 and 0.6 seconds, on either side
    // of the squash time of 0.5.
    d.Update(0.3f);
    EXPECT_EQ(d.getState(), Bor_DrowzoAiComponent::State_Squashed) << "within the squash time";
    d.Update(0.3f);
    EXPECT_EQ(d.getState(), Bor_DrowzoAiComponent::State_Idle);
    EXPECT_EQ(m_geyser->getState(), 0) << "closed on release";
}

// A reduced player needs the field to squash at all. The bubble is strong only when the field is
// set and the player is full size, so setting the field also changes what a full-size player gets.
TEST_F(DrowzoTest, AReducedPlayerSquashesOnlyWithTheSmallPlayersFieldAndNotStrongly) {
    struct Case {
        const char* name;
        i32 smallSquash, reduced;
        i32 squashed, strong;
    } cases[] = {
        {"full size", 0, 0, 1, 0},
        {"reduced, field clear", 0, 1, 0, 0},
        {"reduced, field set", 1, 1, 1, 0},
        {"full size, field set", 1, 0, 1, 1},
    };
    for (const Case& c : cases) {
        // A fresh actor per case, so that no squash, count or last bubble is left over from the
        // case before.
        m_drowzoActor = std::make_unique<Actor>();
        m_tpl.m_smallPlayersSquash = c.smallSquash;
        m_log.reduced = c.reduced;
        TestDrowzo& d = drowzo(Bor_DrowzoAiComponent::Kind_Bubble);
        stand(1);
        d.Update(Dt);
        // The table's 0 and 1 are compared with the state itself, and below with the bubble count,
        // so they rely on State_Idle being 0 and State_Squashed being 1.
        EXPECT_EQ(d.getState(), c.squashed) << c.name;
        EXPECT_EQ(d.getBubblesSpawned(), u32(c.squashed)) << c.name << ": one bubble at the squash";
        if (c.squashed) {
            Bor_BubbleAiComponent* b = ai(d.getLastBubble().getActor());
            ASSERT_NE(b, nullptr) << c.name;
            EXPECT_EQ(b->isStrong(), c.strong) << c.name;
            EXPECT_EQ(b->getMaker().getActor(), m_drowzoActor.get()) << c.name;
        }
        stand(0);
    }
}

TEST_F(DrowzoTest, ABubbleEveryIntervalWhileOccupiedAndAPunchOfType6Resquashes) {
    m_tpl.m_bubbleInterval = 1.f;
    TestDrowzo& d = drowzo(Bor_DrowzoAiComponent::Kind_Bubble);
    stand(1);
    // 25 updates make 2.5 seconds: one bubble at the squash and one after each full second, with
    // the next not yet due. Only the creature is updated, so its bubbles never grow and the last
    // one is still held when the punches come.
    for (int i = 0; i < 25; ++i)
        d.Update(Dt);
    EXPECT_EQ(d.getBubblesSpawned(), 3u) << "one at the squash, then one per second";
    stand(0);
    // The punch: type 6 from an enemy of its faction makes the bubble strong.
    Vector<FactionRelationContainer, MemoryId::mId_Vector> rows(10);
    for (FactionRelationContainer& r : rows)
        r.m_relations.resize(10, 0);
    // Only factions 0 and 9 are made hostile. The Drowzo is given no faction here, so a punch from
    // 9 is an enemy's while one from 3 finds relation 0.
    rows[0].m_relations[9] = Interaction_Enemy;
    FactionManager::instance()->setRelations(rows);
    Actor* last = d.getLastBubble().getActor();
    ASSERT_NE(last, nullptr);
    struct Case {
        const char* name;
        i32 type;
        u32 faction;
        i32 strong;
    } cases[] = {{"another punch type", 2, 9, 0}, {"a friend's punch", 6, 3, 0}, {"an enemy's type-6 punch", 6, 9, 1}};
    // All cases look at the same bubble, so the one that makes it strong has to come last.
    for (const Case& c : cases) {
        PunchStim punch;
        punch.setSender(m_player->getRef());
        punch.setFaction(c.faction);
        punch.m_receiveHitType = c.type;
        m_log.layerBounces.clear();
        m_drowzoActor->onEvent(&punch);
        EXPECT_EQ(ai(last)->isStrong(), c.strong) << c.name << ": the bubble it still holds";
        EXPECT_EQ(m_log.layerBounces.size(), size_t(c.strong)) << c.name << ": the puncher is bounced";
    }
    // Let go, the bubble is forgotten: the next re-squash makes a new one.
    ai(last)->release();
    // Read with no Update of the Drowzo in between: the release alone is enough to drop the
    // bubble.
    EXPECT_FALSE(d.getLastBubble().isValid());
}

} // namespace drowzotest
