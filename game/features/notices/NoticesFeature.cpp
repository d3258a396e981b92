#include "game/features/notices/NoticesFeature.h"

#include "game/api/NoticeInfo.h"
#include "game/map/MapChainRoles.h"
#include "game/map/MapNeutralRoles.h"
#include "game/ui/FeatureDirectory.h"
#include "game/ui/UiFrameRoles.h"

#include <memory>

namespace {

NoticeInfo* notices()
{
    return NoticeInfo::getInstance();
}

// The ticker's queue and texts. The maintenance time stays with the app's router.
class TickerBoard final : public uirole::NoticeBoard {
public:
    long long getMaintenanceTime() const override { return notices() ? notices()->getMaintenanceStartTime() : 0; }
    void setMaintenanceTime(long long ms) override
    {
        if (notices())
            notices()->setMaintenanceStartTime(ms);
    }
    int getMaintenanceLastMinutes() const override { return notices() ? notices()->getMaintenanceNoticeMinutes() : -1; }
    void setMaintenanceLastMinutes(int minutes) override
    {
        if (notices())
            notices()->setMaintenanceNoticeMinutes(minutes);
    }
    void pushAnnounce(int type, const std::string& text) override
    {
        if (notices())
            notices()->pushAnnounce(type, text);
    }
    bool frontAnnounce(uirole::Announcement& out) const override
    {
        const AnnounceData* front = notices() ? notices()->getFrontAnnounce() : nullptr;
        if (front == nullptr)
            return false;
        out.type = front->type;
        out.text = front->text;
        return true;
    }
    void popAnnounce() override
    {
        if (notices())
            notices()->popAnnounce();
    }
    std::string makeSaleEndText(int saleTarget, int campaignType, int hours) const override
    {
        return NoticeInfo::getSaleAnnounceText(saleTarget, campaignType, hours);
    }
    std::string makePackEndText(const std::string& productId, int hours) const override
    {
        return NoticeInfo::getPackSaleAnnounceText(productId, hours);
    }
    std::string makeGachaLimitText(int hours) const override { return NoticeInfo::getLimitSaleAnnounceText(hours); }
};

// The map's daily notice request and whether it brought a login bonus; the other calls are
// other features'.
class DailyNotices final : public maprole::NeutralMapNotices {
public:
    void requestNoticeData(const std::function<void()>& done) override
    {
        NoticeInfo* holder = notices();
        if (holder == nullptr) {
            if (done)
                done();
            return;
        }
        holder->reqNoticeData([done](bool) {
            if (done)
                done();
        });
    }
    bool isLoginBonusPending() const override
    {
        const NoticeInfo* holder = notices();
        return holder != nullptr && holder->loginBonusGetFlag && !holder->loginBonuses.empty();
    }
    void showLoginBonusDialogs(BaseWnd*, const std::function<void()>& done) override
    {
        if (done)
            done();
    }
};

} // namespace

void registerNoticesFeature(feature::FeatureHost& host)
{
    TickerBoard& board = host.keep(std::make_unique<TickerBoard>());
    host.answer<uirole::NoticeBoard>(&board,
        { "pushAnnounce", "frontAnnounce", "popAnnounce", "makeSaleEndText", "makePackEndText", "makeGachaLimitText" });
    DailyNotices& daily = host.keep(std::make_unique<DailyNotices>());
    host.answer<maprole::MapNotices>(&daily, { "requestNoticeData", "isLoginBonusPending" });
}
