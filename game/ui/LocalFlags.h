// Small facts only this device keeps, in the engine's key-value store: characters and backgrounds
// already shown, once-a-day offers, the tutorial skip. Day boundaries are 00:00 UTC+9.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace localflag {
inline constexpr char UpdateAskDialog[] = "UpdateAskDialog";
inline constexpr char DailyMissionDialog[] = "DailyMissionDialog";
inline constexpr char TitleMovieEnableSkip[] = "TitleMovieEnableSkip";
inline constexpr char ReviewGuideDisplay[] = "ReviewGuideDisplay";
inline constexpr char DoduzudaEventDisplay[] = "DoduzudaEventDisplay";
inline constexpr char TutorialSkipAll[] = "TutorialSkipAll";
inline constexpr char UnlockMapVideo[] = "UnlockMapVideo";
inline constexpr char DinnerUnlockMapVideo[] = "DinnerUnlockMapVideo";
inline constexpr char GachaStartBeginDate[] = "GachaStartBeginDate";
inline constexpr char ArcadeSplashMovieDisp[] = "ArcadeSplashMovieDisp";
inline constexpr char InitPushNoticeConfirm[] = "InitPushNoticeConfirm";

// A string-valued key read as a decimal int64; absent, empty or not a number gives the fallback.
std::int64_t readInt64(const char* key, std::int64_t fallback = 0);
// A stored text read so: a whole decimal int64, else nothing.
std::optional<std::int64_t> parseInt64(std::string_view text);
} // namespace localflag

// Epoch second, as "%lld" text, at which the next game day starts.
std::string getTomorrowStartTimeString();
// Epoch second, as text, at which the game day `days` after today starts (0: today).
std::string getDayStartTimeString(int days);

// Deletes the once-a-day, review, sale, tutorial-skip and video keys; per-id keys stay.
void clearLocalFlags();
inline void resetLocalFlags()
{
    clearLocalFlags();
}

void setNewlyQuroDisplayed(int quroId);
bool isNewlyQuroDisplayed(int quroId);
// Ids of 0 and below count as seen and are never stored.
void setNewBgSeen(int bgId);
bool isNewBgSeen(int bgId);
bool isNewlyGachaQuroDisplayed(int quroId);
// Stores the time value the gacha state keeps with the box gacha; displayed while server now is
// below it.
void setNewlyBoxGachaDisplayed(const int& boxGachaId);
bool isNewlyBoxGachaDisplayed(const int& boxGachaId);
void setTutorialSkipAll();
bool isTutorialSkipAll();
