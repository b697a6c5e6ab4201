#include "tools/demo_data/DemoHud.h"

#include <cmath>

#include "core/file/Path.h"
#include "core/id/LocalisationId.h"
#include "core/object/ClassCRC.h"
#include "core/string/String.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/ui/LocalisationManager.h"
#include "game/demo/DemoLevel.h"
#include "game/hud/Bor_PlayerDeadSoul2DComponent.h"
#include "game/hud/Bor_PlayerHudScoreComponent.h"
#include "game/hud/Bor_PlayerOffScreenIconComponent.h"
#include "gameplay/anim/RenderSimpleAnimComponent.h"
#include "gameplay/gameflow/GameManagerConfig_Template.h"
#include "tools/demo_data/DemoRecordBytes.h"
#include "tools/demo_data/DemoWalkerAnimation.h"
#include "tools/writers/TextureWriter.h"

namespace ZOK {
namespace demohud {

namespace {

// A 16 x 16 picture of one colour where inside(u, v) holds (u, v from -1
// to 1), clear elsewhere.
template <class Inside>
std::vector<u8> picture(u32 rgba, Inside inside) {
    tools::TextureLevel level;
    level.width = level.height = 16;
    for (u32 y = 0; y < 16; ++y)
        for (u32 x = 0; x < 16; ++x) {
            const f64 u = (x + 0.5) / 8.0 - 1.0, v = 1.0 - (y + 0.5) / 8.0;
            level.rgba.push_back(inside(u, v) ? rgba : 0u);
        }
    return tools::writeCookedTexture(tools::CookedTextureKind::Rgba32, {level});
}

// The entry on the demo's 640-pixel-wide screen: a 38-pixel icon, a slot every 83 pixels, the plate
// a little wider than tall with the Glet at its left and the count beside
// it, the prompt under the count.
Bor_PlayerHudScoreComponent_Template* hudTemplate() {
    Bor_PlayerHudScoreComponent_Template* t = Bor_PlayerHudScoreComponent_Template::CreateNewObjectStatic();
    t->m_iconSizeRatio = 0.06f;
    t->m_iconGapRatio = 0.07f;
    t->m_scoreMargin = Margin(0.f, 0.f, 0.06f, 0.f);
    t->m_joinPromptMargin = Margin(0.f, 0.f, 0.06f, 0.f);
    t->m_scoreFontPath = Path(demo::TitleFontPath);
    t->m_joinPromptFontPath = Path(demo::TitleFontPath);
    t->m_scoreTextOffset = Vec2d(0.8f, 0.35f);
    t->m_scoreTextSize = Vec2d(1.f, 0.45f);
    t->m_scoreTextColor = Color(1.f, 0.9f, 0.3f, 1.f);
    t->m_joinPromptTextSize = 0.4f;
    t->m_joinPromptOffset = Vec2d(-0.75f, 0.f);
    t->m_joinPromptLineId = LocalisationId(JoinPromptLineId);
    t->m_captionAtlasPath = Path(GletIconTexturePath);
    t->m_backgroundAtlasPath = Path(PlateTexturePath);
    t->m_captionOffset = Vec2d(0.1f, -0.7f);
    t->m_captionSize = Vec2d(0.6f, 0.6f);
    t->m_backgroundSize = Vec2d(1.5f, 0.8f);
    return t;
}

// The bubble: 24 pixels in from the edges, half a second before it shows
// and before it goes, a quarter of a second to fade.
Bor_PlayerOffScreenIconComponent_Template* offScreenTemplate() {
    Bor_PlayerOffScreenIconComponent_Template* t = Bor_PlayerOffScreenIconComponent_Template::CreateNewObjectStatic();
    t->m_screenMargin = Vec2d(24.f, 24.f);
    t->m_appearDelay = 0.5f;
    t->m_fadeInDuration = 0.25f;
    t->m_disappearDelay = 0.5f;
    t->m_fadeOutDuration = 0.25f;
    return t;
}

// The bubble's actor: the walker's figure drawn in the screen's pass by the
// simple renderer (the bubble sets its own look to be drawn by another),
// at 40 pixels a unit, its body bone the arrow, turned towards the
// character.
std::vector<u8> offScreenBytes() {
    AnimLightComponent_Template* look = demowalker::animTemplate(Color(1.f, 0.9f, 0.3f, 1.f));
    look->m_draw2D = 1;
    Bor_PlayerOffScreenIconComponent_Template* icon = offScreenTemplate();
    icon->m_arrowBoneName = StringID("body");
    tools::ActorTemplateWriter tpl;
    tpl.setUpdateTypeValue(Pickable::UpdateType_CellEnabled);
    tpl.setScales(Vec2d(40.f, 40.f), Vec2d(0.f, 0.f), Vec2d(0.f, 0.f));
    tpl.add(look);
    tpl.add(RenderSimpleAnimComponent_Template::CreateNewObjectStatic());
    tpl.add(icon);
    return demorecords::writeRecord(tpl);
}

} // namespace

std::vector<File> files() {
    std::vector<File> out;
    out.push_back({GletIconTexturePath, picture(0xFFD23CFFu, [](f64 u, f64 v) { return u * u + v * v < 0.7; }), true});
    out.push_back({PlateTexturePath,
                   picture(0x1E2A4AB0u, [](f64 u, f64 v) { return std::fabs(u) < 0.95 && std::fabs(v) < 0.9; }), true});
    out.push_back({HudTemplatePath, demorecords::templateBytes({hudTemplate()}), false});
    out.push_back({OffScreenTemplatePath, offScreenBytes(), false});
    out.push_back({DeadSoulTemplatePath,
                   demorecords::templateBytes({Bor_PlayerDeadSoul2DComponent_Template::CreateNewObjectStatic()}),
                   false});
    return out;
}

void addTexts(Localisation_Template& texts) {
    const LocalisationId line(JoinPromptLineId);
    texts.setText(ZOK_LANGUAGE_ENGLISH, line, String("Press A"));
    texts.setText(ZOK_LANGUAGE_FRENCH, line, String("Appuyez sur A"));
    texts.setText(ZOK_LANGUAGE_GERMAN, line, String("A druecken"));
    texts.setText(ZOK_LANGUAGE_SPANISH, line, String("Pulsa A"));
    texts.setText(ZOK_LANGUAGE_ITALIAN, line, String("Premi A"));
    texts.setText(ZOK_LANGUAGE_DUTCH, line, String("Druk op A"));
}

void addToIdentities(Vector<PlayerIDInfo*>& identities) {
    const StringID gameplay(ClassCRC::hash("Bor_GameScreen_Gameplay"));
    ActorInfo hud;
    hud.m_path = Path(HudTemplatePath);
    hud.m_alwaysEnabled = 1;
    hud.m_gameModes = {0, 1};
    ActorInfo offScreen = hud;
    offScreen.m_path = Path(OffScreenTemplatePath);
    ActorInfo deadSoul = hud;
    deadSoul.m_path = Path(DeadSoulTemplatePath);
    for (PlayerIDInfo* info : identities) {
        if (!info)
            continue;
        GameScreenInfo* screen = nullptr;
        for (GameScreenInfo& s : info->m_screens)
            if (s.m_screenId == gameplay)
                screen = &s;
        if (!screen) {
            GameScreenInfo added;
            added.m_screenId = gameplay;
            info->m_screens.push_back(added);
            screen = &info->m_screens.back();
        }
        screen->m_actors.push_back(hud);
        screen->m_actors.push_back(offScreen);
        screen->m_actors.push_back(deadSoul);
    }
}

} // namespace demohud
} // namespace ZOK
