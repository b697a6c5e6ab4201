#include "app/LevelRoad.h"
#include "engine/display/AfterFxHandler.h"

#include "app/DataReport.h"
#include "app/DemoBestiaryReport.h"
#include "app/DemoBrambleReport.h"
#include "app/DemoBreakablesReport.h"
#include "app/DemoBuddyReport.h"
#include "app/DemoCheckpointsReport.h"
#include "app/DemoChestReport.h"
#include "app/DemoDisplaysReport.h"
#include "app/DemoDoorsReport.h"
#include "app/DemoFireReport.h"
#include "app/DemoGeysersReport.h"
#include "app/DemoGruntsReport.h"
#include "app/DemoLevelEnd.h"
#include "app/DemoLevelHelpersReport.h"
#include "app/DemoObjectsReport.h"
#include "app/DemoRidesReport.h"
#include "app/DemoSaveRoad.h"
#include "app/DemoSequenceReport.h"
#include "app/DemoSkullCoinReport.h"
#include "app/DemoSpikeBallsReport.h"
#include "app/DemoStacksReport.h"
#include "app/DemoStonesReport.h"
#include "app/DemoTrajectoryReport.h"
#include "app/DemoTreesReport.h"
#include "app/DemoWaterObjectsReport.h"
#include "app/DemoWorldMapReport.h"
#include "app/FrameInk.h"
#include "app/FrameLine.h"
#include "app/IntroMovie.h"
#include "app/LevelRoadPlayers.h"
#include "app/LevelRoadScreens.h"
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

namespace {

World* resolveWorld(ObjectRef ref) {
    BaseObject* o = ref.isValid() ? ref.getObject() : nullptr;
    return o && o->IsClassCRC(World::GetClassCRCStatic()) ? static_cast<World*>(o) : nullptr;
}

// The world of the game manager's current map.
World* currentMapWorld() {
    const GameManager* game = GameManager::instance();
    return game ? resolveWorld(game->getCurrentMap()) : nullptr;
}

struct LevelCounts {
    u32 actors = 0;
    u32 withTemplate = 0;
    u32 components = 0;
    u32 dataErrors = 0;
    u32 friezes = 0;
    u32 friezesByMethod[FriseConfig::Build_Count] = {};
    u32 friezesWithCollision = 0;
    u32 connections = 0; // frieze polylines linked after another one
};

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

struct FrameReport {
    u32 active = 0;  // objects of the root scene active this frame
    u32 updated = 0; // actors updated this frame
    u32 actors = 0;
    u32 pending = 0;  // textures asked for (physical users) and not loaded
    u32 textures = 0; // textures known to the resource manager
    u32 loaded = 0;   // of which loaded
};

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
Bor_PlayerControllerComponent* heroOfPlayer0(Actor** actorOut = nullptr) {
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
        if (hero != s_cameraLimits.hero[i]) {
            s_cameraLimits.hero[i] = hero;
            s_cameraLimits.seenDeaths[i] = 0;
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

// The hero's hurts as the frames saw them: the hit reactions and the deaths
// it entered, and the player whose touch revived it (-1 for none).
struct HeroHurtTally {
    const PlayerControllerState* last = nullptr;
    u32 hits = 0;
    u32 deaths = 0;
    i32 revivedBy = -1;
    u32 restores = 0;
};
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

// The scripted states over the whole run: whose exit animation reached its
// end (the game manager told), and player 0's landing on the second level's
// perch after a jump to it.
struct ScriptedStatesTally {
    bool exitEnded[4] = {};
    bool perchLanded = false;
};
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

// The hero's targets past the pad: each counts the hits it receives, and
// says so on the output as they come.
struct PunchTargetHits : IEventListener {
    explicit PunchTargetHits(const char* n) : name(n) {}
    void onEvent(Event* event) override {
        const HitStim* hit = DynamicCast<HitStim>(event);
        if (!hit)
            return;
        ++hits;
        std::printf("zok: punch hit %s at frame %u, level %u (%u so far)\n", name, Singletons::m_this.getFrameCount(),
                    hit->getLevel(), hits);
    }
    const char* name;
    u32 hits = 0;
    ObjectRef listenedTo; // the actor it is registered with
};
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

// The game manager's transitions the road shows: each listed one of the
// restore after every player died, the checkpoint cut-scene and the faded
// teleport cheat with its state ("seq TeleportCheat WaitFadeOut"), or "seq
// none"; runs that left the list are counted as they go.
struct SequenceTally {
    bool listed[6] = {false, false, false, false, false, false};
    u32 done[6] = {0, 0, 0, 0, 0, 0};
};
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
        if (s_sequences.listed[i] && !listed)
            ++s_sequences.done[i];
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

void waitForLoadingThreads();

// Defined with the pedestal section's join below.
std::string pedestalText();
// Defined with the co-op hang climb's join below.
std::string coopHangText();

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
                                     sequenceText(),
                                     demodisplaysreport::frameText(heroOfPlayer0()),
                                     std::string(demoGletsFrameText().cStr()),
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
    // The seesaw and the crate of demo_data --platforms.
    if (const std::string platforms = demoPlatformsFrameText(world); !platforms.empty())
        laterFields += "  " + platforms;
    // The push button, the spawner, the force field and the gate of
    // demo_data --switches.
    if (const std::string switches = demoSwitchesFrameText(world); !switches.empty())
        laterFields += "  " + switches;
    // The spiky shells of demo_data --launchers.
    if (const std::string launchers = demoLaunchersFrameText(world); !launchers.empty())
        laterFields += "  " + launchers;
    // Its bullet launcher and its Brizzle spawner.
    if (const std::string launcher = demoLauncherFrameText(world); !launcher.empty())
        laterFields += "  " + launcher;
    if (const std::string brizzles = demoBrizzlesFrameText(world); !brizzles.empty())
        laterFields += "  " + brizzles;
    // The swing, the pool's platforms and its swimmer, where the level has them.
    if (const std::string water = demowaterreport::frameText(world); !water.empty())
        laterFields += "  " + water;
    // The fleeing chest of demo_data --chest, when the level has it.
    if (const std::string chest = demochestreport::frameText(world); !chest.empty())
        laterFields += "  " + chest;
    // The scale tunnels of demo_data --doors, when the level has them.
    if (const std::string tunnels = demodoorsreport::tunnelText(world); !tunnels.empty())
        laterFields += "  " + tunnels;
    // And its scale funnel.
    if (const std::string funnel = demodoorsreport::funnelText(world); !funnel.empty())
        laterFields += "  " + funnel;
    // Its skull coin.
    if (const std::string coin = demoskullcoinreport::frameText(world); !coin.empty())
        laterFields += "  " + coin;
    // The bounce triggers, the geyser and the teleport doors.
    if (const std::string objects = demoobjectsreport::frameText(world); !objects.empty())
        laterFields += "  " + objects;
    // The spiky balls, the wave balls and the drum skins.
    if (const std::string spiked = demospikeballsreport::frameText(world); !spiked.empty())
        laterFields += "  " + spiked;
    // The ground creatures of demo_data --ground, when the level has them.
    if (const std::string ground = demoGroundFrameText(world); !ground.empty())
        laterFields += "  " + ground;
    // Its bubbler, watcher and bounce roamer.
    if (const std::string ends = demoEndsFrameText(world); !ends.empty())
        laterFields += "  " + ends;
    // Its grunts.
    laterFields += demogruntsreport::frameText(world);
    // The bestiary's level (demo_data --bestiary): its nearest enemy and its
    // sections.
    laterFields += demobestiaryreport::frameText(world);
    // The ride that carries player 0's hero.
    if (const std::string ride = demoridesreport::frameText(currentMapWorld()); !ride.empty())
        laterFields += " " + ride;
    // Its breakables, dispensers and cages.
    laterFields += demobreakablesreport::frameText(currentMapWorld());
    // Its fire patches and music staves.
    if (const std::string fire = demofirereport::frameText(currentMapWorld()); !fire.empty())
        laterFields += "  " + fire;
    // Its geyser columns and fluid falls.
    laterFields += demogeysersreport::frameText(currentMapWorld());
    // Its breakable stacks and end credits.
    laterFields += demostacksreport::frameText(currentMapWorld());
    // The platform trees and the Bezier trees (demo_data --trees).
    laterFields += demotreesreport::frameText(currentMapWorld());
    // The dance door and the activation stones (demo_data --stones).
    laterFields += demostonesreport::frameText(currentMapWorld());
    laterFields += "  " + demowmreport::frameText();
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

} // namespace

namespace {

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

} // namespace

class LevelRoadPacer {
public:
    explicit LevelRoadPacer(bool on) : m_on(on), m_next(std::chrono::steady_clock::now()) {}
    void wait() {
        if (HostIsVirtualClock()) {
            waitForLoadingThreads();
            // The virtual clock: one retrace period per frame, no sleep, so
            // the measured frame rate is the display's.
            HostAdvanceTime(OS_TIMER_CLOCK / 60);
            VIHostRunDueRetraces();
            return;
        }
        // On the real clock too the frame waits for the work it handed the
        // loading threads: the frame in which a map is ready, a preload is
        // loaded or a switched world's actors have their resources then
        // depends on the frames run, not on how long each took.
        waitForLoadingThreads();
        if (!m_on)
            return;
        m_next += std::chrono::microseconds(16667);
        std::this_thread::sleep_until(m_next);
    }
    // While files are in flight: unpaced frames on the real clock leave
    // the loading threads a millisecond each besides, so that a busy machine
    // cannot starve them for the whole loading limit.
    void waitForLoading() {
        if (!m_on && !HostIsVirtualClock())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        wait();
    }

private:
    bool m_on;
    std::chrono::steady_clock::time_point m_next;
};

namespace {

double millisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Where the files came from: the registered bundles, and those the main
// thread opened on demand through the global file table.
void printBundles() {
    BundleManager* bundles = TemplateSingleton<BundleManager>::instance();
    if (!bundles)
        return;
    std::string text;
    const Vector<BundleManager::BundleInfo> registered = bundles->getRegisteredList();
    for (u32 i = 0; i < registered.size(); ++i)
        text += std::string(i ? ", " : "") + registered[i].m_name.cStr();
    text += "; opened on demand by the main thread:";
    const BundleManager::BundleList* list = BundleManager::getThreadList();
    const u32 onDemand = list ? u32(list->m_onDemand.size()) : 0;
    for (u32 i = 0; i < onDemand; ++i)
        text += std::string(" ") + String8(list->m_onDemand[i]->getName().cStr()).cStr();
    if (!onDemand)
        text += " none";
    std::printf("zok:   bundles registered: %s\n", text.c_str());
}

// Names each template the scene's actors asked for and did not get, once
// per file, with why (a damaged one the template database named already,
// with its cause).
void reportMissingTemplates(const Scene& scene) {
    std::set<std::string> named;
    for (u32 i = 0; i < scene.getActors().size(); ++i) {
        const Actor* actor = scene.getActors()[i];
        if (!actor || actor->getTemplate())
            continue;
        const String8 path = actor->getTemplatePathRef().getString8();
        if (path.getLen() && named.insert(path.cStr()).second && !LoadFailureLog::hasFile(path.cStr()))
            report::fileError(path.cStr(), report::cookedFileReason(path, "the actor template").c_str());
    }
}

// Prints what the load of the map gave; false, with the reasons on stderr,
// when it gave no level whose actors all have their template.
bool reportLoad(u32 worldNumber, const char* operation, World* world, const String& mapPath, const char* how,
                double ms) {
    // The junctions between the level's friezes, which the world's first
    // update would link, are linked now so that the report counts them.
    if (world)
        world->updateFriezeConnections();
    const LevelCounts c = countLevel(world);
    const Scene* scene = world ? world->getRootScene() : nullptr;
    const String8 map(mapPath.cStr());
    // A level's bundle is named for its scene file.
    const std::string levelBundle =
        std::string(String8(Scene::getBundleName(Path(mapPath)).cStr()).cStr()) + "_WII.ipk";
    const bool readFailed = report::sceneReadFailure(scene, map.cStr(), levelBundle.c_str());
    // The friezes by build method, in method order ("4 Generic, 1 Archi").
    static const char* const MethodNames[FriseConfig::Build_Count] = {
        "Roundness", "Generic", "Extremity", "Archi", "Fluid", "Pipe", "ExtremitySimple", "String", "Atlas", "Overlay"};
    std::string methods;
    for (u32 m = 0; m < FriseConfig::Build_Count; ++m) {
        if (!c.friezesByMethod[m])
            continue;
        methods += (methods.empty() ? "" : ", ") + std::to_string(c.friezesByMethod[m]) + " " + MethodNames[m];
    }
    if (methods.empty())
        methods = "none built";
    std::printf("zok: world %u (%s): \"%s\" %s %s in %.1f ms as scene \"%s\":\n"
                "zok:   %u actors (%u with their template, %u components, %u data errors), %u friezes (%s), %u with "
                "collision, %u connection%s\n",
                worldNumber, operation, map.cStr(), readFailed ? "did not load" : "loaded", how, ms,
                scene ? String8(scene->getUniqueName().cStr()).cStr() : "(none)", c.actors, c.withTemplate,
                c.components, c.dataErrors, c.friezes, methods.c_str(), c.friezesWithCollision, c.connections,
                c.connections == 1 ? "" : "s");
    // The checkpoints the level's actors registered with the game manager.
    if (const GameManager* game = GameManager::instance()) {
        u32 checkpoints = 0;
        for (const auto& pair : game->getCheckpoints())
            checkpoints += world && pair.first == world->getRef() ? 1u : 0u;
        std::printf("zok:   %u checkpoint%s registered\n", checkpoints, checkpoints == 1 ? "" : "s");
    }
    printBundles();
    report::printLoadFailures();
    if (!scene) {
        report::fileError(map.cStr(), "no scene was made for it");
    } else if (!readFailed && c.actors == 0) {
        report::fileError(map.cStr(), "the scene holds no actors");
    } else if (!readFailed && c.withTemplate != c.actors) {
        reportMissingTemplates(*scene);
        std::fprintf(stderr, "zok: %s: %u of its %u actors have no template (see the data errors above)\n", map.cStr(),
                     c.actors - c.withTemplate, c.actors);
    }
    if (!scene || readFailed || c.actors == 0 || c.withTemplate != c.actors) {
        std::printf("zok: the level \"%s\" did not load\n", map.cStr());
        std::fprintf(stderr, "zok: the level \"%s\" did not load\n", map.cStr());
        return false;
    }
    return true;
}

} // namespace

LevelRoad::LevelRoad(const LevelRoadOptions& options)
    : m_options(options), m_stage(Stage_NotStarted), m_result(1), m_stageFrames(0), m_levelUpdates(0),
      m_updatesBefore(0), m_loadMs(0.0), m_loadStart(), m_pacer(nullptr), m_dataErrors(false) {}

LevelRoad::~LevelRoad() {
    delete m_intro;
    delete m_pacer;
    delete m_screens;
    if (m_dataErrors)
        report::removeDataErrorSink();
}

bool LevelRoad::fail() {
    m_stage = Stage_Over;
    m_result = 1;
    return true;
}

bool LevelRoad::start(const String& mapPath) {
    GameManager* game = GameManager::instance();
    if (!WorldManager::instance() || !game) {
        std::fprintf(stderr, "zok: no world manager or game manager\n");
        fail();
        return false;
    }
    // Data errors go to stderr while the road runs.
    report::installDataErrorSink();
    m_dataErrors = true;
    m_pacer = new LevelRoadPacer(m_options.paced);
    m_mapPath = mapPath.isEmpty() ? String(demo::ScenePath) : mapPath;
    if (const u64 end = WPADHostScriptEndMs())
        std::printf("zok: the controllers' script ends at %.2f s; the road goes on until it has played out and "
                    "player 0's hero stands on the ground\n",
                    double(end) / 1000.0);

    // The game's music parts load at start-up: the level's music trigger
    // fires on its first frame, and they are ready by then.
    DemoMusic::load();
    // The game's screens load the level: the front end (splash, main menu,
    // a new game on slot 0) or, with a map argument, the gameplay screen the
    // boot asks for at once.
    m_stage = Stage_FirstLoad;
    followScreens();
    return true;
}

bool LevelRoad::loadFirstWorld() {
    // --- world 1: the level the gameplay screen loaded ---
    GameManager* game = GameManager::instance();
    m_first = game->getCurrentMap();
    const Bor_GameScreen_Gameplay* gameplay = DynamicCast<Bor_GameScreen_Gameplay>(game->getCurrentGameScreen());
    const bool preloaded = gameplay && gameplay->isMapPreloaded();
    // The level the screens loaded (a new game's prologue may be another
    // level than the demo's).
    if (const World* world = resolveWorld(m_first))
        if (const Scene* scene = world->getRootScene())
            if (!scene->getPath().isEmpty() &&
                scene->getPath().getBasenameWithoutExtension() != Path(m_mapPath).getBasenameWithoutExtension())
                m_mapPath = scene->getPath().getString();
    const bool loaded = reportLoad(1, "the gameplay screen", resolveWorld(m_first), m_mapPath,
                                   preloaded ? "preloaded" : "asynchronously", m_loadMs);
    enablePadTaskWithoutMenu();
    DemoLevelEnd::makeWorldLevelRecords();
    return loaded;
}

const World* LevelRoad::frameWorld() const {
    if (m_first.isValid())
        return resolveWorld(m_first);
    const GameManager* game = GameManager::instance();
    return game ? resolveWorld(game->getCurrentMap()) : nullptr;
}

bool LevelRoad::frontEndFrame(const FrameDriver& driver) {
    GameManager* game = GameManager::instance();
    Bor_GameScreen_Gameplay* gameplay = DynamicCast<Bor_GameScreen_Gameplay>(game->getCurrentGameScreen());
    if (gameplay) {
        if (m_gameplayFrames++ == 0)
            m_loadStart = std::chrono::steady_clock::now();
        const World* own = gameplay->getOwnWorld();
        // A level that does not load leaves the screen waiting for its
        // world: once its load is over, the report names what failed.
        const bool loadOver = own && !own->isLoading() && !gameplay->isSwitchPending() && m_gameplayFrames > 30;
        if (gameplay->isReady() || loadOver) {
            m_loadMs = millisecondsSince(m_loadStart);
            if (!m_levelReported) {
                m_levelReported = true;
                if (!loadFirstWorld())
                    return false;
            }
            if (gameplay->isReady()) {
                heroListens();
                return true;
            }
        }
    }
    printFrame(driver, 0, frameWorld(), "  | front end");
    if (++m_frontEndFrames >= m_options.maxFrontEndFrames) {
        std::fprintf(stderr, "zok: the screens did not reach a level ready to play in %u frames (screen %s)\n",
                     m_frontEndFrames, screenText().c_str());
        return false;
    }
    return true;
}

void LevelRoad::enablePadTaskWithoutMenu() {
    // The main menu enables the controllers' task when its world is loaded;
    // a boot to a map never shows it. (Enabling it again would wake a task
    // waiting behind its message.)
    if (!m_screens || m_screens->menuStates().empty())
        if (TRCManagerAdapter* trc = TRCManagerAdapter::get())
            trc->enablePadTask();
}

void LevelRoad::reportPlacement() {
    // The game manager places the players at the level's checkpoint once the
    // map is loaded: reported on the first frame a checkpoint is current.
    const GameManager* game = GameManager::instance();
    Actor* actor = nullptr;
    heroOfPlayer0(&actor);
    if (m_placementReported || !m_levelReported || !game || !actor || !game->getCurrentCheckpointRef().isValid())
        return;
    m_placementReported = true;
    std::printf("zok: player 0's hero placed at (%.2f, %.2f)\n", double(actor->getPos().x), double(actor->getPos().y));
    std::printf("zok:   by the game manager at %s, frame %u\n", game->getCheckpointText().cStr(),
                Singletons::m_this.getFrameCount());
}

namespace {

// A partner's hero put at `at`, still, facing left, listening to his pad
// once player 0's hero listens to its own.
void placePartner(Actor& partner, const Bor_PlayerControllerComponent& hero, const Vec3d& at) {
    partner.setWorldInitialPos(at);
    partner.forceMove(at);
    if (Bor_PlayerControllerComponent* other = partner.GetComponent<Bor_PlayerControllerComponent>()) {
        if (StickToPolylinePhysComponent* mover = other->getCharacterPhys())
            mover->setSpeed(Vec2d(0.f, 0.f));
        other->setLookRight(0);
        // The hero comes in falling: the fall turns it to the look asked
        // for, the way it now looks.
        other->m_desiredLookDir = Bor_PlayerControllerComponent::MoveDir_Left;
        if (hero.m_listenerRegistered && !other->m_listenerRegistered)
            other->addListener();
    }
}

// A player past the first joins, in the game's join flow's stead: his hero
// stands at `at` facing left, listening to his pad once player 0's hero
// listens to its own.
void joinPartner(u32 i, const Bor_PlayerControllerComponent& hero, const Vec3d& at) {
    GameManager* game = GameManager::instance();
    Player* player = game ? game->getPlayer(i) : nullptr;
    Actor* partner = player ? DynamicCast<Actor>(player->getActorForMode(0, 1).getObject()) : nullptr;
    if (!partner || player->isJoined())
        return;
    // The players of demo_data --join join by their own pads.
    const PlayerIDInfo* identity = game->getPlayerIDInfoFromPlayerIndex(i);
    if (identity && std::strncmp(identity->getId().cStr(), "joiner_", 7) == 0)
        return;
    if (!player->isActive())
        game->changePlayerActivation(i, 0);
    player->setJoined(1);
    roadplayers::joined(i);
    game->changePlayerGameMode(player, 0, 1);
    // A player joining with no hit points starts with the configured ones.
    Bor_Player* record = Bor_GameManager::get() ? Bor_GameManager::get()->getBorPlayer(i) : nullptr;
    if (record && record->m_hitPoints == 0)
        record->reset();
    placePartner(*partner, hero, at);
    std::printf("zok: player %u joins at frame %u, its hero placed at (%.2f, %.2f), hp %d%s\n", i,
                Singletons::m_this.getFrameCount(), double(at.x), double(at.y), record ? int(record->m_hitPoints) : -1,
                player->isActive() ? "" : ", inactive");
}

// Standing in for the game's join flow: once player 0's hero reaches the
// hurt section, the players past the first whose hero the level spawned
// (demo_data --players, --revive) join and stand past the section's pit,
// facing back toward it, listening to their pads. The camera keeps to
// player 0.
void joinPartners() {
    GameManager* game = GameManager::instance();
    Actor* actor = nullptr;
    const Bor_PlayerControllerComponent* hero = heroOfPlayer0(&actor);
    if (!game || !hero || !actor || actor->getPos().x < demo::PartnerJoinX)
        return;
    for (u32 i = 1; i < game->getMaxPlayerCount(); ++i) {
        // The activation stones' partner (demo_data --stones) joins at his
        // stone on the second level only.
        const PlayerIDInfo* identity = game->getPlayerIDInfoFromPlayerIndex(i);
        if (identity && std::strncmp(identity->getId().cStr(), "stones_", 7) == 0)
            continue;
        joinPartner(i, *hero, Vec3d(demo::PartnerStartX, demo::HeroStartY, 0.f));
    }
}

// The pedestal section (demo_data --pedestal): player 1 joins as the level
// starts, standing at the level's pedestal spot; his pad holds the stick up
// and player 0's hero jumps onto his head. The frames that player 0 stands
// there are counted for the closing report.
struct PedestalTally {
    bool spot = false;   // the level has the spot
    ObjectRef placedFor; // the spot player 1 stands at (each world switch brings another)
    u32 frames = 0;      // frames player 0 stood on player 1
};
PedestalTally s_pedestal;

// Player i's actor and hero controller, or null.
Bor_PlayerControllerComponent* heroOfPlayer(u32 i, Actor** actorOut) {
    const GameManager* game = GameManager::instance();
    const Player* player = game && i < game->getMaxPlayerCount() ? game->getPlayer(i) : nullptr;
    Actor* actor = player ? DynamicCast<Actor>(player->getActorForMode(0, 1).getObject()) : nullptr;
    if (actorOut)
        *actorOut = actor;
    return actor ? actor->GetComponent<Bor_PlayerControllerComponent>() : nullptr;
}

// Whether player 0's hero stands on player 1's head.
bool p0OnP1() {
    const Bor_PlayerControllerComponent* hero = heroOfPlayer0();
    Actor* support = nullptr;
    heroOfPlayer(1, &support);
    return hero && support && hero->m_pedestalActor.getActor() == support;
}

// Player 1 joined at the spot of that name in the current map's world: the
// game manager places the players at the checkpoint once the level is
// loaded, so he goes (back) to the spot there. While keepAtSpot, a partner
// found far from it is put back too (the checkpoint's placement may come a
// frame later). False without the spot.
bool joinPartnerAtSpot(const char* spotName, ObjectRef& placedFor, bool keepAtSpot) {
    const GameManager* game = GameManager::instance();
    const Bor_PlayerControllerComponent* hero = heroOfPlayer0();
    const Actor* spot = game && hero ? actorNamed(resolveWorld(game->getCurrentMap()), spotName) : nullptr;
    Actor* partner = nullptr;
    heroOfPlayer(1, &partner);
    if (!hero || !spot || !partner)
        return false;
    const Vec3d at(spot->getPos().x, demo::HeroStartY, 0.f);
    if (!(placedFor == spot->getRef()) || (keepAtSpot && std::fabs(partner->getPos().x - at.x) > 2.f)) {
        const Player* player = game->getPlayer(1);
        if (player && player->isJoined())
            placePartner(*partner, *hero, at);
        else
            joinPartner(1, *hero, at);
        placedFor = spot->getRef();
    }
    // Joined before the level shows, he listens once the hero does.
    if (Bor_PlayerControllerComponent* other = heroOfPlayer(1, nullptr))
        if (hero->m_listenerRegistered && !other->m_listenerRegistered)
            other->addListener();
    return true;
}

// The pedestal's partner stands still at his spot (the stick held up moves
// him nowhere).
void joinPedestalPartner() {
    if (!joinPartnerAtSpot(demo::PedestalSpotName, s_pedestal.placedFor, true))
        return;
    s_pedestal.spot = true;
    if (p0OnP1())
        ++s_pedestal.frames;
}

// The throws onto another layer (demo_data --layers): player 1 joins as the
// level starts, standing at the level's layers spot, and stays there until
// the first bounce carries him off.
ObjectRef s_layersPlacedFor;

void joinLayersPartner() {
    const Bor_GameManager* game = Bor_GameManager::get();
    joinPartnerAtSpot(demo::LayersSpotName, s_layersPlacedFor, game && game->m_seqBounceToLayer.m_startCount == 0);
}

// "p1 StateIdle flags 0x0020" with the level's pedestal spot (player 1's
// state and move flags: 0x20 while he supports), then "  pedestal p0 on p1"
// while player 0's hero stands on his head; else nothing.
std::string pedestalText() { return s_pedestal.spot && p0OnP1() ? "pedestal p0 on p1" : std::string(); }

// The co-op hang climb (demo_data --hang): once player 0's hero reaches the
// hurt section, player 1 joins standing at the level's hang spot, facing
// back, under the cliff's corner. Any hero hanging from another player, and
// each climb past him, is tallied for the frame line and the closing report.
struct CoopHangTally {
    bool spot = false;     // the level has the spot
    bool seen = false;     // a hero has hung from another player
    u32 partner[4] = {};   // whom each player last hung from
    bool climbing[4] = {}; // each player in the climb past him, last frame
    u32 frames[4] = {};    // frames each player hung from a partner
    u32 climbs[4] = {};    // each player's climbs past his partner
    std::string text;      // the frame's field
};
CoopHangTally s_coopHang;

void joinHangPartner() {
    const GameManager* game = GameManager::instance();
    Actor* actor = nullptr;
    const Bor_PlayerControllerComponent* hero = heroOfPlayer0(&actor);
    const Actor* spot = game && hero ? actorNamed(resolveWorld(game->getCurrentMap()), demo::HangSpotName) : nullptr;
    if (!spot || !actor)
        return;
    s_coopHang.spot = true;
    if (actor->getPos().x >= demo::PartnerJoinX)
        joinPartner(1, *hero, Vec3d(spot->getPos().x, demo::HeroStartY, 0.f));
}

// The rope over the pool (demo_data --water): once the swing holds player
// 0's hero (or has let him go), player 1 joins standing at the level's rope
// spot on the floating platform, facing the rope.
ObjectRef s_ropePlacedFor;

void joinRopePartner() {
    const GameManager* game = GameManager::instance();
    const World* world = game ? resolveWorld(game->getCurrentMap()) : nullptr;
    const Actor* swing = world ? actorNamed(world, "swing") : nullptr;
    const Bor_SwingComponent* arms = swing ? swing->GetComponent<Bor_SwingComponent>() : nullptr;
    if (!world || !arms || !actorNamed(world, demowaterreport::RopeSpotName))
        return;
    bool caught = arms->getMemoryCount() > 0 || s_ropePlacedFor.isValid();
    for (const Bor_SwingComponent::ArmData& arm : arms->getArms())
        caught = caught || arm.m_latched;
    if (caught)
        joinPartnerAtSpot(demowaterreport::RopeSpotName, s_ropePlacedFor, false);
}

// "hang p1 on p0" while player 1's hero hangs from player 0's, "hang p1
// climbs past p0" while it climbs past him; else nothing.
std::string coopHangText() {
    s_coopHang.text.clear();
    const GameManager* game = GameManager::instance();
    Actor* actors[4] = {};
    const Bor_PlayerControllerComponent* heroes[4] = {};
    for (u32 i = 0; game && i < game->getMaxPlayerCount() && i < 4; ++i)
        heroes[i] = heroOfPlayer(i, &actors[i]);
    for (u32 i = 0; i < 4; ++i) {
        const Bor_PlayerControllerComponent* hero = heroes[i];
        if (!hero)
            continue;
        const Actor* on = hero->m_hangCharacter.getActor();
        for (u32 j = 0; on && j < 4; ++j)
            if (j != i && actors[j] == on) {
                s_coopHang.seen = true;
                s_coopHang.partner[i] = j;
                ++s_coopHang.frames[i];
                s_coopHang.text += (s_coopHang.text.empty() ? "" : "  ") + std::string("hang p") + std::to_string(i) +
                                   " on p" + std::to_string(j);
            }
        const bool climbing = hero->getCurrentState() == &hero->m_stateCoopHangClimb;
        if (climbing && !s_coopHang.climbing[i])
            ++s_coopHang.climbs[i];
        s_coopHang.climbing[i] = climbing;
        if (climbing)
            s_coopHang.text += (s_coopHang.text.empty() ? "" : "  ") + std::string("hang p") + std::to_string(i) +
                               " climbs past p" + std::to_string(s_coopHang.partner[i]);
    }
    return s_coopHang.text;
}

// The activation stones (demo_data --stones): once player 0's hero passes
// the join point on the way to them, player 1 joins standing at the
// level's stones spot, a step left of the first stone.
ObjectRef s_stonesPlacedFor;

void joinStonesPartner() {
    const GameManager* game = GameManager::instance();
    const World* world = game ? resolveWorld(game->getCurrentMap()) : nullptr;
    const Bor_PlayerControllerComponent* hero = heroOfPlayer0();
    const Actor* heroActor = hero ? hero->getActor() : nullptr;
    if (!world || !heroActor || !actorNamed(world, demo::ActivationSpotName))
        return;
    if (s_stonesPlacedFor.isValid() || heroActor->getPos().x >= demo::ActivationJoinX)
        joinPartnerAtSpot(demo::ActivationSpotName, s_stonesPlacedFor, false);
}

} // namespace

void LevelRoad::joinDemoPartners() {
    // The game's screens activate the joined players at each level's load;
    // the demo's sections bring their partners in.
    joinPedestalPartner();
    joinLayersPartner();
    joinHangPartner();
    joinRopePartner();
    joinStonesPartner();
    joinPartners();
}

// Once, a second and a half into the level: how the level's title, a line of
// white letters at the top centre, reads in the last frame drawn.
void LevelRoad::reportTitleInk() {
    const GXHostFrame f = GXHostLastFrame();
    if (m_titleInkReported || !m_titleInkFrom || Singletons::m_this.getFrameCount() < m_titleInkFrom || !f.rgba)
        return;
    m_titleInkReported = true;
    const TextInk ink = measureTextInk(f, f.width * 3 / 8, 0, f.width * 5 / 8, f.height / 12);
    if (!ink.found) {
        std::printf("zok: the level's title: no light pixels in the top centre of frame %u\n", f.number);
        return;
    }
    std::printf("zok: the level's title in frame %u at (%u, %u) to (%u, %u): ink %u%% of its box, %.2f strokes a "
                "column\n",
                f.number, ink.x0, ink.y0, ink.x1, ink.y1, ink.inkPercent, double(ink.strokesPerColumn));
}

// At the road's end: in the last frame drawn, how far below the shirt of
// the hero at the middle of the view (the one the camera follows) the ground
// begins, his legs' length when he stands on it.
void LevelRoad::reportStanding() {
    const GXHostFrame f = GXHostLastFrame();
    if (!f.rgba)
        return;
    const StandingGap gap = measureStandingGap(f, f.width * 3 / 8, f.width * 5 / 8);
    if (gap.found)
        std::printf("zok: in the last frame drawn (%u) the ground begins %u row(s) below the hero's shirt (column %u, "
                    "row %u)\n",
                    f.number, gap.rowsToGround, gap.column, gap.shirtBottom);
    else
        std::printf("zok: in the last frame drawn (%u) no hero stands over the ground at the middle\n", f.number);
}

void LevelRoad::heroListens() {
    // The gameplay screen takes the players' input once the level shows:
    // until then the hero hears nothing, so the press that ends the logo
    // screen does not reach it.
    Bor_PlayerControllerComponent* hero = heroOfPlayer0();
    if (!hero || hero->m_listenerRegistered)
        return;
    hero->addListener();
    std::printf("zok: player 0's hero listens to the controllers from frame %u\n", Singletons::m_this.getFrameCount());
}

namespace {

// The program runs on the console's adapters: the logo screen and the
// home-button menu are members of its system adapter.
SystemAdapter_WII* wiiSystem() { return static_cast<SystemAdapter_WII*>(TemplateSingleton<SystemAdapter>::instance()); }

// The console language's logo pictures that the disc lacks, each after a
// space: the logo screen is skipped without them.
std::string missingLogoPictures() {
    std::string missing;
    for (u32 i = 0; i < 2; ++i) {
        String8 name;
        SystemAdapter_SplashScreen::getPictureName(SCGetLanguage(), i, name);
        if (report::discFileState(name.cStr() + 1) == report::DiscFile::Missing)
            missing += std::string(" ") + (name.cStr() + 1);
    }
    return missing;
}

} // namespace

void LevelRoad::followScreens() {
    GameManager* game = GameManager::instance();
    if (!game)
        return;
    const u32 frame = Singletons::m_this.getFrameCount();
    // The screens and the main menu's states as the screens told them.
    if (!m_screens)
        m_screens = new LevelRoadScreens();
    m_screens->printChanges();
    GameScreenBase* screen = game->getCurrentGameScreen();
    const auto* gameplay = DynamicCast<Bor_GameScreen_Gameplay>(screen);
    const auto* worldMap = DynamicCast<Bor_GameScreen_WorldMap>(screen);
    const i32 joined = gameplay ? gameplay->getLastJoined() : worldMap ? worldMap->getLastJoined() : -1;
    if (joined >= 0) {
        roadplayers::joined(u32(joined));
        std::printf("zok: player %d joined at frame %u: %u of 4 active\n", joined, frame, game->getNumActivePlayers());
    }
    // The system message on screen: a line when one shows and when it goes.
    TRCManagerAdapter* trc = TRCManagerAdapter::get();
    const TRCMessage_Base* message = trc && trc->isDisplayingError() ? trc->getCurrentMessage() : nullptr;
    const int context = message ? int(message->m_errorContext) : -1;
    if (context != m_shownContext) {
        if (m_shownContext >= 0)
            std::printf("zok: system message %d closed at frame %u\n", m_shownContext, frame);
        if (context >= 0) {
            ++m_messageCount;
            m_messagesShown += (m_messagesShown.empty() ? "" : " -> ") + std::to_string(context);
            std::printf("zok: system message %d shown at frame %u: page %s\n", context, frame,
                        message->m_menuName.cStr());
        }
        m_shownContext = context;
    }
    // The player field of the page on screen (its text while the message
    // is up), and again once the message has gone.
    if (const UIMenuManager* menus = UIMenuManager::instance()) {
        if (message)
            m_playerFieldPage = message->m_menuName.cStr();
        const UIComponent* field = m_playerFieldPage.empty()
                                       ? nullptr
                                       : menus->getUIComponentFromID(StringID(m_playerFieldPage.c_str()),
                                                                     StringID(Bor_TRCHelper::PlayerFieldId));
        if (field && message && !field->getText().isEmpty()) {
            m_playerFieldShown = field->getText().cStr();
            m_playerFieldCleared = false;
        } else if (field && !message && !m_playerFieldShown.empty()) {
            m_playerFieldCleared = field->getText().isEmpty();
        }
    }
    // A pause with its menu (a screen change pauses without one).
    const bool paused = game->isInPause() != 0 && game->isPausedWithMenu() != 0;
    if (paused != m_wasPaused) {
        m_wasPaused = paused;
        if (paused) {
            ++m_pausesOpened;
            const UIMenuManager* menus = UIMenuManager::instance();
            const StringID page = menus ? menus->getPageAt(2) : StringID::Invalid;
            const UIMenu* menu = menus && page.isValid() ? menus->getMenu(page) : nullptr;
            std::printf("zok: pause opened at frame %u: page %s\n", frame, menuName(menu).c_str());
        } else {
            ++m_pausesClosed;
            std::printf("zok: pause closed at frame %u\n", frame);
        }
    }
}

void LevelRoad::reportHomeMenu() {
    SystemAdapter_WII* system = wiiSystem();
    if (!system)
        return;
    const SystemAdapter_HomeButton& home = system->getHomeButton();
    if (home.getOpenFailures() != m_homeFailures) {
        m_homeFailures = home.getOpenFailures();
        // The menu stages its files on the storage: without a folder for it
        // they have nowhere to go.
        std::string hint;
        const char* nand = HostGetConfig()->nandRoot;
        struct stat st;
        if (home.getOpenFailure() == SystemAdapter_HomeButton::Open_FilesMissing && !home.isStaged()) {
            if (!nand || !*nand)
                hint = " (the run has no storage folder: give --nand DIR)";
            else if (stat(nand, &st) != 0 || !S_ISDIR(st.st_mode))
                hint = std::string(" (--nand \"") + nand + "\" is not a folder)";
        }
        std::printf("zok: Home pressed at frame %u, but the home-button menu could not open: %s%s\n",
                    Singletons::m_this.getFrameCount(), home.getOpenFailureText(), hint.c_str());
    }
    if (home.getOpenings() == m_homeOpenings)
        return;
    std::printf("zok: the home-button menu opened at frame %u and closed after %u frame(s) drawn%s\n",
                Singletons::m_this.getFrameCount(), home.getMenuFrames() - m_homeFrames,
                home.wasClosedByGate() ? ", at the frame limit" : "");
    m_homeOpenings = home.getOpenings();
    m_homeFrames = home.getMenuFrames();
}

void LevelRoad::reportLoadingScreen() {
    // The game manager takes the loading screen down once the map it loads
    // is ready (the loading screen drew through the main camera at its own
    // depth; the camera director puts the camera back next frame).
    LoadingScreen* screen = LoadingScreen::instance();
    const bool shown = screen && screen->isShown();
    if (m_loadingScreenShown && !shown)
        std::printf("zok: the map's world is current: loading screen down\n");
    m_loadingScreenShown = shown;
}

void LevelRoad::keepFirstLevelLines() {
    if (m_firstLevelLeft)
        return;
    Bor_GameManager* game = Bor_GameManager::get();
    GameScreenBase* screen = game ? game->getCurrentGameScreen() : nullptr;
    const Bor_PlayerControllerComponent* hero = heroOfPlayer0();
    if (!DynamicCast<Bor_GameScreen_Gameplay>(screen) || !hero) {
        // A loading screen waiting to switch to its loading map leaves the
        // level current, its hero in the frame lines: not left yet.
        if (hero)
            return;
        // The level is left once its lines were kept; the displays' tally
        // counts frame lines, the level's last one included.
        m_firstLevelLeft = !m_levelPunches.empty();
        if (m_firstLevelLeft)
            m_levelDisplays = demodisplaysreport::reportText();
        return;
    }
    char line[256];
    std::snprintf(line, sizeof(line), "hero punches: released %u, hits %s %u %s %u, crush level %u",
                  hero->m_stateHitRelease.m_releasedCount + hero->m_statePunchComboMitraille.m_releasedCount,
                  s_plankHits.name, s_plankHits.hits, s_triggerHits.name, s_triggerHits.hits,
                  hero->m_stateHitRelease.m_lastCrushLevel);
    m_levelPunches = line;
    m_levelCreatures = demoCreatureReportText(resolveWorld(m_first)).cStr();
    m_levelEnds = demoEndsReportText(resolveWorld(m_first)).cStr();
    m_levelGlets = demoGletsReportText().cStr();
    m_levelBubbles = demoBubblesReportText(resolveWorld(m_first)).cStr();
    m_levelMusic = DemoMusic::getClosingText().cStr();
    std::snprintf(line, sizeof(line), "hero wall slides %u, glides %u; bounce to layer %u, players carried %u",
                  hero->m_stateWallSlide.m_slideCount, hero->m_stateHelicopter.m_glideCount,
                  game->m_seqBounceToLayer.m_startCount, game->m_seqBounceToLayer.m_carriedTotal);
    m_levelSlides = line;
    // The hero in water, on swings and in dances (the later level's are
    // added at the end).
    m_levelSwims[0] = hero->m_stateSwimIdle.m_swimCount;
    m_levelSwims[1] = hero->m_stateSwing.m_swingCount;
    m_levelSwims[2] = hero->m_stateSnapDance.m_danceCount;
    m_levelSwimsKept = true;
    m_levelDisplays = demodisplaysreport::reportText();
}

void LevelRoad::keepLaterLevelCounts() {
    const Bor_GameManager* game = Bor_GameManager::get();
    const Bor_PlayerControllerComponent* hero = heroOfPlayer0();
    if (!m_firstLevelLeft || !hero || !game || !DynamicCast<Bor_GameScreen_Gameplay>(game->getCurrentGameScreen()))
        return;
    m_laterSwims[0] = hero->m_stateSwimIdle.m_swimCount;
    m_laterSwims[1] = hero->m_stateSwing.m_swingCount;
    m_laterSwims[2] = hero->m_stateSnapDance.m_danceCount;
}

bool LevelRoad::afterFrame(const FrameDriver& driver) {
    if (m_stage != Stage_NotStarted && m_stage != Stage_Over) {
        reportLoadingScreen();
        reportHomeMenu();
        DemoSaveRoad::afterFrame();
        democheckpointsreport::afterFrame(currentMapWorld());
        DemoLevelEnd::afterFrame();
        followScreens();
        if (m_levelReported) {
            joinDemoPartners();
            // A level entered later (from the world map) spawns its own
            // hero: it listens once its gameplay screen is ready, as the
            // first level's does.
            const GameManager* game = GameManager::instance();
            const auto* gameplay = game ? DynamicCast<Bor_GameScreen_Gameplay>(game->getCurrentGameScreen()) : nullptr;
            if (gameplay && gameplay->isReady())
                heroListens();
        }
        reportPlacement();
        // The players' heroes' updates in the frames of a level played.
        if (m_stage >= Stage_LevelFrames && m_stage <= Stage_Script)
            if (const GameManager* game = GameManager::instance())
                if (DynamicCast<Bor_GameScreen_Gameplay>(game->getCurrentGameScreen()))
                    roadplayers::countHeroUpdates();
        // The hero's sounds are counted every frame, the logo screen's too
        // (its lines are printed only now and then): a sound is gone from
        // its component a frame or two after it ends.
        Actor* hero = nullptr;
        heroOfPlayer0(&hero);
        DemoSounds::update(nullptr, hero);
        demoCreatureStep();
        demoGletsStep(resolveWorld(m_first));
        keepFirstLevelLines();
        keepLaterLevelCounts();
        reportTitleInk();
        if (!m_musicReported && DemoMusic::isLoaded()) {
            std::printf("zok: %s\n", DemoMusic::getReportText().cStr());
            m_musicReported = true;
        }
    }
    switch (m_stage) {
    case Stage_NotStarted:
    case Stage_Over:
        return true;
    case Stage_FirstLoad:
        m_stage = Stage_Logos;
        [[fallthrough]];
    case Stage_Logos: {
        SystemAdapter_WII* system = wiiSystem();
        if (system && system->isInSplashScreen()) {
            const SystemAdapter_SplashScreen& logos = system->getSplashScreen();
            m_picturesShown |= 1u << (logos.getCurrent() & 1u);
            // A line when the phase, the picture or the hero's state changes,
            // and every 30th frame.
            const Bor_PlayerControllerComponent* hero = heroOfPlayer0();
            const char* heroState = hero ? heroStateName(*hero) : "";
            const bool heroChanged = std::strcmp(heroState, m_logoHeroState) != 0;
            m_logoHeroState = heroState;
            if (logos.getPhase() != m_logoPhase || logos.getCurrent() != m_logoPicture || heroChanged ||
                m_logoFrames % 30 == 0) {
                const std::string tail = "  | logos: " + std::string(logos.getReportText().cStr());
                printFrame(driver, 0, frameWorld(), tail.c_str());
            }
            m_logoPhase = logos.getPhase();
            m_logoPicture = logos.getCurrent();
            if (++m_logoFrames >= m_options.maxLogoFrames) {
                std::fprintf(stderr, "zok: the logo screen did not end in %u frames\n", m_logoFrames);
                return fail();
            }
            break;
        }
        if (m_picturesShown)
            std::printf("zok: the logo screen ended after %u frame(s); pictures shown:%s%s\n", m_logoFrames,
                        m_picturesShown & 1u ? " 0" : "", m_picturesShown & 2u ? " 1" : "");
        else if (system && system->getSplashScreen().hasDamagedPicture())
            std::printf("zok: no logo screen (a picture does not read, named on stderr)\n");
        else
            std::printf("zok: no logo screen (its pictures are not on the disc:%s)\n", missingLogoPictures().c_str());
        if (!m_intro)
            m_intro = new IntroMovie(m_options.dvdErrorAt);
        m_stage = Stage_Intro;
        [[fallthrough]];
    }
    case Stage_Intro:
        if (m_intro && !m_intro->hasPlayed()) {
            // A system message up (the damaged-save message of the start-up,
            // which the logo screen held back) is answered first: the
            // movie would cover its page.
            const TRCManagerAdapter* trc = TRCManagerAdapter::get();
            if (const TRCMessage_Base* message = trc ? trc->getCurrentMessage() : nullptr) {
                if (m_introHeldFrames == 0)
                    std::printf("zok: movie intro: held while system message %d is up\n", int(message->m_errorContext));
                if (m_introHeldFrames++ % 30 == 0)
                    printFrame(driver, 0, frameWorld(), "  movie intro held");
                // The front end's frames: a message nobody answers fails the
                // road as screens that never reach a level do.
                if (++m_frontEndFrames >= m_options.maxFrontEndFrames) {
                    std::fprintf(stderr, "zok: system message %d was not answered in %u frames\n",
                                 int(message->m_errorContext), m_frontEndFrames);
                    return fail();
                }
                break;
            }
            m_intro->play();
            if (m_intro->isPlaying()) {
                printFrame(driver, 0, frameWorld(), m_intro->frameField().c_str());
                break;
            }
        }
        if (m_intro && m_intro->isPlaying()) {
            m_intro->afterFrame(driver.getLastDt(), Singletons::m_this.getFrameCount());
            printFrame(driver, 0, frameWorld(), m_intro->frameField().c_str());
            if (m_intro->isPlaying())
                break;
        }
        // The screens under the movie show from here on.
        WPADHostMark("movie intro ended");
        m_stage = Stage_FrontEnd;
        [[fallthrough]];
    case Stage_FrontEnd: {
        if (!frontEndFrame(driver))
            return fail();
        const Bor_GameScreen_Gameplay* gameplay =
            DynamicCast<Bor_GameScreen_Gameplay>(GameManager::instance()->getCurrentGameScreen());
        if (!gameplay || !gameplay->isReady())
            break;
        std::printf("zok: the gameplay screen is ready at frame %u: the level plays\n",
                    Singletons::m_this.getFrameCount());
        m_titleInkFrom = Singletons::m_this.getFrameCount() + 90;
        // The movers' updates are counted from the level's first frame: a
        // run without controllers sees the "controller missing" message
        // pause the level a few frames in.
        m_stage = Stage_LevelFrames;
        m_stageFrames = 0;
        m_updatesBefore = DemoMoverComponent::s_totalUpdates;
        printFrame(driver, 1, resolveWorld(m_first), "");
        ++m_stageFrames;
        break;
    }
    case Stage_LevelFrames:
        printFrame(driver, 1, resolveWorld(m_first), "");
        if (++m_stageFrames < m_options.levelFrames)
            break;
        m_stage = Stage_TexturesInFlight;
        m_stageFrames = 0;
        if (measure(resolveWorld(m_first)).pending == 0 && playScript(driver))
            return true;
        break;
    case Stage_TexturesInFlight:
        // The loading thread may still hold textures in flight: frames go on
        // until none is pending (within the loading limit), so the report
        // counts every read and every failure, however fast the frames ran.
        printFrame(driver, 1, resolveWorld(m_first), "  | textures in flight");
        if (measure(resolveWorld(m_first)).pending == 0 || ++m_stageFrames >= m_options.maxLoadingFrames) {
            if (playScript(driver))
                return true;
            break;
        }
        m_pacer->waitForLoading();
        return false;
    case Stage_Script:
        printFrame(driver, 1, resolveWorld(m_first), "");
        if (playScript(driver))
            return true;
        break;
    }
    m_pacer->wait();
    return false;
}

namespace {

// Player 0's hero stands on an edge (true without a hero: nothing to wait for).
// On the ground and done punching (a crush that has landed still plays its
// impact).
bool heroOnGround() {
    const Bor_PlayerControllerComponent* hero = heroOfPlayer0();
    const StickToPolylinePhysComponent* mover = hero ? hero->getCharacterPhys() : nullptr;
    if (!hero)
        return true;
    const PlayerControllerState* state = hero->getCurrentState();
    if (state && state->IsClassCRC(StateHitBase::GetClassCRCStatic()))
        return false;
    return mover && mover->getStickedPolyline() && mover->getStickedEdge();
}

} // namespace

bool LevelRoad::playScript(const FrameDriver& driver) {
    m_stage = Stage_Script;
    if (m_options.played)
        return false; // until the power button or the frame limit
    // Without a script (or one whose events all lie at its start) there is
    // nothing to wait for.
    if (WPADHostScriptEndMs() != 0 && !WPADHostScriptDone())
        return false;
    if (!m_scriptPlayedOut && WPADHostScriptEndMs())
        std::printf("zok: the controllers' script has played out by frame %u\n", Singletons::m_this.getFrameCount());
    m_scriptPlayedOut = true;
    if (heroOnGround()) {
        reportStanding();
        return finish(driver);
    }
    if (++m_scriptWaitFrames >= m_options.maxScriptWaitFrames) {
        std::printf("zok: the hero was not on the ground %u frames after the controllers' script had played out\n",
                    m_scriptWaitFrames);
        return finish(driver);
    }
    return false;
}

// Called from the frame's end, before the driver counts the frame as run.
bool LevelRoad::finish(const FrameDriver& driver) {
    m_levelUpdates = DemoMoverComponent::s_totalUpdates - m_updatesBefore;
    m_stage = Stage_Over;
    const u32 failedResources = report::printLoadFailures();
    std::printf("zok: %u frames run, %u drawn; mover updates in the level: %u;\nzok:   sprite draws %u, texture quads "
                "%u, patch meshes drawn %u; textures read %u, failed "
                "%u; resources failed %u\n",
                driver.getFramesRun() + 1, driver.getFramesDrawn(), m_levelUpdates, DemoSpriteComponent::s_totalDraws,
                TextureGraphicComponent::s_totalQuads, AnimDraw::s_meshesDrawn, DemoTexture::getLoadedCount(),
                DemoTexture::getFailedCount(), failedResources);
    // The boot table's step, and the frame rate the system adapter measures over the presented frames
    // (on the virtual clock with --frames-out: the display's).
    SystemAdapter* system = TemplateSingleton<SystemAdapter>::instance();
    std::printf("zok:   boot at step %u; %.1f fps presented; home-button menu opened %u time(s)\n",
                BootLoader::getStep(), system ? double(system->getfPs()) : 0.0, m_homeOpenings);
    // The title's font: the glyph quads it drew, the texts it built and
    // those it redrew from its cache.
    std::printf("zok:   title queued %u time(s); glyph quads drawn %u; font cache builds %u, reuses %u\n",
                DemoScreenFxComponent::s_titles, DemoScreenFxComponent::s_glyphQuads,
                DemoScreenFxComponent::s_cacheBuilds, DemoScreenFxComponent::s_cacheReuses);
    DemoScreenFxComponent::clearFontTotals();
    // The drifters' flip-books: the cells drawn and the steps between them.
    std::printf("zok:   flip-book quads drawn %u, cell steps %u\n", AtlasAnimationComponent::s_totalQuads,
                AtlasAnimationComponent::s_totalSteps);
    if (m_intro)
        std::printf("zok: %s\n", m_intro->reportLine().c_str());
    std::printf("zok: sounds played: %s%s\n", DemoSounds::getPlayedText().cStr(), demoseqreport::soundsText().c_str());
    DemoSaveRoad::report();
    std::printf("zok: screens reached: %s\n", m_screens ? m_screens->screensReached().c_str() : "");
    if (m_screens && !m_screens->menuStates().empty())
        std::printf("zok:   main menu states: %s\n", m_screens->menuStates().c_str());
    std::printf("zok:   pauses opened %u, closed %u; players joined %u\n", m_pausesOpened, m_pausesClosed,
                roadplayers::joinedCount());
    std::printf("zok: %s\n", partnerJoinsReport().c_str());
    std::printf("zok:   system messages shown %u: %s\n", m_messageCount,
                m_messagesShown.empty() ? "none" : m_messagesShown.c_str());
    std::printf("zok:   system messages: %u shown, player field \"%s\"%s\n", m_messageCount, m_playerFieldShown.c_str(),
                m_playerFieldCleared ? ", cleared" : "");
    std::printf("zok: %s\n", DemoLevelEnd::reportText().c_str());
    std::printf("zok: %s\n", democheckpointsreport::reportText().c_str());
    // Every tween set that became current, over both worlds.
    std::printf("zok:   tween sets played %u\n", TweenComponent::s_setsPlayed);
    // (The first level's lines as kept when the road has gone on past it.)
    keepFirstLevelLines();
    if (!m_levelPunches.empty())
        std::printf("zok: %s\n", m_levelPunches.c_str());
    // The hero's hurts: "zok: hero hits 1, deaths 0", then who revived it or
    // the checkpoint restore asked for.
    {
        char revived[48] = "";
        if (s_hurts.revivedBy >= 0)
            std::snprintf(revived, sizeof(revived), ", revived by player %d", int(s_hurts.revivedBy));
        else if (s_hurts.restores && s_sequences.done[0])
            std::snprintf(revived, sizeof(revived), ", restored at the checkpoint");
        else if (s_hurts.restores)
            std::snprintf(revived, sizeof(revived), ", restore at the checkpoint asked");
        std::printf("zok: hero hits %u, deaths %u%s\n", s_hurts.hits, s_hurts.deaths, revived);
        s_hurts = HeroHurtTally();
    }
    // The pedestal section's: "zok: pedestal: p0 on p1 N frames".
    if (s_pedestal.spot)
        std::printf("zok: pedestal: p0 on p1 %u frames\n", s_pedestal.frames);
    s_pedestal = PedestalTally();
    s_layersPlacedFor = ObjectRef();
    // The co-op hang climb's: "zok: co-op hang: p1 on p0 N frames, climbs
    // past him 1", for each player who hung from another.
    for (u32 i = 0; i < 4 && (s_coopHang.spot || s_coopHang.seen); ++i)
        if (s_coopHang.frames[i] != 0 || (s_coopHang.spot && i == 1))
            std::printf("zok: co-op hang: p%u on p%u %u frames, climbs past him %u\n", i, s_coopHang.partner[i],
                        s_coopHang.frames[i], s_coopHang.climbs[i]);
    s_coopHang = CoopHangTally();
    // The transitions the road followed: runs started, and those that ran
    // their course.
    if (const Bor_GameManager* game = Bor_GameManager::get())
        std::printf("zok: sequences: restore after death %u (done %u), checkpoint cut-scene %u (done %u), teleport "
                    "cheat %u (done %u)\n",
                    game->m_seqRestoreDeath.m_startCount, s_sequences.done[0], game->m_seqCheckpoint.m_startCount,
                    s_sequences.done[1], game->m_seqTeleportCheat.m_startCount, s_sequences.done[2]);
    // The world map's unlock and the end of the game: runs that ran their
    // course, and whether the credits level is the current one.
    if (const Bor_GameManager* game = Bor_GameManager::get())
        std::printf("zok: world-map unlock done %u, end of the game done %u, credits level %s\n", s_sequences.done[3],
                    s_sequences.done[4],
                    game->getCurrentLevelTag() == GameIds::CreditsLevelTag ? "current" : "not current");
    s_sequences = SequenceTally();
    std::printf("zok: %s\n", m_levelCreatures.empty() ? demoCreatureReportText(resolveWorld(m_first)).cStr()
                                                      : m_levelCreatures.c_str());
    std::printf("zok: %s\n",
                m_levelEnds.empty() ? demoEndsReportText(resolveWorld(m_first)).cStr() : m_levelEnds.c_str());
    std::printf("zok: %s\n", demoAttackersReportText().cStr());
    std::printf("zok: %s\n", demoCageReportText().cStr());
    std::printf("zok: %s\n", demoScoreDisplayReportText().cStr());
    std::printf("zok: %s\n", demoOverlaysReportText().c_str());
    std::printf("zok: %s\n", m_levelGlets.empty() ? demoGletsReportText().cStr() : m_levelGlets.c_str());
    std::printf("zok: %s\n",
                m_levelBubbles.empty() ? demoBubblesReportText(resolveWorld(m_first)).cStr() : m_levelBubbles.c_str());
    // The wall slides and glides of player 0's hero, and the throws onto
    // another layer with the players they carried.
    if (!m_levelSlides.empty())
        std::printf("zok: %s\n", m_levelSlides.c_str());
    // Over both levels: "zok: hero swims 1, swings 1, dances 1".
    if (m_levelSwimsKept)
        std::printf("zok: hero swims %u, swings %u, dances %u\n", m_levelSwims[0] + m_laterSwims[0],
                    m_levelSwims[1] + m_laterSwims[1], m_levelSwims[2] + m_laterSwims[2]);
    std::printf("zok: %s\n", scriptedExitReport().c_str());
    std::printf("zok: %s\n", scriptedJumpReport().c_str());
    s_scripted = ScriptedStatesTally();
    std::printf("zok: %s\n", demoAIReportLine().c_str());
    if (const std::string ground = demoGroundReportLine(); !ground.empty())
        std::printf("zok: %s\n", ground.c_str());
    if (const std::string grunts = demogruntsreport::reportText(); !grunts.empty())
        std::printf("zok: %s\n", grunts.c_str());
    demogruntsreport::clear();
    for (const std::string& line : demobestiaryreport::reportLines())
        std::printf("zok: %s\n", line.c_str());
    demobestiaryreport::clear();
    if (const std::string platforms = demoPlatformsReportLine(); !platforms.empty())
        std::printf("zok: %s\n", platforms.c_str());
    if (const std::string switches = demoSwitchesReportLine(); !switches.empty())
        std::printf("zok: %s\n", switches.c_str());
    if (const std::string launchers = demoLaunchersReportLine(); !launchers.empty())
        std::printf("zok: %s\n", launchers.c_str());
    // The sleeping stretches over both worlds, and the friends to rescue.
    std::printf("zok:   pause zones: woken %u, slept %u; rescue registry %u\n", Bor_PauseActorComponent::s_wokenTotal,
                Bor_PauseActorComponent::s_sleptTotal,
                Bor_AIRescueManager::instance() ? Bor_AIRescueManager::instance()->getActorCount() : 0u);
    std::printf("zok: %s\n", demotrajreport::reportText().c_str());
    demotrajreport::clear();
    std::printf("zok: %s\n", demoseqreport::reportText().c_str());
    demoseqreport::clear();
    std::printf("zok: %s\n", demobuddyreport::reportText().c_str());
    demobuddyreport::clear();
    std::printf("zok: %s\n",
                m_levelDisplays.empty() ? demodisplaysreport::reportText().c_str() : m_levelDisplays.c_str());
    demodisplaysreport::clear();
    std::printf("zok: %s\n", demobramblereport::reportText().c_str());
    std::printf("zok: %s\n", demobramblereport::anchorsText().c_str());
    demobramblereport::clear();
    std::printf("zok: %s\n", cameraLimitsReport().c_str());
    std::printf("zok: %s\n", demowmreport::reportText().c_str());
    std::printf("zok: %s\n", demowmreport::stargateReportText().c_str());
    std::printf("zok: %s\n", starGateReportText().c_str());
    if (const std::string gate = demowmreport::gateReportText(); !gate.empty())
        std::printf("zok: %s\n", gate.c_str());
    demowmreport::clear();
    std::printf("zok: %s\n", demodoorsreport::reportText().c_str());
    demodoorsreport::clear();
    if (const std::string objects = demoobjectsreport::reportText(); !objects.empty())
        std::printf("zok: %s\n", objects.c_str());
    if (const std::string waves = demoobjectsreport::stringWavesText(); !waves.empty())
        std::printf("zok: %s\n", waves.c_str());
    if (const std::string dark = demoobjectsreport::darkDoorText(); !dark.empty())
        std::printf("zok: %s\n", dark.c_str());
    demoobjectsreport::clear();
    if (const std::string spiked = demospikeballsreport::reportText(); !spiked.empty())
        std::printf("zok: %s\n", spiked.c_str());
    demospikeballsreport::clear();
    if (const std::string coin = demoskullcoinreport::reportText(); !coin.empty())
        std::printf("zok: %s\n", coin.c_str());
    demoskullcoinreport::clear();
    std::printf("zok: %s\n", demoridesreport::reportText().c_str());
    demoridesreport::clear();
    std::printf("zok: %s\n", demobreakablesreport::reportText().c_str());
    demobreakablesreport::clear();
    if (const std::string fire = demofirereport::reportText(); !fire.empty())
        std::printf("zok: %s\n", fire.c_str());
    if (const std::string staff = demofirereport::staffReportText(); !staff.empty())
        std::printf("zok: %s\n", staff.c_str());
    if (const std::string lightning = demofirereport::lightningReportText(); !lightning.empty())
        std::printf("zok: %s\n", lightning.c_str());
    demofirereport::clear();
    if (const std::string geysers = demogeysersreport::reportText(); !geysers.empty())
        std::printf("zok: %s\n", geysers.c_str());
    demogeysersreport::clear();
    if (const std::string stacks = demostacksreport::reportText(); !stacks.empty())
        std::printf("zok: %s\n", stacks.c_str());
    demostacksreport::clear();
    std::printf("zok: %s\n", demotreesreport::reportText().c_str());
    demotreesreport::clear();
    if (const std::string rewards = demostonesreport::rewardsLine(); !rewards.empty())
        std::printf("zok: %s\n", rewards.c_str());
    if (const std::string stones = demostonesreport::reportText(); !stones.empty())
        std::printf("zok: %s\n", stones.c_str());
    demostonesreport::clear();
    if (const std::string chest = demochestreport::reportText(); !chest.empty())
        std::printf("zok: %s\n", chest.c_str());
    demochestreport::clear();
    std::printf("zok: %s\n", demolevelhelpersreport::reportText().c_str());
    if (const std::string ambiance = demolevelhelpersreport::ambianceReportText(); !ambiance.empty())
        std::printf("zok: %s\n", ambiance.c_str());
    demolevelhelpersreport::clear();
    if (const std::string swims = demowaterreport::reportText(); !swims.empty())
        std::printf("zok: %s\n", swims.c_str());
    if (const std::string rope = demowaterreport::ropeReportText(); !rope.empty())
        std::printf("zok: %s\n", rope.c_str());
    demowaterreport::clear();
    std::printf("zok: %s\n", sceneSettingsReport().c_str());
    DemoSounds::clear();
    if (!m_musicReported)
        std::printf("zok: %s\n", DemoMusic::getReportText().cStr());
    std::printf("zok: %s\n", m_levelMusic.empty() ? DemoMusic::getClosingText().cStr() : m_levelMusic.c_str());
    std::printf("zok: %s\n", DemoMusic::getSyncText().cStr());
    std::printf("zok: %s\n", DemoMusic::stopAtLevelEnd().cStr());
    DemoMusic::release();
    // The level was played when the players' heroes updated in it (the
    // demo's movers are in the demo level only).
    m_result = 1;
    const u32 heroUpdates = roadplayers::heroUpdates();
    std::printf("zok:   player heroes' updates in the levels: %u\n", heroUpdates);
    if (heroUpdates == 0) {
        std::printf("zok: the players' heroes did not update in the level\n");
        std::fprintf(stderr, "zok: the players' heroes did not update in the level\n");
    } else if (failedResources) {
        std::fprintf(stderr, "zok: %u resource file(s) failed to read (named above)\n", failedResources);
    } else {
        m_result = 0;
    }
    roadplayers::clear();
    return true;
}

} // namespace ZOK
