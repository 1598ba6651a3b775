#pragma once
// The game's sound clips, each designed in code (content/SoundDesigns.cpp, where every clip's
// name, length and design are written, once). A clip's length is in seconds at pitch 1.
//
// Each is a design that reads as the AudioClip a scene assigns: `source->clip = sounds::X`.

#include <span>

#include "platform/audio/ClipLibrary.h"

namespace sounds {

// Rifle
extern const rl::ClipDesign RifleShot;    // crack, boom and the roll off the hills
extern const rl::ClipDesign BoltStart;    // the bolt lifts and slides back
extern const rl::ClipDesign BoltEnd;      // the bolt slides home and locks
extern const rl::ClipDesign ReloadStart;  // the magazine comes out
extern const rl::ClipDesign ReloadEnd;    // a fresh magazine seats
extern const rl::ClipDesign ShellClink;   // a spent case lands and bounces

// Bullet impacts
extern const rl::ClipDesign HitBody;
extern const rl::ClipDesign HitHead;    // lighter and sharper, with a bony knock
extern const rl::ClipDesign HitGround;  // heavy and dull, with dirt thrown up

// The hit mark's tick: the player hears that the shot struck, a head shot a little higher and brighter
extern const rl::ClipDesign MarkTickBody;
extern const rl::ClipDesign MarkTickHead;

// Death calls, one per kind of animal
extern const rl::ClipDesign DeathStag;
extern const rl::ClipDesign DeathRabbit;
extern const rl::ClipDesign DeathWolf;
extern const rl::ClipDesign DeathBoar;
extern const rl::ClipDesign DeathEagle;
extern const rl::ClipDesign DeathDuck;
extern const rl::ClipDesign DeathBear;
extern const rl::ClipDesign DeathLion;

// Calls of the living
extern const rl::ClipDesign Howl;  // the wolf's long call at a waypoint: rises, holds and falls away
// The snarl a predator gives as its charge starts
extern const rl::ClipDesign GrowlWolf;  // a rattling snarl, teeth bared
extern const rl::ClipDesign GrowlLion;  // a deep, swelling grunt-roar
extern const rl::ClipDesign GrowlBear;  // a low, wet, rolling growl
// The player is bitten: a snap of jaws and a tearing rasp
extern const rl::ClipDesign Bite;

// Interface
extern const rl::ClipDesign ButtonClick;
extern const rl::ClipDesign MissionComplete;  // a rising major stinger
extern const rl::ClipDesign MissionFailed;    // a falling minor phrase
extern const rl::ClipDesign TimerBeep;        // one beep and its silence: looped, it beeps each second

// Loops
extern const rl::ClipDesign WaterAmbience;
extern const rl::ClipDesign MenuMusic;

// Every clip above: what the sound device is opened with.
std::span<const rl::ClipDesign* const> All();

}  // namespace sounds
