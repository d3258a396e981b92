// Roles that the game UI helpers need from the layers above them (the app shell, the API client,
// the gacha state). Each is a narrow interface named for what it does; the app shell implements
// them and registers them at start-up, tests register doubles. Until one is registered a plain
// stand-in answers: the device clock with no server time known, Japanese texts given by their
// keys, reports dropped, no box gachas, no player,
// the Linux system's version and addresses handed to the engine's Application, pictures answered
// from the texture cache only, no banners or sales, no overlay.
// Main thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace anim {
class Player;
}
namespace engine {
class Node;
class Texture2D;
} // namespace engine

namespace uirole {

// The server's clock as the client knows it.
class ServerClock {
public:
    virtual ~ServerClock() = default;
    // Whether a server answer has taught the clock its offset yet.
    virtual bool hasServerTime() const = 0;
    // Milliseconds since the epoch on the server clock (the device clock while no offset is known).
    virtual long long getServerTime() const = 0;
};

// The current language and its texts.
class TextSource {
public:
    virtual ~TextSource() = default;
    // 0 English, 1 traditional Chinese, 11 Japanese.
    virtual int getLanguage() const = 0;
    // The server's language id: 2 English, 3 traditional Chinese, 1 Japanese.
    virtual int getLangId() const = 0;
    // The localized text of a key (the key itself when there is none).
    virtual std::string getText(const std::string& key) const = 0;
};

// Fire-and-forget error reports to the server.
class ErrorReporter {
public:
    virtual ~ErrorReporter() = default;
    virtual void sendErrorReport(const std::string& message) = 0;
};

// What the helpers read of the player and the gacha state.
class PlayerState {
public:
    virtual ~PlayerState() = default;
    // The player's public id (never the login key); empty when not known.
    virtual std::string getPlayerId() const = 0;
    // The time value kept with a box gacha, 0 when it is not known.
    virtual long long getBoxGachaTime(int boxGachaId) const = 0;
    // A character's name and production name from its master row; false when there is none.
    virtual bool getQuroNames(int, std::string&, std::string&) const { return false; }
    // The "extraId" text of an event's master row; false when the event has no row.
    virtual bool getEventExtraId(const std::string&, std::string&) const { return false; }
};

// The device and the ways out of the app.
class PlatformBridge {
public:
    virtual ~PlatformBridge() = default;
    virtual std::string getSystemVersion() const = 0;
    virtual std::string getDeviceModelName() const = 0;
    virtual std::string getAppVersion() const = 0;
    // Opens an address outside the app; false when it was refused.
    virtual bool openUrl(const std::string& url) = 0;
    virtual void openInAppBrowser(const std::string& url) = 0;
    // Whether an installed app answers the address (an app scheme); false when none does.
    virtual bool canOpenUrl(const std::string&) const { return false; }
    // Puts the text on the device's pasteboard; nothing where there is none.
    virtual void copyToPasteboard(const std::string&) {}
    // Shows the platform's leaderboard screen; where the player is not signed in, the platform's
    // notice says so.
    virtual void showLeaderboard(const std::string&) {}
};

// Pictures fetched by address into the texture cache. When the fetch ends (at once when the
// picture is already cached) "event_ExternalImageDownloaded" is posted with an
// ExternalImageResult naming the picture by CommonUtil::hashString of its address.
class ImageFetcher {
public:
    virtual ~ImageFetcher() = default;
    virtual void getExternalImage(const std::string& url, bool reload) = 0;
};

// Whatever carries a player's profile picture (a friend row, a ranking entry).
class PictureOwner {
public:
    virtual ~PictureOwner() = default;
    virtual std::string getPictureUrl() const = 0;
};

// Banner and notice records, and the running sales, as the notice and game state hold them.
class BannerSource {
public:
    struct Banner {
        std::string key;
        std::string dateText; // empty: none
        long long endTime = 0; // ms
    };
    struct Notice {
        int kind = 0;
        std::string key;
        long long endTime = 0;
    };
    virtual ~BannerSource() = default;
    // The banner record of an image path.
    virtual bool findBanner(const std::string& imagePath, Banner& out) const = 0;
    // Notices active now: the one with this image, and the ones with this key.
    virtual bool findActiveNotice(const std::string& imagePath, Notice& out) const = 0;
    virtual std::vector<Notice> activeNoticesWithKey(const std::string& key) const = 0;
    // The banner address of the running sale for a sale target type; false when none runs.
    virtual bool activeSaleBanner(int targetType, std::string& url) const = 0;
    // A gacha's banner image path and end time (ms); false when the gacha is not known.
    virtual bool findGachaBanner(int, std::string&, long long&) const { return false; }

    // One row of the news list: an admin message has a negative number.
    struct NewsBanner {
        int number = 0;
        std::string bannerText;
        std::string bannerUrl;
        std::string imagePath;
        std::string popUpUrl;
        std::string linkUrl;
        int bannerType = 0;
    };
    // The news banners listed now, in list order.
    virtual std::vector<NewsBanner> newsBanners() const { return {}; }
    // The base address the game's pages and pictures come from; empty when not known.
    virtual std::string resourceBaseUrl() const { return {}; }
};

// No banner, notice or sale: for a feature that answers only some of the calls.
class NeutralBannerSource : public BannerSource {
public:
    bool findBanner(const std::string&, Banner&) const override { return false; }
    bool findActiveNotice(const std::string&, Notice&) const override { return false; }
    std::vector<Notice> activeNoticesWithKey(const std::string&) const override { return {}; }
    bool activeSaleBanner(int, std::string&) const override { return false; }
};

// The loading overlay shown over a wait.
class LoadingOverlay {
public:
    virtual ~LoadingOverlay() = default;
    virtual void show() = 0;
    virtual void hide() = 0;
};

// What the character get and power-up flows need of the player's state, the master data, the
// sound manager and the window layer. Result codes are the dialogs' (0 when none was shown).
class QuroFlowServices {
public:
    enum class ResultDialog { New, ActiveSkill, RollingSkill };
    using Closed = std::function<void(int resultCode)>;

    virtual ~QuroFlowServices() = default;
    // The owned character's skill level; 0 when not owned.
    virtual int getQuroSkillLevel(int quroId) const = 0;
    virtual bool isQuroSkillLevelMax(int quroId) const = 0;
    virtual int getDeliverFlag(int quroId) const = 0;
    virtual std::string getQuroName(int quroId) const = 0;
    // The step ("level") of the character's active-skill growth record for a skill level.
    virtual int getSkillGrowthLevel(int quroId, int skillLevel) const = 0;
    virtual int getCommodityPrice(int commodityId) const = 0;
    // Adds the conversion amount to the player and posts its update event.
    virtual void convertMaxedQuro(int quroId) = 0;
    // An owned character gains a skill level; a new one is added at level 1.
    virtual void addQuro(int quroId) = 0;
    virtual void playSe(int id) = 0;
    // Opens a dialog on top of the window, or (onTop false) at z-order 0 on the window shown now;
    // false when it cannot be made, and onClosed is then never called.
    virtual bool openResultDialog(engine::Node* window, ResultDialog dialog, int quroId, bool onTop, Closed onClosed)
        = 0;
    virtual bool openMessageDialog(
        engine::Node* window, const std::string& title, const std::string& message, Closed onClosed)
        = 0;
    virtual void playSkillLevelUp(
        engine::Node* window, int gachaType, int quroId, int skillLevel, std::function<void()> onEnd)
        = 0;
    virtual void playPowerUp(int quroId, int skillLevel, std::function<void()> onEnd) = 0;
};

// Icons that need the board's characters, the gacha state or the title table.
class IconServices {
public:
    virtual ~IconServices() = default;
    // The character's animation node facing right or left; null when it cannot be made.
    virtual engine::Node* createQuroAnimeFacing(int quroId, bool facingRight) = 0;
    // Shows a gacha item on the part; whether something is shown.
    virtual bool setGachaItemIcon(anim::Player* player, const std::string& partName, int id) = 0;
    // A title's name; false when no title has the id.
    virtual bool findTitleName(int titleId, std::string& name) const = 0;
    // A reward's name for the words beside its icon: the character of a character reward (its id
    // the parameter), else the commodity's; empty when the master data names neither.
    virtual std::string getRewardName(int, int) const { return {}; }
    // A friend's picture source (1: a downloaded picture at url); false when not a friend.
    virtual bool findFriendPicture(const std::string&, int&, std::string&) const { return false; }
    virtual bool isMyPlayerId(const std::string&) const { return false; }
    // The character's picture texture (not the back one); null when there is none.
    virtual engine::Texture2D* getQuroTexture(int) { return nullptr; }
    // An event's sprite sheet loaded into the frame cache; false when the event has none.
    virtual bool hasEventImage(const std::string&) { return false; }
    // A login bonus's sheet (by its resource id) loaded into the frame cache; false when it has none.
    virtual bool hasLoginSheetImage(int) { return false; }
    // The event's information picture, kept until released; null when it has none.
    virtual engine::Texture2D* getEventInfoTexture(const std::string&) { return nullptr; }
    virtual void releaseEventInfoTexture() { }
    // The held craft event's deliverables and item pictures, or their placeholders.
    virtual engine::Texture2D* loadCraftDeliverablesTexture() { return nullptr; }
    virtual engine::Texture2D* loadCraftItemTexture() { return nullptr; }
    // A board object that is a large gimmick (drawn on "gi_big_dummy").
    virtual bool isLargeGimmick(engine::Node*) const { return false; }
    // Starts a boss piece's animation for a mission slot.
    virtual void playBossAnimation(engine::Node*) { }
    // Packs the title medals and the players' pictures into sprite frames; a window that shows
    // them loads them when it is made.
    virtual void loadIconFrames() { }
};

// The ranking and reward rows of the fest and craft events, as the event state holds them.
class EventRewards {
public:
    struct RankingReward {
        int fesTermId = 0;
        // 1 rank reward, 2 lucky-rank reward, 3 point-ranking reward.
        int rewardType = 0;
        int rankDispOrder = 0;
        int rewardDispOrder = 0;
        int commodityId = 0;
        int paramId = 0;
        int amount = 0;
        int dispRankFrom = 0;
        int dispRankTo = 0;
    };
    struct Reward {
        int kind = 0;
        int id = 0;
    };
    virtual ~EventRewards() = default;
    // The event has fest ranking reward rows at all.
    virtual bool hasFesRankingRewards(const std::string& eventId) const = 0;
    // Rows of a type, term and rank tier, in list order.
    virtual std::vector<RankingReward> getFesRankingRewardList(
        const std::string& eventId, int rewardType, int fesTermId, int tier) const = 0;
    // The lucky-rank rows (type 2) of a term.
    virtual std::vector<RankingReward> getFesLuckyRewardList(const std::string& eventId, int fesTermId) const = 0;
    // The term running now; 4 when none runs.
    virtual int getCurrentFestTermId() const = 0;
    // The event's reward list; false when the event has none.
    virtual bool getEventRewardList(const std::string& eventId, std::vector<Reward>& out) const = 0;
    // The craft event is known.
    virtual bool hasCraftEvent(const std::string& eventId) const = 0;
    virtual std::vector<RankingReward> getCraftRankingRewardList(
        const std::string& eventId, int craftItemId, int tier) const = 0;
};

// Pictures the player shares: the album, the share sheet and the posting apps. The album save
// always reports back (0 kept, 1 failed, 2 refused, 3 to be granted in the settings), on the
// main thread.
class PictureSharing {
public:
    virtual ~PictureSharing() = default;
    virtual void saveImageToAlbum(const std::string& imagePath, const std::function<void(int status)>& done) = 0;
    virtual void shareImage(const std::string& imagePath) = 0;
    virtual void postToInstagram(const std::string& text, const std::string& imagePath) = 0;
    virtual void postToTwitter(const std::string& text, const std::string& imagePath) = 0;
    virtual void openAppSettings() = 0;
};

// Registration: null puts the stand-in back. The caller keeps ownership.
void setServerClock(ServerClock* clock);
void setTextSource(TextSource* texts);
void setErrorReporter(ErrorReporter* reporter);
void setPlayerState(PlayerState* player);
void setPlatformBridge(PlatformBridge* bridge);
void setImageFetcher(ImageFetcher* fetcher);
void setBannerSource(BannerSource* banners);
void setLoadingOverlay(LoadingOverlay* overlay);
void setQuroFlowServices(QuroFlowServices* services);
void setIconServices(IconServices* services);
void setEventRewards(EventRewards* rewards);
void setPictureSharing(PictureSharing* sharing);

// Never null.
ServerClock& serverClock();
TextSource& textSource();
ErrorReporter& errorReporter();
PlayerState& playerState();
PlatformBridge& platformBridge();
ImageFetcher& imageFetcher();
BannerSource& bannerSource();
LoadingOverlay& loadingOverlay();
EventRewards& eventRewards();
PictureSharing& pictureSharing();
// Null until the app shell registers it: the flows then only log.
QuroFlowServices* quroFlowServices();
// Null until registered: characters and gacha items then draw nothing, titles read as unknown.
IconServices* iconServices();

} // namespace uirole
