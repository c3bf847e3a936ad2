#pragma once
/// The phone's two-station radio: a random clip of the station from a random place in it, a
/// station switch, pause and resume with a 10 s jump as if the station had played on, and a
/// new clip picked for the station every 15 s once it has been started. Every jump wraps round
/// the clip's end, so the station always plays on.
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/scene/component.hpp"

namespace engine {
class AudioSource;
namespace ui {
class ImageView;
class Label;
struct Sprite;
}  // namespace ui
}  // namespace engine

enum class RadioChannel { VantX = 0, DeshFM = 1 };

class RadioStation : public engine::Component {
public:
    engine::Ref<engine::ui::Label> t_ChannelName;
    /// The play button's text: "Play" or "Pause".
    engine::Ref<engine::ui::Label> t_playPause;
    /// Each station's clips; neither may be empty.
    std::vector<engine::AudioClip> VantX;
    std::vector<engine::AudioClip> DeshFM;
    /// Plays the radio; kept off the phone, so the radio plays on when the phone is put away.
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<engine::ui::ImageView> currentLogo;
    std::shared_ptr<engine::ui::Sprite> VantXLogo;
    std::shared_ptr<engine::ui::Sprite> DeshFMLogo;

    // --- state ---------------------------------------------------------------------------------
    RadioChannel p_CurrentRadioChannel = RadioChannel::VantX;
    /// The same station as a number: 1 VantX, 2 DeshFM.
    int currentChannel = 1;
    /// The clip of each station to play next.
    int p_vantxCurrent = 999;
    int p_deshfmCurrent = 999;
    bool ispaused = false;

    /// The other station, from a new random place.
    void SwitchChannel();
    /// Shows the station's name and logo, and starts it.
    void Channels();
    void C_Play();
    /// Pauses; resumes 10 s on; or, when the clip has ended, starts the station again.
    void PlayPause();
    /// The station's chosen clip, from 7..599 s (VantX) or 7..39 s (DeshFM) past its start.
    void playCurrentRadioClip();
    /// Picks the station's next clip (the one playing goes on).
    void GetClip();

private:
    /// Picks a clip every 15 s, for ever.
    engine::Sequence clipSequence();
    /// Moves the play position on by seconds, wrapping round the clip's end.
    void jump(float seconds);
};
