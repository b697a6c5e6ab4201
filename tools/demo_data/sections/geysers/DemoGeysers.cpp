/*
 * Builds a geyser that lifts the hero to a ledge and a waterfall on that ledge, each worked by
 * trigger boxes. files() writes four templates and placeRoad() places five actors on them, the two
 * waterfall boxes sharing one. A box reaches its target through a link that holds the target's
 * name, so the names used for linking and placing must agree. What differs per placed actor, such
 * as the curve's nodes and the stream's widths, is set in placeRoad() and not in the templates.
 */
#include "tools/demo_data/sections/geysers/DemoGeysers.h"

#include "core/file/Path.h"
#include "core/id/ObjectPath.h"
#include "core/math/MathConstants.h"
#include "engine/actors/Actor.h"
#include "engine/scene/Scene.h"
#include "game/demo/DemoLevel.h"
#include "game/procedural/Bor_FluidFallAIComponent.h"
#include "game/procedural/Bor_GeyserPlatformAIComponent.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/sequence/CurveComponent.h"
#include "tools/demo_data/DemoPlacing.h"
#include "tools/demo_data/DemoRecordBytes.h"
#include "tools/demo_data/DemoTriggers.h"

namespace ZOK {
namespace demogeysers {

namespace {

using demoplace::actor;
using demorecords::templateBytes;

constexpr f32 StandOn = 0.5f; // the hero's circle on the ground: its centre

// Straight up from its base, closed until its box is entered; the platform
// at its top, whose rider shortens it a little.
Bor_GeyserPlatformAIComponent_Template* geyser() {
    Bor_GeyserPlatformAIComponent_Template* t = Bor_GeyserPlatformAIComponent_Template::CreateNewObjectStatic();
    // A quarter turn, so that the column's length runs upward.
    t->m_angleOffset = Angle(MTH_PIBY2);
    // From the ground at -1 a full column of 4.5 tops out at 3.5, half a unit above the ledge at
    // 3, so the hero can step off onto it.
    t->m_defaultLength = ColumnLength;
    t->m_defaultStartOpen = 0;
    t->m_openSmoothing = 0.025f;
    t->m_openSmoothing2 = 0.025f;
    t->m_closeSmoothing = 0.04f;
    t->m_closeSmoothing2 = 0.04f;
    t->m_usedShrink = 0.2f;
    t->m_texturePath = Path(demo::LampTexturePath);
    t->m_patchStartWidth = 0.8f;
    // The drawn column, the force zone and the platform all take this width at the top, and the
    // first two share 0.8 at the base; changing one alone would make the picture and the collision
    // disagree.
    t->m_patchEndWidth = PlatformWidth;
    t->m_fadeInLength = 0.5f;
    t->m_fadeOutLength = 0.5f;
    t->m_uvScrollSpeed = Vec2d(-1.f, 0.f);
    t->m_tileLengthU = 1.f;
    t->m_tessellationStep = 0.5f;
    t->m_forceModifier.m_shapeType = PhysForceModifier::ShapeType_Polyline;
    t->m_forceModifier.m_force = Vec2d(0.f, 0.f); // the platform carries, the zone only shows the column's reach
    t->m_forceBaseWidth = 0.8f;
    t->m_forceTopWidth = PlatformWidth;
    t->m_proceduralPlatform = 1;
    t->m_platformWidth = PlatformWidth;
    t->m_registerInAIManager = 0;
    return t;
}

// A waterfall of no stims, closed at the start, toggled by its boxes.
Bor_FluidFallAIComponent_Template* fall() {
    // The template holds only the look; the closed start, the widths and the speed are set on the
    // placed component.
    Bor_FluidFallAIComponent_Template* t = Bor_FluidFallAIComponent_Template::CreateNewObjectStatic();
    t->m_texturePath = Path(demo::LampTexturePath);
    t->m_uvLength = 1.f;
    t->m_tessellationStep = 0.25f;
    t->m_fadeLength = 0.8f;
    return t;
}

// A new component at each call, naming its target by path, so a box may be placed before the actor
// it triggers.
LinkComponent* linkTo(const char* name) {
    LinkComponent* link = LinkComponent::CreateNewObjectStatic();
    link->getChildren().push_back(ChildEntry(ObjectPath(name)));
    return link;
}

} // namespace

std::vector<File> files() {
    std::vector<File> out;
    out.push_back({GeyserTemplatePath, templateBytes({geyser()})});
    out.push_back({GeyserTriggerTemplatePath, templateBytes({demoPlayerBox(Vec2d(0.3f, 1.f)), demoChildTrigger(),
                                                             LinkComponent_Template::CreateNewObjectStatic()})});
    out.push_back({FallTemplatePath, templateBytes({CurveComponent_Template::CreateNewObjectStatic(), fall()})});
    // Both the opening and the closing box use this template. Nothing in it says which is which:
    // the fall starts closed, so the first box entered opens it and the next closes it.
    out.push_back({FallTriggerTemplatePath, templateBytes({demoPlayerBox(Vec2d(0.2f, 1.f)), demoChildTrigger(),
                                                           LinkComponent_Template::CreateNewObjectStatic()})});
    return out;
}

void placeRoad(Scene& level) {
    // The box is centred at -1 + 0.5 = -0.5, the height of the hero's centre as he stands on the
    // ground.
    actor(level, "column_geyser_box", GeyserTriggerTemplatePath, Vec2d(GeyserX, GroundY + StandOn),
          {linkTo(GeyserName)});
    actor(level, GeyserName, GeyserTemplatePath, Vec2d(GeyserX, GroundY));
    // The waterfall: from high above the ledge, a bend, down onto it.
    CurveComponent* curve = CurveComponent::CreateNewObjectStatic();
    // Relative to the actor at (3, 7), so the stream runs through (3, 7) and (3.6, 5) and ends at
    // (3.6, 3), on the ledge's top.
    const Vec3d nodes[3] = {Vec3d(0.f, 0.f, 0.f), Vec3d(0.6f, -2.f, 0.f), Vec3d(0.6f, LedgeTopY - FallTopY, 0.f)};
    for (u32 i = 0; i < 3; ++i) {
        const Vec3d prev = i > 0 ? nodes[i - 1] : nodes[i];
        const Vec3d next = i < 2 ? nodes[i + 1] : nodes[i];
        // A sixth of the way between the neighbours gives Catmull-Rom tangents as Bezier handles,
        // equal and opposite so that the bend is smooth. The middle node gets (0.6, -4) / 6 =
        // (0.1, -0.67); an end node, lacking a neighbour, uses itself instead.
        const Vec3d tangent = (next - prev) * (1.f / 6.f);
        curve->getNodes().push_back(CurveComponent::TrajectoryNode(nodes[i], nodes[i] - tangent, nodes[i] + tangent));
    }
    Bor_FluidFallAIComponent* stream = Bor_FluidFallAIComponent::CreateNewObjectStatic();
    // Has to start closed: were it open, the first box would shut it as the hero arrives.
    stream->m_startOpen = 0;
    stream->m_topWidth = 0.6f;
    stream->m_width = 1.2f;
    stream->m_speed = 8.f;
    actor(level, FallName, FallTemplatePath, Vec2d(FallX, FallTopY), {curve, stream});
    // The boxes stand at x 1 and 5.5, on either side of the stream, so that the hero crosses one
    // before it and one after.
    actor(level, "fluid_fall_open_box", FallTriggerTemplatePath, Vec2d(FallX - 2.f, LedgeTopY + StandOn),
          {linkTo(FallName)});
    actor(level, "fluid_fall_close_box", FallTriggerTemplatePath, Vec2d(FallX + 2.5f, LedgeTopY + StandOn),
          {linkTo(FallName)});
    for (const char* t : {GeyserTemplatePath, GeyserTriggerTemplatePath, FallTemplatePath, FallTriggerTemplatePath})
        level.getDependencyPaths().push_back(Path(t));
}

} // namespace demogeysers
} // namespace ZOK
