/*
 * Describes the bestiary's two snakes on the frame line and sums them up at the end. frameText
 * finds them by name, prints their progress and copies their counters to s_tally for reportText.
 * snakeEnemyText works apart from the tally: it describes whichever actor it is given, and its
 * empty answer tells the nearest-enemy search that the actor is no snake.
 */
#include "app/demo/bestiary/DemoBestiarySnakeReport.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/demo/bestiary/DemoBestiaryReport.h"
#include "engine/actors/Actor.h"
#include "engine/physics/PolyLine.h"
#include "game/bosses/Bor_SnakeAIComponent.h"
#include "game/bosses/Bor_SnakeBodyPart_Mixed.h"
#include "game/demo/DemoAI.h"
#include "gameplay/ai/AIUtils.h"

namespace ZOK {
namespace demobestiarysnakereport {

namespace {

constexpr const char* SnakeName = "bestiary_snake";
constexpr const char* SpriteSnakeName = "bestiary_snake_sprites";

// Last values read from the snakes' own counters, so the closing line can be written after the
// snakes are gone.
struct Tally {
    bool seen = false;
    unsigned nodes = 0;
    unsigned hits = 0;
    unsigned lost = 0;
    unsigned spriteNodes = 0;
};
Tally s_tally;

// The number a node's name ends with ("snake_node_02": 2); 0 for none.
unsigned nodeNumber(const ObjectRef& node) {
    const Actor* actor = AIUtils::getActor(node);
    if (!actor)
        return 0;
    const char* name = actor->getUserFriendly().cStr();
    const char* digits = name + std::strlen(name);
    // Walks back from the end over the digits: for "snake_node_02" it stops before "02". The check
    // against name stops it at the start when the whole name is digits.
    while (digits > name && digits[-1] >= '0' && digits[-1] <= '9')
        --digits;
    // Base 10 is given so that a leading zero is not read as octal: "08" is 8. With no digits the
    // pointer is at the string's end and the result is 0.
    return unsigned(std::strtoul(digits, nullptr, 10));
}

const Bor_SnakeAIComponent* snakeOf(const World* world, const char* name) {
    const Actor* actor = findDemoActor(world, name);
    return actor ? actor->GetComponent<Bor_SnakeAIComponent>() : nullptr;
}

} // namespace

std::string snakeEnemyText(const Actor* actor) {
    const Bor_SnakeAIComponent* snake = actor ? actor->GetComponent<Bor_SnakeAIComponent>() : nullptr;
    if (!snake)
        return std::string();
    const Bor_SnakeAIComponent_Template* tpl = snake->getSnakeTemplate();
    // The outline's points while it is in the world.
    const PolyLine* outline = snake->getBodyPolyline().getPolyline();
    // An outline that exists but is not active counts as 0 points.
    const unsigned points = outline && snake->getBodyPolyline().isActive() ? outline->getPosCount() : 0u;
    // The tail's front end.
    const u32 live = snake->getLivePartCount();
    // The last live part is the tail. live is unsigned, so without the test 0 - 1 would wrap round
    // to a huge index.
    const BodyPart* tail = live ? DynamicCast<BodyPart>(snake->getLivePart(live - 1)) : nullptr;
    // With no tail or no renderer the place prints as 0.00 0.00.
    const Vec3d at = tail && tail->getRenderer() ? tail->getRenderer()->getPos() : Vec3d();
    char text[200];
    std::snprintf(text, sizeof(text), "snake %s node %u parts %u/%u flying %u outline %u tail %.2f %.2f",
                  actor->getUserFriendly().cStr(), nodeNumber(snake->getCurrentNode()), live,
                  tpl ? unsigned(tpl->m_parts.size()) : 0u, snake->getDeadPartCount(), points, double(at.x),
                  double(at.y));
    return text;
}

std::string frameText(const World* world) {
    std::string text;
    char field[160];
    if (const Bor_SnakeAIComponent* snake = snakeOf(world, SnakeName)) {
        s_tally.seen = true;
        // The snake keeps the running totals, so these are overwritten; adding them on each frame
        // would count the same hit many times.
        s_tally.nodes = snake->getNodesReached();
        s_tally.hits = snake->getPartHits();
        s_tally.lost = snake->getPartsLost();
        const Bor_SnakeAIComponent_Template* tpl = snake->getSnakeTemplate();
        std::snprintf(field, sizeof(field), "  snake node %u parts %u/%u flying %u hits %u",
                      nodeNumber(snake->getCurrentNode()), snake->getLivePartCount(),
                      tpl ? unsigned(tpl->m_parts.size()) : 0u, snake->getDeadPartCount(), snake->getPartHits());
        text += field;
    }
    // Leaves seen alone: the closing line depends on the first snake, and this one just adds its
    // nodes to it.
    if (const Bor_SnakeAIComponent* sprites = snakeOf(world, SpriteSnakeName)) {
        s_tally.spriteNodes = sprites->getNodesReached();
        std::snprintf(field, sizeof(field), "  snake_sprites node %u parts %u quads %u",
                      nodeNumber(sprites->getCurrentNode()), sprites->getLivePartCount(), sprites->getLastDrawQuads());
        text += field;
    }
    return text;
}

std::string reportText() {
    if (!s_tally.seen)
        return std::string();
    char text[200];
    // DemoBestiaryReport.cpp looks for the opening "enemies: " to add the weak point's words here.
    // If it changes, they go on a line of their own.
    std::snprintf(text, sizeof(text), "enemies: %s nodes %u, parts hit %u, parts lost %u; %s nodes %u", SnakeName,
                  s_tally.nodes, s_tally.hits, s_tally.lost, SpriteSnakeName, s_tally.spriteNodes);
    return text;
}

void clear() { s_tally = Tally(); }

} // namespace demobestiarysnakereport
} // namespace ZOK
