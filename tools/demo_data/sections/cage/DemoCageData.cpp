/*
 * Produces the data of the rescue: a cage with two locks, the Brizzles it frees, the medal and the
 * score display. files() writes the skeleton, tracks and actor templates, addDependencies ties the
 * tracks to their skeletons, and placeActors puts the actors in the level and links the cage to
 * its targets. These parts meet only through names and paths, so a renamed track, lock or target
 * has to change everywhere it is spelled out. The score display's bytes come from a function of
 * their own and are not among files(), although dependencyPaths lists its template.
 */
#include "tools/demo_data/sections/cage/DemoCageData.h"

#include <utility>

#include "core/file/Path.h"
#include "core/math/MathConstants.h"
#include "engine/actors/Actor.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/animation/AnimTrack.h"
#include "engine/animation/AnimationDependenciesMap.h"
#include "engine/animation/SubAnim.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/scene/Scene.h"
#include "game/ai/Bor_SimpleAIComponent.h"
#include "game/collectibles/Bor_AIBrizzleBehavior.h"
#include "game/collectibles/Bor_AICageBehavior.h"
#include "game/collectibles/Bor_AIMedalBehavior.h"
#include "game/collectibles/Bor_CageAIComponent.h"
#include "game/collectibles/Bor_EyeAnimationComponent.h"
#include "game/demo/DemoCage.h"
#include "game/demo/DemoGlets.h"
#include "game/demo/DemoLevel.h"
#include "game/demo/DemoScoreDisplay.h"
#include "game/hazards/Bor_BrizzleTargetComponent.h"
#include "game/hud/Bor_BrizzleTeethComponent.h"
#include "game/manager/Bor_GameManagerConfig_Template.h"
#include "gameplay/ai/AIWalkInDirAction.h"
#include "gameplay/anim/RenderSimpleAnimComponent.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"
#include "gameplay/platforms/PolylineComponent.h"
#include "tools/demo_data/DemoRecordBytes.h"
#include "tools/demo_data/DemoWalkerAnimation.h"
#include "tools/writers/AnimationWriter.h"

namespace ZOK {
namespace democage {

namespace {

// addDependencies gives this path again in two pieces, the animation folder and "cage.skl"; the
// two must name the same file.
constexpr const char* CageSkeletonPath = "world/demo/anim/cage.skl";
// These names are bare because look() sets the folder they are found in. files() and
// addDependencies spell the same files with their full paths, so a rename touches all three
// places.
constexpr const char* CageStandFile = "cage_stand.anm";
constexpr const char* CageSmashFile = "cage_smash.anm";
constexpr const char* CageBrokenFile = "cage_broken.anm";
constexpr const char* MedalIdleFile = "medal_idle.anm";
constexpr const char* MedalOpenFile = "medal_open.anm";
constexpr const char* MedalNextFile = "medal_next.anm";
constexpr const char* MedalCloseFile = "medal_close.anm";
// The lock names are used twice, for the skeleton's polylines and for the tracks' polyline frames;
// sharing the constants keeps the two equal.
constexpr const char* LockLeft = "L_Col_Lock_L";
constexpr const char* LockRight = "L_Col_Lock_R";
// The cage's bones before its scale of 4: a post and two bars, the locks
// on the bars' outer halves (1.2 units each side in the world).
constexpr f32 PostLength = 0.3f;
constexpr f32 BarLength = 0.3f;
// A count of frames, not the last frame: 60 means frames 0 to 59.
constexpr u32 StandFrames = 60;
constexpr u32 SmashFrames = 40;
// Has to lie within the smash track, whose frames run from 0 to 39, for the marker to be reached.
constexpr f32 SmashOpensFrame = 12.f;
// The first end-of-hit marker of each lock (the cage's data names them by
// value): a hit lock is free again within a second.
constexpr u32 LeftEndOfHit = 0x0ABFF32Du;
constexpr u32 RightEndOfHit = 0xB4609AD0u;

// Keys as the walker's tracks write them (angle in 1/32768 of 3.14159,
// scale in 1/16384).
AnimTrackBonePAS key(u16 frame, f32 radians) {
    AnimTrackBonePAS k;
    k.m_frame = frame;
    // The cast truncates toward zero, so opposite angles stay exact mirrors: 1.4 becomes 14602 and
    // -1.4 becomes -14602. Angles must stay below 3.14159, where the value would no longer fit an
    // i16.
    k.m_angle = i16(radians / 3.14159f * 32768.f);
    k.m_scaleX = 16384;
    k.m_scaleY = 16384;
    return k;
}

// Makes a new event on each call; track() hands it straight to the builder and keeps no pointer to
// it.
AnimGameplayEvent* marker(StringID name) {
    AnimGameplayEvent* e = new AnimGameplayEvent();
    e->m_name = name;
    return e;
}

// A track over a skeleton and the walker's bank: the four bones' keys.
std::vector<u8> track(const char* skeleton, u32 frames, bool polylines,
                      std::initializer_list<std::initializer_list<AnimTrackBonePAS>> bones,
                      std::initializer_list<std::pair<f32, StringID>> markers) {
    tools::TrackBuilder b;
    // The angle range is the divisor key() uses; if they differed, every pose would come out at
    // another angle.
    b.ranges(3.14159f, 2.f, 2.f);
    // Keys are matched to bones by position, so the lists must come in the skeleton's order: root,
    // body, left, right.
    for (const auto& keys : bones)
        b.bone(keys);
    b.skeleton(skeleton);
    b.bank("walker", demo::WalkerTexturePath);
    b.patchFrame(0.f, {{StringID("walker"), StringID("walker")}});
    // Only tracks that ask for it name the locks. The cage's stand and smash tracks do; its broken
    // track doesn't, nor do the medal's.
    if (polylines)
        b.polylineFrame(0.f, {LockLeft, LockRight});
    // The argument is a count, so 60 frames give a last frame of 59.
    b.track().m_lastFrame = f32(frames - 1);
    b.track().m_flags = 2;
    b.track().m_boxMin = Vec2d(-0.8f, -0.6f);
    b.track().m_boxMax = Vec2d(0.8f, 1.f);
    for (const auto& [frame, name] : markers)
        b.event(frame, marker(name));
    return b.write();
}

std::vector<u8> cageSkeletonBytes() {
    tools::SkeletonBuilder b;
    // The order of these calls fixes the bones' indices, and the cage's tracks list their keys in
    // the same order. A bone added in the middle would shift the keys of those after it.
    const i32 root = b.bone("root");
    const i32 post = b.bone("body", root);
    const i32 barL = b.bone("leg_l", root);
    const i32 barR = b.bone("leg_r", root);
    b.rest(root).m_length = 0.001f;
    // At rest the post points up and the bars point left and right, so a track angle of 0 shows
    // the cage upright with level bars.
    b.rest(post).m_angleLocal = MTH_PIBY2;
    b.rest(post).m_length = PostLength;
    b.rest(barL).m_angleLocal = MTH_PI;
    b.rest(barL).m_length = BarLength;
    b.rest(barR).m_angleLocal = 0.f;
    b.rest(barR).m_length = BarLength;
    const u32 left = b.polyline(LockLeft);
    // The points hang on the bar, so a lock turns with it when a track swings it. Their x is a
    // share of the bar's length: 0.5 to 1 of 0.3 is 0.15 to 0.3, or 0.6 to 1.2 after the scale of
    // 4.
    b.point(left, barL, Vec2d(0.5f, -0.1f));
    b.point(left, barL, Vec2d(1.f, 0.1f));
    const u32 right = b.polyline(LockRight);
    b.point(right, barR, Vec2d(0.5f, -0.1f));
    b.point(right, barR, Vec2d(1.f, 0.1f));
    return b.write();
}

// The file is a bare name within the folder look() sets. A loop of 0 lets the animation end, which
// is what the states that wait for an end need.
SubAnim_Template sub(StringID name, const char* file, int loop) {
    SubAnim_Template s;
    s.m_name = name;
    s.m_trackPath = Path(file);
    s.m_loop = loop;
    return s;
}

// The name in first should be one of the names in subs, since the default animation is looked up
// among them.
AnimLightComponent_Template* look(std::initializer_list<SubAnim_Template> subs, StringID first) {
    AnimLightComponent_Template* t = AnimLightComponent_Template::CreateNewObjectStatic();
    t->m_animPath = Path(demowalker::AnimFolder);
    for (const SubAnim_Template& s : subs)
        t->m_subAnimSet.m_subAnims.push_back(s);
    t->m_defaultAnim = first;
    t->m_backZOffset = demowalker::DrawAhead;
    t->m_frontZOffset = demowalker::DrawAhead;
    return t;
}

std::vector<u8> cageBytes() {
    Bor_AICageBehavior_Template* behavior = Bor_AICageBehavior_Template::CreateNewObjectStatic();
    behavior->setName(StringID("cage"));
    // The same constant sizes the list of targets in placeActors, so there is one landing place
    // for each Brizzle.
    behavior->m_brizzleCount = demo::CageBrizzles;
    // Two templates of the same creature: this one for those that leave the cage, the next for
    // those shown standing once the cage is saved as broken.
    behavior->m_brizzlePath = Path(demo::BrizzleTemplatePath);
    behavior->m_standingBrizzlePath = Path(demo::StandingBrizzleTemplatePath);
    Bor_CageAIComponent_Template* mind = Bor_CageAIComponent_Template::CreateNewObjectStatic();
    mind->m_behavior = behavior;
    // The locks take punches through their phantoms; nothing stands on them.
    PolylineComponent_Template* polylines = PolylineComponent_Template::CreateNewObjectStatic();
    PolylineParameters locks;
    locks.m_hasCollision = 0;
    locks.m_hasPhantom = 1;
    polylines->m_polylineParams.push_back(locks);
    // Stand and broken loop because the cage can stay in either for any time; the smash plays once
    // and leads from one to the other.
    return demorecords::templateBytes(
        {look({sub(StringID("Stand"), CageStandFile, 1), sub(StringID("Cage_Smash"), CageSmashFile, 0),
               sub(StringID("Cage_broken"), CageBrokenFile, 1)},
              StringID("Stand")),
         RenderSimpleAnimComponent_Template::CreateNewObjectStatic(), polylines,
         LinkComponent_Template::CreateNewObjectStatic(), mind,
         // Its eyes follow the closest player (the look has no eye inputs:
         // the frame line shows their values).
         Bor_EyeAnimationComponent_Template::CreateNewObjectStatic()});
}

// The Brizzle's look: the walker's walk for its hidden, launch, flight and
// stand animations, its squash (which ends) for the farewells and the
// take-off.
AnimLightComponent_Template* brizzleLook() {
    // The animations are named by id value, and all eight ids share one looping track.
    const u32 walking[] = {0x10D9CFDAu, 0xFA3DA238u, 0x4B3BBB9Bu, 0x2719EF73u,
                           0x6E94D2B8u, 0x45308A2Bu, 0xDC5CE7A0u, 0x22B343E2u};
    // These three use a track that doesn't loop, since a looping one would never reach an end.
    const u32 ending[] = {0xF9706A33u, 0x80109280u, 0xEAF93E39u};
    // The walk is added under its own name as well: it is the default animation, and the one
    // brizzleBytes gives to the walk action.
    AnimLightComponent_Template* t =
        look({sub(StringID(demowalker::WalkName), demowalker::TrackFile, 1)}, StringID(demowalker::WalkName));
    for (u32 name : walking)
        t->m_subAnimSet.m_subAnims.push_back(sub(StringID(name), demowalker::TrackFile, 1));
    for (u32 name : ending)
        t->m_subAnimSet.m_subAnims.push_back(sub(StringID(name), demowalker::SquashTrackFile, 0));
    return t;
}

// Both Brizzle templates come from here and differ only in resident: 0 for the freed one, 1 for
// the standing one.
std::vector<u8> brizzleBytes(i32 resident) {
    // The writer is used directly, not through templateBytes, because the update type has to be
    // set on the template itself.
    tools::ActorTemplateWriter tpl;
    tpl.setUpdateTypeValue(Pickable::UpdateType_CellEnabled);
    StickToPolylinePhysComponent_Template* mover = StickToPolylinePhysComponent_Template::CreateNewObjectStatic();
    mover->m_radius = 0.25f;
    tpl.add(mover);
    tpl.add(brizzleLook());
    Bor_AIBrizzleBehavior_Template* behavior = Bor_AIBrizzleBehavior_Template::CreateNewObjectStatic();
    behavior->setName(StringID("brizzle"));
    behavior->m_resident = resident;
    AIWalkInDirAction_Template* walk = AIWalkInDirAction_Template::CreateNewObjectStatic();
    // Must be a name that brizzleLook() lists, or the action would ask for an animation the look
    // lacks.
    walk->m_animName = StringID(demowalker::WalkName);
    behavior->m_walkAction = walk;
    Bor_SimpleAIComponent_Template* mind = Bor_SimpleAIComponent_Template::CreateNewObjectStatic();
    mind->m_health = 1;
    mind->m_defaultBehavior = behavior;
    tpl.add(mind);
    return demorecords::writeRecord(tpl);
}

std::vector<u8> targetBytes() {
    return demorecords::templateBytes({Bor_BrizzleTargetComponent_Template::CreateNewObjectStatic()});
}

std::vector<u8> medalBytes() {
    Bor_SimpleAIComponent_Template* mind = Bor_SimpleAIComponent_Template::CreateNewObjectStatic();
    mind->m_health = 1;
    mind->m_defaultBehavior = Bor_AIMedalBehavior_Template::CreateNewObjectStatic();
    mind->m_defaultBehavior->setName(StringID("medal"));
    // The animation names are taken from the behavior itself, so what it asks for and what the
    // look holds can't drift apart. Only idle loops; opening, next and closing each play through
    // once.
    return demorecords::templateBytes({look({sub(Bor_AIMedalBehavior::idleAnim(), MedalIdleFile, 1),
                                             sub(Bor_AIMedalBehavior::openingAnim(), MedalOpenFile, 0),
                                             sub(Bor_AIMedalBehavior::nextAnim(), MedalNextFile, 0),
                                             sub(Bor_AIMedalBehavior::closingAnim(), MedalCloseFile, 0)},
                                            Bor_AIMedalBehavior::idleAnim()),
                                       mind});
}

// Takes a position with depth, which the cage and the medal need. The actor is complete, with its
// path, name, position and components, before the level gets it. The components are passed on as
// pointers, so each actor needs its own.
Actor* place(Scene& level, const char* name, const char* path, Vec3d pos,
             std::initializer_list<ActorComponent*> components) {
    Actor* actor = Actor::CreateNewObjectStatic();
    actor->setTemplatePath(Path(path));
    actor->setUserFriendly(String8(name));
    actor->setLocalInitialPos(pos);
    for (ActorComponent* c : components)
        actor->addComponent(c);
    level.registerPickable(actor);
    return actor;
}

} // namespace

// The Brizzle and teeth counters at the top right: two square icons of the
// lamp's texture, each with its number on its right, pulsing as they count.
std::vector<u8> scoreDisplayBytes() {
    Bor_BrizzleTeethComponent_Template* t = Bor_BrizzleTeethComponent_Template::CreateNewObjectStatic();
    t->m_rightMargin = 0.09f;
    t->m_topMargin = 0.03f;
    t->m_boxWidth = 0.08f;
    // The 4/3 makes the icon square on a 4:3 screen, as the sizes are shares of its width and
    // height: at 640 by 480, 0.08 of the width and 0.1067 of the height are both 51.2 pixels.
    t->m_boxHeight = 0.08f * 4.f / 3.f;
    t->m_boxGap = 0.1f;
    t->m_font = Path(demo::TitleFontPath);
    t->m_atlas = Path(demo::LampTexturePath);
    // The text offsets follow from the boxes: 0.26 is a box, the gap and a box (0.08 + 0.1 +
    // 0.08), and the teeth's 0.08 is one box. A change of width or gap has to be carried over to
    // both.
    t->m_brizzleTextOffset = Vec2d(0.26f, 0.04f);
    t->m_brizzleTextHeight = 0.05f;
    t->m_teethTextOffset = Vec2d(0.08f, 0.04f);
    t->m_teethTextHeight = 0.05f;
    t->m_textColor = Color(1.f, 0.95f, 0.5f, 1.f);
    t->m_pulseDuration = 0.4f;
    t->m_pulseAmplitude = 0.5f;
    t->m_fadeSpeed = 2.f;
    // The flight's middle point at the road's depth (the camera's distance).
    t->m_middleDepth = demo::CameraDepth;
    // WAITS: the camera's projection for the flights: while the game
    // updates, the renderer still holds the last 2D pass's pixel projection,
    // which the display's world-to-screen points and icon sizes read (an
    // icon starts at the world point's coordinates taken as pixels, and
    // comes out about 60 times its size: this end size gives a 30-pixel one).
    t->m_iconEndSize = 0.0025f;
    return demorecords::templateBytes({t});
}

std::vector<File> files() {
    // Last frames, one less than the counts, so that the final keys fall on the tracks' last
    // frames, 59 and 39.
    const u16 stand = u16(StandFrames - 1);
    const u16 smash = u16(SmashFrames - 1);
    // The bars sway a little while the cage stands, swing down as it opens
    // and hang down once broken.
    std::vector<File> out;
    out.push_back({CageSkeletonPath, cageSkeletonBytes()});
    // Written here because the Brizzle's ending animations play this track.
    out.push_back({demowalker::SquashTrackPath, demowalker::squashTrackBytes()});
    // The bars start and end at angle 0 with the sway's peak at frame 30, so the loop closes
    // without a jump, and opposite signs keep them mirrored. Both locks' end-of-hit markers sit on
    // that same frame, so each pass of the loop frees either lock.
    out.push_back(
        {"world/demo/anim/cage_stand.anm", track(CageSkeletonPath, StandFrames, true,
                                                 {{key(0, 0.f)},
                                                  {key(0, 0.f)},
                                                  {key(0, 0.f), key(30, 0.05f), key(stand, 0.f)},
                                                  {key(0, 0.f), key(30, -0.05f), key(stand, 0.f)}},
                                                 {{30.f, StringID(LeftEndOfHit)}, {30.f, StringID(RightEndOfHit)}})});
    // The pose runs from the standing one to a tilted post (0.6) and lowered bars (1.4 and -1.4).
    // These end angles must equal those of the broken track below, or the cage would jump when it
    // changes over.
    out.push_back({"world/demo/anim/cage_smash.anm", track(CageSkeletonPath, SmashFrames, true,
                                                           {{key(0, 0.f)},
                                                            {key(0, 0.f), key(smash, 0.6f)},
                                                            {key(0, 0.f), key(smash, 1.4f)},
                                                            {key(0, 0.f), key(smash, -1.4f)}},
                                                           {{SmashOpensFrame, StringID("MRK_Smash_opens")}})});
    // A single key at frame 0 holds the pose for the whole track. It passes false for the
    // polylines, so a broken cage's track has no locks.
    out.push_back(
        {"world/demo/anim/cage_broken.anm",
         track(CageSkeletonPath, 30, false, {{key(0, 0.f)}, {key(0, 0.6f)}, {key(0, 1.4f)}, {key(0, -1.4f)}}, {})});
    // The medal: the walker's look; its opening and next tracks bring one
    // Brizzle in (the appearing marker, then the arrival's end), its
    // closing track ends it.
    const std::initializer_list<std::initializer_list<AnimTrackBonePAS>> still = {
        {key(0, 0.f)}, {key(0, 0.f)}, {key(0, 0.4f)}, {key(0, -0.4f)}};
    out.push_back({"world/demo/anim/medal_idle.anm", track(demowalker::SkeletonPath, 30, false, still, {})});
    // The same track is written under two names because the opening and next animations point to
    // separate files. Frame 10 comes before 30, and both are within the 40 frames, so a Brizzle
    // appears before its arrival ends.
    for (const char* file : {"world/demo/anim/medal_open.anm", "world/demo/anim/medal_next.anm"})
        out.push_back({file, track(demowalker::SkeletonPath, 40, false, still,
                                   {{10.f, Bor_AIMedalBehavior::appearsMarker()},
                                    {30.f, Bor_AIMedalBehavior::arrivalEndMarker()}})});
    // Frame 20 is inside the track's 30 frames; beyond frame 29 the end marker would not be
    // reached.
    out.push_back({"world/demo/anim/medal_close.anm",
                   track(demowalker::SkeletonPath, 30, false, still, {{20.f, Bor_AIMedalBehavior::endMarker()}})});
    out.push_back({demo::CageTemplatePath, cageBytes()});
    out.push_back({demo::BrizzleTemplatePath, brizzleBytes(0)});
    out.push_back({demo::StandingBrizzleTemplatePath, brizzleBytes(1)});
    out.push_back({demo::BrizzleTargetTemplatePath, targetBytes()});
    out.push_back({demo::MedalTemplatePath, medalBytes()});
    return out;
}

// Registers each track under the id of its full path. The box corners passed here repeat those
// track() writes into every track and should change with them.
void addDependencies(AnimationDependenciesMap& map) {
    AnimationDependencies walker =
        demowalker::lookDependencies(map, "walker.skl", Vec2d(-0.8f, -0.6f), Vec2d(0.8f, 1.f));
    for (const char* track :
         {demowalker::SquashTrackPath, "world/demo/anim/medal_idle.anm", "world/demo/anim/medal_open.anm",
          "world/demo/anim/medal_next.anm", "world/demo/anim/medal_close.anm"})
        map.m_entries[StringID(track)] = walker;
    // The cage's tracks use the walker's texture bank and box, so its entry is a copy in which
    // only the skeleton differs.
    AnimationDependencies cage = walker;
    cage.m_skeleton = IdPathFilename{StringID(demowalker::AnimFolder), String("cage.skl")};
    for (const char* track :
         {"world/demo/anim/cage_stand.anm", "world/demo/anim/cage_smash.anm", "world/demo/anim/cage_broken.anm"})
        map.m_entries[StringID(track)] = cage;
}

std::vector<const char*> dependencyPaths() {
    return {demo::CageTemplatePath,          demo::BrizzleTemplatePath, demo::StandingBrizzleTemplatePath,
            demo::BrizzleTargetTemplatePath, demo::MedalTemplatePath,   demo::ScoreDisplayTemplatePath};
}

// The index tells which cage this is: it is matched with the saved progress and with the medal
// slots, whose cages run from 0 to 5.
void placeActors(Scene& level, i32 cageIndex) {
    LinkComponent* links = LinkComponent::CreateNewObjectStatic();
    // Three names are written out for an array sized by the constant. A larger constant would
    // leave null names at the end, so a name has to be added along with it.
    const char* targetNames[demo::CageBrizzles] = {"brizzle_target_01", "brizzle_target_02", "brizzle_target_03"};
    for (u32 i = 0; i < demo::CageBrizzles; ++i) {
        place(level, targetNames[i], demo::BrizzleTargetTemplatePath, Vec3d(demo::BrizzleTargetX[i], demo::CageY, 0.f),
              {});
        // Children are added in the order of the names, so the targets come first and the rescue
        // place last.
        links->getChildren().push_back(ChildEntry(ObjectPath(targetNames[i])));
    }
    // The rescue place, where a cage broken in the saved progress shows its
    // Brizzles standing: just past the cage.
    place(level, demo::RescuePlaceName, demo::BrizzleTargetTemplatePath, Vec3d(demo::CageX + 1.5f, demo::CageY, 0.f),
          {});
    links->getChildren().push_back(ChildEntry(ObjectPath(demo::RescuePlaceName)));
    // The tag sets the rescue place apart from the three flight targets in the same list. It goes
    // to the last child, so it has to follow the push of the rescue place directly.
    links->getChildren().back().addTag(StringID(0x75CDABB8u), String8("true"));
    Bor_CageAIComponent* mind = Bor_CageAIComponent::CreateNewObjectStatic();
    mind->setCageIndex(cageIndex);
    place(level, demo::CageName, demo::CageTemplatePath, Vec3d(demo::CageX, demo::CageY, demo::GletZ),
          {AnimLightComponent::CreateNewObjectStatic(), RenderSimpleAnimComponent::CreateNewObjectStatic(),
           PolylineComponent::CreateNewObjectStatic(), links, mind});
    // The medal starts 3 units above the cage, at the same depth.
    place(level, demo::MedalName, demo::MedalTemplatePath, Vec3d(demo::CageX, demo::CageY + 3.f, demo::GletZ),
          {AnimLightComponent::CreateNewObjectStatic()});
    // A 2D actor: drawn while its place, in screen pixels, is on the screen.
    place(level, demo::ScoreDisplayName, demo::ScoreDisplayTemplatePath,
          Vec3d(demo::ScoreDisplayScreenX, demo::ScoreDisplayScreenY, 0.f), {});
}

// Replaces the mission's slots with one for each of cages 0 to 5, so calling it twice gives the
// same six. Slots added earlier are lost: the boss slot, which is appended, has to come after this
// call if a mission is to have both.
void addMedalSlots(MissionConfig& mission) {
    mission.m_medalSlots.clear();
    for (i32 cage = 0; cage < 6; ++cage) {
        MedalSlotConfig slot;
        slot.m_kind = MedalSlotConfig::Kind_Cage;
        slot.m_value1 = cage;
        mission.m_medalSlots.push_back(slot);
    }
}

} // namespace democage
} // namespace ZOK
