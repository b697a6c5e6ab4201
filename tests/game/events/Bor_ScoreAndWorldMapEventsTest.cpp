// The score, HUD and world-map events: the defaults of a new one; a record
// that is the sender alone, whatever the other fields hold, in both
// directions; queries delivered to an actor's listener and by broadcast,
// answered by a listener that writes its answer and left at 0 when nobody
// listens; each class accepts its own CRC and Event's and no other.
#include "game/events/Bor_ScoreAndWorldMapEvents.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/object/ObjectFactory.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorsManager.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/EventManager.h"
#include "engine/events/IEventListener.h"
#include "engine/templates/TemplateDatabase.h"
#include "game/events/Bor_HUDEvents.h"
#include "game/events/Bor_RewardEvents.h"
#include "game/registration/Bor_Registration.h"
#include "gameplay/services/GameplayFactoryFiller.h"
#include "support/Bytes.h"

namespace bor_scoreworldmapeventstest {

using namespace ZOK;
using testsupport::Bytes;
using testsupport::readRecord;
using testsupport::writeRecord;

// Builds record bytes from whole words, four bytes each with the highest first: rec({7}) is 00 00
// 00 07. It serves both as expected output and as input.
Bytes rec(std::initializer_list<u32> words) {
    Bytes out;
    for (u32 w : words)
        testsupport::putBE32(out, w);
    return out;
}

// One class: whether a new one holds its defaults, how to move every own
// field away from them, and what a listener answers.
struct Case {
    // The name is more than a label: its StringID must equal crc, which the first test checks.
    const char* name;
    u32 crc;
    // Returns true without looking for the classes that have no fields of their own to check.
    std::function<bool(const Event&)> holdsDefaults;
    std::function<void(Event&)> setFields; // every own field away from its default
    // Null for a class that is not a query. When it is set, answered must be set too, because the
    // query test calls answered without checking it and an empty std::function throws.
    std::function<void(Event&)> answer;    // what the class's listener writes
    std::function<bool(const Event&)> answered;
};

// An unchecked downcast. It is valid only because a row's functions are handed events made from
// that same row's crc.
template <class T>
const T& as(const Event& e) {
    return static_cast<const T&>(e);
}
template <class T>
T& as(Event& e) {
    return static_cast<T&>(e);
}

// Built on first use and alive until the program ends, so returning a reference is fine and
// Answerer can keep a reference to one of its rows.
const std::vector<Case>& cases() {
    static const std::vector<Case> table = {
        {"Bor_EventMainGletDestroyed", Bor_EventMainGletDestroyed::GetClassCRCStatic(),
         [](const Event&) { return true; }, [](Event&) {}, nullptr, nullptr},
        {"Bor_EventShowUI", Bor_EventShowUI::GetClassCRCStatic(), [](const Event&) { return true; }, [](Event&) {},
         nullptr, nullptr},
        {"Bor_EventQueryGletCount", Bor_EventQueryGletCount::GetClassCRCStatic(),
         [](const Event& e) {
             const auto& q = as<Bor_EventQueryGletCount>(e);
             return q.m_firstCount == 0 && q.m_secondCount == 0;
         },
         [](Event& e) {
             // 3 and 4 differ from the default 0 and also from the answer 2 and 1, so the three
             // states cannot be mistaken for one another.
             as<Bor_EventQueryGletCount>(e).m_firstCount = 3;
             as<Bor_EventQueryGletCount>(e).m_secondCount = 4;
         },
         // A bubble prize of two Glet entries and one other.
         [](Event& e) {
             // The listener adds instead of assigning. The expected 2 and 1 therefore hold only if
             // the query started at 0 and was answered once; a second delivery would give 4 and 2.
             as<Bor_EventQueryGletCount>(e).m_firstCount += 2;
             as<Bor_EventQueryGletCount>(e).m_secondCount += 1;
         },
         [](const Event& e) {
             const auto& q = as<Bor_EventQueryGletCount>(e);
             return q.m_firstCount == 2 && q.m_secondCount == 1;
         }},
        {"Bor_EventScoreSetup", Bor_EventScoreSetup::GetClassCRCStatic(),
         [](const Event& e) { return as<Bor_EventScoreSetup>(e).m_value == 0; },
         [](Event& e) { as<Bor_EventScoreSetup>(e).m_value = 9; }, nullptr, nullptr},
        {"Bor_EventShowBrizzleToothScore", Bor_EventShowBrizzleToothScore::GetClassCRCStatic(),
         [](const Event& e) {
             // m_handled is the answer and the other two fields are the request, yet a new event
             // must have them at zero as well.
             const auto& s = as<Bor_EventShowBrizzleToothScore>(e);
             return s.m_show == 0 && s.m_position == Vec3d(0.f, 0.f, 0.f) && s.m_handled == 0;
         },
         [](Event& e) {
             auto& s = as<Bor_EventShowBrizzleToothScore>(e);
             s.m_show = 1;
             s.m_position = Vec3d(1.f, 2.f, 3.f);
             s.m_handled = 1;
         },
         [](Event& e) { as<Bor_EventShowBrizzleToothScore>(e).m_handled = 1; },
         [](const Event& e) { return as<Bor_EventShowBrizzleToothScore>(e).m_handled == 1; }},
        {"Bor_EventFetchBrizzleToothScoreInfos", Bor_EventFetchBrizzleToothScoreInfos::GetClassCRCStatic(),
         [](const Event& e) { return as<Bor_EventFetchBrizzleToothScoreInfos>(e).m_busy == 0; },
         [](Event& e) { as<Bor_EventFetchBrizzleToothScoreInfos>(e).m_busy = 1; },
         [](Event& e) { as<Bor_EventFetchBrizzleToothScoreInfos>(e).m_busy = 1; },
         [](const Event& e) { return as<Bor_EventFetchBrizzleToothScoreInfos>(e).m_busy == 1; }},
        {"Bor_EventWMOpenPaths", Bor_EventWMOpenPaths::GetClassCRCStatic(), [](const Event&) { return true; },
         [](Event&) {}, nullptr, nullptr},
        {"Bor_EventFetchWMOpenPaths", Bor_EventFetchWMOpenPaths::GetClassCRCStatic(),
         [](const Event& e) { return as<Bor_EventFetchWMOpenPaths>(e).m_opened == 0; },
         [](Event& e) { as<Bor_EventFetchWMOpenPaths>(e).m_opened = 1; },
         [](Event& e) { as<Bor_EventFetchWMOpenPaths>(e).m_opened = 1; },
         [](const Event& e) { return as<Bor_EventFetchWMOpenPaths>(e).m_opened == 1; }},
    };
    return table;
}

// The eight through the game's event tables: two in the first, six in the
// second.
struct Factories {
    // The two partial tables are filled separately so that a test can tell which one holds a
    // class. The third is filled by the call that the game's own registration offers, and must
    // know the eight classes too.
    Factories() {
        registerEvents_Object1(first);
        registerEvents_Object2(second);
        registerEvents(all);
    }
    // A CRC that is in neither table falls through to the second one, so callers still check the
    // object they get.
    const ObjectFactory& of(u32 crc) const { return first.IsRegistered(crc) ? first : second; }
    ObjectFactory first, second, all;
};

TEST(Bor_ScoreAndWorldMapEventsTest, ANewOneHasItsDefaultsAndAnEmptySender) {
    Factories f;
    u32 inFirst = 0;
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        // Ties the class's CRC to the hash of its name; a misspelt name in the row would fail here
        // as well.
        EXPECT_EQ(c.crc, StringID(c.name).getId());
        // Counts the classes found in the first table. The total is checked after the loop, which
        // pins the split without listing which class belongs where.
        inFirst += f.first.IsRegistered(c.crc) ? 1 : 0;
        // The factory hands back a raw pointer that the caller owns, so it is wrapped at once and
        // freed even when an assertion leaves the test early.
        std::unique_ptr<IRTTIObject> made(f.of(c.crc).CreateObjectRaw(c.crc));
        ASSERT_NE(made, nullptr);
        const Event& e = static_cast<const Event&>(*made);
        EXPECT_EQ(e.GetObjectClassCRC(), c.crc);
        EXPECT_FALSE(e.getSender().isValid());
        EXPECT_TRUE(c.holdsDefaults(e));
        // An object can also produce a new one of its own class, without a factory. The result
        // must be of the same class and start from the defaults.
        std::unique_ptr<IRTTIObject> copy(e.CreateNewObject());
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->GetObjectClassCRC(), c.crc);
        EXPECT_TRUE(c.holdsDefaults(static_cast<const Event&>(*copy)));
    }
    // With two of the eight found in the first table, the other six must have come from the
    // second, since each creation above succeeded.
    EXPECT_EQ(inFirst, 2u) << "the Glet and the HUD's in the first table";
    // The counts' own fields, by name.
    const Bor_EventShowBrizzleToothScore show;
    EXPECT_EQ(show.m_position, Vec3d(0.f, 0.f, 0.f));
}

TEST(Bor_ScoreAndWorldMapEventsTest, TheRecordIsTheSenderAlone) {
    Factories f;
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<Event> e(static_cast<Event*>(f.all.CreateObjectRaw(c.crc)));
        ASSERT_NE(e, nullptr);
        // An empty sender is still written, as one zero word; the record has no shorter form.
        EXPECT_EQ(writeRecord(*e), rec({0}));
        e->setSender(ObjectRef(7u));
        // The fields are moved before the second write, so a field that was serialized by mistake
        // would lengthen the record beyond one word.
        c.setFields(*e);
        EXPECT_EQ(writeRecord(*e), rec({7})) << "the own fields are not written";
        // Read into an object whose fields are set: only the sender changes.
        const testsupport::ReadResult read = readRecord(*e, rec({9, 0x11111111u}));
        // The input holds two words and the second is only a marker. Of the 8 bytes, 4 must
        // remain, which shows that reading stops right after the sender.
        EXPECT_FALSE(read.failed);
        EXPECT_EQ(read.left, 4u) << "one word read, the next left to the owner";
        EXPECT_EQ(e->getSender(), ObjectRef(9u));
        // Made from an event whose fields are set, yet the default check two lines below must
        // pass: CreateNewObject gives a new object and does not copy the values.
        std::unique_ptr<Event> fresh(static_cast<Event*>(e->CreateNewObject()));
        ASSERT_FALSE(readRecord(*fresh, rec({9})).failed);
        EXPECT_TRUE(c.holdsDefaults(*fresh)) << "one read from data keeps its defaults";
        // Two bytes cannot fill the four-byte sender, so the read has to report a failure and not
        // accept half a value.
        EXPECT_TRUE(readRecord(*fresh, Bytes{0, 0}).failed) << "a sender cut short";
        // As an event member of a template: the class, then the sender.
        Bytes member = rec({c.crc, 5});
        ArchiveMemory archive(member.data(), u32(member.size()));
        CSerializerObjectBinary s(&archive);
        // Starts out null, so a non-null result can only be an object the serializer has created.
        Event* read2 = nullptr;
        // The factory is passed because the class is known only from the data: the first word
        // picks what to create, and the second, 5, is then read by the new event as its sender.
        s.SerializeObject("event", read2, &f.all, ESerializeFlag_DataRead);
        // Takes ownership before the assertions, so that a failing one does not leak the object.
        std::unique_ptr<Event> owned(read2);
        ASSERT_FALSE(s.hasFailed());
        ASSERT_NE(owned, nullptr);
        EXPECT_EQ(owned->GetObjectClassCRC(), c.crc);
        EXPECT_EQ(owned->getSender(), ObjectRef(5u));
        EXPECT_TRUE(c.holdsDefaults(*owned));
    }
}

TEST(Bor_ScoreAndWorldMapEventsTest, EachAcceptsItsOwnClassAndEventOnly) {
    Factories f;
    // Besides other events the list holds the root class's name and the invalid id, neither of
    // which may be accepted. Event itself is left out because it must be accepted, which would
    // break the comparison in the loop.
    std::vector<u32> others = {Bor_EventSpawnReward::GetClassCRCStatic(), EventTrigger::GetClassCRCStatic(),
                               Bor_EventScoreGuageAddGlet::GetClassCRCStatic(), StringID("IRTTIObject").getId(),
                               StringID::InvalidId};
    // The eight CRCs join the five above, so a class is asked about 13 values and must accept just
    // one of them, its own.
    for (const Case& c : cases())
        others.push_back(c.crc);
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<IRTTIObject> made(f.all.CreateObjectRaw(c.crc));
        ASSERT_NE(made, nullptr);
        // The registered information answers the same question without an instance, so it is
        // checked side by side with the object; the two must not disagree.
        const ObjectFactory::ClassInfo* info = f.all.GetClassInfo(c.crc);
        EXPECT_TRUE(made->IsClassCRC(Event::GetClassCRCStatic()));
        EXPECT_TRUE(info->m_isClass(Event::GetClassCRCStatic()));
        for (u32 other : others) {
            EXPECT_EQ(made->IsClassCRC(other), other == c.crc) << std::hex << other;
            EXPECT_EQ(info->m_isClass(other), other == c.crc) << std::hex << other;
        }
    }
}

// A listener that writes the answer of the class it is given.
struct Answerer : IEventListener {
    // Keeps a reference, so the row must outlive the listener; the rows are in the static table.
    explicit Answerer(const Case& c) : m_case(c) {}
    void onEvent(Event* e) override {
        // Counts before the answer is looked at, so a delivery is noticed even for a class that
        // has none.
        ++m_calls;
        // Calling an empty std::function would throw.
        if (m_case.answer)
            m_case.answer(*e);
    }
    const Case& m_case;
    u32 m_calls = 0;
};

class Bor_ScoreAndWorldMapQueryTest : public ::testing::Test {
protected:
    // The actors manager gets the gameplay classes first and the game's events on top. The event
    // manager is a single shared instance, so it is created for each test and destroyed again by
    // the destructor, leaving no registrations for the next one.
    Bor_ScoreAndWorldMapQueryTest() {
        GameplayFactoryFiller::fillFactories(m_actors, m_templates);
        registerEvents(m_actors.getEventsFactory());
        EventManager::create();
    }
    ~Bor_ScoreAndWorldMapQueryTest() override { EventManager::destroy(); }

    ActorsManager m_actors;
    TemplateDatabase m_templates;
};

// Delivered to an actor (the spots' and footpaths' way) and broadcast (the
// teeth display's way): a listener's answer is there when the call returns;
// with nobody listening the answers stay 0.
TEST_F(Bor_ScoreAndWorldMapQueryTest, AQueryComesBackAnsweredOrAtZero) {
    for (const Case& c : cases()) {
        // Four of the eight classes have an answer, so with the two ways of delivery the body runs
        // eight times.
        if (!c.answer)
            continue;
        SCOPED_TRACE(c.name);
        for (bool broadcast : {false, true}) {
            SCOPED_TRACE(broadcast ? "broadcast" : "to an actor");
            // Two separate events are used because one answer may add to what is already there;
            // the first must stay untouched to show the result with no listener.
            std::unique_ptr<Event> unanswered(static_cast<Event*>(m_actors.getEventsFactory().CreateObjectRaw(c.crc)));
            std::unique_ptr<Event> query(static_cast<Event*>(unanswered->CreateNewObject()));
            // A new actor on each pass starts without listeners, so the first delivery really has
            // nobody to reach.
            Actor actor;
            if (broadcast)
                EventManager::instance()->broadcastEvent(unanswered.get());
            else
                actor.onEvent(unanswered.get());
            // An unheard query is no error: the event simply comes back as it was sent.
            EXPECT_TRUE(c.holdsDefaults(*unanswered)) << "nobody listening";

            Answerer answerer(c);
            if (broadcast) {
                // The listener is a local that dies at the end of the pass while the manager lives
                // on, so it must be unregistered again or the manager would keep a dangling
                // pointer.
                EventManager::instance()->registerEvent(c.crc, &answerer);
                EventManager::instance()->broadcastEvent(query.get());
                EventManager::instance()->unregisterEvent(c.crc, &answerer);
            } else {
                // The same pairing as for the broadcast, but the registration is on the actor and
                // so concerns only events given to that actor.
                actor.registerEvent(c.crc, &answerer);
                actor.onEvent(query.get());
                actor.unregisterEvent(c.crc, &answerer);
            }
            // One send must mean one call; being called twice would be an error even where the
            // answer looks the same.
            EXPECT_EQ(answerer.m_calls, 1u);
            // The answer is read straight after the send, without any update between, so delivery
            // has to finish inside the call.
            EXPECT_TRUE(c.answered(*query));
        }
    }
}

} // namespace bor_scoreworldmapeventstest
