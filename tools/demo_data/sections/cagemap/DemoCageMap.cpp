/*
 * Builds the data and the actors of a two-cage scene. The template half turns component templates
 * into bytes paired with their paths; the placing half creates actors that name those same paths,
 * so the two meet only through the header's constants. The groups exist only as tagged links on
 * the ambiance actor, which is placed last, once its link list is full.
 */
#include "tools/demo_data/sections/cagemap/DemoCageMap.h"

#include <cstdio>

#include "engine/actors/Actor.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/display/TextureGraphicComponent.h"
#include "engine/scene/Scene.h"
#include "game/collectibles/Bor_CageAIComponent.h"
#include "game/collectibles/Bor_CageMapAmbianceComponent.h"
#include "game/demo/DemoCage.h"
#include "game/demo/DemoLevel.h"
#include "gameplay/anim/RenderSimpleAnimComponent.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/platforms/PolylineComponent.h"
#include "tools/demo_data/DemoRecordBytes.h"

namespace ZOK {
namespace democagemap {

namespace {

using demorecords::templateBytes;

// Path, name, position and components are all set before the scene gets the actor. The component
// list may be empty, as for the decor.
Actor* place(Scene& level, const char* name, const char* templatePath, const Vec3d& at,
             std::initializer_list<ActorComponent*> components) {
    Actor* actor = Actor::CreateNewObjectStatic();
    actor->setTemplatePath(Path(templatePath));
    actor->setUserFriendly(String8(name));
    actor->setLocalInitialPos(at);
    for (ActorComponent* c : components)
        actor->addComponent(c);
    level.registerPickable(actor);
    return actor;
}

// A child entry of the ambiance's links, with its group's tag.
ChildEntry tagged(const char* name, const StringID& tag) {
    ChildEntry e{ObjectPath(name)};
    e.addTag(tag, String8());
    return e;
}

} // namespace

std::vector<File> files() {
    std::vector<File> out;
    Bor_CageMapAmbianceComponent_Template* ambiance = Bor_CageMapAmbianceComponent_Template::CreateNewObjectStatic();
    ambiance->m_firstColor = FirstColor;
    ambiance->m_secondColor = SecondColor;
    ambiance->m_thirdColor = ThirdColor;
    // Wide enough to be drawn while either cage is on the screen.
    ambiance->m_extent = AABB(Vec2d(-12.f, -4.f), Vec2d(12.f, 6.f));
    out.push_back({AmbianceTemplatePath, templateBytes({LinkComponent_Template::CreateNewObjectStatic(), ambiance})});
    TextureGraphicComponent_Template* quad = TextureGraphicComponent_Template::CreateNewObjectStatic();
    quad->m_texture = Path(demo::LampTexturePath);
    // One template serves both decor groups: shown and hidden quads differ only in the tag of the
    // ambiance's link to them.
    out.push_back({DecorTemplatePath, templateBytes({quad})});
    return out;
}

// The second cage's template is not listed or written here; it belongs to the first cage's
// section, which this one relies on.
std::vector<const char*> dependencyPaths() { return {AmbianceTemplatePath, DecorTemplatePath}; }

// Only the second cage takes cageZ, and the decor's height is fixed, so a change of cageY moves
// the second cage and the ambiance but not the quads. With cageX = 10 the second cage stands at
// 13.5, the ambiance at 11.75, the shown quads at 8 and 15.5, the hidden ones at 10.75 and 12.75.
void placeActors(Scene& level, f32 cageX, f32 cageY, f32 cageZ) {
    // The second cage: the first's template, index 1, no Brizzles.
    Bor_CageAIComponent* mind = Bor_CageAIComponent::CreateNewObjectStatic();
    mind->setCageIndex(1);
    place(level, SecondCageName, demo::CageTemplatePath, Vec3d(cageX + SecondCageOffset, cageY, cageZ),
          {AnimLightComponent::CreateNewObjectStatic(), RenderSimpleAnimComponent::CreateNewObjectStatic(),
           PolylineComponent::CreateNewObjectStatic(), LinkComponent::CreateNewObjectStatic(), mind});
    LinkComponent* links = LinkComponent::CreateNewObjectStatic();
    char name[32];
    for (u32 i = 0; i < DecorCount; ++i) {
        // Counted from one: i = 0 gives "decor_shown_01". The link below uses the same text as the
        // actor's name, and the two must stay equal.
        std::snprintf(name, sizeof(name), "decor_shown_%02u", i + 1);
        place(level, name, DecorTemplatePath, Vec3d(cageX + ShownOffsets[i], DecorY, 0.f), {});
        links->getChildren().push_back(tagged(name, Bor_CageMapAmbianceComponent::VanishingTag));
        std::snprintf(name, sizeof(name), "decor_hidden_%02u", i + 1);
        place(level, name, DecorTemplatePath, Vec3d(cageX + HiddenOffsets[i], DecorY, 0.f), {});
        links->getChildren().push_back(tagged(name, Bor_CageMapAmbianceComponent::AppearingTag));
    }
    // The first cage is linked by name alone and is not placed here, so it must stand in the level
    // under this name.
    links->getChildren().push_back(tagged(demo::CageName, Bor_CageMapAmbianceComponent::FirstCagesTag));
    links->getChildren().push_back(tagged(SecondCageName, Bor_CageMapAmbianceComponent::SecondCagesTag));
    place(level, AmbianceName, AmbianceTemplatePath, Vec3d(cageX + AmbianceOffset, cageY, 0.f), {links});
}

} // namespace democagemap
} // namespace ZOK
