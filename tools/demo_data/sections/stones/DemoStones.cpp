/*
 * Builds the dance and activation stone sections of the demo as data: serialized actor templates
 * on one side, placed actors on the other. The small builders at the top each create one component
 * template, and files() groups them into actors and pairs the bytes with a path. placeActors()
 * then puts actors into the level that refer to those same paths, and joins them by links and
 * parent binds that use actor names. The two public functions share no state, only the constants
 * in demo, so a path, size or name has to keep matching on both sides.
 */
#include "tools/demo_data/sections/stones/DemoStones.h"

#include "core/file/Path.h"
#include "core/math/Color.h"
#include "engine/actors/ActorBind.h"
#include "engine/animation/AnimTreeNodePlayAnim.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/display/TextureGraphicComponent.h"
#include "engine/physics/PhysShapes.h"
#include "engine/scene/Scene.h"
#include "game/ai/Bor_GroundAIControllerComponent.h"
#include "game/demo/DemoEventRelay.h"
#include "game/demo/DemoFriend.h"
#include "game/demo/DemoGlets.h"
#include "game/demo/DemoLevel.h"
#include "game/demo/DemoPlank.h"
#include "game/demo/DemoStones.h"
#include "game/friends/Bor_FriendFacts.h"
#include "game/friends/Bor_FriendlyBTAIComponent.h"
#include "game/friends/nodes/Bor_BTActionDanceOnDoor.h"
#include "game/friends/nodes/Bor_BTActionWaitForDanceOnDoor.h"
#include "game/hazards/Bor_ActivationSequenceStoneComponent.h"
#include "game/hazards/Bor_ActivationSequenceTriggerComponent.h"
#include "game/hazards/Bor_ActivationSequenceVisualComponent.h"
#include "game/hazards/Bor_DanceDoorComponent.h"
#include "game/hazards/Bor_DanceEyeComponent.h"
#include "game/hazards/Bor_DanceStoneComponent.h"
#include "gameplay/ai/BTNodeKinds.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"
#include "gameplay/triggers/PhantomComponent.h"
#include "gameplay/triggers/PhantomDetectorComponent.h"
#include "tools/demo_data/DemoPlacing.h"
#include "tools/demo_data/DemoRecordBytes.h"
#include "tools/demo_data/DemoTriggers.h"
#include "tools/demo_data/DemoWalkerAnimation.h"
#include "tools/writers/ActorTemplateWriter.h"

namespace ZOK {
namespace demostones {

namespace {

using demoplace::actor;
using demorecords::templateBytes;

// Creates a new component on each call, so two templates with the same texture still have their
// own copy and can be tinted apart. The colour is what tells most of these actors from one
// another, since they share just the lamp and ground textures.
TextureGraphicComponent_Template* look(const char* texture, const Color& color) {
    TextureGraphicComponent_Template* t = TextureGraphicComponent_Template::CreateNewObjectStatic();
    t->m_texture = Path(texture);
    t->m_color = color;
    return t;
}

// Names the child by path instead of by pointer, so the child may be placed later than the actor
// that links to it. The returned component holds one child; a caller that needs more appends to
// it, as the second dance stone does.
LinkComponent* linkTo(const char* child) {
    LinkComponent* link = LinkComponent::CreateNewObjectStatic();
    link->getChildren().push_back(ChildEntry(ObjectPath(child)));
    return link;
}

// The end time stays 0 unless given; the activation trigger is the one caller that passes its own.
DemoEventRelayComponent_Template* relay(i32 kind, f32 endTime = 0.f) {
    DemoEventRelayComponent_Template* t = DemoEventRelayComponent_Template::CreateNewObjectStatic();
    t->m_kind = kind;
    t->m_endTime = endTime;
    return t;
}

// A wall 3 high, solid until its mode lets it go.
DemoPlankComponent_Template* wall(i32 solidWhen) {
    // The dance door and the activation gate both use this wall and differ only in solidWhen. The
    // half sizes are the ones placeActors() doubles for the actors' scale, so changing them here
    // alone would leave the drawn wall and the solid one with different sizes.
    DemoPlankComponent_Template* t = DemoPlankComponent_Template::CreateNewObjectStatic();
    t->m_halfWidth = demo::DanceDoorHalfWidth;
    t->m_halfHeight = demo::DanceDoorHalfHeight;
    t->m_box = 1;
    t->m_solidWhen = solidWhen;
    return t;
}

// The dancer's box tells the stone of his entry and of his leaving.
TriggerComponent_Template* enterAndLeave() {
    // The entry event comes ready from demoSelfTrigger(). The exit is given an event of the same
    // type with m_activated at 0, so the receiver tells entering from leaving by that flag and not
    // by the event's type.
    TriggerComponent_Template* t = demoSelfTrigger();
    EventTrigger* leave = new EventTrigger();
    leave->m_activated = 0;
    t->setOnExitEvent(leave);
    return t;
}

// Two windows a bar, each a fifth of it: up from its start, down from
// its middle. The hero is snapped into the dance within 0.3 of the stone.
Bor_DanceStoneComponent_Template* danceStone() {
    // Both dance stones use these settings, so they keep the same rhythm and goal. The windows are
    // fractions of a bar: if a bar lasted 2 s, up would run from 0 to 0.4 s and down from 1 to 1.4
    // s, with the time between them belonging to neither. Keep the two ranges apart and within 0
    // to 1 when retuning them.
    Bor_DanceStoneComponent_Template* t = Bor_DanceStoneComponent_Template::CreateNewObjectStatic();
    t->m_upWindow.m_start = 0.f;
    t->m_upWindow.m_end = 0.2f;
    t->m_downWindow.m_start = 0.5f;
    t->m_downWindow.m_end = 0.7f;
    t->m_danceGoal = demo::DanceGoal;
    t->m_snapDistX = 0.3f;
    t->m_snapDistY = 1.f;
    t->m_rewardBelowGoal = 1;
    t->m_rewardAtGoal = 1;
    return t;
}

// Both durations come from the demo constants, not from literals here, so a change of timing
// belongs there.
Bor_DanceDoorComponent_Template* danceDoor() {
    Bor_DanceDoorComponent_Template* t = Bor_DanceDoorComponent_Template::CreateNewObjectStatic();
    t->m_danceDuration = demo::DanceDuration;
    t->m_warmupDuration = demo::DanceWarmup;
    return t;
}

// The beam: the lamp texture, 0.3 wide at the visual and 1 at the stone.
Bor_ActivationSequenceVisualComponent_Template* beam() {
    Bor_ActivationSequenceVisualComponent_Template* t =
        Bor_ActivationSequenceVisualComponent_Template::CreateNewObjectStatic();
    t->m_texturePath = Path(demo::LampTexturePath);
    t->m_uvLength = 2.f;
    t->m_beginWidth = 0.3f;
    t->m_endWidth = 1.f;
    return t;
}

Bor_ActivationSequenceStoneComponent_Template* activationStone() {
    Bor_ActivationSequenceStoneComponent_Template* t =
        Bor_ActivationSequenceStoneComponent_Template::CreateNewObjectStatic();
    t->m_activationDuration = demo::ActivationDuration;
    return t;
}

// Offers its stones to the players in its box.
Bor_ActivationSequenceTriggerComponent_Template* activationTrigger() {
    Bor_ActivationSequenceTriggerComponent_Template* t =
        Bor_ActivationSequenceTriggerComponent_Template::CreateNewObjectStatic();
    t->m_offerStones = 1;
    t->m_offerToNonPlayers = 0;
    return t;
}

// Binds by the parent's name, and writes the same offset as both the initial and the current one
// so that the two agree from the start. The offset is relative to the parent, while the callers
// also place the child at a level position; they keep these consistent by using parent position
// plus offset. With a parent at y 2 and an offset of 3, the child is placed at y 5.
void bindTo(Actor* child, const char* parent, const Vec3d& offset) {
    ActorBind* bind = ActorBind::CreateNewObjectStatic();
    bind->setParentPath(ObjectPath(parent));
    bind->m_type = ActorBind::Root;
    bind->m_initialPosOffset = offset;
    bind->m_posOffset = offset;
    child->setParentBind(bind);
}

// The second stone sees the friends (faction 1) only: its dancer is the
// friend standing on it; its trigger tells the door too, which sends the
// friend its stone (Bor_EventDance).
PhantomDetectorComponent_Template* friendBox() {
    // The box has the same dimensions as the player box of the first stone, so both stones react
    // over an equal area and differ in whom they detect.
    PhantomDetectorComponent_Template* t = PhantomDetectorComponent_Template::CreateNewObjectStatic();
    t->setShape(new PhysShapeBox(Vec2d(0.4f, 1.f)));
    t->m_faction = friendfacts::FriendFaction;
    return t;
}

// Starts from the trigger of the first stone, so the entry and the exit event are both kept. The
// added flag passes them on to the linked children, which is why the second stone's link component
// has to name the door.
TriggerComponent_Template* enterAndLeaveToDoor() {
    TriggerComponent_Template* t = enterAndLeave();
    t->m_sendToChildren = 1;
    return t;
}

// The dancing friend: the walker's look (its walk as the dance, its idle
// for the wait), and a tree of the dance on its stone and the wait at the
// door.
AnimatedComponent_Template* friendLook() { return demowalker::friendLook(demo::FriendIdleAnim); }

// Builds the tree from the bottom up: the two actions, then the decider holding them, then the
// reference that makes the decider the root. The animation names have to be among those
// friendLook() defines, because the actions refer to them by id only.
Bor_FriendlyBTAIComponent_Template* friendMind() {
    Bor_FriendlyBTAIComponent_Template* t = Bor_FriendlyBTAIComponent_Template::CreateNewObjectStatic();
    Bor_BTActionDanceOnDoor_Template* dance = Bor_BTActionDanceOnDoor_Template::CreateNewObjectStatic();
    dance->m_anim = StringID(demowalker::WalkName);
    Bor_BTActionWaitForDanceOnDoor_Template* wait = Bor_BTActionWaitForDanceOnDoor_Template::CreateNewObjectStatic();
    wait->m_anim = StringID(demo::FriendIdleAnim);
    BTDecider_Template* root = BTDecider_Template::CreateNewObjectStatic();
    // The casts are required: a braced list in a range-for needs one common element type, and the
    // two actions are of different classes. The list order becomes the child order, with the dance
    // ahead of the wait.
    for (BTNode_Template* node : {static_cast<BTNode_Template*>(dance), static_cast<BTNode_Template*>(wait)}) {
        BTNodeTemplate_Ref ref;
        ref.m_node = node;
        root->m_childRefs.push_back(std::move(ref));
    }
    BTNodeTemplate_Ref top;
    top.m_node = root;
    t->m_behaviorTree.m_root = std::move(top);
    return t;
}

// Uses the template writer directly, unlike the other templates here, because the friend also
// needs its update type set, which is a property of the actor and not of a component.
std::vector<u8> friendBytes() {
    tools::ActorTemplateWriter tpl;
    tpl.setUpdateTypeValue(Pickable::UpdateType_CellEnabled);
    StickToPolylinePhysComponent_Template* mover = StickToPolylinePhysComponent_Template::CreateNewObjectStatic();
    mover->m_radius = 0.5f;
    tpl.add(mover);
    tpl.add(friendLook());
    PhantomComponent_Template* body = PhantomComponent_Template::CreateNewObjectStatic();
    // The same radius as the mover's, so the body others detect matches the one that follows the
    // ground. Change the two together.
    body->setShape(new PhysShapeCircle(0.5f));
    body->m_collisionFilter = 4;
    tpl.add(body);
    tpl.add(Bor_GroundAIControllerComponent_Template::CreateNewObjectStatic());
    tpl.add(friendMind());
    return tpl.bytes();
}

} // namespace

// Each entry keeps the path as a bare pointer, not a copy, so the path has to outlive the list;
// the constants used here do. A template added here also needs a line in the dependency list at
// the end of placeActors().
std::vector<File> files() {
    std::vector<File> out;
    out.push_back(
        {demo::DanceStoneTemplatePath, templateBytes({demoPlayerBox(Vec2d(0.4f, 1.f)), enterAndLeave(), danceStone(),
                                                      LinkComponent_Template::CreateNewObjectStatic(),
                                                      look(demo::GroundTexturePath, Color(0.9f, 0.4f, 1.f, 1.f))})});
    // Differs from the first stone in two parts: the detector looks for friends, and the trigger
    // also sends to the linked children. The dance settings and the look are the same.
    out.push_back(
        {demo::DanceStone2TemplatePath, templateBytes({friendBox(), enterAndLeaveToDoor(), danceStone(),
                                                       LinkComponent_Template::CreateNewObjectStatic(),
                                                       look(demo::GroundTexturePath, Color(0.9f, 0.4f, 1.f, 1.f))})});
    out.push_back({demo::DanceFriendTemplatePath, friendBytes()});
    // The door's wall first: the plank fades the actor's first look once
    // the door is open.
    out.push_back(
        {demo::DanceDoorTemplatePath, templateBytes({wall(DemoPlankComponent_Template::SolidUntilDoorOpen),
                                                     look(demo::LampTexturePath, Color(0.6f, 0.3f, 1.f, 1.f)),
                                                     danceDoor(), LinkComponent_Template::CreateNewObjectStatic()})});
    // One template serves both eyes. What sets them apart, their position, scale and offset from
    // the door, is given to the actors in placeActors().
    Bor_DanceEyeComponent_Template* eye = Bor_DanceEyeComponent_Template::CreateNewObjectStatic();
    out.push_back(
        {demo::DanceEyeTemplatePath, templateBytes({eye, look(demo::LampTexturePath, Color(1.f, 1.f, 1.f, 1.f))})});
    // Holds a look and nothing else, so it has no behaviour of its own; the door reaches it
    // through its link.
    out.push_back(
        {demo::DanceCountdownTemplatePath, templateBytes({look(demo::LampTexturePath, Color(1.f, 0.6f, 0.2f, 1.f))})});
    // The stone pairs a player box with a trigger aimed at itself, and the relay's kind says which
    // demo event that trigger stands for. The link component is needed for the link to the beam
    // visual that placeActors() adds.
    out.push_back({demo::ActivationStoneTemplatePath,
                   templateBytes({demoPlayerBox(Vec2d(0.5f, 1.f)), demoSelfTrigger(),
                                  relay(DemoEventRelayComponent::Kind_StandOnStone), activationStone(),
                                  LinkComponent_Template::CreateNewObjectStatic(),
                                  look(demo::GroundTexturePath, Color(0.3f, 0.9f, 1.f, 1.f))})});
    out.push_back({demo::ActivationVisualTemplatePath, templateBytes({beam()})});
    // Its box over both stones; the marker half a second after both are
    // full.
    out.push_back({demo::ActivationTriggerTemplatePath,
                   templateBytes({demoPlayerBox(Vec2d(2.5f, 4.f)), activationTrigger(),
                                  relay(DemoEventRelayComponent::Kind_ActivationMarker, 0.5f),
                                  LinkComponent_Template::CreateNewObjectStatic(),
                                  look(demo::LampTexturePath, Color(0.3f, 0.9f, 1.f, 1.f))})});
    // The same wall as the dance door's, but released by a trigger instead of by the door opening.
    // It needs no link component, as it is only the target of a link.
    out.push_back(
        {demo::ActivationGateTemplatePath, templateBytes({wall(DemoPlankComponent_Template::SolidUntilTriggered),
                                                          look(demo::LampTexturePath, Color(0.3f, 0.9f, 1.f, 1.f))})});
    // The spot player 1 joins at: a bare marker.
    out.push_back({demo::ActivationSpotTemplatePath, templateBytes({})});
    return out;
}

// Links and binds are stored as names, so the order of the blocks below can be changed as long as
// each named actor ends up in the level. Template paths are not checked against files() here.
void placeActors(Scene& level) {
    // The dance: the stone linked to the eye, the eye bound over the door,
    // the door linked to the countdown over the stone.
    Actor* stone = actor(level, demo::DanceStoneName, demo::DanceStoneTemplatePath,
                         Vec2d(demo::DanceStoneX, demo::DanceStoneY), {linkTo(demo::DanceEyeName)});
    // The placing helper takes only x and y, so the depth is set afterwards by writing the full
    // position again. The x and y must repeat those given above, or the stone would move.
    stone->setLocalInitialPos(Vec3d(demo::DanceStoneX, demo::DanceStoneY, demo::GletZ));
    stone->setLocalInitialScale(Vec2d(0.8f, 0.2f));
    // The scale is twice the half sizes that wall() uses, so the drawn door covers the solid box.
    actor(level, demo::DanceDoorName, demo::DanceDoorTemplatePath, Vec2d(demo::DanceDoorX, demo::DanceDoorY),
          {linkTo(demo::DanceCountdownName)})
        ->setLocalInitialScale(Vec2d(2.f * demo::DanceDoorHalfWidth, 2.f * demo::DanceDoorHalfHeight));
    Actor* eye = actor(level, demo::DanceEyeName, demo::DanceEyeTemplatePath,
                       Vec2d(demo::DanceDoorX, demo::DanceDoorY + demo::DanceEyeOffsetY));
    eye->setLocalInitialScale(Vec2d(0.5f, 0.5f));
    bindTo(eye, demo::DanceDoorName, Vec3d(0.f, demo::DanceEyeOffsetY, 0.f));
    // The second stone, linked to the door (its trigger's child) and to
    // its eye (the last link names the eye), the eye bound over the door,
    // and the friend on the stone.
    LinkComponent* stone2Links = linkTo(demo::DanceDoorName);
    // Appended after the door, so the eye stays the last child. Inserting another link behind it
    // would change which actor is taken for the eye.
    stone2Links->getChildren().push_back(ChildEntry(ObjectPath(demo::DanceEye2Name)));
    Actor* stone2 = actor(level, demo::DanceStone2Name, demo::DanceStone2TemplatePath,
                          Vec2d(demo::DanceStone2X, demo::DanceStoneY), {stone2Links});
    stone2->setLocalInitialPos(Vec3d(demo::DanceStone2X, demo::DanceStoneY, demo::GletZ));
    stone2->setLocalInitialScale(Vec2d(0.8f, 0.2f));
    Actor* eye2 = actor(level, demo::DanceEye2Name, demo::DanceEyeTemplatePath,
                        Vec2d(demo::DanceDoorX, demo::DanceDoorY + demo::DanceEye2OffsetY));
    eye2->setLocalInitialScale(Vec2d(0.4f, 0.4f));
    bindTo(eye2, demo::DanceDoorName, Vec3d(0.f, demo::DanceEye2OffsetY, 0.f));
    // Placed at the second stone's own x and y, so the friend begins inside that stone's box. It
    // is the one actor here given an animated component, matching the animated look in its
    // template.
    actor(level, demo::DanceFriendName, demo::DanceFriendTemplatePath, Vec2d(demo::DanceStone2X, demo::DanceStoneY),
          {AnimatedComponent::CreateNewObjectStatic()});
    actor(level, demo::DanceCountdownName, demo::DanceCountdownTemplatePath,
          Vec2d(demo::DanceStoneX, demo::DanceCountdownY))
        ->setLocalInitialScale(Vec2d(0.4f, 0.4f));
    // The activation: each stone linked to its visual, the visuals bound
    // to the trigger, the trigger linked to the gate.
    actor(level, demo::ActivationTriggerName, demo::ActivationTriggerTemplatePath,
          Vec2d(demo::ActivationTriggerX, demo::ActivationTriggerY), {linkTo(demo::ActivationGateName)})
        ->setLocalInitialScale(Vec2d(0.4f, 0.4f));
    // The index ties a stone to its own visual through parallel arrays, so names and x positions
    // must stay in the same order and hold at least two entries each.
    for (u32 i = 0; i < 2; ++i) {
        Actor* s =
            actor(level, demo::ActivationStoneNames[i], demo::ActivationStoneTemplatePath,
                  Vec2d(demo::ActivationStoneX[i], demo::ActivationStoneY), {linkTo(demo::ActivationVisualNames[i])});
        s->setLocalInitialPos(Vec3d(demo::ActivationStoneX[i], demo::ActivationStoneY, demo::GletZ));
        s->setLocalInitialScale(Vec2d(1.f, 0.2f));
        Actor* v = actor(level, demo::ActivationVisualNames[i], demo::ActivationVisualTemplatePath,
                         Vec2d(demo::ActivationStoneX[i], demo::ActivationVisualY));
        // Turns level coordinates into an offset from the trigger by subtracting the trigger's
        // position. With a stone at x 10 and the trigger at x 12 the offset is -2, and 12 - 2
        // gives back 10, so the visual stays straight above or below its stone.
        bindTo(v, demo::ActivationTriggerName,
               Vec3d(demo::ActivationStoneX[i] - demo::ActivationTriggerX,
                     demo::ActivationVisualY - demo::ActivationTriggerY, 0.f));
    }
    // Takes the dance door's half sizes because wall() builds the gate's collision from them too.
    actor(level, demo::ActivationGateName, demo::ActivationGateTemplatePath,
          Vec2d(demo::ActivationGateX, demo::ActivationGateY))
        ->setLocalInitialScale(Vec2d(2.f * demo::DanceDoorHalfWidth, 2.f * demo::DanceDoorHalfHeight));
    actor(level, demo::ActivationSpotName, demo::ActivationSpotTemplatePath,
          Vec2d(demo::ActivationSpotX, demo::ActivationStoneY));
    // Names the same eleven templates that files() writes, each once even where several actors
    // share it, as the eyes do.
    for (const char* t :
         {demo::DanceStoneTemplatePath, demo::DanceStone2TemplatePath, demo::DanceFriendTemplatePath,
          demo::DanceDoorTemplatePath, demo::DanceEyeTemplatePath, demo::DanceCountdownTemplatePath,
          demo::ActivationStoneTemplatePath, demo::ActivationVisualTemplatePath, demo::ActivationTriggerTemplatePath,
          demo::ActivationGateTemplatePath, demo::ActivationSpotTemplatePath})
        level.getDependencyPaths().push_back(Path(t));
}

} // namespace demostones
} // namespace ZOK
