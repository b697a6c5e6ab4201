// Fuzzes the game configuration reader: the input is a cooked "gameconfig"
// record, read the way the template database reads it (the binary
// serializer, the persistent-data pass), then read a second time into the
// same record as a re-load does (identities updated in place).
//
// A record that reads is written, read back whole and written again: both
// writes must be the same bytes. A record that fails keeps no identity.
#include <cstdint>
#include <cstdio>
#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "fuzz/FuzzSupport.h"
#include "gameplay/gameflow/GameManagerConfig_Template.h"

using namespace ZOK;

namespace {

std::vector<u8> writeGameConfig(GameManagerConfig_Template& config) {
    ArchiveMemory archive;
    CSerializerObjectBinary s(&archive);
    config.Serialize(&s, ESerializeFlag_DataWrite);
    const u8* data = archive.getData();
    return data ? std::vector<u8>(data, data + archive.getSize()) : std::vector<u8>();
}

bool readGameConfig(GameManagerConfig_Template& config, const u8* data, size_t size) {
    ArchiveMemory archive(data, u32(size));
    CSerializerObjectBinary s(&archive);
    config.Serialize(&s, ESerializeFlag_DataRead);
    return !s.hasFailed();
}

PlayerIDInfo* seedIdentity(const char* id, u32 modes) {
    PlayerIDInfo* info = new (MemoryId::mId_Factory) PlayerIDInfo();
    info->m_id = String8(id);
    info->m_secondName = String8("costume");
    GameScreenInfo screen;
    screen.m_screenId = StringID("GameScreen_Play");
    ActorInfo actor;
    actor.m_path = Path("actor/hero.act");
    actor.m_main = 1;
    for (u32 m = 0; m < modes; ++m)
        actor.m_gameModes.push_back(m);
    screen.m_actors.push_back(actor);
    info->m_screens.push_back(screen);
    return info;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 0x100000)
        return 0;
    GameManagerConfig_Template config;
    const bool ok = readGameConfig(config, data, size);
    if (!ok) {
        zokfuzz::check(config.getPlayerIDInfos().empty(), "a failed read keeps no identity");
        return 0;
    }
    const std::vector<u8> once = writeGameConfig(config);
    GameManagerConfig_Template back;
    zokfuzz::check(readGameConfig(back, once.data(), once.size()), "a written record reads back whole");
    zokfuzz::checkSame(writeGameConfig(back), once, "a record writes the same bytes twice");
    // A second read into the same record, as a re-load does.
    zokfuzz::check(readGameConfig(config, once.data(), once.size()), "a re-read of the same bytes succeeds");
    zokfuzz::checkSame(writeGameConfig(config), once, "a re-read record writes the same bytes");
    return 0;
}

int ZokFuzzWriteSeeds(const char* dir) {
    int failures = 0;
    auto put = [&](const char* name, GameManagerConfig_Template& config) {
        const std::vector<u8> bytes = writeGameConfig(config);
        GameManagerConfig_Template back;
        if (!readGameConfig(back, bytes.data(), bytes.size()) ||
            back.getPlayerIDInfos().size() != config.getPlayerIDInfos().size()) {
            std::fprintf(stderr, "seed %s does not read back\n", name);
            ++failures;
        }
        if (!zokfuzz::writeSeed(dir, name, bytes))
            ++failures;
    };
    {
        GameManagerConfig_Template config;
        put("defaults", config);
    }
    {
        GameManagerConfig_Template config;
        config.m_menus = {String("menus/main_menu.isc"), String("menus/pause.isc")};
        config.m_inputConfigs = {Path("input/pad.ipt")};
        config.m_musicThemes.push_back({StringID("calm"), String("music/calm.mus")});
        config.m_musicThemes.push_back({StringID("calm"), String("music/calm2.mus")});
        config.m_baseMap = Path("maps/base.isc");
        config.m_loadingScreen = Path("maps/loading.isc");
        config.m_playerIDInfos = {seedIdentity("hero", 2), seedIdentity("friend", 1)};
        config.m_playerIDNames = {String8("hero"), String8("friend")};
        config.m_screenTransitionDuration = 0.5f;
        config.m_iconTexture1 = Path("ui/icons.tga");
        put("full", config);
    }
    return failures;
}
