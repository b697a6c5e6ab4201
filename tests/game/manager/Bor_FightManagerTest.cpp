// The fight manager: one grant per victim per frame and none for half a
// second after, the attacker granted most often offered first, refusals
// passing the offer on, the victim's own refusal, two victims in one frame,
// and the previous frame's requests counted and removed.
#include "game/manager/Bor_FightManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/id/IdServer.h"
#include "core/id/ObjectIdServer.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorsManager.h"
#include "engine/events/IEventListener.h"
#include "game/events/Bor_CreatureEvents.h"
#include "game/events/Bor_PlayerEvents.h"
#include "game/registration/Bor_Registration.h"
#include "gameplay/services/GameplayFactoryFiller.h"

namespace fightmanagertest {
namespace {

using namespace ZOK;

// An eighth of a second: exact in binary, so the pause ends on a known frame.
constexpr f32 Frame = 0.125f;

// Every offer any attacker received, in order: "<attacker> from <victim>".
std::vector<std::string> g_offers;

struct Fighter : public IEventListener {
    Fighter(const char* name) : name(name) { actor.setUserFriendly(String8(name)); }
    // Once the events factory knows the classes.
    void listen() {
        actor.registerEvent(Bor_EventAttackGranted::GetClassCRCStatic(), this);
        actor.registerEvent(Bor_EventQueryCanBeAttacked::GetClassCRCStatic(), this);
    }
    void onEvent(Event* event) override {
        if (Bor_EventAttackGranted* grant = DynamicCast<Bor_EventAttackGranted>(event)) {
            Actor* victim = ActorRef(grant->getSender()).getActor();
            g_offers.push_back(name + " from " + (victim ? victim->getUserFriendly().cStr() : "?"));
            grant->m_accepted = accepts ? 1 : 0;
            if (accepts)
                ++granted;
        } else if (Bor_EventQueryCanBeAttacked* query = DynamicCast<Bor_EventQueryCanBeAttacked>(event)) {
            ++queried;
            if (!attackable)
                query->m_canBeAttacked = 0;
        }
    }
    ActorRef ref() const { return ActorRef(&actor); }

    std::string name;
    Actor actor;
    bool accepts = true;
    bool attackable = true;
    u32 granted = 0;
    u32 queried = 0;
};

class Bor_FightManagerTest : public ::testing::Test {
protected:
    Bor_FightManagerTest() {
        GameplayFactoryFiller::fillEventComponents(m_actors.getEventsFactory());
        registerEvents(m_actors.getEventsFactory());
        for (Fighter* f : {&m_hero, &m_a, &m_b, &m_c})
            f->listen();
        g_offers.clear();
        Bor_FightManager::create();
    }
    ~Bor_FightManagerTest() override { Bor_FightManager::destroy(); }
    Bor_FightManager& fights() { return *Bor_FightManager::instance(); }
    void request(Fighter& attacker, Fighter& victim, ObjectRef requester = ObjectRef()) {
        fights().requestAttack(attacker.ref(), victim.ref(), requester);
    }

    IdServer m_ids;
    ObjectIdServer m_objectIds;
    ActorsManager m_actors;
    Fighter m_hero{"hero"};
    Fighter m_a{"a"};
    Fighter m_b{"b"};
    Fighter m_c{"c"};
};

// Two attackers requesting every frame: the first frame's first request is
// granted at once (no record before), the other gets nothing while the
// pause runs, then the one granted before is offered first again.
TEST_F(Bor_FightManagerTest, OneGrantAtOnceThenNoneForHalfASecond) {
    int frames = 0;
    for (; frames < 20 && m_a.granted + m_b.granted < 2; ++frames) {
        request(m_a, m_hero);
        request(m_b, m_hero);
        fights().update(Frame);
    }
    ASSERT_EQ(m_a.granted, 2u) << "the one granted already leads";
    EXPECT_EQ(m_b.granted, 0u);
    // Granted on frame 0, then again once 0.5 s has run: frame 4.
    EXPECT_EQ(frames, 5);
    EXPECT_EQ(g_offers, (std::vector<std::string>{"a from hero", "a from hero"})) << "an accepted offer ends the round";
    EXPECT_EQ(fights().getGrantCount(), 2u);
}

TEST_F(Bor_FightManagerTest, TheOfferGoesByGrantsAndPassesOnRefusals) {
    struct Row {
        const char* name;
        u32 grantsOfB; // grants b had before the round
        bool aAccepts;
        bool bAccepts;
        bool heroAttackable;
        std::vector<std::string> offers;
        const char* winner; // "" for none
    };
    const Row rows[] = {
        {"neither granted before: the order of the requests", 0, true, true, true, {"a from hero"}, "a"},
        {"b granted twice leads a newcomer", 2, true, true, true, {"b from hero"}, "b"},
        {"the first refusing passes the offer on in the frame",
         0,
         false,
         true,
         true,
         {"a from hero", "b from hero"},
         "b"},
        {"both refusing: no grant", 0, false, false, true, {"a from hero", "b from hero"}, ""},
        {"a victim that cannot be attacked: no offer", 0, true, true, false, {}, ""},
    };
    for (const Row& row : rows) {
        Bor_FightManager::destroy();
        Bor_FightManager::create();
        m_a.accepts = m_b.accepts = true;
        m_hero.attackable = true;
        for (u32 g = 0; g < row.grantsOfB; ++g) {
            request(m_b, m_hero);
            for (int f = 0; f < 31; ++f)
                fights().update(Frame);
        }
        g_offers.clear();
        m_a.granted = m_b.granted = 0;
        m_a.accepts = row.aAccepts;
        m_b.accepts = row.bAccepts;
        m_hero.attackable = row.heroAttackable;
        request(m_a, m_hero);
        request(m_b, m_hero);
        fights().update(Frame);
        EXPECT_EQ(g_offers, row.offers) << row.name;
        const std::string winner = m_a.granted ? "a" : m_b.granted ? "b" : "";
        EXPECT_EQ(winner, row.winner) << row.name;
    }
}

// A victim refusing: no grant, no history, and the pause runs on, so the
// first acceptable frame grants at once.
TEST_F(Bor_FightManagerTest, AVictimsRefusalKeepsTheHistoryAndTheClockRunning) {
    m_hero.attackable = false;
    for (int f = 0; f < 40; ++f) {
        request(m_a, m_hero);
        fights().update(Frame);
    }
    const Bor_FightManager::VictimData* hero = fights().findVictim(m_hero.ref());
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->attackHistory.size(), 0u);
    EXPECT_EQ(m_a.granted, 0u);
    EXPECT_EQ(m_hero.queried, 40u);
    EXPECT_EQ(hero->lastFrameRequests.size(), 1u) << "refused requests still become the previous frame's";
    m_hero.attackable = true;
    request(m_a, m_hero);
    fights().update(Frame);
    EXPECT_EQ(m_a.granted, 1u);
    // A victim that does not resolve grants nothing either.
    ActorRef gone(ObjectRef(0x7777u));
    fights().requestAttack(m_b.ref(), gone, ObjectRef());
    for (int f = 0; f < 40; ++f)
        fights().update(Frame);
    EXPECT_EQ(m_b.granted, 0u);
}

TEST_F(Bor_FightManagerTest, TwoVictimsAreGrantedInTheSameFrameAndKeepTheirOwnHistories) {
    request(m_a, m_hero);
    request(m_b, m_c);
    request(m_a, m_c);
    fights().update(Frame);
    EXPECT_EQ(g_offers, (std::vector<std::string>{"a from hero", "b from c"}));
    ASSERT_EQ(fights().getVictims().size(), 2u);
    EXPECT_EQ(fights().getVictims()[0].victim, m_hero.ref()) << "records in creation order";
    // Over the next grants on c: b leads with its count, a never gets one.
    for (int round = 0; round < 3; ++round) {
        for (int f = 0; f < 30; ++f)
            fights().update(Frame);
        request(m_a, m_c);
        request(m_b, m_c);
        fights().update(Frame);
    }
    const Bor_FightManager::VictimData* c = fights().findVictim(m_c.ref());
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->attackHistory.size(), 1u);
    EXPECT_EQ(c->attackHistory[0].attacker, m_b.ref());
    EXPECT_EQ(c->attackHistory[0].attackCount, 4u);
    const Bor_FightManager::VictimData* hero = fights().findVictim(m_hero.ref());
    ASSERT_EQ(hero->attackHistory.size(), 1u);
    EXPECT_EQ(hero->attackHistory[0].attackCount, 1u);
}

TEST_F(Bor_FightManagerTest, ThePreviousFramesRequestsAreCountedAndRemoved) {
    const ObjectRef school(0x5C001u), other(0x5C002u);
    request(m_a, m_hero, school);
    request(m_b, m_hero, school);
    request(m_c, m_hero, school);
    request(m_a, m_hero, other);
    EXPECT_EQ(fights().getLastFrameRequestedAttackersCount(m_hero.ref(), school), 0u) << "not before the update";
    fights().update(Frame);
    EXPECT_EQ(fights().getLastFrameRequestedAttackersCount(m_hero.ref(), school), 3u);
    EXPECT_EQ(fights().getLastFrameRequestedAttackersCount(m_hero.ref(), other), 1u);
    EXPECT_EQ(fights().getLastFrameRequestedAttackersCount(m_c.ref(), school), 0u) << "no record";
    EXPECT_TRUE(fights().removeFromLastFrameRequestedAttackers(m_b.ref(), m_hero.ref()));
    EXPECT_EQ(fights().getLastFrameRequestedAttackersCount(m_hero.ref(), school), 2u);
    // The first of a's two entries goes; the later ones keep their order.
    EXPECT_TRUE(fights().removeFromLastFrameRequestedAttackers(m_a.ref(), m_hero.ref()));
    const Bor_FightManager::RequestList& last = fights().findVictim(m_hero.ref())->lastFrameRequests;
    ASSERT_EQ(last.size(), 2u);
    EXPECT_EQ(last[0].attacker, m_c.ref());
    EXPECT_EQ(last[1].requester, other);
    EXPECT_FALSE(fights().removeFromLastFrameRequestedAttackers(m_b.ref(), m_hero.ref()));
    EXPECT_FALSE(fights().removeFromLastFrameRequestedAttackers(m_a.ref(), m_c.ref())) << "no record";
    // A frame without requests empties the list, its storage kept.
    const u32 capacity = last.capacity();
    fights().update(Frame);
    EXPECT_EQ(fights().getLastFrameRequestedAttackersCount(m_hero.ref(), school), 0u);
    EXPECT_EQ(fights().findVictim(m_hero.ref())->lastFrameRequests.capacity(), capacity);
}

} // namespace
} // namespace fightmanagertest
