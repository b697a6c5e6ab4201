// The game AI component base and the fixed and simple components: their
// templates' records, the soft-collision radius, the reward, crushes,
// checkpoints, materials, EventDetach, and the simple component's states.
#include <gtest/gtest.h>

#include <string>

#include "CreatureTestSupport.h"
#include "core/archive/ArchiveMemory.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "engine/actors/ActorsManager.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/boot/CheatManager.h"
#include "engine/events/ActorEvents.h"
#include "engine/physics/PolyLineEdge.h"
#include "game/Bor_GameMaterial_Template.h"
#include "game/ai/Bor_FixedAIComponent.h"
#include "game/events/Bor_PlayerEvents.h"
#include "game/events/Bor_PlayerStateEvents.h"
#include "game/events/Bor_RewardEvents.h"
#include "game/registration/Bor_Registration.h"
#include "gameplay/events/GameplayEvents.h"

namespace {

using namespace ZOK;
using namespace creaturetest;

// Counts the stims of each kind that reach an actor.
class StimCounter : public IEventListener {
public:
    StimCounter() = default;
    // Copying is barred because the actor is given this object's address: a copy would never have
    // been registered, yet its destructor would unregister events under its own address.
    StimCounter(const StimCounter&) = delete;
    StimCounter& operator=(const StimCounter&) = delete;
    // Unregisters from the actor that listenTo stored, so that actor must still exist here. The
    // tests therefore declare the counter after creature() and let it go out of scope before the
    // next clearAll(). A counter that never listened has a null m_actor and does nothing.
    ~StimCounter() {
        if (m_actor)
            for (u32 crc : crcs())
                m_actor->unregisterEvent(crc, this);
    }
    // One list serves both registration and removal, so the two can't drift apart. A new kind of
    // stim needs its class id here as well as a branch in onEvent.
    static std::vector<u32> crcs() {
        return {PunchStim::GetClassCRCStatic(), BounceStim::GetClassCRCStatic(),
                EventHitSuccessful::GetClassCRCStatic()};
    }
    // Meant for one call per counter: a second call would overwrite m_actor, and the destructor
    // would then leave the first actor's registrations in place.
    void listenTo(Actor* a) {
        m_actor = a;
        for (u32 crc : crcs())
            a->registerEvent(crc, this);
    }
    // Zeroes the three counts and nothing else. The details of the last stim stay from before, so
    // a test reads them only after seeing that the matching count is not zero.
    void reset() { punches = bounces = successes = 0; }
    Actor* m_actor = nullptr;
    void onEvent(Event* e) override {
        if (PunchStim* p = DynamicCast<PunchStim>(e)) {
            ++punches;
            // The whole stim is copied, not its address, so its fields can still be checked once
            // the call that sent it has returned.
            last = *p;
        } else if (BounceStim* b = DynamicCast<BounceStim>(e)) {
            ++bounces;
            bounceDir = b->m_direction;
            bounceType = b->m_bounceType;
        } else if (EventHitSuccessful* s = DynamicCast<EventHitSuccessful>(e)) {
            ++successes;
            successFlag = s->getFlag();
            successSender = s->getSender();
        }
    }
    int punches = 0, bounces = 0, successes = 0;
    PunchStim last;
    Vec2d bounceDir;
    i32 bounceType = 0;
    // Starts at -1, which is neither of the two flags the tests expect (0 and 1), so an event that
    // never came can't be taken for a hit without damage.
    i32 successFlag = -1;
    ObjectRef successSender;
};

// Serialises the object on its own, without a file or the template database. The bytes are copied
// out because the archive ends with the function.
template <class T>
std::vector<u8> write(T& object) {
    ArchiveMemory archive;
    CSerializerObjectBinary s(&archive);
    object.Serialize(&s, ESerializeFlag_DataWrite);
    return std::vector<u8>(archive.getData(), archive.getData() + archive.getSize());
}

// Reads into an object the caller made and returns the failure by value, as the serializer holding
// it is local. A cause of None means the read succeeded; after a failure the object may be partly
// filled.
template <class T>
ReadFailure read(const std::vector<u8>& bytes, T& object) {
    ArchiveMemory archive(bytes.data(), u32(bytes.size()));
    CSerializerObjectBinary s(&archive);
    object.Serialize(&s, ESerializeFlag_DataRead);
    return s.getReadFailure();
}

class Bor_AIComponentTest : public CreatureFixture {
protected:
    Bor_EventSpawnRewardGlet* glets(u32 count) {
        auto* e = new Bor_EventSpawnRewardGlet();
        e->m_numRewards = count;
        return e;
    }

    // The fixed component's template: a member, for the tear-down resets the
    // component's AI through it.
    Bor_FixedAIComponent_Template m_fixedTpl;
};

TEST_F(Bor_AIComponentTest, TheTemplatesDefaultsAndRecordsRoundTrip) {
    Bor_AIComponent_Template base;
    EXPECT_EQ(base.m_reviveOnCheckpoint, 1);
    EXPECT_EQ(base.m_ignoreCheckpoint, 0);
    EXPECT_EQ(base.m_softCollisionRadius, 0.f);
    EXPECT_EQ(base.m_rewardEvent, nullptr);
    EXPECT_EQ(base.m_ignoreDamagingMaterials, 0);
    EXPECT_EQ(base.m_checkMaterialContacts, 0);

    // Every member filled, written and read back into a fresh template.
    m_creatureTpl.m_reviveOnCheckpoint = 0;
    // The values differ from the defaults checked above where a default was checked, so a member
    // that the record dropped would come back with its default and fail its comparison.
    m_creatureTpl.m_ignoreCheckpoint = 1;
    m_creatureTpl.m_softCollisionRadius = 2.5f;
    m_creatureTpl.m_rewardEvent = glets(3);
    m_creatureTpl.m_ignoreDamagingMaterials = 1;
    m_creatureTpl.m_checkMaterialContacts = 1;
    m_creatureTpl.m_allowHitDuringReceiveHit = 1;
    m_behaviorTpl->m_receiveHitData.push_back(row(new Bor_AIGround_ReceiveNormalHitAction_Template(), 1, 0, 0));
    // The row arrives with no types, so this push makes one; the read-back check for a size of 1
    // counts on that.
    m_behaviorTpl->m_receiveHitData.back().m_types.push_back(2);
    m_behaviorTpl->m_receiveHitData.back().m_level = 1;
    m_behaviorTpl->m_receiveHitData.push_back(row(new Bor_AIGround_ReceiveInAirHitAction_Template(), 1, 0, 1, 0));
    m_behaviorTpl->m_receiveHitData.push_back(row(new Bor_AIReceiveCameraEjectHitAction_Template(), 0, 1));
    m_behaviorTpl->m_rehitShape = new PhysShapeCircle(0.75f);
    m_behaviorTpl->m_reactionTime = 0.25f;
    m_behaviorTpl->m_endMarker = StringID("MRK_End");
    // The roof action is set while the wall action and the death behaviour stay null, so the one
    // record carries both present and absent objects.
    m_behaviorTpl->m_roofAction = new Bor_AIGround_ReceiveUpperHitAction_Template();
    const std::vector<u8> bytes = write(m_creatureTpl);
    Bor_SimpleAIComponent_Template back;
    ASSERT_EQ(read(bytes, back).cause, ReadFailureCause::None);
    EXPECT_EQ(back.m_reviveOnCheckpoint, 0);
    EXPECT_EQ(back.m_ignoreCheckpoint, 1);
    EXPECT_EQ(back.m_softCollisionRadius, 2.5f);
    // The cast checks that the object came back as its own class, and the assert stops the test
    // before the next line would follow a null pointer.
    ASSERT_NE(DynamicCast<Bor_EventSpawnRewardGlet>(back.m_rewardEvent), nullptr);
    EXPECT_EQ(back.m_rewardEvent->m_numRewards, 3u);
    EXPECT_EQ(back.m_ignoreDamagingMaterials, 1);
    EXPECT_EQ(back.m_checkMaterialContacts, 1);
    EXPECT_EQ(back.m_allowHitDuringReceiveHit, 1);
    ASSERT_NE(DynamicCast<IdleBehavior_Template>(back.m_defaultBehavior), nullptr);
    EXPECT_EQ(back.m_deathBehavior, nullptr);
    const Bor_AIReceiveHitBehavior_Template* rh =
        DynamicCast<Bor_AIReceiveHitBehavior_Template>(back.m_receiveHitBehavior);
    ASSERT_NE(rh, nullptr);
    ASSERT_EQ(rh->m_receiveHitData.size(), 3u);
    EXPECT_EQ(rh->m_receiveHitData[0].m_types.size(), 1u);
    EXPECT_EQ(rh->m_receiveHitData[0].m_level, 1u);
    EXPECT_EQ(rh->m_receiveHitData[1].m_onGround, 0);
    EXPECT_EQ(rh->m_receiveHitData[2].m_whenAlive, 0);
    EXPECT_NE(DynamicCast<Bor_AIReceiveCameraEjectHitAction_Template>(rh->m_receiveHitData[2].m_action), nullptr);
    ASSERT_NE(DynamicCast<PhysShapeCircle>(rh->m_rehitShape), nullptr);
    EXPECT_EQ(rh->m_reactionTime, 0.25f);
    EXPECT_EQ(rh->m_endMarker, StringID("MRK_End"));
    EXPECT_NE(DynamicCast<Bor_AIGround_ReceiveUpperHitAction_Template>(rh->m_roofAction), nullptr);
    EXPECT_EQ(rh->m_wallAction, nullptr);
    // The same bytes again: written as they were read.
    EXPECT_EQ(write(back), bytes);

    // Every cut of the record fails its read without a crash.
    for (size_t cut = 0; cut < bytes.size(); cut += 7) {
        // A fresh template for each cut keeps fields of an earlier partial read out of this one.
        // The cuts fall at 0, 7, 14, 21 and so on: the first is an empty record, and since 7 is
        // not a multiple of 4 they land on each offset within a four-byte word (0, 3, 2, 1). The
        // full length is left out by the loop's bound, as that read would succeed.
        Bor_SimpleAIComponent_Template t;
        EXPECT_NE(read(std::vector<u8>(bytes.begin(), bytes.begin() + cut), t).cause, ReadFailureCause::None)
            << "cut at " << cut;
    }
}

// A tagged member of a class the factory does not make fails the read,
// naming the class: its fields follow and cannot be read as the next field.
TEST_F(Bor_AIComponentTest, AnUnknownTaggedClassFailsTheReadNamingIt) {
    struct Case {
        const char* name;
        void (*spoil)(Bor_SimpleAIComponent_Template&);
    };
    const u32 unknown = StringID("NoSuchClass").getId();
    m_creatureTpl.m_rewardEvent = glets(1);
    m_behaviorTpl->m_receiveHitData.push_back(row(new Bor_AIGround_ReceiveNormalHitAction_Template()));
    m_behaviorTpl->m_rehitShape = new PhysShapeCircle(1.f);
    // The reward, the reaction row and the rehit shape were added first so that the class ids
    // searched for below are present in the bytes.
    const std::vector<u8> good = write(m_creatureTpl);
    // Each class word of the record, in turn, replaced by the unknown id.
    const u32 classes[] = {Bor_EventSpawnRewardGlet::GetClassCRCStatic(), IdleBehavior_Template::GetClassCRCStatic(),
                           Bor_AIReceiveHitBehavior_Template::GetClassCRCStatic(),
                           Bor_AIGround_ReceiveNormalHitAction_Template::GetClassCRCStatic(),
                           PhysShapeCircle::GetClassCRCStatic()};
    for (u32 crc : classes) {
        SCOPED_TRACE(crc);
        // Each round starts from the good bytes, so exactly one class word is spoiled at a time
        // and the failure can be tied to it.
        std::vector<u8> bytes = good;
        bool found = false;
        // Moves one byte at a time, since a class word need not start on a multiple of four.
        // Writing the bound as i + 4 <= size also avoids the unsigned wrap that size - 4 would
        // give on a short record.
        for (size_t i = 0; i + 4 <= bytes.size(); ++i) {
            // Class ids are stored with the high byte first: the bytes 12 34 56 78 make the word
            // 0x12345678. The replacement below is written in the same order, otherwise the
            // reported detail would be a byte-swapped id.
            const u32 word =
                (u32(bytes[i]) << 24) | (u32(bytes[i + 1]) << 16) | (u32(bytes[i + 2]) << 8) | bytes[i + 3];
            if (word == crc) {
                bytes[i] = u8(unknown >> 24);
                bytes[i + 1] = u8(unknown >> 16);
                bytes[i + 2] = u8(unknown >> 8);
                bytes[i + 3] = u8(unknown);
                found = true;
                break;
            }
        }
        // Without this guard an id missing from the record would leave the bytes intact, and the
        // checks below would fail for a misleading reason.
        ASSERT_TRUE(found);
        Bor_SimpleAIComponent_Template t;
        const ReadFailure failure = read(bytes, t);
        EXPECT_EQ(failure.cause, ReadFailureCause::UnknownClass);
        // The detail carries the id that could not be made, which shows that the read stopped at
        // the spoiled word and not at some later one.
        EXPECT_EQ(failure.detail, unknown);
    }
    // The invalid id leaves the member absent and reads on.
    Bor_SimpleAIComponent_Template none;
    // A template as constructed has no reward event and no hit behaviour, so its record holds the
    // invalid id in their places.
    Bor_SimpleAIComponent_Template t;
    EXPECT_EQ(read(write(none), t).cause, ReadFailureCause::None);
    EXPECT_EQ(t.m_rewardEvent, nullptr);
    EXPECT_EQ(t.m_receiveHitBehavior, nullptr);
}

TEST_F(Bor_AIComponentTest, TheSoftCollisionRadiusIsScaled) {
    struct Case {
        f32 radius, scaleY, factor, answer;
    };
    // The answer is radius * scaleY * factor: 2 * 0.5 * 1 = 1, and 2 * 2 * 0.5 = 2, where the two
    // scales cancel out. A radius of 0 stays 0 whatever the scales.
    const Case cases[] = {{2.f, 0.5f, 1.f, 1.f}, {2.f, 1.f, 1.f, 2.f}, {2.f, 2.f, 0.5f, 2.f}, {0.f, 3.f, 2.f, 0.f}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.radius * 100 + k.scaleY * 10 + k.factor);
        clearAll();
        m_creature = nullptr;
        // The template is filled before creature() builds an actor from it.
        m_creatureTpl.m_softCollisionRadius = k.radius;
        creature(Vec2d(0.f, 0.5f), false);
        // Both scales are set after the creature is made, so the answer has to reflect their
        // values at the time of the query. The x scale stays at 1, which shows that the radius
        // follows y.
        m_moverActor->setScale(Vec2d(1.f, k.scaleY));
        m_creature->setSoftCollisionScale(k.factor);
        // The component answers by writing into the event during onEvent, so the result can be
        // read straight afterwards.
        Bor_EventQueryAIData query;
        m_moverActor->onEvent(&query);
        EXPECT_FLOAT_EQ(query.m_softCollRadius, k.answer);
    }
}

TEST_F(Bor_AIComponentTest, OneRewardPerLifeOnTheFirstHitThatFindsAReceiver) {
    // Without a template event: never one.
    creature();
    // This hit goes through the overload that takes its parts one by one; the later ones pass a
    // stim. Both lead to the reward step.
    m_creature->receiveHit(ActorRef(m_hero), 0, Vec2d(1.f, 0.f), Vec3d(), 1, 0);
    EXPECT_EQ(m_game->getRewardRequestCount(), 0u);
    clearAll();
    m_creature = nullptr;

    m_creatureTpl.m_rewardEvent = glets(3);
    creature();
    ASSERT_NE(m_creature->getRewardEvent(), nullptr);
    // The component hands out its own reward event, and the count of 3 shows that it was filled
    // from the template.
    EXPECT_EQ(m_creature->getRewardEvent()->m_numRewards, 3u) << "the template's copy";
    // A crush by a shrunk enemy credits nobody: no reward yet.
    Actor* hero = m_hero;
    EventCrushed crush;
    crush.setSender(hero->getRef());
    // Size 0 is what makes the crusher a shrunk one. The crush leaves the reward unspent, so the
    // punch that follows can still claim it.
    crush.setCrusherSize(0);
    m_creature->receiveCrush(&crush);
    EXPECT_EQ(m_game->getRewardRequestCount(), 0u);
    // The first punch sends it, with the hit's direction and the actor's place.
    PunchStim p = punch(hero, 0, Vec2d(0.f, 1.f));
    // The same stim is sent twice. The first raises the request count from 0 to 1; the second
    // leaves it there although the attacker is just as valid.
    m_creature->receiveHit(&p, 1, 0);
    EXPECT_EQ(m_game->getRewardRequestCount(), 1u);
    EXPECT_EQ(m_game->lastEarner, hero->getRef());
    EXPECT_EQ(m_game->lastAxis, Vec2d(0.f, 1.f));
    EXPECT_EQ(m_game->lastPos, m_moverActor->getPos());
    EXPECT_EQ(m_creature->getLastPunchType(), 0);
    m_creature->receiveHit(&p, 1, 0);
    EXPECT_EQ(m_game->getRewardRequestCount(), 1u) << "one per life";
    // A checkpoint with revival re-arms it.
    m_creature->onCheckpointLoaded();
    // The hits above took health away; revival puts back the full 60 as well as making a new
    // reward possible.
    EXPECT_EQ(m_creature->getHealth(), 60);
    // The rehit is sent by a second actor of the hero's faction while its m_attacker names the
    // hero. With two different actors the check can tell which of them earns the reward.
    Actor* friendOfHero = other(HeroFaction, Vec2d(3.f, 0.5f));
    RehitStim rehit;
    rehit.setSender(friendOfHero->getRef());
    rehit.m_attacker = hero->getRef();
    m_creature->receiveHit(&rehit, 1, 0);
    EXPECT_EQ(m_game->getRewardRequestCount(), 2u);
    EXPECT_EQ(m_game->lastEarner, hero->getRef()) << "the rehit's recorded attacker";
}

TEST_F(Bor_AIComponentTest, CrushesAreHitsOfLevelZero) {
    struct Case {
        const char* name;
        u32 crusherFaction;
        u32 size;
        i32 health, healthAfter;
        bool credited;
    };
    // A crush that counts costs 40 health whether the size is 1 or 2: 60 - 40 = 20. Size 0 does no
    // damage and gives no credit on a living actor, yet on a dead one it is credited. The last two
    // rows are turned away because of the crusher's faction.
    const Case cases[] = {
        {"a small crusher on a living actor", HeroFaction, 0, 60, 60, false},
        {"a normal crusher", HeroFaction, 1, 60, 20, true},
        {"a big crusher", HeroFaction, 2, 60, 20, true},
        {"a small crusher on a dead actor", HeroFaction, 0, 0, 0, true},
        {"an enemy that does no damage", 2, 1, 60, 60, false},
        {"a creature of its own faction", CreatureFaction, 1, 60, 60, false},
    };
    // One creature serves all the rows, so health is set again for each, while the reward receiver
    // carries over. The order matters: the first row expects no receiver and must run before a row
    // that sets one.
    creature();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Each row makes its own crusher, so a receiver left by an earlier row can't pass for this
        // one.
        Actor* crusher = other(k.crusherFaction, Vec2d(0.f, 2.f));
        m_creature->setHealth(k.health);
        EventCrushed crush;
        crush.setSender(crusher->getRef());
        crush.setCrusherSize(k.size);
        crush.setFallVector(Vec2d(0.f, -1.f));
        // Taken before the crush because the rows with an unsuitable faction must leave the
        // receiver as it was, here the crusher of the dead-actor row.
        const ObjectRef before = m_creature->getRewardReceiver();
        m_creature->receiveCrush(&crush);
        EXPECT_EQ(m_creature->getHealth(), k.healthAfter);
        if (k.credited)
            EXPECT_EQ(m_creature->getRewardReceiver(), crusher->getRef());
        else if (k.crusherFaction == HeroFaction)
            EXPECT_FALSE(m_creature->getRewardReceiver().isValid());
        else
            EXPECT_EQ(m_creature->getRewardReceiver(), before) << "nothing happens";
    }
}

TEST_F(Bor_AIComponentTest, CheckpointsReviveOrLeaveTheDeadDisabled) {
    struct Case {
        const char* name;
        i32 revive, ignore, health;
        i32 healthAfter, enabledAfter;
    };
    // Ignoring the checkpoint wins over revival: the last row has both flags set, and the dead
    // actor keeps its 0 health and stays enabled. Without revival health is left alone, and it
    // decides whether the actor is disabled.
    const Case cases[] = {
        {"revival", 1, 0, 0, 60, 1},
        {"no revival, dead", 0, 0, 0, 0, 0},
        {"no revival, alive", 0, 0, 30, 30, 1},
        {"ignored", 1, 1, 0, 0, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        clearAll();
        m_creature = nullptr;
        m_creatureTpl.m_reviveOnCheckpoint = k.revive;
        m_creatureTpl.m_ignoreCheckpoint = k.ignore;
        creature(Vec2d(0.f, 0.5f), false);
        m_creature->setHealth(k.health);
        // The actor is enabled first, so a disabled one afterwards can only be the work of
        // onCheckpointLoaded.
        m_moverActor->enable();
        m_creature->onCheckpointLoaded();
        EXPECT_EQ(m_creature->getHealth(), k.healthAfter);
        EXPECT_EQ(m_moverActor->isEnabled(), k.enabledAfter);
    }
}

TEST_F(Bor_AIComponentTest, MaterialsPunchOrBounceTheActor) {
    struct Case {
        const char* name;
        i32 bounce;
        u32 hurt;
        i32 ignoreDamage;
        int applied, punches, bounces;
        i32 type;
        u32 faction;
    };
    // Damage comes before bouncing: a hurting edge that also bounces sends one punch, with type 4
    // and faction 3 in place of type 2 and the creature's own faction, and no bounce stim. When
    // damage is ignored, such an edge sends nothing at all, not even the bounce. The applied
    // result is 1 for a punch and 0 for a bounce alone.
    const Case cases[] = {
        {"damage", 0, 2, 0, 1, 1, 0, 2, CreatureFaction},
        {"damage with bounce", 1, 1, 0, 1, 1, 0, 4, 3},
        {"bounce alone", 1, 0, 0, 0, 0, 1, 0, 0},
        {"ignored damage", 1, 3, 1, 0, 0, 0, 0, 0},
        {"neither", 0, 0, 0, 0, 0, 0, 0, 0},
    };
    creature();
    StimCounter stims;
    stims.listenTo(m_moverActor);
    PolyLine* ground = m_lines[0];
    const PolyLineEdge* edge = &ground->getEdgeAt(0);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        stims.reset();
        // The template changes after the creature was made from it, so this row's flag takes
        // effect because the component looks at its template when it meets the material.
        m_creatureTpl.m_ignoreDamagingMaterials = k.ignoreDamage;
        Bor_GameMaterial_Template material;
        material.m_bouncingEdge = k.bounce;
        material.m_hurtLevel = k.hurt;
        EXPECT_EQ(m_creature->processMaterial(ground, edge, &material), k.applied);
        EXPECT_EQ(stims.punches, k.punches);
        EXPECT_EQ(stims.bounces, k.bounces);
        // The details are compared only when a punch came, because reset() leaves those of an
        // earlier row in place.
        if (k.punches) {
            EXPECT_EQ(stims.last.m_receiveHitType, k.type);
            EXPECT_EQ(stims.last.getFactionField(), k.faction);
            EXPECT_EQ(stims.last.getLevel(), k.hurt);
            EXPECT_EQ(stims.last.getDirection(), Vec2d(0.f, 1.f)) << "the edge's normal";
            EXPECT_EQ(stims.last.m_radial, 0);
            EXPECT_EQ(stims.last.getSender(), m_moverActor->getRef()) << "an ownerless polyline";
        }
        if (k.bounces) {
            EXPECT_EQ(stims.bounceType, 2);
            EXPECT_EQ(stims.bounceDir, Vec2d(0.f, 1.f));
        }
    }
    m_creatureTpl.m_ignoreDamagingMaterials = 0;
}

TEST_F(Bor_AIComponentTest, DetachUnsticksTheMover) {
    creature();
    // The mover has to start out stuck, or the check after the event would prove nothing.
    ASSERT_TRUE(m_mover->isStuck());
    EventDetach detach;
    m_moverActor->onEvent(&detach);
    EXPECT_FALSE(m_mover->isStuck());
}

// --- the fixed and simple components --------------------------------------------

TEST_F(Bor_AIComponentTest, AFixedComponentKeepsItsOneBehaviour) {
    Bor_FixedAIComponent_Template& tpl = m_fixedTpl;
    tpl.m_faction = CreatureFaction;
    // Just the moving actor; the AI component is added by hand on the next line, since the
    // fixture's creature() makes the simple component instead.
    mover(Vec2d(0.f, 0.5f));
    Bor_FixedAIComponent* none = zoktest::addLoadedComponent<Bor_FixedAIComponent>(*m_moverActor, tpl);
    EXPECT_EQ(none->getCurrentBehavior(), nullptr);
    none->onCheckpointLoaded();
    EXPECT_EQ(none->getCurrentBehavior(), nullptr) << "no behaviour survives checkpoints";
    // The first actor is cleared away before the shared template gets its behaviour, so the second
    // component is loaded from the changed template.
    clearAll();
    tpl.m_behavior = new IdleBehavior_Template();
    mover(Vec2d(0.f, 0.5f));
    Bor_FixedAIComponent* fixed = zoktest::addLoadedComponent<Bor_FixedAIComponent>(*m_moverActor, tpl);
    ASSERT_NE(fixed->getFixedBehavior(), nullptr);
    EXPECT_EQ(fixed->getCurrentBehavior(), fixed->getFixedBehavior());
    // Drops the current behaviour first. Otherwise it would still be the fixed one, and the check
    // below would pass even if the checkpoint did nothing.
    fixed->setNullBehavior();
    fixed->onCheckpointLoaded();
    EXPECT_EQ(fixed->getCurrentBehavior(), fixed->getFixedBehavior());
}

// The simple component's states, one step a row, from a fresh creature.
TEST_F(Bor_AIComponentTest, TheSimpleComponentsStates) {
    auto* death = new IdleBehavior_Template();
    m_creatureTpl.m_deathBehavior = death;
    // One row: a normal reaction that lasts until the reaction timer runs out
    // on the ground.
    m_behaviorTpl->m_receiveHitData.push_back(row(new Bor_AIGround_ReceiveNormalHitAction_Template()));
    enum Step { Hit, SelfHit, Finish, Death, Reset, Update };
    struct Case {
        const char* name;
        i32 allowDuring;
        i32 health;
        std::vector<Step> steps;
        const char* state; // default, reaction, death
        i32 healthAfter;
    };
    // A hit that counts costs 40 health and stops at 0: 60 becomes 20, 30 becomes 0, and 100
    // becomes 60 and then 20 when the second hit is allowed. Running out of health does not end a
    // reaction by itself; the death waits for the reaction's end or the MRK_Death marker.
    // EventReset goes back to the default behaviour without giving health back.
    const Case cases[] = {
        {"a hit starts the reaction", 0, 60, {Hit}, "reaction", 20},
        {"its end with health left returns to default", 0, 60, {Hit, Finish}, "default", 20},
        {"its end without health starts the death", 0, 30, {Hit, Finish}, "death", 0},
        {"a second hit is ignored", 0, 100, {Hit, Hit}, "reaction", 60},
        {"a second hit restarts it when allowed", 1, 100, {Hit, Hit}, "reaction", 20},
        {"its own stim is ignored", 0, 60, {SelfHit}, "default", 60},
        {"MRK_Death with health left is ignored", 0, 60, {Death}, "default", 60},
        {"MRK_Death without health dies", 0, 0, {Death}, "death", 0},
        {"MRK_Death during the reaction without health", 0, 30, {Hit, Death}, "death", 0},
        {"no health at an update dies", 0, 0, {Update}, "death", 0},
        {"a reaction is left to finish", 0, 30, {Hit, Update}, "reaction", 0},
        {"EventReset restarts the default", 0, 0, {Death, Reset}, "default", 0},
        {"no hit during the death", 0, 0, {Death, Hit}, "death", 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        clearAll();
        m_creature = nullptr;
        m_creatureTpl.m_allowHitDuringReceiveHit = k.allowDuring;
        creature();
        // Health is set directly, not through a hit, so a row that starts at 0 is still in its
        // default behaviour until a step makes the component notice.
        m_creature->setHealth(k.health);
        StimCounter heroStims;
        heroStims.listenTo(m_hero);
        for (Step s : k.steps) {
            if (s == Hit) {
                PunchStim p = punch(m_hero);
                hit(p);
            } else if (s == SelfHit) {
                PunchStim p = punch(m_moverActor);
                hit(p);
            } else if (s == Finish) {
                // Ends the reaction by calling its callback, so no frames have to be run until its
                // timer expires.
                reaction()->onActionFinished();
            } else if (s == Death) {
                AnimGameplayEvent marker;
                marker.m_name = StringID("MRK_Death");
                m_moverActor->onEvent(&marker);
            } else if (s == Reset) {
                EventReset reset;
                m_moverActor->onEvent(&reset);
            } else {
                // A single frame of 1/60 s: enough for the component to look at its health, while
                // the row that updates during a reaction expects it to be still running.
                m_creature->Update(1.f / 60.f);
            }
        }
        const AIBehavior* current = m_creature->getCurrentBehavior();
        // The state is told by comparing pointers. This test gives the creature all three
        // behaviours, so a null current one matches none of them and shows up as "none".
        const std::string state = current == m_creature->getDefaultBehavior()      ? "default"
                                  : current == m_creature->getReceiveHitBehavior() ? "reaction"
                                  : current == m_creature->getDeathBehavior()      ? "death"
                                                                                   : "none";
        EXPECT_EQ(state, k.state);
        EXPECT_EQ(m_creature->getHealth(), k.healthAfter);
    }
    m_creatureTpl.m_allowHitDuringReceiveHit = 0;
}

TEST_F(Bor_AIComponentTest, TheAttackerHearsWhetherTheHitDamaged) {
    m_behaviorTpl->m_receiveHitData.push_back(row(new Bor_AIGround_ReceiveNormalHitAction_Template()));
    CheatManager cheats;
    // The second round makes the AI ignore hits. The attacker still gets exactly one
    // EventHitSuccessful, but with flag 0 where the damaging hit gives 1.
    for (u32 cheat : {0u, 1u}) {
        SCOPED_TRACE(cheat);
        clearAll();
        m_creature = nullptr;
        cheats.m_aiIgnoresHits = cheat;
        creature();
        // Declared inside the loop so that its destructor takes it off the hero before the next
        // round's clearAll().
        StimCounter heroStims;
        heroStims.listenTo(m_hero);
        PunchStim p = punch(m_hero);
        hit(p);
        EXPECT_EQ(heroStims.successes, 1);
        EXPECT_EQ(heroStims.successFlag, cheat ? 0 : 1);
        // The event's sender is the creature that was hit, not the attacker who receives it.
        EXPECT_EQ(heroStims.successSender, m_moverActor->getRef());
    }
}

TEST_F(Bor_AIComponentTest, WithoutAReactionHitsAreIgnoredButTheDeathStillComes) {
    // The creature's template points at the same object as m_behaviorTpl. Its pointer is cleared
    // before the delete and the fixture's own just after, so that neither is left pointing at
    // freed memory.
    m_creatureTpl.m_receiveHitBehavior = nullptr;
    delete m_behaviorTpl;
    m_behaviorTpl = nullptr;
    m_creatureTpl.m_deathBehavior = new IdleBehavior_Template();
    creature();
    PunchStim p = punch(m_hero);
    hit(p);
    // Without a reaction the hit does not even take health: it stays at 60, where a counted hit
    // would have left 20.
    EXPECT_EQ(m_creature->getHealth(), 60);
    EXPECT_EQ(m_creature->getCurrentBehavior(), m_creature->getDefaultBehavior());
    // Since hits can't bring health down here, it is set to 0 by hand, and the next update starts
    // the death behaviour straight from the default one.
    m_creature->setHealth(0);
    m_creature->Update(1.f / 60.f);
    EXPECT_EQ(m_creature->getCurrentBehavior(), m_creature->getDeathBehavior());
}

} // namespace
