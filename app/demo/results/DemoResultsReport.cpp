/*
 * Reads the score gauge and the count displays out of a world for the frame line, and keeps the
 * gauge's latest figures for the closing line. A frameText call that finds the gauge overwrites
 * those figures, so reportText shows the last state seen and not a sum. frameText also has a side
 * effect: it marks once for the controllers' script that the displays are done. closingLines
 * clears the tally after reading it, which allows the mark again.
 */
#include "app/demo/results/DemoResultsReport.h"
#include "app/demo/DemoSectionReport.h"

#include <sdk/wpad/WPADHost.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/actors/Actor.h"
#include "game/demo/DemoAI.h"
#include "game/demo/DemoResults.h"
#include "game/hud/Bor_PlayerScoreComponent.h"
#include "game/hud/Bor_ScoreGuageComponent.h"

namespace ZOK {
namespace demoresultsreport {

namespace {

struct Tally {
    bool seen = false;
    bool marked = false;
    u32 total = 0;
    u32 top = 0;
    u32 finished = 0;
    std::vector<u32> awards;
    u32 exit = Bor_ScoreGuageComponent::Exit_None;
};
Tally s_tally;

const char* stateName(u32 state) {
    switch (state) {
    case Bor_ScoreGuageComponent::State_Waiting:
        return "waiting";
    case Bor_ScoreGuageComponent::State_Arrived:
        return "arrived";
    case Bor_ScoreGuageComponent::State_Recap:
        return "recap";
    default:
        return "?";
    }
}

const char* exitName(u32 exit) {
    switch (exit) {
    case Bor_ScoreGuageComponent::Exit_Credits:
        return "Credits";
    case Bor_ScoreGuageComponent::Exit_WorldMap:
        return "WorldMap";
    case Bor_ScoreGuageComponent::Exit_Restart:
        return "Restart";
    default:
        return "none";
    }
}

} // namespace

std::string frameText(const World* world) {
    const Actor* gaugeActor = findDemoActor(world, demo::ResultsGaugeName);
    const Bor_ScoreGuageComponent* gauge = gaugeActor ? gaugeActor->GetComponent<Bor_ScoreGuageComponent>() : nullptr;
    // Without the gauge the displays are not looked for either, and the tally keeps its earlier
    // figures.
    if (!gauge)
        return "";
    Tally& t = s_tally;
    t.seen = true;
    t.total = gauge->getTotalGlets();
    t.top = gauge->getThreshold(2);
    t.finished = gauge->getFinishedDisplays();
    // Copies the values, so the closing line can be made after the gauge is gone.
    t.awards.assign(gauge->getAwards().begin(), gauge->getAwards().end());
    // A later frame without an exit does not erase the one already noted.
    if (gauge->getExit() != Bor_ScoreGuageComponent::Exit_None)
        t.exit = gauge->getExit();
    u32 medals = 0, trophy = 0;
    // Awards 0 and 1 are medals, 2 and above the trophy: awards 0, 1, 2 give medals 2, trophy 1.
    for (u32 award : t.awards)
        (award < 2 ? medals : trophy) += 1;
    char text[160];
    std::snprintf(text, sizeof(text), "  gauge %s count %u/%u fill %.2f medals %u trophy %u jar %u",
                  stateName(gauge->getState()), gauge->getGaugeCount(), gauge->getGaugeMax(), double(gauge->getFill()),
                  medals, trophy, gauge->getJarQuadsDrawn());
    std::string line = text;
    for (u32 rank = 0; rank < 4; ++rank) {
        const Actor* displayActor = findDemoActor(world, demo::ResultsDisplayNames[rank]);
        const Bor_PlayerScoreComponent* display =
            displayActor ? displayActor->GetComponent<Bor_PlayerScoreComponent>() : nullptr;
        // A display that is not found leaves a gap; the others keep their own rank in the text.
        if (!display)
            continue;
        std::snprintf(text, sizeof(text), "  display %u player %d left %u", rank,
                      display->isPlayerActive() ? i32(display->getPlayerIndex()) : -1, display->getLeft());
        line += text;
    }
    // The controllers' script waits for the four displays to finish.
    if (!t.marked && t.finished >= Bor_ScoreGuageComponent::DisplaysToFinish) {
        // The finished count may stay at the threshold for many frames; this flag holds the mark
        // to one until clear.
        t.marked = true;
        WPADHostMark("results finished");
    }
    return line;
}

std::string reportText() {
    const Tally& t = s_tally;
    if (!t.seen)
        return "";
    std::string medals;
    bool trophy = false;
    for (u32 award : t.awards) {
        if (award < 2)
            medals += (medals.empty() ? "" : " ") + std::to_string(award);
        else
            trophy = true;
    }
    char text[200];
    std::snprintf(text, sizeof(text),
                  "results: total %u of %u, medals %s, trophy %s, displays finished %u, confirm -> %s", t.total, t.top,
                  medals.empty() ? "none" : medals.c_str(), trophy ? "won" : "not won", t.finished, exitName(t.exit));
    return text;
}

void clear() { s_tally = Tally(); }

// frameText starts with its own two spaces or is empty, so it can be appended without a test.
void frameFields(const demosections::Output& out) { *out.line += frameText(out.map); }

void closingLines(const demosections::Output& out) {
    if (const std::string results = reportText(); !results.empty())
        out.lines->push_back(results);
    clear();
}

} // namespace demoresultsreport
} // namespace ZOK
