#pragma once
// The keys of the player's stored values, each spelled here once. A class that owns a value names
// the key by its own member constant (LevelMgr::LEVEL), which is the key below.
#include <string>
#include <string_view>

namespace prefkey {

inline constexpr std::string_view Level = "LEVEL";
inline constexpr std::string_view LevelProgress = "LEVEL_PROGRESS";
inline constexpr std::string_view HeartNum = "HeartNum";
inline constexpr std::string_view SpinLevel = "SpinLevel";
inline constexpr std::string_view RecoverTime = "RecoverTime";
inline constexpr std::string_view LastPlayTime = "LastPlayTime";
inline constexpr std::string_view FinishGuide = "FinishGuide";
// The reward of a won level not collected yet (the level is recorded as won already).
inline constexpr std::string_view OwedWinGold = "OwedWinGold";
inline constexpr std::string_view OwedWinDiamond = "OwedWinDiamond";
inline constexpr std::string_view Grade = "Grade";
inline constexpr std::string_view Gold = "Gold";
inline constexpr std::string_view Diamond = "Diamond";
inline constexpr std::string_view ParkItemCount = "PARKITEM_COUNT";
inline constexpr std::string_view ParkItemProgress = "ITEM_PROGRESS";  // + the building's index
inline constexpr std::string_view PropNum = "PropNum";                 // <booster>_ + this
inline constexpr std::string_view Music = "OpenMusic";
inline constexpr std::string_view Vibrate = "OpenVirate";
inline constexpr std::string_view Sound = "OpenSound";
inline constexpr std::string_view MusicVolume = "MusicVolume";
inline constexpr std::string_view SoundVolume = "SoundVolume";
inline constexpr std::string_view Language = "CurLanguage";

// The key of one owner's value: "Magnet_PropNum".
inline std::string Of(std::string_view owner, std::string_view tag) {
    std::string key(owner);
    key += '_';
    key += tag;
    return key;
}

}  // namespace prefkey
