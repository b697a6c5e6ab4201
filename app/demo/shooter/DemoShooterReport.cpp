/*
 * Builds the shooter section's frame line from the live game and, from the same samples, the
 * totals of its closing lines. Each frameText call compares every flyer's mode, state, water flag
 * and swallowed total with those kept from the call before, and counts the changes in s_tally.
 * Swallows and ejections of the vacuumable actors arrive by events instead, through listeners that
 * frameText registers and clear takes off again. The waves, bubbles, foes and enemies reports are
 * called from here, and closingLines prints all the totals before it clears them.
 */
#include "app/demo/shooter/DemoShooterReport.h"

#include <cstdio>

#include "app/demo/DemoReportWorld.h"
#include "app/demo/DemoSectionReport.h"
#include "app/demo/shooter/DemoShooterBubbleReport.h"
#include "app/demo/shooter/DemoShooterEnemiesReport.h"
#include "app/demo/shooter/DemoShooterFoesReport.h"
#include "app/demo/shooter/DemoShooterWavesReport.h"
#include "engine/actors/Actor.h"
#include "engine/boot/Singletons.h"
#include "engine/events/IEventListener.h"
#include "game/events/Bor_ShooterEvents.h"
#include "game/shooter/Bor_ShooterActorParameterComponent.h"
#include "game/shooter/Bor_ShooterControllerComponent.h"
#include "game/shooter/Bor_ShooterDoorComponent.h"
#include "game/shooter/Bor_ShooterGameMode.h"
#include "gameplay/gameflow/GameManager.h"
#include "gameplay/gameflow/Player.h"

namespace ZOK {
namespace demoshooterreport {

namespace {

using ShooterCtl = Bor_ShooterControllerComponent;
// Serves both as the mode number a player reports and as the index of the mode's controller.
constexpr u32 ShooterMode = 1;
// Size of the per-player arrays below; frameText stops at it even if the game allows more players.
constexpr u32 MaxSlots = 4;

struct Tally {
    bool seen = false;
    bool modeSeen = false;
    u32 modeFrame = 0;
    u32 swallowed[MaxSlots] = {};     // units swallowed over the run
    u32 swallowedSeen[MaxSlots] = {}; // the vacuum's own total last frame (a reset clears it)
    u32 spat = 0;
    // Like spat, punches and landings, this counts entries into a state, not frames spent in it.
    u32 baseShots = 0;
    u32 punches = 0;
    u32 waterIn = 0;
    u32 waterOut = 0;
    u32 landings = 0;
    u32 landed = 0; // players back in mode 0 after a landing's flight
    u32 lastMode[MaxSlots] = {};
    u32 lastState[MaxSlots] = {};
    bool inWater[MaxSlots] = {};
};
Tally s_tally;

// What a vacuumable actor hears from the flyers: the swallows and the
// ejections (a spit enables it at the mouth and sends it its eject event).
struct EnemyLog : IEventListener {
    // An invalid reference marks a free log; enemyLog relies on that to find room.
    ObjectRef actor;
    u32 swallows = 0;
    u32 ejects = 0;
    void onEvent(Event* event) override {
        if (DynamicCast<Bor_EventShooterSwallow>(event))
            ++swallows;
        else if (DynamicCast<Bor_EventShooterEjectActor>(event))
            ++ejects;
    }
};
constexpr u32 MaxEnemies = 16;
// The actors are given the addresses of these logs, so they sit in a static array that never
// moves, and clear unregisters each one before it is reused.
EnemyLog s_enemies[MaxEnemies];

// The log listening to that actor, registered on first sight; null once
// every log is taken.
EnemyLog* enemyLog(const Actor* actor) {
    // A known actor must be looked for in the whole array before a free log is taken, or it would
    // be registered twice.
    const ObjectRef ref = actor->getRef();
    for (EnemyLog& log : s_enemies)
        if (log.actor == ref)
            return &log;
    for (EnemyLog& log : s_enemies)
        if (!log.actor.isValid()) {
            // Counts begin at this first sight; events sent to the actor earlier are not in them.
            log = EnemyLog();
            log.actor = ref;
            // The map walk hands out const actors, but registering a listener changes the actor,
            // hence the cast.
            Actor* listened = const_cast<Actor*>(actor);
            listened->registerEvent(Bor_EventShooterSwallow::GetClassCRCStatic(), &log);
            listened->registerEvent(Bor_EventShooterEjectActor::GetClassCRCStatic(), &log);
            return &log;
        }
    return nullptr;
}

// Looks the id up in the controller's own state table and returns the table's string; an id
// without a row gives `none`.
const char* stateName(u32 id) {
    u32 count = 0;
    const ShooterCtl::StateRow* rows = ShooterCtl::getStateTable(count);
    for (u32 i = 0; i < count; ++i)
        if (rows[i].m_id == id)
            return rows[i].m_name;
    return "none";
}

// A state newly entered this frame.
void countEntry(u32 slot, u32 id) {
    Tally& t = s_tally;
    // Holding a state for ten frames counts as one entry, because only a change from the previous
    // sample gets past this test. A state entered and left between two samples goes unseen.
    if (t.lastState[slot] == id)
        return;
    t.lastState[slot] = id;
    if (id == ShooterCtl::STATE_SPIT_START)
        ++t.spat;
    else if (id == ShooterCtl::STATE_SPIT_BASESHOOT)
        ++t.baseShots;
    else if (id == ShooterCtl::STATE_ATTACK_START)
        ++t.punches;
    else if (id == ShooterCtl::STATE_SEQUENCE_LAND_TRAVEL)
        ++t.landings;
}

// Returns null when the list is too short, the entry is null or its id differs; frameText then
// prints nothing. The id check comes before the static_cast because that cast verifies nothing
// itself.
const Bor_ShooterGameModeController* shooterMode(GameManager& game) {
    const Vector<GameModeController*>& controllers = game.getGameModeControllers();
    // The game manager makes the shooter mode's controller for mode 1.
    if (controllers.size() <= ShooterMode || !controllers[ShooterMode] ||
        controllers[ShooterMode]->getModeId() != ShooterMode)
        return nullptr;
    return static_cast<const Bor_ShooterGameModeController*>(controllers[ShooterMode]);
}

} // namespace

std::string frameText(const World* map) {
    GameManager* game = GameManager::instance();
    if (!game)
        return "";
    const Bor_ShooterGameModeController* mode = shooterMode(*game);
    if (!mode)
        return "";
    std::string out;
    Tally& t = s_tally;
    for (u32 i = 0; i < game->getMaxPlayerCount() && i < MaxSlots; ++i) {
        const Player* player = game->getPlayer(i);
        // The player's flyer, as the shooter mode made it for his id.
        const Actor* flyer =
            player ? DynamicCast<Actor>(mode->getRegisteredPlayerActorForMode(player->getID()).getObject()) : nullptr;
        const ShooterCtl* c = flyer ? flyer->GetComponent<ShooterCtl>() : nullptr;
        if (!c)
            continue;
        t.seen = true;
        const u32 playerMode = player->getCurrentGameMode();
        // Only the first player to reach the mode sets the frame; later ones leave it alone.
        if (playerMode == ShooterMode && !t.modeSeen) {
            t.modeSeen = true;
            t.modeFrame = Singletons::m_this.getFrameCount();
        }
        const u32 id = c->getStateId();
        // Compares with the previous sample, so it has to run before lastMode is overwritten and
        // before countEntry replaces lastState. A flyer last seen in mode 1 in the landing travel
        // whose player is now in mode 0 counts as one landing.
        if (playerMode == 0 && t.lastMode[i] == ShooterMode && t.lastState[i] == ShooterCtl::STATE_SEQUENCE_LAND_TRAVEL)
            ++t.landed;
        t.lastMode[i] = playerMode;
        countEntry(i, id);
        demoshooterbubblereport::noteFlyer(i, *c);
        const VacuumSkill& vacuum = c->getVacuumSkill();
        // The vacuum's total starts again at each reset (the landing's hand
        // back to the platform mode): count what it grew by.
        const u32 total = vacuum.getSwallowedTotal();
        // Totals of 3, 5, then 1 after a reset add 3, 2 and 1, so the run's sum is 6. A plain
        // difference would wrap around at the reset, since the values are unsigned.
        t.swallowed[i] += total >= t.swallowedSeen[i] ? total - t.swallowedSeen[i] : total;
        t.swallowedSeen[i] = total;
        const bool water = c->isInWater() != 0;
        // The flag starts false, so a flyer first seen in the water counts as one entry, and one
        // first seen dry counts nothing.
        if (water != t.inWater[i])
            ++(water ? t.waterIn : t.waterOut);
        t.inWater[i] = water;
        const u32 capacity = vacuum.getTemplate() ? vacuum.getTemplate()->m_stackCapacity : 0u;
        char modeText[8] = "none"; // before the level has given the player a mode
        // Any mode above 2 keeps the text `none`, which also keeps the number within the small
        // buffer.
        if (playerMode <= 2)
            std::snprintf(modeText, sizeof(modeText), "%u", playerMode);
        char text[224];
        std::snprintf(text, sizeof(text),
                      "  shooter p%u mode %s %s stack %u/%u at %.2f %.2f z %.2f%s%s vacuum %s %.2f pulling %u", i,
                      modeText, stateName(id), vacuum.getUsedUnits(), capacity, flyer->getPos().x, flyer->getPos().y,
                      flyer->getDepth(), flyer->isEnabled() ? "" : " parked", c->isDead() ? " dead" : "",
                      vacuum.isVacuumOn() ? "on" : "off", vacuum.getOutlineLength(),
                      u32(vacuum.getAspirationList().size()));
        out += text;
        // His base shots in flight: the pool's actors out of it.
        u32 shots = 0;
        // The pool lists its parked shots too; only the enabled ones are flying.
        for (const ObjectRef& ref : c->getBaseShotPool().getAllActors())
            if (const Actor* shot = DynamicCast<Actor>(ref.getObject()); shot && shot->isEnabled())
                ++shots;
        if (shots != 0) {
            std::snprintf(text, sizeof(text), " shots %u", shots);
            out += text;
        }
        // His platform actor put away while he flies.
        if (const Actor* walker = DynamicCast<Actor>(player->getActorForMode(0, 1).getObject()))
            if (!walker->isEnabled())
                out += " foot off";
        // In the water, or within its surface's band above it, and the
        // fluid frieze's edges it is held against.
        if (c->isInWater() || c->isNearWaterSurface() || c->getFluidEdgeCount() != 0) {
            std::snprintf(text, sizeof(text), " water %s event %u fluid %u", c->isInWater() ? "in" : "surface",
                          c->getWaterEvent(), c->getFluidEdgeCount());
            out += text;
        }
    }
    // Once a flyer has been seen this stays true until clear, so the actors, doors and checkpoint
    // below go on being printed on frames without one.
    if (!t.seen)
        return "";
    // The vacuumable actors of the map: their gauge toward being taken.
    demoreport::forEachActor(map, [&](const Actor* actor) {
        const Bor_ShooterActorParameterComponent* p = actor->GetComponent<Bor_ShooterActorParameterComponent>();
        if (!p)
            return;
        // This call also registers the listener on first sight. With all sixteen logs taken it
        // gives null, and the actor is printed with counts of 0.
        const EnemyLog* log = enemyLog(actor);
        char text[160];
        std::snprintf(text, sizeof(text), "  shooter enemy %s gauge %.2f%s%s at %.2f %.2f swallowed %u ejected %u",
                      actor->getUserFriendly().cStr(), p->getVacuumGauge(), p->isVacuumed() ? " taken" : "",
                      actor->isEnabled() ? "" : " off", actor->getPos().x, actor->getPos().y, log ? log->swallows : 0u,
                      log ? log->ejects : 0u);
        out += text;
    });
    // The shooter doors: open (as they answer Bor_EventQueryOpen) or
    // closed, and their opening's progress.
    demoreport::forEachActor(map, [&](const Actor* actor) {
        const Bor_ShooterDoorComponent* door = actor->GetComponent<Bor_ShooterDoorComponent>();
        if (!door)
            return;
        char text[128];
        std::snprintf(text, sizeof(text), "  shooter door %s %s %.2f", actor->getUserFriendly().cStr(),
                      door->isOpen() ? "open" : "closed", door->getCursor());
        out += text;
    });
    const Actor* cp = mode ? DynamicCast<Actor>(mode->getActiveCheckPoint().getObject()) : nullptr;
    out += "  shootercp ";
    out += cp ? cp->getUserFriendly().cStr() : "none";
    // These calls also feed the other reports' tallies, so they must run on each sampled frame
    // even if the text is not wanted. They are not reached until a flyer has been seen.
    out += demoshooterwavesreport::frameText(map);
    out += demoshooterbubblereport::frameText(map);
    out += demoshooterfoesreport::frameText(map);
    out += demoshooterenemiesreport::frameText(map);
    return out;
}

std::string reportText() {
    const Tally& t = s_tally;
    if (!t.seen)
        return "shooter: none";
    // One figure for all players: the slots are kept apart only because each vacuum resets by
    // itself.
    u32 swallowed = 0;
    for (u32 n : t.swallowed)
        swallowed += n;
    char text[240];
    char modeText[32] = "never";
    if (t.modeSeen)
        std::snprintf(modeText, sizeof(modeText), "at frame %u", t.modeFrame);
    std::snprintf(text, sizeof(text),
                  "shooter: mode 1 %s; swallowed %u, spat %u, base shots %u, punches %u; water in %u out %u; landing "
                  "asked %u",
                  modeText, swallowed, t.spat, t.baseShots, t.punches, t.waterIn, t.waterOut, t.landings);
    char landedText[32];
    std::snprintf(landedText, sizeof(landedText), "; landed %u", t.landed);
    // The waves' text brings its own leading separators, so it can follow directly and adds
    // nothing when there were no waves.
    return std::string(text) + demoshooterwavesreport::reportText() + demoshooterbubblereport::reportText() +
           landedText;
}

void clear() {
    s_tally = Tally();
    demoshooterwavesreport::clear();
    demoshooterbubblereport::clear();
    for (EnemyLog& log : s_enemies) {
        // The listeners must come off while log.actor still names the actor, before the reset
        // below. An actor that no longer resolves is skipped.
        if (Actor* actor = DynamicCast<Actor>(log.actor.getObject())) {
            actor->unregisterEvent(Bor_EventShooterSwallow::GetClassCRCStatic(), &log);
            actor->unregisterEvent(Bor_EventShooterEjectActor::GetClassCRCStatic(), &log);
        }
        log = EnemyLog();
    }
}

// Appends to the shared line and leaves what is already on it.
void frameFields(const demosections::Output& out) { *out.line += frameText(out.map); }

// Reads all three reports first and clears afterwards, so a second call would report an empty run.
// The waves and bubbles are part of the first line and are cleared by clear; the foes and the
// enemies have lines of their own and are cleared here.
void closingLines(const demosections::Output& out) {
    if (const std::string line = reportText(); !line.empty())
        out.lines->push_back(line);
    if (const std::string line = demoshooterfoesreport::reportText(); !line.empty())
        out.lines->push_back(line);
    if (const std::string line = demoshooterenemiesreport::reportText(); !line.empty())
        out.lines->push_back(line);
    demoshooterfoesreport::clear();
    demoshooterenemiesreport::clear();
    clear();
}

} // namespace demoshooterreport
} // namespace ZOK
