// The platform chain: parents learnt from their children's announcements,
// children appearing as a platform is used, and the walk back to the
// platforms that disappear, its shared counter, loops and reloads.
#include "game/platforms/Bor_PlatformChainAIComponent.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/events/ActorEvents.h"
#include "engine/events/FriezeEvents.h"
#include "gameplay/events/PolylineEvents.h"
#include "gameplay/links/LinkComponent.h"
#include "support/ComponentLoading.h"
#include "tests/game/platforms/PlatformTestSupport.h"

namespace platformchaintest {

using namespace ZOK;
typedef Bor_PlatformChainAIComponent C;

class PlatformChainTest : public platformtest::PlatformFixture {
protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        platformtest::addMoveSets(m_tween, {StringID(C::AppearSet), StringID(C::DisappearSet)});
    }
    // A chain platform linked to its children by name; announce() later.
    C* platform(const char* name, std::initializer_list<const char*> children) {
        Actor* a = named(name);
        LinkComponent* link = LinkComponent::CreateNewObjectStatic();
        for (const char* child : children)
            link->getChildren().push_back(ChildEntry(ObjectPath(child)));
        a->addComponent(link);
        addTween(a, m_tween);
        C* c = zoktest::addLoadedComponent<C>(*a, m_tpl);
        m_chain[name] = c;
        return c;
    }
    // Every platform's scene becomes active: parents announce themselves.
    void announce() {
        for (auto& entry : m_chain)
            entry.second->onSceneActive();
    }
    // Every platform shown, by a trigger.
    void showAll() {
        EventTrigger t;
        t.m_activated = 1;
        for (auto& entry : m_chain)
            entry.second->getActor()->onEvent(&t);
    }
    void land(const char* name, i32 stuck = 1) {
        EventStickOnPolyline e;
        e.setStuck(stuck);
        m_chain[name]->getActor()->onEvent(&e);
    }
    // The shown platforms, by name in name order.
    std::string shown() const {
        std::string out;
        for (const auto& entry : m_chain)
            if (entry.second->hasAppeared())
                out += entry.first;
        return out;
    }

    TweenComponent_Template m_tween;
    Bor_PlatformChainAIComponent_Template m_tpl;
    std::map<std::string, C*> m_chain;
};

TEST_F(PlatformChainTest, UsingAPlatformShowsItsChildrenAndHidesThoseBehindIt) {
    platform("a", {"b"});
    platform("b", {"c"});
    platform("c", {"d"});
    platform("d", {});
    announce();
    EXPECT_EQ(shown(), "");
    EventTrigger t;
    t.m_activated = 1;
    m_chain["a"]->getActor()->onEvent(&t);
    EXPECT_EQ(shown(), "a");
    EXPECT_EQ(m_chain["a"]->getActor()->GetComponent<TweenComponent>()->getCurrentSetName(), StringID(C::AppearSet));
    land("a");
    EXPECT_EQ(shown(), "ab");
    land("b");
    EXPECT_EQ(shown(), "bc") << "a, one link behind, disappears";
    EXPECT_EQ(m_chain["a"]->getActor()->GetComponent<TweenComponent>()->getCurrentSetName(), StringID(C::DisappearSet));
    land("b", 0);
    EXPECT_EQ(shown(), "bc") << "leaving does nothing";
    land("b");
    EXPECT_EQ(shown(), "bc") << "children already shown stay; a parent already hidden too";
    // A hang and a wall jump count as using it.
    EventHanging hang;
    hang.setHanging(1);
    m_chain["c"]->getActor()->onEvent(&hang);
    EXPECT_EQ(shown(), "cd");
    EventWallJump jump;
    m_chain["b"]->getActor()->onEvent(&jump);
    EXPECT_EQ(shown(), "cd") << "b's child c is shown already, its parent a hidden already";
}

TEST_F(PlatformChainTest, ADepthOfZeroOrNoParentsHidesNothing) {
    m_tpl.m_disappearDepth = 0;
    platform("a", {"b"});
    platform("b", {});
    announce();
    showAll();
    land("b");
    land("a");
    EXPECT_EQ(shown(), "ab");
}

TEST_F(PlatformChainTest, TheWalkSharesOneCounterOverSharedParents) {
    // w -> z -> x, y -> p: p has two parents, which share theirs.
    m_tpl.m_disappearDepth = 3;
    platform("w", {"z"});
    platform("z", {"x", "y"});
    platform("x", {"p"});
    platform("y", {"p"});
    platform("p", {});
    announce();
    showAll();
    land("p");
    // p walks at 3 into x (2), which hides its parent z's parent w (1);
    // the counter is 1 when y's turn comes, so y's parent z hides.
    EXPECT_EQ(shown(), "pxy");
}

TEST_F(PlatformChainTest, AParentGraphThatLoopsEndsItsWalk) {
    const struct {
        const char* name;
        u32 depth;
        const char* shown;
    } rows[] = {
        {"depth 1", 1, "a"},
        {"depth 2: the walk comes back to a's own parent", 2, "b"},
        {"depth of a whole u32", 0xFFFFFFFFu, "ab"},
    };
    int n = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row's pair under names of its own.
        const std::string a = "a" + std::to_string(n), b = "b" + std::to_string(n);
        ++n;
        m_chain.clear();
        m_tpl.m_disappearDepth = row.depth;
        C* first = platform(a.c_str(), {b.c_str()});
        C* second = platform(b.c_str(), {a.c_str()});
        announce();
        showAll();
        land(a.c_str());
        std::string out;
        out += first->hasAppeared() ? "a" : "";
        out += second->hasAppeared() ? "b" : "";
        EXPECT_EQ(out, row.shown);
    }
}

TEST_F(PlatformChainTest, AnnouncementsOnEveryActivationAndCheckpointDoNotDuplicateParents) {
    C* a = platform("a", {"b"});
    C* b = platform("b", {});
    announce();
    announce();
    a->onCheckpointLoaded();
    ASSERT_EQ(b->getParents().size(), 1u);
    EXPECT_EQ(b->getParents()[0].getActor(), a->getActor());
    b->receiveDataFromParent(ActorRef(a->getActor()));
    EXPECT_EQ(b->getParents().size(), 1u);
}

} // namespace platformchaintest
