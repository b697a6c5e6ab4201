/*
 * Fills the two body part registries, so that a part's template and its run-time class can each be
 * created from a class CRC; a new kind of part needs an entry in both.
 */
#include "game/bosses/BodyPartFactory.h"

#include "game/bosses/Bor_BossMorayBodyPart.h"
#include "game/bosses/Bor_BossShells.h"
#include "game/bosses/Bor_SnakeBodyPart_Mixed.h"

namespace ZOK {

void BodyPartFactory_Template::init() {
    RegisterObject<BodyPartSprite_Template>();
    RegisterObject<BodyPart_Template>();
    RegisterObject<DestructibleBodyPart_Template>();
    RegisterObject<Bor_ShooterGardianMorayBodyPart_Template>();
    RegisterObject<Bor_BossMorayBodyPart_Template>();
    // The base is named explicitly because this init hides the inherited one; a plain init() would
    // call itself without end.
    StaticObjectFactory<BodyPartFactory_Template>::init();
}

void BodyPartFactory::init() {
    RegisterObject<BodyPartSprite>();
    RegisterObject<BodyPart>();
    RegisterObject<DestructibleBodyPart>();
    RegisterObject<Bor_ShooterGardianMorayBodyPart>();
    RegisterObject<Bor_BossMorayBodyPart>();
    StaticObjectFactory<BodyPartFactory>::init();
}

} // namespace ZOK
