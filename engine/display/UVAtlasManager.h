#pragma once
// The engine-wide store of UV atlases, by the StringID of the texture's path
// text. The Singletons record makes it; start-up calls loadDefault once. On
// the console every atlas comes from the one container file (container
// mode); a build that reads loose files reads each texture's own atlas file
// on request. Entries are never removed, so the atlases that textures point
// at stay valid for the whole run.
//
// Container file (big-endian): reserved u32 (0 when written, ignored), atlas
// count u32, then per atlas its key (u32, the texture path's StringID) and
// one atlas record (UVAtlas). Entries are written in ascending key order.
//
// Main thread at start-up; getAtlas from the resource manager's creation of
// textures.
#include "core/TemplateSingleton.h"
#include "core/archive/ReadFailure.h"
#include "core/container/Map.h"
#include "core/id/StringID.h"
#include "core/memory/Memory.h"
#include "core/string/String.h"
#include "engine/display/UVAtlas.h"

namespace ZOK {

class ArchiveMemory;

class UVAtlasManager : public TemplateSingleton<UVAtlasManager> {
public:
    typedef Map<StringID, UVAtlas> AtlasMap;

    // The container's name before its cooked-name translation.
    static constexpr const char* ContainerName = "atlascontainer";
    // What a texture's atlas file name adds to its name without extension.
    static constexpr const char* AtlasFileSuffix = "_ATL.atl";
    // Bytes of the smallest container entry: key, version and cell count.
    static constexpr u32 EntryMinBytes = 12;

    UVAtlasManager() { setInstance(this); }
    ~UVAtlasManager() { clearInstance(this); }
    UVAtlasManager(const UVAtlasManager&) = delete;
    UVAtlasManager& operator=(const UVAtlasManager&) = delete;

    // Asks the file manager whether loose files are read; when not (the
    // console), sets container mode and loads the cooked container. False
    // when the container did not read, which is then named in the run's
    // failure record (core/file/LoadFailureLog.h).
    bool loadDefault();
    // Replaces the atlases with the container file's. A file that does not
    // open leaves the map as it is; a bad or short one, or one with bytes
    // after its last atlas (BadValue there), leaves it empty. Whether
    // the file was read whole; the cause of a failure in getLoadFailure.
    bool load(const String& path);
    // Reads or writes the container layout by the archive's direction.
    // Reading clears the map; a repeated key keeps its last atlas. An atlas
    // count that the bytes left cannot hold fails the archive (BadCount)
    // before anything is stored; any failure leaves the map empty.
    static void serialize(ArchiveMemory& archive, AtlasMap& atlases);

    // The atlas of the texture at that path, or null (see the header).
    UVAtlas* getAtlas(const String& texturePath);

    // The atlas file that goes with a texture: its directory, its file name
    // without extension, then "_ATL.atl".
    static String atlasPathOf(const String& texturePath);

    bool isContainerMode() const { return m_containerMode; }
    void setContainerMode(bool on) { m_containerMode = on; }
    const AtlasMap& getAtlases() const { return m_atlases; }
    // The writers' and the tests' way to fill the store.
    AtlasMap& getAtlases() { return m_atlases; }
    const ReadFailure& getLoadFailure() const { return m_loadFailure; }

    ZOK_ENGINE_ALLOCATION()

private:
    AtlasMap m_atlases;
    bool m_containerMode = false;
    ReadFailure m_loadFailure;
    u32 m_bytesPastEnd = 0; // of the last load that failed so
};

} // namespace ZOK
