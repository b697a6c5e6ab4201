/*
 * Looks the water section's creatures up afresh on each frameText call, words what each is doing
 * for the frame line, and folds what changed since the previous call into one tally shared by the
 * functions here. Inflations, dashes, loops and flips are counted where two successive calls
 * differ, so a state that comes and goes between two calls is not counted. reportText reads
 * nothing but that tally, so it can still speak of creatures that have left the world. clear has
 * to come between two runs, or the second adds to the first's counts.
 */
#include "app/demo/bestiary/DemoBestiaryWaterReport.h"

#include "app/demo/bestiary/DemoAnglerLightField.h"

#include <cstdio>

#include "engine/actors/Actor.h"
#include "engine/scene/Scene.h"
#include "engine/world/World.h"
#include "game/ai/Bor_AIReceiveCameraEjectHitAction.h"
#include "game/ai/Bor_FixedAIComponent.h"
#include "game/demo/DemoAI.h"
#include "game/enemies/Bor_AIBlowFishBehavior.h"
#include "game/enemies/Bor_AIBlowingBirdLookatBehavior.h"
#include "game/enemies/Bor_AICornBehavior.h"
#include "game/enemies/Bor_AIFishBehavior.h"
#include "game/enemies/Bor_AIOceanSpiderBehavior.h"
#include "game/enemies/Bor_AISwordFishBehavior.h"
#include "game/enemies/Bor_OceanSpiderAIComponent.h"

namespace ZOK {
namespace demobestiarywaterreport {

namespace {

// The creatures spawned as the hero comes carry no name of their own: they
// are found by their templates (tools/demo_data/sections/bestiary/DemoBestiaryWater.h).
constexpr const char* BlowFishPath = "world/demo/actors/bestiary_blowfish.act";
constexpr const char* SwordFishPath = "world/demo/actors/bestiary_swordfish.act";
constexpr const char* SpiderPath = "world/demo/actors/bestiary_ocean_spider.act";
constexpr const char* BirdPath = "world/demo/actors/bestiary_blowing_bird.act";
constexpr const char* AnglerPath = "world/demo/actors/bestiary_angler_fish.act";
constexpr const char* CornName = "corn_01";
constexpr const char* FishName = "fish_01";
constexpr const char* FloaterName = "floater_01";

// Walks the root scene's actors in order and gives the first whose template path matches, so of
// two spawns from one template the earlier in the list is reported. Null without a world, a scene
// or a match.
const Actor* findByTemplate(const World* world, const char* path) {
    const Scene* scene = world ? world->getRootScene() : nullptr;
    const Path wanted(path);
    // The scene is tested in the loop's condition, so a null one ends the loop before its actors
    // are read.
    for (u32 i = 0; scene && i < scene->getActors().size(); ++i) {
        const Actor* actor = scene->getActors()[i];
        if (actor && actor->getTemplatePathRef() == wanted)
            return actor;
    }
    return nullptr;
}

// What the run has shown so far, together with the last frame's values that the next frame is
// compared with.
struct Tally {
    bool seen = false;
    unsigned inflations = 0;
    unsigned hits = 0;
    unsigned dashes = 0;
    unsigned loops = 0;
    unsigned flips = 0;
    bool floated = false;
    // The previous frame's, to count the changes.
    bool wasInflated = false;
    bool wasDashing = false;
    // -1 stands for no instruction seen yet; no index from 0 up is below it, so the first sighting
    // counts no loop.
    int spiderInstruction = -1;
    // -1 until the bird is first seen, then 0 or 1 for its facing.
    int birdFlipped = -1;
    bool cornLaunched = false;
    bool anglerSeen = false;
    bool anglerLit = false;
    bool fishReleased = false;
    // The floater's height at the first and the last frame it was seen.
    bool floaterSeen = false;
    float floaterFirstY = 0.f;
    float floaterLastY = 0.f;
};
Tally s_tally;

// The actor's fixed behaviour as a B. A missing actor, a missing component and a behaviour of
// another class all come out as null, so callers need one test.
template <class B>
const B* fixedBehavior(const Actor* actor) {
    const Bor_FixedAIComponent* mind = actor ? actor->GetComponent<Bor_FixedAIComponent>() : nullptr;
    return mind ? DynamicCast<B>(mind->getFixedBehavior()) : nullptr;
}

// Names the action by comparing pointers: the current one against those the behaviour itself
// holds.
const char* blowFishAction(const Bor_AIBlowFishBehavior& fish) {
    const AIAction* now = fish.getCurrentAction();
    // Tested first, since a null current action would otherwise equal a getter that gave null and
    // take its name.
    if (!now)
        return "other";
    if (now == fish.getIdleAction())
        return "idle";
    if (now == fish.getDetectAction())
        return "detect";
    if (now == fish.getInflateAction())
        return "inflate";
    if (now == fish.getInflatedIdleAction())
        return "inflated";
    if (now == fish.getDeflateAction())
        return "deflate";
    return "other";
}

const char* swordFishState(const Bor_AISwordFishBehavior& fish) {
    const AIAction* now = fish.getCurrentAction();
    if (!now)
        return "other";
    if (now == fish.getIdleAction())
        return "idle";
    if (now == fish.getAnticipationAction())
        return "windup";
    if (now == fish.getAttackAction())
        return "attack";
    if (now == fish.getArrivalAction())
        return "arrival";
    return "other";
}

const char* cornState(Bor_AICornBehavior::State_t state) {
    switch (state) {
    case Bor_AICornBehavior::State_Launch:
        return "launch";
    case Bor_AICornBehavior::State_AtTarget:
        return "target";
    case Bor_AICornBehavior::State_Return:
        return "return";
    case Bor_AICornBehavior::State_Float:
        return "float";
    default:
        return "rest";
    }
}

// The released fish: held until its trigger, flying to its anchor, hit by
// a hurting material on its way.
const char* fishState(const Bor_AIFishBehavior& fish) {
    // Unlike the other creatures' words, no current action counts here as the starting state,
    // held.
    const AIAction* now = fish.getCurrentAction();
    if (!now || now == fish.getStruggleAction())
        return "held";
    if (now == fish.getReleaseAction())
        return "flying";
    if (now == static_cast<const AIAction*>(fish.getSpikeHitAction()))
        return "hit";
    return "other";
}

} // namespace

std::string frameText(const World* world) {
    std::string text;
    // One buffer serves each part in turn, so a part has to be appended to the text before the
    // next is written. snprintf cuts a part at 159 characters.
    char field[160];
    const Actor* blow = findByTemplate(world, BlowFishPath);
    if (const Bor_AIBlowFishBehavior* fish = fixedBehavior<Bor_AIBlowFishBehavior>(blow)) {
        // The other creatures are tallied without the blow fish too, but reportText stays silent
        // until this is set.
        s_tally.seen = true;
        // The inflated idle is what counts, not the inflating before it: idle, inflate, inflated,
        // inflated, deflate over five frames makes one inflation.
        const bool inflated = fish->getCurrentAction() && fish->getCurrentAction() == fish->getInflatedIdleAction();
        if (inflated && !s_tally.wasInflated)
            ++s_tally.inflations;
        s_tally.wasInflated = inflated;
        // The fish keeps the running total itself, so it is copied, not added up.
        s_tally.hits = fish->getHitsDelivered();
        std::snprintf(field, sizeof(field), "  blowfish %s radius %.2f hits %u", blowFishAction(*fish),
                      double(fish->getCurrentRadius()), fish->getHitsDelivered());
        text += field;
    }
    const Actor* sword = findByTemplate(world, SwordFishPath);
    if (const Bor_AISwordFishBehavior* fish = fixedBehavior<Bor_AISwordFishBehavior>(sword)) {
        const bool dashing = fish->getCurrentAction() && fish->getCurrentAction() == fish->getAttackAction();
        if (dashing && !s_tally.wasDashing)
            ++s_tally.dashes;
        s_tally.wasDashing = dashing;
        // Measured in the plane, the target's depth dropped: a target at 5.00 2.00 and a fish at
        // 5.00 3.50 give 1.50.
        const f32 shortBy = (fish->getAttackTarget().truncateTo2D() - sword->get2DPos()).norm();
        std::snprintf(field, sizeof(field), " swordfish %s short %.2f", swordFishState(*fish), double(shortBy));
        text += field;
    }
    const Actor* spider = findByTemplate(world, SpiderPath);
    const Bor_OceanSpiderAIComponent* spiderMind =
        spider ? spider->GetComponent<Bor_OceanSpiderAIComponent>() : nullptr;
    // The spider's mind is a component of its own and its list is the default behaviour, so
    // fixedBehavior does not serve here.
    if (const Bor_AIOceanSpiderBehavior* loop =
            spiderMind ? DynamicCast<Bor_AIOceanSpiderBehavior>(spiderMind->getDefaultBehavior()) : nullptr) {
        // Indices 0, 1, 2, 0 over four frames count one loop; an index that stays at 0 counts
        // none.
        const int at = int(loop->getInstructionIndex());
        // Back to the first instruction from a later one: the list looped.
        if (at < s_tally.spiderInstruction)
            ++s_tally.loops;
        s_tally.spiderInstruction = at;
        std::snprintf(field, sizeof(field), " spider %d", at);
        text += field;
    }
    const Actor* bird = findByTemplate(world, BirdPath);
    if (const Bor_AIBlowingBirdLookatBehavior* sweep = fixedBehavior<Bor_AIBlowingBirdLookatBehavior>(bird)) {
        const int flipped = bird->isFlipped() ? 1 : 0;
        // The first sighting has no earlier facing to differ from, so it just records one.
        if (s_tally.birdFlipped >= 0 && flipped != s_tally.birdFlipped)
            ++s_tally.flips;
        s_tally.birdFlipped = flipped;
        std::snprintf(field, sizeof(field), " bird %.2f%s", double(sweep->getLookAngle()), flipped ? " flipped" : "");
        text += field;
    }
    if (const Actor* angler = findByTemplate(world, AnglerPath)) {
        s_tally.anglerSeen = true;
        // Overwritten each frame, so the report tells the light as it was when the angler was last
        // seen.
        s_tally.anglerLit = demoanglerlightfield::carriesLight(angler);
        // The temporary string behind c_str lives until the snprintf call is done, which is as
        // long as it is needed.
        std::snprintf(field, sizeof(field), " %s fish at %.2f %.2f", demoanglerlightfield::frameText(angler).c_str(),
                      double(angler->get2DPos().x), double(angler->get2DPos().y));
        text += field;
    }
    const Actor* corn = findDemoActor(world, CornName);
    if (const Bor_AICornBehavior* kernel = fixedBehavior<Bor_AICornBehavior>(corn)) {
        const Bor_AICornBehavior::State_t state = kernel->getState();
        if (state == Bor_AICornBehavior::State_Launch)
            s_tally.cornLaunched = true;
        // A corn seen floating without an earlier launch does not count, and the report then says
        // it rests.
        if (state == Bor_AICornBehavior::State_Float && s_tally.cornLaunched)
            s_tally.floated = true;
        std::snprintf(field, sizeof(field), " corn %s", cornState(state));
        text += field;
    }
    const Actor* released = findDemoActor(world, FishName);
    if (const Bor_AIFishBehavior* fish = fixedBehavior<Bor_AIFishBehavior>(released)) {
        const char* state = fishState(*fish);
        // Of fishState's four words flying alone begins with f, so a change to those words has to
        // keep that true. A fish seen hit but not flying stays held in the report.
        if (state[0] == 'f')
            s_tally.fishReleased = true;
        std::snprintf(field, sizeof(field), " fish %s at %.2f %.2f", state, double(released->get2DPos().x),
                      double(released->get2DPos().y));
        text += field;
    }
    if (const Actor* floater = findDemoActor(world, FloaterName)) {
        // The first height is taken before the flag is set; the other way round it would stay 0.
        if (!s_tally.floaterSeen)
            s_tally.floaterFirstY = floater->get2DPos().y;
        s_tally.floaterSeen = true;
        s_tally.floaterLastY = floater->get2DPos().y;
        std::snprintf(field, sizeof(field), " floater at %.2f %.2f", double(floater->get2DPos().x),
                      double(floater->get2DPos().y));
        text += field;
    }
    return text;
}

std::string reportText() {
    if (!s_tally.seen)
        return std::string();
    char text[300];
    // Stands in the report as it is when no frame saw the floater.
    char floater[64] = "missing";
    if (s_tally.floaterSeen)
        std::snprintf(floater, sizeof(floater), "from %.2f to %.2f", double(s_tally.floaterFirstY),
                      double(s_tally.floaterLastY));
    // The angler's sighting is asked before its light, so one that was not seen reads missing and
    // not off.
    std::snprintf(
        text, sizeof(text),
        "bestiary: blowfish_01 inflated %u hits %u; swordfish_01 dashes %u; spider loops %u; angler light %s; "
        "bird flips %u; corn %s; fish %s; floater %s",
        s_tally.inflations, s_tally.hits, s_tally.dashes, s_tally.loops,
        !s_tally.anglerSeen ? "missing"
        : s_tally.anglerLit ? "on"
                            : "off",
        s_tally.flips, s_tally.floated ? "floats" : "rests", s_tally.fishReleased ? "released" : "held", floater);
    return text;
}

// A fresh tally also puts the previous frame's values back, so the next run's first frame is not
// compared with the last run's end.
void clear() { s_tally = Tally(); }

} // namespace demobestiarywaterreport
} // namespace ZOK
