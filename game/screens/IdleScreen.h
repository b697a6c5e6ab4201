#pragma once
// A game screen whose own hooks do nothing: init, close, update and the
// sign-in check. The screens that have no behaviour of their own derive
// from it and keep every other answer of the base; it has no class identity
// of its own (its screens name GameScreenBase as their parent).
#include "gameplay/gameflow/GameScreenBase.h"

namespace ZOK {

class IdleScreen : public GameScreenBase {
public:
    void init() override {}
    void close() override {}
    void update() override {}
    void checkSignInOutChanges() override {}
};

} // namespace ZOK
