#pragma once
// The sound engine's answer to the Singletons record: it makes and releases
// the sound-engine interface (SornInterface). The program installs it before
// Singletons::init (install()); tests may too.
#include "engine/boot/SingletonsSoundServices.h"

namespace ZOK {

class SornSingletonsServices : public SingletonsSoundServices {
public:
    void createSornInterface() override;
    void releaseSornInterface() override;

    // Installs the one instance; uninstall withdraws it when it is the one
    // installed.
    static void install();
    static void uninstall();
};

} // namespace ZOK
