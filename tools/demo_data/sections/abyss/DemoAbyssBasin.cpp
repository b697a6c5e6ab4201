#include "tools/demo_data/sections/abyss/DemoAbyssBasin.h"

#include "core/string/String8.h"
#include "engine/display/TextureGraphicComponent.h"
#include "engine/scene/Scene.h"
#include "game/ai/Bor_AbyssLightComponent.h"
#include "game/demo/DemoLevel.h"
#include "game/swarms/Bor_AbyssalHandAIComponent.h"
#include "tools/demo_data/DemoPlacing.h"
#include "tools/demo_data/DemoRecordBytes.h"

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
// never striking (an attack distance of 0), slow to reach.
std::vector<u8> handBytes() {
    TextureGraphicComponent_Template* palm = TextureGraphicComponent_Template::CreateNewObjectStatic();
    palm->m_texture = Path(demo::LampTexturePath);
    Bor_AbyssalHandAIComponent_Template* hand = Bor_AbyssalHandAIComponent_Template::CreateNewObjectStatic();
    hand->m_forwardSpeed = 3.f;
    hand->m_speedChangeRate = 6.f;
    hand->m_attackDistance = 0.f;
    hand->m_armStyle.m_texture = Path(demo::LampTexturePath);
    hand->m_armStyle.m_startWidth = 0.3f;
    hand->m_armStyle.m_midWidth = 0.3f;
    hand->m_armStyle.m_endWidth = 0.4f;
    hand->m_armStyle.m_startColor = Color(0.1f, 0.05f, 0.15f, 1.f);
    hand->m_armStyle.m_endColor = Color(0.1f, 0.05f, 0.15f, 1.f);
    // Clockwise: the inside is on the right of each edge.
    const Vec2d zone[4] = {Vec2d(-5.f, -7.f), Vec2d(-5.f, 2.f), Vec2d(5.f, 2.f), Vec2d(5.f, -7.f)};
    hand->m_detectionShape.setPoints(zone, 4);
    return demorecords::templateBytes({palm, hand});
}

std::vector<File> rowFiles() { return {{LanternTemplatePath, lanternBytes()}, {HandTemplatePath, handBytes()}}; }

std::vector<const char*> rowDependencies() { return {LanternTemplatePath, HandTemplatePath}; }

void place(Scene& level, f32 x) {
    demoplace::actor(level, LanternName, LanternTemplatePath, Vec2d(x + LanternX, GroundY + LanternY));
    demoplace::actor(level, HandName, HandTemplatePath, Vec2d(x + HandX, GroundY + HandY));
}

// The hero walks straight through the lantern's light.
const char Script[] = "0 0 stick 1 0\n";

} // namespace

Row row() {
    return {"basin",       Width,
            Floor::Ground, &place,
            &rowFiles,     &rowDependencies,
            Script,        u32(Width / HeroWalkSpeed * 1000.f)};
}

} // namespace basin
} // namespace demoabyss
} // namespace ZOK
