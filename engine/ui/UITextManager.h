#pragma once
// What the text drawing of menus and text boxes shares: named text
// variables that text boxes substitute into their texts, the button glyphs
// that texts embed (two glyph textures, each with its list of glyph names),
// the size and offsets at which glyphs are drawn, and a table of texts
// looked up by friendly identifier.
//
// Its template is the one the path alias "uitextconfig" names; the glyph
// textures drawn are those of the game configuration, the template gives
// the glyph names and their indices. Main thread only.
#include "core/TemplateSingleton.h"
#include "core/container/Map.h"
#include "core/container/Vector.h"
#include "core/file/Path.h"
#include "core/id/StringID.h"
#include "core/memory/Memory.h"
#include "core/serialize/SerializerObject.h"
#include "core/string/String8.h"
#include "core/types.h"
#include "engine/events/IEventListener.h"
#include "engine/resources/ResourceID.h"
#include "engine/templates/TemplateObj.h"
#include "engine/ui/TextInfo.h"

namespace ZOK {

// Glyph size and offsets and the two glyph name lists. Positional: the
// field order is the file format.
class UITextManager_Template : public TemplateObj {
    ZOK_DECLARE_CLASS_CRC(UITextManager_Template, TemplateObj)
    ZOK_DECLARE_CREATE_NEW(UITextManager_Template, MemoryId::mId_ConfigTemplate)

public:
    UITextManager_Template() {}
    explicit UITextManager_Template(const Path& path) : TemplateObj(path) {}

    void Serialize(CSerializerObject* serializer, ESerializeFlags flags) override;
    // The seven fields; every count and text length is checked against the
    // bytes left, and a failed read keeps the defaults.
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    // The fields are public for the writers of tools and tests.
    f32 m_iconSize = 32.f;
    f32 m_iconYOffset = 0.f;
    f32 m_iconXOffset = 0.f;
    Path m_iconTexturePath1;
    Vector<String8> m_iconNames1;
    Path m_iconTexturePath2;
    Vector<String8> m_iconNames2;
};

class UITextManager final : public TemplateSingleton<UITextManager>, public IEventListener {
public:
    static constexpr const char* TemplateAlias = "uitextconfig";
    // The event class the manager listens to (its handler does nothing).
    static constexpr u32 ListenedEventClass = 0x01F5608Cu;

    // The default text style that UI components and text boxes read.
    struct DefaultStyle {
        u32 m_color = 0x000000FFu; // opaque black, packed
        f32 m_size1 = 17.f;
        f32 m_size2 = 17.f;
        u32 m_word1 = 0;
        u32 m_word2 = 0;
        f32 m_scale = 1.f;
        u32 m_word3 = 0;
        f32 m_iconSize = 32.f;
        f32 m_iconXOffset = 0.f;
        f32 m_iconYOffset = 0.f;
    };

    // Empty; publishes the instance.
    UITextManager();
    // unloadIcons, then leaves the event manager and the template's clients
    // (those that still exist).
    ~UITextManager();
    UITextManager(const UITextManager&) = delete;
    UITextManager& operator=(const UITextManager&) = delete;

    void onEvent(Event* event) override {}

    // Listens to its event class, loads the template of "uitextconfig",
    // indexes the glyph names of both lists (a repeated name keeps its last
    // index) and loads the glyph textures. Without a template there are no
    // glyph names and the sizes stay 32, 0 and 0. Raises the texts-ready
    // word: the friendly texts can be fetched from then on.
    void init();

    // --- readiness and scale ---
    // Non-zero once the friendly texts can be fetched (0 until init).
    u32 areTextsReady() const { return m_textsReady; }
    void setTextsReady(u32 ready) { m_textsReady = ready; }
    // The scale text boxes apply to their offsets (1.0 throughout).
    f32 getTextScale() const { return m_textScale; }
    void setTextScale(f32 scale) { m_textScale = scale; }
    // Set while the texts or the scale changed this frame (never raised
    // here; text boxes read it).
    u32 needsRefresh() const { return m_refresh; }
    void setNeedsRefresh(u32 refresh) { m_refresh = refresh; }

    // --- variables ---
    // Creates or replaces a variable.
    void addVariable(const StringID& name, const String8& value);
    // The value, or the empty text for a variable never added.
    String8 getVariableValue(const StringID& name) const;
    // The value in place, or null for a variable never added.
    const String8* findVariable(const StringID& name) const;
    // Moves on each time a variable is added or takes another value: text
    // boxes compare it to rebuild only when a value they show may differ.
    u32 getVariablesVersion() const { return m_variablesVersion; }

    // --- texts ---
    // From index `position`, the first text of that friendly identifier:
    // copied into `out`, `position` set past it, true. False with
    // `position` unchanged when there is none.
    bool getTextByFriendly(StringID friendly, TextInfo& out, u32& position) const;
    // Appends a text to the table.
    void addText(const TextInfo& text) { m_texts.push_back(text); }
    const Vector<TextInfo>& getTexts() const { return m_texts; }
    // The largest size of the list (0 for an empty one).
    static f32 getHighestSize(const Vector<TextInfo>& texts);

    // --- glyphs ---
    // The template's values; 32, 0 and 0 without a template.
    f32 getIconSize() const;
    f32 getIconYOffset() const;
    f32 getIconXOffset() const;
    // The glyph of that exact name: in the first list (inFirstTexture 1),
    // else in the second (0), with its index; false with both outputs 0
    // when neither list has it.
    bool getIconInfo(const String8& name, int& inFirstTexture, int& index) const;
    // Once until unloadIcons: a resource group holding the configuration's
    // two glyph textures, queued for loading. Nothing without a resource
    // manager or a game configuration.
    void loadIcons();
    // Releases the group (physical, then logical user) when it is loaded.
    void unloadIcons();

    const UITextManager_Template* getTemplate() const { return m_template; }
    const Path& getTemplatePath() const { return m_templatePath; }
    const ResourceID& getIconsGroup() const { return m_iconsGroup; }
    const ResourceID& getIconTexture1() const { return m_iconTexture1; }
    const ResourceID& getIconTexture2() const { return m_iconTexture2; }
    const Path& getIconTextureLoadedPath1() const { return m_iconTextureLoadedPath1; }
    const Path& getIconTextureLoadedPath2() const { return m_iconTextureLoadedPath2; }
    const DefaultStyle& getDefaultStyle() const { return m_defaultStyle; }

    ZOK_ENGINE_ALLOCATION()

private:
    const UITextManager_Template* m_template = nullptr;
    Path m_templatePath;
    ResourceID m_iconsGroup;
    ResourceID m_iconTexture1;
    ResourceID m_iconTexture2;
    Map<StringID, String8> m_variables;
    u32 m_variablesVersion = 0;
    Vector<TextInfo> m_texts;
    DefaultStyle m_defaultStyle;
    Path m_iconTextureLoadedPath1;
    Map<String8, u32> m_iconIndex1;
    Path m_iconTextureLoadedPath2;
    Map<String8, u32> m_iconIndex2;
    bool m_listening = false;
    u32 m_textsReady = 0;
    f32 m_textScale = 1.f;
    u32 m_refresh = 0;
};

} // namespace ZOK
