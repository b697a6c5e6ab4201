#include "tools/demo_data/DemoPlatformsData.h"

#include "core/file/Path.h"
#include "engine/display/TextureGraphicComponent.h"
#include "engine/events/ActorEvents.h"
#include "engine/scene/Scene.h"
#include "game/demo/DemoGlets.h"
#include "game/demo/DemoLevel.h"
#include "game/demo/DemoPlank.h"
#include "game/demo/DemoPlatforms.h"
#include "game/platforms/Bor_BasculePlatformComponent.h"
#include "game/platforms/Bor_PlatformAIComponent.h"
#include "game/platforms/Bor_PlatformChainAIComponent.h"
#include "game/platforms/Bor_PushedAIComponent.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"
#include "tools/demo_data/DemoPlacing.h"
#include "tools/demo_data/DemoRecordBytes.h"
#include "tools/demo_data/DemoTriggers.h"

namespace ZOK {
namespace demoplatforms {

namespace {

using demorecords::templateBytes;

DemoPlankComponent_Template* collision(f32 halfWidth, f32 halfHeight, i32 box,
                                       i32 solidWhen = DemoPlankComponent_Template::SolidAlways) {
    DemoPlankComponent_Template* t = DemoPlankComponent_Template::CreateNewObjectStatic();
    t->m_halfWidth = halfWidth;
    t->m_halfHeight = halfHeight;
    t->m_box = box;
    t->m_solidWhen = solidWhen;
    return t;
}

TextureGraphicComponent_Template* look(const char* texture, const Color& color) {
    TextureGraphicComponent_Template* t = TextureGraphicComponent_Template::CreateNewObjectStatic();
    t->m_texture = Path(texture);
    t->m_color = color;
    return t;
}

// The switch's two events, told apart by their ids.
constexpr const char* SwitchPressed = "switch_pressed";
constexpr const char* SwitchReleased = "switch_released";

EventGeneric* switchEvent(const char* id) {
    EventGeneric* e = EventGeneric::CreateNewObjectStatic();
    e->m_id = StringID(id);
    return e;
}

// The state platform: stepping on the switch raises its activation
// counter, stepping off its open counter. Without transition animations
// each state follows the one before at the next update; solid while open.
// WAITS: the state platform's transition and idle animations.
Bor_PlatformAIComponent_Template* statePlatform() {
    Bor_PlatformAIComponent_Template* t = Bor_PlatformAIComponent_Template::CreateNewObjectStatic();
    t->setEvent(Bor_PlatformAIComponent_Template::Event_Activate, switchEvent(SwitchPressed));
    t->setEvent(Bor_PlatformAIComponent_Template::Event_Open, switchEvent(SwitchReleased));
    return t;
}

// Sends its linked children (the state platform) the pressed event as a
// player walks in and the released one as he walks out.
TriggerComponent_Template* platformSwitch() {
    TriggerComponent_Template* t = TriggerComponent_Template::CreateNewObjectStatic();
    t->m_sendToSelf = 0;
    t->m_sendToChildren = 1;
    t->setOnEnterEvent(switchEvent(SwitchPressed));
    t->setOnExitEvent(switchEvent(SwitchReleased));
    return t;
}

// A chain platform: a player landing on it makes its children appear and
// its parents (one link back) disappear; the first one, never having
// appeared, stays. Solid always (the first) or once it has appeared.
// WAITS: the chain's appear and disappear tween sets (the stand-in plank
// fades it in and out).
std::vector<u8> chainBytes(i32 solidWhen, const Color& color) {
    Bor_PlatformChainAIComponent_Template* chain = Bor_PlatformChainAIComponent_Template::CreateNewObjectStatic();
    chain->m_disappearDepth = 1;
    return templateBytes({collision(demo::PlatformHalfLength, 0.f, 0, solidWhen), chain,
                          LinkComponent_Template::CreateNewObjectStatic(), look(demo::LampTexturePath, color)});
}

// A plank actor of the platforms' height and length, drawn in front of the
// ground as the seesaw is.
Actor* plank(Scene& level, const char* name, const char* path, f32 x, LinkComponent* link = nullptr) {
    Actor* a = link ? demoplace::actor(level, name, path, Vec2d(x, demo::PlatformY), {link})
                    : demoplace::actor(level, name, path, Vec2d(x, demo::PlatformY));
    a->setLocalInitialPos(Vec3d(x, demo::PlatformY, demo::GletZ));
    a->setLocalInitialScale(Vec2d(2.f * demo::PlatformHalfLength, 0.4f));
    return a;
}

LinkComponent* linkTo(const char* child) {
    LinkComponent* link = LinkComponent::CreateNewObjectStatic();
    link->getChildren().push_back(ChildEntry(ObjectPath(child)));
    return link;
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
    out.push_back(
        {demo::StatePlatformTemplatePath,
         templateBytes({collision(demo::PlatformHalfLength, 0.f, 0, DemoPlankComponent_Template::SolidWhenOpen),
                        statePlatform(), look(demo::LampTexturePath, Color(0.3f, 0.6f, 1.f, 1.f))})});
    out.push_back({demo::PlatformSwitchTemplatePath,
                   // Its box scales with the actor (0.6 by 0.1): as wide as
                   // the red square and 4 high, so that a hero jumping over
                   // it passes through it too.
                   templateBytes({demoPlayerBox(Vec2d(0.5f, 20.f)), platformSwitch(),
                                  LinkComponent_Template::CreateNewObjectStatic(),
                                  look(demo::LampTexturePath, Color(1.f, 0.2f, 0.2f, 1.f))})});
    out.push_back({demo::ChainRootTemplatePath,
                   chainBytes(DemoPlankComponent_Template::SolidAlways, Color(0.4f, 1.f, 0.4f, 1.f))});
    out.push_back({demo::ChainPlatformTemplatePath,
                   chainBytes(DemoPlankComponent_Template::SolidWhenAppeared, Color(0.4f, 1.f, 0.4f, 1.f))});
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
    // The switch a small red square on the ground's top, the state
    // platform past it.
    Actor* button = demoplace::actor(level, demo::PlatformSwitchName, demo::PlatformSwitchTemplatePath,
                                     Vec2d(demo::PlatformSwitchX, -0.7f), {linkTo(demo::StatePlatformName)});
    button->setLocalInitialScale(Vec2d(0.6f, 0.1f));
    plank(level, demo::StatePlatformName, demo::StatePlatformTemplatePath, demo::StatePlatformX);
    // The chain end to end, each linked to the next.
    for (u32 i = 0; i < 3; ++i)
        plank(level, demo::ChainNames[i], i == 0 ? demo::ChainRootTemplatePath : demo::ChainPlatformTemplatePath,
              demo::ChainX + 2.f * demo::PlatformHalfLength * f32(i),
              i < 2 ? linkTo(demo::ChainNames[i + 1]) : nullptr);
    for (const char* t :
         {demo::SeesawTemplatePath, demo::CrateTemplatePath, demo::StatePlatformTemplatePath,
          demo::PlatformSwitchTemplatePath, demo::ChainRootTemplatePath, demo::ChainPlatformTemplatePath})
        level.getDependencyPaths().push_back(Path(t));
}

} // namespace demoplatforms
} // namespace ZOK
