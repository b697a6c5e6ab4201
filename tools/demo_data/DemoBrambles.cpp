/*
 * Builds the record bytes of the one bramble template, a round stim shape with a tinted, turned
 * texture, and places up to two actors that load it by path. It also supplies a checkpoint's
 * sub-anchors in two halves, a template component with the default offsets and an actor component
 * that overrides one of them; the two are tied together by the anchor's name alone.
 */
#include "tools/demo_data/DemoBrambles.h"

#include "core/file/Path.h"
#include "core/string/String8.h"
#include "engine/actors/Actor.h"
#include "engine/display/TextureGraphicComponent.h"
#include "engine/physics/PhysShapes.h"
#include "engine/scene/Scene.h"
#include "game/demo/DemoLevel.h"
#include "game/hazards/Bor_StimComponent.h"
#include "game/platforms/Bor_SubAnchorComponent.h"
#include "tools/demo_data/DemoRecordBytes.h"

namespace ZOK {
namespace demobramble {

namespace {

Bor_StimComponent_Template* brambleStims() {
    Bor_StimComponent_Template* t = Bor_StimComponent_Template::CreateNewObjectStatic();
    t->setShape(new PhysShapeCircle(demo::BrambleRadius));
    t->m_faction = demo::BrambleFaction;
    t->m_hitLevel = 0;
    t->m_punchType = 0;
    return t;
}

// The ground's texture tinted as the thorns are, turned into a diamond.
TextureGraphicComponent_Template* brambleLook() {
    TextureGraphicComponent_Template* t = TextureGraphicComponent_Template::CreateNewObjectStatic();
    t->m_texture = Path(demo::GroundTexturePath);
    t->m_color = Color(0.56f, 0.13f, 0.13f, 1.f);
    // The 45 is in degrees here, whereas the one-argument Angle in DemoBestiaryMurkels.cpp is
    // given radians.
    t->m_rotationZ = Angle(true, 45.f);
    return t;
}

// Name and x are all that differ between brambles; radius, faction and look come from the shared
// template, so a change there alters both.
void place(Scene& level, const char* name, f32 x) {
    Actor* actor = Actor::CreateNewObjectStatic();
    actor->setTemplatePath(Path(demo::BrambleTemplatePath));
    actor->setUserFriendly(String8(name));
    actor->setLocalInitialPos(Vec3d(x, demo::BrambleY, demo::BrambleZ));
    level.registerPickable(actor);
}

} // namespace

std::vector<File> files() {
    std::vector<File> out;
    out.push_back({demo::BrambleTemplatePath, demorecords::templateBytes({brambleStims(), brambleLook()})});
    return out;
}

// The flags are independent, and files() returns the template whatever they are.
void placeActors(Scene& level, bool walkersBramble, bool exitBramble) {
    if (walkersBramble)
        place(level, demo::BrambleWalkersName, demo::BrambleWalkersX);
    if (exitBramble)
        place(level, demo::BrambleExitName, demo::BrambleExitX);
}

TemplateActorComponent* checkpointAnchors() {
    Bor_SubAnchorComponent_Template* t = Bor_SubAnchorComponent_Template::CreateNewObjectStatic();
    Bor_SubAnchor_Template spawn;
    spawn.m_name = StringID(demo::CheckpointSpawnAnchor);
    spawn.m_offset = Vec3d(0.f, 0.5f, 0.f);
    spawn.m_color = Color(0.2f, 1.f, 0.2f, 1.f);
    spawn.m_bounds = AABB(Vec2d(-1.f, -1.f), Vec2d(1.f, 1.f));
    t->getAnchors().push_back(spawn);
    Bor_SubAnchor_Template hint;
    hint.m_name = StringID(demo::CheckpointHintAnchor);
    hint.m_offset = Vec3d(0.f, 2.f, 0.f);
    hint.m_color = Color(1.f, 1.f, 0.2f, 1.f);
    // Four wide and three high, rising from y 0, where the spawn's two by two box is centred.
    hint.m_bounds = AABB(Vec2d(-2.f, 0.f), Vec2d(2.f, 3.f));
    t->getAnchors().push_back(hint);
    return t;
}

// Must use the same anchor name as checkpointAnchors(). The hint gets (5, 2, 0) against the
// template's (0, 2, 0): same height, 5 further along x. The spawn anchor has no override.
ActorComponent* checkpointAnchorOverride() {
    Bor_SubAnchorComponent* c = Bor_SubAnchorComponent::CreateNewObjectStatic();
    c->addOverride(StringID(demo::CheckpointHintAnchor), Vec3d(5.f, 2.f, 0.f));
    return c;
}

} // namespace demobramble
} // namespace ZOK
