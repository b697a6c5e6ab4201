/*
 * Builds the serialized templates of a spiky trap and of its target creature, and places one actor
 * of each in a level. Both halves meet only through the shared demo:: path constants: files()
 * stores the bytes under the paths that placeActors() gives its actors.
 */
#include "tools/demo_data/DemoLaunchers.h"

#include "core/file/Path.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/scene/Scene.h"
#include "game/demo/DemoLaunchers.h"
#include "game/demo/DemoLevel.h"
#include "game/hazards/Bor_SpikyShellTrapComponent.h"
#include "tools/demo_data/DemoCreatureData.h"
#include "tools/demo_data/DemoPlacing.h"
#include "tools/demo_data/DemoRecordBytes.h"

namespace ZOK {
namespace demolaunchers {

namespace {

using demoplace::actor;
using demorecords::templateBytes;

// The row: the hero's faction (1), so that the creatures (0) are the ones
// it wakes for and punches.
Bor_SpikyShellTrapComponent_Template* trap() {
    Bor_SpikyShellTrapComponent_Template* t = Bor_SpikyShellTrapComponent_Template::CreateNewObjectStatic();
    // Borrows the lamp's picture: files() returns no texture, so this path has to be supplied
    // elsewhere.
    t->m_texturePath = Path(demo::LampTexturePath);
    t->m_faction = 1;
    return t;
}

} // namespace

std::vector<File> files() {
    std::vector<File> out;
    out.push_back({demo::LaunchTrapTemplatePath, templateBytes({trap()})});
    out.push_back({demo::LaunchCreatureTemplatePath, tools::creatureTargetTemplateBytes(demo::LaunchCreatureHealth, true)});
    return out;
}

// Appends without looking for earlier entries, so a second call on one scene would list both
// templates twice.
void placeActors(Scene& level) {
    actor(level, demo::LaunchTrapName, demo::LaunchTrapTemplatePath, Vec2d(demo::LaunchTrapX, demo::LaunchTrapY))
        ->setLocalInitialScale(Vec2d(demo::LaunchTrapScale, demo::LaunchTrapScale));
    actor(level, demo::LaunchCreatureName, demo::LaunchCreatureTemplatePath,
          Vec2d(demo::LaunchCreatureX, demo::LaunchCreatureY), {AnimLightComponent::CreateNewObjectStatic()});
    // Kept by hand in step with the actors above: an asynchronous load prefetches the listed
    // templates on the loader thread.
    for (const char* t : {demo::LaunchTrapTemplatePath, demo::LaunchCreatureTemplatePath})
        level.getDependencyPaths().push_back(Path(t));
}

} // namespace demolaunchers
} // namespace ZOK
