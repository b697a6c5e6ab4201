/*
 * Allocates a resource object under the mId_Resource memory category, the class being chosen by
 * the method called, and hands the bare pointer to the caller. Nothing here registers the object
 * with the resource manager or asks for its file. Only createEmptyImage keeps state between calls,
 * in the name counter.
 */
#include "engine/resources/ResourceLoader.h"

#include <cstdio>

#include "core/file/Path.h"
#include "engine/animation/AnimDependenciesMapResource.h"
#include "engine/animation/AnimPatchBankResource.h"
#include "engine/animation/AnimSkeletonResource.h"
#include "engine/animation/AnimTrackResource.h"
#include "engine/display/FontResource.h"
#include "engine/display/Texture.h"
#include "engine/sound/MusicPart.h"
#include "engine/sound/Sound.h"

namespace ZOK {

u32 emptyImageID = 0;

Resource* ResourceLoader::createImage(const Path& path) { return new (MemoryId::mId_Resource) Texture(path); }

Resource* ResourceLoader::createEmptyImage() {
    // The longest result is 17 characters of prefix, 11 of number and 6 of suffix, 34 in all, so
    // the name is never cut. The first one is createEmptyImage_0.dummy.
    char name[64];
    std::snprintf(name, sizeof(name), "createEmptyImage_%d.dummy", int(emptyImageID));
    ++emptyImageID;
    Texture* texture = new (MemoryId::mId_Resource) Texture(Path(name));
    // The base isPhysicallyLoaded reads this flag, and the base load returns early on it.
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

} // namespace ZOK
