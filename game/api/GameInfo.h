// GameInfo: the client's holder of the title table and of the resource list (the archives of
// the downloadable resources, from "MastResource"). Its answer-side state comes with the API
// client.
#pragma once

#include "game/api/masters/GameInfoMasters.h"
#include "game/master/MastContainers.h"
#include "game/master/ResourceMast.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// One shop sale event of the answers' "saleEventList".
class SaleEventData {
public:
    SaleEventData() = default;
    virtual int32_t getShopSaleEventSeq() const { return _shopSaleEventSeq; }
    virtual void setShopSaleEventSeq(int32_t value) { _shopSaleEventSeq = value; }
    virtual int64_t getStartDate() const { return _startDate; }
    virtual void setStartDate(int64_t value) { _startDate = value; }
    virtual int64_t getEndDate() const { return _endDate; }
    virtual void setEndDate(int64_t value) { _endDate = value; }
    virtual int32_t getSaleTarget() const { return _saleTarget; }
    virtual void setSaleTarget(int32_t value) { _saleTarget = value; }
    virtual int32_t getShopType() const { return _shopType; }
    virtual void setShopType(int32_t value) { _shopType = value; }
    virtual int32_t getCampaignType() const { return _campaignType; }
    virtual void setCampaignType(int32_t value) { _campaignType = value; }
    virtual const std::string& getBannerUrl() const { return _bannerUrl; }
    virtual void setBannerUrl(const std::string& value) { _bannerUrl = value; }
    virtual int32_t getParamId() const { return _paramId; }
    virtual void setParamId(int32_t value) { _paramId = value; }
    virtual ~SaleEventData() = default;

private:
    int32_t _shopSaleEventSeq = 0;
    int64_t _startDate = 0;
    int64_t _endDate = 0;
    int32_t _saleTarget = 0;
    int32_t _shopType = 0;
    int32_t _campaignType = 0;
    std::string _bannerUrl;
    int32_t _paramId = 0;
};

class GameInfo : public GameInfoMasters {
public:
    // The app's build number: resource rows for later clients are not kept.
    static constexpr int32_t kBuildNumber = 1205;

    GameInfo() = default;
    ~GameInfo() override = default;

    static GameInfo* getInstance();

    // Empties the resource list and the title table.
    void clearMasterData() override;
    // Appends the rows of "MastResource" for this client (osCode 0 or 1, clientRev up to the
    // build number) to the resource list, then sorts the list by version and langId.
    void addResourceMastFromJson(const rapidjson::Value& masterData);

    const MastList<ResourceMast>& getResourceList() const { return _resourceList; }

    // The same from the lines of the downloaded version list; lines without six fields or with
    // a field that is no number are skipped.
    void addResourceMastFromList(const std::vector<std::string>& lines);
    void clearResourceList() { _resourceList.clear(); }
    // The records of the current language (or of every language) not yet installed, in list order.
    std::vector<const ResourceMast*> getDownloadList(const std::vector<const ResourceMast*>& installed) const;
    bool containsResource(const ResourceMast& record) const;
    static const std::string& getResourceUrl();
    static void setResourceUrl(const std::string& url);
    // The folder downloaded resources go to, ending in "/".
    static std::string getResourceDirectory();
    const TitleMast* findTitleMast(int32_t titleId) const { return titleMastMap.find(titleId); }

    void clearSaleEvents() { _saleEvents.clear(); }
    // Overwrites the sale event of the same sequence number, or appends one.
    void addSaleEvent(int32_t shopSaleEventSeq, int64_t startDate, int64_t endDate, int32_t saleTarget,
        int32_t shopType, int32_t campaignType, const std::string& bannerUrl, int32_t paramId);
    const std::vector<std::unique_ptr<SaleEventData>>& getSaleEvents() const { return _saleEvents; }
    // The first running sale of the target (shop type 2 never counts), or null.
    const SaleEventData* getActiveSaleEvent(int32_t saleTarget) const;
    const SaleEventData* getActiveSaleEventForParam(int32_t saleTarget, int32_t paramId) const;

private:
    void sortResourceList();

    MastList<ResourceMast> _resourceList;
    std::vector<std::unique_ptr<SaleEventData>> _saleEvents;
};
