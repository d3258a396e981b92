// NoticeInfo: what the game tells the player around the puzzle: the daily login bonuses and their reward table, news
// banners and admin messages, recommendation and gacha banners with their rotation, overtake notices, badge counts, the
// next maintenance and the announcement ticker's queues. Filled by the API client's parsers, the master-data ingest
// (ClientMasterIngest.h) and its own two requests. Times are the server clock's (ms); days are UTC+9 days.
// Main thread only.
#pragma once

#include "game/api/masters/NoticeInfoMasters.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

// A friend who overtook the player on a stage, with the coins the notice grants.
struct StageOvertakeNotice {
    int32_t stageId = 0;
    std::string playerId;
    int32_t rewardCoin = 0;
};

// A friend whose score on a stage the player passed, with the coins the notice grants.
struct ScoreOvertakeNotice {
    int32_t rank = 0;
    std::string playerId;
    int32_t score = 0;
    int32_t rewardCoin = 0;
};

struct DoduzudaShopData {
    int32_t shopType = 0;
    int32_t openCondition = 0;
};

struct LoginBonusData {
    int32_t loginBonusId = 0;
    int32_t loginBonusType = 0;
    int32_t loginCount = 0;
    int64_t beginDate = 0;
    int64_t endDate = 0;
    int32_t resourceId = 0;
};

struct GachaBannerData {
    int32_t gachaBannerNo = 0;
    int32_t gachaId = -1;
    int32_t gachaType = 0;
    int32_t langId = 0;
    std::string bannerUrl;
    int64_t startDate = 0;
    int64_t endDate = 0;
    // Where the picture of bannerUrl is cached.
    std::string imagePath;
};

struct InfoBanner {
    int32_t infoBannerNo = 0;
    int32_t langId = 0;
    std::string bannerUrl;
    std::string bannerText;
    std::string popUpUrl;
    std::string linkUrl;
    int64_t indexStartDate = 0;
    int64_t indexEndDate = 0;
    int64_t popUpStartDate = 0;
    int64_t popUpEndDate = 0;
    int32_t bannerType = 0;
};

struct AdminMessage {
    int32_t messageGroupSeq = 0;
    int32_t langId = 0;
    std::string bannerText;
    std::string messageText;
    int64_t startDate = 0;
    int64_t endDate = 0;
};

// One news banner as the lists show it: an info banner, an admin message's banner (number
// -messageGroupSeq, page "csmsg<seq>") or a recommendation; with the cache files of its images.
struct BannerData : InfoBanner {
    BannerData() = default;
    explicit BannerData(const InfoBanner& banner) { setData(banner); }
    virtual ~BannerData() = default;
    BannerData(const BannerData&) = default;
    BannerData& operator=(const BannerData&) = default;

    // Takes every field, then works out both cache paths.
    void setData(const InfoBanner& banner);
    // Listed (index) and offered as a pop-up strictly inside their periods.
    bool isIndexPeriod(int64_t now) const { return indexStartDate < now && now < indexEndDate; }
    bool isPopUpPeriod(int64_t now) const { return popUpStartDate < now && now < popUpEndDate; }

    std::string bannerImagePath;
    std::string popUpImagePath;
};

using AdminMessageData = AdminMessage;

// One entry of a gacha's rotating banner strip.
struct GachaBannerLoopData {
    int32_t order = 0;
    std::string bannerUrl;
    std::string imagePath;
};

// One ticker entry: 0 mission, 1 sale, 2 news; its text already cut; the player that shows it
// once it plays (not owned).
struct AnnounceData {
    int32_t type = 0;
    std::string text;
    void* player = nullptr;
    std::string animeName;
};

struct RecommendBanner {
    int32_t recommendBannerNo = 0;
    int32_t langId = 0;
    std::string bannerUrl;
    std::string linkUrl;
    int64_t indexStartDate = 0;
    int64_t indexEndDate = 0;
};

class HttpData;

class NoticeInfo : public NoticeInfoMasters {
public:
    NoticeInfo() = default;
    ~NoticeInfo() override = default;

    // The holder of the registered client state; null when none is registered.
    static NoticeInfo* getInstance();

    // Forgets what the last session's answers announced (login bonuses, the maintenance start,
    // banners, messages, overtakes, shops, the ticker) so the next login asks afresh; keeps the
    // badges, the pack-sale notices and the granted rewards. Run whenever the title is built.
    void clear();

    // Stores the count; true when it differs from the stored one (an unknown badge counts as 0).
    bool setBadgeCount(int32_t badgeId, int32_t count);
    int32_t getBadgeCount(int32_t badgeId) const;
    // Badge 2 (friends) goes to 0 and the server is told (protocol 83, answer unread).
    void clearFriendBadge();

    // --- Login bonuses ----------------------------------------------------------------------
    // Asks for the day's login bonuses once per UTC+9 day: callback(false) at once, sending
    // nothing, when asked already today; else callback(true) when the answer was read (false
    // when it failed).
    void reqNoticeData(const std::function<void(bool)>& callback);
    int64_t getLoginBonusRequestTime() const { return _loginBonusRequestTime; }
    int32_t getLoginBonusGetFlag() const { return loginBonusGetFlag ? 1 : 0; }
    void setLoginBonusGetFlag(int32_t flag) { loginBonusGetFlag = flag != 0; }
    void clearLoginBonusData() { loginBonuses.clear(); }
    void addLoginBonusData(const LoginBonusData& bonus) { loginBonuses.push_back(bonus); }
    const LoginBonusData* getLoginBonusData(int32_t loginBonusId) const;
    const MastList<LoginBonusRewardMast>* getLoginBonusRewardList(int32_t loginBonusId) const
    {
        return loginBonusRewardMastMap.find(loginBonusId);
    }
    const LoginBonusRewardMast* getLoginBonusReward(int32_t loginBonusId, int32_t day) const;
    // The row with the smallest day above `day` (the first of equal days).
    const LoginBonusRewardMast* getNextLoginBonusReward(int32_t loginBonusId, int32_t day) const;

    // --- Maintenance ------------------------------------------------------------------------
    // The next planned maintenance start (ms), 0 when none lies ahead.
    int64_t getMaintenanceStartDate() const { return _maintenanceStartDate; }
    void setMaintenanceStartDate(int64_t startDate) { _maintenanceStartDate = startDate; }
    int64_t getMaintenanceStartTime() const { return _maintenanceStartDate; }
    void setMaintenanceStartTime(int64_t startTime) { _maintenanceStartDate = startTime; }
    // The minutes of the last maintenance notice shown; -1 when none.
    int32_t getMaintenanceNoticeMinutes() const { return _maintenanceNoticeMinutes; }
    void setMaintenanceNoticeMinutes(int32_t minutes) { _maintenanceNoticeMinutes = minutes; }
    // A maintenance start lies ahead, at most `minutes` away.
    bool isMaintenanceWithin(int32_t minutes) const;
    // Within 3 minutes: the stage start and the beginner map unlock refuse to go on.
    bool isMaintenanceSoon() const { return isMaintenanceWithin(3); }
    // A timed item of the commodity (unlimited clover 109-111, dinner tickets 6010-6011) would
    // run into the maintenance: 15, 30 or 60 minutes by commodity; false for any other.
    bool isMaintenanceWithinItemTime(int32_t commodityId) const;
    bool hasBadgeForButton(int32_t commodityId) const { return isMaintenanceWithinItemTime(commodityId); }
    void clearMaintenanceTime()
    {
        _maintenanceNoticeMinutes = -1;
        _maintenanceStartDate = 0;
    }

    // The record flags of the last stage result and the pack sales it announced.
    bool hiScoreUpdated = false;
    bool worldRecordUpdated = false;
    bool monthlyBestUpdated = false;
    std::vector<std::string> packNotices;
    void clearPackSaleIds() { packNotices.clear(); }
    void addPackSaleId(const std::string& id) { packNotices.push_back(id); }
    const std::vector<std::string>& getPackSaleIds() const { return packNotices; }

    // Clears every overtake notice: the overtake and brag lists and the score overtake.
    void clearStageOvertakes()
    {
        _stageOvertakes.clear();
        _stageOvertakeBrags.clear();
        _scoreOvertake.reset();
    }
    // Each notice clears its own list once it has shown it.
    void clearScoreOvertake() { _scoreOvertake.reset(); }
    void clearStageOvertakeList() { _stageOvertakes.clear(); }
    void clearStageOvertakeBragList() { _stageOvertakeBrags.clear(); }
    void addStageOvertakeBrag(const StageOvertakeNotice& notice) { _stageOvertakeBrags.push_back(notice); }
    const std::vector<StageOvertakeNotice>& getStageOvertakeBrags() const { return _stageOvertakeBrags; }
    void setScoreOvertake(const ScoreOvertakeNotice& notice) { _scoreOvertake = notice; }
    const ScoreOvertakeNotice* getScoreOvertake() const { return _scoreOvertake ? &*_scoreOvertake : nullptr; }
    // Shops that just opened, by shop type.
    void clearDoduzudaShops() { _doduzudaShops.clear(); }
    void setDoduzudaShop(const DoduzudaShopData& shop) { _doduzudaShops[shop.shopType] = shop; }
    const std::map<int32_t, DoduzudaShopData>& getDoduzudaShops() const { return _doduzudaShops; }
    // What the last offer-wall or ads-reward list answer granted: commodity id and amount.
    std::vector<std::pair<int32_t, int32_t>> offerwallRewards;
    void clearRewardList() { offerwallRewards.clear(); }
    void addReward(int32_t commodityId, int32_t amount)
    {
        if (amount != 0)
            offerwallRewards.emplace_back(commodityId, amount);
    }
    // The login bonuses of the last login-bonus answer, in showing order, and whether it granted
    // one.
    std::vector<LoginBonusData> loginBonuses;
    bool loginBonusGetFlag = false;
    // Gacha banners in descending number; equal numbers keep their order.
    void clearGachaBanners() { _gachaBanners.clear(); }
    void addGachaBanner(const GachaBannerData& banner)
    {
        auto it = _gachaBanners.begin();
        while (it != _gachaBanners.end() && it->gachaBannerNo >= banner.gachaBannerNo)
            ++it;
        _gachaBanners.insert(it, banner);
    }
    const std::vector<GachaBannerData>& getGachaBanners() const { return _gachaBanners; }
    // Active: start <= now < end, in list order.
    std::vector<GachaBannerData> getActiveGachaBanners() const;
    std::optional<GachaBannerData> getFirstActiveGachaBanner() const;
    std::optional<GachaBannerData> findActiveGachaBannerByImagePath(const std::string& path) const;
    // The record lent to the gacha information dialog.
    GachaBannerData& getGachaBannerInfo() { return _gachaBannerInfo; }
    // The rotating strip of one gacha kind: its active banners one per address (the last wins),
    // with the running sale's banner first when asked for (kinds 1 and 3: sale target 7 with
    // withSaleBannerA; kind 2: target 8 with withSaleBannerB); order descending.
    void buildGachaBannerLoops(int32_t gachaType, bool withSaleBannerA, bool withSaleBannerB);
    void clearGachaBannerLoops() { _gachaBannerLoops.clear(); }
    const GachaBannerLoopData* getFirstGachaBannerLoop() const { return getGachaBannerLoop(0); }
    const GachaBannerLoopData* getGachaBannerLoop(size_t index) const
    {
        return index < _gachaBannerLoops.size() ? &_gachaBannerLoops[index] : nullptr;
    }
    size_t getGachaBannerLoopCount() const { return _gachaBannerLoops.size(); }

    // --- The announcement ticker ------------------------------------------------------------
    // Queues an entry: nothing when 10 wait already; the text cut to 50 characters in English,
    // 29 otherwise, with "…"; a sale text (type 1) only once per run, compared uncut.
    void pushAnnounce(int32_t type, const std::string& text);
    // A mission line.
    void pushAnnounce(const std::string& text) { pushAnnounce(0, text); }
    // The oldest waiting entry; null when none.
    const AnnounceData* getFrontAnnounce() const { return _announceQueue.empty() ? nullptr : &_announceQueue.front(); }
    // Takes the oldest waiting entry off the queue; none when empty.
    std::optional<AnnounceData> popAnnounce();
    void addPlayingAnnounce(const AnnounceData& entry) { _playingAnnounces.push_back(entry); }
    void removeFirstPlayingAnnounce()
    {
        if (!_playingAnnounces.empty())
            _playingAnnounces.pop_front();
    }
    void clearPlayingAnnounces() { _playingAnnounces.clear(); }
    void clearAnnounceQueue() { _announceQueue.clear(); }
    std::deque<AnnounceData> getPlayingAnnounces() const { return _playingAnnounces; }
    void setPlayingAnnounces(const std::deque<AnnounceData>& list) { _playingAnnounces = list; }
    std::deque<AnnounceData> getAnnounceQueue() const { return _announceQueue; }
    void setAnnounceQueue(const std::deque<AnnounceData>& list) { _announceQueue = list; }
    std::vector<std::string> getAnnouncedSaleTexts() const { return _announcedSaleTexts; }
    void setAnnouncedSaleTexts(const std::vector<std::string>& list) { _announcedSaleTexts = list; }
    bool isAnnouncedSaleText(const std::string& text) const;
    // The waiting texts, oldest first.
    std::vector<std::string> getAnnouncements() const;
    // Ticker texts of sales that end in `hours`; empty when the sale has none.
    static std::string getSaleAnnounceText(int32_t saleTarget, int32_t campaignType, int32_t hours);
    static std::string getPackSaleAnnounceText(const std::string& productId, int32_t hours);
    static std::string getLimitSaleAnnounceText(int32_t hours);

    void addStageOvertake(const StageOvertakeNotice& notice) { _stageOvertakes.push_back(notice); }
    const std::vector<StageOvertakeNotice>& getStageOvertakes() const { return _stageOvertakes; }
    int32_t getStageOvertakeRewardCoin() const
    {
        int32_t total = 0;
        for (const StageOvertakeNotice& notice : _stageOvertakes)
            total += notice.rewardCoin;
        return total;
    }

    // --- News banners -----------------------------------------------------------------------
    // Sends "/news/getInfoBannerList" in the player's language; the answer fills the banners and
    // messages before the callback.
    void reqGetInfoBannerList(const std::function<void(HttpData*)>& callback);
    void clearInfoBanners();
    void addInfoBanner(const InfoBanner& banner);
    // Admin-message banners go in front of every banner (the last message first of all).
    const std::vector<BannerData>& getInfoBanners() const { return _infoBanners; }
    void clearAdminMessages() { _adminMessages.clear(); }
    void addAdminMessage(const AdminMessage& message);
    const std::vector<AdminMessageData>& getAdminMessages() const { return _adminMessages; }
    const AdminMessageData* getAdminMessage(int32_t messageGroupSeq) const;
    // Rebuilds the listed (index) and pop-up banners from the info banners in their periods now.
    void updateActiveInfoBanners();
    const std::vector<BannerData>& getIndexBanners() const { return _indexBanners; }
    const std::vector<BannerData>& getPopUpBanners() const { return _popUpBanners; }
    const BannerData* findInfoBannerByImagePath(const std::string& path) const;
    // The first banner whose image path (or page) contains the text; an empty text matches the first.
    const BannerData* findInfoBannerContainingImagePath(const std::string& text) const;
    const BannerData* findInfoBannerContainingPopUpUrl(const std::string& text) const;
    void clearRecommendBanners() { _recommendBanners.clear(); }
    // Numbers descending; equal numbers in arrival order.
    void addRecommendBanner(const RecommendBanner& banner);
    const std::vector<BannerData>& getRecommendBanners() const { return _recommendBanners; }
    std::vector<BannerData> getActiveRecommendBanners() const;
    // Fetches the info banners' images and the two gacha-get news images into the cache.
    void downloadNoticeImages(const std::function<void(bool)>& callback) const;

private:
    std::vector<StageOvertakeNotice> _stageOvertakes;
    std::vector<StageOvertakeNotice> _stageOvertakeBrags;
    std::optional<ScoreOvertakeNotice> _scoreOvertake;
    std::map<int32_t, DoduzudaShopData> _doduzudaShops;
    std::deque<AnnounceData> _announceQueue;
    std::deque<AnnounceData> _playingAnnounces;
    std::vector<std::string> _announcedSaleTexts;
    std::vector<GachaBannerData> _gachaBanners;
    GachaBannerData _gachaBannerInfo;
    std::vector<GachaBannerLoopData> _gachaBannerLoops;
    std::map<int32_t, int32_t> _badgeCounts;
    int64_t _loginBonusRequestTime = 0;
    int64_t _maintenanceStartDate = 0;
    int32_t _maintenanceNoticeMinutes = -1;
    std::vector<BannerData> _infoBanners;
    std::vector<BannerData> _indexBanners;
    std::vector<BannerData> _popUpBanners;
    std::vector<AdminMessageData> _adminMessages;
    std::vector<BannerData> _recommendBanners;
};
