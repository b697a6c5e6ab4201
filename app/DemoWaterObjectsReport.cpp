/*
 * Looks up a few water and swing objects by fixed actor name in the root scene and writes a field
 * for each one present. The swimmer is the exception: it adds nothing to the frame line and only
 * feeds the figures that reportText prints. Those figures are gathered in frameText, so the report
 * is empty until a call has found the swimmer, and clear starts them over.
 */
#include "app/DemoWaterObjectsReport.h"

#include <cstdio>
#include <cstring>

#include "engine/actors/Actor.h"
#include "engine/scene/Scene.h"
#include "engine/world/World.h"
#include "game/platforms/Bor_SinkingPlatformComponent.h"
#include "game/platforms/Bor_SwingComponent.h"
#include "game/platforms/Bor_WaterFloatingPlatformComponent.h"
#include "game/platforms/Bor_WaterPerturbationComponent.h"
#include "gameplay/gameflow/GameManager.h"
#include "gameplay/gameflow/Player.h"

namespace ZOK {
namespace demowaterreport {

namespace {

struct Figures {
    bool swimmerSeen = false;
    unsigned announced = 0;
};
Figures s_figures;

// Returns the first actor with exactly this name, or null; a null scene also gives null, so
// callers can pass on a missing world's scene unchecked.
const Actor* named(const Scene* scene, const char* name) {
    for (u32 i = 0; scene && i < scene->getActors().size(); ++i) {
        const Actor* actor = scene->getActors()[i];
        if (actor && std::strcmp(actor->getUserFriendly().cStr(), name) == 0)
            return actor;
    }
    return nullptr;
}

// Null both when the actor is absent and when it lacks a T, so an actor that merely shares the
// name gives no field.
template <class T>
const T* componentOf(const Scene* scene, const char* name) {
    const Actor* actor = named(scene, name);
    return actor ? actor->GetComponent<T>() : nullptr;
}

// Puts the two-space gap only between fields, so whichever object comes first starts the text
// without leading blanks.
void append(std::string& out, const char* field) {
    if (!out.empty())
        out += "  ";
    out += field;
}

} // namespace

void clear() { s_figures = Figures(); }

std::string frameText(const World* world) {
    const Scene* scene = world ? world->getRootScene() : nullptr;
    std::string out;
    char text[96];
    if (const Bor_SwingComponent* swing = componentOf<Bor_SwingComponent>(scene, "swing")) {
        // The field describes the first arm, so a swing without arms has to be skipped before
        // index 0 is read.
        if (!swing->getArms().empty()) {
            const Bor_SwingComponent::ArmData& arm = swing->getArms()[0];
            // The dash stays when the arm is not latched, when there is no game manager, or when
            // no player is found for the target.
            char holder[16] = "-";
            const GameManager* game = GameManager::instance();
            // && binds tighter than ?:, so the player is looked up only when the arm is latched
            // and the game manager exists.
            if (const Player* player = arm.m_latched && game ? game->getPlayerFromActor(arm.m_target) : nullptr)
                std::snprintf(holder, sizeof(holder), "%u", player->getIndex());
            std::snprintf(text, sizeof(text), "swing arm0 %s latched %s",
                          Bor_SwingComponent::getArmStateName(arm.m_state), holder);
            append(out, text);
        }
    }
    if (const Bor_SinkingPlatformComponent* sink =
            componentOf<Bor_SinkingPlatformComponent>(scene, "sinking_platform")) {
        std::snprintf(text, sizeof(text), "sink %.2f", double(sink->getDepth()));
        append(out, text);
    }
    if (const Bor_WaterFloatingPlatformComponent* floating =
            componentOf<Bor_WaterFloatingPlatformComponent>(scene, "floating_platform")) {
        std::snprintf(text, sizeof(text), "float %.2f %.2f", double(floating->getDepth()), double(floating->getTilt()));
        append(out, text);
    }
    if (const Bor_WaterPerturbationComponent* swimmer = componentOf<Bor_WaterPerturbationComponent>(scene, "swimmer")) {
        s_figures.swimmerSeen = true;
        // Keeps the highest count met, so a swimmer whose counter starts again at 0 does not lower
        // the reported figure.
        if (swimmer->getAnnouncedCount() > s_figures.announced)
            s_figures.announced = swimmer->getAnnouncedCount();
    }
    return out;
}

std::string reportText() {
    // Tests whether the swimmer was seen, not the count: a swimmer that announced nothing still
    // gives "swims announced 0".
    if (!s_figures.swimmerSeen)
        return std::string();
    char text[48];
    std::snprintf(text, sizeof(text), "swims announced %u", s_figures.announced);
    return text;
}

} // namespace demowaterreport
} // namespace ZOK
