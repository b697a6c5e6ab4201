/*
 * Polls the game manager's sequences and the level's actors, turns what is running into short text
 * for the frame line, and folds the same readings into file-level tallies for the closing report.
 * sequenceFields feeds the page, page animation, hidden area, scale door and room tallies;
 * tunnelText and funnelText feed the other two. These text functions therefore have side effects,
 * and reportText knows just what they happened to observe between two clears. The tunnel tally
 * also depends on the funnel's, so the order of calls in frameFields matters.
 */
#include "app/demo/doors/DemoDoorsReport.h"
#include "app/demo/DemoSectionReport.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "engine/actors/Actor.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/scene/Scene.h"
#include "engine/world/World.h"
#include "game/Bor_PersistentGameData.h"
#include "game/doors/Bor_ChangePageWithAnimComponent.h"
#include "game/doors/Bor_ChangeRoomDoorComponent.h"
#include "game/doors/Bor_ScaleFunnelComponent.h"
#include "game/doors/Bor_ScaleTunnelComponent.h"
#include "game/manager/Bor_GameManager.h"
#include "game/manager/Bor_GameManagerSequence.h"
#include "game/manager/Bor_Player.h"
#include "gameplay/fx/FXControllerComponent.h"

namespace ZOK {
namespace demodoorsreport {

namespace {

// The last run of the page change. It outlives the run, so the closing report can still print it,
// and is replaced when the next run is first seen.
struct PageDoorTally {
    bool listed = false; // on the list at the last frame
    std::string source;
    std::string destination;
    // The peak over the run's frames, not the count at its end.
    unsigned travellers = 0;
    // The used doors of the run's record after the page door (the closing
    // report reads the slot back, which replaces the record).
    unsigned used = 0;
};
PageDoorTally s_page;

// The page change with animation: its doors, its travellers, the states it
// went through in order and the animation its door played.
struct PageAnimTally {
    // Last frame's answer. False followed by a playing sequence marks a new run, which starts the
    // tally afresh.
    bool listed = false;
    std::string door;
    std::string destination;
    unsigned travellers = 0;
    // One entry per change of state: frames showing Enter, Enter, then another state give two
    // entries.
    std::vector<std::string> steps;
    // The last "open" or "idle" that animOf gave; a "none" does not overwrite it.
    std::string doorAnim;
    unsigned doorFx = 0; // the most effects seen playing on the door at once
};
PageAnimTally s_pageAnim;

struct HiddenAreaTally {
    bool listed = false;
    std::string entry;
    std::string exit;
    unsigned entered = 0;
};
HiddenAreaTally s_hidden;

// The scale doors passed, in order, with the scale each gives.
struct ScaleDoorTally {
    // One entry per change of door, so passing a, b and a again gives three entries.
    std::vector<std::pair<std::string, float>> doors;
};
ScaleDoorTally s_scale;

// The tunnels walked through, in order: the hero's scale as he entered
// each, and once out of it (until he enters the next; a tunnel's last ratio
// reaches him the frame after he left).
struct TunnelPass {
    std::string name;
    float in = 0.f;
    float out = 0.f;
};
struct TunnelTally {
    std::vector<TunnelPass> passes;
    // Tells a hero who stays in a tunnel from one who left and came back to the same one; the name
    // alone could not.
    bool inside = false;
};
TunnelTally s_tunnels;

// The level's first scale funnel: swallowings of the hero, his scale as it
// took him and once out of it.
struct FunnelTally {
    std::string name;
    unsigned swallowed = 0;
    // Whether he was in transit at the previous call; the step from false to true counts one
    // swallowing.
    bool inside = false;
    float in = 0.f;
    float out = 0.f;
};
FunnelTally s_funnel;

// The room changes on the world map: the runs into the room and back out
// that ended, and the game modes of the active players when each ended.
struct ChangeRoomTally {
    // Unlike the page and hidden area tallies, this one adds up over all runs until clear, and
    // uses the flag to notice the frame a run ends.
    bool listed = false;
    // Copied while the sequence plays, because the run is counted one call later, when it is no
    // longer listed.
    i32 enterRoom = 0;
    unsigned entered = 0;
    unsigned left = 0;
    std::string modesInside;
    std::string modesOnMap;
};
ChangeRoomTally s_room;

// "0" or "2 2": the active players' game modes, by slot.
std::string activeGameModes(const Bor_GameManager& game) {
    std::string modes;
    for (u32 i = 0; i < game.getMaxPlayerCount(); ++i) {
        // Missing and inactive slots leave no gap in the text, so a number's position is not its
        // slot: with slot 1 alone active in mode 2 the result is just "2".
        const Player* player = game.getPlayer(i);
        if (!player || !player->isActive())
            continue;
        if (!modes.empty())
            modes += " ";
        modes += std::to_string(player->getCurrentGameMode());
    }
    return modes;
}

// " ChangeRoom FadeBlack" while the room change runs, then, where the map
// has a room door, " room modes 0" (the active players' game modes).
std::string changeRoomField(const Bor_GameManager& game) {
    // isPlayingSeq gives a negative value for a sequence that is not playing; the same test is
    // used for each sequence here.
    const bool listed = game.isPlayingSeq(&game.m_seqChangeRoom) >= 0;
    const std::string modes = activeGameModes(game);
    // True on the one call after the run ended. It has to come before s_room.listed is overwritten
    // below, or no run would ever be counted. A run with m_enterRoom non-zero counts as entered,
    // otherwise as left, and the modes saved are those of this frame.
    if (s_room.listed && !listed) {
        if (s_room.enterRoom) {
            ++s_room.entered;
            s_room.modesInside = modes;
        } else {
            ++s_room.left;
            s_room.modesOnMap = modes;
        }
    }
    s_room.listed = listed;
    std::string text;
    if (listed) {
        s_room.enterRoom = game.m_seqChangeRoom.m_enterRoom;
        // There are just two texts, so a state other than FadeBlack prints as FadeToGame.
        text = game.m_seqChangeRoom.getState() == Bor_GameManagerSequenceChangeRoom::FadeBlack
                   ? " ChangeRoom FadeBlack"
                   : " ChangeRoom FadeToGame";
    }
    // Independent of the sequence: a map with a room door shows its modes on frames where no room
    // change runs too.
    if (game.m_changeRoomDoor.isValid()) {
        text += " room modes " + modes;
        // The room door's own state: armed or not, and how many players
        // touched its area in its last test.
        const Actor* door = DynamicCast<Actor>(game.m_changeRoomDoor.getObject());
        // A door that is no Actor or lacks the component skips this part and leaves the modes in
        // place.
        if (const Bor_ChangeRoomDoorComponent* room =
                door ? door->GetComponent<Bor_ChangeRoomDoorComponent>() : nullptr)
            text += std::string(" door ") + (room->isArmed() ? "armed" : "disarmed") + " " +
                    std::to_string(room->getTouching().size());
    }
    return text;
}

// Falls back to the name known so far when the reference no longer resolves, so a door that
// disappears during a run keeps its name in the report.
std::string nameOf(const ActorRef& ref, const std::string& before) {
    const Actor* actor = ref.getActor();
    return actor ? std::string(actor->getUserFriendly().cStr()) : before;
}

std::string hiddenAreaField(const Bor_GameManager& game) {
    // Only the flag is dropped here; the names and the count stay for reportText.
    if (game.isPlayingSeq(&game.m_seqHiddenArea) < 0) {
        s_hidden.listed = false;
        return "";
    }
    const Bor_GameManagerSequenceHiddenArea& hidden = game.m_seqHiddenArea;
    // First frame of a run: without this reset the names and the peak of the previous run would
    // leak into it through nameOf and the comparison below.
    if (!s_hidden.listed)
        s_hidden = HiddenAreaTally();
    s_hidden.listed = true;
    s_hidden.entry = nameOf(ActorRef(hidden.m_entryDoor), s_hidden.entry);
    s_hidden.exit = nameOf(ActorRef(hidden.m_exitDoor), s_hidden.exit);
    // Keeps the highest count seen, so a later drop of m_enteredCount does not lower the report.
    if (hidden.m_enteredCount > s_hidden.entered)
        s_hidden.entered = hidden.m_enteredCount;
    return std::string(" HiddenArea ") + Bor_GameManagerSequenceHiddenArea::stateName(hidden.getState());
}

// " ScaleDoor Entering scale 0.74": the first run's state and player 0's
// hero's scale.
std::string scaleDoorField(const Bor_GameManager& game) {
    const Bor_GameManagerSequenceScaleDoor& scale = game.m_seqScaleDoor;
    // The emptiness test protects the access to m_runs[0] below, since a listed sequence may hold
    // no run.
    if (game.isPlayingSeq(&scale) < 0 || scale.m_runs.empty())
        return "";
    const Bor_GameManagerSequenceScaleDoor::DoorRun& run = scale.m_runs[0];
    const std::string door = nameOf(run.m_door, "?");
    // The same door on consecutive frames is added once. The scale stored is the run's target when
    // the door was first seen, not the hero's current scale, which goes to the frame line instead.
    if (s_scale.doors.empty() || s_scale.doors.back().first != door)
        s_scale.doors.push_back({door, run.m_targetScale});
    static const char* const states[] = {"Entering", "Exiting", "Done"};
    // The state indexes a three-entry table, so values outside 0 to 2 print "?".
    const char* state = run.m_state >= 0 && run.m_state < 3 ? states[run.m_state] : "?";
    const Bor_Player* player = game.getBorPlayer(0);
    const Actor* hero = player ? player->getCurrentActorObject() : nullptr;
    char text[64];
    // Without a hero the scale prints as 0.00.
    std::snprintf(text, sizeof(text), " ScaleDoor %s scale %.2f", state, double(hero ? hero->getScale().x : 0.f));
    return text;
}

// "open" while the animated door's look plays the door's animation (its
// template's second field), "idle" while it plays another, "none" without
// a look.
std::string animOf(const Actor* actor) {
    // Each lookup passes null on to the next, so one test at the end covers a missing actor,
    // component or template; "none" stands for all of these.
    const AnimLightComponent* anim = actor ? actor->GetComponent<AnimLightComponent>() : nullptr;
    const Bor_ChangePageWithAnimComponent* door =
        actor ? actor->GetComponent<Bor_ChangePageWithAnimComponent>() : nullptr;
    const Bor_ChangePageWithAnimComponent_Template* tpl =
        door ? DynamicCast<Bor_ChangePageWithAnimComponent_Template>(door->getTemplate()) : nullptr;
    if (!anim || !tpl)
        return "none";
    return anim->getCurrentAnimName() == tpl->m_doorAnim ? "open" : "idle";
}

// " ChangePageWithAnim Enter door door_page_anim open fx 1": the
// sequence's state, whether its door plays its animation and the effects
// playing on the door.
std::string pageAnimField(const Bor_GameManager& game) {
    // When the run is over the tally stays as it is, and the next run replaces it.
    if (game.isPlayingSeq(&game.m_seqChangePageWithAnim) < 0) {
        s_pageAnim.listed = false;
        return "";
    }
    const Bor_GameManagerSequenceChangePageWithAnim& seq = game.m_seqChangePageWithAnim;
    if (!s_pageAnim.listed)
        s_pageAnim = PageAnimTally();
    s_pageAnim.listed = true;
    s_pageAnim.door = nameOf(seq.m_door, s_pageAnim.door);
    s_pageAnim.destination = nameOf(seq.m_destinationDoor, s_pageAnim.destination);
    if (seq.getTravellerCount() > s_pageAnim.travellers)
        s_pageAnim.travellers = seq.getTravellerCount();
    const std::string state = Bor_GameManagerSequenceChangePageWithAnim::stateName(seq.getState());
    // Compared with the last step only, so a state that returns later in the run is listed again.
    if (s_pageAnim.steps.empty() || s_pageAnim.steps.back() != state)
        s_pageAnim.steps.push_back(state);
    const std::string anim = animOf(seq.m_door.getActor());
    if (anim != "none")
        s_pageAnim.doorAnim = anim;
    const Actor* door = seq.m_door.getActor();
    const FXControllerComponent* fx = door ? door->GetComponent<FXControllerComponent>() : nullptr;
    unsigned playing = 0;
    // A door without an effects controller fails the loop condition at once and counts 0. The sum
    // is this frame's; doorFx keeps the run's highest.
    for (u32 h = 0; fx && h < fx->getSlotCount(); ++h)
        playing += fx->isPlaying(h) ? 1u : 0u;
    if (playing > s_pageAnim.doorFx)
        s_pageAnim.doorFx = playing;
    return " ChangePageWithAnim " + state + " door " + (s_pageAnim.door.empty() ? "?" : s_pageAnim.door) + " " + anim +
           " fx " + std::to_string(playing);
}

} // namespace

// Meant to be called once a frame: runs are recognised by comparing with the previous call, so a
// run that starts and ends between two calls goes unnoticed.
std::string sequenceFields() {
    const Bor_GameManager* game = Bor_GameManager::get();
    if (!game)
        return "";
    // All four are called before the early return below, because each must also see the frames
    // where its sequence is not playing in order to close its run. They touch separate tallies, so
    // the order in which the operands are evaluated does not matter; the text follows the written
    // order.
    const std::string hidden =
        pageAnimField(*game) + hiddenAreaField(*game) + scaleDoorField(*game) + changeRoomField(*game);
    // Stands ahead of the early return so that the figure is still refreshed after the run has
    // ended. It waits for a traveller, so a record with earlier doors is not read for a run that
    // carried nobody. The peak is updated further down, so the first reading comes on the call
    // after the first traveller.
    if (s_page.travellers)
        if (const Bor_PersistentGameData_Universe* universe = game->getPersistentGameData())
            s_page.used = universe->m_passedDoors.size();
    if (game->isPlayingSeq(&game->m_seqChangePage) < 0) {
        s_page.listed = false;
        return hidden;
    }
    const Bor_GameManagerSequenceChangePage& page = game->m_seqChangePage;
    // A new run: the figures are its own.
    if (!s_page.listed)
        s_page = PageDoorTally();
    s_page.listed = true;
    // Names are refreshed each frame because a door may resolve later than the run starts; until
    // then the field stays empty and the report prints "?".
    s_page.source = nameOf(page.m_sourceDoor, s_page.source);
    s_page.destination = nameOf(page.m_destinationDoor, s_page.destination);
    if (page.getTravellerCount() > s_page.travellers)
        s_page.travellers = page.getTravellerCount();
    return hidden + " ChangePage " + Bor_GameManagerSequenceChangePage::stateName(page.getState());
}

std::string reportText() {
    // Not const: the page animation part sets it too, and from then on it means that a part has
    // already been printed and the next needs a ";".
    bool page = !s_page.source.empty() || !s_page.destination.empty() || s_page.travellers;
    const bool hidden = !s_hidden.entry.empty() || !s_hidden.exit.empty() || s_hidden.entered;
    const bool room = s_room.entered || s_room.left;
    const bool pageAnim = !s_pageAnim.steps.empty();
    if (!page && !pageAnim && !hidden && s_scale.doors.empty() && s_tunnels.passes.empty() && !s_funnel.swallowed &&
        !room)
        return "doors: none";
    std::string text = "doors:";
    // Shared by all parts; snprintf ends a part at 159 characters, so longer formats need a larger
    // buffer.
    char part[160];
    if (page) {
        std::snprintf(part, sizeof(part), " page %s -> %s, travellers %u, used doors %u",
                      s_page.source.empty() ? "?" : s_page.source.c_str(),
                      s_page.destination.empty() ? "?" : s_page.destination.c_str(), s_page.travellers, s_page.used);
        text += part;
    }
    if (pageAnim) {
        std::string steps;
        for (const std::string& step : s_pageAnim.steps)
            steps += (steps.empty() ? "" : " ") + step;
        std::snprintf(part, sizeof(part), "%s page anim %s -> %s, travellers %u, steps %s, door anim %s, fx %u",
                      page ? ";" : "", s_pageAnim.door.empty() ? "?" : s_pageAnim.door.c_str(),
                      s_pageAnim.destination.empty() ? "?" : s_pageAnim.destination.c_str(), s_pageAnim.travellers,
                      steps.c_str(), s_pageAnim.doorAnim.empty() ? "none" : s_pageAnim.doorAnim.c_str(),
                      s_pageAnim.doorFx);
        text += part;
        // Makes the parts below open with "; " after a page animation, even if there was no plain
        // page run.
        page = true;
    }
    if (hidden) {
        std::snprintf(part, sizeof(part), "%s hidden area %s -> %s, entered %u", page ? ";" : "",
                      s_hidden.entry.empty() ? "?" : s_hidden.entry.c_str(),
                      s_hidden.exit.empty() ? "?" : s_hidden.exit.c_str(), s_hidden.entered);
        text += part;
    }
    for (size_t i = 0; i < s_scale.doors.size(); ++i) {
        // The label goes with the first door only and the others follow a comma: a at 0.5 and b at
        // 1 give " scale doors a 0.50, b 1.00", with a ";" in front if a part came earlier.
        std::snprintf(part, sizeof(part), "%s %s %.2f", i ? "," : (page || hidden ? "; scale doors" : " scale doors"),
                      s_scale.doors[i].first.c_str(), double(s_scale.doors[i].second));
        text += part;
    }
    for (size_t i = 0; i < s_tunnels.passes.size(); ++i) {
        const TunnelPass& pass = s_tunnels.passes[i];
        // Same scheme as the scale doors. A hero who entered at 1 and came out at 0.5 gives "
        // tunnels name 1.00 -> 0.50".
        std::snprintf(part, sizeof(part), "%s %s %.2f -> %.2f",
                      i ? "," : (page || hidden || !s_scale.doors.empty() ? "; tunnels" : " tunnels"),
                      pass.name.c_str(), double(pass.in), double(pass.out));
        text += part;
    }
    const bool funnel = s_funnel.swallowed != 0;
    if (funnel) {
        std::snprintf(part, sizeof(part), "%s funnel %s swallowed %u, scale %.2f -> %.2f",
                      page || hidden || !s_scale.doors.empty() || !s_tunnels.passes.empty() ? ";" : "",
                      s_funnel.name.c_str(), s_funnel.swallowed, double(s_funnel.in), double(s_funnel.out));
        text += part;
    }
    if (room) {
        // Each separator test names all the parts printed before it, so a new part has to be added
        // to the tests of those that follow.
        std::snprintf(part, sizeof(part), "%s room entered %u (modes %s), left %u (modes %s)",
                      page || hidden || !s_scale.doors.empty() || !s_tunnels.passes.empty() || funnel ? ";" : "",
                      s_room.entered, s_room.modesInside.c_str(), s_room.left, s_room.modesOnMap.c_str());
        text += part;
    }
    return text;
}

// Resets the previous-frame flags as well, so a sequence still playing at this point is taken for
// a new run on the next call.
void clear() {
    s_page = PageDoorTally();
    s_pageAnim = PageAnimTally();
    s_hidden = HiddenAreaTally();
    s_scale = ScaleDoorTally();
    s_room = ChangeRoomTally();
    s_tunnels = TunnelTally();
    s_funnel = FunnelTally();
}

std::string tunnelText(const World* world) {
    const Scene* scene = world ? world->getRootScene() : nullptr;
    const Bor_GameManager* game = Bor_GameManager::get();
    const Bor_Player* player = game ? game->getBorPlayer(0) : nullptr;
    const Actor* hero = player ? player->getCurrentActorObject() : nullptr;
    bool any = false;
    const Actor* inTunnel = nullptr;
    const Bor_ScaleTunnelComponent* tunnel = nullptr;
    for (u32 i = 0; scene && i < scene->getActors().size(); ++i) {
        const Actor* actor = scene->getActors()[i];
        const Bor_ScaleTunnelComponent* t = actor ? actor->GetComponent<Bor_ScaleTunnelComponent>() : nullptr;
        if (!t)
            continue;
        any = true;
        // The scan goes on after a hit because of the other actors, but !inTunnel keeps the first
        // tunnel found when the hero is listed in two.
        for (const Bor_ScaleTunnelComponent::Inside& inside : t->getInside())
            if (hero && !inTunnel && inside.m_actor == hero->getRef()) {
                inTunnel = actor;
                tunnel = t;
            }
    }
    // Tells a level without tunnels, which prints nothing, from one whose tunnels are empty, which
    // prints "tunnel none".
    if (!any)
        return std::string();
    const float scale = hero ? hero->getScale().x : 0.f;
    char text[96];
    if (!tunnel) {
        // Until a funnel resizes him.
        if (hero && !s_tunnels.passes.empty() && !s_funnel.swallowed)
            s_tunnels.passes.back().out = scale;
        // Makes the next entry a new pass, even into the tunnel he just left.
        s_tunnels.inside = false;
        std::snprintf(text, sizeof(text), "tunnel none scale %.2f", double(scale));
        return text;
    }
    const std::string name = inTunnel->getUserFriendly().cStr();
    // A pass begins on coming from outside or on stepping straight from one tunnel into another.
    // It starts with both scales equal; the out scale is then rewritten each frame. Entering at
    // 1.00 and shrinking to 0.50 leaves 1.00 -> 0.50.
    if (!s_tunnels.inside || s_tunnels.passes.empty() || s_tunnels.passes.back().name != name)
        s_tunnels.passes.push_back({name, scale, scale});
    s_tunnels.passes.back().out = scale;
    s_tunnels.inside = true;
    // The hero cannot be null here: a tunnel is chosen only by matching his reference.
    std::snprintf(text, sizeof(text), "tunnel %s %.2f scale %.2f", name.c_str(),
                  double(tunnel->calculateTFromPos(hero->get2DPos())), double(scale));
    return text;
}

std::string funnelText(const World* world) {
    const Scene* scene = world ? world->getRootScene() : nullptr;
    const Bor_GameManager* game = Bor_GameManager::get();
    const Bor_Player* player = game ? game->getBorPlayer(0) : nullptr;
    const Actor* hero = player ? player->getCurrentActorObject() : nullptr;
    // Returns at the first actor with a funnel, so further funnels of the level are neither
    // printed nor tallied.
    for (u32 i = 0; scene && i < scene->getActors().size(); ++i) {
        const Actor* actor = scene->getActors()[i];
        const Bor_ScaleFunnelComponent* funnel = actor ? actor->GetComponent<Bor_ScaleFunnelComponent>() : nullptr;
        if (!funnel)
            continue;
        const float scale = hero ? hero->getScale().x : 0.f;
        const bool inside = hero && funnel->isTransformingActor(hero->getRef());
        // Counts on entry only, however many frames the transit lasts. The scale in is his scale
        // on the first frame he is seen inside, and a later swallowing overwrites it.
        if (inside && !s_funnel.inside) {
            s_funnel.name = actor->getUserFriendly().cStr();
            ++s_funnel.swallowed;
            s_funnel.in = scale;
        }
        s_funnel.inside = inside;
        // Rewritten on each frame outside after a swallowing, so it ends as the last scale seen
        // rather than the one at the moment of release.
        if (s_funnel.swallowed && !inside && hero)
            s_funnel.out = scale;
        const char* state = inside ? "swallowing" : (s_funnel.swallowed ? "out" : "idle");
        char text[128];
        std::snprintf(text, sizeof(text), "funnel %s %s scale %.2f", actor->getUserFriendly().cStr(), state,
                      double(scale));
        return text;
    }
    return std::string();
}

void frameFields(const demosections::Output& out) {
    // The scale tunnels, when the level has them, and its scale funnel.
    if (const std::string tunnels = tunnelText(out.level); !tunnels.empty())
        *out.line += "  " + tunnels;
    // Comes after the tunnels: on the frame of the first swallowing tunnelText still finds the
    // count at 0 and gives the last pass his scale of that frame; from the next frame on it leaves
    // the pass alone.
    if (const std::string funnel = funnelText(out.level); !funnel.empty())
        *out.line += "  " + funnel;
}

void closingLines(const demosections::Output& out) {
    // A line is added in any case, "doors: none" if nothing was seen.
    out.lines->push_back(reportText());
    clear();
}

} // namespace demodoorsreport
} // namespace ZOK
