#include "tools/demo_data/sections/rides/DemoRides.h"

#include "core/file/Path.h"
#include "core/math/Angle.h"
#include "core/serialize/SerializerTypes.h"
#include "core/string/String8.h"
#include "engine/actors/ActorBind.h"
#include "engine/display/TextureGraphicComponent.h"
#include "engine/frieze/Frise.h"
#include "engine/physics/PhysShapes.h"
#include "engine/scene/Scene.h"
#include "game/ai/Bor_AIBubbleDeathBehavior.h"
#include "game/collectibles/Bor_SceneSettingsComponent.h"
#include "game/demo/DemoLevel.h"
#include "game/demo/DemoPlank.h"
#include "game/doors/Bor_ScaleTunnelComponent.h"
#include "game/manager/Bor_PowerUpManager.h"
#include "game/platforms/Bor_AspiNetworkComponent.h"
#include "game/platforms/Bor_BubbleAiComponent.h"
#include "game/platforms/Bor_BubbleSpawnerComponent.h"
#include "game/platforms/Bor_DrowzoAiComponent.h"
#include "game/platforms/Bor_ElevatorAIComponent.h"
#include "game/platforms/Bor_ElevatorMonsterAIComponent.h"
#include "game/platforms/Bor_ElevatorWheelAIComponent.h"
#include "game/platforms/Bor_NautilusAIComponent.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"
#include "gameplay/triggers/PhantomComponent.h"
#include "tools/demo_data/DemoPlacing.h"
#include "tools/demo_data/DemoRecordBytes.h"
#include "tools/demo_data/DemoTriggers.h"

namespace ZOK {
namespace demorides {

namespace {

using demoplace::actor;
using demorecords::templateBytes;

// A marker quad of the lamp's texture, tinted.
TextureGraphicComponent_Template* marker(const Color& color) {
    TextureGraphicComponent_Template* t = TextureGraphicComponent_Template::CreateNewObjectStatic();
    t->m_texture = Path(demo::LampTexturePath);
    t->m_color = color;
    return t;
}

} // namespace

std::vector<File> pipeFiles() {
    std::vector<File> out;
    // The hero walking under the mouth is caught: half a second up the curve
    // into the mouth, the frieze at 8 units a second, then 1.5 units out of
    // the exit, back at his own depth after half a unit.
    Bor_AspiNetworkComponent_Template* pipe = Bor_AspiNetworkComponent_Template::CreateNewObjectStatic();
    pipe->m_suctionDuration = 0.5f;
    pipe->m_mouthTangent = 0.5f;
    pipe->m_pipeSpeed = 8.f;
    pipe->m_exitSpeed = 4.f;
    pipe->m_exitDistance = 1.5f;
    pipe->m_depthRestoreDistance = 0.5f;
    out.push_back({PipeTemplatePath, templateBytes({demoPlayerBox(Vec2d(0.6f, MouthY)), pipe,
                                                    LinkComponent_Template::CreateNewObjectStatic(),
                                                    marker(Color(0.4f, 0.9f, 1.f, 1.f))})});
    out.push_back({PipeExitTemplatePath, templateBytes({marker(Color(0.4f, 1.f, 0.6f, 1.f))})});
    return out;
}

std::vector<File> rideFiles() {
    std::vector<File> out;
    Bor_ElevatorAIComponent_Template* lift = Bor_ElevatorAIComponent_Template::CreateNewObjectStatic();
    lift->m_topHeight = 8.f;
    out.push_back({LiftTemplatePath, templateBytes({lift, marker(Color(0.8f, 0.7f, 0.5f, 1.f))})});
    out.push_back({WheelTemplatePath, templateBytes({Bor_ElevatorWheelAIComponent_Template::CreateNewObjectStatic()})});
    Bor_ElevatorMonsterAIComponent_Template* monster = Bor_ElevatorMonsterAIComponent_Template::CreateNewObjectStatic();
    out.push_back({MonsterTemplatePath, templateBytes({monster, LinkComponent_Template::CreateNewObjectStatic()})});
    Bor_NautilusAIComponent_Template* shell = Bor_NautilusAIComponent_Template::CreateNewObjectStatic();
    shell->m_turnBackSpeed = Angle(0.5f);
    shell->m_lowerLimit = AngleAmount(-1.f);
    shell->m_upperLimit = AngleAmount(1.f);
    out.push_back({ShellTemplatePath, templateBytes({shell, LinkComponent_Template::CreateNewObjectStatic()})});
    Bor_DrowzoAiComponent_Template* drowzo = Bor_DrowzoAiComponent_Template::CreateNewObjectStatic();
    drowzo->m_bubblePath = Path(BubbleTemplatePath);
    drowzo->m_bubbleInterval = 0.f;
    out.push_back({DrowzoTemplatePath, templateBytes({drowzo})});
    Bor_BubbleSpawnerComponent_Template* spawner = Bor_BubbleSpawnerComponent_Template::CreateNewObjectStatic();
    spawner->m_bubblePath = Path(BubbleTemplatePath);
    out.push_back({SpawnerTemplatePath, templateBytes({spawner})});
    Bor_BubbleAiComponent_Template* bubble = Bor_BubbleAiComponent_Template::CreateNewObjectStatic();
    bubble->m_deathBehavior = new Bor_AIBubbleDeathBehavior_Template();
    out.push_back({BubbleTemplatePath, templateBytes({bubble, marker(Color(0.7f, 0.9f, 1.f, 0.8f))})});
    return out;
}

void placePipe(Scene& level) {
    Frise* frieze = Frise::CreateNewObjectStatic();
    frieze->setUserFriendly(String8(PipeFriezeName));
    frieze->setFriseConfig(Path(demo::GroundFriezeConfigPath));
    frieze->setLocalInitialPos(Vec3d(0.f, 0.f, 0.f));
    for (const Vec2d& p : {Vec2d(MouthX, MouthY), Vec2d(MouthX + 2.f, ExitY), Vec2d(ExitX, ExitY)})
        frieze->getPointsList().addPoint(p);
    level.registerPickable(frieze);
    // The pipe links its frieze and its exit.
    LinkComponent* links = LinkComponent::CreateNewObjectStatic();
    links->getChildren().push_back(ChildEntry(ObjectPath(PipeFriezeName)));
    links->getChildren().push_back(ChildEntry(ObjectPath(PipeExitName)));
    actor(level, PipeName, PipeTemplatePath, Vec2d(MouthX, MouthY), {links});
    actor(level, PipeExitName, PipeExitTemplatePath, Vec2d(ExitX + 0.5f, ExitY), {});
    for (const char* t : {PipeTemplatePath, PipeExitTemplatePath})
        level.getDependencyPaths().push_back(Path(t));
}

std::vector<File> roadFiles() {
    std::vector<File> out;
    // The Drowzo's plank: its top side, which the hero stands on.
    DemoPlankComponent_Template* plank = DemoPlankComponent_Template::CreateNewObjectStatic();
    plank->m_halfWidth = RoadDrowzoHalfLength;
    plank->m_halfHeight = 0.f;
    plank->m_box = 0;
    // Standing bounces him off at once; one bubble a squash.
    Bor_DrowzoAiComponent_Template* drowzo = Bor_DrowzoAiComponent_Template::CreateNewObjectStatic();
    drowzo->m_bubblePath = Path(RoadBubbleTemplatePath);
    drowzo->m_bubbleInterval = 0.f;
    drowzo->m_bounceStanders = 1;
    drowzo->m_bouncePoint = Vec2d(RoadBounceX, RoadBounceY);
    out.push_back({RoadDrowzoTemplatePath, templateBytes({plank, drowzo, marker(Color(0.6f, 0.4f, 0.8f, 1.f))})});
    // The shell's plank above its centre; it turns by the rider's walk,
    // half a radian at most each way, and back at half a radian a second.
    DemoPlankComponent_Template* deck = DemoPlankComponent_Template::CreateNewObjectStatic();
    deck->m_halfWidth = RoadShellHalfLength;
    deck->m_halfHeight = RoadShellRise;
    deck->m_box = 0;
    Bor_NautilusAIComponent_Template* shell = Bor_NautilusAIComponent_Template::CreateNewObjectStatic();
    shell->m_turnBackSpeed = Angle(0.5f);
    shell->m_lowerLimit = AngleAmount(-0.5f);
    shell->m_upperLimit = AngleAmount(0.5f);
    out.push_back({RoadShellTemplatePath, templateBytes({deck, shell, marker(Color(0.9f, 0.6f, 0.3f, 1.f))})});
    // The lift climbs 8 at most; the wheel takes punches through its
    // phantom.
    Bor_ElevatorAIComponent_Template* lift = Bor_ElevatorAIComponent_Template::CreateNewObjectStatic();
    lift->m_topHeight = 8.f;
    out.push_back({RoadLiftTemplatePath, templateBytes({lift, marker(Color(0.8f, 0.7f, 0.5f, 1.f))})});
    PhantomComponent_Template* phantom = PhantomComponent_Template::CreateNewObjectStatic();
    phantom->setShape(new PhysShapeBox(Vec2d(0.3f, 0.5f)));
    phantom->m_collisionFilter = 4; // an actor's phantom
    out.push_back(
        {RoadWheelTemplatePath, templateBytes({phantom, Bor_ElevatorWheelAIComponent_Template::CreateNewObjectStatic(),
                                               marker(Color(0.9f, 0.9f, 0.4f, 1.f))})});
    // The bubble grows in two seconds to its full size; let go, its mover
    // carries it up under the death behaviour's float.
    StickToPolylinePhysComponent_Template* legs = StickToPolylinePhysComponent_Template::CreateNewObjectStatic();
    legs->m_radius = 0.5f;
    Bor_BubbleAiComponent_Template* bubble = Bor_BubbleAiComponent_Template::CreateNewObjectStatic();
    bubble->m_growthRate = 0.5f;
    // Let go inside the Drowzo's plank: a squash there would burst it at once.
    Bor_AIBubbleDeathBehavior_Template* floating = new Bor_AIBubbleDeathBehavior_Template();
    floating->m_squashFactor = 0.f;
    bubble->m_deathBehavior = floating;
    out.push_back({RoadBubbleTemplatePath, templateBytes({legs, bubble, marker(Color(0.7f, 0.9f, 1.f, 0.8f))})});
    // The monster climbs 3 % of the distance an update, hits within a unit
    // and waits a second after each hit.
    Bor_ElevatorMonsterAIComponent_Template* monster = Bor_ElevatorMonsterAIComponent_Template::CreateNewObjectStatic();
    monster->m_climbFactor = 0.03f;
    monster->m_hitDistance = 1.f;
    monster->m_pauseTime = 1.f;
    out.push_back({RoadMonsterTemplatePath, templateBytes({monster, LinkComponent_Template::CreateNewObjectStatic(),
                                                           marker(Color(0.9f, 0.2f, 0.2f, 1.f))})});
    // The tunnel as tall as the hero, down to half his size at its far end.
    Bor_ScaleTunnelComponent_Template* tunnel = Bor_ScaleTunnelComponent_Template::CreateNewObjectStatic();
    tunnel->m_box.setExtent(Vec2d(RoadTunnelHalfLength, 1.f));
    tunnel->m_scale = RoadShrunkScale;
    out.push_back({RoadTunnelTemplatePath, templateBytes({tunnel, marker(Color(0.5f, 0.8f, 0.5f, 0.5f))})});
    // The spawner makes a bubble at its place each time its box is entered.
    Bor_BubbleSpawnerComponent_Template* spawner = Bor_BubbleSpawnerComponent_Template::CreateNewObjectStatic();
    spawner->m_bubblePath = Path(RoadRideBubbleTemplatePath);
    out.push_back({RoadSpawnerTemplatePath, templateBytes({spawner, marker(Color(0.3f, 0.5f, 0.9f, 1.f))})});
    out.push_back({RoadSpawnerBoxTemplatePath, templateBytes({demoPlayerBox(Vec2d(0.3f, 1.f)), demoChildTrigger(),
                                                              LinkComponent_Template::CreateNewObjectStatic()})});
    // Its bubble grows like the Drowzo's; let go on the ground, it floats
    // up with its rider standing a little over its top, nothing to squash
    // it there.
    StickToPolylinePhysComponent_Template* body = StickToPolylinePhysComponent_Template::CreateNewObjectStatic();
    body->m_radius = 0.5f;
    Bor_BubbleAiComponent_Template* rideBubble = Bor_BubbleAiComponent_Template::CreateNewObjectStatic();
    rideBubble->m_growthRate = 0.5f;
    Bor_AIBubbleDeathBehavior_Template* carrying = new Bor_AIBubbleDeathBehavior_Template();
    carrying->m_squashFactor = 0.f;
    carrying->m_riderDistance = 0.f;
    rideBubble->m_deathBehavior = carrying;
    out.push_back(
        {RoadRideBubbleTemplatePath, templateBytes({body, rideBubble, marker(Color(0.7f, 0.9f, 1.f, 0.8f))})});
    Bor_SceneSettingsComponent_Template* settings = Bor_SceneSettingsComponent_Template::CreateNewObjectStatic();
    settings->m_playerLimit = 4;
    settings->m_enemiesCrushable = 1;
    for (u32 i = 0; i < Bor_SceneSettingsComponent_Template::PowerUpCount; ++i)
        if (Bor_SceneSettingsComponent_Template::PowerUpIds[i] == Bor_PowerUpManager::ScaleDoor)
            settings->m_powerUps[i] = 1;
    out.push_back({RoadSettingsTemplatePath, templateBytes({settings})});
    return out;
}

void placeRoad(Scene& level) {
    actor(level, RoadSettingsName, RoadSettingsTemplatePath, Vec2d(RoadDrowzoX, 2.f), {});
    Actor* drowzo = actor(level, RoadDrowzoName, RoadDrowzoTemplatePath, Vec2d(RoadDrowzoX, RoadDrowzoY), {});
    drowzo->setLocalInitialScale(Vec2d(2.f * RoadDrowzoHalfLength, 0.3f));
    Actor* shell = actor(level, RoadShellName, RoadShellTemplatePath, Vec2d(RoadShellX, RoadShellY), {});
    shell->setLocalInitialScale(Vec2d(2.f * RoadShellHalfLength, 2.f * RoadShellRise));
    actor(level, RoadLiftName, RoadLiftTemplatePath, Vec2d(RoadLiftX, RoadLiftY), {});
    Actor* wheel =
        actor(level, RoadWheelName, RoadWheelTemplatePath, Vec2d(RoadLiftX + RoadWheelOffsetX, RoadLiftY), {});
    wheel->setLocalInitialScale(Vec2d(0.6f, 0.6f));
    ActorBind* bind = ActorBind::CreateNewObjectStatic();
    bind->setParentPath(ObjectPath(RoadLiftName));
    bind->m_type = ActorBind::Root;
    bind->m_initialPosOffset = Vec3d(RoadWheelOffsetX, 0.f, 0.f);
    bind->m_posOffset = bind->m_initialPosOffset;
    wheel->setParentBind(bind);
    LinkComponent* toLift = LinkComponent::CreateNewObjectStatic();
    toLift->getChildren().push_back(ChildEntry(ObjectPath(RoadLiftName)));
    // Drawn in front of the ledge it climbs through.
    actor(level, RoadMonsterName, RoadMonsterTemplatePath, Vec2d(RoadLiftX, RoadMonsterY), {toLift})
        ->setLocalInitialPos(Vec3d(RoadLiftX, RoadMonsterY, 0.02f));
    actor(level, RoadTunnelName, RoadTunnelTemplatePath, Vec2d(RoadTunnelX, RoadTunnelY), {});
    LinkComponent* toSpawner = LinkComponent::CreateNewObjectStatic();
    toSpawner->getChildren().push_back(ChildEntry(ObjectPath(RoadSpawnerName)));
    actor(level, RoadSpawnerBoxName, RoadSpawnerBoxTemplatePath, Vec2d(RoadSpawnerBoxX, RoadTunnelY), {toSpawner});
    // Three seconds of floating, straight up.
    Bor_BubbleSpawnerComponent* spawner = Bor_BubbleSpawnerComponent::CreateNewObjectStatic();
    spawner->m_lifetime = 3.f;
    spawner->m_floatForce = 0.f;
    actor(level, RoadSpawnerName, RoadSpawnerTemplatePath, Vec2d(RoadSpawnerX, RoadSpawnerY), {spawner})
        ->setLocalInitialScale(Vec2d(0.3f, 0.3f));
    for (const char* t :
         {RoadDrowzoTemplatePath, RoadBubbleTemplatePath, RoadShellTemplatePath, RoadLiftTemplatePath,
          RoadWheelTemplatePath, RoadMonsterTemplatePath, RoadTunnelTemplatePath, RoadSpawnerTemplatePath,
          RoadSpawnerBoxTemplatePath, RoadRideBubbleTemplatePath, RoadSettingsTemplatePath})
        level.getDependencyPaths().push_back(Path(t));
}

} // namespace demorides
} // namespace ZOK
