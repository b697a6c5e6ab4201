#include "tools/demo_data/DemoPlatformsData.h"

#include "core/file/Path.h"
#include "engine/display/TextureGraphicComponent.h"
#include "engine/scene/Scene.h"
#include "game/demo/DemoGlets.h"
#include "game/demo/DemoLevel.h"
#include "game/demo/DemoPlank.h"
#include "game/demo/DemoPlatforms.h"
#include "game/platforms/Bor_BasculePlatformComponent.h"
#include "game/platforms/Bor_PushedAIComponent.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"
#include "tools/demo_data/DemoPlacing.h"
#include "tools/demo_data/DemoRecordBytes.h"

namespace ZOK {
namespace demoplatforms {

namespace {

using demorecords::templateBytes;

DemoPlankComponent_Template* collision(f32 halfWidth, f32 halfHeight, i32 box) {
    DemoPlankComponent_Template* t = DemoPlankComponent_Template::CreateNewObjectStatic();
    t->m_halfWidth = halfWidth;
    t->m_halfHeight = halfHeight;
    t->m_box = box;
    return t;
}

TextureGraphicComponent_Template* look(const char* texture, const Color& color) {
    TextureGraphicComponent_Template* t = TextureGraphicComponent_Template::CreateNewObjectStatic();
    t->m_texture = Path(texture);
    t->m_color = color;
    return t;
}

} // namespace

std::vector<File> files() {
    std::vector<File> out;
    Bor_BasculePlatformComponent_Template* seesaw = Bor_BasculePlatformComponent_Template::CreateNewObjectStatic();
    seesaw->m_maxTilt = Angle(demo::SeesawMaxTilt);
    // A light plank: more tilt per unit of load and a quicker spring than
    // the defaults, so that one hero's weight shows within a second.
    seesaw->m_tiltFactor = 0.15f;
    seesaw->m_stiffness = 12.f;
    seesaw->m_damping = 5.f;
    out.push_back(
        {demo::SeesawTemplatePath, templateBytes({collision(demo::SeesawHalfLength, 0.f, 0), seesaw,
                                                  look(demo::GroundTexturePath, Color(0.7f, 0.5f, 0.3f, 1.f))})});
    // The crate slides on a fiftieth of the ground's friction.
    StickToPolylinePhysComponent_Template* legs = StickToPolylinePhysComponent_Template::CreateNewObjectStatic();
    legs->m_radius = 0.5f;
    legs->m_frictionFactor *= 0.02f;
    Bor_PushedAIComponent_Template* crate = Bor_PushedAIComponent_Template::CreateNewObjectStatic();
    crate->m_maxSpeed = demo::CrateMaxSpeed;
    out.push_back(
        {demo::CrateTemplatePath, templateBytes({legs, crate, collision(0.5f, 0.5f, 1),
                                                 look(demo::GroundTexturePath, Color(0.6f, 0.4f, 0.2f, 1.f))})});
    return out;
}

void placeActors(Scene& level) {
    Actor* seesaw =
        demoplace::actor(level, demo::SeesawName, demo::SeesawTemplatePath, Vec2d(demo::SeesawX, demo::SeesawY));
    // Its plank drawn a little in front of the ground, as the Glets are (at
    // the friezes' own depth the draw order would follow addresses); its
    // collision stays on the ground's plane.
    seesaw->setLocalInitialPos(Vec3d(demo::SeesawX, demo::SeesawY, demo::GletZ));
    seesaw->setLocalInitialScale(Vec2d(2.f * demo::SeesawHalfLength, 0.2f));
    demoplace::actor(level, demo::CrateName, demo::CrateTemplatePath, Vec2d(demo::CrateX, demo::CrateY));
    for (const char* t : {demo::SeesawTemplatePath, demo::CrateTemplatePath})
        level.getDependencyPaths().push_back(Path(t));
}

} // namespace demoplatforms
} // namespace ZOK
