/*
 * Builds the templates and the actors of a two-stone activation sequence, one stone for the hero
 * and one for a friend. row() passes on files(), place() and script(); the first two meet only
 * through the template paths, so an actor finds its template only while both name the same path.
 * In the level each stone links to its own beam by name, and both beams are bound to the trigger
 * actor, which carries the sequence and the box it watches.
 */
#include "tools/demo_data/sections/friends/DemoFriendsStone.h"

#include "core/file/Path.h"
#include "core/math/Color.h"
#include "engine/actors/ActorBind.h"
#include "engine/display/TextureGraphicComponent.h"
#include "engine/physics/PhysShapes.h"
#include "engine/scene/Scene.h"
#include "game/demo/DemoEventRelay.h"
#include "game/demo/DemoFriendsStone.h"
#include "game/demo/DemoGlets.h"
#include "game/demo/DemoLevel.h"
#include "game/hazards/Bor_ActivationSequenceStoneComponent.h"
#include "game/hazards/Bor_ActivationSequenceTriggerComponent.h"
#include "game/hazards/Bor_ActivationSequenceVisualComponent.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/triggers/PhantomDetectorComponent.h"
#include "tools/demo_data/DemoPlacing.h"
#include "tools/demo_data/DemoRecordBytes.h"
#include "tools/demo_data/DemoTriggers.h"

namespace ZOK {
namespace demofriends {
namespace stone {

namespace {

// The tint is fixed here and the caller picks only the texture: the stones take the ground's, the
// trigger the lamp's.
TextureGraphicComponent_Template* look(const char* texture) {
    TextureGraphicComponent_Template* t = TextureGraphicComponent_Template::CreateNewObjectStatic();
    t->m_texture = Path(texture);
    t->m_color = Color(0.3f, 0.9f, 1.f, 1.f);
    return t;
}

// Of the three relays made in files(), only the trigger's marker passes an end time; the hero
// stone's and the friend beam's leave it at 0.
DemoEventRelayComponent_Template* relay(i32 kind, f32 endTime = 0.f) {
    DemoEventRelayComponent_Template* t = DemoEventRelayComponent_Template::CreateNewObjectStatic();
    t->m_kind = kind;
    t->m_endTime = endTime;
    return t;
}

// Both stones' templates call this, so the hero's and the friend's slots keep the same activation
// duration.
Bor_ActivationSequenceStoneComponent_Template* slotStone() {
    Bor_ActivationSequenceStoneComponent_Template* t =
        Bor_ActivationSequenceStoneComponent_Template::CreateNewObjectStatic();
    t->m_activationDuration = demo::FriendStoneDuration;
    return t;
}

Bor_ActivationSequenceVisualComponent_Template* beam() {
    Bor_ActivationSequenceVisualComponent_Template* t =
        Bor_ActivationSequenceVisualComponent_Template::CreateNewObjectStatic();
    t->m_texturePath = Path(demo::LampTexturePath);
    t->m_uvLength = 2.f;
    t->m_beginWidth = 0.3f;
    t->m_endWidth = 1.f;
    return t;
}

// The sequence offers its open slot to the characters no player owns in
// its box (the phantoms: the friends, the Murkel).
Bor_ActivationSequenceTriggerComponent_Template* sequence() {
    Bor_ActivationSequenceTriggerComponent_Template* t =
        Bor_ActivationSequenceTriggerComponent_Template::CreateNewObjectStatic();
    // As the offer passes over players, the hero's stone needs its own player box and self
    // trigger, which the friend's template goes without.
    t->m_offerStones = 1;
    t->m_offerToNonPlayers = 1;
    return t;
}

// The shape is given by half sizes: the box reaches that far to each side of the trigger actor.
PhantomDetectorComponent_Template* phantomBox() {
    PhantomDetectorComponent_Template* t = PhantomDetectorComponent_Template::CreateNewObjectStatic();
    t->setShape(new PhysShapeBox(Vec2d(demo::FriendStonesBoxHalfWidth, demo::FriendStonesBoxHalfHeight)));
    return t;
}

std::vector<File> files() {
    using demorecords::templateBytes;
    std::vector<File> out;
    // The hero's stone: he activates it by standing on it (as --stones's).
    out.push_back({demo::FriendHeroStoneTemplatePath,
                   templateBytes({demoPlayerBox(Vec2d(0.5f, 1.f)), demoSelfTrigger(),
                                  relay(DemoEventRelayComponent::Kind_StandOnStone), slotStone(),
                                  LinkComponent_Template::CreateNewObjectStatic(), look(demo::GroundTexturePath)})});
    // The friend's: its stone node asks it.
    out.push_back(
        {demo::FriendStoneTemplatePath,
         templateBytes({slotStone(), LinkComponent_Template::CreateNewObjectStatic(), look(demo::GroundTexturePath)})});
    out.push_back({demo::FriendHeroStoneBeamTemplatePath, templateBytes({beam()})});
    // The friend's slot opens at the level's start; the hero's stays locked
    // (no offer goes to a player).
    out.push_back(
        {demo::FriendStoneBeamTemplatePath, templateBytes({beam(), relay(DemoEventRelayComponent::Kind_OpenSlot)})});
    // The detector and the sequence have to sit on the same actor, since the sequence makes its
    // offer to those inside this box.
    out.push_back({demo::FriendStonesTriggerTemplatePath,
                   templateBytes({phantomBox(), sequence(),
                                  relay(DemoEventRelayComponent::Kind_ActivationMarker, demo::FriendStonesMarkerTime),
                                  look(demo::LampTexturePath)})});
    return out;
}

void place(Scene& level) {
    // At its own scale: the actor's scale scales its box.
    demoplace::actor(level, demo::FriendStonesTriggerName, demo::FriendStonesTriggerTemplatePath,
                     Vec2d(demo::FriendStonesTriggerX, demo::FriendStonesTriggerY));
    // Index 0 is the hero's and 1 the friend's, in these two arrays as in the demo's names and x
    // positions. Swapping one array alone would put the player box on the friend's stone or open
    // the wrong slot.
    const char* const stoneTemplates[2] = {demo::FriendHeroStoneTemplatePath, demo::FriendStoneTemplatePath};
    const char* const beamTemplates[2] = {demo::FriendHeroStoneBeamTemplatePath, demo::FriendStoneBeamTemplatePath};
    for (u32 i = 0; i < 2; ++i) {
        // Each stone gets a link component of its own. It holds the beam's path, not a pointer, so
        // it can be filled before the beam is placed further down.
        LinkComponent* toBeam = LinkComponent::CreateNewObjectStatic();
        toBeam->getChildren().push_back(ChildEntry(ObjectPath(demo::FriendStoneBeamNames[i])));
        Actor* s = demoplace::actor(level, demo::FriendStoneNames[i], stoneTemplates[i],
                                    Vec2d(demo::FriendStoneX[i], demo::FriendStoneY), {toBeam});
        // The placing call takes only x and y, so the position is set again here to give the stone
        // its depth.
        s->setLocalInitialPos(Vec3d(demo::FriendStoneX[i], demo::FriendStoneY, demo::GletZ));
        // Flattens the stone to a fifth of its height. The hero stone's player box shrinks with
        // it, its 1 in y coming to 0.2.
        s->setLocalInitialScale(Vec2d(1.f, 0.2f));
        Actor* b = demoplace::actor(level, demo::FriendStoneBeamNames[i], beamTemplates[i],
                                    Vec2d(demo::FriendStoneX[i], demo::FriendStoneBeamY));
        ActorBind* bind = ActorBind::CreateNewObjectStatic();
        bind->setParentPath(ObjectPath(demo::FriendStonesTriggerName));
        bind->m_type = ActorBind::Root;
        // The offset is the beam's place minus the trigger's, so that the bound beam stays where
        // it was placed: with a trigger at x 1 and a beam at x 3 it would be 2. Moving the
        // trigger's constants therefore leaves the beams in place.
        bind->m_initialPosOffset = Vec3d(demo::FriendStoneX[i] - demo::FriendStonesTriggerX,
                                         demo::FriendStoneBeamY - demo::FriendStonesTriggerY, 0.f);
        bind->m_posOffset = bind->m_initialPosOffset;
        b->setParentBind(bind);
    }
    // These are the five templates files() writes; one added there and used by an actor belongs in
    // this list too.
    for (const char* t :
         {demo::FriendStonesTriggerTemplatePath, demo::FriendHeroStoneTemplatePath, demo::FriendStoneTemplatePath,
          demo::FriendHeroStoneBeamTemplatePath, demo::FriendStoneBeamTemplatePath})
        level.getDependencyPaths().push_back(Path(t));
}

// No move: the hero stands on his stone from the start.
std::string script(u32) { return ""; }

} // namespace

// The closing 0 goes with the empty script, where the robot's row, which does send input, has
// 1800.
Row row() { return {"the stone the freed friend activates with the hero", files, place, script, 0}; }

} // namespace stone
} // namespace demofriends
} // namespace ZOK
