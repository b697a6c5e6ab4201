// The hands pass two markers of their animations to the actor they are
// bound to, as their own: every other marker stays with them, and hands
// bound to no one drop the two as well.
#include <gtest/gtest.h>

#include <vector>

#include "engine/animation/AnimMarkerEvent.h"
#include "game/enemies/Bor_HandsAIComponent.h"
#include "support/ComponentLoading.h"
#include "tests/game/ai/CreatureTestSupport.h"

namespace {

using namespace ZOK;
using namespace creaturetest;

// The parent's ear: the markers that reach it and who sent them.
class MarkerEar final : public IEventListener {
public:
    // Names and senders are pushed together, so the same index in both lists belongs to the same
    // marker.
    void onEvent(Event* e) override {
        if (AnimGameplayEvent* m = DynamicCast<AnimGameplayEvent>(e)) {
            names.push_back(m->m_name.getId());
            senders.push_back(m->getSender());
        }
    }
    std::vector<u32> names;
    std::vector<ObjectRef> senders;
};

// The hands and their would-be parent are two separate actors, not bound in SetUp, so each test
// chooses whether there is a parent to pass markers to.
class HandsTest : public CreatureFixture {
protected:
    void SetUp() override {
        CreatureFixture::SetUp();
        m_parent.onBecomeActive();
        m_parent.registerEvent(AnimGameplayEvent::GetClassCRCStatic(), &m_ear);
        m_handsActor.onBecomeActive();
        m_hands = zoktest::addLoadedComponent<Bor_HandsAIComponent>(m_handsActor, m_handsTpl);
    }
    void TearDown() override {
        // The binding is undone while both actors are still alive, since they are members and are
        // destroyed only after this. For hands that were not bound it has nothing to undo.
        m_handsActor.getBinding()->unbindFromParent();
        CreatureFixture::TearDown();
    }
    // The marker is sent to the hands' actor as an animation would send it; only the component can
    // bring it to the parent's ear.
    void marker(u32 id) {
        AnimGameplayEvent e;
        e.m_name = StringID(id);
        m_handsActor.onEvent(&e);
    }

    Actor m_parent;
    Actor m_handsActor;
    MarkerEar m_ear;
    Bor_HandsAIComponent_Template m_handsTpl;
    Bor_HandsAIComponent* m_hands = nullptr;
};

TEST_F(HandsTest, TheTwoMarkersReachTheParentWithTheHandsAsSenderAndNoOtherDoes) {
    m_parent.getBinding()->bindChild(m_handsActor.getRef());
    ASSERT_EQ(m_handsActor.getBinding()->getParent(), m_parent.getRef());
    struct Row {
        const char* what;
        u32 id;
        bool passed;
    } rows[] = {
        {"the first marker", 0x00E10B85u, true},
        {"the second marker", 0xC42F45D7u, true},
        {"another marker", 0x12345678u, false},
        {"no name", StringID::InvalidId, false},
    };
    // The component's count is not reset between rows, so a running total is compared with it: 1,
    // 2, then 2 and 2 for the markers that are not passed.
    u32 passed = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        m_ear.names.clear();
        m_ear.senders.clear();
        marker(r.id);
        passed += r.passed ? 1u : 0u;
        EXPECT_EQ(m_hands->getMarkersPassed(), passed) << "the count of markers passed on";
        if (r.passed) {
            ASSERT_EQ(m_ear.names.size(), 1u);
            EXPECT_EQ(m_ear.names[0], r.id);
            // The sender must be the hands' actor. The event was sent without one, so it is the
            // component that fills it in.
            EXPECT_EQ(m_ear.senders[0], m_handsActor.getRef());
        } else {
            EXPECT_TRUE(m_ear.names.empty());
        }
    }
}

// The two markers are the ones that pass when bound, so the missing parent is the only reason they
// are dropped. The count must stay at 0 too.
TEST_F(HandsTest, UnboundHandsDropTheMarkers) {
    marker(0x00E10B85u);
    marker(0xC42F45D7u);
    EXPECT_TRUE(m_ear.names.empty());
    EXPECT_EQ(m_hands->getMarkersPassed(), 0u) << "none passed on";
}

TEST_F(HandsTest, TheHandsComeFromTheirTemplateAndCacheNoDetectorWithoutOne) {
    EXPECT_EQ(m_handsTpl.getComponentClassCRC(), Bor_HandsAIComponent::GetClassCRCStatic());
    EXPECT_EQ(m_hands->getPlayerDetector(), nullptr);
}

} // namespace
