// The window, the sound device and the live remotes (HostWindow.h). One
// thread owns every SDL video, event and gamepad call; the sound device's
// callback runs on SDL's audio thread and takes the mix from the audio
// stand-in. Lock order: the interrupts-off lock (the rasteriser presents
// under it, the remotes take it) before the window's mutex; the window
// thread never takes the interrupts-off lock while it holds its mutex.
#include <sdk/host/HostWindow.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#if defined(ZOK_HAVE_SDL2)

#include <SDL2/SDL.h>

#include <sdk/ax/ax.h>
#include <sdk/gx/GXRaster.h>
#include <sdk/host/HostConfig.h>
#include <sdk/os/OS.h>
#include <sdk/sc/sc.h>
#include <sdk/wpad/WPADHost.h>
#include <sdk/wpad/wpad.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// The core buttons (the hold word of sdk/wpad/WPADHost.h).
enum : uint32_t {
    BtnLeft = 0x0001,
    BtnRight = 0x0002,
    BtnDown = 0x0004,
    BtnUp = 0x0008,
    BtnPlus = 0x0010,
    BtnTwo = 0x0100,
    BtnOne = 0x0200,
    BtnB = 0x0400,
    BtnA = 0x0800,
    BtnMinus = 0x1000,
    BtnZ = 0x2000,
    BtnC = 0x4000,
    BtnHome = 0x8000,
};

struct KeyButton {
    SDL_Scancode key;
    uint32_t button;
};
const KeyButton KeyButtons[] = {
    {SDL_SCANCODE_SPACE, BtnA},
    {SDL_SCANCODE_A, BtnA},
    {SDL_SCANCODE_B, BtnB},
    {SDL_SCANCODE_LCTRL, BtnB},
    {SDL_SCANCODE_Z, BtnZ},
    {SDL_SCANCODE_C, BtnC},
    {SDL_SCANCODE_1, BtnOne},
    {SDL_SCANCODE_2, BtnTwo},
    {SDL_SCANCODE_I, BtnUp},
    {SDL_SCANCODE_J, BtnLeft},
    {SDL_SCANCODE_K, BtnDown},
    {SDL_SCANCODE_L, BtnRight},
    {SDL_SCANCODE_RETURN, BtnPlus},
    {SDL_SCANCODE_KP_PLUS, BtnPlus},
    {SDL_SCANCODE_EQUALS, BtnPlus},
    {SDL_SCANCODE_MINUS, BtnMinus},
    {SDL_SCANCODE_KP_MINUS, BtnMinus},
    {SDL_SCANCODE_H, BtnHome},
    {SDL_SCANCODE_ESCAPE, BtnHome},
};

struct PadButton {
    SDL_GameControllerButton pad;
    uint32_t button;
};
const PadButton PadButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, BtnA},
    {SDL_CONTROLLER_BUTTON_B, BtnB},
    {SDL_CONTROLLER_BUTTON_X, BtnOne},
    {SDL_CONTROLLER_BUTTON_Y, BtnTwo},
    {SDL_CONTROLLER_BUTTON_START, BtnPlus},
    {SDL_CONTROLLER_BUTTON_BACK, BtnMinus},
    {SDL_CONTROLLER_BUTTON_GUIDE, BtnHome},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, BtnZ},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, BtnC},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, BtnUp},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, BtnDown},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, BtnLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, BtnRight},
};

// A shake: the acceleration swings this far, this often, while it is held.
constexpr float ShakeAcc = 2.5f;
constexpr uint32_t ShakeHalfPeriodMs = 60;

// The sound device's latency: it starts once this much is mixed, and
// skips what is mixed beyond the most (a device slower than the game).
constexpr uint32_t AudioStartFrames = 1600; // 50 ms
constexpr uint32_t AudioMostFrames = 4800;  // 150 ms

constexpr size_t HashesKept = 4096;
constexpr size_t FramesQueued = 4; // on the virtual clock

struct Frame {
    std::vector<uint8_t> rgba;
    uint32_t width = 0, height = 0;
};

// A request of a test, run on the window thread.
struct Request {
    enum Kind { Key, Attach, Detach, Button, Nothing } kind;
    std::string name;
    int down = 0;
    int pad = 0;
    uint64_t id = 0;
};

struct Gamepad {
    SDL_GameController* controller = nullptr;
    SDL_JoystickID instance = -1;
    int remote = 0;            // 1 to 3
    WPADHostLiveRemote last{}; // what the remote was last given
};

struct Window {
    std::mutex lock;
    std::condition_variable changed; // a frame queued or shown, a request queued or answered
    std::thread thread;
    bool open = false, stop = false, failed = false, ready = false;
    std::string error;
    // Frames given and not yet shown (the newest only on the real clock).
    std::deque<Frame> queued;
    std::vector<Frame> spare;
    uint32_t presented = 0;
    uint32_t given = 0, dropped = 0; // frames given, and dropped unshown
    std::deque<uint64_t> hashes;
    std::deque<Request> requests;
    uint64_t nextRequest = 1, answered = 0;
    int attached = -1; // the number of the virtual pad the last request made
    // The sound device.
    SDL_AudioDeviceID audio = 0;
    bool audioRunning = false;
    std::vector<int16_t> audioSkip;
};

Window& W() {
    static Window w;
    return w;
}

// The window thread's own state.
struct View {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    uint32_t texW = 0, texH = 0;
    Frame shown;
    bool keys[SDL_NUM_SCANCODES] = {};
    WPADHostLiveRemote keyboard{};
    Gamepad pads[3];
    // Virtual pads a test plugged in: their device numbers by pad.
    std::vector<int> virtualPads;
    bool powerPressed = false;
    // The events of ZOK_WINDOW_EVENTS, by the frames shown before each.
    std::vector<std::pair<uint32_t, Request>> timed;
    size_t nextTimed = 0;
};

// ZOK_WINDOW_EVENTS (the program's tests): events put into the window's
// queue once it has shown so many frames, entries split by ";":
//   FRAMES key down|up NAME      a key by SDL's name ("Right", "Space")
//   FRAMES pad in                a virtual gamepad plugged in (numbered from 0)
//   FRAMES pad out N             pulled out
//   FRAMES pad N down|up BUTTON  a button (SDL's names: "a", "start")
// in the order of their frames. False with the entry named in `error`.
bool readTimedEvents(const char* text, std::vector<std::pair<uint32_t, Request>>& out, std::string& error) {
    std::string all = text ? text : "";
    size_t at = 0;
    uint32_t last = 0;
    while (at < all.size()) {
        size_t end = all.find(';', at);
        if (end == std::string::npos)
            end = all.size();
        const std::string entry = all.substr(at, end - at);
        at = end + 1;
        char word[3][32] = {};
        unsigned frames = 0;
        int used = 0;
        const int n = sscanf(entry.c_str(), " %u %31s %31s %n", &frames, word[0], word[1], &used);
        Request r{Request::Nothing, "", 0, 0, 0};
        bool ok = n >= 2 && frames >= last;
        const std::string rest = used > 0 && size_t(used) <= entry.size() ? entry.substr(size_t(used)) : "";
        if (ok && !strcmp(word[0], "key") && n == 3 && !rest.empty()) {
            r.kind = Request::Key;
            r.down = !strcmp(word[1], "down");
            ok = r.down || !strcmp(word[1], "up");
            r.name = rest;
        } else if (ok && !strcmp(word[0], "pad") && n == 3 && !strcmp(word[1], "in")) {
            r.kind = Request::Attach;
        } else if (ok && !strcmp(word[0], "pad") && n == 3 && !strcmp(word[1], "out")) {
            r.kind = Request::Detach;
            ok = sscanf(rest.c_str(), "%d", &r.pad) == 1;
        } else if (ok && !strcmp(word[0], "pad") && n == 3 && sscanf(word[1], "%d", &r.pad) == 1) {
            char how[8] = "";
            char button[32] = "";
            ok = sscanf(rest.c_str(), "%7s %31s", how, button) == 2 && (!strcmp(how, "down") || !strcmp(how, "up"));
            r.kind = Request::Button;
            r.down = !strcmp(how, "down");
            r.name = button;
        } else if (!entry.empty() && entry.find_first_not_of(" \t") != std::string::npos) {
            ok = false;
        } else {
            continue;
        }
        if (!ok) {
            error = "ZOK_WINDOW_EVENTS: cannot read \"" + entry + "\"";
            return false;
        }
        last = frames;
        out.emplace_back(frames, r);
    }
    return true;
}

void audioCallback(void*, Uint8* stream, int len) {
    Window& w = W();
    int16_t* out = reinterpret_cast<int16_t*>(stream);
    const uint32_t frames = uint32_t(len) / 4;
    uint32_t available = AXHostOutputAvailable();
    if (!w.audioRunning && available < AudioStartFrames) {
        memset(stream, 0, size_t(len));
        return;
    }
    w.audioRunning = true;
    if (available > AudioMostFrames + frames) {
        // Behind the game: what would add latency is skipped.
        uint32_t skip = available - AudioMostFrames;
        w.audioSkip.resize(2 * 1024);
        while (skip) {
            const uint32_t n = skip < 1024 ? skip : 1024;
            AXHostTakeOutput(w.audioSkip.data(), n);
            skip -= n;
        }
    }
    const uint32_t n = AXHostTakeOutput(out, frames);
    if (n < frames) {
        memset(out + 2 * n, 0, size_t(frames - n) * 4);
        w.audioRunning = false; // dry: start again once enough is mixed
    }
}

// The keyboard's remote 0 from the keys held.
void keyboardRemote(View& v, uint32_t nowMs) {
    WPADHostLiveRemote r{};
    r.connected = 1;
    r.ext = WPAD_DEV_FREESTYLE;
    for (const KeyButton& k : KeyButtons)
        if (v.keys[k.key])
            r.buttons |= k.button;
    r.stick[0] = float(int(v.keys[SDL_SCANCODE_RIGHT]) - int(v.keys[SDL_SCANCODE_LEFT]));
    r.stick[1] = float(int(v.keys[SDL_SCANCODE_UP]) - int(v.keys[SDL_SCANCODE_DOWN]));
    if (v.keys[SDL_SCANCODE_S])
        r.acc[1] = (nowMs / ShakeHalfPeriodMs) % 2 ? ShakeAcc : -ShakeAcc;
    if (memcmp(&r, &v.keyboard, sizeof(r)) != 0) {
        v.keyboard = r;
        WPADHostSetLive(0, &r);
    }
}

float axis(SDL_GameController* c, SDL_GameControllerAxis a) {
    const int value = SDL_GameControllerGetAxis(c, a);
    const float f = float(value) / 32767.f;
    const float dead = 0.25f;
    if (f > -dead && f < dead)
        return 0.f;
    return f < -1.f ? -1.f : (f > 1.f ? 1.f : f);
}

void padRemote(Gamepad& p, uint32_t nowMs) {
    WPADHostLiveRemote r{};
    r.connected = 1;
    r.ext = WPAD_DEV_FREESTYLE;
    for (const PadButton& b : PadButtons)
        if (SDL_GameControllerGetButton(p.controller, b.pad))
            r.buttons |= b.button;
    if (SDL_GameControllerGetAxis(p.controller, SDL_CONTROLLER_AXIS_TRIGGERLEFT) > 16000)
        r.buttons |= BtnZ;
    if (SDL_GameControllerGetAxis(p.controller, SDL_CONTROLLER_AXIS_TRIGGERRIGHT) > 16000)
        r.buttons |= BtnC;
    r.stick[0] = axis(p.controller, SDL_CONTROLLER_AXIS_LEFTX);
    r.stick[1] = -axis(p.controller, SDL_CONTROLLER_AXIS_LEFTY);
    if (SDL_GameControllerGetButton(p.controller, SDL_CONTROLLER_BUTTON_RIGHTSTICK))
        r.acc[1] = (nowMs / ShakeHalfPeriodMs) % 2 ? ShakeAcc : -ShakeAcc;
    if (memcmp(&r, &p.last, sizeof(r)) != 0) {
        p.last = r;
        WPADHostSetLive(p.remote, &r);
    }
}

void padAdded(View& v, int device) {
    int slot = -1;
    for (int i = 0; i < 3 && slot < 0; ++i)
        if (!v.pads[i].controller && !WPADHostIsScripted(i + 1))
            slot = i;
    if (slot < 0)
        return; // every remote taken: the pad is not used
    SDL_GameController* c = SDL_GameControllerOpen(device);
    if (!c)
        return;
    Gamepad& p = v.pads[slot];
    p.controller = c;
    p.instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
    p.remote = slot + 1;
    padRemote(p, SDL_GetTicks());
}

void padRemoved(View& v, SDL_JoystickID instance) {
    for (Gamepad& p : v.pads) {
        if (!p.controller || p.instance != instance)
            continue;
        SDL_GameControllerClose(p.controller);
        const WPADHostLiveRemote gone{};
        WPADHostSetLive(p.remote, &gone);
        p = Gamepad();
    }
}

// The frame fitted into the window at the console's aspect ratio.
SDL_Rect fitted(View& v) {
    int ww = 0, wh = 0;
    SDL_GetRendererOutputSize(v.renderer, &ww, &wh);
    const bool wide = HostGetConfig()->aspectRatio == SC_ASPECT_RATIO_16x9;
    const int aw = wide ? 16 : 4, ah = wide ? 9 : 3;
    int w = ww, h = ww * ah / aw;
    if (h > wh) {
        h = wh;
        w = wh * aw / ah;
    }
    return SDL_Rect{(ww - w) / 2, (wh - h) / 2, w, h};
}

void draw(View& v) {
    SDL_SetRenderDrawColor(v.renderer, 0, 0, 0, 255);
    SDL_RenderClear(v.renderer);
    if (v.texture) {
        const SDL_Rect to = fitted(v);
        SDL_RenderCopy(v.renderer, v.texture, nullptr, &to);
    }
    SDL_RenderPresent(v.renderer);
}

void show(View& v, const Frame& f) {
    if (!f.width || !f.height)
        return;
    if (!v.texture || v.texW != f.width || v.texH != f.height) {
        if (v.texture)
            SDL_DestroyTexture(v.texture);
        v.texture = SDL_CreateTexture(v.renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, int(f.width),
                                      int(f.height));
        v.texW = f.width;
        v.texH = f.height;
    }
    if (v.texture)
        SDL_UpdateTexture(v.texture, nullptr, f.rgba.data(), int(f.width * 4));
    draw(v);
}

void pressPower(View& v) {
    // The first close is the power button, as the game handles it; a second
    // (or one before the game listens) powers the console off.
    if (!v.powerPressed) {
        v.powerPressed = true;
        if (OSHostPressPowerButton())
            return;
    }
    OSShutdownSystem();
}

void handle(View& v, const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT:
        pressPower(v);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (e.key.repeat)
            break;
        if (e.type == SDL_KEYDOWN && e.key.keysym.scancode == SDL_SCANCODE_F11) {
            const bool full = SDL_GetWindowFlags(v.window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
            SDL_SetWindowFullscreen(v.window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
            break;
        }
        if (e.key.keysym.scancode < SDL_NUM_SCANCODES)
            v.keys[e.key.keysym.scancode] = e.type == SDL_KEYDOWN;
        break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            draw(v);
        break;
    case SDL_CONTROLLERDEVICEADDED:
        padAdded(v, e.cdevice.which);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        padRemoved(v, e.cdevice.which);
        break;
    default:
        break;
    }
}

void runRequest(View& v, const Request& r) {
    switch (r.kind) {
    case Request::Key: {
        SDL_Event e{};
        e.type = r.down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = r.down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = SDL_GetScancodeFromName(r.name.c_str());
        e.key.keysym.sym = SDL_GetKeyFromScancode(e.key.keysym.scancode);
        e.key.windowID = SDL_GetWindowID(v.window);
        SDL_PushEvent(&e);
        break;
    }
    case Request::Attach: {
        const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                     SDL_CONTROLLER_BUTTON_MAX, 0);
        v.virtualPads.push_back(device);
        std::lock_guard<std::mutex> g(W().lock);
        W().attached = device < 0 ? -1 : int(v.virtualPads.size() - 1);
        break;
    }
    case Request::Nothing:
        break;
    case Request::Detach:
        if (r.pad >= 0 && size_t(r.pad) < v.virtualPads.size() && v.virtualPads[r.pad] >= 0) {
            // Device numbers of the later virtual pads move down by one.
            const int device = v.virtualPads[r.pad];
            SDL_JoystickDetachVirtual(device);
            v.virtualPads[r.pad] = -1;
            for (int& d : v.virtualPads)
                if (d > device)
                    --d;
        }
        break;
    case Request::Button:
        if (r.pad >= 0 && size_t(r.pad) < v.virtualPads.size() && v.virtualPads[r.pad] >= 0) {
            const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(v.virtualPads[r.pad]);
            const SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(r.name.c_str());
            SDL_Joystick* j = SDL_JoystickFromInstanceID(id);
            if (j && b != SDL_CONTROLLER_BUTTON_INVALID)
                SDL_JoystickSetVirtualButton(j, b, r.down ? SDL_PRESSED : SDL_RELEASED);
        }
        break;
    }
}

int windowPx(bool wide) { return wide ? 960 : 720; }

bool start(View& v, std::string& error) {
    // The pads play when another window has the focus too (and a window
    // without it, the tests' dummy one, still hears them).
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
        error = std::string("no display for the window (") + SDL_GetError() + ")";
        return false;
    }
    // Without a display SDL falls back on a driver that shows nothing: only
    // one asked for by name (SDL_VIDEODRIVER=dummy, the tests) is taken.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = getenv("SDL_VIDEODRIVER");
    if (driver && (!strcmp(driver, "offscreen") || !strcmp(driver, "dummy") || !strcmp(driver, "evdev")) &&
        !(asked && *asked)) {
        error = "no display for the window (neither DISPLAY nor WAYLAND_DISPLAY is set, and SDL found only its " +
                std::string(driver) + " driver)";
        return false;
    }
    const bool wide = HostGetConfig()->aspectRatio == SC_ASPECT_RATIO_16x9;
    v.window = SDL_CreateWindow("ZOK", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, windowPx(wide), 540,
                                SDL_WINDOW_RESIZABLE);
    if (!v.window) {
        error = std::string("cannot open the window (") + SDL_GetError() + ")";
        return false;
    }
    v.renderer = SDL_CreateRenderer(v.window, -1, 0);
    if (!v.renderer)
        v.renderer = SDL_CreateRenderer(v.window, -1, SDL_RENDERER_SOFTWARE);
    if (!v.renderer) {
        error = std::string("cannot draw into the window (") + SDL_GetError() + ")";
        return false;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (!readTimedEvents(getenv("ZOK_WINDOW_EVENTS"), v.timed, error))
        return false;
    draw(v);
    // The keyboard's remote is connected from the start.
    keyboardRemote(v, 0);
    // The sound device (a machine without one runs silent).
    Window& w = W();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        SDL_AudioSpec want{}, have{};
        want.freq = AX_SAMPLE_RATE;
        want.format = AUDIO_S16SYS;
        want.channels = 2;
        want.samples = 512;
        want.callback = audioCallback;
        w.audio = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (w.audio)
            SDL_PauseAudioDevice(w.audio, 0);
    }
    if (!w.audio)
        fprintf(stderr, "window: no sound device (%s): the game runs silent\n", SDL_GetError());
    return true;
}

void stopView(View& v) {
    Window& w = W();
    if (w.audio) {
        SDL_CloseAudioDevice(w.audio);
        w.audio = 0;
    }
    for (Gamepad& p : v.pads)
        if (p.controller)
            SDL_GameControllerClose(p.controller);
    for (int d : v.virtualPads)
        if (d >= 0)
            SDL_JoystickDetachVirtual(d);
    if (v.texture)
        SDL_DestroyTexture(v.texture);
    if (v.renderer)
        SDL_DestroyRenderer(v.renderer);
    if (v.window)
        SDL_DestroyWindow(v.window);
    SDL_Quit();
}

void windowMain() {
    Window& w = W();
    View v;
    std::string error;
    const bool ok = start(v, error);
    {
        std::lock_guard<std::mutex> g(w.lock);
        w.ready = true;
        w.failed = !ok;
        w.error = error;
    }
    w.changed.notify_all();
    if (!ok) {
        stopView(v);
        return;
    }
    for (;;) {
        std::vector<Request> requests;
        Frame frame;
        bool haveFrame = false;
        size_t asked = 0; // the requests of the tests among them
        {
            std::unique_lock<std::mutex> g(w.lock);
            w.changed.wait_for(g, std::chrono::milliseconds(4),
                               [&] { return w.stop || !w.queued.empty() || !w.requests.empty(); });
            if (w.stop)
                break;
            for (; v.nextTimed < v.timed.size() && v.timed[v.nextTimed].first <= w.presented; ++v.nextTimed)
                requests.push_back(v.timed[v.nextTimed].second);
            const size_t due = requests.size();
            requests.insert(requests.end(), w.requests.begin(), w.requests.end());
            asked = requests.size() - due;
            w.requests.clear();
            if (!w.queued.empty()) {
                frame = std::move(w.queued.front());
                w.queued.pop_front();
                haveFrame = true;
            }
        }
        for (const Request& r : requests)
            runRequest(v, r);
        SDL_Event e;
        while (SDL_PollEvent(&e))
            handle(v, e);
        const uint32_t now = SDL_GetTicks();
        keyboardRemote(v, now);
        for (Gamepad& p : v.pads)
            if (p.controller)
                padRemote(p, now);
        if (haveFrame) {
            show(v, frame);
            const uint64_t hash = GXHostFrameHash(frame.rgba.data(), frame.width, frame.height);
            std::lock_guard<std::mutex> g(w.lock);
            ++w.presented;
            w.hashes.push_back(hash);
            if (w.hashes.size() > HashesKept)
                w.hashes.pop_front();
            w.spare.push_back(std::move(frame));
        }
        if (asked) {
            std::lock_guard<std::mutex> g(w.lock);
            w.answered = requests.back().id;
        }
        if (haveFrame || !requests.empty())
            w.changed.notify_all();
    }
    stopView(v);
}

// Queues a test's request and waits until the window has run it, then
// for one more pass of its loop, which handles what the first one's events
// and gamepad changes made.
bool request(const Request& r) {
    Window& w = W();
    std::unique_lock<std::mutex> g(w.lock);
    for (int pass = 0; pass < 2; ++pass) {
        if (!w.open)
            return false;
        Request q = pass ? Request{Request::Nothing, "", 0, 0, 0} : r;
        q.id = w.nextRequest++;
        w.requests.push_back(q);
        w.changed.notify_all();
        const uint64_t id = q.id;
        if (!w.changed.wait_for(g, std::chrono::seconds(1), [&] { return w.answered >= id || w.stop; }) || w.stop)
            return false;
    }
    return true;
}

} // namespace

extern "C" {

int HostWindowOpen(char* error, size_t errorSize) {
    Window& w = W();
    {
        std::unique_lock<std::mutex> g(w.lock);
        if (w.open)
            return 1;
        w.stop = w.ready = w.failed = false;
        w.presented = w.given = w.dropped = 0;
        w.hashes.clear();
        w.queued.clear();
        w.requests.clear();
        w.answered = 0;
        w.audioRunning = false;
    }
    w.thread = std::thread(windowMain);
    std::unique_lock<std::mutex> g(w.lock);
    w.changed.wait(g, [&] { return w.ready; });
    if (w.failed) {
        if (error && errorSize)
            snprintf(error, errorSize, "%s", w.error.c_str());
        g.unlock();
        w.thread.join();
        return 0;
    }
    w.open = true;
    return 1;
}

void HostWindowClose(void) {
    Window& w = W();
    {
        std::lock_guard<std::mutex> g(w.lock);
        if (!w.open)
            return;
        w.open = false;
        w.stop = true;
    }
    w.changed.notify_all();
    w.thread.join();
    std::lock_guard<std::mutex> g(w.lock);
    w.queued.clear();
    w.spare.clear();
}

int HostWindowIsOpen(void) {
    Window& w = W();
    std::lock_guard<std::mutex> g(w.lock);
    return w.open ? 1 : 0;
}

void HostWindowPresent(const uint8_t* rgba, uint32_t width, uint32_t height) {
    Window& w = W();
    std::unique_lock<std::mutex> g(w.lock);
    if (!w.open || !rgba)
        return;
    const bool everyFrame = HostIsVirtualClock() != 0;
    if (everyFrame) {
        // Bounded: the window thread may be waiting for the interrupts-off
        // lock that the caller holds, so the wait gives up after a while.
        w.changed.wait_for(g, std::chrono::seconds(1), [&] { return w.queued.size() < FramesQueued || w.stop; });
    }
    Frame f;
    ++w.given;
    if (!everyFrame && !w.queued.empty()) {
        f = std::move(w.queued.back()); // the newest wins
        w.queued.pop_back();
        ++w.dropped;
    } else if (!w.spare.empty()) {
        f = std::move(w.spare.back());
        w.spare.pop_back();
    }
    if (w.queued.size() >= FramesQueued) {
        w.queued.pop_front();
        ++w.dropped;
    }
    f.width = width;
    f.height = height;
    f.rgba.assign(rgba, rgba + size_t(width) * height * 4);
    w.queued.push_back(std::move(f));
    g.unlock();
    w.changed.notify_all();
}

void HostWindowFlush(void) {
    Window& w = W();
    std::unique_lock<std::mutex> g(w.lock);
    w.changed.wait_for(g, std::chrono::seconds(1), [&] { return w.presented + w.dropped == w.given || !w.open; });
}

uint32_t HostWindowPresentedFrames(void) {
    Window& w = W();
    std::lock_guard<std::mutex> g(w.lock);
    return w.presented;
}

uint32_t HostWindowPresentedHashes(uint64_t* out, uint32_t max) {
    Window& w = W();
    std::lock_guard<std::mutex> g(w.lock);
    uint32_t n = 0;
    for (size_t i = w.hashes.size() > max ? w.hashes.size() - max : 0; i < w.hashes.size(); ++i)
        out[n++] = w.hashes[i];
    return n;
}

int HostWindowInjectKey(const char* keyName, int down) {
    if (!keyName || SDL_GetScancodeFromName(keyName) == SDL_SCANCODE_UNKNOWN)
        return 0;
    return request(Request{Request::Key, keyName, down, 0, 0}) ? 1 : 0;
}

int HostWindowAttachPad(void) {
    if (!request(Request{Request::Attach, "", 0, 0, 0}))
        return -1;
    std::lock_guard<std::mutex> g(W().lock);
    return W().attached;
}

int HostWindowDetachPad(int pad) { return request(Request{Request::Detach, "", 0, pad, 0}) ? 1 : 0; }

int HostWindowPadButton(int pad, const char* buttonName, int down) {
    if (!buttonName)
        return 0;
    return request(Request{Request::Button, buttonName, down, pad, 0}) ? 1 : 0;
}

} // extern "C"

#else // no SDL2: the window mode is refused

extern "C" {

int HostWindowOpen(char* error, size_t errorSize) {
    if (error && errorSize)
        snprintf(error, errorSize,
                 "this build has no window (SDL2, libsdl2-dev, was not found when it was configured)");
    return 0;
}
void HostWindowClose(void) {}
int HostWindowIsOpen(void) { return 0; }
void HostWindowPresent(const uint8_t*, uint32_t, uint32_t) {}
void HostWindowFlush(void) {}
uint32_t HostWindowPresentedFrames(void) { return 0; }
uint32_t HostWindowPresentedHashes(uint64_t*, uint32_t) { return 0; }
int HostWindowInjectKey(const char*, int) { return 0; }
int HostWindowAttachPad(void) { return -1; }
int HostWindowDetachPad(int) { return 0; }
int HostWindowPadButton(int, const char*, int) { return 0; }

} // extern "C"

#endif
