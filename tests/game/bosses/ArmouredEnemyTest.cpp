// The armoured (multi-piece) enemy's mind on real actors bound through the bind
// handler: which children are pieces, the hits routed to a piece or the
// body (on an actor or a polyline), the vacuum gate by lost pieces, pieces
// lost or broken switching the behaviour, a second activation, and the
// template's read.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/archive/ArchiveMemory.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "engine/actors/ActorBind.h"
#include "engine/physics/PhysPhantom.h"
#include "engine/physics/PhysShapes.h"
#include "engine/physics/PolyLine.h"
#include "game/bosses/Bor_ArmouredActorAIComponent.h"
#include "game/events/Bor_GameplayStims.h"
#include "game/events/Bor_ShooterEvents.h"
#include "gameplay/events/GameplayEvents.h"
#include "tests/game/ai/CreatureTestSupport.h"

namespace multipiecestest {

using namespace ZOK;

// The mind with its two hooks counted.
class CountingPieces : public Bor_MultiPiecesActorAIComponent {
public:
    // Neither hook calls its base, so a routed hit is only recorded here and the base handling of
    // it does not run.
    void processHit(HitStim*) override { ++bodyHits; }
    void onPieceHit(Actor* piece) override { pieceHits.push_back(piece); }
    int bodyHits = 0;
    std::vector<Actor*> pieceHits;
};

// A behaviour known by its template's name.
class Named final : public AIBehavior {
    ZOK_DECLARE_CLASS_CRC(Named, AIBehavior)

public:
    // Returns null because instances are made through the template's createAIBehavior() instead.
    IRTTIObject* CreateNewObject() const override { return nullptr; }
    void onActivate() override {}
};
class Named_Template final : public TemplateAIBehavior {
    ZOK_DECLARE_CLASS_CRC(Named_Template, TemplateAIBehavior)
    ZOK_DECLARE_CREATE_NEW(Named_Template, MemoryId::mId_Factory)

public:
    // The behaviour carries no name of its own; current() tells the three apart by comparing the
    // template pointer each one came from.
    AIBehavior* createAIBehavior() const override { return new (MemoryId::mId_System) Named(); }
};

// A mindless piece that answers the is-dead query.
class DeadAnswer final : public IEventListener {
public:
    // Every query is counted, even while dead is 0, so a test can tell "asked and alive" from
    // "never asked".
    void onEvent(Event* e) override {
        if (EventQueryIsDead* q = DynamicCast<EventQueryIsDead>(e)) {
            ++asked;
            q->setIsDead(dead);
        }
    }
    i32 dead = 0;
    int asked = 0;
};

// The defaults match those of a fresh Bor_PieceData: -1 for both numbers and, without a behaviour
// name, an invalid m_breakBehavior.
Bor_PieceData piece(const char* file, i32 threshold = -1, i32 breakHealth = -1, const char* behaviour = nullptr) {
    Bor_PieceData d;
    d.m_actorFile = Path(file);
    d.m_vacuumThreshold = threshold;
    d.m_breakHealth = breakHealth;
    if (behaviour)
        d.m_breakBehavior = StringID(behaviour);
    return d;
}

// The mind takes its pieces when it is activated, so a test fills m_tpl and makes the children
// first and calls mind() after them. Losses and breaks are noticed in checkPiecesCoherency(),
// which the tests call by hand in place of a frame.
class MultiPiecesTest : public creaturetest::CreatureFixture {
protected:
    void SetUp() override {
        CreatureFixture::SetUp();
        m_main = other(CreatureFaction, Vec2d(0.f, 2.f));
        // No piece record in these tests uses this path, so the main actor cannot match one
        // itself.
        m_main->setTemplatePath(Path("actors/turret.act"));
        for (const char* name : {"broken_a", "broken_b", "lost_c"}) {
            m_named.push_back(std::make_unique<Named_Template>());
            m_named.back()->setName(StringID(name));
        }
    }
    void TearDown() override {
        // This has to come before the base tear-down, while the actors behind these raw pointers
        // still exist. The listeners themselves live until the fixture is destroyed.
        for (auto& l : m_deadAnswers)
            l.first->unregisterEvent(EventQueryIsDead::GetClassCRCStatic(), l.second.get());
        m_mind = nullptr; // the main actor's, deleted with it
        CreatureFixture::TearDown();
    }
    // A child of the main actor made from that actor file.
    Actor* child(const char* file, Vec2d at = Vec2d(1.f, 2.f)) {
        Actor* a = other(CreatureFaction, at);
        // The path is what ties a child to its piece record; a child whose path is in no record
        // stays a stranger to the mind.
        a->setTemplatePath(Path(file));
        a->createParentBind(0, m_main, ActorBind::Root, 0, 1, 0, 0);
        // The list is searched first so that the child ends up in it once, whether or not creating
        // the bind has already entered it.
        bool listed = false;
        for (const ObjectRef& r : m_main->getBindHandler().getChildren())
            listed = listed || r == a->getRef();
        if (!listed)
            m_main->getBindHandler().addChild(a);
        return a;
    }
    // A child with an AI component, whose health the mind can read. The health is set after
    // loading, so that the test's number stands instead of the template's 60.
    Actor* mindedChild(const char* file, i32 health) {
        Actor* a = child(file);
        Bor_SimpleAIComponent* mind = zoktest::addLoadedComponent<Bor_SimpleAIComponent>(*a, m_creatureTpl);
        mind->setHealth(health);
        return a;
    }
    // Each listener is held by its own unique_ptr, so the returned pointer stays good when a later
    // call makes the vector grow. The actor is kept beside it for unregistering in TearDown.
    DeadAnswer* answering(Actor* a) {
        m_deadAnswers.emplace_back(a, std::make_unique<DeadAnswer>());
        a->registerEvent(EventQueryIsDead::GetClassCRCStatic(), m_deadAnswers.back().second.get());
        return m_deadAnswers.back().second.get();
    }
    // other() activated the main actor before this component existed, so loading and activation
    // are called here by hand. The named behaviours go in between, so they are there to switch to
    // once the pieces are recorded.
    CountingPieces* mind() {
        m_mind = new CountingPieces();
        m_mind->setTemplate(&m_tpl);
        m_main->addComponent(m_mind);
        m_mind->onActorLoaded(Pickable::HotReloadType(0));
        for (auto& n : m_named)
            m_mind->createAndAddAiBehaviorExtern(n.get());
        m_mind->onBecomeActive();
        return m_mind;
    }
    std::string current() const {
        AIBehavior* b = m_mind->getCurrentBehavior();
        // "none" means no current behaviour and "other" one that is not from m_named. The last arm
        // takes whatever name is left, so a fourth entry in m_named needs an arm of its own.
        for (const auto& n : m_named)
            if (b && b->getTemplate() == n.get())
                return n->getName() == StringID("broken_a")   ? "broken_a"
                       : n->getName() == StringID("broken_b") ? "broken_b"
                                                              : "lost_c";
        return b ? "other" : "none";
    }
    // A hit on that phantom's owner, delivered as the stims manager does: to
    // the actor it touched.
    void hit(Actor* receiver, const ObjectRef& owner) {
        // The circle is declared before the phantom that points to it, so it is destroyed after
        // it. Both live only for this call, which is enough because the event is delivered at
        // once.
        PhysShapeCircle circle(0.5f);
        PhysPhantom phantom;
        PhysPhantomInitCommonInfo info;
        info.m_owner = owner;
        info.m_shape = &circle;
        phantom.init(info);
        PunchStim p;
        // The hero's faction 0 is a damaging enemy of the creatures' faction 1 in the fixture's
        // relations.
        p.setSender(m_hero->getRef());
        // What was hit travels only through the phantom's owner, which may be an actor, a polyline
        // or an empty reference.
        p.setPhantom(phantom.getRef());
        receiver->onEvent(&p);
    }
    // Only disables the bind. The mind still counts the piece until the next
    // checkPiecesCoherency().
    void detach(Actor* a) { a->getParentBind()->setRuntimeDisabled(1); }
    int canVacuum(Actor* asking) {
        Bor_EventCanBeVacuum can;
        can.setSender(asking->getRef());
        m_main->onEvent(&can);
        return can.m_canBeVacuumed;
    }

    Actor* m_main = nullptr;
    // Handed to the mind by pointer, so it must outlive the main actor; as a fixture member it
    // does.
    Bor_MultiPiecesActorAIComponent_Template m_tpl;
    CountingPieces* m_mind = nullptr;
    std::vector<std::unique_ptr<Named_Template>> m_named;
    std::vector<std::pair<Actor*, std::unique_ptr<DeadAnswer>>> m_deadAnswers;
};

TEST_F(MultiPiecesTest, WithNoPieceListEveryHitIsTheBodysAndAnythingMayBeVacuumed) {
    Actor* a = child("actors/armour.act");
    mind();
    EXPECT_TRUE(m_mind->getPieces().empty());
    EXPECT_EQ(m_mind->getInitialPieceCount(), 0u);
    EXPECT_EQ(canVacuum(a), 1);
    hit(m_main, a->getRef());
    // A phantom without an owner counts as a hit on the body too.
    hit(m_main, ObjectRef());
    EXPECT_EQ(m_mind->bodyHits, 2);
    EXPECT_TRUE(m_mind->pieceHits.empty());
}

TEST_F(MultiPiecesTest, APieceMayBeVacuumedOnceEnoughOtherPiecesAreLost) {
    m_tpl.m_pieces.push_back(piece("actors/two.act", 2));
    m_tpl.m_pieces.push_back(piece("actors/zero.act", 0));
    m_tpl.m_pieces.push_back(piece("actors/never.act", -1));
    // One record may serve several children: the two spares share this one, so four records give
    // five pieces.
    m_tpl.m_pieces.push_back(piece("actors/spare.act", -1));
    Actor* two = child("actors/two.act");
    Actor* zero = child("actors/zero.act");
    Actor* never = child("actors/never.act");
    Actor* spare1 = child("actors/spare.act");
    Actor* spare2 = child("actors/spare.act");
    Actor* stranger = child("actors/other.act");
    mind();
    EXPECT_EQ(m_mind->getInitialPieceCount(), 5u) << "the stranger is no piece";
    EXPECT_EQ(canVacuum(stranger), 1);
    // The rows build on each other, each losing one more spare. Threshold 2 opens at the second
    // loss, threshold 0 is open from the start, and -1 stays shut.
    const struct {
        u32 lost;
        int two, zero, never;
    } rows[] = {{0, 0, 1, 0}, {1, 0, 1, 0}, {2, 1, 1, 0}};
    // Indexed by the row's loss count; the null entry makes the first row lose nothing.
    Actor* toLose[] = {nullptr, spare1, spare2};
    for (const auto& r : rows) {
        if (Actor* a = toLose[r.lost]) {
            detach(a);
            m_mind->checkPiecesCoherency();
        }
        ASSERT_EQ(m_mind->getLostPieceCount(), r.lost);
        EXPECT_EQ(canVacuum(two), r.two) << "lost " << r.lost;
        EXPECT_EQ(canVacuum(zero), r.zero) << "lost " << r.lost;
        EXPECT_EQ(canVacuum(never), r.never) << "lost " << r.lost;
        Bor_EventIsInfluencedByVacuum influenced;
        influenced.setSender(two->getRef());
        m_main->onEvent(&influenced);
        EXPECT_EQ(influenced.m_influenced, r.two) << "lost " << r.lost;
    }
    // The main actor's own query is left to the other listeners.
    Bor_EventCanBeVacuum own;
    // 7 is neither of the answers the mind gives, so finding it again shows that the field was not
    // written.
    own.setSender(m_main->getRef());
    own.m_canBeVacuumed = 7;
    m_main->onEvent(&own);
    EXPECT_EQ(own.m_canBeVacuumed, 7);
}

TEST_F(MultiPiecesTest, ALostPieceLeavesTheRecordStopsBeingHeardAndSwitchesTheBehaviour) {
    // The break health is -1, so only the loss can cause the switch: m_breakBehavior serves lost
    // pieces as well as broken ones.
    m_tpl.m_pieces.push_back(piece("actors/a.act", -1, -1, "lost_c"));
    m_tpl.m_pieces.push_back(piece("actors/b.act"));
    Actor* a = child("actors/a.act");
    Actor* b = child("actors/b.act");
    mind();
    // Sent to the piece, not to the main actor, so it reaches the mind only because the mind
    // listens on its pieces.
    hit(a, a->getRef());
    ASSERT_EQ(m_mind->pieceHits.size(), 1u);
    EXPECT_EQ(m_mind->pieceHits[0], a);
    detach(a);
    m_mind->checkPiecesCoherency();
    EXPECT_EQ(current(), "lost_c");
    ASSERT_EQ(m_mind->getPieces().size(), 1u);
    EXPECT_EQ(m_mind->getPieces()[0].m_piece.getActor(), b);
    EXPECT_EQ(m_mind->getLostPieceCount(), 1u);
    EXPECT_EQ(canVacuum(a), 1) << "no piece any more";
    hit(a, a->getRef());
    EXPECT_EQ(m_mind->pieceHits.size(), 1u) << "its hits are not heard";
    EXPECT_EQ(m_mind->bodyHits, 0);
}

TEST_F(MultiPiecesTest, PiecesBrokenInOneFrameSwitchToTheLaterRecordsBehaviour) {
    m_tpl.m_pieces.push_back(piece("actors/a.act", -1, 10, "broken_a"));
    m_tpl.m_pieces.push_back(piece("actors/b.act", -1, 10, "broken_b"));
    Actor* a = mindedChild("actors/a.act", 30);
    Actor* b = mindedChild("actors/b.act", 30);
    mind();
    // Both pieces have 30 health against a break health of 10, so this pass changes nothing.
    m_mind->checkPiecesCoherency();
    EXPECT_EQ(current(), "none");
    a->GetComponent<AIComponent>()->setHealth(10); // at the break health
    b->GetComponent<AIComponent>()->setHealth(-5);
    // 10 and -5 are both at or below 10, so both pieces break in this one pass and the second
    // record's switch is the one that remains.
    m_mind->checkPiecesCoherency();
    EXPECT_EQ(current(), "broken_b");
    EXPECT_EQ(m_mind->getPieces()[0].m_broken, 1);
    EXPECT_EQ(m_mind->getPieces()[1].m_broken, 1);
    EXPECT_EQ(m_mind->getPieces().size(), 2u) << "broken pieces keep their records";
    EXPECT_EQ(m_mind->getLostPieceCount(), 0u);
}

TEST_F(MultiPiecesTest, AMindlessPieceBreaksOnItsDeathOnlyWithABreakHealthOfZero) {
    m_tpl.m_pieces.push_back(piece("actors/zero.act", -1, 0, "broken_a"));
    m_tpl.m_pieces.push_back(piece("actors/five.act", -1, 5, "broken_b"));
    DeadAnswer* zero = answering(child("actors/zero.act"));
    DeadAnswer* five = answering(child("actors/five.act"));
    // Dead from the start, so an unbroken piece here means that its answer was never sought.
    five->dead = 1;
    mind();
    m_mind->checkPiecesCoherency();
    EXPECT_EQ(current(), "none");
    EXPECT_EQ(zero->asked, 1);
    EXPECT_EQ(five->asked, 0) << "a mindless piece with another break health is never asked";
    zero->dead = 1;
    m_mind->checkPiecesCoherency();
    EXPECT_EQ(current(), "broken_a");
    // The count went to 1 on the first pass and 2 on the second, where the piece broke; this third
    // pass must leave it at 2.
    m_mind->checkPiecesCoherency();
    EXPECT_EQ(zero->asked, 2) << "a broken piece is not examined again";
}

TEST_F(MultiPiecesTest, AHitOnAPiecesPolylineIsThePiecesAndOnTheMainActorsOwnTheBodys) {
    m_tpl.m_pieces.push_back(piece("actors/a.act"));
    Actor* a = child("actors/a.act");
    mind();
    PolyLine pieceLine, ownLine;
    pieceLine.setOwnerActor(a);
    ownLine.setOwnerActor(m_main);
    // The main actor receives this hit, yet it belongs to the piece, because the mind follows the
    // polyline to its owner actor.
    hit(m_main, pieceLine.getRef());
    ASSERT_EQ(m_mind->pieceHits.size(), 1u);
    EXPECT_EQ(m_mind->pieceHits[0], a);
    hit(m_main, ownLine.getRef());
    EXPECT_EQ(m_mind->bodyHits, 1);
    hit(m_main, m_main->getRef());
    EXPECT_EQ(m_mind->bodyHits, 2) << "the main actor is no piece";
}

TEST_F(MultiPiecesTest, ASecondActivationRecordsEachPieceOnceAndHearsEachHitOnce) {
    m_tpl.m_pieces.push_back(piece("actors/a.act"));
    m_tpl.m_pieces.push_back(piece("actors/b.act"));
    Actor* a = child("actors/a.act");
    Actor* b = child("actors/b.act");
    mind();
    detach(b); // torn off, then bound again by the activation
    // Records must be rebuilt rather than added to: the counts stay 2, not 4, and a doubled
    // listener would show below as extra piece hits.
    m_mind->onBecomeActive();
    EXPECT_EQ(m_mind->getPieces().size(), 2u);
    EXPECT_EQ(m_mind->getInitialPieceCount(), 2u);
    EXPECT_FALSE(b->getParentBind()->isRuntimeDisabled()) << "the piece follows the main actor again";
    hit(a, a->getRef());
    hit(b, b->getRef());
    ASSERT_EQ(m_mind->pieceHits.size(), 2u);
    EXPECT_EQ(m_mind->pieceHits[0], a);
    EXPECT_EQ(m_mind->pieceHits[1], b);
}

TEST(MultiPiecesTemplateTest, ReadsItsPieceListAndFailsACountLargerThanItsBytes) {
    Bor_MultiPiecesActorAIComponent_Template written;
    written.m_pieces.push_back(piece("actors/a.act", 2, 0, "broken_a"));
    written.m_pieces.push_back(piece("actors/b.act"));
    written.m_pieces[1].m_name = StringID("cannon");
    ArchiveMemory archive;
    {
        // The block ends the writer before the same archive is rewound and read.
        CSerializerObjectBinary w(&archive);
        written.SerializeImpl(&w, ESerializeFlag_DataWrite);
    }
    Bor_MultiPiecesActorAIComponent_Template read;
    {
        archive.rewindForReading();
        CSerializerObjectBinary r(&archive);
        read.SerializeImpl(&r, ESerializeFlag_DataRead);
        // Fatal, like the size check after it, because the entries are indexed below.
        ASSERT_FALSE(r.hasFailed());
    }
    ASSERT_EQ(read.m_pieces.size(), 2u);
    EXPECT_EQ(read.m_pieces[0].m_actorFile, Path("actors/a.act"));
    EXPECT_EQ(read.m_pieces[0].m_vacuumThreshold, 2);
    EXPECT_EQ(read.m_pieces[0].m_breakHealth, 0);
    EXPECT_EQ(read.m_pieces[0].m_breakBehavior, StringID("broken_a"));
    EXPECT_EQ(read.m_pieces[1].m_name, StringID("cannon"));
    // The result points into m_pieces itself, so it holds only while that list is not changed.
    EXPECT_EQ(read.getPieceData(Path("actors/b.act")), &read.m_pieces[1]);
    EXPECT_EQ(read.getPieceData(Path("actors/c.act")), nullptr);
    Bor_PieceData defaults;
    EXPECT_EQ(defaults.m_vacuumThreshold, -1);
    EXPECT_EQ(defaults.m_breakHealth, -1);
    EXPECT_FALSE(defaults.m_breakBehavior.isValid());
}

} // namespace multipiecestest
