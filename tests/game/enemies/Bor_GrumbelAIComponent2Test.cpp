// The Grumbel on the ground-enemy base, with the creature fixture's real
// mover, AI registry, factions and players: the protected top against
// punches and stomps, the counter-punch once at the next update, the crush
// setting, the level-2 kill; the hat that floats and roams again; and, end
// to end, a Grumbel bounced then killed, and one that walks into water and
// drowns.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/physics/PhysShapes.h"
#include "game/ai/Bor_AIGround_ReceiveNormalHitAction.h"
#include "game/ai/Bor_AIReceiveHitBehavior.h"
#include "game/enemies/Bor_AIGrumbelDrowningBehavior.h"
#include "game/enemies/Bor_AIGrumbelRoamBehavior.h"
#include "game/enemies/Bor_GrumbelAIComponent2.h"
#include "game/enemies/Bor_GrumbelHatAIComponent.h"
#include "gameplay/ai/AIWalkInDirAction.h"
#include "gameplay/ai/RegionsManager.h"
#include "gameplay/events/GameplayEvents.h"
#include "support/Bytes.h"
#include "tests/game/enemies/GrumbelCreatureSupport.h"
#include "tests/gameplay/ai/AITestSupport.h"

namespace grumbel2test {

using namespace ZOK;
using aitest::RecAction_Template;

// A behaviour that does nothing and only carries a name, so a test can tell by that name which
// slot of the creature is running. CreateNewObject returns null because a Named is made by its
// template below, which passes the name on.
class Named : public AIBehavior {
    ZOK_DECLARE_CLASS_CRC(Named, AIBehavior)

public:
    explicit Named(std::string n) : name(std::move(n)) {}
    IRTTIObject* CreateNewObject() const override { return nullptr; }
    void onActivate() override {}
    std::string name;
};
// Makes a Named with its own name each time a behaviour is asked for. The default constructor is
// there for the factory, which creates the object before anything has given it a name.
class Named_Template : public TemplateAIBehavior {
    ZOK_DECLARE_CLASS_CRC(Named_Template, TemplateAIBehavior)
    ZOK_DECLARE_CREATE_NEW(Named_Template, MemoryId::mId_Factory)

public:
    Named_Template() = default;
    explicit Named_Template(std::string n) : name(std::move(n)) {}
    AIBehavior* createAIBehavior() const override { return new (MemoryId::mId_System) Named(name); }
    std::string name;
};

// An attacker that keeps the punches it is given.
class PunchLog final : public IEventListener {
public:
    void listen(Actor* a) { a->registerEvent(PunchStim::GetClassCRCStatic(), this); }
    // Other events are ignored through the cast. The fields are copied one by one into last, so a
    // test can still read the punch after the sender's call has returned. Only the latest punch is
    // kept, while count goes on growing, which is how a repeated counter-punch would show.
    void onEvent(Event* e) override {
        if (PunchStim* p = DynamicCast<PunchStim>(e)) {
            ++count;
            last.setSender(p->getSender());
            last.setLevel(p->getLevel());
            last.setDirection(p->getDirection());
            last.setPos(p->getPos());
            last.setFxPos(p->getFxPos());
            last.setFaction(p->getFactionField());
            last.setAngle(p->getAngle());
            last.m_receiveHitType = p->m_receiveHitType;
            last.m_radial = p->m_radial;
        }
    }
    int count = 0;
    PunchStim last;
};

// One frame at 60 updates a second, used for the mover and the component alike.
constexpr f32 GrumbelDt = 1.f / 60.f;

// SetUp fills a template, a test changes what it needs in it, and only then does grumbel() load
// the component from it. Changing the template is therefore done before grumbel(), row by row in
// the tests that loop.
class GrumbelComponentTest : public grumbeltest::GrumbelCreatureFixture {
protected:
    void SetUp() override {
        GrumbelCreatureFixture::SetUp();
        m_actors.getAIBehaviorsFactory().RegisterObject<Named_Template>();
        m_tpl.reset(new Bor_GrumbelAIComponent2_Template());
        m_tpl->m_faction = CreatureFaction;
        // Health is 60 and each of the three damage levels is 20, so an ordinary hit leaves 40. A
        // result of 0 after one hit can then only mean that the whole health was taken, not that a
        // level's damage was.
        m_tpl->m_health = 60;
        m_tpl->m_damageLevels.clear();
        for (int i = 0; i < 3; ++i)
            m_tpl->m_damageLevels.push_back(20);
        // The names given here are the strings current() returns. "roam" and "death" are also what
        // it returns for behaviours of other classes in those two slots, so tests can swap in the
        // real ones and compare the same words.
        m_tpl->m_roamBehavior = new Named_Template("roam");
        m_tpl->m_deathBehavior = new Named_Template("death");
        m_tpl->m_crushBehavior = new Named_Template("crush");
        m_tpl->m_closeRangeAttackBehavior = new Named_Template("closerange");
        // The reaction to hits is the real behaviour, with a single row for the normal hit,
        // because the tests check that a hit which is taken starts it. It has no name of its own
        // and current() finds it by its pointer.
        auto* hit = new Bor_AIReceiveHitBehavior_Template();
        hit->m_receiveHitData.push_back(creaturetest::row(new Bor_AIGround_ReceiveNormalHitAction_Template()));
        hit->m_maxHitCount = 3;
        m_tpl->m_receiveHitBehavior = hit;
        m_tpl->m_hitShape = new PhysShapeCircle(1.f);
        // The protected top is on for every test unless a row turns it off; the template's own
        // default is 0.
        m_tpl->m_bounceAttackersFromAbove = 1;
    }
    // The two component pointers do not own anything and are cleared before the base tears the
    // scene down. The regions manager is released after that, so it is still there while the base
    // does its work.
    void TearDown() override {
        m_grumbel = nullptr;
        m_hat = nullptr;
        GrumbelCreatureFixture::TearDown();
        m_regions.reset();
    }
    // Builds the mover's actor, makes it active, loads the component from the current template and
    // then lets the mover settle. The default position is one unit above the ground line at height
    // 0.
    Bor_GrumbelAIComponent2* grumbel(Vec2d at = Vec2d(0.f, 1.f)) {
        // The long ground line is laid only when the scene has no line yet, so a test can lay its
        // own first. After clearAll() a loop's next row goes through here again.
        if (m_lines.empty())
            line({Vec2d(-30.f, 0.f), Vec2d(30.f, 0.f)});
        mover(at);
        m_moverActor->onBecomeActive();
        m_grumbel = zoktest::addLoadedComponent<Bor_GrumbelAIComponent2>(*m_moverActor, *m_tpl);
        // At most three frames are given to the mover to stick to the ground, and the loop stops
        // as soon as it does. Nothing is checked here: if it never sticks, the Grumbel is returned
        // in the air.
        for (int i = 0; i < 3 && !m_mover->isStuck(); ++i)
            m_mover->Update(GrumbelDt);
        return m_grumbel;
    }
    // The name is looked at first, then the pointer against each slot. The pointer checks matter
    // for slots holding real behaviours, such as the hit reaction and the roam and drowning of the
    // swim region test. "none" means no behaviour is current, and "other" one that is in none of
    // the slots compared.
    std::string current() const {
        AIBehavior* b = m_grumbel->getCurrentBehavior();
        if (!b)
            return "none";
        if (Named* n = DynamicCast<Named>(b))
            return n->name;
        if (b == m_grumbel->getReceiveHitBehavior())
            return "receivehit";
        if (b == m_grumbel->getDeathBehavior())
            return "death";
        if (b == m_grumbel->getRoamBehavior())
            return "roam";
        return "other";
    }
    // A punch from the attacker going that way, thrown from a point relative
    // to the Grumbel.
    PunchStim punchFrom(const Actor* attacker, const Vec2d& dir, const Vec2d& from, u32 level = 0) const {
        PunchStim p = punch(attacker, level, dir);
        // The contact point is an offset from where the Grumbel stands now, so the Grumbel must
        // exist and have settled before this is called. The attacker's own position has no part in
        // it: a test can place the attacker in one spot and the contact in another.
        p.setPos(m_moverActor->get2DPos() + from);
        return p;
    }

    std::unique_ptr<Bor_GrumbelAIComponent2_Template> m_tpl;
    std::unique_ptr<RegionsManager> m_regions;
    Bor_GrumbelAIComponent2* m_grumbel = nullptr;
    Bor_GrumbelHatAIComponent* m_hat = nullptr;
};

TEST_F(GrumbelComponentTest, TheTemplatesRecordsAfterTheirBases) {
    Bor_GrumbelAIComponent2_Template plain;
    EXPECT_EQ(plain.m_bounceAttackersFromAbove, 0);
    EXPECT_EQ(plain.m_bounceHeightMargin, 2.f);
    EXPECT_EQ(Bor_GrumbelAIComponent2::CounterPunchType, 4);
    EXPECT_EQ(Bor_GrumbelAIComponent2::BounceAnswer, 8);
    // The region id is the hash of "Swim", as the next check shows, so a region added under that
    // name is the one the creatures look for.
    EXPECT_EQ(Bor_GrumbelHatAIComponent::SwimRegionId, 0x4B05AAA2u);
    EXPECT_EQ(StringID("Swim").getId(), Bor_GrumbelHatAIComponent::SwimRegionId);
    EXPECT_EQ(Bor_GrumbelHatAIComponent::FloatExitDistance, 0.2f);

    // The two fields come last, after the ground enemy's.
    Bor_GroundEnemyAIComponent_Template base;
    // A default ground enemy's record serves as the expected beginning. This works because filled
    // leaves all the inherited fields at their defaults and changes only its own two.
    const testsupport::Bytes baseBytes = testsupport::writeRecord(base);
    Bor_GrumbelAIComponent2_Template filled;
    filled.m_bounceAttackersFromAbove = 1;
    filled.m_bounceHeightMargin = 3.5f;
    testsupport::Bytes expected = baseBytes;
    // Each field is four bytes, big-endian: the integer first, then the float. Swapping them, or
    // writing them ahead of the base, would break the comparison.
    testsupport::putBE32(expected, 1u);
    testsupport::putBEF32(expected, 3.5f);
    const testsupport::Bytes bytes = testsupport::writeRecord(filled);
    EXPECT_EQ(bytes, expected);
    Bor_GrumbelAIComponent2_Template back;
    const testsupport::ReadResult r = testsupport::readRecord(back, bytes);
    EXPECT_FALSE(r.failed);
    // Nothing may be left over, which shows that reading consumes exactly what writing produced.
    EXPECT_EQ(r.left, 0u);
    EXPECT_EQ(back.m_bounceAttackersFromAbove, 1);
    EXPECT_EQ(back.m_bounceHeightMargin, 3.5f);
    // Two cuts are tried: eight bytes short, where both new fields are missing, and four bytes
    // short, where only the margin is. Reading has to report a failure in both cases rather than
    // keep a default for the missing field.
    for (size_t cut = bytes.size() - 8; cut < bytes.size(); cut += 4) {
        Bor_GrumbelAIComponent2_Template part;
        EXPECT_TRUE(testsupport::readRecord(part, bytes.data(), cut).failed) << cut;
    }

    // The hat: its two behaviours after the game AI base's fields.
    Bor_AIComponent_Template hatBase;
    Bor_GrumbelHatAIComponent_Template hat;
    testsupport::Bytes hatExpected = testsupport::writeRecord(hatBase);
    // A slot without a behaviour is recorded as the single word 0xFFFFFFFF, so a default hat is
    // its base's record plus eight bytes.
    testsupport::putBE32(hatExpected, 0xFFFFFFFFu);
    testsupport::putBE32(hatExpected, 0xFFFFFFFFu);
    EXPECT_EQ(testsupport::writeRecord(hat), hatExpected);
    Bor_GrumbelHatAIComponent_Template hatBack;
    EXPECT_FALSE(testsupport::readRecord(hatBack, hatExpected).failed);
    Bor_GrumbelHatAIComponent_Template hatPart;
    // Four bytes short, the first slot can still be read and the second cannot, which must count
    // as a failure.
    EXPECT_TRUE(testsupport::readRecord(hatPart, hatExpected.data(), hatExpected.size() - 4).failed);
}

// Up is (0, 1). A punch coming down within 60 degrees of straight down,
// from a point above, by an enemy, is refused and answered once at the next
// update; everything else is handled as a ground enemy handles it.
TEST_F(GrumbelComponentTest, TheProtectedTopRefusesHitsFromAboveAndCounterPunchesOnce) {
    // With y = -0.5 this makes a unit vector whose dot product with straight down, (0, -1), is
    // 0.5, the cosine of 60 degrees. The row using it therefore sits exactly on the limit, which
    // still counts as coming from above.
    const f32 at60 = 0.8660254f; // sin 60
    struct Row {
        const char* name;
        Vec2d dir;
        Vec2d from;
        u32 faction;      // the attacker's
        u32 punchFaction; // the faction field of its punch
        int protectedTop;
        // "bounced" leaves health and roam alone and keeps the attacker as the pending target.
        // "dropped" leaves them alone too, but nobody is pending. "taken" costs 20 health and
        // starts the hit reaction.
        const char* expected; // "bounced", "dropped", "taken"
    };
    // The angle rows lie on both sides of the limit: y = -0.5 is 60 degrees from down and is
    // refused, while y = -0.469 is about 62 degrees and is taken although its contact is above.
    // Direction and contact height must both fit: the blow going straight down from half a unit
    // below the Grumbel's position is taken as well. With the protected top on, a non-enemy's
    // punch neither hurts nor earns an answer.
    const Row rows[] = {
        {"straight down from above", Vec2d(0.f, -1.f), Vec2d(0.f, 2.f), HeroFaction, HeroFaction, 1, "bounced"},
        {"60 degrees from down", Vec2d(at60, -0.5f), Vec2d(-1.f, 2.f), HeroFaction, HeroFaction, 1, "bounced"},
        {"beyond 60 degrees", Vec2d(0.8829476f, -0.4694716f), Vec2d(-1.f, 2.f), HeroFaction, HeroFaction, 1, "taken"},
        {"from the side", Vec2d(1.f, 0.f), Vec2d(-1.f, 0.f), HeroFaction, HeroFaction, 1, "taken"},
        {"down, from below", Vec2d(0.f, -1.f), Vec2d(0.f, -0.5f), HeroFaction, HeroFaction, 1, "taken"},
        {"up from below", Vec2d(0.f, 1.f), Vec2d(0.f, -0.5f), HeroFaction, HeroFaction, 1, "taken"},
        {"a non-enemy from above", Vec2d(0.f, -1.f), Vec2d(0.f, 2.f), 5, 5, 1, "dropped"},
        {"protected top off", Vec2d(0.f, -1.f), Vec2d(0.f, 2.f), HeroFaction, HeroFaction, 0, "taken"},
        // The attacker's own faction counts, not the one its punch carries.
        {"an enemy's punch marked neutral", Vec2d(0.f, -1.f), Vec2d(0.f, 2.f), HeroFaction, 5, 1, "bounced"},
        {"a non-enemy's punch marked as the hero's", Vec2d(0.f, -1.f), Vec2d(0.f, 2.f), 5, HeroFaction, 1, "dropped"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The previous row's actors go first, so health, pending target and counter-punch count
        // start anew. The template is changed before grumbel() loads from it.
        clearAll();
        m_tpl->m_bounceAttackersFromAbove = row.protectedTop;
        grumbel();
        ASSERT_EQ(current(), "roam");
        Actor* attacker = other(row.faction, m_moverActor->get2DPos() + Vec2d(0.f, 2.f));
        PunchLog log;
        log.listen(attacker);
        PunchStim p = punchFrom(attacker, row.dir, row.from);
        // This overwrites the faction that punch() gave the stim, so that the last two rows can
        // make it disagree with the attacker's registered faction.
        p.setFaction(row.punchFaction);
        hit(p);
        const std::string expected = row.expected;
        EXPECT_EQ(current(), expected == "taken" ? "receivehit" : "roam");
        EXPECT_EQ(m_grumbel->getHealth(), expected == "taken" ? 40 : 60);
        // The refused hit leaves only a reference to its attacker at this point. The counter-punch
        // is sent from Update, which is why the log is still empty on the next line.
        EXPECT_EQ(m_grumbel->getPendingBounceTarget().isValid(), expected == "bounced");
        EXPECT_EQ(log.count, 0) << "nothing before the update";
        // Two updates are run on purpose: the first sends the counter-punch and clears the target,
        // and the second would show a repeat as a count of 2.
        m_grumbel->Update(GrumbelDt);
        m_grumbel->Update(GrumbelDt);
        EXPECT_EQ(log.count, expected == "bounced" ? 1 : 0);
        EXPECT_FALSE(m_grumbel->getPendingBounceTarget().isValid());
        if (expected != "bounced")
            continue;
        // The answer goes straight up, at level 0, in the Grumbel's own faction and name. Its
        // position is the contact of the punch that was refused, while its effect position is
        // where the attacker is.
        EXPECT_EQ(log.last.m_receiveHitType, 4);
        EXPECT_EQ(log.last.getLevel(), 0u);
        EXPECT_EQ(log.last.m_radial, 0);
        EXPECT_NEAR(log.last.getDirection().x, 0.f, 1e-6f);
        EXPECT_NEAR(log.last.getDirection().y, 1.f, 1e-6f);
        EXPECT_EQ(log.last.getPos(), p.getPos());
        EXPECT_EQ(log.last.getFxPos(), attacker->getPos());
        EXPECT_EQ(log.last.getSender(), m_moverActor->getRef());
        EXPECT_EQ(log.last.getFactionField(), CreatureFaction);
        // The count is 1 in every bounced row, not a running total, because each row loads a new
        // component.
        EXPECT_EQ(m_grumbel->getCounterPunches(), 1u);
    }
}

// The counter-punch finds its target again at the update: one destroyed in
// between gets nothing, and nothing is kept for later.
TEST_F(GrumbelComponentTest, AnAttackerGoneBeforeTheUpdateGetsNoCounterPunch) {
    grumbel();
    // This attacker is made by hand instead of with other(), so that the test itself decides when
    // it is deleted.
    Actor* attacker = new Actor();
    attacker->setPos(Vec3d(0.f, 3.f, 0.f));
    attacker->onBecomeActive();
    // The faction has to be registered before the punch arrives: it is the attacker's entry here
    // that makes it an enemy, and without an enemy no target would become pending.
    if (AIData* data = m_ai.addActor(ActorRef(attacker), DepthRange(0.f)))
        data->m_faction = HeroFaction;
    PunchStim p = punchFrom(attacker, Vec2d(0.f, -1.f), Vec2d(0.f, 2.f));
    hit(p);
    ASSERT_TRUE(m_grumbel->getPendingBounceTarget().isValid());
    // The actor leaves the AI registry before it is deleted, so the registry does not keep an
    // entry for a dead actor. The Grumbel's pending reference is left as it was, which is the case
    // under test.
    m_ai.removeActor(ActorRef(attacker), DepthRange(0.f));
    delete attacker;
    m_grumbel->Update(GrumbelDt);
    EXPECT_FALSE(m_grumbel->getPendingBounceTarget().isValid());
    // The count covers counter-punches that were sent, so a target that could not be found adds
    // nothing to it.
    EXPECT_EQ(m_grumbel->getCounterPunches(), 0u);
}

// A stomp query from a player: answered with 8 and a counter-punch at once
// from bounceHeightMargin (2) above; no answer below; with the crush setting
// off, no answer at all.
TEST_F(GrumbelComponentTest, AStompIsBouncedFromHighEnoughAndTheCrushSettingRulesAll) {
    struct Row {
        const char* name;
        f32 above;
        int protectedTop;
        int crushable;
        i32 answer;
        int punches;
    };
    // The margin itself counts as high enough: 2 above is bounced, 1.9 is not. At that same 1.9,
    // turning the protected top off changes the answer from 0 to 1, so the refusal comes from the
    // protected top. The last two rows are well above the margin and still get 0, because the
    // scene's setting is looked at whatever the protected top says.
    const Row rows[] = {
        {"at the margin", 2.f, 1, 1, 8, 1},
        {"below the margin", 1.9f, 1, 1, 0, 0},
        {"protected top off: the ground enemy's crush", 1.9f, 0, 1, 1, 0},
        {"crush setting off, protected top on", 3.f, 1, 0, 0, 0},
        {"crush setting off, protected top off", 3.f, 0, 0, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        clearAll();
        m_tpl->m_bounceAttackersFromAbove = row.protectedTop;
        // The scene's enemies-crushable setting; the players' crush setting
        // plays no part.
        m_game->setEnemiesCrushable(row.crushable);
        // It is given the opposite value, so that a component reading this one by mistake would
        // answer 0 at the margin instead of 8.
        m_game->setPlayersCrushable(!row.crushable);
        grumbel();
        Actor* stomper = livePlayer(m_moverActor->get2DPos() + Vec2d(0.f, row.above));
        PunchLog log;
        log.listen(stomper);
        EventInteractionQuery query;
        query.setSender(stomper->getRef());
        // The query is handled during this call, so its answer can be read straight after. No
        // update is run in this loop: a stomp's counter-punch is sent within the call, unlike the
        // one that answers a punch.
        m_moverActor->onEvent(&query);
        EXPECT_EQ(query.getAnswer(), row.answer);
        EXPECT_EQ(log.count, row.punches);
        // The query itself costs no health, even in the row where it is answered with 1.
        EXPECT_EQ(m_grumbel->getHealth(), 60);
        if (row.punches) {
            EXPECT_EQ(log.last.m_receiveHitType, 4);
            EXPECT_EQ(log.last.getPos(), Vec2d(0.f, 0.f)) << "the query carries no contact";
        }
    }
    // While dying, the ground enemy's handling.
    clearAll();
    m_game->setEnemiesCrushable(1);
    m_game->setPlayersCrushable(0);
    m_tpl->m_bounceAttackersFromAbove = 1;
    grumbel();
    // Three above would be bounced with 8 if it were alive. Once death has started the answer is
    // 1, so the protected top no longer applies.
    m_grumbel->startDeath();
    Actor* stomper = livePlayer(m_moverActor->get2DPos() + Vec2d(0.f, 3.f));
    EventInteractionQuery query;
    query.setSender(stomper->getRef());
    m_moverActor->onEvent(&query);
    EXPECT_EQ(query.getAnswer(), 1);
}

TEST_F(GrumbelComponentTest, ALevelTwoPunchTakesTheWholeHealth) {
    struct Row {
        u32 level;
        i32 health;
    };
    // Levels 0 and 1 each take 20, giving 40. Level 2 also has 20 in the damage list, yet leaves
    // 0, so the loss is not read from the list there.
    for (const Row& row : {Row{1, 40}, Row{2, 0}, Row{0, 40}}) {
        SCOPED_TRACE(row.level);
        clearAll();
        grumbel();
        Actor* attacker = other(HeroFaction, Vec2d(-2.f, 1.f));
        PunchStim p = punchFrom(attacker, Vec2d(1.f, 0.f), Vec2d(-1.f, 0.f), row.level);
        // The hit is handed over directly instead of through hit(), so only the health it takes is
        // checked here. The 999 does not decide the loss: at levels 0 and 1 the health still falls
        // by 20.
        m_grumbel->receiveHit(&p, 0, 999);
        EXPECT_EQ(m_grumbel->getHealth(), row.health);
    }
}

// End to end: a player stomps the protected Grumbel (bounced, unhurt), then
// punches it at level 2 from the side: it dies.
TEST_F(GrumbelComponentTest, AGrumbelIsBouncedFromAboveThenKilledByALevelTwoPunch) {
    grumbel();
    // At 2.5 above, the player is over the margin of 2, so the stomp is bounced.
    Actor* hero = livePlayer(m_moverActor->get2DPos() + Vec2d(0.f, 2.5f));
    PunchLog log;
    log.listen(hero);
    EventInteractionQuery stomp;
    stomp.setSender(hero->getRef());
    m_moverActor->onEvent(&stomp);
    EXPECT_EQ(stomp.getAnswer(), 8);
    EXPECT_EQ(log.count, 1);
    // A few frames pass to show that the bounce has no late effect on health or behaviour.
    for (int i = 0; i < 3; ++i) {
        m_mover->Update(GrumbelDt);
        m_grumbel->Update(GrumbelDt);
    }
    EXPECT_EQ(m_grumbel->getHealth(), 60);
    EXPECT_EQ(current(), "roam");
    // The player is now at the Grumbel's left, and the punch travels right from a contact at its
    // own height. That is 90 degrees from straight down, far outside the protected 60, so the hit
    // is taken.
    hero->setPos(Vec3d(-1.5f, 1.f, 0.f));
    PunchStim side = punchFrom(hero, Vec2d(1.f, 0.f), Vec2d(-1.f, 0.f), 2);
    hit(side);
    EXPECT_EQ(m_grumbel->getHealth(), 0);
    // Health is already 0, but the hit reaction plays first. Death only becomes current when that
    // reaction reports its end below.
    ASSERT_EQ(current(), "receivehit");
    m_mover->Update(GrumbelDt);
    m_grumbel->Update(GrumbelDt);
    // The reaction ends with its animation (none here): as it tells its
    // component.
    m_grumbel->onBehaviorFinished();
    EXPECT_EQ(current(), "death");
}

// End to end: a walking Grumbel on its roam is met by a swim region (the
// water laid where it walks), and with dieInSwimRegion its death, a
// drowning, plays to its end.
TEST_F(GrumbelComponentTest, AWalkingGrumbelInASwimRegionDrowns) {
    m_regions.reset(new RegionsManager());
    // The slot is a plain pointer, so the template put there by SetUp is deleted before it is
    // overwritten; otherwise nothing would free it. The death slot below is treated the same way.
    delete m_tpl->m_roamBehavior;
    auto* roam = new Bor_AIGrumbelRoamBehavior_Template();
    roam->m_idle = new RecAction_Template();
    roam->m_move = new AIWalkInDirAction_Template();
    roam->m_uturn = new RecAction_Template();
    roam->m_pause = new RecAction_Template();
    m_tpl->m_roamBehavior = roam;
    delete m_tpl->m_deathBehavior;
    auto* drown = new Bor_AIGrumbelDrowningBehavior_Template();
    drown->m_drown = new RecAction_Template();
    drown->m_drowned = new RecAction_Template();
    m_tpl->m_deathBehavior = drown;
    // This flag is what turns the water into a death. The drowning behaviour sits in the ordinary
    // death slot and is reached through it.
    m_tpl->m_dieInSwimRegion = 1;
    grumbel();
    ASSERT_EQ(current(), "roam");
    auto* walker = DynamicCast<Bor_AIGrumbelRoamBehavior>(m_grumbel->getRoamBehavior());
    ASSERT_NE(walker, nullptr);
    // The roam needs a few frames to get to its move action, and the test wants the water to meet
    // a Grumbel that is walking.
    for (int i = 0; i < 3; ++i) {
        m_mover->Update(GrumbelDt);
        m_grumbel->Update(GrumbelDt);
    }
    ASSERT_EQ(walker->getCurrentAction(), walker->getMoveAction());
    const Vec2d at = m_moverActor->get2DPos();
    // The water is a rectangle six wide and four high, centred on where the Grumbel is now, so one
    // more frame of walking cannot take it outside. The first point is repeated at the end to
    // close the outline.
    PolyLine* water = line({at + Vec2d(-3.f, -2.f), at + Vec2d(3.f, -2.f), at + Vec2d(3.f, 2.f), at + Vec2d(-3.f, 2.f),
                            at + Vec2d(-3.f, -2.f)});
    m_regions->addRegion(water->getRef(), StringID("Swim"), DepthRange(0.f));
    m_mover->Update(GrumbelDt);
    m_grumbel->Update(GrumbelDt);
    ASSERT_EQ(current(), "death");
    auto* drowning = DynamicCast<Bor_AIGrumbelDrowningBehavior>(m_grumbel->getDeathBehavior());
    ASSERT_NE(drowning, nullptr);
    EXPECT_EQ(drowning->getCurrentAction(), drowning->getDrownAction());
    // The recording action is ended by hand here: the test tells the behaviour that it is over,
    // and the behaviour moves on from drowning to drowned.
    drowning->onActionFinished();
    EXPECT_EQ(drowning->getCurrentAction(), drowning->getDrownedAction());
    // The Grumbel is still in the region during this update, and must neither restart its death
    // nor leave it.
    m_grumbel->Update(GrumbelDt);
    EXPECT_EQ(current(), "death") << "the region keeps it in its death";
    // Once the drowned action ends as well, the health is 0 and death stays current, with no
    // behaviour taking over after it.
    drowning->onActionFinished();
    EXPECT_EQ(m_grumbel->getHealth(), 0);
    EXPECT_EQ(current(), "death");
}

// The hat roams, floats in a swim region, and roams again once more than
// 0.2 out of the water; a swim behaviour of another class is dropped, and
// the hat without one keeps roaming in water.
TEST_F(GrumbelComponentTest, TheHatFloatsInWaterAndRoamsOnceOutOfIt) {
    m_regions.reset(new RegionsManager());
    // The pool spans x from 0 to 8 and y from -4 up to 0, so its surface is at height 0. A hat at
    // (4, -2) is in the middle of it, and one at (4, 0.21) is 0.21 above the surface.
    PolyLine* water = line({Vec2d(0.f, -4.f), Vec2d(8.f, -4.f), Vec2d(8.f, 0.f), Vec2d(0.f, 0.f), Vec2d(0.f, -4.f)});
    m_regions->addRegion(water->getRef(), StringID("Swim"), DepthRange(0.f));
    struct Row {
        const char* name;
        bool waterSwim; // a water behaviour, else a behaviour of another class
        f32 above;      // the hat's height over the surface once out
        bool roamsAgain;
    };
    // Exactly 0.2 is not yet out of the water; the distance has to be greater. The height in the
    // last row is not used, since that row ends before the hat is lifted out.
    const Row rows[] = {
        {"0.2 out of the water", true, 0.2f, false},
        {"just above 0.2", true, 0.21f, true},
        {"a swim slot of another class", false, 0.f, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Bor_GrumbelHatAIComponent_Template tpl;
        tpl.m_faction = CreatureFaction;
        tpl.m_roamBehavior = new Named_Template("hat roam");
        tpl.m_swimBehavior = row.waterSwim
                                 ? static_cast<TemplateAIBehavior*>(new Bor_AIGrumbelDrowningBehavior_Template())
                                 : new Named_Template("not water");
        // Each row needs a new actor. The pointer may already be null here, and deleting null does
        // nothing.
        delete m_moverActor;
        m_moverActor = nullptr;
        mover(Vec2d(-3.f, 1.f));
        // Rotation is switched on first, so that the check after loading proves that the hat
        // itself switches it off.
        m_mover->setRotationEnabled(1);
        m_hat = zoktest::addLoadedComponent<Bor_GrumbelHatAIComponent>(*m_moverActor, tpl);
        EXPECT_EQ(m_mover->isRotationEnabled(), 0);
        ASSERT_NE(m_hat->getRoamBehavior(), nullptr);
        EXPECT_EQ(m_hat->getCurrentBehavior(), m_hat->getRoamBehavior());
        EXPECT_EQ(m_hat->getSwimBehavior() != nullptr, row.waterSwim);
        m_hat->Update(GrumbelDt);
        EXPECT_EQ(m_hat->getCurrentBehavior(), m_hat->getRoamBehavior()) << "out of the water";
        m_moverActor->setPos(Vec3d(4.f, -2.f, 0.f));
        m_hat->Update(GrumbelDt);
        if (!row.waterSwim) {
            EXPECT_EQ(m_hat->getCurrentBehavior(), m_hat->getRoamBehavior());
            // The actor is deleted with its hat before tpl goes out of scope, so the component
            // does not outlive the template it was loaded from. The normal end of the loop does
            // the same.
            delete m_moverActor;
            m_moverActor = nullptr;
            continue;
        }
        // This stops the test if the hat is not floating, before its swim behaviour is used on the
        // next line.
        ASSERT_TRUE(m_hat->isFloating());
        EXPECT_EQ(m_hat->getSwimBehavior()->getSwimingPolyline(), water->getRef());
        m_hat->Update(GrumbelDt);
        EXPECT_TRUE(m_hat->isFloating());
        // Leaving takes two updates: the distance to the water found in the first is acted on in
        // the second. With a single one the hat at 0.21 would still be floating.
        m_moverActor->setPos(Vec3d(4.f, row.above, 0.f));
        m_hat->Update(GrumbelDt); // measured
        m_hat->Update(GrumbelDt); // read
        EXPECT_EQ(m_hat->isFloating(), !row.roamsAgain);
        delete m_moverActor;
        m_moverActor = nullptr;
    }
}

} // namespace grumbel2test
