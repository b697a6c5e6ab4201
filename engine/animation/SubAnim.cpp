/*
 * Plays stretches of animation tracks and ties them to their resources. postSerialize indexes the
 * templates by name and lists the files they need; linkSubAnimToTrack adds those to the set's
 * resource group; resolveMarkers, once the tracks are loaded, turns marker names into start and
 * stop times and records the bank redirects. A cursor, SubAnimFrameInfo, then moves its time
 * inside that stretch and gathers the marker events it passes. Templates are shared between sets
 * and carry the resolved times, while a set keeps its own list of the sub-animations added at run
 * time.
 */
#include "engine/animation/SubAnim.h"

#include <cmath>
#include <cstring>

#include "core/TemplateSingleton.h"
#include "core/file/FilePath.h"
#include "core/file/FileServer.h"
#include "core/math/MathConstants.h"
#include "core/serialize/SerializerObject.h"
#include "core/string/String.h"
#include "engine/animation/AnimBeatSource.h"
#include "engine/animation/AnimDependenciesMapResource.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/animation/AnimTrack.h"
#include "engine/animation/AnimTrackResource.h"
#include "engine/animation/AnimationDependenciesMap.h"
#include "engine/resources/ResourceGroup.h"
#include "engine/resources/ResourceManager.h"

namespace ZOK {

namespace {

// Times at or below this count as "not given".
constexpr f32 UnsetTime = 9.999999747378752e-06f;

String platformName() {
    const FileServer* server = TemplateSingleton<FileServer>::instance();
    return server ? server->getPlatform() : String();
}

String joinPath(const String& basePath, const Path& path) { return basePath + path.getString(); }

bool isValidBox(const AABB& box) { return box.isValid(); }

// Answers null for a resource that is not there or is of another type; the downcast depends on
// that type check.
AnimTrack* loadedTrack(const ResourceID& id) {
    Resource* r = id.getResource();
    return r && r->getType() == Resource::ResourceType_AnimTrack ? static_cast<AnimTrackResource*>(r)->getTrack()
                                                                 : nullptr;
}

// Does nothing without a manager or for an invalid id, as does removeLogicalUser, so callers pass
// ids unchecked, for instance that of a template not yet resolved.
void addLogicalUser(const ResourceID& id) {
    if (ResourceManager* m = ResourceManager::instance(); m && id.isValid())
        m->queryAddUserToResourceLogicalData(id);
}

void removeLogicalUser(const ResourceID& id) {
    if (ResourceManager* m = ResourceManager::instance(); m && id.isValid())
        m->queryRemoveUserToResourceLogicalData(id);
}

// False without a manager too, so callers treat that like a file that was not found.
bool findResource(ResourceID& out, const Path& path, Resource::ResourceType type) {
    ResourceManager* m = ResourceManager::instance();
    return m && m->getResourceIdFromFile(out, StringID(path.getStringID()), type);
}

// The key of a track file: its name up to the first ".".
StringID trackKeyOf(const Path& path) {
    // A file named walk.anm.ckd and one named walk.anm both give the key of "walk"; a name without
    // a dot is used whole.
    const char* name = path.getBasename();
    const char* dot = std::strchr(name, '.');
    const u32 length = dot ? u32(dot - name) : u32(std::strlen(name));
    return StringID(StrToCRC(reinterpret_cast<const unsigned char*>(name), length));
}

} // namespace

// --- SubAnim_Template ---------------------------------------------------------

SubAnim_Template::SubAnim_Template(const SubAnim_Template& other) { *this = other; }

SubAnim_Template& SubAnim_Template::operator=(const SubAnim_Template& other) {
    if (&other == this)
        return *this;
    // Kept aside because copying m_trackExt overwrites it. The new user is added before the old
    // one is removed, so when both templates name the same track it is not left without a user in
    // between.
    const ResourceID previous = m_trackExt.m_trackResource;
    m_name = other.m_name;
    m_trackPath = other.m_trackPath;
    m_playRate = other.m_playRate;
    m_loop = other.m_loop;
    m_keepRootRotation = other.m_keepRootRotation;
    m_reverse = other.m_reverse;
    m_flip = other.m_flip;
    m_startMarker = other.m_startMarker;
    m_stopMarker = other.m_stopMarker;
    m_procedural = other.m_procedural;
    m_metronomeSync = other.m_metronomeSync;
    m_syncEighths = other.m_syncEighths;
    m_syncRatio = other.m_syncRatio;
    m_globalSync = other.m_globalSync;
    m_shadowLengthFactor = other.m_shadowLengthFactor;
    m_metronomeType = other.m_metronomeType;
    m_trackExt = other.m_trackExt;
    m_start = other.m_start;
    m_stop = other.m_stop;
    // Each copy holds its own user of the track.
    addLogicalUser(m_trackExt.m_trackResource);
    removeLogicalUser(previous);
    return *this;
}

// Gives back the user taken by setTrack or by the assignment.
SubAnim_Template::~SubAnim_Template() { removeLogicalUser(m_trackExt.m_trackResource); }

// The labels are those of the data and differ from the member names. The times m_start and m_stop
// and the track id are not in the record; resolveMarkers fills them in.
void SubAnim_Template::SerializeImpl(CSerializerObject* s, ESerializeFlags flags) {
    static const CSerializerObject::EnumValue MetronomeTypes[4] = {{0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}};
    s->Serialize("name", m_name);
    s->Serialize("anim", m_trackPath);
    s->Serialize("playRate", m_playRate);
    s->Serialize("loop", m_loop);
    s->Serialize("defaultKeepRootRotation", m_keepRootRotation);
    s->Serialize("reverse", m_reverse);
    s->Serialize("defaultFlip", m_flip);
    s->Serialize("markerStart", m_startMarker);
    s->Serialize("markerStop", m_stopMarker);
    s->Serialize("procedural", m_procedural);
    s->Serialize("sync", m_metronomeSync);
    s->Serialize("syncEighth", m_syncEighths);
    s->Serialize("syncRatio", m_syncRatio);
    s->Serialize("allowSyncOffset", m_globalSync);
    s->Serialize("shadowLengthFactor", m_shadowLengthFactor);
    s->SerializeEnum("metronome", m_metronomeType, MetronomeTypes, 4);
}

StringID SubAnim_Template::getTrackKey() const { return trackKeyOf(m_trackPath); }

// The same id returns early and keeps its one user. Otherwise the new track gains a user before
// the old one loses it.
void SubAnim_Template::setTrack(const ResourceID& track) {
    if (track == m_trackExt.m_trackResource)
        return;
    addLogicalUser(track);
    removeLogicalUser(m_trackExt.m_trackResource);
    m_trackExt.m_trackResource = track;
}

// Needs the track in memory: an unknown file or an unloaded track answers null and leaves the
// times alone, so the call can be repeated later. Times already above the unset limit are kept.
AnimTrack* SubAnim_Template::resolveMarkers(const String& basePath) {
    ResourceID id;
    if (!findResource(id, Path(joinPath(basePath, m_trackPath)), Resource::ResourceType_AnimTrack))
        return nullptr;
    AnimTrack* track = loadedTrack(id);
    if (!track)
        return nullptr;
    setTrack(id);
    const u32 markerClass = AnimAnimationEvent::GetClassCRCStatic();
    f32 start = m_start;
    if (start <= UnsetTime && m_startMarker.isValid()) {
        // Frames count at 60 per second, so a marker on frame 30 starts the stretch at 0.5 s. A
        // negative answer leaves start as it was.
        const f32 f = track->GetEventFrame(markerClass, m_startMarker);
        if (f >= 0.f)
            start = f / 60.f;
    }
    f32 stop = m_stop;
    if (stop <= UnsetTime) {
        const f32 f = m_stopMarker.isValid() ? track->GetEventFrame(markerClass, m_stopMarker) : -1.f;
        // The marker's own frame belongs to the stretch, hence the added one: a stop marker on
        // frame 29 gives 30 / 60 = 0.5 s. Without a usable marker the stretch runs for the track's
        // whole duration.
        stop = f >= 0.f ? (f + 1.f) / 60.f : track->getDuration();
    }
    m_start = start;
    m_stop = stop;
    return track;
}

// --- BankChange_Template ------------------------------------------------------

void BankChange_Template::SerializeImpl(CSerializerObject* s, ESerializeFlags flags) {
    s->Serialize("friendly", m_subAnimFilter);
    s->Serialize("bankName", m_bankName);
    s->Serialize("texturePath", m_texturePath);
    s->Serialize("key", m_key);
}

// Derived on demand from the texture path, so it follows a redirect made by postSerialize:
// hero.tga gives hero.pbk.
Path BankChange_Template::getPatchBankPath() const {
    Path bank = m_texturePath;
    bank.changeExtension(".pbk");
    return bank;
}

// --- SubAnimSet_Template ------------------------------------------------------

SubAnimSet_Template::SubAnimSet_Template() : m_box(Vec2d(MTH_HUGE, MTH_HUGE), Vec2d(-MTH_HUGE, -MTH_HUGE)) {}

// The path list, types, box and track keys are results of postSerialize. With m_resolved set in
// the record, a loaded set uses them as they are.
void SubAnimSet_Template::SerializeImpl(CSerializerObject* s, ESerializeFlags flags) {
    s->Serialize("animations", m_subAnims, flags);
    s->Serialize("banksChange", m_bankChanges, flags);
    s->Serialize("excludedBankPaths", m_excludedBankPaths, flags);
    s->Serialize("resolved", m_resolved);
    s->Serialize("pathList", m_pathList, flags);
    s->Serialize("resourceTypes", m_resourceTypes, flags);
    s->SerializeElement("box", m_box, flags);
    s->Serialize("trackKeys", m_trackKeys, flags);
    s->Serialize("trackPathIndices", m_trackPathIndices, flags);
}

// Answers -1 for an unknown name. The index is not in the record, so postSerialize has to run
// before names can be found.
i32 SubAnimSet_Template::findSubAnimIndex(const StringID& name) const { return m_nameIndex.getValue(name.getId(), -1); }

void SubAnimSet_Template::postSerialize(const String& basePath) {
    // 1. The name index: a later template of the same name wins.
    m_nameIndex.clear();
    for (u32 i = 0; i < m_subAnims.size(); ++i)
        m_nameIndex.set(m_subAnims[i].m_name.getId(), i32(i));
    // 2. Once.
    if (m_resolved)
        return;
    // The name index above is rebuilt on each call, but what follows appends to the lists and must
    // not run twice.
    m_resolved = 1;
    // 3. Redirected bank textures.
    for (BankChange_Template& change : m_bankChanges) {
        // The redirect file is looked up in the texture's own directory. It has to be applied
        // before linking and marker resolution, which both read m_texturePath and the bank path
        // derived from it.
        const String texture = change.m_texturePath.getString();
        PbkRedirect redirect;
        String file = FilePath::getDirectory(texture);
        file += PbkRedirect::FileName;
        redirect.loadFile(file, platformName(), 0);
        String replacement;
        if (redirect.findPatchBank(texture, replacement))
            change.m_texturePath = Path(replacement);
    }
    // 4-5. The tracks and their dependencies.
    if (m_subAnims.empty())
        return;
    const String platform = platformName();
    // The dependencies file is chosen from the first sub-animation's track and tried for the
    // others as well.
    const Path depFile =
        AnimationDependenciesMap::getDependenciesFile(joinPath(basePath, m_subAnims[0].m_trackPath), platform);
    for (const SubAnim_Template& t : m_subAnims) {
        const String full = joinPath(basePath, t.m_trackPath);
        const Path fullPath(full);
        // Several sub-animations may play stretches of one track; the track is listed once, since
        // they share the key that leads to it.
        bool listed = false;
        for (const Path& p : m_pathList)
            listed = listed || p.getStringID() == fullPath.getStringID();
        if (listed)
            continue;
        m_trackKeys.push_back(t.getTrackKey().getId());
        // Read before the push, so it is the index of the track's own path and not of a
        // dependency. This list stays parallel to m_trackKeys.
        m_trackPathIndices.push_back(i32(m_pathList.size()));
        m_pathList.push_back(fullPath);
        m_resourceTypes.push_back(Resource::ResourceType_AnimTrack);
        AABB box;
        // Tries the dependencies file of the first track, then the one found for the base path
        // itself.
        if (!AnimDependenciesMapResource::fillPathList(m_pathList, m_resourceTypes, full, depFile, &box))
            AnimDependenciesMapResource::fillPathList(m_pathList, m_resourceTypes, full,
                                                      AnimationDependenciesMap::getDependenciesFile(basePath, platform),
                                                      &box);
        // The constructor leaves the box inverted, so the first track's box replaces it and later
        // ones enlarge it.
        if (isValidBox(m_box))
            m_box.grow(box);
        else
            m_box = box;
    }
}

// The flag starts at 1 and one missing track sets it to 0, but the loop goes on so that the tracks
// already loaded get their times and redirects.
int SubAnimSet_Template::resolveMarkers(const String& basePath) {
    m_markersResolved = 1;
    Vector<BankChangeResourceID> resources;
    resources.resize(m_bankChanges.size());
    for (u32 i = 0; i < m_bankChanges.size(); ++i) {
        BankChangeResourceID& r = resources[i];
        r.m_template = &m_bankChanges[i];
        // A bank change is usable just as a pair: if either file is unknown both ids are
        // invalidated, and addBankInfoToSubAnimTemplate passes over it.
        if (!findResource(r.m_patchBank, m_bankChanges[i].getPatchBankPath(), Resource::ResourceType_AnimPatchBank) ||
            !findResource(r.m_texture, m_bankChanges[i].m_texturePath, Resource::ResourceType_Texture)) {
            r.m_patchBank.invalidate();
            r.m_texture.invalidate();
        }
    }
    for (SubAnim_Template& t : m_subAnims) {
        AnimTrack* track = t.resolveMarkers(basePath);
        if (!track)
            m_markersResolved = 0;
        else
            addBankInfoToSubAnimTemplate(&t, track, resources);
    }
    return m_markersResolved;
}

void SubAnimSet_Template::addBankInfoToSubAnimTemplate(SubAnim_Template* t, AnimTrack* track,
                                                       const Vector<BankChangeResourceID>& resources) {
    if (!t || !track)
        return;
    for (u32 i = 0; i < m_bankChanges.size() && i < resources.size(); ++i) {
        const BankChange_Template& c = m_bankChanges[i];
        const BankChangeResourceID& r = resources[i];
        // A valid filter limits the change to the sub-animation of that name; without one it
        // applies wherever the track uses the bank.
        if (c.m_subAnimFilter.isValid() && c.m_subAnimFilter != t->m_name)
            continue;
        if (track->m_banks.find(c.m_bankName.getId()) < 0 || !r.m_patchBank.isValid() || !r.m_texture.isValid())
            continue;
        AnimTrackExt& ext = t->m_trackExt;
        // Changes with the same key share one redirect, which is created at the first of them. A
        // stored position outside the list counts as missing.
        i32 at = ext.m_redirectKeys.getValue(c.m_key, -1);
        if (at < 0 || u32(at) >= ext.m_redirects.size()) {
            at = i32(ext.m_redirects.size());
            ext.m_redirects.push_back(BankRedirect());
            ext.m_redirectKeys.set(c.m_key, at);
        }
        BankRedirect& redirect = ext.m_redirects[u32(at)];
        // The size is taken before the pushes, so the bank name maps to the slot filled next: with
        // one texture present the value is 1. Textures and banks must grow together, since that
        // slot serves for both.
        redirect.m_bankNames.set(c.m_bankName.getId(), i32(redirect.m_textures.size()));
        redirect.m_textures.push_back(r.m_texture);
        redirect.m_banks.push_back(r.m_patchBank);
        addLogicalUser(r.m_texture);
        addLogicalUser(r.m_patchBank);
    }
}

// --- SubAnim ------------------------------------------------------------------

void SubAnim::setTemplate(const SubAnim_Template* t) {
    // An owned template is deleted when another one replaces it. Passing the same pointer keeps
    // it, so setOwnTemplate may be given the template already owned.
    if (m_ownTemplate && m_ownTemplate != t) {
        delete m_ownTemplate;
        m_ownTemplate = nullptr;
    }
    m_template = t;
}

void SubAnim::setOwnTemplate(SubAnim_Template* t) {
    // Has to come before the new owner is recorded: in the other order setTemplate would compare t
    // with itself and the former template would not be deleted.
    setTemplate(t);
    m_ownTemplate = t;
}

// A template that does not allow a global offset ignores the call, and updateAnimTime goes on with
// the former value.
void SubAnim::setSyncOffset(f32 offset) {
    if (m_template && m_template->m_globalSync)
        m_syncOffset = offset;
}

// --- SubAnimSet ---------------------------------------------------------------

SubAnimSet::~SubAnimSet() { clear(); }

// Sub-animations are created in template order so that an index found by the template's name index
// fits m_subAnims too. They point into t, which must stay alive until the set is cleared.
void SubAnimSet::setTemplate(const SubAnimSet_Template* t) {
    clear();
    m_template = t;
    if (!t)
        return;
    for (const SubAnim_Template& st : t->m_subAnims) {
        SubAnim* s = new (MemoryId::mId_Animation) SubAnim(&st);
        // The push can fail, and the new object then has no other owner.
        if (s && !m_subAnims.push_back(s))
            delete s;
    }
    m_bankChanges.resize(t->m_bankChanges.size());
    for (u32 i = 0; i < t->m_bankChanges.size(); ++i) {
        m_bankChanges[i] = BankChangeResourceID();
        m_bankChanges[i].m_template = &t->m_bankChanges[i];
    }
}

void SubAnimSet::clear() {
    for (SubAnim* s : m_subAnims)
        delete s;
    m_subAnims.clear();
    if (m_template) {
        // The resources leave the group before m_bankChanges is emptied, because their ids are
        // read from it.
        if (ResourceGroup* group = getResourceGroup()) {
            for (const BankChangeResourceID& r : m_bankChanges) {
                if (r.m_patchBank.isValid())
                    group->removeResource(r.m_patchBank, 0);
                if (r.m_texture.isValid())
                    group->removeResource(r.m_texture, 0);
            }
        }
    }
    m_template = nullptr;
    m_bankChanges.clear();
    m_runtimeIndices.clear();
    m_ownNameIndex.clear();
}

// Template names come before names added at run time. An index beyond m_subAnims is treated as not
// found, and the result is -1 if neither index knows the name.
i32 SubAnimSet::getSubAnimIndex(const StringID& name) const {
    if (m_template) {
        const i32 i = m_template->findSubAnimIndex(name);
        if (i >= 0 && u32(i) < m_subAnims.size())
            return i;
    }
    const i32 i = m_ownNameIndex.getValue(name.getId(), -1);
    return i >= 0 && u32(i) < m_subAnims.size() ? i : -1;
}

SubAnim* SubAnimSet::getSubAnim(const StringID& name) const { return getSubAnimAt(getSubAnimIndex(name)); }

// The new entry goes behind the existing ones, so earlier indices stay valid. It enters
// m_runtimeIndices because the template's resolveMarkers does not reach it, and clearing the flag
// asks for another resolve. -1 means that nothing was added.
i32 SubAnimSet::addSubAnim(const SubAnim_Template* t) {
    SubAnim* s = new (MemoryId::mId_Animation) SubAnim(t);
    if (!s)
        return -1;
    if (!m_subAnims.push_back(s)) {
        delete s;
        return -1;
    }
    const i32 index = i32(m_subAnims.size() - 1);
    m_runtimeIndices.push_back(index);
    if (t)
        m_ownNameIndex.set(t->m_name.getId(), index);
    m_markersResolved = 0;
    return index;
}

// Takes ownership of subAnim in every case: it is deleted when it has no template or cannot be
// stored. Unlike addSubAnim it also hands the track to addTrack.
void SubAnimSet::addSubAnimList(SubAnim* subAnim, const String& basePath) {
    if (!subAnim || !subAnim->getTemplate()) {
        delete subAnim;
        return;
    }
    if (!m_subAnims.push_back(subAnim)) {
        delete subAnim;
        return;
    }
    const i32 index = i32(m_subAnims.size() - 1);
    m_runtimeIndices.push_back(index);
    m_ownNameIndex.set(subAnim->getTemplate()->m_name.getId(), index);
    m_markersResolved = 0;
    const String full = joinPath(basePath, subAnim->getTemplate()->m_trackPath);
    computeSubAnimAtPos(index, basePath, AnimationDependenciesMap::getDependenciesFile(full, platformName()));
}

void SubAnimSet::computeSubAnimAtPos(i32 index, const String& basePath, const Path& depFile) {
    const SubAnim* s = getSubAnimAt(index);
    if (!s || !s->getTemplate())
        return;
    const SubAnim_Template& t = *s->getTemplate();
    addTrack(t.getTrackKey(), joinPath(basePath, t.m_trackPath), depFile);
}

// The parent is set before the group is asked for. A cooked path list with a valid box is used
// directly; otherwise the tracks are added one sub-animation at a time.
void SubAnimSet::linkSubAnimToTrack(ResourceGroup* parent, const Path& basePath) {
    setParentResourceGroup(parent);
    ResourceGroup* group = getResourceGroup();
    ResourceManager* manager = ResourceManager::instance();
    if (!group || !manager)
        return;
    const String base = basePath.getString();
    if (!m_subAnims.empty()) {
        if (m_template && !m_template->m_pathList.empty() && isValidBox(m_template->m_box)) {
            // The cooked path list: one resource per path.
            Vector<ResourceID> created;
            // Runs parallel to m_pathList, with default ids left where a type is refused, so that
            // m_trackPathIndices can index it directly.
            created.resize(m_template->m_pathList.size());
            for (u32 i = 0; i < m_template->m_pathList.size(); ++i) {
                // A path without a recorded type counts as a track. Types out of range and nested
                // groups are skipped.
                const u32 type = i < m_template->m_resourceTypes.size() ? m_template->m_resourceTypes[i]
                                                                        : u32(Resource::ResourceType_AnimTrack);
                if (type >= u32(Resource::ResourceType_Count) || type == u32(Resource::ResourceType_ResourceGroup))
                    continue;
                created[i] = group->addResource(Resource::ResourceType(type), m_template->m_pathList[i]);
            }
            m_box = m_template->m_box;
            for (u32 k = 0; k < m_template->m_trackKeys.size() && k < m_template->m_trackPathIndices.size(); ++k) {
                const i32 p = m_template->m_trackPathIndices[k];
                if (p >= 0 && u32(p) < created.size())
                    m_tracks.set(m_template->m_trackKeys[k], created[u32(p)]);
            }
        } else {
            const SubAnim_Template* first = m_subAnims[0]->getTemplate();
            const Path depFile =
                first
                    ? AnimationDependenciesMap::getDependenciesFile(joinPath(base, first->m_trackPath), platformName())
                    : Path();
            for (u32 i = 0; i < m_subAnims.size(); ++i)
                computeSubAnimAtPos(i32(i), base, depFile);
        }
    }
    if (!m_template)
        return;
    // The new ids are stored in m_bankChanges so that clear can take them out of the group again.
    // Exclusion compares the exact text of the texture path.
    for (BankChangeResourceID& r : m_bankChanges) {
        const BankChange_Template* c = r.m_template;
        if (!c)
            continue;
        const String8 texture = c->m_texturePath.getString8();
        bool excluded = false;
        for (const String8& e : m_template->m_excludedBankPaths)
            excluded = excluded || std::strcmp(e.cStr(), texture.cStr()) == 0;
        if (excluded)
            continue;
        r.m_patchBank = group->addResource(Resource::ResourceType_AnimPatchBank, c->getPatchBankPath());
        r.m_texture = group->addResource(Resource::ResourceType_Texture, c->m_texturePath);
    }
    // The cooked path list may have brought in excluded banks, so their patch bank and texture are
    // taken out after the additions are done.
    for (const String8& e : m_template->m_excludedBankPaths) {
        Path bank(e.cStr());
        bank.changeExtension(".pbk");
        ResourceID id;
        if (findResource(id, bank, Resource::ResourceType_AnimPatchBank))
            group->removeResource(id, 0);
        if (findResource(id, Path(e.cStr()), Resource::ResourceType_Texture))
            group->removeResource(id, 0);
    }
}

// Without run-time additions the template's flag decides, so a set counts as resolved as soon as
// another one has resolved the shared template. With additions its own flag must be set as well.
// Having no template counts as resolved.
int SubAnimSet::isResolveMarkersOk() const {
    const int templateFlag = m_template ? m_template->m_markersResolved : 1;
    return m_runtimeIndices.empty() ? templateFlag : (templateFlag && m_markersResolved ? 1 : 0);
}

int SubAnimSet::resolveMarkers(const String& basePath) {
    int resolved = 1;
    if (m_template) {
        // Templates are shared: the first actor resolves them for all.
        SubAnimSet_Template* t = const_cast<SubAnimSet_Template*>(m_template);
        resolved = t->m_markersResolved ? 1 : t->resolveMarkers(basePath);
    }
    for (i32 index : m_runtimeIndices) {
        const SubAnim* s = getSubAnimAt(index);
        SubAnim_Template* t = s ? const_cast<SubAnim_Template*>(s->getTemplate()) : nullptr;
        // The old value of resolved is tested last, so a failure earlier in the list does not keep
        // later templates from being tried.
        resolved = (t && t->resolveMarkers(basePath) && resolved) ? 1 : 0;
    }
    m_markersResolved = resolved;
    return resolved;
}

// A difference below UnsetTime counts as no change and spares the pass over the sub-animations.
void SubAnimSet::setGlobalSyncOffset(f32 offset) {
    if (std::fabs(offset - m_globalSyncOffset) < UnsetTime)
        return;
    m_globalSyncOffset = offset;
    for (SubAnim* s : m_subAnims)
        s->setSyncOffset(offset);
}

void SubAnimSet::collectTrackEvents(const SubAnim& subAnim, i32 from, i32 to,
                                    SafeArray<AnimMarkerEvent*>& events) const {
    const SubAnim_Template* t = subAnim.getTemplate();
    if (const AnimTrack* track = t ? t->m_trackExt.getTrack() : nullptr)
        track->GetEvents(f32(from), f32(to), events, 0);
}

// --- cursor -------------------------------------------------------------------

i32 SubAnimFrameInfo::timeToFrame(f32 time) {
    // A time from data (a huge range, a rate that ran the time off to an
    // infinity) keeps to the frames an i32 holds; a NaN is frame 0.
    const f64 frame = std::floor(0.5 + f64(time) / 0.01666666753590107);
    // The time has been rounded to the nearest sixtieth of a second: 0.5 s is frame 30, and 0.02
    // s, or 1.2 frames, is frame 1. A NaN is the one value that differs from itself.
    if (!(frame == frame))
        return 0;
    // Both limits are tested before the cast, because converting a value outside the range of i32
    // is undefined.
    if (frame >= 2147483647.0)
        return 2147483647;
    if (frame <= -2147483648.0)
        return i32(-2147483647 - 1);
    return i32(frame);
}

// A metronome-synced template counts as procedural, since its time comes from the beat and not
// from dt. A reversed one begins at its stop time. An index without a sub-animation keeps the
// former settings.
void SubAnimFrameInfo::setSubAnimIndex(i32 index) {
    m_subAnimIndex = index;
    const SubAnim* s = getSubAnim();
    if (!s)
        return;
    const SubAnim_Template* t = s->getTemplate();
    m_procedural = (t->m_procedural || t->m_metronomeSync) ? 1 : 0;
    m_loop = t->m_loop;
    m_playRate = t->m_playRate;
    m_reverse = t->m_reverse;
    m_time = m_reverse ? t->m_stop : t->m_start;
}

void SubAnimFrameInfo::resetCurTime() {
    if (const SubAnim* s = getSubAnim())
        m_time = m_reverse ? s->getTemplate()->m_stop : s->getTemplate()->m_start;
}

namespace {

// The remainder of d by length, where a result at or below 0, or at or
// above length, counts as 0.
f32 wrapInRange(f32 d, f32 length) {
    // With length 1, 2.5 gives 0.5 and 2 gives 0. The negated test below also catches a NaN.
    f32 r = d - std::floor(d / length) * length;
    if (!(r > 0.f) || r >= length)
        r = 0.f;
    return r;
}

} // namespace

// Moves the time and works out which frames were passed, as up to two ranges: the part up to a
// boundary and the part after a wrap. -1 marks a range as unused. Comparisons are made in whole
// frames, so a time within half a frame of the boundary has already reached it.
void SubAnimFrameInfo::setCurTime(f32 newTime, SafeArray<AnimMarkerEvent*>* events) {
    const SubAnim* s = getSubAnim();
    if (!s)
        return;
    const SubAnim_Template* t = s->getTemplate();
    const f32 start = t->m_start;
    const f32 stop = t->m_stop;
    const f32 length = stop - start;
    const i32 p = timeToFrame(m_time);
    const i32 n = timeToFrame(newTime);
    const i32 first = timeToFrame(start);
    const i32 last = timeToFrame(stop);
    i32 r1From = -1, r1To = -1, r2From = -1, r2To = -1;
    m_time = newTime;
    if (!(length > 0.f)) {
        // A range of no length keeps the time at its start.
        m_time = start;
    } else if (!m_reverse && n >= last) {
        // On a looping stretch of 0 to 1 s, going from 0.9 to 1.1 passes frames 54 to 60, wraps to
        // 0.1 and adds frames 0 to 6. A new time of 0.995 rounds to frame 60 without exceeding
        // stop and goes back to start itself.
        r1From = p;
        r1To = last;
        if (m_loop) {
            m_time = m_time > stop ? start + wrapInRange(m_time - start, length) : start;
            r2From = first;
            r2To = timeToFrame(m_time);
        } else {
            m_time = stop;
        }
    } else if (m_reverse && n <= first) {
        // The mirror image: from 0.1 to -0.1 on the same stretch passes frames 0 to 6, wraps to
        // about 0.9 and adds 54 to 60. Ranges are given with the low frame first even when playing
        // backwards.
        r1From = first;
        r1To = p;
        if (m_loop) {
            m_time = m_time < start ? start + wrapInRange(m_time + 1024.f * length - start, length) : stop;
            r2From = timeToFrame(m_time);
            r2To = last;
        } else {
            m_time = start;
        }
    } else if (!m_reverse) {
        if (p < n) {
            r1From = p;
            r1To = n;
        } else if (p > n) {
            // A forward time that went back is taken to have wrapped, as can happen when it is set
            // from a position: from frame 50 to 10 in a stretch of 0 to 60 it passes 50 to 60 and
            // 0 to 10.
            r1From = p;
            r1To = last;
            r2From = first;
            r2To = n;
        }
    } else {
        if (p > n) {
            r1From = n;
            r1To = p;
        } else if (n > p) {
            // Backwards, the jump is upward: from frame 10 to 50 in a stretch of 0 to 60 it passes
            // 0 to 10 and 50 to 60. An unchanged frame inside the stretch gives no range and so no
            // events.
            r1From = first;
            r1To = p;
            r2From = n;
            r2To = last;
        }
    }
    // The time has already moved by now; without a list or a set just the events are left out.
    if (!events || !m_set)
        return;
    if (r1From >= 0 && r1To >= 0)
        m_set->collectTrackEvents(*s, r1From, r1To, *events);
    if (r2From >= 0 && r2To >= 0)
        m_set->collectTrackEvents(*s, r2From, r2To, *events);
    for (AnimMarkerEvent* e : *events)
        if (e)
            e->m_subAnimName = t->m_name;
}

// The time has three sources: elapsed time, the beat, or m_proceduralCursor. The last two are
// positions in the stretch, 0 being its start and 1 its stop: 0.25 in a stretch from 0.5 to 2.5 s
// gives 1.0 s.
void SubAnimFrameInfo::updateAnimTime(f32 dt, SafeArray<AnimMarkerEvent*>* events) {
    const SubAnim* s = getSubAnim();
    if (!s)
        return;
    const SubAnim_Template* t = s->getTemplate();
    const f32 length = t->m_stop - t->m_start;
    if (!m_procedural) {
        const f32 step = dt * m_playRate * t->m_playRate;
        // The step may overshoot the stretch; setCurTime wraps or clamps it.
        setCurTime(m_reverse ? m_time - step : m_time + step, events);
    } else if (t->m_metronomeSync) {
        const AnimBeatSource* beat = AnimBeatSource::main();
        const u32 type = u32(t->m_metronomeType);
        // With m_syncEighths at 2 and 0.25 bars per beat the shift is 0.5 * 2 * 0.25 = 0.25, to
        // which the sub-animation's own offset is added. Without a beat source the position is 0
        // and the time rests at the start.
        const f32 offset =
            0.5f * f32(t->m_syncEighths) * (beat ? beat->getSyncBarsPerBeat(type) : 0.f) + s->getSyncOffset();
        const f32 position = beat ? beat->getSyncBarPercentage(offset, t->m_syncRatio, type) : 0.f;
        setCurTime(t->m_start + position * length, events);
    } else {
        setCurTime(t->m_start + m_proceduralCursor * length, events);
    }
}

// Compares frames, as setCurTime does, so the last half frame counts as finished: with stop at 1
// s, 0.995 s already does. A cursor without a sub-animation answers false.
bool SubAnimFrameInfo::isSubAnimFinished() const {
    const SubAnim* s = getSubAnim();
    if (!s)
        return false;
    if (m_reverse)
        return timeToFrame(s->getTemplate()->m_start) >= timeToFrame(m_time);
    return timeToFrame(s->getTemplate()->m_stop) <= timeToFrame(m_time);
}

// Measured from the end where play begins, so it grows from 0 to 1 in both directions: reversed in
// a stretch of 0 to 2 s, 1.5 s gives 0.5 / 2 = 0.25. A stretch without length gives 0 instead of
// dividing by zero.
f32 SubAnimFrameInfo::calculateT() const {
    const SubAnim* s = getSubAnim();
    if (!s)
        return 0.f;
    const SubAnim_Template* t = s->getTemplate();
    const f32 length = t->m_stop - t->m_start;
    if (!(length > 0.f))
        return 0.f;
    return std::fabs(m_time - (m_reverse ? t->m_stop : t->m_start)) / length;
}

void SubAnimFrameInfo::Serialize(CSerializerObject* s, ESerializeFlags flags) {
    if (!s->OpenObjectGroup("SubAnimFrameInfo", 0))
        return;
    // The index goes straight to the member and not through setSubAnimIndex, which would reset the
    // time, rate and loop flag to the template's.
    s->Serialize("index", m_subAnimIndex);
    s->Serialize("proceduralCursor", m_proceduralCursor);
    s->Serialize("playRate", m_playRate);
    s->Serialize("time", m_time);
    s->Serialize("procedural", m_procedural);
    s->Serialize("loop", m_loop);
    s->CloseObjectGroup();
}

} // namespace ZOK
