// Fuzzes the readers of the collectibles: the input is read three ways,
//   - as a cooked actor template (the binary serializer, the persistent-data
//     pass) with the game's component templates and AI behaviours, as the
//     template database reads the Glet, trigger Glet, score Glet and Glet
//     music actor, the prize bubbles, their launchers, the health
//     reward, the relic, the bonus skull and the chest (its break events
//     and fifteen actions), and the screen overlays (the Brizzle and teeth
//     display, the content-unlock announcer, the level title, the load
//     notification and the score board), the tutorial zones, the eyes, the
//     cage map's ambiance and the hero's character debugger;
//   - as a behaviour template alone (its class under "NAME", then its
//     fields) through the actors manager's AI behaviour factory;
//   - as the Glet component's checkpoint record (the fixed AI component's
//     fields, then the picked flag);
//   - as the cage component's scene record (its cage index) and its
//     checkpoint record (the smashed flag), as a cage's instance and a
//     checkpoint read them.
// A template that reads is written, read back whole and written again: both
// writes must be the same bytes. A read that fails says why; a failed
// behaviour read leaves no behaviour.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "engine/actors/Actor_Template.h"
#include "engine/events/SequenceEvents.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/GameFuzzSupport.h"
#include "game/ai/Bor_FixedAIComponent.h"
#include "game/collectibles/Bor_AIBonusSkullBehavior.h"
#include "game/collectibles/Bor_AIBubblePrizeBehavior.h"
#include "game/collectibles/Bor_AICageBehavior.h"
#include "game/collectibles/Bor_AIChest2Behavior.h"
#include "game/collectibles/Bor_AIGlets2Behavior.h"
#include "game/collectibles/Bor_AIGlets2Component.h"
#include "game/collectibles/Bor_AIRelicBehavior.h"
#include "game/collectibles/Bor_CageAIComponent.h"
#include "game/collectibles/Bor_CageMapAmbianceComponent.h"
#include "game/collectibles/Bor_CharacterDebuggerComponent.h"
#include "game/collectibles/Bor_EyeAnimationComponent.h"
#include "game/collectibles/Bor_SceneSettingsComponent.h"
#include "game/collectibles/Bor_SkullCoinComponent.h"
#include "game/collectibles/Bor_TutorialComponent.h"
#include "game/demo/DemoScoreDisplay.h"
#include "game/doors/Bor_BubblePrizePlatformComponent.h"
#include "game/events/Bor_RewardEvents.h"
#include "game/hud/Bor_BrizzleTeethComponent.h"
#include "game/hud/Bor_LevelTitleComponent.h"
#include "game/hud/Bor_LoadNotificationComponent.h"
#include "game/hud/Bor_ScoreBoardComponent.h"
#include "game/worldmap/Bor_WMContentUnlockComponent.h"
#include "gameplay/ai/AIBezierAction.h"
#include "gameplay/ai/AIIdleAction.h"
#include "tools/demo_data/DemoBubbleData.h"
#include "tools/demo_data/DemoGletData.h"
#include "tools/demo_data/DemoOverlays.h"
#include "tools/demo_data/DemoRecordBytes.h"
#include "tools/demo_data/DemoTutorials.h"
#include "tools/demo_data/sections/cage/DemoCageData.h"
#include "tools/demo_data/sections/cagemap/DemoCageMap.h"

using namespace ZOK;

namespace {

const Path& templatePath() {
    static const Path path("world/fuzz/glet.act");
    return path;
}

std::vector<u8> write(Actor_Template& tpl) {
    ArchiveMemory archive;
    CSerializerObjectBinary s(&archive);
    tpl.Serialize(&s, ESerializeFlag_DataWrite);
    zokfuzz::check(!s.hasFailed(), "a template writes");
    return zokfuzz::bytesOf(archive);
}

// The offset of the first big-endian copy of the word, or the size.
size_t find(const std::vector<u8>& bytes, u32 word) {
    for (size_t i = 0; i + 4 <= bytes.size(); ++i)
        if (bytes[i] == u8(word >> 24) && bytes[i + 1] == u8(word >> 16) && bytes[i + 2] == u8(word >> 8) &&
            bytes[i + 3] == u8(word))
            return i;
    return bytes.size();
}

ReadFailureCause readCause(const std::vector<u8>& bytes) {
    Actor_Template tpl(templatePath());
    ArchiveMemory archive(bytes.data(), u32(bytes.size()));
    CSerializerObjectBinary s(&archive);
    tpl.Serialize(&s, ESerializeFlag_DataRead);
    return s.hasFailed() ? s.getReadFailure().cause : ReadFailureCause::None;
}

ReadFailureCause behaviorCause(const std::vector<u8>& bytes) {
    ArchiveMemory archive(bytes.data(), u32(bytes.size()));
    CSerializerObjectBinary s(&archive);
    TemplateAIBehavior* behavior = nullptr;
    TemplateAIBehavior::SerializeMember(&s, behavior, ESerializeFlag_DataRead);
    const ReadFailureCause cause = s.hasFailed() ? s.getReadFailure().cause : ReadFailureCause::None;
    delete behavior;
    return cause;
}

bool read(Actor_Template& tpl, const u8* data, size_t size, bool whole) {
    ArchiveMemory archive(data, u32(size));
    CSerializerObjectBinary s(&archive);
    tpl.Serialize(&s, ESerializeFlag_DataRead);
    return !s.hasFailed() && (!whole || archive.getBytesLeft() == 0);
}

// An actor whose fixed AI component makes the behaviour (owned by it).
std::vector<u8> mindBytes(TemplateAIBehavior* behavior) {
    tools::ActorTemplateWriter writer;
    auto* mind = Bor_FixedAIComponent_Template::CreateNewObjectStatic();
    mind->m_behavior = behavior;
    writer.add(mind);
    return demorecords::writeRecord(writer);
}

// A chest as a level would hold one: a relic and its index, the three
// break events (a sequence start, a power-up, the tooth) and an idle
// action for each of its fifteen states.
Bor_AIChest2Behavior_Template* chestBehavior() {
    auto* chest = Bor_AIChest2Behavior_Template::CreateNewObjectStatic();
    chest->setName(StringID("chest"));
    chest->m_relicIndex = 2;
    chest->m_relicPath = Path("world/fuzz/relic.act");
    chest->m_breakEvents.push_back(EventSequenceControl::CreateNewObjectStatic());
    auto* powerUp = Bor_EventPowerUp::CreateNewObjectStatic();
    powerUp->m_powerUp = StringID(0xF02301C2u);
    chest->m_breakEvents.push_back(powerUp);
    chest->m_breakEvents.push_back(Bor_EventTakeTooth::CreateNewObjectStatic());
    for (AIAction_Template*& action : chest->m_actions)
        action = AIIdleAction_Template::CreateNewObjectStatic();
    return chest;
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

void readBehavior(const u8* data, size_t size) {
    ArchiveMemory archive(data, u32(size));
    CSerializerObjectBinary s(&archive);
    TemplateAIBehavior* behavior = nullptr;
    TemplateAIBehavior::SerializeMember(&s, behavior, ESerializeFlag_DataRead);
    if (s.hasFailed())
        zokfuzz::check(s.getReadFailure().cause != ReadFailureCause::None, "a failed read says why");
    delete behavior;
}

void readCheckpoint(const u8* data, size_t size) {
    ArchiveMemory archive(data, u32(size));
    CSerializerObjectBinary s(&archive);
    Bor_AIGlets2Component glet;
    glet.SerializeImpl(&s, ESerializeFlag_CheckpointRead);
    ArchiveMemory coinArchive(data, u32(size));
    CSerializerObjectBinary c(&coinArchive);
    Bor_SkullCoinComponent coin;
    coin.Serialize(&c, ESerializeFlag_CheckpointRead);
}

// The scene settings' per-player array as a cooked scene holds it: a
// failed read leaves it empty.
ReadFailureCause readSettingsInstance(const u8* data, size_t size) {
    ArchiveMemory archive(data, u32(size));
    CSerializerObjectBinary s(&archive);
    Bor_SceneSettingsComponent settings;
    settings.Serialize(&s, ESerializeFlag_DataRead);
    if (s.hasFailed())
        zokfuzz::check(settings.getPlayerData().size() == 0, "a failed settings array is left empty");
    zokfuzz::check(settings.getPlayerData().size() <= Bor_SceneSettingsComponent::MaxPlayerData,
                   "a settings array stays within its bound");
    return s.hasFailed() ? s.getReadFailure().cause : ReadFailureCause::None;
}

void readCage(const u8* data, size_t size) {
    for (ESerializeFlags flags : {ESerializeFlag_DataRead, ESerializeFlag_CheckpointRead}) {
        ArchiveMemory archive(data, u32(size));
        CSerializerObjectBinary s(&archive);
        Bor_CageAIComponent cage;
        cage.SerializeImpl(&s, flags);
        if (s.hasFailed())
            zokfuzz::check(s.getReadFailure().cause != ReadFailureCause::None, "a failed cage record says why");
    }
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
    readBehavior(data, size);
    readCheckpoint(data, size);
    readCage(data, size);
    readSettingsInstance(data, size);
    return 0;
}

int ZokFuzzWriteSeeds(const char* dir) {
    LLVMFuzzerInitialize(nullptr, nullptr);
    int failures = 0;
    std::vector<u8> glet;
    for (demoglets::File& file : demoglets::files()) {
        const char* name = file.path + std::string(file.path).rfind('/') + 1;
        if (glet.empty())
            glet = file.bytes;
        failures += !zokfuzz::writeSeed(dir, name, file.bytes);
    }
    // A truncated Glet, and a Glet whose behaviour names a class no
    // factory makes.
    failures +=
        !zokfuzz::writeSeed(dir, "glet_truncated", std::vector<u8>(glet.begin(), glet.begin() + glet.size() / 2));
    std::vector<u8> unknown = glet;
    const u32 crc = Bor_AIGlets2Behavior_Template::GetClassCRCStatic();
    zokfuzz::renameClass(unknown, crc);
    failures += !zokfuzz::writeSeed(dir, "glet_unknown_behavior", unknown);
    // Both fail their read, each with its cause.
    for (const std::vector<u8>* bad : {&unknown}) {
        Actor_Template tpl(templatePath());
        ArchiveMemory archive(bad->data(), u32(bad->size()));
        CSerializerObjectBinary s(&archive);
        tpl.Serialize(&s, ESerializeFlag_DataRead);
        zokfuzz::check(s.hasFailed() && s.getReadFailure().cause == ReadFailureCause::UnknownClass,
                       "a behaviour of an unknown class fails the read as an unknown class");
    }
    {
        const std::vector<u8> half(glet.begin(), glet.begin() + glet.size() / 2);
        Actor_Template tpl(templatePath());
        ArchiveMemory archive(half.data(), u32(half.size()));
        CSerializerObjectBinary s(&archive);
        tpl.Serialize(&s, ESerializeFlag_DataRead);
        zokfuzz::check(s.hasFailed() && s.getReadFailure().cause != ReadFailureCause::None,
                       "a truncated Glet fails its read with a cause");
    }
    // The demo's prize bubbles, their platform and the health reward (their
    // looks and the heart's resting behaviours are the program's classes,
    // which this reader does not make: they fail as unknown classes).
    for (demobubbles::File& file : demobubbles::files()) {
        const std::string path(file.path);
        failures += !zokfuzz::writeSeed(dir, file.path + path.rfind('/') + 1, file.bytes);
    }
    // A Glet bubble's behaviour record, as the demo's, and the same whose
    // prize count runs past the bytes left, whose prize names an event
    // class no factory makes; a launcher alone and cut short. The good
    // ones read, each bad one fails its read with its cause.
    std::vector<u8> bubble;
    {
        Bor_AIBubblePrizeBehavior_Template tpl;
        BubblePrizeContent_Template prize;
        prize.m_displayState = BubblePrizeContent_Template::KindGlets;
        Bor_EventSpawnRewardGlet* glets = Bor_EventSpawnRewardGlet::CreateNewObjectStatic();
        glets->m_numRewards = 5;
        prize.m_event = glets;
        tpl.m_prize.m_prizes.push_back(std::move(prize));
        tpl.m_flight = AIBezierAction_Template::CreateNewObjectStatic();
        TemplateAIBehavior* member = &tpl;
        ArchiveMemory out;
        CSerializerObjectBinary w(&out);
        TemplateAIBehavior::SerializeMember(&w, member, ESerializeFlag_DataWrite);
        bubble = zokfuzz::bytesOf(out);
    }
    failures += !zokfuzz::writeSeed(dir, "bubble_behavior", bubble);
    // The prize count comes just before the first prize's event class.
    const size_t event = find(bubble, Bor_EventSpawnRewardGlet::GetClassCRCStatic());
    zokfuzz::check(event >= 4 && event < bubble.size(), "the Glet bubble holds its prize's event");
    std::vector<u8> counted = bubble;
    counted[event - 4] = 0x7F;
    failures += !zokfuzz::writeSeed(dir, "bubble_prize_count_past_end", counted);
    std::vector<u8> unknownEvent = bubble;
    unknownEvent[event] ^= 0x5A;
    failures += !zokfuzz::writeSeed(dir, "bubble_unknown_event", unknownEvent);
    zokfuzz::check(behaviorCause(bubble) == ReadFailureCause::None, "a Glet bubble's behaviour reads");
    zokfuzz::check(behaviorCause(counted) != ReadFailureCause::None,
                   "a prize count past the bytes left fails with a cause");
    zokfuzz::check(behaviorCause(unknownEvent) == ReadFailureCause::UnknownClass,
                   "a prize's unknown event class fails the read as an unknown class");
    tools::ActorTemplateWriter launcherWriter;
    launcherWriter.add(Bor_BubblePrizePlatformComponent_Template::CreateNewObjectStatic());
    const std::vector<u8> launcher = demorecords::writeRecord(launcherWriter);
    const std::vector<u8> cutLauncher(launcher.begin(), launcher.begin() + long(launcher.size() - 3));
    failures += !zokfuzz::writeSeed(dir, "bubble_launcher.act", launcher);
    failures += !zokfuzz::writeSeed(dir, "bubble_launcher_truncated", cutLauncher);
    zokfuzz::check(readCause(launcher) == ReadFailureCause::None, "a launcher template reads");
    zokfuzz::check(readCause(cutLauncher) != ReadFailureCause::None, "a truncated launcher fails with a cause");
    // The relic, the bonus skull and the chest; the chest with its break
    // events' count past the bytes left, with an unknown class in place of
    // its first action, and with a break event of an unknown class. The
    // good ones read, each bad one fails its read with its cause.
    {
        auto* relic = Bor_AIRelicBehavior_Template::CreateNewObjectStatic();
        relic->setName(StringID("relic"));
        relic->m_relicIndex = 2;
        const std::vector<u8> relicBytes = mindBytes(relic);
        auto* skull = Bor_AIBonusSkullBehavior_Template::CreateNewObjectStatic();
        skull->setName(StringID("skull"));
        const std::vector<u8> skullBytes = mindBytes(skull);
        const std::vector<u8> chest = mindBytes(chestBehavior());
        failures += !zokfuzz::writeSeed(dir, "relic.act", relicBytes);
        failures += !zokfuzz::writeSeed(dir, "bonus_skull.act", skullBytes);
        failures += !zokfuzz::writeSeed(dir, "chest.act", chest);
        for (const std::vector<u8>* good : {&relicBytes, &skullBytes, &chest})
            zokfuzz::check(readCause(*good) == ReadFailureCause::None, "the relic, skull and chest templates read");
        // The events' count comes just before the sequence start's class.
        const size_t events = find(chest, EventSequenceControl::GetClassCRCStatic());
        zokfuzz::check(events >= 4 && events < chest.size(), "the chest holds its break events");
        std::vector<u8> counted = chest;
        counted[events - 4] = 0x7F;
        std::vector<u8> unknownEvent = chest;
        unknownEvent[events] ^= 0x5A;
        std::vector<u8> unknownAction = chest;
        unknownAction[find(chest, AIIdleAction_Template::GetClassCRCStatic())] ^= 0x5A;
        failures += !zokfuzz::writeSeed(dir, "chest_event_count_past_end", counted);
        failures += !zokfuzz::writeSeed(dir, "chest_unknown_event", unknownEvent);
        failures += !zokfuzz::writeSeed(dir, "chest_unknown_action", unknownAction);
        zokfuzz::check(readCause(counted) == ReadFailureCause::BadCount,
                       "a break event count past the bytes left fails as a bad count");
        zokfuzz::check(readCause(unknownEvent) == ReadFailureCause::UnknownClass,
                       "a break event of an unknown class fails as an unknown class");
        zokfuzz::check(readCause(unknownAction) == ReadFailureCause::UnknownClass,
                       "an unknown class in place of an action fails as an unknown class");
    }
    // A behaviour template alone, and a Glet's checkpoint record, taken.
    {
        Bor_AIGlets2Behavior_Template behavior;
        TemplateAIBehavior* member = &behavior;
        ArchiveMemory out;
        CSerializerObjectBinary w(&out);
        TemplateAIBehavior::SerializeMember(&w, member, ESerializeFlag_DataWrite);
        failures += !zokfuzz::writeSeed(dir, "glet_behavior", zokfuzz::bytesOf(out));
    }
    {
        Bor_AIGlets2Component picked;
        picked.setPicked(1);
        ArchiveMemory out;
        CSerializerObjectBinary w(&out);
        picked.SerializeImpl(&w, ESerializeFlag_CheckpointWrite);
        failures += !zokfuzz::writeSeed(dir, "glet_checkpoint", zokfuzz::bytesOf(out));
    }
    // The rescue's templates as demo_data --cage writes them (the cage, the
    // released and the standing Brizzle, their target and the medal; the
    // tracks and the skeleton read as templates fail), a cage whose
    // Brizzle count runs far past what a release spawns (it reads: the
    // release caps it), the cage cut short, and the cage whose behaviour
    // names a class no factory makes.
    std::vector<u8> cage;
    for (democage::File& file : democage::files()) {
        const std::string path(file.path);
        if (path.find("/actors/") == std::string::npos)
            continue;
        if (path.find("cage.act") != std::string::npos)
            cage = file.bytes;
        failures += !zokfuzz::writeSeed(dir, file.path + path.rfind('/') + 1, file.bytes);
    }
    zokfuzz::check(!cage.empty() && readCause(cage) == ReadFailureCause::None, "the demo's cage reads");
    const size_t cageCount = find(cage, Bor_AICageBehavior_Template::GetClassCRCStatic());
    zokfuzz::check(cageCount < cage.size(), "the cage holds its behaviour");
    {
        // The count is the first field after the behaviour's class and name.
        std::vector<u8> many = cage;
        const size_t at = cageCount + 8;
        for (size_t k = 0; k < 4; ++k)
            many[at + k] = k == 0 ? 0x7F : 0xFF;
        failures += !zokfuzz::writeSeed(dir, "cage_brizzles_past_pool", many);
        zokfuzz::check(readCause(many) == ReadFailureCause::None, "a cage of too many Brizzles reads");
    }
    const std::vector<u8> cutCage(cage.begin(), cage.begin() + long(cage.size() / 2));
    failures += !zokfuzz::writeSeed(dir, "cage_truncated", cutCage);
    zokfuzz::check(readCause(cutCage) != ReadFailureCause::None, "a truncated cage fails with a cause");
    std::vector<u8> unknownCage = cage;
    zokfuzz::renameClass(unknownCage, Bor_AICageBehavior_Template::GetClassCRCStatic());
    failures += !zokfuzz::writeSeed(dir, "cage_unknown_behavior", unknownCage);
    zokfuzz::check(readCause(unknownCage) == ReadFailureCause::UnknownClass,
                   "a cage behaviour of an unknown class fails the read as an unknown class");
    {
        Bor_CageAIComponent smashed;
        smashed.setCageIndex(4);
        smashed.setSmashed(1);
        for (const auto& [name, flags] : {std::pair{"cage_instance", ESerializeFlag_DataWrite},
                                          std::pair{"cage_checkpoint", ESerializeFlag_CheckpointWrite}}) {
            ArchiveMemory out;
            CSerializerObjectBinary w(&out);
            smashed.SerializeImpl(&w, flags);
            failures += !zokfuzz::writeSeed(dir, name, zokfuzz::bytesOf(out));
        }
    }
    // The scene settings and the skull coin: each template as written, the
    // settings' array with a count past the bytes left, a coin's taken flag.
    {
        Bor_SceneSettingsComponent_Template* settings = Bor_SceneSettingsComponent_Template::CreateNewObjectStatic();
        settings->m_playerLimit = 4;
        settings->m_powerUps[3] = 1;
        const std::vector<u8> bytes = demorecords::templateBytes({settings});
        zokfuzz::check(readCause(bytes) == ReadFailureCause::None, "a settings template reads");
        failures += !zokfuzz::writeSeed(dir, "scene_settings.act", bytes);
        Bor_SkullCoinComponent_Template* coin = Bor_SkullCoinComponent_Template::CreateNewObjectStatic();
        const std::vector<u8> coinBytes = demorecords::templateBytes({coin});
        zokfuzz::check(readCause(coinBytes) == ReadFailureCause::None, "a skull coin template reads");
        failures += !zokfuzz::writeSeed(dir, "skull_coin.act", coinBytes);
        const std::vector<u8> cutCoin(coinBytes.begin(), coinBytes.begin() + long(coinBytes.size() - 3));
        zokfuzz::check(readCause(cutCoin) != ReadFailureCause::None, "a truncated skull coin fails with a cause");
        failures += !zokfuzz::writeSeed(dir, "skull_coin_truncated", cutCoin);
    }
    {
        Bor_SceneSettingsComponent settings;
        settings.getPlayerData().resize(4);
        ArchiveMemory out;
        CSerializerObjectBinary w(&out);
        settings.Serialize(&w, ESerializeFlag_DataWrite);
        std::vector<u8> bytes = zokfuzz::bytesOf(out);
        zokfuzz::check(readSettingsInstance(bytes.data(), bytes.size()) == ReadFailureCause::None,
                       "a settings array reads");
        failures += !zokfuzz::writeSeed(dir, "scene_settings_players", bytes);
        const size_t count = find(bytes, 4);
        zokfuzz::check(count < bytes.size(), "the settings array has its count");
        bytes[count + 3] = 9; // nine entries in the room of four
        zokfuzz::check(readSettingsInstance(bytes.data(), bytes.size()) == ReadFailureCause::BadCount,
                       "a settings count past the bytes left fails as a bad count");
        failures += !zokfuzz::writeSeed(dir, "scene_settings_count_past_end", bytes);
    }
    {
        Bor_SkullCoinComponent coin;
        ArchiveMemory out;
        CSerializerObjectBinary w(&out);
        coin.Serialize(&w, ESerializeFlag_CheckpointWrite);
        failures += !zokfuzz::writeSeed(dir, "skull_coin_checkpoint", zokfuzz::bytesOf(out));
    }
    // The five overlays, a truncated display and a display whose class no
    // factory makes.
    std::vector<u8> display;
    {
        const std::pair<const char*, TemplateActorComponent*> overlays[] = {
            {"overlay_score.act", Bor_BrizzleTeethComponent_Template::CreateNewObjectStatic()},
            {"overlay_unlock.act", Bor_WMContentUnlockComponent_Template::CreateNewObjectStatic()},
            {"overlay_title.act", Bor_LevelTitleComponent_Template::CreateNewObjectStatic()},
            {"overlay_saving.act", Bor_LoadNotificationComponent_Template::CreateNewObjectStatic()},
            {"overlay_board.act", Bor_ScoreBoardComponent_Template::CreateNewObjectStatic()},
        };
        for (const auto& overlay : overlays) {
            tools::ActorTemplateWriter writer;
            writer.add(overlay.second);
            const std::vector<u8> bytes = demorecords::writeRecord(writer);
            if (display.empty())
                display = bytes;
            zokfuzz::check(readCause(bytes) == ReadFailureCause::None, "an overlay template reads");
            failures += !zokfuzz::writeSeed(dir, overlay.first, bytes);
        }
    }
    // The demo's overlays as demo_data writes them: the counters, the
    // announcer with its text box (starting disabled), the level title, the
    // load notification and the HUD actor's score board.
    {
        const std::pair<const char*, const char*> demo[] = {
            {"overlay_demo_score.act", demo::ScoreDisplayTemplatePath},
            {"overlay_demo_unlock.act", demooverlays::AnnouncerTemplatePath},
            {"overlay_demo_title.act", demooverlays::LevelTitleTemplatePath},
            {"overlay_demo_saving.act", demooverlays::LoadNotificationTemplatePath},
            {"overlay_demo_hud.act", demooverlays::HudTemplatePath},
        };
        const std::vector<demooverlays::File> files = demooverlays::files();
        for (const auto& seed : demo) {
            bool written = false;
            for (const demooverlays::File& file : files) {
                if (std::string(file.path) != seed.second)
                    continue;
                written = true;
                zokfuzz::check(readCause(file.bytes) == ReadFailureCause::None, "a demo overlay template reads");
                failures += !zokfuzz::writeSeed(dir, seed.first, file.bytes);
            }
            zokfuzz::check(written, "the demo writes each overlay template");
        }
    }
    const std::vector<u8> cutDisplay(display.begin(), display.end() - 3);
    std::vector<u8> unknownDisplay = display;
    zokfuzz::renameClass(unknownDisplay, Bor_BrizzleTeethComponent_Template::GetClassCRCStatic());
    failures += !zokfuzz::writeSeed(dir, "overlay_score_truncated", cutDisplay);
    failures += !zokfuzz::writeSeed(dir, "overlay_score_unknown_class", unknownDisplay);
    zokfuzz::check(readCause(cutDisplay) != ReadFailureCause::None, "a truncated display fails with a cause");
    zokfuzz::check(readCause(unknownDisplay) == ReadFailureCause::UnknownClass,
                   "a display of an unknown class fails the read as an unknown class");
    // The level helpers: the demo's two tutorials, its cage map's ambiance
    // and decor as demo_data writes them, eyes and a character debugger; a
    // truncated tutorial and a tutorial whose class no factory makes.
    std::vector<u8> tutorial;
    {
        // The tutorial zones' components as the demo sets them (their
        // player boxes need a physics world this reader has not).
        for (int sprint = 0; sprint < 2; ++sprint) {
            Bor_TutorialComponent_Template* t = Bor_TutorialComponent_Template::CreateNewObjectStatic();
            t->m_enabledAtStart = 1;
            t->m_sprintTutorial = sprint;
            t->m_cycleTime = demotutorials::CycleTime;
            for (u32 i = 0; i < Bor_TutorialComponent_Template::TextCount; ++i)
                t->m_texts[i] = LocalisationId(7000u + u32(Bor_TutorialComponent_Template::TextPadTypes[i]));
            const std::vector<u8> bytes = demorecords::templateBytes({t});
            if (tutorial.empty())
                tutorial = bytes;
            zokfuzz::check(readCause(bytes) == ReadFailureCause::None, "a tutorial template reads");
            failures += !zokfuzz::writeSeed(dir, sprint ? "tutorial_sprint.act" : "tutorial.act", bytes);
        }
        for (democagemap::File& file : democagemap::files()) {
            const std::string path(file.path);
            zokfuzz::check(readCause(file.bytes) == ReadFailureCause::None, "a cage map template reads");
            failures += !zokfuzz::writeSeed(dir, file.path + path.rfind('/') + 1, file.bytes);
        }
        Bor_EyeAnimationComponent_Template* eyes = Bor_EyeAnimationComponent_Template::CreateNewObjectStatic();
        eyes->m_inputMin = Vec2d(0.3f, 0.f);
        eyes->m_inputMax = Vec2d(0.3f, 1.f);
        const std::vector<u8> eyeBytes = demorecords::templateBytes({eyes});
        zokfuzz::check(readCause(eyeBytes) == ReadFailureCause::None, "an eye template reads");
        failures += !zokfuzz::writeSeed(dir, "eyes.act", eyeBytes);
        Bor_CharacterDebuggerComponent_Template* debug =
            Bor_CharacterDebuggerComponent_Template::CreateNewObjectStatic();
        const std::vector<u8> debugBytes = demorecords::templateBytes({debug});
        zokfuzz::check(readCause(debugBytes) == ReadFailureCause::None, "a character debugger template reads");
        failures += !zokfuzz::writeSeed(dir, "character_debugger.act", debugBytes);
    }
    const std::vector<u8> cutTutorial(tutorial.begin(), tutorial.end() - 3);
    std::vector<u8> unknownTutorial = tutorial;
    zokfuzz::renameClass(unknownTutorial, Bor_TutorialComponent_Template::GetClassCRCStatic());
    failures += !zokfuzz::writeSeed(dir, "tutorial_truncated", cutTutorial);
    failures += !zokfuzz::writeSeed(dir, "tutorial_unknown_class", unknownTutorial);
    zokfuzz::check(readCause(cutTutorial) != ReadFailureCause::None, "a truncated tutorial fails with a cause");
    zokfuzz::check(readCause(unknownTutorial) == ReadFailureCause::UnknownClass,
                   "a tutorial of an unknown class fails the read as an unknown class");
    return failures;
}
