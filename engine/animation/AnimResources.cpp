#include "core/Assert.h"
#include "core/file/FilePath.h"
#include "core/file/FileServer.h"
#include "core/string/String8.h"
#include "engine/adapters/FileManager.h"
#include "engine/animation/AnimManager.h"
#include "engine/animation/AnimPatchBank.h"
#include "engine/animation/AnimPatchBankResource.h"
#include "engine/animation/AnimSkeleton.h"
#include "engine/animation/AnimSkeletonResource.h"
#include "engine/animation/AnimTrack.h"
#include "engine/animation/AnimTrackResource.h"
#include "engine/resources/ResourceManager.h"

namespace ZOK {

namespace {

// Start-up always creates the animation manager before anything loads.
AnimManager* animManager() {
    AnimManager* manager = AnimManager::instance();
    ZOK_ASSERT_MSG(manager, "an animation resource loads without the animation manager");
    return manager;
}

String resourcePlatform() {
    const FileServer* server = TemplateSingleton<FileServer>::instance();
    return server ? server->getPlatform() : String();
}

void markLoaded(Resource* r) {
    ZOK_ASSERT_MSG(ResourceManager::instance(), "start-up makes the resource manager");
    if (ResourceManager* manager = ResourceManager::instance())
        manager->addResourceAsLoaded(r);
}

void releaseLogical(const ResourceID& id) {
    ResourceManager* manager = ResourceManager::instance();
    if (manager && id.isValid())
        manager->removeUserToResourceLogicalData(id);
}

// The cause of a failed read in words ("too short at byte 8"); for a file
// that the file manager lists but cannot open, why ("listed in <bundle>,
// but its copy lies past the end of the bundle"); empty when the reader
// said nothing.
String8 failureText(const ReadFailure& failure, const Path& path) {
    if (!failure.isSet())
        return String8();
    const FileServer* server = TemplateSingleton<FileServer>::instance();
    FileManager* files = FileManager::instance();
    if (failure.cause == ReadFailureCause::CannotOpen && server && files) {
        String8 why;
        if (files->explainOpenFailure(server->getCookedNamePlatform(path.getString(), resourcePlatform(), 1), why))
            return why;
    }
    char text[96];
    return String8(formatReadFailure(failure, text, sizeof(text)));
}

} // namespace

void AnimTrackResource::setLoadFailure(const ReadFailure& failure) {
    m_loadFailureCause = failureText(failure, getPath());
}
void AnimSkeletonResource::setLoadFailure(const ReadFailure& failure) {
    m_loadFailureCause = failureText(failure, getPath());
}
void AnimPatchBankResource::setLoadFailure(const ReadFailure& failure) {
    m_loadFailureCause = failureText(failure, getPath());
}

// --- track --------------------------------------------------------------------

AnimTrackResource::AnimTrackResource(const Path& path) : Resource(path), m_track(nullptr) {}
AnimTrackResource::~AnimTrackResource() { flushPhysicalData(); }

void AnimTrackResource::releaseBankResources() {
    for (const ResourceID& id : m_textures)
        releaseLogical(id);
    for (const ResourceID& id : m_patchBanks)
        releaseLogical(id);
    m_textures.clear();
    m_patchBanks.clear();
}

void AnimTrackResource::flushPhysicalData() {
    if (m_track) {
        releaseLogical(m_track->m_skeletonResource);
        delete m_track;
        m_track = nullptr;
    }
    releaseBankResources();
}

bool AnimTrackResource::tryLoadFile() {
    if (isPhysicallyLoaded() && m_track)
        return true;
    AnimManager* manager = animManager();
    ReadFailure failure;
    if (!manager || !manager->loadAnimTrack(this, getPath(), nullptr, m_flag, &failure)) {
        setLoadFailure(failure);
        return false;
    }
    m_loadFailureCause = "";
    // The bank lists are whole before the main thread takes the load in.
    fillResources(nullptr);
    markLoaded(this);
    return true;
}

bool AnimTrackResource::fillResources(ResourceGroup*) {
    releaseBankResources();
    AnimManager* animations = AnimManager::instance();
    ResourceManager* manager = ResourceManager::instance();
    for (const StringID& id : m_bankPaths) {
        const String text = animations ? animations->getString(id) : String();
        ResourceID texture, bank;
        // A path without text is no resource; the index stays taken.
        if (manager && !text.isEmpty()) {
            texture = manager->newResourceIDFromFile(ResourceType_Texture, Path(text));
            String bankPath = text;
            FilePath::changeExtension(bankPath, String(".pbk"));
            bank = manager->newResourceIDFromFile(ResourceType_AnimPatchBank, Path(bankPath));
            if (AnimPatchBankResource* r = DynamicCast<AnimPatchBankResource>(bank.getResource()))
                r->m_flag = (r->m_flag == 1 && m_flag == 1) ? 1 : 0;
        }
        m_textures.push_back(texture);
        m_patchBanks.push_back(bank);
    }
    if (m_track) {
        m_track->m_bankTextures.clear();
        m_track->m_bankResources.clear();
        for (const ResourceID& id : m_textures)
            m_track->m_bankTextures.push_back(id);
        for (const ResourceID& id : m_patchBanks)
            m_track->m_bankResources.push_back(id);
    }
    return true;
}

namespace {
template <class List>
void forgetIn(List& ids, const Resource* r) {
    for (ResourceID& id : ids)
        if (id.getResource() == r)
            id.invalidate();
}
} // namespace

void AnimTrackResource::forgetResource(const Resource* r) {
    forgetIn(m_textures, r);
    forgetIn(m_patchBanks, r);
    if (m_track) {
        if (m_track->m_skeletonResource.getResource() == r)
            m_track->m_skeletonResource.invalidate();
        forgetIn(m_track->m_bankTextures, r);
        forgetIn(m_track->m_bankResources, r);
    }
}

// --- skeleton -----------------------------------------------------------------

AnimSkeletonResource::AnimSkeletonResource(const Path& path) : Resource(path), m_skeleton(nullptr) {}
AnimSkeletonResource::~AnimSkeletonResource() { flushPhysicalData(); }

void AnimSkeletonResource::flushPhysicalData() { setSkeleton(nullptr); }

void AnimSkeletonResource::setSkeleton(AnimSkeleton* skeleton) {
    if (m_skeleton != skeleton)
        delete m_skeleton;
    m_skeleton = skeleton;
}

bool AnimSkeletonResource::tryLoadFile() { return tryLoadFileByPlatform(resourcePlatform()); }

bool AnimSkeletonResource::tryLoadFileByPlatform(const String& platform) {
    AnimManager* manager = animManager();
    ReadFailure failure;
    if (!manager || !manager->loadAnimSkeleton(this, getPath(), platform, m_flag, &failure)) {
        setLoadFailure(failure);
        return false;
    }
    m_loadFailureCause = "";
    markLoaded(this);
    return true;
}

// --- patch bank ---------------------------------------------------------------

AnimPatchBankResource::AnimPatchBankResource(const Path& path) : Resource(path), m_patchBank(nullptr) {}
AnimPatchBankResource::~AnimPatchBankResource() { flushPhysicalData(); }

void AnimPatchBankResource::flushPhysicalData() { setPatchBank(nullptr); }

void AnimPatchBankResource::setPatchBank(AnimPatchBank* bank) {
    if (m_patchBank != bank)
        delete m_patchBank;
    m_patchBank = bank;
}

bool AnimPatchBankResource::tryLoadFile() {
    AnimManager* manager = animManager();
    ReadFailure failure;
    if (!manager || !manager->loadAnimPatchBank(this, getPath(), m_flag, &failure)) {
        setLoadFailure(failure);
        return false;
    }
    m_loadFailureCause = "";
    markLoaded(this);
    return true;
}

} // namespace ZOK
