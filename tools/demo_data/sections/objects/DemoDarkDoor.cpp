/*
 * Builds two actor templates as bytes and places one actor of each, tied together by links that
 * hold names. The strike box links to the door and the door links to the creature, so an event
 * sent to linked children travels along that chain one step at a time. files(), placeActors() and
 * dependencyPaths() share the template path constants, and a template added to one belongs in the
 * others too.
 */
#include "tools/demo_data/sections/objects/DemoDarkDoor.h"

#include "core/id/ObjectPath.h"
#include "core/id/StringID.h"
#include "engine/physics/PhysForceModifier.h"
#include "engine/scene/Scene.h"
#include "game/demo/DemoCreature.h"
#include "game/doors/Bor_DarkArenaDoorComponent.h"
#include "gameplay/anim/RenderSimpleAnimComponent.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/zones/WindComponent.h"
#include "tools/demo_data/DemoPlacing.h"
#include "tools/demo_data/DemoRecordBytes.h"
#include "tools/demo_data/DemoTriggers.h"
#include "tools/demo_data/DemoWalkerAnimation.h"

namespace ZOK {
namespace demodarkdoor {

namespace {

using demoplace::actor;
using demorecords::templateBytes;

constexpr f32 StandY = -0.5f; // the road's ground at y -1, as the creature stands

// The door wears the walker's look: the squash is its reaction and its
// opening (each played once), the walk its idle.
Bor_DarkArenaDoorComponent_Template* door() {
    Bor_DarkArenaDoorComponent_Template* t = Bor_DarkArenaDoorComponent_Template::CreateNewObjectStatic();
    t->m_openAnim = StringID(demowalker::SquashName);
    t->m_hitAnim = StringID(demowalker::SquashName);
    t->m_idleAnim = StringID(demowalker::WalkName);
    return t;
}

// One box of force, centred half its width to the left so that its right edge falls on the door:
// with the door at x 26.6 and a width of 0.8 it runs from 25.8 to 26.6.
WindComponent_Template* wind() {
    WindComponent_Template* t = WindComponent_Template::CreateNewObjectStatic();
    PhysForceModifier zone;
    zone.m_shapeType = PhysForceModifier::ShapeType_Box;
    zone.m_boxData.m_width = WindWidth;
    zone.m_boxData.m_height = WindHeight;
    zone.m_offset = Vec2d(-WindWidth * 0.5f, 0.f);
    zone.m_force = Vec2d(WindForceX, 0.f);
    t->getModifiers().push_back(zone);
    return t;
}

// The strike: the door's generic event, sent to the box's linked door.
TriggerComponent_Template* strikeTrigger() {
    // The box has no use for the strike itself, so the event goes to its linked children alone.
    // Its id comes from the door component's own constant, which keeps sender and receiver in
    // agreement.
    TriggerComponent_Template* t = TriggerComponent_Template::CreateNewObjectStatic();
    t->m_sendToSelf = 0;
    t->m_sendToChildren = 1;
    EventGeneric* strike = new EventGeneric();
    strike->m_id = StringID(Bor_DarkArenaDoorComponent::StrikeEvent);
    t->setOnEnterEvent(strike);
    return t;
}

} // namespace

std::vector<File> files() {
    std::vector<File> out;
    out.push_back({DoorTemplatePath, templateBytes({demowalker::squashingAnimTemplate(),
                                                    RenderSimpleAnimComponent_Template::CreateNewObjectStatic(),
                                                    LinkComponent_Template::CreateNewObjectStatic(), wind(), door()})});
    out.push_back({StrikeTriggerTemplatePath, templateBytes({demoPlayerBox(Vec2d(0.3f, 1.f)), strikeTrigger(),
                                                             LinkComponent_Template::CreateNewObjectStatic()})});
    return out;
}

// Links name their target instead of pointing at it, so the box can be placed before the door
// exists.
void placeActors(Scene& level) {
    LinkComponent* toDoor = LinkComponent::CreateNewObjectStatic();
    toDoor->getChildren().push_back(ChildEntry(ObjectPath(DoorName)));
    actor(level, StrikeTriggerName, StrikeTriggerTemplatePath, Vec2d(StrikeTriggerX, StandY), {toDoor});
    LinkComponent* guarded = LinkComponent::CreateNewObjectStatic();
    guarded->getChildren().push_back(ChildEntry(ObjectPath(demo::CreatureTargetName)));
    actor(level, DoorName, DoorTemplatePath, Vec2d(DoorX, StandY), {guarded});
}

std::vector<const char*> dependencyPaths() { return {DoorTemplatePath, StrikeTriggerTemplatePath}; }

} // namespace demodarkdoor
} // namespace ZOK
