#pragma once
// A music as the music manager keeps it: its parts (music-part resources of
// one resource group, loaded in the background), the music tree that picks
// the part to play next, the descriptions of the tree's inputs and the
// music slot (the metronome it drives). A single-file music (MusicSimple)
// is one part named after the music: the ambiances and streamed sounds.
//
// The instance that plays a music lives with the sound engine; the music
// knows it only through Music::Instance (set by the instance's init).
//
// Main thread only.
#include "core/container/Vector.h"
#include "core/file/Path.h"
#include "core/id/StringID.h"
#include "core/memory/Memory.h"
#include "core/types.h"
#include "engine/resources/ResourceID.h"

namespace ZOK {

class InputDesc;
class MusicPart;
class MusicPartSet_Template;
class MusicTree_Template;

class Music {
public:
    enum : u32 { NoSlot = 0xFFFFFFFFu };

    // The instance last initialised with the music.
    class Instance {
    public:
        virtual ~Instance() {}
        virtual bool isPlaying() const = 0;
        // Starts the voice of the handle at the music's next division;
        // false when it cannot (the caller then starts it at once).
        virtual bool playSyncWithMetronome(u32 handle, u32 division, f32 volume) = 0;
    };

    Music();
    // Gives the group's users back (the parts unload with it).
    virtual ~Music();
    Music(const Music&) = delete;
    Music& operator=(const Music&) = delete;

    // The tree and its slot, one part per part template in order (each
    // given its template and marked as belonging to a music), then the group
    // gets a physical user. The inputs are referred to, not copied.
    void init(const MusicPartSet_Template* parts, const MusicTree_Template* tree, const Vector<InputDesc>* inputs);

    // The first part of that name, or null.
    virtual MusicPart* getMusicPart(StringID name) const;
    MusicPart* getFirstMusicPart() const { return m_parts.empty() ? nullptr : m_parts[0]; }
    // The current instance's answer; false without one.
    bool isPlaying() const { return m_currentInstance && m_currentInstance->isPlaying(); }
    // Every part reports loaded (false without parts).
    bool isPhysicallyLoaded() const;

    const Vector<MusicPart*>& getParts() const { return m_parts; }
    const Vector<InputDesc>* getInputs() const { return m_inputs; }
    const MusicTree_Template* getTree() const { return m_tree; }
    u32 getSlot() const { return m_slot; }
    Instance* getCurrentInstance() const { return m_currentInstance; }
    void setCurrentInstance(Instance* instance) { m_currentInstance = instance; }

    ZOK_ENGINE_ALLOCATION()

protected:
    // The part of that file in the music's group (made on first need); null
    // without a resource manager.
    MusicPart* addPart(const Path& file);
    void giveGroupAUser();

    ResourceID m_group;
    Vector<MusicPart*> m_parts; // in the group, in template order
    const Vector<InputDesc>* m_inputs = nullptr;
    const MusicTree_Template* m_tree = nullptr;
    Instance* m_currentInstance = nullptr;
    u32 m_slot = NoSlot;
    bool m_hasUser = false;
};

class MusicSimple : public Music {
public:
    // One part from the file, known by `name`.
    void init(StringID name, const Path& file);
};

} // namespace ZOK
