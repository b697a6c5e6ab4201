#include "tools/demo_data/sections/abyss/DemoAbyssFish.h"

#include "core/math/Color.h"
#include "engine/scene/Scene.h"
#include "game/demo/DemoLevel.h"
#include "game/swarms/Bor_FishSwarmAIComponent.h"
#include "tools/demo_data/DemoPlacing.h"
#include "tools/demo_data/DemoRecordBytes.h"

namespace ZOK {
namespace demoabyss {
namespace fish {

namespace {

std::vector<u8> schoolBytes() {
    Bor_FishSwarmAIComponent_Template* t = Bor_FishSwarmAIComponent_Template::CreateNewObjectStatic();
    t->m_pathAtlas = Path(demo::LampTexturePath);
    t->m_secondLayerZOffset = -0.2f;
    t->m_avoidRadius = 1.5f;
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
    Bor_FishSwarmAIComponent* school = Bor_FishSwarmAIComponent::CreateNewObjectStatic();
    // 10 x 4 cells of 1: 40 fish, 20 a layer; the near layer pale, the far
    // one bluer and fogged.
    school->setArea(AreaWidth, AreaHeight);
    school->setLayerColors(Color(0.9f, 0.95f, 1.f, 1.f), Color(0.f, 0.f, 0.f, 0.f), Color(0.6f, 0.75f, 1.f, 0.9f),
                           Color(0.05f, 0.1f, 0.25f, 0.4f));
    demoplace::actor(level, SchoolName, SchoolTemplatePath, Vec2d(x + SchoolX, GroundY + AreaHeight * 0.5f), {school});
}

// Straight through at full speed (the stick held right from before).
const char Script[] = "0 0 stick 1 0\n";

} // namespace

Row row() {
    return {
        "fish", Width, Floor::Ground, &place, &rowFiles, &rowDependencies, Script, u32(Width / HeroWalkSpeed * 1000.f)};
}

} // namespace fish
} // namespace demoabyss
} // namespace ZOK
