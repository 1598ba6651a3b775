#pragma once
// The settings-store keys: everything the game remembers between runs is an integer under one
// of these case-sensitive keys, and a key never written reads 0.

#include <string>
#include <string_view>

namespace keys {

// Settings
inline constexpr std::string_view FX = "FX";            // sound effects: 1 on, anything else off
inline constexpr std::string_view Music = "Music";      // menu music: 1 plays, 2 stops
inline constexpr std::string_view soundfx = "soundfx";  // click of the screen-texture menu buttons
inline constexpr std::string_view LookSpeed = "LookSpeed";  // how fast a drag turns the look, in percent
inline constexpr std::string_view Vibration = "Vibration";  // the phone buzzes on a shot and a bite: 2 off, else on
inline constexpr std::string_view Quality = "Quality";  // how much the 3D view draws: 1 low, 2 medium, 3 high, else the game chooses

// What a stored look speed means: never written is 100 %, and a value beyond 50 to 200 is held
// at the nearer end, so a hand-edited store cannot freeze the aim or fling it round.
inline constexpr int kLookSpeedSlowest = 50, kLookSpeedNormal = 100, kLookSpeedFastest = 200;
int LookSpeedPercent(int stored);
// The stored quality tier, 1 to 3, or 0 when the game is to choose it (never written, or a value
// out of range).
inline int QualityTierOf(int stored) { return stored >= 1 && stored <= 3 ? stored : 0; }
// Vibration starts on: only a stored 2 is off.
inline bool VibrationOn(int stored) { return stored != 2; }

// Cash
inline constexpr std::string_view Earnings = "Earnings";  // the player's cash

// Mission choice and progress
inline constexpr std::string_view SelectedAnimal = "SelectedAnimal";  // 0 stag … 5 duck
inline constexpr std::string_view LastLevel = "LastLevel";            // campaign progress

// Rifles and player input
inline constexpr std::string_view Gun = "Gun";      // rifle number, 1-based
inline constexpr std::string_view Shoot = "Shoot";  // the player has fired
inline constexpr std::string_view Aim = "Aim";      // the player has dragged to aim
inline constexpr std::string_view Zoom = "Zoom";    // the player has zoomed

// Families
std::string OwnedGun(int shopIndex);       // "Gun0" for the first rifle of the shop
std::string CampaignPurchase(int level);   // "Level2" … "Level25": bought with cash
std::string GrantedPurchase(const std::string& transactionID);  // "Granted.LOCAL-7": 1 once its cash is granted

}  // namespace keys
