#pragma once
// The context hints: up to four small button hints at fixed places of the
// screen (left, right, top-left, top-right), each a glyph that matches the
// main player's controller and a localised text. The hints live on one menu
// page of the UI menu manager, shown at the game's maximum player count as
// its level; the manager only chooses which hint goes where and fills the
// page's components, again every frame while the page is shown, so a
// controller change shows the matching glyph on the next frame. The
// system messages also embed the glyph texts (getIconStr).
//
// Its template is the one the path alias "contexticons" names. Main thread
// only.
#include "core/TemplateSingleton.h"
#include "core/container/Vector.h"
#include "core/file/Path.h"
#include "core/id/LocalisationId.h"
#include "core/id/StringID.h"
#include "core/memory/Memory.h"
#include "core/serialize/SerializerObject.h"
#include "core/string/String8.h"
#include "core/types.h"
#include "engine/templates/TemplateObj.h"

namespace ZOK {

class UIComponent;

typedef i32 EContextIcon;     // 0 to 7; -1 no hint
typedef i32 EContextIconType; // 0 to 3; -1 none

// The hints' page, the text of each hint and the glyph text of each
// controller type and icon type. Positional: the field order is the file
// format.
class ContextIconsManager_Template : public TemplateObj {
    ZOK_DECLARE_CLASS_CRC(ContextIconsManager_Template, TemplateObj)
    ZOK_DECLARE_CREATE_NEW(ContextIconsManager_Template, MemoryId::mId_ConfigTemplate)

public:
    ContextIconsManager_Template() {}
    explicit ContextIconsManager_Template(const Path& path) : TemplateObj(path) {}

    void Serialize(CSerializerObject* serializer, ESerializeFlags flags) override;
    // The three fields; every count is checked against the bytes left, and
    // a failed read keeps nothing.
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    // The fields are public for the writers of tools and tests.
    StringID m_menuId;
    Vector<LocalisationId> m_texts;  // by hint
    Vector<Vector<String8>> m_icons; // by controller type, then icon type
};

class ContextIconsManager : public TemplateSingleton<ContextIconsManager> {
public:
    static constexpr const char* TemplateAlias = "contexticons";
    static constexpr u32 HintCount = 8;
    static constexpr u32 PadTypeCount = 8;
    static constexpr u32 IconTypeCount = 4;
    static constexpr EContextIcon NoHint = -1;
    // The icon type of each hint.
    static constexpr EContextIconType s_iconsTypes[HintCount] = {0, 0, 0, 1, 1, 1, 2, 3};
    // The page's components, by friendly name: icon and text of each place.
    static constexpr const char* FriendlyNames[4][2] = {{"icon_left", "text_left"},
                                                        {"icon_right", "text_right"},
                                                        {"icon_top_left", "text_top_left"},
                                                        {"icon_top_right", "text_top_right"}};

    // No template, no hint; publishes the instance.
    ContextIconsManager();
    // Leaves the template's clients.
    ~ContextIconsManager();
    ContextIconsManager(const ContextIconsManager&) = delete;
    ContextIconsManager& operator=(const ContextIconsManager&) = delete;

    // Resolves "contexticons", registers as a client of that template and
    // loads it (no template when the alias, the database or the file is
    // missing).
    void init();
    // Refills the page while it is shown.
    void update();
    // The game's menus are ready and the UI menu manager shows a page at the
    // hints' level.
    bool isVisible() const;
    // Only once the game's menus are ready: keeps the four hints and, when
    // the page is not shown yet, shows it and fills it.
    void show(EContextIcon left, EContextIcon right, EContextIcon topLeft, EContextIcon topRight);
    // Only once the game's menus are ready: no hint anywhere, and the page
    // hidden when it is shown.
    void hide();
    // The icon type of a hint; -1 outside 0..7.
    EContextIconType getType(EContextIcon hint) const;
    // The glyph text of a controller type and an icon type: a pad type above
    // 7 counts as 0, an icon type outside 0..3 as 0; the empty text without
    // a template or for an entry the template lacks.
    const String8& getIconStr(u32 padType, EContextIconType type) const;
    // Fills one glyph entry of a table of the manager's own, used when no
    // template was loaded (the system messages' tests and tools).
    void setIconStr(u32 padType, u32 type, const String8& text);

    const ContextIconsManager_Template* getTemplate() const { return m_template; }
    // A template given directly (tests and tools); null clears it.
    void setTemplate(const ContextIconsManager_Template* tpl) { m_template = tpl; }
    const Path& getTemplatePath() const { return m_templatePath; }
    EContextIcon getIconLeft() const { return m_iconLeft; }
    EContextIcon getIconRight() const { return m_iconRight; }
    EContextIcon getIconTopLeft() const { return m_iconTopLeft; }
    EContextIcon getIconTopRight() const { return m_iconTopRight; }
    // The level of the hints' page.
    static u32 getPageLevel();

    ZOK_ENGINE_ALLOCATION()

private:
    // Finds the eight components of the page and fills the four pairs;
    // nothing when the page or any component is missing.
    void setupMenu();
    void setupIcon(EContextIcon hint, UIComponent* icon, UIComponent* text);
    static bool menusReady();

    const ContextIconsManager_Template* m_template = nullptr;
    Path m_templatePath;
    EContextIcon m_iconLeft = NoHint;
    EContextIcon m_iconRight = NoHint;
    EContextIcon m_iconTopLeft = NoHint;
    EContextIcon m_iconTopRight = NoHint;
    i32 m_useDepthRank = 0;
    i32 m_depthRank = 0;
    // The table setIconStr fills (owned).
    ContextIconsManager_Template* m_ownTemplate = nullptr;
};

} // namespace ZOK
