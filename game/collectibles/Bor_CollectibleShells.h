#pragma once
// The collectibles and level meta: rewards and tutorials (the scene
// settings, the skull coin, the Glets, the score Glet, the Glet music
// manager, the health reward, the cages, the screen overlays, the score
// board, the eyes, the tutorials and the character
// debugger are built).
// Each is known by class, with its ancestry, and default-constructible;
// a read of its data fails the load naming the class (engine/actors/
// ComponentShell.h) until the kind is built in a file of its own.
// WAITS: the collectibles' fields and behaviour.
#include "engine/actors/ComponentShell.h"
#include "engine/display/GraphicComponent.h"
#include "game/ai/Bor_AIComponentShells.h"
#include "game/collectibles/Bor_AIGlets2Component.h"
#include "game/collectibles/Bor_CharacterDebuggerComponent.h"
#include "game/collectibles/Bor_EyeAnimationComponent.h"
#include "game/collectibles/Bor_GletMusicManagerAIComponent.h"
#include "game/collectibles/Bor_SceneSettingsComponent.h"
#include "game/collectibles/Bor_ScoreGletAIComponent.h"
#include "game/collectibles/Bor_SkullCoinComponent.h"
#include "game/collectibles/Bor_TutorialComponent.h"
#include "gameplay/ai/AIComponent.h"

namespace ZOK {

ZOK_COMPONENT_SHELL(Bor_CageMapAmbianceComponent, ActorComponent)
ZOK_COMPONENT_TEMPLATE_SHELL(Bor_CageMapAmbianceComponent_Template, TemplateActorComponent,
                             Bor_CageMapAmbianceComponent)

} // namespace ZOK
