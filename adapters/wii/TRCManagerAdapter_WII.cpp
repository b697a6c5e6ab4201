/*
 * Turns pad, save and disc trouble into messages, and requested exits into an orderly shutdown.
 * Pad and save trouble becomes message objects built here for the base manager. Disc trouble is
 * handled on a thread of its own, which polls the drive, takes the screen while an error lasts and
 * gives it back. A second thread sleeps until an exit is requested, then silences the hardware and
 * leaves through the OS. The three sides meet in a few atomics (m_discErrorShown, m_exitValue,
 * m_resetThreadQueue) and in the m_resetPowerSection mutex, which holds back both the disc
 * takeover and the exit.
 */
#include "adapters/wii/TRCManagerAdapter_WII.h"

#include "adapters/wii/WiiRenderer.h"

#include <stdio.h>
#include <string.h>

#include <string>

#include <sdk/ax/ax.h>
#include <sdk/dvd/dvd.h>
#include <sdk/gx/gx.h>
#include <sdk/nand/nand.h>
#include <sdk/sc/sc.h>
#include <sdk/vi/vi.h>

#include "adapters/wii/GFXAdapter_WII.h"
#include "adapters/wii/SystemAdapter_WII.h"
#include "core/file/hwFile.h"
#include "core/thread/Synchronize.h"
#include "core/thread/ThreadSettings.h"
#include "engine/adapters/Adapter_Savegame.h"
#include "engine/adapters/InputAdapter.h"
#include "engine/adapters/ThreadManager.h"
#include "engine/ui/ContextIconsManager.h"
#include "engine/ui/LocalisationManager.h"
#include "engine/ui/TRCGameServices.h"
#include "engine/ui/UIMenuManager.h"
#include "engine/video/videoHandle.h"
#include "soundengine/AudioCallback.h"

namespace ZOK {

TRCPlatformServices TRCPlatformServices::s_defaults;
// 0 means that no exit has been requested. Being static, it can record a request even when no
// manager exists.
std::atomic<TRCManagerAdapter::ExitValue> TRCManagerAdapter_WII::m_exitValue{0};
// The manager whose reset thread RequestExit wakes; null while none is alive.
std::atomic<TRCManagerAdapter_WII*> TRCManagerAdapter_WII::s_instanceWII{nullptr};

// ---- platform services: the adapters that exist

namespace {

// The services below test the result for null and do nothing without a renderer.
GFXAdapter_WII* trcRenderer() { return currentWiiRenderer(); }
// The cast is unchecked, so the registered system adapter must be a SystemAdapter_WII; a null
// instance stays null.
SystemAdapter_WII* trcSystem() { return static_cast<SystemAdapter_WII*>(TemplateSingleton<SystemAdapter>::instance()); }

// The cast narrows to OSTick, so this is meant for short waits such as the 10 to 300 ms used
// below.
constexpr OSTick trcMs(u32 ms) { return OSTick(OSMillisecondsToTicks(ms)); }

} // namespace

// False means that the calling thread has been cancelled. The test comes after the sleep, so a
// cancel that arrives during the sleep is seen at once on waking, and the polling loops end on it.
bool TRCPlatformServices::sleepTicks(OSTick ticks) {
    OSSleepTicks(ticks);
    return !OSTestThreadCancel();
}

// The disc loop keeps the returned value and passes it back in when the error is over. Without a
// graphics adapter it is 0.
int TRCPlatformServices::setScreenProtection(int on) {
    GFXAdapter* gfx = GFXAdapter::instance();
    return gfx ? gfx->setScreenProtection(on) : 0;
}

void TRCPlatformServices::lockRendering() {
    if (GFXAdapter_WII* gfx = trcRenderer())
        gfx->LockRendering();
}

void TRCPlatformServices::unlockRendering() {
    if (GFXAdapter_WII* gfx = trcRenderer())
        gfx->UnlockRendering();
}

void TRCPlatformServices::resetGX() {
    if (GFXAdapter_WII* gfx = trcRenderer())
        gfx->resetGX();
}

// Null text is shown as an empty string. The length counts bytes, so a two-byte Shift-JIS
// character counts as 2. The second argument is ignored.
void TRCPlatformServices::displayMessageBox(const char* text, u32) {
    if (GFXAdapter_WII* gfx = trcRenderer())
        gfx->DisplayMessageBox(String(text ? text : ""), text ? u32(strlen(text)) : 0u);
}

void TRCPlatformServices::pauseAllRumble(bool pause) {
    ZOK_ASSERT_MSG(InputAdapter::instance(), "start-up makes the input adapter");
    if (InputAdapter* input = InputAdapter::instance())
        input->pauseAllRumble(pause);
}

void TRCPlatformServices::pauseSplashScreen() {
    if (SystemAdapter_WII* system = trcSystem())
        system->pauseSplashScreen();
}

void TRCPlatformServices::unpauseSplashScreen() {
    if (SystemAdapter_WII* system = trcSystem())
        system->unpauseSplashScreen();
}

// 0 without a system adapter, the same answer as when the home-button menu is not set up.
int TRCPlatformServices::disableHomeButton() {
    SystemAdapter_WII* system = trcSystem();
    return system ? system->disableHomeButton() : 0;
}

int TRCPlatformServices::enableHomeButton() {
    SystemAdapter_WII* system = trcSystem();
    return system ? system->enableHomeButton() : 0;
}

// The sound engine is made by the engine initializer: a program without
// it (the adapter's own tests) has no sound to pause.
void TRCPlatformServices::pauseAllSounds(bool pause) {
    if (sorn::AudioCallbackManager* audio = sorn::AudioCallbackManager::singleton()) {
        if (pause)
            audio->DVDERROR_pauseAllSounds();
        else
            audio->DVDERROR_resumeAllSounds();
    }
}

void TRCPlatformServices::stopAudioCallback() {
    if (sorn::AudioCallbackManager* audio = sorn::AudioCallbackManager::singleton())
        audio->setStopped();
}

// The video being played is paused with its frame remembered; it goes on
// when the error is over.
bool TRCPlatformServices::videoOnIOError() {
    videoHandle* video = videoHandle::getVideoHandle();
    // False for a video that is not open or has already ended; the disc loop then skips
    // videoResume afterwards.
    if (!video || !video->isOpened() || video->isEnded())
        return false;
    video->onIOError();
    return true;
}

void TRCPlatformServices::videoResume() {
    if (videoHandle* video = videoHandle::getVideoHandle())
        video->resume();
}

void TRCPlatformServices::flushGraphics() {
    if (!GFXAdapter::instance())
        return;
    // GXDrawDone waits until the graphics processor has finished the queued commands, so the exit
    // does not go on in the middle of a draw.
    GXFlush();
    GXDrawDone();
}

// ---- the disc texts

// Japanese in Shift-JIS, the others in Latin-1.
const char* const TRCMessages_WII::ms_szDvdWrongDisc[LanguageCount] = {
    "%s\n\x82\xCC\x83"
    "f\x83"
    "B\x83X\x83N\x82\xF0\x83Z\x83"
    "b\x83g\x82\xB5\x82\xC4\x82\xAD\x82\xBE\x82\xB3\x82\xA2\x81"
    "B",
    "Please insert the\n%s disc.",
    "Bitte schiebe die\n%s-Disc ein.",
    "Veuillez ins\xE9rer le disque\n%s.",
    "Inserta el disco de\n%s.",
    "Inserisci il disco di\n%s.",
    "Voer de disk van\n%s in.",
};

// The rows follow the console's language codes: Japanese 0, English 1, German 2, French 3, Spanish
// 4, Italian 5, Dutch 6. The %s takes the product title. Literals are split after a hex escape
// when the next character is itself a hex digit: in "\x83" "B" an unsplit B would be read as part
// of the escape.
const char* const TRCMessages_WII::ms_szDvdNoDisc[LanguageCount] = {
    "%s\n\x82\xCC\x83"
    "f\x83"
    "B\x83X\x83N\x82\xF0\x83Z\x83"
    "b\x83g\x82\xB5\x82\xC4\x82\xAD\x82\xBE\x82\xB3\x82\xA2\x81"
    "B",
    "Please insert the\n%s disc.",
    "Bitte schiebe die\n%s-Disc ein.",
    "Veuillez ins\xE9rer le disque\n%s.",
    "Inserta el disco de\n%s.",
    "Inserisci il disco di\n%s.",
    "Voer de disk van\n%s in.",
};

// Has no placeholder; chooseDiscText prints it through "%s".
const char* const TRCMessages_WII::ms_szDvdFatal[LanguageCount] = {
    "\x83G\x83\x89\x81[\x82\xAA\x94\xAD\x90\xB6\x82\xB5\x82\xDC\x82\xB5\x82\xBD\x81"
    "B\n\x83"
    "C\x83W\x83"
    "F\x83N\x83g\x83{\x83^\x83\x93\x82\xF0\x89\x9F\x82\xB5\x82\xC4\x83"
    "f\x83"
    "B\x83X\x83N\x82\xF0\n\x8E\xE6\x82\xE8\x8Fo\x82\xB5\x82\xC4\x82\xA9\x82\xE7\x81"
    "A\x96{\x91\xCC\x82\xCC\x93"
    "d\x8C\xB9\x82\xF0OFF\x82\xC9\x82\xB5\x82\xC4\x81"
    "A\n\x96{\x91\xCC\x82\xCC\x8E\xE6\x88\xB5\x90\xE0\x96\xBE\x8F\x91\x82\xCC\x8Ew\x8E\xA6\x82\xC9\x8F]"
    "\x82\xC1\x82\xC4\x82\xAD\x82\xBE\x82\xB3\x82\xA2\x81"
    "B",
    "An error has occurred.\nPress the EJECT Button, remove the\ndisc, and turn off the power to the console.\nPlease "
    "read the Wii Operations Manual\n for further instructions. ",
    "Ein Fehler ist aufgetreten.\nDr\xFC"
    "cke den Ausgabeknopf, entnimm die Disc\nund schalte die Wii-Konsole aus. Bitte lies die\nWii-Bedienungsanleitung, "
    "um weitere\nInformationen zu erhalten.",
    "Une erreur est survenue.\nAppuyez sur le bouton EJECT, retirez\nle disque et \xE9teignez la console.\nVeuillez "
    "vous r\xE9"
    "f\xE9rer au mode\nd'emploi Wii pour plus de d\xE9tails.",
    "Se ha producido un error.\nPulsa el Bot\xF3n EJECT, extrae el disco y\napaga la consola. Consulta el manual "
    "de\ninstrucciones de la consola Wii para\nobtener m\xE1s informaci\xF3n.",
    "Si \xE8 verificato un errore.\nPremi il pulsante EJECT, estrai il\ndisco e spegni la console. Per maggiori "
    "informazioni, consulta il\nmanuale di istruzioni della console Wii.",
    "Er is een fout opgetreden. Druk op de\nEJECT-knop, verwijder de disk en zet\nhet Wii-systeem uit. Lees "
    "de\nWii-handleiding voor meer informatie.",
};

const char* const TRCMessages_WII::ms_szDvdRetry[LanguageCount] = {
    "\x83"
    "f\x83"
    "B\x83X\x83N\x82\xF0\x93\xC7\x82\xDF\x82\xDC\x82\xB9\x82\xF1\x82\xC5\x82\xB5\x82\xBD\x81"
    "B\n\x82\xAD\x82\xED\x82\xB5\x82\xAD\x82\xCDWii\x96{"
    "\x91\xCC\x82\xCC\x8E\xE6\x88\xB5\x90\xE0\x96\xBE\x8F\x91\x82\xF0\x82\xA8\x93\xC7\x82\xDD\x82\xAD\x82\xBE\x82\xB3"
    "\x82\xA2\x81"
    "B",
    "The disc could not be read.\nRefer to the Wii Operations Manual \nfor details. ",
    "Diese Disc kann nicht gelesen werden.\nBitte lies die Wii-Bedienungsanleitung,\num weitere Informationen zu "
    "erhalten.",
    "Impossible de lire le disque.\nVeuillez vous r\xE9"
    "f\xE9rer au mode d'emploi\nWii pour plus de d\xE9tails.",
    "No se puede leer el disco.\nConsulta el manual de instrucciones de\nla consola Wii para obtener m\xE1s "
    "informaci\xF3n.",
    "Impossibile leggere il disco.\nPer maggiori informazioni, consulta il\nmanuale di istruzioni della console Wii.",
    "De disk kan niet worden gelezen. Lees\nde Wii-handleiding voor meer\ninformatie.",
};

const char* const TRCMessages_WII::ms_szDvdMotorOff[LanguageCount] = {
    "\x83Q\x81[\x83\x80\x82\xF0\x91\xB1\x82\xAF\x82\xE9\x8F\xEA\x8D\x87\x82\xCD\x83R\x83\x93\x83g\x83\x8D\x81["
    "\x83\x89\x82\xCC\n\x83{\x83^\x83\x93\x82\xF0\x89\x9F\x82\xB5\x82\xC4\x82\xAD\x82\xBE\x82\xB3\x82\xA2\x81"
    "B",
    "Press any button on the Wii Remote\nto continue.",
    "Bet\xE4tige einen beliebigen Knopf der\nWii-Fernbedienung, um fortzufahren.",
    "Appuyez sur n'importe quel bouton\nsur la t\xE9l\xE9"
    "commande Wii pour continuer.",
    "Pulsa cualquier bot\xF3n del\nmando de Wii para continuar.",
    "Premi un pulsante sul\ntelecomando Wii per proseguire.",
    "Druk op ? om door te gaan",
};

// The %s takes one of the ms_szDots strings. The Japanese row has no placeholder, so there the
// extra snprintf argument is ignored and the text stands still.
const char* const TRCMessages_WII::ms_szDvdReadingDisc[LanguageCount] = {
    "\x83\x8D\x81[\x83h\x82\xB5\x82\xC4\x82\xA2\x82\xDC\x82\xB7",
    "Reading disc%s",
    "Lese Disc%s",
    "Lecture du disque%s",
    "Leyendo el disco%s",
    "Lettura disco%s",
    "Disk lezen%s",
};

// Each string is five characters long, so the message keeps its length while the dots move.
const char* const TRCMessages_WII::ms_szDots[4] = {"  ...", " . ..", " .. .", " . .."};

// The language code is used directly as the table row. A code of LanguageCount or more, a language
// without texts here, falls back to row 1, English.
u32 TRCMessages_WII::getLanguageIndex() {
    const u32 language = SCGetLanguage();
    return language < LanguageCount ? language : 1u;
}

// ---- helpers of the catalogue

namespace {

const StringID& trcWiiButtonId() {
    static const StringID id("template_button");
    return id;
}
const StringID& trcWiiLeftId() {
    static const StringID id("template_button_left");
    return id;
}

// Type 0 stands for a pad number out of range and for a missing input adapter; the range is tested
// before the adapter is asked.
u32 trcPadType(u32 pad) {
    InputAdapter* input = InputAdapter::instance();
    return (pad < InputAdapter::PadCount && input) ? u32(input->getPadType(pad)) : 0u;
}

// Empty without an icons manager, so the button text then appears without its icon.
String8 trcIconText(u32 padType, EContextIconType type) {
    ContextIconsManager* icons = ContextIconsManager::instance();
    return icons ? icons->getIconStr(padType, type) : String8();
}

String8 trcLocalised(u32 id) {
    LocalisationManager* loc = LocalisationManager::instance();
    if (!loc)
        return String8("<error>");
    const String text = loc->getText(LocalisationId(id));
    // The manager's stand-in texts for a missing language or id.
    if (text.getLen() >= 9 && text[0] == '<' && text[1] == 'M' && text[8] == ':')
        return String8("<error>");
    return String8(text.cStr());
}

// Removes every occurrence of `what`.
void trcRemoveAll(std::string& text, const char* what) {
    // `what` must not be empty: find would keep answering 0, nothing would be erased and the loop
    // would not end. The search restarts at the front after each erase, so a match formed by the
    // joined ends is removed as well.
    const size_t n = strlen(what);
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what))
        text.erase(at, n);
}

UIMenu* trcMenuOf(const TRCMessage_Base& message) {
    UIMenuManager* menus = UIMenuManager::instance();
    return menus ? menus->getMenu(message.getPageID()) : nullptr;
}

} // namespace

// Falls back to pad 0 when no main pad is chosen, so callers get a usable index. Code that must
// tell the two apart asks TRCGameServices itself, as contexts 504 to 506 do.
u32 TRCManagerAdapter_WII::getMainPad() {
    const u32 pad = TRCGameServices::get().getMainPad();
    return pad == TRCGameServices::NoPad ? 0u : pad;
}

// Joins the localised text and the pad's icon with a space. With iconType -1 the icon is left out
// but the space stays: "OK" becomes "OK ". The update methods of the messages rely on that when
// they append the icon later.
String8 TRCManagerAdapter_WII::buildText(u32 id, i32 iconType, u32 pad) const {
    const String8 text = trcLocalised(id);
    const String8 icon = iconType == -1 ? String8() : trcIconText(trcPadType(pad), iconType);
    // One shared buffer, as the console build formats; main thread only.
    static char shared[1024];
    // A result longer than 1023 bytes is cut, since snprintf leaves room for the terminator.
    snprintf(shared, sizeof(shared), "%s %s", text.cStr(), icon.cStr());
    return String8(shared);
}

// ---- Wii messages

void TRCMessage_PadDeconnection::update() {
    TRCMessage_OneButtonWithCB::update();
    // _buildAndAddMessage sets the text when the lost pad is not the main pad. With an empty text
    // the button is left as the page made it.
    if (m_buttonText.isEmpty())
        return;
    UIMenu* menu = trcMenuOf(*this);
    UIComponent* selected = menu ? menu->getUIComponentSelected() : nullptr;
    if (!selected || selected->getID() != trcWiiButtonId())
        return;
    // Set again on each update, so the icon follows the main pad when its type changes, for
    // example when an extension is plugged in.
    selected->setText(m_buttonText + trcIconText(trcPadType(TRCManagerAdapter_WII::getMainPad()), 0));
    selected->setNeedsLayout();
}

// Moves the confirmation icon to whichever button is selected. Both texts are kept without an
// icon, so the button losing the selection can be given its plain text back.
void TRCMessage_NoEnoughSpaceOrInode_WII::update() {
    UIMenu* menu = trcMenuOf(*this);
    UIComponent* selected = menu ? menu->getUIComponentSelected() : nullptr;
    if (!selected)
        return;
    // On the first pass nothing was selected before, so no other button is reset.
    if (!m_lastSelected)
        m_lastSelected = selected;
    const String8 icon = trcIconText(InputAdapter::PadType_WiiSideway, 0);
    // Any selected component other than the left button is treated as the right one.
    const bool left = selected->getID() == trcWiiLeftId();
    m_workText = (left ? m_leftText : m_rightText) + icon;
    if (m_lastSelected != selected) {
        // The other button loses the confirmation icon.
        m_lastSelected->setText(left ? m_rightText : m_leftText);
        m_lastSelected->setNeedsLayout();
    }
    selected->setText(m_workText);
    selected->setNeedsLayout();
    m_lastSelected = selected;
}

void TRCMessage_NoEnoughSpaceOrInode_WII::onLeftButtonAction() {
    // Start-up treats the save adapter as optional (a platform's factory may make none).
    if (Adapter_Savegame* save = Adapter_Savegame::instance())
        save->switchSaveOff();
}

// Returns at once: the request is recorded here and the reset thread does the leaving. It has no
// effect if another exit was requested earlier.
void TRCMessage_NoEnoughSpaceOrInode_WII::onRightButtonAction() {
    TRCManagerAdapter_WII::RequestExit(TRCManagerAdapter_WII::Exit_DataManager);
}

void TRCMessage_CorruptedSave_WII::onLeftButtonAction() {
    // No save adapter: see the message above.
    if (Adapter_Savegame* save = Adapter_Savegame::instance())
        save->recreate_files();
}

// ---- the manager

TRCManagerAdapter_WII::TRCManagerAdapter_WII() {
    // Initialised in the constructor so that the section can be locked before init has run.
    OSInitMutex(&m_resetPowerSection);
    s_instanceWII.store(this);
}

TRCManagerAdapter_WII::~TRCManagerAdapter_WII() {
    // The threads run on this object's members, so they must have ended before anything is
    // destroyed.
    stopThreads();
    TRCManagerAdapter_WII* self = this;
    // Clears the pointer if it still names this manager. If a second manager was constructed
    // meanwhile, the exchange fails and that one stays published.
    s_instanceWII.compare_exchange_strong(self, nullptr);
}

void TRCManagerAdapter_WII::stopThreads() {
    ZOK_ThreadManager* threads = ZOK_ThreadManager::instance();
    for (Thread* thread : {m_discThread, m_resetThread})
        if (thread && threads)
            threads->unregisterThread(thread); // cancels and waits
    // Cleared so that a second call, such as the destructor's after an explicit stop, does not
    // unregister the threads again.
    m_discThread = nullptr;
    m_resetThread = nullptr;
}

// Builds the message for a context and hands it to pushMessage. False means that nothing was
// pushed: the context is unknown, the message is not wanted now, or the allocation gave null.
bool TRCManagerAdapter_WII::_buildAndAddMessage(ErrorContext context) {
    const u32 mainPad = getMainPad();
    // The meaning depends on the context: the pad concerned for 502 and 504 to 506, the number of
    // missing blocks for 604. The others do not use it.
    const u32 param = m_messageParam;
    TRCMessage_Base* built = nullptr;
    u32 textId = 0;
    switch (context) {
    case 502: {
        auto* m = new (MemoryId::mId_System) TRCMessage_PadDeconnection(String8("TRCMessage_OneButton"), 0);
        if (!m)
            return false;
        // When another pad is lost, the main pad's user gets a labelled button. No icon is built
        // in here, because the message's update adds it.
        if (param != mainPad)
            m->m_buttonText = buildText(4164, -1, mainPad);
        m->m_callback = new (MemoryId::mId_System) TRCMessage_Callback_WaitforPadState(param, 0);
        m->m_showWhilePaused = 1;
        m->m_priority = 2;
        m->m_playerIndex = param;
        built = m;
        textId = 4046;
        break;
    }
    case 504:
    case 505:
    case 506: {
        TRCGameServices& game = TRCGameServices::get();
        // Asks the service directly, since getMainPad() above would hide the missing main pad
        // behind index 0.
        if (game.getMainPad() == TRCGameServices::NoPad)
            return false;
        // Outside play and loading, a change matters for the main pad alone: on a menu with main
        // pad 0, a change on pad 2 raises nothing while one on pad 0 does.
        if (!(game.isPlayableScreen() || param == mainPad || game.isLoadingScreenUp()))
            return false;
        static const char* const pages[] = {"trcmessage_nunchuk_wii", "trcmessage_sideway_wii",
                                            "trcmessage_classic_WII"};
        static const u32 texts[] = {4048, 4050, 4049};
        static const u32 padTypes[] = {InputAdapter::PadType_WiiNunchuk, InputAdapter::PadType_WiiSideway,
                                       InputAdapter::PadType_WiiClassic};
        // Picks the same row in the three tables above, so their orders must match. Context 505
        // gives k = 1: the sideway page, text 4050 and the sideway icon. The text ids are
        // deliberately not in ascending order.
        const u32 k = u32(context - 504);
        auto* m = new (MemoryId::mId_System) TRCMessage_ExtensionChange(String8(pages[k]), context);
        if (!m)
            return false;
        m->m_buttonText = trcLocalised(4092) + " " + trcIconText(padTypes[k], 0);
        m->m_showWhilePaused = 1;
        m->m_perPad = 1;
        m->m_priority = 2;
        m->m_playerIndex = param;
        // The pad whose extension changed is the one allowed here, where the save messages below
        // name the main pad.
        m->m_allowedPadIndex = param;
        built = m;
        textId = texts[k];
        break;
    }
    case 604:
    case 605: {
        auto* m =
            new (MemoryId::mId_System) TRCMessage_NoEnoughSpaceOrInode_WII(String8("TRCMessage_Space_WII"), context);
        if (!m)
            return false;
        m->m_leftText = buildText(4062, -1, mainPad);
        m->m_rightText = buildText(4063, -1, mainPad);
        m->m_allowedPadIndex = mainPad;
        // 604 puts a number into its text, so it finishes and pushes its message here; 605 uses a
        // fixed text and goes through the common end.
        if (context == 604) {
            std::string text = buildText(4159, -1, mainPad).cStr();
            char number[16];
            snprintf(number, sizeof(number), "%d", i32(param));
            // Ends because the inserted number cannot contain "<X>" itself. With param 3, "<X>"
            // becomes "3".
            for (size_t at = text.find("<X>"); at != std::string::npos; at = text.find("<X>"))
                text.replace(at, 3, number);
            // A count of exactly 1 drops the plural endings, so "1 block(s)" reads "1 block"; any
            // other count keeps them.
            if (param == 1) {
                trcRemoveAll(text, "(s)");
                trcRemoveAll(text, "(ken)");
            }
            m->forceTexts(String8(), String8(text.c_str()));
            m->m_ownerTask = m_postingTask;
            pushMessage(m);
            return true;
        }
        built = m;
        textId = 4162;
        break;
    }
    case 607:
    case 608:
    case 609: {
        auto* m = new (MemoryId::mId_System) TRCMessage_CorruptedSave_WII(String8("TRCMessage_TwoButton"), context);
        if (!m)
            return false;
        m->m_leftText = buildText(4065, -1, mainPad);
        // The three contexts share their body text and left button; 607 alone has a different
        // right button.
        m->m_rightText = buildText(context == 607 ? 4160 : 4062, -1, mainPad);
        m->m_allowedPadIndex = mainPad;
        built = m;
        textId = 4161;
        break;
    }
    case 613: {
        auto* m = new (MemoryId::mId_System) TRCMessage_TwoButton(String8("TRCMessage_TwoButton"), context);
        if (!m)
            return false;
        m->m_leftText = buildText(4064, -1, mainPad);
        m->m_rightText = buildText(4142, -1, mainPad);
        m->m_allowedPadIndex = mainPad;
        built = m;
        textId = 4087;
        break;
    }
    case 620: {
        auto* m = new (MemoryId::mId_System) TRCMessage_OneButton(String8("TRCMessage_OneButton"), context);
        if (!m)
            return false;
        // Joined without buildText, so there is no added space between text and icon. The icon is
        // chosen for the main pad's type at this moment.
        m->m_buttonText = trcLocalised(4064) + trcIconText(trcPadType(mainPad), 0);
        built = m;
        textId = 4161;
        break;
    }
    default:
        return false;
    }
    // Common end for each context that left its message in `built`; 604 has already returned.
    built->forceTexts(String8(), buildText(textId, -1, mainPad));
    built->m_ownerTask = m_postingTask;
    pushMessage(built);
    return true;
}

void TRCManagerAdapter_WII::update() {
    TRCManagerAdapter::update();
    // Acts on a change and not on each frame. Home-button forbids are counted, so a forbid per
    // frame would pile up and a single allow could not undo them.
    const bool canDisplay = TRCGameServices::get().canDisplayTRCMessages();
    if (canDisplay == m_lastCanDisplay)
        return;
    m_lastCanDisplay = canDisplay;
    if (SystemAdapter_WII* system = trcSystem()) {
        if (canDisplay)
            system->enableHomeButton();
        else
            system->disableHomeButton();
    }
}

void TRCManagerAdapter_WII::init() {
    TRCManagerAdapter::init();
    NANDSetAutoErrorMessaging(1);
    DVDSetAutoFatalMessaging(1);
    Synchronize::createCriticalSection(&m_resetPowerSection);
    m_sectionReady = true;
    // The system-message and save tests run it without the thread manager; the program's start-up always makes it.
    if (ZOK_ThreadManager* threads = ZOK_ThreadManager::instance()) {
        // Both threads share one settings row. They start last because they use this object and
        // the section at once; stopThreads ends them before the object goes.
        ThreadSettings& row = ThreadSettings::m_settings[eThread_TRCManager];
        m_discThread = threads->createThread(&discErrorThreadMain, this, row);
        m_resetThread = threads->createThread(&resetThreadMain, this, row);
    }
}

// Must be called by the thread that locked the section, since the mutex belongs to its locker.
void TRCManagerAdapter_WII::enableRESETandPOWER() { OSUnlockMutex(&m_resetPowerSection); }

// Holds back the disc takeover and the final exit while a save is written. An exit can still be
// requested meanwhile; the reset thread waits at its own lock until the section is free.
void TRCManagerAdapter_WII::disableRESETandPOWER() { OSLockMutex(&m_resetPowerSection); }

// 1 when there is room or the manager is disabled, 0 when room is missing. A message is posted for
// context 601 alone; other contexts just get the answer.
i32 TRCManagerAdapter_WII::checkSpaceDisk(ErrorContext context, u32 fsBlocks, u32 inodes) {
    if (!isEnabled())
        return 1;
    u32 answer = 0;
    if (hwFile::checkAvailableSpace(fsBlocks, inodes, &answer))
        return 1;
    if (context == 601) {
        // Missing blocks take precedence: if inodes are short too, 604 is still the message. The
        // count is rounded up, eight file-system blocks to one shown block: 8 gives 1 and 9 gives
        // 2. It is stored before addMessage because the message builder reads it.
        if (answer & (NAND_CHECK_HOME_NO_SPACE | NAND_CHECK_SYS_NO_SPACE)) {
            // The missing room in the 128 KiB blocks the console shows.
            m_messageParam = (fsBlocks + 7u) / 8u;
            addMessage(604);
        } else {
            addMessage(605);
        }
    }
    return 0;
}

// 0 means that a disc read failed and the wait for it is over or was cut short; 1 covers the other
// cases, including a damaged save, which is reported by message without waiting.
i32 TRCManagerAdapter_WII::checkIOError(ErrorContext context, int& result) {
    if (!isEnabled())
        return 1;
    if (context == 607 && (result == NAND_RESULT_ECC_CRIT || result == NAND_RESULT_AUTHENTICATION)) {
        addMessage(607);
        return 1;
    }
    // A failed open is left to the caller, with no wait for the drive.
    if (context == Context_FileOpen)
        return 1;
    if (IOResIsValid(result))
        return 1;
    // A disc read went wrong: wait for the drive, then for the message.
    TRCPlatformServices& platform = this->platform();
    // Polls every 10 ms until the drive is idle or working again, or an exit is requested.
    for (;;) {
        const i32 status = DVDGetDriveStatus();
        if (status == DVD_STATE_END || status == DVD_STATE_BUSY || IsShutdownRequested())
            break;
        if (!platform.sleepTicks(trcMs(10)))
            return 0;
    }
    // Keeps the reader back until the disc thread has given the screen up. The shutdown test is
    // needed because that thread leaves m_discErrorShown set when it ends for an exit, and the
    // wait would otherwise go on.
    while (m_discErrorShown.load() && !IsShutdownRequested())
        if (!platform.sleepTicks(trcMs(10)))
            break;
    return 0;
}

// The first request wins, since the exchange succeeds only from 0: after Exit_Menu, a later
// Exit_Shutdown changes nothing.
void TRCManagerAdapter_WII::RequestExit(ExitValue value) {
    ExitValue none = 0;
    if (!m_exitValue.compare_exchange_strong(none, value))
        return;
    if (TRCManagerAdapter_WII* manager = s_instanceWII.load()) {
        manager->m_exitState.store(2);
        // With interrupts off the reset thread cannot run between the load and the wake. Otherwise
        // it could return meanwhile, and the pointer would lead into its dead stack frame. A null
        // queue needs no wake, because the thread tests for a request before it first sleeps.
        const BOOL level = OSDisableInterrupts();
        if (OSThreadQueue* queue = manager->m_resetThreadQueue.load())
            OSWakeupThread(queue);
        OSRestoreInterrupts(level);
    }
}

// ---- the disc-error thread

void TRCManagerAdapter_WII::chooseDiscText(i32 status) {
    const u32 language = TRCMessages_WII::getLanguageIndex();
    switch (status) {
    case DVD_STATE_FATAL_ERROR:
        snprintf(m_discText, sizeof(m_discText), "%s", TRCMessages_WII::ms_szDvdFatal[language]);
        break;
    case DVD_STATE_END:
    case DVD_STATE_BUSY: {
        const OSTick now = OSGetTick();
        // A negative index means that no dots were shown yet and leads to frame 0; after that the
        // frame advances once more than 300 ms have passed, and 3 wraps to 0. Comparing the
        // difference of the ticks keeps this working when the counter wraps.
        if (m_dotIndex < 0 || OSTick(now - m_lastDotTick) > trcMs(300)) {
            m_dotIndex = (m_dotIndex + 1) % 4;
            m_lastDotTick = now;
        }
        // The table text is itself the format string, so each row may hold at most the one %s that
        // is supplied here.
        snprintf(m_discText, sizeof(m_discText), TRCMessages_WII::ms_szDvdReadingDisc[language],
                 TRCMessages_WII::ms_szDots[m_dotIndex]);
        break;
    }
    case DVD_STATE_NO_DISK:
        snprintf(m_discText, sizeof(m_discText), TRCMessages_WII::ms_szDvdNoDisc[language],
                 TRCMessages_WII::ProductTitle);
        break;
    case DVD_STATE_WRONG_DISK:
        snprintf(m_discText, sizeof(m_discText), TRCMessages_WII::ms_szDvdWrongDisc[language],
                 TRCMessages_WII::ProductTitle);
        break;
    case DVD_STATE_MOTOR_STOPPED:
    case DVD_STATE_NO_INPUT:
        snprintf(m_discText, sizeof(m_discText), "%s", TRCMessages_WII::ms_szDvdMotorOff[language]);
        break;
    case DVD_STATE_RETRY:
        snprintf(m_discText, sizeof(m_discText), "%s", TRCMessages_WII::ms_szDvdRetry[language]);
        break;
    // Pausing and waiting have no text of their own. On the first pass of an error the text is
    // empty, as the loop clears it beforehand.
    default:
        break; // keeps the previous text
    }
}

// Runs for the life of the disc thread and returns on a cancel or, during an error, on an exit
// request. What step 2 takes, step 4 gives back.
void TRCManagerAdapter_WII::runDiscErrorLoop() {
    TRCPlatformServices& platform = this->platform();
    for (;;) {
        // 1. Idle: poll the drive.
        const i32 status = DVDGetDriveStatus();
        bool error = false;
        switch (status) {
        case DVD_STATE_FATAL_ERROR:
        case DVD_STATE_NO_DISK:
        case DVD_STATE_WRONG_DISK:
        case DVD_STATE_MOTOR_STOPPED:
        case DVD_STATE_PAUSING:
        case DVD_STATE_RETRY:
        case DVD_STATE_NO_INPUT:
            error = true;
            break;
        // Ordinary reading also reports busy or waiting, so these count as an error only while
        // hwFile has flagged a long wait. Step 4 clears the flag, or the next busy poll would
        // bring the message back.
        case DVD_STATE_BUSY:
        case DVD_STATE_WAITING:
            error = hwFile::m_BigWait.load() != 0;
            break;
        default:
            break;
        }
        if (!error) {
            if (!platform.sleepTicks(trcMs(50)))
                return;
            continue;
        }

        // 2. Take the screen; a save write in progress finishes first.
        disableRESETandPOWER();
        // Released at once: the lock served to wait for the writer. Holding it during the message
        // would block an exit until the disc problem was solved.
        enableRESETandPOWER();
        // Cleared so that a state without a text of its own does not show the text of an earlier
        // error.
        m_discText[0] = 0;
        // Raised before the screen is taken: from here until step 4, readers in checkIOError wait.
        m_discErrorShown.store(1);
        const int protection = platform.setScreenProtection(1);
        platform.lockRendering();
        // Both GX resets, this one and the one in step 4, run while rendering is locked.
        platform.resetGX();
        m_displaySuspendCount.fetch_add(1);
        platform.pauseAllRumble(true);
        platform.pauseSplashScreen();
        platform.disableHomeButton();
        pauseGame();
        platform.pauseAllSounds(true);
        const bool videoWasPlaying = platform.videoOnIOError();
        // The picture may have been blanked when the error came, so it is switched on for the
        // message; VIFlush makes the setting count from the next retrace. During an exit it is
        // left alone, since the reset thread turns the screen black.
        if (!IsShutdownRequested()) {
            VISetBlack(0);
            VIFlush();
        }

        // 3. The message until the drive is idle again.
        i32 last = status;
        // Ends on the idle state alone. After a disc is inserted the drive reports busy for a
        // while, and the message changes to the reading text with moving dots.
        while (last != DVD_STATE_END) {
            chooseDiscText(last);
            platform.displayMessageBox(m_discText, 0xFFFFFFFFu);
            last = DVDGetDriveStatus();
            const bool goOn = platform.sleepTicks(trcMs(10));
            if (IsShutdownRequested() || !goOn) {
                platform.unlockRendering();
                // The thread ends holding what it took: on the console the
                // program is leaving. The host gives the pause and the
                // home-button forbid back so that nothing stays held.
                platform.enableHomeButton();
                resumeGame();
                return;
            }
            OSYieldThread();
        }

        // 4. Give the screen back.
        hwFile::m_BigWait.store(0);
        platform.unpauseSplashScreen();
        // Every forbid is given back, also one the system adapter refused
        // (its home-button menu not set up): it counts refused forbids and
        // uses the allow up against them, so an unmatched forbid would eat a
        // later allow.
        platform.enableHomeButton();
        resumeGame();
        platform.pauseAllSounds(false);
        platform.pauseAllRumble(false);
        m_discErrorShown.store(0);
        // Done before the unlock, so the game does not draw with the graphics state left by the
        // message box.
        platform.resetGX();
        platform.unlockRendering();
        m_displaySuspendCount.fetch_sub(1);
        // Resumes a video only if this error paused it.
        if (videoWasPlaying)
            platform.videoResume();
        platform.setScreenProtection(protection);
        if (!platform.sleepTicks(trcMs(20)))
            return;
    }
}

u32 TRCManagerAdapter_WII::discErrorThreadMain(void* manager) {
    static_cast<TRCManagerAdapter_WII*>(manager)->runDiscErrorLoop();
    return 0;
}

// ---- the reset thread

void TRCManagerAdapter_WII::runResetThread() {
    // Lives on this thread's stack, so it may be published only while this function is running.
    OSThreadQueue queue;
    OSInitThreadQueue(&queue);
    // Interrupts stay off from the test to the sleep, so a request cannot fall between them and
    // lose its wake. OSSleepThread lets other threads run while this one sleeps.
    const BOOL level = OSDisableInterrupts();
    if (!IsShutdownRequested()) {
        m_resetThreadQueue.store(&queue);
        OSSetPowerCallback(&TRCManagerAdapter_WII::PowerCallback);
        OSSetResetCallback(&TRCManagerAdapter_WII::ResetCallback);
        // A wake without an exit request or a cancel goes back to sleep.
        while (!IsShutdownRequested() && !OSTestThreadCancel())
            OSSleepThread(&queue);
        // The queue lives on this stack: nobody may wake it any more.
        m_resetThreadQueue.store(nullptr);
    }
    OSRestoreInterrupts(level);
    if (!IsShutdownRequested())
        return; // cancelled: the program is being torn down

    // Waits for a save write in progress; the section is never left on the
    // console.
    disableRESETandPOWER();
    // The black setting takes effect at a retrace after the flush, so waiting for one hides the
    // picture before the hardware is stopped.
    VISetBlack(1);
    VIFlush();
    VIWaitForRetrace();
    TRCPlatformServices& platform = this->platform();
    platform.pauseAllRumble(true);
    platform.stopAudioCallback();
    platform.flushGraphics();
    // Sound is shut down and its callbacks removed, so that the audio library no longer calls into
    // the program while the console restarts or leaves.
    AXQuit();
    AXRegisterAuxACallback(nullptr, nullptr);
    AXRegisterAuxBCallback(nullptr, nullptr);
    AXRegisterAuxCCallback(nullptr, nullptr);
    AXRegisterCallback(nullptr);
    // The value is settled by now, because RequestExit does not replace a nonzero one. A value
    // without a case leaves through no OS call and falls to the unlock below.
    switch (m_exitValue.load()) {
    case Exit_Shutdown:
        OSShutdownSystem();
        break;
    case Exit_Restart:
        OSRestart(0);
        break;
    case Exit_Menu:
        OSReturnToMenu();
        break;
    case Exit_DataManager:
        OSReturnToDataManager();
        break;
    default:
        break;
    }
    // Only the host comes back here (a test parked the exit and cancelled
    // the thread): the section goes with the thread.
    enableRESETandPOWER();
}

u32 TRCManagerAdapter_WII::resetThreadMain(void* manager) {
    static_cast<TRCManagerAdapter_WII*>(manager)->runResetThread();
    return 0;
}

} // namespace ZOK
