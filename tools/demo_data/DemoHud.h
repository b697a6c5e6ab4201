#pragma once
// The players' HUD row on the demo road: every player identity gets, in the
// gameplay screen, a HUD actor (the player's entry in the row: the Glet
// icon on its background plate with the count in the demo's font, or the
// join prompt), enabled whatever the player's state so that the next player
// to join shows its prompt, an off-screen bubble (half a second after the
// character leaves the view: the walker's figure in yellow at the screen's
// edge, drawn in the screen's pass, its body turned towards the character)
// and a dead-soul display. The icon and the
// plate are two small pictures drawn here.
#include <vector>

#include "core/container/Vector.h"
#include "core/types.h"

namespace ZOK {

class Localisation_Template;
class PlayerIDInfo;

namespace demohud {

constexpr const char* HudTemplatePath = "world/demo/actors/player_hud.act";
constexpr const char* OffScreenTemplatePath = "world/demo/actors/player_offscreen.act";
constexpr const char* DeadSoulTemplatePath = "world/demo/actors/player_dead_soul.act";
constexpr const char* GletIconTexturePath = "world/demo/textures/hud_glet.tga";
constexpr const char* PlateTexturePath = "world/demo/textures/hud_plate.tga";
// The join prompt's localised line ("Press A").
constexpr u32 JoinPromptLineId = 7401;

struct File {
    const char* path;
    std::vector<u8> bytes;
    bool texture;
};

// The HUD actor's template and its two pictures, for the start-up bundle.
std::vector<File> files();
// The join prompt's line in the six languages.
void addTexts(Localisation_Template& texts);
// Each identity's gameplay screen gains the HUD actor (a screen entry is
// added for an identity without one).
void addToIdentities(Vector<PlayerIDInfo*>& identities);

} // namespace demohud
} // namespace ZOK
