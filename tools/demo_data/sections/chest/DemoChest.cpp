#include "tools/demo_data/sections/chest/DemoChest.h"

#include <cstdio>
#include <initializer_list>
#include <string>

#include "core/file/Path.h"
#include "core/id/ObjectPath.h"
#include "core/math/Color.h"
#include "engine/actors/Actor.h"
#include "engine/animation/AnimationDependenciesMap.h"
#include "engine/animation/SubAnim.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/physics/PhysShapes.h"
#include "engine/scene/Scene.h"
#include "game/ai/Bor_FixedAIComponent.h"
#include "game/collectibles/Bor_AIBonusSkullBehavior.h"
#include "game/collectibles/Bor_AIChest2Behavior.h"
#include "game/collectibles/Bor_AIRelicBehavior.h"
#include "game/collectibles/Bor_EyeAnimationComponent.h"
#include "game/events/Bor_RewardEvents.h"
#include "game/events/Bor_ScoreAndWorldMapEvents.h"
#include "game/friends/Bor_DeadGuyBTAIComponent.h"
#include "gameplay/ai/AIIdleAction.h"
#include "gameplay/ai/BTActionPlayAnim.h"
#include "gameplay/ai/BTActionStayIdle.h"
#include "gameplay/ai/BTDecider.h"
#include "gameplay/ai/BTDeciderHasFact.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/sequence/TrajectoryFollowerComponent.h"
#include "gameplay/sequence/TrajectoryNodeComponent.h"
#include "gameplay/sequence/TrajectorySegment.h"
#include "gameplay/triggers/PhantomComponent.h"
#include "tools/demo_data/DemoPlacing.h"
#include "tools/demo_data/DemoRecordBytes.h"
#include "tools/demo_data/DemoTriggers.h"
#include "tools/demo_data/DemoWalkerAnimation.h"

namespace ZOK {
namespace demochest {

namespace {

using demorecords::templateBytes;

constexpr const char* SmashTrackFile = "chest_smash.anm";
constexpr const char* RiseTrackFile = "relic_appears.anm";
constexpr const char* SmashName = "smash";
constexpr const char* ReturnTrackFile = "dead_guy_return.anm";
constexpr const char* ReturnName = "return";
// The throw's start 15 frames into the 60-frame return, its end at 40.
constexpr f32 ThrowStartFrame = 15.f;
constexpr f32 ThrowEndFrame = 40.f;
// The relic's marker 12 frames into the 30-frame break; the rise ends 40
// frames into its 60.
constexpr f32 SmashRelicFrame = 12.f;
constexpr f32 RiseEndFrame = 40.f;

std::string nodeName(u32 i) {
    char name[16];
    std::snprintf(name, sizeof(name), "chest_node_%u", i);
    return name;
}

// The walker's look with more sub-animations beside its walk.
AnimLightComponent_Template* look(std::initializer_list<SubAnim_Template> extra) {
    AnimLightComponent_Template* t = demowalker::animTemplate();
    for (const SubAnim_Template& sub : extra)
        t->m_subAnimSet.m_subAnims.push_back(sub);
    return t;
}

AIIdleAction_Template* play(const char* anim, f32 seconds) {
    AIIdleAction_Template* t = AIIdleAction_Template::CreateNewObjectStatic();
    t->m_animName = StringID(anim);
    t->m_minDuration = seconds;
    t->m_maxDuration = seconds;
    return t;
}

// A fixed mind of one behaviour, the hero's foe (his punches reach it).
Bor_FixedAIComponent_Template* mind(TemplateAIBehavior* behavior) {
    Bor_FixedAIComponent_Template* t = Bor_FixedAIComponent_Template::CreateNewObjectStatic();
    t->m_faction = 0;
    t->m_behavior = behavior;
    return t;
}

// Flees at 2 to 5 units a second as the hero comes within 4; thinks 1 s at
// the think node (searching straight on only while it thinks); waits long
// at its hiding spot, so that the hero has the time to punch it. Every
// state walks but the break, whose track gives the relic's marker; the
// break gives the hero a tooth.
std::vector<u8> chestBytes() {
    Bor_AIChest2Behavior_Template* chest = Bor_AIChest2Behavior_Template::CreateNewObjectStatic();
    chest->setName(StringID("chest"));
    chest->m_safeDistance = 4.f;
    chest->m_minSpeed = 2.f;
    chest->m_maxSpeed = 5.f;
    chest->m_minSpeedCurved = 2.f;
    chest->m_maxSpeedCurved = 5.f;
    chest->m_vulnerableSpeed = 3.f;
    chest->m_thinkTime = 1.f;
    chest->m_detectorWait = 20.f;
    chest->m_relicIndex = RelicIndex;
    chest->m_relicPath = Path(RelicTemplatePath);
    chest->m_breakEvents.push_back(Bor_EventTakeTooth::CreateNewObjectStatic());
    for (u32 i = 0; i < Bor_AIChest2Behavior_Template::StateCount; ++i)
        chest->m_actions[i] =
            i + 1 == Bor_AIChest2Behavior::State_Break ? play(SmashName, 0.5f) : play(demowalker::WalkName, 1000.f);
    TrajectoryFollowerComponent_Template* follower = TrajectoryFollowerComponent_Template::CreateNewObjectStatic();
    follower->m_speed = 2.f;
    follower->m_smoothing = 1.f;
    follower->m_driveProgressInput = 0;
    follower->m_applyAngle = 0;
    PhantomComponent_Template* body = PhantomComponent_Template::CreateNewObjectStatic();
    body->setShape(new PhysShapeCircle(0.5f));
    body->m_collisionFilter = 4;
    // Gold, to stand out from the walkers of its look.
    AnimLightComponent_Template* gold = look({demowalker::subAnim(SmashName, SmashTrackFile, 0)});
    gold->m_defaultColor = Color(1.f, 0.8f, 0.2f, 1.f);
    // Its eyes follow the closest player (the look has no eye inputs: the
    // frame line shows their values).
    return templateBytes({gold, LinkComponent_Template::CreateNewObjectStatic(), follower, body, mind(chest),
                          Bor_EyeAnimationComponent_Template::CreateNewObjectStatic()});
}

// Taken by a player walking in once it stands: its trigger tells it.
std::vector<u8> relicBytes() {
    Bor_AIRelicBehavior_Template* relic = Bor_AIRelicBehavior_Template::CreateNewObjectStatic();
    relic->setName(StringID("relic"));
    TriggerComponent_Template* pick = TriggerComponent_Template::CreateNewObjectStatic();
    pick->setOnEnterEvent(Bor_EventRewardPickedUp::CreateNewObjectStatic());
    Bor_FixedAIComponent_Template* m = mind(relic);
    m->m_faction = 1; // not the hero's foe: his punches pass it
    // Red, beside the gold chest it comes out of.
    AnimLightComponent_Template* red = look(
        {demowalker::subAnim("Stand", demowalker::TrackFile, 1), demowalker::subAnim("Appears", RiseTrackFile, 0)});
    red->m_defaultColor = Color(1.f, 0.3f, 0.3f, 1.f);
    return templateBytes({red, demoPlayerBox(Vec2d(0.3f, 1.f)), pick, m});
}

std::vector<u8> skullBytes() {
    Bor_AIBonusSkullBehavior_Template* skull = Bor_AIBonusSkullBehavior_Template::CreateNewObjectStatic();
    skull->setName(StringID("bonus_skull"));
    skull->m_showTime = 2.f;
    Bor_FixedAIComponent_Template* m = mind(skull);
    m->m_faction = 1;
    // Drawn in the screen's pass, which also keeps it updated wherever its
    // pixel position puts it among the world's cells.
    AnimLightComponent_Template* picture = look({demowalker::subAnim("Idle", demowalker::TrackFile, 1),
                                                 demowalker::subAnim("AppearAndStand", demowalker::TrackFile, 0)});
    picture->m_draw2D = 1;
    return templateBytes({picture, m});
}

// Sends its linked children (the skull) Bor_EventShowUI as a player walks
// in.
std::vector<u8> skullTriggerBytes() {
    TriggerComponent_Template* t = TriggerComponent_Template::CreateNewObjectStatic();
    t->m_sendToSelf = 0;
    t->m_sendToChildren = 1;
    t->setOnEnterEvent(Bor_EventShowUI::CreateNewObjectStatic());
    return templateBytes({demoPlayerBox(Vec2d(0.1f, 2.f)), t, LinkComponent_Template::CreateNewObjectStatic()});
}

std::vector<u8> nodeBytes(u32 think, PlayerDetectorComponent_Template* detector = nullptr) {
    TrajectoryNodeComponent_Template* node = TrajectoryNodeComponent_Template::CreateNewObjectStatic();
    node->m_name = think ? StringID(think) : StringID();
    if (detector)
        return templateBytes({node, LinkComponent_Template::CreateNewObjectStatic(), detector});
    return templateBytes({node, LinkComponent_Template::CreateNewObjectStatic()});
}

ChildEntry& linkTo(LinkComponent* link, const std::string& child) {
    link->getChildren().push_back(ChildEntry(ObjectPath(child.c_str())));
    ChildEntry& entry = link->getChildren().back();
    char type[16];
    std::snprintf(type, sizeof(type), "0x%08X", trajectory::LinkDefault);
    entry.addTag(StringID(trajectory::TagType), String8(type));
    return entry;
}

BTNodeTemplate_Ref inPlace(BTNode_Template* node) {
    BTNodeTemplate_Ref ref;
    ref.m_node = node;
    return ref;
}

// While a return runs ("returnTeeth") the return track plays once, its
// markers throwing the tooth and taking it in; otherwise he stands.
std::vector<u8> deadGuyBytes() {
    auto* mind = Bor_DeadGuyBTAIComponent_Template::CreateNewObjectStatic();
    mind->m_toothCount = DeadGuySlots;
    mind->m_triggerDistance = DeadGuyReach;
    auto* returning = BTDeciderHasFact_Template::CreateNewObjectStatic();
    returning->m_requiredFacts.push_back(StringID(Bor_DeadGuyBTAIComponent::FactReturnTeeth));
    auto* play = BTActionPlayAnim_Template::CreateNewObjectStatic();
    play->m_anim = StringID(ReturnName);
    returning->m_childRefs.push_back(inPlace(play));
    auto* stand = BTActionStayIdle_Template::CreateNewObjectStatic();
    stand->m_idleAnim = StringID(demowalker::WalkName);
    auto* root = BTDecider_Template::CreateNewObjectStatic();
    root->m_childRefs.push_back(inPlace(returning));
    root->m_childRefs.push_back(inPlace(stand));
    mind->m_behaviorTree.m_root = inPlace(root);
    // Pale violet, apart from the gold chest, the red relic and the blue
    // walkers.
    AnimLightComponent_Template* pale = look({demowalker::subAnim(ReturnName, ReturnTrackFile, 0)});
    pale->m_defaultColor = Color(0.8f, 0.5f, 1.f, 1.f);
    return templateBytes({pale, mind});
}

} // namespace

std::vector<File> files() {
    std::vector<File> out;
    out.push_back({SmashTrackPath, demowalker::squashTrackBytes(chest::RelicMarker, SmashRelicFrame)});
    out.push_back(
        {RiseTrackPath, demowalker::markedWalkTrackBytes(Bor_AIRelicBehavior::EndOfAppearanceMarker, RiseEndFrame)});
    out.push_back({ReturnTrackPath, demowalker::markedWalkTrackBytes(
                                        StringID(Bor_DeadGuyBTAIComponent::MarkerThrowStart), ThrowStartFrame,
                                        StringID(Bor_DeadGuyBTAIComponent::MarkerThrowEnd), ThrowEndFrame)});
    out.push_back({ChestTemplatePath, chestBytes()});
    out.push_back({DeadGuyTemplatePath, deadGuyBytes()});
    out.push_back({RelicTemplatePath, relicBytes()});
    out.push_back({SkullTemplatePath, skullBytes()});
    out.push_back({SkullTriggerTemplatePath, skullTriggerBytes()});
    out.push_back({TriggerTemplatePath, templateBytes({demoPlayerBox(Vec2d(0.5f, 3.f)), demoChildTrigger(),
                                                       LinkComponent_Template::CreateNewObjectStatic()})});
    out.push_back({NodeTemplatePath, nodeBytes(0)});
    out.push_back({ThinkTemplatePath, nodeBytes(chest::ThinkTimed)});
    // The spot straight on holds the hero standing behind the think node.
    out.push_back({WideSpotTemplatePath, nodeBytes(chest::ThinkOwnDetector, demoPlayerBox(Vec2d(4.5f, 2.f)))});
    out.push_back({SpotTemplatePath, nodeBytes(chest::ThinkOwnDetector, demoPlayerBox(Vec2d(0.4f, 1.f)))});
    return out;
}

void addDependencies(AnimationDependenciesMap& map, const AnimationDependencies& walker) {
    for (const char* track : {SmashTrackPath, RiseTrackPath, ReturnTrackPath})
        map.m_entries[StringID(track)] = walker;
}

void placeActors(Scene& level) {
    using demoplace::actor;
    LinkComponent* links[NodeCount];
    for (u32 i = 0; i < NodeCount; ++i)
        links[i] = LinkComponent::CreateNewObjectStatic();
    linkTo(links[0], nodeName(1));
    linkTo(links[1], nodeName(ThinkNode));
    // The hop first: the follower takes a node's first link, and a
    // vulnerable link leaving a think node makes the chest think there.
    // From the hop on the chest can be broken.
    linkTo(links[ThinkNode], nodeName(4)).addTag(StringID(chest::TagVulnerable), String8("true"));
    linkTo(links[ThinkNode], nodeName(NearSpotNode));
    linkTo(links[4], nodeName(FarSpotNode));
    for (u32 i = 0; i < NodeCount; ++i) {
        const char* path = i == ThinkNode      ? ThinkTemplatePath
                           : i == NearSpotNode ? WideSpotTemplatePath
                           : i == FarSpotNode  ? SpotTemplatePath
                                               : NodeTemplatePath;
        actor(level, nodeName(i).c_str(), path, Vec2d(NodeX[i], NodeY[i]), {links[i]});
    }
    LinkComponent* toNode = LinkComponent::CreateNewObjectStatic();
    toNode->getChildren().push_back(ChildEntry(ObjectPath(nodeName(0).c_str())));
    actor(level, ChestName, ChestTemplatePath, Vec2d(NodeX[0], NodeY[0]),
          {AnimLightComponent::CreateNewObjectStatic(), toNode});
    LinkComponent* toChest = LinkComponent::CreateNewObjectStatic();
    toChest->getChildren().push_back(ChildEntry(ObjectPath(ChestName)));
    actor(level, TriggerName, TriggerTemplatePath, Vec2d(TriggerX, 0.f), {toChest});
    actor(level, SkullName, SkullTemplatePath, Vec2d(0.f, 0.f), {AnimLightComponent::CreateNewObjectStatic()});
    LinkComponent* toSkull = LinkComponent::CreateNewObjectStatic();
    toSkull->getChildren().push_back(ChildEntry(ObjectPath(SkullName)));
    actor(level, SkullTriggerName, SkullTriggerTemplatePath, Vec2d(SkullTriggerX, 0.f), {toSkull});
    actor(level, DeadGuyName, DeadGuyTemplatePath, Vec2d(DeadGuyX, 0.f), {AnimLightComponent::CreateNewObjectStatic()});
    for (const char* t :
         {ChestTemplatePath, RelicTemplatePath, SkullTemplatePath, TriggerTemplatePath, SkullTriggerTemplatePath,
          NodeTemplatePath, ThinkTemplatePath, WideSpotTemplatePath, SpotTemplatePath, DeadGuyTemplatePath})
        level.getDependencyPaths().push_back(Path(t));
}

} // namespace demochest
} // namespace ZOK
