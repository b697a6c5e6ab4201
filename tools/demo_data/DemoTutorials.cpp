#include "tools/demo_data/DemoTutorials.h"

#include "core/id/LocalisationId.h"
#include "engine/actors/Actor.h"
#include "engine/scene/Scene.h"
#include "game/collectibles/Bor_TutorialComponent.h"
#include "game/demo/DemoLevel.h"
#include "tools/demo_data/DemoRecordBytes.h"
#include "tools/demo_data/DemoTriggers.h"

namespace ZOK {
namespace demotutorials {

namespace {

using demorecords::templateBytes;

// Each pad type's text id: 7000 plus the pad type (the level's texts hold
// none of them; the game's tutorial text would show the invalid line).
Bor_TutorialComponent_Template* tutorial(bool sprint) {
    Bor_TutorialComponent_Template* t = Bor_TutorialComponent_Template::CreateNewObjectStatic();
    t->m_enabledAtStart = 1;
    t->m_sprintTutorial = sprint ? 1 : 0;
    t->m_cycleTime = CycleTime;
    for (u32 i = 0; i < Bor_TutorialComponent_Template::TextCount; ++i)
        t->m_texts[i] = LocalisationId(7000u + u32(Bor_TutorialComponent_Template::TextPadTypes[i]));
    return t;
}

void place(Scene& level, const char* name, const char* templatePath, f32 x) {
    Actor* actor = Actor::CreateNewObjectStatic();
    actor->setTemplatePath(Path(templatePath));
    actor->setUserFriendly(String8(name));
    actor->setLocalInitialPos(Vec3d(x, demo::HeroStartY, 0.f));
    level.registerPickable(actor);
}

} // namespace

std::vector<File> files() {
    std::vector<File> out;
    out.push_back({TemplatePath, templateBytes({demoPlayerBox(Vec2d(StartHalfWidth, 1.5f)), tutorial(false)})});
    out.push_back({SprintTemplatePath, templateBytes({demoPlayerBox(Vec2d(SprintHalfWidth, 1.5f)), tutorial(true)})});
    return out;
}

void placeActors(Scene& level) {
    place(level, StartName, TemplatePath, StartX);
    place(level, SprintName, SprintTemplatePath, SprintX);
}

} // namespace demotutorials
} // namespace ZOK
