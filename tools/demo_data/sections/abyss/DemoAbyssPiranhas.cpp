#include "tools/demo_data/sections/abyss/DemoAbyssPiranhas.h"

#include "engine/frieze/Frise.h"
#include "engine/scene/Scene.h"
#include "game/demo/DemoLevel.h"
#include "game/friends/Bor_BabyPiranhaComponent.h"
#include "game/swarms/Bor_BabyPiranhaAIComponent.h"
#include "tools/demo_data/DemoPlacing.h"
#include "tools/demo_data/DemoRecordBytes.h"
#include "tools/demo_data/sections/water/DemoWaterRoad.h"

namespace ZOK {
namespace demoabyss {
namespace piranhas {

namespace {

// A generator of fish driven by hand: one phase that keeps its size.
void fishLook(ZOK_ParticleGenerator_Template& g, f32 size) {
    ParticleGeneratorParameters& p = g.m_params;
    p.m_maxParticles = FishCount;
    p.setNumberPhase(1);
    p.m_phases[0].m_phaseTime = 1.f;
    p.m_phases[0].m_sizeMin = Vec2d(size, size);
    p.m_phases[0].m_sizeMax = Vec2d(size, size);
    p.m_phases[0].m_blendToNext = 0;
    // The school's range around its head: 3 each way.
    p.m_spawnBox = AABB(Vec2d(-3.f, -0.5f), Vec2d(3.f, 0.5f));
}

std::vector<u8> schoolBytes() {
    Bor_BabyPiranhaComponent_Template* school = Bor_BabyPiranhaComponent_Template::CreateNewObjectStatic();
    school->m_texturePath = Path(demo::LampTexturePath);
    fishLook(school->m_standParticles, 0.25f);
    fishLook(school->m_attackParticles, 0.35f);
    school->m_bobAmplitudeMin = 0.1f;
    school->m_bobAmplitudeMax = 0.3f;
    school->m_speedMin = 1.f;
    school->m_speedMax = 2.f;
    // Short, low leaps: out of the water and back within a second or so.
    school->m_upAttackHeightMin = 1.f;
    school->m_upAttackHeightMax = 1.5f;
    school->m_downAttackHeightMin = -0.5f;
    school->m_downAttackHeightMax = -1.f;
    school->m_attackDurationMin = 0.8f;
    school->m_attackDurationMax = 1.2f;
    school->m_fishRadius = 0.3f;
    school->m_fishYOffset = -0.2f;
    Bor_BabyPiranhaAIComponent_Template* brain = Bor_BabyPiranhaAIComponent_Template::CreateNewObjectStatic();
    brain->m_faction = 0; // the hero's foes
    // A little slower than the hero swims: once he has passed over it the
    // school stays within reach behind him while it cools down (6 s, longer
    // than the rest of his crossing), so it bites once.
    brain->m_followSpeed = 2.2f;
    brain->m_detectRange = 6.f;
    brain->m_attackRange = 2.5f;
    // Shorter than the fight manager's spacing of grants: one grant an attack.
    brain->m_attackStateDuration = 0.4f;
    brain->m_cooldownDuration = 6.f;
    brain->m_upAttackRatio = 0.5f;
    brain->m_downAttackRatio = 0.5f;
    return demorecords::templateBytes({school, brain});
}

std::vector<File> rowFiles() { return {{SchoolTemplatePath, schoolBytes()}}; }

std::vector<const char*> rowDependencies() { return {SchoolTemplatePath}; }

void place(Scene& level, f32 x) {
    const f32 top = GroundY;
    // The floor with its basin, and the water in it.
    placeBasin(level, x, Width, PoolFromX, PoolToX, PoolDepth, FloorName, PoolName);
    demoplace::actor(level, SchoolName, SchoolTemplatePath, Vec2d(x + SchoolX, top - 0.5f));
}

// The hero walks into the pool and swims across at the surface, the stick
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

Row row() { return {"piranhas", Width, Floor::Own, &place, &rowFiles, &rowDependencies, Script, 13500}; }

} // namespace piranhas
} // namespace demoabyss
} // namespace ZOK
