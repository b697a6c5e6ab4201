#pragma once
// Named sub-animations and their playback cursor. A sub-animation
// (SubAnim_Template) names a track file and a play range in it (between
// start and stop markers of the track, or the whole track), a rate, looping
// and reverse play, and synchronisation with a metronome or an outside
// cursor. SubAnimSet_Template is the cooked list of an actor template, with
// the patch-bank changes (BankChange_Template) applied to its tracks;
// SubAnimSet is an actor's instance of it, and also the track set its
// tracks load through. SubAnimFrameInfo is the cursor on one sub-animation:
// it advances time, loops or clamps, plays in reverse, follows the metronome
// or the outside cursor, and collects the marker events it crosses.
//
// Times are seconds in the track; a frame number is floor(0.5 + time / (1/60)).
#include "core/container/KeyArray.h"
#include "core/container/SafeArray.h"
#include "core/container/Vector.h"
#include "core/file/Path.h"
#include "core/id/StringID.h"
#include "core/math/AABB.h"
#include "core/memory/Memory.h"
#include "core/serialize/SerializerTypes.h"
#include "core/string/String8.h"
#include "core/types.h"
#include "engine/animation/AnimTrackExt.h"
#include "engine/animation/TrackSet.h"
#include "engine/resources/ResourceID.h"

namespace ZOK {

class AnimMarkerEvent;
class AnimTrack;
class CSerializerObject;
class ResourceGroup;
class String;

// Positional record, in this order: name, track path, play rate, loop, keep
// root rotation, reverse, flip, start marker, stop marker, procedural,
// metronome sync, sync eighths, sync ratio, global sync, shadow length
// factor, metronome type (4 bytes, 0 to 3).
class SubAnim_Template {
public:
    SubAnim_Template() {}
    // Copies every field, the track extension included (one more user of
    // its track resource).
    SubAnim_Template(const SubAnim_Template& other);
    SubAnim_Template& operator=(const SubAnim_Template& other);
    ~SubAnim_Template();

    void Serialize(CSerializerObject* serializer, ESerializeFlags flags) { SerializeImpl(serializer, flags); }
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags);

    // Resolves the track (basePath + track path) and the range from the
    // markers; null, nothing changed, while the track is not loaded.
    AnimTrack* resolveMarkers(const String& basePath);
    // The template becomes a logical user of the track resource (the
    // previous one released).
    void setTrack(const ResourceID& track);
    // The key a track set files the track under: the track file's name up
    // to its first ".".
    StringID getTrackKey() const;

    ZOK_ENGINE_ALLOCATION()

    StringID m_name;
    Path m_trackPath; // relative to the set's base path
    f32 m_playRate = 1.f;
    int m_loop = 0;
    int m_keepRootRotation = 1; // for the playing component
    int m_reverse = 0;          // plays from stop to start
    int m_flip = 0;             // for the playing component
    StringID m_startMarker;
    StringID m_stopMarker; // names the range's last frame
    int m_procedural = 0;  // the time follows the cursor's procedural position
    int m_metronomeSync = 0;
    u32 m_syncEighths = 0; // metronome phase offset, eighth notes
    f32 m_syncRatio = 1.f; // animation cycles per bar
    int m_globalSync = 1;  // takes the set's global sync offset
    f32 m_shadowLengthFactor = 1.f;
    i32 m_metronomeType = 0; // 0 to 3

    // Not serialised.
    AnimTrackExt m_trackExt;
    f32 m_start = 0.f; // seconds; the range's first frame
    f32 m_stop = 0.f;  // seconds; the range's end
};

// Replaces a patch bank (and its texture) of the set's tracks: filed under
// the key in the tracks' redirect tables. Record: filter, bank name, texture
// path, key.
struct BankChange_Template {
    void Serialize(CSerializerObject* serializer, ESerializeFlags flags) { SerializeImpl(serializer, flags); }
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags);
    // The replacement bank: the texture path with the extension ".pbk".
    Path getPatchBankPath() const;

    StringID m_subAnimFilter; // invalid: every sub-animation
    StringID m_bankName;      // the bank replaced
    Path m_texturePath;
    u32 m_key = 0;
};

// The resources of one bank change.
struct BankChangeResourceID {
    ResourceID m_patchBank;
    ResourceID m_texture;
    const BankChange_Template* m_template = nullptr;
};

// Record: sub-animations, bank changes, excluded bank paths, resolved, path
// list, resource types, box, track keys, track path indices.
class SubAnimSet_Template {
public:
    SubAnimSet_Template();

    void Serialize(CSerializerObject* serializer, ESerializeFlags flags) { SerializeImpl(serializer, flags); }
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags);

    // The name index; the bank changes' redirect files; once (resolved 0),
    // the path list of the tracks and their dependencies and the box.
    void postSerialize(const String& basePath);
    // Every sub-animation's track and range, and the bank redirections; 1
    // when all resolved.
    int resolveMarkers(const String& basePath);
    void addBankInfoToSubAnimTemplate(SubAnim_Template* t, AnimTrack* track,
                                      const Vector<BankChangeResourceID>& resources);

    // The index of a name in the name index, or -1.
    i32 findSubAnimIndex(const StringID& name) const;

    ZOK_ENGINE_ALLOCATION()

    Vector<SubAnim_Template, MemoryId::mId_Animation> m_subAnims;
    Vector<BankChange_Template, MemoryId::mId_Animation> m_bankChanges;
    Vector<String8> m_excludedBankPaths;
    int m_resolved = 0;
    Vector<Path> m_pathList;
    Vector<u32> m_resourceTypes; // one per path
    AABB m_box;                  // constructed empty
    Vector<u32> m_trackKeys;
    Vector<i32> m_trackPathIndices;

    // Not serialised.
    KeyArray<i32> m_nameIndex;
    int m_markersResolved = 0;
};

// One sub-animation of an actor.
class SubAnim {
public:
    explicit SubAnim(const SubAnim_Template* t = nullptr) : m_template(t) {}
    ~SubAnim() { delete m_ownTemplate; }
    SubAnim(const SubAnim&) = delete;
    SubAnim& operator=(const SubAnim&) = delete;

    const SubAnim_Template* getTemplate() const { return m_template; }
    // The template; an owned one is deleted.
    void setTemplate(const SubAnim_Template* t);
    // Owns t from here on and plays it (run-time sub-animations).
    void setOwnTemplate(SubAnim_Template* t);
    // Only when the template takes the global sync.
    void setSyncOffset(f32 offset);
    f32 getSyncOffset() const { return m_syncOffset; }

    ZOK_ENGINE_ALLOCATION()

private:
    const SubAnim_Template* m_template;
    SubAnim_Template* m_ownTemplate = nullptr;
    f32 m_syncOffset = 0.f;
};

// An actor's sub-animations by name, and the track set of their tracks.
class SubAnimSet : public TrackSet {
public:
    SubAnimSet() {}
    ~SubAnimSet() override;

    void setTemplate(const SubAnimSet_Template* t);
    const SubAnimSet_Template* getTemplate() const { return m_template; }
    void clear();

    // The template's index of the name, else that of the run-time
    // sub-animations, else -1.
    i32 getSubAnimIndex(const StringID& name) const;
    SubAnim* getSubAnim(const StringID& name) const;
    SubAnim* getSubAnimAt(i32 index) const {
        return index >= 0 && u32(index) < m_subAnims.size() ? m_subAnims[u32(index)] : nullptr;
    }
    u32 getSubAnimCount() const { return m_subAnims.size(); }

    // A run-time sub-animation (owned from here on); its track joins the set.
    void addSubAnimList(SubAnim* subAnim, const String& basePath);
    // A run-time sub-animation of a template the caller keeps, without
    // track loading; its index, or -1 when out of memory.
    i32 addSubAnim(const SubAnim_Template* t);
    void computeSubAnimAtPos(i32 index, const String& basePath, const Path& depFile);
    // Loads the tracks, their dependencies and the bank resources into the
    // set's group inside group.
    void linkSubAnimToTrack(ResourceGroup* group, const Path& basePath);
    int isResolveMarkersOk() const;
    int resolveMarkers(const String& basePath);
    void setGlobalSyncOffset(f32 offset);

    const Vector<BankChangeResourceID>& getBankChanges() const { return m_bankChanges; }

    // Appends the marker events of frames [from, to) of the sub-animation's
    // track, the range markers left out.
    virtual void collectTrackEvents(const SubAnim& subAnim, i32 from, i32 to,
                                    SafeArray<AnimMarkerEvent*>& events) const;

private:
    KeyArray<i32> m_ownNameIndex; // run-time sub-animations
    const SubAnimSet_Template* m_template = nullptr;
    SafeArray<SubAnim*> m_subAnims; // owned
    Vector<BankChangeResourceID> m_bankChanges;
    SafeArray<i32> m_runtimeIndices;
    f32 m_globalSyncOffset = 0.f;
    int m_markersResolved = 0;
};

// The playback cursor on one sub-animation of a set.
class SubAnimFrameInfo {
public:
    SubAnimFrameInfo() {}

    // The frame number of a time, floor(0.5 + time x 60), held to the range
    // of an i32 (a NaN time is frame 0).
    static i32 timeToFrame(f32 time);

    void setSubAnimSet(const SubAnimSet* set) { m_set = set; }
    const SubAnimSet* getSubAnimSet() const { return m_set; }
    // Takes the sub-animation's procedural (or metronome) flag, loop, rate
    // and reverse, and puts the time at the first played end.
    void setSubAnimIndex(i32 index);
    i32 getSubAnimIndex() const { return m_subAnimIndex; }
    // Null without set, with a negative index or one not below the count.
    SubAnim* getSubAnim() const { return m_set ? m_set->getSubAnimAt(m_subAnimIndex) : nullptr; }

    // Back to the start (the stop when reversed).
    void resetCurTime();
    // Sets the time, looping or clamping at the range's ends, and appends to
    // events (when given) the marker events of the frames crossed, each
    // named with the sub-animation.
    void setCurTime(f32 time, SafeArray<AnimMarkerEvent*>* events);
    // One step of dt seconds at the cursor's and the sub-animation's rates,
    // or the metronome's or the procedural position.
    void updateAnimTime(f32 dt, SafeArray<AnimMarkerEvent*>* events);
    bool isSubAnimFinished() const;
    // The position in the range, 0 at its first played end (0 for a range of
    // no length).
    f32 calculateT() const;

    // Saved state: index, procedural cursor, play rate, time, procedural,
    // loop (the reverse flag is not saved), in an object block.
    void Serialize(CSerializerObject* serializer, ESerializeFlags flags);

    f32 getTime() const { return m_time; }
    f32 getPlayRate() const { return m_playRate; }
    void setPlayRate(f32 rate) { m_playRate = rate; }
    f32 getProceduralCursor() const { return m_proceduralCursor; }
    void setProceduralCursor(f32 position) { m_proceduralCursor = position; }
    int getIsProcedural() const { return m_procedural; }
    void setIsProcedural(int procedural) { m_procedural = procedural; }
    int getIsLooped() const { return m_loop; }
    int getIsReversed() const { return m_reverse; }
    void setReverse(int reverse) { m_reverse = reverse; }

private:
    const SubAnimSet* m_set = nullptr;
    i32 m_subAnimIndex = -1; // -1: none
    f32 m_proceduralCursor = 0.f;
    f32 m_playRate = 1.f;
    f32 m_time = 0.f;
    int m_procedural = 0;
    int m_loop = 0;
    int m_reverse = 0;
};

} // namespace ZOK
