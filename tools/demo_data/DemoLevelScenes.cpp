// The demo's levels' scenes: the first level (its sections' actors through the table of
// DemoDataWriter.cpp), the second level and the bestiary's level.
#include "tools/demo_data/DemoDataWriterInternal.h"
#include "tools/demo_data/sections/bosses/DemoBosses.h"
#include "tools/demo_data/sections/results/DemoResults.h"
#include "tools/demo_data/sections/shooter/DemoShooterSection.h"
#include "tools/demo_data/sections/timeattack/DemoTimeAttack.h"

namespace ZOK {
namespace tools {
namespace demowriter {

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
    // The time attack: the chrono beside checkpoint_00, the flag further
    // right, the timer and the results on the screen; disabled until the
    // level has been completed once.
    demotimeattack::placeActors(level);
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
    // The sections' actors right of the start (--doors, --platforms, --chest, --rides, --breakables,
    // --fire, --geysers, --stacks, --switches, --launchers, --cages).
    writeSections(SectionPlace::FirstLevelActors, crowd, {&level, nullptr, &summary});
    // The level's end: flat ground from the wall-slide section's landing
    // (x 70) to x 85, and the exit at x 80.
    // With --ground it runs on past the ground creatures, to the exit moved
    // beyond them.
    // With --objects the string's gap is cut in it.
    // With --join it runs on to JoinLevelEndX, the exit moved near its end:
    // the three who walk on leave the fourth out of the camera's view (not
    // with --objects, whose ground has the string's gap).
    const bool joinEnd = crowd.join && !crowd.ground && !crowd.objects;
    if (crowd.ground) {
        demoground::placeLevelEnd(level);
        demogrunts::placeGround(level);
    } else if (crowd.objects)
        demostringwave::placeGround(level, demo::GroundFriezeConfigPath);
    else
        placeFrieze(level, "ground_level_end", Vec3d(0.f, -1.f, 0.f),
                    {Vec2d(70.f, 0.f), Vec2d(joinEnd ? JoinLevelEndX : 85.f, 0.f)});
    // With --doors it stands on the second page past the scale doors.
    // With --cage it stands just past the cage's rescue place (not with
    // --cagemap, whose second cage stands there).
    const Vec3d exitAt = crowd.doors                    ? Vec3d(demodoors::ExitX, demodoors::ExitY, 0.f)
                         : crowd.ground                 ? Vec3d(demo::GroundExitX, 0.f, 0.f)
                         : crowd.cage && !crowd.cagemap ? Vec3d(demo::CageExitX, 0.f, 0.f)
                         : joinEnd                      ? Vec3d(JoinLevelExitX, 0.f, 0.f)
                                                        : Vec3d(demo::LevelExitX, 0.f, 0.f);
    placeActor(level, demo::LevelExitName, demo::LevelExitTemplatePath, exitAt, {});
    // (The ending's exit starts the end of the game instead.)
    if (!crowd.ending) {
        placeActor(level, demo::LevelEndCheckpointName, demo::LevelEndCheckpointTemplatePath, exitAt,
                   {checkpointInstance(demo::LevelEndCheckpointIndex)});
        Bor_LastPlayerTriggerComponent* last = Bor_LastPlayerTriggerComponent::CreateNewObjectStatic();
        last->setDelay(demo::LastPlayerDelay);
        const f32 lastX = joinEnd ? JoinLevelExitX - (demo::LevelExitX - demo::LastPlayerX) : demo::LastPlayerX;
        placeActor(level, demo::LastPlayerName, demo::LastPlayerTemplatePath, Vec3d(lastX, demo::LastPlayerY, 0.f),
                   {last});
    }
    // The creature that takes the hero's hits, past the bounce pad.
    placeCreatureTarget(level);
    // The frog hopping beside the hero's road before the creature.
    placeFrog(level);
    // The bouncer at the level's end (--bouncer).
    writeSections(SectionPlace::FirstLevelAfterFrog, crowd, {&level, nullptr, &summary});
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
    // The friend waiting for its rescue past the hero's start, with its
    // waypoints and its order zone; the rides' road (--rides) has its
    // Drowzo and its shell where the friend stands and walks, and no friend;
    // the platforms' road (--platforms) has none either: following the hero
    // it would ride the spiky platform after him (a second occupant).
    if (!crowd.rides && !crowd.platforms)
        placeFriend(level);
    placeSleepStretch(level);
    placeCrowd(level, crowd);
    // Player 1's spots: the pedestal section's (--pedestal), the co-op hang
    // climb's (--hang).
    writeSections(SectionPlace::FirstLevelSpots, crowd, {&level, nullptr, &summary});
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
    writeSections(SectionPlace::FirstLevelBeforeDisplays, crowd, {&level, nullptr, &summary, &farLayer});
    // The super-punch gauge's box before the plank, then the repeller's at
    // the start (--repeller).
    demodisplays::placeActors(level);
    writeSections(SectionPlace::FirstLevelLast, crowd, {&level, nullptr, &summary});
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
    writeSections(SectionPlace::FirstLevelDependencies, crowd, {&level, nullptr, &summary});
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
    // The throws onto another layer's (--layers).
    writeSections(SectionPlace::FirstLevelDependenciesLate, crowd, {&level, nullptr, &summary});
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

std::vector<u8> secondLevelSceneBytes(bool stargate, bool join, bool credits, bool trees, bool stones) {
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
    // Past the dance, Fizbo at his box on the flat ground; past the
    // stargate's trigger the talking hat, where --stones puts its stones.
    demotalk::placeActors(level, !stones);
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

std::vector<u8> resultsSceneBytes() {
    Scene map;
    placeFrieze(map, "ground", Vec3d(0.f, -1.f, 0.f), {Vec2d(-12.f, 0.f), Vec2d(12.f, 0.f)});
    placeActor(map, "checkpoint_00", demo::CheckpointTemplatePath, Vec3d(0.f, demo::HeroStartY, 0.f),
               {checkpointInstance(0)});
    placeActor(map, "camera", demo::CameraTemplatePath, Vec3d(demo::CameraActorX, demo::CameraActorY, 0.f),
               {Bor_PlatformerCameraComponent::CreateNewObjectStatic()});
    demoresults::placeStage(map);
    map.flushPending(0);
    for (const char* t : {demo::CheckpointTemplatePath, demo::CameraTemplatePath})
        map.getDependencyPaths().push_back(Path(t));
    return writeRecord(map);
}

namespace {

// A level of its own that a new game opens in place of the demo level: its
// checkpoint at checkpointX, the camera and its limits, a drifter high over
// its start (its mover's updates the program's sign that the level's actors
// run), what place puts on it, and the exit with the level's end checkpoint
// at exitX. Its scene is a bundle of its own, named for its scene file,
// which also holds the demo level's frieze configurations and textures.
std::vector<u8> ownLevelSceneBytes(f32 checkpointX, void (*place)(Scene&), f32 exitX,
                                   const std::vector<const char*>& dependencies) {
    Scene level;
    placeActor(level, "checkpoint_00", demo::CheckpointTemplatePath, Vec3d(checkpointX, demo::HeroStartY, 0.f),
               {checkpointInstance(0)});
    placeActor(level, "camera", demo::CameraTemplatePath,
               Vec3d(checkpointX + demo::CameraActorX - demo::HeroStartX, demo::CameraActorY, 0.f),
               {Bor_PlatformerCameraComponent::CreateNewObjectStatic()});
    placeCameraLimits(level, 0.f);
    placeActor(level, "drifter_00", demo::DrifterTemplatePath, Vec3d(checkpointX, 7.f, demo::DrifterZ),
               {moverInstance(1), spriteInstance(10)});
    place(level);
    const Vec3d exitAt(exitX, 0.f, 0.f);
    placeActor(level, demo::LevelExitName, demo::LevelExitTemplatePath, exitAt, {});
    placeActor(level, demo::LevelEndCheckpointName, demo::LevelEndCheckpointTemplatePath, exitAt,
               {checkpointInstance(demo::LevelEndCheckpointIndex)});
    level.flushPending(0);
    for (const char* t : {demo::CheckpointTemplatePath, demo::CameraTemplatePath, demo::LevelExitTemplatePath,
                          demo::LevelEndCheckpointTemplatePath, demo::DrifterTemplatePath})
        level.getDependencyPaths().push_back(Path(t));
    for (const char* t : dependencies)
        level.getDependencyPaths().push_back(Path(t));
    level.getDependencyPaths().push_back(Path(heroDependencyFile().c_str()));
    return writeRecord(level);
}

} // namespace

// The bestiary (demo_data --bestiary), "demo_bestiary": the sections of
// DemoBestiary.h on their ground.
std::vector<u8> bestiarySceneBytes() {
    return ownLevelSceneBytes(demobestiary::CheckpointX, &demobestiary::placeSections, demobestiary::exitX(),
                              demobestiary::dependencyPaths());
}

// The abyss (demo_data --abyss), "demo_abyss": the rows of DemoAbyss.h on
// their floors.
std::vector<u8> abyssSceneBytes() {
    return ownLevelSceneBytes(demoabyss::CheckpointX, &demoabyss::placeRows, demoabyss::exitX(),
                              demoabyss::dependencyPaths());
}

// The shooter (demo_data --shooter), "demo_shooter": DemoShooterSection.h's
// stretch, its level exit past the shooter exit.
std::vector<u8> shooterSceneBytes() {
    return ownLevelSceneBytes(demoshootersection::CheckpointX, &demoshootersection::place,
                              demoshootersection::LevelExitX, demoshootersection::dependencyPaths());
}

// The boss level (demo_data --boss NAME), "demo_bosses": the medal and the
// arena of DemoBosses.h's selected boss, its level exit past the arena.
std::vector<u8> bossesSceneBytes() {
    return ownLevelSceneBytes(demobosses::CheckpointX, &demobosses::place, demobosses::exitX(),
                              demobosses::dependencyPaths());
}

} // namespace demowriter
} // namespace tools
} // namespace ZOK
