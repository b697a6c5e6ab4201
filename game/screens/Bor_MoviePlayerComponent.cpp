/*
 * Runs a small mode machine on top of the engine's movie player and passes the player's events on
 * to the game manager. Update lets the base class advance first, then updateMode decides from
 * input, clock and player state whether to wait, play, stop or skip. The waiting step calls
 * playRandomMovie, which takes indices from m_remaining and refills it when a round is over.
 * m_waitStart doubles as a marker: 0.0 means that the wait has not been timed yet.
 */
#include "game/screens/Bor_MoviePlayerComponent.h"

#include <cmath>

#include "core/serialize/SerializerObject.h"
#include "engine/adapters/InputAdapter.h"
#include "engine/adapters/SystemAdapter.h"
#include "engine/clock/FrameClock.h"
#include "gameplay/gameflow/GameManager.h"
#include "gameplay/gameflow/Player.h"

namespace ZOK {

namespace {

// The multiplier of the order's linear congruential step: with n movies
// left the next is the one at 1013904223 mod n.
constexpr u32 OrderStep = 0x3C6EF35Fu;
constexpr u32 AxesPolled = 6;
constexpr f32 StickThreshold = 0.5f;

// Without a system adapter the time stays 0.0, so a wait of 0 or more seconds never ends.
f64 attractClockNow() {
    SystemAdapter* system = TemplateSingleton<SystemAdapter>::instance();
    return system ? system->getTime() : 0.0;
}

} // namespace

const Bor_MoviePlayerComponent_Template* Bor_MoviePlayerComponent::getAttractTemplate() const {
    return DynamicCast<const Bor_MoviePlayerComponent_Template>(getMoviePlayerTemplate());
}

// Leaves m_waitStart alone: it is 0.0 on both ways in, from the first update and from
// Mode_Playing, so the next waiting step takes the current time as the start.
void Bor_MoviePlayerComponent::startWait(f64 length) {
    m_mode = Mode_Waiting;
    m_waitLength = length;
}

void Bor_MoviePlayerComponent::Update(f32 dt) {
    MoviePlayerComponent::Update(dt);
    const u32 frame = FrameClock::main().getFrameCount();
    // The base update runs at each call, but a second call within one frame must not step the mode
    // again, or the same button release would be handled twice.
    if (frame == m_lastModeFrame)
        return;
    m_lastModeFrame = frame;
    updateMode();
}

void Bor_MoviePlayerComponent::updateMode() {
    const Bor_MoviePlayerComponent_Template* tpl = getAttractTemplate();
    if (!tpl)
        return;
    MoviePlayer& player = getPlayer();
    switch (m_mode) {
    case Mode_Start:
        if (tpl->m_idleDelay == 0.f || !tpl->m_movie.isEmpty())
            m_mode = Mode_Off;
        else
            startWait(tpl->m_idleDelay);
        break;
    case Mode_Playing:
        // Input is tested before the end of the movie, so it decides which delay follows. With an
        // idle delay of 30 and a between delay of 5, a button release leads to a wait of 30
        // seconds and a movie that ends by itself to one of 5.
        if (isInputChanged(0)) {
            if (player.isOpen())
                ++m_record.stoppedByInput;
            stopMovie(0);
            m_attractMovie = -1;
            startWait(tpl->m_idleDelay);
        } else if (!player.isOpen()) {
            m_attractMovie = -1;
            startWait(tpl->m_betweenDelay);
        }
        break;
    case Mode_Waiting: {
        const GameManager* game = GameManager::instance();
        // Input, or a game that cannot open a movie now, restarts the wait with the idle delay,
        // even if the shorter between delay was running. With delays of 30 and 5, a release 3
        // seconds into the between wait means 30 more seconds from that moment.
        if (isInputChanged(0) || !game || !game->canOpenMovie()) {
            m_waitStart = 0.0;
            m_waitLength = tpl->m_idleDelay;
        }
        const f64 now = attractClockNow();
        if (m_waitStart == 0.0)
            m_waitStart = now;
        // The comparison is strict: a wait of 30 begun at 100.0 ends on the first step whose time
        // is past 130.0. Even a length of 0 needs a later step, since the step that sets the start
        // sees a difference of 0.
        if (now - m_waitStart > m_waitLength) {
            // The mode is set before the call because playRandomMovie switches to Mode_Off when
            // there is no movie; setting it afterwards would undo that.
            m_mode = Mode_Playing;
            m_waitStart = 0.0;
            playRandomMovie();
        }
        break;
    }
    case Mode_Off:
        if (tpl->m_skippable && player.isOpen() && player.getCurrentTime() > tpl->m_minTimeBeforeSkip &&
            isInputChanged(1)) {
            // The time is taken before stopMovie, while the movie is still open.
            m_record.skippedAt = player.getCurrentTime();
            stopMovie(0);
        }
        break;
    default:
        break;
    }
}

int Bor_MoviePlayerComponent::isInputChanged(int startOnly) {
    const InputAdapter* input = InputAdapter::instance();
    if (!input)
        return 0;
    u32 pad = 0;
    if (startOnly) {
        if (const GameManager* game = GameManager::instance())
            if (const Player* main = game->getPlayer(game->getMainIndexPlayer()))
                pad = main->getPad();
    }
    InputAdapter::PressStatus buttons[InputAdapter::ButtonCount];
    input->getGamePadButtons(InputAdapter::Environment_All, pad, buttons, InputAdapter::ButtonCount);
    // Buttons count on release, so holding one down does not register again and again. The axes
    // below are tested by position: a stick held at -0.6 counts at each call, one at exactly 0.5
    // does not.
    if (startOnly)
        return buttons[InputAdapter::Button_Plus] == InputAdapter::PressStatus_JustReleased ? 1 : 0;
    for (u32 b = 0; b < InputAdapter::ButtonCount; ++b)
        if (b != InputAdapter::Button_Home && buttons[b] == InputAdapter::PressStatus_JustReleased)
            return 1;
    f32 axes[AxesPolled];
    input->getGamePadPos(InputAdapter::Environment_All, pad, axes, AxesPolled);
    for (f32 axis : axes)
        if (std::fabs(axis) > StickThreshold)
            return 1;
    return 0;
}

void Bor_MoviePlayerComponent::playRandomMovie() {
    const Bor_MoviePlayerComponent_Template* tpl = getAttractTemplate();
    const u32 count = tpl ? u32(tpl->m_movies.size()) : 0u;
    // A round plays each index once, then the list is rebuilt in ascending order, so each round
    // has the same sequence. With 4 movies the positions are 3, 1, 1 and 0, which plays the
    // indices 3, 1, 2, 0.
    if (m_remaining.empty()) {
        m_remaining.reserve(count);
        for (u32 i = 0; i < count; ++i)
            m_remaining.push_back(i);
    }
    if (m_remaining.empty()) {
        m_mode = Mode_Off;
        return;
    }
    const u32 n = u32(m_remaining.size());
    const u32 position = n == 1 ? 0u : OrderStep % n;
    const u32 index = m_remaining[position];
    for (u32 i = 0; i < m_remaining.size(); ++i)
        if (m_remaining[i] == index) {
            m_remaining.erase(m_remaining.begin() + i);
            break;
        }
    // Only the log is bounded: after 10 starts playedCount is 10 while played holds the first 8,
    // so a reader must stop at MaxLogged.
    if (m_record.playedCount < Record::MaxLogged)
        m_record.played[m_record.playedCount] = index;
    ++m_record.playedCount;
    m_attractMovie = i32(index);
    getPlayer().play(Path(tpl->m_movies[index]), tpl->m_loadInMemory);
}

void Bor_MoviePlayerComponent::onMovieStarted() {
    // Told only while a movie is open.
    if (!getPlayer().isOpen())
        return;
    if (GameManager* game = GameManager::instance())
        game->onStartOfPlayingVideo();
}

void Bor_MoviePlayerComponent::onMovieStopped() {
    // Not tied to an open movie as the start is, so the end is passed on even when no start was.
    if (GameManager* game = GameManager::instance())
        game->onEndOfPlayingVideo();
}

void Bor_MoviePlayerComponent::onMoviePaused() {
    if (GameManager* game = GameManager::instance())
        game->onPauseOfPlayingVideo();
}

void Bor_MoviePlayerComponent::onFadeInEnded() {
    if (GameManager* game = GameManager::instance())
        game->onEndOfFadeIn();
}

void Bor_MoviePlayerComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    // The base fields come first in the record, and the unnamed fields below are told apart by
    // their order alone.
    MoviePlayerComponent_Template::SerializeImpl(serializer, flags);
    serializer->Serialize("VAL", m_movies, flags);
    serializer->Serialize(nullptr, m_idleDelay);
    serializer->Serialize(nullptr, m_betweenDelay);
    serializer->Serialize(nullptr, m_skippable);
    serializer->Serialize(nullptr, m_minTimeBeforeSkip);
}

ActorComponent* Bor_MoviePlayerComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_MoviePlayerComponent();
}

} // namespace ZOK
