// The sequence player as far as it plays today: its template's fields in
// their order (a score of label events, the flags and the track records),
// a score holding an event kind not read yet failing the load, the play,
// pause and stop controls, the end of the play at the score's last frame,
// and the actors linked by path.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/id/ObjectPath.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorsManager.h"
#include "engine/boot/EngineEventClasses.h"
#include "engine/events/SequenceEvents.h"
#include "gameplay/sequence/SequenceEvents.h"
#include "gameplay/sequence/SequencePlayerComponent.h"
#include "gameplay/services/GameplayFactoryFiller.h"
#include "support/ComponentLoading.h"

namespace {

using namespace ZOK;

std::vector<u8> bytesOf(SequencePlayerComponent_Template& tpl) {
    ArchiveMemory archive;
    CSerializerObjectBinary serializer(&archive);
    tpl.SerializeImpl(&serializer, ESerializeFlag_DataWrite);
    return std::vector<u8>(archive.getData(), archive.getData() + archive.getSize());
}

bool readInto(SequencePlayerComponent_Template& tpl, const std::vector<u8>& bytes) {
    ArchiveMemory archive(bytes.data(), u32(bytes.size()));
    CSerializerObjectBinary serializer(&archive);
    tpl.SerializeImpl(&serializer, ESerializeFlag_DataRead);
    return !serializer.hasFailed();
}

Label_evtTemplate* label(i32 start, i32 offset, i32 length, const char* text) {
    Label_evtTemplate* event = Label_evtTemplate::CreateNewObjectStatic();
    event->m_startFrame = start;
    event->m_offset = offset;
    event->m_length = length;
    event->m_label = text;
    return event;
}

class SequencePlayerTest : public ::testing::Test {
public:
    void SetUp() override {
        m_actors = ActorsManager::create();
        ASSERT_NE(m_actors, nullptr);
        GameplayFactoryFiller::fillSequenceComponents(m_actors->getSequenceEventsFactory());
        // The controls are engine events, as the program registers them.
        registerEngineEventClasses(m_actors->getEventsFactory());
    }
    void TearDown() override {
        m_actor.reset();
        ActorsManager::destroy();
    }
    SequencePlayerComponent& player(SequencePlayerComponent_Template& tpl) {
        m_actor.reset(new Actor());
        return *zoktest::addLoadedComponent<SequencePlayerComponent>(*m_actor, tpl);
    }
    static void control(Actor& actor, EventSequenceControl::State state) {
        EventSequenceControl event;
        event.m_state = state;
        actor.onEvent(&event);
    }

    ActorsManager* m_actors = nullptr;
    std::unique_ptr<Actor> m_actor;
};

TEST_F(SequencePlayerTest, TheTemplateReadsBackFieldForFieldAndItsScoreEndsAtItsLastSpan) {
    SequencePlayerComponent_Template written;
    written.addEvent(label(10, 5, 30, "middle"));
    written.addEvent(label(0, 0, 20, "start"));
    written.m_seenDelay = 1.5f;
    written.m_takePlayers = 1;
    written.m_revivePlayers = 0;
    written.m_reactivatePlayers = 0;
    written.m_useOwnView = 1;
    SequenceTrackInfo_Template track;
    track.m_label = "camera";
    track.m_order = 3;
    written.m_tracks.push_back(track);
    const std::vector<u8> bytes = bytesOf(written);

    SequencePlayerComponent_Template read;
    ASSERT_TRUE(readInto(read, bytes));
    ASSERT_EQ(read.m_events.size(), 2u);
    const auto* middle = DynamicCast<Label_evtTemplate>(read.m_events[0]);
    ASSERT_NE(middle, nullptr);
    EXPECT_EQ(middle->m_startFrame, 10);
    EXPECT_EQ(middle->m_offset, 5);
    EXPECT_EQ(middle->m_length, 30);
    EXPECT_EQ(middle->m_label, String8("middle"));
    EXPECT_EQ(read.m_seenDelay, 1.5f);
    EXPECT_EQ(read.m_takePlayers, 1);
    EXPECT_EQ(read.m_revivePlayers, 0);
    EXPECT_EQ(read.m_reactivatePlayers, 0);
    EXPECT_EQ(read.m_useOwnView, 1);
    ASSERT_EQ(read.m_tracks.size(), 1u);
    EXPECT_EQ(read.m_tracks[0].m_label, String8("camera"));
    EXPECT_EQ(read.m_tracks[0].m_order, 3u);
    EXPECT_EQ(read.getEndFrame(), 45) << "10 + 5 + 30";
    EXPECT_EQ(bytesOf(read), bytes);

    // An event kind that is not read yet fails the whole template.
    SequencePlayerComponent_Template withShell;
    withShell.addEvent(PlayWait_evtTemplate::CreateNewObjectStatic());
    SequencePlayerComponent_Template refused;
    EXPECT_FALSE(readInto(refused, bytesOf(withShell)));
}

TEST_F(SequencePlayerTest, PlayPauseAndStopByControlsAndTheEndOfTheScoreStopsIt) {
    SequencePlayerComponent_Template tpl;
    tpl.addEvent(label(0, 0, 30, "start")); // half a second
    SequencePlayerComponent& seq = player(tpl);
    EXPECT_FLOAT_EQ(seq.getDuration(), 0.5f);
    EXPECT_FALSE(seq.isPlaying());
    control(*m_actor, EventSequenceControl::State_Play);
    EXPECT_TRUE(seq.isPlaying());
    seq.Update(0.2f);
    control(*m_actor, EventSequenceControl::State_Pause);
    EXPECT_FALSE(seq.isPlaying());
    seq.Update(1.f);
    EXPECT_FLOAT_EQ(seq.getTime(), 0.2f) << "a paused play holds its time";
    control(*m_actor, EventSequenceControl::State_Play);
    EXPECT_FLOAT_EQ(seq.getTime(), 0.2f) << "and goes on from it";
    seq.Update(0.2f);
    EXPECT_TRUE(seq.isPlaying());
    seq.Update(0.1f);
    EXPECT_FALSE(seq.isPlaying()) << "the score's end";
    EXPECT_EQ(seq.getState(), SequencePlayerComponent::State_Stopped);
    control(*m_actor, EventSequenceControl::State_Play);
    EXPECT_FLOAT_EQ(seq.getTime(), 0.f) << "a stopped play starts over";
    control(*m_actor, EventSequenceControl::State_Stop);
    EXPECT_FALSE(seq.isPlaying());

    SequencePlayerComponent_Template empty;
    SequencePlayerComponent& none = player(empty);
    control(*m_actor, EventSequenceControl::State_Play);
    none.Update(0.01f);
    EXPECT_FALSE(none.isPlaying()) << "an empty score ends on its first frame";
}

TEST_F(SequencePlayerTest, ALinkedActorIsFoundByItsPathAndTheLastLinkWins) {
    SequencePlayerComponent_Template tpl;
    SequencePlayerComponent& seq = player(tpl);
    seq.forceLinkActorByObjectPath(ObjectPath("spawner"), ObjectRef(0x11));
    seq.forceLinkActorByObjectPath(ObjectPath("other"), ObjectRef(0x12));
    seq.forceLinkActorByObjectPath(ObjectPath("spawner"), ObjectRef(0x13));
    EXPECT_EQ(seq.getForcedActor(ObjectPath("spawner")), ObjectRef(0x13));
    EXPECT_EQ(seq.getForcedActor(ObjectPath("other")), ObjectRef(0x12));
    EXPECT_EQ(seq.getForcedActor(ObjectPath("none")), ObjectRef());
}

} // namespace
