// The game's stims: the reaction a punch asks for, pooled stims starting
// from their defaults again, and a punch swept by the stims manager
// reaching a phantom with its fields. Their identity, defaults and records
// are rows of the vocabulary's table (Bor_GameplayEventsTest.cpp).
#include "game/events/Bor_GameplayStims.h"

#include <gtest/gtest.h>

#include <memory>

#include "game/registration/Bor_Registration.h"
#include "tests/gameplay/events/StimsSupport.h"

namespace bor_gameplaystimstest {

using namespace ZOK;

// The stims world of the gameplay tests, its event factory holding the
// game's classes too.
class Bor_GameStimsTest : public stimstest::StimsFixture {
protected:
    // Runs once the base fixture is built, so m_actors already exists. It adds the game's classes
    // to the factory the fixture uses, so that requests for PunchStim, BounceStim and RehitStim
    // below can be met.
    Bor_GameStimsTest() { registerEvents(m_actors.getEventsFactory()); }

    // An actor whose current scale is `scale` times its initial one.
    Actor* scaled(f32 scale) {
        // With an initial scale of 1 the ratio of current to initial scale is the argument itself:
        // 0.5 gives a shrunk sender, 1 a normal one and 2 a grown one.
        Actor* a = actor();
        a->setWorldInitialScale(Vec2d(1.f, 1.f));
        a->setScale(Vec2d(scale, scale));
        return a;
    }
};

// The value is used as an index into the senders array of the test below, so both must keep the
// same order. None is an empty reference; Gone is one that was filled but whose actor has been
// destroyed.
enum class Sender { None, Shrunk, Normal, Grown, Gone };

// One punch and the id of the reaction it must choose. The id is written as a raw number, so a
// change to the named constants would show up here.
struct ActionRow {
    const char* name;
    i32 receiveHitType;
    Sender sender;
    Vec2d direction;
    u32 level;
    u32 action;
};

TEST_F(Bor_GameStimsTest, ThePunchChoosesTheReactionByTypeSenderSizeAndLevel) {
    // The rows are ordered by what decides first. Type 9 wins over sender and level. Next comes a
    // shrunk sender, where only the direction counts: x = 0 with y = 1 is up, while x = 0.001
    // already takes the other reaction. The remaining senders go by level: 0, 1, and one reaction
    // shared by 2 and 5. A missing or destroyed sender is handled like a normal one.
    const ActionRow rows[] = {
        {"type 9 from a shrunk sender", 9, Sender::Shrunk, Vec2d(0.f, 1.f), 1, 0x5278EB1Cu},
        {"type 9 from nobody", 9, Sender::None, Vec2d(1.f, 0.f), 5, 0x5278EB1Cu},
        {"shrunk sender, straight up", 0, Sender::Shrunk, Vec2d(0.f, 1.f), 1, 0xC45C7EAFu},
        {"shrunk sender, sideways", 0, Sender::Shrunk, Vec2d(1.f, 0.f), 1, 0x6287B62Bu},
        {"shrunk sender, nearly up", 6, Sender::Shrunk, Vec2d(0.001f, 1.f), 0, 0x6287B62Bu},
        {"shrunk sender, no direction", 2, Sender::Shrunk, Vec2d(0.f, 0.f), 0, 0x6287B62Bu},
        {"normal sender, level 0", 0, Sender::Normal, Vec2d(0.f, 1.f), 0, 0x5866E4B7u},
        {"normal sender, level 1", 1, Sender::Normal, Vec2d(0.f, 1.f), 1, 0xF02ACAAFu},
        {"grown sender, level 2", 0, Sender::Grown, Vec2d(0.f, 1.f), 2, 0xD4C1A6FBu},
        {"a sender gone, level 5", 0, Sender::Gone, Vec2d(0.f, 1.f), 5, 0xD4C1A6FBu},
        {"a sender gone, level 0", 0, Sender::Gone, Vec2d(0.f, 1.f), 0, 0x5866E4B7u},
        {"no sender, level 1", 0, Sender::None, Vec2d(0.f, 1.f), 1, 0xF02ACAAFu},
    };
    ObjectRef gone;
    {
        // The actor lives only inside this scope; its destruction leaves the reference filled but
        // pointing at nothing.
        std::unique_ptr<Actor> old(new Actor());
        gone = old->getRef();
    }
    // The Gone rows mean something only if the reference no longer resolves; otherwise they would
    // test a living sender.
    ASSERT_EQ(gone.getObject(), nullptr);
    // In the order of Sender.
    const ObjectRef senders[] = {ObjectRef(), scaled(0.5f)->getRef(), scaled(1.f)->getRef(), scaled(2.f)->getRef(),
                                 gone};
    for (const ActionRow& row : rows) {
        SCOPED_TRACE(row.name);
        const ObjectRef sender = senders[int(row.sender)];
        // A repeated hit chooses as the punch does.
        PunchStim punch;
        RehitStim rehit;
        // RehitStim derives from PunchStim, so both go through the same setters and must give the
        // same id for a row.
        for (PunchStim* p : {&punch, static_cast<PunchStim*>(&rehit)}) {
            p->m_receiveHitType = row.receiveHitType;
            p->setLevel(row.level);
            p->setDirection(row.direction);
            p->setSender(sender);
            // The call goes through the engine's base class, so it checks that the punch's
            // override is reached. The plain HitStim at the end of the test shows what the base
            // answers by itself.
            const HitStim& hit = *p;
            EXPECT_EQ(hit.getActionFromHit().getId(), row.action);
        }
    }
    EXPECT_FALSE(HitStim().getActionFromHit().isValid()) << "the engine's hit asks for none";
}

// A recycled stim is built anew: nothing of its last use survives.
TEST_F(Bor_GameStimsTest, PooledStimsStartFromTheirDefaultsOnEachRequest) {
    const PhysShapeCircle probe(0.5f);
    PunchStim* punch = m_stims.requestStim<PunchStim>(&probe);
    ASSERT_NE(punch, nullptr);
    // The values set from here on differ from the defaults checked after recycling, so a field
    // that kept its old value would be noticed. The hit factor's default is 1, not 0, hence the
    // 0.5.
    punch->setLevel(2);
    punch->setFaction(3);
    punch->m_receiveHitType = 6;
    punch->m_radial = 1;
    punch->m_hitValue = 4;
    punch->m_hitFactor = 0.5f;
    BounceStim* bounce = m_stims.requestStim<BounceStim>(&probe);
    ASSERT_NE(bounce, nullptr);
    bounce->m_bounceType = 1;
    bounce->m_forceFactor = 3.f;
    RehitStim* rehit = m_stims.requestStim<RehitStim>(&probe);
    ASSERT_NE(rehit, nullptr);
    rehit->m_attacker = ObjectRef(5u);
    // The list's type is spelled out because the three pointers have different types and nothing
    // could be deduced from them.
    for (EventStim* stim : std::initializer_list<EventStim*>{punch, bounce, rehit})
        m_stims.sendStim(stim); // no sender: swept against nothing, then recycled
    m_stims.update(0.f);
    // The count is kept by exact class: the recycled RehitStim is also a PunchStim but does not
    // raise it to 2.
    EXPECT_EQ(m_stims.getRecycledCount(PunchStim::GetClassCRCStatic()), 1u);

    PunchStim* again = m_stims.requestStim<PunchStim>(&probe);
    // Getting the same address back proves that the pool was used. With a newly allocated stim the
    // default checks below would pass without testing the reset.
    EXPECT_EQ(again, punch) << "the recycled one";
    EXPECT_EQ(again->getLevel(), 0u);
    EXPECT_EQ(again->getFactionField(), HitStim::NoFaction);
    EXPECT_EQ(again->m_receiveHitType, 0);
    EXPECT_EQ(again->m_radial, 0);
    EXPECT_EQ(again->m_hitValue, 0);
    EXPECT_EQ(again->m_hitFactor, 1.f);
    // The shape belongs to the request and not to the defaults, so it must be present again after
    // the reset.
    EXPECT_NE(again->getShape(), nullptr);
    BounceStim* bounceAgain = m_stims.requestStim<BounceStim>(&probe);
    EXPECT_EQ(bounceAgain, bounce);
    EXPECT_EQ(bounceAgain->m_bounceType, 2);
    EXPECT_EQ(bounceAgain->m_forceFactor, 1.f);
    RehitStim* rehitAgain = m_stims.requestStim<RehitStim>(&probe);
    EXPECT_EQ(rehitAgain, rehit);
    EXPECT_FALSE(rehitAgain->m_attacker.isValid());
    for (EventStim* stim : std::initializer_list<EventStim*>{again, bounceAgain, rehitAgain})
        m_stims.sendStim(stim);
    m_stims.update(0.f);
}

// What the victim sees of a punch the manager swept.
struct SeenPunch {
    // The fields are copied out during delivery, because a sent stim goes back to the pool in the
    // manager's update and its pointer says nothing reliable afterwards.
    u32 classCRC = 0;
    u32 level = 0;
    i32 receiveHitType = 0;
    f32 hitParam = 0.f;
    i32 radial = 0;
    f32 hitFactor = 0.f;
    u32 action = 0;
};

TEST_F(Bor_GameStimsTest, ASweptPunchReachesThePhantomWithItsFieldsAndItsSendersReaction) {
    Actor* shrunk = scaled(0.5f);
    Actor* normal = scaled(1.f);
    Actor* victim = actor();
    // 5 lies between the 3 and the 7 given to both sweeps below, and both punches are expected to
    // reach the victim.
    phantom(victim->getRef(), 5.f);
    std::vector<SeenPunch> seen;
    recorderOf(victim).m_onStim = [&seen](EventStim* stim) {
        PunchStim* punch = DynamicCast<PunchStim>(stim);
        // A RehitStim passes this cast too. A failed assertion leaves only the lambda, not the
        // test; the size check after the update then catches the missing entry.
        ASSERT_NE(punch, nullptr);
        seen.push_back({stim->GetObjectClassCRC(), punch->getLevel(), punch->m_receiveHitType, punch->m_hitParam,
                        punch->m_radial, punch->m_hitFactor, punch->getActionFromHit().getId()});
    };
    PunchStim* fromShrunk = sweep<PunchStim>(shrunk, 3.f, 7.f);
    ASSERT_NE(fromShrunk, nullptr);
    // Setting fields after the sweep still works because delivery waits for the manager's update.
    fromShrunk->setLevel(1);
    fromShrunk->setDirection(Vec2d(0.f, 1.f));
    fromShrunk->m_receiveHitType = 6;
    fromShrunk->m_hitParam = 0.25f;
    fromShrunk->m_radial = 1;
    fromShrunk->m_hitFactor = 2.f;
    RehitStim* fromNormal = sweep<RehitStim>(normal, 3.f, 7.f);
    ASSERT_NE(fromNormal, nullptr);
    fromNormal->setLevel(1);
    m_stims.update(0.f);

    // This must stop the test when it fails, since the lines below index both entries.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].classCRC, PunchStim::GetClassCRCStatic());
    EXPECT_EQ(seen[0].level, 1u);
    EXPECT_EQ(seen[0].receiveHitType, 6);
    EXPECT_EQ(seen[0].hitParam, 0.25f);
    EXPECT_EQ(seen[0].radial, 1);
    EXPECT_EQ(seen[0].hitFactor, 2.f);
    // Scale 0.5 and direction (0, 1) lead to the upward reaction; type 6 does not change that, as
    // only 9 takes precedence.
    EXPECT_EQ(seen[0].action, PunchStim::Action_SmallSenderUp);
    EXPECT_EQ(seen[1].classCRC, RehitStim::GetClassCRCStatic());
    // Scale 1 at level 1 takes the reaction by level, so the two senders get different answers
    // from one update.
    EXPECT_EQ(seen[1].action, PunchStim::Action_Level1);
    // Each sender hears of its delivery.
    EXPECT_EQ(notifies().size(), 2u);
}

} // namespace bor_gameplaystimstest
