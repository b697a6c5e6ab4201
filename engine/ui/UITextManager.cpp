/*
 * Keeps the shared data of text drawing: variables, glyph names with their indices, glyph textures
 * and a text table. init joins the event manager, resolves the template's path through an alias,
 * builds the two name-to-index maps, then loads the textures and raises the ready word. The
 * lookups afterwards read those maps and tables without changing them. The destructor undoes the
 * registrations while the managers concerned still exist.
 */
#include "engine/ui/UITextManager.h"

#include "core/Assert.h"
#include "core/string/String.h"
#include "engine/events/EventManager.h"
#include "engine/resources/AliasManager.h"
#include "engine/resources/Resource.h"
#include "engine/resources/ResourceGroup.h"
#include "engine/resources/ResourceManager.h"
#include "engine/templates/TemplateDatabase.h"
#include "engine/ui/UIGameServices.h"

namespace ZOK {

// Pins the class identifier at compile time: a change that alters the CRC stops the build here.
static_assert(UITextManager_Template::GetClassCRCStatic() == 0xAA368C44u, "class CRC of the UI text template");

void UITextManager_Template::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        SerializeImpl(serializer, flags);
        serializer->CloseObjectGroup();
    }
}

void UITextManager_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    serializer->Serialize(nullptr, m_iconSize);
    serializer->Serialize(nullptr, m_iconYOffset);
    serializer->Serialize(nullptr, m_iconXOffset);
    serializer->Serialize(nullptr, m_iconTexturePath1);
    serializer->Serialize(nullptr, m_iconNames1, flags);
    serializer->Serialize(nullptr, m_iconTexturePath2);
    serializer->Serialize(nullptr, m_iconNames2, flags);
    // A template that failed keeps nothing of what it read.
    if (serializer->isReading() && serializer->hasFailed()) {
        m_iconSize = 32.f;
        m_iconYOffset = 0.f;
        m_iconXOffset = 0.f;
        m_iconTexturePath1 = Path();
        m_iconNames1.clear();
        m_iconTexturePath2 = Path();
        m_iconNames2.clear();
    }
}

UITextManager::UITextManager() { setInstance(this); }

UITextManager::~UITextManager() {
    unloadIcons();
    // m_listening is set only when init found an event manager, so an instance that was never
    // initialised has nothing to unregister.
    if (m_listening) {
        ZOK_ASSERT_MSG(EventManager::instance(), "the event manager outlives the UI texts");
        if (EventManager* events = EventManager::instance())
            events->unregisterEvent(ListenedEventClass, this);
    }
    if (!m_templatePath.isEmpty()) {
        ZOK_ASSERT_MSG(TemplateDatabase::instance(), "the template database outlives the UI texts");
        if (TemplateDatabase* db = TemplateDatabase::instance())
            db->removeTemplateClient(m_templatePath.getStringID(), this);
    }
    clearInstance(this);
}

void UITextManager::init() {
    ZOK_ASSERT_MSG(EventManager::instance(), "the record makes the event manager");
    if (EventManager* events = EventManager::instance()) {
        events->registerEvent(ListenedEventClass, this);
        m_listening = true;
    }
    ZOK_ASSERT_MSG(AliasManager::instance(), "the record makes the alias manager");
    if (AliasManager* aliases = AliasManager::instance())
        m_templatePath = Path(aliases->getPath(String(TemplateAlias)));
    TemplateDatabase* db = TemplateDatabase::instance();
    if (db && !m_templatePath.isEmpty()) {
        db->addTemplateClient(m_templatePath.getStringID(), this);
        m_template = db->getTemplate<UITextManager_Template>(this, m_templatePath);
    }
    // Without a template there are no glyph names.
    if (m_template) {
        // These paths stand only until loadIcons, which replaces them with the game
        // configuration's when there is one. The template must therefore be read before loadIcons
        // runs.
        m_iconTextureLoadedPath1 = m_template->m_iconTexturePath1;
        // The index is the name's place in the list: for the names a, b, a the map ends with a at
        // 2 and b at 1.
        for (u32 i = 0; i < m_template->m_iconNames1.size(); ++i)
            m_iconIndex1[m_template->m_iconNames1[i]] = i;
        m_iconTextureLoadedPath2 = m_template->m_iconTexturePath2;
        for (u32 i = 0; i < m_template->m_iconNames2.size(); ++i)
            m_iconIndex2[m_template->m_iconNames2[i]] = i;
    }
    loadIcons();
    m_textsReady = 1;
}

void UITextManager::addVariable(const StringID& name, const String8& value) {
    auto found = m_variables.find(name);
    // Setting an equal value leaves the version alone, so text boxes don't rebuild for nothing. A
    // new variable counts as a change even when its value is empty.
    if (found != m_variables.end() && found->second == value)
        return;
    m_variables[name] = value;
    ++m_variablesVersion;
}

String8 UITextManager::getVariableValue(const StringID& name) const {
    const String8* value = findVariable(name);
    return value ? *value : String8();
}

const String8* UITextManager::findVariable(const StringID& name) const {
    auto found = m_variables.find(name);
    return found != m_variables.end() ? &found->second : nullptr;
}

// Calling again with the same `position` walks through the duplicates. With friendlies A, B, A and
// a start at 0, the calls for A set `position` to 1, then 3, then return false. A start past the
// end also returns false.
bool UITextManager::getTextByFriendly(StringID friendly, TextInfo& out, u32& position) const {
    for (u32 i = position; i < m_texts.size(); ++i)
        if (m_texts[i].m_friendly == friendly) {
            out = m_texts[i];
            position = i + 1;
            return true;
        }
    return false;
}

f32 UITextManager::getHighestSize(const Vector<TextInfo>& texts) {
    f32 highest = 0.f;
    for (const TextInfo& text : texts)
        if (text.m_size > highest)
            highest = text.m_size;
    return highest;
}

f32 UITextManager::getIconSize() const { return m_template ? m_template->m_iconSize : 32.f; }
f32 UITextManager::getIconYOffset() const { return m_template ? m_template->m_iconYOffset : 0.f; }
f32 UITextManager::getIconXOffset() const { return m_template ? m_template->m_iconXOffset : 0.f; }

// A name present in both lists resolves to the first one.
bool UITextManager::getIconInfo(const String8& name, int& inFirstTexture, int& index) const {
    auto first = m_iconIndex1.find(name);
    if (first != m_iconIndex1.end()) {
        inFirstTexture = 1;
        index = int(first->second);
        return true;
    }
    auto second = m_iconIndex2.find(name);
    if (second != m_iconIndex2.end()) {
        inFirstTexture = 0;
        index = int(second->second);
        return true;
    }
    // Index 0 in the second texture is also a valid answer, so callers must test the return value
    // and not the outputs.
    inFirstTexture = 0;
    index = 0;
    return false;
}

void UITextManager::loadIcons() {
    // A valid group id is the mark that loading has been done. The early returns below leave it
    // invalid, so a later call can try again.
    if (m_iconsGroup.isValid())
        return;
    ResourceManager* resources = ResourceManager::instance();
    const UIGameServices& game = UIGameServices::get();
    // The textures are the game configuration's: without one, nothing.
    if (!resources || !game.hasGameConfig())
        return;
    m_iconsGroup = resources->newResourceIDFromFile(Resource::ResourceType_ResourceGroup, Path::EmptyPath);
    Resource* resource = m_iconsGroup.getResource();
    if (!resource || resource->getType() != Resource::ResourceType_ResourceGroup) {
        // Forgetting the id keeps the guard above open and makes unloadIcons skip a group that was
        // never filled.
        m_iconsGroup = ResourceID();
        return;
    }
    ResourceGroup* group = static_cast<ResourceGroup*>(resource);
    // A configuration without a glyph texture names none: an empty path
    // would make a texture that no file ever fills, pending for ever.
    m_iconTextureLoadedPath1 = game.getIconTexturePath1();
    if (!m_iconTextureLoadedPath1.isEmpty())
        m_iconTexture1 = group->addResource(Resource::ResourceType_Texture, m_iconTextureLoadedPath1);
    m_iconTextureLoadedPath2 = game.getIconTexturePath2();
    if (!m_iconTextureLoadedPath2.isEmpty())
        m_iconTexture2 = group->addResource(Resource::ResourceType_Texture, m_iconTextureLoadedPath2);
    // The physical data is requested once, on the group, after its textures have been added.
    resources->addUserToResourcePhysicalData(m_iconsGroup);
}

void UITextManager::unloadIcons() {
    if (!m_iconsGroup.isValid())
        return;
    ZOK_ASSERT_MSG(ResourceManager::instance(), "the icons came from the resource manager, which outlives them");
    if (ResourceManager* resources = ResourceManager::instance()) {
        resources->removeUserToResourcePhysicalData(m_iconsGroup);
        resources->removeUserToResourceLogicalData(m_iconsGroup);
    }
    // Clearing the group id lets loadIcons run again, and the texture ids go with it since they
    // were obtained through that group. The loaded paths are kept.
    m_iconsGroup = ResourceID();
    m_iconTexture1 = ResourceID();
    m_iconTexture2 = ResourceID();
}

} // namespace ZOK
