#pragma once
// The platform layer's adapter creators. The adapter factory lives in the
// engine, but the back-ends it builds (the Wii file manager, system adapter
// and the others) live in the platform layer above it: that layer installs
// this service at start-up, and the factory's construction asks it to
// register its creators after the engine's own. Without one (a build or a
// test with no platform layer) only the engine's creators are registered.
namespace ZOK {

class PlatformCreatorsServices {
public:
    virtual ~PlatformCreatorsServices() = default;

    // Registers every creator of the platform's back-ends with the factory
    // being built (InitFactory::registerFunctionExternal), in table order.
    virtual void registerCreators() = 0;

    // Installs the implementation (null removes it).
    static void install(PlatformCreatorsServices* services) { s_installed = services; }
    // The installed implementation, or null when none.
    static PlatformCreatorsServices* get() { return s_installed; }

private:
    static inline PlatformCreatorsServices* s_installed = nullptr;
};

} // namespace ZOK
