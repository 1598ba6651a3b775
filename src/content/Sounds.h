#pragma once
// The game's sound clips by name. The sound device synthesizes each one from its name
// (platform/audio/Synth.cpp); a length here is that clip's length in seconds at pitch 1.

#include "platform/audio/Audio.h"

namespace sounds {

// Rifle
inline const rl::AudioClip RifleShot{"rifle_shot", 1.2f};      // crack, boom and the roll off the hills
inline const rl::AudioClip BoltStart{"bolt_start", 0.3f};      // the bolt lifts and slides back
inline const rl::AudioClip BoltEnd{"bolt_end", 0.3f};          // the bolt slides home and locks
inline const rl::AudioClip ReloadStart{"reload_start", 0.4f};  // the magazine comes out
inline const rl::AudioClip ReloadEnd{"reload_end", 0.35f};     // a fresh magazine seats
inline const rl::AudioClip ShellClink{"shell_clink", 0.4f};    // a spent case lands and bounces

// Bullet impacts
inline const rl::AudioClip HitBody{"hit_body", 0.3f};
inline const rl::AudioClip HitHead{"hit_head", 0.25f};
inline const rl::AudioClip HitGround{"hit_ground", 0.4f};

// Death calls, one per kind of animal
inline const rl::AudioClip DeathStag{"death_stag", 1.3f};
inline const rl::AudioClip DeathRabbit{"death_rabbit", 0.6f};
inline const rl::AudioClip DeathWolf{"death_wolf", 1.5f};
inline const rl::AudioClip DeathBoar{"death_boar", 0.9f};
inline const rl::AudioClip DeathEagle{"death_eagle", 0.85f};
inline const rl::AudioClip DeathDuck{"death_duck", 0.65f};
inline const rl::AudioClip DeathBear{"death_bear", 1.5f};
inline const rl::AudioClip DeathLion{"death_lion", 1.7f};

// Interface
inline const rl::AudioClip ButtonClick{"button_click", 0.06f};
inline const rl::AudioClip MissionComplete{"mission_complete", 1.6f};  // a rising major stinger
inline const rl::AudioClip MissionFailed{"mission_failed", 1.4f};      // a falling minor phrase
inline const rl::AudioClip TimerBeep{"timer_beep", 1.0f};  // one beep and its silence: looped, it beeps each second

// Loops
inline const rl::AudioClip WaterAmbience{"water_ambience", 8.0f};
inline const rl::AudioClip MenuMusic{"menu_music", 24.0f};

// Every clip above (tests check each against what the synthesizer makes)
inline const rl::AudioClip* const All[] = {
    &RifleShot,   &BoltStart,  &BoltEnd,   &ReloadStart,   &ReloadEnd,  &ShellClink,      &HitBody,
    &HitHead,     &HitGround,  &DeathStag, &DeathRabbit,   &DeathWolf,  &DeathBoar,       &DeathEagle,
    &DeathDuck,   &DeathBear,  &DeathLion, &ButtonClick,   &MissionComplete, &MissionFailed, &TimerBeep,
    &WaterAmbience, &MenuMusic,
};

}  // namespace sounds
