/*
 * Connects the board-game event to the rest of the game through the feature host. Small stateless
 * classes answer the maps' calls by reading SugorokuInfo or sending a request through HttpInfo,
 * and the dialogs are registered under names with functions that create them. Nothing here takes
 * effect until registerBoardGameFeature() has run with the host.
 */
#include "game/features/boardgame/BoardGameFeature.h"

#include "game/api/CommodityInfo.h"
#include "game/api/HttpData.h"
#include "game/api/HttpInfo.h"
#include "game/api/SugorokuInfo.h"
#include "game/features/boardgame/SugorokuDialogs.h"
#include "game/features/boardgame/SugorokuIndoorMapWnd.h"
#include "game/features/boardgame/SugorokuListDialogs.h"
#include "game/features/boardgame/SugorokuParts.h"
#include "game/map/MapNeutralRoles.h"
#include "game/ui/FeatureDirectory.h"
#include "game/ui/FeatureScenes.h"

#include <memory>

namespace {

using sugorokuparts::kSkipCommodity;

// A missing key gives the fallback, so a dialog opened without arguments gets 0 for each number.
int intArg(const engine::ValueMap& args, const char* key, int fallback = 0)
{
    const auto it = args.find(key);
    return it != args.end() ? it->second.asInt() : fallback;
}

class BoardWindowMaker final : public feature::MapWindowMaker {
public:
    BaseWnd* createWindow(int createCode) override
    {
        return SugorokuIndoorMapWnd::create(static_cast<ECreateCode>(createCode));
    }
};

// A skip chosen on the stop stage's continue offer is bought when the map next opens.
class BoardFeatureState final : public maprole::NeutralMapFeatureState {
public:
    bool takeBoardGamePurchasePending() override
    {
        SugorokuInfo* info = SugorokuInfo::getInstance();
        if (info == nullptr || !info->useStageSkip)
            return false;
        // Cleared as it is read, so one chosen skip is reported once; a second call returns false.
        info->useStageSkip = false;
        return true;
    }
};

class BoardDialogs final : public maprole::NeutralMapDialogs {
public:
    // False means that no request was sent and done will not be called, so the caller must carry
    // on by itself. True means that the outcome comes later through done.
    bool requestBoardGameSkipPurchase(const std::function<void(int)>& done) override
    {
        const CommodityInfo* commodities = CommodityInfo::getInstance();
        HttpInfo* http = HttpInfo::getInstance();
        if (commodities == nullptr || commodities->getCommodityMast(kSkipCommodity) == nullptr || http == nullptr)
            return false;
        http->reqSugorokuBuyCommodity(
            [done](HttpData* answer) {
                // The callback holds its own copy of done, because the reference passed in may be
                // gone when the answer arrives. No answer is reported as -1.
                if (done)
                    done(answer != nullptr ? answer->getSystemResultCode() : -1);
            },
            kSkipCommodity, false, 0);
        return true;
    }
};

class BoardMapReturn final : public maprole::NeutralMapReturn {
public:
    int getBoardGameNextStageId() const override
    {
        const SugorokuInfo* info = SugorokuInfo::getInstance();
        if (info == nullptr)
            return 0;
        // On a stop stage the map has to lead to that stage rather than to the board's current
        // one; without any info the answer is 0.
        return info->isStopStage() ? info->getData().stopStageId : info->getData().sugorokuStageId;
    }
};

} // namespace

void registerBoardGameFeature(feature::FeatureHost& host)
{
    // The host takes ownership through keep(), and the pointer handed to answer() refers to that
    // kept object. The names beside it list what the object answers for.
    host.answer<feature::MapWindowMaker>(
        &host.keep(std::make_unique<BoardWindowMaker>()), { "SugorokuIndoorMapWnd" });
    host.answer<maprole::MapFeatureState>(
        &host.keep(std::make_unique<BoardFeatureState>()), { "takeBoardGamePurchasePending" });
    host.answer<maprole::MapDialogs>(&host.keep(std::make_unique<BoardDialogs>()), { "requestBoardGameSkipPurchase" });
    host.answer<maprole::MapReturn>(&host.keep(std::make_unique<BoardMapReturn>()), { "getBoardGameNextStageId" });

    // These two dialogs need no arguments and ignore any they are given.
    host.registerDialog("SugorokuSkipDialog", [](const engine::ValueMap&) -> BaseDialog* {
        return SugorokuSkipDialog::create();
    });
    host.registerDialog("SugorokuPointRewardDialog", [](const engine::ValueMap&) -> BaseDialog* {
        return SugorokuPointRewardDialog::create();
    });
    // The puzzle result's special dice won: "commodityId" and "amount".
    host.registerDialog("SugorokuClearRewardDialog", [](const engine::ValueMap& args) -> BaseDialog* {
        return SugorokuClearRewardDialog::create(intArg(args, "commodityId"), intArg(args, "amount"));
    });
}
