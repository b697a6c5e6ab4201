/*
 * Describes the demo's prize bubbles and its health reward, per frame and at the end of the run.
 * The frame text finds the actors by name in the root scene and reads their state from their AI
 * components. The closing text uses no actor of the level: it goes through the static list of pop
 * records and the static totals, and asks the game manager which player each popper belongs to.
 * Both build a string from small fixed buffers, each copied before it is filled again.
 */
#include "game/demo/DemoBubbles.h"

#include <cstdio>
#include <string>

#include "engine/actors/Actor.h"
#include "engine/scene/Scene.h"
#include "engine/world/World.h"
#include "game/ai/Bor_SimpleAIComponent.h"
#include "game/collectibles/Bor_AIBubblePrizeBehavior.h"
#include "game/collectibles/Bor_BubblePrize.h"
#include "game/collectibles/Bor_RewardAIComponent.h"
#include "game/events/Bor_RewardEvents.h"
#include "game/manager/Bor_PowerUpManager.h"
#include "gameplay/gameflow/GameManager.h"
#include "gameplay/gameflow/Player.h"

namespace ZOK {

namespace {

const Actor* findBubbleActor(const World* world, const char* name) {
    const Scene* scene = world ? world->getRootScene() : nullptr;
    if (!scene)
        return nullptr;
    for (u32 i = 0; i < scene->getActors().size(); ++i) {
        const Actor* actor = scene->getActors()[i];
        if (actor && actor->getUserFriendly() == String8(name))
            return actor;
    }
    return nullptr;
}

// The list follows the numbering of the behaviour's states, so a new state needs its name at the
// same position and a higher bound in the test. A number outside the list reads "?".
const char* bubbleStateName(i32 state) {
    static const char* const names[] = {"waiting", "flight", "blow-off", "curve", "hover", "gone"};
    return state >= 0 && state < 6 ? names[state] : "?";
}

// "glets blow-off 18.50 -0.30", or "glets none".
std::string bubbleFieldText(const World* world, const char* name, const char* label) {
    char text[64];
    const Actor* actor = findBubbleActor(world, name);
    // Reads the mind's default behaviour, not its current one, so the bubble's state still shows
    // while another behaviour runs. A missing actor, a missing mind and a default behaviour of
    // another class all end in "none".
    const Bor_SimpleAIComponent* mind = actor ? actor->GetComponent<Bor_SimpleAIComponent>() : nullptr;
    const Bor_AIBubblePrizeBehavior* bubble =
        mind ? DynamicCast<Bor_AIBubblePrizeBehavior>(mind->getDefaultBehavior()) : nullptr;
    if (!bubble) {
        std::snprintf(text, sizeof(text), "%s none", label);
        return text;
    }
    std::snprintf(text, sizeof(text), "%s %s %.2f %.2f", label, bubbleStateName(bubble->getState()),
                  double(actor->getPos().x), double(actor->getPos().y));
    return text;
}

// Maps a power-up's id to a word by comparing it with the manager's ids in turn; an id that
// matches none of the four reads "other".
const char* bubblePowerUpName(u32 id) {
    if (id == Bor_PowerUpManager::Heart.getId())
        return "heart";
    if (id == Bor_PowerUpManager::Glide.getId())
        return "glide";
    if (id == Bor_PowerUpManager::VolatileA.getId())
        return "volatile_a";
    if (id == Bor_PowerUpManager::VolatileB.getId())
        return "volatile_b";
    return "other";
}

// Gives -1 when there is no game manager or when no player is found for the actor, so a printed
// "player -1" means the popper could not be matched.
i32 bubblePlayerIndexOf(const ObjectRef& actor) {
    const GameManager* game = GameManager::instance();
    const Player* player = game ? game->getPlayerFromActor(actor, 0) : nullptr;
    return player ? i32(player->getIndex()) : -1;
}

} // namespace

String8 demoBubblesFrameText(const World* world) {
    char head[48];
    std::snprintf(head, sizeof(head), "bubbles %u popped %u ", Bor_AIBubblePrizeBehavior::s_releasedTotal,
                  Bor_BubblePrize::s_poppedTotal);
    std::string text = head;
    text += bubbleFieldText(world, demo::GletBubbleName, "glets");
    text += " ";
    text += bubbleFieldText(world, demo::PowerUpBubbleName, "powerup");
    const Actor* heart = findBubbleActor(world, demo::HealthRewardName);
    const Bor_RewardAIComponent* reward = heart ? heart->GetComponent<Bor_RewardAIComponent>() : nullptr;
    // The first state that holds is shown, so a reward already taken reads "taken" even if it is
    // still marked as snapping. "Resting" is what remains when no other state applies.
    if (!reward) {
        text += " no heart";
    } else if (reward->isTaken()) {
        text += " heart taken";
    } else if (reward->isSnapping()) {
        char part[32];
        std::snprintf(part, sizeof(part), " heart snapping to p%d", int(reward->getSnapPlayerIndex()));
        text += part;
    } else if (reward->getCurrentBehavior() && reward->getCurrentBehavior() == reward->getCarried()) {
        // The current behaviour was checked for null first: with neither a current nor a carried
        // behaviour the two pointers would be equal, and a resting heart would read as carried.
        text += " heart carried";
    } else {
        text += " heart resting";
    }
    return String8(text.c_str());
}

String8 demoBubblesReportText(const World*) {
    std::string text = "prizes popped:";
    if (Bor_BubblePrize::s_popRecordCount == 0)
        text += " none";
    char part[64];
    for (u32 i = 0; i < Bor_BubblePrize::s_popRecordCount; ++i) {
        const Bor_BubblePrize::PopRecord& pop = Bor_BubblePrize::s_popRecords[i];
        // The player is looked up now, not at the time of the pop, so the answer depends on the
        // players the game manager holds when the report is made.
        const i32 player = bubblePlayerIndexOf(pop.popper);
        // The first record follows the colon after a space, later ones after a comma: "prizes
        // popped: 3 Glets to player 0, the heart power-up to player 1".
        const char* sep = i ? ", " : " ";
        // The event's class decides which field of the record is printed: the number for Glets,
        // the id for a power-up. The kind matters just for other events, where a negative one
        // means the bubble held no prize.
        if (pop.eventClass == Bor_EventSpawnRewardGlet::GetClassCRCStatic())
            std::snprintf(part, sizeof(part), "%s%u Glets to player %d", sep, pop.rewardNumber, int(player));
        else if (pop.eventClass == Bor_EventPowerUp::GetClassCRCStatic())
            std::snprintf(part, sizeof(part), "%sthe %s power-up to player %d", sep, bubblePowerUpName(pop.powerUp),
                          int(player));
        else if (pop.kind < 0)
            std::snprintf(part, sizeof(part), "%snothing (no prize) by player %d", sep, int(player));
        else
            std::snprintf(part, sizeof(part), "%sa kind-%d prize to player %d", sep, int(pop.kind), int(player));
        text += part;
    }
    // Added even when nothing was popped, so the line then reads "prizes popped: none; health
    // rewards taken 0 (+0 hit points, 0 substitutes)" if no reward was taken either.
    std::snprintf(part, sizeof(part), "; health rewards taken %u (+%u hit points, %u substitutes)",
                  Bor_RewardAIComponent::s_takenTotal, Bor_RewardAIComponent::s_hitPointsGiven,
                  Bor_RewardAIComponent::s_substitutesSpawned);
    text += part;
    return String8(text.c_str());
}

} // namespace ZOK
