// Fuzzes the frieze configuration reader: the input is an "fcg" file, read
// the way the frieze's loader reads it (startSerialization_load, then
// serialize on a reading archive), then declared (onLoaded) under a
// resource manager.
//
// A file that reads is in its mended form: both tables hold at least 17 and
// 4 entries (a short one is padded with -1), every index names a texture
// configuration or is -1, and the fluid layer count lies between 0 and the
// layers read, three at most. Written and read back, the mended form reads
// as itself: the same bytes when written again (the two fluid fields,
// scaled at every read, set back first), so a NaN in the file compares as
// the same bits.
//
// The bytes after the configuration describe a frieze built with it: a
// selector word (bits 0-7 the method: Generic, Extremity, ExtremitySimple,
// Roundness, Archi, Pipe, Atlas, Overlay, Fluid or String; a Fluid or String
// frieze runs a few frames with one actor standing in it and one swimming,
// and draws its levels; bit 8 closes the frieze, so that
// fillings are built; bits 9-11 the corner mode xor 4; bits 12-13 the pipe
// mode; bits 16-23 the atlas index; bit 24 gives the first texture a UV
// atlas of two cells), the strip's U start, then points as (x, y, scale), so
// that bad scales and starts reach the builds.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/id/IdServer.h"
#include "core/id/ObjectIdServer.h"
#include "core/system/Time.h"
#include "engine/actors/Actor.h"
#include "engine/adapters/GFXAdapter.h"
#include "engine/display/Texture.h"
#include "engine/display/UVAtlas.h"
#include "engine/events/FluidEvents.h"
#include "engine/events/FriezeEvents.h"
#include "engine/frieze/DataFluid.h"
#include "engine/frieze/Frise.h"
#include "engine/frieze/FriseConfig.h"
#include "engine/resources/ResourceManager.h"
#include "fuzz/FuzzSupport.h"
#include "tools/writers/FriseConfigWriter.h"

using namespace ZOK;

// Each input allocates and frees the frieze's buffers; in AddressSanitizer's
// default quarantine of 256 MiB they land on memory not touched for
// thousands of inputs (page faults were some 5% of the time). 8 MiB still
// holds every block the last inputs freed.
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=8"; }

namespace {

bool readConfig(FriseConfig& config, const u8* data, size_t size, u32* used = nullptr) {
    ArchiveMemory archive(data, u32(size));
    config.startSerialization_load();
    config.serialize(archive);
    if (used)
        *used = archive.getCursor();
    return !archive.hasFailed();
}

constexpr u32 MaxPoints = 64;
const i32 Methods[10] = {FriseConfig::Build_Generic,   FriseConfig::Build_Extremity, FriseConfig::Build_ExtremitySimple,
                         FriseConfig::Build_Roundness, FriseConfig::Build_Archi,     FriseConfig::Build_Pipe,
                         FriseConfig::Build_Atlas,     FriseConfig::Build_Overlay,   FriseConfig::Build_Fluid,
                         FriseConfig::Build_String};
constexpr u32 FluidMethod = 8;
constexpr u32 StringMethod = 9;
constexpr u32 ClosedBit = 0x100;
constexpr u32 AtlasBit = 0x1000000;
u32 cornerModeBits(u32 mode) { return ((mode ^ 4u) & 7u) << 9; }
u32 pipeModeBits(u32 mode) { return (mode & 3u) << 12; }
u32 atlasIndexBits(u32 index) { return (index & 0xFFu) << 16; }

u32 readU32(const u8* p) { return (u32(p[0]) << 24) | (u32(p[1]) << 16) | (u32(p[2]) << 8) | u32(p[3]); }
f32 readF32(const u8* p) {
    const u32 bits = readU32(p);
    f32 v;
    std::memcpy(&v, &bits, 4);
    return v;
}
void putU32(std::vector<u8>& out, u32 v) {
    for (int s = 24; s >= 0; s -= 8)
        out.push_back(u8(v >> s));
}
void putF32(std::vector<u8>& out, f32 v) {
    u32 bits;
    std::memcpy(&bits, &v, 4);
    putU32(out, bits);
}

// The frieze of the bytes after the configuration (at least 8), built with it.
void buildFriezeOnce(ResourceManager& manager, FriseConfig& config, const u8* data, size_t size) {
    const u32 selector = readU32(data);
    config.m_buildMethod = Methods[(selector & 0xFF) % 10];
    UVAtlas atlas;
    atlas.addUV(0, UVdata(Vec2d(0.f, 0.f), Vec2d(0.5f, 0.5f)));
    atlas.addUV(1, UVdata(Vec2d(0.5f, 0.f), Vec2d(1.f, 0.25f)));
    Texture* texture = nullptr;
    const i32 first = Frise::getFirstNoFillTextureIndex(&config);
    if ((selector & AtlasBit) && first != -1) {
        ResourceID id = manager.newResourceIDFromFile(Resource::ResourceType_Texture, Path("fuzz_atlas.tga"));
        texture = static_cast<Texture*>(id.getResource());
        texture->m_atlas = &atlas;
        config.m_textureConfigs[u32(first)].m_textureId = id;
    }
    Frise frieze;
    frieze.setCornerMode(i32(((selector >> 9) & 7u) ^ 4u));
    frieze.setPipeMode((selector >> 12) & 3u);
    frieze.setAtlasIndex((selector >> 16) & 0xFFu);
    frieze.setUvXStart(readF32(data + 4));
    for (size_t at = 8; at + 12 <= size && frieze.getPointsList().getPosCount() < MaxPoints; at += 12) {
        frieze.getPointsList().addPoint(Vec2d(readF32(data + at), readF32(data + at + 4)));
        frieze.getPointsList().getEdgeAt(frieze.getPointsList().getPosCount() - 1).m_scale = readF32(data + at + 8);
    }
    if (selector & ClosedBit)
        frieze.getPointsList().setLoop(1);
    frieze.setFriseConfig(Path("fuzz.fcg"));
    frieze.forceRecomputeData();
    if (DataFluid* fluid = frieze.getMeshFluidData()) {
        // One actor standing in the liquid, one swimming through it (asking
        // where it acts), a few frames and a splash of each mode, then the
        // levels drawn.
        const Vec2d at = frieze.getPointsList().getPosCount() ? frieze.getPointsList().getPosAt(0) : Vec2d();
        Actor standing;
        standing.setPos(Vec3d(at.x, at.y, 0.f));
        Actor swimmer;
        swimmer.setPos(Vec3d(at.x + 0.5f, at.y - 0.5f, 0.f));
        EventStickOnPolyline stick;
        stick.setActor(standing.getRef());
        stick.setWeight(1.f);
        stick.setStuck(1);
        frieze.onEvent(&stick);
        EventSwiming swim;
        swim.setActor(swimmer.getRef());
        swim.setInWater(1);
        swim.setVector(Vec2d(1.f, -2.f));
        swim.setValue1(1.f);
        swim.setValue(1);
        frieze.onEvent(&swim);
        for (int i = 0; i < 3; ++i) {
            swimmer.setPos(Vec3d(at.x + 0.5f + 0.3f * f32(i), at.y - 0.5f, 0.f));
            frieze.update(1.f / 60.f);
        }
        EventSwimingPlouf splash;
        splash.setPosition(at);
        splash.setValue1(2.f);
        for (u32 mode = 0; mode < 2; ++mode) {
            splash.setValue(mode);
            frieze.onEvent(&splash);
        }
        for (EdgeFluidLevel& level : fluid->m_levels)
            if (level.m_edgeFluid)
                level.m_edgeFluid->Draw(&level.m_data, frieze.get2DPos(), level.m_layers);
        swim.setInWater(0);
        frieze.onEvent(&swim);
        stick.setStuck(0);
        frieze.onEvent(&stick);
    }
    // One frame of drawing parameters for the swaying meshes.
    frieze.update(1.f / 60.f);
    f32 params[4];
    frieze.getvParamsMeshAnim(&config.m_vertexAnim, params);
    frieze.setMeshOverlayDataMatrix(&config.m_vertexAnim);
    frieze.clearComputedData();
    if (texture)
        texture->m_atlas = nullptr;
}

// The frieze of the bytes after the configuration, built with it; the
// buffers it gave back are released through the renderer before the next.
void buildFrieze(ResourceManager& manager, FriseConfig& config, const u8* data, size_t size) {
    if (size < 8)
        return;
    buildFriezeOnce(manager, config, data, size);
    for (i32 i = 0; i <= Frise::FreeDelayFrames; ++i)
        Frise::flushGraphicData();
}

// The object ids and the renderer start-up makes, once for the run.
void setUpStartupManagers() {
    static bool done = false;
    if (done)
        return;
    done = true;
    new GFXAdapter();
    new IdServer();
    ObjectIdServer* ids = new ObjectIdServer();
    ids->setTimeFunction(&getConsoleTime);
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
    setUpStartupManagers();
    ResourceManager manager;
    {
        ResourceID id = manager.newResourceIDFromFile(Resource::ResourceType_FriseConfig, Path("fuzz.fcg"));
        FriseConfig& config = *static_cast<FriseConfig*>(id.getResource());
        u32 used = 0;
        if (!readConfig(config, data, size, &used)) {
            manager.flushPendingOps();
            return 0;
        }
        zokfuzz::check(indexesAreSafe(config), "a read configuration names only its own texture configurations");
        config.onLoaded();

        const std::vector<u8> once = tools::writeFriseConfigFile(config);
        FriseConfig back(String8("fuzz.fcg"));
        zokfuzz::check(readConfig(back, once.data(), once.size()), "a written configuration reads back");
        zokfuzz::check(indexesAreSafe(back), "a written configuration reads back in its mended form");
        back.m_fluidSpeed = config.m_fluidSpeed;
        back.m_fluidSegmentLength = config.m_fluidSegmentLength;
        zokfuzz::checkSame(tools::writeFriseConfigFile(back), once, "a written configuration reads back equal");

        buildFrieze(manager, config, data + used, size - used);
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
        // The drum skin's keys, a zero width and height among them.
        FriseConfig c(String8("fcg/drum.fcg"));
        c.m_pluginName = StringID("djembe");
        c.m_pluginParams[StringID(0x8173A45Cu)] = 50.f;
        c.m_pluginParams[StringID(0xACA6559Du)] = 0.f;
        c.m_pluginParams[StringID("height")] = 0.f;
        c.m_pluginParams[StringID("xoffset")] = 0.25f;
        c.m_pluginParams[StringID("yoffset")] = -0.5f;
        c.m_pluginParams[StringID(0xAB92B8E7u)] = 0.75f;
        c.m_pluginParams[StringID(0xBB34623Au)] = 0.5f;
        c.m_pluginParams[StringID(0xE7E151F8u)] = 2.f;
        put("plugin_drum_keys", tools::writeFriseConfigFile(c), true);
    }
    // Configurations followed by a frieze: method, U start, points.
    auto frieze = [](std::vector<u8> bytes, u32 method, f32 uStart, std::initializer_list<f32> xyScale) {
        putU32(bytes, method);
        putF32(bytes, uStart);
        for (f32 v : xyScale)
            putF32(bytes, v);
        return bytes;
    };
    {
        FriseConfig c(String8("fcg/drawn.fcg"));
        c.m_textureConfigIndexByAngle.assign(17, 0);
        c.m_textureConfigs.resize(2);
        c.m_textureConfigs[0].m_path = String("tex/ground.png");
        c.m_textureConfigs[0].m_alphaUp = 128;
        c.m_textureConfigs[0].m_alphaExtremity = 64;
        c.m_textureConfigs[0].m_scrollUv = Vec2d(0.5f, 0.f);
        c.m_textureConfigs[0].m_rotateUv = 0.25f;
        c.m_textureConfigs[1].m_kind = 1;
        c.m_textureConfigs[1].m_path = String("anim/leaves.tck");
        const std::vector<u8> file = tools::writeFriseConfigFile(c);
        const std::initializer_list<f32> lShape = {0.f, 0.f, 1.f, 8.f, 0.f, 1.f, 8.f, -8.f, 2.f};
        put("generic_l", frieze(file, 0, 0.f, lShape), true);
        put("extremity_l", frieze(file, 1, 1.3f, lShape), true);
        put("extremity_simple_short", frieze(file, 2, -0.3f, {0.f, 0.f, 1.f, 0.2f, 0.f, 1.f}), true);
        put("generic_huge_scale", frieze(file, 0, 3e30f, {0.f, 0.f, 1e30f, 4.f, 0.f, 1.f, 4.f, 4.f, 1.f}), true);
    }
    {
        // Collision settings: offsets, extremity points, rounded corners,
        // materials, flip and both double modes; a second texture without
        // collision and -1 holes in the by-angle table.
        FriseConfig c(String8("fcg/collision.fcg"));
        c.m_textureConfigIndexByAngle.assign(17, 0);
        for (u32 i = 0; i < 17; i += 4)
            c.m_textureConfigIndexByAngle[i] = -1;
        c.m_textureConfigIndexByAngle[6] = 1;
        c.m_textureConfigs.resize(2);
        c.m_textureConfigs[0].m_path = String("tex/ground.png");
        c.m_textureConfigs[0].m_collision.m_build = 1;
        c.m_textureConfigs[0].m_collision.m_offset = 0.25f;
        c.m_textureConfigs[0].m_gameMaterial = Path("gmt/grass.gmt");
        c.m_textureConfigs[1].m_path = String("tex/wall.png");
        c.m_textureConfigs[1].m_collision.m_offset = 2.f;
        c.m_collision.m_build = 1;
        c.m_collision.m_offset = -0.5f;
        c.m_collision.m_extremityStart = Vec2d(0.5f, 0.5f);
        c.m_collision.m_extremityStop = Vec2d(3.40282347e+38f, 0.f);
        c.m_gameMaterial = Path("gmt/rock.gmt");
        c.m_gameMaterialBack = Path("gmt/back.gmt");
        c.m_gameMaterialExtremity = Path("gmt/edge.gmt");
        c.m_collisionSmooth = 1;
        c.m_collisionSmoothFactor = 4.f;
        c.m_collisionMergeTolerance = 0.2f;
        const std::initializer_list<f32> zigzag = {0.f, 0.f, 1.f, 6.f, 0.f, 1.f,  6.f, 6.f,
                                                   1.f, 0.f, 6.f, 1.f, 0.f, 0.1f, 1.f};
        c.m_collisionDouble = 1;
        put("collision_double_own", frieze(tools::writeFriseConfigFile(c), 0, 0.f, zigzag), true);
        c.m_collisionDouble = 2;
        c.m_collisionFlip = 1;
        put("collision_double_closed_flipped", frieze(tools::writeFriseConfigFile(c), 1, 0.f, zigzag), true);
        c.m_collisionDouble = 0;
        c.m_collisionSmooth = 0;
        put("collision_square", frieze(tools::writeFriseConfigFile(c), 2, 0.f, zigzag), true);
    }
    {
        // A filled closed frieze: fill texture, offset, angle, scale and
        // smoothing, on a square and on a star.
        FriseConfig c(String8("fcg/filled.fcg"));
        c.m_textureConfigIndexByAngle.assign(17, 0);
        c.m_textureConfigs.resize(2);
        c.m_textureConfigs[0].m_path = String("tex/ground.png");
        c.m_textureConfigs[1].m_path = String("tex/fill.png");
        c.m_fillTextureIndex = 1;
        c.m_fillOffset = 0.5f;
        c.m_fillAngle = 0.3f;
        c.m_fillScale = Vec2d(2.f, 0.5f);
        c.m_fillSmooth = 1;
        c.m_fillSmoothFactor = 3.f;
        const std::vector<u8> file = tools::writeFriseConfigFile(c);
        put("filling_square",
            frieze(file, ClosedBit | 0, 0.f, {0.f, 0.f, 1.f, 8.f, 0.f, 1.f, 8.f, 8.f, 1.f, 0.f, 8.f, 1.f}), true);
        put("filling_star_zero_scale",
            frieze(file, ClosedBit | 1, 0.f, {0.f, 5.f,  1.f, 1.f,  1.f,  1.f, 5.f,  0.f, 1.f, 1.f,  -1.f, 1.f,
                                              0.f, -5.f, 0.f, -1.f, -1.f, 1.f, -5.f, 0.f, 1.f, -1.f, 1.f,  1.f}),
            true);
    }
    {
        // Roundness: a texture per direction with -1 holes, open and closed,
        // sharp and soft corners.
        FriseConfig c(String8("fcg/round.fcg"));
        c.m_textureConfigIndexByAngle.assign(17, -1);
        for (u32 i = 0; i < 17; i += 2)
            c.m_textureConfigIndexByAngle[i] = i32((i / 2) % 3);
        c.m_textureConfigs.resize(3);
        c.m_textureConfigs[0].m_path = String("tex/top.png");
        c.m_textureConfigs[1].m_path = String("tex/side.png");
        c.m_textureConfigs[2].m_path = String("tex/bottom.png");
        c.m_textureConfigs[0].m_collision.m_build = 1;
        c.m_collision.m_build = 1;
        const std::vector<u8> file = tools::writeFriseConfigFile(c);
        const std::initializer_list<f32> hexagon = {0.f, 0.f, 1.f, 4.f, 0.f, 1.f, 6.f,  3.f, 1.f,
                                                    4.f, 6.f, 1.f, 0.f, 6.f, 1.f, -2.f, 3.f, 1.f};
        put("roundness_holes_open", frieze(file, 3, 0.f, hexagon), true);
        put("roundness_holes_closed", frieze(file, ClosedBit | 3, 0.f, hexagon), true);
    }
    {
        // Zones: a by-zone table, a switch texture, a zone half-angle of 60
        // degrees; Archi boxes in corner modes 4, 5 and 2, a zigzag that
        // asks bridging edges, and Pipes with caps from the switch texture.
        FriseConfig c(String8("fcg/archi.fcg"));
        c.m_buildMethod = FriseConfig::Build_Archi;
        c.m_textureConfigIndexByZone.assign({0, 1, -1, 1});
        c.m_textureConfigs.resize(3);
        c.m_textureConfigs[0].m_path = String("tex/archi.png");
        c.m_textureConfigs[0].m_collision.m_build = 1;
        c.m_textureConfigs[0].m_collision.m_cornerToward = Vec2d(0.5f, 0.25f);
        c.m_textureConfigs[0].m_collision.m_cornerAway = Vec2d(0.25f, 0.5f);
        c.m_textureConfigs[1].m_path = String("tex/archi2.png");
        c.m_textureConfigs[1].m_collision.m_build = 1;
        c.m_textureConfigs[1].m_collision.m_offset = 1.f;
        c.m_textureConfigs[1].m_collision.m_cornerTowardOnEdge = 1;
        c.m_textureConfigs[2].m_path = String("tex/switch.png");
        c.m_textureIndexSkipped = 2;
        c.m_archiZoneAngle = 1.0471976f;
        c.m_collision.m_build = 1;
        const std::vector<u8> file = tools::writeFriseConfigFile(c);
        const std::initializer_list<f32> box = {0.f, 8.f, 1.f, 8.f, 8.f, 1.f, 8.f, 0.f, 1.f, 0.f, 0.f, 1.f};
        const std::initializer_list<f32> zigzag = {0.f, 0.f,  1.f,    7.66f, 6.43f, 1.f, 0.f, 12.86f,
                                                   1.f, 10.f, 12.86f, 1.f,   10.f,  2.f, 0.5f};
        put("archi_box", frieze(file, ClosedBit | 4, 0.f, box), true);
        put("archi_box_turns", frieze(file, ClosedBit | 4 | cornerModeBits(5), 0.f, box), true);
        put("archi_box_one_zone", frieze(file, ClosedBit | 4 | cornerModeBits(2), 0.f, box), true);
        put("archi_bridges", frieze(file, 4, 0.f, zigzag), true);
        c.m_collisionSmooth = 1;
        const std::vector<u8> pipe = tools::writeFriseConfigFile(c);
        put("pipe_open_switch_caps", frieze(pipe, 5 | pipeModeBits(3), 0.f, {0.f, 0.f, 1.f, 10.f, 0.f, 1.f}), true);
        put("pipe_zigzag_start_cap", frieze(pipe, 5 | pipeModeBits(1), 0.f, zigzag), true);
        put("pipe_box_smooth", frieze(pipe, ClosedBit | 5, 0.f, box), true);
    }
    {
        // Vertex animation: a swaying Generic hedge, an Atlas frieze with an
        // index beyond the cells, and Overlay friezes at full and no density.
        FriseConfig c(String8("fcg/sway.fcg"));
        c.m_textureConfigIndexByAngle.assign(17, 0);
        c.m_textureConfigs.resize(1);
        c.m_textureConfigs[0].m_path = String("tex/hedge.png");
        VertexAnim& a = c.m_vertexAnim;
        a.m_speed = 2.f;
        a.m_phaseSpeed = 0.05f;
        a.m_amplitudeX = 0.5f;
        a.m_amplitudeY = 0.25f;
        a.m_cosPhaseStep = 0.3f;
        a.m_sinPhaseStep = 0.7f;
        a.m_rotationStep = 0.2f;
        a.m_useDirection = 1;
        a.m_direction = 1.2f;
        c.m_overlayScaleX = 2.f;
        c.m_overlayScaleY = 1.f;
        c.m_smooth = 1;
        const std::initializer_list<f32> hill = {0.f, 0.f, 1.f, 6.f, 2.f, 1.f, 12.f, 0.f, 1.5f, 12.f, -6.f, 1.f};
        const std::vector<u8> file = tools::writeFriseConfigFile(c);
        put("generic_sway", frieze(file, 0, 0.f, hill), true);
        put("atlas_index_clamped", frieze(file, 6 | AtlasBit | atlasIndexBits(9), 0.f, hill), true);
        put("atlas_whole_texture", frieze(file, 6, 0.f, hill), true);
        put("overlay_dense", frieze(file, 7 | AtlasBit, 0.f, hill), true);
        c.m_overlayScaleY = 0.f;
        c.m_overlayScaleX = 0.f;
        put("overlay_zero_width", frieze(tools::writeFriseConfigFile(c), 7 | AtlasBit, 0.f, hill), true);
    }
    {
        // Water and strings: the fluid fields and layer records, layer counts
        // of 0 to 5 (the reader keeps at most the layers there are, three at
        // most), polyline steps of 0 and -1 and a segment length of 0.
        FriseConfig c(String8("fcg/liquid.fcg"));
        c.m_textureConfigIndexByAngle.assign(17, 0);
        c.m_textureConfigs.resize(1);
        c.m_textureConfigs[0].m_path = String("tex/water.png");
        c.m_textureConfigs[0].m_scrollUv = Vec2d(0.1f, 0.f);
        c.m_collision.m_build = 1;
        c.m_regionId = StringID(0x4B05AAA2u); // swim
        c.m_fluidAbsorbStart = 0.5f;
        c.m_fluidAbsorbEnd = 0.5f;
        c.m_fluidAbsorbLength = 1.f;
        c.m_fluidLevelsUp = 1;
        c.m_fluidLevelsDown = 2;
        c.m_fluidLevelOffset = Vec3d(0.1f, 0.1f, 0.2f);
        c.m_fluidSideLevelA.m_enabled = 1;
        c.m_fluidSideLevelB.m_enabled = 1;
        c.m_fluidSideLevelB.m_sizeB = 0.f;
        c.m_stringCollisionSides = 2;
        c.m_fluidLayers.resize(5);
        for (u32 l = 0; l < 5; ++l) {
            FluidFriseLayer& layer = c.m_fluidLayers[l];
            layer.m_color = Color(0.2f * f32(l), 0.5f, 1.f, 0.8f);
            layer.m_gameMaterialHeight = 0.1f * f32(l);
            layer.m_collisionHeight = l == 1 ? 0.3f : -1000.f;
            layer.m_borderMargin = i32(l);
            layer.m_mirrorBack = i32(l & 1);
            layer.m_useBorderHeight = i32(l == 2);
            layer.m_borderHeight = 0.1f;
        }
        const std::initializer_list<f32> pool = {0.f, 0.f, 1.f, 6.f, 0.f, 1.f, 12.f, 0.f, 1.f};
        const std::initializer_list<f32> basin = {0.f, 0.f, 1.f, 8.f, 0.f, 1.f, 8.f, -6.f, 1.f, 0.f, -6.f, 1.f};
        for (i32 count = 0; count <= 5; ++count) {
            c.m_fluidLayerCount = count;
            const std::string name = "liquid_layers_" + std::to_string(count);
            put((name + "_fluid").c_str(), frieze(tools::writeFriseConfigFile(c), FluidMethod, 0.f, pool), true);
            put((name + "_string").c_str(), frieze(tools::writeFriseConfigFile(c), StringMethod, 0.f, pool), true);
        }
        c.m_fluidLayerCount = 3;
        put("liquid_closed_basin", frieze(tools::writeFriseConfigFile(c), ClosedBit | FluidMethod, 0.f, basin), true);
        for (const i32 step : {0, -1}) {
            c.m_fluidPolylineStep = step;
            const std::string name = "liquid_polyline_step_" + std::string(step ? "minus_1" : "0");
            put(name.c_str(), frieze(tools::writeFriseConfigFile(c), StringMethod, 0.f, pool), true);
        }
        c.m_fluidPolylineStep = 2;
        c.m_fluidSegmentLength = 0.f;
        put("liquid_segment_length_0", frieze(tools::writeFriseConfigFile(c), FluidMethod, 0.f, pool), true);
        c.m_fluidInfluenceDepth = 0.f;
        c.m_fluidAbsorbLength = -1.f;
        put("liquid_depth_0_absorb_negative", frieze(tools::writeFriseConfigFile(c), StringMethod, 0.f, pool), true);
    }
    {
        // Written by hand: a version word and a by-angle table, then nothing.
        const std::vector<u8> bytes = {0, 0, 0, 75, 0, 0, 0, 2, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF};
        put("hand_cut", bytes, false);
    }
    return failures;
}
