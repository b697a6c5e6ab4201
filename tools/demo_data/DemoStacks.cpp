/*
 * Builds the breakable stack's data in two halves that meet only through the header's constants.
 * files() turns a manager template and two element templates into bytes, each paired with its
 * path. placeRoad() puts three actors using those same paths into the level, gives each element
 * the stack's name to find it by, and lists the paths as dependencies. A path, a name or BoxSize
 * must therefore stay the same on both sides.
 */
#include "tools/demo_data/DemoStacks.h"

#include "core/file/Path.h"
#include "core/id/ObjectPath.h"
#include "engine/actors/Actor.h"
#include "engine/scene/Scene.h"
#include "game/demo/DemoLevel.h"
#include "game/procedural/Bor_BreakableStackElementAIComponent.h"
#include "game/procedural/Bor_BreakableStackManagerAIComponent.h"
#include "tools/demo_data/DemoPlacing.h"
#include "tools/demo_data/DemoRecordBytes.h"

namespace ZOK {
namespace demostacks {

namespace {

using demoplace::actor;
using demorecords::templateBytes;

// A block of boxes showing two cells of the lamp's 2 x 2 atlas: one
// intact, one after a hit; each throws two fragments.
Bor_BreakableStackElementAIComponent_Template* element(u32 width, u32 height, u32 life, u32 idle, u32 hit) {
    Bor_BreakableStackElementAIComponent_Template* t =
        Bor_BreakableStackElementAIComponent_Template::CreateNewObjectStatic();
    t->m_width = width;
    t->m_height = height;
    t->m_life = life;
    t->m_boxSize = BoxSize;
    t->m_createAtStart = 1;
    // One row per unit of height, each resized to width below, so the layout's dimensions agree
    // with m_width and m_height.
    t->m_layout.resize(height);
    for (u32 i = 0; i < height; ++i) {
        t->m_layout[i].m_elements.resize(width);
        for (InfoElement& e : t->m_layout[i].m_elements) {
            AnimationAtlas::Key k;
            k.m_atlasIndex = idle;
            k.m_frameCount = 1;
            e.m_idle.m_keys.push_back(k);
            // The idle list already holds its own copy of the key, so reusing k changes only the
            // hit key, which keeps the frame count of 1.
            k.m_atlasIndex = hit;
            e.m_hit.m_keys.push_back(k);
            e.m_fragments.m_values.push_back(2);
            e.m_fragments.m_values.push_back(3);
            e.m_reward = 1;
        }
    }
    return t;
}

} // namespace

std::vector<File> files() {
    std::vector<File> out;
    Bor_BreakableStackManagerAIComponent_Template* stack =
        Bor_BreakableStackManagerAIComponent_Template::CreateNewObjectStatic();
    stack->m_faction = 0; // the foe of the hero's faction
    stack->m_atlasPath = Path(demo::LampTexturePath);
    stack->m_atlasParticlesPath = Path(demo::LampTexturePath);
    stack->m_boxSize = BoxSize;
    out.push_back({StackTemplatePath, templateBytes({stack})});
    // The arguments are width, height, life, idle cell and hit cell: this block shows atlas cell
    // 0, then 1, and the top one cell 2, then 3.
    out.push_back({BottomTemplatePath, templateBytes({element(2, 1, 1, 0, 1)})});
    out.push_back({TopTemplatePath, templateBytes({element(1, 1, 2, 2, 3)})});
    return out;
}

void placeRoad(Scene& level) {
    Bor_BreakableStackManagerAIComponent* stack = Bor_BreakableStackManagerAIComponent::CreateNewObjectStatic();
    stack->m_gridWidth = GridWidth;
    stack->m_gridHeight = GridHeight;
    // A little in front of the ground's frieze, which would hide the
    // ground row.
    actor(level, StackName, StackTemplatePath, Vec2d(StackX, StackY), {stack})
        ->setLocalInitialPos(Vec3d(StackX, StackY, StackZ));
    // Each element sits in the cell its block takes.
    const struct {
        const char* name;
        const char* path;
        Vec2d at;
    } elements[] = {{BottomName, BottomTemplatePath, Vec2d(StackX, StackY)},
                    {TopName, TopTemplatePath, Vec2d(StackX + BoxSize, StackY + BoxSize)}};
    for (const auto& e : elements) {
        Bor_BreakableStackElementAIComponent* c = Bor_BreakableStackElementAIComponent::CreateNewObjectStatic();
        c->m_managerPath = ObjectPath(StackName);
        actor(level, e.name, e.path, e.at, {c});
    }
    for (const char* t : {StackTemplatePath, BottomTemplatePath, TopTemplatePath})
        level.getDependencyPaths().push_back(Path(t));
}

} // namespace demostacks
} // namespace ZOK
