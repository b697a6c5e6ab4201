/*
 * Checks the engine's event classes from three sides: identity, default values and stored form.
 * Identity goes through an ObjectFactory filled by registerEngineEventClasses and compares class
 * CRCs with a fixed list. Stored form goes through the write and read helpers, which run an
 * event's Serialize over a memory archive, so expected byte images pin the order and width of the
 * fields. Other tests use a hook on the allocator, a serializer that records enumeration values
 * and one that refuses object groups. A changed CRC, field order or default shows here before it
 * meets existing data.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/id/StringID.h"
#include "core/memory/Memory.h"
#include "core/object/BinaryClone.h"
#include "core/object/ObjectFactory.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "engine/boot/EngineEventClasses.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/CameraEvents.h"
#include "engine/events/PhysicsEvents.h"
#include "engine/events/SequenceEvents.h"
#include "engine/sound/SoundEvents.h"
#include "support/EnumDescriptions.h"

using namespace ZOK;

namespace {

// The CRC of the base class. It is kept out of the list below because the base answers to this one
// and to none of the others.
constexpr u32 EventCRC = 0x2E0A36E9u;

// Every engine event class CRC, as the data knows them.
const u32 EngineEventCRCs[] = {
    0x500D33CE, 0x4017E956, 0x413AB0C1, 0x5CE1179C, 0x31779023, 0x771044C1, 0x980EC475, 0xD862CFC6,
    0x6C6AEB99, 0xF23941DF, 0x3CB045D4, 0x67329674, 0xAE569AD3, 0x03385B1A, 0x091EBDD8, 0x302A1685,
    0x603D2117, 0x72A2AA9D, 0x449E20A4, 0xCB3E87E9, 0xB50D406C, 0xC1B4AADE, 0x42BB4EF3, 0xBD746187,
    0x5F6FAF29, 0x9960F9F8, 0x339EE4AA, 0xFD6F8A8B, 0xFD335546, 0x40CBBAA6, 0x7292D0DF, 0x2F8DA1FF,
    0xF87620F8, 0x6241355A, 0x05E22917, 0x136F9CA4, 0xAEA6BBF0, 0x8964ECD0, 0x88670D2A, 0x444B5170,
    0x645157D0, 0x1B58CF43, 0x6D2CA7CB, 0xAB107D88, 0x86461DD9, 0x06A5D850, 0x9D550A44,
};
// Catches an entry lost or added by accident when the table is edited; the loops below would just
// run over whatever is there.
static_assert(sizeof(EngineEventCRCs) / sizeof(u32) == 47);

// Copies the bytes out, so they can be used after the archive is gone.
std::vector<u8> bytesOf(const ArchiveMemory& a) { return std::vector<u8>(a.getData(), a.getData() + a.getSize()); }

// Returns the bytes an event stores. A failed serializer marks the test as failed but does not
// stop it, so the caller's comparison still runs and shows the bytes.
std::vector<u8> write(Event& event) {
    ArchiveMemory archive;
    CSerializerObjectBinary s(&archive);
    event.Serialize(&s, ESerializeFlag_DataWrite);
    EXPECT_FALSE(s.hasFailed());
    return bytesOf(archive);
}

// Reads bytes into an event; answers whether the stream stayed sound.
bool read(Event& event, const std::vector<u8>& bytes) {
    // Reads from the given bytes, so their size is the bound: asking for more than they hold makes
    // the serializer report failure.
    ArchiveMemory archive(bytes.data(), u32(bytes.size()));
    CSerializerObjectBinary s(&archive);
    event.Serialize(&s, ESerializeFlag_DataRead);
    return !s.hasFailed();
}

TEST(EngineEventsTest, ClassIdentityOfEveryClass) {
    ObjectFactory factory;
    registerEngineEventClasses(factory);
    // Together with the loop below this ties both sides: each listed CRC must be creatable, and
    // the number of registered classes must match the expected count.
    EXPECT_EQ(factory.getClassCount(), EngineEventClassCount);
    EXPECT_EQ(Event::GetClassCRCStatic(), EventCRC);

    Event base;
    EXPECT_TRUE(base.IsClassCRC(EventCRC));
    for (u32 crc : EngineEventCRCs) {
        SCOPED_TRACE(testing::Message() << std::hex << crc);
        EXPECT_FALSE(base.IsClassCRC(crc));

        // The raw object belongs to the caller, which is why it is deleted at the end of the
        // round.
        IRTTIObject* object = factory.CreateObjectRaw(crc);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->GetObjectClassCRC(), crc);
        EXPECT_TRUE(object->IsClassCRC(crc));
        // IsClassCRC also answers for base classes: an event is its own class and an Event. The
        // factory gives the same answer from the two CRCs, without an object.
        EXPECT_TRUE(object->IsClassCRC(EventCRC));
        EXPECT_TRUE(factory.IsClassCRC(crc, EventCRC));
        // No listed class answers to the CRC of another one, so none of them derives from another
        // in the list. Making one engine event a base of another would fail here.
        for (u32 other : EngineEventCRCs) {
            if (other != crc) {
                EXPECT_FALSE(object->IsClassCRC(other)) << std::hex << other;
            }
        }

        // Called through the base interface, this must still create the derived class; one that
        // inherited it without its own version would give a twin with the wrong CRC.
        IRTTIObject* twin = object->CreateNewObject();
        ASSERT_NE(twin, nullptr);
        EXPECT_EQ(twin->GetObjectClassCRC(), crc);
        delete twin;
        delete object;
    }
    // The class CRC is the StringID of the bare class name.
    EXPECT_EQ(StringID("EventSequenceControl").getId(), 0x449E20A4u);
    EXPECT_EQ(StringID("EventMetronomeSetBPM").getId(), 0x444B5170u);
}

// The allocation hook is a plain function pointer and can't carry state, so what it records lives
// in globals. There is one slot more than the three allocations expected, so an extra one still
// shows in the count.
MemoryId::ZOK_ALLOCATOR_IDS g_categories[4];
u32 g_categoryCount = 0;
Memory::MallocCategoryFunction g_previousHook = nullptr;

// Notes the category, then passes the request on to the earlier hook, so the events get real
// memory. Once the slots are full it stops recording but goes on allocating.
void* recordCategory(unsigned long size, MemoryId::ZOK_ALLOCATOR_IDS category) {
    if (g_categoryCount < 4)
        g_categories[g_categoryCount++] = category;
    return g_previousHook(size, category);
}

TEST(EngineEventsTest, CreatedEventsLiveInCategory54) {
    g_previousHook = Memory::m_mallocCategoryFunction;
    Memory::m_mallocCategoryFunction = recordCategory;
    // Reset before the creations, since the counter is global.
    g_categoryCount = 0;
    Event* made = EventTrigger::CreateNewObjectStatic();
    // Skipped when the first creation failed, so the test reports a wrong count instead of calling
    // through null.
    Event* twin = made ? made->CreateNewObject() : nullptr;
    Event* base = Event::CreateNewObjectStatic();
    // Put back before the first assertion, because a failing ASSERT leaves the function at once
    // and would leave the recording hook in place for later tests.
    Memory::m_mallocCategoryFunction = g_previousHook;

    // One allocation for each of the three creations: static on a derived class, through an
    // object, and static on the base.
    ASSERT_EQ(g_categoryCount, 3u);
    for (u32 i = 0; i < 3; ++i)
        EXPECT_EQ(g_categories[i], MemoryId::mId_Factory);
    EXPECT_EQ(u32(MemoryId::mId_Factory), 54u);
    delete made;
    delete twin;
    delete base;
}

// Defaults matter beyond a fresh object: a field that isn't stored keeps its default after reading
// or cloning, so changing one here changes what loaded events do.
TEST(EngineEventsTest, DefaultsOfTheClassesWithFields) {
    EventTrigger trigger;
    EXPECT_EQ(trigger.getSender().getValue(), 0u);
    EXPECT_EQ(trigger.m_activated, 0);
    EXPECT_FALSE(trigger.m_activator.isValid());
    EXPECT_EQ(trigger.m_toggle, 0);
    EXPECT_EQ(trigger.m_fromCheckpoint, 0);
    EventTeleport teleport;
    // Several switches start at 1, so an event with nothing set applies, activates or plays;
    // clearing them is what asks for the reverse.
    EXPECT_EQ(teleport.m_apply, 1);
    EXPECT_EQ(teleport.m_angle, 0.f);
    EXPECT_EQ(EventActivateCheckpoint().m_active, 1);
    EXPECT_EQ(EventPause().m_pause, 1);
    EXPECT_FALSE(EventGeneric().m_id.isValid());
    EXPECT_EQ(EventSequenceSpeedChange().m_speed, 1.f);
    EventSequenceSetPlayerPos pos;
    EXPECT_TRUE(pos.m_target.isEmpty());
    EXPECT_EQ(pos.m_mode, 0xFFFFFFFFu);
    EventSequenceActorPrepare prepare;
    EXPECT_EQ(prepare.m_prepare, 1);
    EXPECT_EQ(prepare.m_factor, 1.f);
    EXPECT_EQ(prepare.m_revive, 0);
    EXPECT_EQ(EventSetBusVolume().m_volume.getValue(), 1.f);
    // This default is 32, while a bus inside a mix starts at BusReverbPreset_None, which is stored
    // as all ones. The two are different values.
    EXPECT_EQ(EventSetBusReverb().m_preset, 32);
    EventSetBusFilter filter;
    // The highest of the five kinds, 0 to 4, that the enumeration test below finds declared.
    EXPECT_EQ(filter.m_kind, 4);
    EXPECT_EQ(filter.m_first, 1.f);
    EXPECT_EQ(filter.m_second, 1.f);
    EventBusMix mix;
    EXPECT_EQ(mix.m_play, 1);
    EXPECT_FALSE(mix.m_mix.m_name.isValid());
    EXPECT_EQ(mix.m_mix.m_priority, 1u);
    EXPECT_EQ(mix.m_mix.m_duration, -1.f);
    EXPECT_EQ(mix.m_mix.m_fadeInTime, 1.f);
    EXPECT_EQ(mix.m_mix.m_fadeOutTime, 1.f);
    EXPECT_TRUE(mix.m_mix.m_buses.empty());
    EventPlayMusic music;
    EXPECT_EQ(music.m_music, 0xFFFFFFFFu);
    EXPECT_EQ(music.m_time, 0.2f);
    EXPECT_EQ(music.m_instance, 0xFFFFFFFFu);
    EXPECT_EQ(music.m_play, 1);
    EXPECT_EQ(EventStopMusic().m_music, 0xFFFFFFFFu);
    EXPECT_EQ(EventMetronomeSetBPM().m_bpm, 120u);
    EXPECT_EQ(EventRegisterCameraSubject().m_weight, 1.f);
    EXPECT_EQ(EventCameraIgnoreShake().m_ignore, 1);
}

TEST(EngineEventsTest, ActivatorAndToggleOnlyWhereKept) {
    EventTrigger trigger;
    // The setters are called through the base pointer, which is how code that knows just an Event
    // reaches them, so an override that didn't match the base's signature would be noticed.
    Event* e = &trigger;
    e->setActivator(ObjectRef(0x42));
    e->setFromCheckpoint(1);
    EXPECT_EQ(e->getActivator().getValue(), 0x42u);
    // The checkpoint flag is not the toggle: a replayed firing flips nothing.
    EXPECT_EQ(trigger.m_fromCheckpoint, 1);
    EXPECT_EQ(trigger.m_toggle, 0);

    EventRegisterCameraSubject subject;
    e = &subject;
    e->setActivator(ObjectRef(0x43));
    e->setFromCheckpoint(1);
    EXPECT_EQ(subject.m_activator.getValue(), 0x43u);

    // A class that keeps no activator accepts the call and drops it: the getter then answers with
    // an invalid reference, the same as the plain Event below.
    EventTeleport teleport;
    e = &teleport;
    e->setActivator(ObjectRef(0x44));
    EXPECT_FALSE(e->getActivator().isValid());
    Event plain;
    plain.setActivator(ObjectRef(0x45));
    EXPECT_FALSE(plain.getActivator().isValid());
}

TEST(EngineEventsTest, SequenceControlByteImage) {
    EventSequenceControl e;
    e.setSender(ObjectRef(0x0102));
    // Stored as the number 2, so renumbering the states would change the meaning of existing data.
    e.m_state = EventSequenceControl::State_Pause;
    e.m_label = "Go";
    e.m_restart = 1;
    // Words are big-endian. The label is its length followed by its characters, without a
    // terminator or padding, so the word after it need not be aligned: restart begins at byte 14.
    // The flag takes a full four bytes.
    const std::vector<u8> expected = {
        0x00, 0x00, 0x01, 0x02,           // sender
        0x00, 0x00, 0x00, 0x02,           // state: pause
        0x00, 0x00, 0x00, 0x02, 'G', 'o', // label
        0x00, 0x00, 0x00, 0x01,           // restart
    };
    // Writing and reading are each compared with the fixed image and not just with one another,
    // since an error made the same way in both would cancel out in a plain round trip.
    EXPECT_EQ(write(e), expected);

    EventSequenceControl back;
    ASSERT_TRUE(read(back, expected));
    EXPECT_EQ(back.getSender().getValue(), 0x0102u);
    EXPECT_EQ(back.m_state, EventSequenceControl::State_Pause);
    EXPECT_TRUE(back.m_label == "Go");
    EXPECT_EQ(back.m_restart, 1);
}

TEST(EngineEventsTest, BusMixByteImage) {
    EventBusMix e;
    e.setSender(ObjectRef(7));
    e.m_play = 0;
    e.m_mix.m_name = StringID(0x11223344u);
    e.m_mix.m_priority = 3;
    e.m_mix.m_duration = 2.f;
    e.m_mix.m_fadeInTime = 0.5f;
    e.m_mix.m_fadeOutTime = 0.25f;
    // Set so that its absence can be seen: it has no row in the image and is invalid after
    // reading.
    e.m_mix.m_owner = ObjectRef(9); // run-time only
    // Only the name, one output and the volume are set; the remaining words of the bus in the
    // image are its defaults.
    BusDef bus;
    bus.m_name = StringID(0xAABBCCDDu);
    bus.m_outputs.push_back(StringID(0x01020304u));
    bus.m_volume = Volume(0.5f);
    e.m_mix.m_buses.push_back(bus);
    // Twenty words, 80 bytes: seven for the event and the mix, the bus count, and twelve for the
    // bus. Lists are stored as a count followed by their elements, so an empty modifier list still
    // takes one word.
    const std::vector<u8> expected = {
        0x00, 0x00, 0x00, 0x07, // sender
        0x00, 0x00, 0x00, 0x00, // play
        0x11, 0x22, 0x33, 0x44, // mix name
        0x00, 0x00, 0x00, 0x03, // priority
        0x40, 0x00, 0x00, 0x00, // duration 2.0
        0x3F, 0x00, 0x00, 0x00, // fade-in 0.5
        0x3E, 0x80, 0x00, 0x00, // fade-out 0.25
        0x00, 0x00, 0x00, 0x01, // one bus
        0xAA, 0xBB, 0xCC, 0xDD, //   name
        0x00, 0x00, 0x00, 0x01, //   one output
        0x01, 0x02, 0x03, 0x04, //     output
        0x3F, 0x00, 0x00, 0x00, //   volume 0.5
        0x3F, 0x80, 0x00, 0x00, //   first value 1.0
        0x3F, 0x80, 0x00, 0x00, //   second value 1.0
        0x00, 0x00, 0x00, 0x04, //   filter kind 4
        0x00, 0x00, 0x00, 0x00, //   first int
        0x00, 0x00, 0x00, 0x00, //   second int
        0xFF, 0xFF, 0xFF, 0xFF, //   preset: none
        0x00, 0x00, 0x00, 0x00, //   no modifier
        0x00, 0x00, 0x00, 0x01, //   pauses with the game
    };
    EXPECT_EQ(write(e), expected);

    EventBusMix back;
    ASSERT_TRUE(read(back, expected));
    EXPECT_EQ(back.getSender().getValue(), 7u);
    EXPECT_EQ(back.m_play, 0);
    EXPECT_EQ(back.m_mix.m_name.getId(), 0x11223344u);
    EXPECT_EQ(back.m_mix.m_priority, 3u);
    EXPECT_EQ(back.m_mix.m_fadeOutTime, 0.25f);
    EXPECT_FALSE(back.m_mix.m_owner.isValid());
    ASSERT_EQ(back.m_mix.m_buses.size(), 1u);
    EXPECT_EQ(back.m_mix.m_buses[0].m_name.getId(), 0xAABBCCDDu);
    ASSERT_EQ(back.m_mix.m_buses[0].m_outputs.size(), 1u);
    EXPECT_EQ(back.m_mix.m_buses[0].m_volume.getValue(), 0.5f);
    EXPECT_EQ(back.m_mix.m_buses[0].m_preset, BusReverbPreset_None);

    // Cut short or with a count beyond the data: the read fails, the bus
    // list stays empty and nothing is read out of bounds.
    std::vector<u8> cut(expected.begin(), expected.begin() + 40);
    EventBusMix shortRead;
    EXPECT_FALSE(read(shortRead, cut));
    EXPECT_TRUE(shortRead.m_mix.m_buses.empty());
    // The first 28 bytes run through the fade-out time, so the appended word stands where the bus
    // count belongs: 0x7FFFFFFF buses with no byte after it. Reserving memory for that count
    // before checking it would be the danger.
    std::vector<u8> huge(expected.begin(), expected.begin() + 28);
    huge.insert(huge.end(), {0x7F, 0xFF, 0xFF, 0xFF});
    EventBusMix hugeRead;
    EXPECT_FALSE(read(hugeRead, huge));
    EXPECT_TRUE(hugeRead.m_mix.m_buses.empty());
}

TEST(EngineEventsTest, StoredFieldsInOrderAndTypes) {
    // A label for the trace, the event to write, and the exact bytes expected. The events are
    // locals of the test and the table just points to them.
    struct Case {
        const char* what;
        Event* event;
        std::vector<u8> bytes;
    };
    EventSetBusFilter filter;
    EventSetBusReverb reverb;
    // Six words are expected: the sender, bus 1, active 1, two words left at 0, and the preset as
    // 31.
    reverb.m_bus = StringID(0x01u);
    reverb.m_setActive = 1;
    reverb.m_preset = BusReverbPreset_31;
    // Each field differs from its default, so a field missing on reading would come back changed
    // in the second write below. The image is seven words, from the sender through to play.
    EventPlayMusic music;
    music.m_music = 0x0Au;
    music.m_node = StringID(0x0Bu);
    music.m_time = 1.f;
    music.m_volume = Volume(0.5f);
    music.m_instance = 2;
    music.m_play = 0;
    EventTrigger trigger;
    trigger.m_activated = 1;
    trigger.m_activator = ObjectRef(0x33);
    // Position and toggle are set but have no bytes in the image, which ends after the activator
    // at 12 bytes.
    trigger.m_position = Vec2d(1.f, 2.f);
    trigger.m_toggle = 1;
    EventRegisterCameraSubject subject;
    // Register is stored as 1 and unregister as 2. The activator set below is not stored, so the
    // weight, 1.0, follows directly.
    subject.m_activatorAction = EventRegisterCameraSubject::Action_Register;
    subject.m_childrenAction = EventRegisterCameraSubject::Action_Unregister;
    subject.m_activator = ObjectRef(0x55);
    EventAddForce force;
    force.m_force = Vec2d(-1.f, 0.5f);
    // Set to show that it isn't stored: the image ends after the two force components.
    force.m_scaled = 1;
    EventReset reset;
    reset.setSender(ObjectRef(0xCAFE));
    Case cases[] = {
        {"bus filter defaults", &filter, {0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0x3F, 0x80, 0, 0,
                                          0, 0, 0, 0, 0,    0,    0,    4,    0, 0, 0, 0, 0x3F, 0x80, 0, 0}},
        {"bus reverb", &reverb, {0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 31}},
        {"play music", &music, {0, 0, 0,    0, 0, 0, 0, 0x0A, 0, 0, 0, 0x0B, 0x3F, 0x80,
                                0, 0, 0x3F, 0, 0, 0, 0, 0,    0, 2, 0, 0,    0,    0}},
        {"trigger: activated and activator", &trigger, {0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0x33}},
        {"camera subject: actions and weight", &subject, {0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 2, 0x3F, 0x80, 0, 0}},
        {"add force: the force only", &force, {0, 0, 0, 0, 0xBF, 0x80, 0, 0, 0x3F, 0, 0, 0}},
        {"no field of its own: the sender", &reset, {0, 0, 0xCA, 0xFE}},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(write(*c.event), c.bytes);
        // A copy read through a fresh instance writes the same bytes.
        Event* copy = static_cast<Event*>(c.event->CreateNewObject());
        ASSERT_NE(copy, nullptr);
        EXPECT_TRUE(read(*copy, c.bytes));
        // Compares bytes instead of fields, which works for any event class and covers exactly the
        // fields that are stored.
        EXPECT_EQ(write(*copy), c.bytes);
        delete copy;
    }
}

TEST(EngineEventsTest, CopyThroughSerialisationKeepsOnlyStoredFields) {
    EventTeleport teleport;
    teleport.setSender(ObjectRef(5));
    // All values here differ from the defaults, so a field that comes back at its default was not
    // carried over by the copy.
    teleport.m_apply = 0;
    teleport.m_position = Vec3d(1.f, 2.f, 3.f);
    teleport.m_angle = 1.5f;
    teleport.m_forceMove = 1;
    teleport.m_flip = 1;
    teleport.m_setFlip = 1;
    EventTeleport* copy = teleport.CreateNewObject();
    ASSERT_NE(copy, nullptr);
    // Just the sender and m_apply cross over. Whoever needs a teleport's position or angle in a
    // copy has to set it again.
    ASSERT_TRUE(BinaryClone(&teleport, copy));
    EXPECT_EQ(copy->getSender().getValue(), 5u);
    EXPECT_EQ(copy->m_apply, 0);
    EXPECT_EQ(copy->m_position.x, 0.f);
    EXPECT_EQ(copy->m_position.z, 0.f);
    EXPECT_EQ(copy->m_angle, 0.f);
    EXPECT_EQ(copy->m_forceMove, 0);
    EXPECT_EQ(copy->m_flip, 0);
    EXPECT_EQ(copy->m_setFlip, 0);
    delete copy;

    EventTrigger trigger;
    trigger.m_activated = 1;
    trigger.m_activator = ObjectRef(0x99);
    trigger.m_position = Vec2d(3.f, 4.f);
    trigger.m_toggle = 1;
    // The position and both flags stay behind, while the activated state and the activator are
    // kept; a cloned trigger therefore starts without the toggle.
    trigger.m_fromCheckpoint = 1;
    EventTrigger triggerCopy;
    ASSERT_TRUE(BinaryClone(&trigger, &triggerCopy));
    EXPECT_EQ(triggerCopy.m_activated, 1);
    EXPECT_EQ(triggerCopy.m_activator.getValue(), 0x99u);
    EXPECT_EQ(triggerCopy.m_position.x, 0.f);
    EXPECT_EQ(triggerCopy.m_toggle, 0);
    EXPECT_EQ(triggerCopy.m_fromCheckpoint, 0);

    // The opposite case: the four fields set here are stored, so the clone has them.
    EventSequenceSetPlayerPos pos;
    pos.m_target = "..|boss";
    pos.m_player = 2;
    pos.m_mode = 1;
    pos.m_useAnimationOffset = 1;
    EventSequenceSetPlayerPos posCopy;
    ASSERT_TRUE(BinaryClone(&pos, &posCopy));
    EXPECT_TRUE(posCopy.m_target == "..|boss");
    EXPECT_EQ(posCopy.m_player, 2u);
    EXPECT_EQ(posCopy.m_mode, 1u);
    EXPECT_EQ(posCopy.m_useAnimationOffset, 1);
}

using DescribingSerializer = testsupport::EnumDescribingSerializer;

TEST(EngineEventsTest, EnumerationsDeclareTheirValues) {
    std::vector<int> presets;
    // The declared presets run from 0 to 32 with 30 left out, which gives 33 - 1 = 32 values.
    for (int v = 0; v <= 32; ++v)
        if (v != 30)
            presets.push_back(v);
    ASSERT_EQ(presets.size(), 32u);
    {
        ArchiveMemory archive;
        // Behaves as a binary serializer and also collects, for each enumeration field, the list
        // of values the event declares for it.
        DescribingSerializer s(&archive);
        EventSetBusReverb reverb;
        reverb.Serialize(&s, ESerializeFlag_DataWrite);
        ASSERT_EQ(s.values.size(), 1u);
        EXPECT_EQ(s.values[0], presets);
        // The default preset 32 is the last word.
        const std::vector<u8> bytes = bytesOf(archive);
        // The enumeration is written as a plain four-byte number, so describing its values does
        // not change the stored bytes.
        EXPECT_EQ(std::vector<u8>(bytes.end() - 4, bytes.end()), (std::vector<u8>{0, 0, 0, 32}));
    }
    {
        ArchiveMemory archive;
        DescribingSerializer s(&archive);
        EventSetBusFilter filter;
        filter.Serialize(&s, ESerializeFlag_DataWrite);
        ASSERT_EQ(s.values.size(), 1u);
        EXPECT_EQ(s.values[0], (std::vector<int>{0, 1, 2, 3, 4}));
    }
    {
        ArchiveMemory archive;
        DescribingSerializer s(&archive);
        EventRegisterCameraSubject subject;
        subject.Serialize(&s, ESerializeFlag_DataWrite);
        // One list for each of the two action fields, in the order they are serialized.
        EXPECT_EQ(s.values, (std::vector<std::vector<int>>{{0, 1, 2}, {0, 1, 2}}));
        EventSequenceControl control;
        // The same serializer is used again and its lists add up, so without this the comparison
        // would find three lists.
        s.values.clear();
        control.Serialize(&s, ESerializeFlag_DataWrite);
        EXPECT_EQ(s.values, (std::vector<std::vector<int>>{{0, 1, 2}}));
    }
}

// A serializer that refuses every object group.
class RefusingSerializer : public CSerializerObjectBinary {
public:
    using CSerializerObjectBinary::CSerializerObjectBinary;
    // Stands for a serializer that has no group to offer, such that an event must give up before
    // writing anything.
    bool OpenObjectGroup(const char*, u32) override { return false; }
};

// An event has to check the answer of OpenObjectGroup. Not even the sender may be written, so the
// archive stays at size 0 and holds no half of a record.
TEST(EngineEventsTest, RefusedGroupSerialisesNothing) {
    ArchiveMemory archive;
    RefusingSerializer s(&archive);
    EventPlayMusic music;
    music.Serialize(&s, ESerializeFlag_DataWrite);
    EXPECT_EQ(archive.getSize(), 0u);
}

} // namespace
