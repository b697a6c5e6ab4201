// The level road's frame line: each field's text from the frame's world, the game manager and
// player 0's hero, the tallies the closing report reads, and the line itself (printFrame).
#include "app/LevelRoad.h"
#include "app/LevelRoadInternal.h"
#include "engine/display/AfterFxHandler.h"

#include "app/DataReport.h"
#include "app/FrameInk.h"
#include "app/FrameLine.h"
#include "app/IntroMovie.h"
#include "app/LevelRoadPlayers.h"
#include "app/LevelRoadScreens.h"
#include "app/demo/DemoBrambleReport.h"
#include "app/demo/DemoBuddyReport.h"
#include "app/demo/DemoCheckpointsReport.h"
#include "app/demo/DemoDisplaysReport.h"
#include "app/demo/DemoFriendsReport.h"
#include "app/demo/DemoHudReport.h"
#include "app/demo/DemoLevelEnd.h"
#include "app/demo/DemoLevelHelpersReport.h"
#include "app/demo/DemoSaveRoad.h"
#include "app/demo/DemoSectionReport.h"
#include "app/demo/DemoSequenceReport.h"
#include "app/demo/DemoTrajectoryReport.h"
#include "app/demo/DemoWorldMapReport.h"
#include "app/demo/doors/DemoDoorsReport.h"
#include "app/demo/water/DemoWaterObjectsReport.h"
#include "engine/boot/CheatManager.h"
#include "engine/ui/UIMenu.h"
#include "engine/ui/UIMenuManager.h"
#include "game/collectibles/Bor_SceneSettingsComponent.h"
#include "game/doors/Bor_SkipLevelComponent.h"
#include "game/screens/Bor_GameScreens.h"
#include "game/screens/GameScreen_Initial.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include <cstdio>
#include <cstring>
#include <sdk/nand/NANDHost.h>
#include <sdk/sc/sc.h>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>

#include <sdk/gx/GXRaster.h>
#include <sdk/host/HostConfig.h>
#include <sdk/vi/VIHost.h>
#include <sdk/wpad/WPADHost.h>

#include "adapters/wii/GFXAdapter_WII.h"
#include "adapters/wii/SystemAdapter_WII.h"
#include "core/Assert.h"
#include "core/TemplateSingleton.h"
#include "core/bundle/BundleFile.h"
#include "core/bundle/BundleManager.h"
#include "core/file/LoadFailureLog.h"
#include "core/file/Path.h"
#include "core/id/IdServer.h"
#include "core/math/AABB.h"
#include "core/string/String8.h"
#include "engine/actors/Actor.h"
#include "engine/adapters/SystemAdapter.h"
#include "engine/animation/AnimMeshScene.h"
#include "engine/boot/BootLoader.h"
#include "engine/boot/FrameDriver.h"
#include "engine/boot/LoadingScreen.h"
#include "engine/boot/Singletons.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraControllerManager.h"
#include "engine/camera/InGameCameraComponent.h"
#include "engine/camera/View.h"
#include "engine/display/AtlasAnimationComponent.h"
#include "engine/display/FxBankComponent.h"
#include "engine/display/GraphicComponent.h"
#include "engine/display/ParticleGeneratorComponent.h"
#include "engine/display/TextureGraphicComponent.h"
#include "engine/events/IEventListener.h"
#include "engine/frieze/DataFluid.h"
#include "engine/frieze/Frise.h"
#include "engine/frieze/FriseConfig.h"
#include "engine/managers/SceneManager.h"
#include "engine/managers/WorldManager.h"
#include "engine/physics/PhysWorld.h"
#include "engine/physics/PolyLine.h"
#include "engine/resources/Resource.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/LoadInfo.h"
#include "engine/scene/Scene.h"
#include "engine/sound/MetronomeManager.h"
#include "engine/ui/TRCManagerAdapter.h"
#include "engine/world/World.h"
#include "game/demo/DemoAI.h"
#include "game/demo/DemoAfterFx.h"
#include "game/demo/DemoAttackers.h"
#include "game/demo/DemoBubbles.h"
#include "game/demo/DemoCage.h"
#include "game/demo/DemoComponents.h"
#include "game/demo/DemoCreature.h"
#include "game/demo/DemoFadeQuad.h"
#include "game/demo/DemoGlets.h"
#include "game/demo/DemoGround.h"
#include "game/demo/DemoLaunchers.h"
#include "game/demo/DemoLevel.h"
#include "game/demo/DemoMusic.h"
#include "game/demo/DemoOverlays.h"
#include "game/demo/DemoPlatforms.h"
#include "game/demo/DemoScoreDisplay.h"
#include "game/demo/DemoSounds.h"
#include "game/demo/DemoStones.h"
#include "game/demo/DemoSwitches.h"
#include "game/demo/DemoTexture.h"
#include "game/demo/DemoWalker.h"
#include "game/demo/DemoZoneCounter.h"
#include "game/manager/Bor_AIRescueManager.h"
#include "game/manager/Bor_CameraControllerManager.h"
#include "game/manager/Bor_FightManager.h"
#include "game/manager/Bor_GameIds.h"
#include "game/manager/Bor_GameManager.h"
#include "game/manager/Bor_PauseActorComponent.h"
#include "game/manager/Bor_Player.h"
#include "game/manager/Bor_TRCHelper.h"
#include "game/platforms/Bor_SwingComponent.h"
#include "game/player/Bor_PlayerControllerComponent.h"
#include "gameplay/ai/AIManager.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/ai/TimedSpawnerAIComponent.h"
#include "gameplay/anim/ToggleAnimOnEventComponent.h"
#include "gameplay/events/GameplayStims.h"
#include "gameplay/fx/LightComponent.h"
#include "gameplay/fx/SwarmComponent.h"
#include "gameplay/gameflow/CameraSubjectComponent.h"
#include "gameplay/gameflow/GameManager.h"
#include "gameplay/gameflow/GameManagerConfig_Template.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"
#include "gameplay/platforms/HingePlatformComponent.h"
#include "gameplay/platforms/ProceduralSoftPlatformComponent.h"
#include "gameplay/sequence/TweenComponent.h"
#include "gameplay/services/GameplayFrameServices.h"
#include "gameplay/spawn/TimedSpawnerComponent.h"
#include "gameplay/ui/UITextBox.h"

namespace ZOK {
namespace levelroad {

World* resolveWorld(ObjectRef ref) {
    BaseObject* o = ref.isValid() ? ref.getObject() : nullptr;
    return o && o->IsClassCRC(World::GetClassCRCStatic()) ? static_cast<World*>(o) : nullptr;
}

// The world of the game manager's current map.
World* currentMapWorld() {
    const GameManager* game = GameManager::instance();
    return game ? resolveWorld(game->getCurrentMap()) : nullptr;
}

LevelCounts countLevel(const World* world) {
    LevelCounts c;
    const Scene* scene = world ? world->getRootScene() : nullptr;
    if (!scene)
        return c;
    c.actors = scene->getActors().size();
    c.friezes = scene->getFriezes().size();
    for (u32 i = 0; i < scene->getFriezes().size(); ++i) {
        const Frise* frieze = DynamicCast<Frise>(scene->getFriezes()[i]);
        const FriseConfig* config = frieze ? frieze->getConfig() : nullptr;
        if (config && config->m_buildMethod >= 0 && config->m_buildMethod < FriseConfig::Build_Count)
            ++c.friezesByMethod[config->m_buildMethod];
        const SafeArray<PolyLine*>* polylines = frieze ? frieze->getStaticCollisions() : nullptr;
        if (!polylines || !polylines->size())
            continue;
        ++c.friezesWithCollision;
        for (u32 k = 0; k < polylines->size(); ++k)
            c.connections += (*polylines)[k]->getConnection().getPrevious() != nullptr;
    }
    for (u32 i = 0; i < scene->getActors().size(); ++i) {
        const Actor* actor = scene->getActors()[i];
        if (!actor)
            continue;
        c.withTemplate += actor->getTemplate() != nullptr;
        c.components += actor->getComponentCount();
        c.dataErrors += actor->hasDataError();
    }
    return c;
}

FrameReport measure(const World* world) {
    FrameReport r;
    if (const Scene* scene = world ? world->getRootScene() : nullptr) {
        BaseObjectList active;
        scene->getActiveObjectsRecursive(active);
        r.active = active.getObjectCount();
        const u32 frame = Singletons::m_this.getFrameCount();
        r.actors = scene->getActors().size();
        for (u32 i = 0; i < scene->getActors().size(); ++i) {
            const Actor* actor = scene->getActors()[i];
            if (actor && actor->getLastUpdateFrame() == frame)
                ++r.updated;
        }
    }
    ZOK_ASSERT_MSG(ResourceManager::instance(), "start-up makes the resource manager");
    if (ResourceManager* resources = ResourceManager::instance()) {
        for (u32 n = 0;; ++n) {
            Resource* texture = resources->getTextureAt(n);
            if (!texture)
                break;
            ++r.textures;
            if (texture->isPhysicallyLoaded())
                ++r.loaded;
            else if (texture->getPhysicalUserCount() > 0 && !texture->isLoadFailed())
                ++r.pending;
        }
        // A failed load is not pending: it is reported once, by name.
        const Vector<ResourceID>& pendingLoads = resources->getPendingLoads();
        for (u32 i = 0; i < pendingLoads.size(); ++i) {
            const Resource* res = pendingLoads[i].getResource();
            if (res && !res->isLoadFailed())
                ++r.pending;
        }
    }
    return r;
}

// The first of the demo's walkers (the actors of the walker template).
const Actor* firstWalker(const World* world) {
    const Scene* scene = world ? world->getRootScene() : nullptr;
    if (!scene)
        return nullptr;
    const Path walkerPath(demo::WalkerTemplatePath);
    for (u32 i = 0; i < scene->getActors().size(); ++i) {
        const Actor* actor = scene->getActors()[i];
        if (actor && actor->getTemplatePathRef() == walkerPath)
            return actor;
    }
    return nullptr;
}

// The demo's zone actor, or null.
const Actor* demoZone(const World* world) {
    const Scene* scene = world ? world->getRootScene() : nullptr;
    if (!scene)
        return nullptr;
    const Path zonePath(demo::ZoneTemplatePath);
    for (u32 i = 0; i < scene->getActors().size(); ++i) {
        const Actor* actor = scene->getActors()[i];
        if (actor && actor->getTemplatePathRef() == zonePath)
            return actor;
    }
    return nullptr;
}

// The demo's spawner: "spawned k of 6", then ", spawner done" once it has
// disabled its actor; "no spawner" without one.
std::string demoSpawnerText(const World* world) {
    const Scene* scene = world ? world->getRootScene() : nullptr;
    const Path spawnerPath(demo::SpawnerTemplatePath);
    for (u32 i = 0; scene && i < scene->getActors().size(); ++i) {
        const Actor* actor = scene->getActors()[i];
        if (!actor || actor->getTemplatePathRef() != spawnerPath)
            continue;
        // The spawner is the AI's clock.
        TimedSpawnerAIComponent* spawner = actor->GetComponent<TimedSpawnerAIComponent>();
        if (!spawner)
            return "no spawner";
        char text[64];
        const bool done = spawner->getSpawner().isFinished();
        // Whether the camera shows the place its drifters appear.
        AABB view;
        const CameraControllerManager* director = CameraControllerManager::instance();
        const bool known = director && director->getAABB(actor->getDepth(), view);
        const Vec2d at = actor->get2DPos();
        const bool inView =
            known && at.x >= view.m_min.x && at.x <= view.m_max.x && at.y >= view.m_min.y && at.y <= view.m_max.y;
        std::snprintf(text, sizeof(text), "spawned %u of %u%s%s", spawner->getSpawner().getSpawnCount(),
                      demo::SpawnerTotal, inView ? " in view" : "", done ? ", spawner done" : "");
        return text;
    }
    return "no spawner";
}

// The AI registry's actors per depth layer, in the registry's layer order:
// "ai 8 on layer 0", "ai 3 on layer 0, 1 on layer 2", "ai none".
std::string aiRegistryText() {
    const AIManager* ai = AIManager::instance();
    if (!ai)
        return "no ai registry";
    std::string text;
    for (const AIManager::DepthRangeData& layer : ai->getDepthRanges()) {
        char part[48];
        std::snprintf(part, sizeof(part), "%s%u on layer %d", text.empty() ? "ai " : ", ", u32(layer.m_aiData.size()),
                      int(layer.m_depthRange.getValue()));
        text += part;
    }
    return text.empty() ? "ai none" : text;
}

// The lowest height of layer 0 of the level's first water frieze ("water
// min 0.50" at rest: its rest level until the first update makes the
// surface), or "water none".
std::string waterText(const World* world) {
    const Scene* scene = world ? world->getRootScene() : nullptr;
    for (u32 i = 0; scene && i < scene->getFriezes().size(); ++i) {
        const Frise* frieze = DynamicCast<Frise>(scene->getFriezes()[i]);
        const FriseConfig* config = frieze ? frieze->getConfig() : nullptr;
        const DataFluid* fluid = frieze ? frieze->getMeshFluidData() : nullptr;
        if (!config || config->m_buildMethod != FriseConfig::Build_Fluid || !fluid || fluid->m_edgeFluids.empty())
            continue;
        f32 lowest = config->m_fluidRestLevel;
        bool first = true;
        for (const EdgeFluid& e : fluid->m_edgeFluids)
            for (u32 k = 0; k <= e.m_segmentCount && k < e.m_heights[0].size(); ++k) {
                const f32 h = e.m_heights[0][k].y;
                lowest = first || h < lowest ? h : lowest;
                first = false;
            }
        char text[32];
        std::snprintf(text, sizeof(text), "water min %.2f", double(lowest));
        return text;
    }
    return "water none";
}

// The particles alive in the root scene's emitters and effect banks, and the
// generators holding them.
struct ParticleCount {
    u32 live = 0;
    u32 generators = 0;
};

ParticleCount countParticles(const World* world) {
    ParticleCount n;
    const Scene* scene = world ? world->getRootScene() : nullptr;
    for (u32 i = 0; scene && i < scene->getActors().size(); ++i) {
        const Actor* actor = scene->getActors()[i];
        if (!actor)
            continue;
        for (const ParticleGeneratorComponent* c : actor->GetComponents<ParticleGeneratorComponent>()) {
            n.live += c->getGenerator().getActiveCount();
            ++n.generators;
        }
        for (const FxBankComponent* bank : actor->GetComponents<FxBankComponent>())
            for (const FxInstance& fx : bank->getInstances())
                if (fx.m_generator) {
                    n.live += fx.m_generator->getActiveCount();
                    ++n.generators;
                }
    }
    return n;
}

// The largest drop of the demo bridge's bodies below the line between its
// ends: "bridge sag 0.42", or "bridge none".
std::string bridgeText(const World* world) {
    const Scene* scene = world ? world->getRootScene() : nullptr;
    const Path bridgePath(demo::BridgeTemplatePath);
    for (u32 i = 0; scene && i < scene->getActors().size(); ++i) {
        const Actor* actor = scene->getActors()[i];
        if (!actor || actor->getTemplatePathRef() != bridgePath)
            continue;
        const ProceduralSoftPlatformComponent* bridge = actor->GetComponent<ProceduralSoftPlatformComponent>();
        if (!bridge)
            break;
        char text[32];
        std::snprintf(text, sizeof(text), "bridge sag %.2f", double(bridge->getSag()));
        return text;
    }
    return "bridge none";
}

// Player 0's actor and its hero controller, or null.
Bor_PlayerControllerComponent* heroOfPlayer0(Actor** actorOut) {
    const GameManager* game = GameManager::instance();
    const Player* player = game ? game->getPlayer(0) : nullptr;
    Actor* actor = player ? DynamicCast<Actor>(player->getActorForMode(0, 1).getObject()) : nullptr;
    if (actorOut)
        *actorOut = actor;
    return actor ? actor->GetComponent<Bor_PlayerControllerComponent>() : nullptr;
}

// The hero's state by name, for the states the demo shows.
const char* heroStateName(const Bor_PlayerControllerComponent& hero) {
    const PlayerControllerState* s = hero.getCurrentState();
    if (!s)
        return "StateNone";
    const Bor_PlayerControllerComponent& h = hero;
    const struct {
        const PlayerControllerState* state;
        const char* name;
    } states[] = {{&h.m_stateIdle, "StateIdle"},
                  {&h.m_stateHitPrepare, "StateHitPrepare"},
                  {&h.m_stateHitRelease, "StateHitRelease"},
                  {&h.m_stateJump, "StateJump"},
                  {&h.m_stateHelicopter, "StateHelicopter"},
                  {&h.m_stateFalling, "StateFalling"},
                  {&h.m_stateHanging, "StateHanging"},
                  {&h.m_stateIdleToHang, "StateIdleToHang"},
                  {&h.m_stateHangToIdle, "StateHangToIdle"},
                  {&h.m_stateHangToJump, "StateHangToJump"},
                  {&h.m_stateCoopHangClimb, "StateCoopHangClimb"},
                  {&h.m_stateHitReceive, "StateHitReceive"},
                  {&h.m_stateHitReceiveCrash, "StateHitReceiveCrash"},
                  {&h.m_stateClimbing, "StateClimbing"},
                  {&h.m_statePunchComboMitraille, "StatePunchComboMitraille"},
                  {&h.m_stateWallSlide, "StateWallSlide"},
                  {&h.m_stateCrushedByCharacter, "StateCrushedByCharacter"},
                  {&h.m_stateDeadSoul, "StateDeadSoul"},
                  {&h.m_stateRevive, "StateRevive"},
                  {&h.m_stateHangToStanding, "StateHangToStanding"},
                  {&h.m_stateLock, "StateLock"},
                  {&h.m_stateSnapDance, "StateSnapDance"},
                  {&h.m_statePlayAnim, "StatePlayAnim"},
                  {&h.m_stateSwimIdle, "StateSwimIdle"},
                  {&h.m_stateSwing, "StateSwing"},
                  {&h.m_stateStartLevel, "StateStartLevel"},
                  {&h.m_stateExitLevel, "StateExitLevel"},
                  {&h.m_stateDeath, "StateDeath"},
                  {&h.m_stateBounceToLayer, "StateBounceToLayer"},
                  {&h.m_stateJumpToPos, "StateJumpToPos"},
                  {&h.m_stateCaught, "StateCaught"},
                  {&h.m_stateCaughtInPipe, "StateCaughtInPipe"},
                  {&h.m_stateStargate, "StateStargate"},
                  {&h.m_stateOnPedestal, "StateOnPedestal"}};
    for (const auto& entry : states)
        if (entry.state == s)
            return entry.name;
    return "StateOther";
}

// The state's name, and in the star gate its stage: "StateStargate stage 2".
std::string heroStateLabel(const Bor_PlayerControllerComponent& hero) {
    std::string label = heroStateName(hero);
    if (hero.getCurrentState() == &hero.m_stateStargate)
        label += " stage " + std::to_string(hero.m_stateStargate.m_stage);
    return label;
}

// The players past the first as the frames saw them join: whether each
// partner's hero was in play at the last frame (the road's players record,
// app/LevelRoadPlayers.h, keeps whose hero came into play and whether
// beside player 0's).
struct PartnerJoinTally {
    bool inPlay[4] = {};
};
PartnerJoinTally s_partnerJoins;

// One field per other player in play with a hero: "p1 StateFalling 78.20
// 1.55 flags 0x0000" (its move flags: 0x20 while it supports a partner),
// then " z -3.00" off the road's layer;
// its first frame in play is noted, and said.
std::vector<std::string> otherPlayersFields() {
    std::vector<std::string> fields;
    const GameManager* game = GameManager::instance();
    Actor* actor0 = nullptr;
    heroOfPlayer0(&actor0);
    for (u32 i = 1; game && i < game->getMaxPlayerCount() && i < 4; ++i) {
        const Player* player = game->getPlayer(i);
        Actor* actor = player ? DynamicCast<Actor>(player->getActorForMode(0, 1).getObject()) : nullptr;
        const Bor_PlayerControllerComponent* hero =
            actor ? actor->GetComponent<Bor_PlayerControllerComponent>() : nullptr;
        const bool inPlay = hero && player->isActive();
        if (inPlay && !s_partnerJoins.inPlay[i] && actor0) {
            const Vec2d d = actor->get2DPos() - actor0->get2DPos();
            const bool beside = d.x * d.x + d.y * d.y <= roadplayers::BesideRadius * roadplayers::BesideRadius;
            roadplayers::heroInPlay(i, beside);
            std::printf("zok: player %u's hero in play at frame %u at (%.2f, %.2f), player 0's at (%.2f, %.2f)%s\n", i,
                        Singletons::m_this.getFrameCount(), double(actor->get2DPos().x), double(actor->get2DPos().y),
                        double(actor0->get2DPos().x), double(actor0->get2DPos().y), beside ? ", beside it" : "");
        }
        s_partnerJoins.inPlay[i] = inPlay;
        if (!inPlay)
            continue;
        char text[96];
        std::snprintf(text, sizeof(text), "p%u %s %.2f %.2f flags 0x%04x", i, heroStateLabel(*hero).c_str(),
                      double(actor->get2DPos().x), double(actor->get2DPos().y), hero->m_moveFlags);
        // Its depth, off the road's layer.
        if (const f32 z = actor->getPos().z; z != 0.f) {
            const size_t used = std::strlen(text);
            std::snprintf(text + used, sizeof(text) - used, " z %.2f", double(z));
        }
        fields.push_back(text);
    }
    return fields;
}

// The players who joined and whose heroes came into play, from the road's
// players record (app/LevelRoadPlayers.h; emptied once the road's check has
// read it).
std::string partnerJoinsReport() {
    s_partnerJoins = PartnerJoinTally();
    return roadplayers::joinsText();
}

// The camera limits and the soft collisions as the frames saw them: the
// frames in which a player was pushed back into the eject box, and the
// deaths the limits gave (each hero counts its own); for each player
// pushed, where his first push found him, where he stood last and how far
// past the eject box he was at most from his first push on.
struct CameraLimitsTally {
    u32 pushFrames = 0;
    u32 deaths = 0;
    const Bor_PlayerControllerComponent* hero[4] = {};
    u32 seenDeaths[4] = {};
    bool pushed[4] = {};
    f32 pushedFromX[4] = {};
    f32 lastX[4] = {};
    f32 mostPast[4] = {};
};
CameraLimitsTally s_cameraLimits;

// How far the actor stands outside the eject box at its depth (0 inside
// it, or without limits).
f32 distancePastEjectBox(const Actor& actor) {
    const Bor_CameraControllerManager* director = Bor_CameraControllerManager::get();
    AABB eject;
    if (!director || !director->getLimiterData().m_ejectEnabled ||
        !director->getLimiterData().getEjectAABB(actor.getDepth(), eject))
        return 0.f;
    const Vec3d& p = actor.getPos();
    const f32 dx = p.x < eject.m_min.x ? eject.m_min.x - p.x : (p.x > eject.m_max.x ? p.x - eject.m_max.x : 0.f);
    const f32 dy = p.y < eject.m_min.y ? eject.m_min.y - p.y : (p.y > eject.m_max.y ? p.y - eject.m_max.y : 0.f);
    return std::sqrt(dx * dx + dy * dy);
}

// "limit pN push X.XX" for each player pushed back this frame, then
// "softcoll N", the pushes the players' soft collisions gave this frame.
std::string cameraLimitsText() {
    std::string text;
    u32 pairs = 0;
    bool pushed = false;
    const GameManager* game = GameManager::instance();
    for (u32 i = 0; game && i < game->getMaxPlayerCount() && i < 4; ++i) {
        const Player* player = game->getPlayer(i);
        Actor* actor = player ? DynamicCast<Actor>(player->getActorForMode(0, 1).getObject()) : nullptr;
        const Bor_PlayerControllerComponent* hero =
            actor ? actor->GetComponent<Bor_PlayerControllerComponent>() : nullptr;
        // A new hero (the next level's) starts his own push: the report
        // gives the pushes of the last hero pushed in each slot.
        if (hero != s_cameraLimits.hero[i]) {
            s_cameraLimits.hero[i] = hero;
            s_cameraLimits.seenDeaths[i] = 0;
            if (hero && s_cameraLimits.pushed[i]) {
                s_cameraLimits.pushed[i] = false;
                s_cameraLimits.mostPast[i] = 0.f;
            }
        }
        if (!hero || !player->isActive())
            continue;
        s_cameraLimits.deaths += hero->m_cameraLimitDeaths - s_cameraLimits.seenDeaths[i];
        s_cameraLimits.seenDeaths[i] = hero->m_cameraLimitDeaths;
        pairs += hero->m_softCollisionPairs;
        if (hero->m_cameraEjectPush > 0.f && !s_cameraLimits.pushed[i]) {
            s_cameraLimits.pushed[i] = true;
            s_cameraLimits.pushedFromX[i] = actor->getPos().x;
        }
        if (s_cameraLimits.pushed[i] && !hero->isDead()) {
            s_cameraLimits.lastX[i] = actor->getPos().x;
            s_cameraLimits.mostPast[i] = std::max(s_cameraLimits.mostPast[i], distancePastEjectBox(*actor));
        }
        if (hero->m_cameraEjectPush > 0.f) {
            char field[40];
            std::snprintf(field, sizeof(field), "limit p%u push %.2f  ", i, double(hero->m_cameraEjectPush));
            text += field;
            pushed = true;
        }
    }
    if (pushed)
        ++s_cameraLimits.pushFrames;
    return text + "softcoll " + std::to_string(pairs);
}

// "stargate: 1 players landed after 4.3 s" (the last flight's players and
// its time in the air, the wait behind the black screen left out), or
// "stargate: no flight landed".
std::string starGateReportText() {
    const Bor_GameManager* game = Bor_GameManager::get();
    if (!game || !game->m_seqStargate.m_landedCount)
        return "stargate: no flight landed";
    char text[80];
    std::snprintf(text, sizeof(text), "stargate: %u players landed after %.1f s",
                  game->m_seqStargate.m_lastLandedPlayers, double(game->m_seqStargate.m_flightTime));
    return text;
}

// "scene settings: applied N; player limit L, players crushable P, enemies
// crushable E, enemies take no damage D" (the game manager's and the cheat
// manager's values as the last settings left them), or "scene settings:
// none applied".
std::string sceneSettingsReport() {
    const Bor_GameManager* game = Bor_GameManager::get();
    if (!game || !Bor_SceneSettingsComponent::s_appliedTotal)
        return "scene settings: none applied";
    const CheatManager* cheats = CheatManager::instance();
    char text[160];
    std::snprintf(text, sizeof(text),
                  "scene settings: applied %u; player limit %u, players crushable %d, enemies crushable %d, enemies "
                  "take no damage %u",
                  Bor_SceneSettingsComponent::s_appliedTotal, game->getMaxPlayersInScene(),
                  game->arePlayersCrushable() ? 1 : 0, game->areEnemiesCrushable() ? 1 : 0,
                  cheats ? cheats->m_aiIgnoresHits : 0u);
    return text;
}

// "camera limits: pushes N frames, deaths M", then for each player pushed
// "; pN pushed from x A to B, at most D past the eject box".
std::string cameraLimitsReport() {
    char text[80];
    std::snprintf(text, sizeof(text), "camera limits: pushes %u frames, deaths %u", s_cameraLimits.pushFrames,
                  s_cameraLimits.deaths);
    std::string report = text;
    for (u32 i = 0; i < 4; ++i) {
        if (!s_cameraLimits.pushed[i])
            continue;
        std::snprintf(text, sizeof(text), "; p%u pushed from x %.2f to %.2f, at most %.2f past the eject box", i,
                      double(s_cameraLimits.pushedFromX[i]), double(s_cameraLimits.lastX[i]),
                      double(s_cameraLimits.mostPast[i]));
        report += text;
    }
    s_cameraLimits = CameraLimitsTally();
    return report;
}

// " punch T level L" while a hit state runs, else nothing.
std::string heroPunchText(const Bor_PlayerControllerComponent& hero) {
    if (!hero.getCurrentState() || !hero.getCurrentState()->IsClassCRC(StateHitBase::GetClassCRCStatic()))
        return std::string();
    char text[48];
    std::snprintf(text, sizeof(text), " punch %u level %u", hero.m_currentPunchType, hero.m_currentPunchLevel);
    return text;
}

HeroHurtTally s_hurts;

void tallyHeroHurts(const Bor_PlayerControllerComponent& hero) {
    // The restore is asked while the hero stays in its death state.
    if (const Bor_GameManager* game = Bor_GameManager::get())
        s_hurts.restores = game->m_seqRestoreDeath.m_startCount;
    const PlayerControllerState* state = hero.getCurrentState();
    if (state == s_hurts.last)
        return;
    s_hurts.last = state;
    if (state == &hero.m_stateHitReceive)
        ++s_hurts.hits;
    else if (state == &hero.m_stateDeath && !hero.m_stateDeath.m_fromDeadSoul)
        ++s_hurts.deaths;
    else if (state == &hero.m_stateRevive)
        if (const GameManager* game = GameManager::instance())
            if (const Player* by = game->getPlayerFromActor(hero.m_stateRevive.m_reviver.getObjectRef(), 0))
                s_hurts.revivedBy = i32(by->getIndex());
}

// "hero StateIdle 3.20 -0.50 on edge 0 of ground_right", "hero StateJump
// 5.40 0.30 in the air", "hero StateJump 15.10 0.80 in the air bounce 1"
// after a bounce, or "no hero".
std::string heroText() {
    Actor* actor = nullptr;
    const Bor_PlayerControllerComponent* hero = heroOfPlayer0(&actor);
    if (!hero || !actor)
        return "no hero";
    // Until the level is ready player 0 is not in play (the front end).
    const GameManager* game = GameManager::instance();
    const Player* player0 = game ? game->getPlayer(0) : nullptr;
    if (!player0 || !player0->isActive())
        return "hero not in play";
    tallyHeroHurts(*hero);
    char text[192];
    const Vec3d& p = actor->getPos();
    const StickToPolylinePhysComponent* mover = hero->getCharacterPhys();
    const PolyLine* polyline = mover ? mover->getStickedPolyline() : nullptr;
    // A hold's polyline by its frieze's or its owner actor's name.
    auto holdName = [](const ObjectRef& ref) -> const char* {
        const PolyLine* hold = AIUtils::getPolyLine(ref);
        if (const Frise* frieze = hold ? hold->getOwnerFrise() : nullptr)
            return frieze->getUserFriendly().cStr();
        if (const Actor* owner = hold ? hold->getOwnerActor() : nullptr)
            return owner->getUserFriendly().cStr();
        return "a polyline";
    };
    if (hero->getCurrentState() == &hero->m_stateStargate) {
        // Carried by the star gate: the stage the sequence gave.
        std::snprintf(text, sizeof(text), "hero %s %.2f %.2f", heroStateLabel(*hero).c_str(), double(p.x), double(p.y));
    } else if (hero->getCurrentState() == &hero->m_stateSwimIdle) {
        // In water: no edge to stand on.
        std::snprintf(text, sizeof(text), "hero %s %.2f %.2f in water", heroStateName(*hero), double(p.x), double(p.y));
    } else if (hero->getCurrentState() == &hero->m_stateSwing) {
        std::snprintf(text, sizeof(text), "hero %s %.2f %.2f swing angle %.2f", heroStateName(*hero), double(p.x),
                      double(p.y), double(hero->m_stateSwing.m_swingAngle));
    } else if (polyline && mover->getStickedEdge()) {
        const Frise* frieze = polyline->getOwnerFrise();
        const Actor* owner = polyline->getOwnerActor();
        std::snprintf(text, sizeof(text), "hero %s %.2f %.2f on edge %u of %s", heroStateName(*hero), double(p.x),
                      double(p.y), mover->getStickedEdgeIndex(),
                      frieze ? frieze->getUserFriendly().cStr()
                             : (owner ? owner->getUserFriendly().cStr() : "a polyline"));
    } else if (hero->m_hangPolyline.isValid()) {
        // Hanging below a ledge's corner.
        std::snprintf(text, sizeof(text), "hero %s %.2f %.2f on the corner of %s", heroStateName(*hero), double(p.x),
                      double(p.y), holdName(hero->m_hangPolyline));
    } else if (hero->m_climbPolyline.isValid()) {
        // Climbing a liana or a rope: the edge and the place along it.
        std::snprintf(text, sizeof(text), "hero %s %.2f %.2f on edge %u of %s at %.2f", heroStateName(*hero),
                      double(p.x), double(p.y), hero->m_climbEdgeIndex, holdName(hero->m_climbPolyline),
                      double(hero->m_edgeDistance));
    } else {
        std::snprintf(text, sizeof(text), "hero %s %.2f %.2f in the air", heroStateName(*hero), double(p.x),
                      double(p.y));
    }
    {
        const std::string punch = heroPunchText(*hero);
        const size_t used = std::strlen(text);
        std::snprintf(text + used, sizeof(text) - used, "%s", punch.c_str());
    }
    // The kind of the last bounce taken, once the hero has bounced.
    if (const u32 bounce = hero->getLastBounceKind()) {
        const size_t used = std::strlen(text);
        std::snprintf(text + used, sizeof(text) - used, " bounce %u", bounce);
    }
    // The hero's depth, off the road's layer.
    if (p.z != 0.f) {
        const size_t used = std::strlen(text);
        std::snprintf(text + used, sizeof(text) - used, " z %.2f", double(p.z));
    }
    // Whether the camera shows its box.
    if (const CameraSubjectComponent* subject = actor->GetComponent<CameraSubjectComponent>())
        if (subject->isSubjectOnScreen(0)) {
            const size_t used = std::strlen(text);
            std::snprintf(text + used, sizeof(text) - used, " in view");
        }

    return text;
}

// Player 0's hero in water, on a swing or dancing: "swim time 1.20 surface 1
// open 1 dive 1" (seconds in water, at the surface, open air above it, the
// dive power-up on), "swing quadrant 2 speed -1.30" (the pendulum's phase and
// angular speed), "dance up 1 down 0" (the stick's poses), else "swim off".
std::string swimText() {
    const Bor_PlayerControllerComponent* hero = heroOfPlayer0();
    const PlayerControllerState* state = hero ? hero->getCurrentState() : nullptr;
    char text[96];
    if (state && state == &hero->m_stateSwimIdle)
        std::snprintf(text, sizeof(text), "swim time %.2f surface %d open %d dive %d", double(hero->m_swimTime),
                      hero->m_swimOnSurface ? 1 : 0, hero->m_swimSurfaceOpen ? 1 : 0,
                      hero->m_stateSwimIdle.m_divePowerUp ? 1 : 0);
    else if (state && state == &hero->m_stateSwing)
        std::snprintf(text, sizeof(text), "swing quadrant %d speed %.2f", int(hero->m_stateSwing.m_quadrant),
                      double(hero->m_stateSwing.m_angularSpeed));
    else if (state && state == &hero->m_stateSnapDance)
        std::snprintf(text, sizeof(text), "dance up %d down %d",
                      hero->m_moveDir == Bor_PlayerControllerComponent::MoveDir_Up ? 1 : 0,
                      hero->m_moveDir == Bor_PlayerControllerComponent::MoveDir_Down ? 1 : 0);
    else
        std::snprintf(text, sizeof(text), "swim off");
    return text;
}

ScriptedStatesTally s_scripted;

// "scripted exit 3 perch 1": the finished-sequence events player 0's exit
// sent and its landings at a jump's target; the tally notes every hero's.
std::string scriptedText() {
    const GameManager* game = GameManager::instance();
    for (u32 i = 0; game && i < game->getMaxPlayerCount() && i < 4; ++i) {
        const Player* player = game->getPlayer(i);
        const Actor* actor = player ? DynamicCast<Actor>(player->getActorForMode(0, 1).getObject()) : nullptr;
        const Bor_PlayerControllerComponent* hero =
            actor ? actor->GetComponent<Bor_PlayerControllerComponent>() : nullptr;
        if (hero && hero->m_stateExitLevel.m_finishedSent != 0)
            s_scripted.exitEnded[i] = true;
    }
    const Bor_PlayerControllerComponent* hero = heroOfPlayer0();
    if (!hero)
        return "scripted off";
    const StickToPolylinePhysComponent* mover = hero->getCharacterPhys();
    const PolyLine* polyline = mover ? mover->getStickedPolyline() : nullptr;
    const Frise* frieze = polyline ? polyline->getOwnerFrise() : nullptr;
    if (hero->m_stateJumpToPos.m_landCount != 0 && frieze && frieze->getUserFriendly() == String8("perch"))
        s_scripted.perchLanded = true;
    char text[64];
    std::snprintf(text, sizeof(text), "scripted exit %u perch %u", hero->m_stateExitLevel.m_finishedSent,
                  hero->m_stateJumpToPos.m_landCount);
    return text;
}

// The closing report's two lines of the scripted states.
std::string scriptedExitReport() {
    std::string text = "exit animation ended for";
    bool any = false;
    for (u32 i = 0; i < 4; ++i)
        if (s_scripted.exitEnded[i]) {
            text += " p" + std::to_string(i);
            any = true;
        }
    return any ? text : text + " nobody";
}

std::string scriptedJumpReport() {
    return s_scripted.perchLanded ? "jump to position: p0 landed on perch" : "jump to position: p0 not on perch";
}

// The title actor's text box: its first display text, 'text "Demo level"',
// or "no text" before the box has built its display list (or without the
// actor).
std::string titleText(const World* world) {
    const Scene* scene = world ? world->getRootScene() : nullptr;
    const Path titlePath(demo::TitleTemplatePath);
    for (u32 i = 0; scene && i < scene->getActors().size(); ++i) {
        const Actor* actor = scene->getActors()[i];
        if (!actor || actor->getTemplatePathRef() != titlePath)
            continue;
        const UITextBox* box = actor->GetComponent<UITextBox>();
        if (!box || box->getDisplayTexts().empty())
            return "no text";
        return std::string("text \"") + String8(box->getDisplayTexts()[0].m_text.cStr()).cStr() + "\"";
    }
    return "no text";
}

// The lever beside the zone: "lever open" or "lever closed" as its toggle
// stands, "no lever" without the actor or its toggle.
const char* leverText(const World* world) {
    const Scene* scene = world ? world->getRootScene() : nullptr;
    const Path leverPath(demo::LeverTemplatePath);
    for (u32 i = 0; scene && i < scene->getActors().size(); ++i) {
        const Actor* actor = scene->getActors()[i];
        if (!actor || actor->getTemplatePathRef() != leverPath)
            continue;
        const ToggleAnimOnEventComponent* toggle = actor->GetComponent<ToggleAnimOnEventComponent>();
        if (!toggle)
            return "no lever";
        return toggle->isOpen() ? "lever open" : "lever closed";
    }
    return "no lever";
}

// The demo's lantern and its tween: "tween tween_lantern bob 9.0000 3.1250",
// the set it plays ("none" between sets) and its actor's position; "no
// tween" without the actor or its tween component.
std::string tweenText(const World* world) {
    const Scene* scene = world ? world->getRootScene() : nullptr;
    for (u32 i = 0; scene && i < scene->getActors().size(); ++i) {
        const Actor* actor = scene->getActors()[i];
        if (!actor || std::strcmp(actor->getUserFriendly().cStr(), demo::LanternName) != 0)
            continue;
        const TweenComponent* tween = actor->GetComponent<TweenComponent>();
        if (!tween)
            return "no tween";
        const i32 set = tween->getCurrentSet();
        const TweenComponent_Template* tpl = tween->getTweenTemplate();
        std::string name = "none";
        if (tpl && set >= 0 && u32(set) < tpl->m_sets.size()) {
            const StringID id = tpl->m_sets[u32(set)].m_name;
            name = id == StringID(demo::LanternBobSet)     ? demo::LanternBobSet
                   : id == StringID(demo::LanternSwingSet) ? demo::LanternSwingSet
                                                           : "other";
        }
        char text[96];
        std::snprintf(text, sizeof(text), "tween %s %s %.4f %.4f", demo::LanternName, name.c_str(),
                      double(actor->getPos().x), double(actor->getPos().y));
        return text;
    }
    return "no tween";
}

PunchTargetHits s_plankHits(demo::PunchPlankName);
PunchTargetHits s_triggerHits(demo::PunchTriggerName);

Actor* actorNamed(const World* world, const char* name) {
    const Scene* scene = world ? world->getRootScene() : nullptr;
    for (u32 i = 0; scene && i < scene->getActors().size(); ++i) {
        Actor* actor = scene->getActors()[i];
        if (actor && std::strcmp(actor->getUserFriendly().cStr(), name) == 0)
            return actor;
    }
    return nullptr;
}

// Registers the counter with its target once per actor (a level loaded
// again has its own).
Actor* listenToTarget(const World* world, PunchTargetHits& counter) {
    Actor* actor = actorNamed(world, counter.name);
    if (actor && counter.listenedTo != actor->getRef()) {
        actor->registerEvent(HitStim::GetClassCRCStatic(), &counter);
        counter.listenedTo = actor->getRef();
    }
    return actor;
}

// "targets plank_target 12.5 hits 3 trigger_target hits 1": the plank's
// swing (degrees) and the hits each target received; "no targets" without
// them.
std::string targetsText(const World* world) {
    const Actor* plank = listenToTarget(world, s_plankHits);
    const Actor* trigger = listenToTarget(world, s_triggerHits);
    if (!plank || !trigger)
        return "no targets";
    const HingePlatformComponent* hinge = plank->GetComponent<HingePlatformComponent>();
    const f32 angle = hinge && !hinge->getHinges().empty() ? hinge->getHinges()[0].m_angle : 0.f;
    char text[160];
    std::snprintf(text, sizeof(text), "targets %s %.1f hits %u %s hits %u", s_plankHits.name, double(angle * 57.29578f),
                  s_plankHits.hits, s_triggerHits.name, s_triggerHits.hits);
    // The camera's shake while one plays (a crush's landing), its time left.
    const CameraControllerManager* director = CameraControllerManager::instance();
    if (director && director->getShakeTimeLeft() > 0.f) {
        const size_t used = std::strlen(text);
        std::snprintf(text + used, sizeof(text) - used, " shake %.2f", double(director->getShakeTimeLeft()));
    }
    return text;
}

// The lights of the frame and the receivers they reached: "lights 2 lit 3",
// the root scene's light actors whose light component the draw pass takes
// and the receivers the draw pass lit in this frame.
std::string lightsText(const World* world) {
    const Scene* scene = world ? world->getRootScene() : nullptr;
    u32 lights = 0;
    for (u32 i = 0; scene && i < scene->getLightActors().size(); ++i) {
        const Actor* actor = ActorRef(scene->getLightActors()[i]).getActor();
        lights += actor && actor->GetComponent<LightComponent>() ? 1u : 0u;
    }
    char text[40];
    std::snprintf(text, sizeof(text), "lights %u lit %u", lights, GameplayFrameServices::getReceiversLitThisFrame());
    return text;
}

// The demo swarm's live members, as its generator last counted them: "swarm
// 50", or "no swarm" without an actor holding one.
std::string swarmText(const World* world) {
    const Scene* scene = world ? world->getRootScene() : nullptr;
    for (u32 i = 0; scene && i < scene->getActors().size(); ++i) {
        const Actor* actor = scene->getActors()[i];
        SwarmComponent* swarm = actor ? actor->GetComponent<SwarmComponent>() : nullptr;
        if (!swarm)
            continue;
        char text[32];
        std::snprintf(text, sizeof(text), "swarm %u", swarm->getGenerator().getLiveCount());
        return text;
    }
    return "no swarm";
}

// Whom the follow camera frames, after its "follow" field: " (player 0)",
// " (player 0, walker_00)" (players by their slot, other actors by name);
// empty without a follow camera under the director or a framed subject.
std::string followNames() {
    const CameraControllerManager* director = CameraControllerManager::instance();
    const InGameCameraComponent* follow = director ? director->getReportedFollowCamera() : nullptr;
    if (!follow || follow->m_subjectCount == 0)
        return "";
    const GameManager* game = GameManager::instance();
    std::string names;
    for (const InGameCameraComponent::Controller& c : follow->m_controllers) {
        // A controller fading out follows no one.
        const Actor* actor = c.weightDest == 1.f ? DynamicCast<Actor>(c.stance.subject.getObject()) : nullptr;
        if (!actor)
            continue;
        const Player* player = game ? game->getPlayerFromActor(actor->getRef()) : nullptr;
        names += names.empty() ? "" : ", ";
        names += player ? "player " + std::to_string(player->getIndex())
                        : (actor->getUserFriendly().getLen() ? actor->getUserFriendly().cStr() : "an actor");
    }
    return names.empty() ? "" : " (" + names + ")";
}

// The mean of the last drawn frame's red, green and blue (0 to 255),
// measured once per drawn frame.
u32 lastFrameLuma() {
    static u32 s_frame = 0;
    static u32 s_luma = 0;
    const GXHostFrame f = GXHostLastFrame();
    if (f.number == s_frame || !f.rgba)
        return s_luma;
    s_frame = f.number;
    u64 sum = 0;
    const u64 pixels = u64(f.width) * f.height;
    for (u64 i = 0; i < pixels; ++i)
        sum += u32(f.rgba[i * 4]) + f.rgba[i * 4 + 1] + f.rgba[i * 4 + 2];
    s_luma = pixels ? u32(sum / (pixels * 3)) : 0;
    return s_luma;
}

// The game metronome: "metro 0 bar B/C F", its bar in the cycle, its bar
// counter and its fraction of the bar.
std::string metronomeText() {
    const MetronomeManager* metronomes = MetronomeManager::instance();
    const Metronome* m = metronomes ? metronomes->getMetronome(MetronomeType_Game) : nullptr;
    if (!m)
        return "no metronome";
    char text[64];
    std::snprintf(text, sizeof(text), "metro 0 bar %u/%u %.2f", m->getBar(), m->getBarCounter(),
                  double(m->getFraction()));
    return text;
}

// The level's actor of this name, or null.
const Actor* namedActor(const World* world, const char* name) {
    const Scene* scene = world ? world->getRootScene() : nullptr;
    if (!scene)
        return nullptr;
    for (u32 i = 0; i < scene->getActors().size(); ++i) {
        const Actor* actor = scene->getActors()[i];
        if (actor && actor->getUserFriendly() == name)
            return actor;
    }
    return nullptr;
}

// The sleeping stretch: "pause <name> <phase> <alpha>" with the lamp's
// opacity, then where the lamp stands; then player 0's hero's grants from
// the fight manager.
std::string pauseAndFightText(const World* world) {
    std::string text = "no pause actor";
    const Actor* stretch = namedActor(world, demo::SleepStretchName);
    const Bor_PauseActorComponent* pause = stretch ? stretch->GetComponent<Bor_PauseActorComponent>() : nullptr;
    if (pause) {
        const Actor* lamp = namedActor(world, demo::SleepLampName);
        const GraphicComponent* graphic = lamp ? lamp->GetComponent<GraphicComponent>() : nullptr;
        char part[96];
        std::snprintf(part, sizeof(part), "pause %s %s %.2f lamp x %.2f", demo::SleepStretchName,
                      Bor_PauseActorComponent::phaseName(pause->getPhase()),
                      double(graphic ? graphic->getAlpha() : pause->getFadeAlpha()),
                      double(lamp ? lamp->getPos().x : 0.f));
        text = part;
    }
    Actor* hero = nullptr;
    heroOfPlayer0(&hero);
    u32 grants = 0;
    if (const Bor_FightManager* fights = Bor_FightManager::instance())
        if (const Bor_FightManager::VictimData* victim = hero ? fights->findVictim(ActorRef(hero)) : nullptr)
            for (const Bor_FightManager::AttackRequest& granted : victim->attackHistory)
                grants += granted.attackCount;
    char part[48];
    std::snprintf(part, sizeof(part), "  fight hero grants %u", grants);
    return text + part;
}

// The rewards the game manager spawned for spawn requests.
std::string rewardsText() {
    const Bor_GameManager* game = Bor_GameManager::get();
    return "rewards spawned " + std::to_string(game ? game->getSpawnedRewardCount() : 0u);
}

SequenceTally s_sequences;

// How black the game manager's after-effect fade holds the screen now.
f32 afterFxBlack(const Bor_GameManager& game) {
    AfterFxHandler& fx = const_cast<Bor_GameManager&>(game).getAfterFxHandler();
    if (!fx.hasCurrentEffect())
        return 0.f;
    const AfterFxHandler::Fade& fade = fx.getFade();
    const f32 t = fade.m_duration > 0.f ? std::min(fade.m_time / fade.m_duration, 1.f) : 1.f;
    return fade.m_from.getAlpha() + (fade.m_to.getAlpha() - fade.m_from.getAlpha()) * t;
}

std::string sequenceText() {
    const Bor_GameManager* game = Bor_GameManager::get();
    if (!game)
        return "seq none";
    // The world map's unlock shows its state's name, the end of the game
    // its state's number.
    const std::string endGameState = std::to_string(game->m_seqEndGame.getState());
    const Bor_GameManagerSequenceBase* kinds[6] = {&game->m_seqRestoreDeath,  &game->m_seqCheckpoint,
                                                   &game->m_seqTeleportCheat, &game->m_seqWorldMapUnlock,
                                                   &game->m_seqEndGame,       &game->m_seqStargate};
    const char* states[6] = {Bor_GameManagerRestoreDeath::stateName(game->m_seqRestoreDeath.getState()),
                             Bor_GameManagerSequenceCheckpoint::stateName(game->m_seqCheckpoint.getState()),
                             Bor_GameManagerSequenceTeleportCheat::stateName(game->m_seqTeleportCheat.getState()),
                             Bor_GameManagerSequenceWorldMapUnlock::stateName(game->m_seqWorldMapUnlock.m_state),
                             endGameState.c_str(),
                             Bor_GameManagerSequenceStargate::stateName(game->m_seqStargate.getState())};
    const char* names[6] = {"RestoreDeath", "Checkpoint", "TeleportCheat", "WMUnlock", "EndGame", "Stargate"};
    std::string text;
    for (u32 i = 0; i < 6; ++i) {
        const bool listed = game->isPlayingSeq(kinds[i]) >= 0;
        if (s_sequences.listed[i] && !listed) {
            ++s_sequences.done[i];
            // The pad script waits for the world map's paths to open before
            // the leader sets out.
            if (kinds[i] == &game->m_seqWorldMapUnlock)
                WPADHostMark("paths open");
        }
        s_sequences.listed[i] = listed;
        if (listed)
            text += std::string(" ") + names[i] + " " + states[i];
        // The star gate fades the screen through the after-effects: their
        // fade's black (0 clear, 1 black).
        if (listed && kinds[i] == &game->m_seqStargate) {
            char fx[16];
            std::snprintf(fx, sizeof(fx), " fx %.2f", double(afterFxBlack(*game)));
            text += fx;
        }
    }
    // The door sequences: " ChangePage FadeOut".
    text += demodoorsreport::sequenceFields();
    return text.empty() ? "seq none" : "seq" + text;
}

// The skip-level offer's element, when the game has one: "skip <state>".
std::string skipOfferText() {
    const Bor_GameManager* game = Bor_GameManager::get();
    const Actor* actor = game ? DynamicCast<Actor>(game->getSkipLevelActor().getObject()) : nullptr;
    const Bor_SkipLevelComponent* skip = actor ? actor->GetComponent<Bor_SkipLevelComponent>() : nullptr;
    return skip ? std::string("skip ") + Bor_SkipLevelComponent::stateName(skip->getState()) : std::string();
}

// The current screen's short name (its class without the game's prefix)
// and state, for the frame line: "MainMenu ShowingPressStart", "Gameplay
// ready", "Framework step 2".
std::string screenText() {
    const GameManager* game = GameManager::instance();
    GameScreenBase* screen = game ? game->getCurrentGameScreen() : nullptr;
    if (!screen)
        return "(none)";
    if (auto* menu = DynamicCast<Bor_GameScreen_MainMenu>(screen))
        return std::string("MainMenu ") + Bor_GameScreen_MainMenu::getStateName(menu->getState());
    if (auto* gameplay = DynamicCast<Bor_GameScreen_Gameplay>(screen))
        return std::string("Gameplay ") + (gameplay->isReady()           ? "ready"
                                           : gameplay->isSwitchPending() ? "switching"
                                                                         : "loading");
    if (auto* splash = DynamicCast<Bor_GameScreen_Framework>(screen))
        return "Framework step " + std::to_string(splash->getStep());
    if (DynamicCast<GameScreen_Initial>(screen))
        return "Initial -";
    if (DynamicCast<Bor_GameScreen_WorldMap>(screen))
        return "WorldMap idle";
    if (DynamicCast<Bor_GameScreen_WorldMapLoading>(screen))
        return "WorldMapLoading idle";
    return std::string(game->getCurrentScreenName().cStr()) + " -";
}

std::string menuName(const UIMenu* menu) {
    if (!menu)
        return "none";
    if (menu->getFriendlyName().getLen())
        return menu->getFriendlyName().cStr();
    char hex[16];
    std::snprintf(hex, sizeof(hex), "%08x", unsigned(menu->getID().getId()));
    return hex;
}

// "menu <page> <selected item>" of the current menu page ("menu none"
// without one), "players <active>/4" and "paused <page|no>".
std::string menuPlayersPausedText() {
    std::string text = "menu ";
    const UIMenuManager* menus = UIMenuManager::instance();
    const UIMenu* menu = menus && menus->isMenuShown() ? menus->getMenu(menus->getCurrentMenuID()) : nullptr;
    if (menu) {
        const UIComponent* selected = menu->getUIComponentSelected();
        text += menuName(menu) + " " + (selected ? std::string(selected->getFriendly().cStr()) : std::string("-"));
    } else {
        text += "none";
    }
    const GameManager* game = GameManager::instance();
    text += "  players " + std::to_string(game ? game->getNumActivePlayers() : 0u) + "/4";
    text += "  paused ";
    const StringID page = menus ? menus->getPageAt(2) : StringID::Invalid;
    if (game && game->isInPause())
        text += page.isValid() && menu && menus->getCurrentMenuID() == page ? menuName(menu) : std::string("yes");
    else
        text += "no";
    return text;
}

void printFrame(const FrameDriver& driver, u32 worldNumber, const World* world, const char* tail) {
    // On the virtual clock the line reports what the loading threads have
    // finished of the work handed to them, not how far they got while the
    // frame ran (the first frame's world load hands them its textures).
    if (HostIsVirtualClock())
        waitForLoadingThreads();
    // The demo's sounds follow the frame's world (played at the next sound step).
    DemoSounds::update(world);
    report::printLoadFailures();
    report::saveProblems();
    const FrameReport r = measure(world);
    // With the rasteriser: the last display copy's frame number and hash.
    char gx[64] = "";
    if (HostGetConfig()->rasterise) {
        const GXHostFrame f = GXHostLastFrame();
        std::snprintf(gx, sizeof(gx), "  gx frame %u hash %016llx", f.number, (unsigned long long)f.hash);
    }
    const GameManager* game = GameManager::instance();
    const std::string screen = screenText();
    const String8 maps = game ? game->getMapStateText() : String8("no game manager");
    // Player 0's hit points and their maximum.
    char hp[40] = "p0 no record";
    if (const Bor_GameManager* bor = Bor_GameManager::get())
        if (const Bor_Player* p0 = bor->getBorPlayer(0))
            std::snprintf(hp, sizeof(hp), "p0 hp %d/%d", int(p0->m_hitPoints), int(p0->m_maxHitPoints));
    const PhysWorld* phys = Singletons::m_this.m_physWorld;
    const String8 physics = phys ? phys->getReportText() : String8("no physics");
    const Camera* camera = View::m_mainView ? View::m_mainView->getCamera() : nullptr;
    const String8 view = camera ? camera->getRectAtZeroText() : String8("no camera");
    const CameraControllerManager* director = CameraControllerManager::instance();
    const std::string directorText =
        director ? std::string(director->getReportText().cStr()) + followNames() : std::string("no director");
    const Actor* walker = firstWalker(world);
    const String8 walkerText = walker ? demoWalkerFrameText(*walker) : String8("no walker");
    const std::string aiText = aiRegistryText();
    const Actor* zone = demoZone(world);
    const String8 zoneText = zone ? demoZoneFrameText(*zone) : String8("no zone");
    const String8 checkpointText = DemoSaveRoad::checkpointFrameText();
    const std::string spawnerText = demoSpawnerText(world);
    const ParticleCount particles = countParticles(world);
    const String8 walkersText = demoWalkersOnScreenText(world ? world->getRootScene() : nullptr);
    // The screen fade, with the rasteriser the last drawn frame's mean
    // brightness (0 black, 255 white), and the power-ups on.
    String8 fadeText = demoFadeFrameText();
    if (HostGetConfig()->rasterise) {
        char luma[24];
        std::snprintf(luma, sizeof(luma), " luma %u", lastFrameLuma());
        fadeText += luma;
    }
    const String8 powerUpsText = demoPowerUpsFrameText();
    demoCageKeepMedalActive();
    demoScoreDisplayUpdate(world);
    // The fields after the power-ups, each after two spaces.
    std::string laterFields;
    for (const std::string& field : {metronomeText(),
                                     std::string(DemoMusic::getFrameText().cStr()),
                                     targetsText(world),
                                     pauseAndFightText(world),
                                     demotrajreport::frameText(world),
                                     std::string(demoCreatureFrameText(world).cStr()),
                                     rewardsText(),
                                     DemoLevelEnd::frameText(),
                                     menuPlayersPausedText(),
                                     demoAIFrameText(world),
                                     demobuddyreport::frameText(world),
                                     demofriendsreport::frameText(world),
                                     sequenceText(),
                                     demodisplaysreport::frameText(heroOfPlayer0()),
                                     std::string(demoGletsFrameText().cStr()),
                                     demohudreport::frameText(),
                                     std::string(demoAttackersFrameText(world).cStr()),
                                     std::string(demoCageFrameText(world).cStr()),
                                     std::string(demoBubblesFrameText(world).cStr()),
                                     demobramblereport::frameText(world),
                                     swimText(),
                                     cameraLimitsText(),
                                     scriptedText(),
                                     demowmreport::stargateText(currentMapWorld())}) {
        laterFields += "  ";
        laterFields += field;
    }
    // The last-player trigger before the level's exit, when the level has it.
    if (const std::string last = democheckpointsreport::lastPlayerText(world); !last.empty())
        laterFields += "  " + last;
    // The Brizzle and teeth counters, while they show: the rescue's in its
    // level, else the world map's.
    String8 overlay = demoScoreDisplayFrameText(world);
    if (overlay.isEmpty() && currentMapWorld() != world)
        overlay = demoScoreDisplayFrameText(currentMapWorld());
    if (!overlay.isEmpty()) {
        laterFields += "  ";
        laterFields += overlay.cStr();
    }
    // The announcer while it talks, the loading screen's level title, the
    // load notification while it stands on screen and the skip-level offer.
    demoOverlaysUpdate(currentMapWorld());
    for (const std::string& field :
         {demoUnlockFrameText(), demoLevelTitleFrameText(), demoLoadNotificationFrameText(), skipOfferText()})
        if (!field.empty())
            laterFields += "  " + field;
    // The tutorial prompt showing, and the eyes that follow the players.
    if (const std::string tutorial = demolevelhelpersreport::tutorialText(); !tutorial.empty())
        laterFields += "  " + tutorial;
    if (const std::string eyes = demolevelhelpersreport::eyesText(world); !eyes.empty())
        laterFields += "  " + eyes;
    // The cage map's ambiance of demo_data --cagemap.
    if (const std::string ambiance = demolevelhelpersreport::ambianceText(world); !ambiance.empty())
        laterFields += "  " + ambiance;
    // The other players' heroes in play, the pedestal while player 0 stands
    // on player 1, then the world map's field, which ends the line.
    for (const std::string& field : otherPlayersFields()) {
        laterFields += "  ";
        laterFields += field;
    }
    if (const std::string pedestal = pedestalText(); !pedestal.empty()) {
        laterFields += "  ";
        laterFields += pedestal;
    }
    if (const std::string coop = coopHangText(); !coop.empty())
        laterFields += "  " + coop;
    // The cut scenes playing (demo_data --sequence).
    if (const std::string cutScenes = demoseqreport::frameText(world); !cutScenes.empty())
        laterFields += "  " + cutScenes;
    // The sections' fields (app/demo/DemoSectionReport.h).
    demosections::report(demosections::Place::FrameLine, {&laterFields, nullptr, world, currentMapWorld()});
    // The world map's footpaths, its new-content marker and the loading
    // map's sequence driver.
    for (const std::string& wm :
         {demowmreport::loadingDriverText(currentMapWorld()), demowmreport::footpathText(currentMapWorld()),
          demowmreport::signText(currentMapWorld()), demowmreport::markerText(currentMapWorld()),
          demowmreport::recapText(currentMapWorld()), demowmreport::bonusText(currentMapWorld())})
        if (!wm.empty())
            laterFields += "  " + wm;
    laterFields += "  " + demowmreport::frameText(currentMapWorld());
    // The screen and the map state: a change of either prints the line
    // whatever the frame-line way (FrameLine.h).
    frameline::print(
        screen + "  " + maps.cStr(),
        "frame %3u  time %7.3f  dt %.4f  world %u  active %2u  actors updated %2u of %2u  resources pending %u  "
        "textures loaded %u of %u%s  screen %s  %s  %s  %s  %s  %s  %s  %s  sounds %u voices %u  %s  %s  %s  particles "
        "%u "
        "live in %u generators  %s  friezes drawn "
        "%u  %s  %s  %s  %s  %s  %s  %s  %s  %s  %s%s%s\n",
        Singletons::m_this.getFrameCount(), double(Singletons::m_this.m_elapsedTime), double(driver.getLastDt()),
        worldNumber, r.active, r.updated, r.actors, r.pending, r.loaded, r.textures, gx, screen.c_str(), hp,
        maps.cStr(), physics.cStr(), view.cStr(), directorText.c_str(), aiText.c_str(), walkerText.cStr(),
        DemoSounds::getSoundsPlaying(), DemoSounds::getVoicesPlaying(), zoneText.cStr(), checkpointText.cStr(),
        spawnerText.c_str(), particles.live, particles.generators, heroText().c_str(),
        u32(Frise::getConfigsUsedThisFrame().size()), waterText(world).c_str(), walkersText.cStr(),
        bridgeText(world).c_str(), titleText(world).c_str(), leverText(world), tweenText(world).c_str(),
        lightsText(world).c_str(), swarmText(world).c_str(), fadeText.cStr(), powerUpsText.cStr(), laterFields.c_str(),
        tail);
}

// What the other threads finish by a frame's end would depend on the host's
// speed (on the virtual clock a frame lasts no time of its own; on the real
// clock a frame that rasterises lasts longer than one that does not): the
// frame waits for the work it asked for instead, the resource manager's
// batch handed over in it, the scene the scene loader reads and the
// renderer's clean-up of the frames the processor finished (a clean-up that
// lags would hold the next frame's start, and on the virtual clock that wait
// moves the clock).
void waitForLoadingThreads() {
    ZOK_ASSERT_MSG(ResourceManager::instance(), "start-up makes the resource manager");
    if (ResourceManager* resources = ResourceManager::instance())
        resources->waitLoadingBatchDone();
    const SceneManager* scenes = SceneManager::instance();
    auto cleanupLags = [] {
        const GFXAdapter_WII::ProtocolState frames = GFXAdapter_WII::getProtocolState();
        return frames.cleanupRunning && frames.doneQueued != 0;
    };
    while ((scenes && scenes->isLoadingInProgress()) || cleanupLags())
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    // The storage's calls too (the main menu's save of a new game, the saves
    // at the checkpoints and the level's end): the frame a save ends in then
    // depends on the frames run.
    NANDHostWaitIdle();
}

} // namespace levelroad
} // namespace ZOK
