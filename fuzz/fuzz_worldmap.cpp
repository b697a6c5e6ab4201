// Fuzzes the readers of the world map's data: the input is read three ways,
//   - as a cooked actor template (the binary serializer) with the game's
//     component templates, as the template database reads the level spot,
//     the path's node and the players' character (the world-map controller
//     with its lead, follow and heart-shield templates);
//   - as the lead ability's template alone (the default spot's path, the
//     angles, the speeds, the followers' offsets);
//   - as the footpath's template alone (seven floats, the edges a span, the
//     connect effect, the embedded renderer template), the requirement
//     sign's and the new-content marker's templates;
//   - as the instance fields of a level spot, of a path node and of the
//     requirement sign.
// A template that reads is written, read back whole and written again: both
// writes must be the same bytes. A read that fails says why.
#include <cstdint>
#include <string>
#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "engine/actors/Actor_Template.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/GameFuzzSupport.h"
#include "game/worldmap/Bor_WM_BonusLevelSpotComponent.h"
#include "game/worldmap/Bor_WM_ControllerComponent.h"
#include "game/worldmap/Bor_WM_FootpathComponent.h"
#include "game/worldmap/Bor_WM_GameStatsComponent.h"
#include "game/worldmap/Bor_WM_LeadAbility.h"
#include "game/worldmap/Bor_WM_LevelSpotComponent.h"
#include "game/worldmap/Bor_WM_NewComponent.h"
#include "game/worldmap/Bor_WM_PanelComponent.h"
#include "game/worldmap/Bor_WM_WorldRecapComponent.h"
#include "gameplay/sequence/TrajectoryNodeComponent.h"
#include "tools/demo_data/DemoWorldMap.h"

using namespace ZOK;

namespace {

const Path& templatePath() {
    static const Path path("world/fuzz/wm_character.act");
    return path;
}

std::vector<u8> write(Actor_Template& tpl) {
    ArchiveMemory archive;
    CSerializerObjectBinary s(&archive);
    tpl.Serialize(&s, ESerializeFlag_DataWrite);
    zokfuzz::check(!s.hasFailed(), "a template writes");
    return zokfuzz::bytesOf(archive);
}

bool read(Actor_Template& tpl, const u8* data, size_t size, bool whole) {
    ArchiveMemory archive(data, u32(size));
    CSerializerObjectBinary s(&archive);
    tpl.Serialize(&s, ESerializeFlag_DataRead);
    if (s.hasFailed())
        zokfuzz::check(s.getReadFailure().cause != ReadFailureCause::None, "a failed template read says why");
    return !s.hasFailed() && (!whole || archive.getBytesLeft() == 0);
}

void readTemplate(const u8* data, size_t size) {
    Actor_Template tpl(templatePath());
    if (!read(tpl, data, size, false))
        return;
    const std::vector<u8> once = write(tpl);
    Actor_Template copy(templatePath());
    zokfuzz::check(read(copy, once.data(), once.size(), true), "a written template reads back whole");
    zokfuzz::checkSame(once, write(copy), "a template read back writes the same bytes");
}

std::vector<u8> writeLead(Bor_WM_LeadAbility_Template& lead) {
    ArchiveMemory archive;
    CSerializerObjectBinary s(&archive);
    lead.Serialize(&s, ESerializeFlag_DataWrite);
    zokfuzz::check(!s.hasFailed(), "a lead template writes");
    return zokfuzz::bytesOf(archive);
}

void readLead(const u8* data, size_t size) {
    Bor_WM_LeadAbility_Template lead;
    ArchiveMemory archive(data, u32(size));
    CSerializerObjectBinary s(&archive);
    lead.Serialize(&s, ESerializeFlag_DataRead);
    if (s.hasFailed()) {
        zokfuzz::check(s.getReadFailure().cause != ReadFailureCause::None, "a failed lead read says why");
        return;
    }
    const std::vector<u8> once = writeLead(lead);
    Bor_WM_LeadAbility_Template copy;
    ArchiveMemory back(once.data(), u32(once.size()));
    CSerializerObjectBinary r(&back);
    copy.Serialize(&r, ESerializeFlag_DataRead);
    zokfuzz::check(!r.hasFailed() && back.getBytesLeft() == 0, "a written lead template reads back whole");
    zokfuzz::checkSame(once, writeLead(copy), "a lead template read back writes the same bytes");
}

// One component template read alone; a read that holds is written, read
// back whole and written again to the same bytes.
template <class T>
std::vector<u8> writeAlone(T& tpl) {
    ArchiveMemory archive;
    CSerializerObjectBinary s(&archive);
    tpl.SerializeImpl(&s, ESerializeFlag_DataWrite);
    zokfuzz::check(!s.hasFailed(), "a component template writes");
    return zokfuzz::bytesOf(archive);
}

template <class T>
ReadFailureCause readAlone(T& tpl, const u8* data, size_t size) {
    ArchiveMemory archive(data, u32(size));
    CSerializerObjectBinary s(&archive);
    tpl.SerializeImpl(&s, ESerializeFlag_DataRead);
    if (s.hasFailed()) {
        zokfuzz::check(s.getReadFailure().cause != ReadFailureCause::None, "a failed template read says why");
        return s.getReadFailure().cause;
    }
    return ReadFailureCause::None;
}

template <class T>
void roundTrip(const u8* data, size_t size) {
    T tpl;
    if (readAlone(tpl, data, size) != ReadFailureCause::None)
        return;
    const std::vector<u8> once = writeAlone(tpl);
    T copy;
    zokfuzz::check(readAlone(copy, once.data(), once.size()) == ReadFailureCause::None,
                   "a written template reads back");
    zokfuzz::checkSame(once, writeAlone(copy), "a template read back writes the same bytes");
}

void readFootpathAndPanels(const u8* data, size_t size) {
    {
        Bor_WM_FootpathComponent_Template path;
        if (readAlone(path, data, size) == ReadFailureCause::None)
            zokfuzz::check(path.m_edgesPerSpan <= Bor_WM_FootpathComponent_Template::MaxEdgesPerSpan,
                           "a footpath that reads asks for a sane number of edges");
    }
    roundTrip<Bor_WM_FootpathComponent_Template>(data, size);
    roundTrip<Bor_WM_PanelComponent_Template>(data, size);
    roundTrip<Bor_WM_NewComponent_Template>(data, size);
    roundTrip<Bor_WM_BonusLevelSpotComponent_Template>(data, size);
    roundTrip<Bor_WM_GameStatsComponent_Template>(data, size);
    roundTrip<Bor_WM_WorldRecapComponent_Template>(data, size);
}

void readInstances(const u8* data, size_t size) {
    {
        ArchiveMemory archive(data, u32(size));
        CSerializerObjectBinary s(&archive);
        Bor_WM_LevelSpotComponent spot;
        spot.SerializeImpl(&s, ESerializeFlag_DataRead);
    }
    {
        ArchiveMemory archive(data, u32(size));
        CSerializerObjectBinary s(&archive);
        TrajectoryNodeComponent node;
        node.SerializeImpl(&s, ESerializeFlag_DataRead);
    }
    {
        ArchiveMemory archive(data, u32(size));
        CSerializerObjectBinary s(&archive);
        Bor_WM_PanelComponent panel;
        panel.SerializeImpl(&s, ESerializeFlag_DataRead);
    }
    {
        ArchiveMemory archive(data, u32(size));
        CSerializerObjectBinary s(&archive);
        Bor_WM_BonusLevelSpotComponent bonus;
        bonus.SerializeImpl(&s, ESerializeFlag_DataRead);
        if (s.hasFailed())
            zokfuzz::check(s.getReadFailure().cause != ReadFailureCause::None, "a failed bonus spot read says why");
    }
}

// The last four bytes (the count of an empty array, the record's last
// field) set far past the bytes left.
std::vector<u8> countTooLarge(std::vector<u8> bytes) {
    zokfuzz::check(bytes.size() >= 4, "the record ends with an array's count");
    for (size_t i = bytes.size() - 4; i < bytes.size(); ++i)
        bytes[i] = i + 1 == bytes.size() ? 0xFF : 0x7F;
    return bytes;
}

std::vector<u8> halfOf(const std::vector<u8>& bytes) {
    return std::vector<u8>(bytes.begin(), bytes.begin() + bytes.size() / 2);
}

// The bonus spot's, the board's and the recap's templates as the demo
// writes them, and the bonus spot's instance: each whole, with its last
// array's count far too large, and cut short; the bad ones fail with a
// cause.
int writeProgressSeeds(const char* dir) {
    int failures = 0;
    Bor_WM_BonusLevelSpotComponent_Template bonus;
    bonus.m_bubbleActorPath = Path("world/demo/actors/wm_bubble.act");
    bonus.m_panelActorPath = Path("world/demo/actors/wm_sign.act");
    bonus.m_panelBone = StringID("sign");
    bonus.m_panelOffset = Vec3d(0.f, 1.f, 0.f);
    bonus.m_lockedSentences.push_back(LocalisationId(9101));
    bonus.m_lockedSentences.push_back(LocalisationId(9102));
    const std::vector<u8> noOpenLine = writeAlone(bonus);
    bonus.m_openSentences.push_back(LocalisationId(9103));
    const std::vector<u8> bonusBytes = writeAlone(bonus);
    failures += !zokfuzz::writeSeed(dir, "bonus_spot_template", bonusBytes);
    for (const auto& [name, bytes] : {std::make_pair("bonus_spot_lines_too_many", countTooLarge(noOpenLine)),
                                      std::make_pair("bonus_spot_truncated", halfOf(bonusBytes))}) {
        failures += !zokfuzz::writeSeed(dir, name, bytes);
        Bor_WM_BonusLevelSpotComponent_Template back;
        zokfuzz::check(readAlone(back, bytes.data(), bytes.size()) != ReadFailureCause::None,
                       "a bad bonus spot template fails with a cause");
        zokfuzz::check(back.m_openSentences.size() <= 1, "a failed line read allocates no huge array");
    }
    {
        Bor_WM_BonusLevelSpotComponent spot;
        spot.setTag(StringID("demo_bonus"));
        spot.setBubbleOffset(Vec2d(0.f, 1.5f));
        spot.openSentences().push_back(LocalisationId(9103));
        ArchiveMemory archive;
        CSerializerObjectBinary s(&archive);
        spot.SerializeImpl(&s, ESerializeFlag_DataWrite);
        const std::vector<u8> bytes = zokfuzz::bytesOf(archive);
        failures += !zokfuzz::writeSeed(dir, "bonus_spot_instance", bytes);
        spot.openSentences().clear();
        ArchiveMemory empty;
        CSerializerObjectBinary e(&empty);
        spot.SerializeImpl(&e, ESerializeFlag_DataWrite);
        const std::vector<u8> tooMany = countTooLarge(zokfuzz::bytesOf(empty));
        failures += !zokfuzz::writeSeed(dir, "bonus_spot_instance_too_many", tooMany);
        Bor_WM_BonusLevelSpotComponent back;
        ArchiveMemory archiveBack(tooMany.data(), u32(tooMany.size()));
        CSerializerObjectBinary r(&archiveBack);
        back.SerializeImpl(&r, ESerializeFlag_DataRead);
        zokfuzz::check(r.hasFailed() && r.getReadFailure().cause == ReadFailureCause::BadCount,
                       "a bonus spot's line count past the bytes left fails the read as a bad count");
    }
    Bor_WM_GameStatsComponent_Template stats;
    stats.m_textActorPath = Path("world/demo/actors/wm_stats_text.act");
    const std::vector<u8> noOffset = writeAlone(stats);
    for (int i = 0; i < 3; ++i)
        stats.m_offsets.push_back(Vec2d(48.f * f32(i), 0.f));
    const std::vector<u8> statsBytes = writeAlone(stats);
    failures += !zokfuzz::writeSeed(dir, "stats_template", statsBytes);
    for (const auto& [name, bytes] : {std::make_pair("stats_offsets_too_many", countTooLarge(noOffset)),
                                      std::make_pair("stats_truncated", halfOf(statsBytes))}) {
        failures += !zokfuzz::writeSeed(dir, name, bytes);
        Bor_WM_GameStatsComponent_Template back;
        zokfuzz::check(readAlone(back, bytes.data(), bytes.size()) != ReadFailureCause::None,
                       "a bad board template fails with a cause");
    }
    Bor_WM_WorldRecapComponent_Template recap;
    recap.m_levelRecapPath = Path("world/demo/actors/wm_level_recap.act");
    recap.m_anchorBone = StringID("anchor");
    const std::vector<u8> recapBytes = writeAlone(recap);
    failures += !zokfuzz::writeSeed(dir, "recap_template", recapBytes);
    const std::vector<u8> recapCut = halfOf(recapBytes);
    failures += !zokfuzz::writeSeed(dir, "recap_truncated", recapCut);
    {
        Bor_WM_WorldRecapComponent_Template back;
        zokfuzz::check(readAlone(back, recapCut.data(), recapCut.size()) != ReadFailureCause::None,
                       "a truncated recap template fails with a cause");
    }
    return failures;
}

// The failed read of bad bytes as a template: its cause.
ReadFailureCause templateFailure(const std::vector<u8>& bytes) {
    Actor_Template tpl(templatePath());
    ArchiveMemory archive(bytes.data(), u32(bytes.size()));
    CSerializerObjectBinary s(&archive);
    tpl.Serialize(&s, ESerializeFlag_DataRead);
    return s.hasFailed() ? s.getReadFailure().cause : ReadFailureCause::None;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    zokfuzz::setUpGameFactories();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 0x100000)
        return 0;
    readTemplate(data, size);
    readLead(data, size);
    readFootpathAndPanels(data, size);
    readInstances(data, size);
    return 0;
}

int ZokFuzzWriteSeeds(const char* dir) {
    LLVMFuzzerInitialize(nullptr, nullptr);
    int failures = 0;
    std::vector<u8> character;
    for (tools::DemoWMFile& file : tools::demoWorldMapTemplateFiles()) {
        const std::string name = file.path + std::string(file.path).rfind('/') + 1;
        if (name == "wm_character.act")
            character = file.bytes;
        failures += !zokfuzz::writeSeed(dir, name.c_str(), file.bytes);
    }
    zokfuzz::check(!character.empty(), "the demo writes the players' world-map character");
    // A truncated character, and one whose controller names a class no
    // factory makes: each fails its read with its cause.
    const std::vector<u8> half(character.begin(), character.begin() + character.size() / 2);
    failures += !zokfuzz::writeSeed(dir, "wm_character_truncated", half);
    zokfuzz::check(templateFailure(half) != ReadFailureCause::None, "a truncated character fails with a cause");
    std::vector<u8> unknown = character;
    const u32 crc = Bor_WM_ControllerComponent_Template::GetClassCRCStatic();
    const bool renamed = zokfuzz::renameClass(unknown, crc);
    zokfuzz::check(renamed, "the character names the controller's class");
    failures += !zokfuzz::writeSeed(dir, "wm_character_unknown_class", unknown);
    zokfuzz::check(templateFailure(unknown) == ReadFailureCause::UnknownClass,
                   "a controller of an unknown class fails the read as an unknown class");
    // The lead ability's template alone: with two followers' offsets, and
    // with the offsets' count (its last field) far past the bytes left.
    Bor_WM_LeadAbility_Template lead;
    lead.m_defaultSpotPath = String8("world/demo/worldmap.isc|spot_demo_level");
    lead.m_followerOffsets.push_back(Vec3d(-0.5f, 0.f, 0.f));
    lead.m_followerOffsets.push_back(Vec3d(-1.f, 0.f, 0.f));
    failures += !zokfuzz::writeSeed(dir, "lead_template", writeLead(lead));
    lead.m_followerOffsets.clear();
    std::vector<u8> tooMany = writeLead(lead);
    zokfuzz::check(tooMany.size() >= 4, "the lead template ends with the offsets' count");
    for (size_t i = tooMany.size() - 4; i < tooMany.size(); ++i)
        tooMany[i] = i + 1 == tooMany.size() ? 0xFF : 0x7F;
    failures += !zokfuzz::writeSeed(dir, "lead_offsets_too_many", tooMany);
    {
        Bor_WM_LeadAbility_Template bad;
        ArchiveMemory archive(tooMany.data(), u32(tooMany.size()));
        CSerializerObjectBinary s(&archive);
        bad.Serialize(&s, ESerializeFlag_DataRead);
        zokfuzz::check(s.hasFailed() && s.getReadFailure().cause != ReadFailureCause::None,
                       "an offsets' count past the bytes left fails the read with a cause");
    }
    // The demo's footpath, sign and marker templates alone; the footpath
    // with no edge a span (it reads: nothing is drawn), with far too many
    // (its read fails with its cause) and cut short (likewise).
    Bor_WM_FootpathComponent_Template path;
    path.m_openSpeed = 2.f;
    path.m_fadeTime = 0.5f;
    path.m_rendererTemplate.m_texture = Path("world/demo/textures/walker.tga");
    failures += !zokfuzz::writeSeed(dir, "footpath_template", writeAlone(path));
    path.m_edgesPerSpan = 0;
    const std::vector<u8> noEdge = writeAlone(path);
    failures += !zokfuzz::writeSeed(dir, "footpath_no_edge", noEdge);
    {
        Bor_WM_FootpathComponent_Template back;
        zokfuzz::check(readAlone(back, noEdge.data(), noEdge.size()) == ReadFailureCause::None &&
                           back.m_edgesPerSpan == 0,
                       "a footpath of no edge a span reads");
    }
    path.m_edgesPerSpan = 100000;
    const std::vector<u8> tooManyEdges = writeAlone(path);
    failures += !zokfuzz::writeSeed(dir, "footpath_too_many_edges", tooManyEdges);
    {
        Bor_WM_FootpathComponent_Template back;
        zokfuzz::check(readAlone(back, tooManyEdges.data(), tooManyEdges.size()) == ReadFailureCause::BadValue,
                       "a footpath asking for 100000 edges a span fails its read as a bad value");
    }
    const std::vector<u8> cut(noEdge.begin(), noEdge.begin() + noEdge.size() / 2);
    failures += !zokfuzz::writeSeed(dir, "footpath_truncated", cut);
    {
        Bor_WM_FootpathComponent_Template back;
        zokfuzz::check(readAlone(back, cut.data(), cut.size()) != ReadFailureCause::None,
                       "a truncated footpath fails with a cause");
    }
    Bor_WM_PanelComponent_Template sign;
    sign.m_textLineId = StringID("count");
    sign.m_iconActorPath = Path("world/demo/actors/wm_fx.act");
    const std::vector<u8> signBytes = writeAlone(sign);
    failures += !zokfuzz::writeSeed(dir, "sign_template", signBytes);
    const std::vector<u8> signCut(signBytes.begin(), signBytes.begin() + signBytes.size() / 2);
    failures += !zokfuzz::writeSeed(dir, "sign_truncated", signCut);
    {
        Bor_WM_PanelComponent_Template back;
        zokfuzz::check(readAlone(back, signCut.data(), signCut.size()) != ReadFailureCause::None,
                       "a truncated sign fails with a cause");
    }
    Bor_WM_NewComponent_Template marker;
    failures += !zokfuzz::writeSeed(dir, "marker_template", writeAlone(marker));
    failures += writeProgressSeeds(dir);
    return failures;
}
