/*
 * Builds and places a wizard and the stone that makes it dance. The wizard's template comes from
 * the ground row's wizardBytes, with the dance as its event behaviour; the stone is a detector
 * box, a trigger and a picture. When the roaming wizard enters the box, the trigger sends it
 * Bor_EventDance, and the behaviour it carries does the rest. The detector and the wizard must
 * keep the same faction constant, or the stone would not see its dancer.
 */
#include "tools/demo_data/sections/friends/DemoFriendsDance.h"

#include "core/file/Path.h"
#include "core/math/Color.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/display/TextureGraphicComponent.h"
#include "engine/physics/PhysShapes.h"
#include "engine/scene/Scene.h"
#include "game/demo/DemoFriendsOrders.h"
#include "game/demo/DemoLevel.h"
#include "game/events/Bor_StoneEvents.h"
#include "game/friends/Bor_AIRedWizardDanceBehavior.h"
#include "gameplay/triggers/PhantomDetectorComponent.h"
#include "gameplay/triggers/TriggerComponent.h"
#include "tools/demo_data/DemoPlacing.h"
#include "tools/demo_data/DemoRecordBytes.h"
#include "tools/demo_data/sections/friends/DemoFriendsGround.h"

namespace ZOK {
namespace demofriends {
namespace dance {

namespace {

// Its dance: the walk to the stone, then the dance (a long pause) in time.
Bor_AIRedWizardDanceBehavior_Template* danceBehavior() {
    Bor_AIRedWizardDanceBehavior_Template* t = Bor_AIRedWizardDanceBehavior_Template::CreateNewObjectStatic();
    t->setName(StringID("dance"));
    t->m_idle = demowalker::pause(100.f);
    t->m_move = demowalker::steadyWalk(1.f);
    AIUTurnAction_Template* turn = AIUTurnAction_Template::CreateNewObjectStatic();
    turn->m_animName = StringID();
    t->m_uturn = turn;
    // The same climb and drop limits as walker<T>() gives the roam, so the walk to the stone takes
    // the same ground.
    t->m_maxClimbHeight = 0.2f;
    t->m_maxDropDepth = 0.5f;
    return t;
}

// The stone's box sees the dancing wizard's faction only, and tells the one
// that enters to dance with the stone.
PhantomDetectorComponent_Template* wizardBox() {
    PhantomDetectorComponent_Template* t = PhantomDetectorComponent_Template::CreateNewObjectStatic();
    t->setShape(new PhysShapeBox(Vec2d(0.5f, 1.f)));
    t->m_faction = demo::DanceWizardFaction;
    return t;
}

TriggerComponent_Template* danceTrigger() {
    TriggerComponent_Template* t = TriggerComponent_Template::CreateNewObjectStatic();
    // The event goes to the actor that entered, not to the stone: the dance behaviour is in the
    // wizard's template.
    t->m_sendToSelf = 0;
    t->m_sendToActivator = 1;
    t->setOnEnterEvent(new Bor_EventDance());
    return t;
}

TextureGraphicComponent_Template* look() {
    TextureGraphicComponent_Template* t = TextureGraphicComponent_Template::CreateNewObjectStatic();
    t->m_texture = Path(demo::GroundTexturePath);
    t->m_color = Color(1.f, 0.5f, 0.9f, 1.f);
    return t;
}

std::vector<File> files() {
    using demorecords::templateBytes;
    // With no swim behaviour this wizard starts its roam without delay, and that roam is what
    // carries it onto the stone.
    return {{demo::DanceWizardTemplatePath, ground::wizardBytes(demo::DanceWizardFaction, danceBehavior(), nullptr)},
            {demo::WizardDanceStoneTemplatePath, templateBytes({wizardBox(), danceTrigger(), look()})}};
}

void place(Scene& level) {
    // Facing right, toward the stone.
    demoplace::actor(level, demo::DanceWizardName, demo::DanceWizardTemplatePath,
                     Vec2d(demo::DanceWizardX, demo::GroundFriendY), {AnimLightComponent::CreateNewObjectStatic()});
    Actor* stone = demoplace::actor(level, demo::WizardDanceStoneName, demo::WizardDanceStoneTemplatePath,
                                    Vec2d(demo::WizardDanceStoneX, -0.9f));
    stone->setLocalInitialScale(Vec2d(1.f, 0.2f));
    for (const char* t : {demo::DanceWizardTemplatePath, demo::WizardDanceStoneTemplatePath})
        level.getDependencyPaths().push_back(Path(t));
}

// No line for the controllers: with the row's length of 0, padScript() adds just the row's name as
// a comment, and the next row starts at the same millisecond.
std::string script(u32) { return ""; }

} // namespace

Row row() { return {"the dancing wizard: red_wizard_02 on its dance stone", files, place, script, 0}; }

} // namespace dance
} // namespace demofriends
} // namespace ZOK
