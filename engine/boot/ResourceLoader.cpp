#include "engine/resources/ResourceLoader.h"

#include <cstdio>

#include "core/file/Path.h"
#include "engine/animation/AnimDependenciesMapResource.h"
#include "engine/animation/AnimPatchBankResource.h"
#include "engine/animation/AnimSkeletonResource.h"
#include "engine/animation/AnimTrackResource.h"
#include "engine/display/FontResource.h"
#include "engine/display/Texture.h"
#include "engine/frieze/FriseConfig.h"
#include "engine/resources/ResourceManager.h"
#include "engine/sound/MusicPart.h"
#include "engine/sound/Sound.h"

// The parts of the resource code that name each resource class: the
// default loader's creators and the manager's font lookup. They are defined
// with the start-up code, which sits above every area whose resources they
// make, so that the resource code itself needs none of those areas.

namespace ZOK {

u32 emptyImageID = 0;

Resource* ResourceLoader::createImage(const Path& path) { return new (MemoryId::mId_Resource) Texture(path); }

Resource* ResourceLoader::createEmptyImage() {
    char name[64];
    std::snprintf(name, sizeof(name), "createEmptyImage_%d.dummy", int(emptyImageID));
    ++emptyImageID;
    Texture* texture = new (MemoryId::mId_Resource) Texture(Path(name));
    if (texture)
        texture->setPhysicallyLoadedFlag(1);
    return texture;
}

Resource* ResourceLoader::createSound(const Path& path) { return new (MemoryId::mId_Resource) Sound(path); }

Resource* ResourceLoader::createAnimSkeletonResource(const Path& path) {
    return new (MemoryId::mId_Resource) AnimSkeletonResource(path);
}

Resource* ResourceLoader::createAnimPatchBankResource(const Path& path) {
    return new (MemoryId::mId_Resource) AnimPatchBankResource(path);
}

Resource* ResourceLoader::createAnimTrackResource(const Path& path) {
    return new (MemoryId::mId_Resource) AnimTrackResource(path);
}

Resource* ResourceLoader::createAnimDependenciesMapResource(const Path& path) {
    return new (MemoryId::mId_Resource) AnimDependenciesMapResource(path);
}

Resource* ResourceLoader::createFontResource(const Path& path) {
    return new (MemoryId::mId_Resource) FontResource(path);
}

Resource* ResourceLoader::createMusicPart(const Path& path) { return new (MemoryId::mId_Resource) MusicPart(path); }

Resource* ResourceLoader::createFriseConfig(const Path& path) {
    return new (MemoryId::mId_Resource) FriseConfig(path.getString8());
}

Font* ResourceManager::getFont(const ResourceID& id) {
    Resource* r = id.getResource();
    if (!r || r->getType() != Resource::ResourceType_Font)
        return nullptr;
    return static_cast<FontResource*>(r)->getFont();
}

} // namespace ZOK
