#include "tools/demo_data/sections/abyss/DemoAbyssDark.h"

#include "core/string/String8.h"
#include "engine/frieze/Frise.h"
#include "engine/frieze/FriseConfig.h"
#include "engine/scene/Scene.h"
#include "game/demo/DemoLevel.h"
#include "game/manager/Bor_GameIds.h"
#include "game/swarms/Bor_BlackSwarmComponent.h"
#include "game/swarms/Bor_BlackSwarmRepellerAIComponent.h"
#include "game/swarms/Bor_BlackSwarmSpawnerComponent.h"
#include "tools/demo_data/DemoPlacing.h"
#include "tools/demo_data/DemoRecordBytes.h"
#include "tools/writers/FriseConfigWriter.h"

namespace ZOK {
namespace demoabyss {
namespace dark {

namespace {

// A generator of particles driven by hand: one phase that keeps its size
// and colour, no emission of its own.
void handDriven(ZOK_ParticleGenerator_Template& g) {
    ParticleGeneratorParameters& p = g.m_params;
    p.setNumberPhase(1);
    p.m_phases[0].m_phaseTime = 1.f;
    p.m_phases[0].m_sizeMin = Vec2d(0.35f, 0.35f);
    p.m_phases[0].m_sizeMax = Vec2d(0.35f, 0.35f);
    p.m_phases[0].m_blendToNext = 0;
    p.m_emitPeriod = 0.f;
}

u32 s_density = 1;

std::vector<u8> swarmBytes() {
    Bor_BlackSwarmComponent_Template* t = Bor_BlackSwarmComponent_Template::CreateNewObjectStatic();
    t->m_texture = Path(demo::LampTexturePath);
    t->m_particleCount = 300 * s_density;
    t->m_secondParticleCount = 200 * s_density;
    // Blind to the hero until he is at the region's edge.
    t->m_playerDetectionMargin = 1.f;
    t->m_particleColor = Color(0.04f, 0.03f, 0.08f, 1.f);
    t->m_playerProtectionPath = Path(ProtectionTemplatePath);
    handDriven(t->m_generator);
    handDriven(t->m_secondGenerator);
    return demorecords::templateBytes({t});
}

std::vector<u8> spawnerBytes() {
    Bor_BlackSwarmSpawnerComponent_Template* t = Bor_BlackSwarmSpawnerComponent_Template::CreateNewObjectStatic();
    t->m_radius = 30.f; // it serves the hero anywhere in the region
    return demorecords::templateBytes({t});
}

std::vector<u8> repellerBytes() {
    Bor_BlackSwarmRepellerAIComponent_Template* t = Bor_BlackSwarmRepellerAIComponent_Template::CreateNewObjectStatic();
    t->m_minRadius = RepellerRestRadius;
    t->m_maxRadius = RepellerOpenRadius;
    t->m_cyclePeriod = RepellerPeriod;
    t->m_restFraction = 3.f / RepellerPeriod;
    t->m_growFraction = 1.f / RepellerPeriod;
    t->m_openFraction = 7.f / RepellerPeriod;
    t->m_shrinkFraction = 1.f / RepellerPeriod;
    t->m_pulseTexture = Path(demo::LampTexturePath);
    return demorecords::templateBytes({t});
}

// The hero's protection after a hit: a circle of 2 around him for one
// 3-second cycle (its second rest ends it).
std::vector<u8> protectionBytes() {
    Bor_BlackSwarmRepellerAIComponent_Template* t = Bor_BlackSwarmRepellerAIComponent_Template::CreateNewObjectStatic();
    t->m_minRadius = 2.f;
    t->m_maxRadius = 2.f;
    t->m_cyclePeriod = 3.f;
    t->m_maxCycles = 1;
    t->m_pulseTexture = Path(demo::LampTexturePath);
    return demorecords::templateBytes({t});
}

// The region's outline: a region of the swarm's type, not drawn, no
// collision.
std::vector<u8> regionConfigBytes() {
    FriseConfig region{String8(RegionFriezeConfigPath)};
    region.m_buildMethod = FriseConfig::Build_Archi;
    region.m_height = 1.f;
    region.m_textureConfigIndexByAngle.assign(FriseConfig::ByAngleCount, -1);
    region.m_textureConfigIndexByZone.assign(FriseConfig::ByZoneCount, -1);
    region.m_regionId = GameIds::SwarmRegion;
    region.m_updateType = Pickable::UpdateType_CellEnabled;
    return tools::writeFriseConfigFile(region);
}

std::vector<File> rowFiles() {
    return {{SwarmTemplatePath, swarmBytes()},
            {SpawnerTemplatePath, spawnerBytes()},
            {RepellerTemplatePath, repellerBytes()},
            {ProtectionTemplatePath, protectionBytes()},
            {RegionFriezeConfigPath, regionConfigBytes()}};
}

std::vector<const char*> rowDependencies() {
    return {SwarmTemplatePath, SpawnerTemplatePath, RepellerTemplatePath, ProtectionTemplatePath,
            demo::RepellerGiftTemplatePath};
}

void place(Scene& level, f32 x) {
    demoplace::actor(level, "abyss_repeller_gift", demo::RepellerGiftTemplatePath, Vec2d(x + GiftX, GroundY + 1.f));
    // The container runs clockwise: the swarm lives on the right-hand side
    // of its edges.
    const f32 bottom = GroundY, top = GroundY + RegionHeight;
    Frise* region = demoplace::frieze(level, RegionName, RegionFriezeConfigPath,
                                      {Vec2d(x + RegionFromX, bottom), Vec2d(x + RegionFromX, top),
                                       Vec2d(x + RegionToX, top), Vec2d(x + RegionToX, bottom)},
                                      -0.01f);
    region->getPointsList().setLoop(1);
    region->getPointsList().checkLoop();
    demoplace::actor(level, SwarmName, SwarmTemplatePath, Vec2d(x + SwarmX, GroundY + SwarmY));
    demoplace::actor(level, "abyss_spawner_1", SpawnerTemplatePath, Vec2d(x + SpawnerX, GroundY + SpawnerYs[0] + 0.5f));
    demoplace::actor(level, "abyss_spawner_2", SpawnerTemplatePath, Vec2d(x + SpawnerX, GroundY + SpawnerYs[1] + 0.5f));
    demoplace::actor(level, RepellerName, RepellerTemplatePath, Vec2d(x + RepellerX, GroundY + RepellerY));
}

// The hero walks to the power-up's box and waits past it, out of the
// swarm's sight, for the repeller to open; walks into the region and
// through its open circle, takes the hit beyond it and walks on out.
const char Script[] = "0 0 stick 1 0\n"
                      "900 0 stick 0 0\n"
                      "3700 0 stick 1 0\n";

} // namespace

Row row() { return {"dark", Width, Floor::Ground, &place, &rowFiles, &rowDependencies, Script, 11000}; }

void setDensity(u32 factor) { s_density = factor ? factor : 1; }

} // namespace dark
} // namespace demoabyss
} // namespace ZOK
