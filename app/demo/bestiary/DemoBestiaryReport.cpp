/*
 * Joins the reports of the bestiary's sections into one frame text and one set of closing lines,
 * led on each frame by the enemy nearest the hero. frameFields appends frameText to the caller's
 * line, and closingLines hands over reportLines and then clears everything. The Sections table
 * drives all three passes: frame, report and reset. Tallies live in the sections' own files and
 * are filled as a side effect of their frameText, so the frames must come before the report and
 * the report before the clear. On another level frameText returns nothing and no tally moves.
 */
#include "app/demo/bestiary/DemoBestiaryReport.h"
#include "app/demo/DemoSectionReport.h"

#include <cstdio>

#include "app/demo/DemoReportWorld.h"
#include "app/demo/bestiary/DemoBestiaryCowardReport.h"
#include "app/demo/bestiary/DemoBestiaryFixedReport.h"
#include "app/demo/bestiary/DemoBestiaryFixedTrapsReport.h"
#include "app/demo/bestiary/DemoBestiaryFruitsReport.h"
#include "app/demo/bestiary/DemoBestiaryGrumbelsReport.h"
#include "app/demo/bestiary/DemoBestiaryLooseFruitsReport.h"
#include "app/demo/bestiary/DemoBestiaryMurkeledReport.h"
#include "app/demo/bestiary/DemoBestiaryMurkelsReport.h"
#include "app/demo/bestiary/DemoBestiaryPokkasReport.h"
#include "app/demo/bestiary/DemoBestiaryRoamerReport.h"
#include "app/demo/bestiary/DemoBestiarySkorbosReport.h"
#include "app/demo/bestiary/DemoBestiarySnakeReport.h"
#include "app/demo/bestiary/DemoBestiaryWaterReport.h"
#include "app/demo/bestiary/DemoBestiaryWeakPointReport.h"
#include "engine/actors/Actor.h"
#include "engine/scene/Scene.h"
#include "engine/world/World.h"
#include "game/ai/Bor_AIPerformHitAction.h"
#include "game/enemies/Bor_AIFruitTrapBehavior.h"
#include "game/enemies/Bor_AIPokkaRoamingBehavior.h"
#include "game/enemies/Bor_AISkorboWaiterBehavior.h"
#include "gameplay/ai/AIActionKinds.h"
#include "gameplay/ai/AIBehavior.h"
#include "gameplay/ai/AIComponent.h"
#include "gameplay/ai/AIFallAction.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/gameflow/GameManager.h"
#include "gameplay/gameflow/Player.h"

namespace ZOK {
namespace demobestiaryreport {

namespace {

// The level's scene (tools/demo_data/sections/bestiary/DemoBestiary.h).
constexpr const char* LevelName = "demo_bestiary";
// Half the screen's width around the hero: an enemy farther off is not on it.
constexpr f32 OnScreen = 10.f;

// A section with no closing line of its own.
std::string noLine() { return std::string(); }

// A section's report: its frame fields, its closing line and its reset.
struct SectionReport {
    // Called on each bestiary frame. It also gathers the counts which reportText prints later.
    std::string (*frameText)(const World* world);
    // May return an empty string but may not be null, since reportLines calls it without a check;
    // noLine fills the place for a section that has nothing to say there.
    std::string (*reportText)();
    void (*clear)();
};

// The sections' reports, in the level's order. A section that adds one
// writes it in a file of its own (app/demo/bestiary/DemoBestiary<Family>Report.*) and
// adds its row here.
const SectionReport Sections[] = {
    {&demobestiaryroamerreport::frameText, &demobestiaryroamerreport::reportText, &demobestiaryroamerreport::clear},
    {&demobestiarymurkeledreport::frameText, &demobestiarymurkeledreport::reportText,
     &demobestiarymurkeledreport::clear},
    {&demobestiaryskorbosreport::frameText, &demobestiaryskorbosreport::reportText, &demobestiaryskorbosreport::clear},
    {&demobestiarymurkelsreport::frameText, &demobestiarymurkelsreport::reportText, &demobestiarymurkelsreport::clear},
    {&demobestiaryfixedreport::frameText, &demobestiaryfixedreport::reportText, &demobestiaryfixedreport::clear},
    {&demobestiarygrumbelsreport::frameText, &demobestiarygrumbelsreport::reportText,
     &demobestiarygrumbelsreport::clear},
    {&demobestiarycowardreport::frameText, &demobestiarycowardreport::reportText, &demobestiarycowardreport::clear},
    {&demobestiaryfixedtrapsreport::frameText, &demobestiaryfixedtrapsreport::reportText,
     &demobestiaryfixedtrapsreport::clear},
    {&demobestiarywaterreport::frameText, &demobestiarywaterreport::reportText, &demobestiarywaterreport::clear},
    {&demobestiaryfruitsreport::frameText, &demobestiaryfruitsreport::reportText, &demobestiaryfruitsreport::clear},
    {&demobestiarypokkasreport::frameText, &demobestiarypokkasreport::reportText, &demobestiarypokkasreport::clear},
    {&demobestiaryloosefruitsreport::frameText, &demobestiaryloosefruitsreport::reportText,
     &demobestiaryloosefruitsreport::clear},
    {&demobestiarysnakereport::frameText, &demobestiarysnakereport::reportText, &demobestiarysnakereport::clear},
    // Its closing words join the snakes' "enemies:" line (reportLines).
    {&demobestiaryweakpointreport::frameText, &noLine, &demobestiaryweakpointreport::clear},
};

// Set by the first frame that sees the level and kept until clear. Without it, a run on another
// level would print closing lines about a place it never visited.
bool s_seen = false;

// Compares the root scene's file name without its folder and extension, so moving the scene to
// another folder does not matter but renaming it does. No world or no root scene counts as another
// level.
bool isBestiary(const World* world) {
    const Scene* scene = world ? world->getRootScene() : nullptr;
    return scene && scene->getPath().getBasenameWithoutExtension() == LevelName;
}

// Player 0's actor, or null while the game, the player or the actor is missing. frameText then
// finds no enemy but still runs the sections.
const Actor* hero() {
    const GameManager* game = GameManager::instance();
    const Player* player = game ? game->getPlayer(0) : nullptr;
    return player ? AIUtils::getActor(player->getActorForMode(0, 1)) : nullptr;
}

} // namespace

// The first cast that fits decides the word, so an action derived from a listed class prints its
// parent's name. If one listed class ever derives from another, the derived one has to be tested
// first. Any other action prints as plain AIAction.
const char* actionClass(const AIAction* action) {
    if (!action)
        return "none";
    if (DynamicCast<Bor_AIPerformHitAction>(action))
        return "Bor_AIPerformHitAction";
    if (DynamicCast<AIWalkInDirAction>(action))
        return "AIWalkInDirAction";
    if (DynamicCast<AIJumpInDirAction>(action))
        return "AIJumpInDirAction";
    if (DynamicCast<AIUTurnAction>(action))
        return "AIUTurnAction";
    if (DynamicCast<AIFallAction>(action))
        return "AIFallAction";
    if (DynamicCast<AIIdleAction>(action))
        return "AIIdleAction";
    return "AIAction";
}

const char* behaviorName(const AIBehavior* behavior) {
    if (!behavior)
        return "none";
    // The fruit trap's record has no name.
    if (DynamicCast<Bor_AIFruitTrapBehavior>(behavior))
        return "fruit_trap";
    const TemplateAIBehavior* tpl = behavior->getTemplate();
    // A behaviour without a template has no name to look up, which is kept apart from "other", a
    // name that is not in the list below.
    if (!tpl)
        return "unnamed";
    // Returns the literal from this list, not the template's own string, so the pointer stays
    // valid however long the caller keeps it. A new behaviour name prints as "other" until it is
    // added here.
    for (const char* name :
         {"roam",           "attack",     "receive_hit",    "death",       "trap",          "launch",
          "static",         "waiter",     "murkeled",       "run_away",    "sleep",         "grumbel_roam",
          "grumbel_static", "hat_roam",   "hat_float",      "blowfish",    "swordfish",     "ocean_spider",
          "blowing_bird",   "corn",       "stoneman_throw", "pokka",       "pokka_tweened", "crush",
          "platform",       "fruit_roam", "fruit_stuck",    "fruit_sleep", "fruit_hit"})
        if (tpl->getName() == StringID(name))
            return name;
    return "other";
}

std::string frameText(const World* world) {
    if (!isBestiary(world))
        return std::string();
    s_seen = true;
    // The nearest actor with a mind that is not a player's, on screen.
    const Actor* me = hero();
    // Fetched once, before the walk over the actors; it serves below to leave out the players' own
    // actors.
    const GameManager* game = GameManager::instance();
    const Actor* near = nullptr;
    // Both the limit and the best distance so far. With enemies at 12, 7 and 4 units, the first is
    // beyond 10 and skipped, the second lowers it to 7 and the third to 4, which wins.
    f32 best = OnScreen;
    // A snake's head is an enemy too (it has no mind of the AI framework).
    demoreport::forEachActor(world, [&](const Actor* actor) {
        // Without a hero there is nothing to measure from, so each actor is passed over and the
        // field ends as "enemy none".
        if (!me || actor == me || !actor->isActive())
            return;
        // An empty text means the actor is not a snake. The text is built here just for that test
        // and built again below for the actor chosen.
        if (!actor->GetComponent<AIComponent>() && demobestiarysnakereport::snakeEnemyText(actor).empty())
            return;
        if (game && game->isPlayerActor(actor->getRef()))
            return;
        const f32 d = (actor->get2DPos() - me->get2DPos()).norm();
        // An actor at exactly 10 units still counts, and of two at the same distance the one
        // visited later is kept.
        if (d <= best) {
            best = d;
            near = actor;
        }
    });
    std::string text;
    char field[160];
    // Three cases: an enemy with an AI component, a snake, or nobody. With nobody near, near is
    // null, snakeEnemyText gives an empty string and the last branch prints "enemy none".
    if (const AIComponent* mind = near ? near->GetComponent<AIComponent>() : nullptr) {
        const AIBehavior* now = mind->getCurrentBehavior();
        // The waiter's and the hopping Pokka's states are their own
        // variables, not their actions.
        const Bor_AISkorboWaiterBehavior* waiter = DynamicCast<Bor_AISkorboWaiterBehavior>(now);
        const Bor_AIPokkaRoamingBehavior* pokka = DynamicCast<Bor_AIPokkaRoamingBehavior>(now);
        // The waiter's state is taken first, then the hopping Pokka's, and the action's class for
        // the rest. A mind with no current behaviour prints "none none" after its name.
        std::snprintf(field, sizeof(field), "  enemy %s %s %s", near->getUserFriendly().cStr(), behaviorName(now),
                      waiter  ? Bor_AISkorboWaiterBehavior::getStateName(waiter->getState())
                      : pokka ? Bor_AIPokkaRoamingBehavior::getStateName(pokka->getState())
                              : actionClass(now ? now->getCurrentAction() : nullptr));
    } else if (const std::string snake = demobestiarysnakereport::snakeEnemyText(near); !snake.empty()) {
        std::snprintf(field, sizeof(field), "  enemy %s", snake.c_str());
    } else {
        std::snprintf(field, sizeof(field), "  enemy none");
    }
    text += field;
    // Runs whether or not an enemy is near, because these calls also count events. A section left
    // out for a frame could miss the start of a hit or a jump.
    for (const SectionReport& section : Sections)
        text += section.frameText(world);
    return text;
}

std::vector<std::string> reportLines() {
    std::vector<std::string> lines;
    if (!s_seen)
        return lines;
    // Keeps the table's order and leaves out sections with an empty line, so a section which was
    // never met prints nothing.
    for (const SectionReport& section : Sections)
        if (const std::string line = section.reportText(); !line.empty())
            lines.push_back(line);
    // The weak point's words close the "enemies:" line, or open one.
    if (const std::string wp = demobestiaryweakpointreport::reportText(); !wp.empty()) {
        // Points into lines, which holds only because nothing is pushed while it is in use: the
        // push below runs when no such line was found. Had a push come in between, the vector
        // might have moved its strings.
        std::string* enemies = nullptr;
        // rfind with position 0 tests for a prefix. For "enemies: bestiary_snake nodes 3" the weak
        // point's words are added after "; ". If several lines began this way, the last would
        // receive them.
        for (std::string& line : lines)
            if (line.rfind("enemies: ", 0) == 0)
                enemies = &line;
        if (enemies)
            *enemies += "; " + wp;
        else
            lines.push_back("enemies: " + wp);
    }
    return lines;
}

void clear() {
    // Resets the flag together with the sections' tallies. Leaving either behind would carry one
    // run's results into the next.
    s_seen = false;
    for (const SectionReport& section : Sections)
        section.clear();
}

// Appends to the line and never replaces it, so fields already written by others stay. Off the
// bestiary's level it adds an empty string.
void frameFields(const demosections::Output& out) {
    // Its nearest enemy and its sections.
    *out.line += frameText(out.level);
}

void closingLines(const demosections::Output& out) {
    for (const std::string& line : reportLines())
        out.lines->push_back(line);
    // Must follow the loop: reportLines reads the very tallies that this wipes.
    clear();
}

} // namespace demobestiaryreport
} // namespace ZOK
