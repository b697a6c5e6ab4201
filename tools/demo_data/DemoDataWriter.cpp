#include "tools/demo_data/DemoDataWriter.h"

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
#include "tools/demo_data/DemoAttackersData.h"
#include "tools/demo_data/DemoBestiary.h"
#include "tools/demo_data/DemoBestiarySkorbos.h"
#include "tools/demo_data/DemoBrambles.h"
#include "tools/demo_data/DemoBreakables.h"
#include "tools/demo_data/DemoBubbleData.h"
#include "tools/demo_data/DemoBuddyData.h"
#include "tools/demo_data/DemoCageData.h"
#include "tools/demo_data/DemoCageMap.h"
#include "tools/demo_data/DemoChest.h"
#include "tools/demo_data/DemoCreatureData.h"
#include "tools/demo_data/DemoDarkDoor.h"
#include "tools/demo_data/DemoDisplays.h"
#include "tools/demo_data/DemoDoorData.h"
#include "tools/demo_data/DemoFire.h"
#include "tools/demo_data/DemoFont.h"
#include "tools/demo_data/DemoFunnel.h"
#include "tools/demo_data/DemoGeyserRoad.h"
#include "tools/demo_data/DemoGeysers.h"
#include "tools/demo_data/DemoGletData.h"
#include "tools/demo_data/DemoGroundData.h"
#include "tools/demo_data/DemoGrunts.h"
#include "tools/demo_data/DemoHeroAnimation.h"
#include "tools/demo_data/DemoHeroHang.h"
#include "tools/demo_data/DemoHeroPunches.h"
#include "tools/demo_data/DemoHud.h"
#include "tools/demo_data/DemoLaunchers.h"
#include "tools/demo_data/DemoLayersRoad.h"
#include "tools/demo_data/DemoOverlays.h"
#include "tools/demo_data/DemoPlatformsData.h"
#include "tools/demo_data/DemoPodiums.h"
#include "tools/demo_data/DemoReaderDamage.h"
#include "tools/demo_data/DemoRecordBytes.h"
#include "tools/demo_data/DemoRides.h"
#include "tools/demo_data/DemoSequence.h"
#include "tools/demo_data/DemoSpikeBalls.h"
#include "tools/demo_data/DemoStacks.h"
#include "tools/demo_data/DemoStargate.h"
#include "tools/demo_data/DemoStones.h"
#include "tools/demo_data/DemoStringWaves.h"
#include "tools/demo_data/DemoSwitches.h"
#include "tools/demo_data/DemoTrajectory.h"
#include "tools/demo_data/DemoTrees.h"
#include "tools/demo_data/DemoTriggers.h"
#include "tools/demo_data/DemoTutorials.h"
#include "tools/demo_data/DemoWalkerAnimation.h"
#include "tools/demo_data/DemoWallRoad.h"
#include "tools/demo_data/DemoWaterRoad.h"
#include "tools/demo_data/DemoWorldMap.h"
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

namespace {

using demorecords::writeRecord;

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
                                    bool platforms, bool rank, bool objects) {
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
    // The trajectory worm's crawl.
    demotraj::addDependencies(map);
    // The swing's arm (demo_level_2's water section, and --water's).
    demowater::addDependencies(map);
    // The bestiary's Skorbo waiter, on its own skeleton (--bestiary).
    demobestiary::skorbos::addDependencies(map);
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

DemoMoverComponent_Template* mover(f32 speed, f32 range) {
    DemoMoverComponent_Template* t = DemoMoverComponent_Template::CreateNewObjectStatic();
    t->set(speed, range);
    return t;
}

// The walkers' polyline mover: a circle of radius 0.5.
StickToPolylinePhysComponent_Template* stickMover() {
    StickToPolylinePhysComponent_Template* t = StickToPolylinePhysComponent_Template::CreateNewObjectStatic();
    t->m_radius = 0.5f;
    return t;
}

// The walkers' AI: faction 1, filed in the AI registry while active (the
// demo's own class of the plain AI component).
DemoWalkerAIComponent_Template* walkerMind() {
    DemoWalkerAIComponent_Template* t = DemoWalkerAIComponent_Template::CreateNewObjectStatic();
    t->m_faction = 1;
    return t;
}

// The walkers' phantom: their mover's circle, found by queries of the
// actors' filter (4).
PhantomComponent_Template* walkerPhantom() {
    PhantomComponent_Template* t = PhantomComponent_Template::CreateNewObjectStatic();
    t->setShape(new PhysShapeCircle(0.5f));
    t->m_collisionFilter = 4;
    return t;
}

// The zone: a box of half-size 1 that lists the phantoms inside it, and a
// trigger that tells its own actor of every entry and exit, each time, and
// its linked children (the lever) too.
PhantomDetectorComponent_Template* zoneDetector() {
    PhantomDetectorComponent_Template* t = PhantomDetectorComponent_Template::CreateNewObjectStatic();
    t->setShape(new PhysShapeBox(Vec2d(1.f, 1.f)));
    return t;
}

PhantomTriggerComponent_Template* zoneTrigger() {
    PhantomTriggerComponent_Template* t = PhantomTriggerComponent_Template::CreateNewObjectStatic();
    t->m_triggerOnce = 0;
    t->m_sendToChildren = 1;
    EventTrigger* enter = new EventTrigger();
    enter->m_activated = 1;
    t->setOnEnterEvent(enter);
    t->setOnExitEvent(new EventTrigger());
    return t;
}

// The zone's link to the lever beside it.
LinkComponent* zoneLinks() {
    LinkComponent* link = LinkComponent::CreateNewObjectStatic();
    link->getChildren().push_back(ChildEntry(ObjectPath(demo::LeverName)));
    // The walker nearest the zone waits when something enters it.
    link->getChildren().push_back(ChildEntry(ObjectPath(demo::ZoneWalkerName)));
    return link;
}

// The lever: an anim light playing "open" or "closed" from the lever's two
// pose tracks, switched by every trigger event it receives.
AnimLightComponent_Template* leverAnim() {
    AnimLightComponent_Template* t = AnimLightComponent_Template::CreateNewObjectStatic();
    t->m_animPath = Path("world/demo/anim/");
    const std::pair<const char*, const char*> poses[] = {{demo::LeverOpenAnim, "lever_open.anm"},
                                                         {demo::LeverClosedAnim, "lever_closed.anm"}};
    for (const auto& [name, file] : poses) {
        SubAnim_Template sub;
        sub.m_name = StringID(name);
        sub.m_trackPath = Path(file);
        sub.m_loop = 1;
        t->m_subAnimSet.m_subAnims.push_back(sub);
    }
    t->m_defaultAnim = StringID(demo::LeverClosedAnim);
    // Ahead of the ground it stands on, behind the walkers and the hero who
    // pass it.
    t->m_backZOffset = 0.5f * demowalker::DrawAhead;
    t->m_frontZOffset = 0.5f * demowalker::DrawAhead;
    return t;
}

ToggleAnimOnEventComponent_Template* leverToggle() {
    ToggleAnimOnEventComponent_Template* t = ToggleAnimOnEventComponent_Template::CreateNewObjectStatic();
    t->m_openAnim = StringID(demo::LeverOpenAnim);
    t->m_closeAnim = StringID(demo::LeverClosedAnim);
    return t;
}

// The lever starts closed.
ToggleAnimOnEventComponent* leverToggleInstance() {
    ToggleAnimOnEventComponent* c = ToggleAnimOnEventComponent::CreateNewObjectStatic();
    c->setStartOpen(0);
    return c;
}

// The lantern above the ledge: the lever's look, its handle closed while
// it bobs and open while it swings.
AnimLightComponent_Template* lanternAnim() {
    AnimLightComponent_Template* t = leverAnim();
    t->m_defaultAnim = StringID(demo::LeverClosedAnim);
    return t;
}

TweenInstructionAnim_Template* tweenAnim(const char* anim) {
    TweenInstructionAnim_Template* t = TweenInstructionAnim_Template::CreateNewObjectStatic();
    t->m_duration = 0.f;
    t->m_animName = StringID(anim);
    return t;
}

// Its tween: "bob", the start set, a sine of amplitude 0.25 up and down on
// the spot every 2 s, looping, interruptible; "swing", triggable, one pass:
// one counter-clockwise turn of a circle whose centre is 1 to the right,
// then a hop back to the lantern's placement (a named ballistic, whose
// target is a place in tween coordinates) rising along its start handle,
// then "bob" again.
// With the cut scene (tellsLinks), the swing's end tells the lantern's link
// children that it is over (EventEndWait: the sequence that waits for it).
TweenComponent_Template* lanternTween(bool tellsLinks) {
    TweenComponent_Template* t = TweenComponent_Template::CreateNewObjectStatic();
    t->m_startSetName = StringID(demo::LanternBobSet);
    t->m_applyScale = 0;
    t->m_sets.resize(2);
    TweenComponent_Template::InstructionSet& bob = t->m_sets[0];
    bob.m_name = StringID(demo::LanternBobSet);
    bob.m_interruptible = 1;
    bob.m_instructions.push_back(tweenAnim(demo::LeverClosedAnim));
    TweenTranslationSine_Template* sine = TweenTranslationSine_Template::CreateNewObjectStatic();
    sine->m_duration = 2.f;
    sine->m_amplitude = 0.25f;
    bob.m_instructions.push_back(sine);
    TweenComponent_Template::InstructionSet& swing = t->m_sets[1];
    swing.m_name = StringID(demo::LanternSwingSet);
    swing.m_iterations = 1;
    swing.m_triggable = 1;
    swing.m_nextSetName = StringID(demo::LanternBobSet);
    swing.m_instructions.push_back(tweenAnim(demo::LeverOpenAnim));
    TweenTranslationCircle_Template* circle = TweenTranslationCircle_Template::CreateNewObjectStatic();
    circle->m_duration = demo::LanternSwingCircleTime;
    circle->m_center = Vec3d(demo::LanternSwingCenterX, 0.f, 0.f);
    swing.m_instructions.push_back(circle);
    TweenBallistic_Template* hop = TweenBallistic_Template::CreateNewObjectStatic();
    hop->m_name = StringID("hop");
    hop->m_duration = 1.f;
    hop->m_mode = TweenBallistic_Template::Mode_StartHandle;
    hop->m_startHandle = Vec3d(0.f, 2.f, 0.f);
    hop->m_disableCollisions = 0;
    swing.m_instructions.push_back(hop);
    if (tellsLinks) {
        TweenInstructionEvent_Template* done = TweenInstructionEvent_Template::CreateNewObjectStatic();
        done->m_duration = 0.f;
        done->m_toSelf = 0;
        done->m_toLinkChildren = 1;
        done->setEvent(new EventEndWait());
        swing.m_instructions.push_back(done);
    }
    return t;
}

LinkComponent* lanternLinks() {
    LinkComponent* link = LinkComponent::CreateNewObjectStatic();
    link->getChildren().push_back(ChildEntry(ObjectPath(demo::LanternName)));
    return link;
}

// The sleeping stretch: a box from the pad's end on, taller than the hero's
// bounces, that detects players, and a pause trigger that wakes its links
// when the first player enters and puts them to sleep when the last leaves.
PlayerDetectorComponent_Template* sleepDetector() {
    PlayerDetectorComponent_Template* t = PlayerDetectorComponent_Template::CreateNewObjectStatic();
    t->setShape(new PhysShapeBox(Vec2d(demo::SleepStretchHalfWidth, 4.f)));
    return t;
}

Bor_PauseActorComponent_Template* sleepTrigger() {
    Bor_PauseActorComponent_Template* t = Bor_PauseActorComponent_Template::CreateNewObjectStatic();
    t->m_triggerOnce = 0;
    t->m_sendToSelf = 0;
    t->m_perActor = 0;
    return t;
}

LinkComponent* sleepLinks() {
    LinkComponent* link = LinkComponent::CreateNewObjectStatic();
    for (const char* name : {demo::SleepLampName, demo::SleepWalkerName, demo::SleepDecorName})
        link->getChildren().push_back(ChildEntry(ObjectPath(name)));
    return link;
}

// The checkpoints: a box of half-size 1 that detects players and a trigger
// that tells its own actor (the checkpoint component) of an entry.
PlayerDetectorComponent_Template* checkpointDetector() {
    PlayerDetectorComponent_Template* t = PlayerDetectorComponent_Template::CreateNewObjectStatic();
    t->setShape(new PhysShapeBox(Vec2d(1.f, 1.f)));
    return t;
}

TriggerComponent_Template* checkpointTrigger() {
    TriggerComponent_Template* t = TriggerComponent_Template::CreateNewObjectStatic();
    EventTrigger* enter = new EventTrigger();
    enter->m_activated = 1;
    t->setOnEnterEvent(enter);
    return t;
}

// The heart on the hero's road: a box that detects players and a trigger
// that gives the player entering it, once, the heart power-up.
PlayerDetectorComponent_Template* heartDetector() {
    PlayerDetectorComponent_Template* t = PlayerDetectorComponent_Template::CreateNewObjectStatic();
    t->setShape(new PhysShapeBox(Vec2d(0.5f, 1.f)));
    return t;
}

TriggerComponent_Template* heartTrigger() {
    TriggerComponent_Template* t = TriggerComponent_Template::CreateNewObjectStatic();
    t->m_sendToSelf = 0;
    t->m_sendToActivator = 1;
    Bor_EventPowerUp* heart = new Bor_EventPowerUp();
    heart->m_powerUp = Bor_PowerUpManager::Heart;
    heart->m_enable = 1;
    t->setOnEnterEvent(heart);
    return t;
}

// The level's exit: a box that detects players and a trigger that, on the
// first entry, tells every hero that the level is won (game-wide: each plays
// its exit animation) and its own actor, whose relay takes the players back
// to the world map 0.6 s later; the lamp's still quad shows where it stands.
// The end-of-level checkpoint on the same spot (checkpoint_end) completes,
// saves and ends the level as the hero enters. (A second trigger on the same detector would not hear the entry:
// the first one takes it.)
// With the ending (--ending) the trigger tells the game manager at once to
// start the end of the game (with its movie) instead, and there is no relay.
TriggerComponent_Template* levelExitTrigger(bool ending) {
    TriggerComponent_Template* t = TriggerComponent_Template::CreateNewObjectStatic();
    if (ending) {
        t->m_sendToSelf = 0;
        t->m_sendToGameManager = 1;
        Bor_EventEndSequence* end = new Bor_EventEndSequence();
        end->m_value = 1;
        t->setOnEnterEvent(end);
        return t;
    }
    t->m_sendToSelf = 1;
    t->m_broadcast = 1;
    t->setOnEnterEvent(new Bor_EventTriggerVictory());
    return t;
}

// The end-of-level checkpoint on the exit: the checkpoints' box and trigger
// and the game's checkpoint with its end-of-level flag (no presentation).
std::vector<u8> levelEndCheckpointBytes() {
    Bor_CheckpointComponent_Template* end = Bor_CheckpointComponent_Template::CreateNewObjectStatic();
    end->m_isLevelEnd = 1;
    PlayerDetectorComponent_Template* box = PlayerDetectorComponent_Template::CreateNewObjectStatic();
    box->setShape(new PhysShapeBox(Vec2d(1.f, 2.f)));
    return templateBytes(Pickable::UpdateType_CellEnabled, {box, checkpointTrigger(), end});
}

// The last-player trigger before the exit: every player it detects is
// recorded; it fires (an EventTrigger to its own actor, which the frame line
// reports) once every living player has come in, or its delay after the
// first (the instance's, demo::LastPlayerDelay).
std::vector<u8> lastPlayerBytes() {
    PlayerDetectorComponent_Template* box = PlayerDetectorComponent_Template::CreateNewObjectStatic();
    box->setShape(new PhysShapeBox(Vec2d(demo::LastPlayerHalfWidth, demo::LastPlayerHalfHeight)));
    Bor_LastPlayerTriggerComponent_Template* last = Bor_LastPlayerTriggerComponent_Template::CreateNewObjectStatic();
    EventTrigger* enter = new EventTrigger();
    enter->m_activated = 1;
    last->setOnEnterEvent(enter);
    return templateBytes(Pickable::UpdateType_CellEnabled, {box, last});
}

DemoEventRelayComponent_Template* levelEndRelay() {
    DemoEventRelayComponent_Template* t = DemoEventRelayComponent_Template::CreateNewObjectStatic();
    t->m_kind = DemoEventRelayComponent::Kind_LevelEnd;
    t->m_endTime = 0.6f;
    return t;
}

// The podiums of checkpoint_rank's ceremony (--rank), one per ranked
// player (tools/demo_data/DemoPodiums.h: the rank bones they stand at).
constexpr const char* RankPodiumTemplatePaths[] = {"world/demo/actors/podium_1.act", "world/demo/actors/podium_2.act"};

// The second level's perch jump: a box over the start's head that a jump
// reaches, telling its own actor (the relay) of the entry; the relay sends
// the player a jump to the perch frieze.
constexpr const char* PerchJumpTemplatePath = "world/demo/actors/perch_jump.act";
constexpr const char* PerchName = "perch";
// Where the perch stands in demo_level_2, past the dance.
constexpr f32 PerchFromX = 2.f;
constexpr f32 PerchToX = 7.f;

DemoEventRelayComponent_Template* perchJumpRelay() {
    DemoEventRelayComponent_Template* t = DemoEventRelayComponent_Template::CreateNewObjectStatic();
    t->m_kind = DemoEventRelayComponent::Kind_JumpToPos;
    t->m_jumpTarget = String8(PerchName);
    return t;
}

// The dark passage: a box across the ledge's far end, taller than the
// hero's jumps so that one crossing is one entry and one exit, that detects
// players, and a trigger that asks the game manager for the screen fade on every
// entry and stops it on every exit.
PlayerDetectorComponent_Template* passageDetector() {
    PlayerDetectorComponent_Template* t = PlayerDetectorComponent_Template::CreateNewObjectStatic();
    t->setShape(new PhysShapeBox(Vec2d(demo::PassageHalfWidth, 4.f)));
    return t;
}

TriggerComponent_Template* passageTrigger() {
    TriggerComponent_Template* t = TriggerComponent_Template::CreateNewObjectStatic();
    t->m_triggerOnce = 0;
    t->m_sendToSelf = 0;
    t->m_sendToGameManager = 1;
    Bor_EventFxScreen* start = new Bor_EventFxScreen();
    start->m_start = 1;
    start->m_fade = StringID(demo::DimFadeName);
    t->setOnEnterEvent(start);
    Bor_EventFxScreen* stop = new Bor_EventFxScreen();
    stop->m_start = 0;
    stop->m_fade = StringID(demo::DimFadeName);
    t->setOnExitEvent(stop);
    return t;
}

// The fade screen: the game's fade component with its two fades, to black
// and the passage's dimming one, whose colour's alpha is the cover it
// reaches (its reference size 1 by 1: the actor's scale is the display's
// size plus 10 %, the size of the quad the demo draws), and the demo's quad.
Bor_UIFadeScreenComponent_Template* fadeScreen() {
    Bor_UIFadeScreenComponent_Template* t = Bor_UIFadeScreenComponent_Template::CreateNewObjectStatic();
    t->m_screenScale = Vec2d(1.f, 1.f);
    UIFadeEntry fade;
    fade.m_name = StringID(demo::FadeName);
    fade.m_duration = demo::FadeDuration;
    fade.m_color = Color(0.f, 0.f, 0.f, 1.f);
    fade.m_animation = StringID("fade");
    t->m_fades.push_back(fade);
    fade.m_name = StringID(demo::DimFadeName);
    fade.m_color = Color(0.f, 0.f, 0.f, 1.f - demo::PassageDimLeft);
    t->m_fades.push_back(fade);
    return t;
}

// Placed in the middle of the screen.
Bor_UIFadeScreenComponent* fadeScreenInstance() {
    Bor_UIFadeScreenComponent* c = Bor_UIFadeScreenComponent::CreateNewObjectStatic();
    c->setRelativePos(Vec2d(0.5f, 0.5f));
    return c;
}

CheckpointComponent* checkpointInstance(u32 index) {
    CheckpointComponent* c = Bor_CheckpointComponent::CreateNewObjectStatic();
    c->setIndex(index);
    return c;
}

// Two factions: the walkers (1) and the others (0), each the other's enemy
// and target, and hits of each damage the other. With the pit (--revive,
// --solo) a third, the heroes' dead souls (2), counts the players (1) as
// enemies whose hits do no damage: a player's punch on a soul revives it.
constexpr u32 DeadSoulFaction = 2;
std::vector<u8> factionTableBytes(bool souls) {
    FactionManager_Template table;
    const u32 foe = Interaction_Target | Interaction_Enemy | Interaction_Damage;
    for (u32 a = 0; a < 2; ++a) {
        FactionRelationContainer row;
        for (u32 b = 0; b < 2; ++b)
            row.m_relations.push_back(a == b ? 0u : foe);
        table.m_relations.push_back(row);
    }
    if (souls) {
        FactionRelationContainer row;
        row.m_relations = {0u, Interaction_Enemy};
        table.m_relations.push_back(row);
    }
    return writeRecord(table);
}

// The hero's actions on the Wii Remote held sideways (the map the game
// manager forces for that controller): the D-pad turned a quarter for the
// two axes, 2 for the jump (down, then held), the whirlwing and its hold, 1
// for the attack and its hold, B for the sprint, minus to give up.
constexpr const char* HeroInputPath = "config/input/hero_sideway.ipt";

std::vector<u8> heroInputMapBytes() {
    ZInputManager_Template map;
    map.m_name = StringID("hero_sideway");
    map.m_config = StringID("SIDEWAY");
    map.m_category = 0; // gameplay
    auto add = [&map](const char* name, const char* control, u32 mode, i32 invert) {
        ZAction action;
        action.m_action = StringID(name);
        action.m_invert = invert;
        ZInput input;
        input.m_control = StringID(control);
        input.m_mode = StringID(mode);
        action.m_inputs.push_back(input);
        map.m_actions.push_back(action);
    };
    using namespace Bor_PlayerInputIds;
    add(ActionMoveX, "DPAD_DOWN", ZInput::ModeId_Active, 0);
    add(ActionMoveX, "DPAD_UP", ZInput::ModeId_Active, 1);
    add(ActionMoveY, "DPAD_RIGHT", ZInput::ModeId_Active, 0);
    add(ActionMoveY, "DPAD_LEFT", ZInput::ModeId_Active, 1);
    add(ActionJump, "BUTTON_2", ZInput::ModeId_Active, 0);
    add(ActionJumpHold, "BUTTON_2", ZInput::ModeId_Held, 0);
    add(ActionWhirlwing, "BUTTON_2", ZInput::ModeId_JustPressed, 0);
    add(ActionWhirlwingHold, "BUTTON_2", ZInput::ModeId_Held, 0);
    add(ActionAttack, "BUTTON_1", ZInput::ModeId_JustPressed, 0);
    add(ActionAttackHold, "BUTTON_1", ZInput::ModeId_Held, 0);
    add(ActionSprint, "BUTTON_B", ZInput::ModeId_JustPressed, 0);
    add(ActionSprintHold, "BUTTON_B", ZInput::ModeId_Active, 0);
    add(ActionGiveUp, "BUTTON_MINUS", ZInput::ModeId_JustPressed, 0);
    return tools::writeInputConfigFile(map);
}

// The hero's actions with a Nunchuk: its stick to the two move axes, A to
// the jump and the whirlwing (down, then held), B to the attack.
constexpr const char* HeroNunchukInputPath = "config/input/hero_nunchuk.ipt";

std::vector<u8> heroNunchukInputMapBytes() {
    ZInputManager_Template map;
    map.m_name = StringID("hero_nunchuk");
    map.m_config = StringID("NUNCHUCK");
    map.m_category = 0; // gameplay
    auto add = [&map](const char* name, const char* control, u32 mode) {
        ZAction action;
        action.m_action = StringID(name);
        ZInput input;
        input.m_control = StringID(control);
        input.m_mode = StringID(mode);
        action.m_inputs.push_back(input);
        map.m_actions.push_back(action);
    };
    using namespace Bor_PlayerInputIds;
    add(ActionMoveX, "STICK_X", ZInput::ModeId_Active);
    add(ActionMoveY, "STICK_Y", ZInput::ModeId_Active);
    add(ActionJump, "BUTTON_A", ZInput::ModeId_JustPressed);
    add(ActionJumpHold, "BUTTON_A", ZInput::ModeId_Held);
    add(ActionWhirlwing, "BUTTON_A", ZInput::ModeId_JustPressed);
    add(ActionWhirlwingHold, "BUTTON_A", ZInput::ModeId_Held);
    add(ActionAttack, "BUTTON_B", ZInput::ModeId_JustPressed);
    add(ActionAttackHold, "BUTTON_B", ZInput::ModeId_Held);
    add(ActionSprint, "BUTTON_Z", ZInput::ModeId_JustPressed);
    add(ActionSprintHold, "BUTTON_Z", ZInput::ModeId_Active);
    // The world map's leader: the stick's two axes and A to enter a spot
    // (actions known by their ids only).
    auto addId = [&map](u32 id, const char* control, u32 mode) {
        ZAction action;
        action.m_action = StringID(id);
        ZInput input;
        input.m_control = StringID(control);
        input.m_mode = StringID(mode);
        action.m_inputs.push_back(input);
        map.m_actions.push_back(action);
    };
    addId(wmlead::ActionStickX, "STICK_X", ZInput::ModeId_Active);
    addId(wmlead::ActionStickY, "STICK_Y", ZInput::ModeId_Active);
    addId(wmlead::ActionConfirm, "BUTTON_A", ZInput::ModeId_JustPressed);
    // C enters the world map's room (demo_data --doors has one).
    addId(wmlead::ActionRoom, "BUTTON_C", ZInput::ModeId_JustPressed);
    return tools::writeInputConfigFile(map);
}

// The developer's faded checkpoint teleports on the Classic Controller
// (the cheat category, read only with cheats on): ZL held with a press of
// the D-pad, right the next checkpoint, left the previous one, up the
// first, down the current one again.
constexpr const char* CheatInputPath = "config/input/cheats_classic.ipt";

std::vector<u8> cheatInputMapBytes() {
    ZInputManager_Template map;
    map.m_name = StringID("cheats_classic");
    map.m_config = StringID("CLASSIC");
    map.m_category = 1; // cheats
    const char* pads[4] = {"DPAD_RIGHT", "DPAD_LEFT", "DPAD_UP", "DPAD_DOWN"};
    for (u32 i = 0; i < 4; ++i) {
        ZAction action;
        action.m_action = StringID(GameIds::CheatTeleportActionTexts[i]);
        ZInput held;
        held.m_control = StringID("BUTTON_ZL");
        held.m_mode = StringID(ZInput::ModeId_Held);
        ZInput press;
        press.m_control = StringID(pads[i]);
        press.m_mode = StringID(ZInput::ModeId_JustPressed);
        action.m_inputs.push_back(held);
        action.m_inputs.push_back(press);
        map.m_actions.push_back(action);
    }
    return tools::writeInputConfigFile(map);
}

AnimTreeNodePlayAnim_Template* playNode(const char* name, const char* anim) {
    AnimTreeNodePlayAnim_Template* t = AnimTreeNodePlayAnim_Template::CreateNewObjectStatic();
    t->m_name = name ? StringID(name) : StringID();
    t->m_animationName = StringID(anim);
    return t;
}

// The hero's animated component: its body (tools/demo_data/DemoHeroAnimation.cpp)
// drawn from the mover's circle centre as the walkers are, ahead of the
// friezes it stands on and of the walkers it passes (primitives of one depth
// draw in the order of their addresses); stand and walk blended by the
// "Speed" input under the idle state's action, the jump's action and "FALL".
constexpr f32 HeroDrawAhead = 2.f * demowalker::DrawAhead;

// The idle action's node: while the U-turn input is set the turn plays,
// else the node given.
BlendTreeNodeTemplate<AnimTreeResult>* idleWithUTurn(BlendTreeNodeTemplate<AnimTreeResult>* idle) {
    typedef BlendTreeNodeChooseBranch_Template<AnimTreeResult> Choose;
    Choose* choose = Choose::CreateNewObjectStatic();
    choose->m_name = idle->m_name;
    idle->m_name = StringID();
    AnimTreeNodePlayAnim_Template* turn = AnimTreeNodePlayAnim_Template::CreateNewObjectStatic();
    turn->m_animationName = StringID(demohero::UTurnSub);
    choose->m_children.push_back(turn);
    choose->m_children.push_back(idle);
    Choose::BlendLeaf turning;
    CriteriaDesc c;
    c.m_inputName = StringID(demohero::UTurnInput);
    c.m_operator = StringID(Criteria::OperatorIds[Criteria::Code_Greater]);
    c.m_value = 0.f;
    turning.m_criteria.push_back(c);
    choose->m_leaves.push_back(turning);
    choose->m_leaves.push_back(Choose::BlendLeaf());
    return choose;
}

AnimatedComponent_Template* heroAnim() {
    AnimatedComponent_Template* anim = AnimatedComponent_Template::CreateNewObjectStatic();
    anim->m_animPath = Path(demohero::AnimFolder);
    anim->m_useBase = 0;
    anim->m_backZOffset = HeroDrawAhead;
    anim->m_frontZOffset = HeroDrawAhead;
    const struct {
        const char* name;
        const char* file;
        i32 loop;
    } anims[] = {{"stand", "hero_idle.anm", 1},          {"walk", "hero_walk.anm", 1},
                 {"jump", "hero_jump.anm", 0},           {"fall", "hero_fall.anm", 1},
                 {"wallslide", "hero_wallslide.anm", 1}, {"helico", "hero_helico.anm", 1},
                 {"flight", "hero_flight.anm", 1},       {demohero::UTurnSub, "hero_uturn.anm", 0}};
    for (const auto& a : anims) {
        SubAnim_Template sub;
        sub.m_name = StringID(a.name);
        sub.m_trackPath = Path(a.file);
        sub.m_loop = a.loop;
        anim->m_subAnimSet.m_subAnims.push_back(sub);
    }
    for (const char* input : Bor_PlayerInputIds::AnimInputNames)
        anim->m_inputs.push_back(InputDesc(StringID(input), InputType_F32));
    auto* idle = BlendTreeNodeBlendBranches_Template<AnimTreeResult>::CreateNewObjectStatic();
    idle->m_name = StringID("Idle");
    idle->m_input = StringID(Bor_PlayerInputIds::AnimInputNames[0]);
    idle->m_children.push_back(playNode(nullptr, "stand"));
    idle->m_children.push_back(playNode(nullptr, "walk"));
    for (f32 at : {0.f, 5.f}) {
        BlendTreeNodeBlendBranches_Template<AnimTreeResult>::BlendLeaf leaf;
        leaf.m_position = at;
        idle->m_leaves.push_back(leaf);
    }
    // The laying down of a support carrying partners under the same action,
    // and the turn on the spot while the controller turns him round.
    anim->m_tree.m_nodes.push_back(idleWithUTurn(demohero::idleWithLayDown(idle)));
    anim->m_tree.m_nodes.push_back(playNode("Jump", "jump"));
    anim->m_tree.m_nodes.push_back(playNode("FALL", "fall"));
    // The wall slide's, the glide's and the flight's actions (the flight's
    // is known by its value).
    anim->m_tree.m_nodes.push_back(playNode("WallSlide", "wallslide"));
    anim->m_tree.m_nodes.push_back(playNode("Helico", "helico"));
    AnimTreeNodePlayAnim_Template* flight = playNode(nullptr, "flight");
    flight->m_name = StringID(0x9A753F57u);
    anim->m_tree.m_nodes.push_back(flight);
    demohero::addPunchAnims(anim);
    demohero::addHangAnims(anim);
    demohero::addStartLevelAnim(anim);
    demohero::addScriptedAnims(anim);
    return anim;
}

// The box the camera frames the hero by: its body, from its feet (the
// mover's circle's bottom) to the top of its head.
CameraSubjectComponent_Template* heroCameraSubject() {
    CameraSubjectComponent_Template* t = CameraSubjectComponent_Template::CreateNewObjectStatic();
    t->m_boxMin = Vec2d(-0.5f, -demohero::LegLength);
    t->m_boxMax = Vec2d(0.5f, demohero::BodyLength + demohero::HeadLength);
    return t;
}

// The hero's sounds and effects: a step and a small puff of dust at each
// stride of the walk (the walk track's "dust" marker), a rising chirp when
// it jumps, a thud and a larger puff when it lands. The sounds play on the
// "SFX" bus through the hero's sound component, the puffs through its effect
// bank, both started by name on its effect controller; the controller
// writes the four inputs both components list ("Speed", the speed along the
// facing and up, the punch level), and the puffs' particles fly faster the
// faster the hero moves.
constexpr const char* HeroStepSoundPath = "sound/hero_step.wav";
constexpr const char* HeroJumpSoundPath = "sound/hero_jump.wav";
constexpr const char* HeroLandSoundPath = "sound/hero_land.wav";
constexpr const char* HeroDustTexturePath = "world/demo/fx/dust.tga";

void addHeroSoundAndFxInputs(Vector<InputDesc>& inputs) {
    for (u32 slot : Bor_PlayerInputIds::SoundInputSlots)
        inputs.push_back(
            InputDesc(StringID(Bor_PlayerInputIds::AnimInputNames[slot]), slot == 11 ? InputType_U32 : InputType_F32));
}

SoundComponent_Template* heroSounds() {
    SoundComponent_Template* t = SoundComponent_Template::CreateNewObjectStatic();
    const struct {
        const char* name;
        const char* file;
        f32 volume;
    } sounds[] = {
        {"step", HeroStepSoundPath, 0.6f}, {"jump", HeroJumpSoundPath, 1.f}, {"land", HeroLandSoundPath, 1.f}};
    for (const auto& sound : sounds) {
        SoundDescriptor_Template* d = new SoundDescriptor_Template(StringID(sound.name));
        d->m_category = StringID("SFX");
        d->m_files.push_back(Path(sound.file));
        d->m_volume = Volume(sound.volume);
        t->m_soundList.push_back(d);
    }
    addHeroSoundAndFxInputs(t->m_inputs);
    return t;
}

// Ten grey specks thrown up in a fan from the hero's feet, falling back and
// fading out within 0.6 s; emitCount scales the puff.
FxDescriptor_Template* dustPuff(const char* name, u32 emitCount) {
    FxDescriptor_Template* d = new FxDescriptor_Template(StringID(name));
    d->m_texturePath = Path(HeroDustTexturePath);
    ParticleGeneratorParameters& p = d->m_generatorTemplate.m_params;
    p.setNumberPhase(2);
    p.m_phases[0].m_phaseTime = 0.25f;
    p.m_phases[0].m_colorA = p.m_phases[0].m_colorB = Color(0.75f, 0.7f, 0.6f, 0.9f);
    p.m_phases[0].m_sizeMin = Vec2d(0.2f, 0.2f);
    p.m_phases[0].m_sizeMax = Vec2d(0.3f, 0.3f);
    p.m_phases[1].m_phaseTime = 0.35f;
    p.m_phases[1].m_colorA = p.m_phases[1].m_colorB = Color(0.75f, 0.7f, 0.6f, 0.f);
    p.m_phases[1].m_sizeMin = Vec2d(0.35f, 0.35f);
    p.m_phases[1].m_sizeMax = Vec2d(0.45f, 0.45f);
    p.m_maxParticles = emitCount;
    p.m_emitCount = emitCount;
    p.m_emitPeriod = 0.01f;
    p.m_emitShape = ParticleGeneratorParameters::EmitShape_Arc;
    p.m_emitAngleMin = Angle(0.3f);
    p.m_emitAngleMax = Angle(2.84f);
    p.m_spawnRadiusMin = 0.f;
    p.m_spawnRadiusMax = 0.15f;
    p.m_speed = 1.2f;
    p.m_speedVariation = 0.4f;
    p.m_acceleration = Vec3d(0.f, -3.f, 0.f);
    p.m_boundingBox = AABB(Vec2d(-1.5f, -0.5f), Vec2d(1.5f, 1.5f));
    // In front of the hero, which is drawn just ahead of the ground, and
    // off the plain lamps' depth (0.03): primitives of one depth draw in the
    // order of their addresses, which differ from run to run.
    p.m_depthOffset = HeroDrawAhead + 0.5f * demowalker::DrawAhead;
    // From 1.2 at rest to 2.4 at a run of 8 per second.
    d->m_speedInput.m_inputName = StringID(Bor_PlayerInputIds::AnimInputNames[0]);
    d->m_speedInput.m_inMin = 0.f;
    d->m_speedInput.m_inMax = 8.f;
    d->m_speedInput.m_outMin = 1.2f;
    d->m_speedInput.m_outMax = 2.4f;
    return d;
}

FxBankComponent_Template* heroDust() {
    FxBankComponent_Template* t = FxBankComponent_Template::CreateNewObjectStatic();
    t->m_descriptors.push_back(dustPuff("stepDust", 4));
    t->m_descriptors.push_back(dustPuff("landDust", 10));
    // The super-punch gauge's trail, drawn where the dust is.
    t->m_descriptors.push_back(demodisplays::trailDescriptor(HeroDrawAhead + 0.5f * demowalker::DrawAhead));
    addHeroSoundAndFxInputs(t->m_inputs);
    return t;
}

FXControllerComponent_Template* heroEffects() {
    FXControllerComponent_Template* t = FXControllerComponent_Template::CreateNewObjectStatic();
    const struct {
        const char* name;
        const char* sound;
        const char* fx;
    } effects[] = {{"dust", "step", "stepDust"},
                   {Bor_PlayerInputIds::FxJump, "jump", nullptr},
                   {Bor_PlayerInputIds::FxLand, "land", "landDust"}};
    for (const auto& e : effects) {
        FXControl c;
        c.m_name = StringID(e.name);
        c.m_sound = StringID(e.sound);
        if (e.fx)
            c.m_fx = StringID(e.fx);
        // At the feet, however fast the hero goes.
        c.m_fxPlayOption2 = 1;
        c.m_fxPlayOption3 = 0;
        t->m_fxControls.push_back(c);
    }
    t->m_fxControls.push_back(demodisplays::gaugeControl());
    return t;
}

// The spawner's puff at each spawn: the hero's dust, thrown up by its
// effect controller's "puff".
FxBankComponent_Template* spawnerPuffBank() {
    FxBankComponent_Template* t = FxBankComponent_Template::CreateNewObjectStatic();
    t->m_descriptors.push_back(dustPuff("puff", 10));
    return t;
}

FXControllerComponent_Template* spawnerEffects() {
    FXControllerComponent_Template* t = FXControllerComponent_Template::CreateNewObjectStatic();
    FXControl c;
    c.m_name = StringID("puff");
    c.m_fx = StringID("puff");
    t->m_fxControls.push_back(c);
    return t;
}

// One channel of a music part: a decaying tone on each beat (bars of four,
// 16000 samples a beat), its pitch stepping through the bar, the first
// beat of each bar loudest.
std::vector<i16> musicChannel(u32 bars, double pitch) {
    std::vector<i16> out;
    const u32 beat = demo::MusicSamplesPerBar / 4;
    for (u32 i = 0; i < bars * demo::MusicSamplesPerBar; ++i) {
        const u32 inBeat = i % beat;
        const u32 beatIndex = (i / beat) % 4;
        const double amplitude = (beatIndex == 0 ? 6000.0 : 3500.0) * std::exp(-double(inBeat) / 4000.0);
        const double step = pitch * (1.0 + 0.25 * beatIndex) * 2.0 * 3.14159265358979 / 32000.0;
        out.push_back(i16(amplitude * std::sin(double(inBeat) * step)));
    }
    return out;
}

// The music parts (stereo, prebuffered) and the configuration naming them,
// with its tree and input (DemoMusicData.cpp), in the game's form: the
// Glet music actor is the level's own.
std::vector<std::pair<const char*, std::vector<u8>>> encodeMusicFiles() {
    Bor_MusicManager_Template config;
    config.setGletMusicManagerPath(Path(demo::GletMusicTemplatePath));
    struct Part {
        const char* name;
        const char* path;
        u32 bars;
        double pitch;
    } parts[] = {{demo::MusicIntroName, demo::MusicIntroPath, demo::MusicIntroBars, 220.0},
                 {demo::MusicLoopName, demo::MusicLoopPath, demo::MusicLoopBars, 330.0},
                 {demo::MusicLoopBName, demo::MusicLoopBPath, demo::MusicLoopBars, 440.0}};
    std::vector<std::pair<const char*, std::vector<u8>>> files;
    for (const Part& p : parts) {
        MusicPart_Template t;
        t.m_name = StringID(p.name);
        t.m_file = Path(p.path);
        t.m_bars = p.bars;
        t.m_beatsPerBar = 4;
        t.m_prefetch = 1;
        config.m_parts.m_parts.push_back(t);
        files.push_back(
            {p.path, tools::writeMusicPartFile(musicChannel(p.bars, p.pitch), musicChannel(p.bars, p.pitch * 1.5))});
    }
    demoMusicTree(config);
    files.push_back({demo::MusicConfigPath, tools::writeMusicConfig(config)});
    return files;
}

// Encoded once per run: each damaged copy of the level carries the same
// music, and its encoding is the slowest of the level's files.
const std::vector<std::pair<const char*, std::vector<u8>>>& musicFiles() {
    static const std::vector<std::pair<const char*, std::vector<u8>>> files = encodeMusicFiles();
    return files;
}

// The hero's sound files and its dust texture.
std::vector<std::pair<const char*, std::vector<u8>>> heroSoundAndFxFiles() {
    const f64 pi = 3.14159265358979;
    tools::SoundFileRecipe step;
    for (u32 i = 0; i < 1600; ++i)
        step.left.push_back(i16(5000.0 * (1.0 - i / 1600.0) * std::sin(f64(i) * 2.0 * pi * 180.0 / 32000.0)));
    tools::SoundFileRecipe jump;
    f64 phase = 0.0;
    for (u32 i = 0; i < 8000; ++i) {
        phase += 2.0 * pi * (300.0 + 600.0 * i / 8000.0) / 32000.0;
        jump.left.push_back(i16(7000.0 * (1.0 - i / 8000.0) * std::sin(phase)));
    }
    tools::SoundFileRecipe land;
    for (u32 i = 0; i < 6400; ++i)
        land.left.push_back(i16(8000.0 * std::exp(-f64(i) / 1600.0) * std::sin(f64(i) * 2.0 * pi * 90.0 / 32000.0)));
    TextureLevel dust;
    dust.width = dust.height = 8;
    for (u32 y = 0; y < 8; ++y)
        for (u32 x = 0; x < 8; ++x) {
            const f64 dx = x - 3.5, dy = y - 3.5;
            const f64 a = std::max(0.0, 1.0 - std::sqrt(dx * dx + dy * dy) / 4.0);
            dust.rgba.push_back(0xFFFFFF00u | u32(255.0 * a));
        }
    return {{HeroStepSoundPath, tools::writeSoundFile(step)},
            {HeroJumpSoundPath, tools::writeSoundFile(jump)},
            {HeroLandSoundPath, tools::writeSoundFile(land)},
            {HeroDustTexturePath, writeCookedTexture(CookedTextureKind::Rgba32, {dust})}};
}

// The hero: the mover (a circle of 0.5, held on walls down to a crawl), its
// animated component, its controller with the template's defaults, a
// circle phantom and a smaller one for its dead soul, and its camera
// subject box. On the rides' road (--rides) he is of the faction whose hits
// turn a lift's wheels.
std::vector<u8> heroTemplateBytes(bool souls, bool stargate, bool rides) {
    StickToPolylinePhysComponent_Template* mover = StickToPolylinePhysComponent_Template::CreateNewObjectStatic();
    mover->m_radius = 0.5f;
    // It keeps to a wall it slides down at the slide's low speeds.
    mover->m_minWallSpeed = 0.05f;
    Bor_PlayerControllerComponent_Template* hero = Bor_PlayerControllerComponent_Template::CreateNewObjectStatic();
    hero->m_phantomShape = new PhysShapeCircle(0.5f);
    // The dead soul floats as a smaller circle.
    hero->m_deadSoulState.m_phantomShape = new PhysShapeCircle(0.3f);
    if (souls)
        hero->m_deadSoulFaction = DeadSoulFaction;
    if (rides)
        hero->m_faction = Bor_ElevatorWheelAIComponent::PlayerFaction;
    // Through the star gate (--stargate) a trail of sparks follows him.
    if (stargate)
        hero->m_stargateActorPath = Path(demostargate::TrailTemplatePath);
    hero->m_snapDataId = StringID(demohero::SnapBone);
    // The head's reach for ledge corners: the hero's circle (0.5) keeps the
    // head half a unit from a wall, so the template's 0.32 would grab no
    // corner of a plain wall.
    hero->m_hangProbeRadius = 0.6f;
    // The room a partner hanging from the hero's hand needs, checked where
    // his legs hang: the template's box, 0.9 below the hand and as tall as
    // the hero, reaches up into the ledges' cliff's leaning face beside the
    // hero hanging from its corner (the hand is pinned a little inside the
    // corner), so that no partner could ever hang on there.
    hero->m_hangCoopCollisionSize = Vec2d(0.3f, 1.6f);
    hero->m_hangCheckBoxExtentB = Vec2d(0.1f, 0.4f);
    // A passenger's feet reach for a support's head top from this far: the
    // hero's jump tops out some 0.9 above his standing centre, the head's top
    // is 1 above it, so the template's 0.5 would let no hero onto another.
    hero->m_pedestalSupportRadius = 0.8f;
    // The heart, the two super-punch gauges and the swarm repeller.
    demodisplays::setHeroDisplays(*hero);
    return templateBytes(Pickable::UpdateType_CellEnabled,
                         {mover, heroAnim(), heroSounds(), heroDust(), heroEffects(), hero, heroCameraSubject()});
}

// The configuration's first identity: the hero for the gameplay screen,
// enabled in both game modes whatever the player's state. With a room on
// the world map (demo_data --doors) the hero is there too, enabled in the
// room's game mode (0) only.
PlayerIDInfo* heroIdentity(bool room) {
    PlayerIDInfo* info = new (MemoryId::mId_Factory) PlayerIDInfo();
    info->m_id = String8("hero");
    GameScreenInfo screen;
    screen.m_screenId = StringID(ClassCRC::hash("Bor_GameScreen_Gameplay"));
    ActorInfo actor;
    actor.m_path = Path(demo::HeroTemplatePath);
    actor.m_main = 1;
    actor.m_alwaysEnabled = 1;
    actor.m_gameModes = {0, 1};
    screen.m_actors.push_back(actor);
    info->m_screens.push_back(screen);
    // On the world map: its character, in the world map's game mode.
    GameScreenInfo map;
    map.m_screenId = StringID(ClassCRC::hash("Bor_GameScreen_WorldMap"));
    ActorInfo character;
    character.m_path = Path(DemoWMCharacterTemplatePath);
    character.m_main = 1;
    character.m_alwaysEnabled = 1;
    character.m_gameModes = {wmcontroller::WorldMapMode};
    map.m_actors.push_back(character);
    if (room) {
        ActorInfo roomHero = actor;
        roomHero.m_alwaysEnabled = 0;
        roomHero.m_gameModes = {0};
        map.m_actors.push_back(roomHero);
    }
    info->m_screens.push_back(map);
    return info;
}

// The identities of the player slots that have none past the first's: a
// world-map character alone ("wm_follower_2" to "wm_follower_4"), so that a
// player who joins without a hero of his own follows the leader on the
// world map. His character is enabled while he plays.
void addMapFollowers(Vector<PlayerIDInfo*>& identities) {
    for (u32 player = u32(identities.size()) + 1; player <= DemoCrowd::MaxPlayers; ++player) {
        PlayerIDInfo* info = new (MemoryId::mId_Factory) PlayerIDInfo();
        char id[24];
        std::snprintf(id, sizeof(id), "wm_follower_%u", player);
        info->m_id = String8(id);
        GameScreenInfo map;
        map.m_screenId = StringID(ClassCRC::hash("Bor_GameScreen_WorldMap"));
        ActorInfo character;
        character.m_path = Path(DemoWMCharacterTemplatePath);
        character.m_main = 1;
        character.m_gameModes = {wmcontroller::WorldMapMode};
        map.m_actors.push_back(character);
        info->m_screens.push_back(map);
        identities.push_back(info);
    }
}

DemoGroundComponent_Template* groundPolyline(f32 halfWidth) {
    DemoGroundComponent_Template* t = DemoGroundComponent_Template::CreateNewObjectStatic();
    t->m_halfWidth = halfWidth;
    return t;
}

// The lamps: a textured quad turning half a radian per second about z.
TextureGraphicComponent_Template* spinningQuad(const char* texture) {
    TextureGraphicComponent_Template* t = TextureGraphicComponent_Template::CreateNewObjectStatic();
    t->m_texture = Path(texture);
    t->m_spinZ = 0.5f;
    return t;
}

// The sleeping stretch's lamp: the lamp's quad, still (its turn would run
// while the actor sleeps: drawing components update then), on a mover.
TextureGraphicComponent_Template* stillQuad(const char* texture) {
    TextureGraphicComponent_Template* t = TextureGraphicComponent_Template::CreateNewObjectStatic();
    t->m_texture = Path(texture);
    return t;
}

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

SoundComponent_Template* soundOf(const char* name, const char* file, int loop, bool asDefault, f32 volume) {
    SoundComponent_Template* t = SoundComponent_Template::CreateNewObjectStatic();
    SoundDescriptor_Template* d = new SoundDescriptor_Template(StringID(name));
    d->m_category = StringID("SFX");
    d->m_volume = Volume(volume);
    d->m_files.push_back(Path(file));
    d->getParams().m_loop = loop;
    t->m_soundList.push_back(d);
    if (asDefault)
        t->m_defaultSound = StringID(name);
    return t;
}

// The lamps' sparks: rising in an arc about straight up, stepping through
// the lamp texture's four atlas cells, a few alive at a time; drawn
// depthOffset in front of their lamp.
ParticleGeneratorComponent_Template* sparks(const char* texture, f32 depthOffset = 0.f) {
    ParticleGeneratorComponent_Template* t = ParticleGeneratorComponent_Template::CreateNewObjectStatic();
    t->m_texturePath = Path(texture);
    ZOK_ParticleGenerator_Template& g = t->m_generatorTemplate;
    g.m_animStart = 0;
    g.m_animEnd = 3;
    g.m_animFrameRate = 8.f;
    ParticleGeneratorParameters& p = g.m_params;
    p.setNumberPhase(1);
    p.m_phases[0].m_phaseTime = 1.5f;
    p.m_phases[0].m_sizeMin = Vec2d(0.4f, 0.4f);
    p.m_phases[0].m_sizeMax = Vec2d(0.4f, 0.4f);
    p.m_maxParticles = 24;
    p.m_emitCount = 0xFFFFFFFFu;
    p.m_emitPeriod = 0.15f;
    p.m_emitShape = ParticleGeneratorParameters::EmitShape_Arc;
    p.m_emitAngleMin = Angle(1.2f);
    p.m_emitAngleMax = Angle(1.9f);
    p.m_spawnRadiusMin = p.m_spawnRadiusMax = 0.3f;
    p.m_speed = 1.5f;
    p.m_speedVariation = 0.f;
    p.m_boundingBox = AABB(Vec2d(-1.f, -1.f), Vec2d(1.f, 3.f));
    p.m_depthOffset = depthOffset;
    return t;
}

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

LightComponent_Template* lampLight() {
    LightComponent_Template* t = LightComponent_Template::CreateNewObjectStatic();
    t->m_shape = String8("circle");
    t->m_nearRadius = 2.f;
    t->m_farRadius = 3.f;
    t->m_color = Color(1.f, 0.55f, 0.2f, 1.f);
    return t;
}

// The left lit lamp's motes: 50 small quads of the lamp texture swarming
// within 1.5 of it. One phase that keeps its size and colour (a blend to
// the next would fade the last phase away), and no emission period, which
// would cap the quads drawn at one phase's worth of emissions. Drawn in
// front of the lamp's quad and sparks, as those are in front of the lamp.
SwarmComponent_Template* lampMotes(const char* texture) {
    SwarmComponent_Template* t = SwarmComponent_Template::CreateNewObjectStatic();
    t->m_texture = Path(texture);
    t->m_particleCount = 50;
    t->m_spawnRadius = 1.5f;
    t->m_initialSpeed = 1.f;
    ParticleGeneratorParameters& p = t->m_generator.m_params;
    p.setNumberPhase(1);
    p.m_phases[0].m_phaseTime = 1.f;
    p.m_phases[0].m_sizeMin = Vec2d(0.2f, 0.2f);
    p.m_phases[0].m_sizeMax = Vec2d(0.2f, 0.2f);
    p.m_phases[0].m_blendToNext = 0;
    p.m_emitPeriod = 0.f;
    p.m_depthOffset = 2.f * LitLampLayerStep;
    return t;
}

// The screen effects' glow over the whole frame: kind 2 (size, strength,
// factor), queued just ahead of its actor's depth (5 z + 1 at z 0), after
// every primitive of the layer the actor stands in.
AfterFxComponent_Template* glow() {
    AfterFxComponent_Template* t = AfterFxComponent_Template::CreateNewObjectStatic();
    t->m_afxType = 2;
    t->m_blendMode = GFX_BLEND_COPY;
    t->m_farOffset = 1.f;
    t->m_floatParams = {24.f, 0.6f, 1.f};
    return t;
}

DemoSpriteComponent_Template* sprite(const char* texture) {
    DemoSpriteComponent_Template* t = DemoSpriteComponent_Template::CreateNewObjectStatic();
    t->setTexture(Path(texture));
    return t;
}

// The level's camera: the game's platformer camera, main from the start,
// 15 in front of its subjects and 2.5 above them; its widest dezoom (20)
// also caps the look-at depth; camera-base blends of 0.1 so that the base
// follows.
Bor_PlatformerCameraComponent_Template* followCamera() {
    Bor_PlatformerCameraComponent_Template* t = Bor_PlatformerCameraComponent_Template::CreateNewObjectStatic();
    t->m_startAsMainCamera = 1;
    t->m_camModifier.m_cameraLookAtOffset = Vec3d(0.f, 2.5f, demo::CameraDepth);
    t->m_camModifier.m_cameraLookAtOffsetMaxInMulti = Vec3d(0.f, 0.f, 20.f);
    t->m_camModifier.m_cameraBaseBlendMin = Vec2d(0.1f, 0.1f);
    t->m_camModifier.m_cameraBaseBlendMax = Vec2d(0.1f, 0.1f);
    return t;
}

// The camera limits over the first level's road: a modifier zone far wider
// than the level that holds the camera nowhere, whose limiter keeps the
// players near the screen: eject margins of 1 on each side pushing with a
// strength of 3, death margins of 4, and 2 s off screen before dying.
constexpr const char* CameraLimitsTemplatePath = "world/demo/actors/camera_limits.act";
constexpr f32 CameraLimitsEjectMargin = 1.f;
constexpr f32 CameraLimitsStrength = 3.f;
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

Bor_CameraLimiterComponent_Template* cameraLimiter(f32 ejectMargin, f32 strength) {
    Bor_CameraLimiterComponent_Template* t = Bor_CameraLimiterComponent_Template::CreateNewObjectStatic();
    t->m_ejectMargin = Margin(ejectMargin, ejectMargin, ejectMargin, ejectMargin);
    t->m_ejectValue = strength;
    t->m_deathMargin = Margin(4.f, 4.f, 4.f, 4.f);
    t->m_deathValue = 2.f;
    return t;
}

DemoScreenFxComponent_Template* screenFx(const char* normalTexture) {
    DemoScreenFxComponent_Template* t = DemoScreenFxComponent_Template::CreateNewObjectStatic();
    t->setNormalTexture(Path(normalTexture));
    t->setFont(Path(demo::TitleFontPath));
    return t;
}

// The title's text box: a 2D box the screen's width and 64 of 720 lines
// high, centred both ways, in the title's font, 32 lines high (the font's
// 8-texel cells some 2.5 pixels a texel on the 456-line frames).
UITextBox_Template* titleBox() {
    UITextBox_Template* t = UITextBox_Template::CreateNewObjectStatic();
    t->m_fontPath = Path(demo::TitleFontPath);
    t->m_alignment = 1;
    t->m_centerVertically = 1;
    t->m_textSize = 32.f;
    t->m_boxWidth = 1280.f;
    t->m_boxHeight = 64.f;
    return t;
}

// The title's placed text: the title line in white, 32 pixels high.
SimpleTextComponent* titleText() {
    SimpleTextComponent* c = SimpleTextComponent::CreateNewObjectStatic();
    c->m_lineId = LocalisationId(demo::TitleTextId);
    c->m_textSize = 32.f;
    c->m_textColor = Color(1.f, 1.f, 1.f, 1.f);
    return c;
}

// An item of the system messages' pages: a line in the title's font, 16
// pixels high on the 528-line screen (18 lines of 600), centred on its
// place, white and yellow while selected, with a black shadow.
UIMenuItemText_Template* pageItem() {
    UIMenuItemText_Template* t = UIMenuItemText_Template::CreateNewObjectStatic();
    t->m_fontPath = Path(demo::TitleFontPath);
    t->m_fontHeight = 18.f;
    t->m_alignment = 1;
    t->m_textColor = Color(1.f, 1.f, 1.f, 1.f);
    t->m_textColorSelected = Color(1.f, 0.85f, 0.2f, 1.f);
    t->m_shadowOffset = Vec2d(1.f, 1.f);
    return t;
}

// The drifters' flip-book: the lamp texture's four atlas cells, one every
// four updates, on a quad the sprite's size.
AtlasAnimationComponent_Template* flipBook(const char* texture) {
    AtlasAnimationComponent_Template* t = AtlasAnimationComponent_Template::CreateNewObjectStatic();
    t->m_texture = Path(texture);
    t->m_speed = 0.25f;
    return t;
}

Actor* placeActor(Scene& scene, const char* name, const char* templatePath, Vec3d pos,
                  std::initializer_list<ActorComponent*> components) {
    Actor* actor = Actor::CreateNewObjectStatic();
    actor->setTemplatePath(Path(templatePath));
    actor->setUserFriendly(String8(name));
    actor->setLocalInitialPos(pos);
    for (ActorComponent* c : components)
        actor->addComponent(c);
    scene.registerPickable(actor);
    return actor;
}

// The limiter zone over a level: far wider than the level, centred at x,
// holding the camera nowhere, its limiter's template at templatePath.
void placeCameraLimits(Scene& level, f32 x, const char* templatePath = CameraLimitsTemplatePath) {
    CameraModifierComponent* zone = CameraModifierComponent::CreateNewObjectStatic();
    CamModifier& m = zone->getCamModifier();
    m.m_constraintLeftIsActive = m.m_constraintRightIsActive = 0;
    m.m_constraintTopIsActive = m.m_constraintBottomIsActive = 0;
    Actor* limits = placeActor(level, "camera_limits", templatePath, Vec3d(x, 10.f, 0.f), {zone});
    limits->setLocalInitialScale(Vec2d(400.f, 200.f));
}

DemoMoverComponent* moverInstance(i32 direction) {
    DemoMoverComponent* c = DemoMoverComponent::CreateNewObjectStatic();
    c->setDirection(direction);
    return c;
}

DemoSpriteComponent* spriteInstance(i32 tint) {
    DemoSpriteComponent* c = DemoSpriteComponent::CreateNewObjectStatic();
    c->setTint(tint);
    return c;
}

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

Frise* placeFrieze(Scene& scene, const char* name, Vec3d pos, std::initializer_list<Vec2d> points,
                   const char* configPath = demo::GroundFriezeConfigPath) {
    Frise* frieze = Frise::CreateNewObjectStatic();
    frieze->setUserFriendly(String8(name));
    frieze->setFriseConfig(Path(configPath));
    frieze->setLocalInitialPos(pos);
    for (const Vec2d& p : points)
        frieze->getPointsList().addPoint(p);
    scene.registerPickable(frieze);
    return frieze;
}

// The spawner's clock: after 1 s, one drifter a second, two bursts of three
// with 3 s between them.
TimedSpawnerComponent_Template* drifterSpawner() {
    TimedSpawnerComponent_Template* t = TimedSpawnerComponent_Template::CreateNewObjectStatic();
    t->m_actorPath = Path(demo::DrifterTemplatePath);
    t->m_data.m_delay = 1.f;
    t->m_data.m_interval = 1.f;
    t->m_data.m_perBurst = 3;
    t->m_data.m_bursts = 2;
    t->m_data.m_burstDelay = 3.f;
    return t;
}

// The soft bridge's template: a bridge (both ends pinned) of one body per
// unit whose links may stretch by 0.15 and spring back, drawn with the
// ground's texture.
ProceduralSoftPlatformComponent_Template* softBridge() {
    ProceduralSoftPlatformComponent_Template* t = ProceduralSoftPlatformComponent_Template::CreateNewObjectStatic();
    t->m_limitLength = 1;
    t->m_maxLengthOffset = 0.15f;
    t->m_stiffness = 30.f;
    t->m_damping = 2.f;
    t->m_curveRenderer.m_texture = Path(demo::GroundTexturePath);
    t->m_curveRenderer.m_startAlpha = 1.f;
    t->m_curveRenderer.m_endAlpha = 1.f;
    t->m_curveRenderer.m_midWidth = 0.5f;
    t->m_curveRenderer.m_startWidth = 0.5f;
    t->m_curveRenderer.m_endWidth = 0.5f;
    t->m_edgeSampleCount = 4;
    return t;
}

// The bridge's instance: its far end 10 units to the right, settled at load.
ProceduralSoftPlatformComponent* softBridgeInstance() {
    ProceduralSoftPlatformComponent* c = ProceduralSoftPlatformComponent::CreateNewObjectStatic();
    c->m_endOffset = Vec3d(demo::BridgeLength, 0.f, 0.f);
    c->m_presimulate = 1;
    return c;
}

// --- the crowd (DemoCrowd): creatures in rows on friezes of their own, each
// row under a lamp, and more players ---

// The creatures' template: the walker's mover, animation, mind, phantom and
// step, without its camera subject (the follow camera keeps to the level's
// walkers and heroes).
constexpr const char* CreatureTemplatePath = "world/demo/actors/creature.act";
// The rows' friezes: the ground's look and collision, active with their
// cells rather than on screen.
constexpr const char* CrowdGroundFriezeConfigPath = "world/demo/friezes/crowd_ground.fcg";

std::vector<u8> creatureTemplateBytes() {
    return templateBytes(Pickable::UpdateType_CellEnabled,
                         {mover(2.f, 3.f), stickMover(), demowalker::animTemplate(demowalker::family::Creature),
                          walkerMind(), walkerPhantom(),
                          soundOf("step", demo::StepSoundPath, 0, false, WalkerStepVolume)});
}

// Where row r of the crowd lies: its left end and its frieze's height.
// Columns of 20 units at x -22 and -2, in the cells the view round the
// hero's start (x -6) enables (x -21.5 to 18.5);
// levels 4 units apart, below the ground (y -5, -9, ...) and above the
// bridge (y 13, 17, ...) in turn.
Vec2d crowdRowOrigin(u32 row) {
    constexpr f32 RowLength = 20.f;
    const u32 level = row / 2;
    const f32 x = -22.f + RowLength * f32(row % 2);
    const f32 y = (level % 2) ? 13.f + 4.f * f32(level / 2) : -5.f - 4.f * f32(level / 2);
    return Vec2d(x, y);
}

// The crowd's rows: a ground frieze 20 long, its creatures 1.4 apart
// standing on it (their circles' radius 0.5), walking in turn left and right
// within 3 of where they start (so the first and last keep 0.7 from the
// frieze's ends), and a lamp 2.5 above the row's middle; the last row may
// be short.
void placeCrowd(Scene& level, const DemoCrowd& crowd) {
    char name[32];
    const u32 rows = (crowd.creatures + DemoCrowd::CrowdRowCreatures - 1) / DemoCrowd::CrowdRowCreatures;
    for (u32 row = 0; row < rows; ++row) {
        const Vec2d at = crowdRowOrigin(row);
        std::snprintf(name, sizeof(name), "crowd_ground_%03u", row);
        placeFrieze(level, name, Vec3d(0.f, at.y, 0.f),
                    {Vec2d(at.x, 0.f), Vec2d(at.x + 10.f, 0.f), Vec2d(at.x + 20.f, 0.f)}, CrowdGroundFriezeConfigPath);
        std::snprintf(name, sizeof(name), "crowd_lamp_%03u", row);
        placeActor(
            level, name, demo::LampTemplatePath, Vec3d(at.x + 10.f, at.y + 2.5f, 0.f),
            {TextureGraphicComponent::CreateNewObjectStatic(), ParticleGeneratorComponent::CreateNewObjectStatic()});
        for (u32 i = 0; i < DemoCrowd::CrowdRowCreatures; ++i) {
            const u32 n = row * DemoCrowd::CrowdRowCreatures + i;
            if (n >= crowd.creatures)
                break;
            std::snprintf(name, sizeof(name), "creature_%03u", n);
            placeActor(level, name, CreatureTemplatePath, Vec3d(at.x + 3.7f + 1.4f * f32(i), at.y + 0.5f, 0.f),
                       {moverInstance(n % 2 ? -1 : 1), AnimLightComponent::CreateNewObjectStatic()});
        }
    }
}

// The players past the first: copies of the configuration's first identity
// (its actors, screens and modes), named "hero_2" to "hero_4" ("joiner_"
// with --join, "stones_" with --stones).
void addCrowdPlayers(Vector<PlayerIDInfo*>& identities, const DemoCrowd& crowd) {
    if (identities.empty() || !identities[0])
        return;
    for (u32 player = 2; player <= crowd.players; ++player) {
        PlayerIDInfo* info = new (MemoryId::mId_Factory) PlayerIDInfo(*identities[0]);
        char id[16];
        // The players who join by their own pads (--join) are told apart by
        // their name: the program's road leaves them to the game's join; so
        // is the partner of the activation stones (--stones), who joins at
        // his stone on the second level.
        std::snprintf(id, sizeof(id), crowd.join ? "joiner_%u" : crowd.stones ? "stones_%u" : "hero_%u", player);
        info->m_id = String8(id);
        identities.push_back(info);
    }
}

// The level: walkers on the ground and drifters above it in view of a
// camera at the origin, lamps over them, and a few actors far off screen
// that the cell streaming leaves inactive.
// One placed item of a page, at a place in fractions of the screen.
UIMenuItemText* pageItemAt(const char* page, const char* friendly, StringID id, f32 x, f32 y, bool isDefault) {
    UIMenuItemText* c = UIMenuItemText::CreateNewObjectStatic();
    c->setRelativePos(Vec2d(x, y));
    c->setFriendly(String8(friendly));
    c->setID(id);
    c->m_menuName = String8(page);
    c->setDefaultItem(isDefault ? 1 : 0);
    return c;
}

// The pages of the system messages: the message and the buttons below it,
// the two-button page's left button (or the one button) selected first.
// The two-button page is drawn across the middle of the screen; the
// one-button page above the slot list, which stays drawn under it (its
// load error comes from a slot). The page's texts are the message's
// (filled when it shows).
std::vector<u8> systemPageBytes(bool twoButtons) {
    Scene page;
    const char* name = twoButtons ? demo::TwoButtonPageName : demo::OneButtonPageName;
    placeActor(
        page, "message", demo::PageItemTemplatePath, Vec3d(0.f, 0.f, 0.f),
        {pageItemAt(name, "message", StringID(Bor_TRCHelper::MessageFieldId), 0.5f, twoButtons ? 0.42f : 0.2f, false)});
    if (twoButtons) {
        placeActor(page, "button_left", demo::PageItemTemplatePath, Vec3d(0.f, 0.f, 0.f),
                   {pageItemAt(name, "template_button_left", StringID("template_button_left"), 0.3f, 0.58f, true)});
        placeActor(page, "button_right", demo::PageItemTemplatePath, Vec3d(0.f, 0.f, 0.f),
                   {pageItemAt(name, "template_button_right", StringID("template_button_right"), 0.7f, 0.58f, false)});
    } else {
        placeActor(page, "button", demo::PageItemTemplatePath, Vec3d(0.f, 0.f, 0.f),
                   {pageItemAt(name, "template_button", StringID("template_button"), 0.5f, 0.28f, true)});
        // The player the message is about (the pad disconnection's).
        placeActor(page, "player", demo::PlayerFieldTemplatePath, Vec3d(0.f, 0.f, 0.f),
                   {pageItemAt(name, "player", StringID(Bor_TRCHelper::PlayerFieldId), 0.5f, 0.12f, false),
                    TextureGraphicComponent2D::CreateNewObjectStatic()});
        page.getDependencyPaths().push_back(Path(demo::PlayerFieldTemplatePath));
    }
    page.flushPending(0);
    page.getDependencyPaths().push_back(Path(demo::PageItemTemplatePath));
    return writeRecord(page);
}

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
constexpr f32 LianaX = 48.6f;
constexpr f32 LianaTop = 3.8f;
constexpr f32 LianaLength = 3.4f;

void placeLedgeSection(Scene& level) {
    constexpr f32 StepAhead = 0.001f;
    // The section's own ground, from the hurt section's end to the shaft.
    placeFrieze(level, "ground_ledges", Vec3d(0.f, -1.f, 0.f), {Vec2d(40.f, 0.f), Vec2d(47.5f, 0.f), Vec2d(55.f, 0.f)});
    placeFrieze(level, "cliff", Vec3d(0.f, -1.f, StepAhead),
                {Vec2d(42.4f, 0.f), Vec2d(41.5f, 2.8f), Vec2d(43.f, 2.8f), Vec2d(44.5f, 2.8f), Vec2d(43.6f, 0.f)},
                CliffFriezeConfigPath);
    // The liana's look (the hedge's swaying strip, no collision) over the
    // liana itself, the beam it hangs from and the platform beside it.
    placeFrieze(level, "liana_vine", Vec3d(0.f, 0.f, -0.05f),
                {Vec2d(LianaX, LianaTop), Vec2d(LianaX, LianaTop - LianaLength)}, HedgeFriezeConfigPath);
    placeFrieze(level, "beam", Vec3d(0.f, LianaTop + 0.2f, 0.f),
                {Vec2d(LianaX - 0.7f, 0.f), Vec2d(LianaX + 0.7f, 0.f)});
    placeFrieze(level, "high_platform", Vec3d(0.f, 2.4f, 0.f),
                {Vec2d(50.f, 0.f), Vec2d(51.5f, 0.f), Vec2d(53.8f, -3.4f)});
    placeActor(level, "liana", LianaTemplatePath, Vec3d(LianaX, LianaTop, 0.f),
               {DemoLianaComponent::CreateNewObjectStatic()});
}

void placeSleepStretch(Scene& level) {
    placeActor(level, demo::SleepStretchName, demo::SleepStretchTemplatePath, Vec3d(demo::SleepStretchX, 1.f, 0.f),
               {sleepLinks()});
    placeActor(level, demo::SleepLampName, demo::SleepLampTemplatePath, Vec3d(demo::SleepStretchX, 4.f, LampZ),
               {moverInstance(1), TextureGraphicComponent::CreateNewObjectStatic()});
    placeActor(level, demo::SleepWalkerName, demo::WalkerTemplatePath, Vec3d(demo::SleepStretchX - 2.f, -0.5f, 0.f),
               {AnimLightComponent::CreateNewObjectStatic()});
    placeFrieze(level, demo::SleepDecorName, Vec3d(0.f, 1.f, -0.5f),
                {Vec2d(demo::SleepStretchX - 3.f, 0.f), Vec2d(demo::SleepStretchX, 0.3f),
                 Vec2d(demo::SleepStretchX + 3.f, 0.f)},
                HedgeFriezeConfigPath);
}

// --- the front end ---

// The splash map: nothing but its world (no movie: the splash moves on as
// soon as the prologue is ready).
std::vector<u8> splashMapBytes() {
    Scene splash;
    splash.flushPending(0);
    return writeRecord(splash);
}

// The intro movie's player, the game's (it tells the main menu what its
// movie does): not played on its own, and its movie is not on the disc, so
// the main menu hears at once that it ended.
Bor_MoviePlayerComponent_Template* introMovieTemplate() {
    Bor_MoviePlayerComponent_Template* t = Bor_MoviePlayerComponent_Template::CreateNewObjectStatic();
    t->m_movie = Path(demo::MissingIntroMoviePath);
    t->m_autoPlay = 0;
    return t;
}

// The main-menu map: the title across the top and the intro movie's actor.
std::vector<u8> mainMenuMapBytes() {
    Scene menu;
    placeActor(menu, "title", demo::TitleTemplatePath, Vec3d(demo::TitleScreenX, demo::TitleScreenY, 0.f),
               {UITextBox::CreateNewObjectStatic(), titleText()});
    placeActor(menu, "intro_movie", demo::IntroActorTemplatePath, Vec3d(0.f, 0.f, 0.f),
               {Bor_MoviePlayerComponent::CreateNewObjectStatic()});
    menu.flushPending(0);
    menu.getDependencyPaths().push_back(Path(demo::TitleTemplatePath));
    menu.getDependencyPaths().push_back(Path(demo::IntroActorTemplatePath));
    return writeRecord(menu);
}

const std::vector<std::string>& menuPagePaths() {
    static std::vector<std::string> paths;
    if (paths.empty())
        for (u32 i = 0; i < demo::MenuPageCount; ++i)
            paths.push_back(std::string(demo::MenuFolder) + demo::MenuPages[i] + ".isc");
    return paths;
}

// A menu page: its items one under the other, the first selected first.
// Each item's id is its friendly name.
std::vector<u8> menuPageBytes(const char* page) {
    std::vector<const char*> names;
    const std::string name(page);
    if (name == demo::OneButtonPageName)
        return systemPageBytes(false);
    if (name == "menutitlescreen")
        names = {"title"};
    else if (name == "menuStart_WII")
        names = {"pressstart"};
    else if (name == "menuPlaywii")
        names = {"slot_1", "slot_2", "slot_3"};
    else if (name == "menuPause" || name == "menuCreditsMap")
        names = {"resume", "restart", "exit", "quit"};
    else if (name == "menuWorldMap")
        names = {"resume", "savegame", "achievements", "quit"};
    // The world map's room's: its second item takes the players back out.
    else if (name == "menuHomeMap")
        names = {"resume", "changeroom", "savegame", "achievements", "quit"};
    else if (name == "levelstats")
        names = {"gletCounter", "skullCoinCounter", "timeCounter", "cageCounter"};
    // The skip-level offer's: retry first (selected), skip, and the
    // question's text box, whose text the restore sets when it shows.
    else if (name == GameIds::SkipLevelMenuText)
        names = {GameIds::SkipLevelItemRetryText, GameIds::SkipLevelItemSkipText, GameIds::SkipLevelTextBoxText};
    else
        names = {"resume"};
    Scene scene;
    for (u32 i = 0; i < names.size(); ++i)
        placeActor(scene, names[i], demo::PageItemTemplatePath, Vec3d(0.f, 0.f, 0.f),
                   {pageItemAt(name == "levelstats" ? "levelStats" : page, names[i], StringID(names[i]), 0.5f,
                               0.4f + 0.08f * f32(i), i == 0)});
    scene.flushPending(0);
    scene.getDependencyPaths().push_back(Path(demo::PageItemTemplatePath));
    return writeRecord(scene);
}

// Deaths at one checkpoint before the level offers to be skipped (--solo).
constexpr u32 SoloSkipDeaths = 2;

// The game's 2D world (--solo): the skip-level offer's element, which the
// restore after every player died shows over the paused level.
std::vector<u8> world2DSceneBytes() {
    Scene world;
    placeActor(world, demo::SkipLevelName, demo::SkipLevelTemplatePath, Vec3d(0.f, 0.f, 0.f),
               {Bor_SkipLevelComponent::CreateNewObjectStatic()});
    world.flushPending(0);
    world.getDependencyPaths().push_back(Path(demo::SkipLevelTemplatePath));
    return writeRecord(world);
}

// The skip-level offer's element: the rank stand's look drawn in 2D, its
// stand played once to appear and to disappear and looped while it waits,
// on the screen's upper middle.
std::vector<u8> skipLevelTemplateBytes() {
    AnimLightComponent_Template* look = demopodiums::lookTemplate();
    look->m_draw2D = 1;
    look->m_defaultAnim = StringID();
    const SubAnim_Template stand = look->m_subAnimSet.m_subAnims[0];
    look->m_subAnimSet.m_subAnims.clear();
    for (const char* once : {"skip_appear", "skip_disappear"}) {
        SubAnim_Template played = stand;
        played.m_name = StringID(once);
        played.m_loop = 0;
        look->m_subAnimSet.m_subAnims.push_back(played);
    }
    SubAnim_Template idle = stand;
    idle.m_name = StringID("skip_idle");
    idle.m_loop = 1;
    look->m_subAnimSet.m_subAnims.push_back(idle);
    Bor_SkipLevelComponent_Template* skip = Bor_SkipLevelComponent_Template::CreateNewObjectStatic();
    skip->m_screenPos = Vec2d(0.5f, 0.3f);
    skip->m_appearAnim = StringID("skip_appear");
    skip->m_disappearAnim = StringID("skip_disappear");
    skip->m_idleAnim = StringID("skip_idle");
    skip->m_text = LocalisationId(GameIds::SkipLevelQuestionTextId);
    return templateBytes(Pickable::UpdateType_CellEnabled,
                         {look, RenderSimpleAnimComponent_Template::CreateNewObjectStatic(), skip});
}

// The menus' actions: A let go confirms, the D-pad (held sideways: turned
// a quarter) moves the selection, 1 goes back.
std::vector<u8> menuInputMapBytes(const char* config) {
    ZInputManager_Template map;
    map.m_name = StringID((std::string("menu_") + config).c_str());
    map.m_config = StringID(config);
    map.m_category = ZInputManager::Category_Menu;
    auto add = [&map](u32 action, const char* control, u32 mode) {
        ZAction a;
        a.m_action = StringID(action);
        ZInput input;
        input.m_control = StringID(control);
        input.m_mode = StringID(mode);
        a.m_inputs.push_back(input);
        map.m_actions.push_back(a);
    };
    add(UIMenuManager::Input_Confirm, "BUTTON_A", ZInput::ModeId_JustReleased);
    add(UIMenuManager::Input_Back, "BUTTON_1", ZInput::ModeId_JustReleased);
    add(UIMenuManager::Input_PadUp, "DPAD_UP", ZInput::ModeId_JustPressed);
    add(UIMenuManager::Input_PadDown, "DPAD_DOWN", ZInput::ModeId_JustPressed);
    return tools::writeInputConfigFile(map);
}

std::vector<u8> sceneBytes(DemoDataSummary& summary, const DemoCrowd& crowd) {
    Scene level;
    // The farther layer's sub-scene (--layers), given to its holder: deleted
    // after the level is written, before the level.
    std::unique_ptr<Scene> farLayer;
    char name[32];
    for (int i = 0; i < 8; ++i) {
        std::snprintf(name, sizeof(name), "walker_%02d", i);
        // Walkers 2 and 5 start above the platform and land on it; 3 and 4
        // cross from one ground frieze onto the other. The others start
        // standing on the ground (its top at y -1, their circle's radius
        // 0.5): the follow camera is placed on the first one as the level
        // starts, and a walker that then dropped inside the camera's dead
        // zone would leave the camera where it was placed.
        const f32 y = (i == 2 || i == 5) ? 5.f : -0.5f;
        placeActor(level, name, demo::WalkerTemplatePath, Vec3d(-12.f + 3.4f * f32(i), y, 0.f),
                   {AnimLightComponent::CreateNewObjectStatic()});
    }
    for (int i = 0; i < 2; ++i) {
        std::snprintf(name, sizeof(name), "walker_far_%02d", i);
        placeActor(level, name, demo::WalkerTemplatePath, Vec3d(-600.f - 40.f * f32(i), 0.f, 0.f),
                   {AnimLightComponent::CreateNewObjectStatic()});
    }
    // The drifters fly just in front of the friezes they cross: primitives of
    // one depth draw in the order of their addresses, which differ from run
    // to run.
    for (int i = 0; i < 4; ++i) {
        std::snprintf(name, sizeof(name), "drifter_%02d", i);
        placeActor(level, name, demo::DrifterTemplatePath, Vec3d(-9.f + 6.f * f32(i), 4.f, demo::DrifterZ),
                   {moverInstance(i % 2 ? 1 : -1), spriteInstance(10 + i)});
    }
    for (int i = 0; i < 2; ++i) {
        std::snprintf(name, sizeof(name), "drifter_far_%02d", i);
        placeActor(level, name, demo::DrifterTemplatePath, Vec3d(400.f + 20.f * f32(i), 4.f, demo::DrifterZ),
                   {moverInstance(1), spriteInstance(14 + i)});
    }
    // The first two lamps are lit ones, hung low; the first has the motes.
    for (int i = 0; i < 4; ++i) {
        std::snprintf(name, sizeof(name), "lamp_%02d", i);
        const Vec3d at(-10.f + 6.5f * f32(i), i < 2 ? LitLampY : 6.f, i < 2 ? LitLampZ : LampZ);
        if (i == 0)
            placeActor(level, name, SwarmLampTemplatePath, at,
                       {LightComponent::CreateNewObjectStatic(), TextureGraphicComponent::CreateNewObjectStatic(),
                        ParticleGeneratorComponent::CreateNewObjectStatic(), SwarmComponent::CreateNewObjectStatic()});
        else if (i == 1)
            placeActor(level, name, LitLampTemplatePath, at,
                       {LightComponent::CreateNewObjectStatic(), TextureGraphicComponent::CreateNewObjectStatic(),
                        ParticleGeneratorComponent::CreateNewObjectStatic()});
        else
            placeActor(level, name, demo::LampTemplatePath, at,
                       {TextureGraphicComponent::CreateNewObjectStatic(),
                        ParticleGeneratorComponent::CreateNewObjectStatic()});
    }
    placeActor(level, "screen_fx", demo::ScreenFxTemplatePath, Vec3d(0.f, 1.5f, 0.f),
               {DemoScreenFxComponent::CreateNewObjectStatic(), AfterFxComponent::CreateNewObjectStatic()});
    placeActor(level, "title", demo::TitleTemplatePath, Vec3d(demo::TitleScreenX, demo::TitleScreenY, 0.f),
               {UITextBox::CreateNewObjectStatic(), titleText()});
    // On the path of walker_03, who starts inside it, and of the hero.
    placeActor(level, "zone", demo::ZoneTemplatePath, Vec3d(demo::ZoneX, 0.f, 0.f), {zoneLinks()});
    // Beside the zone, standing on the ground, switched by each walker or
    // hero entering or leaving it.
    placeActor(level, demo::LeverName, demo::LeverTemplatePath, Vec3d(demo::ZoneX + 2.f, -1.f, 0.f),
               {AnimLightComponent::CreateNewObjectStatic(), leverToggleInstance()});
    // The hero's two checkpoints: the first where it starts (its hint
    // anchor moved beyond its bounds), the second on the ledge it jumps onto.
    Actor* start =
        placeActor(level, "checkpoint_00", demo::CheckpointTemplatePath, Vec3d(demo::HeroStartX, demo::HeroStartY, 0.f),
                   {checkpointInstance(0), demobramble::checkpointAnchorOverride()});
    // With --water the hero starts facing left, toward the pool (the demo's
    // look has no turn animation).
    if (crowd.water)
        start->setStartFlipped(1);
    placeActor(level, "checkpoint_01", demo::CheckpointTemplatePath, Vec3d(demo::LedgeCheckpointX, 0.25f, 0.f),
               {checkpointInstance(1)});
    // The tutorial zone over the start and the sprint tutorial at the plank.
    demotutorials::placeActors(level);
    // The cut scene past checkpoint_00 and its launcher (--sequence).
    if (crowd.sequence)
        demosequence::placeActors(level);
    // The checkpoint with a presentation past the Glets' row (--rank).
    if (crowd.rank)
        placeActor(level, demo::RankCheckpointName, demo::RankCheckpointTemplatePath,
                   Vec3d(demo::RankCheckpointX, demo::RankCheckpointY, 0.f),
                   {checkpointInstance(demo::RankCheckpointIndex)});
    // The lantern above the ledge, and its detector on the ledge before the
    // checkpoint.
    if (crowd.sequence) {
        // Its link child is the cut scene that waits for its swing.
        LinkComponent* waiter = LinkComponent::CreateNewObjectStatic();
        waiter->getChildren().push_back(ChildEntry(ObjectPath(demosequence::IntroName)));
        placeActor(level, demo::LanternName, demo::LanternTemplatePath, Vec3d(demo::LanternX, demo::LanternY, 0.f),
                   {AnimLightComponent::CreateNewObjectStatic(), TweenComponent::CreateNewObjectStatic(), waiter});
    } else {
        placeActor(level, demo::LanternName, demo::LanternTemplatePath, Vec3d(demo::LanternX, demo::LanternY, 0.f),
                   {AnimLightComponent::CreateNewObjectStatic(), TweenComponent::CreateNewObjectStatic()});
    }
    placeActor(level, "lantern_detector", demo::LanternDetectorTemplatePath, Vec3d(demo::LanternX, 0.5f, 0.f),
               {lanternLinks()});
    placeActor(level, "music_start", demo::MusicStartTemplatePath, Vec3d(demo::HeroStartX, demo::HeroStartY, 0.f), {});
    placeActor(level, "music_intensity", demo::MusicIntensityTemplatePath, Vec3d(demo::LedgeCheckpointX, 0.25f, 0.f),
               {});
    // The heart on the hero's road before the ledge, the dark passage
    // across the ledge's far end, and the fade screen in the middle of the
    // screen (a 2D actor, placed in pixels).
    // WAITS: the game's UI map, where the fade screen then lives.
    placeActor(level, "heart_pickup", demo::HeartPickupTemplatePath, Vec3d(demo::HeartPickupX, -0.5f, 0.f), {});
    // (Not on the rides' road, whose bubble ride starts in it.)
    if (!crowd.rides)
        placeActor(level, "dark_passage", demo::PassageTemplatePath, Vec3d(demo::PassageX, 0.f, 0.f), {});
    // The hero's targets on the road past the pad: the plank it punches,
    // swinging on its post, and the trigger a punch fires.
    placeActor(level, demopunch::PlankName, demopunch::PlankTemplatePath, Vec3d(demopunch::PlankX, -1.f, 0.f),
               {AnimLightComponent::CreateNewObjectStatic(), HingePlatformComponent::CreateNewObjectStatic()});
    placeActor(level, demopunch::TriggerName, demopunch::TriggerTemplatePath, Vec3d(demopunch::TriggerX, -0.5f, 0.f),
               {});
    placeActor(level, "fade_screen", demo::FadeTemplatePath, Vec3d(406.f, 228.f, 0.f),
               {fadeScreenInstance(), DemoFadeQuadComponent::CreateNewObjectStatic()});
    // Above the platform's right end: drifters appear here and drift off, in
    // the camera's view both while the hero stands at its start and while it
    // crosses the ledge.
    placeActor(level, "spawner", demo::SpawnerTemplatePath, Vec3d(demo::SpawnerX, demo::SpawnerY, demo::DrifterZ), {});
    placeActor(level, "camera", demo::CameraTemplatePath, Vec3d(demo::CameraActorX, demo::CameraActorY, 0.f),
               {Bor_PlatformerCameraComponent::CreateNewObjectStatic()});
    placeCameraLimits(level, 25.f);
    constexpr f32 StepAhead = 0.001f;
    // The ground is two friezes that touch at x = 0: their collision
    // polylines connect, and the walkers cross from one onto the other.
    placeFrieze(level, "ground_left", Vec3d(0.f, -1.f, 0.f), {Vec2d(-20.f, 0.f), Vec2d(-5.f, 0.f), Vec2d(0.f, 0.f)});
    placeFrieze(level, "ground_right", Vec3d(0.f, -1.f, 0.f),
                {Vec2d(0.f, 0.f), Vec2d(5.f, 0.f), Vec2d(20.f, 0.f), Vec2d(30.f, 0.f)});
    placeFrieze(level, "platform", Vec3d(0.f, 3.f, 0.f), {Vec2d(-6.f, 0.f), Vec2d(6.f, 0.f)});
    // The hero's ledge: a low block on ground_right from x 6 to 12, its top
    // 0.75 above the ground. Its collision is its top: the frieze build
    // gives a closed Generic frieze an inset outline instead.
    // The ledge and the pad stand a little in front of the ground they sit
    // on (friezes of one depth draw in the order of their addresses, which
    // differ from run to run; the depth range stays the ground's).
    placeFrieze(level, "ledge", Vec3d(0.f, -1.f, StepAhead), {Vec2d(6.f, 0.75f), Vec2d(12.f, 0.75f)});
    // The bounce pad past the ledge's far end: a low step on the ground from
    // x 14 to 16 whose edge bounces the hero (type 1).
    placeFrieze(level, "pad", Vec3d(0.f, -1.f, StepAhead), {Vec2d(14.f, 0.25f), Vec2d(16.f, 0.25f)},
                PadFriezeConfigPath);
    // Decor: a square Archi block (a looped square) behind the walkers and
    // a swaying hedge beside the platform.
    Frise* block =
        placeFrieze(level, "block", Vec3d(-8.f, 1.f, -1.f),
                    {Vec2d(-2.f, 2.f), Vec2d(2.f, 2.f), Vec2d(2.f, -2.f), Vec2d(-2.f, -2.f)}, BlockFriezeConfigPath);
    // Closed before it is written: the record keeps the loop flag and the
    // closing point, not a pending switch.
    block->getPointsList().setLoop(1);
    block->getPointsList().checkLoop();
    placeFrieze(level, "hedge", Vec3d(0.f, 3.f, -0.5f), {Vec2d(7.f, 0.f), Vec2d(9.f, 0.2f), Vec2d(11.f, 0.f)},
                HedgeFriezeConfigPath);
    // Water joining the left end of ground_left, in the follow camera's
    // view, and a walker that starts on it: the surface dips under it.
    // With --water, the pool and its road take their place.
    if (crowd.water) {
        demowater::placeActors(level, BlockFriezeConfigPath, demowater::FirstLevelLayout, true);
    } else {
        placeFrieze(level, "water", Vec3d(0.f, -1.f, 0.f), {Vec2d(-30.f, 0.f), Vec2d(-20.f, 0.f)},
                    WaterFriezeConfigPath);
        placeActor(level, "walker_water", demo::WalkerTemplatePath, Vec3d(-25.f, 0.f, 0.f),
                   {AnimLightComponent::CreateNewObjectStatic()});
    }
    // The soft bridge, and two walkers that land on it.
    placeActor(level, "bridge", demo::BridgeTemplatePath, Vec3d(demo::BridgeX, demo::BridgeY, 0.f),
               {softBridgeInstance()});
    for (int i = 0; i < 2; ++i) {
        std::snprintf(name, sizeof(name), "walker_bridge_%02d", i);
        placeActor(level, name, demo::WalkerTemplatePath, Vec3d(-1.f + 5.f * f32(i), demo::BridgeY + 3.f, 0.f),
                   {AnimLightComponent::CreateNewObjectStatic()});
    }
    // The page door's road (--doors): the door right of the start, and the
    // second page high above.
    if (crowd.doors) {
        demodoors::placeRoad(level);
        demofunnel::placeFunnel(level, demodoors::PageGroundY);
    }
    // The platforms' road (--platforms): the seesaw, the crate, the state
    // platform and its switch and the chain right of the start.
    if (crowd.platforms)
        demoplatforms::placeActors(level);
    // The fleeing chest (--chest): its graph right of the start.
    if (crowd.chest)
        demochest::placeActors(level);
    // The rides' road (--rides): the Drowzo right of the start.
    if (crowd.rides)
        demorides::placeRoad(level);
    // The breakables' road (--breakables): the crate, the dispenser, the
    // cage and the cage stone at the start.
    if (crowd.breakables)
        demobreakables::placeRoad(level);
    // The fire's road (--fire): the fire over the start and its two boxes.
    if (crowd.fire)
        demofire::placeRoad(level);
    // The geysers' road (--geysers): the column, its ledge and the
    // waterfall right of the start.
    if (crowd.geysers)
        demogeysers::placeRoad(level);
    // The breakable stack's road (--stacks): its two blocks at the start.
    if (crowd.stacks)
        demostacks::placeRoad(level);
    // The switches' road (--switches): the plate, the spawner, the field,
    // the conditional trigger and the gate right of the start.
    if (crowd.switches)
        demoswitches::placeActors(level);
    // The hazards' road (--launchers): the shell row and its creatures
    // right of the start.
    if (crowd.launchers)
        demolaunchers::placeActors(level);
    // The rescue's return (--cages): a cage stone of the rescue's cage
    // (index 1 with it) at the start.
    if (crowd.cages) {
        demobreakables::placeStone(level);
        for (const char* t : {demobreakables::StoneTemplatePath, demobreakables::StoneFriendTemplatePath})
            level.getDependencyPaths().push_back(Path(t));
    }
    // The level's end: flat ground from the wall-slide section's landing
    // (x 70) to x 85, and the exit at x 80.
    // With --ground it runs on past the ground creatures, to the exit moved
    // beyond them.
    // With --objects the string's gap is cut in it.
    if (crowd.ground) {
        demoground::placeLevelEnd(level);
        demogrunts::placeGround(level);
    } else if (crowd.objects)
        demostringwave::placeGround(level, demo::GroundFriezeConfigPath);
    else
        placeFrieze(level, "ground_level_end", Vec3d(0.f, -1.f, 0.f), {Vec2d(70.f, 0.f), Vec2d(85.f, 0.f)});
    // With --doors it stands on the second page past the scale doors.
    // With --cage it stands just past the cage's rescue place (not with
    // --cagemap, whose second cage stands there).
    const Vec3d exitAt = crowd.doors                    ? Vec3d(demodoors::ExitX, demodoors::ExitY, 0.f)
                         : crowd.ground                 ? Vec3d(demo::GroundExitX, 0.f, 0.f)
                         : crowd.cage && !crowd.cagemap ? Vec3d(demo::CageExitX, 0.f, 0.f)
                                                        : Vec3d(demo::LevelExitX, 0.f, 0.f);
    placeActor(level, demo::LevelExitName, demo::LevelExitTemplatePath, exitAt, {});
    // (The ending's exit starts the end of the game instead.)
    if (!crowd.ending) {
        placeActor(level, demo::LevelEndCheckpointName, demo::LevelEndCheckpointTemplatePath, exitAt,
                   {checkpointInstance(demo::LevelEndCheckpointIndex)});
        Bor_LastPlayerTriggerComponent* last = Bor_LastPlayerTriggerComponent::CreateNewObjectStatic();
        last->setDelay(demo::LastPlayerDelay);
        placeActor(level, demo::LastPlayerName, demo::LastPlayerTemplatePath,
                   Vec3d(demo::LastPlayerX, demo::LastPlayerY, 0.f), {last});
    }
    // The creature that takes the hero's hits, past the bounce pad.
    placeCreatureTarget(level);
    // The frog hopping beside the hero's road before the creature.
    placeFrog(level);
    if (crowd.bouncer)
        placeBouncer(level);
    if (crowd.ground) {
        demoground::placeActors(level);
        demogrunts::placeActors(level);
    }
    // The Glets on the road, the ledge and the pad, the score Glet and the
    // Glet music actor.
    demoglets::placeActors(level);
    if (crowd.attackers)
        demoattackers::placeActors(level);
    if (crowd.cage) {
        democage::placeActors(level, crowd.cages ? i32(demobreakables::RescueCageIndex) : 0);
        demooverlays::placeLevelActors(level);
    }
    if (crowd.cagemap)
        democagemap::placeActors(level, demo::CageX, demo::CageY, demo::GletZ);
    // The hurt section (x 30 to 40): its own ground, flat at y -1, and a
    // thorn strip the hero walks into (a hurting bounce) and jumps over.
    if (crowd.pit == DemoCrowd::Pit::None) {
        placeFrieze(level, "ground_hurt", Vec3d(0.f, -1.f, 0.f),
                    {Vec2d(30.f, 0.f), Vec2d(35.f, 0.f), Vec2d(40.f, 0.f)});
    } else {
        // The pit (--revive, --solo): a gap from x 35 to 37 between the
        // section's two grounds, its death region filling it below the
        // ground's level (a closed frieze without collision).
        placeFrieze(level, "ground_hurt", Vec3d(0.f, -1.f, 0.f), {Vec2d(30.f, 0.f), Vec2d(35.f, 0.f)});
        placeFrieze(level, "ground_hurt_far", Vec3d(0.f, -1.f, 0.f), {Vec2d(37.f, 0.f), Vec2d(40.f, 0.f)});
        Frise* pit = placeFrieze(level, "pit_death", Vec3d(0.f, -1.f, -StepAhead),
                                 {Vec2d(35.f, -0.4f), Vec2d(37.f, -0.4f), Vec2d(37.f, -3.f), Vec2d(35.f, -3.f)},
                                 PitFriezeConfigPath);
        // Its floor, where the dead hero lands, in the camera's view.
        placeFrieze(level, "pit_floor", Vec3d(0.f, -1.f, 0.f), {Vec2d(35.f, -1.5f), Vec2d(37.f, -1.5f)});
        pit->getPointsList().setLoop(1);
        pit->getPointsList().checkLoop();
    }
    placeFrieze(level, "thorns", Vec3d(0.f, -1.f, StepAhead), {Vec2d(32.5f, 0.25f), Vec2d(33.f, 0.25f)},
                ThornFriezeConfigPath);
    // The tree creature that follows the hero before the punch targets.
    placeBuddy(level);
    placeSleepStretch(level);
    placeCrowd(level, crowd);
    // The pedestal section's spot (--pedestal), where player 1 stands.
    if (crowd.pedestal)
        placeActor(level, demo::PedestalSpotName, demo::PedestalSpotTemplatePath,
                   Vec3d(demo::PedestalSpotX, demo::HeroStartY, 0.f), {});
    // The co-op hang climb's spot (--hang), where player 1 stands.
    if (crowd.hang)
        placeActor(level, demo::HangSpotName, demo::HangSpotTemplatePath, Vec3d(demo::HangSpotX, demo::HeroStartY, 0.f),
                   {});
    // The trajectory graph past the pad and its worm.
    demotraj::placeActors(level);
    // The dark cloud the screen's left edge pushes (with the objects).
    if (crowd.objects)
        demotraj::placeCloud(level);
    // The bubble platform past the pad with its two bubbles, and the heart
    // in the hurt section.
    demobubbles::placeActors(level);
    demoamb::placeActors(level);
    // The ledges and lianas (x 40 to 55), then the wall slide and the glide.
    placeLedgeSection(level);
    demowall::placeActors(level);
    // The brambles: one where the first walkers roam, and with --objects
    // one before the exit.
    // The water road walks the hero left through the walkers' bramble, which
    // would hurt it on the way to the pool: that road has none.
    demobramble::placeActors(level, !crowd.water, crowd.objects);
    // With --objects the geyser and the teleport doors before that bramble,
    // and the dark arena door behind the creature past the pad.
    if (crowd.objects) {
        demogeyser::placeActors(level, BlockFriezeConfigPath);
        demodarkdoor::placeActors(level);
    }
    // And past that bramble the string frieze with its wave generator and
    // the fader before it.
    if (crowd.objects)
        demostringwave::placeActors(level);
    // Around it the spiky ball, the wave ball above the fader and the drum
    // skin on the glide's landing.
    if (crowd.objects)
        demospikeballs::placeActors(level);
    // The throws onto another layer (--layers), past the hero's start: the
    // two bounce triggers, the farther layer's sub-scene and player 1's spot.
    if (crowd.layers)
        farLayer = demolayers::placeActors(level, BlockFriezeConfigPath);
    // The super-punch gauge's box before the plank, the repeller's at the start.
    demodisplays::placeActors(level, crowd.repeller);
    level.flushPending(0);
    // What the level depends on, as cooked levels list it: an asynchronous
    // load prefetches these on the loader thread.
    // clang-format off
    for (const char* t : {demo::WalkerTemplatePath,
                          demo::DrifterTemplatePath,
                          demo::LampTemplatePath,
                          demo::GroundTemplatePath,
                          demo::CameraTemplatePath,
                          demo::ZoneTemplatePath,
                          demo::CheckpointTemplatePath,
                          demo::LevelEndCheckpointTemplatePath,
                          demo::LastPlayerTemplatePath,
                          demo::SpawnerTemplatePath,
                          demo::BridgeTemplatePath,
                          demo::LeverTemplatePath,
                          LitLampTemplatePath,
                          SwarmLampTemplatePath,
                          demo::LanternTemplatePath,
                          demo::LanternDetectorTemplatePath,
                          demo::HeartPickupTemplatePath,
                          demo::PassageTemplatePath,
                          demo::FadeTemplatePath,
                          demo::CreatureTargetTemplatePath,
                          demo::FrogTemplatePath,
                          demo::BuddyTemplatePath,
                          demo::SleepStretchTemplatePath,
                          demo::SleepLampTemplatePath,
                          LianaTemplatePath})
        level.getDependencyPaths().push_back(Path(t));
    // clang-format on
    level.getDependencyPaths().push_back(Path(demotutorials::TemplatePath));
    level.getDependencyPaths().push_back(Path(demotutorials::SprintTemplatePath));
    level.getDependencyPaths().push_back(Path(heroDependencyFile().c_str()));
    if (crowd.creatures)
        level.getDependencyPaths().push_back(Path(CreatureTemplatePath));
    if (crowd.bouncer)
        level.getDependencyPaths().push_back(Path(demo::BouncerTemplatePath));
    if (crowd.ground)
        for (const char* t : {demo::GrubTemplatePath, demo::GrubSleeperTemplatePath, demo::CritterTemplatePath,
                              demo::BubblerTemplatePath, demo::WatcherTemplatePath, demo::RoamerTemplatePath,
                              demo::GrubTriggerTemplatePath, demo::SceneSettingsTemplatePath})
            level.getDependencyPaths().push_back(Path(t));
    if (crowd.ground)
        for (const char* t : demogrunts::dependencyPaths())
            level.getDependencyPaths().push_back(Path(t));
    if (crowd.attackers)
        for (const char* t : {demo::BoxerTemplatePath, demo::SpitterTemplatePath, demo::PuffballTemplatePath})
            level.getDependencyPaths().push_back(Path(t));
    if (crowd.cage)
        for (const char* t : democage::dependencyPaths())
            level.getDependencyPaths().push_back(Path(t));
    if (crowd.cagemap)
        for (const char* t : democagemap::dependencyPaths())
            level.getDependencyPaths().push_back(Path(t));
    level.getDependencyPaths().push_back(Path(demo::BrambleTemplatePath));
    // The presentation's score is spawned from its template.
    if (crowd.rank) {
        for (const char* t : {demo::RankCheckpointTemplatePath, demosequence::IntroTemplatePath})
            level.getDependencyPaths().push_back(Path(t));
        for (const char* t : RankPodiumTemplatePaths)
            level.getDependencyPaths().push_back(Path(t));
    }
    if (crowd.layers)
        for (const char* t : demolayers::dependencyPaths())
            level.getDependencyPaths().push_back(Path(t));
    if (crowd.objects)
        for (const char* t : demogeyser::dependencyPaths())
            level.getDependencyPaths().push_back(Path(t));
    if (crowd.objects)
        for (const char* t : demodarkdoor::dependencyPaths())
            level.getDependencyPaths().push_back(Path(t));
    if (crowd.objects)
        for (const char* t : demostringwave::dependencyPaths())
            level.getDependencyPaths().push_back(Path(t));
    if (crowd.objects)
        for (const char* t : demospikeballs::dependencyPaths())
            level.getDependencyPaths().push_back(Path(t));
    if (crowd.water)
        for (const char* t :
             {demowater::SwingTemplatePath, demowater::DanceTemplatePath, demowater::DiveGiftTemplatePath,
              demowater::FloatingTemplatePath, demowater::SinkingTemplatePath, demowater::SwimmerTemplatePath,
              demowater::RippleTemplatePath, demowater::RopeTemplatePath, demowater::RopeSpotTemplatePath})
            level.getDependencyPaths().push_back(Path(t));
    if (crowd.doors)
        for (const char* t :
             {demodoors::RoadDoorTemplatePath, demodoors::RoadDestinationTemplatePath, demodoors::CaveEntryTemplatePath,
              demodoors::CaveExitTemplatePath, demodoors::ShrinkGiftTemplatePath, demodoors::ShrinkDoorTemplatePath,
              demodoors::GrowDoorTemplatePath, demodoors::TunnelTemplatePath, demodoors::SkullCoinTemplatePath,
              demodoors::AnimDoorTemplatePath})
            level.getDependencyPaths().push_back(Path(t));
    summary.actors = level.getActors().size();
    summary.friezes = level.getFriezes().size();
    return writeRecord(level);
}

// The second level, "demo_level_2", which the first one opens: the water
// and swing section where the hero starts (x -34 to -5), then a flat
// ground with a perch over it (x 2 to 7), the stargate past x 20 and the
// exit beyond it. Its scene is a bundle of its own, named for its scene file.
// With the joined players' heroes (demo_data --join) the players start on
// the flat ground past the water instead, where three of them walk away
// from the fourth (the camera limits' road, DemoSystemFiles.cpp).
constexpr f32 JoinSecondLevelStartX = -3.f;

std::vector<u8> secondLevelSceneBytes(bool stargate = false, bool join = false, bool credits = false,
                                      bool trees = false, bool stones = false) {
    Scene level;
    placeFrieze(level, "ground", Vec3d(0.f, -1.f, 0.f), {Vec2d(-5.f, 0.f), Vec2d(0.f, 0.f), Vec2d(20.f, 0.f)});
    demowater::placeActors(level, BlockFriezeConfigPath, demowater::SecondLevelLayout, false, !stones);
    // The dance door and its stone in the dance spot's place, and the
    // activation stones before the exit (demo_data --stones).
    if (stones)
        demostones::placeActors(level);
    placeActor(level, "checkpoint_00", demo::CheckpointTemplatePath,
               Vec3d(join ? JoinSecondLevelStartX : demowater::SecondLevelStartX, demo::HeroStartY, 0.f),
               {checkpointInstance(0)});
    placeActor(level, "camera", demo::CameraTemplatePath, Vec3d(demo::CameraActorX, demo::CameraActorY, 0.f),
               {Bor_PlatformerCameraComponent::CreateNewObjectStatic()});
    // The level's music, as the first level's: slot 0 plays "main" once the
    // hero has taken his first steps (at the start itself the world map's
    // music is still fading out, which would take the new music with it).
    placeActor(level, "music_start", demo::MusicStartTemplatePath,
               Vec3d((join ? JoinSecondLevelStartX : demowater::SecondLevelStartX) + 2.f, demo::HeroStartY, 0.f), {});
    placeActor(level, demo::LevelExitName, demo::LevelExitTemplatePath, Vec3d(demostargate::ExitX, 0.f, 0.f), {});
    placeActor(level, demo::LevelEndCheckpointName, demo::LevelEndCheckpointTemplatePath,
               Vec3d(demostargate::ExitX, 0.f, 0.f), {checkpointInstance(demo::LevelEndCheckpointIndex)});
    placeCameraLimits(level, 0.f, join ? StrongCameraLimitsTemplatePath : CameraLimitsTemplatePath);
    // Past x 20: the stargate the hero crosses on the way to the exit.
    demostargate::placeActors(level);
    if (stargate)
        demostargate::placeGate(level, demo::LevelExitName);
    // Past the dance, the perch 3 units over the ground and the box under
    // it, over the walking hero's head, from which he flies up onto it: a
    // jump on the way reaches it (a jump to a position starts only in the air).
    // With the trees (demo_data --trees) the hero climbs onto the perch up
    // the platform tree's planks instead, its box left out.
    placeFrieze(level, PerchName, Vec3d(0.f, 2.f, 0.f), {Vec2d(PerchFromX, 0.f), Vec2d(PerchToX, 0.f)});
    if (!trees)
        placeActor(level, "perch_jump", PerchJumpTemplatePath, Vec3d(0.5f * (PerchFromX + PerchToX), 0.9f, 0.f), {});
    // Past the dance, the platform tree and its planks, and the vine past
    // the perch (demo_data --trees).
    if (trees)
        demotrees::placeRoad(level);
    // Past the perch, the suction pipe that carries him up along its frieze
    // and blows him out onto the ground beyond. Not on the joined players'
    // road: it would carry the three walking away from player 3 ahead of the
    // eject box, which is to push player 3 alone.
    if (!join)
        demorides::placePipe(level);
    // The credits level (--ending): the end credits at the hero's start.
    if (credits)
        demostacks::placeCredits(level);
    level.flushPending(0);
    for (const char* t :
         {demo::CheckpointTemplatePath, demo::CameraTemplatePath, demo::LevelExitTemplatePath,
          demo::LevelEndCheckpointTemplatePath, demowater::SwingTemplatePath, demowater::DanceTemplatePath,
          demowater::DiveGiftTemplatePath, demowater::FloatingTemplatePath, demowater::SinkingTemplatePath,
          demowater::SwimmerTemplatePath, demowater::RippleTemplatePath, PerchJumpTemplatePath})
        level.getDependencyPaths().push_back(Path(t));
    return writeRecord(level);
}

// The bestiary (demo_data --bestiary), "demo_bestiary", which a new game
// opens in place of the demo level: its checkpoint, the camera and its
// limits, the sections of DemoBestiary.h on their ground, and the exit with
// the level's end checkpoint past the last section. Its scene is a bundle of
// its own, named for its scene file, which also holds the demo level's
// frieze configurations and textures.
std::vector<u8> bestiarySceneBytes() {
    Scene level;
    placeActor(level, "checkpoint_00", demo::CheckpointTemplatePath,
               Vec3d(demobestiary::CheckpointX, demo::HeroStartY, 0.f), {checkpointInstance(0)});
    placeActor(level, "camera", demo::CameraTemplatePath,
               Vec3d(demobestiary::CheckpointX + demo::CameraActorX - demo::HeroStartX, demo::CameraActorY, 0.f),
               {Bor_PlatformerCameraComponent::CreateNewObjectStatic()});
    placeCameraLimits(level, 0.f);
    // A drifter high over the level's start, its mover's updates the
    // program's sign that the level's actors run.
    placeActor(level, "drifter_00", demo::DrifterTemplatePath, Vec3d(demobestiary::CheckpointX, 7.f, demo::DrifterZ),
               {moverInstance(1), spriteInstance(10)});
    demobestiary::placeSections(level);
    const Vec3d exitAt(demobestiary::exitX(), 0.f, 0.f);
    placeActor(level, demo::LevelExitName, demo::LevelExitTemplatePath, exitAt, {});
    placeActor(level, demo::LevelEndCheckpointName, demo::LevelEndCheckpointTemplatePath, exitAt,
               {checkpointInstance(demo::LevelEndCheckpointIndex)});
    level.flushPending(0);
    for (const char* t : {demo::CheckpointTemplatePath, demo::CameraTemplatePath, demo::LevelExitTemplatePath,
                          demo::LevelEndCheckpointTemplatePath, demo::DrifterTemplatePath})
        level.getDependencyPaths().push_back(Path(t));
    for (const char* t : demobestiary::dependencyPaths())
        level.getDependencyPaths().push_back(Path(t));
    level.getDependencyPaths().push_back(Path(heroDependencyFile().c_str()));
    return writeRecord(level);
}

// The world map: the world's spot, the two level spots and the mid spot
// (lamps) along a path with two nodes (small quads), the link into the mid
// spot a jump; a ground frieze under them, a checkpoint on the first level's
// spot and the camera.
// With --doors, the room the leader enters and leaves beside them.
std::vector<u8> worldMapSceneBytes(bool room = false) {
    Scene map;
    // The ground lies behind the spots and nodes, its drawn top under the
    // characters' feet (they stand centred on the places, DemoWMFeetBelow
    // above their feet): level under the first level's spot and the node
    // after it, a step up to the places raised for the jump, level again.
    const f32 groundY = -DemoWMFeetBelow - DemoWMGroundTopAbove;
    placeFrieze(map, "ground", Vec3d(0.f, groundY, -DemoWMCharacterDepth),
                {Vec2d(-6.f, 0.f), Vec2d(4.f, 0.f), Vec2d(4.6f, DemoWMPlaceY[DemoWMJumpPlace + 1]),
                 Vec2d(16.f, DemoWMPlaceY[DemoWMJumpPlace + 1])});
    const char* names[DemoWMPlaceCount] = {DemoWMWorldSpotName, DemoWMFirstSpotName, "wm_node_1",
                                           DemoWMMidSpotName,   "wm_node_2",         DemoWMSecondSpotName};
    const char* tags[DemoWMPlaceCount] = {nullptr, "demo_level", nullptr, nullptr, nullptr, DemoSecondLevelTag};
    for (u32 i = 0; i < DemoWMPlaceCount; ++i) {
        LinkComponent* link = LinkComponent::CreateNewObjectStatic();
        if (i + 1 < DemoWMPlaceCount) {
            link->getChildren().push_back(ChildEntry(ObjectPath(names[i + 1])));
            if (i == DemoWMJumpPlace) {
                char jump[16];
                std::snprintf(jump, sizeof(jump), "0x%08X", wmlead::SegmentJump);
                link->getChildren().back().addTag(StringID(trajectory::TagType), String8(jump));
            }
        }
        const Vec3d pos(DemoWMPlaceX[i], DemoWMPlaceY[i], 0.f);
        if (tags[i]) {
            Bor_WM_LevelSpotComponent* spot = Bor_WM_LevelSpotComponent::CreateNewObjectStatic();
            spot->setTag(StringID(tags[i]));
            placeActor(map, names[i], DemoWMSpotTemplatePath, pos, {link, spot});
        } else if (i == 0) {
            Bor_WM_WorldSpotComponent* spot = Bor_WM_WorldSpotComponent::CreateNewObjectStatic();
            spot->setTag(GameIds::FirstWorldTag);
            placeActor(map, names[i], DemoWMWorldSpotTemplatePath, pos, {link, spot});
        } else if (std::strcmp(names[i], DemoWMMidSpotName) == 0) {
            placeActor(map, names[i], DemoWMMidSpotTemplatePath, pos,
                       {link, Bor_WM_SpotComponent::CreateNewObjectStatic()});
        } else {
            placeActor(map, names[i], DemoWMNodeTemplatePath, pos, {link});
        }
    }
    const Vec3d first(DemoWMPlaceX[DemoWMFirstSpotPlace], DemoWMPlaceY[DemoWMFirstSpotPlace], 0.f);
    placeActor(map, "checkpoint_00", demo::CheckpointTemplatePath, first, {checkpointInstance(0)});
    // The world map's music: slot 0 plays "main" once the leader has set
    // out along the path from the first level's spot and the view takes in
    // the place past the last spot.
    placeActor(map, "music_start", DemoWMMusicTemplatePath, Vec3d(DemoWMMusicX, 0.f, 0.f), {});
    placeActor(map, "camera", demo::CameraTemplatePath, Vec3d(first.x, demo::CameraActorY, 0.f),
               {Bor_PlatformerCameraComponent::CreateNewObjectStatic()});
    // The room, and the fade screen its changes of room fade behind.
    if (room) {
        demodoors::placeRoom(map);
        placeActor(map, "fade_screen", demo::FadeTemplatePath, Vec3d(406.f, 228.f, 0.f),
                   {fadeScreenInstance(), DemoFadeQuadComponent::CreateNewObjectStatic()});
    }
    // The Brizzle and teeth counters and the content-unlock announcer.
    demooverlays::placeWorldMapActors(map);
    map.flushPending(0);
    for (const char* t : {DemoWMSpotTemplatePath, DemoWMWorldSpotTemplatePath, DemoWMMidSpotTemplatePath,
                          DemoWMNodeTemplatePath, demo::CheckpointTemplatePath, demo::CameraTemplatePath})
        map.getDependencyPaths().push_back(Path(t));
    for (const char* t : demooverlays::worldMapDependencyPaths())
        map.getDependencyPaths().push_back(Path(t));
    if (room)
        for (const char* t : {demodoors::RoadRoomDoorTemplatePath, demo::FadeTemplatePath})
            map.getDependencyPaths().push_back(Path(t));
    return writeRecord(map);
}

// The first world's loading map: its line ("Loading") in the title's text
// box, at the title's place, and below it the level-title actor, which
// hands itself to the game manager; the loading screen shows the title of
// the level it loads in it.
std::vector<u8> loadingMapSceneBytes() {
    Scene map;
    SimpleTextComponent* line = titleText();
    line->m_lineId = LocalisationId(DemoLoadingTextId);
    placeActor(map, "loading_text", demo::TitleTemplatePath, Vec3d(demo::TitleScreenX, demo::TitleScreenY, 0.f),
               {UITextBox::CreateNewObjectStatic(), line});
    demooverlays::placeLoadingMapActors(map);
    map.flushPending(0);
    map.getDependencyPaths().push_back(Path(demo::TitleTemplatePath));
    return writeRecord(map);
}

// A spot's template: a node of the path with its links, the spot of the
// kind given and a lamp's quad tinted by the colour given.
std::vector<u8> worldMapSpotTemplateBytes(TemplateActorComponent* spot, const Color& tint = Color(1.f, 1.f, 1.f, 1.f)) {
    TextureGraphicComponent_Template* lamp = TextureGraphicComponent_Template::CreateNewObjectStatic();
    lamp->m_texture = Path(demo::LampTexturePath);
    lamp->m_color = tint;
    return templateBytes(Pickable::UpdateType_CellEnabled,
                         {TrajectoryNodeComponent_Template::CreateNewObjectStatic(),
                          LinkComponent_Template::CreateNewObjectStatic(), spot, lamp});
}

// A level spot: a full lamp.
std::vector<u8> worldMapSpotTemplateBytes() {
    return worldMapSpotTemplateBytes(Bor_WM_LevelSpotComponent_Template::CreateNewObjectStatic());
}

// The world's spot: a lamp tinted blue.
std::vector<u8> worldMapWorldSpotTemplateBytes() {
    return worldMapSpotTemplateBytes(Bor_WM_WorldSpotComponent_Template::CreateNewObjectStatic(),
                                     Color(0.4f, 0.6f, 1.f, 1.f));
}

// A mid spot, where the leader may stop between two levels: a lamp tinted
// green.
std::vector<u8> worldMapMidSpotTemplateBytes() {
    Bor_WM_SpotComponent_Template* mid = Bor_WM_SpotComponent_Template::CreateNewObjectStatic();
    mid->m_isMid = 1;
    return worldMapSpotTemplateBytes(mid, Color(0.5f, 1.f, 0.5f, 1.f));
}

// A node between the spots: the walker's texture, a quarter turned.
std::vector<u8> worldMapNodeTemplateBytes() {
    TextureGraphicComponent_Template* look = TextureGraphicComponent_Template::CreateNewObjectStatic();
    look->m_texture = Path(demo::WalkerTexturePath);
    look->m_rotationZ = Angle(0.78539816f);
    return templateBytes(Pickable::UpdateType_CellEnabled, {TrajectoryNodeComponent_Template::CreateNewObjectStatic(),
                                                            LinkComponent_Template::CreateNewObjectStatic(), look});
}

// The players' character on the world map: the hero's look, the world-map
// controller (the leader starts on the first level's spot and walks the
// path; the others follow in single file) and the camera's subject box.
std::vector<u8> worldMapCharacterTemplateBytes() {
    Bor_WM_ControllerComponent_Template* controller = Bor_WM_ControllerComponent_Template::CreateNewObjectStatic();
    controller->m_leadAbilityTemplate.m_defaultSpotPath =
        String8((std::string(DemoWorldMapPath) + "|" + DemoWMFirstSpotName).c_str());
    controller->m_leadAbilityTemplate.m_walkSpeed = DemoWMWalkSpeed;
    controller->m_leadAbilityTemplate.m_runSpeed = 2.f * DemoWMWalkSpeed;
    controller->m_leadAbilityTemplate.m_zOffset = DemoWMCharacterDepth;
    // At a spot the followers stand in a row behind the leader.
    for (u32 i = 1; i <= wmlead::FollowerSlots; ++i)
        controller->m_leadAbilityTemplate.m_followerOffsets.push_back(Vec3d(-DemoWMFormationStep * f32(i), 0.f, 0.f));
    return templateBytes(Pickable::UpdateType_CellEnabled, {heroAnim(), controller, heroCameraSubject()});
}

// A level of `fill` in a one-texel frame of `outline`.
TextureLevel outlinedLevel(u32 width, u32 height, u32 fill, u32 outline) {
    TextureLevel level = solidLevel(width, height, fill);
    for (u32 y = 0; y < height; ++y)
        for (u32 x = 0; x < width; ++x)
            if (x == 0 || y == 0 || x + 1 == width || y + 1 == height)
                level.rgba[size_t(y) * width + x] = outline;
    return level;
}

// The demo's cooked textures: the walker a compressed 8 x 8 light figure in
// a dark outline, with its mips; the families that wear it tint it
// (tools/demo_data/DemoWalkerAnimation.h).
std::vector<u8> walkerTextureBytes() {
    return writeCookedTexture(CookedTextureKind::Compressed,
                              mipChain(outlinedLevel(8, 8, 0xF0F0F0FFu, 0x181818FFu), 3));
}

// The friezes' texture: 4 x 4 32-bit texels, earth and grass.
std::vector<u8> groundTextureBytes() {
    return writeCookedTexture(CookedTextureKind::Rgba32, mipChain(checkerLevel(4, 4, 0x5C3A1EFFu, 0x3F8F2FFFu), 1));
}

// The lamp: 8 x 8 32-bit texels (one mip), a checkerboard in each quarter
// in a colour of its own: yellow, orange, pale yellow and red on dark. Its
// 2 x 2 atlas takes one quarter per cell, so that the drifters' flip-books
// show each step.
std::vector<u8> lampTextureBytes() {
    constexpr u32 Light[4] = {0xFFD040FFu, 0xFF8030FFu, 0xFFF0A0FFu, 0xE04028FFu};
    constexpr u32 Dark[4] = {0x402000FFu, 0x401800FFu, 0x604000FFu, 0x300800FFu};
    TextureLevel level;
    level.width = level.height = 8;
    for (u32 y = 0; y < 8; ++y)
        for (u32 x = 0; x < 8; ++x) {
            const u32 cell = (y / 4) * 2 + x / 4;
            level.rgba.push_back(((x + y) & 1) ? Dark[cell] : Light[cell]);
        }
    return writeCookedTexture(CookedTextureKind::Rgba32, mipChain(level, 1));
}

// The title font: the demo's bitmap alphabet (tools/demo_data/DemoFont.h)
// on its 128 x 64 page.
std::vector<u8> titleFontBytes() { return writeFontFile(demofont::fontDesc(demo::TitleFontPageName)); }

std::vector<u8> titleFontPageBytes() {
    TextureLevel level;
    level.width = demofont::PageWidth;
    level.height = demofont::PageHeight;
    level.rgba = demofont::pageTexels();
    return writeCookedTexture(CookedTextureKind::Rgba32, {level});
}

// The refraction quad's normals: 16 x 16 32-bit texels, red leaning along
// x and green along y in one wave each way, almost transparent.
std::vector<u8> normalTextureBytes() {
    TextureLevel level;
    level.width = level.height = 16;
    for (u32 y = 0; y < 16; ++y)
        for (u32 x = 0; x < 16; ++x) {
            const u32 r = u32(128.f + 110.f * std::sin(6.2831853f * f32(x) / 16.f));
            const u32 g = u32(128.f + 110.f * std::sin(6.2831853f * f32(y) / 16.f));
            level.rgba.push_back((r << 24) | (g << 16) | 0xFF00u | 0x20u);
        }
    return writeCookedTexture(CookedTextureKind::Rgba32, {level});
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

} // namespace

std::vector<DemoWMFile> demoWorldMapTemplateFiles() {
    std::vector<DemoWMFile> files;
    files.push_back({DemoWMSpotTemplatePath, worldMapSpotTemplateBytes()});
    files.push_back({DemoWMWorldSpotTemplatePath, worldMapWorldSpotTemplateBytes()});
    files.push_back({DemoWMMidSpotTemplatePath, worldMapMidSpotTemplateBytes()});
    files.push_back({DemoWMNodeTemplatePath, worldMapNodeTemplateBytes()});
    files.push_back({DemoWMCharacterTemplatePath, worldMapCharacterTemplateBytes()});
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

    struct Item {
        const char* path;
        const char* bundle;
        std::vector<u8> bytes;
        bool compress;
        bool cooked = false; // the path is its cooked name already
    };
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
    {
        MapConfig level;
        const Path scene(demo::ScenePath);
        level.m_tag = StringID(scene.getBasenameWithoutExtension());
        level.m_worldTag = GameIds::FirstWorldTag;
        level.m_mapType = GameIds::DefaultMissionType;
        level.m_defaultState = Spot_Open;
        level.m_titleId = LocalisationId(demo::TitleTextId);
        level.m_path = scene;
        config.m_maps.push_back(level);
        addDemoWorldMap(config, level.m_tag);
        MissionConfig mission;
        mission.m_type = GameIds::DefaultMissionType;
        if (crowd.cage)
            democage::addMedalSlots(mission);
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
            // With --bestiary a new game opens the bestiary's level instead.
            prologue.m_path = crowd.bestiary ? Path(demobestiary::ScenePath) : scene;
            config.m_maps.push_back(prologue);
            MapConfig mainMenu;
            mainMenu.m_tag = GameIds::MainMenuTag;
            mainMenu.m_path = Path(demo::MainMenuMapPath);
            config.m_maps.push_back(mainMenu);
        }
        config.m_inputConfigs.push_back(Path(CheatInputPath));
        config.m_playerIDInfos.push_back(heroIdentity(crowd.doors));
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
        if ((crowd.pit == DemoCrowd::Pit::Revive || crowd.pedestal || crowd.hang || crowd.layers || crowd.rank ||
             crowd.water || crowd.stones) &&
            players.players < 2)
            players.players = 2;
        if (crowd.join)
            players.players = DemoCrowd::MaxPlayers;
        addCrowdPlayers(config.m_playerIDInfos, players);
        addMapFollowers(config.m_playerIDInfos);
        demohud::addToIdentities(config.m_playerIDInfos);
        // --solo: the level offers to be skipped at the second death at one
        // checkpoint, its element in the game's 2D world.
        if (crowd.pit == DemoCrowd::Pit::Solo) {
            config.m_deathMaxCountA = SoloSkipDeaths;
            config.m_world2D = Path(demo::World2DPath);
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
    if (crowd.bouncer)
        items.push_back({demo::BouncerTemplatePath, demo::StartupBundle, bouncerTemplateBytes(), true});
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
    items.push_back({s_heroDependencyFile.c_str(), demo::StartupBundle,
                     heroDependencyBytes(crowd.attackers || crowd.bestiary, crowd.ground || crowd.rank || crowd.objects,
                                         crowd.cage, crowd.chest, crowd.stargate, crowd.doors, crowd.platforms,
                                         crowd.rank || crowd.pit == DemoCrowd::Pit::Solo, crowd.objects),
                     true, true});
    // The walker's animation (its dependencies are in the file above).
    items.push_back({demowalker::SkeletonPath, demo::LevelBundle, demowalker::skeletonBytes(), true});
    items.push_back({demowalker::BankPath, demo::LevelBundle, demowalker::bankBytes(), true});
    items.push_back({demowalker::TrackPath, demo::LevelBundle, demowalker::trackBytes(), true});
    if (crowd.ground || crowd.rank || crowd.objects)
        items.push_back({demowalker::SquashTrackPath, demo::LevelBundle, demowalker::squashTrackBytes(), true});
    // The faction table the faction manager reads through "factionconfig".
    items.push_back(
        {FactionConfigPath, demo::StartupBundle, factionTableBytes(crowd.pit != DemoCrowd::Pit::None), true});
    // The hero's input map, named by the game configuration.
    items.push_back({HeroInputPath, demo::StartupBundle, heroInputMapBytes(), true});
    // The hero: its Nunchuk map, its tracks and its template.
    items.push_back({HeroNunchukInputPath, demo::StartupBundle, heroNunchukInputMapBytes(), true});
    items.push_back({CheatInputPath, demo::StartupBundle, cheatInputMapBytes(), true});
    items.push_back({demohero::IdleTrackPath, demo::StartupBundle, demohero::idleTrackBytes(), true});
    items.push_back({demohero::JumpTrackPath, demo::StartupBundle, demohero::jumpTrackBytes(), true});
    items.push_back({demohero::FallTrackPath, demo::StartupBundle, demohero::fallTrackBytes(), true});
    items.push_back({demohero::WallSlideTrackPath, demo::StartupBundle, demohero::wallSlideTrackBytes(), true});
    items.push_back({demohero::HelicoTrackPath, demo::StartupBundle, demohero::helicoTrackBytes(), true});
    items.push_back({demohero::FlightTrackPath, demo::StartupBundle, demohero::flightTrackBytes(), true});
    items.push_back({demohero::UTurnTrackPath, demo::StartupBundle, demohero::uTurnTrackBytes(), true});
    items.push_back({demo::HeroTemplatePath, demo::StartupBundle,
                     heroTemplateBytes(crowd.pit != DemoCrowd::Pit::None, crowd.stargate, crowd.rides), true});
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
    items.push_back({demo::BuddyTemplatePath, demo::StartupBundle, buddyTemplateBytes(), true});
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
        items.push_back(
            {demo::LevelExitTemplatePath, demo::StartupBundle,
             templateBytes(Pickable::UpdateType_CellEnabled, {demoPlayerBox(Vec2d(1.f, 2.f)), levelExitTrigger(false),
                                                              levelEndRelay(), stillQuad(demo::LampTexturePath)}),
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
    // The pedestal section's spot (--pedestal, last too): a bare marker.
    if (crowd.pedestal) {
        items.push_back({demo::PedestalSpotTemplatePath, demo::StartupBundle,
                         templateBytes(Pickable::UpdateType_CellEnabled, {}), true});
        summary.templates += 1;
    }
    // The page door's road's doors (--doors, last too).
    if (crowd.doors) {
        for (demodoors::File& file : demodoors::roadFiles()) {
            const bool track = std::string(file.path).find("/anim/") != std::string::npos;
            items.push_back({file.path, demo::StartupBundle, std::move(file.bytes), true});
            summary.templates += track ? 0 : 1;
        }
        for (demofunnel::File& file : demofunnel::files()) {
            const bool track = std::string(file.path).find("/anim/") != std::string::npos;
            items.push_back({file.path, demo::StartupBundle, std::move(file.bytes), true});
            summary.templates += track ? 0 : 1;
        }
    }
    // The platforms' templates (--platforms, last too).
    if (crowd.platforms)
        for (demoplatforms::File& file : demoplatforms::files()) {
            const bool track = std::string(file.path).find("/anim/") != std::string::npos;
            items.push_back({file.path, demo::StartupBundle, std::move(file.bytes), true});
            summary.templates += track ? 0 : 1;
        }
    // The tutorial zones' templates (last too).
    for (demotutorials::File& file : demotutorials::files()) {
        items.push_back({file.path, demo::StartupBundle, std::move(file.bytes), true});
        ++summary.templates;
    }
    // The fleeing chest's templates and tracks (--chest, last too).
    if (crowd.chest)
        for (demochest::File& file : demochest::files()) {
            summary.templates += std::string(file.path).find("/actors/") != std::string::npos ? 1 : 0;
            items.push_back({file.path, demo::StartupBundle, std::move(file.bytes), true});
        }
    // The co-op hang climb's spot (--hang, last too): a bare marker.
    if (crowd.hang) {
        items.push_back({demo::HangSpotTemplatePath, demo::StartupBundle,
                         templateBytes(Pickable::UpdateType_CellEnabled, {}), true});
        summary.templates += 1;
    }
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

    // The wall-slide and glide section's templates (last too).
    for (demowall::File& file : demowall::files()) {
        items.push_back({file.path, demo::StartupBundle, std::move(file.bytes), true});
        ++summary.templates;
    }
    // The throws onto another layer's templates (--layers, last too).
    if (crowd.layers)
        for (demolayers::File& file : demolayers::files()) {
            items.push_back({file.path, demo::StartupBundle, std::move(file.bytes), true});
            ++summary.templates;
        }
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
    // The second level's suction pipe, and the rides' road's (--rides).
    std::vector<demorides::File> rideFiles = demorides::pipeFiles();
    if (crowd.rides)
        for (demorides::File& file : demorides::roadFiles())
            rideFiles.push_back(std::move(file));
    for (demorides::File& file : rideFiles) {
        items.push_back({file.path, demo::StartupBundle, std::move(file.bytes), true});
        ++summary.templates;
    }
    if (crowd.fire)
        for (demofire::File& file : demofire::files()) {
            items.push_back({file.path, demo::StartupBundle, std::move(file.bytes), true});
            ++summary.templates;
        }
    if (crowd.breakables)
        for (demobreakables::File& file : demobreakables::files()) {
            items.push_back({file.path, demo::StartupBundle, std::move(file.bytes), true});
            ++summary.templates;
        }
    if (crowd.geysers)
        for (demogeysers::File& file : demogeysers::files()) {
            items.push_back({file.path, demo::StartupBundle, std::move(file.bytes), true});
            ++summary.templates;
        }
    if (crowd.stacks)
        for (demostacks::File& file : demostacks::files()) {
            items.push_back({file.path, demo::StartupBundle, std::move(file.bytes), true});
            ++summary.templates;
        }
    if (crowd.switches)
        for (demoswitches::File& file : demoswitches::files()) {
            items.push_back({file.path, demo::StartupBundle, std::move(file.bytes), true});
            ++summary.templates;
        }
    if (crowd.launchers)
        for (demolaunchers::File& file : demolaunchers::files()) {
            items.push_back({file.path, demo::StartupBundle, std::move(file.bytes), true});
            ++summary.templates;
        }
    if (crowd.trees)
        for (demotrees::File& file : demotrees::files()) {
            items.push_back({file.path, demo::StartupBundle, std::move(file.bytes), true});
            ++summary.templates;
        }
    if (crowd.stones)
        for (demostones::File& file : demostones::files()) {
            items.push_back({file.path, demo::StartupBundle, std::move(file.bytes), true});
            ++summary.templates;
        }
    if (crowd.cages)
        for (demobreakables::File& file : demobreakables::stoneFiles(demobreakables::RescueCageIndex)) {
            items.push_back({file.path, demo::StartupBundle, std::move(file.bytes), true});
            ++summary.templates;
        }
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
    // The attackers' tracks: theirs, and the bestiary's Murkel strikes with
    // the boxer's jab.
    if (crowd.attackers || crowd.bestiary) {
        static std::vector<std::pair<std::string, std::vector<u8>>> s_attackerTracks;
        s_attackerTracks = demohero::attackerTracks();
        for (auto& track : s_attackerTracks)
            items.push_back({track.first.c_str(), demo::StartupBundle, std::move(track.second), true});
    }
    // The rescue's cage, Brizzles, targets and medal (last too; only with
    // them).
    if (crowd.cage)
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
    items.push_back({demo::MainMenuMapPath, demo::StartupBundle, mainMenuMapBytes(), true});
    items.push_back({demo::IntroActorTemplatePath, demo::StartupBundle,
                     templateBytes(Pickable::UpdateType_CellEnabled, {introMovieTemplate()}), true});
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
    // The world map's scene and templates (last too).
    items.push_back({DemoWorldMapPath, demo::StartupBundle, worldMapSceneBytes(crowd.doors), true});
    items.push_back({DemoLoadingMapPath, demo::StartupBundle, loadingMapSceneBytes(), true});
    for (DemoWMFile& file : demoWorldMapTemplateFiles())
        items.push_back({file.path, demo::StartupBundle, std::move(file.bytes), true});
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
    // The bestiary's bundle (--bestiary): its scene, and a copy of every
    // file of the demo level's bundle but its scene, which the bestiary's
    // friezes and actors read while the demo level's bundle is not loaded.
    BundleWriter bestiary;
    const std::string bestiaryFile = std::string(demobestiary::BundleName) + "_WII.ipk";
    bool readerFileHit = false;
    for (Item& item : items) {
        if (!damageReaderFile(damage, item.path, item.bytes, readerFileHit))
            return false;
        const std::string cooked = item.cooked ? std::string(item.path) : cookedNameOf(server, item.path);
        const bool inLevel = std::string(item.bundle) == demo::LevelBundle;
        const bool inSecond = std::string(item.bundle) == DemoSecondLevelTag;
        const bool inBestiary = std::string(item.bundle) == demobestiary::BundleName;
        const bool copied = crowd.bestiary && inLevel && std::string(item.path) != demo::ScenePath;
        if (copied)
            bestiary.addFile(cooked, item.bytes, item.compress);
        (inBestiary ? bestiary
         : inSecond ? second
         : inLevel  ? level
                    : startup)
            .addFile(cooked, std::move(item.bytes), item.compress);
        if (copied)
            fat.addFile(cooked, {item.bundle, demobestiary::BundleName});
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
        (crowd.bestiary && !bestiary.writeFile((root / bestiaryFile).string()))) {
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
