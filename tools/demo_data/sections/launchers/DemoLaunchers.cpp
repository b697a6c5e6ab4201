#include "tools/demo_data/sections/launchers/DemoLaunchers.h"

#include "core/file/Path.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/display/TextureGraphicComponent.h"
#include "engine/physics/PhysShapes.h"
#include "engine/scene/Scene.h"
#include "game/ai/Bor_AIBasicBulletAction.h"
#include "game/ai/Bor_FixedAIComponent.h"
#include "game/demo/DemoLaunchers.h"
#include "game/demo/DemoLevel.h"
#include "game/hazards/Bor_BrizzleSpawnerComponent.h"
#include "game/hazards/Bor_BrizzleTargetComponent.h"
#include "game/hazards/Bor_BulletLauncherComponent.h"
#include "game/hazards/Bor_SpikyShellTrapComponent.h"
#include "gameplay/ai/AIDestroyAction.h"
#include "gameplay/ai/AIPlayActionsBehavior.h"
#include "gameplay/links/LinkComponent.h"
#include "tools/demo_data/DemoCreatureData.h"
#include "tools/demo_data/DemoHeroAnimation.h"
#include "tools/demo_data/DemoPlacing.h"
#include "tools/demo_data/DemoRecordBytes.h"
#include "tools/demo_data/DemoTriggers.h"
#include "tools/demo_data/DemoWalkerAnimation.h"

namespace ZOK {
namespace demolaunchers {

namespace {

using demoplace::actor;
using demorecords::templateBytes;

// The row: the hero's faction (1), so that the creatures (0) are the ones
// it wakes for and punches.
Bor_SpikyShellTrapComponent_Template* trap() {
    Bor_SpikyShellTrapComponent_Template* t = Bor_SpikyShellTrapComponent_Template::CreateNewObjectStatic();
    t->m_texturePath = Path(demo::LampTexturePath);
    t->m_faction = 1;
    return t;
}

// The launcher's look: the hero's skeleton and bank; closed stands (the
// idle pose, looping), open raises the arm (the jump pose, once: a third
// of a second), close lowers it (the fall pose, once: half a second).
constexpr const char* ClosedAnim = "launcher_closed";
constexpr const char* OpenAnim = "launcher_open";
constexpr const char* CloseAnim = "launcher_close";

SubAnim_Template sub(const char* name, const char* trackPath, bool loop) {
    SubAnim_Template s;
    s.m_name = StringID(name);
    // The track's file in the hero's animation folder.
    s.m_trackPath = Path(std::string(trackPath).substr(std::string(demohero::AnimFolder).size()).c_str());
    s.m_loop = loop ? 1 : 0;
    return s;
}

AnimLightComponent_Template* launcherLook() {
    AnimLightComponent_Template* t = AnimLightComponent_Template::CreateNewObjectStatic();
    t->m_animPath = Path(demohero::AnimFolder);
    t->m_subAnimSet.m_subAnims.push_back(sub(ClosedAnim, demohero::IdleTrackPath, true));
    t->m_subAnimSet.m_subAnims.push_back(sub(OpenAnim, demohero::JumpTrackPath, false));
    t->m_subAnimSet.m_subAnims.push_back(sub(CloseAnim, demohero::FallTrackPath, false));
    t->m_defaultAnim = StringID(ClosedAnim);
    t->m_backZOffset = demowalker::DrawAhead;
    t->m_frontZOffset = demowalker::DrawAhead;
    return t;
}

// Single shot on its timer: each shot opens with the bullet held at the
// arm and lets it go as it closes.
Bor_BulletLauncherComponent_Template* launcher() {
    Bor_BulletLauncherComponent_Template* t = Bor_BulletLauncherComponent_Template::CreateNewObjectStatic();
    t->m_bulletPath = Path(demo::LaunchBulletTemplatePath);
    t->m_spawnBone = StringID("arm");
    t->m_bulletDepthOffset = 0.01f;
    t->m_closedAnim = StringID(ClosedAnim);
    t->m_openAnim = StringID(OpenAnim);
    t->m_closeAnim = StringID(CloseAnim);
    t->m_useTimer = 1;
    return t;
}

// The bullet: a spinning lamp flying 6 units a second the way it is let go
// until the level's geometry stops it, then gone.
std::vector<u8> bulletBytes() {
    TextureGraphicComponent_Template* look = TextureGraphicComponent_Template::CreateNewObjectStatic();
    look->m_texture = Path(demo::LampTexturePath);
    look->m_spinZ = 8.f;
    Bor_AIBasicBulletAction_Template* fly = Bor_AIBasicBulletAction_Template::CreateNewObjectStatic();
    fly->m_bullet.m_velocity = Vec2d(6.f, 0.f);
    fly->m_bullet.m_lifeTime = 3.f;
    // A small circle swept against the geometry; it flies on past the view's
    // edge.
    fly->m_bullet.m_shape = new PhysShapeCircle(0.25f);
    fly->m_bullet.m_destroyOffScreen = 0;
    AIPlayActionsBehavior_Template* life = AIPlayActionsBehavior_Template::CreateNewObjectStatic();
    life->setName(StringID("fly"));
    life->addAction(fly);
    life->addAction(AIDestroyAction_Template::CreateNewObjectStatic());
    Bor_FixedAIComponent_Template* mind = Bor_FixedAIComponent_Template::CreateNewObjectStatic();
    // Faction 1, the hero's: nothing of his to hurt.
    mind->m_faction = 1;
    mind->m_behavior = life;
    return templateBytes({look, mind});
}

// A trigger box the hero walks through, telling its linked children on
// (the first) or off (the second).
std::vector<u8> switchBytes(bool on) {
    TriggerComponent_Template* trigger = demoChildTrigger();
    if (!on) {
        EventTrigger* off = new EventTrigger();
        off->m_activated = 0;
        trigger->setOnEnterEvent(off);
    }
    return templateBytes({demoPlayerBox(Vec2d(0.3f, 1.5f)), trigger, LinkComponent_Template::CreateNewObjectStatic()});
}

// The spawner: its box tells itself of the hero's entry; its Brizzles fly
// at up to 5 units a second.
std::vector<u8> spawnerBytes() {
    Bor_BrizzleSpawnerComponent_Template* t = Bor_BrizzleSpawnerComponent_Template::CreateNewObjectStatic();
    t->m_brizzlePath = Path(demo::LaunchBrizzleTemplatePath);
    return templateBytes(
        {demoPlayerBox(Vec2d(0.3f, 1.5f)), demoSelfTrigger(), LinkComponent_Template::CreateNewObjectStatic(), t});
}

std::vector<u8> brizzleBytes() {
    TextureGraphicComponent_Template* look = TextureGraphicComponent_Template::CreateNewObjectStatic();
    look->m_texture = Path(demo::LampTexturePath);
    // The lamp untinted (a tint only darkens its orange), turning slowly.
    look->m_spinZ = 2.f;
    return templateBytes({look});
}

LinkComponent* linkTo(const char* child) {
    LinkComponent* link = LinkComponent::CreateNewObjectStatic();
    link->getChildren().push_back(ChildEntry(ObjectPath(child)));
    return link;
}

} // namespace

std::vector<File> files() {
    std::vector<File> out;
    out.push_back({demo::LaunchTrapTemplatePath, templateBytes({trap()})});
    out.push_back(
        {demo::LaunchCreatureTemplatePath, tools::creatureTargetTemplateBytes(demo::LaunchCreatureHealth, true)});
    out.push_back({demo::LaunchLauncherTemplatePath, templateBytes({launcherLook(), launcher()})});
    out.push_back({demo::LaunchBulletTemplatePath, bulletBytes()});
    out.push_back({demo::LaunchOnTemplatePath, switchBytes(true)});
    out.push_back({demo::LaunchOffTemplatePath, switchBytes(false)});
    out.push_back({demo::LaunchSpawnerTemplatePath, spawnerBytes()});
    out.push_back({demo::LaunchTargetTemplatePath,
                   templateBytes({Bor_BrizzleTargetComponent_Template::CreateNewObjectStatic()})});
    out.push_back({demo::LaunchBrizzleTemplatePath, brizzleBytes()});
    return out;
}

void placeActors(Scene& level) {
    actor(level, demo::LaunchTrapName, demo::LaunchTrapTemplatePath, Vec2d(demo::LaunchTrapX, demo::LaunchTrapY))
        ->setLocalInitialScale(Vec2d(demo::LaunchTrapScale, demo::LaunchTrapScale));
    actor(level, demo::LaunchCreatureName, demo::LaunchCreatureTemplatePath,
          Vec2d(demo::LaunchCreatureX, demo::LaunchCreatureY), {AnimLightComponent::CreateNewObjectStatic()});
    // Every LaunchTimerInterval seconds from the moment it is switched on.
    Bor_BulletLauncherComponent* launcherInstance = Bor_BulletLauncherComponent::CreateNewObjectStatic();
    TimedSpawnerData& timing = launcherInstance->getTimedSpawnerData();
    timing.m_delay = 0.f;
    timing.m_interval = demo::LaunchTimerInterval;
    timing.m_perBurst = -1;
    timing.m_bursts = -1;
    timing.m_burstDelay = 0.f;
    actor(level, demo::LaunchLauncherName, demo::LaunchLauncherTemplatePath,
          Vec2d(demo::LaunchLauncherX, demo::LaunchLauncherY),
          {AnimLightComponent::CreateNewObjectStatic(), launcherInstance});
    actor(level, demo::LaunchOnName, demo::LaunchOnTemplatePath, Vec2d(demo::LaunchOnX, 0.f),
          {linkTo(demo::LaunchLauncherName)});
    actor(level, demo::LaunchOffName, demo::LaunchOffTemplatePath, Vec2d(demo::LaunchOffX, 0.f),
          {linkTo(demo::LaunchLauncherName)});
    Bor_BrizzleSpawnerComponent* spawnerInstance = Bor_BrizzleSpawnerComponent::CreateNewObjectStatic();
    spawnerInstance->setBrizzlesPerTarget(demo::LaunchBrizzles);
    actor(level, demo::LaunchSpawnerName, demo::LaunchSpawnerTemplatePath, Vec2d(demo::LaunchSpawnerX, 0.f),
          {linkTo(demo::LaunchTargetName), spawnerInstance});
    actor(level, demo::LaunchTargetName, demo::LaunchTargetTemplatePath,
          Vec2d(demo::LaunchTargetX, demo::LaunchTargetY), {Bor_BrizzleTargetComponent::CreateNewObjectStatic()});
    for (const char* t :
         {demo::LaunchTrapTemplatePath, demo::LaunchCreatureTemplatePath, demo::LaunchLauncherTemplatePath,
          demo::LaunchBulletTemplatePath, demo::LaunchOnTemplatePath, demo::LaunchOffTemplatePath,
          demo::LaunchSpawnerTemplatePath, demo::LaunchTargetTemplatePath, demo::LaunchBrizzleTemplatePath})
        level.getDependencyPaths().push_back(Path(t));
}

} // namespace demolaunchers
} // namespace ZOK
