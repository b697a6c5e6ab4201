#include "engine/video/MoviePlayer.h"

#include "core/Assert.h"
#include "engine/video/VideoAdapter.h"
#include "engine/video/videoHandle.h"

namespace ZOK {

MoviePlayer::MoviePlayer()
    : m_handle(nullptr), m_listener(nullptr), m_fadeInDuration(0.f), m_fadeOutDuration(0.f), m_fadeTime(0.f),
      m_fadingIn(false), m_fadingOut(false), m_played(false) {}

MoviePlayer::~MoviePlayer() {
    if (m_handle && VideoAdapter::instance())
        VideoAdapter::instance()->close(m_handle);
    m_handle = nullptr;
}

void MoviePlayer::close() {
    if (m_handle && VideoAdapter::instance())
        VideoAdapter::instance()->close(m_handle);
    m_handle = nullptr;
    m_fadingIn = false;
    m_fadingOut = false;
    m_fadeTime = 0.f;
}

void MoviePlayer::play(const Path& path, int loadInMemory) {
    if (path.isEmpty())
        return;
    close();
    m_played = true;
    VideoAdapter* video = VideoAdapter::instance();
    ZOK_ASSERT_MSG(video, "start-up makes the video adapter");
    m_handle = video ? video->open(path.getString(), loadInMemory) : nullptr;
    if (!m_handle) {
        if (m_listener)
            m_listener->onMovieStopped();
        return;
    }
    m_fadingIn = m_fadeInDuration > 0.f;
    m_fadeTime = 0.f;
    if (m_listener)
        m_listener->onMovieStarted();
}

void MoviePlayer::update(f32 dt) {
    if (!m_handle)
        return;
    if (m_fadingIn) {
        m_fadeTime += dt;
        if (m_fadeTime >= m_fadeInDuration) {
            m_fadingIn = false;
            m_fadeTime = 0.f;
            if (m_listener)
                m_listener->onFadeInEnded();
        }
    } else if (m_fadingOut) {
        m_fadeTime += dt;
        if (m_fadeTime >= m_fadeOutDuration) {
            close();
            if (m_listener)
                m_listener->onMovieStopped();
            return;
        }
    }
    if (!m_handle->isPlaying()) {
        // The last frame has been shown.
        close();
        if (m_listener)
            m_listener->onMovieStopped();
    }
}

void MoviePlayer::stop() {
    if (!m_handle || m_fadingOut)
        return;
    if (m_fadeOutDuration > 0.f) {
        m_fadingIn = false;
        m_fadingOut = true;
        m_fadeTime = 0.f;
        return;
    }
    close();
    if (m_listener)
        m_listener->onMovieStopped();
}

void MoviePlayer::pause() {
    if (!m_handle)
        return;
    m_handle->setPaused(!m_handle->isPaused());
    if (m_listener)
        m_listener->onMoviePaused();
}

f32 MoviePlayer::getFadeAlpha() const {
    if (!m_handle)
        return 0.f;
    if (m_fadingIn)
        return m_fadeTime / m_fadeInDuration;
    if (m_fadingOut)
        return 1.f - m_fadeTime / m_fadeOutDuration;
    return 1.f;
}

} // namespace ZOK
