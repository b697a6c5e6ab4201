#pragma once
// Stateless factory of the resource objects of each type, owned by the
// resource manager. Each operation makes one object of its class from the
// path (memory category 23) and answers it, or null when no memory is left.
// The operations are defined with the start-up code
// (engine/boot/ResourceLoader.cpp), which sees every resource class.
#include "core/types.h"

namespace ZOK {

class Path;
class Resource;

// Counter of the names of empty textures: "createEmptyImage_%d.dummy" with
// its value, which goes up by one after each use (starts at 0).
extern u32 emptyImageID;

class ResourceLoader {
public:
    virtual ~ResourceLoader() {}
    virtual bool init() { return true; }
    virtual bool term() { return true; }
    virtual Resource* createImage(const Path& path);
    // A texture named after the empty-image counter, already marked
    // physically loaded so that it is never read from a file.
    virtual Resource* createEmptyImage();
    virtual Resource* createSound(const Path& path);
    virtual Resource* createAnimSkeletonResource(const Path& path);
    virtual Resource* createAnimPatchBankResource(const Path& path);
    virtual Resource* createAnimTrackResource(const Path& path);
    virtual Resource* createAnimDependenciesMapResource(const Path& path);
    virtual Resource* createFontResource(const Path& path);
    virtual Resource* createMusicPart(const Path& path);
    virtual Resource* createFriseConfig(const Path& path);
};

} // namespace ZOK
