#pragma once
// How an animation reaches the patch templates it draws: AnimTrackExt binds
// a track resource to a table of patch-bank redirections (BankRedirect),
// and getTemplate resolves a template reference through the redirection of
// the caller's bank key, then the default redirection (key 0xFFFFFFFF), then
// the track's own banks. PbkRedirect reads a directory's
// "redirectPatchBank.rpb", which maps one patch-bank path to another.
//
// Banks are shared between animations: each lookup assigns the bank the
// texture of the route that found it, so the texture in force is that of the
// last lookup, made just before the template's patches are computed.
#include "core/container/KeyArray.h"
#include "core/container/Vector.h"
#include "core/memory/Memory.h"
#include "core/string/String.h"
#include "core/types.h"
#include "engine/animation/AnimationSerialize.h"
#include "engine/resources/ResourceID.h"

namespace ZOK {

class AnimSkeleton;
class AnimTemplate;
class AnimTrack;
struct TemplateRef_;

// The bank key of the default redirection.
constexpr u32 AnimDefaultBankKey = 0xFFFFFFFFu;

// One set of bank replacements: bank name id -> index into the textures and
// banks.
struct BankRedirect {
    Vector<ResourceID, MemoryId::mId_Animation> m_textures;
    Vector<ResourceID, MemoryId::mId_Animation> m_banks;
    KeyArray<i32> m_bankNames;
};

class AnimTrackExt {
public:
    AnimTrackExt() {}

    // The track of the track resource, or null (no resource, not loaded).
    AnimTrack* getTrack() const;
    AnimSkeleton* getSkeleton() const;
    // The template of ref; false when no route gives it (or its bank is
    // not loaded yet).
    bool getTemplate(const TemplateRef_& ref, AnimTemplate*& out, u32 bankKey) const;

    ZOK_ENGINE_ALLOCATION()

    ResourceID m_trackResource;
    KeyArray<i32> m_redirectKeys; // bank-change key -> index into m_redirects
    Vector<BankRedirect, MemoryId::mId_Animation> m_redirects;

private:
    bool getTemplateThroughRedirect(const TemplateRef_& ref, AnimTemplate*& out, u32 bankKey) const;
};

// "redirectPatchBank.rpb": the replacement bank paths, the StringIDs of the
// paths they replace, and for each key the index of its replacement.
class PbkRedirect : public AnimationSerialize {
public:
    static constexpr const char* FileName = "redirectPatchBank.rpb";

    PbkRedirect() {}
    // Three counted lists; no version word. Reading checks each count
    // against the bytes left.
    void serialize(ArchiveMemory& archive, int platformFlag) override;
    void clear() override;

    // The replacement of path: true and out set when the file lists it with
    // an index of its own that names a replacement path; false, out
    // untouched, otherwise.
    bool findPatchBank(const String& path, String& out) const;

    Vector<String, MemoryId::mId_Animation> m_bankPaths;
    KeyArray<i32> m_paths; // source path StringID -> index into m_bankPaths
};

} // namespace ZOK
