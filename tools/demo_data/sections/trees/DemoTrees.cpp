#include "tools/demo_data/sections/trees/DemoTrees.h"

#include "core/file/Path.h"
#include "core/math/Color.h"
#include "engine/display/TextureGraphicComponent.h"
#include "engine/scene/Scene.h"
#include "game/demo/DemoGlets.h"
#include "game/demo/DemoLevel.h"
#include "game/demo/DemoPlank.h"
#include "game/platforms/Bor_BezierTreeAIComponent.h"
#include "game/platforms/Bor_PlatformTreeComponent.h"
#include "gameplay/links/LinkComponent.h"
#include "tools/demo_data/DemoPlacing.h"
#include "tools/demo_data/DemoRecordBytes.h"
#include "tools/demo_data/DemoTriggers.h"

namespace ZOK {
namespace demotrees {

namespace {

using demoplace::actor;
using demorecords::templateBytes;

TextureGraphicComponent_Template* look(const char* texture, const Color& color) {
    TextureGraphicComponent_Template* t = TextureGraphicComponent_Template::CreateNewObjectStatic();
    t->m_texture = Path(texture);
    t->m_color = color;
    return t;
}

LinkComponent* linkTo(std::initializer_list<const char*> children) {
    LinkComponent* link = LinkComponent::CreateNewObjectStatic();
    for (const char* child : children)
        link->getChildren().push_back(ChildEntry(ObjectPath(child)));
    return link;
}

// The tree grows its planks out in about a second: 5 units a second, each
// waiting up to 0.3 s; no animations, so that its states run on its
// children's progress alone.
Bor_PlatformTreeComponent_Template* treeSettings() {
    Bor_PlatformTreeComponent_Template* t = Bor_PlatformTreeComponent_Template::CreateNewObjectStatic();
    t->m_maxChildDelay = 0.3f;
    t->m_growSpeed = 5.f;
    t->m_rotationBlendStart = 0.8f;
    t->m_linkFadeEnd = 0.5f;
    return t;
}

// The vine: level, its polyline extruded 0.4 thick on both sides and
// solid only while open; its strip the lamp texture's atlas cell 0 for the
// body and cell 2 for the end cap (no start cap: the atlas has no cell 9).
Bor_BezierTreeAIComponent_Template* vineSettings() {
    Bor_BezierTreeAIComponent_Template* t = Bor_BezierTreeAIComponent_Template::CreateNewObjectStatic();
    t->m_attachToActor = 0;
    t->m_polylineMode = Bor_BezierTreeAIComponent::PolylineMode_DoubleSided;
    t->m_polylineStartWidth = t->m_polylineWidth = t->m_polylineEndWidth = VineWidth;
    t->m_polylineSegmentLength = 0.5f;
    t->m_polylineOnlyWhenOpen = 1;
    t->m_renderer.m_texture = Path(demo::LampTexturePath);
    t->m_renderer.m_startWidth = t->m_renderer.m_midWidth = t->m_renderer.m_endWidth = VineWidth;
    t->m_renderer.m_startAlpha = t->m_renderer.m_midAlpha = t->m_renderer.m_endAlpha = 1.f;
    t->m_renderer.m_fadeInLength = t->m_renderer.m_fadeOutLength = 0.f;
    t->m_renderer.m_startColor = Color(0.3f, 0.8f, 0.3f, 1.f);
    t->m_renderer.m_endColor = Color(0.5f, 1.f, 0.4f, 1.f);
    t->m_bodyAtlasIndex = 0;
    t->m_startAtlasIndex = 9;
    t->m_endAtlasIndex = 2;
    t->m_endLength = 0.5f;
    t->m_anemone.m_growSpeed = 8.f;
    t->m_anemone.m_maxChildDelay = 0.f;
    return t;
}

} // namespace

std::vector<File> files() {
    std::vector<File> out;
    out.push_back({TreeTemplatePath, templateBytes({treeSettings(), LinkComponent_Template::CreateNewObjectStatic(),
                                                    look(demo::GroundTexturePath, Color(0.55f, 0.3f, 0.1f, 1.f))})});
    DemoPlankComponent_Template* plank = DemoPlankComponent_Template::CreateNewObjectStatic();
    plank->m_halfWidth = PlankHalfLength;
    plank->m_halfHeight = 0.f;
    out.push_back(
        {PlankTemplatePath, templateBytes({plank, look(demo::LampTexturePath, Color(1.f, 0.95f, 0.5f, 1.f))})});
    out.push_back({TriggerTemplatePath, templateBytes({demoPlayerBox(Vec2d(0.3f, 1.f)), demoChildTrigger(),
                                                       LinkComponent_Template::CreateNewObjectStatic()})});
    out.push_back({VineTemplatePath, templateBytes({vineSettings()})});
    return out;
}

void placeRoad(Scene& level) {
    // The planks at their places; the tree hides them until it opens.
    for (u32 i = 0; i < 3; ++i) {
        Actor* a = actor(level, PlankNames[i], PlankTemplatePath, Vec2d(PlankX[i], PlankY[i]));
        a->setLocalInitialPos(Vec3d(PlankX[i], PlankY[i], demo::GletZ));
        a->setLocalInitialScale(Vec2d(2.f * PlankHalfLength, 0.25f));
    }
    Bor_PlatformTreeComponent* tree = Bor_PlatformTreeComponent::CreateNewObjectStatic();
    tree->setStartOpen(0);
    Actor* trunk = actor(level, TreeName, TreeTemplatePath, Vec2d(TreeX, TreeY + 0.5f),
                         {linkTo({PlankNames[0], PlankNames[1], PlankNames[2]}), tree});
    trunk->setLocalInitialPos(Vec3d(TreeX, TreeY + 0.5f, demo::GletZ));
    trunk->setLocalInitialScale(Vec2d(0.5f, 1.f));
    actor(level, TreeTriggerName, TriggerTemplatePath, Vec2d(TreeTriggerX, 0.f), {linkTo({TreeName})});
    // The vine: four nodes along its length, closed at the start.
    Bor_BezierTreeAIComponent* vine = Bor_BezierTreeAIComponent::CreateNewObjectStatic();
    vine->m_anemone.m_startOpen = 0;
    Bor_BezierTreeAIComponent::Branch branch;
    for (u32 i = 0; i < 4; ++i) {
        Bor_BezierTreeAIComponent::Node node;
        node.m_pos = Vec3d(VineLength * f32(i) / 3.f, 0.f, 0.f);
        node.m_angle = 0.f;
        node.m_tangentLength = 0.4f;
        branch.m_nodes.push_back(node);
    }
    vine->m_branches.push_back(branch);
    // Drawn in front of the ground, as the planks are: the ground's strip
    // reaches above its collision.
    actor(level, VineName, VineTemplatePath, Vec2d(VineRootX, VineY), {vine})
        ->setLocalInitialPos(Vec3d(VineRootX, VineY, demo::GletZ));
    actor(level, VineTriggerName, TriggerTemplatePath, Vec2d(VineTriggerX, VineTriggerY), {linkTo({VineName})});
    // A trigger toggles the vine: the second one closes it.
    actor(level, VineCloseTriggerName, TriggerTemplatePath, Vec2d(VineCloseTriggerX, VineCloseTriggerY),
          {linkTo({VineName})});
    for (const char* t : {TreeTemplatePath, PlankTemplatePath, TriggerTemplatePath, VineTemplatePath})
        level.getDependencyPaths().push_back(Path(t));
}

} // namespace demotrees
} // namespace ZOK
