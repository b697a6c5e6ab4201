/*
 * Describes the spiky balls, wave balls and drum friezes of a world as text for the current frame,
 * and folds what it saw into one file-wide tally for a closing line. frameFields calls frameText,
 * which walks the scenes and both prints and records; closingLines calls reportText, which reads
 * the tally alone, and then clears it. The closing line therefore covers just the worlds passed to
 * frameText since the last clear.
 */
#include "app/demo/objects/DemoSpikeBallsReport.h"
#include "app/demo/DemoSectionReport.h"

#include <cstdio>

#include "engine/actors/Actor.h"
#include "engine/frieze/Frise.h"
#include "engine/frieze/FriseConfig.h"
#include "engine/scene/Scene.h"
#include "engine/world/World.h"
#include "game/doors/Bor_DjembeFriezePlugin.h"
#include "game/hazards/Bor_SpikyBallComponent.h"
#include "game/hazards/Bor_WaveBallComponent.h"

namespace ZOK {
namespace demospikeballsreport {

namespace {

const StringID DrumPluginName("djembe");

struct Tally {
    bool spiky = false;
    f32 spikyLargest = 0.f;
    bool wave = false;
    bool waveStates[4] = {};
    unsigned dangerousFrames = 0;
    bool drum = false;
    f32 drumHighest = 0.f;
};
Tally s_tally;

// The drum plugin of a frieze whose configuration names it.
const Bor_DjembeFriezePlugin* drumOf(const Frise* frieze) {
    const FriseConfig* config = frieze ? frieze->getConfig() : nullptr;
    // The static_cast below has no run-time check, so this name comparison is what vouches for the
    // plugin's type. A config that names the drum while no plugin is attached gives null as well.
    if (!config || config->m_pluginName != DrumPluginName || !frieze->getPlugin())
        return nullptr;
    return static_cast<const Bor_DjembeFriezePlugin*>(frieze->getPlugin());
}

} // namespace

std::string frameText(const World* world) {
    if (!world)
        return std::string();
    std::string out;
    auto add = [&out](const char* text) {
        // The separator goes between fields and not before the first, so frameFields puts two
        // spaces in front of the whole text itself.
        if (!out.empty())
            out += "  ";
        out += text;
    };
    char text[96];
    const World::SceneList& scenes = world->getScenes();
    for (u32 s = 0; s < scenes.size(); ++s) {
        const Scene* scene = scenes[s];
        if (!scene)
            continue;
        for (u32 i = 0; i < scene->getActors().size(); ++i) {
            const Actor* actor = scene->getActors()[i];
            if (!actor)
                continue;
            if (const auto* spiky = actor->GetComponent<Bor_SpikyBallComponent>()) {
                s_tally.spiky = true;
                if (spiky->getRadius() > s_tally.spikyLargest)
                    s_tally.spikyLargest = spiky->getRadius();
                std::snprintf(text, sizeof(text), "spiky circle %u radius %.2f", spiky->getCurrentCircle(),
                              double(spiky->getRadius()));
                add(text);
            }
            if (const auto* ball = actor->GetComponent<Bor_WaveBallComponent>()) {
                s_tally.wave = true;
                const i32 state = ball->getState();
                // Keeps the index inside waveStates; a state outside 0 to 3 is still printed on
                // the frame line but is absent from the closing list of states.
                if (state >= 0 && state < 4)
                    s_tally.waveStates[state] = true;
                // Adds one per dangerous ball and call, so two such balls in one frame add 2.
                if (state == Bor_WaveBallComponent::State_Dangerous)
                    ++s_tally.dangerousFrames;
                std::snprintf(text, sizeof(text), "waveball %d", int(state));
                add(text);
            }
        }
        for (u32 i = 0; i < scene->getFriezes().size(); ++i)
            if (const Bor_DjembeFriezePlugin* drum = drumOf(scene->getFriezes()[i])) {
                s_tally.drum = true;
                if (drum->getSkinOffset() > s_tally.drumHighest)
                    s_tally.drumHighest = drum->getSkinOffset();
                std::snprintf(text, sizeof(text), "drum %.2f", double(drum->getSkinOffset()));
                add(text);
            }
    }
    return out;
}

std::string reportText() {
    if (!s_tally.spiky && !s_tally.wave && !s_tally.drum)
        return std::string();
    std::string states;
    // With states 0 and 2 seen this builds " 0 2"; the leading space is why the format has none
    // after "states", and why the fallback is " none".
    for (int i = 0; i < 4; ++i)
        if (s_tally.waveStates[i]) {
            states += ' ';
            states += std::to_string(i);
        }
    char text[192];
    std::snprintf(text, sizeof(text),
                  "spiked: spiky largest radius %.2f, waveball states%s, dangerous %u frames, drum highest %.2f",
                  double(s_tally.spikyLargest), states.empty() ? " none" : states.c_str(), s_tally.dangerousFrames,
                  double(s_tally.drumHighest));
    return text;
}

void clear() { s_tally = Tally(); }

void frameFields(const demosections::Output& out) {
    // The spiky balls, the wave balls and the drum skins.
    if (const std::string spiked = frameText(out.level); !spiked.empty())
        *out.line += "  " + spiked;
}

void closingLines(const demosections::Output& out) {
    if (const std::string spiked = reportText(); !spiked.empty())
        out.lines->push_back(spiked);
    // Runs even when no line was added, so nothing is carried over to the next report.
    clear();
}

} // namespace demospikeballsreport
} // namespace ZOK
