// The UI framework's roles answered by the app: the platform, pictures, sound settings, the
// character, map and stage tables, and the routers of calls that belong to features.
#include "game/app/AppRoleTable.h"
#include "game/app/AppRoles.h"

#include "engine/core/CCLog.h"
#include "engine/scene/CCSprite.h"
#include "game/api/ClientState.h"
#include "game/api/CommodityInfo.h"
#include "game/api/GachaInfo.h"
#include "game/api/GameInfo.h"
#include "game/api/MapInfo.h"
#include "game/api/NoticeInfo.h"
#include "game/api/PlayerData.h"
#include "game/api/QuroInfo.h"
#include "game/api/StageInfo.h"
#include "game/api/TutorialInfo.h"
#include "game/app/AppRolesShared.h"
#include "game/app/AudioManager.h"
#include "game/app/CommonPlatform.h"
#include "game/app/ConfigData.h"
#include "game/app/GameManager.h"
#include "game/app/ResourcesManager.h"
#include "game/master/CommodityMast.h"
#include "game/master/MapMast.h"
#include "game/master/QuroMast.h"
#include "game/master/StageRuleChangeMast.h"
#include "game/master/TitleMast.h"
#include "game/master/TutorialMast.h"
#include "game/master/TutorialTextMast.h"
#include "game/puzzle/Quro.h"
#include "game/puzzle/QuroBase.h"
#include "game/ui/SharePlatform.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiFrameRoles.h"
#include "game/ui/UiRoles.h"

#include <algorithm>

namespace {

using appshell::player;

// Looks a dialog up by its plain name, so the name given here must match the one a feature
// registered, letter for letter. The result can be null, and a caller must check it before showing
// the window.
BaseDialog* featureDialogOrNull(const char* name, const engine::ValueMap& args)
{
    // The host is asked first, so createDialog is reached only with a name the host has.
    if (feature::featureHost().hasDialog(name))
        return feature::featureHost().createDialog(name, args);
    // "feature dialog" takes the place of a role name here and the dialog's name that of the call,
    // so each dialog without a feature gets its own log entry, once.
    approle::noteNeutralAnswer("feature dialog", name);
    return nullptr;
}

// --- The device and the ways out of the app ---------------------------------------------------------
class AppPlatformBridge final : public uirole::PlatformBridge {
public:
    // These calls keep no state: each goes straight to CommonPlatform and gives its answer back
    // unchanged. The app version is the exception, as it is a constant of GameManager and the
    // device is not asked.
    std::string getSystemVersion() const override { return CommonPlatform::getSystemVersion(); }
    std::string getDeviceModelName() const override { return CommonPlatform::getDeviceModelName(); }
    std::string getAppVersion() const override { return GameManager::kAppVersion; }
    bool openUrl(const std::string& url) override { return CommonPlatform::openUrl(url); }
    void openInAppBrowser(const std::string& url) override { CommonPlatform::openInAppBrowser(url); }
    bool canOpenUrl(const std::string& url) const override { return CommonPlatform::canOpenUrl(url); }
    void copyToPasteboard(const std::string& text) override { CommonPlatform::copyToPasteboard(text); }
    void showLeaderboard(const std::string& leaderboardId) override
    {
        CommonPlatform::gameCenterRanking(leaderboardId);
    }
};

// Pictures by address go through the resource keeper, which downloads what is not cached.
class AppSharePlatform final : public uirole::SharePlatform {
public:
    void postInviteToTwitter(const std::string& text, const std::string& imagePath) override
    {
        CommonPlatform::postInviteToTwitter(text, imagePath);
    }
    void postToTwitter(const std::string& text, const std::string& imagePath) override
    {
        CommonPlatform::postToTwitter(text, imagePath);
    }
    void postToInstagram(const std::string& text, const std::string& imagePath) override
    {
        CommonPlatform::postToInstagram(text, imagePath);
    }
    void shareImage(const std::string& imagePath) override { CommonPlatform::shareImage(imagePath); }
    // The callback comes by value and is moved on, so this object keeps no copy of it. Its int is
    // handed over by the platform layer and not interpreted here.
    void saveImageToAlbum(const std::string& imagePath, std::function<void(int)> done) override
    {
        CommonPlatform::saveImageToAlbum(imagePath, std::move(done));
    }
    void openAppSettings() override { CommonPlatform::openAppSettings(); }
};

// Holds no pictures. The address and the reload flag go on unchanged, and nothing is returned, so
// a caller can't take the picture from this call.
class AppImageFetcher final : public uirole::ImageFetcher {
public:
    void getExternalImage(const std::string& url, bool reload) override
    {
        ResourcesManager::getInstance()->getExternalImage(url, reload);
    }
};

class AppSoundSettings final : public uirole::SoundSettings {
public:
    // Read from the config on each call, so a changed setting shows at the next question. The
    // clamp keeps the role's answer within 0 to 1 whatever the config holds: a stored 1.3 gives
    // 1.0, and -0.2 gives 0.0.
    float getMusicVolume() const override { return std::clamp(ConfigData::getInstance()->getVolumeBgm(), 0.0f, 1.0f); }
};

// Answers from the character table, which may not exist yet when the role is asked; that case
// gives the same 0 as an unknown id.
class AppCharacterBook final : public uirole::CharacterBook {
public:
    // The companion set is the character's formation; 0 without a character record.
    int getCompanionSetNumber(int quroId) const override
    {
        // The record is checked before getDisplayType is asked, so an id without a record gets 0
        // here and doesn't depend on what getDisplayType would give for it.
        const QuroInfo* quros = QuroInfo::getInstance();
        return quros != nullptr && quros->getQuroMast(quroId) != nullptr ? quros->getDisplayType(quroId) : 0;
    }
};

// The two calls have different sources: the current map comes from the player's save, the limit
// from the map table. Either can be absent without the other.
class AppFriendLimits final : public uirole::FriendLimits {
public:
    int getCurrentMapId() const override
    {
        const PlayerData* data = player();
        // The answer is the last unlocked normal map, not the map on screen. Before a save is
        // loaded it is 0, which getFriendLimit then looks up like any other id.
        return data != nullptr ? data->getLastUnlockedNormalMapId() : 0;
    }
    int getFriendLimit(int mapId) const override
    {
        const MapInfo* maps = MapInfo::getInstance();
        const MapMast* row = maps != nullptr ? maps->getMapMast(mapId) : nullptr;
        // An unknown map, or no map table, gives -1, so a caller can tell it from a row whose
        // limit is 0. Check for it before comparing friend counts: any count of 0 or more is above
        // -1.
        return row != nullptr ? row->maxGameFriendCount : -1;
    }
};

// Reads the rule rows through the manager but changes the appearance list through StageInfo, so
// the two calls can differ in whether they have data to work on.
class AppStageRuleChanges final : public uirole::StageRuleChanges {
public:
    explicit AppStageRuleChanges(GameManager& manager)
        : _manager(manager)
    {
    }
    // A stage without a list and a stage with an empty list both give an empty vector; callers
    // can't tell them apart and need no null check.
    std::vector<uirole::StageRuleChangeRow> getStageRuleChangeList(int stageId) const override
    {
        std::vector<uirole::StageRuleChangeRow> rows;
        if (const MastList<StageRuleChangeMast>* list = _manager.getStageRuleChangeMast(stageId))
            for (const auto& row : *list)
                rows.push_back({ row->stageId, row->leftIndex, row->rightIndex, row->ruleChangeType, row->ruleChangeId,
                    row->ruleChangeLevel });
        return rows;
    }
    void updateAppearQuroList(int amount) override
    {
        // With no StageInfo the amount is dropped, not kept for later.
        if (StageInfo* stages = StageInfo::getInstance())
            stages->updateAppearQuroList(amount);
    }

private:
    // A reference, not ownership: the manager must outlive this object, which asks it on every
    // getStageRuleChangeList.
    GameManager& _manager;
};

// The maintenance time lives in the notice holder; the ticker's queue belongs to the notices.
class AppNoticeBoard final : public uirole::NoticeBoard {
public:
    // The role's name goes only into the log entry for a call without an answer. The feature host
    // finds the answerer by the role's type and the call's name, so changing this text changes the
    // log, not the routing.
    static constexpr const char* kRole = "uirole::NoticeBoard";

    // Without a notice holder the time reads as 0, and a time set in that state is dropped, so a
    // set followed by a get gives 0 and not the value just set.
    long long getMaintenanceTime() const override
    {
        const NoticeInfo* notices = NoticeInfo::getInstance();
        return notices != nullptr ? notices->getMaintenanceStartDate() : 0;
    }
    void setMaintenanceTime(long long ms) override
    {
        if (NoticeInfo* notices = NoticeInfo::getInstance())
            notices->setMaintenanceStartDate(ms);
    }
    // The neutral answer here is -1 and not 0, because 0 could be a real number of minutes.
    int getMaintenanceLastMinutes() const override
    {
        const NoticeInfo* notices = NoticeInfo::getInstance();
        return notices != nullptr ? notices->getMaintenanceNoticeMinutes() : -1;
    }
    void setMaintenanceLastMinutes(int minutes) override
    {
        if (NoticeInfo* notices = NoticeInfo::getInstance())
            notices->setMaintenanceNoticeMinutes(minutes);
    }
    // Without a feature the text is lost. It isn't queued here, so a feature that starts to answer
    // later won't receive it.
    void pushAnnounce(int type, const std::string& text) override
    {
        if (NoticeBoard* f = feature("pushAnnounce"))
            f->pushAnnounce(type, text);
    }
    // False covers both an empty answer and no feature at all. Without a feature, out is left as
    // the caller passed it, so read it only after true.
    bool frontAnnounce(uirole::Announcement& out) const override
    {
        NoticeBoard* f = feature("frontAnnounce");
        return f != nullptr && f->frontAnnounce(out);
    }
    void popAnnounce() override
    {
        if (NoticeBoard* f = feature("popAnnounce"))
            f->popAnnounce();
    }
    // This and the two texts after it give an empty string without a feature, so a caller that
    // shows the result directly shows a blank line.
    std::string makeSaleEndText(int a, int b, int hours) const override
    {
        NoticeBoard* f = feature("makeSaleEndText");
        return f != nullptr ? f->makeSaleEndText(a, b, hours) : std::string();
    }
    std::string makePackEndText(const std::string& a, int hours) const override
    {
        NoticeBoard* f = feature("makePackEndText");
        return f != nullptr ? f->makePackEndText(a, hours) : std::string();
    }
    std::string makeGachaLimitText(int hours) const override
    {
        NoticeBoard* f = feature("makeGachaLimitText");
        return f != nullptr ? f->makeGachaLimitText(hours) : std::string();
    }

private:
    // Looks the answerer up on every call and keeps nothing, so a feature that appears or goes
    // away between two calls is noticed at once. Being static, it also serves the const methods.
    // The call's name is plain text: it has to be the name the feature answers under, and the
    // compiler won't catch a misspelling.
    static NoticeBoard* feature(const char* call) { return approle::featureAnswerer<NoticeBoard>(kRole, call); }
};

// Opens feature windows by name. Each of these methods may return null, in which case no window
// exists and the caller has to carry on without one.
class AppWindowServices final : public uirole::WindowServices {
public:
    BaseDialog* createCoinShopDialog() override { return featureDialogOrNull("CoinShopDialog", {}); }
    BaseDialog* createOptionTutorialPageDialog(int page) override
    {
        // The keys of this map are the only link to the dialog's own code: whoever builds the
        // dialog must read "page" under exactly this name, and a rename on one side still
        // compiles.
        engine::ValueMap args;
        args["page"] = engine::Value(page);
        return featureDialogOrNull("OptionTutorialPageDialog", args);
    }
    BaseDialog* createEventDetailDialog(const std::string& dataKey, const std::string& animeKey) override
    {
        // Both keys are set even when their strings are empty, so the builder of the dialog can
        // tell an empty value from an absent one.
        engine::ValueMap args;
        args["dataKey"] = engine::Value(dataKey);
        args["animeKey"] = engine::Value(animeKey);
        return featureDialogOrNull("EventDetailDialog", args);
    }
};

// Only findFriendPicture is routed to a feature. The rest is answered by the app's own tables, the
// resource keeper, the UI manager and the piece classes, so icons and names work with no feature
// present.
class AppIconServices final : public uirole::IconServices {
public:
    static constexpr const char* kRole = "uirole::IconServices";

    engine::Node* createQuroAnimeFacing(int quroId, bool facingRight) override
    {
        return Quro::createQuroAnimeFacing(quroId, facingRight);
    }
    bool setGachaItemIcon(anim::Player* player, const std::string& partName, int id) override
    {
        return UIManager::getInstance()->setGachaItemIcon(player, partName, id);
    }
    std::string getRewardName(int commodityId, int paramId) const override
    {
        // For 801 the name comes from the character table and paramId is the character's id; for
        // other ids paramId is ignored and the commodity's own name is used. So (801, 12) gives
        // the name of character 12, while (5, 12) gives the name of commodity 5. An id without a
        // row gives an empty string in both branches.
        if (commodityId == 801) {
            const QuroInfo* quros = QuroInfo::getInstance();
            const QuroMast* row = quros != nullptr ? quros->quroMastMap.find(paramId) : nullptr;
            return row != nullptr ? row->quroName : std::string();
        }
        const CommodityInfo* commodities = CommodityInfo::getInstance();
        const CommodityMast* row = commodities != nullptr ? commodities->getCommodityMast(commodityId) : nullptr;
        return row != nullptr ? row->name : std::string();
    }
    bool findTitleName(int titleId, std::string& name) const override
    {
        const GameInfo* game = GameInfo::getInstance();
        const TitleMast* row = game != nullptr ? game->findTitleMast(titleId) : nullptr;
        // Returning before the assignment leaves name untouched, so a caller may fill in a default
        // first and ignore the result.
        if (row == nullptr)
            return false;
        name = row->titleName;
        return true;
    }
    bool findFriendPicture(const std::string& playerId, int& kind, std::string& url) const override
    {
        // Without a feature the && stops at the null check, so kind and url keep the caller's
        // values. Use them only after true.
        IconServices* f = feature("findFriendPicture");
        return f != nullptr && f->findFriendPicture(playerId, kind, url);
    }
    bool isMyPlayerId(const std::string& playerId) const override
    {
        return GameManager::getInstance()->isMyPlayerId(playerId);
    }
    engine::Texture2D* getQuroTexture(int quroId) override
    {
        return ResourcesManager::getInstance()->getQuroTexture(quroId, false);
    }
    bool hasEventImage(const std::string& eventId) override
    {
        return ResourcesManager::getInstance()->hasEventImage(eventId);
    }
    bool hasLoginSheetImage(int resourceId) override
    {
        // The answer is found by fetching the texture itself and testing it for null, so this asks
        // the resource keeper for more than a yes or no. Keep that in mind before calling it in a
        // loop or every frame.
        return ResourcesManager::getInstance()->getLoginSheetTexture(resourceId) != nullptr;
    }
    engine::Texture2D* getEventInfoTexture(const std::string& eventId) override
    {
        return ResourcesManager::getInstance()->getEventInfoTexture(eventId);
    }
    void releaseEventInfoTexture() override { ResourcesManager::getInstance()->releaseEventInfoTexture(); }
    engine::Texture2D* loadCraftDeliverablesTexture() override
    {
        return ResourcesManager::getInstance()->loadCraftDeliverablesTexture();
    }
    engine::Texture2D* loadCraftItemTexture() override { return ResourcesManager::getInstance()->loadCraftItemTexture(); }
    bool isLargeGimmick(engine::Node* node) const override
    {
        // dynamic_cast gives null both for a null node and for a node that isn't a puzzle piece,
        // so any node may be passed and those cases answer false.
        const auto* piece = dynamic_cast<const QuroBase*>(node);
        return piece != nullptr && piece->isLargeGimmick();
    }
    // A boss shown in a mission slot or the stage dialog never plays: it waits, breathing, for
    // as long as it is shown.
    void playBossAnimation(engine::Node* node) override
    {
        // The cast and the gimmick id together pick out the boss. Null, other nodes and other
        // pieces are left as they are, so callers can pass whatever node they show without
        // checking its kind first.
        auto* boss = dynamic_cast<QuroBase*>(node);
        if (boss != nullptr && boss->getGimmickId() == QuroBase::kBossGimmickId)
            boss->playAnimeLoop(1);
    }
    void loadIconFrames() override
    {
        // Medal and user icon frames are loaded together, so one call prepares both kinds of icon.
        ResourcesManager* resources = ResourcesManager::getInstance();
        resources->loadMedalFrames();
        resources->loadUserIconFrames();
    }

private:
    static IconServices* feature(const char* call) { return approle::featureAnswerer<IconServices>(kRole, call); }
};

// Splits tutorials in two. The table rows, the texts, the finished log and the review guide are
// the app's and work without a feature; the running tutorial, its steps and its dialogs belong to
// the feature.
class AppTutorials final : public uirole::Tutorials {
public:
    static constexpr const char* kRole = "uirole::Tutorials";
    explicit AppTutorials(GameManager& manager)
        : _manager(manager)
    {
    }

    // Copies three fields of the row into the caller's step. On false nothing is written, so out
    // still holds its former content.
    bool findTutorial(int tutorialId, uirole::TutorialStep& out) const override
    {
        const TutorialMast* row = _manager.getTutorialMast(tutorialId);
        if (row == nullptr)
            return false;
        out.tutorialId = row->tutorialId;
        out.type = row->type;
        out.nextId = row->nextId;
        return true;
    }
    // Without a feature no tutorial starts and no error comes back; a caller that needs to know
    // can ask isPlaying afterwards.
    void startTutorial(int tutorialId) override
    {
        if (Tutorials* f = feature("startTutorial"))
            f->startTutorial(tutorialId);
    }
    bool isSkippedTutorial(int tutorialId) const override
    {
        Tutorials* f = feature("isSkippedTutorial");
        return f != nullptr && f->isSkippedTutorial(tutorialId);
    }
    void endTutorial(bool postEvent) override
    {
        if (Tutorials* f = feature("endTutorial"))
            f->endTutorial(postEvent);
    }
    void nextStep() override
    {
        if (Tutorials* f = feature("nextStep"))
            f->nextStep();
    }
    // The neutral answers agree with each other: not playing, no current step, running id 0. Code
    // that waits for a tutorial to end therefore sees none running and isn't held up.
    bool isPlaying() const override
    {
        Tutorials* f = feature("isPlaying");
        return f != nullptr && f->isPlaying();
    }
    bool getCurrentStep(uirole::TutorialStep& out) const override
    {
        Tutorials* f = feature("getCurrentStep");
        return f != nullptr && f->getCurrentStep(out);
    }
    // The window base logs a tutorial as finished in the normal tables (the skipped first one).
    void sendTutorialLog(int tutorialId) override
    {
        // Goes to TutorialInfo and not to the tutorial feature, so the log request is made even
        // when no feature answers tutorials. Only when TutorialInfo itself is null is it dropped.
        if (TutorialInfo* tutorials = TutorialInfo::getInstance())
            tutorials->reqSetTutorialLog(tutorialId);
    }
    bool isPlayingTutorial(int tutorialId) const override
    {
        Tutorials* f = feature("isPlayingTutorial");
        return f != nullptr && f->isPlayingTutorial(tutorialId);
    }
    bool isCurrentStep(int stepId) const override
    {
        Tutorials* f = feature("isCurrentStep");
        return f != nullptr && f->isCurrentStep(stepId);
    }
    bool isSelectQuroStep() const override
    {
        Tutorials* f = feature("isSelectQuroStep");
        return f != nullptr && f->isSelectQuroStep();
    }
    bool isItemTutorialFor(int listIndex) const override
    {
        Tutorials* f = feature("isItemTutorialFor");
        return f != nullptr && f->isItemTutorialFor(listIndex);
    }
    bool isSpecialStageTutorial() const override
    {
        Tutorials* f = feature("isSpecialStageTutorial");
        return f != nullptr && f->isSpecialStageTutorial();
    }
    bool isCharacterTutorial() const override
    {
        Tutorials* f = feature("isCharacterTutorial");
        return f != nullptr && f->isCharacterTutorial();
    }
    // Without a feature the answer is false for every id, and isSkippedTutorial is false too, so a
    // tutorial counts as neither skippable nor skipped.
    bool canSkipTutorial(int tutorialId) const override
    {
        Tutorials* f = feature("canSkipTutorial");
        return f != nullptr && f->canSkipTutorial(tutorialId);
    }
    int getRunningTutorialId() const override
    {
        Tutorials* f = feature("getRunningTutorialId");
        // 0 stands for no running tutorial here, so a caller must test for it before using the id
        // in a lookup such as findTutorial.
        return f != nullptr ? f->getRunningTutorialId() : 0;
    }
    void setSkipAll(bool on) override
    {
        if (Tutorials* f = feature("setSkipAll"))
            f->setSkipAll(on);
    }
    // Without a feature the result is null and onStop is not called. Unlike showFriendInvitedMe,
    // nothing moves the flow on here, so a caller that continues in onStop must handle null
    // itself.
    BaseDialog* createTalkDialog(int tutorialId, const std::function<void()>& onStop) override
    {
        Tutorials* f = feature("createTalkDialog");
        return f != nullptr ? f->createTalkDialog(tutorialId, onStop) : nullptr;
    }
    void openReviewGuide(const std::function<void()>& done) override { CommonPlatform::openReviewGuide(done); }
    bool findTutorialText(int tutorialId, int seq, uirole::TutorialText& out) const override
    {
        const TutorialTextMast* row = _manager.findTutorialText(tutorialId, seq);
        if (row == nullptr)
            return false;
        // The two keys are taken from the arguments because they are what the row was found by;
        // the remaining fields come from the row. A field added to TutorialText needs its own line
        // here, or it keeps whatever the caller's object held.
        out.tutorialId = tutorialId;
        out.seq = seq;
        out.text = row->text;
        out.animeType = row->animeType;
        out.qurogamiType = row->qurogamiType;
        out.type = row->type;
        out.focusScaleX = row->focusScaleX;
        out.focusScaleY = row->focusScaleY;
        out.qurogamiPositionX = row->qurogamiPositionX;
        out.qurogamiPositionY = row->qurogamiPositionY;
        return true;
    }
    BaseDialog* createNameEntryDialog() override
    {
        Tutorials* f = feature("createNameEntryDialog");
        return f != nullptr ? f->createNameEntryDialog() : nullptr;
    }
    BaseDialog* createIconInitialDialog() override
    {
        Tutorials* f = feature("createIconInitialDialog");
        return f != nullptr ? f->createIconInitialDialog() : nullptr;
    }
    // A flow waits behind this window, so done has to run whether or not a feature shows it.
    // Without one it runs at once, inside this call, and the caller must be ready for that before
    // calling.
    void showFriendInvitedMe(BaseWnd* window, const std::function<void()>& done) override
    {
        if (Tutorials* f = feature("showFriendInvitedMe")) {
            f->showFriendInvitedMe(window, done);
            // From here the feature is responsible for running done. Without this return it would
            // run a second time below, and the flow behind it would go on twice.
            return;
        }
        // done may be empty, and calling an empty std::function throws, hence the test.
        if (done)
            done();
    }

private:
    static Tutorials* feature(const char* call) { return approle::featureAnswerer<Tutorials>(kRole, call); }

    // Used for the table lookups only. The manager isn't owned and must outlive this object.
    GameManager& _manager;
};

// Every call here is a feature's. Without one there are no banners, notices or news: the searches
// answer false and the lists come back empty, so screens that loop over them simply show nothing.
class AppBannerSource final : public uirole::BannerSource {
public:
    static constexpr const char* kRole = "uirole::BannerSource";

    bool findBanner(const std::string& imagePath, Banner& out) const override
    {
        // On false for want of a feature, out is not touched; the same holds for the url, path and
        // endTime outputs of the other searches below.
        BannerSource* f = feature("findBanner");
        return f != nullptr && f->findBanner(imagePath, out);
    }
    bool findActiveNotice(const std::string& imagePath, Notice& out) const override
    {
        BannerSource* f = feature("findActiveNotice");
        return f != nullptr && f->findActiveNotice(imagePath, out);
    }
    std::vector<Notice> activeNoticesWithKey(const std::string& key) const override
    {
        BannerSource* f = feature("activeNoticesWithKey");
        return f != nullptr ? f->activeNoticesWithKey(key) : std::vector<Notice>();
    }
    bool activeSaleBanner(int targetType, std::string& url) const override
    {
        BannerSource* f = feature("activeSaleBanner");
        return f != nullptr && f->activeSaleBanner(targetType, url);
    }
    bool findGachaBanner(int gachaId, std::string& path, long long& endTime) const override
    {
        BannerSource* f = feature("findGachaBanner");
        return f != nullptr && f->findGachaBanner(gachaId, path, endTime);
    }
    std::vector<NewsBanner> newsBanners() const override
    {
        BannerSource* f = feature("newsBanners");
        return f != nullptr ? f->newsBanners() : std::vector<NewsBanner>();
    }
    std::string resourceBaseUrl() const override
    {
        BannerSource* f = feature("resourceBaseUrl");
        // An empty base address makes an address joined from it a bare path, so test for empty
        // before asking for a download.
        return f != nullptr ? f->resourceBaseUrl() : std::string();
    }

private:
    static BannerSource* feature(const char* call) { return approle::featureAnswerer<BannerSource>(kRole, call); }
};

// Mixes both kinds of answer. Levels, names, prices and ownership come from the save and the
// master tables; the growth level, the conversion of a maxed character, the dialogs and the
// effects are routed to a feature.
class AppQuroFlowServices final : public uirole::QuroFlowServices {
public:
    static constexpr const char* kRole = "uirole::QuroFlowServices";

    int getQuroSkillLevel(int quroId) const override
    {
        const PlayerData* data = player();
        const PlayerQuroData* owned = data != nullptr ? data->getPlayerQuro(quroId) : nullptr;
        // 0 means the character isn't owned or no save is loaded; the two cases look the same to
        // the caller.
        return owned != nullptr ? owned->skillLevel : 0;
    }
    bool isQuroSkillLevelMax(int quroId) const override
    {
        const PlayerData* data = player();
        return data != nullptr && data->isQuroSkillLevelMax(quroId);
    }
    int getDeliverFlag(int quroId) const override
    {
        const QuroMast* row = quroRow(quroId);
        // An unknown character answers 0, the same as a row whose flag is 0, so this can't be used
        // to test whether a character exists.
        return row != nullptr ? row->deliverFlag : 0;
    }
    std::string getQuroName(int quroId) const override
    {
        const QuroMast* row = quroRow(quroId);
        return row != nullptr ? row->quroName : std::string();
    }
    int getSkillGrowthLevel(int quroId, int skillLevel) const override
    {
        QuroFlowServices* f = feature("getSkillGrowthLevel");
        return f != nullptr ? f->getSkillGrowthLevel(quroId, skillLevel) : 0;
    }
    int getCommodityPrice(int commodityId) const override
    {
        const CommodityInfo* commodities = CommodityInfo::getInstance();
        const CommodityMast* row = commodities != nullptr ? commodities->getCommodityMast(commodityId) : nullptr;
        // An unknown commodity costs 0 here and so looks free. Where that difference matters,
        // SaleEvents::getCommodityPrices reports it through its bool.
        return row != nullptr ? row->price : 0;
    }
    void convertMaxedQuro(int quroId) override
    {
        // Without a feature nothing is converted and the caller isn't told, since the call returns
        // nothing.
        if (QuroFlowServices* f = feature("convertMaxedQuro"))
            f->convertMaxedQuro(quroId);
    }
    void addQuro(int quroId) override
    {
        // Changes the loaded save's data directly, with no feature in between. Before a save is
        // loaded the character is dropped and not remembered.
        if (PlayerData* data = player())
            data->addQuro(quroId);
    }
    void playSe(int id) override { AudioManager::getInstance()->playSe(id); }
    // False means that no dialog opened. In the case without a feature onClosed is neither moved
    // nor called, so a caller that goes on from onClosed must go on by itself when it gets false.
    bool openResultDialog(engine::Node* window, ResultDialog dialog, int quroId, bool onTop, Closed onClosed) override
    {
        QuroFlowServices* f = feature("openResultDialog");
        return f != nullptr && f->openResultDialog(window, dialog, quroId, onTop, std::move(onClosed));
    }
    bool openMessageDialog(
        engine::Node* window, const std::string& title, const std::string& message, Closed onClosed) override
    {
        QuroFlowServices* f = feature("openMessageDialog");
        // onClosed is moved only when a feature exists, because && evaluates its right side last
        // and only if needed. The rule for false is the same as for openResultDialog.
        return f != nullptr && f->openMessageDialog(window, title, message, std::move(onClosed));
    }
    void playSkillLevelUp(
        engine::Node* window, int gachaType, int quroId, int skillLevel, std::function<void()> onEnd) override
    {
        // The effect is optional but what follows it isn't: with a feature, onEnd is handed over
        // and this call returns; without one, onEnd runs immediately. Here it is never both, so
        // the step after the effect isn't started twice.
        if (QuroFlowServices* f = feature("playSkillLevelUp")) {
            f->playSkillLevelUp(window, gachaType, quroId, skillLevel, std::move(onEnd));
            return;
        }
        if (onEnd)
            onEnd();
    }
    void playPowerUp(int quroId, int skillLevel, std::function<void()> onEnd) override
    {
        if (QuroFlowServices* f = feature("playPowerUp")) {
            f->playPowerUp(quroId, skillLevel, std::move(onEnd));
            return;
        }
        // As with the skill effect, the end is reported inside this call when nothing plays, so
        // the caller's state must be complete before it calls.
        if (onEnd)
            onEnd();
    }

private:
    static QuroFlowServices* feature(const char* call)
    {
        return approle::featureAnswerer<QuroFlowServices>(kRole, call);
    }
    // The one lookup behind getDeliverFlag and getQuroName. Null means no table or no such
    // character, and both callers turn it into their own neutral value. The pointer is used at
    // once and not kept.
    static const QuroMast* quroRow(int quroId)
    {
        const QuroInfo* quros = QuroInfo::getInstance();
        return quros != nullptr ? quros->quroMastMap.find(quroId) : nullptr;
    }
};

// Reaches the same CommonPlatform calls as AppSharePlatform, but for a separate role with its own
// accessor. A change to how pictures are saved or posted has to be made in both classes if both
// roles are to behave alike.
class AppPictureSharing final : public uirole::PictureSharing {
public:
    void saveImageToAlbum(const std::string& imagePath, const std::function<void(int)>& done) override
    {
        // Here the callback arrives as a const reference and can't be moved from, so the caller's
        // own function object stays intact.
        CommonPlatform::saveImageToAlbum(imagePath, done);
    }
    void shareImage(const std::string& imagePath) override { CommonPlatform::shareImage(imagePath); }
    void postToInstagram(const std::string& text, const std::string& imagePath) override
    {
        CommonPlatform::postToInstagram(text, imagePath);
    }
    void postToTwitter(const std::string& text, const std::string& imagePath) override
    {
        CommonPlatform::postToTwitter(text, imagePath);
    }
    void openAppSettings() override { CommonPlatform::openAppSettings(); }
};

// Answers nothing itself. Without a feature an event has no rewards, no rankings and no craft
// part, which callers see as false or as an empty list, never as a failure.
class AppEventRewards final : public uirole::EventRewards {
public:
    static constexpr const char* kRole = "uirole::EventRewards";

    bool hasFesRankingRewards(const std::string& eventId) const override
    {
        EventRewards* f = feature("hasFesRankingRewards");
        return f != nullptr && f->hasFesRankingRewards(eventId);
    }
    std::vector<RankingReward> getFesRankingRewardList(
        const std::string& eventId, int rewardType, int fesTermId, int tier) const override
    {
        EventRewards* f = feature("getFesRankingRewardList");
        return f != nullptr ? f->getFesRankingRewardList(eventId, rewardType, fesTermId, tier)
                            : std::vector<RankingReward>();
    }
    std::vector<RankingReward> getFesLuckyRewardList(const std::string& eventId, int fesTermId) const override
    {
        EventRewards* f = feature("getFesLuckyRewardList");
        return f != nullptr ? f->getFesLuckyRewardList(eventId, fesTermId) : std::vector<RankingReward>();
    }
    int getCurrentFestTermId() const override
    {
        EventRewards* f = feature("getCurrentFestTermId");
        // The neutral answer is 4, unlike the 0 of the other integer routers, so a caller can't
        // detect an absent feature by testing for 0. Passing this 4 on as fesTermId still gives an
        // empty reward list while those calls have no feature either.
        return f != nullptr ? f->getCurrentFestTermId() : 4;
    }
    bool getEventRewardList(const std::string& eventId, std::vector<Reward>& out) const override
    {
        EventRewards* f = feature("getEventRewardList");
        // Without a feature out isn't cleared: entries the caller already had in it stay. Look at
        // the bool, not at whether the list is empty.
        return f != nullptr && f->getEventRewardList(eventId, out);
    }
    bool hasCraftEvent(const std::string& eventId) const override
    {
        EventRewards* f = feature("hasCraftEvent");
        return f != nullptr && f->hasCraftEvent(eventId);
    }
    std::vector<RankingReward> getCraftRankingRewardList(
        const std::string& eventId, int craftItemId, int tier) const override
    {
        EventRewards* f = feature("getCraftRankingRewardList");
        return f != nullptr ? f->getCraftRankingRewardList(eventId, craftItemId, tier) : std::vector<RankingReward>();
    }

private:
    static EventRewards* feature(const char* call) { return approle::featureAnswerer<EventRewards>(kRole, call); }
};

// Sale events, gacha counts and pack ends are routed to a feature. The commodity's prices and the
// player's ruby are read here from the commodity table and the save, so they are available without
// one.
class AppSaleEvents final : public uirole::SaleEvents {
public:
    static constexpr const char* kRole = "uirole::SaleEvents";
    // Every answer is a feature's: the app holds nothing of its own here.
    explicit AppSaleEvents(GameManager&) { }

    long long getActiveSaleEventId(int saleTarget) const override
    {
        SaleEvents* f = feature("getActiveSaleEventId");
        // 0 stands for no active sale, so a caller must not treat it as the id of an event.
        return f != nullptr ? f->getActiveSaleEventId(saleTarget) : 0;
    }
    bool hasActiveSaleEventForParam(int saleTarget, int paramId) const override
    {
        SaleEvents* f = feature("hasActiveSaleEventForParam");
        return f != nullptr && f->hasActiveSaleEventForParam(saleTarget, paramId);
    }
    bool isTutorialCleared(int tutorialId) const override
    {
        SaleEvents* f = feature("isTutorialCleared");
        // Without a feature every tutorial counts as not cleared, so whatever a caller opens only
        // after a tutorial stays closed.
        return f != nullptr && f->isTutorialCleared(tutorialId);
    }
    int getGachaCount(int gachaId) const override
    {
        SaleEvents* f = feature("getGachaCount");
        return f != nullptr ? f->getGachaCount(gachaId) : 0;
    }
    bool isOfferWallEventHeld() const override
    {
        SaleEvents* f = feature("isOfferWallEventHeld");
        return f != nullptr && f->isOfferWallEventHeld();
    }
    bool getCommodityPrices(int commodityId, int& price, int& salePrice) const override
    {
        const CommodityInfo* commodities = CommodityInfo::getInstance();
        const CommodityMast* row = commodities != nullptr ? commodities->getCommodityMast(commodityId) : nullptr;
        if (row == nullptr)
            return false;
        // Both prices are written together and only once the row is found. A row with price 300
        // and discountPrice 240 gives 300, 240 and true. Whether a sale is running isn't checked
        // here; that is a separate question to getActiveSale.
        price = row->price;
        salePrice = row->discountPrice;
        return true;
    }
    long long getUsableRuby() const override
    {
        const PlayerData* data = player();
        // Before a save is loaded the player has 0 ruby, so comparisons with a price above 0 come
        // out as not enough.
        return data != nullptr ? data->getRuby() : 0;
    }
    bool getActiveSale(int saleTarget, uirole::ActiveSale& out) const override
    {
        SaleEvents* f = feature("getActiveSale");
        return f != nullptr && f->getActiveSale(saleTarget, out);
    }
    std::vector<std::pair<std::string, long long>> getPackProductEnds() const override
    {
        SaleEvents* f = feature("getPackProductEnds");
        return f != nullptr ? f->getPackProductEnds() : std::vector<std::pair<std::string, long long>>();
    }
    const std::vector<uirole::GachaLineupEntry>& getGachaLineupEntries() const override
    {
        SaleEvents* f = feature("getGachaLineupEntries");
        // This call returns a reference, so it can't give back a temporary empty list as the
        // others do; the base role's own list is used instead. The SaleEvents:: prefix is
        // essential: it calls the base version directly, while the bare name would come back to
        // this override and recurse without end.
        return f != nullptr ? f->getGachaLineupEntries() : SaleEvents::getGachaLineupEntries();
    }

private:
    static SaleEvents* feature(const char* call) { return approle::featureAnswerer<SaleEvents>(kRole, call); }

};

// Owns the role objects and ties their registration to its own life: making a set registers all of
// them, destroying it withdraws them. A new role needs three matching additions: a member, an
// install and an uninstall. Without the last, the role's accessor would keep pointing at a
// destroyed object.
class AppUiRoleSet final : public AppRoleSet {
public:
    explicit AppUiRoleSet(GameManager& manager)
        : _ruleChanges(manager)
        , _tutorials(manager)
        , _sales(manager)
    {
        // The installs stand in the body because all members are fully built by then, so a role
        // asked right after its install finds a complete object. The role type is written out
        // since the compiler can't deduce it: the pointer names the app's class, the setter the
        // role.
        approle::install<uirole::PlatformBridge>(&_bridge, uirole::setPlatformBridge);
        approle::install<uirole::ImageFetcher>(&_images, uirole::setImageFetcher);
        approle::install<uirole::SharePlatform>(&_share, uirole::setSharePlatform);
        approle::install<uirole::SoundSettings>(&_sound, uirole::setSoundSettings);
        approle::install<uirole::WindowServices>(&_windows, uirole::setWindowServices);
        approle::install<uirole::IconServices>(&_icons, uirole::setIconServices);
        approle::install<uirole::CharacterBook>(&_characters, uirole::setCharacterBook);
        approle::install<uirole::FriendLimits>(&_friendLimits, uirole::setFriendLimits);
        approle::install<uirole::StageRuleChanges>(&_ruleChanges, uirole::setStageRuleChanges);
        approle::install<uirole::NoticeBoard>(&_notices, uirole::setNoticeBoard);
        approle::install<uirole::Tutorials>(&_tutorials, uirole::setTutorials);
        approle::install<uirole::BannerSource>(&_banners, uirole::setBannerSource);
        approle::install<uirole::QuroFlowServices>(&_quroFlow, uirole::setQuroFlowServices);
        approle::install<uirole::EventRewards>(&_eventRewards, uirole::setEventRewards);
        approle::install<uirole::SaleEvents>(&_sales, uirole::setSaleEvents);
        approle::install<uirole::PictureSharing>(&_sharing, uirole::setPictureSharing);
    }
    // This body runs before the members are destroyed, so no accessor still returns one of them
    // when its destructor starts. Roles are withdrawn in the reverse order of their installs.
    ~AppUiRoleSet() override
    {
        // The accessor is passed along with the setter so that the current object can be compared
        // first. If another implementation has been set for the role meanwhile, it stays in place,
        // and only the note about this one is taken back.
        approle::uninstall<uirole::PictureSharing>(&_sharing, uirole::setPictureSharing, uirole::pictureSharing);
        approle::uninstall<uirole::SaleEvents>(&_sales, uirole::setSaleEvents, uirole::saleEvents);
        approle::uninstall<uirole::EventRewards>(&_eventRewards, uirole::setEventRewards, uirole::eventRewards);
        approle::uninstall<uirole::QuroFlowServices>(&_quroFlow, uirole::setQuroFlowServices, uirole::quroFlowServices);
        approle::uninstall<uirole::BannerSource>(&_banners, uirole::setBannerSource, uirole::bannerSource);
        approle::uninstall<uirole::Tutorials>(&_tutorials, uirole::setTutorials, uirole::tutorials);
        approle::uninstall<uirole::NoticeBoard>(&_notices, uirole::setNoticeBoard, uirole::noticeBoard);
        approle::uninstall<uirole::StageRuleChanges>(
            &_ruleChanges, uirole::setStageRuleChanges, uirole::stageRuleChanges);
        approle::uninstall<uirole::FriendLimits>(&_friendLimits, uirole::setFriendLimits, uirole::friendLimits);
        approle::uninstall<uirole::CharacterBook>(&_characters, uirole::setCharacterBook, uirole::characterBook);
        approle::uninstall<uirole::IconServices>(&_icons, uirole::setIconServices, uirole::iconServices);
        approle::uninstall<uirole::WindowServices>(&_windows, uirole::setWindowServices, uirole::windowServices);
        approle::uninstall<uirole::SoundSettings>(&_sound, uirole::setSoundSettings, uirole::soundSettings);
        approle::uninstall<uirole::SharePlatform>(&_share, uirole::setSharePlatform, uirole::sharePlatform);
        approle::uninstall<uirole::ImageFetcher>(&_images, uirole::setImageFetcher, uirole::imageFetcher);
        approle::uninstall<uirole::PlatformBridge>(&_bridge, uirole::setPlatformBridge, uirole::platformBridge);
    }
    // The setters were given the addresses of this object's members. A copy would have members of
    // its own that no role points to, so copying, and with it moving, is ruled out.
    AppUiRoleSet(const AppUiRoleSet&) = delete;
    AppUiRoleSet& operator=(const AppUiRoleSet&) = delete;

private:
    // Held by value, so their addresses stay fixed for as long as the set lives, which the
    // registered pointers rely on.
    AppPlatformBridge _bridge;
    AppImageFetcher _images;
    AppSharePlatform _share;
    AppSoundSettings _sound;
    AppWindowServices _windows;
    AppIconServices _icons;
    AppCharacterBook _characters;
    AppFriendLimits _friendLimits;
    AppStageRuleChanges _ruleChanges;
    AppNoticeBoard _notices;
    AppTutorials _tutorials;
    AppBannerSource _banners;
    AppQuroFlowServices _quroFlow;
    AppEventRewards _eventRewards;
    AppSaleEvents _sales;
    AppPictureSharing _sharing;
};

} // namespace

// The one way to get this set from other files, as its class is local to this one. The roles are
// live as soon as the call returns and stay so until the returned pointer is reset or destroyed;
// dropping the result at once withdraws them again.
std::unique_ptr<AppRoleSet> createAppUiRoles(GameManager& manager)
{
    return std::make_unique<AppUiRoleSet>(manager);
}

// The sets are made in the order their members are declared in the class, whatever the order of
// this list, so the UI roles are already answered while the map and purchase sets are being built.
AppRoles::AppRoles(GameManager& manager)
    : _ui(createAppUiRoles(manager))
    , _map(createAppMapRoles(manager))
    , _purchase(createAppPurchaseRoles(manager))
{
}

AppRoles::~AppRoles()
{
    // Taken down in the reverse order of making, so the later sets can still reach the UI roles
    // while they are being destroyed. Keep this order in step with the constructor when a set is
    // added.
    _purchase.reset();
    _map.reset();
    _ui.reset();
}
