/*
 * Plays clips from two station lists through one audio source. Choosing and playing are separate
 * steps: clipSequence picks an index and renews itself, while playCurrentRadioClip loads whatever
 * index stands at that moment. The station is held twice, as an enum for the clip choice and as a
 * number for the name and logo, so both must change together.
 */
#include "game/interface/phone/radio_station.hpp"

#include <cmath>

#include "engine/audio/audio_source.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/runtime.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/label.hpp"

namespace {
void write(const engine::Ref<engine::ui::Label>& l, const char* text) {
    if (auto* label = l.get()) label->text = text;
}
}  // namespace

// Sets both forms of the station before calling Channels, which reads the number for the display
// and then starts playback by the enum.
void RadioStation::SwitchChannel() {
    if (currentChannel == 1) {
        p_CurrentRadioChannel = RadioChannel::DeshFM;
        currentChannel = 2;
    } else {
        p_CurrentRadioChannel = RadioChannel::VantX;
        currentChannel = 1;
    }
    Channels();
}

void RadioStation::Channels() {
    const bool desh = currentChannel == 2;
    if (auto* logo = currentLogo.get()) logo->sprite = desh ? DeshFMLogo : VantXLogo;
    write(t_ChannelName, desh ? "DeshFM" : "VantX");
    start(clipSequence());
    playCurrentRadioClip();
}

void RadioStation::C_Play() {
    start(clipSequence());
    playCurrentRadioClip();
}

void RadioStation::PlayPause() {
    auto* source = audioSource.get();
    if (!source) return;
    // The paused flag is tested first, so a paused clip resumes in place and does not fall into
    // the branch that starts a fresh one.
    if (ispaused) {
        jump(10);
        source->unPause();
        ispaused = false;
        write(t_playPause, "Pause");
    } else if (!source->isPlaying()) {
        start(clipSequence());
        playCurrentRadioClip();
        write(t_playPause, "Pause");
    } else {
        write(t_playPause, "Play");
        source->pause();
        ispaused = true;
    }
}

void RadioStation::jump(float seconds) {
    auto* source = audioSource.get();
    if (!source || !source->clip()) return;
    const float length = source->clip().length();
    if (length <= 0) return;
    // The remainder keeps the position inside the clip: at 195 s of a 200 s clip, 10 s more gives
    // 205, which becomes 5.
    source->setTime(std::fmod(source->time() + seconds, length));
}

void RadioStation::playCurrentRadioClip() {
    auto* source = audioSource.get();
    if (!source) return;
    const bool vantx = p_CurrentRadioChannel == RadioChannel::VantX;
    const auto& clips = vantx ? VantX : DeshFM;
    const int index = vantx ? p_vantxCurrent : p_deshfmCurrent;
    // Stops the starting value 999, or any index into an empty list, from reading past the list;
    // the source is then left as it was.
    if (index < 0 || index >= static_cast<int>(clips.size())) return;
    source->setClip(clips[static_cast<std::size_t>(index)]);
    // Must follow setClip, because jump wraps by the length of the clip now loaded.
    jump(static_cast<float>(vantx ? engine::random().intRange(7, 599) : engine::random().intRange(7, 39)));
    source->play();
}

void RadioStation::GetClip() {
    if (p_CurrentRadioChannel == RadioChannel::VantX) {
        if (!VantX.empty()) p_vantxCurrent = engine::random().intRange(0, static_cast<int>(VantX.size()) - 1);
    } else if (!DeshFM.empty()) {
        p_deshfmCurrent = engine::random().intRange(0, static_cast<int>(DeshFM.size()) - 1);
    }
}

// Each run picks once, waits 15 s, then starts its successor and ends. Only the index changes; the
// sound playing is not touched.
engine::Sequence RadioStation::clipSequence() {
    GetClip();
    co_await engine::seconds(15);
    start(clipSequence());
}
