/*
 * Turns the Glets' live state into text: a line per frame, a closing line, and a message when a
 * Glet is taken or stands again. The two text functions only read the score Glet, the HUD and the
 * game manager, and keep nothing between calls. The step function compares each Glet with a
 * remembered standing flag, so it has to run regularly, and it alone changes that memory.
 */
#include "game/demo/DemoGlets.h"

#include <cstdio>
#include <map>
#include <string>

#include "engine/actors/Actor.h"
#include "engine/scene/Scene.h"
#include "engine/world/World.h"
#include "game/ai/Bor_AIUtils.h"
#include "game/collectibles/Bor_AIGlets2Behavior.h"
#include "game/collectibles/Bor_AIGlets2Component.h"
#include "game/collectibles/Bor_AIScoreGletBehavior.h"
#include "game/collectibles/Bor_ScoreGletAIComponent.h"
#include "game/hud/Bor_PlayerHudScoreComponent.h"
#include "gameplay/gameflow/GameManager.h"
#include "gameplay/gameflow/Player.h"

namespace ZOK {

namespace {

// The score player i's HUD shows: the Glets that arrived.
u32 shownScore(u32 player) {
    // The HUD holds a score and an increment still pending; a score of 10 with an increment of 2
    // gives 12.
    return Bor_PlayerHudScoreComponent::getScore(player) +
           Bor_PlayerHudScoreComponent::getPendingScoreIncrement(player);
}

// Whether each Glet (by its actor's handle) stood when last seen.
std::map<u32, bool>& lastStanding() {
    static std::map<u32, bool> s;
    return s;
}

} // namespace

String8 demoGletsFrameText() {
    const Bor_AIScoreGletBehavior* score = Bor_AIUtils::fetchScoreGletBehavior();
    const Bor_ScoreGletAIComponent* flights = Bor_AIUtils::fetchScoreGletComponent();
    if (!score || !flights)
        return String8("glets none");
    char text[96];
    std::snprintf(text, sizeof(text), "glets p0 %u pending %u flying %u%s", shownScore(0), score->getPendingCount(0),
                  flights->getFlyingCount(),
                  score->getComboState() == Bor_AIScoreGletBehavior::ComboState_Red ? " red" : "");
    return String8(text);
}

String8 demoGletsReportText() {
    std::string text("glets:");
    const GameManager* game = GameManager::instance();
    bool any = false;
    for (u32 i = 0; i < Bor_PlayerHudScoreComponent::MaxPlayers; ++i) {
        const Player* player = game ? game->getPlayer(i) : nullptr;
        if (!player || !player->isActive())
            continue;
        char part[48];
        // The comma goes before each player but the first, as in "glets: p0 score 27, p1 score 3".
        std::snprintf(part, sizeof(part), "%s p%u score %u", any ? "," : "", i, shownScore(i));
        text += part;
        any = true;
    }
    if (!any)
        text += " no active player";
    return String8(text.c_str());
}

void demoGletsStep(const World* world) {
    const Scene* scene = world ? world->getRootScene() : nullptr;
    if (!scene)
        return;
    for (u32 i = 0; i < scene->getActors().size(); ++i) {
        const Actor* actor = scene->getActors()[i];
        const Bor_AIGlets2Component* ai = actor ? actor->GetComponent<Bor_AIGlets2Component>() : nullptr;
        const Bor_AIGlets2Behavior* glet = ai ? DynamicCast<Bor_AIGlets2Behavior>(ai->getFixedBehavior()) : nullptr;
        if (!glet)
            continue;
        // A spawned Glet is named by its id, which differs from run to run.
        std::string name(actor->getUserFriendly().cStr());
        if (name.empty() || name[0] == '@')
            name = "spawned";
        const bool standing = glet->getState() == Bor_AIGlets2Behavior::State_Stand;
        auto it = lastStanding().find(actor->getRef().getValue());
        // A Glet met for the first time is only recorded: with no earlier state to compare, one
        // already taken by then prints nothing.
        if (it == lastStanding().end()) {
            lastStanding()[actor->getRef().getValue()] = standing;
            continue;
        }
        // Only a change from standing counts as taken, and a Glet found already in its done state
        // is left out.
        if (it->second && !standing && glet->getState() != Bor_AIGlets2Behavior::State_Done)
            std::printf("zok: glet %s taken at %.2f %.2f by p%u, worth %u\n", name.c_str(),
                        double(actor->getWorldInitialPos().x), double(actor->getWorldInitialPos().y),
                        glet->getPlayerIndex(), glet->getCount());
        else if (!it->second && standing)
            std::printf("zok: glet %s back at %.2f %.2f\n", name.c_str(), double(actor->get2DPos().x),
                        double(actor->get2DPos().y));
        // Stored after both tests, since they need the previous call's value; stored before them,
        // neither message would ever print.
        it->second = standing;
    }
}

} // namespace ZOK
