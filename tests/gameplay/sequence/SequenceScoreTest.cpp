// The score of a cut scene: its cooked fields (round trips and a fixture
// written by hand), the sort of its events, the zones of its actors with
// their merging, getFrame, and the kinds' table beside the factory's order.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "engine/actors/ActorsManager.h"
#include "gameplay/sequence/SequenceEvents.h"
#include "gameplay/sequence/SequencePlayerComponent.h"
#include "gameplay/services/GameplayFactoryFiller.h"
#include "support/Bytes.h"

namespace {

using namespace ZOK;
using testsupport::Bytes;

// Checks the score's template as data: its bytes, the order of its events, the zones gathered for
// each actor, and the table that pairs a kind with its runtime event. bytesOf and readInto run the
// template's own serializing over a memory archive, one for each direction, and the tests compare
// what comes back or why a read failed. Reading creates events by class CRC through the manager's
// factory, so the fixture fills that factory first. After a read or an updateHierarchy the events
// are sorted, and event indices in the zones refer to that sorted order.
Bytes bytesOf(SequencePlayerComponent_Template& tpl) {
    ArchiveMemory archive;
    CSerializerObjectBinary serializer(&archive);
    tpl.SerializeImpl(&serializer, ESerializeFlag_DataWrite);
    return testsupport::bytesOf(archive);
}

// A bad score is reported through the serializer's failure, which is not set when everything read.
// The tests look into the template only after checking that no failure is set.
ReadFailure readInto(SequencePlayerComponent_Template& tpl, const Bytes& bytes) {
    ArchiveMemory archive(bytes.data(), u32(bytes.size()));
    CSerializerObjectBinary serializer(&archive);
    tpl.SerializeImpl(&serializer, ESerializeFlag_DataRead);
    return serializer.getReadFailure();
}

// The order defaults to 1, so events made without one tie when their starts are equal. The caller
// has to place the pointer, either in a score through addEvent or in a unique_ptr.
template <class T>
T* scoreEvent(i32 start, i32 offset, i32 length, u32 order = 1) {
    T* e = T::CreateNewObjectStatic();
    e->m_startFrame = start;
    e->m_offset = offset;
    e->m_length = length;
    e->m_order = order;
    return e;
}

// Name and path come from the same text. The zones are looked up by the name, so two calls with
// one text feed the same actor's record.
PlayAnim_evtTemplate* anim(const char* actor, i32 start, i32 length) {
    auto* e = scoreEvent<PlayAnim_evtTemplate>(start, 0, length);
    e->m_actorName = StringID(actor);
    e->m_objectPath = ObjectPath(actor);
    return e;
}

class SequenceScoreTest : public ::testing::Test {
public:
    void SetUp() override {
        m_actors = ActorsManager::create();
        ASSERT_NE(m_actors, nullptr);
        GameplayFactoryFiller::fillSequenceComponents(m_actors->getSequenceEventsFactory());
    }
    // The templates are locals of the test bodies, so they and their events are already gone when
    // the manager is destroyed.
    void TearDown() override { ActorsManager::destroy(); }
    ActorsManager* m_actors = nullptr;
};

TEST_F(SequenceScoreTest, EventsSortByStartThenByOrderComparedBySubtraction) {
    struct Row {
        const char* name;
        i32 startA;
        u32 orderA;
        i32 startB;
        u32 orderB;
        bool aFirst;
    };
    // The compare answers whether the first event goes before the second. Starts decide first; on
    // a tie the orders are subtracted and the sign of the result decides. Identical keys answer
    // false, as neither event precedes the other.
    const Row rows[] = {
        {"earlier start first", 9, 5, 10, 1, true},
        {"later start after", 11, 0, 10, 9, false},
        {"equal starts by order", 10, 1, 10, 2, true},
        {"equal starts, larger order after", 10, 2, 10, 1, false},
        // 0x80000001 - 1 reads as a negative number: the large order sorts first.
        {"orders 2^31 apart compare by subtraction", 10, 0x80000001u, 10, 1, true},
        {"the offset is not part of the key", 10, 1, 10, 1, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<Label_evtTemplate> a(scoreEvent<Label_evtTemplate>(row.startA, 0, 1, row.orderA));
        // The second event carries an offset of 50 in every row. In the last row it would begin at
        // 60 against 10, yet the events still count as equal because only the raw start is
        // compared.
        std::unique_ptr<Label_evtTemplate> b(scoreEvent<Label_evtTemplate>(row.startB, 50, 1, row.orderB));
        EXPECT_EQ(compareForSortSequence(a.get(), b.get()), row.aFirst);
    }

    // Two events at 10 with orders 2 and 1 and one at 9 with order 5.
    SequencePlayerComponent_Template tpl;
    // Added as (10, 2), (10, 1), (9, 5) in start and order, they come out as (9, 5), (10, 1), (10,
    // 2): the large order of 5 doesn't matter when the start is earlier.
    tpl.addEvent(scoreEvent<Label_evtTemplate>(10, 0, 5, 2));
    tpl.addEvent(scoreEvent<Label_evtTemplate>(10, 0, 5, 1));
    tpl.addEvent(scoreEvent<Label_evtTemplate>(9, 0, 5, 5));
    tpl.updateHierarchy();
    EXPECT_EQ(tpl.m_events[0]->m_startFrame, 9);
    EXPECT_EQ(tpl.m_events[1]->m_order, 1u);
    EXPECT_EQ(tpl.m_events[2]->m_order, 2u);
    // The hierarchy update also points each event back at the score that holds it.
    for (const SequenceEvent_Template* e : tpl.m_events)
        EXPECT_EQ(e->m_playerTemplate, &tpl);

    // A compare that is not transitive (orders 2^31 apart in a ring) sorts
    // without harm: every event is still there once.
    SequencePlayerComponent_Template ring;
    // The first three orders already form a ring: 0 goes before 0x60000000, that one before
    // 0xC0000000, and 0xC0000000 before 0 again, since each subtraction reads as negative. No
    // sorted order exists for them, so only the contents are checked below.
    const u32 orders[] = {0u, 0x60000000u, 0xC0000000u, 0x20000000u, 0x90000000u, 0xF0000000u, 0x40000000u};
    for (u32 order : orders)
        ring.addEvent(scoreEvent<Label_evtTemplate>(3, 0, 1, order));
    ring.updateHierarchy();
    ASSERT_EQ(ring.m_events.size(), 7u);
    // The seven orders are distinct, so each must be found exactly once; a lost event would give 0
    // and a doubled one 2.
    for (u32 order : orders) {
        u32 found = 0;
        for (const SequenceEvent_Template* e : ring.m_events)
            found += e->m_order == order ? 1u : 0u;
        EXPECT_EQ(found, 1u);
    }
}

TEST_F(SequenceScoreTest, ASpanRunsFromStartPlusOffsetForItsLength) {
    std::unique_ptr<Label_evtTemplate> e(scoreEvent<Label_evtTemplate>(10, 5, 20));
    // The length is counted from the begin and not from the raw start: 10 plus 5 is 15, and 15
    // plus 20 is 35. The end is the first frame no longer inside.
    EXPECT_EQ(e->getBegin(), 15);
    EXPECT_EQ(e->getEnd(), 35) << "active for frames 15 to 34";
}

TEST_F(SequenceScoreTest, ZonesInsertInOrderAndMergeOnlyWhereTheyOverlap) {
    struct Zone {
        i32 begin, end, index;
    };
    struct Row {
        const char* name;
        std::vector<Zone> added;
        std::vector<Zone> expected;
    };
    // Ends are exclusive, so a zone that begins at 30 doesn't overlap one that ends at 30. A
    // merged zone keeps the index of the event that ends last: 5 to 25 joins 0 to 10 and 20 to 30
    // into 0 to 30, and the index stays 1 because event 1 supplies the end of 30.
    const Row rows[] = {
        {"overlapping zones merge, taking the later end and its event", {{0, 30, 0}, {20, 50, 1}}, {{0, 50, 1}}},
        {"touching zones stay apart", {{0, 30, 0}, {30, 60, 1}}, {{0, 30, 0}, {30, 60, 1}}},
        {"a zone inside another keeps the outer end and event", {{0, 60, 0}, {10, 20, 1}}, {{0, 60, 0}}},
        {"a zone added before goes first", {{40, 50, 0}, {0, 10, 1}}, {{0, 10, 1}, {40, 50, 0}}},
        {"a bridging zone merges the three", {{0, 10, 0}, {20, 30, 1}, {5, 25, 2}}, {{0, 30, 1}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row starts from an empty list and adds its zones in the order written, since
        // insertion before, inside and across existing zones is what differs between the rows.
        SequenceZoneList zones;
        for (const Zone& z : row.added)
            fillBeginEnd(z.begin, z.end, z.index, zones);
        // A wrong count must end the test here, because the loop below indexes the expected zones
        // by the same position.
        ASSERT_EQ(zones.size(), row.expected.size());
        for (u32 i = 0; i < zones.size(); ++i) {
            EXPECT_EQ(zones[i].m_begin, row.expected[i].begin);
            EXPECT_EQ(zones[i].m_end, row.expected[i].end);
            EXPECT_EQ(zones[i].m_eventIndex, row.expected[i].index);
        }
    }
}

TEST_F(SequenceScoreTest, TheZoneListHoldsEveryBoundNameButTheCameraAndGetFrameAnswersFinishedZones) {
    SequencePlayerComponent_Template tpl;
    tpl.addEvent(anim("lever", 0, 30));
    tpl.addEvent(anim("lever", 20, 30));
    tpl.addEvent(anim("camera", 0, 10));
    tpl.addEvent(anim("door", 60, 10));
    // The bank change names an actor that has no animation or trajectory, to show that a name
    // alone is enough for a record.
    auto* patch = scoreEvent<RedirectPatchBank_evtTemplate>(0, 0, 100);
    patch->m_actorName = StringID("ghost");
    tpl.addEvent(patch);
    tpl.updateHierarchy();
    ASSERT_EQ(tpl.m_zones.size(), 3u) << "lever, ghost and door; no record for the camera";
    const ActorEventDefinitionZones* lever = tpl.findZones(StringID("lever"));
    ASSERT_NE(lever, nullptr);
    ASSERT_EQ(lever->m_animZones.size(), 1u);
    // The lever's spans, 0 to 30 and 20 to 50, overlap by ten frames and become one zone ending at
    // 50.
    EXPECT_EQ(lever->m_animZones[0].m_end, 50);
    EXPECT_TRUE(lever->m_trajectoryZones.empty());
    EXPECT_TRUE(tpl.findZones(StringID("ghost"))->m_animZones.empty()) << "a bank change is no zone";
    EXPECT_EQ(tpl.findZones(StringID("camera")), nullptr);

    // getFrame over the door's zone [60, 70) of event 4 (sorted order).
    const i32 doorIndex = tpl.findZones(StringID("door"))->m_animZones[0].m_eventIndex;
    // getFrame uses a zone's index to look into this list, so the runtime events must stand in the
    // same order as m_events. They are made without a player and are owned by this test.
    Vector<SequenceEvent*> events;
    for (const SequenceEvent_Template* e : tpl.m_events)
        events.push_back(new SequenceEvent(nullptr, e));
    struct Row {
        const char* name;
        i32 frame;
        bool answers;
    };
    // Only a zone that is over gives an answer. Frame 65 lies inside 60 to 70 and gives none,
    // while frame 70, the exclusive end, is the first that does.
    const Row rows[] = {
        {"before the zone", 30, false}, {"at its begin", 60, false}, {"inside it", 65, false},
        {"at its end", 70, true},       {"after it", 200, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Both are filled by getFrame and are compared only when it returns true.
        i32 end = -1, index = -1;
        EXPECT_EQ(getFrame(row.frame, events, tpl.findZones(StringID("door"))->m_animZones, end, index), row.answers);
        if (row.answers) {
            EXPECT_EQ(end, 70);
            EXPECT_EQ(index, doorIndex);
        }
    }
    i32 end = -1, index = -1;
    // Frame 200 was answered in the rows above, so the changed result comes from the disabled
    // event alone.
    events[u32(doorIndex)]->setEnabled(0);
    EXPECT_FALSE(getFrame(200, events, tpl.findZones(StringID("door"))->m_animZones, end, index))
        << "an event switched off by its channel gives no answer";
    // The vector holds plain pointers, so the events are deleted by hand, while the templates they
    // were made from still exist.
    for (SequenceEvent* e : events)
        delete e;
}

TEST_F(SequenceScoreTest, TheKindsTableHoldsTheFourteenKindsInItsOrderAndTheFactoryTheirTemplates) {
    // The rows follow the table's own order, which isn't sorted by kind: 10 stands between 4 and
    // 5, and 11 comes after 13. A new kind has to be added here at the same position as in the
    // table.
    const struct {
        i32 kind;
        const char* name;
    } expected[SqEvtMappingCount] = {
        {1, "PlayAnim"},     {2, "PlayTrajectory"},     {3, "PlaySpawn"},     {4, "PlayLoop"},        {10, "PlaySkip"},
        {5, "StartCapture"}, {6, "ExecuteLUA"},         {7, "GameplayEvent"}, {8, "PlayWait"},        {9, "PlaySound"},
        {12, "PlayText"},    {13, "RedirectPatchBank"}, {11, "Label"},        {14, "PlayTextBanner"},
    };
    for (u32 i = 0; i < SqEvtMappingCount; ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(SqEvtMapping[i].m_kind, expected[i].kind);
        EXPECT_STREQ(SqEvtMapping[i].m_name, expected[i].name);
        EXPECT_NE(SqEvtMapping[i].m_create, nullptr);
    }
    // Every template the factory makes answers a kind the table holds, and
    // the table makes its runtime event of the right base.
    ObjectFactory& factory = m_actors->getSequenceEventsFactory();
    // One CRC for each of the fourteen template classes. The order doesn't matter here, because
    // the table entry is found through the type of the created template.
    const u32 crcs[] = {
        ExecuteLUA_evtTemplate::GetClassCRCStatic(),     PlayAnim_evtTemplate::GetClassCRCStatic(),
        PlayLoop_evtTemplate::GetClassCRCStatic(),       PlaySkip_evtTemplate::GetClassCRCStatic(),
        Label_evtTemplate::GetClassCRCStatic(),          PlaySpawn_evtTemplate::GetClassCRCStatic(),
        PlayTrajectory_evtTemplate::GetClassCRCStatic(), StartCapture_evtTemplate::GetClassCRCStatic(),
        PlayGameplay_evtTemplate::GetClassCRCStatic(),   PlayWait_evtTemplate::GetClassCRCStatic(),
        PlaySound_evtTemplate::GetClassCRCStatic(),      PlayText_evtTemplate::GetClassCRCStatic(),
        PlayTextBanner_evtTemplate::GetClassCRCStatic(), RedirectPatchBank_evtTemplate::GetClassCRCStatic(),
    };
    for (u32 crc : crcs) {
        std::unique_ptr<SequenceEvent_Template> tpl(factory.CreateObject<SequenceEvent_Template>(crc));
        ASSERT_NE(tpl, nullptr);
        // The type reported by the template is the link between the factory and the table. A class
        // registered in the factory whose type has no table entry would fail here.
        const SqEvtMappingEntry* entry = findSqEvtMapping(tpl->getType());
        ASSERT_NE(entry, nullptr) << tpl->getType();
        // Declared after tpl, so the runtime event is destroyed before the template it was made
        // from.
        std::unique_ptr<SequenceEvent> runtime(entry->m_create(nullptr, tpl.get()));
        ASSERT_NE(runtime, nullptr);
        // Both sides must agree: a template bound to an actor needs a runtime event that is bound
        // to one, and a template without an actor must not get one.
        EXPECT_EQ(DynamicCast<SequenceEventWithActor>(runtime.get()) != nullptr,
                  DynamicCast<SequenceEventWithActor_Template>(tpl.get()) != nullptr);
    }
    // The byte tests below write this number as a literal, so a change to the label's class CRC
    // shows up here as well.
    EXPECT_EQ(Label_evtTemplate::GetClassCRCStatic(), 0xB325916Cu);
}

TEST_F(SequenceScoreTest, TheScoreReadsBackFieldForField) {
    SequencePlayerComponent_Template written;
    PlayAnim_evtTemplate* walk = anim("hero", 12, 40);
    // Start 12 and offset 3 put the begin at 15, and the length of 40 puts the end at 55. The
    // start, later than the other two events' 0, makes this event sort last although it is added
    // first.
    walk->m_offset = 3;
    walk->m_order = 7;
    walk->m_channel = "NbPlayers_1";
    walk->m_option = 0;
    walk->m_mode = PlayAnim_evtTemplate::Mode_SubAnim;
    walk->m_anim = "walk";
    walk->m_freeRunning = 1;
    walk->m_loop = 0;
    walk->m_playRate = 2.f;
    walk->m_startMarker = 10;
    walk->m_stopMarker = 40;
    // The arguments are the value and then the frame at which it applies, so the flip is on from
    // frame 20 and off from 50.
    walk->m_flips.add(1, 20);
    walk->m_flips.add(0, 50);
    walk->m_weight.AddSplinePoint(Vec3d(0.5f, 0.f, 0.f), Spline::interp_linear, 0.f);
    walk->m_usePatches.add(0, 5);
    walk->m_color.AddSplinePoint(Vec3d(1.f, 0.5f, 0.25f), Spline::interp_linear, 0.f);
    walk->m_alpha.AddSplinePoint(Vec3d(0.75f, 0.f, 0.f), Spline::interp_linear, 0.f);
    written.addEvent(walk);
    auto* patch = scoreEvent<RedirectPatchBank_evtTemplate>(0, 0, 100);
    patch->m_actorName = StringID("hero");
    BankChange_Template change;
    change.m_bankName = StringID("body");
    change.m_texturePath = Path("costume/red.tga");
    change.m_key = 2;
    patch->m_bankChanges.push_back(change);
    written.addEvent(patch);
    auto* label = scoreEvent<Label_evtTemplate>(0, 0, 1);
    label->m_label = "start";
    written.addEvent(label);
    written.m_seenDelay = 1.5f;
    written.m_takePlayers = 1;
    written.m_revivePlayers = 0;
    written.m_reactivatePlayers = 0;
    written.m_useOwnView = 1;
    SequenceTrackInfo_Template track;
    track.m_label = "camera";
    track.m_order = 3;
    written.m_tracks.push_back(track);
    // The events were added as walk, patch, label, and updateHierarchy is not called on this score
    // before it is written.
    const Bytes bytes = bytesOf(written);

    SequencePlayerComponent_Template read;
    // The read alone has to leave the score ready for use: no updateHierarchy follows, yet the
    // checks below expect sorted events, an end frame and zones.
    ASSERT_FALSE(readInto(read, bytes).isSet());
    ASSERT_EQ(read.m_events.size(), 3u);
    EXPECT_EQ(read.m_events[0]->GetObjectClassCRC(), RedirectPatchBank_evtTemplate::GetClassCRCStatic())
        << "sorted: start 0 with order 1 (the patch, before the label by its cooked place)";
    EXPECT_EQ(read.m_events[1]->GetObjectClassCRC(), Label_evtTemplate::GetClassCRCStatic());
    const auto* walkRead = DynamicCast<PlayAnim_evtTemplate>(read.m_events[2]);
    ASSERT_NE(walkRead, nullptr);
    EXPECT_EQ(walkRead->getBegin(), 15);
    EXPECT_EQ(walkRead->m_order, 7u);
    EXPECT_EQ(walkRead->getChannelID(), StringID("NbPlayers_1"));
    EXPECT_EQ(walkRead->m_actorName, StringID("hero"));
    EXPECT_EQ(walkRead->m_option, 0);
    EXPECT_EQ(walkRead->m_mode, PlayAnim_evtTemplate::Mode_SubAnim);
    EXPECT_EQ(walkRead->m_anim, String8("walk"));
    EXPECT_EQ(walkRead->m_freeRunning, 1);
    EXPECT_EQ(walkRead->m_loop, 0);
    EXPECT_EQ(walkRead->m_playRate, 2.f);
    EXPECT_EQ(walkRead->m_startMarker, 10);
    EXPECT_EQ(walkRead->m_stopMarker, 40);
    ASSERT_EQ(walkRead->m_flips.size(), 2u);
    // The second flip keeps its place in the list: it reads back at frame 50 with id 1.
    EXPECT_EQ(walkRead->m_flips.getAt(1).m_frame, 50);
    EXPECT_EQ(walkRead->m_flips.getAt(1).m_id, 1u);
    EXPECT_EQ(walkRead->m_weight.GetNumPoints(), 1u);
    EXPECT_EQ(walkRead->m_usePatches.size(), 1u);
    EXPECT_EQ(walkRead->m_color.GetNthPoint(0).y, 0.5f);
    EXPECT_EQ(walkRead->m_alpha.GetNumPoints(), 1u);
    const auto* patchRead = DynamicCast<RedirectPatchBank_evtTemplate>(read.m_events[0]);
    ASSERT_EQ(patchRead->m_bankChanges.size(), 1u);
    EXPECT_EQ(patchRead->m_bankChanges[0].m_key, 2u);
    EXPECT_EQ(patchRead->m_bankChanges[0].m_bankName, StringID("body"));
    EXPECT_EQ(read.m_seenDelay, 1.5f);
    EXPECT_EQ(read.m_takePlayers, 1);
    EXPECT_EQ(read.m_revivePlayers, 0);
    EXPECT_EQ(read.m_reactivatePlayers, 0);
    EXPECT_EQ(read.m_useOwnView, 1);
    ASSERT_EQ(read.m_tracks.size(), 1u);
    EXPECT_EQ(read.m_tracks[0].m_label, String8("camera"));
    EXPECT_EQ(read.m_tracks[0].m_order, 3u);
    // The end is the latest end of the events: the bank change runs to 100, past the 55 of the
    // animation.
    EXPECT_EQ(read.getEndFrame(), 100);
    // The animation and the bank change both name the hero and share a record, and the label has
    // no actor, so a single record is left.
    ASSERT_EQ(read.m_zones.size(), 1u);
    // The animation was first when the score was filled but third after the sort, and the zone
    // holds the sorted place.
    EXPECT_EQ(read.m_zones[0].m_animZones[0].m_eventIndex, 2);
}

// One Label event at frame 4 written field by field from the format: the
// count, the element's class CRC, the base's five fields and the label;
// then the player's five fields and an empty track list.
Bytes handMadeScore(u32 crc, u32 count, i32 start = 4, i32 offset = 0, i32 length = 10) {
    Bytes b;
    // The count is written as given, while a single record follows whatever it says. That lets a
    // caller claim far more events than the bytes can hold.
    testsupport::putBE32(b, count);
    testsupport::putBE32(b, crc);
    // The casts keep the bits of negative values, so a start below zero reads back as the same
    // signed number.
    testsupport::putBE32(b, u32(start));
    testsupport::putBE32(b, u32(offset));
    testsupport::putBE32(b, u32(length));
    testsupport::putBE32(b, 1); // order
    testsupport::putText32(b, "");
    testsupport::putText32(b, "go");
    // The player's own fields begin here: the seen delay as a float, then four flags, and last the
    // zero count of the tracks.
    testsupport::putBEF32(b, 0.5f);
    testsupport::putBE32(b, 0);
    testsupport::putBE32(b, 1);
    testsupport::putBE32(b, 1);
    testsupport::putBE32(b, 0);
    testsupport::putBE32(b, 0);
    return b;
}

TEST_F(SequenceScoreTest, AHandMadeScoreReadsAndBadScoresFailWithTheirCause) {
    SequencePlayerComponent_Template read;
    ASSERT_FALSE(readInto(read, handMadeScore(0xB325916Cu, 1)).isSet());
    ASSERT_EQ(read.m_events.size(), 1u);
    const auto* label = DynamicCast<Label_evtTemplate>(read.m_events[0]);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getBegin(), 4);
    // Start 4, offset 0 and length 10 end at 14.
    EXPECT_EQ(label->getEnd(), 14);
    EXPECT_EQ(label->m_label, String8("go"));
    EXPECT_FALSE(label->getChannelID().isValid()) << "an empty channel";
    EXPECT_EQ(read.m_seenDelay, 0.5f);

    struct Row {
        const char* name;
        Bytes bytes;
        ReadFailureCause cause;
        u32 detail;
    };
    Bytes truncated = handMadeScore(0xB325916Cu, 1);
    // Six bytes take away the four of the track count and two of the last flag. The event itself
    // is whole, so the failure comes from the tail of the score.
    truncated.resize(truncated.size() - 6);
    // Each span row breaks a different limit by little or much. INT32_MAX plus 1 and INT32_MIN
    // minus 1 leave the range at the begin. In the last row the begin, INT32_MIN plus 2, still
    // fits, but a length of -3 takes the end one below the range. The detail of these failures is
    // the length as it was read.
    const Row rows[] = {
        // The record has no length to skip it by: the next events would be
        // read from its bytes.
        {"an unknown class fails the load with its CRC", handMadeScore(0x12345678u, 1), ReadFailureCause::UnknownClass,
         0x12345678u},
        {"a count past the bytes left", handMadeScore(0xB325916Cu, 100000), ReadFailureCause::BadCount, 100000},
        {"a truncated score", truncated, ReadFailureCause::TooShort, 0},
        // A span's ends are ints: one past their range fails at its length.
        {"a begin past the int range", handMadeScore(0xB325916Cu, 1, INT32_MAX, 1, 0), ReadFailureCause::BadValue, 0},
        {"a begin below the int range", handMadeScore(0xB325916Cu, 1, INT32_MIN, -1, 5), ReadFailureCause::BadValue, 5},
        {"an end past the int range", handMadeScore(0xB325916Cu, 1, 10, 0, INT32_MAX), ReadFailureCause::BadValue,
         u32(INT32_MAX)},
        {"an end below the int range", handMadeScore(0xB325916Cu, 1, INT32_MIN + 2, 0, -3), ReadFailureCause::BadValue,
         u32(-3)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SequencePlayerComponent_Template bad;
        const ReadFailure failure = readInto(bad, row.bytes);
        EXPECT_EQ(failure.cause, row.cause);
        // A detail of 0 in a row means that only the cause is compared.
        if (row.detail) {
            EXPECT_EQ(failure.detail, row.detail);
        }
    }

    // Spans that end on the int range's edges read.
    for (const Bytes& edge :
         {handMadeScore(0xB325916Cu, 1, INT32_MAX - 10, 0, 10), handMadeScore(0xB325916Cu, 1, INT32_MIN + 4, -4, 0)}) {
        // The first span ends exactly on INT32_MAX, and the second begins and ends on INT32_MIN
        // with a length of 0. Both are inside the range, so the check must not refuse the limits
        // themselves.
        SequencePlayerComponent_Template ok;
        EXPECT_FALSE(readInto(ok, edge).isSet());
    }

    // An element whose CRC is invalid has no record: it is dropped and the
    // list is one shorter.
    Bytes dropped;
    // The count promises two elements. The first is only the invalid CRC with no fields behind it,
    // so the next word must be read as the CRC of the second.
    testsupport::putBE32(dropped, 2);
    testsupport::putBE32(dropped, 0xFFFFFFFFu);
    const Bytes one = handMadeScore(0xB325916Cu, 1);
    // The first four bytes are the other score's count, which has been replaced above; its record
    // and the player's fields are taken over as they are.
    dropped.insert(dropped.end(), one.begin() + 4, one.end());
    SequencePlayerComponent_Template shorter;
    ASSERT_FALSE(readInto(shorter, dropped).isSet());
    EXPECT_EQ(shorter.m_events.size(), 1u);
}

TEST_F(SequenceScoreTest, ABoolEventListCountBeyondItsBytesFailsThePlayAnim) {
    SequencePlayerComponent_Template written;
    PlayAnim_evtTemplate* walk = anim("hero", 0, 10);
    // The single flip has the value 1 at frame 2, so the list is cooked as the words 1, 1, 2, a
    // pattern the search below can recognise.
    walk->m_flips.add(1, 2);
    written.addEvent(walk);
    Bytes bytes = bytesOf(written);
    // The flip list's count follows the marker fields; find it by its one entry.
    SequencePlayerComponent_Template probe;
    // The bytes must read whole before they are damaged; otherwise the failure at the end could
    // have another cause.
    ASSERT_FALSE(readInto(probe, bytes).isSet());
    // The count word of the flip list is the first 1 followed by (1, 2).
    size_t at = 0;
    // The search moves by whole words and therefore finds the list only at a multiple of four
    // bytes. The bound of 12 keeps all three words inside the buffer, and a later match replaces
    // an earlier one.
    for (size_t i = 0; i + 12 <= bytes.size(); i += 4)
        if (testsupport::be32At(bytes, i) == 1 && testsupport::be32At(bytes, i + 4) == 1 &&
            testsupport::be32At(bytes, i + 8) == 2)
            at = i;
    // Zero can stand for not found, because the word at the very start is the count of events and
    // is followed by a class CRC, not by 1.
    ASSERT_NE(at, 0u);
    // Words are stored with the high byte first, so this turns the count from 1 into 0x7F000001.
    // That is still positive as a signed number, so it has to be refused for exceeding the bytes
    // left and not for its sign.
    bytes[at] = 0x7F;
    SequencePlayerComponent_Template bad;
    EXPECT_EQ(readInto(bad, bytes).cause, ReadFailureCause::BadCount);
}

} // namespace
