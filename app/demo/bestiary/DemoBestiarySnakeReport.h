#pragma once
// The bestiary's snakes on the frame line and in the closing report: the
// sprite snake's quads, and what both did over the run (the nodes reached,
// the parts hit and lost). The nearest-enemy field names a snake on screen
// by snakeEnemyText.
#include <string>

namespace ZOK {

class Actor;
class World;

namespace demobestiarysnakereport {

// "  snake node 2 parts 3/4 flying 1 hits 2  snake_sprites node 1 parts 6
// quads 6": each snake's current node, live parts (of all), the dead parts
// flying off and the hits its parts took, and the quads the sprite snake
// queued in its last draw; each while its snake is there. Keeps both
// snakes' tallies.
std::string frameText(const World* world);
// "snake bestiary_snake node 2 parts 3/4 flying 1 outline 15 tail 6.10
// 0.20": a snake's words for the nearest-enemy field (its current node's
// number, its live parts of all, the dead parts flying off, the points of
// its outline while in the world, its tail's front end); empty when the
// actor is no snake.
std::string snakeEnemyText(const Actor* actor);
// "enemies: bestiary_snake nodes N, parts hit N, parts lost N;
// bestiary_snake_sprites nodes N" once a frame saw them; empty otherwise.
std::string reportText();
void clear();

} // namespace demobestiarysnakereport
} // namespace ZOK
