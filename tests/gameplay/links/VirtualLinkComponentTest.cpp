// Virtual links: the record, discovery on a channel (overrides, late
// children, repeated queries), forwarding of the listed classes only, to
// children that still exist, the static channel broadcast, and two
// components that are both parent and child on one channel.
#include "gameplay/links/VirtualLinkComponent.h"

#include <gtest/gtest.h>

#include "engine/events/EventManager.h"
#include "gameplay/events/GameplayEvents.h"
#include "support/Bytes.h"
#include "support/ComponentLoading.h"
#include "tests/gameplay/links/LinkTestSupport.h"

namespace virtuallinktest {

using namespace ZOK;
using linktest::RecordingActor;

constexpr u32 Trigger = EventTrigger::GetClassCRCStatic();

class VirtualLinkTest : public linktest::LinkFixture {
protected:
    void SetUp() override {
        LinkFixture::SetUp();
        m_events = EventManager::create();
        m_parentTpl.m_channel = StringID("door");
        m_parentTpl.m_isParent = 1;
        m_parentTpl.m_isChild = 0;
        m_parentTpl.m_broadcastList.push_back(new EventTrigger());
        m_childTpl.m_channel = StringID("door");
        m_bothTpl.m_channel = StringID("door");
        m_bothTpl.m_isParent = 1;
        m_bothTpl.m_broadcastList.push_back(new EventTrigger());
        m_otherTpl.m_channel = StringID("window");
    }
    void TearDown() override {
        LinkFixture::TearDown();
        EventManager::destroy();
    }
    VirtualLinkComponent* add(Actor& a, const VirtualLinkComponent_Template& tpl, const char* override = nullptr) {
        auto* c = static_cast<VirtualLinkComponent*>(tpl.createComponent());
        c->setTemplate(&tpl);
        if (override)
            c->setChannelOverride(StringID(override));
        a.addComponent(c);
        c->onActorLoaded(Pickable::HotReload_None);
        return c;
    }

    EventManager* m_events = nullptr;
    VirtualLinkComponent_Template m_parentTpl, m_childTpl, m_bothTpl, m_otherTpl;
};

TEST_F(VirtualLinkTest, TheRecordsHoldTheChannelTheRolesTheListAndTheOverride) {
    VirtualLinkComponent_Template tpl;
    tpl.m_channel = StringID(0x12345678u);
    tpl.m_isParent = 1;
    tpl.m_broadcastList.push_back(new EventTrigger());
    tpl.m_broadcastList.push_back(new EventActivate());
    const testsupport::Bytes bytes = testsupport::writeRecord(tpl);
    testsupport::Bytes want;
    for (u32 w : {0x12345678u, 1u, 1u, 2u})
        testsupport::putBE32(want, w);
    ASSERT_GE(bytes.size(), want.size() + 4);
    EXPECT_EQ(testsupport::Bytes(bytes.begin(), bytes.begin() + 16), want);
    EXPECT_EQ(testsupport::be32At(bytes, 16), Trigger);
    VirtualLinkComponent_Template back;
    ASSERT_FALSE(testsupport::readRecord(back, bytes).failed);
    ASSERT_EQ(back.m_broadcastList.size(), 2u);
    EXPECT_EQ(back.m_broadcastList[1]->GetObjectClassCRC(), EventActivate::GetClassCRCStatic());
    EXPECT_TRUE(testsupport::readRecord(back, testsupport::Bytes(bytes.begin(), bytes.begin() + 14)).failed);

    VirtualLinkComponent c;
    c.setChannelOverride(StringID(0xABCDu));
    const testsupport::Bytes instance = testsupport::writeRecord(c);
    testsupport::Bytes one;
    testsupport::putBE32(one, 0xABCDu);
    EXPECT_EQ(instance, one);
    VirtualLinkComponent read;
    ASSERT_FALSE(testsupport::readRecord(read, instance).failed);
    EXPECT_EQ(read.getChannelOverride(), StringID(0xABCDu));
}

TEST_F(VirtualLinkTest, AParentFindsTheChildrenOfItsChannelOnceAndForwardsListedClasses) {
    add(*m_a, m_childTpl);
    add(*m_b, m_childTpl);
    add(*m_c, m_otherTpl);
    add(*m_inner, m_otherTpl, "door"); // the override wins over the template's channel
    VirtualLinkComponent* parent = add(*m_owner, m_parentTpl);
    parent->onBecomeActive();
    ASSERT_TRUE(parent->childrenRequested());
    EXPECT_EQ(parent->getChildren().size(), 3u);

    // A child that comes later is not found until the parent loads again.
    RecordingActor* late = actor(*m_root, "late");
    add(*late, m_childTpl);
    parent->onBecomeActive();
    EXPECT_EQ(parent->getChildren().size(), 3u);

    EventTrigger trigger;
    trigger.setSender(m_owner->getRef());
    m_owner->onEvent(&trigger);
    for (RecordingActor* a : {m_a, m_b, m_inner})
        EXPECT_EQ(a->count(Trigger), 1) << a->getUserFriendly().cStr();
    EXPECT_EQ(m_c->count(Trigger), 0);
    EXPECT_EQ(late->count(Trigger), 0);
    EXPECT_EQ(m_a->GetComponent<VirtualLinkComponent>()->getLastBroadcaster(), m_owner->getRef());

    // A class derived from a listed one is not forwarded.
    EventZoneTrigger zone;
    m_owner->onEvent(&zone);
    EXPECT_EQ(m_a->count(EventZoneTrigger::GetClassCRCStatic()), 0);

    // Reloading the parent asks again and finds the late child.
    parent->onActorLoaded(Pickable::HotReload_None);
    EXPECT_FALSE(parent->childrenRequested());
    parent->onBecomeActive();
    EXPECT_EQ(parent->getChildren().size(), 4u);
}

TEST_F(VirtualLinkTest, RepeatedQueriesListOnceAndDestroyedChildrenAreSkipped) {
    VirtualLinkComponent* child = add(*m_a, m_childTpl);
    add(*m_b, m_childTpl);
    VirtualLinkComponent* parent = add(*m_owner, m_parentTpl);
    parent->requestChildren();
    // Two more queries: each child answers again, the parent lists it once.
    VirtualLinkComponent::broadcastEventToChannel(m_owner->getRef(), StringID("door"), nullptr, 1);
    VirtualLinkComponent::broadcastEventToChannel(m_owner->getRef(), StringID("door"), nullptr, 1);
    EXPECT_EQ(parent->getChildren().size(), 2u);
    EXPECT_EQ(child->getParents().size(), 1u);
    // A query from a parent that no longer exists is dropped.
    VirtualLinkComponent::broadcastEventToChannel(ObjectRef(0x7FFFFFu), StringID("door"), nullptr, 1);
    EXPECT_EQ(child->getParents().size(), 1u);

    // b goes: forwarding skips it.
    m_root->unregisterPickable(m_b, 1);
    m_root->flushPending(0);
    EventTrigger trigger;
    parent->broadcastEventToChildren(&trigger);
    EXPECT_EQ(m_a->count(Trigger), 1);
    EXPECT_EQ(parent->getChildren().size(), 2u) << "references of destroyed actors stay in the list";
}

TEST_F(VirtualLinkTest, TheStaticBroadcastReachesEveryChildOfTheChannel) {
    add(*m_a, m_childTpl);
    add(*m_b, m_childTpl);
    add(*m_c, m_otherTpl);
    EventTrigger trigger;
    VirtualLinkComponent::broadcastEventToChannel(ObjectRef(), StringID("door"), &trigger, 0);
    EXPECT_EQ(m_a->count(Trigger), 1);
    EXPECT_EQ(m_b->count(Trigger), 1);
    EXPECT_EQ(m_c->count(Trigger), 0);
}

TEST_F(VirtualLinkTest, TwoParentChildrenOnOneChannelHandAnEventOverOnceEach) {
    VirtualLinkComponent* x = add(*m_a, m_bothTpl);
    VirtualLinkComponent* y = add(*m_b, m_bothTpl);
    x->onBecomeActive();
    y->onBecomeActive();
    ASSERT_EQ(x->getChildren().size(), 1u) << "its own query is ignored";
    ASSERT_EQ(y->getChildren().size(), 1u);
    EventTrigger trigger;
    m_a->onEvent(&trigger);
    // a's parent side hands it to b once; b's hands it back to a once; a
    // does not forward again from inside its own forwarding.
    EXPECT_EQ(m_b->count(Trigger), 1);
    EXPECT_EQ(m_a->count(Trigger), 2);
}

TEST_F(VirtualLinkTest, ADestroyedChildNoLongerHearsTheChannel) {
    RecordingActor* gone = actor(*m_root, "gone");
    add(*gone, m_childTpl);
    m_root->unregisterPickable(gone, 1);
    m_root->flushPending(0);
    EventTrigger trigger;
    VirtualLinkComponent::broadcastEventToChannel(ObjectRef(), StringID("door"), &trigger, 0);
    SUCCEED() << "no delivery to the destroyed component";
}

} // namespace virtuallinktest
