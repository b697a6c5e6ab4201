/*
 * Chooses which file of a sound description plays next, and keeps the parameters and resources
 * behind that choice. A template is read by Serialize, then onTemplateLoaded turns its files into
 * resource identifiers for the resource groups. A descriptor is bound to a template by init, which
 * resets its cursor; getSoundIndex then follows the play mode and moves that cursor. The
 * parameters own their modifiers through plain pointers, so they are copied by writing them to
 * memory and reading them back.
 */
#include "engine/sound/SoundDescriptor.h"

#include "core/archive/ArchiveMemory.h"
#include "core/math/PortableRand.h"
#include "core/serialize/SerializerObject.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "engine/display/SoundComponent.h"
#include "engine/resources/Resource.h"
#include "engine/resources/ResourceGroup.h"
#include "engine/resources/ResourceManager.h"
#include "engine/sound/MusicManager.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/SoundModifier.h"

namespace ZOK {

namespace {

// floor(r x n) with r a 15-bit draw over 32768: always below n.
u32 drawIndex(u32 n) { return u32(f64(PortableRand::next()) / 32768.0 * f64(n)); }

// After this many draws equal to the last one, mode 2 takes the next index.
constexpr u32 MaxRepeatDraws = 64;

} // namespace

// --- SoundParams ---------------------------------------------------------------

SoundParams::SoundParams(const SoundParams& other) { *this = other; }

// A deep copy: the modifiers are written out and made anew on reading, so the two objects never
// delete the same one. The cast is there because Serialize serves both directions; while writing,
// it leaves the modifiers of the source alone.
SoundParams& SoundParams::operator=(const SoundParams& other) {
    // Without this test, a self-assignment would delete the modifiers it is about to copy.
    if (this == &other)
        return *this;
    destroyModifiers();
    ArchiveMemory archive;
    CSerializerObjectBinary serializer(&archive, 0);
    const_cast<SoundParams&>(other).Serialize(&serializer, ESerializeFlag_DataWrite);
    serializer.rewindForReading();
    Serialize(&serializer, ESerializeFlag_DataRead);
    // The input name is not among the serialized fields, so it has to be copied by hand.
    m_inputName = other.m_inputName;
    return *this;
}

SoundParams::~SoundParams() { destroyModifiers(); }

void SoundParams::destroyModifiers() {
    for (SoundModifier* m : m_modifiers)
        delete m;
    // Emptied because this runs again, on the next read or in the destructor, and must not meet
    // deleted pointers.
    m_modifiers.clear();
}

void SoundParams::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        SerializeImpl(serializer, flags);
        serializer->CloseObjectGroup();
    }
}

void SoundParams::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    serializer->Serialize(nullptr, m_channels);
    serializer->Serialize(nullptr, m_loop);
    serializer->BeginEnumField(nullptr, m_playMode);
    serializer->EndEnumField();
    serializer->Serialize(nullptr, m_volumeMin);
    serializer->Serialize(nullptr, m_volumeMax);
    serializer->Serialize(nullptr, m_delay);
    serializer->Serialize(nullptr, m_delayRandom);
    serializer->Serialize(nullptr, m_pitchMin);
    serializer->Serialize(nullptr, m_pitchMax);
    serializer->Serialize(nullptr, m_fadeInTime);
    serializer->Serialize(nullptr, m_fadeOutTime);
    serializer->Serialize(nullptr, m_filterFrequency);
    serializer->Serialize(nullptr, m_filterQuality);
    serializer->BeginEnumField(nullptr, m_filterType);
    serializer->EndEnumField();
    serializer->Serialize(nullptr, m_syncMusic);
    serializer->Serialize(nullptr, m_syncDivision);
    // The list owns its objects, so the old ones are freed before a read fills it again.
    if (serializer->isReading())
        destroyModifiers();
    SoundManager* manager = SoundManager::instance();
    serializer->SerializeObjectList(nullptr, m_modifiers, manager ? &manager->getModifierFactory() : nullptr, flags);
    if (serializer->isReading() && serializer->hasFailed())
        destroyModifiers();
}

// Bounds of exactly 1 and 1 count as no pitch change, while 0.9 and 1 do not. A modifier can still
// ask for pitch when the bounds are both 1.
bool SoundParams::usePitch() const {
    if (m_pitchMin != 1.f || m_pitchMax != 1.f)
        return true;
    for (const SoundModifier* m : m_modifiers)
        if (m && m->modifiesPitch())
            return true;
    return false;
}

bool SoundParams::useFilter() const {
    if (m_filterType != FilterType_None)
        return true;
    for (const SoundModifier* m : m_modifiers)
        if (m && m->modifiesFilter())
            return true;
    return false;
}

// --- SoundDescriptor_Template --------------------------------------------------

SoundDescriptor_Template::~SoundDescriptor_Template() { releaseResources(); }

// Gives back the use held on each valid identifier. The list is emptied even without a resource
// manager, so a later call releases nothing twice.
void SoundDescriptor_Template::releaseResources() {
    ResourceManager* resources = ResourceManager::instance();
    if (resources)
        for (const ResourceID& id : m_resources)
            if (id.isValid())
                resources->queryRemoveUserToResourceLogicalData(id);
    m_resources.clear();
}

void SoundDescriptor_Template::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        SerializeImpl(serializer, flags);
        serializer->CloseObjectGroup();
    }
}

// The resource identifiers are not part of the format; onTemplateLoaded builds them from the
// files.
void SoundDescriptor_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    serializer->Serialize(nullptr, m_name);
    serializer->Serialize(nullptr, m_volume);
    serializer->Serialize(nullptr, m_category);
    serializer->Serialize(nullptr, m_limiterCategory);
    serializer->Serialize(nullptr, m_limiterMode);
    serializer->Serialize(nullptr, m_maxInstances);
    serializer->Serialize(nullptr, m_stream);
    serializer->Serialize(nullptr, m_files, flags);
    m_params.Serialize(serializer, flags);
}

void SoundDescriptor_Template::onTemplateLoaded() {
    releaseResources();
    ResourceManager* resources = ResourceManager::instance();
    if (!resources)
        return;
    // A streamed sound gets one music part, and only when it has exactly one file: with two files
    // the list stays empty.
    if (m_stream) {
        if (m_files.size() == 1)
            m_resources.push_back(resources->newResourceIDFromFile(Resource::ResourceType_MusicPart, m_files[0]));
        return;
    }
    // One identifier per file in file order, so an index into m_files is also an index into
    // m_resources.
    for (const Path& file : m_files)
        m_resources.push_back(resources->newResourceIDFromFile(Resource::ResourceType_Sound, file));
}

void SoundDescriptor_Template::addToResourceGroup(ResourceGroup* group) const {
    if (!group)
        return;
    for (const ResourceID& id : m_resources)
        if (Resource* r = id.getResource())
            group->addResource(r, 1, 0);
}

void SoundDescriptor_Template::removeFromResourceGroup(ResourceGroup* group) const {
    if (!group)
        return;
    // The music manager drops the music before its part leaves the group. Without a music manager,
    // the loop below removes the identifier instead.
    if (m_stream && m_files.size() == 1 && MusicManager::instance()) {
        MusicManager::instance()->removeMusic(m_name);
        if (!m_resources.empty())
            group->removeResource(m_resources[0], 0);
        return;
    }
    for (const ResourceID& id : m_resources)
        if (id.isValid())
            group->removeResource(id, 0);
}

void SoundDescriptor_Template::setFullParams(const SoundParams& params) {
    if (&params == &m_params)
        return;
    // The assignment copies the input name as well, so the template's own is set aside and put
    // back.
    const StringID inputName = m_params.m_inputName;
    m_params = params;
    m_params.m_inputName = inputName;
}

// --- SoundDescriptor -----------------------------------------------------------

SoundDescriptor::~SoundDescriptor() {
    if (m_ownsTemplate && m_template)
        delete m_template;
}

// A zero shared hands the template over to the descriptor, which then deletes it. A descriptor
// that owns one must pass through uninit before another init, because the pointer is overwritten
// here without a delete. A bus override set earlier is kept.
void SoundDescriptor::init(const SoundDescriptor_Template* tpl, SoundComponent* component, int shared) {
    m_template = tpl;
    m_component = component;
    m_ownsTemplate = shared == 0;
    m_cursor = NoCursor;
    m_inputIndex = -1;
    m_order.clear();
    if (!tpl)
        return;
    // The name is looked up once here; getSoundIndex then uses the index, where -1 means no input.
    if (component && tpl->getParams().m_inputName.isValid())
        m_inputIndex = component->findInputIndex(tpl->getParams().m_inputName);
    m_order.resize(tpl->getFileCount(), 0);
    // getSoundIndex reads the order in these two modes alone; for the others it stays at zeros.
    const int mode = tpl->getParams().m_playMode;
    if (mode == SoundParams::PlayMode_Shuffle || mode == SoundParams::PlayMode_Sequence)
        for (u32 i = 0; i < m_order.size(); ++i)
            m_order[i] = i;
}

void SoundDescriptor::uninit() {
    if (m_ownsTemplate && m_template)
        delete m_template;
    m_template = nullptr;
    m_component = nullptr;
    m_ownsTemplate = false;
    m_busOverride = StringID();
    m_order.clear();
}

StringID SoundDescriptor::getBus() const {
    if (m_busOverride.isValid())
        return m_busOverride;
    return m_template ? m_template->m_category : StringID();
}

// Without a template, valid stays as the caller set it.
void SoundDescriptor::validate(int& valid) {
    if (!m_template)
        return;
    for (SoundModifier* m : m_template->getParams().m_modifiers)
        if (m)
            m->validate(valid);
}

// Each draw is below i, never i itself, so every entry leaves its place. With 0, 1, 2 and draws of
// 0 and 0, the order becomes 2, 1, 0 and then 1, 2, 0. An array of none or one skips the loop.
void SoundDescriptor::shuffleArray(Vector<u32>& order) {
    for (u32 i = u32(order.size()); i-- > 1;) {
        const u32 j = drawIndex(i);
        const u32 t = order[i];
        order[i] = order[j];
        order[j] = t;
    }
}

u32 SoundDescriptor::getSoundIndex() {
    if (!m_template)
        return NoSound;
    const u32 n = m_template->getFileCount();
    if (n == 0)
        return NoSound;
    // Answered before the mode is looked at, so a lone file plays even in Input mode without an
    // input. It also spares RandomNoRepeat a draw that could only repeat.
    if (n == 1)
        return 0;
    switch (m_template->getParams().m_playMode) {
    case SoundParams::PlayMode_Random:
        return drawIndex(n);
    case SoundParams::PlayMode_RandomNoRepeat: {
        u32 index = drawIndex(n);
        for (u32 tries = 1; index == m_cursor; ++tries) {
            // Bounds the loop if the generator keeps giving the last index. With 4 files and a
            // cursor of 3, the fallback is (3 + 1) % 4 = 0.
            if (tries >= MaxRepeatDraws) {
                index = (m_cursor + 1) % n;
                break;
            }
            index = drawIndex(n);
        }
        m_cursor = index;
        return index;
    }
    case SoundParams::PlayMode_Shuffle: {
        // The file count may differ from the one init saw; the order is then rebuilt so that it
        // names existing files.
        if (m_order.size() != n) {
            m_order.resize(n);
            for (u32 i = 0; i < n; ++i)
                m_order[i] = i;
        }
        // A cursor at the end means that the pass is used up. With 3 files, the fourth call after
        // a shuffle finds 3, shuffles again and restarts at 0, so each file plays once per pass.
        if (m_cursor >= m_order.size()) {
            shuffleArray(m_order);
            m_cursor = 0;
        }
        return m_order[m_cursor++];
    }
    case SoundParams::PlayMode_Sequence: {
        if (m_order.size() != n) {
            m_order.resize(n);
            for (u32 i = 0; i < n; ++i)
                m_order[i] = i;
        }
        // Here the cursor names the last entry given, so it moves before the read, unlike in
        // Shuffle. With 3 files, 2 is followed by 0.
        m_cursor = (m_cursor + 1) % u32(m_order.size());
        return m_order[m_cursor];
    }
    case SoundParams::PlayMode_Input: {
        if (!m_template->getParams().m_inputName.isValid() || m_inputIndex < 0 || !m_component)
            return NoSound;
        const SafeArray<Input>& inputs = m_component->getInputs();
        // The index was found at init, so it is checked against the inputs the component has now.
        if (u32(m_inputIndex) >= inputs.size())
            return NoSound;
        const Input& input = inputs[u32(m_inputIndex)];
        // An input of another type counts as 0 and picks the first file. The remainder keeps large
        // values in range: 5 with 3 files gives 2.
        const u32 v = input.getType() == InputType_U32 ? input.getU32() : 0;
        return v % n;
    }
    default:
        return 0;
    }
}

// --- prefetch ------------------------------------------------------------------

bool PrefetchSound(const Path& path, PrefetchFactory::Params& params) {
    ResourceManager* resources = ResourceManager::instance();
    if (!resources)
        return false;
    ResourceID id;
    const StringID pathId(path.getStringID());
    // The music part is tried first, so it wins when a path has both kinds. The parameters are
    // written only when one of them is found.
    if (resources->getResourceIdFromFile(id, pathId, Resource::ResourceType_MusicPart) ||
        resources->getResourceIdFromFile(id, pathId, Resource::ResourceType_Sound)) {
        params.m_resourceID = id;
        return true;
    }
    return false;
}

} // namespace ZOK
