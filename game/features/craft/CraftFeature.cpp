/*
 * Connects the craft windows, dialogs, tab pages and reward rows to the feature host, so that
 * other code can reach them by name or interface. registerCraftFeature hands the host two
 * long-lived service objects and a set of factory functions. The factories read their item from
 * the argument map and use item 1 when it is absent.
 */
#include "game/features/craft/CraftFeature.h"

#include "game/api/CraftInfo.h"
#include "game/features/craft/CraftCntRankingDialog.h"
#include "game/features/craft/CraftEntryDialog.h"
#include "game/features/craft/CraftRankingTabs.h"
#include "game/features/craft/CraftWnd.h"
#include "game/ui/FeatureDirectory.h"
#include "game/ui/FeaturePages.h"
#include "game/ui/FeatureScenes.h"
#include "game/ui/UiRoles.h"

#include <memory>

namespace {

class CraftWindowMaker final : public feature::MapWindowMaker {
public:
    // The interface passes the code as a plain int; the cast does not check that it is a known
    // ECreateCode.
    BaseWnd* createWindow(int createCode) override { return CraftWnd::create(static_cast<ECreateCode>(createCode)); }
};

// The craft rows of the reward helpers, from the craft event's master tables.
class CraftRewardRows final : public uirole::EventRewards {
public:
    // These overrides return fixed answers; the craft methods further down do the lookups.
    bool hasFesRankingRewards(const std::string&) const override { return false; }
    std::vector<RankingReward> getFesRankingRewardList(const std::string&, int, int, int) const override { return {}; }
    std::vector<RankingReward> getFesLuckyRewardList(const std::string&, int) const override { return {}; }
    int getCurrentFestTermId() const override { return 4; }
    bool getEventRewardList(const std::string&, std::vector<Reward>&) const override { return false; }
    bool hasCraftEvent(const std::string& eventId) const override
    {
        const CraftInfo* craft = CraftInfo::getInstance();
        // This map's find yields a pointer, so null means that the event has no craft ranking
        // rewards.
        return craft != nullptr && craft->eventCraftRankingRewardMastMap.find(eventId) != nullptr;
    }
    std::vector<RankingReward> getCraftRankingRewardList(
        const std::string& eventId, int craftItemId, int tier) const override
    {
        // Rows are copied field by field into the shared RankingReward type, in the order
        // CraftInfo lists them. The result is empty without CraftInfo or without matching rows.
        std::vector<RankingReward> rows;
        const CraftInfo* craft = CraftInfo::getInstance();
        if (craft == nullptr)
            return rows;
        for (const EventCraftRankingRewardMast* row : craft->getCraftRankingRewardList(eventId, craftItemId, tier)) {
            RankingReward reward;
            reward.rankDispOrder = row->rankDispOrder;
            reward.rewardDispOrder = row->rewardDispOrder;
            reward.commodityId = row->commodityId;
            reward.paramId = row->paramId;
            reward.amount = row->amount;
            reward.dispRankFrom = row->dispRankFrom;
            reward.dispRankTo = row->dispRankTo;
            rows.push_back(reward);
        }
        return rows;
    }
};

// Reads the item for the tab pages from "craftItemId"; the ranking dialog's factory below reads
// "tab" instead.
int craftItemArg(const engine::ValueMap& args)
{
    const auto found = args.find("craftItemId");
    return found != args.end() ? found->second.asInt() : 1;
}

} // namespace

void registerCraftFeature(feature::FeatureHost& host)
{
    // keep takes over the object and gives back a reference, whose address is then registered. The
    // registered pointer is therefore good only as long as the host holds the object.
    host.answer<feature::MapWindowMaker>(&host.keep(std::make_unique<CraftWindowMaker>()), { "CraftWnd" });
    // The names listed are the two methods of CraftRewardRows that look up craft data.
    host.answer<uirole::EventRewards>(
        &host.keep(std::make_unique<CraftRewardRows>()), { "hasCraftEvent", "getCraftRankingRewardList" });
    host.registerDialog(
        "CraftEntryDialog", [](const engine::ValueMap&) -> BaseDialog* { return CraftEntryDialog::create(); });
    host.registerDialog("CraftCntRankingDialog", [](const engine::ValueMap& args) -> BaseDialog* {
        const auto tab = args.find("tab");
        return CraftCntRankingDialog::create(tab != args.end() ? tab->second.asInt() : 1);
    });
    // The pages the rankings' craft tab dialogs host, one per craft item.
    feature::registerPage(
        host, "CraftRankingTab", [](anim::Player* page, const engine::ValueMap& args) -> TabSubLayer* {
            return CraftRankingTab::create(page, craftItemArg(args));
        });
    feature::registerPage(
        host, "CraftRankRewardTab", [](anim::Player* page, const engine::ValueMap& args) -> TabSubLayer* {
            return CraftRankRewardTab::create(page, craftItemArg(args));
        });
}
