/*
 * Looks up the tutorial prompt, the eyes and the cage map's ambiance anew on each call and formats
 * them as text. tutorialText and ambianceText also store what they saw at file level, and
 * reportText and ambianceReportText turn that into the closing lines, so the per-frame calls have
 * to come first. eyesText keeps nothing. closingLines hands the finished lines to the caller's
 * list.
 */
#include "app/demo/DemoLevelHelpersReport.h"
#include "app/demo/DemoSectionReport.h"

#include <cstdio>
#include <vector>

#include "engine/actors/Actor.h"
#include "engine/display/GraphicComponent.h"
#include "engine/scene/Scene.h"
#include "engine/world/World.h"
#include "game/collectibles/Bor_CageMapAmbianceComponent.h"
#include "game/collectibles/Bor_EyeAnimationComponent.h"
#include "game/collectibles/Bor_TutorialComponent.h"
#include "gameplay/gameflow/GameManager.h"
#include "gameplay/ui/TutorialTextComponent.h"
#include "gameplay/ui/UITextBox.h"
#include "gameplay/ui/UITextBoxesComponent.h"

namespace ZOK {
namespace demolevelhelpersreport {

namespace {

// One entry per actor name, not per actor: tutorials whose actors share a name share their pad
// types, and one without an actor goes under "?".
struct Shown {
    std::string name;
    std::vector<int> padTypes; // in the order first shown
};
std::vector<Shown> s_shown;
std::vector<std::string> s_drawn; // the prompt's texts, in the order first drawn
std::string s_ambianceLast;       // the last frame's ambiance figures
// How far the ambiance had got when last looked at: 0 at first, 1 from State_FirstChange on, 2
// from State_SecondChange on. It is overwritten, not added up.
unsigned s_ambianceSteps = 0;

// The alpha of a group's first object that draws; -1 for none.
float firstAlpha(const Bor_CageMapAmbianceComponent::DecorList& list) {
    // The first object with a graphic component stands for its whole group; -1 keeps a group
    // without one apart from a group at alpha 0.
    for (const ObjectRef& ref : list)
        if (const Actor* a = DynamicCast<Actor>(ref.getObject()))
            if (const GraphicComponent* g = a->GetComponent<GraphicComponent>())
                return g->getAlpha();
    return -1.f;
}

// The text the game's tutorial prompt draws this frame (its line's text
// box visible with a text); empty when none.
std::string promptDrawn() {
    const GameManager* game = GameManager::instance();
    const Actor* actor = game ? DynamicCast<Actor>(game->getTutorialTextActor().getObject()) : nullptr;
    const TutorialTextComponent* prompt = actor ? actor->GetComponent<TutorialTextComponent>() : nullptr;
    const UITextBoxesComponent* boxes = actor ? actor->GetComponent<UITextBoxesComponent>() : nullptr;
    // A missing game manager or actor leaves both pointers null, so this one test covers the whole
    // chain before actor is used.
    if (!prompt || !boxes || !actor->isEnabled() || !prompt->isShown())
        return std::string();
    for (const UITextField& field : boxes->getFields()) {
        const Actor* line = field.m_actor.getActor();
        const UITextBox* box = line && line->isEnabled() ? line->GetComponent<UITextBox>() : nullptr;
        if (!box || !box->isVisible() || box->getDisplayTexts().empty())
            continue;
        char text[128];
        u32 length = 0;
        // Only the box's first display text is read, and a length of 0 lets the next field have
        // its turn.
        box->getDisplayTexts()[0].m_text.convertStringClasstoUtf8Str(&length, text, sizeof(text));
        if (length)
            return std::string(text, length);
    }
    return std::string();
}

} // namespace

std::string tutorialText() {
    // Done before the checks on s_onScreen, so a drawn text is noted even when no tutorial
    // component reports one. It is stored once, however many frames it stays up.
    if (const std::string drawn = promptDrawn(); !drawn.empty()) {
        bool known = false;
        for (const std::string& d : s_drawn)
            known = known || d == drawn;
        if (!known)
            s_drawn.push_back(drawn);
    }
    const Bor_TutorialComponent* t = Bor_TutorialComponent::s_onScreen;
    if (!t || !t->isTextOnScreen())
        return std::string();
    const int padType = t->getCurrentPadType();
    const Actor* actor = t->getActor();
    const std::string name = actor ? actor->getUserFriendly().cStr() : "?";
    Shown* entry = nullptr;
    for (Shown& s : s_shown)
        if (s.name == name)
            entry = &s;
    // The pointer is taken after the push, since growing the vector can move its elements; it
    // stays good below because nothing more is added to s_shown.
    if (!entry) {
        s_shown.push_back({name, {}});
        entry = &s_shown.back();
    }
    // The plain search keeps the order of first showing, which a sorted set would lose: pad types
    // seen as 5, 4, 5 are reported as 5 4.
    bool known = false;
    for (int p : entry->padTypes)
        known = known || p == padType;
    if (!known)
        entry->padTypes.push_back(padType);
    char text[32];
    std::snprintf(text, sizeof(text), "tutorial %d", padType);
    return text;
}

std::string eyesText(const World* world) {
    const Scene* scene = world ? world->getRootScene() : nullptr;
    std::string out;
    for (u32 i = 0; scene && i < scene->getActors().size(); ++i) {
        const Actor* actor = scene->getActors()[i];
        const Bor_EyeAnimationComponent* eyes = actor ? actor->GetComponent<Bor_EyeAnimationComponent>() : nullptr;
        if (!eyes)
            continue;
        char text[96];
        std::snprintf(text, sizeof(text), "eyes %s %.2f %.2f", actor->getUserFriendly().cStr(),
                      double(eyes->getValues().x), double(eyes->getValues().y));
        out += (out.empty() ? "" : "  ") + std::string(text);
    }
    return out;
}

std::string reportText() {
    std::string text = "tutorials shown: ";
    if (s_shown.empty())
        text += "none";
    for (size_t i = 0; i < s_shown.size(); ++i) {
        text += (i ? ", " : "") + s_shown[i].name + " (pad types";
        for (int p : s_shown[i].padTypes) {
            text += ' ';
            text += std::to_string(p);
        }
        text += ")";
    }
    // Asked at the time of the report, unlike the lists around it, which were gathered over the
    // run.
    text +=
        Bor_TutorialComponent::isSprintTutorialDisabled() ? "; sprint tutorial switched off" : "; sprint tutorial on";
    text += "; prompt drew ";
    if (s_drawn.empty())
        text += "nothing";
    for (size_t i = 0; i < s_drawn.size(); ++i)
        text += (i ? ", \"" : "\"") + s_drawn[i] + "\"";
    return text;
}

// Stops at the first actor with an ambiance. When none is found the stored figures stay as they
// were, so the report can still give the last ones seen.
std::string ambianceText(const World* world) {
    const Scene* scene = world ? world->getRootScene() : nullptr;
    for (u32 i = 0; scene && i < scene->getActors().size(); ++i) {
        const Actor* actor = scene->getActors()[i];
        const Bor_CageMapAmbianceComponent* amb = actor ? actor->GetComponent<Bor_CageMapAmbianceComponent>() : nullptr;
        if (!amb)
            continue;
        const Color& c = amb->getColor();
        const float vanish = firstAlpha(amb->getVanishing()), appear = firstAlpha(amb->getAppearing());
        char text[128];
        std::snprintf(text, sizeof(text), "%.2f %.2f %.2f %.2f, vanish %.2f, appear %.2f", double(c.m_r), double(c.m_g),
                      double(c.m_b), double(c.m_a), double(vanish), double(appear));
        s_ambianceLast = text;
        // The later state is tested first because it would pass the State_FirstChange test too;
        // this relies on the enum's values rising in that order.
        s_ambianceSteps = amb->getState() >= Bor_CageMapAmbianceComponent::State_SecondChange
                              ? 2u
                              : (amb->getState() >= Bor_CageMapAmbianceComponent::State_FirstChange ? 1u : 0u);
        std::snprintf(text, sizeof(text), "ambiance %d %.2f %.2f %.2f %.2f vanish %.2f appear %.2f",
                      int(amb->getState()), double(c.m_r), double(c.m_g), double(c.m_b), double(c.m_a), double(vanish),
                      double(appear));
        return text;
    }
    return std::string();
}

std::string ambianceReportText() {
    // ambianceText stores a non-empty text whenever it finds an ambiance, so empty here means none
    // was seen since the last clear.
    if (s_ambianceLast.empty())
        return std::string();
    return "cage map: steps " + std::to_string(s_ambianceSteps) + ", colour " + s_ambianceLast;
}

void clear() {
    s_shown.clear();
    s_ambianceLast.clear();
    s_ambianceSteps = 0;
}

void closingLines(const demosections::Output& out) {
    // Both lines are built before clear runs, as it empties the tutorial list and the ambiance
    // figures they read.
    out.lines->push_back(reportText());
    if (const std::string ambiance = ambianceReportText(); !ambiance.empty())
        out.lines->push_back(ambiance);
    clear();
}

} // namespace demolevelhelpersreport
} // namespace ZOK
