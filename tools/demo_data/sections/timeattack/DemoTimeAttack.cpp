#include "tools/demo_data/sections/timeattack/DemoTimeAttack.h"

#include <cstring>
#include <initializer_list>

#include "core/file/Path.h"
#include "core/math/Color.h"
#include "core/math/Vec2d.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/animation/AnimTrack.h"
#include "engine/animation/AnimTreeNodePlayAnim.h"
#include "engine/animation/AnimationDependenciesMap.h"
#include "engine/animation/BlendTreeNodes.h"
#include "engine/animation/SubAnim.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/display/TextureGraphicComponent.h"
#include "engine/events/InputCriterias.h"
#include "engine/physics/PhysShapes.h"
#include "engine/scene/Scene.h"
#include "game/ai/Bor_SimpleAIComponent.h"
#include "game/collectibles/Bor_AIMedalBehavior.h"
#include "game/demo/DemoLevel.h"
#include "game/hud/Bor_ChronoAIComponent.h"
#include "game/hud/Bor_TimeAttackFlagComponent.h"
#include "game/hud/Bor_TimeAttackHUDResultsComponent.h"
#include "game/hud/Bor_TimeAttackHUDTimerComponent.h"
#include "game/manager/Bor_GameManagerConfig_Template.h"
#include "gameplay/triggers/PhantomComponent.h"
#include "gameplay/ui/UITextBox.h"
#include "gameplay/ui/UITextBoxesComponent.h"
#include "tools/demo_data/DemoPlacing.h"
#include "tools/demo_data/DemoRecordBytes.h"
#include "tools/demo_data/DemoTriggers.h"
#include "tools/demo_data/DemoWalkerAnimation.h"
#include "tools/demo_data/sections/talk/DemoTalk.h"
#include "tools/writers/AnimationWriter.h"

namespace ZOK {
namespace demotimeattack {

namespace {

using demorecords::templateBytes;

// The walker's bones a text box follows: the timer's time above its two
// targets, the results' final time above the two targets revealed.
constexpr const char* TimeBone = "body";
constexpr const char* Target0Bone = "leg_l";
constexpr const char* Target1Bone = "leg_r";

const char* fileOf(const char* path) {
    const char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

// A key of the walker's skeleton: angle in 1/32768 of pi, position in
// 1/32768 of 4 units (its y running down the screen), scale in 1/16384.
AnimTrackBonePAS key(u16 frame, f32 radians, Vec2d pos = Vec2d(0.f, 0.f), f32 scale = 1.f) {
    AnimTrackBonePAS k;
    k.m_frame = frame;
    k.m_angle = i16(radians / 3.14159f * 32768.f);
    k.m_posX = i16(pos.x / 4.f * 32768.f);
    k.m_posY = i16(-pos.y / 4.f * 32768.f);
    k.m_scaleX = i16(scale * 16384.f);
    k.m_scaleY = i16(scale * 16384.f);
    return k;
}

AnimGameplayEvent* markerOf(u32 id) {
    AnimGameplayEvent* marker = new AnimGameplayEvent();
    marker->m_name = StringID(id);
    return marker;
}

// A track of the walker's skeleton (root, body, leg_l, leg_r) over `last`
// frames, drawn or not, with its markers (ids) at their frames.
std::vector<u8> walkerTrack(u16 last, std::initializer_list<AnimTrackBonePAS> root,
                            std::initializer_list<AnimTrackBonePAS> body, std::initializer_list<AnimTrackBonePAS> legL,
                            std::initializer_list<AnimTrackBonePAS> legR, bool drawn,
                            std::initializer_list<std::pair<f32, u32>> markers = {}) {
    tools::TrackBuilder b;
    b.ranges(3.14159f, 4.f, 2.f);
    // Each bone opaque: the results' texts take their bone's alpha.
    AnimTrackBoneZAL opaque;
    opaque.m_alpha = 255;
    b.bone(root, {opaque});
    b.bone(body, {opaque});
    b.bone(legL, {opaque});
    b.bone(legR, {opaque});
    b.skeleton(demowalker::SkeletonPath);
    b.bank("walker", demo::WalkerTexturePath);
    if (drawn)
        b.patchFrame(0.f, {{StringID("walker"), StringID("walker")}});
    b.compress(true);
    b.track().m_lastFrame = f32(last);
    b.track().m_flags = 2; // authored facing right
    b.track().m_boxMin = Vec2d(-2.f, -2.f);
    b.track().m_boxMax = Vec2d(2.f, 2.f);
    for (const auto& [frame, id] : markers)
        b.event(frame, markerOf(id));
    return b.write();
}

// The chrono's start: a whole turn of its body and a kick of its legs, the
// start marker early in it.
std::vector<u8> chronoStartBytes() {
    return walkerTrack(30, {key(0, 0.f)}, {key(0, 1.5708f), key(15, -1.5708f), key(30, 1.5708f)},
                       {key(0, -1.5708f), key(15, -0.6f), key(30, -1.5708f)},
                       {key(0, -1.5708f), key(15, -2.5f), key(30, -1.5708f)}, true,
                       {{StartMarkerFrame, Bor_ChronoAIComponent::StartMarkerId}});
}

// The bones the texts follow, still: the time on the body's origin one
// unit up, the targets one unit down and 1.6 units to each side.
std::vector<u8> textBonesBytes(std::initializer_list<std::pair<f32, u32>> markers, u16 last) {
    return walkerTrack(last, {key(0, 0.f)}, {key(0, 1.5708f, Vec2d(0.f, 1.f))}, {key(0, -1.5708f, Vec2d(-1.6f, -1.f))},
                       {key(0, -1.5708f, Vec2d(1.6f, -1.f))}, false, markers);
}

SubAnim_Template subAnim(const char* name, const char* path, i32 loop) {
    SubAnim_Template sub;
    sub.m_name = StringID(name);
    sub.m_trackPath = Path(fileOf(path));
    sub.m_loop = loop;
    return sub;
}

AnimatedComponent_Template* walkerLook(const Color& tint, bool draw2D) {
    AnimatedComponent_Template* t = AnimatedComponent_Template::CreateNewObjectStatic();
    t->m_animPath = Path(demowalker::AnimFolder);
    t->m_useBase = 0;
    t->m_backZOffset = demowalker::DrawAhead;
    t->m_frontZOffset = demowalker::DrawAhead;
    t->m_defaultColor = tint;
    t->m_draw2D = draw2D ? 1 : 0;
    return t;
}

typedef BlendTreeNodeChooseBranch_Template<AnimTreeResult> Choose;

// A branch of a choose node: its sub-animation, played when the input
// equals the value (always when input is null).
void branch(AnimatedComponent_Template* look, Choose* choose, const SubAnim_Template& sub, const char* input,
            u32 inputId, f32 value) {
    look->m_subAnimSet.m_subAnims.push_back(sub);
    AnimTreeNodePlayAnim_Template* play = AnimTreeNodePlayAnim_Template::CreateNewObjectStatic();
    play->m_animationName = sub.m_name;
    choose->m_children.push_back(play);
    Choose::BlendLeaf leaf;
    if (input || inputId) {
        CriteriaDesc c;
        c.m_inputName = input ? StringID(input) : StringID(inputId);
        c.m_operator = StringID(Criteria::OperatorIds[Criteria::Code_Equal]);
        c.m_value = value;
        leaf.m_criteria.push_back(c);
    }
    choose->m_leaves.push_back(leaf);
}

// The chrono: the walker in gold; its state chooses the start track once
// it has arrived (3), the walk before.
std::vector<u8> chronoBytes() {
    AnimatedComponent_Template* look = walkerLook(Color(1.f, 0.85f, 0.2f, 1.f), false);
    look->m_inputs.push_back(InputDesc(StringID(Bor_ChronoAIComponent::StateInput), InputType_U32));
    Choose* choose = Choose::CreateNewObjectStatic();
    choose->m_name = StringID("chrono");
    branch(look, choose, subAnim("start", ChronoStartTrackPath, 0), Bor_ChronoAIComponent::StateInput, 0,
           f32(Bor_ChronoAIComponent::State_Arrived));
    branch(look, choose, subAnim("idle", demowalker::TrackPath, 1), nullptr, 0, 0.f);
    look->m_tree.m_nodes.push_back(choose);
    // Found by the punches' stims (the actors' filter, 4).
    PhantomComponent_Template* phantom = PhantomComponent_Template::CreateNewObjectStatic();
    phantom->setShape(new PhysShapeCircle(0.6f));
    phantom->m_collisionFilter = 4;
    Bor_ChronoAIComponent_Template* chrono = Bor_ChronoAIComponent_Template::CreateNewObjectStatic();
    chrono->m_boneName = StringID("body");
    chrono->m_bubblePath = Path(demotalk::HatBubbleTemplatePath);
    chrono->m_medalIconPath1 = Path(MedalIconPaths[0]);
    chrono->m_medalIconPath2 = Path(MedalIconPaths[1]);
    chrono->m_textColor = Color(1.f, 0.95f, 0.6f, 1.f);
    chrono->m_textSize = 0.35f;
    chrono->m_flightDuration = FlightDuration;
    chrono->m_arcHeight = 80.f;
    return templateBytes({look, phantom, chrono});
}

// The finish flag: a green post, the box of players entering it, which
// triggers the flag itself.
std::vector<u8> flagBytes() {
    TextureGraphicComponent_Template* post = TextureGraphicComponent_Template::CreateNewObjectStatic();
    post->m_texture = Path(demo::LampTexturePath);
    post->m_color = Color(0.3f, 1.f, 0.4f, 1.f);
    Bor_TimeAttackFlagComponent_Template* flag = Bor_TimeAttackFlagComponent_Template::CreateNewObjectStatic();
    flag->m_delay = 2.f;
    return templateBytes({post, demoPlayerBox(Vec2d(1.f, 2.f)), demoSelfTrigger(), flag});
}

// The texts of the timer and of the results: 2D boxes in the title's font,
// centred on their bone.
std::vector<u8> textBytes() {
    UITextBox_Template* box = UITextBox_Template::CreateNewObjectStatic();
    box->m_fontPath = Path(demo::TitleFontPath);
    box->m_is2D = 1;
    box->m_alignment = 1;
    box->m_centerVertically = 1;
    box->m_textSize = 28.f;
    box->m_boxWidth = 240.f;
    box->m_boxHeight = 48.f;
    box->m_boxPosition = UITextBox::BoxPosition_Center;
    return templateBytes({box});
}

// The timer: 150 pixels in from the right edge and 90 down (of 1280 x 720),
// 40 pixels a unit, its texts pink (red in a warning); its bones place the time and the two targets, its
// body's origin is where the chrono flies to.
std::vector<u8> timerBytes() {
    AnimatedComponent_Template* look = walkerLook(Color::white(), true);
    look->m_subAnimSet.m_subAnims.push_back(subAnim("timer", TimerTrackPath, 1));
    AnimTreeNodePlayAnim_Template* play = AnimTreeNodePlayAnim_Template::CreateNewObjectStatic();
    play->m_name = StringID("timer");
    play->m_animationName = StringID("timer");
    look->m_tree.m_nodes.push_back(play);
    look->m_defaultAnim = StringID("timer");
    Bor_TimeAttackHUDTimerComponent_Template* timer = Bor_TimeAttackHUDTimerComponent_Template::CreateNewObjectStatic();
    timer->m_scale = 40.f;
    timer->m_rightOffset = 150.f;
    timer->m_topOffset = 90.f;
    timer->m_timeTextBoneName = StringID(TimeBone);
    timer->m_target0TextBoneName = StringID(Target0Bone);
    timer->m_target1TextBoneName = StringID(Target1Bone);
    timer->m_timerBoneName = StringID(TimeBone);
    timer->m_textActorPath = Path(TextTemplatePath);
    timer->m_timeTextSize = 36.f;
    timer->m_warningTextSize = 44.f;
    timer->m_targetTextSize = 24.f;
    timer->m_normalColor = Color(1.f, 0.3f, 1.f, 1.f);
    timer->m_warningColor = Color(1.f, 0.25f, 0.2f, 1.f);
    timer->m_warningSeconds = 3;
    timer->m_blinkPeriod = 0.5f;
    return templateBytes({look, timer});
}

// The results: in the middle of the screen, a tenth of its height a unit;
// each of its three tracks ends a step (the first two by their reveal
// markers, the last by its end), chosen by the reveal inputs.
std::vector<u8> resultsBytes() {
    AnimatedComponent_Template* look = walkerLook(Color::white(), true);
    for (u32 input : Bor_TimeAttackHUDResultsComponent::RevealInputs)
        look->m_inputs.push_back(InputDesc(StringID(input), InputType_U32));
    Choose* choose = Choose::CreateNewObjectStatic();
    choose->m_name = StringID("reveal");
    branch(look, choose, subAnim("reveal_2", RevealTrackPaths[2], 0), nullptr,
           Bor_TimeAttackHUDResultsComponent::RevealInputs[2], 1.f);
    branch(look, choose, subAnim("reveal_1", RevealTrackPaths[1], 0), nullptr,
           Bor_TimeAttackHUDResultsComponent::RevealInputs[1], 1.f);
    branch(look, choose, subAnim("reveal_0", RevealTrackPaths[0], 0), nullptr, 0, 0.f);
    look->m_tree.m_nodes.push_back(choose);
    UITextBoxesComponent_Template* texts = UITextBoxesComponent_Template::CreateNewObjectStatic();
    texts->m_useBoneScale = 0;
    const struct {
        const char* bone;
        f32 size;
    } fields[] = {{TimeBone, 40.f}, {Target0Bone, 28.f}, {Target1Bone, 28.f}};
    for (const auto& f : fields) {
        UITextField field;
        field.m_actorPath = Path(TextTemplatePath);
        field.m_textSize = f.size;
        field.m_color = Color(1.f, 0.95f, 0.6f, 1.f);
        field.m_name = StringID(f.bone);
        texts->m_fields.push_back(field);
    }
    Bor_TimeAttackHUDResultsComponent_Template* results =
        Bor_TimeAttackHUDResultsComponent_Template::CreateNewObjectStatic();
    results->m_resultsScale = 0.1f;
    results->m_finalTimeTextId = StringID(TimeBone);
    results->m_target0TextId = StringID(Target0Bone);
    results->m_target1TextId = StringID(Target1Bone);
    return templateBytes({look, texts, results});
}

// A medal's icon in the bubble's text: the lamp's picture, gold or silver.
std::vector<u8> medalBytes(const Color& color) {
    TextureGraphicComponent_Template* icon = TextureGraphicComponent_Template::CreateNewObjectStatic();
    icon->m_texture = Path(demo::LampTexturePath);
    icon->m_color = color;
    return templateBytes({icon});
}

// The level's medal (the time attack's target beaten): the walker in deep
// gold, drawn on the screen at a third of its size (the medal stands at
// 0.8 of the screen's height a unit), below the results' 20 s target. Its
// idle track draws nothing; its opening track brings the Brizzle in (the appearing marker, then the arrival's
// end) with a turn of its body, its closing track ends it.
std::vector<u8> medalTrackBytes(u16 last, bool drawn, std::initializer_list<std::pair<f32, u32>> markers) {
    constexpr f32 s = MedalBoneScale;
    const Vec2d at(MedalOffsetX, MedalOffsetY);
    return walkerTrack(last, {key(0, 0.f, Vec2d(0.f, 0.f), s)},
                       {key(0, 1.5708f, at, s), key(u16(last / 2), 1.1f, at, s), key(last, 1.5708f, at, s)},
                       {key(0, -1.1f, at, s)}, {key(0, -2.0f, at, s)}, drawn, markers);
}

std::vector<u8> levelMedalBytes() {
    AnimLightComponent_Template* look = AnimLightComponent_Template::CreateNewObjectStatic();
    look->m_animPath = Path(demowalker::AnimFolder);
    look->m_useBase = 0;
    look->m_draw2D = 1;
    look->m_defaultColor = MedalColor;
    const struct {
        const StringID& name;
        const char* path;
        i32 loop;
    } subs[] = {{Bor_AIMedalBehavior::idleAnim(), MedalTrackPaths[0], 1},
                {Bor_AIMedalBehavior::openingAnim(), MedalTrackPaths[1], 0},
                {Bor_AIMedalBehavior::nextAnim(), MedalTrackPaths[1], 0},
                {Bor_AIMedalBehavior::closingAnim(), MedalTrackPaths[2], 0}};
    for (const auto& sub : subs) {
        SubAnim_Template t;
        t.m_name = sub.name;
        t.m_trackPath = Path(fileOf(sub.path));
        t.m_loop = sub.loop;
        look->m_subAnimSet.m_subAnims.push_back(t);
    }
    look->m_defaultAnim = Bor_AIMedalBehavior::idleAnim();
    Bor_SimpleAIComponent_Template* mind = Bor_SimpleAIComponent_Template::CreateNewObjectStatic();
    mind->m_health = 1;
    mind->m_defaultBehavior = Bor_AIMedalBehavior_Template::CreateNewObjectStatic();
    mind->m_defaultBehavior->setName(StringID("medal"));
    return templateBytes({look, mind});
}

} // namespace

std::vector<File> files() {
    std::vector<File> out;
    out.push_back({ChronoStartTrackPath, chronoStartBytes()});
    out.push_back({TimerTrackPath, textBonesBytes({}, 1)});
    out.push_back(
        {RevealTrackPaths[0], textBonesBytes({{RevealMarkerFrame, Bor_TimeAttackHUDResultsComponent::RevealMarker0}},
                                             u16(RevealMarkerFrame + 1.f))});
    out.push_back(
        {RevealTrackPaths[1], textBonesBytes({{RevealMarkerFrame, Bor_TimeAttackHUDResultsComponent::RevealMarker1}},
                                             u16(RevealMarkerFrame + 1.f))});
    out.push_back({RevealTrackPaths[2], textBonesBytes({}, 30)});
    out.push_back({TextTemplatePath, textBytes()});
    out.push_back({MedalIconPaths[0], medalBytes(Color(1.f, 0.8f, 0.2f, 1.f))});
    out.push_back({MedalIconPaths[1], medalBytes(Color(0.8f, 0.85f, 0.9f, 1.f))});
    out.push_back({ChronoTemplatePath, chronoBytes()});
    out.push_back({FlagTemplatePath, flagBytes()});
    out.push_back({TimerTemplatePath, timerBytes()});
    out.push_back({ResultsTemplatePath, resultsBytes()});
    out.push_back({MedalTrackPaths[0], medalTrackBytes(30, false, {})});
    out.push_back({MedalTrackPaths[1], medalTrackBytes(40, true,
                                                       {{10.f, Bor_AIMedalBehavior::appearsMarker().getId()},
                                                        {30.f, Bor_AIMedalBehavior::arrivalEndMarker().getId()}})});
    out.push_back({MedalTrackPaths[2], medalTrackBytes(30, true, {{20.f, Bor_AIMedalBehavior::endMarker().getId()}})});
    out.push_back({MedalTemplatePath, levelMedalBytes()});
    return out;
}

void addDependencies(AnimationDependenciesMap& map, const AnimationDependencies& walker) {
    for (const char* track : {ChronoStartTrackPath, TimerTrackPath, RevealTrackPaths[0], RevealTrackPaths[1],
                              RevealTrackPaths[2], MedalTrackPaths[0], MedalTrackPaths[1], MedalTrackPaths[2]})
        map.m_entries[StringID(track)] = walker;
}

void placeActors(Scene& level) {
    using demoplace::actor;
    actor(level, ChronoName, ChronoTemplatePath, Vec2d(demo::HeroStartX + ChronoOffsetX, demo::HeroStartY));
    actor(level, FlagName, FlagTemplatePath, Vec2d(demo::HeroStartX + FlagOffsetX, 0.f));
    // Screen pixels; the timer and the results place themselves each frame.
    actor(level, TimerName, TimerTemplatePath, Vec2d(490.f, 45.f));
    actor(level, ResultsName, ResultsTemplatePath, Vec2d(320.f, 240.f));
    for (const char* path :
         {ChronoTemplatePath, FlagTemplatePath, TimerTemplatePath, ResultsTemplatePath, TextTemplatePath,
          MedalIconPaths[0], MedalIconPaths[1], demotalk::HatBubbleTemplatePath, demotalk::TextTemplatePath})
        level.getDependencyPaths().push_back(Path(path));
}

void addMedal(MissionConfig& mission, bool spawned) {
    MedalSlotConfig slot;
    slot.m_kind = MedalSlotConfig::Kind_TimeAttack;
    slot.m_value1 = Target0;
    slot.m_value2 = Target1;
    mission.m_medalSlots.push_back(slot);
    if (spawned)
        mission.m_medalPath = Path(MedalTemplatePath);
}

std::string padScript() {
    return "# the time attack\n"
           "# The leader stays on the first level's spot, completed, and A enters it again;\n"
           "# at its start the hero punches the chrono, which flies to the timer while the\n"
           "# start sequence holds him; once its start marker has turned the attack on he\n"
           "# watches the timer for 6.7 s (he finishes past the 8 s target, in some\n"
           "# 9.2 s) and runs right to the flag; once the\n"
           "# results listen, A saves and goes back to the world map.\n"
           "54600 0 wait paths open\n"
           "54700 0 buttons A\n"
           "54800 0 buttons 0\n"
           "54850 0 wait ta chrono ready\n"
           "55000 0 buttons 0x0400\n"
           "55100 0 buttons 0\n"
           "55150 0 wait ta started\n"
           "61850 0 stick 1 0\n"
           "64850 0 stick 0 0\n"
           "66050 0 wait ta results listening\n"
           "66300 0 buttons A\n"
           "66400 0 buttons 0\n"
           "69000 0 stick 0 0\n";
}

} // namespace demotimeattack
} // namespace ZOK
