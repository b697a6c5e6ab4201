/*
 * Finds the level's first actor with a skull coin component on each frame, prints its state and
 * copies what it sees into one file-level record. reportText reads nothing but that record, so the
 * closing line depends on frameText having run while the coin was carried and won. closingLines
 * prints first and resets afterwards; a level without a coin adds nothing to either output.
 */
#include "app/demo/doors/DemoSkullCoinReport.h"
#include "app/demo/DemoSectionReport.h"

#include <cstdio>

#include "engine/actors/Actor.h"
#include "engine/scene/Scene.h"
#include "engine/world/World.h"
#include "game/collectibles/Bor_SkullCoinComponent.h"
#include "game/manager/Bor_GameManager.h"
#include "gameplay/gameflow/Player.h"

namespace ZOK {
namespace demoskullcoinreport {

namespace {

struct Figures {
    bool seen = false;
    std::string name;
    int carrier = -1;    // the player index, -1 before it is taken
    float carried = 0.f; // seconds in the carried state
    float band = 0.f;    // the band's length at the last carried frame
    bool won = false;
    unsigned glets = 0;
    // The state at the previous call, so that the win is recorded on its first frame only.
    Bor_SkullCoinComponent::State_t last = Bor_SkullCoinComponent::State_Idle;
};
Figures s_figures;

const char* stateName(Bor_SkullCoinComponent::State_t state) {
    switch (state) {
    case Bor_SkullCoinComponent::State_Idle:
        return "Idle";
    case Bor_SkullCoinComponent::State_Won:
        return "Won";
    case Bor_SkullCoinComponent::State_Returning:
        return "Returning";
    case Bor_SkullCoinComponent::State_Carried:
        return "Carried";
    case Bor_SkullCoinComponent::State_Taken:
        return "Taken";
    }
    // Reached only by a value outside the cases above.
    return "?";
}

} // namespace

std::string frameText(const World* world) {
    const Scene* scene = world ? world->getRootScene() : nullptr;
    for (u32 i = 0; scene && i < scene->getActors().size(); ++i) {
        const Actor* actor = scene->getActors()[i];
        const Bor_SkullCoinComponent* coin = actor ? actor->GetComponent<Bor_SkullCoinComponent>() : nullptr;
        if (!coin)
            continue;
        Figures& f = s_figures;
        f.seen = true;
        f.name = actor->getUserFriendly().cStr();
        const Bor_SkullCoinComponent::State_t state = coin->getState();
        // The length of the picture's offset. It is measured in each state but stored only while
        // carried, so the record keeps the last stretch before the coin left that state.
        const float band = coin->getPictureOffset().norm();
        if (state == Bor_SkullCoinComponent::State_Carried) {
            // If no player is found for the carrier, the index from an earlier frame stays.
            if (const Bor_GameManager* game = Bor_GameManager::get())
                if (const Player* player = game->getPlayerFromActor(coin->getCarrier()))
                    f.carrier = int(player->getIndex());
            f.carried = coin->getStateTime();
            f.band = band;
        }
        if (state == Bor_SkullCoinComponent::State_Won && f.last != Bor_SkullCoinComponent::State_Won) {
            f.won = true;
            // The figure comes from the template, so it is the configured amount and not a count
            // of what appeared; without a template it stays 0.
            if (const auto* tpl = DynamicCast<Bor_SkullCoinComponent_Template>(coin->getTemplate()))
                f.glets = tpl->m_gletCount;
        }
        // Must follow the comparison above, which needs the previous state.
        f.last = state;
        char text[48];
        if (state == Bor_SkullCoinComponent::State_Carried)
            std::snprintf(text, sizeof(text), "coin Carried %.2f", double(band));
        else
            std::snprintf(text, sizeof(text), "coin %s", stateName(state));
        return text;
    }
    return std::string();
}

std::string reportText() {
    const Figures& f = s_figures;
    if (!f.seen)
        return std::string();
    std::string text = "skull coin: " + f.name;
    char part[96];
    // A coin never seen with a known carrier ends the line here, whatever else was recorded.
    if (f.carrier < 0) {
        text += " not taken";
        return text;
    }
    std::snprintf(part, sizeof(part), " taken by p%d, carried %.2f s", f.carrier, double(f.carried));
    text += part;
    if (f.won) {
        std::snprintf(part, sizeof(part), ", won at band %.2f, glets %u", double(f.band), f.glets);
        text += part;
    }
    return text;
}

// The previous state returns to Idle, so a coin still in Won is recorded as won again on the next
// frame.
void clear() { s_figures = Figures(); }

void frameFields(const demosections::Output& out) {
    if (const std::string coin = frameText(out.level); !coin.empty())
        *out.line += "  " + coin;
}

void closingLines(const demosections::Output& out) {
    if (const std::string coin = reportText(); !coin.empty())
        out.lines->push_back(coin);
    clear();
}

} // namespace demoskullcoinreport
} // namespace ZOK
