/*
 * Loads the feedback table from a template and answers which effect control fits an actor, a
 * target and an action. The template owns the controls and descriptors; the manager copies the
 * maps, shares the pointers and builds indexes by name, action and owner over them. init registers
 * as a client of the template and fills these copies, and clearTable drops them and the
 * registration together. Separately, two pools of fixed size lend sound and effect descriptors to
 * actors, which return them through the release methods.
 */
#include "engine/feedback/FeedbackFXManager.h"

#include <algorithm>

#include "core/Assert.h"
#include "core/object/ClassCRC.h"
#include "core/string/String.h"
#include "core/thread/ThreadSettings.h"
#include "engine/resources/AliasManager.h"
#include "engine/templates/DescriptorArrays.h"
#include "engine/templates/TemplateDatabase.h"

namespace ZOK {

static_assert(FeedbackFXManager_Template::GetClassCRCStatic() == 0x0918E8D3u, "class CRC of the feedback table");

namespace {

template <class T>
void appendOnce(Vector<T>& list, const T& value) {
    // A linear search, which keeps the list in order of first appearance.
    if (std::find(list.begin(), list.end(), value) == list.end())
        list.push_back(value);
}

// Looks up with find, so asking about an unknown key gives false and adds no empty list.
bool listHas(const Map<StringID, Vector<StringID>>& lists, const StringID& key, const StringID& value) {
    auto it = lists.find(key);
    return it != lists.end() && std::find(it->second.begin(), it->second.end(), value) != it->second.end();
}

// getCustomCategory returns a reference, so its "none" answer needs an object that outlives the
// call.
const StringID s_feedbackNoCategory;

// An effect descriptor takes at least its name and the generator template's
// first words in the stream.
constexpr u32 FxDescriptorMinBytes = 8;

} // namespace

// --- FeedbackFXManager_Template --------------------------------------------------

void FeedbackFXManager_Template::Bus::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        serializer->Serialize(nullptr, m_tag);
        serializer->Serialize(nullptr, m_bus);
        serializer->CloseObjectGroup();
    }
}

FeedbackFXManager_Template::~FeedbackFXManager_Template() { clear(); }

// Frees all that the template owns. Managers that copied the table share these pointers, so they
// have to drop their copies before this runs.
void FeedbackFXManager_Template::clear() {
    for (SoundDescriptor_Template* d : m_soundDescriptors)
        delete d;
    m_soundDescriptors.clear();
    for (FxDescriptor_Template* d : m_fxDescriptors)
        delete d;
    m_fxDescriptors.clear();
    // The controls go first: clearing the map alone would lose the only owning pointers to them.
    for (auto& entry : m_feedbackTable)
        entry.second.deleteControls();
    m_feedbackTable.clear();
    m_buses.clear();
}

void FeedbackFXManager_Template::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        SerializeImpl(serializer, flags);
        serializer->CloseObjectGroup();
    }
}

void FeedbackFXManager_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    // A read replaces the table whole.
    if (serializer->isReading())
        clear();
    // These four calls fix the order in the stream: sound descriptors, effect descriptors, table,
    // buses.
    serializeEmptyDescriptorArray(serializer, m_soundDescriptors, SoundDescriptorTemplateCRC);
    serializeOwnedDescriptorArray(serializer, m_fxDescriptors, FxDescriptorMinBytes, flags);
    serializer->Serialize(nullptr, m_feedbackTable, flags);
    serializer->Serialize(nullptr, m_buses, flags);
    // A failed read leaves an empty template rather than a half-filled one, and frees what was
    // already allocated.
    if (serializer->isReading() && serializer->hasFailed())
        clear();
}

bool FeedbackFXManager_Template::onTemplateLoaded() {
    // Passes the notice on to each descriptor, skipping null entries. Their results are not looked
    // at, so the answer is true in every case.
    for (SoundDescriptor_Template* d : m_soundDescriptors)
        if (d)
            d->onTemplateLoaded();
    for (FxDescriptor_Template* d : m_fxDescriptors)
        if (d)
            d->onTemplateLoaded();
    return true;
}

// --- FeedbackFXManager -------------------------------------------------------------

DescriptorLender* DescriptorLender::current() { return FeedbackFXManager::instance(); }

// Both pools get their size here. The getNew methods hand out addresses of pool elements, so the
// pools must not be resized while a descriptor is lent out.
FeedbackFXManager::FeedbackFXManager()
    : m_soundDescriptorPool(PoolSize), m_fxDescriptorPool(PoolSize), m_defaultMaterial("DefaultMaterial"),
      m_defaultActor("DefaultActor") {
    setInstance(this);
}

FeedbackFXManager::~FeedbackFXManager() {
    // Drops the table and the client registration while this object is still the registered
    // instance.
    clearTable();
    clearInstance(this);
}

void FeedbackFXManager::leaveTemplate() {
    // An empty path means no registration is held, which makes a second call harmless and lets
    // init call this on a fresh manager.
    if (m_tablePath.isEmpty())
        return;
    ZOK_ASSERT_MSG(TemplateDatabase::instance(), "the template database outlives the feedback effects manager");
    if (TemplateDatabase* db = TemplateDatabase::instance())
        db->removeTemplateClient(m_tablePath.getStringID(), this);
    // Forgetting the path records that the registration is gone, even when there was no database
    // to tell.
    m_tablePath = Path();
}

void FeedbackFXManager::clearTable() {
    // The copies point into the template, so they go while this manager is still its client; after
    // leaving, nothing here would keep those pointers valid.
    clearCopies();
    leaveTemplate();
}

void FeedbackFXManager::clearCopies() {
    // The controls belong to the template: the copies only drop them.
    m_feedbackTable.clear();
    m_ownerTable.clear();
    m_actorActions.clear();
    m_targetActions.clear();
    m_soundTemplates.clear();
    m_fxTemplates.clear();
    m_soundTemplateIndex.clear();
    m_fxTemplateIndex.clear();
    m_customCategories.clear();
}

void FeedbackFXManager::init() {
    ZOK_ASSERT_MSG(ThreadSettings::isMainThread(), "FeedbackFXManager::init off the main thread");
    // Starts from nothing, so a repeated init does not register twice. Each early return below
    // therefore leaves an empty table, and lookups simply find nothing.
    clearTable();
    AliasManager* aliases = AliasManager::instance();
    TemplateDatabase* db = TemplateDatabase::instance();
    if (!aliases || !db)
        return;
    const Path path(aliases->getPath(String("archetypes")));
    if (path.isEmpty())
        return;
    // Remembered for leaveTemplate, which has to remove the client under the same id it was added
    // with.
    m_tablePath = path;
    db->addTemplateClient(path.getStringID(), this);
    // The template may be null. The table then stays empty, but the path is kept, so the next
    // clearTable still removes the client.
    initFromTemplate(db->getTemplate<FeedbackFXManager_Template>(this, path));
}

void FeedbackFXManager::initFromTemplate(const FeedbackFXManager_Template* tpl) {
    // Keeps the client registration init just made; drops any earlier table.
    clearCopies();
    if (!tpl)
        return;

    // Copies the nested maps but not the controls: both tables point to the same FXControl
    // objects.
    m_feedbackTable = tpl->m_feedbackTable;
    // If a tag occurs twice, the later bus wins.
    for (const FeedbackFXManager_Template::Bus& bus : tpl->m_buses)
        m_customCategories[bus.m_tag] = bus.m_bus;
    // Null entries are copied too, so positions match the template's arrays. The indexes below
    // skip them, which lets a lookup by name use its entry without a null check. For the names a,
    // b, a the index holds a at 2 and b at 1; entry 0 stays in the list but is not found by name.
    m_soundTemplates.assign(tpl->m_soundDescriptors.begin(), tpl->m_soundDescriptors.end());
    m_fxTemplates.assign(tpl->m_fxDescriptors.begin(), tpl->m_fxDescriptors.end());

    // A repeated name keeps its last index.
    for (u32 i = 0; i < m_soundTemplates.size(); ++i)
        if (m_soundTemplates[i] && m_soundTemplates[i]->getName().isValid())
            m_soundTemplateIndex[m_soundTemplates[i]->getName()] = i;
    for (u32 i = 0; i < m_fxTemplates.size(); ++i)
        if (m_fxTemplates[i] && m_fxTemplates[i]->getName().isValid())
            m_fxTemplateIndex[m_fxTemplates[i]->getName()] = i;

    // Turns the table around once, so that later queries need not walk it: actions by actor,
    // actions by target, and controls by owner.
    for (auto& actorEntry : m_feedbackTable) {
        const StringID& actorTag = actorEntry.first;
        for (auto& targetEntry : actorEntry.second.m_actions) {
            const StringID& targetTag = targetEntry.first;
            for (auto& actionEntry : targetEntry.second.m_controls) {
                const StringID& action = actionEntry.first;
                // The action is listed before the control is checked, so an entry with a null
                // control still counts as present in these lists. getFeedback copes by testing the
                // pointer it gets.
                appendOnce(m_actorActions[actorTag], action);
                appendOnce(m_targetActions[targetTag], action);
                FXControl* control = actionEntry.second;
                if (!control)
                    continue;
                // Writes the flags into the shared control, so the template's own table sees them
                // too.
                control->init();
                if (control->m_owner.isValid())
                    appendOnce(m_ownerTable[control->m_owner], control);
            }
        }
    }
}

const FXControl* FeedbackFXManager::getFeedback(const StringID& a1, const StringID& a2, const StringID& a3,
                                                const StringID& action, const StringID& t1, const StringID& t2,
                                                const StringID& t3) const {
    // Specific actor tags first (their specific targets, then the default
    // target), then the default actor.
    const StringID* const pairs[9][2] = {{&a1, &t1}, {&a2, &t1}, {&a1, &t2}, {&a2, &t2}, {&a1, &t3},
                                         {&a2, &t3}, {&a3, &t1}, {&a3, &t2}, {&a3, &t3}};
    // The first control found wins. If only (a2, t3) and (a3, t1) have one, the result is (a2,
    // t3), tried sixth, and not (a3, t1), tried seventh: a specific actor on the default target
    // beats the default actor on a specific target.
    for (const auto& pair : pairs) {
        if (!hasFeedbackImpl(*pair[0], action, *pair[1]))
            continue;
        // Passing the test above does not promise a control, so a null here moves on to the next
        // pair.
        if (const FXControl* control = getFeedbackImpl(*pair[0], action, *pair[1]))
            return control;
    }
    return nullptr;
}

bool FeedbackFXManager::hasFeedbackImpl(const StringID& actorTag, const StringID& action,
                                        const StringID& targetTag) const {
    // Unused tags may be passed as invalid ids; their pairs drop out here.
    if (!actorTag.isValid() || !action.isValid() || !targetTag.isValid())
        return false;
    // A quick filter that can say yes too often, because the two lists are independent. If actor A
    // has "hit" only on T1 and actor B has "hit" on T2, then A, "hit", T2 passes, though the table
    // holds no such control. A no is final.
    return listHas(m_actorActions, actorTag, action) && listHas(m_targetActions, targetTag, action);
}

const FXControl* FeedbackFXManager::getFeedbackImpl(const StringID& actorTag, const StringID& action,
                                                    const StringID& targetTag) const {
    // The control returned belongs to the template; do not keep it past clearTable or another
    // init.
    auto it = m_feedbackTable.find(actorTag);
    return it == m_feedbackTable.end() ? nullptr : it->second.find(targetTag, action);
}

void FeedbackFXManager::addOwner(const StringID& tag1, const StringID& tag2, ResourceGroup* group) {
    // tag2 takes precedence and tag1 is only a fallback: the two lists are not merged. With
    // neither known, nothing is added to the group.
    auto it = m_ownerTable.find(tag2);
    if (it == m_ownerTable.end())
        it = m_ownerTable.find(tag1);
    if (it == m_ownerTable.end())
        return;
    for (const FXControl* control : it->second) {
        for (const StringID& name : control->m_sounds) {
            // Names without a descriptor are skipped. A name that is found leads to a non-null
            // entry, because the index was built from those alone.
            auto found = m_soundTemplateIndex.find(name);
            if (found != m_soundTemplateIndex.end())
                m_soundTemplates[found->second]->addToResourceGroup(group);
        }
        for (const StringID& name : control->m_fxs) {
            auto found = m_fxTemplateIndex.find(name);
            if (found != m_fxTemplateIndex.end())
                m_fxTemplates[found->second]->addToResourceGroup(group);
        }
    }
}

// The reference points into the category map or to the shared empty id. Copy it if it is needed
// after the table is rebuilt.
const StringID& FeedbackFXManager::getCustomCategory(const StringID& actorTag) const {
    auto it = m_customCategories.find(actorTag);
    return it == m_customCategories.end() ? s_feedbackNoCategory : it->second;
}

const SoundDescriptor_Template* FeedbackFXManager::getSDTemplate(const StringID& name) const {
    // With repeated names this gives the last descriptor loaded. The pointer belongs to the
    // template.
    auto it = m_soundTemplateIndex.find(name);
    return it == m_soundTemplateIndex.end() ? nullptr : m_soundTemplates[it->second];
}

const FxDescriptor_Template* FeedbackFXManager::getFXTemplate(const StringID& name) const {
    auto it = m_fxTemplateIndex.find(name);
    return it == m_fxTemplateIndex.end() ? nullptr : m_fxTemplates[it->second];
}

// --- pools ---------------------------------------------------------------------------

SoundDescriptor* FeedbackFXManager::getNewSoundDescriptor(const Actor* user, const SoundDescriptor_Template* tpl,
                                                          SoundComponent* component) {
    if (!user || !tpl)
        return nullptr;
    // Takes the first free element. When all are lent out the result is null, so callers must be
    // ready to go without a sound.
    for (SoundDescriptorPoolElem& elem : m_soundDescriptorPool) {
        if (!elem.m_free)
            continue;
        // Marked as taken before init runs, so a request made during init could not be given the
        // same element.
        elem.m_free = 0;
        elem.m_user = user;
        elem.m_descriptor.init(tpl, component, 1);
        return &elem.m_descriptor;
    }
    return nullptr;
}

void FeedbackFXManager::releaseSoundDescriptors(const Actor* user, SoundDescriptor* only) {
    for (u32 i = 0; i < m_soundDescriptorPool.size(); ++i) {
        const SoundDescriptorPoolElem& elem = m_soundDescriptorPool[i];
        // The user has to match even when one descriptor is named, so an actor cannot return
        // another's. A null second argument returns all the user holds. Free elements are passed
        // over, so releasing twice does no harm.
        if (!elem.m_free && elem.m_user == user && (!only || &elem.m_descriptor == only))
            releaseSoundDescriptor(i);
    }
}

void FeedbackFXManager::releaseSoundDescriptor(u32 index) {
    if (index >= m_soundDescriptorPool.size())
        return;
    SoundDescriptorPoolElem& elem = m_soundDescriptorPool[index];
    elem.m_free = 1;
    // Dropping the user keeps a stale actor address from matching later.
    elem.m_user = nullptr;
    elem.m_descriptor.uninit();
}

FxDescriptor* FeedbackFXManager::getNewFxDescriptor(const Actor* user, const FxDescriptor_Template* tpl) {
    if (!user || !tpl)
        return nullptr;
    // Same scheme as the sound pool: first free element, or null when none is left. The descriptor
    // only receives its template here.
    for (FxDescriptorPoolElem& elem : m_fxDescriptorPool) {
        if (!elem.m_free)
            continue;
        elem.m_free = 0;
        elem.m_user = user;
        elem.m_descriptor.setTemplate(tpl);
        return &elem.m_descriptor;
    }
    return nullptr;
}

// Goes through the whole pool, since one user may hold several descriptors. The user pointer is
// only compared, not followed.
void FeedbackFXManager::releaseFxDescriptors(const Actor* user, FxDescriptor* only) {
    for (u32 i = 0; i < m_fxDescriptorPool.size(); ++i) {
        const FxDescriptorPoolElem& elem = m_fxDescriptorPool[i];
        if (!elem.m_free && elem.m_user == user && (!only || &elem.m_descriptor == only))
            releaseFxDescriptor(i);
    }
}

void FeedbackFXManager::releaseFxDescriptor(u32 index) {
    if (index >= m_fxDescriptorPool.size())
        return;
    FxDescriptorPoolElem& elem = m_fxDescriptorPool[index];
    elem.m_free = 1;
    elem.m_user = nullptr;
    // Clears the descriptor on return, so the next borrower does not inherit this one's state.
    elem.m_descriptor.clear();
}

} // namespace ZOK
