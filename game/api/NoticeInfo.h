// NoticeInfo: the client's holder of the login-bonus reward table, beside its notices and badges. Its master tables are
// filled by the client's master-data ingest (ClientMasterIngest.h); the screens' state comes with their features.
#pragma once

#include "game/api/masters/NoticeInfoMasters.h"

#include <cstdint>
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

struct RecommendBanner {
    int32_t recommendBannerNo = 0;
    int32_t langId = 0;
    std::string bannerUrl;
    std::string linkUrl;
    int64_t indexStartDate = 0;
    int64_t indexEndDate = 0;
};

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

    // The next planned maintenance start (ms), 0 when none lies ahead.
    int64_t getMaintenanceStartDate() const { return _maintenanceStartDate; }
    void setMaintenanceStartDate(int64_t startDate) { _maintenanceStartDate = startDate; }

    // --- Maintenance ahead ----------------------------------------------------------------------
    // The next maintenance is set, lies after now and begins at most minutes from now.
    bool isMaintenanceWithin(int32_t minutes) const;
    // Within 3 minutes: too soon to start a stage.
    bool isMaintenanceSoon() const { return isMaintenanceWithin(3); }
    // Within the length of an endless item (109: 15 minutes; 110, 6010: 30; 111, 6011: 60); false
    // for any other commodity.
    bool isMaintenanceWithinItemTime(int32_t commodityId) const;

    // A running timed item (unlimited clover or dinner tickets) badges the button of its commodity.
    void setButtonBadge(int32_t commodityId, bool shown)
    {
        if (shown)
            _buttonBadges[commodityId] = true;
        else
            _buttonBadges.erase(commodityId);
    }
    bool hasBadgeForButton(int32_t commodityId) const { return _buttonBadges.count(commodityId) != 0; }

    // The record flags of the last stage result and the pack sales it announced.
    bool hiScoreUpdated = false;
    bool worldRecordUpdated = false;
    bool monthlyBestUpdated = false;
    std::vector<std::string> packNotices;

    // Clears every overtake notice: the overtake and brag lists and the score overtake.
    void clearStageOvertakes()
    {
        _stageOvertakes.clear();
        _stageOvertakeBrags.clear();
        _scoreOvertake.reset();
    }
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
    // The announcement ticker's texts, oldest first.
    void pushAnnounce(const std::string& text) { _ticker.push_back(text); }
    const std::vector<std::string>& getAnnouncements() const { return _ticker; }

    void addStageOvertake(const StageOvertakeNotice& notice) { _stageOvertakes.push_back(notice); }
    const std::vector<StageOvertakeNotice>& getStageOvertakes() const { return _stageOvertakes; }
    int32_t getStageOvertakeRewardCoin() const
    {
        int32_t total = 0;
        for (const StageOvertakeNotice& notice : _stageOvertakes)
            total += notice.rewardCoin;
        return total;
    }

    void clearInfoBanners() { _infoBanners.clear(); }
    void addInfoBanner(const InfoBanner& banner) { _infoBanners.push_back(banner); }
    const std::vector<InfoBanner>& getInfoBanners() const { return _infoBanners; }
    void clearAdminMessages() { _adminMessages.clear(); }
    void addAdminMessage(const AdminMessage& message) { _adminMessages.push_back(message); }
    const std::vector<AdminMessage>& getAdminMessages() const { return _adminMessages; }
    void clearRecommendBanners() { _recommendBanners.clear(); }
    void addRecommendBanner(const RecommendBanner& banner) { _recommendBanners.push_back(banner); }
    const std::vector<RecommendBanner>& getRecommendBanners() const { return _recommendBanners; }

private:
    std::vector<StageOvertakeNotice> _stageOvertakes;
    std::vector<StageOvertakeNotice> _stageOvertakeBrags;
    std::optional<ScoreOvertakeNotice> _scoreOvertake;
    std::map<int32_t, DoduzudaShopData> _doduzudaShops;
    std::vector<std::string> _ticker;
    std::vector<GachaBannerData> _gachaBanners;
    std::map<int32_t, int32_t> _badgeCounts;
    int64_t _maintenanceStartDate = 0;
    std::map<int32_t, bool> _buttonBadges;
    std::vector<InfoBanner> _infoBanners;
    std::vector<AdminMessage> _adminMessages;
    std::vector<RecommendBanner> _recommendBanners;
};
