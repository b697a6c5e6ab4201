// The demo's partners: the players past the first join, in the game's join flow's stead, where
// their sections want them (the pedestal, the layers' bounces, the co-op hang, the rope, the stones),
// and the tallies of the pedestal and the co-op hang for the frame line and the closing report.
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
    // Only in a level: the world map's room (demo_data --doors), right of
    // the map's spots, gives the partners' identities heroes of its own.
    if (!DynamicCast<Bor_GameScreen_Gameplay>(game->getCurrentGameScreen()))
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

} // namespace levelroad

using namespace levelroad;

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

} // namespace ZOK
