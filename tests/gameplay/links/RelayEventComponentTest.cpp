// Relays: inputs matched by class, outputs to self, children and the event
// manager, delays by frame time, the guards, activation forwarding, and the
// template record with its bad inputs.
#include "gameplay/links/RelayEventComponent.h"

#include <gtest/gtest.h>

#include "core/archive/ArchiveMemory.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "engine/events/EventManager.h"
#include "engine/physics/PhysPhantom.h"
#include "engine/physics/PhysShapes.h"
#include "engine/physics/PhysWorld.h"
#include "gameplay/events/EventDelayHandler.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/events/StimsManager.h"
#include "gameplay/services/GameplayFrameServices.h"
#include "tests/gameplay/links/LinkTestSupport.h"

namespace relayeventcomponenttest {

using namespace ZOK;
using linktest::RecordingActor;

constexpr u32 ActivateCRC = EventActivate::GetClassCRCStatic();
constexpr u32 TrailCRC = EventTrail::GetClassCRCStatic();
constexpr u32 DeadCRC = EventDead::GetClassCRCStatic();
constexpr u32 TriggerCRC = EventTrigger::GetClassCRCStatic();

// With only the two events given, a relay sends at once to self and children and does not
// broadcast.
struct RelaySpec {
    Event* in;
    Event* out;
    f32 delay = 0.f;
    i32 self = 1, children = 1, broadcast = 0, senderIsSelf = 0, senderIsActivator = 0;
};

// The fixture is its own broadcast listener: a test registers it with m_events for one class, and
// what arrives lands in m_broadcasts.
class RelayEventComponentTest : public linktest::LinkFixture, public IEventListener {
protected:
    void SetUp() override {
        LinkFixture::SetUp();
        m_events = new EventManager();
    }
    void TearDown() override {
        m_events->unregisterEvent(Event::GetClassCRCStatic(), this);
        delete m_events;
        LinkFixture::TearDown();
    }
    void onEvent(Event* event) override { m_broadcasts.push_back(event->GetObjectClassCRC()); }

    // The owner with children a ("delay" 2), b (another tag), c (untagged)
    // when withLink, and a relay component over the relays given.
    RelayEventComponent* relays(std::initializer_list<RelaySpec> specs, bool withLink = true) {
        // Without this block the owner has no link component at all, which is a different case
        // from one with an empty child list.
        if (withLink) {
            LinkComponent* l = makeLink(m_owner);
            l->getChildren().push_back(ChildEntry(rel("a")));
            // The tag's value is text but counts as seconds: a gets nothing while the delay
            // handler has been advanced by 2 or less.
            l->getChildren().back().addTag(StringID("delay"), String8("2"));
            l->getChildren().push_back(ChildEntry(rel("b")));
            l->getChildren().back().addTag(StringID("other"), String8("x"));
            l->getChildren().push_back(ChildEntry(rel("c")));
        }
        for (const RelaySpec& s : specs) {
            // Relays are appended to the shared template, so a test that calls this twice must
            // remove the old component and clear the list in between.
            m_template.getRelays().emplace_back();
            RelayData& d = m_template.getRelays().back();
            d.m_eventIn = s.in;
            d.m_eventOut = s.out;
            d.m_delay = s.delay;
            d.m_relayToSelf = s.self;
            d.m_relayToChildren = s.children;
            d.m_broadcast = s.broadcast;
            d.m_senderIsSelf = s.senderIsSelf;
            d.m_senderIsActivator = s.senderIsActivator;
        }
        RelayEventComponent* c = static_cast<RelayEventComponent*>(m_template.createComponent());
        // The component gets the address of the fixture's template, so the template is set before
        // loading and must stay in place as long as the component does.
        c->setTemplate(&m_template);
        m_owner->addComponent(c);
        c->onActorLoaded(Pickable::HotReloadType(0));
        return c;
    }
    void clearSeen() {
        // m_inner is left out because no relay here links to it.
        for (RecordingActor* r : {m_owner, m_a, m_b, m_c})
            r->seen.clear();
        m_broadcasts.clear();
    }

    EventManager* m_events = nullptr;
    EventDelayHandler m_delays;
    RelayEventComponent_Template m_template;
    std::vector<u32> m_broadcasts;
};

TEST_F(RelayEventComponentTest, AnInputOfTheClassOrDerivedSendsTheOutputWhereTheFlagsSay) {
    // The flags double as expected counts, since one trigger gives at most one output per target:
    // children = 1 means one trail on c at once and one on a later.
    const struct {
        const char* name;
        i32 self, children, broadcast;
    } cases[] = {{"self", 1, 0, 0}, {"children", 0, 1, 0}, {"broadcast", 0, 0, 1}, {"nowhere", 0, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_template.getRelays().clear();
        relays({{new EventTrigger(), new EventTrail(), 0.f, c.self, c.children, c.broadcast}});
        m_events->registerEvent(TrailCRC, this);
        // Clearing comes after the set-up, so the counts below hold only what this round's trigger
        // causes.
        clearSeen();
        // A class derived from the input's matches too.
        EventTrigger trigger;
        m_owner->onEvent(&trigger);
        EXPECT_EQ(m_owner->count(TrailCRC), c.self);
        EXPECT_EQ(m_c->count(TrailCRC), c.children);
        EXPECT_EQ(m_b->count(TrailCRC), 0) << "children with other tags are left out";
        EXPECT_EQ(m_a->count(TrailCRC), 0) << "a waits for its delay";
        EXPECT_EQ(m_broadcasts.size(), size_t(c.broadcast));
        // A single step of 2.5 takes a past its 2 seconds. In the rounds without children it also
        // shows that nothing was queued.
        m_delays.update(2.5f);
        EXPECT_EQ(m_a->count(TrailCRC), c.children);
        EventDead other;
        m_owner->onEvent(&other);
        EXPECT_EQ(m_owner->count(TrailCRC), c.self) << "another class: nothing";
        m_events->unregisterEvent(TrailCRC, this);
        // The next round adds its own link and relay components, so this round's must go first,
        // and before the template's relays they were built from are cleared.
        m_owner->ClearComponents(1, 0);
    }
}

// The 1 second delay runs down in quarters, which floats hold exactly: 0.75, 0.5, 0.25, 0 after
// four updates, then -0.25, which sends. A step such as 0.1 would round and blur the check at 0.
TEST_F(RelayEventComponentTest, DelaysCountFrameTimeUntilTheTimerIsNegativeAndRestartOnANewInput) {
    RelayEventComponent* relay = relays({{new EventDead(), new EventTrail(), 1.f, 1, 0}});
    EventDead dead;
    m_owner->onEvent(&dead);
    EXPECT_EQ(m_owner->count(TrailCRC), 0);
    for (int frame = 1; frame <= 4; ++frame) {
        relay->Update(0.25f);
        EXPECT_EQ(m_owner->count(TrailCRC), 0) << "frame " << frame << ": 0 is not enough";
    }
    relay->Update(0.25f);
    EXPECT_EQ(m_owner->count(TrailCRC), 1) << "the fifth update";
    // A long step after the send must stay silent: the timer does not run again without a new
    // input.
    relay->Update(5.f);
    EXPECT_EQ(m_owner->count(TrailCRC), 1);

    // A second input while pending restarts the delay: one output.
    m_owner->onEvent(&dead);
    relay->Update(0.75f);
    m_owner->onEvent(&dead);
    // The restarted timer stands at 1 - 0.75 = 0.25 here. Without the restart it would be at -0.5
    // and would have sent already.
    relay->Update(0.75f);
    EXPECT_EQ(m_owner->count(TrailCRC), 1);
    relay->Update(0.5f);
    EXPECT_EQ(m_owner->count(TrailCRC), 2);
}

// The three relays have different input classes, so each event below sets off one of them. The
// numbers after the events are delay, self, children, broadcast, sender-is-self and
// sender-is-activator.
TEST_F(RelayEventComponentTest, SendersGuardsAndPrototypes) {
    // An output of the input's class sent to self comes back and is not sent
    // again; the sender rules pick the input's sender, activator or self.
    relays({
        {new EventTrigger(), new EventTrigger(), 0.f, 1, 0},
        {new EventDead(), new EventTrail(), 0.f, 1, 0, 0, 1, 0},
        {new EventDisableCollision(), new EventTrail(), 0.f, 1, 0, 0, 0, 1},
    });
    EventTrigger trigger;
    trigger.setSender(m_a->getRef());
    trigger.setActivator(m_b->getRef());
    m_owner->onEvent(&trigger);
    // The output is itself a trigger arriving at the same actor, so without the guard each send
    // would cause another. The actor logs before it handles, which puts the input at seen[0] and
    // the output at seen[1].
    ASSERT_EQ(m_owner->count(TriggerCRC), 2) << "the input, then the output once";
    const EventTrigger* out = static_cast<const EventTrigger*>(m_owner->seen[1].event);
    EXPECT_NE(out, &trigger);
    // Neither sender flag is set on this relay, so the input's sender is kept.
    EXPECT_EQ(out->getSender(), m_a->getRef());
    EXPECT_EQ(out->getActivator(), m_b->getRef()) << "the activator passes on";

    clearSeen();
    EventDead dead;
    dead.setSender(m_a->getRef());
    m_owner->onEvent(&dead);
    ASSERT_EQ(m_owner->count(TrailCRC), 1);
    EXPECT_EQ(m_owner->seen.back().event->getSender(), m_owner->getRef()) << "sender is self";

    clearSeen();
    EventDisableCollision disable;
    disable.setSender(m_a->getRef());
    m_owner->onEvent(&disable);
    ASSERT_EQ(m_owner->count(TrailCRC), 1);
    // The rule does not fall back to the input's sender: a was set above, yet the output carries
    // an empty reference.
    EXPECT_EQ(m_owner->seen.back().event->getSender(), ObjectRef()) << "the activator of an event without one";

    // A relay whose input class is EventActivate never reacts: activation is
    // the component's own.
    m_owner->ClearComponents(1, 0);
    // The component is removed before the list it was built from is emptied, and the relays below
    // then start from a clean template.
    m_template.getRelays().clear();
    clearSeen();
    // All three relays have self set, so a trail on the owner would show that one had reacted. The
    // link is left out to keep activation forwarding away from the children.
    relays(
        {{new EventActivate(), new EventTrail(), 0.f, 1, 0}, {nullptr, new EventTrail()}, {new EventDead(), nullptr}},
        false);
    EventActivate activate;
    m_owner->onEvent(&activate);
    m_owner->onEvent(&dead);
    EXPECT_EQ(m_owner->count(TrailCRC), 0) << "relays missing a prototype never react";
}

TEST_F(RelayEventComponentTest, ActivationGoesToTheChildrenEachWay) {
    // The relay list is empty on purpose: forwarding activation depends on the link component, not
    // on any relay.
    relays({});
    EventActivate on;
    on.setActivate(1);
    m_owner->onEvent(&on);
    EXPECT_EQ(m_a->count(ActivateCRC), 0);
    EXPECT_EQ(m_b->count(ActivateCRC), 0) << "another tag: never";
    EXPECT_EQ(m_c->count(ActivateCRC), 1);
    m_delays.update(1.f);
    EXPECT_EQ(m_a->count(ActivateCRC), 0);
    // The handler has now advanced 1 + 1.5 = 2.5 seconds in all, past the 2 that a waits for.
    m_delays.update(1.5f);
    EXPECT_EQ(m_a->count(ActivateCRC), 1) << "2 seconds later";
    clearSeen();
    EventActivate off;
    m_owner->onEvent(&off);
    // Switching off ignores the tags that switching on obeys: a does not wait, and b is told
    // although it never received the activation.
    for (RecordingActor* r : {m_a, m_b, m_c})
        EXPECT_EQ(r->count(ActivateCRC), 1) << "cleared: every child at once";
}

TEST_F(RelayEventComponentTest, WithoutALinkComponentActivationIsIgnoredAndChildrenAreNotReached) {
    // The relay asks for children and not for self, so the missing link component leaves it no
    // target.
    RelayEventComponent* relay = relays({{new EventDead(), new EventTrail(), 0.f, 0, 1}}, false);
    EXPECT_EQ(relay->getLinkComponent(), nullptr);
    EventActivate on;
    on.setActivate(1);
    relay->onEvent(&on); // even given directly
    EventDead dead;
    m_owner->onEvent(&dead);
    for (RecordingActor* r : {m_a, m_b, m_c}) {
        EXPECT_EQ(r->count(ActivateCRC), 0);
        EXPECT_EQ(r->count(TrailCRC), 0);
    }
}

// A hit on the relay actor's phantom becomes an activation of its children,
// each after its delay, through the frame's steps in their order: the
// actors' updates, the stims manager (through the engine's frame hook), the
// delay handler (the game interface's post-update).
TEST_F(RelayEventComponentTest, AHitOnTheRelayReachesTheDelayedChildThroughTheFrame) {
    // Both are locals and are destroyed before the fixture's TearDown, so whatever refers to them
    // has to be undone at the end of this test.
    PhysWorld physics;
    StimsManager stims;
    GameplayFrameServices::install();
    EventActivate* out = new EventActivate();
    out->setActivate(1);
    // An activation is allowed as an output; only as an input does it never match. The relay's own
    // delay is 0, so the waiting seen below comes from a's tag alone.
    RelayEventComponent* relay = relays({{new HitStim(), out, 0.f, 0, 1}});
    const PhysShapeCircle body(0.5f);
    PhysPhantomInitCommonInfo info;
    info.m_pos = Vec2d(0.f, 0.f);
    info.m_angle = 0.f;
    // The phantom carries the owner's reference, which is how a hit on the shape finds its way to
    // the owner's relay.
    info.m_owner = m_owner->getRef();
    info.m_shape = &body;
    info.m_group = CollisionGroup_Actor;
    PhysPhantom* phantom = physics.allocPhantom(info);
    phantom->updateAABB();
    physics.insertPhantom(phantom, 0.f);

    const f32 dt = 0.5f;
    // The order decides the count. The hit is delivered in the first frame's second step, so the
    // handler already takes 0.5 off a's 2 seconds in that frame: 1.5, 1, 0.5, 0, then -0.5 in the
    // fifth. With the handler ahead of the stims, the fifth frame would only reach 0 and a would
    // still wait.
    auto frame = [&]() {
        relay->Update(dt);
        EngineFrameServices::get()->stimsManagerUpdate(dt);
        m_delays.update(dt);
    };
    const PhysShapeCircle probe(0.5f);
    HitStim* hit = stims.requestStim<HitStim>(&probe);
    ASSERT_NE(hit, nullptr);
    hit->setSender(m_b->getRef());
    // The stim sweeps from -3 to 3 across the phantom at the origin. The two radii add up to 1, so
    // neither end point touches it and only the path between them can hit.
    hit->setPrevPos(Vec2d(-3.f, 0.f));
    hit->setPos(Vec2d(3.f, 0.f));
    stims.sendStim(hit);
    frame();
    EXPECT_EQ(m_c->count(ActivateCRC), 1) << "the untagged child at once";
    EXPECT_EQ(m_a->count(ActivateCRC), 0);
    EXPECT_EQ(m_b->count(EventStimNotify::GetClassCRCStatic()), 1) << "the sender hears of the delivery";
    for (int i = 0; i < 3; ++i)
        frame();
    EXPECT_EQ(m_a->count(ActivateCRC), 0) << "2 seconds have not passed strictly";
    frame();
    EXPECT_EQ(m_a->count(ActivateCRC), 1);
    EXPECT_EQ(m_b->count(ActivateCRC), 0);

    // The frame services are uninstalled while the stims manager still exists, and the phantom
    // leaves the world before it is given back.
    GameplayFrameServices::uninstall();
    physics.removePhantom(phantom);
    physics.deallocPhantom(phantom);
}

// --- the template record -----------------------------------------------------------

std::vector<u8> relayWrite(RelayEventComponent_Template& tpl) {
    ArchiveMemory archive;
    CSerializerObjectBinary s(&archive);
    tpl.Serialize(&s, ESerializeFlag_DataWrite);
    // The bytes are copied out because the archive is a local of this function.
    return std::vector<u8>(archive.getData(), archive.getData() + archive.getSize());
}

TEST_F(RelayEventComponentTest, TheTemplateRoundTripsAndBadRecordsFailInBounds) {
    RelayEventComponent_Template tpl;
    // The first relay gets an output and values of its own; the second keeps its defaults and a
    // null output, so both kinds pass through the record.
    tpl.getRelays().resize(2);
    EventActivate* activate = new EventActivate();
    activate->setActivate(1);
    tpl.getRelays()[0].m_eventIn = new EventTrail();
    tpl.getRelays()[0].m_eventOut = activate;
    tpl.getRelays()[0].m_delay = 0.5f;
    tpl.getRelays()[0].m_broadcast = 1;
    tpl.getRelays()[1].m_eventIn = new EventDead();
    const std::vector<u8> bytes = relayWrite(tpl);
    // Defaults on disc: self 1, children 1, broadcast 0, sender rules 0;
    // the serialised order is input, output, delay, self, children,
    // broadcast, sender-is-self, sender-is-activator.
    const std::vector<u8> second = {0x25, 0xD5, 0x11, 0x38, 0, 0, 0, 0, // EventDead, its sender
                                    0xFF, 0xFF, 0xFF, 0xFF,             // no output
                                    0,    0,    0,    0,    0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    // Only the tail is compared, so the first relay's length need not be known. The size is
    // checked first because end() minus a larger size would point before the start.
    ASSERT_GE(bytes.size(), second.size());
    EXPECT_EQ(std::vector<u8>(bytes.end() - second.size(), bytes.end()), second);

    RelayEventComponent_Template back;
    {
        ArchiveMemory archive(bytes.data(), u32(bytes.size()));
        CSerializerObjectBinary s(&archive);
        back.Serialize(&s, ESerializeFlag_DataRead);
        ASSERT_FALSE(s.hasFailed());
        EXPECT_EQ(archive.getBytesLeft(), 0u);
    }
    ASSERT_EQ(back.getRelays().size(), 2u);
    ASSERT_NE(back.getRelays()[0].m_eventOut, nullptr);
    EXPECT_EQ(back.getRelays()[0].m_eventOut->GetObjectClassCRC(), ActivateCRC);
    EXPECT_EQ(static_cast<EventActivate*>(back.getRelays()[0].m_eventOut)->getActivate(), 1);
    EXPECT_EQ(back.getRelays()[0].m_delay, 0.5f);
    EXPECT_EQ(back.getRelays()[0].m_broadcast, 1);
    EXPECT_EQ(back.getRelays()[1].m_eventOut, nullptr);
    // Writing the loaded copy again also covers the fields not checked one by one, such as the
    // sender rules.
    EXPECT_EQ(relayWrite(back), bytes);

    // A count beyond the bytes left fails before the list grows.
    std::vector<u8> huge = bytes;
    // The count is the first big-endian word, so 2 becomes 0x10000002, about 268 million relays.
    huge[0] = 0x10;
    RelayEventComponent_Template failed;
    {
        ArchiveMemory archive(huge.data(), u32(huge.size()));
        CSerializerObjectBinary s(&archive);
        failed.Serialize(&s, ESerializeFlag_DataRead);
        EXPECT_TRUE(s.hasFailed());
        EXPECT_EQ(s.getReadFailure().cause, ReadFailureCause::BadCount);
    }
    EXPECT_TRUE(failed.getRelays().empty());

    // A class the factory does not make: the load fails there, and every
    // later read stays within the data.
    std::vector<u8> unknown = bytes;
    // The class word follows the four bytes of the count, which stays a valid 2 here, so the
    // failure comes from the class alone.
    unknown[4] = 0x01; // the first input's class word
    RelayEventComponent_Template partial;
    {
        ArchiveMemory archive(unknown.data(), u32(unknown.size()));
        CSerializerObjectBinary s(&archive);
        partial.Serialize(&s, ESerializeFlag_DataRead);
        EXPECT_TRUE(s.hasFailed());
        EXPECT_EQ(s.getReadFailure().cause, ReadFailureCause::UnknownClass);
        EXPECT_LE(archive.getBytesLeft(), u32(unknown.size()));
    }
    // Although the count was good, a failed load leaves no half-read relays in the list.
    EXPECT_TRUE(partial.getRelays().empty());
}

} // namespace relayeventcomponenttest
