/*
 * Fills the table that turns a class CRC into a new object and looks after the single instance.
 * create() builds the factory in place and the constructor publishes it, which is why create()
 * answers with instance() afterwards.
 */
#include "engine/scene/BaseObjectFactory.h"

#include "core/file/Path.h"
#include "core/memory/Memory.h"
#include "engine/actors/Actor.h"
#include "engine/animation/Trajectory.h"
#include "engine/display/Texture.h"
#include "engine/frieze/Frise.h"
#include "engine/physics/PolyLine.h"
#include "engine/resources/Resource.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SubSceneActor.h"
#include "engine/sound/Sound.h"

namespace ZOK {

namespace {

// Sounds and textures are made by the create operation they inherit from
// Resource: a plain resource with no path (memory category 54).
IRTTIObject* createPlainResource() { return new (MemoryId::mId_Factory) Resource(Path::EmptyPath); }

} // namespace

BaseObjectFactory::BaseObjectFactory() {
    RegisterObject<Scene>();
    RegisterObject<Actor>();
    RegisterObject<SubSceneActor>();
    RegisterObject<Frise>();
    RegisterObject<PolyLine>();
    RegisterObject<Trajectory>();
    // The create function is passed by hand here: both CRCs yield a plain Resource, while the
    // class test stays that of Sound or Texture.
    RegisterObject(Sound::GetClassCRCStatic(), &createPlainResource, &Sound::IsClassCRCStatic);
    RegisterObject(Texture::GetClassCRCStatic(), &createPlainResource, &Texture::IsClassCRCStatic);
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
        // The block came from mallocCategory, so the destructor runs by hand and Memory::free
        // takes the block back.
        f->~BaseObjectFactory();
        Memory::free(f);
    }
}

} // namespace ZOK
