#pragma once
/// The city's named clips, every one made with the synthesiser: the interface's clicks and
/// chimes, the player's actions, money, doors and switches, the keypad, alarms and voices, and
/// the street's ambience. Each clip is named after what it is, and no two sound alike.
#include <vector>

#include "engine/audio/audio_clip.hpp"

namespace content {

struct CityClips {
    // The interface.
    engine::AudioClip click;          ///< "ui-click": a soft wooden tick
    engine::AudioClip clickAlt;       ///< "ui-click-2": a brighter double tick
    engine::AudioClip settingsClick;  ///< "settings-click": a small toggle snap
    engine::AudioClip interact;       ///< "interact": a short rising pluck
    engine::AudioClip notification;   ///< "notification": two bell notes
    engine::AudioClip toast;          ///< "toast": a single soft chime
    engine::AudioClip error;          ///< "error": a low falling buzz
    engine::AudioClip failed;         ///< "failed": three falling notes
    // Progress.
    engine::AudioClip missionAccept;   ///< "mission-accept": a rising harmonium phrase
    engine::AudioClip missionSuccess;  ///< "mission-success": a bright santoor run
    engine::AudioClip levelUp;         ///< "level-up": a bell arpeggio
    engine::AudioClip questAccept;     ///< "quest-accept": two plucked notes up
    engine::AudioClip questComplete;   ///< "quest-complete": a flute cadence
    // Money and things.
    engine::AudioClip cash;       ///< "cash": a till's ding and coins
    engine::AudioClip coins;      ///< "coins": the purse's jingle
    engine::AudioClip pickUp;     ///< "pick-up": a cloth lift
    engine::AudioClip drop;       ///< "drop": a soft thud
    engine::AudioClip place;      ///< "place": a wooden knock
    engine::AudioClip boxPick;    ///< "box-pick": cardboard lifted
    engine::AudioClip boxUnpack;  ///< "box-unpack": tape torn and flaps
    engine::AudioClip eating;     ///< "eating": a crunch
    // The home.
    engine::AudioClip door;       ///< "door": a wooden creak and latch
    engine::AudioClip switchOn;   ///< "switch-on": a light switch down
    engine::AudioClip switchOff;  ///< "switch-off": the switch up
    engine::AudioClip shopOpen;   ///< "shop-open": a shutter rolling
    // Effects.
    engine::AudioClip burst;        ///< "burst": a puff of sparkle
    engine::AudioClip garbage;      ///< "garbage": a bag swung into a cart
    engine::AudioClip police;       ///< "police": a two-tone whistle
    engine::AudioClip dieFall;      ///< "die-fall": a body falling
    engine::AudioClip dieCry;       ///< "die-cry": a low mournful drone
    engine::AudioClip maleAngry;    ///< "male-angry": a gruff shout
    engine::AudioClip femaleAngry;  ///< "female-angry": a sharp cry
    /// "keypad-0" to "keypad-9": the phone's keypad.
    std::vector<engine::AudioClip> keypad;
    /// "street-ambience": a twenty-second loop of traffic far off, voices, horns and birds.
    engine::AudioClip streetAmbience;
    /// "night-ambience": sixteen seconds of crickets, a dog far away, a quieter street.
    engine::AudioClip nightAmbience;
};

/// The clips, made once and kept.
const CityClips& cityClips();

}  // namespace content
