/*
 * Reads, writes and destroys game materials together with the optional effect kit each one owns.
 * One serializer path serves both directions, so the order of the calls is the record layout: the
 * plain fields go first, then serializeKit decides whether a kit exists and hands over to it. A
 * kit that was read successfully turns its list of pairs into the map that getFx searches.
 * onTemplateLoaded needs the owner ids from the record, so it belongs after the read; the resource
 * group it makes is released by the destructor.
 */
#include "engine/materials/GameMaterial_Template.h"

#include "core/object/ClassCRC.h"
#include "core/serialize/SerializerObject.h"
#include "engine/feedback/FeedbackFXManager.h"
#include "engine/resources/ResourceGroup.h"
#include "engine/resources/ResourceManager.h"
#include "engine/templates/DescriptorArrays.h"

namespace ZOK {

static_assert(GameMaterial_Template::GetClassCRCStatic() == 0xE2D3AA9Cu, "class CRC of the game material");

const Path GameMaterial_Template::nullMatName;
const StringID GameMaterial_Template::s_nullMatID;

// --- FxKit -------------------------------------------------------------------

void FxKit::Fx::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    // These two ids are the 8 bytes MinBytes<FxKit::Fx> gives as the least a pair can take; a
    // shorter pair would need that value lowered, or good lists could fail the count check.
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        serializer->Serialize(nullptr, m_action);
        serializer->Serialize(nullptr, m_fx);
        serializer->CloseObjectGroup();
    }
}

FxKit::~FxKit() { clear(); }

void FxKit::clear() {
    m_fxList.clear();
    m_defaultFx.invalidate();
    m_soundDescriptors.clear();
    m_fxDescriptors.clear();
    // The controls must go while the map still holds the targets: after the clear below, no entry
    // is left to call deleteControls on.
    for (auto& entry : m_targets)
        entry.second.deleteControls();
    m_targets.clear();
    m_fxMap.clear();
}

void FxKit::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        SerializeImpl(serializer, flags);
        serializer->CloseObjectGroup();
    }
}

void FxKit::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    // A read replaces the kit whole.
    if (serializer->isReading())
        clear();
    serializer->Serialize(nullptr, m_fxList, flags);
    serializer->Serialize(nullptr, m_defaultFx);
    serializeEmptyDescriptorArray(serializer, m_soundDescriptors, SoundDescriptorTemplateCRC);
    serializeEmptyDescriptorArray(serializer, m_fxDescriptors, FxDescriptorTemplateCRC);
    serializer->Serialize(nullptr, m_targets, flags);
    // Writing ends here, because m_fxMap is derived from the list and is not part of the record.
    if (!serializer->isReading())
        return;
    if (serializer->hasFailed()) {
        clear();
        return;
    }
    // After every read, not only the checkpoint one: a kit read from its
    // cooked file must rename actions too.
    if (!serializer->hasProperty(SerializerProperty_NoLoadFixups))
        fillMap();
}

// Assignment through the index overwrites: the pairs (A, X), (B, Y), (A, Z) leave A mapped to Z
// and B to Y. Code that edits m_fxList by hand has to call this again, since lookups never search
// the list.
void FxKit::fillMap() {
    for (const Fx& fx : m_fxList)
        m_fxMap[fx.m_action] = fx.m_fx;
}

// Until fillMap has run, as after a read with NoLoadFixups, even a listed action gets the default.
// The reference points into the kit, so it must not be kept across clear() or another read.
const StringID& FxKit::getFx(const StringID& action) const {
    auto it = m_fxMap.find(action);
    return it == m_fxMap.end() ? m_defaultFx : it->second;
}

// --- GameMaterial_Template -----------------------------------------------------

GameMaterial_Template::GameMaterial_Template() { initDefaults(); }

GameMaterial_Template::GameMaterial_Template(const Path& path) : TemplateObj(path) { initDefaults(); }

// For constructors only: m_fxKit is overwritten without a delete, so a call on a material that has
// a kit would leak it.
void GameMaterial_Template::initDefaults() {
    m_solid = 1;
    m_noStim = 0;
    m_noStick = 0;
    m_noWallRun = 0;
    m_noShadow = 0;
    m_conveyorSpeed = 0.f;
    m_conveyorForce = 0.f;
    m_friction = 1.f;
    m_userFloat1 = 1.f;
    m_userFloat2 = 0.f;
    m_userFloat3 = 0.f;
    m_swimResistance = 0.f;
    m_userWord = 0;
    m_fxKit = nullptr;
}

GameMaterial_Template::~GameMaterial_Template() {
    // Both user counts are dropped only while a resource manager exists; the kit is deleted either
    // way.
    if (m_resourceGroup.isValid() && ResourceManager::instance()) {
        ResourceManager::instance()->removeUserToResourcePhysicalData(m_resourceGroup);
        ResourceManager::instance()->removeUserToResourceLogicalData(m_resourceGroup);
    }
    delete m_fxKit;
    m_fxKit = nullptr;
}

void GameMaterial_Template::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        SerializeImpl(serializer, flags);
        serializer->CloseObjectGroup();
    }
}

void GameMaterial_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    serializer->Serialize(nullptr, m_fxOwner);
    serializer->Serialize(nullptr, m_fxOwnerFallback);
    serializer->Serialize(nullptr, m_solid);
    serializer->Serialize(nullptr, m_noStim);
    serializer->Serialize(nullptr, m_noStick);
    serializer->Serialize(nullptr, m_noWallRun);
    serializer->Serialize(nullptr, m_noShadow);
    serializer->Serialize(nullptr, m_conveyorSpeed);
    serializer->Serialize(nullptr, m_conveyorForce);
    serializer->Serialize(nullptr, m_friction);
    serializer->Serialize(nullptr, m_userFloat1);
    serializer->Serialize(nullptr, m_userFloat2);
    serializer->Serialize(nullptr, m_userFloat3);
    serializer->Serialize(nullptr, m_swimResistance);
    serializer->Serialize(nullptr, m_userWord);
    serializeKit(serializer, flags);
}

void GameMaterial_Template::serializeKit(CSerializerObject* serializer, ESerializeFlags flags) {
    const bool reading = serializer->isReading();
    if (serializer->hasProperty(SerializerProperty_Describe)) {
        // On a read this starts at 0, so a value the serializer leaves untouched counts as no kit.
        int present = (!reading && m_fxKit) ? 1 : 0;
        serializer->Serialize("read", present);
        if (reading && (!present || serializer->hasFailed())) {
            delete m_fxKit;
            m_fxKit = nullptr;
            return;
        }
        if (!reading && !present)
            return;
    }
    // A kit left from an earlier read is reused; its own read clears it first.
    if (reading && !m_fxKit) {
        m_fxKit = new (MemoryId::mId_Factory) FxKit();
        if (!m_fxKit) {
            serializer->failRead(ReadFailureCause::OutOfMemory, 0, 0);
            return;
        }
    }
    if (!serializer->OpenObjectGroup(nullptr, 0))
        return;
    if (m_fxKit)
        m_fxKit->Serialize(serializer, flags);
    else {
        // The binary form always holds the block: an empty kit stands in.
        FxKit empty;
        // Reached only when writing, since a read has made its kit by now or returned.
        empty.Serialize(serializer, flags);
    }
    serializer->CloseObjectGroup();
}

// The kit is emptied, not deleted, so getFxKit still answers it and its getFx gives an invalidated
// default.
void GameMaterial_Template::emptyKitAfterFailedRead(CSerializerObject* serializer) {
    if (serializer->isReading() && serializer->hasFailed() && m_fxKit)
        m_fxKit->clear();
}

bool GameMaterial_Template::onTemplateLoaded() {
    ResourceManager* resources = ResourceManager::instance();
    // A repeated call keeps the group it has, matching the single release in the destructor.
    if (resources && !m_resourceGroup.isValid())
        m_resourceGroup = resources->newResourceIDFromFile(Resource::ResourceType_ResourceGroup, Path::EmptyPath);
    // The manager looks its second tag up first: the material's own owner,
    // then the fallback. Tools and tests load materials without the feedback
    // manager: then no effect is preloaded.
    if (FeedbackFXManager* feedback = FeedbackFXManager::instance())
        feedback->addOwner(m_fxOwnerFallback, m_fxOwner, static_cast<ResourceGroup*>(m_resourceGroup.getResource()));
    return true;
}

} // namespace ZOK
