#pragma once
// The Wii back-ends' creators for the adapter factory. Each stores its object
// (null when the allocation failed) in its Singletons member. The program
// installs them before it builds the factory (installWiiPlatformCreators).
namespace ZOK {

void init__FileManager_ZOK_WII();
void init__GFXAdapter_WII();
void init__SystemAdapter_WII();
void init__SoundAdapter_WII();
void init__Adapter_Savegame_WII();
void init__TRCManagerAdapter_WII();

// Installs the service that registers the creators above with the factory
// when it is built; idempotent.
void installWiiPlatformCreators();

} // namespace ZOK
