// The AI registry's layers and queries, and the faction table.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "AITestSupport.h"
#include "core/id/IdServer.h"
#include "core/id/ObjectIdServer.h"
#include "core/math/AABB.h"
#include "engine/actors/ActorsManager.h"
#include "engine/resources/AliasManager.h"
#include "gameplay/ai/AIManager.h"
#include "gameplay/ai/FactionManager.h"
#include "gameplay/services/GameplayFactoryFiller.h"
#include "support/Bytes.h"
#include "support/ComponentLoading.h"
#include "tests/engine/templates/TemplateTestSupport.h"

namespace {

using namespace ZOK;
using namespace aitest;

// A second behaviour class, for the class filters.
class OtherBehavior : public RecBehavior {
    // The macro gives the class its own CRC with RecBehavior as parent. A filter on RecBehavior
    // therefore also matches this class, while a filter on OtherBehavior leaves plain RecBehavior
    // objects out.
    ZOK_DECLARE_CLASS_CRC(OtherBehavior, RecBehavior)
};

// A second component class.
class OtherAIComponent : public AIComponent {
    ZOK_DECLARE_CLASS_CRC(OtherAIComponent, AIComponent)
    ZOK_DECLARE_CREATE_NEW(OtherAIComponent, MemoryId::mId_ConfigTemplate)
};

// Members are destroyed in reverse order of declaration, so the actors in m_actorsList go first,
// while the registry, the actors manager and the id servers still exist. Keep the list last when
// adding members.
class AIManagerTest : public ::testing::Test {
protected:
    void SetUp() override { GameplayFactoryFiller::fillEventComponents(m_actors.getEventsFactory()); }
    // An actor with a box of half-size 0.5 around (x, y), not active (the
    // tests file it by hand).
    Actor* actor(f32 x = 0.f, f32 y = 0.f) {
        // The list owns the actor and the callers hold plain pointers. Popping an entry destroys
        // that actor, and pointers to it dangle from then on.
        m_actorsList.emplace_back(new Actor());
        Actor* a = m_actorsList.back().get();
        a->setPos(Vec3d(x, y, 0.f));
        a->setRelativeAABB(AABB(Vec2d(-0.5f, -0.5f), Vec2d(0.5f, 0.5f)));
        return a;
    }
    // An actor with an AI component (not filed by it) and behaviours of the
    // given classes.
    Actor* aiActor(f32 x, f32 y, std::initializer_list<bool> otherBehaviors, bool otherComponent = false) {
        Actor* a = actor(x, y);
        AIComponent* ai = otherComponent ? new OtherAIComponent() : new AIComponent();
        a->addComponent(ai);
        // Each flag makes one behaviour, so {true, false, true} gives two OtherBehavior and one
        // RecBehavior. The query test counts on these numbers.
        for (bool other : otherBehaviors)
            ai->addBehavior(other ? new OtherBehavior() : new RecBehavior());
        return a;
    }
    // Copies the ranges in the order the registry stores them, without sorting, so that a
    // comparison also checks the order of the layers.
    std::vector<DepthRange> layers() const {
        std::vector<DepthRange> out;
        for (const auto& l : m_ai.getDepthRanges())
            out.push_back(l.m_depthRange);
        return out;
    }

    IdServer m_ids;
    ObjectIdServer m_objectIds;
    ActorsManager m_actors;
    AIManager m_ai;
    std::vector<std::unique_ptr<Actor>> m_actorsList;
};

TEST_F(AIManagerTest, AddingTheSameActorTwiceKeepsOneRecord) {
    Actor* a = actor();
    AIData* first = m_ai.addActor(ActorRef(a), DepthRange(0.f));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->m_actor, ActorRef(a));
    // 0.2 counts as the same range as 0, so the second add returns the existing record instead of
    // opening another layer. A range of 1 is already a different one, as the lookup below shows.
    EXPECT_EQ(m_ai.addActor(ActorRef(a), DepthRange(0.2f)), first);
    EXPECT_EQ(m_ai.getActorCount(), 1u);
    EXPECT_EQ(m_ai.getAIData(ActorRef(a), DepthRange(0.f)), first);
    EXPECT_EQ(m_ai.getAIData(ActorRef(a), DepthRange(1.f)), nullptr);
    // Nothing for an invalid actor or an unset range.
    EXPECT_EQ(m_ai.addActor(ActorRef(), DepthRange(0.f)), nullptr);
    EXPECT_EQ(m_ai.addActor(ActorRef(a), DepthRange()), nullptr);
    EXPECT_EQ(m_ai.getActorCount(), 1u);
}

TEST_F(AIManagerTest, LayersKeepCreationOrderAndALayerFiledAgainComesLast) {
    Actor* a = actor();
    Actor* b = actor();
    Actor* c = actor();
    m_ai.addActor(ActorRef(a), DepthRange(0.f));
    m_ai.addActor(ActorRef(b), DepthRange(3.f));
    m_ai.addActor(ActorRef(c), DepthRange(-2.f));
    // The order is that of creation and not of depth: -2 comes last because it was filed last.
    EXPECT_EQ(layers(), (std::vector<DepthRange>{DepthRange(0.f), DepthRange(3.f), DepthRange(-2.f)}));
    // b is the only actor at 3, so removing it drops the whole layer. Filing b there again makes a
    // new layer, which goes to the end of the list.
    m_ai.removeActor(ActorRef(b), DepthRange(3.f));
    EXPECT_EQ(layers(), (std::vector<DepthRange>{DepthRange(0.f), DepthRange(-2.f)}));
    m_ai.addActor(ActorRef(b), DepthRange(3.f));
    EXPECT_EQ(layers(), (std::vector<DepthRange>{DepthRange(0.f), DepthRange(-2.f), DepthRange(3.f)}));
    // Removing what is not there changes nothing.
    m_ai.removeActor(ActorRef(b), DepthRange(0.f));
    // b is on neither of these: layer 0 exists but holds only a, and there is no layer 7. The
    // count stays at 3, one record for each of a, b and c.
    m_ai.removeActor(ActorRef(b), DepthRange(7.f));
    EXPECT_EQ(m_ai.getActorCount(), 3u);
}

TEST_F(AIManagerTest, ChangeDepthMovesTheRecordWithItsFaction) {
    Actor* a = actor();
    AIData* data = m_ai.addActor(ActorRef(a), DepthRange(0.f));
    // The faction marks the record. Together with the pointer comparison further down it shows
    // that the same record is carried to the new layer, not a fresh one with faction 0.
    data->m_faction = 5;
    m_ai.changeDepth(ActorRef(a), DepthRange(0.f), DepthRange(0.3f));
    EXPECT_EQ(m_ai.getAIData(ActorRef(a), DepthRange(0.f)), data) << "equal ranges: nothing";
    m_ai.changeDepth(ActorRef(a), DepthRange(0.f), DepthRange(2.f));
    EXPECT_EQ(m_ai.getAIData(ActorRef(a), DepthRange(0.f)), nullptr);
    EXPECT_EQ(m_ai.getAIData(ActorRef(a), DepthRange(2.f)), data);
    EXPECT_EQ(data->m_faction, 5u);
    EXPECT_EQ(layers(), (std::vector<DepthRange>{DepthRange(2.f)})) << "the emptied layer went";
    // From a layer the actor is not on: a record is made on the new one.
    Actor* b = actor();
    // b has no record at 1, so there is nothing to carry over, and the record made at 4 starts
    // with faction 0.
    m_ai.changeDepth(ActorRef(b), DepthRange(1.f), DepthRange(4.f));
    ASSERT_NE(m_ai.getAIData(ActorRef(b), DepthRange(4.f)), nullptr);
    EXPECT_EQ(m_ai.getAIData(ActorRef(b), DepthRange(4.f))->m_faction, 0u);
    // A record the actor already had on the new layer gives way.
    m_ai.addActor(ActorRef(b), DepthRange(2.f));
    m_ai.changeDepth(ActorRef(a), DepthRange(2.f), DepthRange(4.f));
    EXPECT_EQ(m_ai.getAIData(ActorRef(a), DepthRange(4.f)), data);
}

TEST_F(AIManagerTest, ActorsOfALayerInReferenceOrderSkippingStaleOnes) {
    Actor* a = actor();
    Actor* b = actor();
    m_ai.addActor(ActorRef(b), DepthRange(0.f));
    // b was created after a but is filed first, so a list in filing order could be told apart from
    // one in reference order.
    m_ai.addActor(ActorRef(a), DepthRange(0.f));
    // The reference has to be taken while b is alive. After the pop below the pointer can't be
    // used, but the reference value can still look up the record.
    const ObjectRef stale = b->getRef();
    AIManager::ActorList out;
    m_ai.getActorsFromLayer(DepthRange(0.f), out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_LT(out[0]->getRef().getValue(), out[1]->getRef().getValue());
    m_actorsList.pop_back(); // b goes; its record stays until removed
    out.clear();
    m_ai.getActorsFromLayer(DepthRange(0.f), out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0], a);
    EXPECT_NE(m_ai.getAIData(ActorRef(stale), DepthRange(0.f)), nullptr);
    out.clear();
    m_ai.getActorsFromLayer(DepthRange(9.f), out);
    EXPECT_EQ(out.size(), 0u);
}

TEST_F(AIManagerTest, ALayerOfManyActorsStaysInReferenceOrderThroughAddsAndRemoves) {
    // Filed in a scrambled order, some removed and filed again: the layer
    // lists its actors by ascending reference, each found with its record.
    std::vector<Actor*> actors;
    for (int i = 0; i < 40; ++i)
        actors.push_back(actor(f32(i)));
    std::vector<Actor*> order = actors;
    // Swapping only rearranges, so each actor stays in the list once. The partners are fixed by
    // the formula (0 swaps with 5, 1 with 22), which makes the scrambled order the same on every
    // run.
    for (size_t i = 0; i < order.size(); ++i)
        std::swap(order[i], order[(i * 17 + 5) % order.size()]);
    // The index goes into the faction as a tag, so that a record that ended up with the wrong
    // actor would show.
    for (size_t i = 0; i < order.size(); ++i)
        m_ai.addActor(ActorRef(order[i]), DepthRange(0.f))->m_faction = u32(i);
    // Takes out 0, 3, ... 39, which is 14 of the 40. The layer is never emptied, so it stays the
    // registry's only one.
    for (size_t i = 0; i < order.size(); i += 3)
        m_ai.removeActor(ActorRef(order[i]), DepthRange(0.f));
    // Puts back 0, 6, ... 36, which is 7 actors, leaving 33 filed. The 100 added to the tag tells
    // a new record from the one removed: actor 6 now has 106.
    for (size_t i = 0; i < order.size(); i += 6)
        m_ai.addActor(ActorRef(order[i]), DepthRange(0.f))->m_faction = 100 + u32(i);
    std::vector<u32> expected;
    for (size_t i = 0; i < order.size(); ++i) {
        // Index 4 was never removed, 6 was removed and filed again, and 3 was removed for good, so
        // only 3 has no record.
        const bool filed = i % 3 != 0 || i % 6 == 0;
        const AIData* data = m_ai.getAIData(ActorRef(order[i]), DepthRange(0.f));
        ASSERT_EQ(data != nullptr, filed) << "actor " << i;
        if (!filed)
            continue;
        EXPECT_EQ(data->m_faction, i % 6 == 0 ? 100 + u32(i) : u32(i));
        EXPECT_EQ(data->m_actor, ActorRef(order[i]));
        expected.push_back(order[i]->getRef().getValue());
    }
    std::sort(expected.begin(), expected.end());
    std::vector<u32> listed;
    // Walks the stored records themselves, so the order is checked in the container and not only
    // in the list that getActorsFromLayer builds from it. Index 0 is right because there is just
    // one layer.
    for (const AIRecordMap::Entry& record : m_ai.getDepthRanges()[0].m_aiData)
        listed.push_back(record.first.getValue());
    EXPECT_EQ(listed, expected);
    AIManager::ActorList out;
    m_ai.getActorsFromLayer(DepthRange(0.f), out);
    ASSERT_EQ(out.size(), expected.size());
    for (u32 i = 0; i < out.size(); ++i)
        EXPECT_EQ(out[i]->getRef().getValue(), expected[i]);
    EXPECT_EQ(m_ai.getActorCount(DepthRange(0.f)), u32(expected.size()));
}

TEST_F(AIManagerTest, QueryByLayerBoxComponentAndBehaviour) {
    Actor* near0 = aiActor(0.f, 0.f, {false});
    Actor* touching = aiActor(2.f, 0.f, {false, false}); // box from 1.5: touches a query box ending at 1.5
    Actor* far0 = aiActor(10.f, 0.f, {true});
    Actor* other = aiActor(0.f, 0.f, {false}, true);
    Actor* layer2 = aiActor(0.f, 0.f, {true, false, true});
    Actor* plain = actor(); // filed, but no AI component
    for (Actor* a : {near0, touching, far0, other, plain})
        m_ai.addActor(ActorRef(a), DepthRange(0.f));
    m_ai.addActor(ActorRef(layer2), DepthRange(2.f));
    const u32 base = AIComponent::GetClassCRCStatic();
    const u32 otherClass = OtherAIComponent::GetClassCRCStatic();
    const u32 any = StringID::InvalidId;
    const AABB box(Vec2d(-1.f, -1.f), Vec2d(1.5f, 1.f));
    // The minimum lies above the maximum on both axes. The query takes such a box as no box at
    // all, which is how far0 at x 10 gets into the results.
    const AABB inverted(Vec2d(1.f, 1.f), Vec2d(-1.f, -1.f));

    struct Case {
        const char* name;
        DepthRange range;
        AABB box;
        u32 component, behavior;
        std::vector<Actor*> actors;
        // The expected number of behaviours. It is 0 where the behaviour class is any, although a
        // list is passed. For OtherBehavior it is 3: one from far0 and two from layer2, whose
        // RecBehavior is not counted. For RecBehavior it is 4: one from near0, two from touching
        // and one from other.
        u32 behaviors;
    };
    const Case cases[] = {
        {"layer 0 in the box", DepthRange(0.f), box, base, any, {near0, touching, other}, 0},
        {"unset range: every layer", DepthRange(), box, base, any, {near0, touching, other, layer2}, 0},
        {"inverted box: no box", DepthRange(0.f), inverted, base, any, {near0, touching, far0, other}, 0},
        {"derived component class", DepthRange(), inverted, otherClass, any, {other}, 0},
        {"behaviour class", DepthRange(), inverted, base, OtherBehavior::GetClassCRCStatic(), {far0, layer2}, 3},
        {"base behaviour class",
         DepthRange(0.f),
         box,
         base,
         RecBehavior::GetClassCRCStatic(),
         {near0, touching, other},
         4},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        AIManager::ActorList actors;
        AIManager::BehaviorList behaviors;
        m_ai.getActorsFromLayerWithAIComponent(k.range, k.box, &actors, k.component, &behaviors, k.behavior);
        std::vector<Actor*> got(actors.begin(), actors.end());
        // Both sides are sorted by address because only membership matters here. Duplicates would
        // still show: layer2 has two matching behaviours but must be listed once.
        std::sort(got.begin(), got.end());
        std::vector<Actor*> want = k.actors;
        std::sort(want.begin(), want.end());
        EXPECT_EQ(got, want);
        EXPECT_EQ(behaviors.size(), k.behaviors);
    }
    // Missing arrays are left alone.
    AIManager::BehaviorList behaviors;
    // Either output may be null. The second call below still collects the 3 behaviours although no
    // actor list is given.
    m_ai.getActorsFromLayerWithAIComponent(DepthRange(), inverted, nullptr, base, nullptr, any);
    m_ai.getActorsFromLayerWithAIComponent(DepthRange(), inverted, nullptr, base, &behaviors,
                                           OtherBehavior::GetClassCRCStatic());
    EXPECT_EQ(behaviors.size(), 3u);
    // The actor's world box was refreshed from its local box.
    EXPECT_EQ(far0->getAABB().m_min, Vec2d(9.5f, -0.5f));
}

TEST_F(AIManagerTest, ArraysGrowToTwiceTheirCapacityAtLeastEight) {
    for (int i = 0; i < 9; ++i)
        m_ai.addActor(ActorRef(aiActor(0.f, 0.f, {false})), DepthRange(0.f));
    AIManager::ActorList actors;
    m_ai.getActorsFromLayerWithAIComponent(DepthRange(0.f), AABB(Vec2d(1.f, 1.f), Vec2d(0.f, 0.f)), &actors,
                                           AIComponent::GetClassCRCStatic(), nullptr, StringID::InvalidId);
    EXPECT_EQ(actors.size(), 9u);
    // The first add takes the capacity to 8 and the ninth doubles it to 16. Nine actors are the
    // fewest that show both steps.
    EXPECT_EQ(actors.capacity(), 16u);
}

// --- factions ------------------------------------------------------------------

constexpr const char* FactionPath = "config/factions.tpl";

// Each test gets a template database from the base fixture and its own alias manager. A test sets
// the alias and puts the file first, then calls init() on a FactionManager, which finds its table
// through the alias.
class FactionManagerTest : public tpltest::TemplateFixture {
protected:
    void SetUp() override {
        TemplateFixture::SetUp();
        GameplayFactoryFiller::fillClassComponents(m_db->getClassTemplateFactory());
        m_aliases = new AliasManager();
    }
    void TearDown() override {
        // Goes before the base's teardown, the reverse of the order in SetUp.
        delete m_aliases;
        TemplateFixture::TearDown();
    }
    void alias(const char* path = FactionPath) {
        m_aliases->getContainer().setAlias(String("factionconfig"), String(""), String(path));
    }

    AliasManager* m_aliases = nullptr;
};

// Two rows by hand: a count, then per row a count and its values.
testsupport::Bytes handTable() {
    testsupport::Bytes b;
    testsupport::putBE32(b, 2);
    // Row 0 starts here, at byte 4, with its own count of 2. The test of damaged tables overwrites
    // that byte, so the layout must stay as it is.
    testsupport::putBE32(b, 2);
    testsupport::putBE32(b, 0);
    // Faction 0 towards faction 1: 1 | 2 | 4 = 7, the value the relation test expects for (0, 1).
    // The opposite direction is a separate entry and holds only the enemy bit.
    testsupport::putBE32(b, Interaction_Target | Interaction_Enemy | Interaction_Damage);
    testsupport::putBE32(b, 2);
    testsupport::putBE32(b, Interaction_Enemy);
    testsupport::putBE32(b, 0);
    return b;
}

TEST_F(FactionManagerTest, TheTableFromAHandWrittenRecordAnswersRelations) {
    alias();
    putFile(FactionPath, handTable());
    FactionManager factions;
    EXPECT_EQ(FactionManager::instance(), &factions);
    factions.init();
    ASSERT_EQ(factions.getFactionCount(), 2u);
    struct Case {
        u32 a, b, interactions;
    };
    // The table has factions 0 and 1 only. An index past the end on either side, up to the largest
    // u32, answers 0.
    const Case cases[] = {{0, 0, 0}, {0, 1, 7}, {1, 0, 2}, {1, 1, 0}, {2, 0, 0}, {0, 2, 0}, {0xFFFFFFFFu, 1, 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.a << " " << k.b);
        EXPECT_EQ(factions.getInteractions(k.a, k.b), k.interactions);
        EXPECT_EQ(factions.hasInteraction(k.a, k.b, Interaction_Damage), (k.interactions & 4) ? 1 : 0);
        EXPECT_EQ(factions.hasInteraction(k.a, k.b, Interaction_Enemy), (k.interactions & 2) ? 1 : 0);
    }
    EXPECT_TRUE(m_db->hasTemplate(Path(FactionPath)));
}

TEST_F(FactionManagerTest, AMissingConfigurationLeavesNoFaction) {
    // Without an alias there is no path to load, and with one the path leads to no file. In both
    // cases init() still completes and the table stays empty.
    for (bool withAlias : {false, true}) {
        SCOPED_TRACE(withAlias);
        if (withAlias)
            alias(); // the alias names a file that is not there
        FactionManager factions;
        factions.init();
        EXPECT_TRUE(factions.isInitialised());
        EXPECT_EQ(factions.getFactionCount(), 0u);
        EXPECT_EQ(factions.getInteractions(0, 0), 0u);
        EXPECT_EQ(factions.hasInteraction(0, 0, Interaction_Target), 0);
    }
}

// A table that is not square is read as it is; a missing entry answers 0.
TEST_F(FactionManagerTest, RoundTripsOfTheWriterAndShortRows) {
    struct Case {
        const char* name;
        std::vector<std::vector<u32>> rows;
    };
    const Case cases[] = {
        {"config/none.tpl", {}},
        {"config/square.tpl", {{0, 1, 7}, {2, 0, 4}, {1, 1, 0}}},
        {"config/short.tpl", {{7}, {}, {1, 2}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        FactionManager_Template written;
        for (const auto& row : k.rows) {
            FactionRelationContainer r;
            for (u32 v : row)
                r.m_relations.push_back(v);
            written.m_relations.push_back(r);
        }
        // Called once per case, so the alias set last has to win over the one from the case
        // before.
        alias(k.name);
        putFile(k.name, testsupport::writeRecord(written));
        FactionManager factions;
        factions.init();
        ASSERT_EQ(factions.getFactionCount(), u32(k.rows.size()));
        // The columns run up to the number of rows, past the end of short ones. In the short table
        // row 0 is {7}, so (0, 0) gives 7 while (0, 1) and (0, 2) give 0.
        for (u32 a = 0; a < k.rows.size(); ++a)
            for (u32 b = 0; b < k.rows.size(); ++b)
                EXPECT_EQ(factions.getInteractions(a, b), b < k.rows[a].size() ? k.rows[a][b] : 0u);
    }
}

TEST_F(FactionManagerTest, ATableCutShortOrOverCountedIsRefused) {
    const testsupport::Bytes bytes = handTable();
    EXPECT_EQ(FactionManager_Template::GetClassCRCStatic(), StringID("FactionManager_Template").getId());
    FactionManager_Template read;
    // The uncut bytes must read well first, so that the failures below come from the damage alone.
    ASSERT_FALSE(testsupport::readRecord(read, bytes).failed);
    EXPECT_EQ(read.m_relations.size(), 2u);
    // The table is 28 bytes long. The cuts fall inside the row count, right after it, inside row
    // 0's first value, and one byte before the end.
    for (size_t cut : {size_t(1), size_t(4), size_t(10), bytes.size() - 1}) {
        SCOPED_TRACE(cut);
        FactionManager_Template t;
        EXPECT_TRUE(testsupport::readRecord(t, bytes.data(), cut).failed);
        // No partial table is left behind: with one byte missing, row 0 was complete in the input
        // and is still not kept.
        EXPECT_TRUE(t.m_relations.empty());
    }
    testsupport::Bytes huge = bytes;
    // The numbers are big-endian, so this changes the top byte of the row count: 2 becomes
    // 0x7F000002, far more rows than the bytes can hold.
    huge[0] = 0x7F;
    FactionManager_Template t;
    EXPECT_TRUE(testsupport::readRecord(t, huge).failed);
    EXPECT_TRUE(t.m_relations.empty());
    testsupport::Bytes rowHuge = bytes;
    // The same for the count of row 0, with the row count itself still right.
    rowHuge[4] = 0x7F;
    EXPECT_TRUE(testsupport::readRecord(t, rowHuge).failed);
    EXPECT_TRUE(t.m_relations.empty());
}

} // namespace
