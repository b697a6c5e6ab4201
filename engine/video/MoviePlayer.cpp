/*
 * Keeps at most one movie handle, borrowed from the video adapter, and steers it frame by frame; a
 * null handle means no movie. A movie is opened by play, watched by update and taken down in
 * closeMovie, which play, update and stop share. While it runs, update polls the handle for its
 * end and its time and turns the fade fields into a volume. The flag m_stopToldEarly ties the
 * start of a fade-out to the later close, so that the listener hears one stop.
 */
#include "engine/video/MoviePlayer.h"

#include "core/Assert.h"
#include "engine/video/VideoAdapter.h"
#include "engine/video/videoHandle.h"

namespace ZOK {

MoviePlayer::MoviePlayer(IMoviePlayerListener* listener)
    : m_duration(0.f), m_handle(nullptr), m_fading(0), m_fadeDuration(0.f), m_fadeElapsed(0.f), m_fadeStart(0.f),
      m_fadeTarget(0.f), m_fadeInTime(0.f), m_fadeOutTime(0.f), m_played(0), m_listener(listener),
      m_stopToldEarly(false) {}

MoviePlayer::~MoviePlayer() {
    if (m_handle && VideoAdapter::instance())
        VideoAdapter::instance()->close(m_handle);
    m_handle = nullptr;
}

void MoviePlayer::startFade(f32 from, f32 to, f32 duration, f32 elapsed) {
    m_fading = 1;
    m_fadeStart = from;
    m_fadeTarget = to;
    m_fadeDuration = duration;
    m_fadeElapsed = elapsed;
}

void MoviePlayer::clearFade() {
    m_fading = 0;
    m_fadeElapsed = 0.f;
    m_fadeStart = 0.f;
    m_fadeTarget = 0.f;
}

void MoviePlayer::play(const Path& path, int preload) {
    if (path.isEmpty())
        return;
    // One movie at a time: one still open is closed first (its listener
    // told).
    if (m_handle)
        closeMovie();
    VideoAdapter* video = VideoAdapter::instance();
    ZOK_ASSERT_MSG(video, "start-up makes the video adapter");
    m_handle = video ? video->open(path.getString(), preload) : nullptr;
    m_stopToldEarly = false;
    m_played = 1;
    if (!m_handle) {
        if (m_listener)
            m_listener->onMovieStopped();
        return;
    }
    // A close does not reset it: getDuration goes on giving the length of the last movie opened.
    m_duration = m_handle->getDuration();
    if (m_listener)
        m_listener->onMovieStarted();
    if (m_fadeInTime > 0.f) {
        startFade(0.f, 1.f, m_fadeInTime, 0.f);
        // Silent at once: the fade first sets a volume in the next update, and until then the
        // movie would sound at the handle's own volume.
        m_handle->setVolume(0.f);
    }
}

void MoviePlayer::update(f32 dt) {
    if (!m_handle)
        return;
    if (m_handle->isEnded()) {
        closeMovie();
        return;
    }
    f32 t = 0.f;
    if (!m_handle->getCurrentTime(t))
        return;
    if (m_fading) {
        m_fadeElapsed += dt;
        f32 f = m_fadeDuration > 0.f ? m_fadeElapsed / m_fadeDuration : 1.f;
        f = f < 0.f ? 0.f : (f > 1.f ? 1.f : f);
        f32 volume = m_fadeStart + (m_fadeTarget - m_fadeStart) * f;
        const f32 low = m_fadeStart < m_fadeTarget ? m_fadeStart : m_fadeTarget;
        const f32 high = m_fadeStart < m_fadeTarget ? m_fadeTarget : m_fadeStart;
        volume = volume < low ? low : (volume > high ? high : volume);
        m_handle->setVolume(volume);
        // Exact equality works because f is clamped to 1: 0 + (1 - 0) * 1 is 1, and 1 + (0 - 1) *
        // 1 is 0.
        if (volume == m_fadeTarget) {
            // Only a rise is a fade-in: the end of the fade-out is no news
            // to a listener told "stopped" at its start.
            const bool fadeIn = m_fadeTarget > m_fadeStart;
            clearFade();
            if (fadeIn && m_listener)
                m_listener->onFadeInEnded();
        }
    } else if (m_fadeOutTime > 0.f && !m_stopToldEarly && m_duration - t <= m_fadeOutTime) {
        // Timed to end with the movie.
        startFade(1.f, 0.f, m_fadeOutTime, m_fadeOutTime - (m_duration - t));
        m_stopToldEarly = true;
        if (m_listener)
            m_listener->onMovieStopped();
    }
}

void MoviePlayer::stop() {
    if (!m_handle || m_handle->isEnded())
        return;
    m_handle->setEnded();
    closeMovie();
}

void MoviePlayer::closeMovie() {
    if (m_handle) {
        ZOK_ASSERT_MSG(VideoAdapter::instance(), "the video adapter outlives the movies it opened");
        if (VideoAdapter* video = VideoAdapter::instance())
            video->close(m_handle);
    }
    m_handle = nullptr;
    clearFade();
    m_fadeDuration = m_fadeInTime;
    // One "stopped" a movie: a listener told at the fade-out's start is not
    // told again.
    const bool told = m_stopToldEarly;
    m_stopToldEarly = false;
    // Told last, when the handle is null and the fade cleared.
    if (!told && m_listener)
        m_listener->onMovieStopped();
}

void MoviePlayer::pause() {
    if (!m_handle)
        return;
    m_handle->pause();
    if (m_listener)
        m_listener->onMoviePaused();
}

f32 MoviePlayer::getCurrentTime() const {
    f32 t = 0.f;
    return m_handle && m_handle->getCurrentTime(t) ? t : 0.f;
}

f32 MoviePlayer::getVolume() const { return m_handle ? m_handle->getVolume() : 0.f; }

} // namespace ZOK
