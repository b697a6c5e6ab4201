/*
 * Draws the current screen fade as one coloured quad and builds two lines of report text, for the
 * fade and for the power-ups. Draw2D takes its fade from the component on its own actor, while the
 * report asks the game manager for its fade screen; both treat a missing entry as no fade. The
 * text functions change no game state.
 */
#include "game/demo/DemoFadeQuad.h"

#include <cstdio>

#include "engine/actors/Actor.h"
#include "engine/adapters/GFXAdapter.h"
#include "engine/adapters/GFXAdapterParts.h"
#include "game/demo/DemoLevel.h"
#include "game/manager/Bor_GameManager.h"
#include "game/manager/Bor_PowerUpManager.h"
#include "game/manager/Bor_UIFadeScreenComponent.h"

namespace ZOK {

namespace {

// Clamps before rounding to the nearest byte: -0.2 gives 0, 0.5 gives 128 and 1.3 gives 255.
// Without the clamp a channel could spill into its neighbours when Draw2D packs them.
u32 channel(f32 v) {
    const f32 c = v < 0.f ? 0.f : (v > 1.f ? 1.f : v);
    return u32(c * 255.f + 0.5f);
}

} // namespace

void DemoFadeQuadComponent::Draw2D() {
    // Cleared first, so that a frame that returns early reports 0 and not the previous frame's
    // opacity.
    m_lastOpacity = 0.f;
    const Actor* actor = getActor();
    const Bor_UIFadeScreenComponent* fade = actor ? actor->GetComponent<Bor_UIFadeScreenComponent>() : nullptr;
    const UIFadeEntry* entry = fade ? fade->getCurrentEntry() : nullptr;
    GFXAdapter* gfx = GFXAdapter::instance();
    // The demo components' tests draw without a renderer, which start-up always makes.
    if (!entry || !gfx)
        return;
    // At position 0.25 with a colour alpha of 0.8, covering gives an opacity of 0.2 and uncovering
    // gives 0.6.
    const f32 position = fade->getPosition();
    // The entry's colour alpha is the cover it reaches: 1 hides the
    // screen, less dims it.
    const f32 opacity = (fade->isCovering() ? position : 1.f - position) * entry->m_color.getAlpha();
    m_lastOpacity = opacity;
    const Vec2d size = actor->getScale();
    const Vec2d centre = actor->get2DPos();
    Quad2DInfo quad;
    // Red is in the top byte and alpha in the lowest, so opaque red is 0xFF0000FF. The low byte
    // takes the opacity, which already includes the entry's own alpha.
    quad.m_color = channel(entry->m_color.getRed()) << 24 | channel(entry->m_color.getGreen()) << 16 |
                   channel(entry->m_color.getBlue()) << 8 | channel(opacity);
    // The quad is placed by its corner, hence the half size taken off: a centre of 640 and a width
    // of 1408 give -64.
    quad.m_x = centre.x - size.x * 0.5f;
    quad.m_y = centre.y - size.y * 0.5f;
    quad.m_width = size.x;
    quad.m_height = size.y;
    gfx->addPrimitive2d(Vec2d(), Vec2d(), 0, GFX_QUADS, nullptr, nullptr, &quad, nullptr, 1);
    // Counts a quad of opacity 0 too, as at the very start of covering.
    ++m_quadsDrawn;
}

ActorComponent* DemoFadeQuadComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) DemoFadeQuadComponent();
}

String8 demoFadeFrameText() {
    const Bor_GameManager* game = Bor_GameManager::get();
    const Bor_UIFadeScreenComponent* fade = game ? game->getUIFade() : nullptr;
    const UIFadeEntry* entry = fade ? fade->getCurrentEntry() : nullptr;
    if (!entry)
        return String8("fade none");
    char name[32];
    if (entry->m_name == StringID(demo::FadeName))
        std::snprintf(name, sizeof(name), "%s", demo::FadeName);
    else if (entry->m_name == StringID(demo::DimFadeName))
        std::snprintf(name, sizeof(name), "%s", demo::DimFadeName);
    else
        std::snprintf(name, sizeof(name), "0x%08X", entry->m_name.getId());
    // Indexed directly by the fade's state, so the order must match the state values 0 to 3.
    static const char* const states[] = {"none", "covering", "covered", "uncovering"};
    char text[96];
    std::snprintf(text, sizeof(text), "fade %s %s %.2f", name, states[fade->getState()], double(fade->getPosition()));
    return String8(text);
}

String8 demoPowerUpsFrameText() {
    Bor_GameManager* game = Bor_GameManager::get();
    if (!game)
        return String8("powerups none");
    const Bor_PowerUpManager& powerUps = game->getPowerUpManager();
    struct Named {
        StringID id;
        const char* name;
    };
    static const Named globals[] = {{Bor_PowerUpManager::Swim, "swim"},
                                    {Bor_PowerUpManager::ScaleDoor, "scale_door"},
                                    {Bor_PowerUpManager::Glide, "glide"},
                                    {Bor_PowerUpManager::Idle, "idle"},
                                    {Bor_PowerUpManager::Chest, "chest"}};
    static const Named perPlayer[] = {{Bor_PowerUpManager::Heart, "heart"},
                                      {Bor_PowerUpManager::VolatileA, "volatile_a"},
                                      {Bor_PowerUpManager::VolatileB, "volatile_b"},
                                      {Bor_PowerUpManager::HitResistant, "hit_resistant"}};
    String8 text("powerups");
    bool any = false;
    // The first part follows a space and later ones a comma: "powerups glide", then "powerups
    // glide, heart p0".
    auto add = [&](const char* part) {
        text += any ? ", " : " ";
        text += part;
        any = true;
    };
    for (const Named& g : globals)
        if (powerUps.isEnabled(g.id))
            add(g.name);
    // The longest name with " p", a ten-digit number and the terminator takes 26 characters.
    char part[32];
    // Players are the outer loop, so all of player 0's power-ups come before player 1's.
    for (u32 p = 0; p < Bor_PowerUpManager::PlayerCount; ++p)
        for (const Named& n : perPlayer)
            if (powerUps.isEnabled(n.id, p)) {
                std::snprintf(part, sizeof(part), "%s p%u", n.name, p);
                add(part);
            }
    if (!any)
        text += " none";
    return text;
}

} // namespace ZOK
