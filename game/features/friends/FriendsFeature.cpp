/*
 * Registers the friend dialogs under their names and hands the host three small role objects that
 * answer single calls on friends' behalf. Each dialog name is tied to a creator that receives an
 * argument map, reads it through intArg or textArg, and builds the dialog from the result.
 * Creators for notices about one player go through findAnyPlayer, which turns an id into a record.
 * Nothing is cached here: the friend state is fetched again on each call, and a missing one leads
 * to a null record, a false answer or no action.
 */
#include "game/features/friends/FriendsFeature.h"

#include "engine/core/CCLog.h"
#include "game/api/FriendInfo.h"
#include "game/features/friends/EventRankingDialog.h"
#include "game/features/friends/EventUnreachedDialog.h"
#include "game/features/friends/FriendAskDialog.h"
#include "game/features/friends/FriendDialog.h"
#include "game/features/friends/FriendInviteDialog.h"
#include "game/features/friends/FriendNoticeDialogs.h"
#include "game/features/friends/FriendStageDialog.h"
#include "game/map/MapRoles.h"
#include "game/ui/FeatureDirectory.h"
#include "game/ui/UiFrameRoles.h"
#include "game/ui/UiRoles.h"

#include <cstdlib>

namespace {

// Reads a number that may arrive either as a number or as text. An absent key and an empty text
// both give the fallback, but text that does not start with a number gives 0, because atoi reports
// no failure. So "17" gives 17, "" gives the fallback and "abc" gives 0.
int intArg(const engine::ValueMap& args, const char* key, int fallback)
{
    const auto found = args.find(key);
    if (found == args.end())
        return fallback;
    if (found->second.getType() == engine::Value::Type::STRING) {
        const std::string text = found->second.asString();
        return text.empty() ? fallback : std::atoi(text.c_str());
    }
    return found->second.asInt();
}

// An absent key reads as an empty string, which findAnyPlayer treats as no player.
std::string textArg(const engine::ValueMap& args, const char* key)
{
    const auto found = args.find(key);
    return found == args.end() ? std::string() : found->second.asString();
}

// The record of a player any friend list holds, for the notices about one player.
const SimplePlayerData* findAnyPlayer(const std::string& playerId)
{
    const FriendInfo* friends = FriendInfo::getInstance();
    if (friends == nullptr || playerId.empty())
        return nullptr;
    // The friends map is asked first, so a player who is also in a request, search or
    // recommendation list is described by the full friend record.
    if (const FriendData* known = friends->getPlayerData(playerId))
        return known;
    // All four lookups run before the loop starts, and the first non-null one in this order wins.
    // The pointer returned belongs to the friend state, so a caller must not delete it.
    for (const SimplePlayerData* record :
        { friends->getOfferPlayerData(playerId), friends->getOfferedPlayerData(playerId),
            friends->getSearchPlayerData(playerId), friends->getRecommendPlayerData(playerId) })
        if (record != nullptr)
            return record;
    engine::log("friends: no list holds player %s", playerId.c_str());
    return nullptr;
}

// Only findFriendPicture does real work here; the other three overrides give a fixed null or
// false.
class FriendPictures final : public uirole::IconServices {
public:
    engine::Node* createQuroAnimeFacing(int, bool) override { return nullptr; }
    bool setGachaItemIcon(anim::Player*, const std::string&, int) override { return false; }
    bool findTitleName(int, std::string&) const override { return false; }
    bool findFriendPicture(const std::string& playerId, int& kind, std::string& url) const override
    {
        // Looks in the friends map alone, not in the request or search lists. When it returns
        // false, kind and url keep whatever the caller put in them.
        const FriendInfo* friends = FriendInfo::getInstance();
        const FriendData* record = friends != nullptr ? friends->getPlayerData(playerId) : nullptr;
        if (record == nullptr)
            return false;
        kind = record->getFacebookFlg();
        url = record->getPictureUrl();
        return true;
    }
};

// Only the daily reset is answered here; the app answers the rest of the session.
class FriendDailyReset final : public maprole::MapSession {
public:
    bool isStageSevenCleared() const override { return true; }
    bool isNoticeDue() const override { return false; }
    void setNoticeDue(bool) override { }
    bool isStageDialogDeferred() const override { return false; }
    void setStageDialogDeferred(bool) override { }
    engine::Vec2 getMapScrollPosition(maprole::ScrollKind) const override { return {}; }
    void setMapScrollPosition(maprole::ScrollKind, const engine::Vec2&) override { }
    bool findStageRow(int, maprole::StageRow&) const override { return false; }
    bool isDinnerOpen() const override { return false; }
    bool isInviteEnabled() const override { return false; }
    void resetFriendDailySendData() override
    {
        if (FriendInfo* friends = FriendInfo::getInstance())
            friends->resetDailySendData();
    }
};

// The tutorial's name entry ends with the player who invited this player.
class FriendInvitedMe final : public uirole::NeutralTutorials {
public:
    void showFriendInvitedMe(BaseWnd* window, const std::function<void()>& done) override
    {
        FriendInviteDialog::dispFriendInvitedMeDialog(window, done);
    }
};

template <class T> void registerPlain(feature::FeatureHost& host, const char* name)
{
    host.registerDialog(name, [](const engine::ValueMap&) -> BaseDialog* { return T::create(); });
}

// The record is looked up when the dialog is created, not when it is registered, so it reflects
// the friend state at that moment. An unknown or missing id passes null to createWithPlayerData.
template <class T> void registerAboutPlayer(feature::FeatureHost& host, const char* name)
{
    host.registerDialog(name, [](const engine::ValueMap& args) -> BaseDialog* {
        return T::createWithPlayerData(findAnyPlayer(textArg(args, "playerId")));
    });
}

} // namespace

void registerFriendsFeature(feature::FeatureHost& host)
{
    host.registerDialog("FriendDialog", [](const engine::ValueMap& args) -> BaseDialog* {
        return FriendDialog::createWithTab(intArg(args, "tab", 0));
    });
    // The inner intArg supplies the fallback of the outer one: with only "eventId" = "12" the map
    // id is 12, and with neither key it is 0. A "mapId" that is present wins even when it is 0,
    // since only absence or empty text reaches the fallback.
    host.registerDialog("FriendAskDialog", [](const engine::ValueMap& args) -> BaseDialog* {
        return FriendAskDialog::createWithMapId(intArg(args, "mapId", intArg(args, "eventId", 0)));
    });
    // Resolves its id in the same way as the ask dialog, with "stageId" ahead of "eventId".
    host.registerDialog("FriendStageDialog", [](const engine::ValueMap& args) -> BaseDialog* {
        return FriendStageDialog::create(intArg(args, "stageId", intArg(args, "eventId", 0)));
    });
    registerPlain<EventUnreachedDialog>(host, "EventUnreachedDialog");
    registerPlain<RankingDialog>(host, "RankingDialog");
    registerPlain<EventRankingDialog>(host, "EventRankingDialog");
    registerPlain<CloverRequestDoneDialog>(host, "CloverRequestDoneDialog");
    registerPlain<CloverPresentDoneDialog>(host, "CloverPresentDoneDialog");
    registerPlain<CloverReplyDoneDialog>(host, "CloverReplyDoneDialog");
    registerPlain<MapUnlockRequestDoneDialog>(host, "MapUnlockRequestDoneDialog");
    registerPlain<MapUnlockReplyDoneDialog>(host, "MapUnlockReplyDoneDialog");
    registerPlain<FriendCancelDialog>(host, "FriendCancelDialog");
    registerPlain<FriendRefuseDoneDialog>(host, "FriendRefuseDoneDialog");
    registerPlain<FriendUnableDialog>(host, "FriendUnableDialog");
    registerPlain<FriendConnectAskDialog>(host, "FriendConnectAskDialog");
    registerAboutPlayer<FriendSendDialog>(host, "FriendSendDialog");
    registerAboutPlayer<FriendDeleteDialog>(host, "FriendDeleteDialog");
    registerAboutPlayer<FriendFormationDialog>(host, "FriendFormationDialog");
    registerAboutPlayer<FriendRefuseAskDialog>(host, "FriendRefuseAskDialog");

    // The host takes each object over through keep, and answer receives the address of the kept
    // object. The object therefore has to go through keep first, as a local one would be gone when
    // this function returns. Each name list holds the one method to which its class gives a real
    // body.
    host.answer<uirole::IconServices>(&host.keep(std::make_unique<FriendPictures>()), { "findFriendPicture" });
    host.answer<uirole::Tutorials>(&host.keep(std::make_unique<FriendInvitedMe>()), { "showFriendInvitedMe" });
    host.answer<maprole::MapSession>(&host.keep(std::make_unique<FriendDailyReset>()), { "resetFriendDailySendData" });
}
