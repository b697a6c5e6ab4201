/*
 * Builds the data of a trajectory demo: cooked files held in memory, and the actors that use them
 * in a scene. A worm follows a chain of linked nodes once its detector is triggered, a vine hangs
 * between two posts, a leaf circles above it, and a cloud has a two-node path of its own. files()
 * and placeActors() go together, as do cloudFiles() and placeCloud(): the first returns templates
 * and assets by path, the second places actors naming those template paths. addDependencies()
 * describes the worm's track to the animation map. Nothing here checks that the halves agree; they
 * meet only through shared names and paths.
 */
#include "tools/demo_data/DemoTrajectory.h"

#include <cstdio>
#include <initializer_list>

#include "core/archive/ArchiveMemory.h"
#include "core/file/Path.h"
#include "core/id/ObjectPath.h"
#include "core/math/MathConstants.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "engine/actors/Actor.h"
#include "engine/animation/AnimTrack.h"
#include "engine/animation/AnimationDependenciesMap.h"
#include "engine/animation/SubAnim.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/display/TextureGraphicComponent.h"
#include "engine/events/ActorEvents.h"
#include "engine/physics/PhysShapes.h"
#include "engine/scene/Scene.h"
#include "game/demo/DemoLevel.h"
#include "game/demo/DemoTrajectory.h"
#include "game/doors/Bor_ScreenSideTrajectoryFollowerComponent.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/sequence/BezierCurveComponent.h"
#include "gameplay/sequence/CurveComponent.h"
#include "gameplay/sequence/CurveFollowerComponent.h"
#include "gameplay/sequence/DeformOnTrajectoryComponent.h"
#include "gameplay/sequence/RenderBezierPatchCurveComponent.h"
#include "gameplay/sequence/TrajectoryFollowerComponent.h"
#include "gameplay/sequence/TrajectoryNodeComponent.h"
#include "gameplay/sequence/TrajectorySegment.h"
#include "gameplay/triggers/PlayerDetectorComponent.h"
#include "gameplay/triggers/TriggerComponent.h"
#include "tools/demo_data/DemoRecordBytes.h"
#include "tools/demo_data/DemoTriggers.h"
#include "tools/demo_data/DemoWalkerAnimation.h"
#include "tools/writers/ActorTemplateWriter.h"
#include "tools/writers/AnimationWriter.h"
#include "tools/writers/TextureWriter.h"

namespace ZOK {
namespace demotraj {

namespace {

constexpr const char* SkeletonPath = "world/demo/anim/worm.skl";
// The file name alone, for the dependency map, which keeps folder and name apart. It has to stay
// the last part of SkeletonPath, just as TrackFile is the last part of TrackPath.
constexpr const char* SkeletonFile = "worm.skl";
constexpr const char* BankName = "worm";
constexpr const char* TrackPath = "world/demo/anim/worm_crawl.anm";
constexpr const char* TrackFile = "worm_crawl.anm";
constexpr const char* CrawlAnim = "crawl";
// Both bone lengths go into the skeleton and into the patch bank, so the drawn patches keep the
// size of the bones they hang on.
constexpr f32 HeadLength = 0.5f;
constexpr f32 TailLength = 0.4f;
// One list serves the skeleton's bones, the bank's patches and the deform template's bone names. A
// name changed in only one of them would no longer find its bone in the others.
constexpr const char* TailNames[TailBones] = {"tail_1", "tail_2", "tail_3", "tail_4"};

using demorecords::templateBytes;
using demorecords::writeRecord;

// The links between nodes are made from these names, so the placing and the linking both call
// this. The buffer has room for five digits after the prefix; snprintf would cut a longer number
// short.
std::string nodeName(u32 i) {
    char name[16];
    std::snprintf(name, sizeof(name), "traj_node_%u", i);
    return name;
}

// Creates an actor with its template, name and start position, hands it the given components in
// list order, and registers it with the scene last, when it is complete. The name matters: other
// actors' links refer to it. Components are passed as bare pointers, so make new ones for each
// actor instead of sharing them.
Actor* place(Scene& scene, const char* name, const char* templatePath, Vec3d pos,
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

// --- the worm's animation ----------------------------------------------------------------

// A head pointing forward from the root and a tail of four bones hanging
// back from it, each a patch of the worm texture, thinner towards the tip.
std::vector<u8> skeletonBytes() {
    tools::SkeletonBuilder b;
    const i32 root = b.bone("root");
    const i32 head = b.bone("head", root);
    b.rest(root).m_length = 0.001f;
    b.rest(root).m_posLocal = Vec2d(0.f, 1.f); // drawn at the actor's position
    b.rest(head).m_length = HeadLength;
    // Each tail bone becomes the parent of the next, so the chain is root, tail_1, tail_2 and so
    // on; the head is on the root beside it.
    i32 parent = root;
    for (u32 i = 0; i < TailBones; ++i) {
        const i32 tail = b.bone(TailNames[i], parent);
        // Only the first tail bone turns by half a circle. The angles are local, so the others
        // inherit that direction with 0 and the tail lies straight behind the root at rest.
        b.rest(tail).m_angleLocal = i == 0 ? MTH_PI : 0.f;
        b.rest(tail).m_length = TailLength;
        parent = tail;
    }
    return b.write();
}

std::vector<u8> bankBytes() {
    tools::PatchBankBuilder b;
    const u32 tpl = b.addTemplate(BankName);
    // Adds one bone and its four-cornered patch. Bit 1 of i picks the start or end of the bone (0
    // or 1 whatever the length), bit 0 the side. The last parameter shifts the first texture
    // coordinate: with 0.5 the head runs from 0.5 to 1, the texture's right half; with 0 a tail
    // bone runs from 0 to 0.5, the left half.
    auto patch = [&](const char* name, f32 length, f32 halfWidth, f32 v) {
        const i32 bone = b.bone(tpl, name);
        b.rest(tpl, bone).m_length = length;
        u32 p[4];
        for (u32 i = 0; i < 4; ++i)
            p[i] = b.point(tpl, bone, Vec2d(f32(i >> 1), (i & 1) ? -halfWidth : halfWidth), Vec2d(1.f, 0.f),
                           Vec2d(f32(i & 1) * 0.5f + v, f32(i >> 1)), Vec2d(1.f, 0.f));
        b.patch(tpl, {p[0], p[1], p[2], p[3]});
    };
    patch("head", HeadLength, 0.3f, 0.5f);
    // The half width shrinks by 0.04 per bone: 0.25, 0.21, 0.17, 0.13.
    for (u32 i = 0; i < TailBones; ++i)
        patch(TailNames[i], TailLength, 0.25f - 0.04f * f32(i), 0.f);
    return b.write();
}

// The track has the same single key for every bone, so it holds the worm in one pose. The tail's
// bending comes from the deform component, not from here.
std::vector<u8> trackBytes() {
    tools::TrackBuilder b;
    b.ranges(3.14159f, 2.f, 2.f);
    AnimTrackBonePAS still;
    still.m_scaleX = still.m_scaleY = 16384;
    // One key list for the root, one for the head and one for each tail bone; the count has to
    // follow the bones skeletonBytes() makes.
    for (u32 i = 0; i < 2 + TailBones; ++i)
        b.bone({still});
    b.skeleton(SkeletonPath);
    b.bank(BankName, WormTexturePath);
    // The bank's name in this track and the name of the template inside the bank are both
    // BankName, hence the pair of equal ids.
    b.patchFrame(0.f, {{StringID(BankName), StringID(BankName)}});
    b.track().m_flags = 2; // authored facing right
    b.track().m_lastFrame = 9.f;
    // addDependencies() repeats this box by hand; change both together.
    b.track().m_boxMin = Vec2d(-2.f, -2.f);
    b.track().m_boxMax = Vec2d(2.f, 2.f);
    return b.write();
}

// 4 x 4 texels: the tail's green rings on the left half, the head's yellow
// with an eye on the right.
std::vector<u8> textureBytes() {
    tools::TextureLevel level;
    level.width = level.height = 4;
    level.rgba.resize(16);
    for (u32 y = 0; y < 4; ++y)
        for (u32 x = 0; x < 4; ++x)
            level.rgba[y * 4 + x] =
                x < 2 ? (y % 2 ? 0x2E8B3AFFu : 0x7CD05AFFu) : ((x == 3 && y == 1) ? 0x101010FFu : 0xF0D040FFu);
    return tools::writeCookedTexture(tools::CookedTextureKind::Rgba32, {level});
}

AnimLightComponent_Template* wormAnim() {
    AnimLightComponent_Template* t = AnimLightComponent_Template::CreateNewObjectStatic();
    t->m_animPath = Path(demowalker::AnimFolder);
    SubAnim_Template crawl;
    crawl.m_name = StringID(CrawlAnim);
    // Only the file name, because m_animPath above already gives the folder.
    crawl.m_trackPath = Path(TrackFile);
    crawl.m_loop = 1;
    t->m_subAnimSet.m_subAnims.push_back(crawl);
    t->m_defaultAnim = StringID(CrawlAnim);
    // The tail is bent after the pose is evaluated, in the same update.
    t->m_forceSynchronous = 1;
    t->m_backZOffset = t->m_frontZOffset = 0.02f;
    return t;
}

TrajectoryFollowerComponent_Template* wormFollower() {
    TrajectoryFollowerComponent_Template* t = TrajectoryFollowerComponent_Template::CreateNewObjectStatic();
    // The starting speed is also the lower end of the pursuer's speeds set below, so the two
    // should be changed together.
    t->m_speed = FarSpeed;
    t->m_smoothing = 0.1f;
    t->m_driveProgressInput = 0;
    t->m_applyAngle = 0;
    t->m_pursuerRange = PursuerRange;
    t->m_pursuerMinSpeed = FarSpeed;
    t->m_pursuerMaxSpeed = NearSpeed;
    return t;
}

// Lists the bones from the root's side to the tip, in the order of the skeleton's chain. The head
// is left out and is not bent.
DeformOnTrajectoryComponent_Template* wormDeform() {
    DeformOnTrajectoryComponent_Template* t = DeformOnTrajectoryComponent_Template::CreateNewObjectStatic();
    for (const char* name : TailNames)
        t->m_boneNames.push_back(StringID(name));
    return t;
}

// A link component with one untagged child, found by the actor's name. Each call makes a new
// component, ready to be given to one actor.
LinkComponent* linksTo(const char* child) {
    LinkComponent* link = LinkComponent::CreateNewObjectStatic();
    link->getChildren().push_back(ChildEntry(ObjectPath(child)));
    return link;
}

// Writes the link's type as a tag in hexadecimal text: 26 becomes "0x0000001A", ten characters and
// the terminator, which fit the buffer. Pass the entry already stored in the link's children,
// since a tag put on a copy would be lost.
void tagType(ChildEntry& entry, u32 type) {
    char text[16];
    std::snprintf(text, sizeof(text), "0x%08X", type);
    entry.addTag(StringID(trajectory::TagType), String8(text));
}

// The vine: a strip of the worm texture's green half along the actor's
// Bezier curve, the same width and alpha all along.
RenderBezierPatchCurveComponent_Template* vineLook() {
    RenderBezierPatchCurveComponent_Template* t = RenderBezierPatchCurveComponent_Template::CreateNewObjectStatic();
    BezierCurveRenderer_Template& r = t->m_renderer;
    r.m_startWidth = r.m_midWidth = r.m_endWidth = 0.25f;
    r.m_startAlpha = r.m_midAlpha = r.m_endAlpha = 1.f;
    r.m_uvTileLength = 1.f;
    r.m_texture = Path(WormTexturePath);
    return t;
}

// From post to post, sagging below the line between them.
BezierCurveComponent* vineCurve() {
    // The points are local to the actor, which placeActors() puts midway between the posts, so
    // plus and minus half land on VineRightX and VineLeftX. Each point is followed by its incoming
    // and outgoing handle, in the same space. The two inner handles hang 1.5 below the ends, so
    // the middle of the vine sags by three quarters of that, 1.125.
    BezierCurveComponent* c = BezierCurveComponent::CreateNewObjectStatic();
    const f32 half = 0.5f * (VineRightX - VineLeftX);
    c->getCurve().m_points.push_back(
        BezierCurve::Point(Vec3d(-half, 0.f, 0.f), Vec3d(-half - 1.f, 0.f, 0.f), Vec3d(-half + 1.5f, -1.5f, 0.f)));
    c->getCurve().m_points.push_back(
        BezierCurve::Point(Vec3d(half, 0.f, 0.f), Vec3d(half - 1.5f, -1.5f, 0.f), Vec3d(half + 1.f, 0.f, 0.f)));
    return c;
}

// The leaf: a small quad of the worm texture, round a loop of two
// segments above the vine.
TextureGraphicComponent_Template* leafLook() {
    // The vine's posts and the cloud wear this look too, so a change here shows on all of them.
    // Each call makes a template of its own.
    TextureGraphicComponent_Template* t = TextureGraphicComponent_Template::CreateNewObjectStatic();
    t->m_texture = Path(WormTexturePath);
    return t;
}

CurveFollowerComponent_Template* leafFollower() {
    CurveFollowerComponent_Template* t = CurveFollowerComponent_Template::CreateNewObjectStatic();
    t->m_speed = 2.f;
    t->m_loop = 1;
    return t;
}

CurveComponent* leafLoop() {
    CurveComponent* c = CurveComponent::CreateNewObjectStatic();
    // h is about 4/3 of r, which makes each half of the loop nearly a half circle: its middle
    // reaches 0.75 * 1.33, about 1, the same as the radius.
    const f32 r = 1.f, h = 1.33f;
    c->getNodes().push_back(CurveComponent::TrajectoryNode(Vec3d(-r, 0, 0), Vec3d(-r, -h, 0), Vec3d(-r, h, 0)));
    c->getNodes().push_back(CurveComponent::TrajectoryNode(Vec3d(r, 0, 0), Vec3d(r, h, 0), Vec3d(r, -h, 0)));
    // The first node again: it closes the loop, so that the follower starting over at the end does
    // not jump.
    c->getNodes().push_back(CurveComponent::TrajectoryNode(Vec3d(-r, 0, 0), Vec3d(-r, -h, 0), Vec3d(-r, h, 0)));
    return c;
}

} // namespace

std::vector<File> files() {
    std::vector<File> out;
    out.push_back({SkeletonPath, skeletonBytes(), true, false});
    // addDependencies() names this file by folder and file name; keep the two spellings the same.
    out.push_back({"world/demo/textures/worm.pbk", bankBytes(), true, false});
    out.push_back({TrackPath, trackBytes(), true, false});
    // The cooked texture has the two flags the other way round from every other file in this list.
    out.push_back({WormTexturePath, textureBytes(), false, true});
    out.push_back({NodeTemplatePath,
                   templateBytes({TrajectoryNodeComponent_Template::CreateNewObjectStatic(),
                                  LinkComponent_Template::CreateNewObjectStatic()}),
                   true, false});
    out.push_back(
        {WormTemplatePath,
         templateBytes({wormAnim(), LinkComponent_Template::CreateNewObjectStatic(), wormFollower(), wormDeform()}),
         true, false});
    out.push_back({WormDetectorTemplatePath,
                   templateBytes({demoPlayerBox(Vec2d(1.f, 1.5f)), demoChildTrigger(),
                                  LinkComponent_Template::CreateNewObjectStatic()}),
                   true, false});
    out.push_back({VineTemplatePath,
                   templateBytes({BezierCurveComponent_Template::CreateNewObjectStatic(), vineLook()}), true, false});
    out.push_back({VinePostTemplatePath, templateBytes({leafLook()}), true, false});
    out.push_back({LeafTemplatePath,
                   templateBytes({CurveComponent_Template::CreateNewObjectStatic(), leafFollower(), leafLook()}), true,
                   false});
    return out;
}

void addDependencies(AnimationDependenciesMap& map) {
    // The folder ids serve twice: as keys of the directory table and inside each file reference,
    // which can be resolved only if its folder is in the table.
    const StringID dir(demowalker::AnimFolder);
    const StringID textures("world/demo/textures/");
    map.m_directories[dir] = String(demowalker::AnimFolder);
    map.m_directories[textures] = String("world/demo/textures/");
    AnimationDependencies worm;
    worm.m_skeleton = IdPathFilename{dir, String(SkeletonFile)};
    worm.m_textures.push_back(IdPathFilename{textures, String("worm.tga")});
    worm.m_patchBanks.push_back(IdPathFilename{textures, String("worm.pbk")});
    worm.m_boxMin = Vec2d(-2.f, -2.f);
    worm.m_boxMax = Vec2d(2.f, 2.f);
    worm.m_status = 1;
    // The key is the track's full path, not the short name used in the worm's sub-animation.
    map.m_entries[StringID(TrackPath)] = worm;
}

void placeActors(Scene& level) {
    // The graph: a straight stretch, a curved corner at node 1, a climb, the
    // high jump and a hop down to the last node.
    const u32 kinds[NodeCount - 1] = {trajectory::LinkDefault, trajectory::LinkDefault, trajectory::LinkJumpHigh,
                                      trajectory::LinkHop};
    // Node i links to node i + 1, and kinds[i] is the type of that stretch, so kinds[2], the high
    // jump, leads from traj_node_2 to traj_node_3. The last node gets a link component without
    // children, which ends the path and keeps kinds from being read past its end.
    for (u32 i = 0; i < NodeCount; ++i) {
        LinkComponent* link = LinkComponent::CreateNewObjectStatic();
        if (i + 1 < NodeCount) {
            link->getChildren().push_back(ChildEntry(ObjectPath(nodeName(i + 1).c_str())));
            tagType(link->getChildren().back(), kinds[i]);
        }
        place(level, nodeName(i).c_str(), NodeTemplatePath, Vec3d(NodeX[i], NodeY[i], 0.f), {link});
    }
    // The worm starts exactly on node 0 and links to it, which is how it finds the graph. Its
    // follower and deform components appear only in the template.
    place(level, WormName, WormTemplatePath, Vec3d(NodeX[0], NodeY[0], 0.f),
          {AnimLightComponent::CreateNewObjectStatic(), linksTo(nodeName(0).c_str())});
    // The detector's child is the worm, so its trigger acts on the worm.
    place(level, "worm_detector", WormDetectorTemplatePath, Vec3d(WormDetectorX, 0.5f, 0.f), {linksTo(WormName)});
    // The vine between two posts behind the road, and
    // the leaf circling above it.
    for (u32 i = 0; i < 2; ++i)
        place(level, i ? "vine_post_1" : "vine_post_0", VinePostTemplatePath,
              Vec3d(i ? VineRightX : VineLeftX, -0.6f, VineZ), {});
    place(level, VineName, VineTemplatePath, Vec3d(0.5f * (VineLeftX + VineRightX), VineY, VineZ), {vineCurve()});
    // The loop's radius is 1, so the leaf's lowest point stays about one unit above the vine's
    // ends.
    place(level, LeafName, LeafTemplatePath, Vec3d(0.5f * (VineLeftX + VineRightX), VineY + 2.f, 0.f), {leafLoop()});
}

// The cloud borrows leafLook() and with it the worm texture, which files() supplies and this list
// does not; a disc with the cloud needs both.
std::vector<File> cloudFiles() {
    Bor_ScreenSideTrajectoryFollowerComponent_Template* follower =
        Bor_ScreenSideTrajectoryFollowerComponent_Template::CreateNewObjectStatic();
    follower->m_speed = CloudSpeed;
    follower->m_smoothing = 1.f;
    follower->m_driveProgressInput = 0;
    // The cloud has no detector to set it going, unlike the worm, so it starts by itself.
    follower->m_autoStart = 1;
    follower->m_applyAngle = 0;
    follower->m_screenSideOffset = CloudOffset;
    std::vector<File> out;
    out.push_back({CloudNodeTemplatePath,
                   templateBytes({TrajectoryNodeComponent_Template::CreateNewObjectStatic(),
                                  LinkComponent_Template::CreateNewObjectStatic()}),
                   true, false});
    out.push_back({CloudTemplatePath,
                   templateBytes({LinkComponent_Template::CreateNewObjectStatic(), follower, leafLook()}), true,
                   false});
    return out;
}

// A path of one straight stretch from CloudStartX to CloudEndX at a constant height. The second
// node has an empty link component and ends it. The node names differ from the worm's, so both
// graphs can be in the same level.
void placeCloud(Scene& level) {
    LinkComponent* first = LinkComponent::CreateNewObjectStatic();
    first->getChildren().push_back(ChildEntry(ObjectPath("cloud_node_1")));
    tagType(first->getChildren().back(), trajectory::LinkStraight);
    place(level, "cloud_node_0", CloudNodeTemplatePath, Vec3d(CloudStartX, CloudY, 0.f), {first});
    place(level, "cloud_node_1", CloudNodeTemplatePath, Vec3d(CloudEndX, CloudY, 0.f),
          {LinkComponent::CreateNewObjectStatic()});
    // Placed on the first node, so the cloud has no way to cover before its path begins.
    place(level, CloudName, CloudTemplatePath, Vec3d(CloudStartX, CloudY, 0.f), {linksTo("cloud_node_0")});
}

} // namespace demotraj
} // namespace ZOK
