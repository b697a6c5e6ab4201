/*
 * Checks the gameplay events against a table of expected class ids and default bytes, then the way
 * they are registered, stored and delivered. The main test walks the table, makes each event
 * through an object factory by its class id, and sends it through an in-memory archive and back
 * with gpWrite and gpRead. Smaller tests cover the combined registration with the engine's events,
 * the field order of EventShow, delivery to listeners of a base class, and the values a query
 * holds before anyone answers it. A stored event is a run of big-endian four-byte words starting
 * with the sender, and the byte offsets used throughout depend on that.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/object/ObjectFactory.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/boot/EngineEventClasses.h"
#include "engine/events/EventManager.h"
#include "engine/events/EventShow.h"
#include "engine/events/IEventListener.h"
#include "gameplay/events/CheckpointEvents.h"
#include "gameplay/events/GameplayEventClasses.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/events/PolylineEvents.h"
#include "gameplay/services/GameplayFactoryFiller.h"

namespace {

using namespace ZOK;

// Written out as numbers, these check the inheritance of the classes against values the classes do
// not supply themselves.
constexpr u32 EventBaseCRC = 0x2E0A36E9u;
constexpr u32 TriggerCRC = 0x500D33CEu;

// One expected event class. The flags are compared with what the factory and the created object
// report, so a new base class or a change in registration has to be reflected here.
struct EventRow {
    const char* name;
    u32 crc;
    bool trigger;    // derives EventTrigger
    // True when registerGameplayEventClasses enters the class. A false row can still be created in
    // the test, through the second factory that adds the missing classes by hand.
    bool registered; // made from data
    // The exact bytes of a newly made event. Fields that are not stored do not appear:
    // EventHanging has a character size of 1, yet its record is just the four bytes of the sender.
    std::vector<u8> defaults;
};

// Every class of the vocabulary but EventShow (the engine's, below): class
// CRC and the bytes a default event writes (sender, base fields, stored
// fields).
const std::vector<EventRow>& eventRows() {
    // Built on the first call and shared afterwards, so the nested loops over it do not copy it.
    // To read a row, split it into words: EventZoneTrigger ends in FF FF FF FF, which is -1 as a
    // signed number, and 3F 80 00 00, which is the float 1.0.
    static const std::vector<EventRow> rows = {
        {"EventActivate", 0x9D550A44u, false, false, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
        {"EventTrail", 0xACC5BE2Fu, false, true, {0x00, 0x00, 0x00, 0x00}},
        {"EventAnimUpdated", 0x85E40D29u, false, true, {0x00, 0x00, 0x00, 0x00}},
        {"EventDead", 0x25D51138u, false, true, {0x00, 0x00, 0x00, 0x00}},
        {"EventDetach", 0x35024520u, false, true, {0x00, 0x00, 0x00, 0x00}},
        {"EventDisableCollision", 0xE02F4F4Au, false, false, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01}},
        {"EventCrushed", 0xE465E37Fu, false, true, {0x00, 0x00, 0x00, 0x00}},
        {"EventInteractionQuery", 0x0C7E4060u, false, true, {0x00, 0x00, 0x00, 0x00}},
        {"EventHitSuccessful", 0x30CF29C5u, false, true, {0x00, 0x00, 0x00, 0x00}},
        {"EventQueryFaction", 0xDB439242u, false, true, {0x00, 0x00, 0x00, 0x00}},
        {"EventQueryBlocksHits", 0x07F8710Cu, false, true, {0x00, 0x00, 0x00, 0x00}},
        {"EventQueryCanReceiveHit", 0x461D587Cu, false, true, {0x00, 0x00, 0x00, 0x00}},
        {"EventChangeBehaviourQuery", 0x42CD8BE8u, false, true, {0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"EventChangeExternBhvValidationQuery", 0x455EEE66u, false, true, {0x00, 0x00, 0x00, 0x00}},
        {"EventTriggerBehaviour", 0x84A15F7Au, false, true, {0x00, 0x00, 0x00, 0x00}},
        {"EventSetDirection",
         0x0B2DF3EAu,
         false,
         true,
         {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
        {"EventSetTarget", 0xF26F313Bu, false, true, {0x00, 0x00, 0x00, 0x00}},
        {"EventQueryIsSprinting", 0x8AA9E5CFu, false, true, {0x00, 0x00, 0x00, 0x00}},
        {"EventTrajectorySpawn", 0xE54BBD95u, false, true, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
        {"EventDisplayText", 0xB8F76BD8u, false, true, {0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"EventPlayerModeChanged",
         0x4FAB9E6Bu,
         true,
         true,
         {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"EventPlayerModeSet", 0x2B16A294u, false, true, {0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"EventPlayerActivationChanged", 0x5EFDA920u, false, true, {0x00, 0x00, 0x00, 0x00}},
        {"EventPlayerIndexChange", 0xB0B60A18u, false, true, {0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"EventLockPlayers", 0x156EA254u, false, true, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00,
                                                        0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00}},
        {"EventStopPlayer", 0xC8D691F9u, false, true, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
        {"EventZoneTrigger", 0x0A53E648u, true, true, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                                                       0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x3F, 0x80, 0x00, 0x00}},
        {"EventVirtualLinkBroadcast", 0xE9DBA557u, false, true, {0x00, 0x00, 0x00, 0x00}},
        {"EventVirtualLinkChildQuery", 0x3812D747u, false, true, {0x00, 0x00, 0x00, 0x00}},
        {"EventPoolActorRegistration", 0xB5039023u, false, true, {0x00, 0x00, 0x00, 0x00}},
        {"EventPoolActorRecycle", 0x6EDBA6D9u, false, true, {0x00, 0x00, 0x00, 0x00}},
        {"EventTimedSpawnerDataSet", 0x19FE4D74u, false, true, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                                                                0x3F, 0x80, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF,
                                                                0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00}},
        {"EventStickOnPolyline", 0x1C166A64u, false, false, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
        {"EventStickOnPolylineChangeEdge", 0xFBB34E6Fu, false, true, {0x00, 0x00, 0x00, 0x00}},
        {"EventStickOnPolylineUpdate", 0xA10F7D85u, false, true, {0x00, 0x00, 0x00, 0x00}},
        {"EventHanging", 0xA8779A69u, false, true, {0x00, 0x00, 0x00, 0x00}},
        {"EventHangUpdate", 0xB5C26542u, false, true, {0x00, 0x00, 0x00, 0x00}},
        {"EventRopeSwingImpulse", 0x3027024Eu, false, true, {0x00, 0x00, 0x00, 0x00}},
        {"EventWallJump", 0x93A301E2u, false, true, {0x00, 0x00, 0x00, 0x00}},
        {"EventBlockedByPolyline", 0xAFD90A60u, false, true, {0x00, 0x00, 0x00, 0x00}},
        {"EventPolylineBlockingContact", 0x76C6D843u, false, true, {0x00, 0x00, 0x00, 0x00}},
        {"EventBouncedOnPolyline", 0x54BB48C6u, false, true, {0x00, 0x00, 0x00, 0x00}},
        {"EventForceStickOnEdge", 0xEB4015EBu, false, true, {0x00, 0x00, 0x00, 0x00}},
        {"EventGetPolylineConstrainedPosition", 0xBE179132u, false, true, {0x00, 0x00, 0x00, 0x00}},
        {"EventPhysicsUpdated", 0x9CE64DCEu, false, true, {0x00, 0x00, 0x00, 0x00}},
        {"EventQueryPhysicsData", 0x96BB69AAu, false, true, {0x00, 0x00, 0x00, 0x00}},
        {"EventCollide", 0xBA1E05A3u, false, true, {0x00, 0x00, 0x00, 0x00}},
        {"EventQueryPhysShape", 0x7BFEA4EDu, false, true, {0x00, 0x00, 0x00, 0x00}},
        {"EventQuerySnapData", 0x2C92A620u, false, true, {0x00, 0x00, 0x00, 0x00}},
        {"EventForceOnActor", 0x0FF3C749u, false, true, {0x00, 0x00, 0x00, 0x00}},
        {"EventForceTransfer", 0x3E3741B3u, false, true, {0x00, 0x00, 0x00, 0x00}},
        {"EventPushForce",
         0x182FB611u,
         false,
         true,
         {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
        {"EventOrangeContact", 0xF0D170EEu, false, true, {0x00, 0x00, 0x00, 0x00}},
        {"EventSwiming", 0x932E5C13u, false, false, {0x00, 0x00, 0x00, 0x00}},
        {"EventSwimingPlouf", 0xE76B0BD4u, false, false, {0x00, 0x00, 0x00, 0x00}},
        {"EventQueryWaterInfluence", 0x522B8E1Cu, false, true, {0x00, 0x00, 0x00, 0x00}},
        {"EventCheckpointReached", 0x8BE11143u, false, true, {0x00, 0x00, 0x00, 0x00}},
        {"EventPreCheckpointSave", 0xC5F587E9u, false, true, {0x00, 0x00, 0x00, 0x00}},
        {"EventRevertToLastCheckpoint", 0xD9CD7A62u, false, true, {0x00, 0x00, 0x00, 0x00}},
        {"EventUndelaySpawn", 0x844B883Du, false, true, {0x00, 0x00, 0x00, 0x00}},
    };
    return rows;
}

// Returns a copy of the written bytes, which stays good after the archive is gone. The event is
// taken by non-const reference because the same Serialize call also does the reading.
std::vector<u8> gpWrite(Event& event) {
    ArchiveMemory archive;
    CSerializerObjectBinary s(&archive);
    event.Serialize(&s, ESerializeFlag_DataWrite);
    return std::vector<u8>(archive.getData(), archive.getData() + archive.getSize());
}

// Fills an existing event of the right class; the bytes hold no class id to choose one by. The
// result is false when the serializer ran into trouble, such as a record that ends too early.
bool gpRead(Event& event, const std::vector<u8>& bytes) {
    ArchiveMemory archive(bytes.data(), u32(bytes.size()));
    CSerializerObjectBinary s(&archive);
    event.Serialize(&s, ESerializeFlag_DataRead);
    return !s.hasFailed();
}

// Two factories are used: `factory` holds only what the gameplay registration enters and answers
// for the registered column, while `all` has the remaining classes added so that an object can be
// made for every row.
TEST(GameplayEventsTest, EveryClassIdentityFactoryDefaultsAndRoundTrip) {
    ObjectFactory factory;
    registerGameplayEventClasses(factory);
    EXPECT_EQ(factory.getClassCount(), GameplayEventClassCount);
    // The two water events are not made from data; the test makes them here.
    ObjectFactory all;
    registerGameplayEventClasses(all);
    all.RegisterObject<EventSwiming>();
    all.RegisterObject<EventSwimingPlouf>();
    // The two a frieze reads and the activation are the engine's (registered
    // with its classes).
    all.RegisterObject<EventDisableCollision>();
    all.RegisterObject<EventActivate>();
    all.RegisterObject<EventStickOnPolyline>();

    // Fixes the length of the table, so a row lost or added by mistake stops the test before the
    // loop.
    ASSERT_EQ(eventRows().size(), 60u);
    for (const EventRow& row : eventRows()) {
        // Adds the class name to any failure inside the loop, which would otherwise not say which
        // row it came from.
        SCOPED_TRACE(row.name);
        // A class id is the StringID hash of the class name, which is why renaming an event class
        // would change its id and break data that refers to it.
        EXPECT_EQ(StringID(row.name).getId(), row.crc);
        EXPECT_EQ(factory.IsRegistered(row.crc), row.registered);
        // The raw object belongs to the caller and is deleted at the end of the pass.
        IRTTIObject* object = all.CreateObjectRaw(row.crc);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->GetObjectClassCRC(), row.crc);
        // IsClassCRC also answers yes for base classes, unlike GetObjectClassCRC above, which
        // gives only the object's own class.
        EXPECT_TRUE(object->IsClassCRC(EventBaseCRC));
        EXPECT_EQ(object->IsClassCRC(TriggerCRC), row.trigger);
        // No event in the table may claim to be another one, so none of them derives from another
        // and two rows cannot share an identity.
        for (const EventRow& other : eventRows())
            if (other.crc != row.crc) {
                EXPECT_FALSE(object->IsClassCRC(other.crc)) << other.name;
            }
        Event* event = static_cast<Event*>(object);
        EXPECT_EQ(gpWrite(*event), row.defaults);

        // Round trip of distinct values in every stored word.
        std::vector<u8> values = row.defaults;
        // Puts the word's number, counted from 1, in its lowest byte: an eight-byte record of
        // zeros becomes 00 00 00 01 00 00 00 02, and FF FF FF FF as the second word becomes FF FF
        // FF 02. Different values show up fields that are read and written in different orders.
        // Flags get values above 1 as well, so they must be stored as whole numbers and not
        // reduced to 0 or 1.
        for (size_t i = 0; i + 3 < values.size(); i += 4)
            values[i + 3] = u8(i / 4 + 1);
        // Makes a second object of the same class from the first, so the values read back cannot
        // be left over from the object that was written.
        Event* twin = static_cast<Event*>(event->CreateNewObject());
        ASSERT_NE(twin, nullptr);
        ASSERT_TRUE(gpRead(*twin, values));
        // The sender is the first stored word of every event, so it receives the 1.
        EXPECT_EQ(twin->getSender().getValue(), 1u);
        EXPECT_EQ(gpWrite(*twin), values);
        // A record cut short fails the read.
        Event* cut = static_cast<Event*>(event->CreateNewObject());
        // Dropping a single byte is enough for every class: even the shortest record, with only a
        // sender, then has three bytes where four are needed.
        EXPECT_FALSE(gpRead(*cut, std::vector<u8>(values.begin(), values.end() - 1)));
        delete cut;
        delete twin;
        delete object;
    }
}

TEST(GameplayEventsTest, FactoryFillerEntersEngineAndGameplayEvents) {
    ObjectFactory factory;
    GameplayFactoryFiller::fillEventComponents(factory);
    // An exact sum, so a class that is missing or registered in excess shows even if no check
    // below names it.
    EXPECT_EQ(factory.getClassCount(), EngineEventClassCount + GameplayEventClassCount);
    EXPECT_TRUE(factory.IsRegistered(AnimGameplayEvent::GetClassCRCStatic())) << "markers reach listeners";
    EXPECT_TRUE(factory.IsRegistered(EventShow::GetClassCRCStatic()));
    // The combined registration leaves this one out too, in line with its false mark in the table.
    EXPECT_FALSE(factory.IsRegistered(EventSwiming::GetClassCRCStatic()));
    // Looked up by hashing the name, which gives the class id, so the test needs no access to the
    // class types here.
    for (const char* name : {"EventQueryCanStickOrCollide", "EventQueryCanZoomOnTarget", "EventSetPlayer",
                             "EventSetOriginalSender", "EventFluidCollisionPolylineChanged"})
        EXPECT_TRUE(factory.IsRegistered(StringID(name).getId())) << name;
}

// Written order: alpha, time, change color, color, disable, destroy.
TEST(GameplayEventsTest, EventShowWritesDisableBeforeDestroy) {
    EventShow show(0.5f, 2.f);
    EXPECT_EQ(show.getChangeColor(), 0);
    EXPECT_EQ(show.getColor(), Color(1.f, 1.f, 1.f, 1.f));
    // Only one of the two closing flags is set. If both were, writing them in the wrong order
    // would give the same bytes.
    show.setDisableWhenDone(1);
    show.setChangeColor(1);
    const std::vector<u8> bytes = gpWrite(show);
    // Forty bytes: sender, alpha, time and change colour take 16, the colour's four floats another
    // 16, and the two flags 8.
    ASSERT_EQ(bytes.size(), 4u + 4 + 4 + 4 + 16 + 4 + 4);
    // The disable flag fills bytes 32 to 35 and the destroy flag 36 to 39. Words are big-endian,
    // so a value of 1 appears in the last byte of each.
    EXPECT_EQ(bytes[35], 1u) << "disable when done comes first";
    EXPECT_EQ(bytes[39], 0u);
    EventShow read;
    ASSERT_TRUE(gpRead(read, bytes));
    EXPECT_EQ(read.getDisableWhenDone(), 1);
    EXPECT_EQ(read.getDestroyWhenDone(), 0);
    EXPECT_EQ(read.getAlpha(), 0.5f);
    EXPECT_EQ(read.getTransitionTime(), 2.f);
    EXPECT_EQ(read.getChangeColor(), 1);
}

// Keeps the class ids in order of arrival, which lets a test check both which events came and in
// what sequence. It stores no event pointers, so the events need not outlive the broadcast.
class GameplayEventListener : public IEventListener {
public:
    void onEvent(Event* event) override { received.push_back(event->GetObjectClassCRC()); }
    std::vector<u32> received;
};

// Registering for a class also brings in the events derived from it, but not the other way round:
// the EventPlayerModeChanged listener hears neither its base class event nor the zone event that
// shares that base.
TEST(GameplayEventsTest, ABaseClassListenerReceivesDerivedEvents) {
    EventManager* events = EventManager::create();
    ASSERT_NE(events, nullptr);
    GameplayEventListener onTrigger, onMode;
    events->registerEvent(EventTrigger::GetClassCRCStatic(), &onTrigger);
    events->registerEvent(EventPlayerModeChanged::GetClassCRCStatic(), &onMode);
    EventPlayerModeChanged mode;
    EventZoneTrigger zone;
    EventTrigger plain;
    events->broadcastEvent(&mode);
    events->broadcastEvent(&zone);
    events->broadcastEvent(&plain);
    EXPECT_EQ(onTrigger.received,
              (std::vector<u32>{mode.GetObjectClassCRC(), zone.GetObjectClassCRC(), plain.GetObjectClassCRC()}));
    EXPECT_EQ(onMode.received, (std::vector<u32>{mode.GetObjectClassCRC()}));
    // The listeners live on this test's stack and the manager was given their addresses, so they
    // are taken out before either goes away. Each one must be removed under the class id it was
    // registered with.
    events->unregisterEvent(EventTrigger::GetClassCRCStatic(), &onTrigger);
    events->unregisterEvent(EventPlayerModeChanged::GetClassCRCStatic(), &onMode);
    delete events;
}

// With nobody listening, a query's defaults are the answer.
TEST(GameplayEventsTest, QueryDefaultsAreTheAnswersOfNobody) {
    // Each check uses a newly made event that has been sent to nobody. Permission queries start at
    // 1, so something is allowed unless a listener objects; changing such a default would change
    // the behaviour of every actor that has no listener for it.
    EXPECT_EQ(EventQueryCanReceiveHit().getCanReceive(), 1);
    EXPECT_EQ(EventQueryCanReceiveHit().getStim(), nullptr);
    EXPECT_EQ(EventChangeExternBhvValidationQuery().getValid(), 1);
    // All ones marks the absence of a faction, and of an edge in the check below. Zero would not
    // do for the edge, as it is a usable index.
    EXPECT_EQ(EventQueryFaction().getFaction(), 0xFFFFFFFFu);
    EXPECT_EQ(EventQueryPhysicsData().getStuckEdgeIndex(), 0xFFFFFFFFu);
    EXPECT_FALSE(EventQueryPhysicsData().getStuckPolyline().isValid());
    EXPECT_EQ(EventQueryCanStickOrCollide().getMayStick(), 1);
    EXPECT_EQ(EventQueryCanStickOrCollide().getMayCollide(), 1);
    EXPECT_EQ(EventQueryCanZoomOnTarget().getAnswer(), 1);
    EXPECT_EQ(EventSetPlayer().getPlayer(), 0u);
    EXPECT_EQ(EventTimedSpawnerDataSet().getPerBurst(), -1);
    EXPECT_EQ(EventTimedSpawnerDataSet().getInterval(), 1.f);
    EXPECT_EQ(EventDisableCollision().getDisable(), 1);
    EXPECT_EQ(EventHanging().getCharacterSize(), 1u);
    EXPECT_EQ(EventSwiming().getValue2(), 1.f);
    EXPECT_EQ(EventTrail().getColor(), Color(1.f, 1.f, 1.f, 1.f));
    EXPECT_EQ(EventTrail().getStart(), 1);
    // Four different arguments, so a mix-up between them would show: the second id and the second
    // vector must come back from their own getters. The sender is not among the arguments and
    // stays 0 until it is set.
    const EventForceTransfer transfer(StringID(1u), StringID(2u), Vec2d(3.f, 4.f), Vec2d(5.f, 6.f));
    EXPECT_EQ(transfer.getPointId(), StringID(2u));
    EXPECT_EQ(transfer.getApplicationPoint(), Vec2d(5.f, 6.f));
    EXPECT_EQ(transfer.getSender().getValue(), 0u);
    const EventBouncedOnPolyline bounce(ObjectRef(9u), 3u, Vec2d(0.f, 2.f));
    EXPECT_EQ(bounce.getEdgeIndex(), 3u);
}

} // namespace
