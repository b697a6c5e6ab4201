#include "tools/demo_data/DemoDataWriter.h"
#include "tools/demo_data/DemoDataWriterInternal.h"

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
#include "engine/display/KeepAliveComponent.h"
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
#include "game/demo/DemoFriend.h"
#include "game/demo/DemoFrontEnd.h"
#include "game/demo/DemoGlets.h"
#include "game/demo/DemoGround.h"
#include "game/demo/DemoLevel.h"
#include "game/demo/DemoLiana.h"
#include "game/demo/DemoResults.h"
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
#include "game/screens/Bor_MoviePlayerComponent.h"
#include "game/screens/Bor_ScreenIds.h"
#include "game/worldmap/Bor_WM_ControllerComponent.h"
#include "game/worldmap/Bor_WM_LeadAbility.h"
#include "game/worldmap/Bor_WM_LevelSpotComponent.h"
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
#include "tools/demo_data/DemoHud.h"
#include "tools/demo_data/DemoOverlays.h"
#include "tools/demo_data/DemoReaderDamage.h"
#include "tools/demo_data/DemoRecordBytes.h"
#include "tools/demo_data/DemoShooterData.h"
#include "tools/demo_data/DemoTrajectory.h"
#include "tools/demo_data/DemoTriggers.h"
#include "tools/demo_data/DemoTutorials.h"
#include "tools/demo_data/DemoWalkerAnimation.h"
#include "tools/demo_data/DemoWallRoad.h"
#include "tools/demo_data/DemoWorldMap.h"
#include "tools/demo_data/sections/abyss/DemoAbyss.h"
#include "tools/demo_data/sections/abyss/DemoAbyssDark.h"
#include "tools/demo_data/sections/abyss/DemoAbyssPiranhas.h"
#include "tools/demo_data/sections/abyss/DemoAbyssSlumbrel.h"
#include "tools/demo_data/sections/attackers/DemoAttackersData.h"
#include "tools/demo_data/sections/bestiary/DemoBestiary.h"
#include "tools/demo_data/sections/bestiary/DemoBestiarySkorbos.h"
#include "tools/demo_data/sections/bosses/DemoBosses.h"
#include "tools/demo_data/sections/breakables/DemoBreakables.h"
#include "tools/demo_data/sections/cage/DemoCageData.h"
#include "tools/demo_data/sections/cagemap/DemoCageMap.h"
#include "tools/demo_data/sections/chest/DemoChest.h"
#include "tools/demo_data/sections/doors/DemoDoorData.h"
#include "tools/demo_data/sections/doors/DemoFunnel.h"
#include "tools/demo_data/sections/fire/DemoFire.h"
#include "tools/demo_data/sections/friends/DemoFriendsRobot.h"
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
#include "tools/demo_data/sections/shooter/DemoShooterSection.h"
#include "tools/demo_data/sections/stacks/DemoStacks.h"
#include "tools/demo_data/sections/stargate/DemoStargate.h"
#include "tools/demo_data/sections/stones/DemoStones.h"
#include "tools/demo_data/sections/switches/DemoSwitches.h"
#include "tools/demo_data/sections/talk/DemoTalk.h"
#include "tools/demo_data/sections/timeattack/DemoTimeAttack.h"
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

// The demo's animation: the hero's (tools/demo_data/DemoHeroAnimation.cpp),
// the lever's below, and the dependency file of their folder, which the
// level prefetches.
std::string heroDependencyFile() {
    return String8(AnimationDependenciesMap::getDependenciesFile(String(demohero::WalkTrackPath), String("WII"))
                       .getString()
                       .cStr())
        .cStr();
}

// The lever beside the zone: a post standing on the ground with a handle on
// its top, on a skeleton of its own; the handle tilted back (open) or
// forward (closed) by its two pose tracks. Its patches take the lamp
// texture, whose bank lies beside it.
constexpr const char* LeverSkeletonPath = "world/demo/anim/lever.skl";
constexpr const char* LeverBankName = "lever";
constexpr const char* LeverBankPath = "world/demo/textures/lamp.pbk";
constexpr const char* LeverOpenTrackPath = "world/demo/anim/lever_open.anm";
constexpr const char* LeverClosedTrackPath = "world/demo/anim/lever_closed.anm";
constexpr f32 LeverOpenAngle = 0.7f;    // radians, back from upright
constexpr f32 LeverClosedAngle = -0.7f; // forward
constexpr f32 LeverPoseLastFrame = 9.f;
constexpr f32 LeverPostLength = 0.5f;
constexpr f32 LeverHandleLength = 0.45f;

std::vector<u8> leverSkeletonBytes() {
    SkeletonBuilder b;
    const i32 root = b.bone("root");
    const i32 post = b.bone("post", root);
    const i32 handle = b.bone("handle", post);
    b.rest(root).m_length = 0.001f;
    b.rest(post).m_angleLocal = 1.5707964f; // up
    b.rest(post).m_length = LeverPostLength;
    b.rest(handle).m_length = LeverHandleLength;
    return b.write();
}

std::vector<u8> leverBankBytes() {
    PatchBankBuilder b;
    const u32 tpl = b.addTemplate(LeverBankName);
    const struct {
        const char* bone;
        f32 length;
        f32 halfWidth;
    } patches[] = {{"post", LeverPostLength, 0.1f}, {"handle", LeverHandleLength, 0.06f}};
    for (const auto& patch : patches) {
        const i32 bone = b.bone(tpl, patch.bone);
        b.rest(tpl, bone).m_length = patch.length;
        u32 p[4];
        for (u32 i = 0; i < 4; ++i)
            p[i] = b.point(tpl, bone, Vec2d(f32(i >> 1), (i & 1) ? -patch.halfWidth : patch.halfWidth), Vec2d(1.f, 0.f),
                           Vec2d(f32(i & 1), f32(i >> 1)), Vec2d(1.f, 0.f));
        b.patch(tpl, {p[0], p[1], p[2], p[3]});
    }
    return b.write();
}

// The handle held at an angle (radians) over the given frames.
std::vector<u8> leverPoseTrackBytes(f32 handleAngle, f32 lastFrame) {
    TrackBuilder b;
    b.ranges(3.14159f, 2.f, 2.f);
    AnimTrackBonePAS still;
    still.m_scaleX = still.m_scaleY = 16384;
    AnimTrackBonePAS handle = still;
    handle.m_angle = i16(handleAngle / 3.14159f * 32768.f);
    b.bone({still});
    b.bone({still});
    b.bone({handle});
    b.skeleton(LeverSkeletonPath);
    b.bank(LeverBankName, demo::LampTexturePath);
    b.patchFrame(0.f, {{StringID(LeverBankName), StringID(LeverBankName)}});
    b.track().m_flags = 2; // authored facing right
    b.track().m_lastFrame = lastFrame;
    return b.write();
}

// With the attackers, their tracks too.
// With the ground creatures (and the podiums and the dark arena door, which
// wear it), the walker's squash too.
std::vector<u8> heroDependencyBytes(bool attackers, bool ground, bool cage, bool chest, bool stargate, bool doors,
                                    bool platforms, bool rank, bool objects, bool shooter, bool robot) {
    AnimationDependenciesMap map;
    const StringID dir(demohero::AnimFolder);
    map.m_directories[dir] = String(demohero::AnimFolder);
    AnimationDependencies d;
    d.m_skeleton = IdPathFilename{dir, String("hero.skl")};
    d.m_textures.push_back(IdPathFilename{dir, String("hero.tga")});
    d.m_patchBanks.push_back(IdPathFilename{dir, String("hero.pbk")});
    d.m_boxMin = Vec2d(-0.5f, -demohero::LegLength);
    d.m_boxMax = Vec2d(0.5f, demohero::BodyLength + demohero::HeadLength);
    d.m_status = 1;
    for (const char* track : {demohero::WalkTrackPath, demohero::IdleTrackPath, demohero::JumpTrackPath,
                              demohero::FallTrackPath, demohero::UTurnTrackPath})
        map.m_entries[StringID(track)] = d;
    for (const char* track : {demohero::WallSlideTrackPath, demohero::HelicoTrackPath, demohero::FlightTrackPath})
        map.m_entries[StringID(track)] = d;
    for (const auto& track : demohero::punchTracks())
        map.m_entries[StringID(track.first.c_str())] = d;
    if (attackers)
        for (const auto& track : demohero::attackerTracks())
            map.m_entries[StringID(track.first.c_str())] = d;
    for (const auto& track : demohero::hangTracks())
        map.m_entries[StringID(track.first.c_str())] = d;
    for (const auto& track : demohero::startLevelTracks())
        map.m_entries[StringID(track.first.c_str())] = d;
    for (const auto& track : demohero::scriptedTracks())
        map.m_entries[StringID(track.first.c_str())] = d;
    // The lever's poses: its skeleton here, its bank beside the lamp texture.
    const StringID textures("world/demo/textures/");
    map.m_directories[textures] = String("world/demo/textures/");
    AnimationDependencies lever;
    lever.m_skeleton = IdPathFilename{dir, String("lever.skl")};
    lever.m_textures.push_back(IdPathFilename{textures, String("lamp.tga")});
    lever.m_patchBanks.push_back(IdPathFilename{textures, String("lamp.pbk")});
    lever.m_boxMin = Vec2d(-0.5f, 0.f);
    lever.m_boxMax = Vec2d(0.5f, LeverPostLength + LeverHandleLength);
    lever.m_status = 1;
    for (const char* track : {LeverOpenTrackPath, LeverClosedTrackPath})
        map.m_entries[StringID(track)] = lever;
    // The walker's walk: its skeleton here, its bank beside its texture.
    AnimationDependencies w;
    w.m_skeleton = IdPathFilename{dir, String("walker.skl")};
    w.m_textures.push_back(IdPathFilename{textures, String("walker.tga")});
    w.m_patchBanks.push_back(IdPathFilename{textures, String("walker.pbk")});
    w.m_boxMin = Vec2d(-0.8f, -0.6f);
    w.m_boxMax = Vec2d(0.8f, 1.f);
    w.m_status = 1;
    map.m_entries[StringID(demowalker::TrackPath)] = w;
    map.m_entries[StringID(CreatureDeathTrackPath)] = w;
    if (ground) {
        map.m_entries[StringID(demowalker::SquashTrackPath)] = w;
        map.m_entries[StringID(demogrunts::StrikeTrackPath)] = w;
    }
    if (cage)
        democage::addDependencies(map);
    // The fleeing chest's break and its relic's rise (--chest).
    if (chest)
        demochest::addDependencies(map, w);
    // The star gate's stand (--stargate).
    if (stargate)
        demostargate::addDependencies(map);
    // The scale funnel's stand (--doors).
    if (doors) {
        demofunnel::addDependencies(map);
        demodoors::addDependencies(map);
    }
    // The spiky platform's stand (--platforms).
    if (platforms)
        demoplatforms::addDependencies(map);
    // The look of the checkpoint with a presentation (--rank), which the
    // skip-level offer's element wears too (--solo).
    if (rank)
        demopodiums::addDependencies(map);
    // The string frieze's fader (--objects).
    if (objects)
        demostringwave::addDependencies(map);
    // The friends' robot, on the walker's skeleton with its hit polyline
    // (--friends).
    if (robot)
        demofriends::robot::addDependencies(map, w);
    // The trajectory worm's crawl.
    demotraj::addDependencies(map);
    // The swing's arm (demo_level_2's water section, and --water's).
    demowater::addDependencies(map);
    // The talking characters' balloon and Fizbo (demo_level_2).
    demotalk::addDependencies(map, w);
    // The first level's time attack: the chrono's start, the timer's and
    // the results' bones.
    demotimeattack::addDependencies(map, w);
    // The bestiary's Skorbo waiter, on its own skeleton (--bestiary).
    demobestiary::skorbos::addDependencies(map);
    // The shooter's flyer, on the shooter hero's skeleton (--shooter).
    if (shooter)
        demoshootersection::addDependencies(map);
    // The abyss's water hand, on its own skeleton (--abyss).
    demoabyss::piranhas::addDependencies(map);
    // The boss arenas' tracks on skeletons of their own (--boss).
    demobosses::addDependencies(map);
    return writeDependenciesFile(map);
}

constexpr const char* FactionConfigPath = "config/factionconfig.fcf";

std::string cookedNameOf(const FileServer& server, const char* path) {
    return String8(server.getCookedName(Path(path).getString(), 1).cStr()).cStr();
}

std::vector<u8> templateBytes(i32 updateType, std::initializer_list<TemplateActorComponent*> components) {
    ActorTemplateWriter tpl;
    tpl.setUpdateTypeValue(updateType);
    for (TemplateActorComponent* c : components)
        tpl.add(c);
    return writeRecord(tpl);
}

std::vector<u8> templateBytes(i32 updateType, const std::vector<TemplateActorComponent*>& components) {
    ActorTemplateWriter tpl;
    tpl.setUpdateTypeValue(updateType);
    for (TemplateActorComponent* c : components)
        tpl.add(c);
    return writeRecord(tpl);
}

// --- the level's music ---

MusicTreeNodePlayMusic_Template* musicPartNode(const char* part) {
    MusicTreeNodePlayMusic_Template* t = MusicTreeNodePlayMusic_Template::CreateNewObjectStatic();
    t->m_name = StringID(part);
    t->m_partName = StringID(part);
    return t;
}

// Slot 0's tree: "main" is the intro, then, again and again, loop A, or
// loop B while "intensity" is 1; and its input.
void demoMusicTree(MusicManager_Template& config) {
    typedef BlendTreeNodeChooseBranch_Template<MusicTreeResult> Choose;
    Choose* choose = Choose::CreateNewObjectStatic();
    choose->m_name = StringID("by_intensity");
    choose->m_children.push_back(musicPartNode(demo::MusicLoopName));
    choose->m_children.push_back(musicPartNode(demo::MusicLoopBName));
    for (u32 value : {0u, 1u}) {
        Choose::BlendLeaf leaf;
        CriteriaDesc c;
        c.m_inputName = StringID(demo::MusicInputName);
        c.m_operator = StringID(Criteria::OperatorIds[Criteria::Code_Equal]);
        c.m_value = f32(value);
        leaf.m_criteria.push_back(c);
        choose->m_leaves.push_back(leaf);
    }
    MusicTreeNodeSequence_Template* main = MusicTreeNodeSequence_Template::CreateNewObjectStatic();
    main->m_name = StringID(demo::MusicNodeName);
    main->m_loop = 1;
    main->m_skipFirstOnLoop = 1;
    main->m_children.push_back(musicPartNode(demo::MusicIntroName));
    main->m_children.push_back(choose);
    config.m_tree.m_nodes.push_back(main);
    config.m_tree.m_metronomeType = demo::MusicSlot;
    config.m_inputs.push_back(InputDesc(StringID(demo::MusicInputName), InputType_U32));
}

// A box that detects players and a trigger that broadcasts the event once.
PlayerDetectorComponent_Template* musicDetector() {
    PlayerDetectorComponent_Template* t = PlayerDetectorComponent_Template::CreateNewObjectStatic();
    t->setShape(new PhysShapeBox(Vec2d(1.f, 2.f)));
    return t;
}

TriggerComponent_Template* musicTrigger(Event* event) {
    TriggerComponent_Template* t = TriggerComponent_Template::CreateNewObjectStatic();
    t->m_sendToSelf = 0;
    t->m_broadcast = 1;
    t->setOnEnterEvent(event);
    return t;
}

EventPlayMusic* musicPlay() {
    EventPlayMusic* play = new EventPlayMusic();
    play->m_music = demo::MusicSlot;
    play->m_node = StringID(demo::MusicNodeName);
    play->m_time = demo::MusicFadeIn;
    return play;
}

// At the hero's start: slot 0 plays "main" with a fade-in.
std::vector<u8> musicStartTemplate() {
    return templateBytes(Pickable::UpdateType_CellEnabled, {musicDetector(), musicTrigger(musicPlay())});
}

// The world map's music: the same, once the camera's view, following the
// leader along the path, takes in the actor's place (its characters are
// no players' heroes for a player box; at the map's start the last level's
// music is still fading out).
std::vector<u8> worldMapMusicTemplate() {
    return templateBytes(Pickable::UpdateType_CellEnabled,
                         {CameraDetectorComponent_Template::CreateNewObjectStatic(), musicTrigger(musicPlay())});
}

// At the ledge's checkpoint: "intensity" becomes 1.
std::vector<u8> musicIntensityTemplate() {
    EventSetUintInput* input = new EventSetUintInput();
    input->m_input = StringID(demo::MusicInputName);
    input->m_value = 1;
    return templateBytes(Pickable::UpdateType_CellEnabled, {musicDetector(), musicTrigger(input)});
}

bool writeOut(const std::filesystem::path& file, const std::vector<u8>& bytes) {
    if (writeHostFile(file.string(), bytes))
        return true;
    std::fprintf(stderr, "demo_data: cannot write %s\n", file.string().c_str());
    return false;
}

// The class CRC a scene list element of no registered class gets.
constexpr u32 UnknownClassCRC = 0x0BADC1A5u;

// Replaces the first frieze's class CRC (the first occurrence of it: the
// scene's header holds none) with one that no factory knows.
bool spoilFirstFriezeClass(std::vector<u8>& bytes) {
    const u32 crc = Frise::GetClassCRCStatic();
    for (size_t i = 0; i + 4 <= bytes.size(); ++i)
        if (bytes[i] == u8(crc >> 24) && bytes[i + 1] == u8(crc >> 16) && bytes[i + 2] == u8(crc >> 8) &&
            bytes[i + 3] == u8(crc)) {
            for (int k = 0; k < 4; ++k)
                bytes[i + k] = u8(UnknownClassCRC >> (24 - 8 * k));
            return true;
        }
    return false;
}

// The localised texts on the disc.
constexpr const char* DemoLocalisationFile = "localisation/localisation.loc";

// A compressed texture of 4096 x 4096 without mips, texels and all: larger
// than the renderer takes.
std::vector<u8> tooLargeTextureBytes() {
    std::vector<u8> bytes = walkerTextureBytes();
    bytes.resize(128);
    auto put32 = [&](size_t at, u32 v) {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = u8(v >> (24 - 8 * i));
    };
    put32(12, 4096); // height
    put32(16, 4096); // width
    put32(28, 0);    // mips
    bytes.resize(128 + 4096u * 4096u / 2, 0);
    return bytes;
}

// Where the level bundle is cut for the damage: the end of the scene's copy,
// or its middle; 0 for other damage.
u64 levelCut(const BundleWriter& level, const std::string& sceneCooked, DemoDamage damage) {
    if (damage != DemoDamage::LevelBundleCutAfterScene && damage != DemoDamage::LevelBundleCutInScene)
        return 0;
    for (const BundleWriter::Placement& p : level.getPlacements())
        if (p.path == sceneCooked && !p.positions.empty())
            return damage == DemoDamage::LevelBundleCutInScene ? p.positions[0] + p.storedLength / 2
                                                               : p.positions[0] + p.storedLength;
    return 0;
}

// The damage done to the written files; levelCut is where the level bundle
// ends for the cuts after or in the scene.
bool damageFiles(const std::filesystem::path& root, const std::string& startupFile, const std::string& levelFile,
                 DemoDamage damage, u64 levelCut) {
    std::error_code ec;
    auto cut = [&](const std::string& file, std::uintmax_t keep) {
        std::filesystem::resize_file(root / file, keep, ec);
        return !ec;
    };
    auto folder = [&](const std::string& file) {
        std::filesystem::remove(root / file, ec);
        return !ec && std::filesystem::create_directory(root / file, ec);
    };
    switch (damage) {
    case DemoDamage::LevelBundleCut:
        return cut(levelFile, 40);
    case DemoDamage::StartupBundleCut:
        return cut(startupFile, 40);
    case DemoDamage::StartupBundleEmpty:
        return cut(startupFile, 0);
    case DemoDamage::FileTableDamaged:
        return cut("secure_fat.gf", 6);
    case DemoDamage::LevelBundleMissing:
        return std::filesystem::remove(root / levelFile, ec);
    case DemoDamage::FileTableMissing:
        return std::filesystem::remove(root / "secure_fat.gf", ec);
    case DemoDamage::AliasDamaged:
        return cut(AliasManager::DefaultFile, 6);
    case DemoDamage::AliasMissing:
        return std::filesystem::remove(root / AliasManager::DefaultFile, ec);
    case DemoDamage::LocalisationDamaged:
        return cut(DemoLocalisationFile, 10);
    case DemoDamage::LocalisationMissing:
        return std::filesystem::remove(root / DemoLocalisationFile, ec);
    case DemoDamage::LevelBundleFolder:
        return folder(levelFile);
    case DemoDamage::StartupBundleFolder:
        return folder(startupFile);
    case DemoDamage::LevelBundleCutAfterScene:
    case DemoDamage::LevelBundleCutInScene:
        return levelCut != 0 && cut(levelFile, levelCut);
    case DemoDamage::LevelBundleFifo:
        return std::filesystem::remove(root / levelFile, ec) && ::mkfifo((root / levelFile).c_str(), 0644) == 0;
    case DemoDamage::LevelBundleFlipped: {
        std::vector<u8> bytes;
        if (!readHostFile((root / levelFile).string(), bytes))
            return false;
        for (size_t i = 0; i < bytes.size() && i < 64; ++i)
            bytes[i] = u8(~bytes[i]);
        return writeHostFile((root / levelFile).string(), bytes);
    }
    default:
        return true;
    }
}

} // namespace demowriter

using namespace demowriter;

std::vector<DemoWMFile> demoWorldMapTemplateFiles() {
    std::vector<DemoWMFile> files;
    files.push_back({DemoWMSpotTemplatePath, worldMapSpotTemplateBytes()});
    files.push_back({DemoWMWorldSpotTemplatePath, worldMapWorldSpotTemplateBytes()});
    files.push_back({DemoWMMidSpotTemplatePath, worldMapMidSpotTemplateBytes()});
    files.push_back({DemoWMNodeTemplatePath, worldMapNodeTemplateBytes()});
    files.push_back({DemoWMCharacterTemplatePath, worldMapCharacterTemplateBytes()});
    addWorldMapDecorationFiles(files);
    return files;
}

namespace {

const DemoDamageName DemoDamageNames[] = {
    {"scene-unknown-class", DemoDamage::SceneUnknownClass, "the scene's first frieze names a class nobody makes"},
    {"texture-cut", DemoDamage::TextureCut, "the walker texture loses its second half"},
    {"level-bundle-cut", DemoDamage::LevelBundleCut, "the level's bundle keeps only its first 40 bytes"},
    {"level-bundle-flipped", DemoDamage::LevelBundleFlipped, "the level bundle's first 64 bytes inverted"},
    {"level-bundle-missing", DemoDamage::LevelBundleMissing, "no level bundle"},
    {"level-bundle-folder", DemoDamage::LevelBundleFolder, "a folder where the level bundle should be"},
    {"startup-bundle-cut", DemoDamage::StartupBundleCut, "the start-up bundle keeps only its first 40 bytes"},
    {"startup-bundle-empty", DemoDamage::StartupBundleEmpty, "the start-up bundle is 0 bytes"},
    {"startup-bundle-folder", DemoDamage::StartupBundleFolder, "a folder where the start-up bundle should be"},
    {"file-table-damaged", DemoDamage::FileTableDamaged, "the global file table keeps only its first 6 bytes"},
    {"file-table-missing", DemoDamage::FileTableMissing, "no global file table"},
    {"alias-damaged", DemoDamage::AliasDamaged, "common.alias keeps only its first 6 bytes"},
    {"alias-missing", DemoDamage::AliasMissing, "no common.alias"},
    {"game-config-damaged", DemoDamage::GameConfigDamaged, "the game configuration keeps only its first half"},
    {"game-config-missing", DemoDamage::GameConfigMissing, "no game configuration"},
    {"localisation-damaged", DemoDamage::LocalisationDamaged, "the localisation file keeps only its first 10 bytes"},
    {"localisation-missing", DemoDamage::LocalisationMissing, "no localisation file"},
    {"template-zero", DemoDamage::TemplateZero, "the walker template's bytes all zero, its length kept"},
    {"level-bundle-cut-after-scene", DemoDamage::LevelBundleCutAfterScene,
     "the level's bundle ends where the scene's copy ends (the textures' copies lie past it)"},
    {"level-bundle-cut-in-scene", DemoDamage::LevelBundleCutInScene,
     "the level's bundle ends in the middle of the scene's copy"},
    {"texture-too-large", DemoDamage::TextureTooLarge, "the walker texture is 4096 x 4096"},
    {"level-bundle-fifo", DemoDamage::LevelBundleFifo, "a FIFO where the level bundle should be"},
};

} // namespace

const DemoDamageName* demoDamageNames(unsigned& count) {
    // These kinds, then the readers' own (DemoReaderDamage.h).
    static std::vector<DemoDamageName> s_all;
    if (s_all.empty()) {
        s_all.assign(std::begin(DemoDamageNames), std::end(DemoDamageNames));
        unsigned readers = 0;
        const DemoDamageName* names = readerDamageNames(readers);
        s_all.insert(s_all.end(), names, names + readers);
    }
    count = unsigned(s_all.size());
    return s_all.data();
}

bool demoDamageFromName(const std::string& name, DemoDamage& damage) {
    unsigned count = 0;
    const DemoDamageName* names = demoDamageNames(count);
    for (unsigned i = 0; i < count; ++i)
        if (name == names[i].name) {
            damage = names[i].damage;
            return true;
        }
    return false;
}

bool writeDemoData(const std::string& outDir, DemoDataSummary& summary, DemoDamage damage, const DemoCrowd& crowd) {
    std::error_code ec;
    std::filesystem::create_directories(outDir, ec);
    if (ec) {
        std::fprintf(stderr, "demo_data: cannot make %s\n", outDir.c_str());
        return false;
    }
    const std::filesystem::path root(outDir);

    FileServer server;
    server.rebuildCookDepot(String("WII"));
    // --boss NAME: the boss level holds that boss's arena.
    const bool bosses = crowd.has("--boss");
    if (bosses)
        demobosses::selectArena(crowd.boss);
    // The players fly: --shooter, or a boss arena fought in the shooter mode.
    const bool flyers = crowd.has("--shooter") || (bosses && demobosses::selectedArenaFlies());

    std::vector<Item> items;
    items.push_back({demo::WalkerTemplatePath, demo::StartupBundle,
                     templateBytes(Pickable::UpdateType_CellEnabled,
                                   {stickMover(), demowalker::animTemplate(demowalker::family::Walker),
                                    walkerRoamingMind(), walkerWaitBehaviors(), walkerPhantom(),
                                    CameraSubjectComponent_Template::CreateNewObjectStatic(),
                                    soundOf("step", demo::StepSoundPath, 0, false, WalkerStepVolume)}),
                     true});
    items.push_back({demo::DrifterTemplatePath, demo::StartupBundle,
                     templateBytes(Pickable::UpdateType_OnScreen,
                                   {mover(0.5f, 1.f), sprite(demo::LampTexturePath), flipBook(demo::LampTexturePath)}),
                     true});
    items.push_back(
        {demo::LampTemplatePath, demo::StartupBundle,
         templateBytes(Pickable::UpdateType_CellEnabled,
                       {spinningQuad(demo::LampTexturePath), soundOf("hum", demo::HumSoundPath, 1, true, LampHumVolume),
                        sparks(demo::LampTexturePath, LitLampLayerStep)}),
         true});
    items.push_back({demo::ScenePath, demo::LevelBundle, sceneBytes(summary, crowd), true});
    items.push_back({demo::WalkerTexturePath, demo::LevelBundle, walkerTextureBytes(), false});
    items.push_back({demo::LampTexturePath, demo::LevelBundle, lampTextureBytes(), false});
    summary.textures = 2;
    // The screen effects: the glow and the refraction quad with its normals.
    items.push_back({demo::ScreenFxTemplatePath, demo::StartupBundle,
                     templateBytes(Pickable::UpdateType_CellEnabled, {screenFx(demo::NormalTexturePath), glow()}),
                     true});
    items.push_back({demo::NormalTexturePath, demo::LevelBundle, normalTextureBytes(), false});
    ++summary.textures;
    // The game configuration the game manager reads through "gameconfig":
    // the game's class, with the demo level's record (its tag is the base
    // name of its map file, as for every level) and one mission of the
    // default type.
    Bor_GameManagerConfig_Template config;
    // The teeth's return (the dead guy of --chest): the camera 13 in front of
    // the receiver, closer at the throw; the returning player landed 2.5 to
    // its left, facing it.
    config.m_returnTeethOffsetA = Vec3d(0.f, 1.5f, 13.f);
    config.m_returnTeethOffsetB = Vec3d(-1.f, 1.5f, 10.f);
    config.m_returnTeethParam = Vec2d(-2.5f, 1.f);
    {
        MapConfig level;
        const Path scene(demo::ScenePath);
        level.m_tag = StringID(scene.getBasenameWithoutExtension());
        level.m_worldTag = GameIds::FirstWorldTag;
        level.m_mapType = GameIds::DefaultMissionType;
        level.m_defaultState = Spot_Open;
        level.m_titleId = LocalisationId(demo::TitleTextId);
        level.m_path = scene;
        // The time attack's two targets.
        level.m_timeAttackThreshold = demotimeattack::Target0;
        level.m_timeAttackThreshold2 = demotimeattack::Target1;
        // --doors: the second page's Glets win the level's two Glet
        // challenges (the road's Brizzles, for the costume room).
        if (crowd.doors) {
            level.m_gletAttackThreshold0 = demodoors::GletChallengeThresholds[0];
            level.m_gletAttackThreshold1 = demodoors::GletChallengeThresholds[1];
        }
        config.m_maps.push_back(level);
        addDemoWorldMap(config, level.m_tag);
        // --worldmap: the bonus level (the second level's map) and the world
        // of its two levels.
        if (crowd.has("--worldmap"))
            demoworldmap::addMaps(config, DemoSecondLevelPath);
        MissionConfig mission;
        mission.m_type = GameIds::DefaultMissionType;
        if (crowd.cage)
            democage::addMedalSlots(mission);
        // --boss: the medal's one slot, the boss beaten.
        else if (bosses)
            demobosses::addMedalSlot(mission);
        // --timeattack: the time attack's Brizzle, and the medal the game
        // spawns with each load of the level (unless the level holds one).
        else if (crowd.sections.count("--timeattack"))
            demotimeattack::addMedal(mission, !crowd.doors);
        config.m_missions.push_back(mission);
        if (crowd.cage)
            demooverlays::unlockSecondLevelByBrizzles(config);
        config.m_inputConfigs.push_back(Path(HeroInputPath));
        config.m_inputConfigs.push_back(Path(HeroNunchukInputPath));
        // The front end: its maps and menu pages, the menus' input maps,
        // and the fixed tags the screens ask for (the prologue of a new game
        // is the demo level).
        config.m_splashMap = Path(demo::SplashMapPath);
        config.m_mainMenuMap = Path(demo::MainMenuMapPath);
        for (const std::string& page : menuPagePaths())
            config.m_menus.push_back(String(page.c_str()));
        config.m_inputConfigs.push_back(Path(demo::MenuInputSidewayPath));
        config.m_inputConfigs.push_back(Path(demo::MenuInputNunchukPath));
        {
            MapConfig prologue;
            prologue.m_tag = GameIds::PrologueTag;
            prologue.m_mapType = GameIds::DefaultMissionType;
            prologue.m_titleId = LocalisationId(demo::TitleTextId);
            // With --bestiary (--abyss, --shooter, --boss) a new game opens
            // the bestiary's (the abyss's, the shooter's, the boss) level
            // instead.
            prologue.m_path = crowd.bestiary           ? Path(demobestiary::ScenePath)
                              : crowd.abyss            ? Path(demoabyss::ScenePath)
                              : crowd.has("--shooter") ? Path(demoshootersection::ScenePath)
                              : bosses                 ? Path(demobosses::ScenePath)
                                                       : scene;
            if (crowd.doors) {
                prologue.m_gletAttackThreshold0 = demodoors::GletChallengeThresholds[0];
                prologue.m_gletAttackThreshold1 = demodoors::GletChallengeThresholds[1];
            }
            config.m_maps.push_back(prologue);
            MapConfig mainMenu;
            mainMenu.m_tag = GameIds::MainMenuTag;
            mainMenu.m_path = Path(demo::MainMenuMapPath);
            config.m_maps.push_back(mainMenu);
        }
        config.m_inputConfigs.push_back(Path(CheatInputPath));
        // --shooter and --boss gmoray: the shooter mode parks its flyers in
        // the base world, which only these roads' configuration names.
        if (flyers)
            config.m_baseMap = Path(demoshootersection::BaseMapPath);
        config.m_playerIDInfos.push_back(heroIdentity(crowd.doors));
        // --shooter and --boss gmoray: the hero is the platform mode's actor
        // only; the shooter mode's is the flyer its checkpoint's parameters
        // make.
        if (flyers)
            config.m_playerIDInfos[0]->m_screens[0].m_actors[0].m_gameModes = {0};
        config.m_cameraConfig = Path(demopunch::ShakeConfigPath);
        config.m_rewardGletPath = Path(demo::GletTemplatePath);
        config.m_rewardGletCircleRadius = demo::GletCircleRadius;
        // The star gate's take-off and landing waits, short for the road.
        config.m_stargateWaitTime = 0.5f;
        // --revive: player 1 waits past the pit; --pedestal: he stands at the
        // start; --hang: he stands under the ledges' cliff's corner; --layers:
        // he stands past the hero's start, carried along by the bounces.
        DemoCrowd players = crowd;
        // --rank: player 1 takes his podium beside the hero's; --water: he
        // swings on the rope over the pool once the swing holds the hero;
        // --stones: he holds the first activation stone.
        // (The sections' rows that say so: DemoSections.cpp.)
        if ((crowd.pit == DemoCrowd::Pit::Revive || partnerOn(crowd)) && players.players < 2)
            players.players = 2;
        // --shooter: four players fly.
        if (sectionPlayers(crowd) > players.players)
            players.players = sectionPlayers(crowd);
        if (crowd.join)
            players.players = DemoCrowd::MaxPlayers;
        addCrowdPlayers(config.m_playerIDInfos, players);
        addMapFollowers(config.m_playerIDInfos, crowd.doors);
        demohud::addToIdentities(config.m_playerIDInfos);
        // --solo: the level offers to be skipped at the second death at one
        // checkpoint, its element in the game's 2D world.
        if (crowd.pit == DemoCrowd::Pit::Solo) {
            config.m_deathMaxCountA = SoloSkipDeaths;
            config.m_world2D = Path(demo::World2DPath);
        }
        // --results: the end-of-level map the level's exit switches to, and
        // the demo level's Glet thresholds its gauge fills to.
        if (crowd.has("--results")) {
            MapConfig& demoLevel = config.m_maps[0];
            demoLevel.m_gletAttackThreshold0 = demo::ResultsThresholds[0];
            demoLevel.m_gletAttackThreshold1 = demo::ResultsThresholds[1];
            demoLevel.m_gletAttackThreshold2 = demo::ResultsThresholds[2];
            MapConfig results;
            results.m_tag = GameIds::EndOfLevelMapTag;
            results.m_mapType = GameIds::DefaultMissionType;
            results.m_path = Path(demo::ResultsMapPath);
            config.m_maps.push_back(results);
        }
        // --boss: the end-of-level map the boss medal switches to once its
        // closing sequence has played.
        if (bosses) {
            MapConfig end;
            end.m_tag = GameIds::EndOfLevelMapTag;
            end.m_mapType = GameIds::DefaultMissionType;
            end.m_path = Path(demobosses::EndMapPath);
            config.m_maps.push_back(end);
        }
        // --ending: the credits level the end of the game switches to.
        if (crowd.ending) {
            MapConfig credits;
            credits.m_tag = GameIds::CreditsLevelTag;
            credits.m_mapType = GameIds::DefaultMissionType;
            credits.m_path = Path(DemoCreditsLevelPath);
            config.m_maps.push_back(credits);
        }
    }
    items.push_back({demo::GameConfigPath, demo::StartupBundle, writeRecord(config), true});
    // The ground polyline's actor (last, so that the damage cases' indexes stay).
    items.push_back({demo::GroundTemplatePath, demo::StartupBundle,
                     templateBytes(Pickable::UpdateType_CellEnabled, {groundPolyline(20.f)}), true});
    items.push_back({demo::CameraTemplatePath, demo::StartupBundle,
                     templateBytes(Pickable::UpdateType_CellEnabled, {followCamera()}), true});
    items.push_back({CameraLimitsTemplatePath, demo::StartupBundle,
                     templateBytes(Pickable::UpdateType_CellEnabled,
                                   {CameraModifierComponent_Template::CreateNewObjectStatic(),
                                    cameraLimiter(CameraLimitsEjectMargin, CameraLimitsStrength)}),
                     true});
    items.push_back(
        {demo::ZoneTemplatePath, demo::StartupBundle,
         templateBytes(Pickable::UpdateType_CellEnabled,
                       {zoneDetector(), zoneTrigger(), DemoZoneCounterComponent_Template::CreateNewObjectStatic(),
                        LinkComponent_Template::CreateNewObjectStatic()}),
         true});
    items.push_back(
        {demo::CheckpointTemplatePath, demo::StartupBundle,
         templateBytes(Pickable::UpdateType_CellEnabled,
                       {checkpointDetector(), checkpointTrigger(),
                        Bor_CheckpointComponent_Template::CreateNewObjectStatic(), demobramble::checkpointAnchors()}),
         true});
    items.push_back({demo::SpawnerTemplatePath, demo::StartupBundle,
                     templateBytes(Pickable::UpdateType_CellEnabled,
                                   {drifterSpawnerMind(drifterSpawner()), spawnerPuffBank(), spawnerEffects()}),
                     true});
    items.push_back({demo::FrogTemplatePath, demo::StartupBundle, frogTemplateBytes(), true});
    writeSections(SectionPlace::TemplatesAfterFrog, crowd, {nullptr, &items, &summary});
    if (crowd.ground) {
        static std::vector<demoground::File> s_groundFiles;
        s_groundFiles = demoground::files();
        for (demoground::File& file : demogrunts::files())
            s_groundFiles.push_back(std::move(file));
        for (demoground::File& file : s_groundFiles)
            items.push_back({file.path, demo::StartupBundle, std::move(file.bytes), true});
    }
    items.push_back({demo::BridgeTemplatePath, demo::StartupBundle,
                     templateBytes(Pickable::UpdateType_CellEnabled, {softBridge()}), true});
    summary.templates = 12; // walker, drifter, lamp, screen effects, ground, camera, camera limits, zone,
                            // checkpoint, spawner, bridge, hero
    // The friezes' configurations: the default one every frieze falls back
    // to, and the ground's (Generic, one opaque texture, collision on).
    {
        FriseConfig fallback{String8(FriseConfig::defaultFriseConfig)};
        items.push_back(
            {FriseConfig::defaultFriseConfig, demo::LevelBundle, tools::writeFriseConfigFile(fallback), true});
        FriseConfig ground{String8(demo::GroundFriezeConfigPath)};
        ground.m_buildMethod = FriseConfig::Build_Generic;
        ground.m_textureConfigs.resize(1);
        ground.m_textureConfigs[0].m_path = String(demo::GroundTexturePath);
        ground.m_textureConfigs[0].m_color = ColorInteger(0xFFFFFFFFu);
        ground.m_textureConfigs[0].m_alphaUp = 255;
        ground.m_textureConfigs[0].m_alphaExtremity = 255;
        ground.m_textureConfigs[0].m_collision.m_build = 1;
        // Collision along the points (the middle of the strip), no
        // extremity points.
        ground.m_textureConfigs[0].m_collision.m_offset = 0.5f;
        ground.m_collision.m_extremityStart = Vec2d(std::numeric_limits<f32>::max(), 0.f);
        ground.m_collision.m_extremityStop = Vec2d(std::numeric_limits<f32>::max(), 0.f);
        ground.m_textureConfigIndexByAngle.assign(FriseConfig::ByAngleCount, 0);
        ground.m_collision.m_build = 1;
        // Active with its cell, as the walkers on it are: a ground updated
        // only on screen would drop its collision under a walker left of the
        // view while the walker's cell still runs it.
        ground.m_updateType = Pickable::UpdateType_CellEnabled;
        items.push_back({demo::GroundFriezeConfigPath, demo::LevelBundle, tools::writeFriseConfigFile(ground), true});
        // The crowd's rows: the ground's configuration, active with its cell
        // (most rows lie past the follow camera's view).
        if (crowd.creatures) {
            FriseConfig rows{String8(CrowdGroundFriezeConfigPath)};
            rows.m_buildMethod = ground.m_buildMethod;
            rows.m_textureConfigs = ground.m_textureConfigs;
            rows.m_textureConfigIndexByAngle = ground.m_textureConfigIndexByAngle;
            rows.m_collision = ground.m_collision;
            rows.m_updateType = Pickable::UpdateType_CellEnabled;
            items.push_back({CrowdGroundFriezeConfigPath, demo::LevelBundle, tools::writeFriseConfigFile(rows), true});
        }
        // The block: Archi, the ground's texture, no collision.
        FriseConfig block{String8(BlockFriezeConfigPath)};
        block.m_buildMethod = FriseConfig::Build_Archi;
        block.m_height = 1.f;
        block.m_textureConfigs.resize(1);
        block.m_textureConfigs[0] = ground.m_textureConfigs[0];
        block.m_textureConfigs[0].m_collision.m_build = 0;
        block.m_textureConfigs[0].m_color = ColorInteger(0xB0B0C0FFu);
        block.m_textureConfigIndexByAngle.assign(FriseConfig::ByAngleCount, 0);
        block.m_textureConfigIndexByZone.assign(FriseConfig::ByZoneCount, -1);
        items.push_back({BlockFriezeConfigPath, demo::LevelBundle, tools::writeFriseConfigFile(block), true});
        // The hedge: Generic with its upper border swaying.
        FriseConfig hedge{String8(HedgeFriezeConfigPath)};
        hedge.m_buildMethod = FriseConfig::Build_Generic;
        hedge.m_height = 1.5f;
        hedge.m_textureConfigs.resize(1);
        hedge.m_textureConfigs[0] = block.m_textureConfigs[0];
        hedge.m_textureConfigs[0].m_color = ColorInteger(0x60E060FFu);
        hedge.m_textureConfigIndexByAngle.assign(FriseConfig::ByAngleCount, 0);
        VertexAnim& sway = hedge.m_vertexAnim;
        sway.m_speed = 3.f;
        sway.m_amplitudeX = 0.4f;
        sway.m_amplitudeY = 0.1f;
        sway.m_scaleX = 1.f;
        sway.m_scaleY = 1.f;
        sway.m_cosPhaseStep = 0.6f;
        sway.m_sinPhaseStep = 0.9f;
        items.push_back({HedgeFriezeConfigPath, demo::LevelBundle, tools::writeFriseConfigFile(hedge), true});
        // The water: Fluid, the ground's texture tinted blue, collision on a
        // quarter of the strip (the surface at rest lies on the points).
        auto waterLook = [&block](FriseConfig& water) {
            water.m_buildMethod = FriseConfig::Build_Fluid;
            water.m_textureConfigs.resize(1);
            water.m_textureConfigs[0] = block.m_textureConfigs[0];
            water.m_textureConfigs[0].m_color = ColorInteger(0x4080E0C0u);
            water.m_textureConfigIndexByAngle.assign(FriseConfig::ByAngleCount, 0);
            water.m_collision.m_build = 1;
            water.m_collision.m_offset = 0.25f;
            water.m_fluidLayers.resize(1);
            water.m_fluidLayers[0].m_color = Color(0.3f, 0.5f, 0.9f, 0.8f);
            // Written as read: the reader doubles the segment length.
            water.m_fluidSegmentLength = 0.1f;
            water.m_fluidSpeed = 0.08f;
        };
        FriseConfig water{String8(WaterFriezeConfigPath)};
        waterLook(water);
        items.push_back({WaterFriezeConfigPath, demo::LevelBundle, tools::writeFriseConfigFile(water), true});
        // The string of --objects: the water's look built as a String, three
        // fluid layers that its wave generator deforms.
        if (crowd.objects) {
            FriseConfig string{String8(demostringwave::StringFriezeConfigPath)};
            waterLook(string);
            string.m_buildMethod = FriseConfig::Build_String;
            // The lamp's bright texture, tinted yellow, against the ground.
            string.m_textureConfigs[0].m_path = String(demo::LampTexturePath);
            string.m_textureConfigs[0].m_color = ColorInteger(0xF0F040FFu);
            // A strip one unit deep hanging from the points, its collision
            // on its top border and its surface at rest on the points: the
            // renderer raises the top border by the surface height times
            // the strip's depth, so at a depth of 1 the drawn border is the
            // one characters stand on, waves included.
            string.m_height = 1.f;
            string.m_visualOffset = 1.f;
            string.m_collision.m_offset = 1.f;
            string.m_fluidRestLevel = 0.f;
            // Points every 0.05 (the reader doubles it), so that a bump
            // narrower than the string shows its shape.
            string.m_fluidSegmentLength = 0.025f;
            string.m_fluidLayers.resize(3);
            string.m_fluidLayerCount = 3;
            for (FluidFriseLayer& layer : string.m_fluidLayers)
                layer.m_color = Color(0.9f, 0.9f, 0.3f, 0.9f);
            items.push_back(
                {demostringwave::StringFriezeConfigPath, demo::LevelBundle, tools::writeFriseConfigFile(string), true});
        }
        // The drum skin's configuration and material (--objects).
        if (crowd.objects)
            for (demospikeballs::File& file : demospikeballs::levelFiles(ground))
                items.push_back({file.path, demo::LevelBundle, std::move(file.bytes), true});
        // The creek of --ground: the same water without collision, its strip
        // a "Swim" region that fills the basin it lies over.
        if (crowd.ground) {
            FriseConfig creek{String8(demo::CreekFriezeConfigPath)};
            waterLook(creek);
            creek.m_collision.m_build = 0;
            creek.m_height = demo::CreekDepth;
            creek.m_regionId = StringID(Bor_PlayerInputIds::SwimRegionType);
            creek.m_updateType = Pickable::UpdateType_CellEnabled;
            items.push_back({demo::CreekFriezeConfigPath, demo::LevelBundle, tools::writeFriseConfigFile(creek), true});
        }
        // The pad: the ground's configuration tinted, on the bouncy material.
        FriseConfig pad{String8(PadFriezeConfigPath)};
        pad.m_buildMethod = FriseConfig::Build_Generic;
        pad.m_textureConfigs.resize(1);
        pad.m_textureConfigs[0] = ground.m_textureConfigs[0];
        pad.m_textureConfigs[0].m_color = ColorInteger(0xE08040FFu);
        pad.m_textureConfigIndexByAngle.assign(FriseConfig::ByAngleCount, 0);
        pad.m_collision = ground.m_collision;
        pad.m_gameMaterial = Path(PadMaterialPath);
        // Past the follow camera's view (it follows the first walker): active
        // with its cell, so that its collision is there when the hero comes.
        pad.m_updateType = Pickable::UpdateType_CellEnabled;
        items.push_back({PadFriezeConfigPath, demo::LevelBundle, tools::writeFriseConfigFile(pad), true});
        Bor_GameMaterial_Template bouncy;
        bouncy.m_bouncingEdge = 1;
        bouncy.m_bounceType = Bor_GameMaterial_Template::BounceType_1;
        // Not a ground to stand on: the hero's mover meets it as an obstacle,
        // which is what sends the hero its bounce.
        bouncy.m_noStick = 1;
        items.push_back({PadMaterialPath, demo::LevelBundle, tools::writeGameMaterialFile(bouncy), true});
        // The thorns: the pad's build tinted dark red, on a bouncing
        // material of hurt level 1 (one hit point, a small push).
        FriseConfig thorns{String8(ThornFriezeConfigPath)};
        thorns.m_buildMethod = FriseConfig::Build_Generic;
        thorns.m_textureConfigs.resize(1);
        thorns.m_textureConfigs[0] = ground.m_textureConfigs[0];
        thorns.m_textureConfigs[0].m_color = ColorInteger(0x902020FFu);
        thorns.m_textureConfigIndexByAngle.assign(FriseConfig::ByAngleCount, 0);
        thorns.m_collision = ground.m_collision;
        thorns.m_gameMaterial = Path(ThornMaterialPath);
        thorns.m_updateType = Pickable::UpdateType_CellEnabled;
        items.push_back({ThornFriezeConfigPath, demo::LevelBundle, tools::writeFriseConfigFile(thorns), true});
        Bor_GameMaterial_Template thorny;
        thorny.m_bouncingEdge = 1;
        thorny.m_bounceType = Bor_GameMaterial_Template::BounceType_1;
        thorny.m_hurtLevel = 1;
        thorny.m_noStick = 1;
        items.push_back({ThornMaterialPath, demo::LevelBundle, tools::writeGameMaterialFile(thorny), true});
        // The pit's death region: the block's look darkened, no collision,
        // a region of the hero's death type.
        FriseConfig pit{String8(PitFriezeConfigPath)};
        pit.m_buildMethod = FriseConfig::Build_Archi;
        pit.m_height = 1.f;
        pit.m_textureConfigs.resize(1);
        pit.m_textureConfigs[0] = block.m_textureConfigs[0];
        pit.m_textureConfigs[0].m_color = ColorInteger(0x301818FFu);
        pit.m_textureConfigIndexByAngle.assign(FriseConfig::ByAngleCount, 0);
        pit.m_textureConfigIndexByZone.assign(FriseConfig::ByZoneCount, -1);
        pit.m_regionId = Bor_PlayerControllerComponent::deathRegionType();
        pit.m_updateType = Pickable::UpdateType_CellEnabled;
        items.push_back({PitFriezeConfigPath, demo::LevelBundle, tools::writeFriseConfigFile(pit), true});
        // The pool (demo_level_2, and --water's on the first level): its
        // outline a region of the swim type, not drawn (the block's look,
        // transparent), no collision; its water the block's look tinted blue
        // and see-through, a strip as deep as the water along the pool's
        // middle.
        {
            FriseConfig look{String8(demowater::PoolWaterFriezeConfigPath)};
            look.m_buildMethod = FriseConfig::Build_Archi;
            look.m_height = demowater::PoolWaterDepth;
            look.m_textureConfigs.resize(1);
            look.m_textureConfigs[0] = block.m_textureConfigs[0];
            look.m_textureConfigs[0].m_color = ColorInteger(0x60A0FFA0u);
            look.m_textureConfigIndexByAngle.assign(FriseConfig::ByAngleCount, 0);
            look.m_textureConfigIndexByZone.assign(FriseConfig::ByZoneCount, -1);
            items.push_back(
                {demowater::PoolWaterFriezeConfigPath, demo::LevelBundle, tools::writeFriseConfigFile(look), true});
            FriseConfig pool{String8(demowater::PoolFriezeConfigPath)};
            pool.m_buildMethod = FriseConfig::Build_Archi;
            pool.m_height = 1.f;
            pool.m_textureConfigs.resize(1);
            pool.m_textureConfigs[0] = block.m_textureConfigs[0];
            pool.m_textureConfigs[0].m_color = ColorInteger(0xFFFFFF00u);
            pool.m_textureConfigIndexByAngle.assign(FriseConfig::ByAngleCount, 0);
            pool.m_textureConfigIndexByZone.assign(FriseConfig::ByZoneCount, -1);
            pool.m_regionId = StringID(Bor_PlayerInputIds::SwimRegionType);
            pool.m_updateType = Pickable::UpdateType_CellEnabled;
            items.push_back(
                {demowater::PoolFriezeConfigPath, demo::LevelBundle, tools::writeFriseConfigFile(pool), true});
        }
        // The cliff: the ground's look tinted grey, a hangable solid
        // material; the liana's material: climbable, climbed up and down,
        // not solid, and no obstacle to the hang and climb boxes.
        FriseConfig cliff{String8(CliffFriezeConfigPath)};
        cliff.m_buildMethod = FriseConfig::Build_Generic;
        cliff.m_textureConfigs.resize(1);
        cliff.m_textureConfigs[0] = ground.m_textureConfigs[0];
        cliff.m_textureConfigs[0].m_color = ColorInteger(0xA09890FFu);
        cliff.m_textureConfigIndexByAngle.assign(FriseConfig::ByAngleCount, 0);
        cliff.m_collision = ground.m_collision;
        cliff.m_gameMaterial = Path(CliffMaterialPath);
        cliff.m_updateType = Pickable::UpdateType_CellEnabled;
        items.push_back({CliffFriezeConfigPath, demo::LevelBundle, tools::writeFriseConfigFile(cliff), true});
        Bor_GameMaterial_Template rock;
        rock.m_hangable = 1;
        items.push_back({CliffMaterialPath, demo::LevelBundle, tools::writeGameMaterialFile(rock), true});
        Bor_GameMaterial_Template liana;
        liana.m_solid = 0;
        liana.m_climbFromPoint = 1;
        liana.m_reserved1 = 1; // vertical climb
        liana.m_noHangClimbCollision = 1;
        items.push_back({LianaMaterialPath, demo::LevelBundle, tools::writeGameMaterialFile(liana), true});
        items.push_back({demo::GroundTexturePath, demo::LevelBundle, groundTextureBytes(), false});
        ++summary.textures;
    }

    // The sound configuration and the two sounds (the step a short falling
    // tone, the hum a looping low one).
    {
        SoundConfig_Template sounds;
        BusDef master;
        master.m_name = StringID("MASTER");
        BusDef sfx;
        sfx.m_name = StringID("SFX");
        sfx.m_outputs.push_back(master.m_name);
        sfx.m_volume = Volume(0.5f);
        sounds.m_buses = {master, sfx};
        // The game's bus mixes: the effects by the number of players (solo
        // as the configuration has them), lower under the pause, and almost
        // silent while the level is restored after every player died.
        const std::pair<const char*, f32> mixes[] = {{GameIds::BusMixSoloText, 0.5f},
                                                     {GameIds::BusMixDuoText, 0.45f},
                                                     {GameIds::BusMixGroupText, 0.4f},
                                                     {GameIds::BusMixPauseText, 0.2f},
                                                     {GameIds::BusMixRestoreDeathText, 0.05f}};
        for (const auto& m : mixes) {
            BusMix mix;
            mix.m_name = StringID(m.first);
            BusDef bus;
            bus.m_name = sfx.m_name;
            bus.m_outputs.push_back(master.m_name);
            bus.m_volume = Volume(m.second);
            mix.m_buses.push_back(bus);
            sounds.m_busMixes.push_back(mix);
        }
        items.push_back({demo::SoundConfigPath, demo::StartupBundle, tools::writeSoundConfig(sounds), true});
        tools::SoundFileRecipe step;
        for (u32 i = 0; i < 3200; ++i)
            step.left.push_back(i16(8000.0 * (1.0 - i / 3200.0) * std::sin(double(i) * 0.2)));
        items.push_back({demo::StepSoundPath, demo::StartupBundle, tools::writeSoundFile(step), false});
        tools::SoundFileRecipe hum;
        for (u32 i = 0; i < 6400; ++i)
            hum.left.push_back(i16(5000.0 * std::sin(double(i) * 2.0 * 3.14159265358979 / 320.0)));
        hum.loop = true;
        items.push_back({demo::HumSoundPath, demo::StartupBundle, tools::writeSoundFile(hum), false});
    }

    // The hero's animation data and their folder's dependency file (last,
    // so that the damage cases' indexes stay).
    // They are in the start-up bundle: player 0's hero, spawned at boot
    // whatever the map, plays them.
    items.push_back({demohero::SkeletonPath, demo::StartupBundle, demohero::skeletonBytes(), true});
    items.push_back({demohero::BankPath, demo::StartupBundle, demohero::bankBytes(), true});
    items.push_back({demohero::TexturePath, demo::StartupBundle, demohero::textureBytes(), false});
    items.push_back({demohero::WalkTrackPath, demo::StartupBundle, demohero::walkTrackBytes(), true});
    static std::string s_heroDependencyFile;
    s_heroDependencyFile = heroDependencyFile();
    items.push_back(
        {s_heroDependencyFile.c_str(), demo::StartupBundle,
         heroDependencyBytes(crowd.attackers || crowd.bestiary || bosses, crowd.ground || crowd.rank || crowd.objects,
                             crowd.cage || crowd.doors || bosses, crowd.chest, crowd.stargate, crowd.doors,
                             crowd.platforms, crowd.rank || crowd.pit == DemoCrowd::Pit::Solo, crowd.objects, flyers,
                             crowd.sections.count("--friends") != 0),
         true, true});
    // The walker's animation (its dependencies are in the file above).
    items.push_back({demowalker::SkeletonPath, demo::LevelBundle, demowalker::skeletonBytes(), true});
    items.push_back({demowalker::BankPath, demo::LevelBundle, demowalker::bankBytes(), true});
    items.push_back({demowalker::TrackPath, demo::LevelBundle, demowalker::trackBytes(), true});
    items.push_back({CreatureDeathTrackPath, demo::LevelBundle, creatureDeathTrackBytes(), true});
    if (crowd.ground || crowd.rank || crowd.objects)
        items.push_back({demowalker::SquashTrackPath, demo::LevelBundle, demowalker::squashTrackBytes(), true});
    // The faction table the faction manager reads through "factionconfig".
    items.push_back(
        {FactionConfigPath, demo::StartupBundle,
         factionTableBytes(crowd.pit != DemoCrowd::Pit::None, crowd.sections.count("--friends") != 0, bosses), true});
    // The hero's input map, named by the game configuration.
    items.push_back({HeroInputPath, demo::StartupBundle, heroInputMapBytes(), true});
    // The hero: its Nunchuk map, its tracks and its template.
    items.push_back({HeroNunchukInputPath, demo::StartupBundle, heroNunchukInputMapBytes(flyers), true});
    items.push_back({CheatInputPath, demo::StartupBundle, cheatInputMapBytes(), true});
    items.push_back({demohero::IdleTrackPath, demo::StartupBundle, demohero::idleTrackBytes(), true});
    items.push_back({demohero::JumpTrackPath, demo::StartupBundle, demohero::jumpTrackBytes(), true});
    items.push_back({demohero::FallTrackPath, demo::StartupBundle, demohero::fallTrackBytes(), true});
    items.push_back({demohero::WallSlideTrackPath, demo::StartupBundle, demohero::wallSlideTrackBytes(), true});
    items.push_back({demohero::HelicoTrackPath, demo::StartupBundle, demohero::helicoTrackBytes(), true});
    items.push_back({demohero::FlightTrackPath, demo::StartupBundle, demohero::flightTrackBytes(), true});
    items.push_back({demohero::UTurnTrackPath, demo::StartupBundle, demohero::uTurnTrackBytes(), true});
    items.push_back({demo::HeroTemplatePath, demo::StartupBundle,
                     heroTemplateBytes(crowd.pit != DemoCrowd::Pit::None, crowd.stargate, crowd.rides, crowd.ground),
                     true});
    // The lever beside the zone: its skeleton, its bank (beside the lamp
    // texture by its path), its two pose tracks and its template.
    items.push_back({LeverSkeletonPath, demo::StartupBundle, leverSkeletonBytes(), true});
    items.push_back({LeverBankPath, demo::StartupBundle, leverBankBytes(), true});
    items.push_back(
        {LeverOpenTrackPath, demo::StartupBundle, leverPoseTrackBytes(LeverOpenAngle, LeverPoseLastFrame), true});
    items.push_back(
        {LeverClosedTrackPath, demo::StartupBundle, leverPoseTrackBytes(LeverClosedAngle, LeverPoseLastFrame), true});
    items.push_back({demo::LeverTemplatePath, demo::StartupBundle,
                     templateBytes(Pickable::UpdateType_CellEnabled, {leverAnim(), leverToggle()}), true});
    ++summary.templates;
    // The UV atlases (last, so that the damage cases' indexes stay): a 2 x 2
    // atlas on the lamp texture, read at start-up from the container; with
    // --ending also the end credits' 8 x 8 glyphs.
    std::vector<tools::ContainerEntry> atlases = {{demo::LampTexturePath, tools::gridCells(2, 2)}};
    if (crowd.ending)
        atlases.push_back(
            {demostacks::GlyphTexturePath, tools::gridCells(demostacks::GlyphColumns, demostacks::GlyphRows)});
    items.push_back({UVAtlasManager::ContainerName, demo::StartupBundle, tools::writeAtlasContainer(atlases), true});
    // The title's font, read by its own path from the font's folder, and
    // its page texture (last too).
    items.push_back({demo::TitleFontPath, demo::StartupBundle, titleFontBytes(), true, true});
    items.push_back({demo::TitleFontPagePath, demo::StartupBundle, titleFontPageBytes(), false});
    ++summary.textures;
    // The title: a 2D actor whose simple text feeds its text box (last too).
    items.push_back({demo::TitleTemplatePath, demo::StartupBundle,
                     templateBytes(Pickable::UpdateType_CellEnabled,
                                   {titleBox(), SimpleTextComponent_Template::CreateNewObjectStatic()}),
                     true});
    // The system messages' two-button page and its items' template (last
    // too).
    items.push_back({demo::PageItemTemplatePath, demo::StartupBundle,
                     templateBytes(Pickable::UpdateType_CellEnabled, {pageItem()}), true});
    items.push_back({demo::TwoButtonPagePath, demo::StartupBundle, systemPageBytes(true), true});
    items.push_back({demo::PlayerFieldTemplatePath, demo::StartupBundle,
                     templateBytes(Pickable::UpdateType_CellEnabled,
                                   {pageItem(), TextureGraphicComponent2D_Template::CreateNewObjectStatic()}),
                     true});
    // The two lit lamps' templates, the left one's with its motes (last too).
    items.push_back(
        {LitLampTemplatePath, demo::StartupBundle,
         templateBytes(Pickable::UpdateType_CellEnabled, {lampLight(), spinningQuad(demo::LampTexturePath),
                                                          soundOf("hum", demo::HumSoundPath, 1, true, LampHumVolume),
                                                          sparks(demo::LampTexturePath, LitLampLayerStep)}),
         true});
    items.push_back({SwarmLampTemplatePath, demo::StartupBundle,
                     templateBytes(Pickable::UpdateType_CellEnabled,
                                   {lampLight(), spinningQuad(demo::LampTexturePath),
                                    soundOf("hum", demo::HumSoundPath, 1, true, LampHumVolume),
                                    sparks(demo::LampTexturePath, LitLampLayerStep), lampMotes(demo::LampTexturePath)}),
                     true});
    summary.templates += 2;
    // The lantern and its detector (last too).
    if (crowd.sequence)
        items.push_back(
            {demo::LanternTemplatePath, demo::StartupBundle,
             templateBytes(Pickable::UpdateType_CellEnabled,
                           {lanternAnim(), lanternTween(true), LinkComponent_Template::CreateNewObjectStatic()}),
             true});
    else
        items.push_back({demo::LanternTemplatePath, demo::StartupBundle,
                         templateBytes(Pickable::UpdateType_CellEnabled, {lanternAnim(), lanternTween(false)}), true});
    items.push_back({demo::SleepStretchTemplatePath, demo::StartupBundle,
                     templateBytes(Pickable::UpdateType_CellEnabled,
                                   {sleepDetector(), sleepTrigger(), LinkComponent_Template::CreateNewObjectStatic()}),
                     true});
    items.push_back(
        {demo::SleepLampTemplatePath, demo::StartupBundle,
         templateBytes(Pickable::UpdateType_CellEnabled, {mover(0.5f, 1.f), stillQuad(demo::LampTexturePath)}), true});
    summary.templates += 2; // the sleeping stretch and its lamp
    items.push_back(
        {demo::LanternDetectorTemplatePath, demo::StartupBundle,
         templateBytes(Pickable::UpdateType_CellEnabled, {demoPlayerBox(Vec2d(2.f, 1.f)), demoChildTrigger(),
                                                          LinkComponent_Template::CreateNewObjectStatic()}),
         true});
    summary.templates += 2;
    // The hero's sounds and its dust texture (last too).
    for (auto& file : heroSoundAndFxFiles()) {
        const bool texture = file.first == std::string(HeroDustTexturePath);
        items.push_back({file.first, demo::StartupBundle, std::move(file.second), false});
        summary.textures += texture ? 1 : 0;
    }
    items.push_back({demo::MusicStartTemplatePath, demo::StartupBundle, musicStartTemplate(), true});
    items.push_back({DemoWMMusicTemplatePath, demo::StartupBundle, worldMapMusicTemplate(), true});
    items.push_back({demo::MusicIntensityTemplatePath, demo::StartupBundle, musicIntensityTemplate(), true});
    // The heart pickup, the dark passage and the fade screen (last too).
    items.push_back({demo::HeartPickupTemplatePath, demo::StartupBundle,
                     templateBytes(Pickable::UpdateType_CellEnabled, {heartDetector(), heartTrigger()}), true});
    items.push_back({demo::PassageTemplatePath, demo::StartupBundle,
                     templateBytes(Pickable::UpdateType_CellEnabled, {passageDetector(), passageTrigger()}), true});
    items.push_back({demo::FadeTemplatePath, demo::StartupBundle,
                     templateBytes(Pickable::UpdateType_CellEnabled,
                                   {fadeScreen(), DemoFadeQuadComponent_Template::CreateNewObjectStatic()}),
                     true});
    summary.templates += 3;
    // The creature that takes the hero's hits (last too).
    items.push_back({demo::CreatureTargetTemplatePath, demo::StartupBundle, creatureTargetTemplateBytes(), true});
    // Its death's puff: the spawner's dust, thrown up as it becomes active;
    // it dies at once, and its keep-alive lets it go (its destruction) once
    // the dust has settled.
    {
        FXControllerComponent_Template* puff = spawnerEffects();
        puff->m_defaultFx = StringID("puff");
        KeepAliveComponent_Template* ends = KeepAliveComponent_Template::CreateNewObjectStatic();
        ends->m_dieOnActivation = 1;
        items.push_back({CreaturePuffTemplatePath, demo::StartupBundle,
                         templateBytes(Pickable::UpdateType_CellEnabled, {spawnerPuffBank(), puff, ends}), true});
    }
    items.push_back({demo::BuddyTemplatePath, demo::StartupBundle, buddyTemplateBytes(), true});
    // The freed friend, its waypoints, its order zone and its rescue box.
    items.push_back({demo::FriendTemplatePath, demo::StartupBundle, friendTemplateBytes(), true});
    items.push_back({demo::FriendWaypointTemplatePath, demo::StartupBundle, friendWaypointTemplateBytes(), true});
    items.push_back({demo::FriendZoneTemplatePath, demo::StartupBundle, friendZoneTemplateBytes(), true});
    items.push_back({demo::FriendRescueTemplatePath, demo::StartupBundle, friendRescueTemplateBytes(), true});
    // The Glets, the score Glet and the Glet music actor (last too); the
    // Glet is also the configuration's reward Glet.
    for (demoglets::File& file : demoglets::files())
        items.push_back({file.path, demo::StartupBundle, std::move(file.bytes), true});
    summary.templates += demoglets::TemplateCount;
    // The level's exit (last too).
    if (crowd.ending)
        items.push_back(
            {demo::LevelExitTemplatePath, demo::StartupBundle,
             templateBytes(Pickable::UpdateType_CellEnabled,
                           {demoPlayerBox(Vec2d(1.f, 2.f)), levelExitTrigger(true), stillQuad(demo::LampTexturePath)}),
             true});
    else
        items.push_back({demo::LevelExitTemplatePath, demo::StartupBundle,
                         templateBytes(Pickable::UpdateType_CellEnabled,
                                       {demoPlayerBox(Vec2d(1.f, 2.f)), levelExitTrigger(false),
                                        levelEndRelay(crowd.has("--results")), stillQuad(demo::LampTexturePath)}),
                         true});
    summary.templates += 1;
    // The level's end checkpoint and the last-player trigger before it
    // (last too).
    items.push_back({demo::LevelEndCheckpointTemplatePath, demo::StartupBundle, levelEndCheckpointBytes(), true});
    items.push_back({demo::LastPlayerTemplatePath, demo::StartupBundle, lastPlayerBytes(), true});
    summary.templates += 2;
    // The second level's perch jump (last too).
    items.push_back(
        {PerchJumpTemplatePath, demo::StartupBundle,
         templateBytes(Pickable::UpdateType_CellEnabled, {demoPlayerBox(Vec2d(0.5f * (PerchToX - PerchFromX), 0.3f)),
                                                          demoSelfTrigger(), perchJumpRelay()}),
         true});
    summary.templates += 1;
    // The pedestal section's spot (--pedestal: a bare marker), the page
    // door's road's doors and the platforms' templates (--doors,
    // --platforms), last too.
    writeSections(SectionPlace::TemplatesEarly, crowd, {nullptr, &items, &summary});
    // The tutorial zones' templates (last too).
    for (demotutorials::File& file : demotutorials::files()) {
        items.push_back({file.path, demo::StartupBundle, std::move(file.bytes), true});
        ++summary.templates;
    }
    // The co-op hang climb's spot (--hang: a bare marker) and the fleeing
    // chest's templates and tracks (--chest), last too.
    writeSections(SectionPlace::TemplatesAfterTutorials, crowd, {nullptr, &items, &summary});
    // The level's music: its two parts and their configuration (last too).
    for (const auto& file : musicFiles())
        items.push_back({file.first, demo::StartupBundle, file.second, false});
    // The hero's punch tracks, and the plank and the trigger it punches on
    // the road past the pad (last too).
    {
        static std::vector<std::pair<std::string, std::vector<u8>>> s_punchTracks;
        s_punchTracks = demohero::punchTracks();
        for (auto& track : s_punchTracks)
            items.push_back({track.first.c_str(), demo::StartupBundle, std::move(track.second), true});
        items.push_back({demopunch::PlankTemplatePath, demo::StartupBundle,
                         templateBytes(Pickable::UpdateType_CellEnabled, demopunch::plankComponents(leverAnim())),
                         true});
        items.push_back({demopunch::TriggerTemplatePath, demo::StartupBundle,
                         templateBytes(Pickable::UpdateType_CellEnabled, demopunch::triggerComponents(leverAnim())),
                         true});
        summary.templates += 2;
        // The camera's shakes, one per punch level (the game configuration
        // names them).
        CameraShakeConfig_Template shakes;
        demopunch::addPunchShakes(shakes);
        items.push_back({demopunch::ShakeConfigPath, demo::StartupBundle, writeRecord(shakes), true});
    }
    // The crowd's creatures (last too; only for a crowd, so that the level
    // without one stays as it was).
    if (crowd.creatures) {
        items.push_back({CreatureTemplatePath, demo::StartupBundle, creatureTemplateBytes(), true});
        ++summary.templates;
    }

    // The prize bubbles', their platform's and the heart's templates (last too).
    for (demobubbles::File& file : demobubbles::files()) {
        items.push_back({file.path, demo::StartupBundle, std::move(file.bytes), true});
        ++summary.templates;
    }

    // The shooter mode's hero, shot and vacuumable enemies, with the hero's
    // skeleton and track (last too); `--shooter` flies them.
    for (demoshooter::File& file : demoshooter::files())
        items.push_back({file.path, demo::StartupBundle, std::move(file.bytes), true});
    summary.templates += demoshooter::TemplateCount;

    // The wall-slide and glide section's templates (last too).
    for (demowall::File& file : demowall::files()) {
        items.push_back({file.path, demo::StartupBundle, std::move(file.bytes), true});
        ++summary.templates;
    }
    // The throws onto another layer's templates (--layers, last too).
    writeSections(SectionPlace::TemplatesAfterWall, crowd, {nullptr, &items, &summary});
    // The geyser's and the teleport doors' templates (--objects, last too).
    if (crowd.objects)
        for (demogeyser::File& file : demogeyser::files()) {
            items.push_back({file.path, demo::StartupBundle, std::move(file.bytes), true});
            ++summary.templates;
        }
    // The dark arena door and its strike box (--objects, last too).
    if (crowd.objects)
        for (demodarkdoor::File& file : demodarkdoor::files()) {
            items.push_back({file.path, demo::StartupBundle, std::move(file.bytes), true});
            ++summary.templates;
        }
    // The string frieze's generator, trigger and fader (--objects, last too).
    if (crowd.objects)
        for (demostringwave::File& file : demostringwave::files()) {
            const bool track = std::string(file.path).find("/anim/") != std::string::npos;
            items.push_back({file.path, demo::StartupBundle, std::move(file.bytes), true});
            summary.templates += track ? 0 : 1;
        }
    // The spiky ball's, the wave ball's and their triggers' (--objects,
    // last too).
    if (crowd.objects)
        for (demospikeballs::File& file : demospikeballs::files()) {
            items.push_back({file.path, demo::StartupBundle, std::move(file.bytes), true});
            ++summary.templates;
        }
    // The brambles' template (last too).
    for (demobramble::File& file : demobramble::files()) {
        items.push_back({file.path, demo::StartupBundle, std::move(file.bytes), true});
        ++summary.templates;
    }
    // The checkpoint with a presentation (--rank), whose presentation plays
    // the cut scene's score.
    if (crowd.rank) {
        // Its look's arms end at the rank bones the podiums stand at; each
        // podium, a walker, plays its squash as its rank's step.
        Bor_CheckpointComponent_Template* rank = Bor_CheckpointComponent_Template::CreateNewObjectStatic();
        rank->m_sequencePath = Path(demosequence::IntroTemplatePath);
        for (const char* bone : demopodiums::RankBones)
            rank->m_rankBones.push_back(StringID(bone));
        for (const char* podium : RankPodiumTemplatePaths) {
            rank->m_rankAnims.push_back(StringID(demowalker::SquashName));
            rank->m_podiumActorPaths.push_back(Path(podium));
        }
        items.push_back({demo::RankCheckpointTemplatePath, demo::StartupBundle,
                         templateBytes(Pickable::UpdateType_CellEnabled,
                                       {checkpointDetector(), checkpointTrigger(), demopodiums::lookTemplate(),
                                        RenderSimpleAnimComponent_Template::CreateNewObjectStatic(), rank}),
                         true});
        ++summary.templates;
        for (const char* podium : RankPodiumTemplatePaths) {
            items.push_back({podium, demo::StartupBundle,
                             templateBytes(Pickable::UpdateType_CellEnabled,
                                           {demowalker::squashingAnimTemplate(),
                                            RenderSimpleAnimComponent_Template::CreateNewObjectStatic()}),
                             true});
            ++summary.templates;
        }
    }
    // The rank stand's look: the presentation's checkpoint's (--rank) and
    // the skip-level offer's (--solo), whose 2D world is kept from start-up.
    if (crowd.rank || crowd.pit == DemoCrowd::Pit::Solo)
        for (demopodiums::File& file : demopodiums::files())
            items.push_back({file.path, demo::StartupBundle, std::move(file.bytes), true});
    if (crowd.pit == DemoCrowd::Pit::Solo) {
        items.push_back({demo::SkipLevelTemplatePath, demo::StartupBundle, skipLevelTemplateBytes(), true});
        items.push_back({demo::World2DPath, demo::StartupBundle, world2DSceneBytes(), true});
        ++summary.templates;
    }
    // The cut scene and its launcher (--sequence; its score with --rank),
    // the sign it shows (the lever's look) and its jingle (a short rising
    // tone).
    if (crowd.sequence || crowd.rank) {
        for (demosequence::File& file : demosequence::files()) {
            items.push_back({file.path, demo::StartupBundle, std::move(file.bytes), true});
            ++summary.templates;
        }
        items.push_back({demosequence::SignTemplatePath, demo::StartupBundle,
                         templateBytes(Pickable::UpdateType_CellEnabled, {leverAnim()}), true});
        ++summary.templates;
        tools::SoundFileRecipe jingle;
        for (u32 i = 0; i < 4800; ++i)
            jingle.left.push_back(i16(6000.0 * std::sin(double(i) * (0.05 + double(i) * 0.00002))));
        items.push_back({demosequence::JingleSoundPath, demo::StartupBundle, tools::writeSoundFile(jingle), false});
    }
    // The second level's talking characters.
    for (demotalk::File& file : demotalk::files()) {
        const bool track = std::string(file.path).find("/anim/") != std::string::npos;
        items.push_back({file.path, demo::StartupBundle, std::move(file.bytes), true});
        summary.templates += track ? 0 : 1;
    }
    // The first level's time attack.
    for (demotimeattack::File& file : demotimeattack::files()) {
        const bool track = std::string(file.path).find("/anim/") != std::string::npos;
        items.push_back({file.path, demo::StartupBundle, std::move(file.bytes), true});
        summary.templates += track ? 0 : 1;
    }
    // The second level's stargate (last too), and with --stargate its
    // star gate.
    for (demostargate::File& file : demostargate::files()) {
        items.push_back({file.path, demo::StartupBundle, std::move(file.bytes), true});
        ++summary.templates;
    }
    if (crowd.stargate)
        for (demostargate::File& file : demostargate::gateFiles()) {
            const bool track = std::string(file.path).find("/anim/") != std::string::npos;
            items.push_back({file.path, demo::StartupBundle, std::move(file.bytes), true});
            summary.templates += track ? 0 : 1;
        }
    // The second level's suction pipe, then the templates of the rides' road and of the later
    // sections (--rides, --fire, --breakables, --geysers, --stacks, --switches, --launchers, --trees,
    // --stones, --cages).
    for (demorides::File& file : demorides::pipeFiles()) {
        items.push_back({file.path, demo::StartupBundle, std::move(file.bytes), true});
        ++summary.templates;
    }
    writeSections(SectionPlace::TemplatesLate, crowd, {nullptr, &items, &summary});
    // The water and swing section's (demo_level_2's, and --water's).
    for (demowater::File& file : demowater::files()) {
        const bool actor = std::string(file.path).find("/actors/") != std::string::npos;
        items.push_back({file.path, demo::StartupBundle, std::move(file.bytes), true});
        summary.templates += actor ? 1 : 0;
    }

    // The players' HUD entries and their pictures.
    for (demohud::File& file : demohud::files()) {
        items.push_back({file.path, demo::StartupBundle, std::move(file.bytes), !file.texture});
        summary.textures += file.texture ? 1 : 0;
        summary.templates += file.texture ? 0 : 1;
    }

    // The hero's power-up displays' actors and textures (last too).
    for (demodisplays::File& file : demodisplays::files()) {
        items.push_back({file.path, demo::StartupBundle, std::move(file.bytes), !file.texture});
        summary.textures += file.texture ? 1 : 0;
        summary.templates += file.texture ? 0 : 1;
    }

    // The trajectory content (last too).
    for (demotraj::File& file : demotraj::files()) {
        items.push_back({file.path, demo::StartupBundle, std::move(file.bytes), file.compress});
        summary.textures += file.texture ? 1 : 0;
        summary.templates += std::string(file.path).find("/actors/") != std::string::npos ? 1 : 0;
    }

    // The dark cloud's (only with the objects, so that the default level's
    // counts stay).
    if (crowd.objects)
        for (demotraj::File& file : demotraj::cloudFiles()) {
            items.push_back({file.path, demo::StartupBundle, std::move(file.bytes), file.compress});
            ++summary.templates;
        }

    // The creatures that strike (last too; only with them, so that the
    // default level's counts stay).
    if (crowd.attackers) {
        for (demoattackers::File& file : demoattackers::files()) {
            items.push_back({file.path, demo::StartupBundle, std::move(file.bytes), true});
            ++summary.templates;
        }
    }
    // The attackers' tracks: theirs, the bestiary's Murkel strikes with the
    // boxer's jab, and the boss level's hunters' guard and spit.
    if (crowd.attackers || crowd.bestiary || bosses) {
        static std::vector<std::pair<std::string, std::vector<u8>>> s_attackerTracks;
        s_attackerTracks = demohero::attackerTracks();
        for (auto& track : s_attackerTracks)
            items.push_back({track.first.c_str(), demo::StartupBundle, std::move(track.second), true});
    }
    // The rescue's cage, Brizzles, targets and medal (last too; only with
    // them, or with --doors, whose road's medal weighs the level's
    // challenges).
    if (crowd.cage || crowd.doors || bosses)
        for (democage::File& file : democage::files()) {
            const bool track = std::string(file.path).find("/anim/") != std::string::npos;
            items.push_back({file.path, demo::StartupBundle, std::move(file.bytes), true});
            summary.templates += track ? 0 : 1;
        }
    // The cage map's ambiance and decor (--cagemap, last too).
    if (crowd.cagemap)
        for (democagemap::File& file : democagemap::files()) {
            items.push_back({file.path, demo::StartupBundle, std::move(file.bytes), true});
            ++summary.templates;
        }
    // The pool's waterfall and the ledge checkpoint's chime (last too).
    for (demoamb::File& file : demoamb::files())
        items.push_back({file.path, demo::StartupBundle, std::move(file.bytes), file.compress});
    summary.templates += demoamb::TemplateCount;
    // The hero's hang and climb tracks, and the liana of the ledges and
    // lianas section (last too).
    {
        static std::vector<std::pair<std::string, std::vector<u8>>> s_hangTracks;
        s_hangTracks = demohero::hangTracks();
        for (auto& track : s_hangTracks)
            items.push_back({track.first.c_str(), demo::StartupBundle, std::move(track.second), true});
        static std::vector<std::pair<std::string, std::vector<u8>>> s_startTracks;
        s_startTracks = demohero::startLevelTracks();
        for (auto& track : s_startTracks)
            items.push_back({track.first.c_str(), demo::StartupBundle, std::move(track.second), true});
        static std::vector<std::pair<std::string, std::vector<u8>>> s_scriptedTracks;
        s_scriptedTracks = demohero::scriptedTracks();
        for (auto& track : s_scriptedTracks)
            items.push_back({track.first.c_str(), demo::StartupBundle, std::move(track.second), true});
        DemoLianaComponent_Template* liana = DemoLianaComponent_Template::CreateNewObjectStatic();
        liana->m_length = LianaLength;
        liana->m_gameMaterial = Path(LianaMaterialPath);
        items.push_back(
            {LianaTemplatePath, demo::StartupBundle, templateBytes(Pickable::UpdateType_CellEnabled, {liana}), true});
        ++summary.templates;
    }
    // The front end (last too): the splash and main-menu maps, the intro
    // movie's actor, the menu pages and the menus' input maps.
    items.push_back({demo::SplashMapPath, demo::StartupBundle, splashMapBytes(), true});
    items.push_back({demo::MainMenuMapPath, demo::StartupBundle, mainMenuMapBytes(crowd.has("--attract")), true});
    items.push_back({demo::IntroActorTemplatePath, demo::StartupBundle,
                     templateBytes(Pickable::UpdateType_CellEnabled, {introMovieTemplate(crowd.has("--attract"))}),
                     true});
    items.push_back({demo::AttractActorTemplatePath, demo::StartupBundle,
                     templateBytes(Pickable::UpdateType_CellEnabled, {attractMoviesTemplate()}), true});
    if (crowd.has("--attract"))
        items.push_back({demo::DemoMenuTemplatePath, demo::StartupBundle, demoMenuTemplateBytes(), true});
    for (u32 i = 0; i < demo::MenuPageCount; ++i)
        items.push_back({menuPagePaths()[i].c_str(), demo::StartupBundle, menuPageBytes(demo::MenuPages[i]), true});
    items.push_back({demo::MenuInputSidewayPath, demo::StartupBundle, menuInputMapBytes("SIDEWAY"), true});
    items.push_back({demo::MenuInputNunchukPath, demo::StartupBundle, menuInputMapBytes("NUNCHUCK"), true});
    ++summary.templates;

    if (damage == DemoDamage::SceneUnknownClass && !spoilFirstFriezeClass(items[3].bytes)) {
        std::fprintf(stderr, "demo_data: the scene holds no frieze to spoil\n");
        return false;
    }
    if (damage == DemoDamage::TextureCut)
        items[4].bytes.resize(items[4].bytes.size() / 2);
    if (damage == DemoDamage::TextureTooLarge)
        items[4].bytes = tooLargeTextureBytes();
    // The start-up files: the walker template (item 0) and the game
    // configuration (item 8).
    if (damage == DemoDamage::TemplateZero)
        std::fill(items[0].bytes.begin(), items[0].bytes.end(), u8(0));
    if (damage == DemoDamage::GameConfigDamaged)
        items[8].bytes.resize(items[8].bytes.size() / 2);
    if (damage == DemoDamage::GameConfigMissing)
        items.erase(items.begin() + 8);

    // The second level's scene, in its own bundle (last, so that the
    // damage cases' indexes stay).
    items.push_back({DemoSecondLevelPath, DemoSecondLevelTag,
                     secondLevelSceneBytes(crowd.stargate, crowd.join, false, crowd.trees, crowd.stones), true});
    if (crowd.join)
        items.push_back({StrongCameraLimitsTemplatePath, demo::StartupBundle,
                         templateBytes(Pickable::UpdateType_CellEnabled,
                                       {CameraModifierComponent_Template::CreateNewObjectStatic(),
                                        cameraLimiter(StrongCameraLimitsEjectMargin, StrongCameraLimitsStrength)}),
                         true});
    // The end-of-level map (--results), last too.
    if (crowd.has("--results"))
        items.push_back({demo::ResultsMapPath, demo::StartupBundle, resultsSceneBytes(), true});
    // The credits level (--ending): the second level's ground under its own
    // name with the end credits, and their files.
    if (crowd.ending) {
        items.push_back({DemoCreditsLevelPath, demo::StartupBundle, secondLevelSceneBytes(false, false, true), true});
        for (demostacks::File& file : demostacks::creditsFiles()) {
            items.push_back({file.path, demo::StartupBundle, std::move(file.bytes), true});
            ++summary.templates;
        }
        items.push_back({demostacks::GlyphTexturePath, demo::StartupBundle, demostacks::glyphTextureBytes(), false});
        ++summary.textures;
    }
    // The bestiary's level, in its own bundle, and its sections' templates
    // (last too).
    if (crowd.bestiary) {
        items.push_back({demobestiary::ScenePath, demobestiary::BundleName, bestiarySceneBytes(), true});
        for (demobestiary::File& file : demobestiary::files()) {
            items.push_back({file.path, demo::StartupBundle, std::move(file.bytes), true});
            ++summary.templates;
        }
    }
    // The abyss's level, in its own bundle, and its rows' templates (last
    // too).
    if (crowd.abyss) {
        items.push_back({demoabyss::ScenePath, demoabyss::BundleName, abyssSceneBytes(), true});
        demoabyss::dark::setDensity(crowd.abyssDensity);
        std::vector<demoabyss::File> abyssFiles = demoabyss::files();
        demoabyss::dark::setDensity(1);
        for (demoabyss::File& file : abyssFiles) {
            items.push_back({file.path, demo::StartupBundle, std::move(file.bytes), true});
            ++summary.templates;
        }
    }
    // The shooter's level, in its own bundle, and its empty base map (last
    // too; its templates go with its row's).
    if (crowd.has("--shooter"))
        items.push_back({demoshootersection::ScenePath, demoshootersection::BundleName, shooterSceneBytes(), true});
    if (flyers)
        items.push_back(
            {demoshootersection::BaseMapPath, demo::StartupBundle, demoshootersection::baseMapBytes(), true});
    // The boss level, in its own bundle, and its empty end-of-level map
    // (last too; its templates go with its row's).
    if (bosses) {
        items.push_back({demobosses::ScenePath, demobosses::BundleName, bossesSceneBytes(), true});
        items.push_back({demobosses::EndMapPath, demo::StartupBundle, demobosses::endMapBytes(), true});
    }
    // The world map's scene and templates (last too).
    items.push_back(
        {DemoWorldMapPath, demo::StartupBundle, worldMapSceneBytes(crowd.doors, crowd.has("--worldmap")), true});
    items.push_back({DemoLoadingMapPath, demo::StartupBundle, loadingMapSceneBytes(), true});
    for (DemoWMFile& file : demoWorldMapTemplateFiles())
        items.push_back({file.path, demo::StartupBundle, std::move(file.bytes), true});
    if (crowd.has("--worldmap"))
        items.push_back({demoworldmap::BonusTemplatePath, demo::StartupBundle, worldMapBonusSpotTemplateBytes(), true});
    // The overlays' templates: the counters, the announcer, the level title
    // and the load notification (last too).
    for (demooverlays::File& file : demooverlays::files())
        items.push_back({file.path, demo::StartupBundle, std::move(file.bytes), true});
    summary.templates += 3;

    BundleWriter startup;
    BundleWriter level;
    BundleWriter second;
    SecureFatWriter fat;
    const std::string startupFile = std::string(demo::StartupBundle) + "_WII.ipk";
    const std::string levelFile = std::string(demo::LevelBundle) + "_WII.ipk";
    const std::string secondFile = std::string(DemoSecondLevelTag) + "_WII.ipk";
    // The bestiary's bundle (--bestiary), or the abyss's (--abyss): its
    // scene, and a copy of every file of the demo level's bundle but its
    // scene, which the level's friezes and actors read while the demo
    // level's bundle is not loaded.
    BundleWriter bestiary;
    const bool ownLevel = crowd.bestiary || crowd.abyss || crowd.has("--shooter") || bosses;
    const char* ownBundle = crowd.abyss              ? demoabyss::BundleName
                            : crowd.has("--shooter") ? demoshootersection::BundleName
                            : bosses                 ? demobosses::BundleName
                                                     : demobestiary::BundleName;
    const std::string bestiaryFile = std::string(ownBundle) + "_WII.ipk";
    bool readerFileHit = false;
    for (Item& item : items) {
        if (!damageReaderFile(damage, item.path, item.bytes, readerFileHit))
            return false;
        const std::string cooked = item.cooked ? std::string(item.path) : cookedNameOf(server, item.path);
        const bool inLevel = std::string(item.bundle) == demo::LevelBundle;
        const bool inSecond = std::string(item.bundle) == DemoSecondLevelTag;
        const bool inBestiary = std::string(item.bundle) == ownBundle;
        const bool copied = ownLevel && inLevel && std::string(item.path) != demo::ScenePath;
        if (copied)
            bestiary.addFile(cooked, item.bytes, item.compress);
        (inBestiary ? bestiary
         : inSecond ? second
         : inLevel  ? level
                    : startup)
            .addFile(cooked, std::move(item.bytes), item.compress);
        if (copied)
            fat.addFile(cooked, {item.bundle, ownBundle});
        else
            fat.addFile(cooked, {item.bundle});
        summary.placed.push_back((inBestiary ? bestiaryFile
                                  : inSecond ? secondFile
                                  : inLevel  ? levelFile
                                             : startupFile) +
                                 ": " + cooked);
    }
    if (damagesBundledFile(damage) && !readerFileHit) {
        std::fprintf(stderr, "demo_data: the damage kind's file is not among the files written\n");
        return false;
    }
    if (!startup.writeFile((root / startupFile).string()) || !level.writeFile((root / levelFile).string()) ||
        !second.writeFile((root / secondFile).string()) ||
        (ownLevel && !bestiary.writeFile((root / bestiaryFile).string()))) {
        std::fprintf(stderr, "demo_data: cannot write the bundles in %s\n", outDir.c_str());
        return false;
    }
    if (!writeOut(root / "secure_fat.gf", fat.build()))
        return false;
    aliasContainer aliases;
    aliases.setAlias(String("gameconfig"), String("gameconfig"), String(demo::GameConfigPath));
    aliases.setAlias(String("factionconfig"), String("factionconfig"), String(FactionConfigPath));
    aliases.setAlias(String("soundconfig"), String("soundconfig"), String(demo::SoundConfigPath));
    if (!writeOut(root / AliasManager::DefaultFile, writeAliasFile(aliases)))
        return false;
    // The texts, in the console's six European languages: the start-up
    // chooses the console's language among them (English when it is not
    // one of them, and the program says so).
    Localisation_Template texts;
    texts.setText(ZOK_LANGUAGE_ENGLISH, LocalisationId(demo::TitleTextId), String("Demo level"));
    texts.setText(ZOK_LANGUAGE_FRENCH, LocalisationId(demo::TitleTextId), String("Niveau de demonstration"));
    texts.setText(ZOK_LANGUAGE_GERMAN, LocalisationId(demo::TitleTextId), String("Demo-Level"));
    texts.setText(ZOK_LANGUAGE_SPANISH, LocalisationId(demo::TitleTextId), String("Nivel de demostracion"));
    texts.setText(ZOK_LANGUAGE_ITALIAN, LocalisationId(demo::TitleTextId), String("Livello dimostrativo"));
    texts.setText(ZOK_LANGUAGE_DUTCH, LocalisationId(demo::TitleTextId), String("Demoniveau"));
    // The loading map's line.
    demotalk::addTexts(texts);
    if (crowd.has("--worldmap"))
        demoworldmap::addTexts(texts);
    demoabyss::slumbrel::addTexts(texts);
    texts.setText(ZOK_LANGUAGE_ENGLISH, LocalisationId(DemoLoadingTextId), String("Loading"));
    texts.setText(ZOK_LANGUAGE_FRENCH, LocalisationId(DemoLoadingTextId), String("Chargement"));
    texts.setText(ZOK_LANGUAGE_GERMAN, LocalisationId(DemoLoadingTextId), String("Laden"));
    texts.setText(ZOK_LANGUAGE_SPANISH, LocalisationId(DemoLoadingTextId), String("Cargando"));
    texts.setText(ZOK_LANGUAGE_ITALIAN, LocalisationId(DemoLoadingTextId), String("Caricamento"));
    texts.setText(ZOK_LANGUAGE_DUTCH, LocalisationId(DemoLoadingTextId), String("Laden"));
    // The save messages (English only: another language falls back to it).
    texts.setText(ZOK_LANGUAGE_ENGLISH, LocalisationId(demo::SaveDamagedTextId),
                  String("The save data is damaged or could not be written."));
    texts.setText(ZOK_LANGUAGE_ENGLISH, LocalisationId(demo::SaveRecreateTextId), String("Write it anew"));
    texts.setText(ZOK_LANGUAGE_ENGLISH, LocalisationId(demo::SaveSkipTextId), String("Do not save"));
    texts.setText(ZOK_LANGUAGE_ENGLISH, LocalisationId(demo::SaveContinueTextId), String("Continue without saving"));
    // The controller messages' texts (English only): the remote gone (its
    // message and the button of a message about another player's remote),
    // the extension to connect (Nunchuk, Classic Controller, another), the
    // buttons that close them.
    const struct {
        u32 id;
        const char* text;
    } padTexts[] = {{4046, "The Wii Remote is disconnected."},
                    {4164, "Continue"},
                    {4048, "Please connect the Nunchuk."},
                    {4050, "Please connect the Classic Controller."},
                    {4049, "Please check the extension controller."},
                    {4092, "Continue"},
                    {4064, "OK"}};
    for (const auto& t : padTexts)
        texts.setText(ZOK_LANGUAGE_ENGLISH, LocalisationId(t.id), String(t.text));
    // The slot list's texts: an empty slot, a slot just deleted.
    texts.setText(ZOK_LANGUAGE_ENGLISH, LocalisationId(ScreenIds::EmptySlotTextId), String("Empty slot - new game"));
    texts.setText(ZOK_LANGUAGE_FRENCH, LocalisationId(ScreenIds::EmptySlotTextId), String("Emplacement vide"));
    texts.setText(ZOK_LANGUAGE_GERMAN, LocalisationId(ScreenIds::EmptySlotTextId), String("Leerer Platz"));
    texts.setText(ZOK_LANGUAGE_ENGLISH, LocalisationId(ScreenIds::DeletedSlotTextId), String("Slot deleted"));
    texts.setText(ZOK_LANGUAGE_FRENCH, LocalisationId(ScreenIds::DeletedSlotTextId), String("Emplacement efface"));
    texts.setText(ZOK_LANGUAGE_GERMAN, LocalisationId(ScreenIds::DeletedSlotTextId), String("Platz geloescht"));
    demooverlays::addTexts(texts);
    demotutorials::addTexts(texts);
    demohud::addTexts(texts);
    std::filesystem::create_directories(root / "localisation");
    if (!writeOut(root / DemoLocalisationFile, writeLocalisationFile(texts)))
        return false;
    if (!damageFiles(root, startupFile, levelFile, damage,
                     levelCut(level, cookedNameOf(server, demo::ScenePath), damage))) {
        std::fprintf(stderr, "demo_data: cannot damage the files in %s\n", outDir.c_str());
        return false;
    }
    return true;
}

} // namespace tools
} // namespace ZOK
