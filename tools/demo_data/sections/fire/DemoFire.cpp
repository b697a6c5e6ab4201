#include "tools/demo_data/sections/fire/DemoFire.h"

#include <cstring>

#include "core/file/Path.h"
#include "core/math/MathConstants.h"
#include "core/string/String8.h"
#include "engine/actors/ActorBind.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/animation/AnimTrack.h"
#include "engine/animation/AnimTreeNodePlayAnim.h"
#include "engine/animation/BlendTreeNodes.h"
#include "engine/animation/SubAnim.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/display/TextureGraphicComponent.h"
#include "engine/events/ActorEvents.h"
#include "engine/frieze/Frise.h"
#include "engine/scene/Scene.h"
#include "game/ai/Bor_AiPerformLightningAction.h"
#include "game/ai/Bor_FixedAIComponent.h"
#include "game/demo/DemoLevel.h"
#include "game/procedural/Bor_FirePatchAIComponent.h"
#include "game/procedural/Bor_LightningGeneratorAIComponent.h"
#include "game/procedural/Bor_LightningPatchAIComponent.h"
#include "game/procedural/Bor_MusicScoreAIComponent.h"
#include "game/procedural/Bor_MusicScoreSnapComponent.h"
#include "gameplay/ai/AISimplePlayAnimBehavior.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/sequence/BezierCurveComponent.h"
#include "gameplay/sequence/CurveComponent.h"
#include "gameplay/triggers/TriggerComponent.h"
#include "tools/demo_data/DemoPlacing.h"
#include "tools/demo_data/DemoRecordBytes.h"
#include "tools/demo_data/DemoTriggers.h"
#include "tools/demo_data/DemoWalkerAnimation.h"
#include "tools/writers/AnimationWriter.h"

namespace ZOK {
namespace demofire {

namespace {

using demoplace::actor;
using demorecords::templateBytes;

// A box that sends its linked children an EventGeneric of that id when a
// player enters it.
TriggerComponent_Template* genericTrigger(const char* id) {
    TriggerComponent_Template* t = TriggerComponent_Template::CreateNewObjectStatic();
    t->m_sendToSelf = 0;
    t->m_sendToChildren = 1;
    EventGeneric* enter = new EventGeneric();
    enter->m_id = StringID(id);
    t->setOnEnterEvent(enter);
    return t;
}

// The staff's arch in its own space: three points, the middle one raised.
f32 archY(f32 x) {
    const f32 u = x / StaffLength;
    return 4.f * StaffRise * u * (1.f - u);
}

// --- the lightning --------------------------------------------------------------------------

// A key of the walker's skeleton's tracks: angle in 1/32768 of the track's
// angle range (3.14159), position in 1/32768 of its position range (2),
// its y running down the screen.
AnimTrackBonePAS key(u16 frame, f32 radians, Vec2d pos = Vec2d(0.f, 0.f)) {
    AnimTrackBonePAS k;
    k.m_frame = frame;
    k.m_angle = i16(radians / 3.14159f * 32768.f);
    k.m_posX = i16(pos.x / 2.f * 32768.f);
    k.m_posY = i16(-pos.y / 2.f * 32768.f);
    k.m_scaleX = 16384;
    k.m_scaleY = 16384;
    return k;
}

// A track of the walker's skeleton: root, body, leg_l, leg_r.
std::vector<u8> walkerPose(u16 last, std::initializer_list<AnimTrackBonePAS> root,
                           std::initializer_list<AnimTrackBonePAS> body, std::initializer_list<AnimTrackBonePAS> legL,
                           std::initializer_list<AnimTrackBonePAS> legR, bool drawn,
                           std::initializer_list<std::pair<f32, const char*>> markers = {}) {
    tools::TrackBuilder b;
    b.ranges(3.14159f, 2.f, 2.f);
    b.bone(root);
    b.bone(body);
    b.bone(legL);
    b.bone(legR);
    b.skeleton(demowalker::SkeletonPath);
    b.bank("walker", demo::WalkerTexturePath);
    if (drawn)
        b.patchFrame(0.f, {{StringID("walker"), StringID("walker")}});
    b.compress(true);
    b.track().m_lastFrame = f32(last);
    b.track().m_flags = 2; // authored facing right
    b.track().m_boxMin = Vec2d(-0.8f, -2.5f);
    b.track().m_boxMax = Vec2d(0.8f, 1.f);
    for (const auto& [frame, name] : markers) {
        AnimGameplayEvent* marker = new AnimGameplayEvent();
        marker->m_name = StringID(name);
        b.event(frame, marker);
    }
    return b.write();
}

// The generator hanging by its feet: the legs up into the wall, the body
// swung by the aim from straight down (cursor 0: an aim a quarter turn from
// ahead, down or up) towards level ahead (cursor 1; an aim straight ahead
// gives 0.5 with the generator's bounds); its rest points up, so its key
// turns it from there.
std::vector<u8> hangBytes(f32 bodyKey) {
    return walkerPose(1, {key(0, 0.f)}, {key(0, bodyKey)}, {key(0, 3.1f)}, {key(0, -3.1f)}, true);
}

// The lightning's cycle: its bones moved off its root to the bolt's start
// (so that the generator aims down at it), its left leg
// (the bolt's bone) straight down, the right one (the charge's) along it;
// drawn by the bolt alone.
std::vector<u8> cycleBytes() {
    const Vec2d at(BoltOffsetX, BoltOffsetY);
    return walkerPose(
        u16(CycleFrames - 1), {key(0, 0.f)}, {key(0, 0.f, at)}, {key(0, 0.f, at)}, {key(0, 0.f, at)}, false,
        {{ChargeFrame, "MRK_Charge_Start"}, {OpenFrame, "MRK_Flame_Start"}, {CloseFrame, "MRK_Flame_Stop"}});
}

SubAnim_Template subAnim(const char* name, const char* path) {
    SubAnim_Template sub;
    sub.m_name = StringID(name);
    sub.m_trackPath = Path(std::strrchr(path, '/') + 1);
    sub.m_loop = 1;
    return sub;
}

AnimatedComponent_Template* lookWithAimInput() {
    AnimatedComponent_Template* t = AnimatedComponent_Template::CreateNewObjectStatic();
    t->m_animPath = Path(demowalker::AnimFolder);
    t->m_useBase = 0;
    t->m_backZOffset = demowalker::DrawAhead;
    t->m_frontZOffset = demowalker::DrawAhead;
    t->m_inputs.push_back(InputDesc(StringID(AimCursorInput), InputType_F32));
    return t;
}

// The generator's look: its two hanging poses blended by the aim.
AnimatedComponent_Template* generatorLook() {
    AnimatedComponent_Template* t = lookWithAimInput();
    typedef BlendTreeNodeBlendBranches_Template<AnimTreeResult> Blend;
    Blend* blend = Blend::CreateNewObjectStatic();
    blend->m_name = StringID("aim");
    blend->m_input = StringID(AimCursorInput);
    const struct {
        const char* sub;
        const char* path;
        f32 at;
    } poses[] = {{"hang_low", HangLowTrackPath, 0.f}, {"hang_high", HangHighTrackPath, 1.f}};
    for (const auto& pose : poses) {
        t->m_subAnimSet.m_subAnims.push_back(subAnim(pose.sub, pose.path));
        AnimTreeNodePlayAnim_Template* play = AnimTreeNodePlayAnim_Template::CreateNewObjectStatic();
        play->m_animationName = StringID(pose.sub);
        blend->m_children.push_back(play);
        Blend::BlendLeaf leaf;
        leaf.m_position = pose.at;
        blend->m_leaves.push_back(leaf);
    }
    t->m_tree.m_nodes.push_back(blend);
    return t;
}

// The lightning's look: its cycle, played by its creature's action.
AnimatedComponent_Template* boltLook() {
    AnimatedComponent_Template* t = lookWithAimInput();
    t->m_subAnimSet.m_subAnims.push_back(subAnim(CycleName, CycleTrackPath));
    AnimTreeNodePlayAnim_Template* play = AnimTreeNodePlayAnim_Template::CreateNewObjectStatic();
    play->m_name = StringID(CycleName);
    play->m_animationName = StringID(CycleName);
    t->m_tree.m_nodes.push_back(play);
    t->m_defaultAnim = StringID(CycleName);
    return t;
}

std::vector<u8> boltBytes() {
    // Short sequences (a frame every second update): the charge's and the
    // head's sprites are the lamp's texture, the ribbon a lamp-textured
    // strip a quarter unit wide.
    Bor_LightningPatchAIComponent_Template* bolt = Bor_LightningPatchAIComponent_Template::CreateNewObjectStatic();
    bolt->m_maxLength = BoltMaxLength;
    bolt->m_startBone = StringID("leg_l");
    bolt->m_tailBone = StringID("leg_r");
    bolt->m_headAtlas = Path(demo::LampTexturePath);
    bolt->m_tailAtlas = Path(demo::LampTexturePath);
    bolt->m_headEndFrame = 12;
    bolt->m_headLoopStart = 4;
    bolt->m_headLoopEnd = 8;
    bolt->m_tailEndFrame = 12;
    bolt->m_tailLoopStart = 4;
    bolt->m_tailLoopEnd = 8;
    bolt->m_bodyEndFrame = 12;
    bolt->m_bodyLoopStart = 4;
    bolt->m_bodyLoopEnd = 8;
    bolt->m_headSize = Vec2d(0.5f, 0.5f);
    bolt->m_tailSize = Vec2d(0.35f, 0.35f);
    bolt->m_boltGrowSpeed = 8.f;
    bolt->m_bodyRenderer.m_texture = Path(demo::LampTexturePath);
    bolt->m_bodyRenderer.m_startWidth = 0.25f;
    bolt->m_bodyRenderer.m_midWidth = 0.25f;
    bolt->m_bodyRenderer.m_endWidth = 0.25f;
    bolt->m_bodyRenderer.m_startAlpha = 1.f;
    bolt->m_bodyRenderer.m_endAlpha = 1.f;
    bolt->m_bodyRenderer.m_fadeInLength = 0.f;
    bolt->m_bodyRenderer.m_fadeOutLength = 0.f;
    bolt->m_frameSpeed = 0.5f;
    // In front of the generator's patches (drawn DrawAhead in front of it)
    // and of the ledge's band.
    bolt->m_headDepthOffset = 0.03f;
    bolt->m_tailDepthOffset = 0.03f;
    bolt->m_bodyDepthOffset = 0.02f;
    Bor_AiPerformLightningAction_Template* shoot = Bor_AiPerformLightningAction_Template::CreateNewObjectStatic();
    shoot->m_animName = StringID(CycleName);
    AISimplePlayAnimBehavior_Template* cycle = AISimplePlayAnimBehavior_Template::CreateNewObjectStatic();
    cycle->setName(StringID("strike"));
    cycle->m_action = shoot;
    Bor_FixedAIComponent_Template* mind = Bor_FixedAIComponent_Template::CreateNewObjectStatic();
    mind->m_registerToAIManager = 0;
    mind->m_behavior = cycle;
    return templateBytes({boltLook(), bolt, mind});
}

std::vector<u8> generatorBytes() {
    // One spawn, at once: its lightning, aimed at every frame.
    Bor_LightningGeneratorAIComponent_Template* gen =
        Bor_LightningGeneratorAIComponent_Template::CreateNewObjectStatic();
    gen->m_registerToAIManager = 0;
    gen->m_spawnerTemplate.m_actorPath = Path(BoltTemplatePath);
    gen->m_spawnerTemplate.m_data.m_delay = 0.f;
    gen->m_spawnerTemplate.m_data.m_interval = 0.f;
    gen->m_spawnerTemplate.m_data.m_perBurst = 1;
    gen->m_spawnerTemplate.m_data.m_bursts = 1;
    gen->m_aimBone = StringID("body");
    gen->m_cursorMinAngle = -MTH_PIBY2;
    gen->m_cursorMaxAngle = MTH_PIBY2;
    gen->m_cursorInput = StringID(AimCursorInput);
    gen->m_continuousAim = 1;
    return templateBytes({generatorLook(), gen});
}

} // namespace

Bor_FirePatchAIComponent_Template* patchTemplate(u32 faction) {
    Bor_FirePatchAIComponent_Template* fire = Bor_FirePatchAIComponent_Template::CreateNewObjectStatic();
    fire->m_patchLength = 1.f;
    fire->m_patchHeight = 0.6f;
    fire->m_patchSpacing = 0.5f;
    fire->m_offsetMin = -0.05f;
    fire->m_offsetMax = 0.05f;
    fire->m_scaleMin = 0.8f;
    fire->m_scaleMax = 1.2f;
    fire->m_framePeriodMin = 2;
    fire->m_framePeriodMax = 4;
    fire->m_spreadSpeed = 4.f;
    fire->m_fireStartLast = 4;
    fire->m_fireLoopFirst = 4;
    fire->m_fireLoopLast = 8;
    fire->m_fireEndFirst = 8;
    fire->m_fireEndLast = 12;
    fire->m_fireTexture = Path(demo::LampTexturePath);
    fire->m_stimHeight = 0.2f;
    fire->m_faction = faction;
    return fire;
}

std::vector<File> files() {
    std::vector<File> out;
    Bor_FirePatchAIComponent_Template* fire = patchTemplate(1);
    out.push_back({FireTemplatePath, templateBytes({BezierCurveComponent_Template::CreateNewObjectStatic(), fire})});
    out.push_back({LightTemplatePath, templateBytes({demoPlayerBox(Vec2d(0.2f, 1.f)), genericTrigger("Open"),
                                                     LinkComponent_Template::CreateNewObjectStatic()})});
    out.push_back({OutTemplatePath, templateBytes({demoPlayerBox(Vec2d(0.2f, 1.f)), genericTrigger("Close"),
                                                   LinkComponent_Template::CreateNewObjectStatic()})});
    // The staff: a lamp-textured ribbon, narrow at its start and waving a
    // little around half a unit wide.
    Bor_MusicScoreAIComponent_Template* staff = Bor_MusicScoreAIComponent_Template::CreateNewObjectStatic();
    staff->m_texturePath = Path(demo::LampTexturePath);
    staff->m_textureLength = 1.f;
    staff->m_startWidth = 0.2f;
    staff->m_baseWidth = 0.5f;
    staff->m_widthWaveAmplitude = 0.1f;
    staff->m_widthWaveFrequency = 1.f;
    staff->m_deploySpeed = StaffSpeed;
    out.push_back({StaffTemplatePath, templateBytes({CurveComponent_Template::CreateNewObjectStatic(), staff})});
    // Both of its boxes toggle it.
    out.push_back({StaffBoxTemplatePath, templateBytes({demoPlayerBox(Vec2d(0.2f, 1.f)), demoChildTrigger(),
                                                        LinkComponent_Template::CreateNewObjectStatic()})});
    TextureGraphicComponent_Template* noteLook = TextureGraphicComponent_Template::CreateNewObjectStatic();
    noteLook->m_texture = Path(demo::LampTexturePath);
    out.push_back(
        {NoteTemplatePath, templateBytes({noteLook, Bor_MusicScoreSnapComponent_Template::CreateNewObjectStatic()})});
    out.push_back({HangLowTrackPath, hangBytes(-3.1f)});
    out.push_back({HangHighTrackPath, hangBytes(-1.6f)});
    out.push_back({CycleTrackPath, cycleBytes()});
    out.push_back({BoltTemplatePath, boltBytes()});
    out.push_back({GeneratorTemplatePath, generatorBytes()});
    return out;
}

void placeRoad(Scene& level) {
    BezierCurveComponent* curve = BezierCurveComponent::CreateNewObjectStatic();
    BezierCurve& c = curve->getCurve();
    c.m_points.push_back(
        BezierCurve::Point(Vec3d(0.f, 0.f, 0.f), Vec3d(0.f, 0.f, 0.f), Vec3d(FireLength / 3.f, 0.f, 0.f)));
    c.m_points.push_back(BezierCurve::Point(Vec3d(FireLength, 0.f, 0.f), Vec3d(2.f * FireLength / 3.f, 0.f, 0.f),
                                            Vec3d(FireLength, 0.f, 0.f)));
    actor(level, FireName, FireTemplatePath, Vec2d(FireX, FireY), {curve});
    for (const auto& box : {std::pair<const char*, const char*>{LightName, LightTemplatePath},
                            std::pair<const char*, const char*>{OutName, OutTemplatePath}}) {
        LinkComponent* toFire = LinkComponent::CreateNewObjectStatic();
        toFire->getChildren().push_back(ChildEntry(ObjectPath(FireName)));
        actor(level, box.first, box.second, Vec2d(box.first == LightName ? LightX : OutX, BoxY), {toFire});
    }

    CurveComponent* arch = CurveComponent::CreateNewObjectStatic();
    const f32 h = StaffLength / 2.f, k = h / 3.f;
    // Each point's handles along the arch's slope there (in and out are
    // points of the actor's space).
    for (const f32 x : {0.f, h, StaffLength}) {
        const f32 slope = 4.f * StaffRise * (1.f - 2.f * x / StaffLength) / StaffLength;
        const Vec3d at(x, archY(x), 0.f);
        arch->getNodes().push_back(
            CurveComponent::TrajectoryNode(at, at - Vec3d(k, k * slope, 0.f), at + Vec3d(k, k * slope, 0.f)));
    }
    actor(level, StaffName, StaffTemplatePath, Vec2d(StaffX, StaffY), {arch});
    for (u32 i = 0; i < 2; ++i) {
        const f32 x = NoteOffsets[i];
        Bor_MusicScoreSnapComponent* snap = Bor_MusicScoreSnapComponent::CreateNewObjectStatic();
        snap->m_openDistance = x;
        snap->m_openValue = i;
        Actor* note =
            actor(level, NoteNames[i], NoteTemplatePath, Vec2d(StaffX + x, StaffY + archY(x) + 0.35f), {snap});
        note->setLocalInitialScale(Vec2d(0.4f, 0.4f));
        ActorBind* bind = ActorBind::CreateNewObjectStatic();
        bind->setParentPath(ObjectPath(StaffName));
        bind->m_type = ActorBind::Root;
        bind->m_initialPosOffset = Vec3d(x, archY(x) + 0.35f, 0.f);
        bind->m_posOffset = bind->m_initialPosOffset;
        note->setParentBind(bind);
    }
    for (const auto& box : {std::pair<const char*, f32>{StaffOpenName, StaffOpenX},
                            std::pair<const char*, f32>{StaffCloseName, StaffCloseX}}) {
        LinkComponent* toStaff = LinkComponent::CreateNewObjectStatic();
        toStaff->getChildren().push_back(ChildEntry(ObjectPath(StaffName)));
        actor(level, box.first, StaffBoxTemplatePath, Vec2d(box.second, BoxY), {toStaff});
    }
    // The generator's wall: a short piece of ground over the ledge (its
    // top; the frieze's band hangs down from it), the generator hanging by
    // its feet from its underside.
    Frise* wall = Frise::CreateNewObjectStatic();
    wall->setUserFriendly(String8(LightningWallName));
    wall->setFriseConfig(Path(demo::GroundFriezeConfigPath));
    wall->setLocalInitialPos(Vec3d(0.f, 0.f, 0.f));
    for (const Vec2d& p : {Vec2d(GeneratorX - 0.6f, WallBottomY + 0.6f), Vec2d(GeneratorX + 0.9f, WallBottomY + 0.6f)})
        wall->getPointsList().addPoint(p);
    level.registerPickable(wall);
    actor(level, GeneratorName, GeneratorTemplatePath, Vec2d(GeneratorX, GeneratorY));
    for (const char* t : {FireTemplatePath, LightTemplatePath, OutTemplatePath, StaffTemplatePath, StaffBoxTemplatePath,
                          NoteTemplatePath, GeneratorTemplatePath, BoltTemplatePath})
        level.getDependencyPaths().push_back(Path(t));
}

} // namespace demofire
} // namespace ZOK
