#include "tools/demo_data/sections/abyss/DemoAbyssFish.h"

#include "core/math/Color.h"
#include "engine/frieze/Frise.h"
#include "engine/scene/Scene.h"
#include "game/demo/DemoLevel.h"
#include "game/swarms/Bor_FishSwarmAIComponent.h"
#include "tools/demo_data/DemoPlacing.h"
#include "tools/demo_data/DemoRecordBytes.h"
#include "tools/demo_data/sections/water/DemoWaterRoad.h"

namespace ZOK {
namespace demoabyss {
namespace fish {

namespace {

std::vector<u8> schoolBytes() {
    Bor_FishSwarmAIComponent_Template* t = Bor_FishSwarmAIComponent_Template::CreateNewObjectStatic();
    t->m_pathAtlas = Path(demo::LampTexturePath);
    t->m_secondLayerZOffset = -0.2f;
    t->m_cellHeight = 0.5f;
    t->m_avoidRadius = 2.5f;
    t->m_spriteWidth = 0.5f;
    t->m_spriteHeight = 0.3f;
    t->m_scaleMin = 0.8f;
    t->m_scaleMax = 1.2f;
    t->m_waveAmplitudeMax = 0.2f;
    t->m_variantCount = 2;
    t->m_framesPerVariant = 2;
    t->m_framePeriod = 8;
    t->m_bobAmplitudeMin = 0.1f;
    t->m_bobAmplitudeMax = 0.2f;
    t->m_bobFrequencyMin = 1.f;
    t->m_bobFrequencyMax = 1.5f;
    return demorecords::templateBytes({t});
}

std::vector<File> rowFiles() { return {{SchoolTemplatePath, schoolBytes()}}; }

std::vector<const char*> rowDependencies() { return {SchoolTemplatePath}; }

void place(Scene& level, f32 x) {
    const f32 top = GroundY;
    // The floor with its basin, and the water in it.
    placeBasin(level, x, Width, PoolFromX, PoolToX, PoolDepth, FloorName, PoolName);
    Bor_FishSwarmAIComponent* school = Bor_FishSwarmAIComponent::CreateNewObjectStatic();
    // 10 x 4 cells: 40 fish, 20 a layer; the near layer pale, the far one
    // bluer and fogged.
    school->setArea(AreaWidth, AreaHeight);
    school->setLayerColors(Color(0.9f, 0.95f, 1.f, 1.f), Color(0.f, 0.f, 0.f, 0.f), Color(0.6f, 0.75f, 1.f, 0.9f),
                           Color(0.05f, 0.1f, 0.25f, 0.4f));
    demoplace::actor(level, SchoolName, SchoolTemplatePath, Vec2d(x + SchoolX, top - AreaTopDepth - AreaHeight * 0.5f),
                     {school});
}

// The hero walks into the basin and swims across at the surface, the stick
// held right all the way; from near the far bank on (9 s in) he jumps
// every 0.7 s, which takes him out of the water onto the bank once he is
// there.
const char Script[] = "0 0 stick 1 0\n"
                      "9000 0 buttons 0x0800\n"
                      "9150 0 buttons 0\n"
                      "9700 0 buttons 0x0800\n"
                      "9850 0 buttons 0\n"
                      "10400 0 buttons 0x0800\n"
                      "10550 0 buttons 0\n"
                      "11100 0 buttons 0x0800\n"
                      "11250 0 buttons 0\n"
                      "11800 0 buttons 0x0800\n"
                      "11950 0 buttons 0\n"
                      "12500 0 buttons 0x0800\n"
                      "12650 0 buttons 0\n";

} // namespace

Row row() { return {"fish", Width, Floor::Own, &place, &rowFiles, &rowDependencies, Script, 13500}; }

} // namespace fish
} // namespace demoabyss
} // namespace ZOK
