// The stim classes: identities, defaults, reset, the stored fields, the
// faction a hit falls back to, and listeners by base class.
#include "gameplay/events/GameplayStims.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/object/ObjectFactory.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "gameplay/events/GameplayEventClasses.h"
#include "gameplay/events/GameplayEvents.h"
#include "tests/gameplay/events/StimsSupport.h"

namespace gameplaystimstest {

using namespace ZOK;

// Runs the event's own write pass into a memory archive and copies the result out, so a test can
// compare the exact byte layout and not merely a round trip.
std::vector<u8> stimBytes(Event& event) {
    ArchiveMemory archive;
    CSerializerObjectBinary s(&archive);
    event.Serialize(&s, ESerializeFlag_DataWrite);
    return std::vector<u8>(archive.getData(), archive.getData() + archive.getSize());
}

TEST(GameplayStimsTest, ClassesAreRegisteredWithTheirAncestry) {
    ObjectFactory factory;
    registerGameplayEventClasses(factory);
    const struct {
        u32 crc;
        const char* name;
        bool isStim;
        bool isHit;
    } rows[] = {
        {0x12E41BB6u, "EventStim", true, false},        {0x7E76FF34u, "HitStim", true, true},
        {0x78C995CFu, "WindStim", true, false},         {0xBB7014DBu, "SolidStim", true, false},
        {0x4FBFDBF5u, "EventStimNotify", false, false},
    };
    // IsClassCRC answers for ancestors as well as the object's own class: a HitStim is true for
    // Event, EventStim and HitStim, while EventStimNotify is true for Event but not for EventStim.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Ties the literal to the hash of the class name, so renaming a class shows up here before
        // the factory lookup.
        EXPECT_EQ(StringID(row.name).getId(), row.crc);
        ASSERT_TRUE(factory.IsRegistered(row.crc));
        IRTTIObject* object = factory.CreateObjectRaw(row.crc);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->GetObjectClassCRC(), row.crc);
        EXPECT_TRUE(object->IsClassCRC(Event::GetClassCRCStatic()));
        EXPECT_EQ(object->IsClassCRC(EventStim::GetClassCRCStatic()), row.isStim);
        EXPECT_EQ(object->IsClassCRC(HitStim::GetClassCRCStatic()), row.isHit);
        // CreateObjectRaw leaves ownership with the caller, so each row frees its own object.
        delete object;
    }
}

TEST(GameplayStimsTest, DefaultsAndReset) {
    HitStim hit;
    EXPECT_EQ(hit.getShape(), nullptr);
    EXPECT_EQ(hit.getContactCount(), 0u);
    EXPECT_EQ(hit.getContact(0).m_edgeIndex, PhysNoEdge) << "contacts start cleared";
    // Slots can be read beyond the contact count, which is 0 here; 14 is the last one, so both
    // ends of the array are checked.
    EXPECT_EQ(hit.getContact(14).m_t, -1.f);
    EXPECT_EQ(hit.getFactionField(), HitStim::NoFaction);
    EXPECT_FALSE(hit.getActionFromHit().isValid());
    EXPECT_EQ(hit.getActivator(), ObjectRef());

    // Each field gets a value different from its default, so a reset that skipped one of those
    // checked below would be caught.
    hit.setLevel(2);
    hit.setDirection(Vec2d(1.f, 0.f));
    hit.setFxPos(Vec3d(1.f, 2.f, 3.f));
    hit.setFaction(4);
    hit.setInstigator(ObjectRef(0x10u));
    hit.setPos(Vec2d(5.f, 5.f));
    hit.setStopProcessing(true);
    SCollidableContact c;
    c.m_t = 0.5f;
    ASSERT_TRUE(hit.addContact(c));
    hit.reset();
    EXPECT_EQ(hit.getLevel(), 0u);
    EXPECT_EQ(hit.getDirection(), Vec2d());
    EXPECT_EQ(hit.getFxPos(), Vec3d());
    EXPECT_EQ(hit.getFactionField(), HitStim::NoFaction);
    EXPECT_EQ(hit.getInstigator(), ObjectRef());
    EXPECT_EQ(hit.getContactCount(), 0u);
    EXPECT_FALSE(hit.getStopProcessing());
    // reset() leaves the position alone, so whoever reuses a stim must set it again before
    // sending.
    EXPECT_EQ(hit.getPos(), Vec2d(5.f, 5.f)) << "positions are the sender's to fill";

    // Wind keeps its force, solid its direction.
    WindStim wind;
    wind.setWindForce(Vec2d(3.f, 0.f));
    wind.setStopProcessing(true);
    wind.reset();
    EXPECT_EQ(wind.getWindForce(), Vec2d(3.f, 0.f));
    EXPECT_FALSE(wind.getStopProcessing());
    SolidStim solid;
    solid.setDirection(Vec2d(0.f, 1.f));
    solid.reset();
    EXPECT_EQ(solid.getDirection(), Vec2d(0.f, 1.f));

    // The contact array holds at most 15.
    for (u32 i = 0; i < PhysMaxContacts; ++i)
        EXPECT_TRUE(solid.addContact(c));
    // The refused contact is reported by the return value and leaves the count at 15.
    EXPECT_FALSE(solid.addContact(c));
    EXPECT_EQ(solid.getContactCount(), PhysMaxContacts);
}

TEST(GameplayStimsTest, OnlyTheSenderAndAHitsLevelDirectionAndFactionAreStored) {
    HitStim hit;
    hit.setSender(ObjectRef(0x01020304u));
    hit.setLevel(2);
    hit.setDirection(Vec2d(1.f, -2.f));
    hit.setFaction(5);
    // These three are set to non-default values precisely because they must not appear in the
    // bytes: a field added to the serialized form would lengthen the output.
    hit.setFxPos(Vec3d(9.f, 9.f, 9.f));
    hit.setInstigator(ObjectRef(7u));
    hit.setDepth(3.f);
    // Sender, level, direction (two floats), faction: big-endian words.
    const std::vector<u8> want = {0x01, 0x02, 0x03, 0x04, 0, 0, 0, 2, 0x3F, 0x80, 0, 0, 0xC0, 0x00, 0, 0, 0, 0, 0, 5};
    // Twenty bytes: 4 for the sender, 4 for the level, 8 for the direction (1.f is 3F800000, -2.f
    // is C0000000) and 4 for the faction.
    EXPECT_EQ(stimBytes(hit), want);

    HitStim copy;
    ArchiveMemory archive(want.data(), u32(want.size()));
    CSerializerObjectBinary s(&archive);
    copy.Serialize(&s, ESerializeFlag_DataRead);
    ASSERT_FALSE(s.hasFailed());
    EXPECT_EQ(copy.getSender(), ObjectRef(0x01020304u));
    EXPECT_EQ(copy.getLevel(), 2u);
    EXPECT_EQ(copy.getDirection(), Vec2d(1.f, -2.f));
    EXPECT_EQ(copy.getFactionField(), 5u);
    // The written stim had instigator 7, but the bytes don't carry it, so the copy keeps its
    // default.
    EXPECT_EQ(copy.getInstigator(), ObjectRef());

    const std::vector<u8> senderOnly = {0, 0, 0, 9};
    // The loop owns these objects and deletes them through the base pointer. WindStim and
    // SolidStim add nothing to the stored sender, even though they have a force and a direction.
    for (Event* e :
         std::initializer_list<Event*>{new EventStimNotify(), new WindStim(), new SolidStim(), new EventStim()}) {
        e->setSender(ObjectRef(9u));
        EXPECT_EQ(stimBytes(*e), senderOnly) << e->GetObjectClassCRC();
        delete e;
    }
}

class HitStimFactionTest : public stimstest::StimsFixture {};

TEST_F(HitStimFactionTest, AnUnsetFactionIsTheSendersWithTheAIManagerAtTheMomentItIsAsked) {
    Actor* sender = actor();
    HitStim hit;
    hit.setSender(sender->getRef());
    // A valid sender without AI data gives 0, not NoFaction.
    EXPECT_EQ(hit.getFaction(), 0u) << "not registered";
    AIData* data = m_ai.addActor(ActorRef(sender), DepthRange(sender->getDepth()));
    ASSERT_NE(data, nullptr);
    // Changed after the stim was first asked: the next call returns 3 without touching the stim,
    // so the fallback must not be cached in it.
    data->m_faction = 3;
    EXPECT_EQ(hit.getFaction(), 3u);
    data->m_faction = AIData::NoFaction;
    EXPECT_EQ(hit.getFaction(), 0u) << "an invalid faction counts as none";
    hit.setFaction(6);
    EXPECT_EQ(hit.getFaction(), 6u) << "a set faction wins";
    // Storing NoFaction turns the fallback back on. With a null sender the result is NoFaction
    // itself, unlike the 0 given for a sender that has no usable faction.
    hit.setFaction(HitStim::NoFaction);
    hit.setSender(ObjectRef());
    EXPECT_EQ(hit.getFaction(), HitStim::NoFaction) << "no sender to ask";
}

TEST_F(HitStimFactionTest, ListenersReceiveTheKindsTheirClassCovers) {
    Actor* target = actor();
    struct Counter : IEventListener {
        void onEvent(Event*) override { ++count; }
        int count = 0;
    } hits, stims;
    // One listener per level of the hierarchy: the solid and wind stims raise the EventStim
    // counter to 2 and leave the HitStim counter at 0, then the hit raises both.
    target->registerEvent(HitStim::GetClassCRCStatic(), &hits);
    target->registerEvent(EventStim::GetClassCRCStatic(), &stims);
    SolidStim solid;
    WindStim wind;
    HitStim hit;
    target->onEvent(&solid);
    target->onEvent(&wind);
    EXPECT_EQ(hits.count, 0);
    EXPECT_EQ(stims.count, 2);
    target->onEvent(&hit);
    EXPECT_EQ(hits.count, 1);
    EXPECT_EQ(stims.count, 3);
    // The actor belongs to the fixture and outlives these local listeners, so they must be
    // unregistered before they go out of scope.
    target->unregisterEvent(HitStim::GetClassCRCStatic(), &hits);
    target->unregisterEvent(EventStim::GetClassCRCStatic(), &stims);
}

} // namespace gameplaystimstest
