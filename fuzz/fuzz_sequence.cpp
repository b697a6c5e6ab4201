// Fuzzes the reader of the cut scenes' scores: the input is read as a cooked
// sequence player template through the component-template factory (its
// class CRC under "NAME", then its record), as the template database reads
// an actor's components. The score's events come through the sequence-event
// factory; each kind's fields (the PlayAnim lists and curves, the bank
// changes, the spawn, sound, text and banner fields, the gameplay events
// through the event factory, the embedded trajectory curves) and the track
// records follow. A score that reads is written, read back whole
// and written again: both writes must be the same bytes where the events'
// sort has one answer (the orders of one start frame spanning less than
// 2^31). A read that fails says why.
#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "engine/events/ActorEvents.h"
#include "engine/templates/TemplateDatabase.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/GameFuzzSupport.h"
#include "gameplay/sequence/SequenceEvents.h"
#include "gameplay/sequence/SequencePlayerComponent.h"
#include "tools/demo_data/sections/sequence/DemoSequence.h"

using namespace ZOK;

namespace {

u32 be32At(const std::vector<u8>& bytes, size_t at) {
    return u32(bytes[at]) << 24 | u32(bytes[at + 1]) << 16 | u32(bytes[at + 2]) << 8 | u32(bytes[at + 3]);
}

ObjectFactory* templateFactory() { return &TemplateDatabase::instance()->getComponentTemplateFactory(); }

std::vector<u8> write(TemplateActorComponent* tpl) {
    ArchiveMemory archive;
    CSerializerObjectBinary s(&archive);
    s.SerializeObject(nullptr, tpl, templateFactory(), ESerializeFlag_DataWrite);
    zokfuzz::check(!s.hasFailed(), "a score writes");
    return zokfuzz::bytesOf(archive);
}

// The component template the bytes hold (owned by the caller), or null.
TemplateActorComponent* read(const u8* data, size_t size, bool whole, ReadFailureCause* cause = nullptr) {
    ArchiveMemory archive(data, u32(size));
    CSerializerObjectBinary s(&archive);
    TemplateActorComponent* tpl = nullptr;
    s.SerializeObject(nullptr, tpl, templateFactory(), ESerializeFlag_DataRead);
    if (cause)
        *cause = s.hasFailed() ? s.getReadFailure().cause : ReadFailureCause::None;
    if (s.hasFailed())
        zokfuzz::check(s.getReadFailure().cause != ReadFailureCause::None, "a failed read says why");
    if (s.hasFailed() || (whole && archive.getBytesLeft() != 0)) {
        delete tpl;
        return nullptr;
    }
    return tpl;
}

ReadFailureCause readCause(const std::vector<u8>& bytes) {
    ReadFailureCause cause = ReadFailureCause::None;
    delete read(bytes.data(), bytes.size(), false, &cause);
    return cause;
}

// Whether the events' sort has one answer: within each start frame the
// orders are compared by subtraction, which orders them only while they
// span less than 2^31 (some rotation of the u32 circle holds them all in a
// half); wider spans have no defined order, and a score read back may
// list them otherwise.
bool sortIsDefined(const TemplateActorComponent* tpl) {
    const auto* score = DynamicCast<SequencePlayerComponent_Template>(tpl);
    if (!score)
        return true;
    std::map<i32, std::vector<u32>> orders;
    for (const SequenceEvent_Template* e : score->m_events)
        if (e)
            orders[e->m_startFrame].push_back(e->m_order);
    for (auto& [start, group] : orders) {
        if (group.size() < 2)
            continue;
        std::sort(group.begin(), group.end());
        u64 widestGap = u64(group.front()) + (u64(1) << 32) - group.back();
        for (size_t i = 1; i < group.size(); ++i)
            widestGap = std::max<u64>(widestGap, u64(group[i]) - group[i - 1]);
        if (widestGap <= (u64(1) << 31))
            return false;
    }
    return true;
}

void readScore(const u8* data, size_t size) {
    TemplateActorComponent* tpl = read(data, size, false);
    if (!tpl)
        return;
    const bool defined = sortIsDefined(tpl);
    const std::vector<u8> once = write(tpl);
    delete tpl;
    TemplateActorComponent* copy = read(once.data(), once.size(), true);
    zokfuzz::check(copy != nullptr, "a written score reads back whole");
    if (defined)
        zokfuzz::checkSame(once, write(copy), "a score read back writes the same bytes");
    delete copy;
}

// A score with every kind that reads: PlayAnim with its lists and curves,
// RedirectPatchBank with a change, a Label; and a track record.
SequencePlayerComponent_Template* everyKind() {
    SequencePlayerComponent_Template* score = SequencePlayerComponent_Template::CreateNewObjectStatic();
    PlayAnim_evtTemplate* anim = PlayAnim_evtTemplate::CreateNewObjectStatic();
    anim->m_startFrame = 5;
    anim->m_length = 30;
    anim->m_channel = "NbPlayers_1";
    anim->m_objectPath = ObjectPath("hero");
    anim->m_actorName = StringID("hero");
    anim->m_anim = "anims/walk.anm";
    anim->m_startMarker = 10;
    anim->m_stopMarker = 40;
    anim->m_flips.add(1, 20);
    anim->m_flips.add(0, 50);
    anim->m_usePatches.add(0, 3);
    anim->m_weight.AddSplinePoint(Vec3d(1.f, 0.f, 0.f), Spline::interp_linear, 0.f);
    anim->m_color.AddSplinePoint(Vec3d(1.f, 0.5f, 0.25f), Spline::interp_linear, 0.f);
    anim->m_alpha.AddSplinePoint(Vec3d(0.5f, 0.f, 0.f), Spline::interp_linear, 10.f);
    score->addEvent(anim);
    RedirectPatchBank_evtTemplate* patch = RedirectPatchBank_evtTemplate::CreateNewObjectStatic();
    patch->m_actorName = StringID("hero");
    BankChange_Template change;
    change.m_bankName = StringID("body");
    change.m_texturePath = Path("costume/red.tga");
    change.m_key = 1;
    patch->m_bankChanges.push_back(change);
    score->addEvent(patch);
    Label_evtTemplate* label = Label_evtTemplate::CreateNewObjectStatic();
    label->m_label = "start";
    score->addEvent(label);
    SequenceTrackInfo_Template track;
    track.m_label = "hero";
    score->m_tracks.push_back(track);
    return score;
}

// A score of one event of each other kind (the seed of that kind).
template <class T>
SequencePlayerComponent_Template* oneOf(T* event) {
    SequencePlayerComponent_Template* score = SequencePlayerComponent_Template::CreateNewObjectStatic();
    event->m_startFrame = 3;
    event->m_length = 12;
    if constexpr (std::is_base_of_v<SequenceEventWithActor_Template, T>) {
        event->m_objectPath = ObjectPath("sign");
        event->m_actorName = StringID("sign");
    }
    score->addEvent(event);
    return score;
}

PlayTrajectory_evtTemplate* trajectory() {
    PlayTrajectory_evtTemplate* e = PlayTrajectory_evtTemplate::CreateNewObjectStatic();
    // Five keys of each kind: the spline counts are the words 5.
    for (int i = 0; i < 5; ++i) {
        e->m_trajectory.addData(TrajectoryData_Position, Vec3d(f32(i), 1.f, 0.f), Vec3d::Zero, Spline::interp_linear,
                                f32(i * 3), 0);
        e->m_trajectory.addRotData(Vec3d(0.f, 0.f, 0.1f * f32(i)), Spline::interp_linear, f32(i * 3), 0);
        e->m_trajectory.addScaleData(Vec3d(1.f, 1.f, 1.f), Spline::interp_linear, f32(i * 3), 0);
    }
    e->m_giveBackBlendIn = 0.5f;
    e->m_giveBackBlendOut = 0.5f;
    return e;
}

PlayGameplay_evtTemplate* gameplay() {
    PlayGameplay_evtTemplate* e = PlayGameplay_evtTemplate::CreateNewObjectStatic();
    EventTrigger* trigger = new EventTrigger();
    trigger->m_activated = 1;
    e->setStartEvent(trigger);
    e->setEndEvent(new EventGeneric());
    e->m_startText = "swing";
    e->m_once = 1;
    return e;
}

PlayTextBanner_evtTemplate* banner() {
    PlayTextBanner_evtTemplate* e = PlayTextBanner_evtTemplate::CreateNewObjectStatic();
    for (u32 i = 0; i < PlayTextBanner_evtTemplate::LineCount; ++i)
        e->m_lineIds[i] = 4000 + i;
    e->m_choiceMode = PlayTextBanner_evtTemplate::Choice_EachOncePerCycle;
    e->m_soundOption = 1;
    return e;
}

// The seeds of the kinds not in everyKind, by name.
std::vector<std::pair<const char*, SequencePlayerComponent_Template*>> kindScores() {
    PlaySpawn_evtTemplate* spawn = PlaySpawn_evtTemplate::CreateNewObjectStatic();
    spawn->m_templatePath = "world/sign.act";
    spawn->m_spawnOffset = Vec2d(2.f, -1.f);
    PlaySound_evtTemplate* sound = PlaySound_evtTemplate::CreateNewObjectStatic();
    sound->m_soundPath = Path("sound/jingle.wav");
    sound->m_volume = -3.f;
    PlayText_evtTemplate* text = PlayText_evtTemplate::CreateNewObjectStatic();
    text->m_text.m_text = String("Hello");
    text->m_text.m_lineId = LocalisationId(12);
    PlaySkip_evtTemplate* skip = PlaySkip_evtTemplate::CreateNewObjectStatic();
    skip->m_contextIcon = 1;
    PlayWait_evtTemplate* wait = PlayWait_evtTemplate::CreateNewObjectStatic();
    wait->m_offset = 5;
    return {
        {"kind_spawn", oneOf(spawn)},
        {"kind_sound", oneOf(sound)},
        {"kind_text", oneOf(text)},
        {"kind_banner", oneOf(banner())},
        {"kind_loop", oneOf(PlayLoop_evtTemplate::CreateNewObjectStatic())},
        {"kind_skip", oneOf(skip)},
        {"kind_wait", oneOf(wait)},
        {"kind_gameplay", oneOf(gameplay())},
        {"kind_capture", oneOf(StartCapture_evtTemplate::CreateNewObjectStatic())},
        {"kind_lua", oneOf(ExecuteLUA_evtTemplate::CreateNewObjectStatic())},
        {"kind_trajectory", oneOf(trajectory())},
    };
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    zokfuzz::setUpGameFactories();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 0x100000)
        return 0;
    readScore(data, size);
    return 0;
}

int ZokFuzzWriteSeeds(const char* dir) {
    LLVMFuzzerInitialize(nullptr, nullptr);
    int failures = 0;
    SequencePlayerComponent_Template* intro = demosequence::introScore();
    const std::vector<u8> demo = write(intro);
    delete intro;
    zokfuzz::check(readCause(demo) == ReadFailureCause::None, "the demo's score reads");
    failures += !zokfuzz::writeSeed(dir, "seq_intro", demo);

    SequencePlayerComponent_Template* all = everyKind();
    const std::vector<u8> every = write(all);
    delete all;
    zokfuzz::check(readCause(every) == ReadFailureCause::None, "a score of every kind reads");
    failures += !zokfuzz::writeSeed(dir, "every_kind", every);

    // The label's class renamed: an unknown CRC under "NAME" fails the load.
    std::vector<u8> unknown = every;
    zokfuzz::check(zokfuzz::renameClass(unknown, Label_evtTemplate::GetClassCRCStatic()), "the score names a label");
    failures += !zokfuzz::writeSeed(dir, "unknown_event_class", unknown);
    zokfuzz::check(readCause(unknown) == ReadFailureCause::UnknownClass, "an unknown event fails as an unknown class");

    // The event count (the first word after the component's CRC) past the
    // bytes left.
    std::vector<u8> count = every;
    count[4] = 0x40;
    failures += !zokfuzz::writeSeed(dir, "event_count_too_large", count);
    zokfuzz::check(readCause(count) == ReadFailureCause::BadCount, "a count past the bytes fails as a bad count");

    // The flip list's count: its two entries (1, 20) and (0, 50) follow it.
    std::vector<u8> flips = every;
    bool found = false;
    for (size_t i = 0; i + 20 <= flips.size() && !found; i += 1)
        if (flips[i + 3] == 2 && flips[i + 7] == 1 && flips[i + 11] == 20 && flips[i + 15] == 0 &&
            flips[i + 19] == 50 && flips[i] == 0 && flips[i + 1] == 0 && flips[i + 2] == 0) {
            flips[i] = 0x7F;
            found = true;
        }
    zokfuzz::check(found, "the score holds its flip list");
    failures += !zokfuzz::writeSeed(dir, "bool_list_count_too_large", flips);
    zokfuzz::check(readCause(flips) == ReadFailureCause::BadCount, "a switch list past the bytes fails");

    // Cut short.
    const std::vector<u8> cut(every.begin(), every.begin() + long(every.size() - 5));
    failures += !zokfuzz::writeSeed(dir, "truncated", cut);
    zokfuzz::check(readCause(cut) != ReadFailureCause::None, "a truncated score fails with a cause");

    std::vector<u8> gameplayBytes, bannerBytes, trajectoryBytes;
    for (auto& [name, score] : kindScores()) {
        const std::vector<u8> bytes = write(score);
        delete score;
        zokfuzz::check(readCause(bytes) == ReadFailureCause::None, "a score of one kind reads");
        failures += !zokfuzz::writeSeed(dir, name, bytes);
        const std::string kind(name);
        if (kind == "kind_gameplay")
            gameplayBytes = bytes;
        else if (kind == "kind_banner")
            bannerBytes = bytes;
        else if (kind == "kind_trajectory")
            trajectoryBytes = bytes;
    }

    // The gameplay event's start event of a class the event factory does
    // not know.
    std::vector<u8> unknownEvent = gameplayBytes;
    zokfuzz::check(zokfuzz::renameClass(unknownEvent, EventTrigger::GetClassCRCStatic()), "the score names a trigger");
    failures += !zokfuzz::writeSeed(dir, "gameplay_unknown_event_class", unknownEvent);
    zokfuzz::check(readCause(unknownEvent) == ReadFailureCause::UnknownClass,
                   "an unknown gameplay event fails as an unknown class");

    // A banner of seven lines: the record has room for six, so the seventh
    // is read as the next field and the rest of the score shifts.
    std::vector<u8> seven = bannerBytes;
    bool placed = false;
    for (size_t i = 0; i + 24 <= seven.size() && !placed; ++i)
        if (be32At(seven, i) == 4000 && be32At(seven, i + 20) == 4005) {
            const u8 extra[4] = {0, 0, 0x0F, 0xA6};
            seven.insert(seven.begin() + long(i + 24), extra, extra + 4);
            placed = true;
        }
    zokfuzz::check(placed, "the score holds its banner's lines");
    failures += !zokfuzz::writeSeed(dir, "banner_seven_lines", seven);
    readCause(seven); // reads or fails with its cause; never out of its bytes

    // A spline count of the embedded curves past the bytes left.
    bool counted = false;
    for (size_t i = 0; i + 4 <= trajectoryBytes.size() && !counted; ++i) {
        if (be32At(trajectoryBytes, i) != 5)
            continue;
        std::vector<u8> huge = trajectoryBytes;
        huge[i] = 0x3F;
        // The spline's own check of its count against the room left.
        if (readCause(huge) == ReadFailureCause::None)
            continue;
        failures += !zokfuzz::writeSeed(dir, "trajectory_count_too_large", huge);
        counted = true;
    }
    zokfuzz::check(counted, "a spline count past the bytes fails the score");
    return failures;
}
