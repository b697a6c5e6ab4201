// The order zones: what an entering and a leaving character receive, in
// order, for each setting of the zone; the area taken from a linked
// detector; switching a zone off and on; a zone without a detector.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/events/Bor_AIOrderEvents.h"
#include "game/friends/Bor_AIBTOrderComponent.h"
#include "gameplay/triggers/DetectorComponent.h"
#include "tests/game/friends/FriendsTestSupport.h"

namespace btordertest {
namespace {

using namespace ZOK;
using linktest::RecordingActor;

// What a character is told, one line each, in order.
std::vector<std::string>* s_log = nullptr;
// Hooked into the characters as a plain function, so it can reach the current test's log only
// through the static pointer. Events that arrive while that pointer is null are dropped.
void logEvents(RecordingActor* self, Event* event) {
    if (!s_log)
        return;
    const std::string who = self->getUserFriendly().cStr();
    // Only these three event classes are logged; anything else a character receives leaves no line
    // and cannot upset the comparisons.
    if (Bor_EventAIOrderBT* order = DynamicCast<Bor_EventAIOrderBT>(event)) {
        s_log->push_back(who + " order " + std::to_string(order->m_order));
    } else if (Bor_EventAIBTSetDetectionArea* area = DynamicCast<Bor_EventAIBTSetDetectionArea>(event)) {
        // An area reference that does not lead to an actor is logged as "none", so a zone that
        // failed to fill it in shows up in the text.
        const Actor* a = DynamicCast<Actor>(area->m_area.getObject());
        // A wrong fact name adds " ?" to the line, which makes the comparison fail without a
        // separate check in each test.
        s_log->push_back(who + " area " + (a ? a->getUserFriendly().cStr() : "none") + " enter " +
                         std::to_string(area->m_enter) + (area->m_factName == StringID("zoneFact") ? "" : " ?"));
    } else if (Bor_EventDisableAIOrderBT* off = DynamicCast<Bor_EventDisableAIOrderBT>(event)) {
        s_log->push_back(who + " disable " + std::to_string(off->m_disable));
    }
}

class Bor_AIBTOrderComponentTest : public friendstest::FriendsFixture {
protected:
    void SetUp() override {
        FriendsFixture::SetUp();
        m_log.clear();
        // Set after the base setup, so events sent while the fixture is being built are not
        // logged.
        s_log = &m_log;
    }
    void TearDown() override {
        // Cleared before the base takes the actors down, so events sent during that time cannot
        // reach the log.
        s_log = nullptr;
        FriendsFixture::TearDown();
    }
    // A zone actor: a detector (unless without), then the order component.
    Bor_AIBTOrderComponent* zone(const char* name, i32 order, const char* fact, i32 cancel, bool detector = true,
                                 const char* linkedArea = nullptr) {
        // The links are made before the order component is loaded, because its detection event is
        // expected to name the right area straight after loading.
        RecordingActor* a = actor(*m_root, name);
        if (linkedArea) {
            makeLink(a);
            link(a, linkedArea);
        }
        // enter and leave work on the detector remembered here. Without one m_detector stays null
        // and neither may be called.
        if (detector)
            m_detector = zoktest::addLoadedComponent<DetectorComponent>(*a, m_detectorTpl);
        // The template is shared by the whole test, so all three settings are written on each call
        // and nothing remains from an earlier zone. A null fact becomes an empty StringID, which
        // turns the area events off.
        m_orderTpl.m_order = order;
        m_orderTpl.m_detectionFact = fact ? StringID(fact) : StringID();
        m_orderTpl.m_sendCancelOnLeave = cancel;
        return zoktest::addLoadedComponent<Bor_AIBTOrderComponent>(*a, m_orderTpl);
    }
    RecordingActor* character(const char* name) {
        RecordingActor* a = actor(*m_root, name);
        a->hook = &logEvents;
        return a;
    }
    // Writes straight into the detector's list instead of moving the actor. The zone learns of it
    // only at its next Update, when it compares that list with the characters it has already told.
    void enter(Actor* a) { m_detector->getActorsInside().push_back(ActorRef(a->getRef())); }
    void leave(Actor* a) {
        DetectedActorList& list = m_detector->getActorsInside();
        // find gives -1 for an actor that is not inside. The test must come before the conversion
        // to u32, where -1 would become a huge index.
        const i32 at = list.find(ActorRef(a->getRef()));
        if (at >= 0)
            list.removeAt(u32(at));
    }

    DetectorComponent_Template m_detectorTpl;
    Bor_AIBTOrderComponent_Template m_orderTpl;
    DetectorComponent* m_detector = nullptr;
    std::vector<std::string> m_log;
};

TEST_F(Bor_AIBTOrderComponentTest, EnteringAndLeavingCharactersAreToldWhatTheZoneIsSetFor) {
    struct Row {
        const char* name;
        i32 order;
        const char* fact;
        i32 cancel;
        std::vector<std::string> onEnter;
        std::vector<std::string> onLeave;
    };
    // 7 means no order and 8 is the one sent as a cancel. Order 0 is not sent either, but its area
    // still is. On entering, the order comes before the area; on leaving, the area comes before
    // the cancel.
    const Row rows[] = {
        {"an order and an area, no cancel",
         1,
         "zoneFact",
         0,
         {"friend order 1", "friend area zone enter 1"},
         {"friend area zone enter 0"}},
        {"an order and a cancel, no area", 4, nullptr, 1, {"friend order 4"}, {"friend order 8"}},
        {"an order, an area and a cancel",
         2,
         "zoneFact",
         1,
         {"friend order 2", "friend area zone enter 1"},
         {"friend area zone enter 0", "friend order 8"}},
        {"order none and no area: nothing at all", 7, nullptr, 0, {}, {}},
        {"order 0 with an area: the area alone",
         0,
         "zoneFact",
         0,
         {"friend area zone enter 1"},
         {"friend area zone enter 0"}},
        {"order none with a cancel: the cancel is still sent", 7, nullptr, 1, {}, {"friend order 8"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The framework has already called SetUp and will call TearDown at the end, so a row first
        // takes the old room down and then builds its own. The calls stay paired.
        TearDown();
        SetUp();
        Bor_AIBTOrderComponent* z = zone("zone", row.order, row.fact, row.cancel);
        Actor* f = character("friend");
        // An update with nobody inside must send nothing. The log is not cleared afterwards, so a
        // stray line would spoil the onEnter comparison.
        z->Update(0.f);
        enter(f);
        z->Update(0.f);
        EXPECT_EQ(m_log, row.onEnter);
        m_log.clear();
        // Two more updates with the same list show that the events come from a change and not from
        // being present.
        z->Update(0.f);
        z->Update(0.f);
        EXPECT_TRUE(m_log.empty()) << "staying inside is told nothing";
        leave(f);
        z->Update(0.f);
        EXPECT_EQ(m_log, row.onLeave);
    }
}

TEST_F(Bor_AIBTOrderComponentTest, TheAreaIsTheFirstLinkedActorWithADetectorElseTheZone) {
    // "a" has no detector; "b" has one.
    zoktest::addLoadedComponent<DetectorComponent>(*m_b, m_detectorTpl);
    RecordingActor* z = actor(*m_root, "zone");
    makeLink(z);
    link(z, "a");
    link(z, "b");
    // enter will use the zone's own detector and not the one on "b": the linked actor supplies the
    // area, but who enters is still decided at the zone.
    m_detector = zoktest::addLoadedComponent<DetectorComponent>(*z, m_detectorTpl);
    m_orderTpl.m_order = 1;
    m_orderTpl.m_detectionFact = StringID("zoneFact");
    Bor_AIBTOrderComponent* orders = zoktest::addLoadedComponent<Bor_AIBTOrderComponent>(*z, m_orderTpl);
    // "a" is linked first but is passed over because it has no detector.
    EXPECT_EQ(orders->getDetectionEvent().m_area, m_b->getRef());
    // The sender stays the zone even when the area is another actor.
    EXPECT_EQ(orders->getDetectionEvent().getSender(), z->getRef());
    Actor* f = character("friend");
    enter(f);
    orders->Update(0.f);
    EXPECT_EQ(m_log, (std::vector<std::string>{"friend order 1", "friend area b enter 1"}));
}

TEST_F(Bor_AIBTOrderComponentTest, ADisableTellsThoseInsideAndAReEnableInTheSameFrameSendsTheOrderAgain) {
    Bor_AIBTOrderComponent* z = zone("zone", 3, nullptr, 0);
    Actor* first = character("first");
    Actor* second = character("second");
    enter(first);
    z->Update(0.f);
    Bor_EventDisableAIOrderBT off;
    off.m_disable = 1;
    m_log.clear();
    // The disable takes effect inside the call, without waiting for an Update.
    z->getActor()->onEvent(&off);
    EXPECT_EQ(m_log, (std::vector<std::string>{"first disable 1"}));
    // Emptying this list is what makes those still inside count as newcomers once the zone is on
    // again.
    EXPECT_TRUE(z->getActorsNotified().empty());
    // While off: an entry is told nothing, a second disable changes nothing.
    m_log.clear();
    enter(second);
    z->Update(0.f);
    z->getActor()->onEvent(&off);
    EXPECT_TRUE(m_log.empty());
    // Off and on again in one frame: both inside count as entering.
    Bor_EventDisableAIOrderBT on;
    // The same event class switches both ways, 1 for off and 0 for on.
    on.m_disable = 0;
    z->getActor()->onEvent(&on);
    EXPECT_TRUE(m_log.empty()) << "enabling sends nothing by itself";
    // The detector holds both characters and the list of those told is empty, so both get order 3:
    // "first" for the second time, "second" for the first.
    z->Update(0.f);
    EXPECT_EQ(m_log, (std::vector<std::string>{"first order 3", "second order 3"}));
}

TEST_F(Bor_AIBTOrderComponentTest, AZoneWithoutADetectorSendsNothing) {
    Bor_AIBTOrderComponent* z = zone("lonely", 1, "zoneFact", 1, false);
    // The zone has an order, a fact and a cancel set, so the missing detector is the only reason
    // for its silence; Update has to cope with the null.
    EXPECT_EQ(z->getDetector(), nullptr);
    z->Update(0.f);
    EXPECT_TRUE(m_log.empty());
}

} // namespace
} // namespace btordertest
