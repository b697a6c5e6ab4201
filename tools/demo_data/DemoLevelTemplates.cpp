// The templates and components of the demo's levels: the walkers, the zone, the lever, the lantern
// and its tween, the triggers and checkpoints, the hero's input maps, animation, sounds and
// template, the lamps, the camera, the title, the soft bridge, the creatures and the crowd, and
// the helpers that place actors and friezes in a scene.
#include "tools/demo_data/DemoDataWriterInternal.h"

namespace ZOK {
namespace tools {
namespace demowriter {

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

DemoEventRelayComponent_Template* levelEndRelay(bool results) {
    DemoEventRelayComponent_Template* t = DemoEventRelayComponent_Template::CreateNewObjectStatic();
    t->m_kind = results ? DemoEventRelayComponent::Kind_LevelEndResults : DemoEventRelayComponent::Kind_LevelEnd;
    t->m_endTime = 0.6f;
    return t;
}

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
// With the friends (--friends, not beside the pit) four more: the robot
// (2) and its foes (3), each the other's enemy and target, and the robot's
// foes and the walkers too; the robot and the walkers are nothing to each
// other, nor are the others (0) to the robot or its foes (the glets and
// creatures of the level are not the robot's targets); then the friends'
// red wizard (4), which greets the friend that takes orders (5,
// interaction bit 8), neither targeting anyone, and the dancing wizard
// (6), nothing to anyone.
constexpr u32 DeadSoulFaction = 2;
std::vector<u8> factionTableBytes(bool souls, bool friends) {
    FactionManager_Template table;
    const u32 foe = Interaction_Target | Interaction_Enemy | Interaction_Damage;
    friends = friends && !souls;
    const u32 count = friends ? 4 : 2;
    // The pairs of foes: the walkers and the others; the robot and its foes;
    // the walkers and the robot's foes.
    auto foes = [](u32 a, u32 b) {
        return (a < 2 && b < 2 && a != b) || (a == 2 && b == 3) || (a == 3 && b == 2) || (a == 1 && b == 3) ||
               (a == 3 && b == 1);
    };
    for (u32 a = 0; a < count; ++a) {
        FactionRelationContainer row;
        for (u32 b = 0; b < count; ++b)
            row.m_relations.push_back(foes(a, b) ? foe : 0u);
        table.m_relations.push_back(row);
    }
    if (souls) {
        FactionRelationContainer row;
        row.m_relations = {0u, Interaction_Enemy};
        table.m_relations.push_back(row);
    }
    if (friends) {
        FactionRelationContainer wizard;
        wizard.m_relations = {0u, 0u, 0u, 0u, 0u, 8u};
        table.m_relations.push_back(wizard);
        table.m_relations.push_back(FactionRelationContainer());
        // The dancing wizard's (6): its dance stone sees it alone.
        table.m_relations.push_back(FactionRelationContainer());
    }
    return writeRecord(table);
}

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

// With the shooter (demo_data --shooter) the flyer's buttons too (its stick
// is the world map leader's): the vacuum held on B, the primary attack on A.
std::vector<u8> heroNunchukInputMapBytes(bool shooter) {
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
    if (shooter) {
        add("VACUUM", "BUTTON_B", ZInput::ModeId_Active);
        add("SHOOT", "BUTTON_A", ZInput::ModeId_Active);
    }
    return tools::writeInputConfigFile(map);
}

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
// turn a lift's wheels; on the ground creatures' road (--ground) his landings
// crush at the speeds his jump reaches.
std::vector<u8> heroTemplateBytes(bool souls, bool stargate, bool rides, bool ground) {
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
    // A landing crushes a character only while he falls at this speed and
    // his feet (his centre less his radius, 0.5) are above its centre. His
    // jump (some 1.2 high) gives the template's 8 only in its last quarter
    // unit, his feet already below the centre of a grub on the ground (0.4
    // above it); 5 he has while his feet are still over it.
    if (ground)
        hero->m_fallOnCharacterMinSpeed = 5.f;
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
// world map. His character is enabled while he plays. With a room on the
// world map (demo_data --doors) each also has the hero there, enabled in
// the room's game mode (0) only: the costume room's costumes give these
// identities.
void addMapFollowers(Vector<PlayerIDInfo*>& identities, bool room) {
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
        if (room) {
            ActorInfo roomHero;
            roomHero.m_path = Path(demo::HeroTemplatePath);
            roomHero.m_main = 1;
            roomHero.m_gameModes = {0};
            map.m_actors.push_back(roomHero);
        }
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
ParticleGeneratorComponent_Template* sparks(const char* texture, f32 depthOffset) {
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
void placeCameraLimits(Scene& level, f32 x, const char* templatePath) {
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

Frise* placeFrieze(Scene& scene, const char* name, Vec3d pos, std::initializer_list<Vec2d> points,
                   const char* configPath) {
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

constexpr f32 LianaX = 48.6f;
constexpr f32 LianaTop = 3.8f;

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

} // namespace demowriter
} // namespace tools
} // namespace ZOK
