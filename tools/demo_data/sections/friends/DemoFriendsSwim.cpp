/*
 * Sets up a pool with a wizard that swims in it and jumps out, without any input from the hero.
 * The pool is made of two separate pieces that share the same four limits: an undrawn frieze that
 * acts as the water, and a tinted actor that shows it. row() passes on files(), which writes the
 * wizard's and the look's templates, and place(), which puts the actors on those paths.
 */
#include "tools/demo_data/sections/friends/DemoFriendsSwim.h"

#include "core/file/Path.h"
#include "core/math/Color.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/display/TextureGraphicComponent.h"
#include "engine/frieze/Frise.h"
#include "engine/scene/Scene.h"
#include "game/demo/DemoFriendsOrders.h"
#include "game/demo/DemoLevel.h"
#include "game/friends/Bor_AIRedWizardWaterSwimBehavior.h"
#include "gameplay/ai/AIJumpInDirAction.h"
#include "tools/demo_data/DemoPlacing.h"
#include "tools/demo_data/DemoRecordBytes.h"
#include "tools/demo_data/DemoWalkerActions.h"
#include "tools/demo_data/sections/friends/DemoFriendsGround.h"
#include "tools/demo_data/sections/water/DemoWaterRoad.h"

namespace ZOK {
namespace demofriends {
namespace swim {

namespace {

// The swim: a long swim action, and the jump out up and ahead.
Bor_AIRedWizardWaterSwimBehavior_Template* swimBehavior() {
    Bor_AIRedWizardWaterSwimBehavior_Template* t = Bor_AIRedWizardWaterSwimBehavior_Template::CreateNewObjectStatic();
    t->setName(StringID("swim"));
    // The action lasts 100 s, long enough that the swim isn't cut short by its own action running
    // out.
    t->m_swimAction = demowalker::pause(100.f);
    AIJumpInDirAction_Template* jump = AIJumpInDirAction_Template::CreateNewObjectStatic();
    jump->m_animName = StringID(demowalker::WalkName);
    // Mostly upward, 700 against 60 sideways; the flip flag below turns the sideways part with the
    // wizard, so it jumps ahead whichever way it faces.
    jump->m_force = Vec2d(60.f, 700.f);
    jump->m_flipWithActor = 1;
    t->m_jumpAction = jump;
    return t;
}

// The pool's look: the ground's texture tinted blue over the water.
TextureGraphicComponent_Template* look() {
    TextureGraphicComponent_Template* t = TextureGraphicComponent_Template::CreateNewObjectStatic();
    t->m_texture = Path(demo::GroundTexturePath);
    t->m_color = Color(0.3f, 0.55f, 1.f, 0.6f);
    return t;
}

std::vector<File> files() {
    using demorecords::templateBytes;
    // The wizard's template comes from the ground row's builder, with the swim behaviour handed
    // in. It shares the dancing wizard's faction constant, so a change to that reaches this wizard
    // as well.
    return {{demo::SwimWizardTemplatePath, ground::wizardBytes(demo::DanceWizardFaction, nullptr, swimBehavior())},
            {demo::FriendsPoolLookTemplatePath, templateBytes({look()})}};
}

void place(Scene& level) {
    // The water: a closed outline of the swim region type (not drawn, not
    // solid), wound so that its top edge is the surface.
    Frise* pool = demoplace::frieze(level, demo::FriendsPoolName, demowater::PoolFriezeConfigPath,
                                    {Vec2d(demo::FriendsPoolLeftX, demo::FriendsPoolBottomY),
                                     Vec2d(demo::FriendsPoolRightX, demo::FriendsPoolBottomY),
                                     Vec2d(demo::FriendsPoolRightX, demo::FriendsPoolSurfaceY),
                                     Vec2d(demo::FriendsPoolLeftX, demo::FriendsPoolSurfaceY)},
                                    -0.01f);
    // The points run bottom left, bottom right, top right, top left. The loop flag adds the side
    // from the last back to the first, without which the left edge would stay open; the check
    // comes after it, once the outline is complete.
    pool->getPointsList().setLoop(1);
    pool->getPointsList().checkLoop();
    Actor* water = demoplace::actor(level, demo::FriendsPoolLookName, demo::FriendsPoolLookTemplatePath,
                                    Vec2d(0.5f * (demo::FriendsPoolLeftX + demo::FriendsPoolRightX),
                                          0.5f * (demo::FriendsPoolBottomY + demo::FriendsPoolSurfaceY)));
    // The actor stands at the pool's middle and its scale is the pool's full width and height:
    // limits of -10 and -4 would give a centre of -7 and a scale of 6. The look covers the water
    // as long as it is one unit square at scale 1.
    water->setLocalInitialScale(
        Vec2d(demo::FriendsPoolRightX - demo::FriendsPoolLeftX, demo::FriendsPoolSurfaceY - demo::FriendsPoolBottomY));
    demoplace::actor(level, demo::SwimWizardName, demo::SwimWizardTemplatePath,
                     Vec2d(demo::SwimWizardX, demo::SwimWizardY), {AnimLightComponent::CreateNewObjectStatic()});
    // Only the two templates written above are listed; the pool's frieze config belongs to the
    // water road.
    for (const char* t : {demo::SwimWizardTemplatePath, demo::FriendsPoolLookTemplatePath})
        level.getDependencyPaths().push_back(Path(t));
}

// The start time goes unused, as there is no input line to stamp with it.
std::string script(u32) { return ""; }

} // namespace

Row row() { return {"the swimming wizard: red_wizard_03 in the friends' pool", files, place, script, 0}; }

} // namespace swim
} // namespace demofriends
} // namespace ZOK
