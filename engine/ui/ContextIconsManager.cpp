/*
 * Turns four stored hint numbers into glyphs, texts and visibility on the components of one menu
 * page. init fetches the template that supplies the page id and both tables; show and hide store
 * the numbers and open or close the page, and update pushes them out through setupMenu and
 * setupIcon while a page is up. Table lookups go through two helpers that answer null for whatever
 * the template lacks. A glyph table can also be built by hand with setIconStr, and that one alone
 * is owned here.
 */
#include "engine/ui/ContextIconsManager.h"

#include "core/Assert.h"
#include "core/string/String.h"
#include "engine/actors/Actor.h"
#include "engine/adapters/InputAdapter.h"
#include "engine/resources/AliasManager.h"
#include "engine/templates/TemplateDatabase.h"
#include "engine/ui/UIComponent.h"
#include "engine/ui/UIGameServices.h"
#include "engine/ui/UIMenuManager.h"

namespace ZOK {

static_assert(ContextIconsManager_Template::GetClassCRCStatic() == 0x206358DAu, "class CRC of the hints template");

void ContextIconsManager_Template::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        SerializeImpl(serializer, flags);
        serializer->CloseObjectGroup();
    }
}

void ContextIconsManager_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    serializer->Serialize(nullptr, m_menuId);
    serializer->Serialize(nullptr, m_texts, flags);
    serializer->Serialize(nullptr, m_icons, flags);
    // A template that failed keeps nothing of what it read.
    if (serializer->isReading() && serializer->hasFailed()) {
        m_menuId = StringID::Invalid;
        m_texts.clear();
        m_icons.clear();
    }
}

namespace {

// The hint's text or glyph entry of the template, or null when the data do
// not cover it.
const LocalisationId* contextHintText(const ContextIconsManager_Template* tpl, EContextIcon hint) {
    if (!tpl || hint < 0 || u32(hint) >= tpl->m_texts.size())
        return nullptr;
    return &tpl->m_texts[u32(hint)];
}

const String8* contextHintGlyph(const ContextIconsManager_Template* tpl, u32 padType, u32 iconType) {
    // The tests run left to right, so m_icons[padType] is touched only once padType is known to
    // fit. Rows may differ in length, hence the last test on the row itself.
    if (!tpl || padType >= tpl->m_icons.size() || iconType >= tpl->m_icons[padType].size())
        return nullptr;
    return &tpl->m_icons[padType][iconType];
}

void contextHintEnable(UIComponent* component, bool on) {
    if (Actor* actor = component->getActor()) {
        if (on)
            actor->enable();
        else
            actor->disable();
    }
}

} // namespace

ContextIconsManager::ContextIconsManager() { setInstance(this); }

ContextIconsManager::~ContextIconsManager() {
    if (!m_templatePath.isEmpty()) {
        ZOK_ASSERT_MSG(TemplateDatabase::instance(), "the template database outlives the context hints");
        if (TemplateDatabase* db = TemplateDatabase::instance())
            db->removeTemplateClient(m_templatePath.getStringID(), this);
    }
    // m_template is not deleted: it points at this same table or at one that belongs elsewhere.
    delete m_ownTemplate;
    clearInstance(this);
}

void ContextIconsManager::init() {
    ZOK_ASSERT_MSG(AliasManager::instance(), "the record makes the alias manager");
    if (AliasManager* aliases = AliasManager::instance())
        m_templatePath = Path(aliases->getPath(String(TemplateAlias)));
    TemplateDatabase* db = TemplateDatabase::instance();
    if (!db || m_templatePath.isEmpty())
        return;
    // The client is registered before the template is fetched, under the same path id that the
    // destructor uses to remove it.
    db->addTemplateClient(m_templatePath.getStringID(), this);
    // A null answer leaves m_template alone, so a table set earlier stays in use.
    if (const ContextIconsManager_Template* tpl = db->getTemplate<ContextIconsManager_Template>(this, m_templatePath))
        m_template = tpl;
}

void ContextIconsManager::update() {
    if (isVisible())
        setupMenu();
}

u32 ContextIconsManager::getPageLevel() { return UIGameServices::get().getMaxPlayerCount(); }

bool ContextIconsManager::menusReady() {
    const UIGameServices& game = UIGameServices::get();
    return game.areMenusReady();
}

bool ContextIconsManager::isVisible() const {
    const UIMenuManager* menus = UIMenuManager::instance();
    return menusReady() && menus && menus->getPageAt(getPageLevel()).isValid();
}

void ContextIconsManager::show(EContextIcon left, EContextIcon right, EContextIcon topLeft, EContextIcon topRight) {
    if (!menusReady())
        return;
    m_iconLeft = left;
    m_iconRight = right;
    m_iconTopLeft = topLeft;
    m_iconTopRight = topRight;
    // With the page already up, only the numbers change here and the next update writes them to
    // the components.
    if (!isVisible()) {
        ZOK_ASSERT_MSG(UIMenuManager::instance(), "the record makes the menu manager");
        if (UIMenuManager* menus = UIMenuManager::instance())
            menus->showMenuPage(getPageLevel(), m_template ? m_template->m_menuId : StringID::Invalid, true, nullptr,
                                0);
        setupMenu();
    }
}

void ContextIconsManager::hide() {
    if (!menusReady())
        return;
    // Reset even when no page is up, so a later refill cannot bring the old hints back.
    m_iconLeft = m_iconRight = m_iconTopLeft = m_iconTopRight = NoHint;
    if (isVisible()) {
        ZOK_ASSERT_MSG(UIMenuManager::instance(), "the record makes the menu manager");
        if (UIMenuManager* menus = UIMenuManager::instance())
            menus->showMenuPage(getPageLevel(), m_template ? m_template->m_menuId : StringID::Invalid, false, nullptr,
                                0);
    }
}

EContextIconType ContextIconsManager::getType(EContextIcon hint) const {
    // Hint 5 gives type 1 and hint 7 gives 3; hint 8 gives -1, which getIconStr treats as type 0.
    return (hint >= 0 && u32(hint) < HintCount) ? s_iconsTypes[hint] : -1;
}

const String8& ContextIconsManager::getIconStr(u32 padType, EContextIconType type) const {
    const u32 pad = padType > 7 ? 0 : padType;
    const u32 icon = (type < 0 || type > 3) ? 0 : u32(type);
    // After the folding above, pad 9 with type -1 reads entry [0][0]. The returned reference can
    // point into the table that setIconStr fills, and a call that grows that table invalidates it.
    const String8* glyph = contextHintGlyph(m_template, pad, icon);
    return glyph ? *glyph : String8::emptyString;
}

void ContextIconsManager::setIconStr(u32 padType, u32 type, const String8& text) {
    // Out-of-range numbers are dropped here, not folded to 0 as in getIconStr, so a bad call
    // cannot overwrite the first entry.
    if (padType >= PadTypeCount || type >= IconTypeCount)
        return;
    if (!m_ownTemplate)
        m_ownTemplate = new (MemoryId::mId_ConfigTemplate) ContextIconsManager_Template();
    if (!m_ownTemplate)
        return;
    Vector<Vector<String8>>& icons = m_ownTemplate->m_icons;
    // Rows grow only as needed: a first call with pad 2 and type 3 makes three rows, the first two
    // empty and the third with four texts. An empty row still reads as a missing entry.
    if (icons.size() <= padType)
        icons.resize(padType + 1);
    if (icons[padType].size() <= type)
        icons[padType].resize(type + 1);
    icons[padType][type] = text;
    if (!m_template)
        m_template = m_ownTemplate;
}

void ContextIconsManager::setupMenu() {
    UIMenuManager* menus = UIMenuManager::instance();
    UIMenu* menu = menus && m_template ? menus->getMenu(m_template->m_menuId) : nullptr;
    if (!menu)
        return;
    // All eight components are found before one is changed, so a page lacking a single name is
    // left untouched instead of half filled.
    UIComponent* pairs[4][2];
    for (u32 place = 0; place < 4; ++place)
        for (u32 half = 0; half < 2; ++half) {
            pairs[place][half] = menu->getUIComponentByFriendly(String8(FriendlyNames[place][half]));
            if (!pairs[place][half])
                return;
        }
    // The order must match the rows of FriendlyNames, since place indexes both.
    const EContextIcon hints[4] = {m_iconLeft, m_iconRight, m_iconTopLeft, m_iconTopRight};
    for (u32 place = 0; place < 4; ++place)
        setupIcon(hints[place], pairs[place][0], pairs[place][1]);
}

void ContextIconsManager::setupIcon(EContextIcon hint, UIComponent* icon, UIComponent* text) {
    // A value that names no hint shows nothing, as -1 does.
    if (hint < 0 || u32(hint) >= HintCount) {
        contextHintEnable(icon, false);
        contextHintEnable(text, false);
    } else {
        // No main player counts as player 0. A missing input adapter or a player number past its
        // pads gives pad type 0.
        u32 player = UIGameServices::get().getMainIndexPlayer();
        if (player == UIGameServices::NoPlayer)
            player = 0;
        const InputAdapter* input = InputAdapter::instance();
        const u32 padType = (input && player < InputAdapter::PadCount) ? u32(input->getPadType(player)) : 0u;
        // An entry the data lack leaves the component's text as it was.
        if (const String8* glyph = contextHintGlyph(m_template, padType, u32(s_iconsTypes[hint])))
            icon->setText(*glyph);
        if (const LocalisationId* id = contextHintText(m_template, hint)) {
            text->setTextId(*id);
            text->setChanged(1);
            text->fillContent();
        }
        // Both are shown even when a lookup above found nothing.
        contextHintEnable(icon, true);
        contextHintEnable(text, true);
    }
    if (m_useDepthRank) {
        icon->setDepthRankOverride(1, m_depthRank);
        text->setDepthRankOverride(1, m_depthRank);
    } else {
        icon->setDepthRankOverride(0, 0);
        text->setDepthRankOverride(0, 0);
    }
}

} // namespace ZOK
