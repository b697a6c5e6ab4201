/*
 * Fills the two class registries from which tween instructions are created while data is read. The
 * lists mirror each other, one run-time class for each template class, so a new kind needs an
 * entry in both.
 */
#include "gameplay/sequence/TweenInstructionFactory.h"

#include "gameplay/sequence/TweenActions.h"
#include "gameplay/sequence/TweenBallistic.h"
#include "gameplay/sequence/TweenTranslations.h"

namespace ZOK {

// Line, sine and circle templates build their run-time instruction directly in
// createTweenInstruction, without a lookup here.
void TweenInstructionFactory::init() {
    RegisterObject<TweenTranslationLine>();
    RegisterObject<TweenTranslationSine>();
    RegisterObject<TweenTranslationCircle>();
    RegisterObject<TweenBallistic>();
    RegisterObject<TweenInstructionWait>();
    RegisterObject<TweenInstructionEvent>();
    RegisterObject<TweenInstructionFX>();
    RegisterObject<TweenInstructionInput>();
    RegisterObject<TweenInstructionAnim>();
    RegisterObject<TweenInstructionFlip>();
    RegisterObject<TweenInstructionPlaySet>();
    RegisterObject<TweenTeleport>();
    StaticObjectFactory<TweenInstructionFactory>::init();
}

// TweenInstructionSet_Template::Serialize hands this registry to the list reader, so a kind has to
// be registered here before a set that contains it can be loaded.
void TweenInstructionFactory_Template::init() {
    RegisterObject<TweenTranslationLine_Template>();
    RegisterObject<TweenTranslationSine_Template>();
    RegisterObject<TweenTranslationCircle_Template>();
    RegisterObject<TweenBallistic_Template>();
    RegisterObject<TweenInstructionWait_Template>();
    RegisterObject<TweenInstructionEvent_Template>();
    RegisterObject<TweenInstructionFX_Template>();
    RegisterObject<TweenInstructionInput_Template>();
    RegisterObject<TweenInstructionAnim_Template>();
    RegisterObject<TweenInstructionFlip_Template>();
    RegisterObject<TweenInstructionPlaySet_Template>();
    RegisterObject<TweenTeleport_Template>();
    StaticObjectFactory<TweenInstructionFactory_Template>::init();
}

} // namespace ZOK
