#pragma once
// The feedback effects: one table, named by the alias "archetypes", maps
// (actor tag, target tag, action) to an effect description (FXControl). The
// manager answers which control belongs to an actor, an action and a target,
// with fixed fallbacks to the default actor and default material tags;
// preloads the sounds and effects that an actor or material template owns
// (addOwner, called by the templates when they load); and
// lends sound and effect descriptors from two fixed pools of 128 (the
// components reach the pools as their DescriptorLender).
//
// Made by the application framework at start-up, filled once by init,
// read-only afterwards except for the pools. Without a table every lookup
// answers null.
//
// Main thread only.
#include "core/TemplateSingleton.h"
#include "core/container/Map.h"
#include "core/container/Vector.h"
#include "core/file/Path.h"
#include "core/id/StringID.h"
#include "core/memory/Memory.h"
#include "core/serialize/SerializerObject.h"
#include "engine/display/DescriptorLender.h"
#include "engine/display/FxDescriptor.h"
#include "engine/feedback/FXControl.h"
#include "engine/sound/SoundDescriptor.h"
#include "engine/templates/TemplateObj.h"

namespace ZOK {

class Actor;
class ResourceGroup;
class SoundComponent;

// The table file. Positional: the field order is the file format. The sound
// descriptor array is written empty and a table whose data hold any sound
// descriptor fails its read (UnknownClass, with the descriptor's class CRC);
// the effect descriptors read (a count, then each record). A failed read leaves the
// template empty. The template owns the controls it read and the
// descriptors; the manager's copy of the table shares the controls.
class FeedbackFXManager_Template : public TemplateObj {
    ZOK_DECLARE_CLASS_CRC(FeedbackFXManager_Template, TemplateObj)
    ZOK_DECLARE_CREATE_NEW(FeedbackFXManager_Template, MemoryId::mId_Factory)

public:
    // A custom sound category of an actor tag.
    struct Bus {
        void Serialize(CSerializerObject* serializer, ESerializeFlags flags);

        StringID m_tag;
        StringID m_bus;
    };

    FeedbackFXManager_Template() {}
    explicit FeedbackFXManager_Template(const Path& path) : TemplateObj(path) {}
    // Deletes the descriptors and the controls of the table.
    ~FeedbackFXManager_Template() override;

    void Serialize(CSerializerObject* serializer, ESerializeFlags flags) override;
    // Sound descriptors, effect descriptors, the table by actor tag, the
    // buses.
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    // Every sound descriptor's, then every effect descriptor's.
    bool onTemplateLoaded() override;

    // Back to an empty template.
    void clear();

    // The fields are public for the writers of tools and tests; the
    // template owns every pointer they hold.
    Vector<SoundDescriptor_Template*> m_soundDescriptors;
    Vector<FxDescriptor_Template*> m_fxDescriptors;
    Map<StringID, Target> m_feedbackTable;
    Vector<Bus> m_buses;
};

// One bus record takes two ids in the stream: a count read from the data is
// checked against the bytes left before anything is allocated.
namespace SerializerDetail {
template <>
struct MinBytes<FeedbackFXManager_Template::Bus> {
    static constexpr u32 value = 8;
};
} // namespace SerializerDetail

class FeedbackFXManager : public TemplateSingleton<FeedbackFXManager>, public DescriptorLender {
public:
    static constexpr u32 PoolSize = 128;

    struct SoundDescriptorPoolElem {
        u32 m_free = 1;
        const Actor* m_user = nullptr;
        SoundDescriptor m_descriptor;
    };
    struct FxDescriptorPoolElem {
        u32 m_free = 1;
        const Actor* m_user = nullptr;
        FxDescriptor m_descriptor;
    };

    // Empty, both pools free, the default tags hashed; publishes the
    // instance, which the templates reach when they load.
    FeedbackFXManager();
    // Leaves the table's template (which then goes with its controls when
    // this was its last client) and clears the instance.
    ~FeedbackFXManager();

    FeedbackFXManager(const FeedbackFXManager&) = delete;
    FeedbackFXManager& operator=(const FeedbackFXManager&) = delete;

    // Resolves "archetypes", registers as a client of that path and reads
    // the table; without one the manager stays empty.
    void init();
    // Fills the manager from a template (init's second half; tests).
    // Anything held before is dropped first.
    void initFromTemplate(const FeedbackFXManager_Template* tpl);

    // The first control of the nine pairs, in order: (a1,t1), (a2,t1),
    // (a1,t2), (a2,t2), (a1,t3), (a2,t3), (a3,t1), (a3,t2), (a3,t3); null
    // when none gives one.
    const FXControl* getFeedback(const StringID& a1, const StringID& a2, const StringID& a3, const StringID& action,
                                 const StringID& t1, const StringID& t2, const StringID& t3) const;
    // Whether both tags list the action (none of the three invalid).
    bool hasFeedbackImpl(const StringID& actorTag, const StringID& action, const StringID& targetTag) const;
    // The control of the combination, or null.
    const FXControl* getFeedbackImpl(const StringID& actorTag, const StringID& action, const StringID& targetTag) const;

    // Adds to the group the listed sounds and effects of the controls owned
    // by tag2, or by tag1 when tag2 owns none.
    void addOwner(const StringID& tag1, const StringID& tag2, ResourceGroup* group);

    // The sound category of an actor tag, or the invalid id.
    const StringID& getCustomCategory(const StringID& actorTag) const;
    const SoundDescriptor_Template* getSDTemplate(const StringID& name) const;
    const FxDescriptor_Template* getFXTemplate(const StringID& name) const;

    // --- pools ---
    // The first free descriptor, set up for the user; null when the user or
    // the template is null, or all 128 are lent.
    SoundDescriptor* getNewSoundDescriptor(const Actor* user, const SoundDescriptor_Template* tpl,
                                           SoundComponent* component) override;
    // Every descriptor of the user (only that one when `only` is set).
    void releaseSoundDescriptors(const Actor* user, SoundDescriptor* only) override;
    void releaseSoundDescriptor(u32 index);
    FxDescriptor* getNewFxDescriptor(const Actor* user, const FxDescriptor_Template* tpl) override;
    void releaseFxDescriptors(const Actor* user, FxDescriptor* only) override;
    void releaseFxDescriptor(u32 index);

    // --- inspection ---
    const Path& getTablePath() const { return m_tablePath; }
    const Map<StringID, Vector<FXControl*>>& getOwnerTable() const { return m_ownerTable; }
    const Vector<SoundDescriptorPoolElem>& getSoundPool() const { return m_soundDescriptorPool; }
    const Vector<FxDescriptorPoolElem>& getFxPool() const { return m_fxDescriptorPool; }
    const StringID& getDefaultMaterial() const { return m_defaultMaterial; }
    const StringID& getDefaultActor() const { return m_defaultActor; }
    bool isEmpty() const { return m_feedbackTable.empty(); }

    ZOK_ENGINE_ALLOCATION()

private:
    // Forgets the table, the indexes and the template.
    void clearTable();
    // Forgets the copies and indexes only.
    void clearCopies();
    void leaveTemplate();

    Vector<const SoundDescriptor_Template*> m_soundTemplates;
    Vector<const FxDescriptor_Template*> m_fxTemplates;
    Map<StringID, u32> m_soundTemplateIndex;
    Map<StringID, u32> m_fxTemplateIndex;
    Map<StringID, Target> m_feedbackTable;
    Map<StringID, Vector<FXControl*>> m_ownerTable;
    Map<StringID, Vector<StringID>> m_actorActions;
    Map<StringID, Vector<StringID>> m_targetActions;
    Vector<SoundDescriptorPoolElem> m_soundDescriptorPool;
    Vector<FxDescriptorPoolElem> m_fxDescriptorPool;
    StringID m_defaultMaterial;
    StringID m_defaultActor;
    Map<StringID, StringID> m_customCategories;
    Path m_tablePath; // the template this manager is a client of
};

} // namespace ZOK
