// Fuzzes the frieze configuration reader: the input is an "fcg" file, read
// the way the frieze's loader reads it (startSerialization_load, then
// serialize on a reading archive), then declared (onLoaded) under a
// resource manager.
//
// A file that reads is written and read back: the second read must give the
// same data (the two fluid fields scaled once more), and every index left in
// the configuration names a texture configuration or is -1.
#include <cstdint>
#include <cstdio>
#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "engine/frieze/FriseConfig.h"
#include "engine/resources/ResourceManager.h"
#include "fuzz/FuzzSupport.h"
#include "tools/writers/FriseConfigWriter.h"

using namespace ZOK;

namespace {

bool readConfig(FriseConfig& config, const u8* data, size_t size) {
    ArchiveMemory archive(data, u32(size));
    config.startSerialization_load();
    config.serialize(archive);
    return !archive.hasFailed();
}

bool indexesAreSafe(const FriseConfig& c) {
    const i32 n = i32(c.m_textureConfigs.size());
    auto ok = [n](i32 i) { return i == -1 || (i >= 0 && i < n); };
    if (c.m_textureConfigIndexByAngle.size() < FriseConfig::ByAngleCount ||
        c.m_textureConfigIndexByZone.size() < FriseConfig::ByZoneCount)
        return false;
    for (i32 i : c.m_textureConfigIndexByAngle)
        if (!ok(i))
            return false;
    for (i32 i : c.m_textureConfigIndexByZone)
        if (!ok(i))
            return false;
    return ok(c.m_fillTextureIndex) && ok(c.m_textureIndexSkipped) && c.m_fluidLayerCount >= 0 &&
           c.m_fluidLayerCount <= i32(c.m_fluidLayers.size()) && c.m_fluidLayerCount <= 3;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 0x100000)
        return 0;
    ResourceManager manager;
    {
        FriseConfig config(String8("fuzz.fcg"));
        if (!readConfig(config, data, size))
            return 0;
        zokfuzz::check(indexesAreSafe(config), "a read configuration names only its own texture configurations");
        config.onLoaded();

        const std::vector<u8> once = tools::writeFriseConfigFile(config);
        FriseConfig back(String8("fuzz.fcg"));
        zokfuzz::check(readConfig(back, once.data(), once.size()), "a written configuration reads back");
        back.m_fluidSpeed = config.m_fluidSpeed;
        back.m_fluidSegmentLength = config.m_fluidSegmentLength;
        zokfuzz::check(back.sameData(config), "a written configuration reads back equal");
    }
    manager.flushPendingOps();
    return 0;
}

int ZokFuzzWriteSeeds(const char* dir) {
    int failures = 0;
    auto put = [&](const char* name, const std::vector<u8>& bytes, bool reads) {
        FriseConfig back(String8("seed.fcg"));
        if (readConfig(back, bytes.data(), bytes.size()) != reads) {
            std::fprintf(stderr, "seed %s does not read as expected\n", name);
            ++failures;
        }
        if (!zokfuzz::writeSeed(dir, name, bytes))
            ++failures;
    };
    {
        FriseConfig c(String8("fcg/default.fcg"));
        put("defaults", tools::writeFriseConfigFile(c), true);
    }
    {
        FriseConfig c(String8("fcg/textures.fcg"));
        c.m_textureConfigIndexByAngle.assign(17, 0);
        c.m_textureConfigIndexByAngle[8] = 1;
        c.m_textureConfigIndexByZone.assign(4, 1);
        c.m_textureConfigs.resize(3);
        c.m_textureConfigs[0].m_path = String("tex/rock.png");
        c.m_textureConfigs[1].m_kind = 1;
        c.m_textureConfigs[1].m_path = String("anim/grass.tck");
        c.m_textureConfigs[1].m_animPath = String("anim/grass2.tck");
        c.m_textureConfigs[2].m_path = String("tex/fill.png");
        c.m_fillTextureIndex = 2;
        c.m_textureIndexSkipped = 1;
        put("textures", tools::writeFriseConfigFile(c), true);
    }
    {
        FriseConfig c(String8("fcg/water.fcg"));
        c.m_buildMethod = FriseConfig::Build_Fluid;
        c.m_regionId = StringID("water");
        c.m_fluidLayers.resize(3);
        c.m_fluidLayers[2].m_gameMaterial = Path("gmt/water.gmt");
        c.m_fluidLayerCount = 3;
        put("fluid_layers", tools::writeFriseConfigFile(c), true);
    }
    {
        FriseConfig c(String8("fcg/plugin.fcg"));
        c.m_pluginName = StringID("djembe");
        c.m_pluginParams[StringID("beat")] = 2.f;
        c.m_pluginParams[StringID("amp")] = 0.5f;
        put("plugin_map", tools::writeFriseConfigFile(c), true);
    }
    {
        // Written by hand: a version word and a by-angle table, then nothing.
        const std::vector<u8> bytes = {0, 0, 0, 75, 0, 0, 0, 2, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF};
        put("hand_cut", bytes, false);
    }
    return failures;
}
