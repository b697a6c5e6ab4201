/*
 * Builds the section's actor templates as bytes and places two snakes, each on its own closed loop
 * of linked nodes. section() hands the caller place(), sectionFiles() and sectionDependencies() as
 * function pointers, together with the hero's timed input. The template paths tie the halves
 * together: sectionFiles() writes a template under the same path that place() names when it sets
 * an actor down. Nodes, snakes and starts refer to one another by actor name through link
 * components, so a renamed actor must be renamed in those links too.
 */
#include "tools/demo_data/sections/bestiary/DemoBestiarySnake.h"

#include <cstdio>

#include "engine/actors/Actor.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/scene/Scene.h"
#include "game/bosses/Bor_BossMorayNodeComponent.h"
#include "game/bosses/Bor_SnakeAIComponent.h"
#include "game/bosses/Bor_SnakeBodyPart_Mixed.h"
#include "game/demo/DemoLevel.h"
#include "gameplay/links/LinkComponent.h"
#include "tools/demo_data/DemoPlacing.h"
#include "tools/demo_data/DemoRecordBytes.h"
#include "tools/demo_data/DemoTriggers.h"
#include "tools/demo_data/DemoWalkerAnimation.h"

namespace ZOK {
namespace demobestiary {
namespace snake {

namespace {

// The order is the order of travel, and each name pairs with the corner at the same index in
// place(), which also passes the count by hand.
constexpr const char* TriangleNodes[] = {"snake_node_01", "snake_node_02", "snake_node_03"};
constexpr const char* SquareNodes[] = {"snake_sprite_node_01", "snake_sprite_node_02", "snake_sprite_node_03",
                                       "snake_sprite_node_04"};

// Each part of the actor snake: a walker, its feet polyline both ways
// along the body (so the outline runs along the path), health 2, flying
// off when it dies.
DestructibleBodyPart_Template* actorPart() {
    DestructibleBodyPart_Template* p = DestructibleBodyPart_Template::CreateNewObjectStatic();
    p->m_length = 1.f;
    p->m_actorRenderer.m_actorPath = Path(PartTemplatePath);
    p->m_actorRenderer.m_forwardPolyline = StringID(demowalker::FeetPolyline);
    p->m_actorRenderer.m_backPolyline = StringID(demowalker::FeetPolyline);
    p->m_health = PartHealth;
    // The table is rebuilt with one equal entry for each hit level, so a stronger punch costs no
    // more than a weak one: health 2 goes to 1, then 0.
    p->m_damages.clear();
    for (u32 level = 0; level < BodyPart_Template::HitLevels; ++level)
        p->m_damages.push_back(PartDamage);
    p->m_keepAliveOnDeath = 1;
    // The range straddles zero in x, so a part may go to either side, while y stays positive and
    // sends it upward first.
    p->m_launchMin = Vec3d(-1.f, 3.f, 2.f);
    p->m_launchMax = Vec3d(1.f, 4.f, 3.f);
    p->m_gravity = 6.f;
    p->m_spin = 4.f;
    p->m_fadeStart = 0.5f;
    p->m_fadeDuration = 1.f;
    return p;
}

BodyPartSprite_Template* spritePart() {
    BodyPartSprite_Template* p = BodyPartSprite_Template::CreateNewObjectStatic();
    p->m_length = 0.8f;
    // The quad runs from 0 back to -0.8, as long as m_length; change the two together or the
    // sprites gap or overlap along the body.
    p->m_sprite.m_quad = AABB(Vec2d(-0.4f, -0.8f), Vec2d(0.4f, 0.f));
    p->m_sprite.m_color = Color(0.6f, 1.f, 0.6f, 1.f);
    return p;
}

std::vector<u8> snakeTemplateBytes() {
    Bor_SnakeAIComponent_Template* t = Bor_SnakeAIComponent_Template::CreateNewObjectStatic();
    for (u32 i = 0; i < ActorParts; ++i)
        t->m_parts.push_back(actorPart());
    // Only the tail takes hits: each part takes its own once it is the
    // tail (mode 2 would hand a tail hit to the part before it).
    t->m_hitMode = SnakeHit_TailOnly;
    t->m_headPolyline = StringID(demowalker::FeetPolyline);
    t->m_depthStep = 0.002f;
    t->m_acceleration = 8.f;
    return demorecords::templateBytes({demowalker::animTemplate(), t});
}

std::vector<u8> spriteSnakeTemplateBytes() {
    // This snake draws its parts from one atlas texture and has no animation template, which is
    // why place() gives it no AnimLightComponent, unlike the actor snake.
    Bor_SnakeAIComponent_Template* t = Bor_SnakeAIComponent_Template::CreateNewObjectStatic();
    for (u32 i = 0; i < SpriteParts; ++i)
        t->m_parts.push_back(spritePart());
    t->m_atlasTexture = Path(demo::WalkerTexturePath);
    t->m_depthStep = -0.002f;
    t->m_acceleration = 8.f;
    return demorecords::templateBytes({t});
}

std::vector<u8> partTemplateBytes() { return demorecords::templateBytes({demowalker::animTemplate()}); }

std::vector<u8> nodeTemplateBytes() {
    Bor_BossMorayNodeComponent_Template* t = Bor_BossMorayNodeComponent_Template::CreateNewObjectStatic();
    t->m_event.m_targetSpeed = SnakeSpeed;
    t->m_event.m_acceleration = 8.f;
    // The link template is the counterpart of the LinkComponent that placeLoop() puts on each
    // node.
    return demorecords::templateBytes({LinkComponent_Template::CreateNewObjectStatic(), t});
}

std::vector<u8> startTemplateBytes() {
    return demorecords::templateBytes(
        {demoPlayerBox(Vec2d(0.5f, 2.f)), demoChildTrigger(), LinkComponent_Template::CreateNewObjectStatic()});
}

std::vector<File> sectionFiles() {
    std::vector<File> out;
    out.push_back({SnakeTemplatePath, snakeTemplateBytes()});
    out.push_back({SpriteSnakeTemplatePath, spriteSnakeTemplateBytes()});
    out.push_back({PartTemplatePath, partTemplateBytes()});
    out.push_back({NodeTemplatePath, nodeTemplateBytes()});
    out.push_back({StartTemplatePath, startTemplateBytes()});
    return out;
}

std::vector<const char*> sectionDependencies() {
    // Lists the same five paths as sectionFiles(); a template added to one belongs in the other.
    return {SnakeTemplatePath, SpriteSnakeTemplatePath, PartTemplatePath, NodeTemplatePath, StartTemplatePath};
}

// Keeps the order of the names as the order of the children, which matters to the starts: they
// name the node first and the snake second.
LinkComponent* linksTo(std::initializer_list<const char*> names) {
    LinkComponent* l = LinkComponent::CreateNewObjectStatic();
    for (const char* n : names)
        l->getChildren().push_back(ChildEntry(ObjectPath(n)));
    return l;
}

// A loop of node actors, each linked to the next, radius 0.5.
void placeLoop(Scene& level, const char* const* names, const Vec2d* points, u32 count, f32 z) {
    for (u32 i = 0; i < count; ++i) {
        // The modulo closes the loop: with three nodes, index 2 links to (2 + 1) % 3 = 0, the
        // first one.
        Actor* a = demoplace::actor(level, names[i], NodeTemplatePath, points[i], {linksTo({names[(i + 1) % count]})});
        // The actor is placed from a 2D point, so its depth has to be set afterwards.
        a->setLocalInitialPos(Vec3d(points[i].x, points[i].y, z));
        a->setLocalInitialScale(Vec2d(0.5f, 0.5f));
    }
}

Bor_SnakeAIComponent* alwaysActiveOnPath() {
    Bor_SnakeAIComponent* c = Bor_SnakeAIComponent::CreateNewObjectStatic();
    c->setActivationMode(1);
    return c;
}

void place(Scene& level, f32 x) {
    // Top, low, right: this order makes the body come down the steep edge, 4.7 units of fall over
    // 0.2 across, before it runs along the lower one.
    const Vec2d triangle[] = {Vec2d(x + TriangleTopX, TriangleTopY), Vec2d(x + TriangleLowX, TriangleLowY),
                              Vec2d(x + TriangleRightX, TriangleRightY)};
    placeLoop(level, TriangleNodes, triangle, 3, 0.f);
    const Vec2d square[] = {Vec2d(x + SquareLeftX, SquareLowY), Vec2d(x + SquareRightX, SquareLowY),
                            Vec2d(x + SquareRightX, SquareHighY), Vec2d(x + SquareLeftX, SquareHighY)};
    placeLoop(level, SquareNodes, square, 4, SquareZ);
    // Starts on the corner of the node that its start links first, so the snake is already on its
    // loop when set off.
    demoplace::actor(level, SnakeName, SnakeTemplatePath, triangle[0],
                     {AnimLightComponent::CreateNewObjectStatic(), alwaysActiveOnPath()});
    Actor* sprites =
        demoplace::actor(level, SpriteSnakeName, SpriteSnakeTemplatePath, square[0], {alwaysActiveOnPath()});
    // Same depth as its nodes, behind the road; without this the snake would start off the plane
    // of its path.
    sprites->setLocalInitialPos(Vec3d(square[0].x, square[0].y, SquareZ));
    // Two starts at the section's entry: each sets its snake off on the
    // first node it links.
    demoplace::actor(level, "bestiary_snake_start", StartTemplatePath, Vec2d(x + 0.5f, GroundY + 1.f),
                     {linksTo({TriangleNodes[0], SnakeName})});
    demoplace::actor(level, "bestiary_snake_sprites_start", StartTemplatePath, Vec2d(x + 0.5f, GroundY + 1.f),
                     {linksTo({SquareNodes[0], SpriteSnakeName})});
}

// The hero walks to the falling edge and waits there; the tail passes down
// in front of him, and he punches it twice; he walks on under the lower
// edge.
const char Script[] = "0 0 stick 1 0\n"
                      "1400 0 stick 0 0\n"
                      "5150 0 buttons 0x0400\n"
                      "5250 0 buttons 0\n"
                      "5450 0 buttons 0x0400\n"
                      "5550 0 buttons 0\n"
                      "7000 0 stick 1 0\n";

} // namespace

// The length is fixed rather than worked out from Width, because the hero stands still from 1400
// to 7000; the 1800 left after that is his walk out. Move the script's last line and this must
// move with it.
Section section() { return {"snake", Width, &place, &sectionFiles, &sectionDependencies, Script, 8800, false}; }

} // namespace snake
} // namespace demobestiary
} // namespace ZOK
