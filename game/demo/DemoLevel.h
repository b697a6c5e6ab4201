#pragma once
// Demo content: where the demo level lives, shared by the demo data tool
// that writes it and the program that loads it. Paths are data paths (the
// file server turns them into cooked names).
//
// On the disc folder:
//   bundle_WII.ipk      the start-up bundle "bundle": the actor templates
//   demo_level_WII.ipk  the level's bundle, named after the scene file: the
//                       scene and its textures
//   secure_fat.gf       the global file table: which bundle holds each file
//   common.alias        the path aliases; "gameconfig" names the game
//                       configuration (in the start-up bundle)
//                       and "soundconfig" the sound configuration
//   localisation/localisation.loc
//                       the texts: the level's title in English, French
//                       and German
#include "core/types.h"

namespace ZOK {
namespace demo {

constexpr const char* ScenePath = "world/demo/demo_level.isc";
constexpr const char* WalkerTemplatePath = "world/demo/actors/walker.act";
constexpr const char* DrifterTemplatePath = "world/demo/actors/drifter.act";
// The drifters' depth: in front of the friezes at 0.
constexpr f32 DrifterZ = 0.05f;
constexpr const char* LampTemplatePath = "world/demo/actors/lamp.act";
constexpr const char* GroundTemplatePath = "world/demo/actors/ground.act";
// The level's camera: the game's platformer camera, main from the start,
// following player 0's hero.
constexpr const char* CameraTemplatePath = "world/demo/actors/camera.act";
// The zone that counts the walkers and the hero passing through it, and
// where it stands (its box 2 wide).
constexpr const char* ZoneTemplatePath = "world/demo/actors/zone.act";
constexpr float ZoneX = -3.f;
// The lever beside the zone: an anim light with two poses and a toggle,
// switched by each trigger event the zone sends to it through its link.
constexpr const char* LeverTemplatePath = "world/demo/actors/lever.act";
constexpr const char* LeverName = "lever";
constexpr const char* LeverOpenAnim = "open";
constexpr const char* LeverClosedAnim = "closed";
// The lantern above the ledge: the lever's look on a tween component that
// bobs it (set "bob", its start set) until the hero passes the detector on
// the ledge, whose trigger sends it an EventTrigger: it then swings one
// circle and hops back to its start (set "swing", then "bob" again).
constexpr const char* LanternTemplatePath = "world/demo/actors/lantern.act";
constexpr const char* LanternName = "tween_lantern";
constexpr float LanternX = 9.f;
constexpr float LanternY = 3.f;
constexpr const char* LanternBobSet = "bob";
constexpr const char* LanternSwingSet = "swing";
constexpr const char* LanternDetectorTemplatePath = "world/demo/actors/lantern_detector.act";
// The circle of the swing: its centre from the swing's start and its time.
constexpr float LanternSwingCenterX = 1.f;
constexpr float LanternSwingCircleTime = 2.f;
// The level's checkpoints: a player detector, a trigger and a checkpoint;
// checkpoint_00 where the hero starts, checkpoint_01 on the ledge at this x.
constexpr const char* CheckpointTemplatePath = "world/demo/actors/checkpoint.act";
constexpr float LedgeCheckpointX = 9.f;
// The timed spawner that sends drifters from (4, 6), above the platform:
// delay 1 s, one a second, two bursts of three 3 s apart.
constexpr const char* SpawnerTemplatePath = "world/demo/actors/spawner.act";
// The hero: player 0's actor, spawned by the game's manager from the
// configuration's first identity and placed at (-6, -0.5), standing on
// ground_left (its mover's circle of radius 0.5 on the ground's top at -1),
// once the level has loaded.
constexpr const char* HeroTemplatePath = "world/demo/actors/hero.act";
constexpr float HeroStartX = -6.f;
constexpr float HeroStartY = -0.5f;
// Where the players past the first stand (the hurt section's far side, past
// its pit when demo_data --revive writes one), facing back toward it.
constexpr float PartnerStartX = 38.5f;
// They join once player 0's hero reaches the hurt section.
constexpr float PartnerJoinX = 30.f;
// The pedestal section (demo_data --pedestal): an actor of this name marks
// where player 1 stands from the level's start, on ground_right, a support
// for player 0's hero to jump onto.
constexpr const char* PedestalSpotName = "pedestal_spot";
constexpr const char* PedestalSpotTemplatePath = "world/demo/actors/pedestal_spot.act";
constexpr float PedestalSpotX = 1.f;
// The co-op hang climb (demo_data --hang): an actor of this name marks
// where player 1 stands, facing back, once player 0's hero reaches the hurt
// section: under the ledges' cliff's near corner, where the hero hangs.
constexpr const char* HangSpotName = "hang_spot";
constexpr const char* HangSpotTemplatePath = "world/demo/actors/hang_spot.act";
constexpr float HangSpotX = 41.25f;
// The throws onto another layer (demo_data --layers): an actor of this name
// marks where player 1 stands from the level's start, on ground_left past
// the hero's start, to be carried along by the bounces.
constexpr const char* LayersSpotName = "layers_spot";
constexpr float LayersSpotX = -5.f;
constexpr float SpawnerX = 4.f;
constexpr float SpawnerY = 6.f;
constexpr unsigned SpawnerTotal = 6;
// The soft bridge: a procedural soft platform of 10 bodies from (-3, 8) to
// (7, 8), both ends pinned, drawn as its Bezier strip; two walkers start
// above it and land on it.
constexpr const char* BridgeTemplatePath = "world/demo/actors/bridge.act";
constexpr float BridgeX = -3.f;
constexpr float BridgeY = 8.f;
constexpr float BridgeLength = 10.f;
// Where the camera's actor stands and how far the camera is from it: the
// render camera looks from (0, 2, 15).
constexpr float CameraActorX = 0.f;
constexpr float CameraActorY = 2.f;
constexpr float CameraDepth = 15.f;
constexpr const char* WalkerTexturePath = "world/demo/textures/walker.tga";
constexpr const char* LampTexturePath = "world/demo/textures/lamp.tga";
// The texture the level's friezes are drawn with.
constexpr const char* GroundTexturePath = "world/demo/textures/ground.tga";
// The screen effects' actor (a glow over the frame, a refraction quad) and
// its normal texture.
constexpr const char* ScreenFxTemplatePath = "world/demo/actors/screenfx.act";
constexpr const char* NormalTexturePath = "world/demo/textures/ripple_normal.tga";
// The title's font (a text font file) and its one page texture, named in
// the font file from the font's folder.
constexpr const char* TitleFontPath = "world/demo/fonts/title.fnt";
constexpr const char* TitleFontPageName = "title_0.tga";
constexpr const char* TitleFontPagePath = "world/demo/fonts/title_0.tga";
constexpr const char* GameConfigPath = "config/gameconfig.gmc";
// The configuration the level's friezes name.
constexpr const char* GroundFriezeConfigPath = "world/demo/friezes/ground.fcg";
// The sound configuration (buses MASTER and SFX, SFX under MASTER at 0.5)
// and the demo's two sounds: a short step and a looping hum.
constexpr const char* SoundConfigPath = "sound/soundconfig.sct";
constexpr const char* StepSoundPath = "sound/step.wav";
constexpr const char* HumSoundPath = "sound/hum.wav";
// The level's music, slot 0's: its configuration and its three parts,
// stereo DSP-ADPCM at 32000 Hz and 120 beats per minute in 4/4 (a bar of
// 64000 samples), each prebuffered: an intro and two loops, each of
// one bar. Its tree's node "main" plays the intro, then loop A again and
// again, or loop B while the input "intensity" is 1. A trigger at the
// hero's start plays it (fade-in 0.5 s); one at the ledge's checkpoint sets
// the input to 1.
constexpr const char* MusicConfigPath = "sound/music/demo_music.mus";
constexpr const char* MusicIntroPath = "sound/music/demo_intro.wav";
constexpr const char* MusicLoopPath = "sound/music/demo_loop.wav";
constexpr const char* MusicIntroName = "intro";
constexpr const char* MusicLoopName = "loop_a";
constexpr const char* MusicLoopBPath = "sound/music/demo_loop_b.wav";
constexpr const char* MusicLoopBName = "loop_b";
constexpr unsigned MusicSlot = 0;
constexpr const char* MusicNodeName = "main";
constexpr const char* MusicInputName = "intensity";
constexpr float MusicFadeIn = 0.5f;
constexpr const char* MusicStartTemplatePath = "world/demo/actors/music_start.act";
constexpr const char* MusicIntensityTemplatePath = "world/demo/actors/music_intensity.act";
// The streamed ambiance the frame line names while it plays.
constexpr const char* AmbianceName = "waterfall";
constexpr unsigned MusicIntroBars = 1;
constexpr unsigned MusicLoopBars = 1;
constexpr unsigned MusicSamplesPerBar = 64000;
// The level's title among the texts.
constexpr unsigned TitleTextId = 1;
// The title's 2D actor (a text box fed by a simple text component) and where
// it sits: the top centre of the 812-pixel-wide screen, in pixels.
constexpr const char* TitleTemplatePath = "world/demo/actors/title.act";
constexpr float TitleScreenX = 406.f;
constexpr float TitleScreenY = 32.f;
// The hero's targets on the road past the pad: a plank (the lever's look on
// a hinge at its post) that swings when punched, and a trigger that fires
// on a hit.
constexpr const char* PunchPlankName = "plank_target";
constexpr const char* PunchTriggerName = "trigger_target";

// The system messages' two-button page (game/demo/DemoSystemPages.h): the
// message text and the two buttons, each a menu item in the title's font
// (the damaged-save message 607 is drawn on it). The page's name is the
// menu's: its file's base name.
constexpr const char* TwoButtonPagePath = "world/demo/menus/TRCMessage_TwoButton.isc";
constexpr const char* TwoButtonPageName = "TRCMessage_TwoButton";
constexpr const char* PageItemTemplatePath = "world/demo/actors/page_item.act";
// The one-button page's player field: an item with a picture (the player's
// HUD icon) whose text is the player's number when there is no icon.
constexpr const char* PlayerFieldTemplatePath = "world/demo/actors/page_player_field.act";
// The texts of the save messages: the damaged or unwritable save data, and
// the answers (write the save files anew, go on without saving).
constexpr unsigned SaveDamagedTextId = 4161;
constexpr unsigned SaveRecreateTextId = 4065;
constexpr unsigned SaveSkipTextId = 4160;
constexpr unsigned SaveContinueTextId = 4062;

// The fade screen: a 2D actor over the level, registered with the game
// manager when it loads, with two fades of half a second: to black (the
// game's default, behind teleports and loads) and the dark passage's,
// which dims the screen to PassageDimLeft of its brightness; the demo's
// quad draws them (game/demo/DemoFadeQuad.h).
constexpr const char* FadeTemplatePath = "world/demo/actors/fade_screen.act";
constexpr const char* FadeName = "Fade_Default";
constexpr const char* DimFadeName = "Fade_Dim";
constexpr float PassageDimLeft = 0.4f;
constexpr float FadeDuration = 0.5f;
// The heart on the hero's road, before the ledge's checkpoint: a player
// trigger that gives its activator the heart power-up (all its hit points).
// The level's exit near the right end of the road: a player detector whose
// trigger tells the game manager the level is completed.
constexpr const char* LevelExitTemplatePath = "world/demo/actors/level_exit.act";
constexpr const char* LevelExitName = "level_exit";
constexpr float LevelExitX = 80.f;
// The level's end as the game's checkpoint: an end-of-level checkpoint on
// the exit (it commits the level, marks its spot completed, saves and
// reports the end of the level), and before it a last-player trigger over
// the last stretch of ground before the exit, which fires once every living
// player has come into it, or LastPlayerDelay after the first did (the
// players who join as the hero nears the exit have no hero in the level on
// the main road: it fires at its delay, short enough to come before the
// hero reaches the exit a second after he enters it).
constexpr const char* LevelEndCheckpointTemplatePath = "world/demo/actors/checkpoint_end.act";
constexpr const char* LevelEndCheckpointName = "checkpoint_end";
constexpr unsigned LevelEndCheckpointIndex = 3;
// The checkpoint with a presentation (demo_data --rank), on the ledge past
// checkpoint_01: it ranks the players by their Glets and plays a score as
// its presentation.
constexpr const char* RankCheckpointTemplatePath = "world/demo/actors/checkpoint_rank.act";
constexpr const char* RankCheckpointName = "checkpoint_rank";
constexpr unsigned RankCheckpointIndex = 4;
constexpr float RankCheckpointX = 11.f;
constexpr float RankCheckpointY = 0.25f;
constexpr const char* LastPlayerTemplatePath = "world/demo/actors/last_player.act";
constexpr const char* LastPlayerName = "last_player";
// Its box from x 74.5 to 79, y -3 to 3.
constexpr float LastPlayerX = 76.75f;
constexpr float LastPlayerY = 0.f;
constexpr float LastPlayerHalfWidth = 2.25f;
constexpr float LastPlayerHalfHeight = 3.f;
constexpr float LastPlayerDelay = 0.75f; // seconds
constexpr const char* HeartPickupTemplatePath = "world/demo/actors/heart_pickup.act";
constexpr float HeartPickupX = 1.5f;
// The hero's power-up displays: the heart that follows it at full health
// (its disappearance a behaviour by name), the super-punch gauge's effect
// and trail generator with the projectile it launches, given by a box on
// the road before the plank, and the swarm repeller (demo_data --repeller
// gives it at the level's start).
constexpr const char* DisplayHeartTemplatePath = "world/demo/actors/display_heart.act";
constexpr const char* DisplayHeartDisappear = "disappear";
constexpr const char* GaugeFxName = "superPunchGauge";
constexpr const char* GaugeTrailName = "superPunchTrail";
constexpr const char* GaugeProjectileTemplatePath = "world/demo/actors/gauge_projectile.act";
constexpr const char* GaugeGiftTemplatePath = "world/demo/actors/gauge_gift.act";
constexpr const char* GaugeGiftName = "gauge_gift";
constexpr float GaugeGiftX = 17.5f;
constexpr const char* RepellerTemplatePath = "world/demo/actors/swarm_repeller.act";
constexpr const char* RepellerGiftTemplatePath = "world/demo/actors/repeller_gift.act";
constexpr const char* RepellerGiftName = "repeller_gift";
// The dark passage across the ledge's far end: a player trigger that asks
// the game manager for the screen fade on entry and stops it on exit.
constexpr const char* PassageTemplatePath = "world/demo/actors/dark_passage.act";
constexpr float PassageX = 12.f;
constexpr float PassageHalfWidth = 1.5f;

// The sleeping stretch past the pad: a pause actor whose player detector
// spans the road from the pad's end, linking the stretch's lamp (a still
// quad drifting on a mover), its walker and a decor frieze, frozen and
// faded out until a player enters.
constexpr const char* SleepStretchTemplatePath = "world/demo/actors/sleep_stretch.act";
constexpr const char* SleepLampTemplatePath = "world/demo/actors/sleep_lamp.act";
constexpr const char* SleepStretchName = "sleep_stretch";
constexpr const char* SleepLampName = "lamp_asleep";
constexpr const char* SleepWalkerName = "walker_asleep";
constexpr const char* SleepDecorName = "decor_asleep";
constexpr float SleepStretchX = 20.5f;
constexpr float SleepStretchHalfWidth = 4.f;
// The brambles: hazard shapes that hurt whatever they touch (a circle
// that sends punch stims, drawn as a dark red diamond), of the creatures'
// side (faction 1): one on the ground where the first walkers roam, left
// of the hero's start so that only the walkers pass through it, and with
// demo_data --objects one low on the road before the level's exit, which
// the hero walks into. They stand just ahead of the friezes, behind the
// walkers and the hero.
constexpr const char* BrambleTemplatePath = "world/demo/actors/bramble.act";
constexpr const char* BrambleWalkersName = "bramble_walkers";
constexpr const char* BrambleExitName = "bramble_exit";
constexpr float BrambleWalkersX = -10.f;
constexpr float BrambleExitX = 76.f;
constexpr float BrambleY = -0.6f;
constexpr float BrambleZ = 0.005f;
constexpr float BrambleRadius = 0.4f;
constexpr unsigned BrambleFaction = 1;
// The checkpoints' sub-anchors: where a player is put back ("spawn") and
// where a hint would show ("hint"); checkpoint_00 moves its hint beyond
// the hint's bounds, which pull it back onto their edge.
constexpr const char* CheckpointSpawnAnchor = "spawn";
constexpr const char* CheckpointHintAnchor = "hint";
// Bundle names (the bundle files are "<name>_WII.ipk").
constexpr const char* StartupBundle = "bundle";
constexpr const char* LevelBundle = "demo_level";

} // namespace demo
} // namespace ZOK
