// The shooter actor parameters: the cooked template (polymorphic fields and
// the events kept only for their classes), the gauge and its thresholds by
// distance, the drain, the shake, the exchange with the vacuum's owner
// (accepted, swallowed with reward and hit, ejected), the counter case and
// the dead actor's refusals.
#include "game/shooter/Bor_ShooterActorParameterComponent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/math/MathConstants.h"
#include "core/math/Seeder.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "engine/display/SoundComponent.h"
#include "game/events/Bor_GameplayStims.h"
#include "game/events/Bor_RewardEvents.h"
#include "gameplay/fx/FXControllerComponent.h"
#include "support/Bytes.h"
#include "support/FxControllerFakes.h"
#include "tests/game/shooter/ShooterTestSupport.h"

namespace shooterparamtest {
namespace {

using namespace ZOK;

// The vacuum's owner: answers every request with its accept flag and
// keeps the punches that reach it.
class OwnerStub : public IEventListener {
public:
    // Registers for both events and remembers the actor, so that the destructor can undo it.
    void listenTo(Actor* a) {
        m_actor = a;
        a->registerEvent(Bor_EventShooterVacuumed::GetClassCRCStatic(), this);
        a->registerEvent(PunchStim::GetClassCRCStatic(), this);
    }
    ~OwnerStub() {
        // A stub that has not listened to anyone has no actor, as is the case for the temporaries
        // assigned over m_stub.
        if (m_actor) {
            m_actor->unregisterEvent(Bor_EventShooterVacuumed::GetClassCRCStatic(), this);
            m_actor->unregisterEvent(PunchStim::GetClassCRCStatic(), this);
        }
    }
    void onEvent(Event* e) override {
        if (Bor_EventShooterVacuumed* v = DynamicCast<Bor_EventShooterVacuumed>(e)) {
            ++requests;
            // The answer travels in the event itself: the component that sent the request reads
            // m_value after onEvent returns.
            v->m_value = accept;
        } else if (PunchStim* p = DynamicCast<PunchStim>(e)) {
            ++punches;
            lastType = p->m_receiveHitType;
            lastSender = p->getSender();
        }
    }
    Actor* m_actor = nullptr;
    // Accepts by default; a test that wants the request without the capture sets this to 0.
    i32 accept = 1;
    int requests = 0, punches = 0;
    i32 lastType = -1;
    ObjectRef lastSender;
};

class ShooterParamTest : public shootertest::VacuumFixture {
protected:
    void SetUp() override {
        VacuumFixture::SetUp();
        // Ten factions: the counter case's 9 is the owners' (faction 0)
        // enemy.
        Vector<FactionRelationContainer, MemoryId::mId_Vector> rows(10);
        // Fills a complete ten by ten table with 0, no relation, before the two entries that
        // matter are set.
        for (u32 a = 0; a < 10; ++a)
            for (u32 b = 0; b < 10; ++b)
                rows[a].m_relations.push_back(0);
        const u32 foe = Interaction_Target | Interaction_Enemy | Interaction_Damage;
        // The table is read by row and column, so the enmity is entered in both directions, 0 to 9
        // and 9 to 0.
        rows[0].m_relations[9] = foe;
        rows[9].m_relations[0] = foe;
        m_factions.setRelations(rows);
        // Stands at the origin, so for an actor placed on the x axis its x is also its distance
        // from the vacuum.
        m_vacuumOwner = other(HeroFaction, Vec2d(0.f, 0.f));
        m_stub.listenTo(m_vacuumOwner);
    }
    void TearDown() override {
        // The stub forgets its actor before the base fixture takes the actors down. Its destructor
        // runs after that, and would otherwise unregister from an actor that no longer exists.
        m_stub = OwnerStub();
        VacuumFixture::TearDown();
    }
    // A stim of the owner's vacuum of that length and strength.
    void stim(Actor* a, f32 length = 10.f, f32 strength = 1.f) {
        VacuumStim s;
        s.setSender(m_vacuumOwner->getRef());
        s.m_outlineLength = length;
        s.m_strength = strength;
        a->onEvent(&s);
    }
    Bor_ShooterActorParameterComponent* param(Actor* a) const {
        return a->GetComponent<Bor_ShooterActorParameterComponent>();
    }
    Bor_ShooterActorParameterComponent_Template& paramTpl(size_t i) { return *m_paramTpls[i]; }

    Actor* m_vacuumOwner = nullptr;
    OwnerStub m_stub;
    FXControllerComponent_Template m_fxTpl;
    fxtest::RecordingFxServices m_fxRec;
};

// Strength 1, near 0.5, far 0.8, length 10: the request comes once the
// gauge reaches 0.5 + 0.3 * min(1, d / 10), in steps of 1/16 s.
TEST_F(ShooterParamTest, TheGaugeNeedsMoreTheFartherTheActorIs) {
    const struct Row {
        const char* name;
        f32 distance;
        // The threshold divided by the step of 0.0625 and rounded up: 0.5 gives 8, 0.65 gives 10.4
        // and so 11, 0.8 gives 12.8 and so 13. Beyond the stim's length the distance ratio is
        // capped at 1, which keeps 30 units at 13 as well.
        int frames; // the step at which the request goes
    } rows[] = {
        {"at the mouth: 0.5 s", 0.f, 8},
        {"half way: 0.65 s", 5.f, 11},
        {"at the far end: 0.8 s", 10.f, 13},
        {"beyond the far end: still 0.8 s", 30.f, 13},
    };
    for (const Row& r : rows) {
        m_stub = OwnerStub();
        m_stub.listenTo(m_vacuumOwner);
        // The owner refuses, so the row sees when the request is sent and also that a refusal
        // leaves the actor free.
        m_stub.accept = 0;
        Actor* a = vacuumable(Vec2d(r.distance, 0.f));
        int frame = 0;
        // Stops at the first request. The limit of 40 frames, well above the largest expected 13,
        // turns a request that never comes into a failed comparison and not an endless loop.
        while (m_stub.requests == 0 && frame < 40) {
            ++frame;
            stim(a);
            param(a)->updateVacuumGauge(0.0625f);
        }
        EXPECT_EQ(frame, r.frames) << r.name;
        EXPECT_FALSE(param(a)->isVacuumed()) << r.name << ": refused by the owner";
        clearVacuum();
    }
}

TEST_F(ShooterParamTest, TheGaugeDrainsAtOnePerSecondWithoutAStim) {
    Actor* a = vacuumable(Vec2d(3.f, 0.f));
    param(a)->setVacuumGauge(0.5f);
    // No stim came before this update, so the gauge falls by the elapsed time: 0.5 - 0.25 = 0.25.
    param(a)->updateVacuumGauge(0.25f);
    EXPECT_FLOAT_EQ(param(a)->getVacuumGauge(), 0.25f);
    // Would give 0.25 - 1 = -0.75; the gauge stops at 0 instead of going negative.
    param(a)->updateVacuumGauge(1.f);
    EXPECT_EQ(param(a)->getVacuumGauge(), 0.f);
}

TEST_F(ShooterParamTest, AnAcceptedActorIsFrozenDetachedAndTold) {
    Actor* a = vacuumable(Vec2d(0.f, 0.f));
    // At the owner's position eight steps of 0.0625 s reach the near threshold of 0.5, so ten are
    // enough. The loop ends as soon as the actor is taken.
    for (int i = 0; i < 10 && !param(a)->isVacuumed(); ++i) {
        stim(a);
        param(a)->Update(0.0625f);
    }
    ASSERT_TRUE(param(a)->isVacuumed());
    // One request is enough to be accepted; the component does not ask again in the frames that
    // follow.
    EXPECT_EQ(m_stub.requests, 1);
    EXPECT_EQ(param(a)->getVacuumedBy(), m_vacuumOwner->getRef());
    EXPECT_EQ(log(0).hasBeenVacuumed, 1);
    // Further stims are ignored while vacuumed.
    stim(a);
    EXPECT_FALSE(param(a)->isUnderVacuum());
}

// Closeness 1 (at the owner, just off it so the direction exists) and 0.
TEST_F(ShooterParamTest, TheShakeRateAndAmplitudeFollowTheCloseness) {
    const struct Row {
        const char* name;
        f32 distance;
        f32 rate;
        f32 amplitude;
    } rows[] = {
        {"closeness 1", 1e-4f, 30.f, 0.5f},
        {"closeness 0", 10.f, 20.f, 0.1f},
    };
    for (const Row& r : rows) {
        // The component takes its starting phase from the shared seeder. Resetting it to a known
        // seed lets the next line draw the same number from a seeder of its own.
        Seeder::resetShared(1234);
        const f32 startPhase = MTH_PI * Seeder(1234).GetFloat();
        Actor* a = vacuumable(Vec2d(r.distance, 0.f));
        Bor_ShooterActorParameterComponent* p = param(a);
        stim(a);
        p->Update(0.1f);
        // The phase advances by rate times time: 0.1 s at 30 adds 3 radians, at 20 it adds 2.
        EXPECT_NEAR(p->getShakePhase(), startPhase + 0.1f * r.rate, 1e-3f) << r.name;
        // The stim is sent again before the second update, or the shake would start to fade
        // instead of building up to 0.2 s.
        stim(a);
        p->Update(0.1f);
        EXPECT_NEAR(p->getShakePhase(), startPhase + 0.2f * r.rate, 1e-3f) << r.name;
        // Shake time 0.2: the full amplitude times |sin(phase)|.
        const f32 len =
            std::sqrt(p->getShakeOffset().x * p->getShakeOffset().x + p->getShakeOffset().y * p->getShakeOffset().y);
        // The offset's length has no sign while the sine does, hence the absolute value. The
        // amplitude column is the largest offset, 0.5 close to the owner and 0.1 at the far end.
        EXPECT_NEAR(len, std::fabs(std::sin(p->getShakePhase())) * r.amplitude, 1e-4f) << r.name;
        // Without stims it fades over 0.2 s and the actor is back in place.
        p->Update(0.1f);
        p->Update(0.1f);
        EXPECT_EQ(p->getShakeTime(), 0.f) << r.name;
        // The offset has been taken back out of the position, so shaking does not make the actor
        // drift.
        EXPECT_NEAR(a->get2DPos().x, r.distance, 1e-5f) << r.name;
        clearVacuum();
    }
}

TEST_F(ShooterParamTest, ASwallowHandsTheRewardToTheSwallowerAndHitsIt) {
    // The two events are handed to the template below through raw pointers, and the test does not
    // delete them itself.
    auto* reward = new Bor_EventSpawnRewardGlet();
    reward->m_numRewards = 3;
    auto* hit = new PunchStim();
    m_paramTpls.emplace_back(new Bor_ShooterActorParameterComponent_Template());
    m_paramTpls.back()->m_swallowReward = reward;
    m_paramTpls.back()->m_swallowHit = hit;
    Actor* a = new Actor();
    a->setPos(Vec3d(2.f, 1.f, 0.f));
    // Listed with the fixture's vacuumables, so that the fixture and not this test disposes of the
    // actor.
    m_vacuumables.push_back(a);
    Bor_ShooterActorParameterComponent* p =
        zoktest::addLoadedComponent<Bor_ShooterActorParameterComponent>(*a, *m_paramTpls.back());
    Bor_EventShooterSwallow swallow;
    swallow.setSender(m_vacuumOwner->getRef());
    // A swallow needs no gauge: the actor counts as vacuumed as soon as the event has been
    // handled, without any stim or update.
    a->onEvent(&swallow);
    EXPECT_TRUE(p->isVacuumed());
    EXPECT_TRUE(p->isRewardGiven());
    EXPECT_EQ(m_game->lastEarner, m_vacuumOwner->getRef());
    // The axis is horizontal and points from the actor to the swallower. The actor is at (2, 1)
    // and the swallower at (0, 0), so the difference in height is dropped and just the side, -1,
    // remains.
    EXPECT_EQ(m_game->lastAxis, Vec2d(-1.f, 0.f));
    EXPECT_EQ(m_game->lastNumRewards, 3u);
    EXPECT_EQ(m_stub.punches, 1);
    EXPECT_EQ(m_stub.lastType, 6) << "the punch type a shooter player takes from what its vacuum holds";
    // The punch names the swallowed actor as its sender, so the swallower can tell what hit it.
    EXPECT_EQ(m_stub.lastSender, a->getRef());
}

TEST_F(ShooterParamTest, AnEjectedActorAtTheCounterFactionCaughtByAnEnemyIsNotStacked) {
    // Set before the creature is made from this template; 9 is the faction that SetUp made an
    // enemy of the vacuum's owner.
    m_creatureTpl.m_faction = 9;
    creature(Vec2d(1.f, 0.5f), false);
    m_paramTpls.emplace_back(new Bor_ShooterActorParameterComponent_Template());
    auto& tpl = *m_paramTpls.back();
    tpl.m_ejectedBehavior = new creaturetest::IdleBehavior_Template();
    tpl.m_ejectedBehavior->setName(StringID("ejected"));
    // The same name as the ejected behaviour's: the counter case is recognised by the behaviour
    // the creature is in when the vacuum takes it.
    tpl.m_counterBehaviorName = StringID("ejected");
    // Given here so that the check further down can tell whether the override carries over the
    // template's other stack data.
    tpl.m_stackData.m_stackSize = 2;
    Bor_ShooterActorParameterComponent* p =
        zoktest::addLoadedComponent<Bor_ShooterActorParameterComponent>(*m_moverActor, tpl);
    Bor_EventShooterEjectActor eject;
    m_moverActor->onEvent(&eject);
    // The eject event has switched the creature to the ejected behaviour, which the counter case
    // depends on; without it the rest of the test would prove nothing.
    ASSERT_EQ(m_creature->getCurrentBehavior(), p->getEjectedBehavior());
    for (int i = 0; i < 20 && !p->isVacuumed(); ++i) {
        stim(m_moverActor);
        p->Update(0.0625f);
    }
    ASSERT_TRUE(p->isVacuumed());
    EXPECT_TRUE(p->isCounterPending());
    ASSERT_NE(p->getStackDataOverride(), nullptr);
    // The override changes how the catch is kept: the actor is not stacked, and it is kept.
    EXPECT_EQ(p->getStackDataOverride()->m_doNotStack, 1);
    EXPECT_EQ(p->getStackDataOverride()->m_keepActor, 1);
    EXPECT_EQ(p->getStackData()->m_stackSize, 2u) << "the rest of the template's stack data";
    // Ejected again: reset drops the override.
    m_moverActor->onEvent(&eject);
    EXPECT_EQ(p->getStackDataOverride(), nullptr);
    EXPECT_FALSE(p->isVacuumed());
}

TEST_F(ShooterParamTest, ADeadActorRefusesBothQueries) {
    creature(Vec2d(1.f, 0.5f), false);
    m_paramTpls.emplace_back(new Bor_ShooterActorParameterComponent_Template());
    zoktest::addLoadedComponent<Bor_ShooterActorParameterComponent>(*m_moverActor, *m_paramTpls.back());
    // The same creature is asked first alive and then at 0 health, and it stays dead for the query
    // after the loop.
    for (i32 health : {60, 0}) {
        m_creature->setHealth(health);
        Bor_EventIsInfluencedByVacuum influenced;
        // The component answers a query whose sender is its own actor, so the actor has to be
        // named as the sender of both.
        influenced.setSender(m_moverActor->getRef());
        m_moverActor->onEvent(&influenced);
        Bor_EventCanBeVacuum can;
        can.setSender(m_moverActor->getRef());
        m_moverActor->onEvent(&can);
        EXPECT_EQ(influenced.m_influenced, health ? 1 : 0) << health;
        EXPECT_EQ(can.m_canBeVacuumed, health ? 1 : 0) << health;
    }
    // A query another actor sent is not answered.
    Bor_EventCanBeVacuum foreign;
    foreign.setSender(m_hero->getRef());
    m_moverActor->onEvent(&foreign);
    // The creature is at 0 health by now, so an answer would have written 0. The event keeps its
    // initial 1, which shows that the query was ignored.
    EXPECT_EQ(foreign.m_canBeVacuumed, 1);
}

// A stim missing for one frame: the under-vacuum frame ends (influence-ends
// effect, the influence-begins one stopped), the next stim begins it again.
TEST_F(ShooterParamTest, AMissedStimEndsTheInfluenceAndTheNextBeginsItAgain) {
    m_paramTpls.emplace_back(new Bor_ShooterActorParameterComponent_Template());
    auto& tpl = *m_paramTpls.back();
    // The actor can be influenced but not taken, so no capture can interrupt the sequence of
    // begins and ends.
    tpl.m_vacuumable = 0;
    // Slot 0 is the effect started when the influence begins, slot 1 the one started when it ends.
    tpl.m_vacuumFx[0] = StringID("fx_begin");
    tpl.m_vacuumFx[1] = StringID("fx_end");
    Actor* a = new Actor();
    m_vacuumables.push_back(a);
    a->setPos(Vec3d(3.f, 0.f, 0.f));
    a->addComponent(new SoundComponent());
    FXControllerComponent* fx = new FXControllerComponent();
    m_fxTpl.m_fxControls.push_back(fxtest::soundControl(StringID("fx_begin")));
    m_fxTpl.m_fxControls.push_back(fxtest::soundControl(StringID("fx_end")));
    // The controls are in the template before it is told that it has loaded, and the controller
    // gets its template and services before it is loaded in turn.
    m_fxTpl.onTemplateLoaded();
    fx->setTemplate(&m_fxTpl);
    // The recording services note the starts and stops, so the effects are checked without playing
    // a sound.
    fx->setServices(&m_fxRec);
    a->addComponent(fx);
    fx->onActorLoaded(Pickable::HotReloadType(0));
    // Added last, when the effects controller that it plays through is already on the actor.
    Bor_ShooterActorParameterComponent* p = zoktest::addLoadedComponent<Bor_ShooterActorParameterComponent>(*a, tpl);
    auto started = [&](const char* name) {
        int n = 0;
        // Counts over the whole recording since the test began, so the expected numbers add up:
        // the second beginning is seen as 2.
        for (const auto& st : m_fxRec.starts)
            n += st.name == StringID(name);
        return n;
    };
    stim(a);
    p->Update(0.05f);
    EXPECT_EQ(started("fx_begin"), 1);
    stim(a);
    p->Update(0.05f);
    EXPECT_EQ(started("fx_begin"), 1) << "still under the vacuum";
    p->Update(0.05f); // no stim this frame
    EXPECT_EQ(started("fx_end"), 1);
    EXPECT_EQ(m_fxRec.soundStops.size(), 1u) << "the influence-begins effect stopped";
    stim(a);
    p->Update(0.05f);
    EXPECT_EQ(started("fx_begin"), 2);
    EXPECT_EQ(started("fx_end"), 1);
}

// --- the cooked template -----------------------------------------------------

std::vector<u8> write(Bor_ShooterActorParameterComponent_Template& t) {
    ArchiveMemory archive;
    CSerializerObjectBinary s(&archive);
    t.Serialize(&s, ESerializeFlag_DataWrite);
    // Copies the archive's buffer, which does not outlive this function.
    return std::vector<u8>(archive.getData(), archive.getData() + archive.getSize());
}

ReadFailure read(const std::vector<u8>& bytes, Bor_ShooterActorParameterComponent_Template& t) {
    ArchiveMemory archive(bytes.data(), u32(bytes.size()));
    CSerializerObjectBinary s(&archive);
    t.Serialize(&s, ESerializeFlag_DataRead);
    // Returns the cause and not a plain yes or no, so a test can tell an unknown class from a
    // truncated record. Bytes left over are not looked at here.
    return s.getReadFailure();
}

TEST_F(ShooterParamTest, TheTemplateRoundTripsAndDropsEventsOfAnotherClass) {
    Bor_ShooterActorParameterComponent_Template t;
    t.m_vacuumable = 0;
    t.m_gaugeThresholdNear = 0.25f;
    t.m_gaugeThresholdFar = 0.75f;
    t.m_ejectedBehavior = new creaturetest::IdleBehavior_Template();
    // The under-vacuum behaviour is left null between the two that are set, so the read must also
    // get an empty slot right without shifting its neighbours.
    t.m_aspiratedBehavior = new creaturetest::IdleBehavior_Template();
    t.m_counterBehaviorName = StringID("counter");
    t.m_vacuumFx[3] = StringID("fx_eject");
    t.m_swallowReward = new Bor_EventSpawnRewardGlet();
    t.m_deathSpawnPath = Path("world/demo/glet.act");
    t.m_deathSpawnCount = 3;
    // The largest 32-bit value, which has to come back whole and unsigned.
    t.m_stackData.m_stackSize = 0xFFFFFFFFu;
    t.m_stackData.m_spawnPath = Path("world/demo/shot.act");
    t.m_stackData.m_id = StringID("pod");
    // The counter hit is set while the swallow hit is not, which tells the two slots apart after
    // the read.
    t.m_counterHit = new PunchStim();
    Bor_ShooterActorParameterComponent_Template back;
    ASSERT_EQ(read(write(t), back).cause, ReadFailureCause::None);
    EXPECT_EQ(back.m_vacuumable, 0);
    EXPECT_EQ(back.m_gaugeThresholdFar, 0.75f);
    EXPECT_NE(back.m_ejectedBehavior, nullptr);
    EXPECT_EQ(back.m_underVacuumBehavior, nullptr);
    EXPECT_NE(back.m_aspiratedBehavior, nullptr);
    EXPECT_EQ(back.getVacuumFXByType(3), StringID("fx_eject"));
    // A slot that was never filled comes back as the empty StringID, so the name in slot 3 did not
    // spill into the next one.
    EXPECT_EQ(back.getVacuumFXByType(4), StringID());
    EXPECT_NE(DynamicCast<Bor_EventSpawnRewardGlet>(back.m_swallowReward), nullptr);
    EXPECT_EQ(back.m_deathSpawnCount, 3u);
    EXPECT_EQ(back.m_stackData.m_stackSize, 0xFFFFFFFFu);
    EXPECT_EQ(back.m_stackData.m_id, StringID("pod"));
    EXPECT_EQ(back.m_stackData.m_spawnPath, Path("world/demo/shot.act"));
    EXPECT_EQ(back.m_swallowHit, nullptr);
    EXPECT_NE(back.m_counterHit, nullptr);

    // An event of another class read whole and dropped: a reward's record
    // in the swallow hit's slot (the last two fields are the two hits, null
    // here: one word each).
    Bor_ShooterActorParameterComponent_Template plain;
    std::vector<u8> bytes = write(plain);
    ASSERT_GE(bytes.size(), 8u);
    // Checks the assumption on which the cut rests: a null event is written as the single word
    // 0xFFFFFFFF, so the two hits take up the last 8 bytes.
    ASSERT_EQ(testsupport::be32At(bytes, bytes.size() - 8), 0xFFFFFFFFu);
    bytes.resize(bytes.size() - 8);
    {
        ArchiveMemory archive;
        CSerializerObjectBinary s(&archive);
        Event* reward = new Bor_EventSpawnRewardGlet();
        // Written through the same events factory, so the record has the form in which the
        // template would store a real event.
        s.SerializeObject(nullptr, reward, m_actors.getEventsFactoryPtr(), ESerializeFlag_DataWrite);
        delete reward;
        bytes.insert(bytes.end(), archive.getData(), archive.getData() + archive.getSize());
    }
    // The null word of the last field, the counter hit, removed with the swallow hit's and now put
    // back after the foreign record.
    testsupport::putBE32(bytes, 0xFFFFFFFFu);
    Bor_ShooterActorParameterComponent_Template dropped;
    ArchiveMemory archive(bytes.data(), u32(bytes.size()));
    CSerializerObjectBinary s(&archive);
    dropped.Serialize(&s, ESerializeFlag_DataRead);
    // Another class in the slot is no error. Its record is still consumed to the end, or the word
    // after it would be read from the wrong place and bytes would be left over.
    EXPECT_FALSE(s.hasFailed());
    EXPECT_EQ(dropped.m_swallowHit, nullptr);
    EXPECT_EQ(archive.getBytesLeft(), 0u);
}

TEST_F(ShooterParamTest, AnUnknownBehaviourClassOrATruncationFailsTheRead) {
    Bor_ShooterActorParameterComponent_Template t;
    t.m_underVacuumBehavior = new creaturetest::IdleBehavior_Template();
    std::vector<u8> bytes = write(t);
    // Prefixes of 0, 5, 10 and so on bytes, each shorter than the record, so each must report some
    // cause. Which one depends on where the cut falls and is not checked.
    for (size_t n = 0; n < bytes.size(); n += 5) {
        Bor_ShooterActorParameterComponent_Template cut;
        EXPECT_NE(read(std::vector<u8>(bytes.begin(), bytes.begin() + long(n)), cut).cause, ReadFailureCause::None)
            << n;
    }
    // The behaviour's class CRC replaced by one no factory makes.
    const u32 idle = creaturetest::IdleBehavior_Template::GetClassCRCStatic();
    // Looks at every byte offset and not just every fourth, so the search does not depend on how
    // the fields before the CRC are aligned.
    for (size_t i = 0; i + 4 <= bytes.size(); ++i)
        if (testsupport::be32At(bytes, i) == idle) {
            // Changes the CRC's first byte and nothing else, so the length of the record stays the
            // same. If the CRC were not found the bytes would stay valid, and the check for
            // UnknownClass would fail.
            bytes[i] ^= 0x5A;
            break;
        }
    Bor_ShooterActorParameterComponent_Template bad;
    EXPECT_EQ(read(bytes, bad).cause, ReadFailureCause::UnknownClass);
}

} // namespace
} // namespace shooterparamtest
