/*
 * Connects the profile dialogs to the host's name table: factories turn an argument map into a
 * dialog, and a small tutorial object answers two calls. Game state is looked up inside the
 * factories, when a dialog is made, so registration does not depend on that state existing yet.
 * The record dialogs find their player by id first and pass on null when nobody matches. The
 * platform services go to the host before the first factory is registered, because three factories
 * capture the raw pointer and use it later.
 */
#include "game/features/profile/ProfileFeature.h"

#include "game/api/ClientState.h"
#include "game/api/CraftInfo.h"
#include "game/api/DojoInfo.h"
#include "game/api/EventInfo.h"
#include "game/api/FriendInfo.h"
#include "game/api/StageInfo.h"
#include "game/features/profile/ProfileDialogs.h"
#include "game/features/profile/ProfileIconDialog.h"
#include "game/features/profile/ProfileServices.h"
#include "game/features/profile/ProfileSetUserNameDialog.h"
#include "game/features/profile/account/DeleteAccountDialogs.h"
#include "game/features/profile/pictures/OvertakeDialog.h"
#include "game/features/profile/pictures/OvertakeDialogs.h"
#include "game/features/profile/pictures/OvertakeNotices.h"
#include "game/features/profile/pictures/OvertakeWorldRecordDialog.h"
#include "game/features/profile/pictures/ProfileCardDialog.h"
#include "game/features/profile/pictures/QuroShareDialog.h"
#include "game/features/profile/rankings/ItemRankingDialogs.h"
#include "game/features/profile/rankings/TermRankingDialogs.h"
#include "game/map/MapBaseWnd.h"
#include "game/ui/FeatureDirectory.h"
#include "game/ui/UiFrameRoles.h"

#include <memory>

namespace {

// The tutorial's name-entry step opens the nickname entry.
class ProfileTutorialDialogs final : public uirole::NeutralTutorials {
public:
    BaseDialog* createNameEntryDialog() override { return ProfileSetUserNameDialog::create(); }
    BaseDialog* createIconInitialDialog() override { return ProfileIconInitialDialog::create(); }
};

// A missing key reads as an empty string, so callers can't tell an absent argument from an empty
// one.
std::string textArg(const engine::ValueMap& args, const char* key)
{
    const auto it = args.find(key);
    return it != args.end() ? it->second.asString() : std::string();
}

// A missing key reads as 0: without "kind" the friend state is searched, and without "monthly" the
// world record is chosen over the monthly one.
int intArg(const engine::ValueMap& args, const char* key)
{
    const auto it = args.find(key);
    return it != args.end() ? it->second.asInt() : 0;
}

// The record a profile shows: kinds 1 and 2 name the stage's record holders, others a friend.
const SimplePlayerData* findRecord(const engine::ValueMap& args)
{
    const std::string playerId = textArg(args, "playerId");
    const int kind = intArg(args, "kind");
    const StageInfo* stage = StageInfo::getInstance();
    const SimplePlayerData* holder = nullptr;
    if (stage != nullptr && kind == 1)
        holder = stage->worldRecordPlayer.get();
    else if (stage != nullptr && kind == 2)
        holder = stage->monthlyBestPlayer.get();
    // A holder that exists settles the search, even when the id differs. With kind 1, id "a" and
    // holder "b" the result is null and the friends are not asked; with no holder at all the
    // search goes on to the friends.
    if (holder != nullptr)
        return holder->getPlayerId() == playerId ? holder : nullptr;
    // The dojo's rankings keep their players' profiles: 3 the current season's, 4 the previous.
    if (const DojoInfo* dojo = DojoInfo::getInstance(); dojo != nullptr && (kind == 3 || kind == 4))
        return kind == 3 ? dojo->findRankingProfile(playerId) : dojo->findPreRankingProfile(playerId);
    // Reached by kind 0 and unknown kinds, and also by kinds 1 to 4 when their stage, holder or
    // dojo state is missing.
    const FriendInfo* friends = FriendInfo::getInstance();
    return friends != nullptr ? friends->getPlayerData(playerId) : nullptr;
}

} // namespace

void registerProfileFeature(feature::FeatureHost& host, std::unique_ptr<profile::ProfileServices> services)
{
    // keep takes ownership and gives back a reference, so the pointer must be taken from its
    // result: services itself is empty after the move. Without services the factories still work
    // and pass null on.
    profile::ProfileServices* platform = services != nullptr ? &host.keep(std::move(services)) : nullptr;
    host.registerDialog("OvertakeHighScoreDialog",
        [platform](const engine::ValueMap&) -> BaseDialog* { return OvertakeHighScoreDialog::create(platform); });
    host.registerDialog("ShareSavePictureDialog",
        [](const engine::ValueMap&) -> BaseDialog* { return ShareSavePictureDialog::create(); });
    // The passed-friend notices have no opener in the game; they are reachable by name.
    host.registerDialog(
        "OvertakeScoreDialog", [](const engine::ValueMap&) -> BaseDialog* { return OvertakeScoreDialog::create(); });
    host.registerDialog(
        "OvertakeStageDialog", [](const engine::ValueMap&) -> BaseDialog* { return OvertakeStageDialog::create(); });
    // The passed friends over the map: made on the window showing, when that is a map.
    host.registerDialog("OvertakeDialog", [](const engine::ValueMap&) -> BaseDialog* {
        // The cast gives null when the current window is not a map, and create receives that null.
        return OvertakeDialog::create(dynamic_cast<MapBaseWnd*>(uirole::currentWindow().getCurrentWnd()));
    });
    host.registerDialog("OvertakeWorldRecordDialog", [](const engine::ValueMap& args) -> BaseDialog* {
        return OvertakeWorldRecordDialog::create(intArg(args, "monthly") != 0);
    });
    // The account deletion's steps: no screen opens them yet.
    host.registerDialog(
        "DeleteAccountDialog1", [](const engine::ValueMap&) -> BaseDialog* { return DeleteAccountDialog1::create(); });
    host.registerDialog(
        "DeleteAccountDialog2", [](const engine::ValueMap&) -> BaseDialog* { return DeleteAccountDialog2::create(); });
    host.registerDialog(
        "DeleteAccountDialog3", [](const engine::ValueMap&) -> BaseDialog* { return DeleteAccountDialog3::create(); });
    host.registerDialog(
        "DeleteAccountDialog4", [](const engine::ValueMap&) -> BaseDialog* { return DeleteAccountDialog4::create(); });
    host.registerDialog("ProfileDialog",
        [platform](const engine::ValueMap&) -> BaseDialog* { return ProfileDialog::create(platform); });
    host.registerDialog("ProfileFriendDialog", [](const engine::ValueMap& args) -> BaseDialog* {
        return ProfileFriendDialog::createWithFriendData(findRecord(args));
    });
    host.registerDialog("ProfileOtherDialog", [](const engine::ValueMap& args) -> BaseDialog* {
        return ProfileOtherDialog::createWithSimplePlayerData(findRecord(args));
    });
    host.registerDialog("ProfileOtherFestDialog", [](const engine::ValueMap& args) -> BaseDialog* {
        EventInfo* events = EventInfo::getInstance();
        // Fest players come from the event state by id alone; "kind" plays no part here, unlike in
        // findRecord.
        return ProfileOtherFestDialog::createWithSimplePlayerData(
            events != nullptr ? events->getFestPlayer(textArg(args, "playerId")) : nullptr);
    });
    host.registerDialog("ProfileOtherCraftDialog", [](const engine::ValueMap& args) -> BaseDialog* {
        CraftInfo* craft = CraftInfo::getInstance();
        // The craft team is held by CraftInfo, so a player known just from the fest is not found
        // here.
        return ProfileOtherCraftDialog::createWithSimplePlayerData(
            craft != nullptr ? craft->getCraftTeamPlayer(textArg(args, "playerId")) : nullptr);
    });
    host.registerDialog("EventItemRankingDialog", [](const engine::ValueMap& args) -> BaseDialog* {
        return EventItemRankingDialog::create(textArg(args, "eventId"));
    });
    // The fest map gives its running term (4: none).
    host.registerDialog("FestRankingDialog", [](const engine::ValueMap& args) -> BaseDialog* {
        // An absent "term" arrives as 0, not as 4, so an opener with no running term has to pass 4
        // itself.
        return FestRankingDialog::create(intArg(args, "term"));
    });
    host.registerDialog(
        "QuroShareDialog", [](const engine::ValueMap&) -> BaseDialog* { return QuroShareDialog::create(); });
    host.registerDialog("ProfileCardDialog",
        [platform](const engine::ValueMap&) -> BaseDialog* { return ProfileCardDialog::create(platform); });
    host.registerDialog("FriendDeleteDoneDialog",
        [](const engine::ValueMap&) -> BaseDialog* { return FriendDeleteDoneDialog::create(); });
    host.registerDialog("ProfileIconNormalDialog",
        [](const engine::ValueMap&) -> BaseDialog* { return ProfileIconNormalDialog::create(); });
    host.registerDialog("ProfileSetUserNameDialog",
        [](const engine::ValueMap&) -> BaseDialog* { return ProfileSetUserNameDialog::create(); });
    // The host keeps the tutorial object because answer is given a bare pointer to it. The names
    // are the two calls ProfileTutorialDialogs overrides; a further override needs its name added
    // here too.
    host.answer<uirole::Tutorials>(
        &host.keep(std::make_unique<ProfileTutorialDialogs>()), { "createNameEntryDialog", "createIconInitialDialog" });
}
