/*
 * Watches the main menu's own world each frame and turns changes in the attract movie's index into
 * printed lines, pad script marks and a list of movies played. The movie index of the last frame
 * is kept in s_tally, and comparing it with the present one is what finds a start or an end.
 * closingLines writes the summary and then resets the tally itself, so there is no separate clear.
 */
#include "app/demo/attract/DemoAttractReport.h"

#include <sdk/wpad/WPADHost.h>

#include <cstdio>
#include <string>

#include "app/demo/DemoReportWorld.h"
#include "engine/boot/Singletons.h"
#include "game/demo/DemoFrontEnd.h"
#include "game/screens/Bor_GameScreen_MainMenu.h"
#include "game/screens/Bor_MenuE3Component.h"
#include "game/screens/Bor_MoviePlayerComponent.h"
#include "gameplay/gameflow/GameManager.h"

namespace ZOK {
namespace demoattractreport {

namespace {

// A negative playing means no movie, and a negative skippedAt means no skip was recorded; 0 is a
// real value for both.
struct Tally {
    bool seen = false; // the attract actor was on a main menu
    int playing = -1;  // the attract movie playing at the last frame
    std::string played;
    unsigned stopped = 0;
    float skippedAt = -1.f;
    bool animStarted = false;
};

Tally s_tally;

// Null without a game manager or while another kind of screen is current.
const Bor_GameScreen_MainMenu* mainMenu() {
    const GameManager* game = GameManager::instance();
    return game ? DynamicCast<const Bor_GameScreen_MainMenu>(game->getCurrentGameScreen()) : nullptr;
}

void mark(const char* what, int movie, const Bor_GameScreen_MainMenu& menu) {
    std::printf("zok: attract movie %d %s at frame %u (main menu video %d)\n", movie, what,
                Singletons::m_this.getFrameCount(), int(menu.isVideoPlaying()));
    char text[32];
    std::snprintf(text, sizeof(text), "attract %d %s", movie, what);
    WPADHostMark(text);
}

} // namespace

void frameFields(const demosections::Output& out) {
    const Bor_GameScreen_MainMenu* menu = mainMenu();
    if (!menu)
        return;
    const Bor_MoviePlayerComponent* attract = nullptr;
    // One walk gathers everything: the attract player is known by its actor's name, and a skip on
    // another movie player is taken as the intro's. Skips and the menu animation are tallied even
    // when no attract player turns up.
    demoreport::forEachActor(menu->getOwnWorld(), [&](const Actor* actor) {
        const std::string name = actor->getUserFriendly().cStr();
        if (const auto* movie = actor->GetComponent<Bor_MoviePlayerComponent>()) {
            if (name == demo::AttractActorName)
                attract = movie;
            else if (movie->getRecord().skippedAt >= 0.f)
                s_tally.skippedAt = movie->getRecord().skippedAt;
        }
        if (const auto* demoMenu = actor->GetComponent<Bor_MenuE3Component>())
            s_tally.animStarted = s_tally.animStarted || demoMenu->getAnimStarts() > 0;
    });
    if (!attract)
        return;
    s_tally.seen = true;
    const int now = attract->getAttractMovie();
    // Going straight from movie 0 to movie 1 marks "attract 0 ended" before "attract 1 playing";
    // going from 1 to -1 marks only the end. A movie that holds its index from frame to frame
    // marks nothing.
    if (now != s_tally.playing) {
        if (s_tally.playing >= 0)
            mark("ended", s_tally.playing, *menu);
        if (now >= 0) {
            mark("playing", now, *menu);
            s_tally.played += (s_tally.played.empty() ? "" : " ") + std::to_string(now);
        }
        s_tally.playing = now;
    }
    // Copied, not added up: the closing line shows the value from the last frame that found the
    // attract player.
    s_tally.stopped = attract->getRecord().stoppedByInput;
    char field[48];
    std::snprintf(field, sizeof(field), "  attract mode %d movie %d", int(attract->getMode()), now);
    *out.line += field;
}

void closingLines(const demosections::Output& out) {
    if (!s_tally.seen)
        return;
    char line[160];
    char skipped[40] = "intro played through";
    if (s_tally.skippedAt >= 0.f)
        std::snprintf(skipped, sizeof(skipped), "intro ended by PLUS at %.1f s", s_tally.skippedAt);
    std::snprintf(line, sizeof(line), "attract: movies played %s, stopped %u, %s; demo menu anim %s",
                  s_tally.played.empty() ? "none" : s_tally.played.c_str(), s_tally.stopped, skipped,
                  s_tally.animStarted ? "started" : "not started");
    out.lines->push_back(line);
    // Also drops seen, so a second call adds no line.
    s_tally = Tally();
}

} // namespace demoattractreport
} // namespace ZOK
