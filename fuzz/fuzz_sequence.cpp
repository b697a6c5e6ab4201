// Fuzzes the reader of the cut scenes' scores: the input is read as a cooked
// sequence player template through the component-template factory (its
// class CRC under "NAME", then its record), as the template database reads
// an actor's components. The score's events come through the sequence-event
// factory; the PlayAnim and RedirectPatchBank fields, the switch lists and
// the track records follow. A score that reads is written, read back whole
// and written again: both writes must be the same bytes. A read that fails
// says why.
#include <cstdint>
#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "engine/templates/TemplateDatabase.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/GameFuzzSupport.h"
#include "gameplay/sequence/SequenceEvents.h"
#include "gameplay/sequence/SequencePlayerComponent.h"
#include "tools/demo_data/DemoSequence.h"

using namespace ZOK;

namespace {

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

void readScore(const u8* data, size_t size) {
    TemplateActorComponent* tpl = read(data, size, false);
    if (!tpl)
        return;
    const std::vector<u8> once = write(tpl);
    delete tpl;
    TemplateActorComponent* copy = read(once.data(), once.size(), true);
    zokfuzz::check(copy != nullptr, "a written score reads back whole");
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
    return failures;
}
