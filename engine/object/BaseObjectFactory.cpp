#include "engine/object/BaseObjectFactory.h"

#include "core/memory/Memory.h"

namespace ZOK {

BaseObjectFactory::BaseObjectFactory() {
    // The scene's classes enter here as they are built, in this order:
    // Scene, Actor, SubSceneActor, Frise, PolyLine, Sound, Texture.
    setInstance(this);
}

BaseObjectFactory::~BaseObjectFactory() { clearInstance(this); }

BaseObjectFactory* BaseObjectFactory::create() {
    if (!instance()) {
        void* block = Memory::mallocCategory(sizeof(BaseObjectFactory), MemoryId::mId_Singleton);
        if (block)
            new (block) BaseObjectFactory();
    }
    return instance();
}

void BaseObjectFactory::destroy() {
    if (BaseObjectFactory* f = instance()) {
        f->~BaseObjectFactory();
        Memory::free(f);
    }
}

} // namespace ZOK
