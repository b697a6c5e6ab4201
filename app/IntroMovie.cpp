#include "app/IntroMovie.h"

#include <sdk/dvd/DVDHost.h>
#include <sdk/movie/bink.h>

#include <chrono>
#include <cstdio>

#include "app/DataReport.h"
#include "core/file/Path.h"
#include "engine/ui/TRCManagerAdapter.h"
#include "engine/video/videoHandle.h"
#include "game/demo/DemoMovie.h"

namespace ZOK {

namespace {

std::string movieFile() { return std::string(demo::IntroMovieName) + videoHandle::Suffix; }

const char* shortName() {
    const char* name = demo::IntroMovieName;
    for (const char* c = name; *c; ++c)
        if (*c == '/')
            name = c + 1;
    return name;
}

} // namespace

IntroMovie::IntroMovie(u32 discErrorFrame) : m_player(this), m_discErrorFrame(discErrorFrame) {
    m_player.setFadeInDuration(demo::IntroMovieFadeIn);
    m_player.setFadeOutDuration(demo::IntroMovieFadeOut);
}

void IntroMovie::play() {
    if (m_played)
        return;
    m_played = true;
    m_player.play(Path(demo::IntroMovieName), 0);
    if (const videoHandle* h = m_player.getHandle())
        m_frames = h->getFrameCount();
    if (m_player.isOpen()) {
        std::printf("zok: movie %s: playing after the logo screen\n", shortName());
        return;
    }
    // The player has told its listener the movie stopped: the game goes on
    // to its menu. A disc without the movies' folder has no movie (a level
    // written without the console's screens); a folder that is there and
    // lacks the file, or holds a bad one, is named with why, as any file
    // that does not read.
    const std::string file = movieFile();
    const std::string folder = file.substr(0, file.rfind('/'));
    if (report::discFileState(folder.c_str()) != report::DiscFile::Directory) {
        std::printf("zok: movie %s: not on the disc (no %s folder); the game goes on to the menu\n", shortName(),
                    folder.c_str());
        return;
    }
    const std::string why = report::discFileState(file.c_str()) == report::DiscFile::Present
                                ? std::string("damaged: not a movie (its header does not read)")
                                : report::discFileReason(file.c_str(), "a movie");
    report::fileError(file.c_str(), why.c_str());
    std::printf("zok: movie %s: did not open (named on stderr); the game goes on to the menu\n", shortName());
}

void IntroMovie::afterFrame(f32 dt, u32 frame) {
    if (const videoHandle* h = m_player.getHandle()) {
        // The frames drawn so far, before the player closes an ended movie.
        const u32 drawn = h->getLastDrawnFrame();
        if (drawn && drawn != m_lastDrawn) {
            ++m_shown;
            m_lastDrawn = drawn;
        }
        // A streamed movie whose file ends before its frames do ends with
        // the frames it had (the codec counts them down to those): the
        // file is cut, which is named once.
        if (!m_cutReported && h->getFrameCount() < m_frames) {
            m_cutReported = true;
            char why[128];
            std::snprintf(why, sizeof(why), "damaged: cut short (it ends after frame %u of the %u its header counts)",
                          h->getFrameCount(), m_frames);
            report::fileError(movieFile().c_str(), why);
        }
    }
    m_lastDrawnShared.store(m_lastDrawn);
    discError(frame);
    m_player.update(dt);
}

IntroMovie::~IntroMovie() {
    if (m_lifter.joinable())
        m_lifter.join();
}

void IntroMovie::discError(u32 frame) {
    if (!m_discErrorFrame)
        return;
    if (!m_injected && frame >= m_discErrorFrame && m_player.isOpen()) {
        const std::string file = movieFile();
        DVDHostInjectFault(file.c_str(), DVD_HOST_FAULT_READ, -1);
        DVDHostSetDriveStatus(DVD_STATE_FATAL_ERROR);
        m_injected = true;
        std::printf("zok: disc read error on %s from frame %u\n", file.c_str(), frame);
        // The disc-error thread holds the rendering while its message shows,
        // so the main thread waits in its frame: the error is lifted from a
        // thread of its own, a second after the message came up.
        m_lifter = std::thread([this, file] { liftDiscError(file); });
    }
    // The first frame decoded after the error, once the frame the handle
    // held when it was lifted has been drawn.
    const videoHandle* h = m_player.getHandle();
    if (!m_lifted.load() || m_resumeReported || !h || h->isPaused())
        return;
    if (!m_liftSeen) {
        m_liftSeen = true;
        m_heldFrame = h->getLastDrawnFrame();
    } else if (h->getLastDrawnFrame() != m_heldFrame) {
        m_resumeReported = true;
        std::printf("zok: movie %s goes on from frame %u\n", shortName(), h->getLastDrawnFrame());
    }
}

void IntroMovie::liftDiscError(const std::string& file) {
    using namespace std::chrono;
    const TRCManagerAdapter* trc = TRCManagerAdapter::get();
    bool shown = false;
    for (int waited = 0; waited < 5000 && !shown; waited += 10) {
        shown = trc && trc->m_discErrorShown.load() != 0;
        if (!shown)
            std::this_thread::sleep_for(milliseconds(10));
    }
    std::this_thread::sleep_for(seconds(1));
    // The main thread waits for the rendering meanwhile: the handle's flags
    // and the restart frame are read as they stand.
    if (const videoHandle* h = videoHandle::getVideoHandle())
        std::printf("zok: movie %s %s at frame %u, restart frame %u%s\n", shortName(),
                    h->isPaused() ? "paused" : "not paused", m_lastDrawnShared.load(), h->getRestartFrame(),
                    shown ? ", disc-error message shown" : ", no disc-error message");
    DVDHostInjectFault(file.c_str(), DVD_HOST_FAULT_READ, 0);
    DVDHostSetDriveStatus(DVD_STATE_END);
    std::printf("zok: disc read error lifted\n");
    m_lifted.store(true);
}

std::string IntroMovie::frameField() const {
    const videoHandle* h = m_player.getHandle();
    if (!h)
        return std::string();
    char text[96];
    std::snprintf(text, sizeof(text), "  movie %s frame %u/%u vol %.2f%s", shortName(), m_lastDrawn, m_frames,
                  double(h->getVolume()), h->isPaused() ? " paused" : "");
    return text;
}

std::string IntroMovie::reportLine() const {
    char text[128];
    std::snprintf(text, sizeof(text), "movie %s: frames %u shown %u, %s, stopped %u", shortName(), m_frames, m_shown,
                  m_fadeInEnded ? "fade-in ended" : "no fade-in end", m_stopped);
    return text;
}

} // namespace ZOK
