/*
 * Keeps one pointer for each UI role and decides at each accessor call who answers: the registered
 * object, or a built-in fallback when the pointer is null. The setters only store the pointer, so
 * a registered object must outlive its registration. SceneFrame is the exception: it has no
 * fallback, and its accessor hands out the raw pointer. Most fallback methods pass their role and
 * method name to logStandIn before giving a neutral answer. The pointers are plain globals without
 * locking, which is why registration and use belong on one thread.
 */
#include "game/ui/UiFrameRoles.h"
#include "game/ui/StandInLog.h"

namespace uirole {
namespace {

// Reports no rule changes. The empty list is the same answer a stage without rows gives, so
// callers need no special case for it.
class NoStageRuleChanges final : public StageRuleChanges {
public:
    std::vector<StageRuleChangeRow> getStageRuleChangeList(int) const override
    {
        uirole::logStandIn("StageRuleChanges", "getStageRuleChangeList");
        return {};
    }
    // The amount is dropped; no list of characters exists here to rebuild.
    void updateAppearQuroList(int) override { uirole::logStandIn("StageRuleChanges", "updateAppearQuroList"); }
};

class NoCharacterBook final : public CharacterBook {
public:
    // Answers 0 for every id, the value the interface reserves for a character without a record.
    int getCompanionSetNumber(int) const override
    {
        uirole::logStandIn("CharacterBook", "getCompanionSetNumber");
        return 0;
    }
};

// Answers the top of the 0 to 1 range, so a caller that multiplies a level by it leaves that level
// unchanged: 0.5 * 1.0 is still 0.5.
class FullVolume final : public SoundSettings {
public:
    float getMusicVolume() const override
    {
        uirole::logStandIn("SoundSettings", "getMusicVolume");
        return 1.0f;
    }
};

// Null is a regular answer of this role, so callers must test the pointer before placing an
// overlay. The call is not logged.
class NoCurrentWindow final : public CurrentWindow {
public:
    BaseWnd* getCurrentWnd() const override { return nullptr; }
};

// Keeps no record of the path. False also means "kept already" in the interface, so the caller
// cannot tell the two cases apart by the result.
class NothingKept final : public KeptProjects {
public:
    bool addKeepAbp(const std::string&, bool) override { return false; }
};

// Map 0 pairs with a limit of -1, which marks a map without a record and so stays distinct from a
// real limit of 0.
class NoMaps final : public FriendLimits {
public:
    int getCurrentMapId() const override
    {
        uirole::logStandIn("FriendLimits", "getCurrentMapId");
        return 0;
    }
    int getFriendLimit(int) const override
    {
        uirole::logStandIn("FriendLimits", "getFriendLimit");
        return -1;
    }
};

// Stays in the normal play mode and ignores the request for the title scene. The methods not
// overridden keep the defaults of the interface: dojo and craft mode are off, and
// getEventStageNumber(7) gives 7.
class NoAppFlow final : public AppFlow {
public:
    void goToTitle() override { }
    bool isEventMode() const override { return false; }
    std::string getStorePageUrl() const override { return "https://zq2.example/store"; }
    std::string getNewsPageUrl() const override { return "https://zq2.example/news"; }
};

// Holds no state, so a set followed by a get does not return the value: after
// setMaintenanceTime(5000) the time is still 0, which is below 1 and means no announcement. The
// ticker methods come from the interface, where a pushed text is dropped and the queue reads as
// empty.
class NoNotices final : public NoticeBoard {
public:
    long long getMaintenanceTime() const override
    {
        uirole::logStandIn("NoticeBoard", "getMaintenanceTime");
        return 0;
    }
    void setMaintenanceTime(long long) override { uirole::logStandIn("NoticeBoard", "setMaintenanceTime"); }
    int getMaintenanceLastMinutes() const override
    {
        uirole::logStandIn("NoticeBoard", "getMaintenanceLastMinutes");
        // Minus one means no minute count was shown yet; 0 would read as a count.
        return -1;
    }
    void setMaintenanceLastMinutes(int) override { uirole::logStandIn("NoticeBoard", "setMaintenanceLastMinutes"); }
};

// Each create method answers null, so a caller has to check the result before it shows the dialog
// or sets anything on it.
class NoWindowServices final : public WindowServices {
public:
    BaseDialog* createCoinShopDialog() override
    {
        uirole::logStandIn("WindowServices", "createCoinShopDialog");
        return nullptr;
    }
    BaseDialog* createOptionTutorialPageDialog(int) override
    {
        uirole::logStandIn("WindowServices", "createOptionTutorialPageDialog");
        return nullptr;
    }
    BaseDialog* createEventDetailDialog(const std::string&, const std::string&) override
    {
        uirole::logStandIn("WindowServices", "createEventDetailDialog");
        return nullptr;
    }
};

// Both headers are null and neither call is logged; callers must test the pointer before adding
// the node to a parent.
class NoMapHeaders final : public MapHeaders {
public:
    engine::Node* createMapHeader(anim::Player*) override { return nullptr; }
    engine::Node* createMiniHeader() override { return nullptr; }
};

// No sale runs, whatever target is asked for. Prices, usable rubies, active sales and pack ends
// fall through to the interface defaults, and the gacha lineup to the shared empty list defined
// further down.
class NoSales final : public SaleEvents {
public:
    long long getActiveSaleEventId(int) const override
    {
        uirole::logStandIn("SaleEvents", "getActiveSaleEventId");
        return 0;
    }
    bool hasActiveSaleEventForParam(int, int) const override
    {
        uirole::logStandIn("SaleEvents", "hasActiveSaleEventForParam");
        return false;
    }
    // Every tutorial reads as not cleared, so a condition that needs a cleared one stays unmet.
    bool isTutorialCleared(int) const override
    {
        uirole::logStandIn("SaleEvents", "isTutorialCleared");
        return false;
    }
    int getGachaCount(int) const override
    {
        uirole::logStandIn("SaleEvents", "getGachaCount");
        return 0;
    }
    bool isOfferWallEventHeld() const override
    {
        uirole::logStandIn("SaleEvents", "isOfferWallEventHeld");
        return false;
    }
};

// Reports that no tutorial exists or runs; start, step and end requests change nothing, so
// isPlaying stays false even after startTutorial.
class NoTutorials final : public Tutorials {
public:
    // The output step is left untouched, so callers may read it only after a true result.
    bool findTutorial(int, TutorialStep&) const override
    {
        uirole::logStandIn("Tutorials", "findTutorial");
        return false;
    }
    void startTutorial(int) override { uirole::logStandIn("Tutorials", "startTutorial"); }
    bool isSkippedTutorial(int) const override
    {
        uirole::logStandIn("Tutorials", "isSkippedTutorial");
        return false;
    }
    void endTutorial(bool) override { uirole::logStandIn("Tutorials", "endTutorial"); }
    void nextStep() override { uirole::logStandIn("Tutorials", "nextStep"); }
    bool isPlaying() const override
    {
        uirole::logStandIn("Tutorials", "isPlaying");
        return false;
    }
    bool getCurrentStep(TutorialStep&) const override
    {
        uirole::logStandIn("Tutorials", "getCurrentStep");
        return false;
    }
    void sendTutorialLog(int) override { uirole::logStandIn("Tutorials", "sendTutorialLog"); }
    void setSkipAll(bool) override { uirole::logStandIn("Tutorials", "setSkipAll"); }
    // The stop callback is neither kept nor called; null is the caller's only sign that no talk
    // will take place.
    BaseDialog* createTalkDialog(int, const std::function<void()>&) override
    {
        uirole::logStandIn("Tutorials", "createTalkDialog");
        return nullptr;
    }
    // Nothing is left waiting: the review step moves on at once.
    void openReviewGuide(const std::function<void()>& done) override
    {
        uirole::logStandIn("Tutorials", "openReviewGuide");
        // Calling an empty std::function throws, hence the test. The callback runs before this
        // method returns, so the caller must have its own state ready by then.
        if (done)
            done();
    }
};

// From here on each role has a pair: the fallback object and the pointer to the registered one.
// The pointers start null by constant initialisation, so a setter called from another file's
// static initialiser is not overwritten later.
NoStageRuleChanges g_noStageRuleChanges;
StageRuleChanges* g_stageRuleChanges = nullptr;
NoCharacterBook g_noCharacterBook;
CharacterBook* g_characterBook = nullptr;
FullVolume g_fullVolume;
SoundSettings* g_soundSettings = nullptr;
NoCurrentWindow g_noCurrentWindow;
CurrentWindow* g_currentWindow = nullptr;
NothingKept g_nothingKept;
KeptProjects* g_keptProjects = nullptr;
NoMaps g_noMaps;
FriendLimits* g_friendLimits = nullptr;
NoAppFlow g_noAppFlow;
AppFlow* g_appFlow = nullptr;
NoNotices g_noNotices;
NoticeBoard* g_noticeBoard = nullptr;
NoWindowServices g_noWindowServices;
WindowServices* g_windowServices = nullptr;
NoMapHeaders g_noMapHeaders;
MapHeaders* g_mapHeaders = nullptr;
NoSales g_noSales;
SaleEvents* g_saleEvents = nullptr;
NoTutorials g_noTutorials;
Tutorials* g_tutorials = nullptr;

} // namespace

// Replacing a registered object does not delete the former one; its owner still has to.
void setStageRuleChanges(StageRuleChanges* changes)
{
    g_stageRuleChanges = changes;
}

// The choice is made on each call. A caller that stores the reference keeps the old object after a
// later registration, so ask again instead of caching it.
StageRuleChanges& stageRuleChanges()
{
    return g_stageRuleChanges != nullptr ? *g_stageRuleChanges : g_noStageRuleChanges;
}

void setCharacterBook(CharacterBook* book)
{
    g_characterBook = book;
}

CharacterBook& characterBook()
{
    return g_characterBook != nullptr ? *g_characterBook : g_noCharacterBook;
}

void setSoundSettings(SoundSettings* settings)
{
    g_soundSettings = settings;
}

SoundSettings& soundSettings()
{
    return g_soundSettings != nullptr ? *g_soundSettings : g_fullVolume;
}

void setCurrentWindow(CurrentWindow* window)
{
    g_currentWindow = window;
}

CurrentWindow& currentWindow()
{
    return g_currentWindow != nullptr ? *g_currentWindow : g_noCurrentWindow;
}

void setKeptProjects(KeptProjects* kept)
{
    g_keptProjects = kept;
}

KeptProjects& keptProjects()
{
    return g_keptProjects != nullptr ? *g_keptProjects : g_nothingKept;
}

void setFriendLimits(FriendLimits* limits)
{
    g_friendLimits = limits;
}

FriendLimits& friendLimits()
{
    return g_friendLimits != nullptr ? *g_friendLimits : g_noMaps;
}

void setAppFlow(AppFlow* flow)
{
    g_appFlow = flow;
}

AppFlow& appFlow()
{
    return g_appFlow != nullptr ? *g_appFlow : g_noAppFlow;
}

void setNoticeBoard(NoticeBoard* board)
{
    g_noticeBoard = board;
}

NoticeBoard& noticeBoard()
{
    return g_noticeBoard != nullptr ? *g_noticeBoard : g_noNotices;
}

void setWindowServices(WindowServices* services)
{
    g_windowServices = services;
}

WindowServices& windowServices()
{
    return g_windowServices != nullptr ? *g_windowServices : g_noWindowServices;
}

void setMapHeaders(MapHeaders* headers)
{
    g_mapHeaders = headers;
}

MapHeaders& mapHeaders()
{
    return g_mapHeaders != nullptr ? *g_mapHeaders : g_noMapHeaders;
}

void setSaleEvents(SaleEvents* sales)
{
    g_saleEvents = sales;
}

SaleEvents& saleEvents()
{
    return g_saleEvents != nullptr ? *g_saleEvents : g_noSales;
}

void setTutorials(Tutorials* tutorials)
{
    g_tutorials = tutorials;
}

Tutorials& tutorials()
{
    return g_tutorials != nullptr ? *g_tutorials : g_noTutorials;
}

// Default for implementations that do not override it. The vector is a function-local static
// because the method returns a reference; a local vector would leave the caller with a dangling
// one.
const std::vector<GachaLineupEntry>& SaleEvents::getGachaLineupEntries() const
{
    static const std::vector<GachaLineupEntry> none;
    return none;
}

namespace {
// Reopens the same unnamed namespace as above. There is no fallback object beside this pointer, so
// null reaches the callers.
SceneFrame* g_sceneFrame = nullptr;
}

void setSceneFrame(SceneFrame* frame)
{
    g_sceneFrame = frame;
}

// Returns a pointer, unlike the other accessors, because "not registered" is an answer that
// callers must handle.
SceneFrame* sceneFrame()
{
    return g_sceneFrame;
}

} // namespace uirole
