// The pedestal, dance and wait nodes' records in a friend's tree, loaded
// through the template database: every field back in its place, the
// defaults, and a record cut inside a node's fields failing its load named.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/friends/Bor_DeadGuyBTAIComponent.h"
#include "game/friends/Bor_FriendlyBTAIComponent.h"
#include "game/friends/nodes/Bor_BTActionDanceOnDoor.h"
#include "game/friends/nodes/Bor_BTActionPerformPedestal.h"
#include "game/friends/nodes/Bor_BTActionWaitForDanceOnDoor.h"
#include "gameplay/ai/BTDecider.h"
#include "gameplay/services/GameplayFactoryFiller.h"
#include "tests/game/GameTemplateDatabaseFixture.h"

namespace pedestaldancetemplatestest {
namespace {

using namespace ZOK;
using gametemplates::GameTemplateDatabaseFixture;
using gametest::templateBytes;

class PedestalDanceTemplatesTest : public GameTemplateDatabaseFixture {
protected:
    void SetUp() override {
        // The base set-up comes first because the registrations below go through m_db.
        GameTemplateDatabaseFixture::SetUp();
        // Both calls fill the same factory, the database's own one for behaviour tree templates.
        // They run here so that the node types are known before a test loads a tree; a type
        // missing from the factory could not be rebuilt from its record.
        GameplayFactoryFiller::fillBtComponents(m_db->getBTTemplateFactory());
        registerBTNodesFactory(m_db->getBTTemplateFactory());
    }
};

// A friend whose tree is a decider over the given nodes.
std::vector<u8> friendWith(std::vector<BTNode_Template*> nodes) {
    auto* mind = Bor_FriendlyBTAIComponent_Template::CreateNewObjectStatic();
    auto* root = BTDecider_Template::CreateNewObjectStatic();
    for (BTNode_Template* node : nodes) {
        BTNodeTemplate_Ref child;
        child.m_node = node;
        // Children keep the order of the argument list, and child() counts on it: the node at
        // place i of the list is the one asked for with index i.
        root->m_childRefs.push_back(std::move(child));
    }
    BTNodeTemplate_Ref top;
    top.m_node = root;
    mind->m_behaviorTree.m_root = std::move(top);
    return templateBytes(mind);
}

// Gives null when the root is not a decider or i is past its children, so a tree that came back in
// the wrong shape is not read out of bounds.
const BTNode_Template* child(const Bor_FriendlyBTAIComponent_Template& mind, u32 i) {
    const auto* root = DynamicCast<BTDecider_Template>(mind.m_behaviorTree.m_root.m_node);
    return root && i < root->m_childRefs.size() ? root->m_childRefs[i].m_node : nullptr;
}

TEST_F(PedestalDanceTemplatesTest, TheThreeRecordsReadBackInOrder) {
    // Each field of one type gets its own value, also different from its default: the three
    // distances are 1, 2 and 3 where the default is 0.5. Two fields read in the wrong order, or
    // one left unread, would therefore show up in the comparisons below.
    auto* pedestal = Bor_BTActionPerformPedestal_Template::CreateNewObjectStatic();
    pedestal->m_pedestalAnim = StringID("pedestal");
    pedestal->m_jumpAnim = StringID("jump");
    pedestal->m_pedestalBone = StringID("head");
    pedestal->m_stackFactToClear = StringID("clear");
    pedestal->m_stackPosFact = StringID("pos");
    pedestal->m_detectionRadius = 1.f;
    pedestal->m_supportDistance = 2.f;
    pedestal->m_landingDistance = 3.f;
    auto* dance = Bor_BTActionDanceOnDoor_Template::CreateNewObjectStatic();
    dance->m_anim = StringID("dance");
    // The dance and wait records have the same three fields, so their numbers differ too (2 and
    // 0.25 here, 0.5 and 1 for the wait). A mix-up between the two nodes cannot pass unnoticed.
    dance->m_barRate = 2.f;
    dance->m_beatOffset = 0.25f;
    auto* wait = Bor_BTActionWaitForDanceOnDoor_Template::CreateNewObjectStatic();
    wait->m_anim = StringID("wait");
    wait->m_barRate = 0.5f;
    wait->m_beatOffset = 1.f;
    const std::vector<u8> bytes = friendWith({pedestal, dance, wait});
    const auto* mind = load<Bor_FriendlyBTAIComponent_Template>("world/friends/pedestal_dance.act", bytes);
    // The load has to succeed before child() dereferences the mind.
    ASSERT_NE(mind, nullptr);
    // The casts check type and order at once: a node that came back as another type, or at another
    // index, fails the assertion on p, d and w before its fields are read.
    const auto* p = DynamicCast<Bor_BTActionPerformPedestal_Template>(child(*mind, 0));
    const auto* d = DynamicCast<Bor_BTActionDanceOnDoor_Template>(child(*mind, 1));
    const auto* w = DynamicCast<Bor_BTActionWaitForDanceOnDoor_Template>(child(*mind, 2));
    ASSERT_TRUE(p && d && w);
    EXPECT_EQ(p->m_pedestalAnim, StringID("pedestal"));
    EXPECT_EQ(p->m_jumpAnim, StringID("jump"));
    EXPECT_EQ(p->m_pedestalBone, StringID("head"));
    EXPECT_EQ(p->m_stackFactToClear, StringID("clear"));
    EXPECT_EQ(p->m_stackPosFact, StringID("pos"));
    // Exact comparison is fine for these floats: the values used here all have an exact binary
    // form, and they are stored and read back without arithmetic.
    EXPECT_EQ(p->m_detectionRadius, 1.f);
    EXPECT_EQ(p->m_supportDistance, 2.f);
    EXPECT_EQ(p->m_landingDistance, 3.f);
    EXPECT_EQ(d->m_anim, StringID("dance"));
    EXPECT_EQ(d->m_barRate, 2.f);
    EXPECT_EQ(d->m_beatOffset, 0.25f);
    EXPECT_EQ(w->m_anim, StringID("wait"));
    EXPECT_EQ(w->m_barRate, 0.5f);
    EXPECT_EQ(w->m_beatOffset, 1.f);
    EXPECT_EQ(LoadFailureLog::getCount(), 0u);
}

TEST_F(PedestalDanceTemplatesTest, DefaultsAndACutRecordFailsNamed) {
    // Built directly, without a load, so these are the values the constructor leaves.
    const Bor_BTActionPerformPedestal_Template p;
    EXPECT_FALSE(p.m_pedestalAnim.isValid());
    EXPECT_FALSE(p.m_stackPosFact.isValid());
    EXPECT_EQ(p.m_detectionRadius, 0.5f);
    EXPECT_EQ(p.m_supportDistance, 0.5f);
    EXPECT_EQ(p.m_landingDistance, 0.5f);
    // Both nodes go through one loop as base pointers. Exactly one of the two casts below succeeds
    // for each, and the conditional expressions read the field from whichever did.
    for (const BTNode_Template* t :
         {static_cast<const BTNode_Template*>(Bor_BTActionDanceOnDoor_Template::CreateNewObjectStatic()),
          static_cast<const BTNode_Template*>(Bor_BTActionWaitForDanceOnDoor_Template::CreateNewObjectStatic())}) {
        const auto* d = DynamicCast<Bor_BTActionDanceOnDoor_Template>(t);
        const auto* w = DynamicCast<Bor_BTActionWaitForDanceOnDoor_Template>(t);
        EXPECT_FALSE(d ? d->m_anim.isValid() : w->m_anim.isValid());
        EXPECT_EQ(d ? d->m_barRate : w->m_barRate, 1.f);
        EXPECT_EQ(d ? d->m_beatOffset : w->m_beatOffset, 0.f);
        // These two templates are not handed to a tree, so the loop deletes them itself.
        delete t;
    }
    // A lone node as the root of a dead guy's tree: his record ends in a
    // u32 and a float after the tree, so a cut of ten bytes falls inside the
    // node's last float.
    auto lone = [](BTNode_Template* node) {
        auto* mind = Bor_DeadGuyBTAIComponent_Template::CreateNewObjectStatic();
        BTNodeTemplate_Ref top;
        top.m_node = node;
        mind->m_behaviorTree.m_root = std::move(top);
        return templateBytes(mind);
    };
    // The order matters for the load below, which takes bytes[0] as the pedestal's record.
    const std::vector<u8> bytes[] = {lone(Bor_BTActionPerformPedestal_Template::CreateNewObjectStatic()),
                                     lone(Bor_BTActionDanceOnDoor_Template::CreateNewObjectStatic()),
                                     lone(Bor_BTActionWaitForDanceOnDoor_Template::CreateNewObjectStatic())};
    // The uncut record must load first. It shows that a lone node is a valid root for this mind,
    // so that the failures below come from the cut and not from the way the record was built.
    const auto* whole = load<Bor_DeadGuyBTAIComponent_Template>("world/friends/lone_pedestal.act", bytes[0]);
    ASSERT_NE(whole, nullptr);
    int i = 0;
    for (const std::vector<u8>& b : bytes) {
        // Each cut record gets its own path, from cut_node_0 to cut_node_2, which tells the three
        // nodes apart when one of them does not fail as expected.
        const std::string file = "world/friends/cut_node_" + std::to_string(i++) + ".act";
        // The u32 and the float at the end take 8 bytes, so cutting 10 removes them and 2 of the 4
        // bytes of the node's last float. If fields are added to the record after the tree, the 10
        // must grow with them, or the cut no longer reaches the node.
        expectLoadFails(file.c_str(), std::vector<u8>(b.begin(), b.end() - 10), ReadFailureCause::None);
    }
}

} // namespace
} // namespace pedestaldancetemplatestest
