#pragma once
// A suction pipe handed its frieze and exit directly, for the tests and the
// benchmark that run it without a scene whose links would name them.
#include "engine/actors/Actor.h"
#include "engine/frieze/Frise.h"
#include "game/platforms/Bor_AspiNetworkComponent.h"

namespace zoktest {

class HandedPipe : public ZOK::Bor_AspiNetworkComponent {
public:
    bool findPipe(ZOK::Frise*& pipe, ZOK::Actor*& exit) const override {
        pipe = m_frieze;
        exit = m_exit;
        return pipe && exit;
    }
    ZOK::Frise* m_frieze = nullptr;
    ZOK::Actor* m_exit = nullptr;
};

} // namespace zoktest
