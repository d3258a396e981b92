/*
 * Keeps the notice lists in plain vectors, queues and maps, and answers questions about them
 * against the server clock. Banners come in through the add methods, which fix their order and
 * cache paths on entry; what is active is worked out later, either on request (gacha,
 * recommendations) or by updateActiveInfoBanners, whose two result lists stay as they were until
 * it runs again. Two requests go out through HttpInfo, and the login-bonus one is held back by a
 * stored request time. The ticker is a bounded queue plus a list of sale texts already queued.
 * Lookups mostly return pointers into the member lists, so a pointer must not be kept across a
 * change to its list.
 */
#include "game/api/NoticeInfo.h"

#include "game/api/ApiSessionHost.h"
#include "game/api/ClientState.h"
#include "game/api/GameInfo.h"
#include "game/api/HttpInfo.h"
#include "game/api/PlayModeServices.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/TextFormat.h"
#include "game/ui/UiRoles.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <unordered_map>

namespace {

constexpr size_t kAnnounceQueueLimit = 10;
constexpr int kEnglishAnnounceLength = 50;
constexpr int kAnnounceLength = 29;
constexpr int32_t kFriendBadge = 2;
constexpr int64_t kMinuteMs = 60000;

int64_t now()
{
    return ClientState::services()->getServerTime();
}

// Compares calendar dates, not elapsed time: 23:59 and 00:01 are two minutes apart yet count as
// different days, while 00:01 and 23:59 of one date are the same day.
bool sameGameDay(int64_t a, int64_t b)
{
    const std::tm x = CommonUtil::toGameCalendar(a);
    const std::tm y = CommonUtil::toGameCalendar(b);
    return x.tm_year == y.tm_year && x.tm_mon == y.tm_mon && x.tm_mday == y.tm_mday;
}

std::string announceText(const char* key, int32_t hours)
{
    return uitext::format(uirole::textSource().getText(key), { hours });
}

// The result points into the vector passed in, so it dangles once that vector grows, is cleared or
// has something inserted in front.
const BannerData* findFirst(const std::vector<BannerData>& banners, const std::function<bool(const BannerData&)>& match)
{
    for (const BannerData& banner : banners)
        if (match(banner))
            return &banner;
    return nullptr;
}

} // namespace

void BannerData::setData(const InfoBanner& banner)
{
    // The cast assigns only the InfoBanner part; the two paths belong to BannerData and are
    // derived from the new addresses below. An empty address gives an empty path, which
    // downloadNoticeImages relies on to skip the image.
    static_cast<InfoBanner&>(*this) = banner;
    bannerImagePath = bannerUrl.empty() ? std::string() : CommonUtil::getCachedImagePath(bannerUrl);
    popUpImagePath = popUpUrl.empty() ? std::string() : CommonUtil::getCachedImagePath(popUpUrl);
}

NoticeInfo* NoticeInfo::getInstance()
{
    ClientState* state = ClientState::getInstance();
    return state ? state->getNoticeInfo() : nullptr;
}

bool NoticeInfo::setBadgeCount(int32_t badgeId, int32_t count)
{
    // The old count has to be read before the write. Setting an unknown badge to 0 returns false,
    // since a missing entry also reads as 0, although it does create the entry.
    const int32_t old = getBadgeCount(badgeId);
    _badgeCounts[badgeId] = count;
    return old != count;
}

int32_t NoticeInfo::getBadgeCount(int32_t badgeId) const
{
    const auto found = _badgeCounts.find(badgeId);
    return found == _badgeCounts.end() ? 0 : found->second;
}

void NoticeInfo::clearFriendBadge()
{
    // The local count drops first and does not depend on the request, so the badge goes out even
    // when there is no HttpInfo.
    _badgeCounts[kFriendBadge] = 0;
    if (HttpInfo* http = HttpInfo::getInstance())
        http->reqCheckBadge();
}

void NoticeInfo::clear()
{
    // Zero means "not asked yet", so the next reqNoticeData sends a request even if one already
    // went out today.
    _loginBonusRequestTime = 0;
    loginBonuses.clear();
    loginBonusGetFlag = false;
    clearMaintenanceTime();
    _adminMessages.clear();
    clearInfoBanners();
    _gachaBanners.clear();
    _recommendBanners.clear();
    clearStageOvertakes();
    // The other two result flags stay until the next stage result sets them.
    worldRecordUpdated = false;
    _doduzudaShops.clear();
    _playingAnnounces.clear();
    // Only the waiting entries go. _announcedSaleTexts is left alone, so a sale text queued
    // earlier is still refused by pushAnnounce after a clear.
    _announceQueue.clear();
}

// --- Login bonuses --------------------------------------------------------------------------

void NoticeInfo::reqNoticeData(const std::function<void(bool)>& callback)
{
    // Read once, so the day check and the stored stamp use the same moment even around midnight.
    const int64_t current = now();
    if (_loginBonusRequestTime != 0 && sameGameDay(_loginBonusRequestTime, current)) {
        if (callback)
            callback(false);
        return;
    }
    HttpInfo* http = HttpInfo::getInstance();
    if (http == nullptr) {
        if (callback)
            callback(false);
        return;
    }
    // Stamped before sending, so a second call on the same day is turned away even while the first
    // answer is still pending.
    _loginBonusRequestTime = current;
    // The callback is captured by value because the caller's reference may no longer exist when
    // the answer arrives.
    http->reqLoginBonus([callback](HttpData* data) {
        if (callback)
            callback(data != nullptr);
    });
}

const LoginBonusData* NoticeInfo::getLoginBonusData(int32_t loginBonusId) const
{
    for (const LoginBonusData& bonus : loginBonuses)
        if (bonus.loginBonusId == loginBonusId)
            return &bonus;
    return nullptr;
}

const LoginBonusRewardMast* NoticeInfo::getLoginBonusReward(int32_t loginBonusId, int32_t day) const
{
    // The list is null when the bonus id has no reward rows; the result is then null, just as for
    // a day without a row.
    if (const auto* rows = getLoginBonusRewardList(loginBonusId))
        for (const auto& row : *rows)
            if (row->day == day)
                return row.get();
    return nullptr;
}

const LoginBonusRewardMast* NoticeInfo::getNextLoginBonusReward(int32_t loginBonusId, int32_t day) const
{
    // One pass that keeps the smallest day seen so far, so the rows need no sorting. With days 7,
    // 3, 5 and day = 3, best becomes 7, then 5. The strict comparison keeps the first of equal
    // days.
    const LoginBonusRewardMast* best = nullptr;
    if (const auto* rows = getLoginBonusRewardList(loginBonusId))
        for (const auto& row : *rows)
            if (row->day > day && (best == nullptr || row->day < best->day))
                best = row.get();
    return best;
}

// --- Maintenance ----------------------------------------------------------------------------

bool NoticeInfo::isMaintenanceWithin(int32_t minutes) const
{
    if (_maintenanceStartDate <= 0)
        return false;
    const int64_t ahead = _maintenanceStartDate - now();
    // Widened to 64 bits before multiplying, because 32 bits would overflow above 35791 minutes.
    // For 3 minutes the window is 180000 ms: a start exactly 180000 ms ahead counts, 180001 does
    // not, and a start that has been reached gives false.
    return ahead > 0 && static_cast<int64_t>(minutes) * kMinuteMs >= ahead;
}

bool NoticeInfo::isMaintenanceWithinItemTime(int32_t commodityId) const
{
    switch (commodityId) {
    case 109:
        return isMaintenanceWithin(15);
    case 110:
    case 6010:
        return isMaintenanceWithin(30);
    case 111:
    case 6011:
        return isMaintenanceWithin(60);
    default:
        return false;
    }
}

// --- Gacha banners --------------------------------------------------------------------------

std::vector<GachaBannerData> NoticeInfo::getActiveGachaBanners() const
{
    const int64_t current = now();
    std::vector<GachaBannerData> active;
    // The start is inclusive and the end exclusive, unlike the info banner periods, which exclude
    // both ends. The matches are copied, so the result stays valid when _gachaBanners changes.
    for (const GachaBannerData& banner : _gachaBanners)
        if (banner.startDate <= current && current < banner.endDate)
            active.push_back(banner);
    return active;
}

std::optional<GachaBannerData> NoticeInfo::getFirstActiveGachaBanner() const
{
    std::vector<GachaBannerData> active = getActiveGachaBanners();
    if (active.empty())
        return std::nullopt;
    // The list is kept in descending number, so the front is the active banner with the highest
    // number.
    return active.front();
}

std::optional<GachaBannerData> NoticeInfo::findActiveGachaBannerByImagePath(const std::string& path) const
{
    // Returned by value, since the list searched is a temporary that is gone after the loop. The
    // path is worked out from the address here rather than read from the banner's imagePath.
    for (const GachaBannerData& banner : getActiveGachaBanners())
        if (CommonUtil::getCachedImagePath(banner.bannerUrl) == path)
            return banner;
    return std::nullopt;
}

void NoticeInfo::buildGachaBannerLoops(int32_t gachaType, bool withSaleBannerA, bool withSaleBannerB)
{
    std::vector<GachaBannerLoopData> loops;
    // Maps an address to its slot in loops, so a repeated address overwrites its slot instead of
    // adding one. Banners 9 (a), 5 (b), 3 (a) leave a with order 3 and b with order 5, and the
    // sort then puts b first.
    std::unordered_map<std::string, size_t> byAddress;
    const auto put = [&](int32_t order, const std::string& url) {
        // loops.size() is the index the new slot will get, so the push_back must follow directly
        // when the address was added.
        auto [it, added] = byAddress.emplace(url, loops.size());
        if (added)
            loops.push_back({});
        loops[it->second] = { order, url, CommonUtil::getCachedImagePath(url) };
    };
    for (const GachaBannerData& banner : getActiveGachaBanners())
        if (banner.gachaType == gachaType)
            put(banner.gachaBannerNo, banner.bannerUrl);
    int32_t saleTarget = 0;
    if ((gachaType == 1 || gachaType == 3) && withSaleBannerA)
        saleTarget = 7;
    else if (gachaType == 2 && withSaleBannerB)
        saleTarget = 8;
    const GameInfo* game = GameInfo::getInstance();
    // INT32_MAX sorts the sale banner to the front. It is put last, so if its address equals that
    // of an active banner, it takes over that slot and its order.
    if (const SaleEventData* sale = saleTarget != 0 && game != nullptr ? game->getActiveSaleEvent(saleTarget) : nullptr)
        put(INT32_MAX, sale->getBannerUrl());
    // The sort is stable, so entries with equal order stay in the sequence in which their slots
    // were created.
    std::stable_sort(loops.begin(), loops.end(),
        [](const GachaBannerLoopData& a, const GachaBannerLoopData& b) { return a.order > b.order; });
    _gachaBannerLoops = std::move(loops);
}

// --- News banners ---------------------------------------------------------------------------

void NoticeInfo::reqGetInfoBannerList(const std::function<void(HttpData*)>& callback)
{
    if (HttpInfo* http = HttpInfo::getInstance())
        http->reqGetInfoBannerList(callback);
    else if (callback)
        callback(nullptr);
}

void NoticeInfo::clearInfoBanners()
{
    _infoBanners.clear();
    _indexBanners.clear();
    _popUpBanners.clear();
}

void NoticeInfo::addInfoBanner(const InfoBanner& banner)
{
    // Builds a BannerData from the InfoBanner, which also works out the cache paths.
    _infoBanners.emplace_back(banner);
}

void NoticeInfo::addAdminMessage(const AdminMessage& message)
{
    _adminMessages.push_back(message);
    InfoBanner banner;
    banner.infoBannerNo = -message.messageGroupSeq;
    banner.langId = message.langId;
    banner.bannerText = message.bannerText;
    char page[32];
    // Group 12 gives number -12 and page "csmsg12". The longest result is 5 letters plus 11
    // characters for a negative 32-bit number, well within the buffer.
    std::snprintf(page, sizeof(page), "csmsg%d", message.messageGroupSeq);
    banner.popUpUrl = page;
    // A message has a single period, so it is used for both the index list and the pop-up list.
    banner.indexStartDate = banner.popUpStartDate = message.startDate;
    banner.indexEndDate = banner.popUpEndDate = message.endDate;
    _infoBanners.insert(_infoBanners.begin(), BannerData(banner));
}

const AdminMessageData* NoticeInfo::getAdminMessage(int32_t messageGroupSeq) const
{
    for (const AdminMessageData& message : _adminMessages)
        if (message.messageGroupSeq == messageGroupSeq)
            return &message;
    return nullptr;
}

void NoticeInfo::updateActiveInfoBanners()
{
    // One time for the whole pass, so both lists describe the same moment. A banner can land in
    // both, in one or in neither, and the order of _infoBanners carries over.
    const int64_t current = now();
    _indexBanners.clear();
    _popUpBanners.clear();
    for (const BannerData& banner : _infoBanners) {
        if (banner.isIndexPeriod(current))
            _indexBanners.push_back(banner);
        if (banner.isPopUpPeriod(current))
            _popUpBanners.push_back(banner);
    }
}

const BannerData* NoticeInfo::findInfoBannerByImagePath(const std::string& path) const
{
    return findFirst(_infoBanners, [&path](const BannerData& b) { return b.bannerImagePath == path; });
}

const BannerData* NoticeInfo::findInfoBannerContainingImagePath(const std::string& text) const
{
    return findFirst(
        _infoBanners, [&text](const BannerData& b) { return b.bannerImagePath.find(text) != std::string::npos; });
}

const BannerData* NoticeInfo::findInfoBannerContainingPopUpUrl(const std::string& text) const
{
    return findFirst(_infoBanners, [&text](const BannerData& b) { return b.popUpUrl.find(text) != std::string::npos; });
}

void NoticeInfo::addRecommendBanner(const RecommendBanner& recommend)
{
    InfoBanner banner;
    banner.infoBannerNo = recommend.recommendBannerNo;
    banner.langId = recommend.langId;
    banner.bannerUrl = recommend.bannerUrl;
    banner.linkUrl = recommend.linkUrl;
    banner.indexStartDate = recommend.indexStartDate;
    banner.indexEndDate = recommend.indexEndDate;
    auto it = _recommendBanners.begin();
    // Passing equal numbers as well is what keeps arrival order: adding a 5 to 9, 5, 2 puts it
    // between the old 5 and the 2.
    while (it != _recommendBanners.end() && it->infoBannerNo >= banner.infoBannerNo)
        ++it;
    _recommendBanners.insert(it, BannerData(banner));
}

std::vector<BannerData> NoticeInfo::getActiveRecommendBanners() const
{
    const int64_t current = now();
    std::vector<BannerData> active;
    for (const BannerData& banner : _recommendBanners)
        if (banner.isIndexPeriod(current))
            active.push_back(banner);
    return active;
}

void NoticeInfo::downloadNoticeImages(const std::function<void(bool)>& callback) const
{
    // Keyed by address, so an image shared by several banners is requested once.
    std::unordered_map<std::string, std::string> files;
    for (const BannerData& banner : _infoBanners) {
        if (!banner.bannerImagePath.empty())
            files[banner.bannerUrl] = banner.bannerImagePath;
        if (!banner.popUpUrl.empty() && !banner.popUpImagePath.empty())
            files[banner.popUpUrl] = banner.popUpImagePath;
    }
    std::string folder = GameInfo::getResourceUrl() + "/zq2/notice/ev_banner/other/";
    // Languages other than 0 and 1 add no subfolder and use the images directly under "other/".
    const int language = uirole::textSource().getLanguage();
    if (language == 0)
        folder += "en/";
    else if (language == 1)
        folder += "zhtw/";
    for (const char* name : { "bn_other_gachaget_news_s.png", "bn_other_gachaget_news_l.png" }) {
        const std::string url = folder + name;
        files[url] = CommonUtil::getCachedImagePath(url);
    }
    CommonUtil::downloadFile(files, callback, true);
}

// --- The ticker -----------------------------------------------------------------------------

void NoticeInfo::pushAnnounce(int32_t type, const std::string& text)
{
    // This check comes before a sale text is recorded, so a sale dropped because the queue is full
    // can still be queued later.
    if (_announceQueue.size() >= kAnnounceQueueLimit)
        return;
    // The limit counts characters, not bytes, and the ellipsis comes on top: an English text of 50
    // stays whole, while one of 51 becomes its first 50 plus the ellipsis.
    const int limit = uirole::textSource().getLanguage() == 0 ? kEnglishAnnounceLength : kAnnounceLength;
    const std::string shown
        = CommonUtil::getUtf8Length(text) > limit ? CommonUtil::getUtf8Head(text, limit) + "\u2026" : text;
    static const char* const kNames[] = { "anm_announce_mission", "anm_announce_sale", "anm_announce_news" };
    const std::string name = type >= 0 && type <= 2 ? kNames[type] : "";
    if (type == 1) {
        // Looks up the full text, because two long sale texts may look alike once cut.
        if (isAnnouncedSaleText(text))
            return;
        _announcedSaleTexts.push_back(text);
    }
    _announceQueue.push_back({ type, shown, nullptr, name });
}

std::optional<AnnounceData> NoticeInfo::popAnnounce()
{
    if (_announceQueue.empty())
        return std::nullopt;
    // Moved out before pop_front, which destroys the element.
    AnnounceData front = std::move(_announceQueue.front());
    _announceQueue.pop_front();
    return front;
}

bool NoticeInfo::isAnnouncedSaleText(const std::string& text) const
{
    return std::find(_announcedSaleTexts.begin(), _announcedSaleTexts.end(), text) != _announcedSaleTexts.end();
}

std::vector<std::string> NoticeInfo::getAnnouncements() const
{
    std::vector<std::string> texts;
    for (const AnnounceData& entry : _announceQueue)
        texts.push_back(entry.text);
    return texts;
}

std::string NoticeInfo::getSaleAnnounceText(int32_t saleTarget, int32_t campaignType, int32_t hours)
{
    // Stays null for an unknown target or an unlisted campaign type, which gives the empty string
    // at the end. Only targets 1 to 3 look at campaignType; 4 to 10 ignore it.
    const char* key = nullptr;
    switch (saleTarget) {
    case 1:
        key = campaignType == 1 ? "LS_TEXT_ANNOUNCE_SALE_RUBY" : nullptr;
        break;
    case 2:
        key = campaignType == 1 ? "LS_TEXT_ANNOUNCE_SALE_COIN" : nullptr;
        break;
    case 3:
        if (campaignType == 0)
            key = "LS_TEXT_ANNOUNCE_SALE_CLOVERSHOP";
        else if (campaignType == 1)
            key = "LS_TEXT_ANNOUNCE_SALE_CLOVER5";
        else if (campaignType == 2)
            key = "LS_TEXT_ANNOUNCE_SALE_CLOVER1h";
        break;
    case 4:
        key = "LS_TEXT_ANNOUNCE_SALE_CONTINUE";
        break;
    case 5:
        key = "LS_TEXT_ANNOUNCE_SALE_START_ITEM";
        break;
    case 6:
        key = "LS_TEXT_ANNOUNCE_SALE_PUZZLE_ITEM";
        break;
    case 7:
        key = "LS_TEXT_ANNOUNCE_SALE_TAPIOKA_GACHA";
        break;
    case 8:
        key = "LS_TEXT_ANNOUNCE_SALE_QUROGAMI_GAChA";
        break;
    case 9:
        key = "LS_TEXT_ANNOUNCE_SALE_OMAKE_GACHA";
        break;
    case 10:
        key = "LS_TEXT_ANNOUNCE_SALE_QUROQURO_KUJI";
        break;
    default:
        break;
    }
    return key != nullptr ? announceText(key, hours) : std::string();
}

std::string NoticeInfo::getPackSaleAnnounceText(const std::string& productId, int32_t hours)
{
    static const std::pair<const char*, const char*> kRules[] = {
        { "EventPack", "LS_TEXT_ANNOUNCE_PACK_SALE_EVENT" },
        { "StagePack", "LS_TEXT_ANNOUNCE_PACK_SALE_STAGE" },
        { "ScorePack", "LS_TEXT_ANNOUNCE_PACK_SALE_SCORE" },
        { "CoinPack", "LS_TEXT_ANNOUNCE_PACK_SALE_COIN" },
    };
    // The part may stand anywhere in the product id and case matters. Rules are tried in table
    // order, so the first one that matches decides.
    for (const auto& [part, key] : kRules)
        if (productId.find(part) != std::string::npos)
            return announceText(key, hours);
    return {};
}

std::string NoticeInfo::getLimitSaleAnnounceText(int32_t hours)
{
    return announceText("LS_TEXT_ANNOUNCE_LIMIT_SALE_QURO", hours);
}
