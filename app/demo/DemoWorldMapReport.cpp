/*
 * Reads the demo's world map, its loading screen, star gates, footpaths, boards and crystal king
 * each frame, and gives them back as short frame-line fields and closing lines. Components are
 * found by walking the root scene's actors or, for the leader, through the players; the current
 * game screen decides which fields show. Several of the frame texts also store what they saw in
 * static tallies, which the report functions print, so the closing lines depend on the frame texts
 * having run before them. clear starts the tallies over.
 */
#include "app/demo/DemoWorldMapReport.h"

#include <sdk/wpad/WPADHost.h>

#include <cstdio>

#include "core/file/Path.h"
#include "core/string/String8.h"
#include "engine/actors/Actor.h"
#include "engine/boot/Singletons.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/display/ParticleGeneratorComponent.h"
#include "engine/scene/Scene.h"
#include "engine/ui/LocalisationManager.h"
#include "engine/world/World.h"
#include "game/bosses/Bor_CrystalKingAIComponent.h"
#include "game/doors/Bor_StargateComponent.h"
#include "game/manager/Bor_GameManager.h"
#include "game/manager/Bor_GameManagerConfig_Template.h"
#include "game/screens/Bor_GameScreen_WorldMap.h"
#include "game/screens/Bor_GameScreen_WorldMapLoading.h"
#include "game/worldmap/Bor_StargateManagerAIComponent.h"
#include "game/worldmap/Bor_WM_BonusLevelSpotComponent.h"
#include "game/worldmap/Bor_WM_ControllerComponent.h"
#include "game/worldmap/Bor_WM_FootpathComponent.h"
#include "game/worldmap/Bor_WM_GameStatsComponent.h"
#include "game/worldmap/Bor_WM_LeadAbility.h"
#include "game/worldmap/Bor_WM_LevelRecapComponent.h"
#include "game/worldmap/Bor_WM_LoadingScreenComponent.h"
#include "game/worldmap/Bor_WM_NewComponent.h"
#include "game/worldmap/Bor_WM_PanelComponent.h"
#include "game/worldmap/Bor_WM_SpotComponent.h"
#include "game/worldmap/Bor_WM_WorldRecapComponent.h"
#include "gameplay/gameflow/Player.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/sequence/TrajectoryNodeComponent.h"
#include "gameplay/ui/UITextBox.h"

namespace ZOK {
namespace demowmreport {

namespace {

// Holds the figures of the latest frame that had the manager and its links, not a maximum: lamps
// that go out before the end lower the reported count.
struct StargateTally {
    bool seen = false;
    u32 sequence = 0;
    u32 triggered = 0;
    u32 lit = 0;
    u32 lamps = 0;
};
StargateTally s_stargate;

// The star gate's states as the frames showed them (frame order).
struct GateTally {
    // The flags latch: once true they stay so until clear, so the closing line can tell that the
    // gate was armed even after it moved on. uses and spot are overwritten instead.
    bool seen = false;
    bool armed = false;
    bool caught = false;
    bool disarmed = false;
    u32 uses = 0;
    Vec3d spot;
};
GateTally s_gate;

// The latest stage is tested first, since the conditions can hold together: an armed gate that has
// sent a use shows "caught", and a used one shows "disarmed" whatever the other two say.
const char* gateState(const Bor_StargateComponent& gate) {
    if (gate.isUsed())
        return "disarmed";
    if (gate.getUsesSent())
        return "caught";
    return gate.isArmed() ? "armed" : "idle";
}

// " gate armed" with a star gate in the scene, "" without.
std::string gateText(const Scene* scene) {
    const Bor_StargateComponent* gate = nullptr;
    for (u32 i = 0; scene && !gate && i < scene->getActors().size(); ++i)
        if (const Actor* actor = scene->getActors()[i])
            gate = actor->GetComponent<Bor_StargateComponent>();
    if (!gate)
        return "";
    s_gate.seen = true;
    s_gate.armed |= gate->isArmed() != 0;
    s_gate.caught |= gate->getUsesSent() != 0;
    s_gate.disarmed |= gate->isUsed() != 0;
    s_gate.uses = gate->getUsesSent();
    // The spot the gate sent: the sequence's gate position once it started.
    if (const Bor_GameManager* game = gate->isUsed() ? Bor_GameManager::get() : nullptr)
        s_gate.spot = game->m_seqStargate.m_gatePosition;
    return std::string(" gate ") + gateState(*gate);
}

// Gathers the leader's walk and the screens passed until clear. Some fields count frames,
// followers is a maximum, and entered and kingState are last values. minX and maxX mean nothing
// until leaderSeen is true.
struct Tally {
    // 0 the first level, 1 from the first loading screen on, 2 in the level
    // entered from the world map.
    int stage = 0;
    bool onLoading = false;
    unsigned loadingScreens = 0;
    unsigned mapFrames = 0;
    unsigned walkFrames = 0;
    unsigned followers = 0;
    bool leaderSeen = false;
    float minX = 0.f, maxX = 0.f;
    std::string spots;
    std::string lastChained;
    std::string entered;
    // The followers' delays, in records, the first frame all three followed.
    std::string offsets;
    // The crystal king: its last state, and the frames it drew its beams.
    bool kingSeen = false;
    u32 kingState = 0;
    u32 kingBeamFrames = 0;
};
Tally s_tally;

// A level's tag is its map's base name, but for a level that plays
// another's map (the bonus level of --worldmap): the base name, or "".
std::string mapNameOf(const StringID& tag) {
    const Bor_GameManager* game = Bor_GameManager::get();
    const Bor_GameManagerConfig_Template* config = game ? game->getTemplate() : nullptr;
    const Path path = config ? config->getLevelPath(tag) : Path();
    if (path.isEmpty())
        return "";
    const std::string base = String8(path.getBasenameWithoutExtension().cStr()).cStr();
    // The name found through the path is hashed and compared with the tag. A level on the map
    // "demo_level" gets that name if its tag is StringID("demo_level"); a level that borrows the
    // map has another tag and gets "", which makes tagText fall back to the hex id.
    return StringID(base.c_str()) == tag ? base : "";
}

std::string tagText(const StringID& tag) {
    if (std::string name = mapNameOf(tag); !name.empty())
        return name;
    char hex[16];
    std::snprintf(hex, sizeof(hex), "0x%08X", tag.getId());
    return hex;
}

// A spot's name: its level's map name, else its actor's name (the world's
// spot, a mid spot).
std::string spotName(const Bor_WM_SpotComponent& spot) {
    if (std::string name = mapNameOf(spot.getTag()); !name.empty())
        return name;
    const Actor* actor = spot.getActor();
    return actor ? std::string(actor->getUserFriendly().cStr()) : tagText(spot.getTag());
}

// The spot at the start of the leader's segment, if its node is one.
const Bor_WM_SpotComponent* passedSpot(const Bor_WM_ControllerComponent& leader) {
    const TrajectoryNodeComponent* node = leader.getLeadAbility().getTrajectory().getCurrentNode();
    const Actor* actor = node ? node->getActor() : nullptr;
    return actor ? actor->GetComponent<Bor_WM_SpotComponent>() : nullptr;
}

// "20 40 60": the delays of the follower slots that follow; "none".
std::string followerOffsets(const Bor_WM_LeadAbility& lead) {
    std::string text;
    // Slots that don't follow are left out rather than marked: with slots 0 and 2 following at 20
    // and 60 records the text is "20 60", which doesn't tell which slot is idle.
    for (u32 slot = 0; slot < wmlead::FollowerSlots; ++slot)
        if (lead.isFollowing(slot)) {
            if (!text.empty())
                text += ' ';
            text += std::to_string(lead.getFrameOffset(slot));
        }
    return text.empty() ? "none" : text;
}

// The world-map controllers of the players' current actors: the leader's
// (null without one) and the number following.
const Bor_WM_ControllerComponent* leaderOf(Bor_GameManager& game, unsigned& following) {
    const Bor_WM_ControllerComponent* leader = nullptr;
    following = 0;
    for (u32 i = 0; i < game.getMaxPlayerCount(); ++i) {
        const Player* player = game.getPlayer(i);
        const Actor* actor = player ? player->getCurrentActorObject() : nullptr;
        const Bor_WM_ControllerComponent* controller =
            actor ? actor->GetComponent<Bor_WM_ControllerComponent>() : nullptr;
        if (!controller)
            continue;
        // The lead ability is asked first, so a controller with both abilities active is the
        // leader and isn't counted as a follower. The loop runs on after finding a leader because
        // players after it may still be followers; with two active leads the last one is returned.
        if (controller->getLeadAbility().isActive())
            leader = controller;
        else if (controller->getFollowAbility().isActive())
            ++following;
    }
    return leader;
}

const char* stateName(u32 state) {
    switch (state) {
    case WMState_Stand:
        return "stand";
    case WMState_StandSwim:
        return "stand-swim";
    case WMState_Walk:
        return "walk";
    case WMState_Jump:
        return "jump";
    case WMState_Swim:
        return "swim";
    case WMState_JumpAlt:
        return "jump-alt";
    case WMState_MoveAlt:
        return "move-alt";
    default:
        return "none";
    }
}

const char* spotStateName(ESpot_State state) {
    switch (state) {
    case Spot_Closed:
        return "Closed";
    case Spot_Open:
        return "Open";
    case Spot_Locked:
        return "Locked";
    case Spot_Started:
        return "Started";
    case Spot_Completed:
        return "Completed";
    default:
        return "Unknown";
    }
}

// The first opening the frames showed: the spot whose footpath began to
// grow, the frames from its first growing frame to its last arrival, the
// branches opened along its road and the frame its spot answered.
struct PathTally {
    std::string spot;
    u32 firstFrame = 0;
    u32 lastArrival = 0;
    u32 answeredAt = 0;
    u32 opened = 0;
    bool done = false;
    std::string signLevel;
    u32 signHiddenAt = 0;
    bool signSeen = false;
};
PathTally s_paths;

template <class C>
C* findComponent(const World* world) {
    const Scene* scene = world ? world->getRootScene() : nullptr;
    for (u32 i = 0; scene && i < scene->getActors().size(); ++i)
        if (const Actor* actor = scene->getActors()[i])
            if (C* c = actor->GetComponent<C>())
                return c;
    return nullptr;
}

// Asked by the footpath, sign, marker, recap and bonus texts, so they stay empty on other screens
// even when the scene holds such components. loadingDriverText doesn't ask and reports wherever
// its component is found.
bool isOnWorldMap() {
    Bor_GameManager* game = Bor_GameManager::get();
    return game && DynamicCast<Bor_GameScreen_WorldMap>(game->getCurrentGameScreen());
}

std::string branchStates(const Bor_WM_FootpathComponent& path) {
    std::string text;
    // One digit per branch in the path's own order, so states 2, 1 and 0 read "210". This holds
    // for states up to 9.
    for (const Bor_WM_FootpathComponent::Branch& b : path.getBranches())
        text += char('0' + b.state);
    return text.empty() ? "-" : text;
}

} // namespace

// One walk over the actors gathers the first footpath with an opening branch, the footpath of the
// demo_level spot, and the sum of opened branches over the actors that have both a path and a
// spot. The opening is then recorded in s_paths before the text is built. The growing path is
// shown in preference, so the field follows the action and falls back to demo_level when nothing
// grows.
std::string footpathText(const World* world) {
    const Scene* scene = world ? world->getRootScene() : nullptr;
    if (!scene || !isOnWorldMap())
        return "";
    const u32 frame = Singletons::m_this.getFrameCount();
    const Bor_WM_FootpathComponent* growing = nullptr;
    const Bor_WM_FootpathComponent* first = nullptr;
    u32 opened = 0;
    for (u32 i = 0; i < scene->getActors().size(); ++i) {
        const Actor* actor = scene->getActors()[i];
        const Bor_WM_FootpathComponent* path = actor ? actor->GetComponent<Bor_WM_FootpathComponent>() : nullptr;
        const Bor_WM_SpotComponent* spot = actor ? actor->GetComponent<Bor_WM_SpotComponent>() : nullptr;
        if (!path || !spot)
            continue;
        opened += path->m_openedBranches;
        if (!first && spot->getTag() == StringID("demo_level"))
            first = path;
        for (const Bor_WM_FootpathComponent::Branch& b : path->getBranches())
            if (!growing && b.state == Bor_WM_FootpathComponent::Branch_Opening)
                growing = path;
    }
    // The sign: the frame it disabled itself.
    if (const Bor_WM_PanelComponent* panel = findComponent<Bor_WM_PanelComponent>(world)) {
        s_paths.signSeen = true;
        s_paths.signLevel = tagText(panel->getLevelTag());
        if (panel->m_disabledSelf && !s_paths.signHiddenAt)
            s_paths.signHiddenAt = frame;
    }
    const Bor_WM_FootpathComponent* shown = growing ? growing : first;
    if (!shown)
        return "";
    const Actor* actor = shown->getActor();
    const std::string name = actor ? actor->getUserFriendly().cStr() : "none";
    // The first opening: its start, its arrivals and its spot's answer.
    if (growing && !s_paths.done && s_paths.spot.empty()) {
        s_paths.spot = first && first == growing ? "demo_level" : name;
        s_paths.firstFrame = frame;
    }
    if (!s_paths.spot.empty() && !s_paths.done) {
        // A rise of the sum dates the last arrival. If it goes 0, 1, 1, 3 over four frames,
        // arrivals are dated at the second and the fourth and opened ends at 3; comparing with the
        // highest sum so far keeps quiet frames from moving the date.
        if (opened > s_paths.opened) {
            s_paths.opened = opened;
            s_paths.lastArrival = frame;
        }
        if (first && first->m_answerCount && !s_paths.answeredAt)
            s_paths.answeredAt = frame;
        // Closing the record takes both an answer from the demo_level spot and no branch still
        // opening. With the answer alone, branches still growing at that moment would be left out
        // of the count. Once done, later openings don't change the figures.
        if (!growing && s_paths.answeredAt)
            s_paths.done = true;
    }
    f32 progress = 0.f;
    bool found = false;
    for (const Bor_WM_FootpathComponent::Branch& b : shown->getBranches())
        if (!found && b.state == Bor_WM_FootpathComponent::Branch_Opening) {
            progress = b.progress;
            found = true;
        }
    // With nothing opening, the first branch speaks for the path: its full curve length if open, 0
    // otherwise. That need not be the branch that grew last, so the number can jump when the
    // growing ends.
    if (!found && !shown->getBranches().empty())
        progress = shown->getBranches()[0].state == Bor_WM_FootpathComponent::Branch_Open
                       ? shown->getBranches()[0].curve.getTotalLength()
                       : 0.f;
    char text[160];
    std::snprintf(text, sizeof(text), "footpath %s %s %.2f", name.c_str(), branchStates(*shown).c_str(),
                  double(progress));
    return text;
}

std::string signText(const World* world) {
    if (!isOnWorldMap())
        return "";
    const Bor_WM_PanelComponent* panel = findComponent<Bor_WM_PanelComponent>(world);
    if (!panel)
        return "";
    if (panel->m_disabledSelf)
        return "sign hidden";
    return std::string("sign \"") + panel->getText().cStr() + "\"";
}

std::string markerText(const World* world) {
    if (!isOnWorldMap())
        return "";
    const Bor_WM_NewComponent* marker = findComponent<Bor_WM_NewComponent>(world);
    return marker ? "wm marker " + std::to_string(marker->getState()) : "";
}

std::string loadingDriverText(const World* world) {
    const Bor_WM_LoadingScreenComponent* driver = findComponent<Bor_WM_LoadingScreenComponent>(world);
    if (!driver)
        return "";
    return "loading driver " + std::to_string(driver->m_startCount) + " " + std::to_string(driver->m_requestCount);
}

std::string footpathReportText() {
    std::string text = "footpaths: ";
    char part[160];
    if (s_paths.spot.empty()) {
        text += "none opened";
    } else {
        // Both end frames count, hence the added 1: growing from frame 100 with the last arrival
        // at frame 159 gives 60 frames.
        std::snprintf(part, sizeof(part), "%s opened %u branches in %u frames, answered at frame %u",
                      s_paths.spot.c_str(), s_paths.opened, s_paths.lastArrival - s_paths.firstFrame + 1,
                      s_paths.answeredAt);
        text += part;
    }
    if (s_paths.signSeen && s_paths.signHiddenAt) {
        std::snprintf(part, sizeof(part), "; sign %s hidden at frame %u", s_paths.signLevel.c_str(),
                      s_paths.signHiddenAt);
        text += part;
    } else if (s_paths.signSeen) {
        text += "; sign " + s_paths.signLevel + " shown";
    } else {
        text += "; no sign";
    }
    return text;
}

namespace {

// Keeps the last values of the boards for progressReportText. The two marked counts aren't
// reported: they remember up to which showing or hiding the controllers' script has been told.
struct ProgressTally {
    bool statsSeen = false;
    std::string cages, teeth;
    bool recapSeen = false;
    u32 recapShown = 0, recapHidden = 0;
    std::string bonusTag;
    u32 linesSaid = 0, blockerSends = 0;
    u32 shownMarked = 0, hiddenMarked = 0;
};
ProgressTally s_progress;

std::string textOf(const String& text) {
    std::string out;
    // Works on 16-bit units up to the closing zero. Units below 128 are kept and any other becomes
    // one '?', so the result is plain ASCII with one character per unit.
    for (const u16* c = text.cStr(); *c; ++c)
        out += char(*c < 128 ? *c : '?');
    return out;
}

} // namespace

// What a board's text actor's box holds as its text 0, the text it draws:
// "-" when the actor is gone or its box has no text to show (a box with no
// starting text ignores the board's text).
static std::string shownText(const ActorRef& textActor) {
    const Actor* actor = textActor.getActor();
    const UITextBox* box = actor ? actor->GetComponent<UITextBox>() : nullptr;
    if (!box || box->getSourceTexts().empty())
        return "-";
    return textOf(box->getSourceTexts()[0].m_text);
}

std::string recapText(const World* world) {
    if (!isOnWorldMap())
        return "";
    // Read before the recap is looked for, because the function returns early without one and the
    // closing report would then lack the stats.
    if (const Bor_WM_GameStatsComponent* stats = findComponent<Bor_WM_GameStatsComponent>(world)) {
        s_progress.statsSeen = true;
        const auto& fields = stats->getTextFields();
        // The board's fields are told apart by position: 0 holds the cages and 2 the teeth. The
        // size tests give "-" for a board with fewer fields.
        s_progress.cages = fields.size() > 0 ? shownText(fields[0].m_textActor) : "-";
        s_progress.teeth = fields.size() > 2 ? shownText(fields[2].m_textActor) : "-";
    }
    const Bor_WM_WorldRecapComponent* recap = findComponent<Bor_WM_WorldRecapComponent>(world);
    if (!recap)
        return "";
    s_progress.recapSeen = true;
    s_progress.recapShown = recap->m_shownCount;
    s_progress.recapHidden = recap->m_hiddenCount;
    // The controllers' script waits for the recap to show and to hide.
    if (recap->getState() == Bor_WM_WorldRecapComponent::State_Shown && s_progress.shownMarked < recap->m_shownCount) {
        // Remembering the count sends the mark once per showing: at a count of 1 with 0 marked it
        // is sent, and on the following frames 1 < 1 fails. The state is tested as well, so a
        // count that rises early doesn't send the mark before State_Shown.
        s_progress.shownMarked = recap->m_shownCount;
        WPADHostMark("recap shown");
    }
    if (recap->getState() == Bor_WM_WorldRecapComponent::State_Hidden &&
        s_progress.hiddenMarked < recap->m_hiddenCount) {
        s_progress.hiddenMarked = recap->m_hiddenCount;
        WPADHostMark("recap hidden");
    }
    std::string text =
        "recap " + std::to_string(recap->getState()) + " levels " + std::to_string(recap->getLevelCount());
    // While it lists them, each element's level and alpha.
    if (recap->getState() != Bor_WM_WorldRecapComponent::State_Hidden) {
        const auto& elements = recap->getLevelRecaps();
        for (u32 i = 0; i < recap->getLevelCount() && i < elements.size(); ++i) {
            const Actor* element = elements[i].m_actor.getActor();
            const AnimLightComponent* look = element ? element->GetComponent<AnimLightComponent>() : nullptr;
            if (!look || !elements[i].m_recap)
                continue;
            char part[96];
            std::snprintf(part, sizeof(part), " %s %.2f", tagText(elements[i].m_recap->getLevelTag()).c_str(),
                          double(look->getAlpha()));
            text += part;
        }
    }
    return text;
}

std::string bonusText(const World* world) {
    if (!isOnWorldMap())
        return "";
    const Bor_WM_BonusLevelSpotComponent* bonus = findComponent<Bor_WM_BonusLevelSpotComponent>(world);
    if (!bonus)
        return "";
    s_progress.bonusTag = spotName(*bonus);
    s_progress.linesSaid = bonus->m_linesSaid;
    s_progress.blockerSends = bonus->m_blockerSends;
    // The last line said counted in its group (the locked lines follow the
    // open ones among the bubble's sentences).
    i32 line = bonus->getLastLine();
    // With the open lines starting at 0 and the locked ones at 3, a last line of 4 gives 1, the
    // second locked line. The locked group has to be tried first, as 4 is also past the start of
    // the open group and would stay 4. A negative last line passes both tests by and is printed as
    // it is.
    if (line >= 0 && bonus->getLockedFirst() >= 0 && line >= bonus->getLockedFirst())
        line -= bonus->getLockedFirst();
    else if (line >= 0 && bonus->getOpenFirst() >= 0)
        line -= bonus->getOpenFirst();
    const Actor* sign = bonus->getPanelActor();
    std::string text = std::string("bonus ") + spotStateName(bonus->getState()) + " blocker " +
                       (bonus->getBlockerActive() ? "on" : "off") + " line " + std::to_string(line) + " sign " +
                       (sign && sign->isEnabled() ? "on" : "off");
    // The last line's text, as the bubble was given it.
    const i32 last = bonus->getLastLine();
    // Uses the untouched index, since line was made relative to its group above. The test for a
    // negative value has to come before the cast, which would turn -1 into a huge unsigned number.
    if (last >= 0 && u32(last) < bonus->getSentences().size())
        if (const LocalisationManager* texts = LocalisationManager::instance())
            text += " \"" + textOf(texts->getText(bonus->getSentences()[u32(last)])) + "\"";
    return text;
}

std::string progressReportText() {
    std::string text = "world map: stats ";
    text += s_progress.statsSeen ? "cages " + s_progress.cages + " teeth " + s_progress.teeth : "none";
    text += "; recap ";
    text += s_progress.recapSeen
                ? "shown " + std::to_string(s_progress.recapShown) + " hidden " + std::to_string(s_progress.recapHidden)
                : "none";
    text += "; bonus ";
    text += s_progress.bonusTag.empty() ? "none"
                                        : s_progress.bonusTag + " lines said " + std::to_string(s_progress.linesSaid) +
                                              ", blocker sends " + std::to_string(s_progress.blockerSends);
    return text;
}

// " king S beams Q" with a crystal king on the map (its state and the
// quads its last draw queued), "" without.
std::string kingText(const World* world) {
    const Bor_CrystalKingAIComponent* king = findComponent<Bor_CrystalKingAIComponent>(world);
    if (!king)
        return "";
    s_tally.kingSeen = true;
    s_tally.kingState = king->getState();
    if (king->getQuadsDrawn())
        ++s_tally.kingBeamFrames;
    return " king " + std::to_string(king->getState()) + " beams " + std::to_string(king->getQuadsDrawn());
}

// Sorts the frame by the current screen: the loading screen, then the map, then anything else,
// which is taken as a level. The tally's stage tells two kinds of level apart: "wm level" at stage
// 0, before any loading screen or map, and "wm next" with the level's name once one has been
// passed.
std::string frameText(const World* world) {
    Bor_GameManager* game = Bor_GameManager::get();
    if (!game)
        return "wm none";
    GameScreenBase* screen = game->getCurrentGameScreen();
    char text[160];
    if (const Bor_GameScreen_WorldMapLoading* loading = DynamicCast<Bor_GameScreen_WorldMapLoading>(screen)) {
        if (!s_tally.onLoading)
            ++s_tally.loadingScreens;
        s_tally.onLoading = true;
        // Moves on from 0 alone, so a loading screen met after an entered level leaves the stage
        // at 2 until the map itself sets it back to 1.
        if (s_tally.stage == 0)
            s_tally.stage = 1;
        std::snprintf(text, sizeof(text), "wm loading phase %d countdown %d", int(loading->getPhase()),
                      int(loading->getCountdown()));
        return text;
    }
    s_tally.onLoading = false;
    if (DynamicCast<Bor_GameScreen_WorldMap>(screen)) {
        s_tally.stage = 1;
        ++s_tally.mapFrames;
        unsigned following = 0;
        const Bor_WM_ControllerComponent* leader = leaderOf(*game, following);
        const Actor* actor = leader ? leader->getActor() : nullptr;
        // The map screen can be up while no player has an active leader; such frames count as map
        // frames but leave the range, the walk and the chain alone.
        if (!actor)
            return "wm map loading";
        const Bor_WM_SpotComponent* spot = leader->getLeadAbility().getStandSpot();
        const std::string spotText =
            spot ? spotName(*spot) + " " + spotStateName(spot->getState()) : std::string("none");
        const Vec3d pos = actor->getPos();
        // The first position sets both bounds, or the starting 0 would count as a place visited: a
        // walk from x 3.00 to 7.00 would report 0.00 to 7.00. For the same reason leaderSeen is
        // set after both tests.
        if (!s_tally.leaderSeen || pos.x < s_tally.minX)
            s_tally.minX = pos.x;
        if (!s_tally.leaderSeen || pos.x > s_tally.maxX)
            s_tally.maxX = pos.x;
        s_tally.leaderSeen = true;
        if (following > s_tally.followers)
            s_tally.followers = following;
        const bool walking = leader->isMoving();
        if (walking)
            ++s_tally.walkFrames;
        // The spots the leader stands on and those it walks through.
        const Bor_WM_SpotComponent* chained = spot ? spot : (walking ? passedSpot(*leader) : nullptr);
        // A name is added when it differs from the last, so standing on a spot for many frames
        // adds it once, and a walk there and back reads "a -> b -> a".
        if (chained && spotName(*chained) != s_tally.lastChained) {
            s_tally.lastChained = spotName(*chained);
            s_tally.spots += (s_tally.spots.empty() ? "" : " -> ") + s_tally.lastChained;
        }
        const std::string offsets = followerOffsets(leader->getLeadAbility());
        if (following == wmlead::FollowerSlots && s_tally.offsets.empty())
            s_tally.offsets = offsets;
        std::snprintf(text, sizeof(text), "wm map %s spot %s leader %.2f %.2f %s followers %s",
                      stateName(leader->getState()), spotText.c_str(), double(pos.x), double(pos.y),
                      walking ? "walking" : "standing", offsets.c_str());
        return text + kingText(world);
    }
    if (s_tally.stage == 0)
        return "wm level";
    s_tally.stage = 2;
    // Overwritten on each such frame, so the report names the last level entered.
    s_tally.entered = tagText(game->getCurrentLevelTag());
    return "wm next " + s_tally.entered;
}

std::string reportText() {
    char text[320];
    std::snprintf(text, sizeof(text),
                  "world map: loading screens %u, map frames %u, leader %s x %.2f to %.2f, walked %u frames, "
                  "followers %u at %s, entered %s",
                  s_tally.loadingScreens, s_tally.mapFrames, s_tally.spots.empty() ? "none" : s_tally.spots.c_str(),
                  double(s_tally.minX), double(s_tally.maxX), s_tally.walkFrames, s_tally.followers,
                  s_tally.offsets.empty() ? "none" : s_tally.offsets.c_str(),
                  s_tally.entered.empty() ? "none" : s_tally.entered.c_str());
    std::string line = text;
    if (s_tally.kingSeen)
        line += ", king state " + std::to_string(s_tally.kingState) + " beams drawn " +
                std::to_string(s_tally.kingBeamFrames) + " frames";
    return line;
}

std::string stargateText(const World* world) {
    const Scene* scene = world ? world->getRootScene() : nullptr;
    const Bor_StargateManagerAIComponent* manager = nullptr;
    for (u32 i = 0; scene && !manager && i < scene->getActors().size(); ++i)
        if (const Actor* actor = scene->getActors()[i])
            manager = actor->GetComponent<Bor_StargateManagerAIComponent>();
    const LinkComponent* link =
        manager && manager->getActor() ? manager->getActor()->GetComponent<LinkComponent>() : nullptr;
    // Without the manager or its link component the tally keeps its earlier values, and the star
    // gate isn't looked at either, as gateText is called at the end of this function.
    if (!link)
        return "stargate none";
    u32 lamps = 0, lit = 0;
    for (const ChildEntry& entry : link->getChildren()) {
        Pickable* object = link->getChildObject(entry.getPath());
        // A child path may lead to no object or to one that isn't an actor; the type is tested
        // first because static_cast checks nothing itself. A child without a particle generator
        // isn't counted as a lamp.
        const Actor* lamp =
            object && object->getObjectType() == BaseObject::eActor ? static_cast<Actor*>(object) : nullptr;
        const ParticleGeneratorComponent* sparks = lamp ? lamp->GetComponent<ParticleGeneratorComponent>() : nullptr;
        if (!sparks)
            continue;
        ++lamps;
        lit += sparks->getStopEmitting() ? 0u : 1u;
    }
    s_stargate.seen = true;
    s_stargate.sequence = manager->getSequence();
    s_stargate.triggered = manager->getTriggeredActors();
    s_stargate.lit = lit;
    s_stargate.lamps = lamps;
    char text[64];
    std::snprintf(text, sizeof(text), "stargate %u lamps %u/%u lit", manager->getSequence(), lit, lamps);
    return text + gateText(scene);
}

std::string stargateReportText() {
    if (!s_stargate.seen)
        return "stargate: none seen";
    char text[96];
    std::snprintf(text, sizeof(text), "stargate: sequence %u, %u actors triggered, lamps lit %u of %u",
                  s_stargate.sequence, s_stargate.triggered, s_stargate.lit, s_stargate.lamps);
    return text;
}

std::string gateReportText() {
    if (!s_gate.seen)
        return "";
    char text[96];
    std::snprintf(text, sizeof(text), "star gate: armed %s, %u players caught, disarmed %s, spot %.2f %.2f",
                  s_gate.armed ? "yes" : "no", s_gate.uses, s_gate.disarmed ? "yes" : "no", double(s_gate.spot.x),
                  double(s_gate.spot.y));
    return text;
}

// Resets the five tallies together. This also zeroes the recap marks: with a recap still shown at
// a count of 1, the next recapText call on the map sends "recap shown" to the script again.
void clear() {
    s_tally = Tally();
    s_stargate = StargateTally();
    s_gate = GateTally();
    s_paths = PathTally();
    s_progress = ProgressTally();
}

} // namespace demowmreport
} // namespace ZOK
