/*
 * Finds a few objects by fixed friendly names in the world's root scene and writes one field for
 * each that is there. While frameText does so, it also gathers the rope's and the swimmer's
 * figures in one file-wide record; the swing and the two platforms leave nothing behind. The
 * closing texts read that record alone, so they depend on frameText having run on the frames to be
 * counted. closingLines asks for both texts and resets the record last.
 */
#include "app/demo/water/DemoWaterObjectsReport.h"
#include "app/demo/DemoSectionReport.h"

#include <cstdio>
#include <cstring>

#include "engine/actors/Actor.h"
#include "engine/physics/PhysBody.h"
#include "engine/scene/Scene.h"
#include "engine/world/World.h"
#include "game/platforms/Bor_SinkingPlatformComponent.h"
#include "game/platforms/Bor_SwingComponent.h"
#include "game/platforms/Bor_SwingRopeComponent.h"
#include "game/platforms/Bor_WaterFloatingPlatformComponent.h"
#include "game/platforms/Bor_WaterPerturbationComponent.h"
#include "gameplay/gameflow/GameManager.h"
#include "gameplay/gameflow/Player.h"
#include "gameplay/platforms/SwingSoftPlatform.h"

namespace ZOK {
namespace demowaterreport {

namespace {

// The two seen flags tell an object that did nothing from one that was absent: the first still
// gets a closing line, the second gets none.
struct Figures {
    bool swimmerSeen = false;
    unsigned announced = 0;
    bool ropeSeen = false;
    unsigned hungFrames[4] = {};        // frames each player slot hung from the rope
    f32 hungMinX = 0.f, hungMaxX = 0.f; // the free end's x while someone hung
};
Figures s_figures;

// A linear search in the scene's actor order, so the first of several actors with the same name
// wins. A null scene ends the loop before its first step and gives null.
const Actor* named(const Scene* scene, const char* name) {
    for (u32 i = 0; scene && i < scene->getActors().size(); ++i) {
        const Actor* actor = scene->getActors()[i];
        if (actor && std::strcmp(actor->getUserFriendly().cStr(), name) == 0)
            return actor;
    }
    return nullptr;
}

// Null means that the scene, the actor or the component is missing; frameText treats all three
// alike and leaves the field out.
template <class T>
const T* componentOf(const Scene* scene, const char* name) {
    const Actor* actor = named(scene, name);
    return actor ? actor->GetComponent<T>() : nullptr;
}

// The two spaces go only between fields, so the text has none in front; frameFields adds those
// when it joins the text to the line.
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
        if (!swing->getArms().empty()) {
            const Bor_SwingComponent::ArmData& arm = swing->getArms()[0];
            // Stays "-" unless the arm is latched and its target is found to be a player's actor.
            char holder[16] = "-";
            const GameManager* game = GameManager::instance();
            if (const Player* player = arm.m_latched && game ? game->getPlayerFromActor(arm.m_target) : nullptr)
                std::snprintf(holder, sizeof(holder), "%u", player->getIndex());
            std::snprintf(text, sizeof(text), "swing arm0 %s latched %s",
                          Bor_SwingComponent::getArmStateName(arm.m_state), holder);
            append(out, text);
        }
    }
    // The rope may have no soft platform yet; null stays null through the cast, and then neither
    // the field nor the seen flag is set.
    if (const Bor_SwingRopeComponent* rope = componentOf<Bor_SwingRopeComponent>(scene, RopeName))
        if (const SwingSoftPlatform* platform = static_cast<const SwingSoftPlatform*>(rope->getSoftPlatform())) {
            const PhysBody* bottom = platform->getBody(platform->getFreeEndIndex());
            const Vec2d at = bottom ? bottom->getPos() : Vec2d(0.f, 0.f);
            // The players hanging from it, by slot ("-" for none).
            std::string hanging;
            const GameManager* game = GameManager::instance();
            // Hangers that are not a player's actor are passed over, so they neither appear in the
            // list nor widen the x range.
            for (u32 i = 0; game && i < platform->getHangers().size(); ++i)
                if (const Player* player = game->getPlayerFromActor(platform->getHangers()[i].m_actor)) {
                    hanging += hanging.empty() ? "" : ",";
                    hanging += std::to_string(player->getIndex());
                    // Guards the four-entry array; a higher slot would still be printed on the
                    // frame line. The count goes up once per frameText call, so a frame is counted
                    // once only if the text is asked for once.
                    if (player->getIndex() < 4)
                        ++s_figures.hungFrames[player->getIndex()];
                }
            if (!hanging.empty()) {
                // Both bounds at zero stand for no sample yet, and the first sample then sets
                // both. Without this a rope swinging at x -26 to -24 would keep 0 as its maximum.
                const bool first = s_figures.hungMinX == 0.f && s_figures.hungMaxX == 0.f;
                s_figures.hungMinX = first || at.x < s_figures.hungMinX ? at.x : s_figures.hungMinX;
                s_figures.hungMaxX = first || at.x > s_figures.hungMaxX ? at.x : s_figures.hungMaxX;
            }
            // Set even when nobody hangs, which lets the closing text say "by nobody".
            s_figures.ropeSeen = true;
            std::snprintf(text, sizeof(text), "rope %u bottom %.2f %.2f hanging %s", platform->getBodyCount(),
                          double(at.x), double(at.y), hanging.empty() ? "-" : hanging.c_str());
            append(out, text);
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
        // Keeps the highest count read, so a later, lower reading does not reduce the reported
        // figure.
        if (swimmer->getAnnouncedCount() > s_figures.announced)
            s_figures.announced = swimmer->getAnnouncedCount();
    }
    return out;
}

std::string ropeReportText() {
    if (!s_figures.ropeSeen)
        return std::string();
    std::string out = "rope hung";
    char text[64];
    for (u32 i = 0; i < 4; ++i)
        if (s_figures.hungFrames[i]) {
            std::snprintf(text, sizeof(text), " p%u %u frames", i, s_figures.hungFrames[i]);
            out += text;
        }
    // An unchanged length means that the loop added no slot, so there is no x range worth printing
    // either.
    if (out.size() == std::strlen("rope hung"))
        return out + " by nobody";
    std::snprintf(text, sizeof(text), ", free end x %.2f to %.2f", double(s_figures.hungMinX),
                  double(s_figures.hungMaxX));
    return out + text;
}

std::string reportText() {
    // A swimmer that was seen but made no announcement still gives "swims announced 0".
    if (!s_figures.swimmerSeen)
        return std::string();
    char text[48];
    std::snprintf(text, sizeof(text), "swims announced %u", s_figures.announced);
    return text;
}

void frameFields(const demosections::Output& out) {
    // The swing, the pool's platforms and its swimmer, where the level has them.
    if (const std::string water = frameText(out.level); !water.empty())
        *out.line += "  " + water;
}

// An empty text adds no line, so a level without these objects leaves the report untouched. The
// clear comes last because both texts read the shared figures.
void closingLines(const demosections::Output& out) {
    if (const std::string swims = reportText(); !swims.empty())
        out.lines->push_back(swims);
    if (const std::string rope = ropeReportText(); !rope.empty())
        out.lines->push_back(rope);
    clear();
}

} // namespace demowaterreport
} // namespace ZOK
