/*
 * Keeps the resource rows that suit this client in one sorted list and answers which of them still
 * have to be downloaded. Rows come in as JSON or as comma-separated lines; both ways run the same
 * isUsable filter and then sort the whole list again. Sale events sit in a separate list, replaced
 * by sequence number and looked up by target against the session's server time. Both lists belong
 * to the instance, while the resource URL is shared by the whole process.
 */
#include "game/api/GameInfo.h"

#include "engine/core/CCFileUtils.h"
#include "game/api/ApiSessionHost.h"
#include "game/api/ClientState.h"

#include <algorithm>
#include <cctype>
#include <memory>

// The instance is fetched through ClientState, so callers have to expect null while there is no
// client state.
GameInfo* GameInfo::getInstance()
{
    ClientState* state = ClientState::getInstance();
    return state ? state->getGameInfo() : nullptr;
}

namespace {

std::string s_resourceUrl;

// With build number 1205 a row of clientRev 1205 is kept and one of 1206 is dropped. The cast
// turns an osCode of -1 into 4294967295, which fails the same test as 2.
bool isUsable(const ResourceMast& record)
{
    // osCode is read as unsigned, so a negative code is no platform of ours.
    return static_cast<uint32_t>(record.osCode) <= 1 && record.clientRev <= GameInfo::kBuildNumber;
}

// An empty remainder after a final comma is no field, so "...,1205," still has six.
std::vector<std::string> splitFields(const std::string& line)
{
    std::vector<std::string> fields;
    std::string::size_type start = 0;
    while (true) {
        const auto comma = line.find(',', start);
        if (comma == std::string::npos) {
            if (start < line.size())
                fields.push_back(line.substr(start));
            return fields;
        }
        // Empty fields between commas are kept so that later fields hold their positions: "1,,3"
        // gives "1", "" and "3". An empty line gives no fields at all.
        fields.push_back(line.substr(start, comma - start));
        start = comma + 1;
    }
}

// The record reader takes the digits a field starts with and ignores the rest, which would read
// "1O0" (a letter O) as 1. A field of the list is a whole number: white space around it (the CR
// of a CRLF line) and a sign are allowed, nothing else.
bool isWholeNumber(const std::string& field)
{
    std::size_t i = 0;
    // The cast to unsigned char is needed because isspace and isdigit are undefined for negative
    // char values, which bytes above 127 can be.
    while (i < field.size() && std::isspace(static_cast<unsigned char>(field[i])))
        ++i;
    if (i < field.size() && (field[i] == '+' || field[i] == '-'))
        ++i;
    const std::size_t digits = i;
    while (i < field.size() && std::isdigit(static_cast<unsigned char>(field[i])))
        ++i;
    // An empty field, blanks alone or a lone sign end here, as does "- 5", where a blank follows
    // the sign.
    if (i == digits)
        return false;
    while (i < field.size() && std::isspace(static_cast<unsigned char>(field[i])))
        ++i;
    // Leftover characters reject the field: "12 3" stops at the 3.
    return i == field.size();
}

bool numbersAreWhole(const std::vector<std::string>& fields)
{
    // Field 3 is the file path; the others are numbers.
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (i != 3 && !isWholeNumber(fields[i]))
            return false;
    return true;
}

} // namespace

void GameInfo::clearMasterData()
{
    _resourceList.clear();
    GameInfoMasters::clearMasterData();
}

void GameInfo::addResourceMastFromJson(const rapidjson::Value& masterData)
{
    // Ownership is taken at once, so a record the filter turns down is deleted when the lambda
    // returns.
    ResourceMast::make(masterData, [this](ResourceMast* record) {
        std::unique_ptr<ResourceMast> owned(record);
        if (isUsable(*owned))
            _resourceList.push_back(std::move(owned));
    });
    sortResourceList();
}

void GameInfo::sortResourceList()
{
    // Rows equal in version and langId keep their order of arrival. Pairs (2,0), (1,3), (1,0) come
    // out as (1,0), (1,3), (2,0).
    std::stable_sort(_resourceList.begin(), _resourceList.end(), [](const auto& a, const auto& b) {
        return a->version != b->version ? a->version < b->version : a->langId < b->langId;
    });
}

void GameInfo::addResourceMastFromList(const std::vector<std::string>& lines)
{
    for (const std::string& line : lines) {
        const std::vector<std::string> fields = splitFields(line);
        if (!numbersAreWhole(fields))
            continue;
        ResourceMast::makeFromFields(fields, [this](ResourceMast* record) {
            std::unique_ptr<ResourceMast> owned(record);
            if (owned && isUsable(*owned))
                _resourceList.push_back(std::move(owned));
        });
    }
    sortResourceList();
}

// The returned pointers are borrowed from the resource list and dangle once clearResourceList or
// clearMasterData runs.
std::vector<const ResourceMast*> GameInfo::getDownloadList(const std::vector<const ResourceMast*>& installed) const
{
    const int32_t langId = ClientState::sessionHost()->getLangId();
    std::vector<const ResourceMast*> list;
    for (const auto& record : _resourceList) {
        if (record->langId != 0 && record->langId != langId)
            continue;
        // Records are compared by value, so the installed ones may be separate objects. Null
        // entries in that list match nothing.
        const bool isInstalled = std::any_of(
            installed.begin(), installed.end(), [&](const ResourceMast* other) { return other && *other == *record; });
        if (!isInstalled)
            list.push_back(record.get());
    }
    return list;
}

bool GameInfo::containsResource(const ResourceMast& record) const
{
    return std::any_of(_resourceList.begin(), _resourceList.end(), [&](const auto& own) { return *own == record; });
}

const std::string& GameInfo::getResourceUrl()
{
    return s_resourceUrl;
}

void GameInfo::setResourceUrl(const std::string& url)
{
    s_resourceUrl = url;
}

std::string GameInfo::getResourceDirectory()
{
    return engine::FileUtils::getInstance()->getWritablePath() + "Library/r/";
}

void GameInfo::addSaleEvent(int32_t shopSaleEventSeq, int64_t startDate, int64_t endDate, int32_t saleTarget,
    int32_t shopType, int32_t campaignType, const std::string& bannerUrl, int32_t paramId)
{
    SaleEventData* sale = nullptr;
    // An existing event is overwritten in place, so it keeps its address and its position, and
    // position decides which of two overlapping sales is found first.
    for (const auto& own : _saleEvents)
        if (own->getShopSaleEventSeq() == shopSaleEventSeq)
            sale = own.get();
    if (!sale) {
        _saleEvents.push_back(std::make_unique<SaleEventData>());
        sale = _saleEvents.back().get();
    }
    sale->setShopSaleEventSeq(shopSaleEventSeq);
    sale->setStartDate(startDate);
    sale->setEndDate(endDate);
    sale->setSaleTarget(saleTarget);
    sale->setShopType(shopType);
    sale->setCampaignType(campaignType);
    sale->setBannerUrl(bannerUrl);
    sale->setParamId(paramId);
}

const SaleEventData* GameInfo::getActiveSaleEvent(int32_t saleTarget) const
{
    const int64_t now = ClientState::sessionHost()->getServerTime();
    // The start is inclusive and the end exclusive: a sale from 100 to 200 runs at 100 and at 199,
    // but no longer at 200.
    for (const auto& sale : _saleEvents)
        if (sale->getSaleTarget() == saleTarget && sale->getShopType() != 2 && sale->getStartDate() <= now
            && now < sale->getEndDate())
            return sale.get();
    return nullptr;
}

// Works as getActiveSaleEvent does, but paramId must match exactly as well; 0 is no wildcard.
const SaleEventData* GameInfo::getActiveSaleEventForParam(int32_t saleTarget, int32_t paramId) const
{
    const int64_t now = ClientState::sessionHost()->getServerTime();
    for (const auto& sale : _saleEvents)
        if (sale->getSaleTarget() == saleTarget && sale->getParamId() == paramId && sale->getShopType() != 2
            && sale->getStartDate() <= now && now < sale->getEndDate())
            return sale.get();
    return nullptr;
}
