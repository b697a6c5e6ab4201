#pragma once
// What the demo data's sources share: DemoDataWriter.cpp (the hero's dependencies, the lever, the music and
// writeDemoData), DemoSections.cpp (the sections' table), DemoLevelTemplates.cpp, DemoFrontEndData.cpp,
// DemoLevelScenes.cpp, DemoWorldMapScenes.cpp and DemoTextures.cpp: the files' and the level's types, the paths and
// constants more than one of them uses, and the helpers they call across. Included by those sources only.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <limits>
#include <memory>
#include <utility>

#include <sys/stat.h>

#include "tools/demo_data/DemoSections.h"

#include "core/archive/ArchiveMemory.h"
#include "core/file/FileServer.h"
#include "core/file/Path.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "core/string/String.h"
#include "core/string/String8.h"
#include "engine/actors/Actor.h"
#include "engine/actors/Actor_Template.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/animation/AnimTree.h"
#include "engine/animation/AnimTreeNodePlayAnim.h"
#include "engine/animation/AnimTreeNodes.h"
#include "engine/animation/AnimationDependenciesMap.h"
#include "engine/animation/BlendTreeNodes.h"
#include "engine/animation/MusicTree.h"
#include "engine/animation/SubAnim.h"
#include "engine/camera/BaseCameraComponent.h"
#include "engine/camera/CameraModifierComponent.h"
#include "engine/camera/CameraShake.h"
#include "engine/camera/InGameCameraComponent.h"
#include "engine/display/AfterFxComponent.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/display/AtlasAnimationComponent.h"
#include "engine/display/FxBankComponent.h"
#include "engine/display/MoviePlayerComponent.h"
#include "engine/display/ParticleGeneratorComponent.h"
#include "engine/display/SoundComponent.h"
#include "engine/display/TextureGraphicComponent.h"
#include "engine/display/TextureGraphicComponent2D.h"
#include "engine/display/UVAtlasManager.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/InputCriterias.h"
#include "engine/events/PhysicsEvents.h"
#include "engine/events/SequenceEvents.h"
#include "engine/frieze/Frise.h"
#include "engine/frieze/FriseConfig.h"
#include "engine/input/ZInputManager.h"
#include "engine/input/ZInputManager_Template.h"
#include "engine/physics/PhysShapes.h"
#include "engine/resources/AliasManager.h"
#include "engine/scene/Scene.h"
#include "engine/sound/MusicManager_Template.h"
#include "engine/sound/SoundConfig_Template.h"
#include "engine/sound/SoundDescriptor.h"
#include "engine/sound/SoundEvents.h"
#include "engine/ui/LocalisationManager.h"
#include "engine/ui/UIMenuManager.h"
#include "game/Bor_GameMaterial_Template.h"
#include "game/Bor_MusicManager_Template.h"
#include "game/camera/Bor_CameraLimiterComponent.h"
#include "game/camera/Bor_PlatformerCameraComponent.h"
#include "game/demo/DemoAI.h"
#include "game/demo/DemoAfterFx.h"
#include "game/demo/DemoAttackers.h"
#include "game/demo/DemoBuddy.h"
#include "game/demo/DemoCage.h"
#include "game/demo/DemoComponents.h"
#include "game/demo/DemoCreature.h"
#include "game/demo/DemoEventRelay.h"
#include "game/demo/DemoFadeQuad.h"
#include "game/demo/DemoFrontEnd.h"
#include "game/demo/DemoGlets.h"
#include "game/demo/DemoGround.h"
#include "game/demo/DemoLevel.h"
#include "game/demo/DemoLiana.h"
#include "game/demo/DemoTexture.h"
#include "game/demo/DemoWalker.h"
#include "game/demo/DemoZoneCounter.h"
#include "game/doors/Bor_CheckpointComponent.h"
#include "game/doors/Bor_LastPlayerTriggerComponent.h"
#include "game/doors/Bor_SkipLevelComponent.h"
#include "game/events/Bor_LevelFlowEvents.h"
#include "game/events/Bor_PlayerStateEvents.h"
#include "game/events/Bor_RewardEvents.h"
#include "game/manager/Bor_GameIds.h"
#include "game/manager/Bor_GameManagerConfig_Template.h"
#include "game/manager/Bor_PauseActorComponent.h"
#include "game/manager/Bor_PowerUpManager.h"
#include "game/manager/Bor_TRCHelper.h"
#include "game/manager/Bor_UIFadeScreenComponent.h"
#include "game/platforms/Bor_ElevatorWheelAIComponent.h"
#include "game/player/Bor_PlayerControllerComponent.h"
#include "game/player/Bor_PlayerInputIds.h"
#include "game/screens/Bor_MenuE3Component.h"
#include "game/screens/Bor_MoviePlayerComponent.h"
#include "game/screens/Bor_ScreenIds.h"
#include "game/worldmap/Bor_WM_ControllerComponent.h"
#include "game/worldmap/Bor_WM_FootpathComponent.h"
#include "game/worldmap/Bor_WM_GameStatsComponent.h"
#include "game/worldmap/Bor_WM_LeadAbility.h"
#include "game/worldmap/Bor_WM_LevelSpotComponent.h"
#include "game/worldmap/Bor_WM_LoadingScreenComponent.h"
#include "game/worldmap/Bor_WM_NewComponent.h"
#include "game/worldmap/Bor_WM_PanelComponent.h"
#include "game/worldmap/Bor_WM_ShowComponent.h"
#include "game/worldmap/Bor_WM_WorldSpotComponent.h"
#include "gameplay/ai/AIComponent.h"
#include "gameplay/ai/AIComponentKinds.h"
#include "gameplay/ai/FactionManager.h"
#include "gameplay/anim/RenderSimpleAnimComponent.h"
#include "gameplay/anim/ToggleAnimOnEventComponent.h"
#include "gameplay/fx/FXControllerComponent.h"
#include "gameplay/fx/LightComponent.h"
#include "gameplay/fx/SwarmComponent.h"
#include "gameplay/gameflow/CameraSubjectComponent.h"
#include "gameplay/gameflow/CheckpointComponent.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"
#include "gameplay/platforms/HingePlatformComponent.h"
#include "gameplay/platforms/ProceduralSoftPlatformComponent.h"
#include "gameplay/sequence/SequenceEvents.h"
#include "gameplay/sequence/SequencePlayerComponent.h"
#include "gameplay/sequence/TrajectoryNodeComponent.h"
#include "gameplay/sequence/TrajectorySegment.h"
#include "gameplay/sequence/TweenActions.h"
#include "gameplay/sequence/TweenBallistic.h"
#include "gameplay/sequence/TweenComponent.h"
#include "gameplay/sequence/TweenTranslations.h"
#include "gameplay/spawn/TimedSpawnerComponent.h"
#include "gameplay/triggers/CameraDetectorComponent.h"
#include "gameplay/triggers/PhantomComponent.h"
#include "gameplay/triggers/PhantomDetectorComponent.h"
#include "gameplay/triggers/PhantomTriggerComponent.h"
#include "gameplay/triggers/PlayerDetectorComponent.h"
#include "gameplay/triggers/TriggerComponent.h"
#include "gameplay/ui/SimpleTextComponent.h"
#include "gameplay/ui/UIMenuItemText.h"
#include "gameplay/ui/UITextBox.h"
#include "gameplay/ui/UITextBoxesComponent.h"
#include "tools/bundle_writer/BundleWriter.h"
#include "tools/demo_data/DemoAIData.h"
#include "tools/demo_data/DemoAmbiance.h"
#include "tools/demo_data/DemoBrambles.h"
#include "tools/demo_data/DemoBubbleData.h"
#include "tools/demo_data/DemoBuddyData.h"
#include "tools/demo_data/DemoCreatureData.h"
#include "tools/demo_data/DemoDisplays.h"
#include "tools/demo_data/DemoFont.h"
#include "tools/demo_data/DemoFriendData.h"
#include "tools/demo_data/DemoGletData.h"
#include "tools/demo_data/DemoHeroAnimation.h"
#include "tools/demo_data/DemoHeroHang.h"
#include "tools/demo_data/DemoHeroPunches.h"
#include "tools/demo_data/DemoOverlays.h"
#include "tools/demo_data/DemoReaderDamage.h"
#include "tools/demo_data/DemoRecordBytes.h"
#include "tools/demo_data/DemoTrajectory.h"
#include "tools/demo_data/DemoTriggers.h"
#include "tools/demo_data/DemoTutorials.h"
#include "tools/demo_data/DemoWalkerAnimation.h"
#include "tools/demo_data/DemoWallRoad.h"
#include "tools/demo_data/DemoWorldMap.h"
#include "tools/demo_data/sections/abyss/DemoAbyss.h"
#include "tools/demo_data/sections/attackers/DemoAttackersData.h"
#include "tools/demo_data/sections/bestiary/DemoBestiary.h"
#include "tools/demo_data/sections/bestiary/DemoBestiarySkorbos.h"
#include "tools/demo_data/sections/breakables/DemoBreakables.h"
#include "tools/demo_data/sections/cage/DemoCageData.h"
#include "tools/demo_data/sections/cagemap/DemoCageMap.h"
#include "tools/demo_data/sections/chest/DemoChest.h"
#include "tools/demo_data/sections/doors/DemoDoorData.h"
#include "tools/demo_data/sections/doors/DemoFunnel.h"
#include "tools/demo_data/sections/fire/DemoFire.h"
#include "tools/demo_data/sections/geysers/DemoGeysers.h"
#include "tools/demo_data/sections/ground/DemoGroundData.h"
#include "tools/demo_data/sections/ground/DemoGrunts.h"
#include "tools/demo_data/sections/launchers/DemoLaunchers.h"
#include "tools/demo_data/sections/layers/DemoLayersRoad.h"
#include "tools/demo_data/sections/objects/DemoDarkDoor.h"
#include "tools/demo_data/sections/objects/DemoGeyserRoad.h"
#include "tools/demo_data/sections/objects/DemoSpikeBalls.h"
#include "tools/demo_data/sections/objects/DemoStringWaves.h"
#include "tools/demo_data/sections/platforms/DemoPlatformsData.h"
#include "tools/demo_data/sections/rank/DemoPodiums.h"
#include "tools/demo_data/sections/rides/DemoRides.h"
#include "tools/demo_data/sections/sequence/DemoSequence.h"
#include "tools/demo_data/sections/stacks/DemoStacks.h"
#include "tools/demo_data/sections/stargate/DemoStargate.h"
#include "tools/demo_data/sections/stones/DemoStones.h"
#include "tools/demo_data/sections/switches/DemoSwitches.h"
#include "tools/demo_data/sections/talk/DemoTalk.h"
#include "tools/demo_data/sections/trees/DemoTrees.h"
#include "tools/demo_data/sections/water/DemoWaterRoad.h"
#include "tools/demo_data/sections/worldmap/DemoWorldMapSection.h"
#include "tools/sound_writer/SoundWriter.h"
#include "tools/writers/ActorTemplateWriter.h"
#include "tools/writers/AnimationWriter.h"
#include "tools/writers/AtlasWriter.h"
#include "tools/writers/BootDataWriter.h"
#include "tools/writers/FontWriter.h"
#include "tools/writers/FriseConfigWriter.h"
#include "tools/writers/GameDataWriter.h"
#include "tools/writers/TextureWriter.h"

namespace ZOK {
namespace tools {
namespace demowriter {

// The podiums of checkpoint_rank's ceremony (--rank), one per ranked
// player (tools/demo_data/sections/rank/DemoPodiums.h: the rank bones they stand at).
constexpr const char* RankPodiumTemplatePaths[] = {"world/demo/actors/podium_1.act", "world/demo/actors/podium_2.act"};

// The second level's perch jump: a box over the start's head that a jump
// reaches, telling its own actor (the relay) of the entry; the relay sends
// the player a jump to the perch frieze.
constexpr const char* PerchJumpTemplatePath = "world/demo/actors/perch_jump.act";

constexpr const char* PerchName = "perch";

// Where the perch stands in demo_level_2, past the dance.
constexpr f32 PerchFromX = 2.f;

constexpr f32 PerchToX = 7.f;

// The hero's actions on the Wii Remote held sideways (the map the game
// manager forces for that controller): the D-pad turned a quarter for the
// two axes, 2 for the jump (down, then held), the whirlwing and its hold, 1
// for the attack and its hold, B for the sprint, minus to give up.
constexpr const char* HeroInputPath = "config/input/hero_sideway.ipt";

// The hero's actions with a Nunchuk: its stick to the two move axes, A to
// the jump and the whirlwing (down, then held), B to the attack.
constexpr const char* HeroNunchukInputPath = "config/input/hero_nunchuk.ipt";

// The developer's faded checkpoint teleports on the Classic Controller
// (the cheat category, read only with cheats on): ZL held with a press of
// the D-pad, right the next checkpoint, left the previous one, up the
// first, down the current one again.
constexpr const char* CheatInputPath = "config/input/cheats_classic.ipt";

constexpr const char* HeroDustTexturePath = "world/demo/fx/dust.tga";

// A sound component of one sound on the "SFX" bus; the actor's default
// sound when asDefault is set.
//
// The levels of the demo's sounds: whatever plays at once stays under the
// 16 bits of the mix. The worst moment is the level's start, when every
// walker lands (and plays its step) together under the four lamps' hums,
// and the hero may land and jump then too: eleven steps (8000 at their
// loudest) at 0.25, four hums (5000) at 0.15 and the hero's sounds (up to
// 8000) at 1 or less, each through the "SFX" bus (0.5) at the centre (0.707
// a side): even all at their loudest at once they reach about 15200 of
// 32767 (the road's mix peaks near 8600).
constexpr f32 WalkerStepVolume = 0.25f;

constexpr f32 LampHumVolume = 0.15f;

// The lit lamps: the lamp's look with a warm circle light, full strength
// within 2 of the lamp and gone at 3; the left one has a swarm of motes
// besides. They hang low, between the walkers' heads and the platform, so
// that the walkers passing under them are tinted, and just in front of the
// friezes (0), the walkers (0.01) and the drifters (0.05) that their sparks
// and motes cross: primitives of one depth draw in the order of their
// addresses.
constexpr const char* LitLampTemplatePath = "world/demo/actors/lit_lamp.act";

constexpr const char* SwarmLampTemplatePath = "world/demo/actors/swarm_lamp.act";

constexpr f32 LitLampY = 2.f;

constexpr f32 LitLampZ = 0.1f;

// The lit lamps' quad, sparks and motes overlap: each is drawn this much in
// front of the one before.
constexpr f32 LitLampLayerStep = 0.01f;

// The two plain lamps hang high over the platform, in the camera's view as
// the hero starts: in front of the soft bridge whose strip sags past them
// and of the walkers and the hero, their sparks a layer in front of their
// quad, as the lit lamps'.
constexpr f32 LampZ = 0.03f;

// The camera limits over the first level's road: a modifier zone far wider
// than the level that holds the camera nowhere, whose limiter keeps the
// players near the screen: eject margins of 1 on each side pushing with a
// strength of 3, death margins of 4, and 2 s off screen before dying.
constexpr const char* CameraLimitsTemplatePath = "world/demo/actors/camera_limits.act";

constexpr f32 CameraLimitsEjectMargin = 1.f;

constexpr f32 CameraLimitsStrength = 3.f;

// The first level's end with demo_data --join: its ground runs on to x
// 110 and the exit stands at x 104, so that the three players who walk on
// from the joins take the camera past the fourth, left behind.
constexpr f32 JoinLevelEndX = 110.f;
constexpr f32 JoinLevelExitX = 104.f;

// The second level's with demo_data --join, whose heroes play there
// together: a push that moves a hero, from inside the screen. The push is the strength
// times the square of the distance past the box, at most the hero's
// cameraEjectPushMax (2): with 3 it is at most 6, against a standing
// hero's ground friction of 80 and a walk force of 500, and neither moves
// nor holds anyone. With 600 it beats the friction once he is 0.37 past
// the box and holds a walker at 0.91. With the box 1 inside the screen a
// hero it pushes back in stands in sight, so that the off-screen delay
// does not kill him; a margin of 1 outside it would hold him off screen.
constexpr const char* StrongCameraLimitsTemplatePath = "world/demo/actors/camera_limits_strong.act";

constexpr f32 StrongCameraLimitsEjectMargin = -1.f;

constexpr f32 StrongCameraLimitsStrength = 600.f;

// The configurations of the decor friezes: an Archi block and a swaying
// hedge, both drawn with the ground's texture and without collision.
constexpr const char* BlockFriezeConfigPath = "world/demo/friezes/block.fcg";

constexpr const char* HedgeFriezeConfigPath = "world/demo/friezes/hedge.fcg";

// A pool of water with collision at the left end of the ground, in the camera's view.
constexpr const char* WaterFriezeConfigPath = "world/demo/friezes/water.fcg";

// The hero's bounce pad: the ground's look with a bouncy game material.
constexpr const char* PadFriezeConfigPath = "world/demo/friezes/pad.fcg";

constexpr const char* PadMaterialPath = "world/demo/materials/pad.gmt";

// The hurt section's thorn strip: a low step whose edge bounces and hurts.
constexpr const char* ThornFriezeConfigPath = "world/demo/friezes/thorns.fcg";

constexpr const char* ThornMaterialPath = "world/demo/materials/thorns.gmt";

// The pit's death region (demo_data --revive, --solo).
constexpr const char* PitFriezeConfigPath = "world/demo/friezes/pit_death.fcg";

// The creatures' template: the walker's mover, animation, mind, phantom and
// step, without its camera subject (the follow camera keeps to the level's
// walkers and heroes).
constexpr const char* CreatureTemplatePath = "world/demo/actors/creature.act";

// The rows' friezes: the ground's look and collision, active with their
// cells rather than on screen.
constexpr const char* CrowdGroundFriezeConfigPath = "world/demo/friezes/crowd_ground.fcg";

// The sleeping stretch past the pad: its pause actor, and the lamp, the
// walker and the decor frieze it links, all inside its box.
// --- the ledges and lianas section (x 40 to 55) ---------------------------------------------
// A cliff on the ground whose top stands 2.2 above it (higher than a jump),
// its two faces leaning out under the top's corners (the hero's hold search
// reaches a corner from below past a leaning face); beyond it a liana
// hanging from a beam beside a high platform. The hero jumps at the cliff's
// face and hangs from its corner, climbs up, drops from the far corner into
// a hang, jumps off toward the liana, climbs it and jumps onto the platform.
constexpr const char* CliffFriezeConfigPath = "world/demo/friezes/cliff.fcg";

constexpr const char* CliffMaterialPath = "world/demo/materials/cliff.gmt";

constexpr const char* LianaMaterialPath = "world/demo/materials/liana.gmt";

constexpr const char* LianaTemplatePath = "world/demo/actors/liana.act";

constexpr f32 LianaLength = 3.4f;

// Deaths at one checkpoint before the level offers to be skipped (--solo).
constexpr u32 SoloSkipDeaths = 2;

using demorecords::writeRecord;

// One file of the demo data, in the bundle that holds it.
struct Item {
    const char* path;
    const char* bundle;
    std::vector<u8> bytes;
    bool compress;
    bool cooked = false; // the path is its cooked name already
};

DemoMoverComponent_Template* mover(f32 speed, f32 range);
StickToPolylinePhysComponent_Template* stickMover();
PhantomComponent_Template* walkerPhantom();
PhantomDetectorComponent_Template* zoneDetector();
PhantomTriggerComponent_Template* zoneTrigger();
LinkComponent* zoneLinks();
AnimLightComponent_Template* leverAnim();
ToggleAnimOnEventComponent_Template* leverToggle();
ToggleAnimOnEventComponent* leverToggleInstance();
AnimLightComponent_Template* lanternAnim();
TweenComponent_Template* lanternTween(bool tellsLinks);
LinkComponent* lanternLinks();
PlayerDetectorComponent_Template* sleepDetector();
Bor_PauseActorComponent_Template* sleepTrigger();
PlayerDetectorComponent_Template* checkpointDetector();
TriggerComponent_Template* checkpointTrigger();
PlayerDetectorComponent_Template* heartDetector();
TriggerComponent_Template* heartTrigger();
TriggerComponent_Template* levelExitTrigger(bool ending);
std::vector<u8> levelEndCheckpointBytes();
std::vector<u8> lastPlayerBytes();
// With the results stage (demo_data --results) the level's end goes through
// the end-of-level map.
DemoEventRelayComponent_Template* levelEndRelay(bool results = false);
DemoEventRelayComponent_Template* perchJumpRelay();
PlayerDetectorComponent_Template* passageDetector();
TriggerComponent_Template* passageTrigger();
Bor_UIFadeScreenComponent_Template* fadeScreen();
Bor_UIFadeScreenComponent* fadeScreenInstance();
CheckpointComponent* checkpointInstance(u32 index);
std::vector<u8> factionTableBytes(bool souls, bool friends);
std::vector<u8> heroInputMapBytes();
std::vector<u8> heroNunchukInputMapBytes(bool shooter = false);
std::vector<u8> cheatInputMapBytes();
AnimatedComponent_Template* heroAnim();
CameraSubjectComponent_Template* heroCameraSubject();
FxBankComponent_Template* spawnerPuffBank();
FXControllerComponent_Template* spawnerEffects();
const std::vector<std::pair<const char*, std::vector<u8>>>& musicFiles();
std::vector<std::pair<const char*, std::vector<u8>>> heroSoundAndFxFiles();
std::vector<u8> heroTemplateBytes(bool souls, bool stargate, bool rides, bool ground);
PlayerIDInfo* heroIdentity(bool room);
void addMapFollowers(Vector<PlayerIDInfo*>& identities, bool room = false);
DemoGroundComponent_Template* groundPolyline(f32 halfWidth);
TextureGraphicComponent_Template* spinningQuad(const char* texture);
TextureGraphicComponent_Template* stillQuad(const char* texture);
SoundComponent_Template* soundOf(const char* name, const char* file, int loop, bool asDefault, f32 volume);
ParticleGeneratorComponent_Template* sparks(const char* texture, f32 depthOffset = 0.f);
LightComponent_Template* lampLight();
SwarmComponent_Template* lampMotes(const char* texture);
AfterFxComponent_Template* glow();
DemoSpriteComponent_Template* sprite(const char* texture);
Bor_PlatformerCameraComponent_Template* followCamera();
Bor_CameraLimiterComponent_Template* cameraLimiter(f32 ejectMargin, f32 strength);
DemoScreenFxComponent_Template* screenFx(const char* normalTexture);
UITextBox_Template* titleBox();
SimpleTextComponent* titleText();
UIMenuItemText_Template* pageItem();
AtlasAnimationComponent_Template* flipBook(const char* texture);
Actor* placeActor(Scene& scene, const char* name, const char* templatePath, Vec3d pos,
                  std::initializer_list<ActorComponent*> components);
void placeCameraLimits(Scene& level, f32 x, const char* templatePath = CameraLimitsTemplatePath);
DemoMoverComponent* moverInstance(i32 direction);
DemoSpriteComponent* spriteInstance(i32 tint);
Frise* placeFrieze(Scene& scene, const char* name, Vec3d pos, std::initializer_list<Vec2d> points,
                   const char* configPath = demo::GroundFriezeConfigPath);
TimedSpawnerComponent_Template* drifterSpawner();
ProceduralSoftPlatformComponent_Template* softBridge();
ProceduralSoftPlatformComponent* softBridgeInstance();
std::vector<u8> creatureTemplateBytes();
void placeCrowd(Scene& level, const DemoCrowd& crowd);
void addCrowdPlayers(Vector<PlayerIDInfo*>& identities, const DemoCrowd& crowd);
UIMenuItemText* pageItemAt(const char* page, const char* friendly, StringID id, f32 x, f32 y, bool isDefault);
std::vector<u8> systemPageBytes(bool twoButtons);
void placeLedgeSection(Scene& level);
void placeSleepStretch(Scene& level);
std::vector<u8> splashMapBytes();
Bor_MoviePlayerComponent_Template* introMovieTemplate(bool attract);
Bor_MoviePlayerComponent_Template* attractMoviesTemplate();
std::vector<u8> demoMenuTemplateBytes();
std::vector<u8> mainMenuMapBytes(bool attract);
const std::vector<std::string>& menuPagePaths();
std::vector<u8> menuPageBytes(const char* page);
std::vector<u8> world2DSceneBytes();
std::vector<u8> skipLevelTemplateBytes();
std::vector<u8> menuInputMapBytes(const char* config);
std::vector<u8> sceneBytes(DemoDataSummary& summary, const DemoCrowd& crowd);
std::vector<u8> secondLevelSceneBytes(bool stargate = false, bool join = false, bool credits = false,
                                      bool trees = false, bool stones = false);
std::vector<u8> bestiarySceneBytes();
// The abyss's level (demo_data --abyss), demo_abyss.
std::vector<u8> abyssSceneBytes();
// The shooter's level (demo_data --shooter), demo_shooter.
std::vector<u8> shooterSceneBytes();
// The boss level (demo_data --boss NAME), demo_bosses.
std::vector<u8> bossesSceneBytes();
// The end-of-level map (demo_data --results): the ground, the players'
// checkpoint, the camera and the results stage.
std::vector<u8> resultsSceneBytes();
// With bonus (demo_data --worldmap), the bonus spot's branch, its gate and
// camera modifier, and the world recap.
std::vector<u8> worldMapSceneBytes(bool room = false, bool bonus = false);
std::vector<u8> loadingMapSceneBytes();
std::vector<u8> worldMapSpotTemplateBytes(TemplateActorComponent* spot, const Color& tint = Color(1.f, 1.f, 1.f, 1.f));
std::vector<u8> worldMapSpotTemplateBytes();
std::vector<u8> worldMapWorldSpotTemplateBytes();
std::vector<u8> worldMapMidSpotTemplateBytes();
std::vector<u8> worldMapBonusSpotTemplateBytes();
std::vector<u8> worldMapNodeTemplateBytes();
std::vector<u8> worldMapCharacterTemplateBytes();
void addWorldMapDecorationFiles(std::vector<DemoWMFile>& files);
std::vector<u8> walkerTextureBytes();
std::vector<u8> groundTextureBytes();
std::vector<u8> lampTextureBytes();
std::vector<u8> titleFontBytes();
std::vector<u8> titleFontPageBytes();
std::vector<u8> normalTextureBytes();
std::string heroDependencyFile();
std::vector<u8> templateBytes(i32 updateType, std::initializer_list<TemplateActorComponent*> components);
std::vector<u8> templateBytes(i32 updateType, const std::vector<TemplateActorComponent*>& components);
void demoMusicTree(MusicManager_Template& config);

} // namespace demowriter
} // namespace tools
} // namespace ZOK
