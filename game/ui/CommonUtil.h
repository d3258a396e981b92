// CommonUtil: the static helpers every screen shares. One source file per area:
//   CommonUtilText.cpp     UTF-8 counting and cutting, splitting, trimming, separators, hashes
//   CommonUtilLabel.cpp    wrapping and fitting measured with real labels
//   CommonUtilNumber.cpp   numbers drawn with digit images on parts
//   CommonUtilIcon.cpp     commodity icons, medals, titles and user icons on parts
//   CommonUtilMission.cpp  mission slots and character pictures
//   CommonUtilName.cpp     name fields, the signed-out note, two-line names, texts fitted
//   CommonUtilNode.cpp     labels, images and nodes on parts, screen centring, delays, random
//   CommonUtilTime.cpp     remaining-time texts, dates and the game calendar (UTC+9)
//   CommonUtilBanner.cpp   shop banners, end dates and the ends-soon mark
//   CommonUtilQuroFlow.cpp character get and power-up follow-ups
//   CommonUtilEvent.cpp    fest rank badges, stage frames, dojo cells, craft icons, event texts
//   CommonUtilEventReward.cpp  ranking reward rows, lucky ranks and the fest medal
//   CommonUtilUrl.cpp      address parameters, text extraction, file copy
//   CommonUtilDownload.cpp the batch downloader and cached image paths
//   CommonUtilUserKey.cpp  the scrambled user-key file pairs
//   CommonUtilDigest.cpp   digest texts
// Main thread only unless a function says otherwise.
#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class AnimFontData;
class NumberSpriteCell;
namespace anim {
class Player;
}
namespace engine {
class Label;
class Node;
class Sprite;
struct Color3B;
class Vec2;
namespace ui {
class EditBox;
}
} // namespace engine

class CommonUtil {
public:
    CommonUtil() = delete;

    // --- texts ---------------------------------------------------------------------------------
    // Characters by the first-byte rule (0xC0-0xDF two bytes, 0xE0-0xEF three, ...); a last
    // character cut short counts as one and is never read past the end.
    static int getUtf8Length(const std::string& text);
    // The first n characters (all when fewer; empty when n <= 0); never past the end.
    static std::string substrUtf8(const std::string& text, int n);
    static std::string getUtf8Head(const std::string& text, int n) { return substrUtf8(text, n); }
    // Decimal text of the string's 64-bit hash: CityHash64 as libc++'s std::hash<std::string>
    // computes it on 64-bit targets. Cached image files are named by it.
    static std::string hashString(const std::string& text);
    static std::uint64_t hashString64(const std::string& text);
    // The lines at "\n"; empty lines only with keepEmpty; a final "\n" adds no line.
    static std::vector<std::string> split(const std::string& text, bool keepEmpty);
    // Ideographic spaces become ASCII spaces, then characters of the set are cut off both ends.
    static std::string trim(const std::string& text, const char* characters);
    static std::string trimSpaces(const std::string& text, const char* characters) { return trim(text, characters); }
    static std::string removeChar(const std::string& text, char c);
    // "1,234,567"; "-123,456".
    static std::string getCommaNumberStr(std::int64_t value);

    // --- labels, parts and nodes ---------------------------------------------------------------
    // A TTF label in the language's font at (0, 0), cascading its opacity.
    static engine::Label* createLabel(
        const std::string& text, const engine::Vec2& anchor, const engine::Color3B& color, float fontSize);
    // The cell "dummy_common" of the image's cell map on the part, when the part exists.
    static void setPartTexture(anim::Player* player, const std::string& partName, const std::string& imageName);
    static void setPartRangeTexture(
        anim::Player* player, const char* format, int first, int last, const std::string& imageName);
    static void hidePartRange(anim::Player* player, const char* format, int first, int last);
    static void attachNodeToPart(anim::Player* player, const std::string& partName, engine::Node* node);
    // Adds the child with its position counted from the parent's centre.
    static void addChildAtCenter(engine::Node* parent, engine::Node* child);
    static void addChildCentered(engine::Node* parent, engine::Node* child) { addChildAtCenter(parent, child); }
    static void adjustDialogPosition(engine::Node* window, engine::Node* dialog);
    static void centerOnScreen(engine::Node* window, engine::Node* node);
    static void alignToScreenCenter(engine::Node* window, engine::Node* node) { centerOnScreen(window, node); }
    static bool isCenteredOnScreen(engine::Node* window);
    // Cover images of "ui_cover.plist" over the margins beside the design area, added to the
    // scene only when the screen has no margin above and below it (and the reverse for the top
    // and bottom covers).
    static void addScreenCovers(engine::Node* scene);
    static void addScreenCoversTopBottom(engine::Node* scene);
    // A price label with a smaller "¥" left of it, in the style's part of its player.
    static void setPriceWithCurrency(const AnimFontData& style, const std::string& price);

    // --- timing, random and counting -----------------------------------------------------------
    // After `seconds` on the node's actions (at once when not above 0).
    static void delayCall(engine::Node* node, const std::function<void()>& callback, float seconds);
    static void delayCallFrames(engine::Node* node, const std::function<void()>& callback, int frames);
    // Removes `node` from its parent on the owner's next frame: a player that ended cannot leave
    // inside its own end callback. `then` runs after the removal.
    static void removeNextFrame(engine::Node* owner, engine::Node* node, const std::function<void()>& then = nullptr);
    // Even draw of 0 .. 2^31-1 from the shared engine.
    static bool randomBool();
    static void countUp(std::map<int, int>& counts, int key);

    // --- numbers drawn with digit images -------------------------------------------------------
    struct NumberPartStyle {
        const char* packName; // in the data "ui_num_all", for freestanding numbers
        const char* animeName;
        const char* frontFormat;
        const char* backFormat; // empty: no back image
        int cellStyle;
        int formatKind;
    };
    static constexpr int kNumberPartStyleCount = 32;
    static const NumberPartStyle& numberPartStyle(int style);

    // Replaces the host's child "NumberSprite" with a number over its "ui_num_w_%d" parts.
    static NumberSpriteCell* addNumberSprite(anim::Player* host, int number, int cellStyle);
    static NumberSpriteCell* addNumberSpriteTo(anim::Player* host, int number, int cellStyle)
    {
        return addNumberSprite(host, number, cellStyle);
    }
    static NumberSpriteCell* replaceNumberSprite(anim::Player* host, int number, int cellStyle);
    static NumberSpriteCell* addDigitNumberSprite(anim::Player* host, int number, int cellStyle);
    static void setRightNumber(anim::Player* player, int digitCount, int number);
    // Shows the number in the group part printf(groupFormat, d) that fits its length.
    static void setDigitPartNumber(anim::Player* player, int number, const char* groupFormat, int cellStyle);
    static void setShopPriceNumbers(anim::Player* player, int price, int salePrice);
    static void setShopSaleNumber(anim::Player* player, int salePrice);
    static NumberSpriteCell* makeNumberSpriteOfType(anim::Player* host, int style, int number, int minDigits);
    static NumberSpriteCell* addNumberSpriteOfType(anim::Player* host, int style, int number);
    // A freestanding number: a player of "ui_num_all" under the returned node.
    static NumberSpriteCell* makeNumberPlayer(int style, int number);
    static void setPartNumberPlayer(anim::Player* player, const std::string& partName, int style, int number);

    // --- name fields ---------------------------------------------------------------------------
    // The colour of names on labels and name fields.
    static const engine::Color3B& nameColor();
    // A single-line edit box used as a read-only name field in the language's edit-box font.
    static engine::ui::EditBox* createEditBox(
        const std::string& text, const engine::Vec2& anchor, const engine::Color3B& color, float fontSize);
    // Replaces the part's child "userName" with a name field.
    static void setNameTextOnPart(anim::Player* player, const std::string& partName, const std::string& text,
        const engine::Vec2& anchor, int fontSize);
    static void setUserNameLabel(anim::Player* player, const std::string& partName, const std::string& text,
        const engine::Vec2& anchor, int fontSize)
    {
        setNameTextOnPart(player, partName, text, anchor, fontSize);
    }
    static void setNameText(anim::Player* player, const std::string& text, const engine::Vec2& anchor, int fontSize);
    static void setNameTextWithWidth(anim::Player* player, const std::string& partName, const std::string& text,
        int width, const engine::Vec2& anchor, int fontSize);
    // The own name lines show the game service's name of the signed-in player; where nobody is
    // signed in, a note on the part says so, so that the line is not a blank box that reads as a
    // lost name. The note is shrunk to the width when wider; nothing when the name is not empty. A
    // note from an earlier call goes first. Above the line, the note stands on the part's line
    // rather than across it, clear of what the layout puts below the line. A second line, when
    // given, stands under the note's words (the own profile tells there what the nickname is).
    static void showSignedOutNote(anim::Player* player, const std::string& partName, const std::string& name,
        float fontSize, float width, bool aboveLine = false, const std::string& secondLine = std::string());
    // Name and production name on "systemfont_name_1" and "_2", the name fitted to the fit part.
    static void setTwoLineName(anim::Player* player, const std::string& quroName, const std::string& productionName,
        const std::string& fitPart);
    static void setQuroTwoLineName(anim::Player* player, int quroId);
    // A character slot: the picture on the cell map "ch_dummy" and the name as the label of
    // labelPart, sized to fit fitPart from maxSize. Without a master row only the picture shows.
    static void setQuroSlot(anim::Player* slot, int quroId, const std::string& labelPart, const std::string& fitPart,
        const engine::Color3B& color, int maxSize);
    // Wrapped or fitted to a part's width.
    static std::vector<std::string> addLineFeedForPart(
        const std::string& text, int fontSize, anim::Player* player, const std::string& partName, bool keepEmpty);
    static int getFitFontSizeForPart(
        anim::Player* player, const std::string& text, int fontSize, const std::string& partName);

    // --- measured texts (real labels in the language's font) ---------------------------------
    // At most one line break: after the last character (Japanese, Chinese) or at the last space
    // (English) before which the text still fits. An English word wider than the line stays whole.
    static std::string AddLineFeedCode(const std::string& text, int fontSize, int maxWidth);
    // The lines of the text, each wrapped until it fits.
    static std::vector<std::string> wrapTextLines(const std::string& text, int fontSize, int maxWidth, bool keepEmpty);
    static std::vector<std::string> splitToLines(const std::string& text, int fontSize, int maxWidth, bool keepEmpty)
    {
        return wrapTextLines(text, fontSize, maxWidth, keepEmpty);
    }
    // The largest size not above fontSize (and not below 1) at which the text fits.
    static int getFitFontSize(const std::string& text, int fontSize, int maxWidth);
    static float measureTextWidth(const std::string& text, int fontSize);

    // --- time texts and the game calendar --------------------------------------------------------
    static constexpr std::int64_t kGameZoneSeconds = 32400;
    // The next 00:00 of the game's clock after the second, in epoch seconds, and as "%lld" text.
    static std::int64_t getTomorrowStartTime(std::int64_t nowSeconds);
    static std::string getTomorrowStartTimeString(std::int64_t nowSeconds);

    static std::string getLeftTimeStr(
        std::int64_t remainingMs, const std::string& dayFormatKey = {}, const std::string& hourFormatKey = {});
    static std::string formatDuration(std::int64_t ms, const std::function<std::string(int, int, int, int)>& formatter);
    static std::string formatClock(std::int64_t ms, const std::function<std::string(int, int, int)>& formatter);
    static std::string splitRemainingTime(std::int64_t ms, const std::function<std::string(int, int, int)>& formatter)
    {
        return formatClock(ms, formatter);
    }
    // In the device's local zone.
    static std::string getDateTimeStr(std::int64_t ms);
    static std::string getGameDateTimeStr(std::int64_t offsetSeconds);
    static std::string getGameTimeText(std::int64_t offsetSeconds) { return getGameDateTimeStr(offsetSeconds); }
    // The end-date text as setEndDate writes it on a part.
    static std::string getEndDateStr(std::int64_t ms);

    static bool isDifferentDayFromNow(std::int64_t ms);
    static bool isOtherDayThanNow(std::int64_t ms) { return isDifferentDayFromNow(ms); }
    static int getDaysSince(std::int64_t ms);
    static bool hasPassedSince(std::int64_t ms, int days, int hours);
    static bool isDelayElapsed(std::int64_t ms, int days, int hours) { return hasPassedSince(ms, days, hours); }
    static std::int64_t addDaysHours(std::int64_t ms, int days, int hours);
    static std::int64_t addDaysAndHours(std::int64_t ms, int days, int hours) { return addDaysHours(ms, days, hours); }
    static std::int64_t getEndOfTodayTime();
    static std::int64_t updateEndOfTodayTime();
    static bool isDayChanged();
    static int secondsToHhmmss(std::int64_t seconds);
    static int getHhmmssUntil(std::int64_t ms);
    static int getRemainingHhmmss(std::int64_t ms) { return getHhmmssUntil(ms); }
    static int getHhmmssUntilDayChange();
    static int getTimeLeftTodayHhmmss() { return getHhmmssUntilDayChange(); }
    static bool isNowInPeriod(std::int64_t startMs, std::int64_t endMs);
    // Epoch seconds of the broken-down time read as UTC, out-of-range fields normalised. Safe on
    // any thread (no time-zone switching).
    static std::int64_t toEpochUtc(const std::tm& time);
    // The game-calendar break-down of a time in ms.
    static std::tm toGameCalendar(std::int64_t ms);

    // Frames at the director's animation interval.
    static float framesToSeconds(int frames);
    static float secondsToFrames(float seconds);

    // --- banners and end dates on parts ---------------------------------------------------------
    // The end-date text on the part "ui_systemfont_date", white, in the style of the style part
    // (null: "ui_dummy_systemfont_1").
    static void setEndDate(anim::Player* player, std::int64_t ms, const char* stylePart, int fontSize);
    static void setEndDateLabel(anim::Player* player, std::int64_t ms, const char* stylePart, int fontSize)
    {
        setEndDate(player, ms, stylePart, fontSize);
    }
    static void writeBannerEndDate(anim::Player* player, std::int64_t endMs, const char* stylePart);
    // "ui_txt_news_expire" shows when no whole day is left before the end.
    static void setEndsSoonMark(anim::Player* player, std::int64_t endMs);
    static bool setShopBanner(anim::Player* player, int key, const std::string& image, const char* stylePart, bool dim);
    // Fades the banner in and takes it down after 5.5 s, then calls onDone; a later banner call on
    // the same part cancels it (onDone then never runs).
    static void setShopBannerWithFade(anim::Player* player, int key, const std::string& image,
        const std::function<void()>& onDone, const char* stylePart);
    static bool setActivityBanner(anim::Player* player, int number, const char* stylePart, bool dim);
    static void setSaleShopBanner(anim::Player* player, int targetType, bool hide, const char* stylePart);
    static void downloadImage(const std::string& url, const std::function<void(bool)>& onDone);
    // A gacha's banner and end date in a banner slot; the side slots are dimmed.
    static void setGachaBanner(anim::Player* slot, int gachaId, const char* labelPart, bool side);
    // No rewarded-video service here: onDone(false) ("not played") on the next main-loop step.
    static void playRewardVideo(const std::function<void(bool)>& onDone);
    // The ads-reward offerwall address for the player; empty while its settings are not given.
    static std::string makeAdsRewardUrl(bool secondSet);

    // --- character get and power-up flows --------------------------------------------------------
    // Each ends with the last dialog's result code in onClosed (0 when a dialog could not be made).
    static void onGetQuro(engine::Node* window, int quroId, const std::function<void(int)>& onClosed);
    static void onGetQuroSucceed(engine::Node* window, int quroId, const std::function<void(int)>& onClosed);
    static void showSkillLevelMaxDialog(engine::Node* window, int quroId, const std::function<void(int)>& onClosed);
    static void showSkillLevelMaxMessage(engine::Node* window, int quroId, const std::function<void(int)>& onClosed)
    {
        showSkillLevelMaxDialog(window, quroId, onClosed);
    }
    static void onPowerupQuroSucceed(engine::Node* window, int quroId, const std::function<void(int)>& onClosed);

    // --- icons on parts ------------------------------------------------------------------------
    // Shows a commodity kind on the part (cells, or a character, medal or picture hung on it);
    // false (and the part hidden) for a kind it does not know.
    static bool setRewardIcon(
        anim::Player* player, const std::string& partName, int kind, int id, bool endless, bool small, bool large);
    // The icon on "ui_gifticon_dummy" of a gift cell, with its amount on "num_gift_1".
    static void setGiftIconWithAmount(anim::Player* player, int kind, int amount, int id);
    static void resetUserIcon(anim::Player* player, const std::string& cellName);
    static void showUserIcon(anim::Player* player, int pictureId, int pictureType);
    static void setMedal(anim::Player* player, int medalId);
    // What a player's picture needs of a player record.
    struct PlayerPicture {
        std::string playerId;
        int pictureId = 0;
        int pictureType = 0;
        int medalId = 0;
    };
    // The picture on the part's child player "user_icon" (source -1: the friend's own; 1: the
    // downloaded picture, falling back to the built-in icon), and the medal when asked.
    static void setPicture(anim::Player* player, const PlayerPicture& who, const std::string& partName,
        const std::function<void(bool)>& onDone, int source, bool withMedal);
    static void setPlayerPicture(anim::Player* player, const PlayerPicture& who, const std::string& partName,
        const std::function<void(bool)>& onDone, int source);
    static void setPlayerIcon(anim::Player* player, const PlayerPicture& who, const std::function<void(bool)>& onDone);
    static void setTitleName(anim::Player* player, int titleId);
    static void setTitleNameCentered(anim::Player* player, int titleId, const std::string& fallback);
    static void setQuroAnimes(anim::Player* player, const std::vector<int>& quroIds, const char* partFormat);
    static void showQuroList(anim::Player* player, const std::vector<int>& quroIds, const char* partFormat)
    {
        setQuroAnimes(player, quroIds, partFormat);
    }
    static void setQuroPictures(anim::Player* player, const std::vector<int>& quroIds)
    {
        setQuroAnimes(player, quroIds, "ch_dummy_%d");
    }
    // The character's texture in place of the cell map "ch_dummy" of this player.
    static void setQuroPicture(anim::Player* player, int quroId);

    // --- mission slots -------------------------------------------------------------------------
    // The slot is the child player of "mission_sub_null_<missionCount>_<index + 1>"; nothing
    // happens without it. Board objects and boss nodes are hung on the slot's parts.
    static void setMissionSubQuro(anim::Player* player, const std::string& animeName, int missionCount, int index,
        engine::Node* boardObject, int number);
    static void setMissionSubGoal(
        anim::Player* player, const std::string& animeName, int missionCount, int index, engine::Node* boardObject);
    static void changeMissionSubNormal(
        anim::Player* player, int missionCount, int index, engine::Node* node, int number);
    static void changeMissionSubGoal(anim::Player* player, int missionCount, int index, engine::Node* node);
    // The count of a goal slot (how many of its piece to bring down), where its layout has room.
    static void setMissionSubGoalCount(anim::Player* player, int missionCount, int index, int number);
    static void setMissionSubBoss(anim::Player* player, engine::Node* boss, int size);
    // The names the board and play-window screens use.
    static void setMissionCell(anim::Player* player, const std::string& animeName, int missionCount, int index,
        engine::Node* boardObject, int number)
    {
        setMissionSubQuro(player, animeName, missionCount, index, boardObject, number);
    }
    static void setMissionIcon(anim::Player* player, const std::string& animeName, int missionCount, int index,
        engine::Node* boardObject, int number)
    {
        setMissionSubQuro(player, animeName, missionCount, index, boardObject, number);
    }
    static void setGoalMissionCell(
        anim::Player* player, const std::string& animeName, int missionCount, int index, engine::Node* boardObject)
    {
        setMissionSubGoal(player, animeName, missionCount, index, boardObject);
    }
    static void setMissionGoalIcon(
        anim::Player* player, const std::string& animeName, int missionCount, int index, engine::Node* boardObject)
    {
        setMissionSubGoal(player, animeName, missionCount, index, boardObject);
    }
    static void changeMissionCell(anim::Player* player, int missionCount, int index, engine::Node* node, int number)
    {
        changeMissionSubNormal(player, missionCount, index, node, number);
    }
    static void changeGoalMissionCell(anim::Player* player, int missionCount, int index, engine::Node* node)
    {
        changeMissionSubGoal(player, missionCount, index, node);
    }
    static void setBossMissionNode(anim::Player* player, engine::Node* boss, int size)
    {
        setMissionSubBoss(player, boss, size);
    }
    static void setMissionBossIcon(anim::Player* player, engine::Node* boss, int size)
    {
        setMissionSubBoss(player, boss, size);
    }

    // --- fest, craft and dojo badges and icons --------------------------------------------------
    static void setFestRankBadge(anim::Player* player, int rank);
    static void setFestStageFrame(anim::Player* player, const int& festStageType);
    // Reward rows of the fest and craft rankings: icons with amounts in the tier's slots and the
    // rank badges of the tier's first and last rank.
    static void setFestRankRewardIcons(anim::Player* player, const std::string& eventId, int fesTermId, int tier);
    static bool setFestPointRankRewardIcons(anim::Player* player, const std::string& eventId, int tier);
    static void setFestRankRewardRow(anim::Player* player, const std::string& eventId, int fesTermId, int tier);
    static void setFestPointRankRewardRow(anim::Player* player, const std::string& eventId, int tier);
    static void setCraftRankRewardRow(
        anim::Player* player, const int& tier, const int& craftItemId, const std::string& eventId);
    static void setFestLuckyRewardRow(anim::Player* player, const std::string& eventId, int fesTermId);
    static void setFestLuckyRankBadges(anim::Player* player, const std::string& eventId, int fesTermId);
    // The medal among the first fest ranking rewards (or the event's rewards) whose art exists,
    // marked as got when it is owned.
    static void setFestRankMedal(
        anim::Player* player, const std::string& eventId, const std::vector<int>& ownedMedalIds);
    static void setFestMissionMedal(
        anim::Player* player, const std::string& eventId, const std::vector<int>& ownedMedalIds);
    // The medal the fest's mission rewards offer (the missions dialog's name for it).
    static void setFestMedal(anim::Player* player, const std::string& eventId, const std::vector<int>& ownedMedalIds)
    {
        setFestMissionMedal(player, eventId, ownedMedalIds);
    }
    // The names the event screens use.
    static void setCraftRankingRewardRow(
        anim::Player* player, const int& tier, const int& craftItemId, const std::string& eventId)
    {
        setCraftRankRewardRow(player, tier, craftItemId, eventId);
    }
    static void setFestRankRewardSlots(anim::Player* player, const std::string& eventId, int fesTermId, int tier)
    {
        setFestRankRewardRow(player, eventId, fesTermId, tier);
    }
    static void setFestPointRewardSlots(anim::Player* player, const std::string& eventId, int tier)
    {
        setFestPointRankRewardRow(player, eventId, tier);
    }
    static bool setFestPointRewardNow(anim::Player* player, const std::string& eventId, int tier)
    {
        return setFestPointRankRewardIcons(player, eventId, tier);
    }
    static void setFestLuckyRewardSlots(anim::Player* player, const std::string& eventId, int fesTermId)
    {
        setFestLuckyRewardRow(player, eventId, fesTermId);
    }
    // Rank ranges of the ranking tiers: {from, to}; {0, 0} for a tier without ranks.
    static std::pair<int, int> getRankRangeOfTier(int tier);
    static std::pair<int, int> getPointRankRangeOfTier(int tier);
    static int getRankIconType(int rank);
    static void setDojoBelt(anim::Player* player, int level);
    static void setDojoCertificate(anim::Player* player, int level);
    static void setDojoCertificateFrame(anim::Player* player, int level) { setDojoCertificate(player, level); }
    static void setDojoCertificateStamp(anim::Player* player, int level);
    static std::string getDojoEndDateText(std::int64_t ms);
    static std::string getCraftEndDateText(std::int64_t ms);
    // "1" (and 1) when the event has no master row; a text that is no number reads as 1.
    static std::string getEventExtraId(const std::string& eventId);
    static int getEventExtraIdNumber(const std::string& eventId);
    static std::string getEventSeasonText(const std::string& eventId) { return getEventExtraId(eventId); }
    static int getEventSeasonNumber(const std::string& eventId) { return getEventExtraIdNumber(eventId); }
    static void setCraftDeliverableIcon(anim::Player* player, const int& craftId);
    static void setCraftIcon(anim::Player* player, const std::string& partName, const int& craftId);
    static void setCraftGlowIcon(anim::Player* player, const std::string& partName, const int& craftId);
    static void setCraftItemIcon(anim::Player* player, const std::string& partName, const int& itemId);
    static void setCraftSelectItemIcon(anim::Player* player, const std::string& partName, const int& id);

    // --- addresses and small text helpers ------------------------------------------------------
    // The text after the first occurrence of key, up to the first of delimiters.
    static std::string extractValue(const std::string& text, const std::string& key, const std::string& delimiters);
    static std::string extractAfter(const std::string& text, const std::string& key, const std::string& delimiters)
    {
        return extractValue(text, key, delimiters);
    }
    static std::string getBetween(const std::string& text, const std::string& key, const std::string& delimiters)
    {
        return extractValue(text, key, delimiters);
    }
    static std::vector<std::string> splitByDelimiters(const std::string& text, const std::string& delimiters);
    // "%XX" for every byte outside A-Z a-z 0-9 - . _ ~ (a space gives "%20").
    static std::string percentEncode(const std::string& text);
    // "en", "ch" or "jp" by the current language.
    static std::string getLangParameter();
    // The identity parameters appended to an address opened outside the app ("?uid=...").
    static std::string makeUserInfoParameters();
    // Opens the address with the identity parameters outside the app; the opener's result.
    static bool openUrlWithUserInfo(const std::string& url);
    // Opens the address with "?lang=" and the language parameter in the in-app browser.
    static void openUrlWithLang(const std::string& url);
    static void openPageWithLang(const std::string& url) { openUrlWithLang(url); }
    static void copyFile(const std::string& sourcePath, const std::string& destinationPath);

    // --- downloads -----------------------------------------------------------------------------
    // "$TMPDIR/zq2/" (or "/tmp/zq2/"), ending in "/".
    static std::string getTemporaryPath();
    // The temporary-folder path of a banner image: its last path component when the address holds
    // ".png" and that component is a plain file name; empty otherwise.
    static std::string getCachedImagePath(const std::string& url);
    // Puts the picture file on the part of the player as a child; a file that is there
    // but cannot be read is removed when removeBroken, so that it is fetched again. The sprite, or
    // null.
    static engine::Sprite* putCachedPicture(
        anim::Player* player, const std::string& partName, const std::string& path, bool removeBroken);
    // Fetches the files of the list (url -> path) that are not there yet and calls onFinished once
    // for the batch. One batch at a time: a second call while one runs gets false at once.
    static void downloadFile(const std::unordered_map<std::string, std::string>& files,
        const std::function<void(bool)>& onFinished, bool continueOnError);
    static bool isDownloadRunning();

    // --- digests -------------------------------------------------------------------------------
    static std::string md5Hex(const std::string& text);
    static std::string sha256Hex(const std::string& text);

    // --- user-key file store -------------------------------------------------------------------
    static void saveXorString(
        const std::string& dataFileName, const std::string& verifyFileName, const std::string& value);
    static std::string loadXorString(const std::string& dataFileName, const std::string& verifyFileName);
    static void writeXorFile(const std::string& fullPath, const std::string& text);
    static std::string readXorFile(const std::string& fullPath);
    static std::string readXorStringFile(const std::string& fullPath) { return readXorFile(fullPath); }
    static std::string makeXorVerifyString(const std::string& value);
    static bool isValidXorString(const std::string& value, const std::string& storedVerify);
};
