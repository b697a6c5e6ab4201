#include "tools/demo_data/sections/abyss/DemoAbyssBasin.h"

#include "core/string/String8.h"
#include "engine/display/TextureGraphicComponent.h"
#include "engine/frieze/Frise.h"
#include "engine/scene/Scene.h"
#include "game/ai/Bor_AbyssLightComponent.h"
#include "game/demo/DemoLevel.h"
#include "game/swarms/Bor_AbyssalHandAIComponent.h"
#include "game/swarms/Bor_FireFlyKrillAIComponent.h"
#include "game/swarms/Bor_FireFlyKrillSpawnerComponent.h"
#include "tools/demo_data/DemoPlacing.h"
#include "tools/demo_data/DemoRecordBytes.h"
#include "tools/demo_data/sections/water/DemoWaterRoad.h"

namespace ZOK {
namespace demoabyss {
namespace basin {

namespace {

std::vector<u8> lanternBytes() {
    Bor_AbyssLightComponent_Template* light = Bor_AbyssLightComponent_Template::CreateNewObjectStatic();
    light->m_shape = String8("circle");
    light->m_baseRadius = LanternRadius;
    light->m_farRadius = LanternRadius;
    light->m_nearRadius = LanternRadius - 1.f;
    light->m_texturePath = Path(demo::LampTexturePath);
    light->m_glowDepth = 0.01f;
    light->m_periodMin = 1.5f;
    light->m_periodMax = 2.5f;
    return demorecords::templateBytes({light});
}

// The hand: a lamp patch for its palm, its arm drawn with the lamp texture,
// slow to reach (3 a second). It strikes from 3.5 away: the flock's light
// (2.5 around the hero) keeps it from coming nearer, and it flees once the
// light is within a quarter of its reach.
std::vector<u8> handBytes() {
    TextureGraphicComponent_Template* palm = TextureGraphicComponent_Template::CreateNewObjectStatic();
    palm->m_texture = Path(demo::LampTexturePath);
    Bor_AbyssalHandAIComponent_Template* hand = Bor_AbyssalHandAIComponent_Template::CreateNewObjectStatic();
    hand->m_forwardSpeed = 3.f;
    hand->m_speedChangeRate = 6.f;
    hand->m_attackDistance = 3.5f;
    hand->m_attackCooldown = 3.f;
    hand->m_armStyle.m_texture = Path(demo::LampTexturePath);
    hand->m_armStyle.m_startWidth = 0.3f;
    hand->m_armStyle.m_midWidth = 0.3f;
    hand->m_armStyle.m_endWidth = 0.4f;
    hand->m_armStyle.m_startColor = Color(0.1f, 0.05f, 0.15f, 1.f);
    hand->m_armStyle.m_endColor = Color(0.1f, 0.05f, 0.15f, 1.f);
    // Clockwise: the inside is on the right of each edge. It sees the whole
    // water above it and 8 each way.
    const Vec2d zone[4] = {Vec2d(-8.f, -1.f), Vec2d(-8.f, 6.f), Vec2d(8.f, 6.f), Vec2d(8.f, -1.f)};
    hand->m_detectionShape.setPoints(zone, 4);
    return demorecords::templateBytes({palm, hand});
}

// The flock: 160 lamp-textured particles in a flock of 2.5, its abyss light
// (no glow of its own) sized by the flock.
std::vector<u8> krillBytes() {
    Bor_AbyssLightComponent_Template* light = Bor_AbyssLightComponent_Template::CreateNewObjectStatic();
    light->m_shape = String8("circle");
    light->m_baseRadius = 0.f;
    light->m_useGlow = 0;
    Bor_FireFlyKrillAIComponent_Template* krill = Bor_FireFlyKrillAIComponent_Template::CreateNewObjectStatic();
    krill->m_flockRadius = FlockRadius;
    krill->m_texture = Path(demo::LampTexturePath);
    return demorecords::templateBytes({light, krill});
}

std::vector<u8> spawnerBytes() {
    Bor_FireFlyKrillSpawnerComponent_Template* spawner =
        Bor_FireFlyKrillSpawnerComponent_Template::CreateNewObjectStatic();
    spawner->m_krillPath = Path(KrillTemplatePath);
    spawner->m_detectionRange = SpawnerRange;
    return demorecords::templateBytes({spawner});
}

std::vector<File> rowFiles() {
    return {{LanternTemplatePath, lanternBytes()},
            {HandTemplatePath, handBytes()},
            {KrillTemplatePath, krillBytes()},
            {SpawnerTemplatePath, spawnerBytes()}};
}

std::vector<const char*> rowDependencies() {
    return {LanternTemplatePath, HandTemplatePath, KrillTemplatePath, SpawnerTemplatePath};
}

void place(Scene& level, f32 x) {
    const f32 top = GroundY, bottom = GroundY - WaterDepth;
    // The floor with its basin, and the water in it.
    placeBasin(level, x, Width, WaterFromX, WaterToX, WaterDepth, FloorName, WaterName);
    // The ledge on the basin's floor, the hand at its foot.
    demoplace::frieze(level, LedgeName, demo::GroundFriezeConfigPath,
                      {Vec2d(x + LedgeFromX, bottom + LedgeY), Vec2d(x + LedgeToX, bottom + LedgeY)}, 0.f);
    demoplace::actor(level, LanternName, LanternTemplatePath, Vec2d(x + LanternX, top + LanternY));
    demoplace::actor(level, SpawnerName, SpawnerTemplatePath, Vec2d(x + SpawnerX, top + SpawnerY));
    demoplace::actor(level, HandName, HandTemplatePath, Vec2d(x + HandX, bottom + HandY));
}

// The hero walks through the lantern's light into the water and swims
// across at the surface, the stick held right; from near the far bank on
// (7 s in) he jumps every 0.7 s, which takes him out onto the bank.
const char Script[] = "0 0 stick 1 0\n"
                      "7000 0 buttons 0x0800\n"
                      "7150 0 buttons 0\n"
                      "7700 0 buttons 0x0800\n"
                      "7850 0 buttons 0\n"
                      "8400 0 buttons 0x0800\n"
                      "8550 0 buttons 0\n"
                      "9100 0 buttons 0x0800\n"
                      "9250 0 buttons 0\n"
                      "9800 0 buttons 0x0800\n"
                      "9950 0 buttons 0\n";

} // namespace

Row row() { return {"basin", Width, Floor::Own, &place, &rowFiles, &rowDependencies, Script, 10500}; }

} // namespace basin
} // namespace demoabyss
} // namespace ZOK
