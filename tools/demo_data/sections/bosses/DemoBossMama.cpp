// Big Mama's arena (demo_data --boss mama): Big Mama stands right of the
// start (x 3.5), placed disabled, the hero's foe for his punches, counting
// those of the players' faction; the zone mama_wake (x 0) wakes her as the
// hero walks in. Three punches (template field 1 = 3) each throw five eyes
// from her body bone, shake the camera and move the damage-stage input;
// the third opens phase 1. The eyes fly ballistically, spinning, flipped
// and scaled at random, and vanish when their one-second animation ends.
// Her animation graph plays one animation per phase (the fight's end, from
// phase 3, one animation): weak point A shown in phase 1 and, after an
// ejection marker, again in phase 2; weak point B, the step back, her
// cinematic and the final weak point at the end. Each weak point's defeat
// ejects the players (to targets on their own layer, where the hero
// stands) and opens the next phase; the final one also gives reward action
// 26, and its links, Big Mama and map_end_mama (x 10), end the fight with
// the boss medal.
#include <string>
#include <utility>
#include <vector>

#include "core/file/Path.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/animation/AnimTrack.h"
#include "engine/animation/AnimTreeNodePlayAnim.h"
#include "engine/animation/BlendTreeNodes.h"
#include "engine/animation/SubAnim.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/events/InputCriterias.h"
#include "engine/physics/PhysShapes.h"
#include "game/bosses/Bor_BigMamaAIComponent.h"
#include "game/bosses/Bor_BossTobboAIComponent.h"
#include "game/bosses/Bor_MamaEyesAIComponent.h"
#include "game/demo/DemoLevel.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/triggers/PhantomComponent.h"
#include "tools/demo_data/DemoPlacing.h"
#include "tools/demo_data/DemoRecordBytes.h"
#include "tools/demo_data/DemoWalkerAnimation.h"
#include "tools/demo_data/sections/bosses/DemoBossArenas.h"
#include "tools/writers/ActorTemplateWriter.h"
#include "tools/writers/AnimationWriter.h"

namespace ZOK {
namespace demobosses {

// The arena's own names, apart from the other arenas' (one unity batch).
namespace mama {

// The players' faction, whose punches count.
constexpr u32 PlayersFaction = 1;
constexpr const char* MamaName = "mama";
constexpr const char* WakeName = "mama_wake";
constexpr const char* MapEndName = "map_end_mama";
constexpr const char* ClosingName = "seq_mama_end";
constexpr const char* CineName = "seq_mama_cine";
constexpr const char* MamaTemplatePath = "world/demo/boss_mama.act";
constexpr const char* EyeTemplatePath = "world/demo/boss_mama_eye.act";
constexpr const char* CineTemplatePath = "world/demo/boss_mama_cine.act";
constexpr const char* EjectTemplatePath = "world/demo/boss_mama_eject.act";
constexpr f32 MamaX = 3.5f;
constexpr f32 WakeX = 0.f;
constexpr f32 MapEndX = 10.f;
constexpr const char* WeakPointAName = "mama_weak_point_a";
constexpr const char* WeakPointBName = "mama_weak_point_b";
constexpr const char* FinalWeakPointName = "mama_weak_point_final";
constexpr const char* WeakPointTemplatePath = "world/demo/boss_mama_weak_point.act";
constexpr const char* WeakPointDeathFile = "boss_mama_wp_death.anm";
constexpr const char* WeakPointDeathPath = "world/demo/anim/boss_mama_wp_death.anm";
// The partners' Target values, which the data has no text for.
constexpr const char* WeakPointATarget = "0x68A15CC9";
constexpr const char* WeakPointBTarget = "0xA97A5164";
constexpr const char* FinalWeakPointTarget = "0x109CE317";
constexpr const char* CinematicTarget = "0x78349E96";
constexpr const char* WeakPointEjectTarget = "0xCE26E45B";
constexpr const char* FinalEjectTarget = "0x730E2756";
constexpr f32 WeakPointX = 3.6f;
// The ejections' targets, on the hero's layer where he stands to punch:
// each ejection bounces him up and back to his place.
constexpr const char* MarkerEjectName = "mama_eject";
constexpr const char* WeakPointEjectName = "mama_eject_wp";
constexpr const char* FinalEjectName = "mama_eject_final";
constexpr f32 EjectX = 2.7f;
constexpr i32 CineFrames = 10;

// Her animations, one per phase, chosen by her animation graph on its
// phase input: the punch phase's sway (looping); phase 1's, showing weak
// point A; phase 2's, ejecting the players, then showing A again; and the
// fight's end (phases 3 and on, one animation the phase changes do not
// restart): weak point B, the step back with an ejection, the cinematic,
// the final weak point.
struct PhaseAnim {
    const char* name;
    const char* file;
    const char* path;
    u32 frames;
    std::vector<std::pair<f32, u32>> markers; // (frame, marker)
};
const PhaseAnim Phase1 = {"mama_phase_1",
                          "boss_mama_phase_1.anm",
                          "world/demo/anim/boss_mama_phase_1.anm",
                          240,
                          {{30.f, Bor_BigMamaAIComponent::WeakPointMarker}}};
const PhaseAnim Phase2 = {
    "mama_phase_2",
    "boss_mama_phase_2.anm",
    "world/demo/anim/boss_mama_phase_2.anm",
    240,
    {{20.f, Bor_BigMamaAIComponent::EjectMarker}, {90.f, Bor_BigMamaAIComponent::WeakPointMarker}}};
const PhaseAnim EndPhases = {"mama_end",
                             "boss_mama_end.anm",
                             "world/demo/anim/boss_mama_end.anm",
                             480,
                             {{30.f, Bor_BigMamaAIComponent::WeakPointMarker},
                              {150.f, Bor_BigMamaAIComponent::StepBackMarker},
                              {180.f, Bor_BigMamaAIComponent::CinematicMarker},
                              {240.f, Bor_BigMamaAIComponent::FinalWeakPointMarker}}};
constexpr f32 EndPhasesFirst = 3.f;

std::vector<u8> phaseTrackBytes(const PhaseAnim& anim) {
    tools::TrackBuilder b;
    const u16 last = u16(anim.frames - 1);
    walkerFightTrack(b, last, {walkerKey(0, 0.f), walkerKey(u16(last / 2), 0.2f), walkerKey(last, 0.f)});
    for (const auto& [frame, id] : anim.markers)
        b.event(frame, fightMarker(id));
    return b.write();
}

typedef BlendTreeNodeChooseBranch_Template<AnimTreeResult> Choose;

// A branch of the phase choice: its sub-animation, played while the phase
// input compares with the value so.
void phaseBranch(AnimatedComponent_Template* look, Choose* choose, const SubAnim_Template& sub, Criteria::Code code,
                 f32 phase) {
    look->m_subAnimSet.m_subAnims.push_back(sub);
    AnimTreeNodePlayAnim_Template* play = AnimTreeNodePlayAnim_Template::CreateNewObjectStatic();
    play->m_animationName = sub.m_name;
    choose->m_children.push_back(play);
    Choose::BlendLeaf leaf;
    CriteriaDesc c;
    c.m_inputName = StringID(bossSteps::PhaseInput);
    c.m_operator = StringID(Criteria::OperatorIds[code]);
    c.m_value = phase;
    leaf.m_criteria.push_back(c);
    choose->m_leaves.push_back(leaf);
}

AnimatedComponent_Template* mamaLook() {
    AnimatedComponent_Template* look = AnimatedComponent_Template::CreateNewObjectStatic();
    look->m_animPath = Path(demowalker::AnimFolder);
    look->m_useBase = 0;
    look->m_defaultColor = Color(0.75f, 0.35f, 0.85f, 1.f);
    look->m_inputs.push_back(InputDesc(StringID(bossSteps::PhaseInput), InputType_U32));
    look->m_inputs.push_back(InputDesc(StringID(Bor_BigMamaAIComponent::DamageStageInput), InputType_U32));
    Choose* choose = Choose::CreateNewObjectStatic();
    choose->m_name = StringID("mama_phases");
    phaseBranch(look, choose, demowalker::subAnim("mama_punch", demowalker::TrackFile, 1), Criteria::Code_Equal, 0.f);
    phaseBranch(look, choose, demowalker::subAnim(Phase1.name, Phase1.file, 0), Criteria::Code_Equal, 1.f);
    phaseBranch(look, choose, demowalker::subAnim(Phase2.name, Phase2.file, 0), Criteria::Code_Equal, 2.f);
    phaseBranch(look, choose, demowalker::subAnim(EndPhases.name, EndPhases.file, 0), Criteria::Code_GreaterEqual,
                EndPhasesFirst);
    look->m_tree.m_nodes.push_back(choose);
    return look;
}

std::vector<u8> mamaBytes() {
    Bor_BigMamaAIComponent_Template* boss = Bor_BigMamaAIComponent_Template::CreateNewObjectStatic();
    boss->m_hitsNeeded = 3;
    boss->m_eyesPerHit = 5;
    boss->m_eyePath = Path(EyeTemplatePath);
    boss->m_eyeBone = StringID("body");
    boss->m_faction = PlayersFaction;
    // Her own faction, the hero's foe: his punches reach her.
    static_cast<AIComponent_Template*>(boss)->m_faction = 0;
    PhantomComponent_Template* body = PhantomComponent_Template::CreateNewObjectStatic();
    body->setShape(new PhysShapeCircle(1.f));
    body->m_collisionFilter = 4;
    // Placed disabled: the zone's trigger wakes her.
    tools::ActorTemplateWriter tpl;
    tpl.setUpdateTypeValue(Pickable::UpdateType_CellEnabled);
    tpl.setStartsDisabled(1);
    tpl.add(mamaLook());
    tpl.add(body);
    tpl.add(boss);
    tpl.add(LinkComponent_Template::CreateNewObjectStatic());
    return demorecords::writeRecord(tpl);
}

std::vector<u8> eyeBytes() {
    Bor_MamaEyesAIComponent_Template* eye = Bor_MamaEyesAIComponent_Template::CreateNewObjectStatic();
    eye->m_speedRange = Vec3d(3.f, 6.f, 0.f);
    AnimatedComponent_Template* look = demowalker::animatedTemplate(
        Color(1.f, 1.f, 1.f, 1.f), {demowalker::subAnim("eye_fly", demowalker::TrackFile, 0)});
    return demorecords::templateBytes({look, eye});
}

std::vector<File> files() {
    std::vector<File> out = {
        {MamaTemplatePath, mamaBytes()},
        {EyeTemplatePath, eyeBytes()},
        {WeakPointTemplatePath, oneHitWeakPointBytes(WeakPointDeathFile)},
        {WeakPointDeathPath, demowalker::markedWalkTrackBytes(Bor_BossTobboAIComponent::DiedMarker, 30.f)},
        // Her cinematic: a sequence that plays its length.
        {CineTemplatePath, labelSequenceBytes("mama_cine", CineFrames)},
        // An ejection's target: a place, nothing more.
        {EjectTemplatePath, demorecords::templateBytes({LinkComponent_Template::CreateNewObjectStatic()})}};
    for (const PhaseAnim* anim : {&Phase1, &Phase2, &EndPhases})
        out.push_back({anim->path, phaseTrackBytes(*anim)});
    return out;
}

std::vector<const char*> dependencies() {
    return {MamaTemplatePath, EyeTemplatePath, WeakPointTemplatePath, CineTemplatePath, EjectTemplatePath};
}

LinkComponent* linksTo(std::initializer_list<std::pair<const char*, const char*>> children) {
    LinkComponent* links = LinkComponent::CreateNewObjectStatic();
    for (const auto& [name, target] : children) {
        links->getChildren().push_back(ChildEntry(ObjectPath(name)));
        if (target)
            links->getChildren().back().addTag(StringID("Target"), String8(target));
    }
    return links;
}

void place(Scene& level) {
    demoplace::actor(level, MamaName, MamaTemplatePath, Vec2d(MamaX, GroundY + 1.f),
                     {linksTo({{WeakPointAName, WeakPointATarget},
                               {WeakPointBName, WeakPointBTarget},
                               {FinalWeakPointName, FinalWeakPointTarget},
                               {CineName, CinematicTarget},
                               {MarkerEjectName, "Eject"},
                               {WeakPointEjectName, WeakPointEjectTarget},
                               {FinalEjectName, FinalEjectTarget}})});
    placeTriggerZone(level, WakeName, MamaName, WakeX, GroundY + 2.f);
    placeMapEnd(level, MapEndName, ClosingName, MapEndX);
    demoplace::actor(level, CineName, CineTemplatePath, Vec2d(MamaX, GroundY + 4.f), {});
    for (const char* name : {MarkerEjectName, WeakPointEjectName, FinalEjectName})
        demoplace::actor(level, name, EjectTemplatePath, Vec2d(EjectX, GroundY + 0.5f), {});
    for (const char* name : {WeakPointAName, WeakPointBName})
        demoplace::actor(level, name, WeakPointTemplatePath, Vec2d(WeakPointX, GroundY + 1.f),
                         {linksTo({{MamaName, nullptr}})});
    // The final weak point's links: the boss and the map end.
    demoplace::actor(level, FinalWeakPointName, WeakPointTemplatePath, Vec2d(WeakPointX, GroundY + 1.f),
                     {linksTo({{MamaName, nullptr}, {MapEndName, nullptr}})});
}

// The hero's punches: one press every PunchEveryMs from FirstPunchMs to
// LastPunchMs.
constexpr u32 FirstPunchMs = 1900;
constexpr u32 LastPunchMs = 10300;
constexpr u32 PunchEveryMs = 400;
constexpr u32 TurnAfterMs = 250;
constexpr u32 TurnMs = 20;

std::string padScript() {
    static const PadLine Lines[] = {
        {0, "# Big Mama: the hero walks up to her and punches, again and again: her, then each weak point she shows."},
        {0, "0 stick 1 0"},
        {1600, "0 stick 0 0"},
    };
    std::string out = padLines(Lines);
    for (u32 ms = FirstPunchMs; ms <= LastPunchMs; ms += PunchEveryMs) {
        out += std::to_string(RoadStartMs + ms) + " 0 buttons 0x0400\n";
        out += std::to_string(RoadStartMs + ms + 50) + " 0 buttons 0\n";
        // A touch of the stick turns him back to her after an ejection
        // that landed him facing away.
        out += std::to_string(RoadStartMs + ms + TurnAfterMs) + " 0 stick 1 0\n";
        out += std::to_string(RoadStartMs + ms + TurnAfterMs + TurnMs) + " 0 stick 0 0\n";
    }
    out += std::to_string(RoadStartMs + LastPunchMs + 1000) + " 0 stick 0 0\n";
    return out;
}

} // namespace mama

const Arena& mamaArena() {
    static const Arena arena = {"mama", &mama::files, &mama::dependencies, &mama::place, 20.f, &mama::padScript};
    return arena;
}

} // namespace demobosses
} // namespace ZOK
