#include "tools/demo_data/sections/switches/DemoSwitches.h"

#include "core/file/Path.h"
#include "core/math/Angle.h"
#include "engine/display/TextureGraphicComponent.h"
#include "engine/events/FriezeEvents.h"
#include "engine/scene/Scene.h"
#include "game/demo/DemoGlets.h"
#include "game/demo/DemoLevel.h"
#include "game/demo/DemoPlank.h"
#include "game/demo/DemoSwitches.h"
#include "game/hazards/Bor_ConditionalTriggerComponent.h"
#include "game/hazards/Bor_ForceFieldComponent.h"
#include "game/hazards/Bor_PushButtonComponent.h"
#include "game/hazards/Bor_SpawnerComponent.h"
#include "gameplay/links/LinkComponent.h"
#include "tools/demo_data/DemoCreatureData.h"
#include "tools/demo_data/DemoPlacing.h"
#include "tools/demo_data/DemoRecordBytes.h"

namespace ZOK {
namespace demoswitches {

namespace {

using demoplace::actor;
using demorecords::templateBytes;

TextureGraphicComponent_Template* look(const char* texture, const Color& color) {
    TextureGraphicComponent_Template* t = TextureGraphicComponent_Template::CreateNewObjectStatic();
    t->m_texture = Path(texture);
    t->m_color = color;
    return t;
}

DemoPlankComponent_Template* collision(f32 halfWidth, f32 halfHeight, i32 box, i32 solidWhen) {
    DemoPlankComponent_Template* t = DemoPlankComponent_Template::CreateNewObjectStatic();
    t->m_halfWidth = halfWidth;
    t->m_halfHeight = halfHeight;
    t->m_box = box;
    t->m_solidWhen = solidWhen;
    return t;
}

// A link to `child`, with one tag when `tag` is given (its value empty).
LinkComponent* linkTo(const char* child, const char* tag = nullptr) {
    LinkComponent* link = LinkComponent::CreateNewObjectStatic();
    link->getChildren().push_back(ChildEntry(ObjectPath(child)));
    if (tag)
        link->getChildren().back().addTag(StringID(tag), String8(""));
    return link;
}

LinkComponent* linkTo(const char* child, u32 tag) {
    LinkComponent* link = LinkComponent::CreateNewObjectStatic();
    link->getChildren().push_back(ChildEntry(ObjectPath(child)));
    link->getChildren().back().addTag(StringID(tag), String8(""));
    return link;
}

// The plate: down in 0.25 s when stood on, held 0.5 s after the hero
// leaves it, its trigger sent to the spawner.
Bor_PushButtonComponent_Template* plate() {
    Bor_PushButtonComponent_Template* t = Bor_PushButtonComponent_Template::CreateNewObjectStatic();
    t->m_pressDuration = 0.25f;
    t->m_holdDuration = 0.5f;
    t->m_pressOnStand = 1;
    t->m_pressOnHit = 0;
    return t;
}

// Three creatures, 0.2 s apart, thrown up with a little spread so that
// they land together under the spawner.
Bor_SpawnerComponent_Template* spawner() {
    Bor_SpawnerComponent_Template* t = Bor_SpawnerComponent_Template::CreateNewObjectStatic();
    t->m_spawneePath = Path(demo::SwitchCreatureTemplatePath);
    t->m_spawnCount = demo::SwitchSpawnCount;
    t->m_spawnRate = demo::SwitchSpawnRate;
    t->m_launchForce = 200.f;
    t->m_launchForceVariation = 20.f;
    t->m_launchAngle = Angle(1.5707964f);
    t->m_launchAngleVariation = Angle(0.1f);
    return t;
}

// The field: its tether to the spawner while the wave lives, waving.
Bor_ForceFieldComponent_Template* field() {
    Bor_ForceFieldComponent_Template* t = Bor_ForceFieldComponent_Template::CreateNewObjectStatic();
    t->m_fieldRadius = 0.2f; // times its 3 of height: pushing within 1.2
    t->m_tetherTexture = Path(demo::LampTexturePath);
    t->m_tetherWidthStart = 0.5f;
    t->m_tetherWidthMiddle = 0.3f;
    t->m_tetherWidthEnd = 0.15f;
    t->m_textureTileLength = 1.f;
    t->m_textureScrollPerFrame = 0.02f;
    t->m_tetherSegmentLength = 0.1f;
    t->m_wavePeriod1 = 1.f;
    t->m_wavePeriod2 = 0.7f;
    return t;
}

// The conditional trigger: no detector; once the spawner's wave is dead
// it sends the gate the event that turns its collision off.
Bor_ConditionalTriggerComponent_Template* condition() {
    Bor_ConditionalTriggerComponent_Template* t = Bor_ConditionalTriggerComponent_Template::CreateNewObjectStatic();
    t->m_useDetector = 0;
    t->m_sendToSelf = 0;
    t->m_sendToChildren = 1;
    EventDisableCollision* open = EventDisableCollision::CreateNewObjectStatic();
    open->setDisable(1);
    t->setOnEnterEvent(open);
    return t;
}

// A wall 3 high: solid until its collision is disabled.
DemoPlankComponent_Template* wall() {
    return collision(demo::SwitchWallHalfWidth, demo::SwitchWallHalfHeight, 1,
                     DemoPlankComponent_Template::SolidUntilDisabled);
}

} // namespace

std::vector<File> files() {
    std::vector<File> out;
    out.push_back(
        {demo::SwitchButtonTemplatePath,
         templateBytes({collision(demo::SwitchButtonHalfLength, 0.f, 0, DemoPlankComponent_Template::SolidAlways),
                        plate(), LinkComponent_Template::CreateNewObjectStatic(),
                        look(demo::GroundTexturePath, Color(1.f, 0.3f, 0.3f, 1.f))})});
    out.push_back(
        {demo::SwitchSpawnerTemplatePath, templateBytes({spawner(), LinkComponent_Template::CreateNewObjectStatic(),
                                                         look(demo::LampTexturePath, Color(1.f, 1.f, 0.2f, 1.f))})});
    // The creature of the demo's punches, one punch (40) killing it.
    out.push_back({demo::SwitchCreatureTemplatePath, tools::creatureTargetTemplateBytes(40)});
    // The field's wall a pink post, ahead of the field's own drawing: the
    // plank fades the actor's first look once the wall is gone.
    out.push_back(
        {demo::SwitchFieldTemplatePath, templateBytes({wall(), look(demo::LampTexturePath, Color(1.f, 0.3f, 1.f, 1.f)),
                                                       field(), LinkComponent_Template::CreateNewObjectStatic()})});
    out.push_back({demo::SwitchConditionTemplatePath,
                   templateBytes({condition(), LinkComponent_Template::CreateNewObjectStatic()})});
    out.push_back({demo::SwitchGateTemplatePath,
                   templateBytes({wall(), look(demo::LampTexturePath, Color(0.2f, 1.f, 0.2f, 1.f))})});
    return out;
}

void placeActors(Scene& level) {
    // The plate on its plank's height, drawn in front of the ground.
    Actor* button = actor(level, demo::SwitchButtonName, demo::SwitchButtonTemplatePath,
                          Vec2d(demo::SwitchButtonX, demo::SwitchButtonY), {linkTo(demo::SwitchSpawnerName)});
    button->setLocalInitialPos(Vec3d(demo::SwitchButtonX, demo::SwitchButtonY, demo::GletZ));
    button->setLocalInitialScale(Vec2d(2.f * demo::SwitchButtonHalfLength, 0.2f));
    actor(level, demo::SwitchSpawnerName, demo::SwitchSpawnerTemplatePath,
          Vec2d(demo::SwitchSpawnerX, demo::SwitchSpawnerY),
          {linkTo(demo::SwitchConditionName, Bor_ConditionalTriggerComponent::DeadTag)})
        ->setLocalInitialScale(Vec2d(0.4f, 0.4f));
    actor(level, demo::SwitchFieldName, demo::SwitchFieldTemplatePath, Vec2d(demo::SwitchFieldX, demo::SwitchWallY),
          {linkTo(demo::SwitchSpawnerName, "Lock")})
        ->setLocalInitialScale(Vec2d(2.f * demo::SwitchWallHalfWidth, 2.f * demo::SwitchWallHalfHeight));
    actor(level, demo::SwitchConditionName, demo::SwitchConditionTemplatePath,
          Vec2d(demo::SwitchFieldX, demo::SwitchWallY + 2.f), {linkTo(demo::SwitchGateName)});
    actor(level, demo::SwitchGateName, demo::SwitchGateTemplatePath, Vec2d(demo::SwitchGateX, demo::SwitchWallY))
        ->setLocalInitialScale(Vec2d(2.f * demo::SwitchWallHalfWidth, 2.f * demo::SwitchWallHalfHeight));
    for (const char* t :
         {demo::SwitchButtonTemplatePath, demo::SwitchSpawnerTemplatePath, demo::SwitchCreatureTemplatePath,
          demo::SwitchFieldTemplatePath, demo::SwitchConditionTemplatePath, demo::SwitchGateTemplatePath})
        level.getDependencyPaths().push_back(Path(t));
}

} // namespace demoswitches
} // namespace ZOK
