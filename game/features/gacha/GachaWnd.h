// GachaWnd: the gacha screen. One page per gacha of the lineup (the last one shown first), the
// draw buttons with their prices, and the draw:
//
//   tap -> sale check -> resource check -> confirmation (or shop / point lack)
//       -> request (window inactive) -> answer code -> roll -> result dialogs
//       -> finish: lineup reloaded, buttons refreshed -> close | draw again | new-gacha notice
//
// Every step calls its continuation exactly once; answers, delays and dialogs that come after the
// window is gone run nothing. Main thread only.
#pragma once

#include "engine/extension/CCTableView.h"
#include "game/ui/BasePurchaseWnd.h"
#include "game/ui/EventManager.h"
#include "game/ui/SaleEventChecker.h"

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

class HttpData;
class BaseDialog;
class GachaLineupMast;
class QuroMast;
struct GachaSerialData;

namespace engine {
namespace experimental::ui {
class VideoPlayer;
} // namespace experimental::ui
class EventListenerAcceleration;
class EventListenerTouchOneByOne;
class Acceleration;
class Event;
} // namespace engine

struct GachaPageInfo {
    int kind = 1;
    int gachaId = 0;
    std::string mainAnime;
    std::string eventButtonPart;
    std::string secondButtonPart;
    std::string flipLeftOut;
    std::string flipLeftIn;
    std::string flipRightOut;
    std::string flipRightIn;
    // The characters a start or beginner page offers, and the one chosen (0 when none).
    std::vector<int> selectableQuroIds;
    int chosenQuroId = 0;
    // 6 or 7 on a spotlight page with a jar of its characters, else 0.
    int jarLayout = 0;
};

class GachaWnd : public BasePurchaseWnd, public GachaSaleEventChecker, public engine::extension::TableViewDelegate {
public:
    // The states of a box place, as indexes into the place animations.
    enum BOX_ANIME { BOX_ANIME_ACT = 0, BOX_ANIME_GOT = 1, BOX_ANIME_WAIT = 2 };
    static constexpr EResultCode kSkipAll = static_cast<EResultCode>(114);
    static constexpr EResultCode kReload = static_cast<EResultCode>(10);

    static GachaWnd* create();
    [[nodiscard]] bool init() override;

    void onEnter() override;
    void onExit() override;
    void update(float) override { }
    void opened() override;
    bool hasChildWnd() override;
    int getDialogZOrder() const override;
    engine::Node* getDialogParent() override;
    void setUpButtonTutorial(int type) override;
    anim::CustomSprite* getTutorialFocusPart(int type, int& sizeIndex) override;
    int getSaleTarget() const override { return 8; }
    void tableCellTouched(engine::extension::TableView*, engine::extension::TableViewCell*) override { }
    void scrollViewDidScroll(engine::extension::ScrollView*) override { }
    void onAcceleration(engine::Acceleration* acceleration, engine::Event* event) override;

    // Pages.
    void setupGachaInfo();
    void setupGachaWnd();
    void openGacha();
    void changeGacha(int kind, int gachaId, const std::string& outAnime, const std::string& inAnime, bool outByLabels,
        bool inByLabels);
    void showPrevGacha(int index);
    void showNextGacha(int index);
    void moveToPage(int index);
    void jumpToGacha(int gachaId);
    void rebuildPages();
    anim::Player* getCurrentPagePlayer() const;
    anim::Player* getPagePlayer(int gachaId) const;
    void decoratePagePlayer(anim::Player* player, int gachaId, int kind);
    void setBackground(int kind);
    // The flick area's touch: began, then each move.
    void flickBegan(float x);
    void flickMoved(float x);

    // The banner strip over the pages: arrows, three banner slots and the dots.
    void initGachaBanner();
    void showGachaBanners(int index, bool playOpening);
    void setBannerSlots(anim::Player* strip, int index, bool show);
    void updateBannerArrows();
    void updateGachaBannerPager();
    void changeGachaBanner(int newIndex, int oldIndex, const std::string& outAnime, const std::string& inAnime);
    void flipBannerToPrev(int index);
    void flipBannerToNext(int index);
    // The first dot of a row of n pages, and which row holds them (14: even, 15: odd, 0: none).
    static int pagerFirstDot(int pages) { return 8 - pages / 2; }
    static int pagerRow(int pages);
    // Where the banners come from: image address -> local path.
    std::unordered_map<std::string, std::string> collectBannerDownloads() const;

    // The featured characters of the current page, one after the other.
    void buildPickupList(int gachaId);
    void playPickupLoop();
    void playPickup(anim::Player* page, const std::string& anime, int first, int last, int loops,
        const std::function<void()>& completion);
    const std::vector<std::unique_ptr<GachaLineupMast>>& getPickupList() const { return pickupList; }
    const QuroMast* getPickupQuro() const { return pickupQuro; }

    // The skill movie of start and event pages.
    void setSkillMovieActive(bool on);
    void setSkillMovieQuro(int quroId);
    void playerMovie(anim::Player* layout);
    engine::experimental::ui::VideoPlayer* getSkillMovie() const { return skillMovie; }
    bool isSkillMovieEnabled() const { return skillMovieEnabled; }
    // On a start page whose offer is used up: says so, disables the page's button; true then.
    bool checkCompleteStartGacha();

    // Draw buttons and prices.
    void refreshGachaButton(anim::Player* page, int gachaId);
    void refreshAllGachaButtons();
    void updateDrawButtons(anim::Player* page, int kind, int gachaId);
    void setSinglePrice(anim::Player* page, const char* part, int gachaId);
    void setSerialPrice(anim::Player* page, const char* part, int gachaId);
    void setSingleSalePrice(anim::Player* page, const char* part, int gachaId);
    void setSerialSalePrice(anim::Player* page, const char* part, int gachaId);
    void updateLineupCount(anim::Player* page, int gachaId);
    void setGachaPointNumbers(anim::Player* layout);

    // The draw.
    void doResourceCheck(int gachaId, bool tenDraw, bool withPoints, bool repeat);
    void reqBuyGacha(int gachaId, int commodityId, bool sale);
    void reqBuySerialGacha(int gachaId, int commodityId, bool sale, int selectedQuroId);
    void reqBuyStartGacha(int gachaId, int commodityId, int selectedQuroId);
    void reqBuyBoxGacha(int gachaId, int commodityId, bool sale);
    using ResultDone = std::function<void(EResultCode)>;
    void dispGachaResultDialog(
        int gachaId, bool serial, int quroId, int skillLevel, bool boostTarget, const ResultDone& done);
    void openSerialGachaResultDialog(int gachaId);
    void openSerialGachaResultDialog(int gachaId, size_t entry, const std::function<void()>& done);
    void gachaResultFinish(EResultCode result, int gachaId, bool tenDraw, bool withPoints);

    // Rolls.
    void playRollGacha(int gachaId, int quroId, const std::function<void()>& done);
    void playRollSerialGacha(int gachaId, const std::function<void(bool)>& done);
    void playRollGetQuro(int quroId, const std::function<void(bool)>& done);
    void playRollBoxGacha(int gachaId, int order, const std::function<void()>& done);
    // The box board: one place, every place of the current box, and the box page's counters.
    void updateBoxQuro(anim::Player* board, int quroId, int order, BOX_ANIME state);
    void updateBoxQuroList(anim::Player* board);
    void updateBoxInfo(anim::Player* page);

    // The spotlight jar: its node on the page player, the layout a gacha's page takes, the jar
    // built anew from the characters not drawn yet, and that after a draw of the gacha.
    static constexpr const char* kJarName = "physics_jar";
    static int jarLayoutOf(int gachaId);
    void setupPhysicsLineup(anim::Player* page, const GachaPageInfo& info);
    void refreshSpotlightJar(int gachaId);
    // The box's first bonus reward on the page: the character form for a character.
    void showBoxReward(anim::Player* page);
    void makeSkipPlayer(anim::Player* roll, const std::function<void(anim::Player*)>& onSkip);
    engine::Node* makeDrawnQuro(int quroId);

    // The window's up-calls, swapped by tests; the default plays through the gacha services.
    struct Sounds {
        std::function<void(int)> playOnChannel;
        std::function<void(int)> stopChannel;
        std::function<void(int)> play;
        // Loops on the id's own channel unless a sound already plays there.
        std::function<void(int)> loopOnChannel;
    };
    static Sounds& sounds();

    const std::vector<std::unique_ptr<GachaPageInfo>>& getPages() const { return pages; }
    anim::Player* getWindowPlayer() const { return player; }
    int getCurrentIndex() const { return currentIndex; }
    int getLineupCount() const { return lineupCount; }
    bool isChangingPageNow() const { return isChangingPage; }
    bool getSaleFlag(int target) const;
    // The step a draw answer leads to, by the draw's kind and the answer's code.
    // Unplaced: a box draw's success that does not name its place (integer "order" and "quroId").
    enum class AnswerStep { Complete, OutOfTerm, Success, Unplaced };
    enum class DrawKind { Single, Serial, Start, Box };
    static AnswerStep answerStep(DrawKind kind, int code, bool spotlightEmpty);
    // The same from the answer's text, its spotlight flag ("isSpotlightGachaEmpty") and, for a box
    // draw, its place; an answer without an integer "systemResultCode" reads as code -1.
    static AnswerStep answerStepOf(DrawKind kind, const std::string& answer);
    // A box draw's success that names no place is Unplaced.
    static AnswerStep placedStep(AnswerStep step, DrawKind kind, bool placed);

protected:
    GachaWnd();
    ~GachaWnd() override;

    int lineupCount = 0;
    int singleDrawRubyThreshold = 35;
    int serialDrawRubyThreshold = 350;
    std::vector<std::unique_ptr<GachaPageInfo>> pages;
    int currentIndex = 0;
    std::unordered_map<int, anim::Player*> pagePlayers;
    bool qurogamiSale = false;
    bool tapiocaSale = false;
    bool boxSale = false;
    bool eventGachaSale = false;
    bool isChangingPage = false;
    bool isFlicking = false;
    float flickStartX = 0.0f;
    bool hasOpened = false;
    std::vector<std::unique_ptr<GachaLineupMast>> pickupList;
    int pickupPosition = 0;
    // Counts the pickup's sections; an end of an older one changes nothing.
    int pickupSection = 0;
    const GachaLineupMast* pickupEntry = nullptr;
    const QuroMast* pickupQuro = nullptr;
    engine::experimental::ui::VideoPlayer* skillMovie = nullptr;
    bool skillMovieEnabled = true;
    std::string skillMoviePath;
    int skillMovieQuroId = 0;
    bool startGachaComplete = false;

private:
    // Wraps a continuation so that it runs only while the window lives.
    template <class... Args> std::function<void(Args...)> guarded(std::type_identity_t<std::function<void(Args...)>> fn)
    {
        std::weak_ptr<GachaWnd*> token = _token;
        return [token, fn](Args... args) {
            const std::shared_ptr<GachaWnd*> alive = token.lock();
            if (alive && *alive != nullptr && fn)
                fn(args...);
        };
    }
    std::function<void()> guardedCall(std::function<void()> fn) { return guarded<>(std::move(fn)); }

    void releasePagePlayers();
    void showMessage(const char* message, const char* title, const std::function<void()>& next);
    void onDrawAnswer(DrawKind kind, int gachaId, int commodityId, HttpData* data);
    void onBoxAnswer(int gachaId, int code, int order, int quroId, bool wellFormed);
    void endBoxDraw(int gachaId, int quroId);
    void reloadAfterRefund();
    // A shop of another feature by name; without it nothing opens and onClose gets a cancel.
    void openShopByName(const char* name, const CloseCallback& onClose);
    void openSummary(int gachaId);
    void reportResult(const ResultDone& done, EResultCode code);
    void addAccelerationListener();
    // A character's detail page of the collection: owned or not yet.
    void openQuroDetail(int quroId);
    // The end of a page change: the new page's buttons, banners and pickup.
    void pageShown(anim::Player* transition, int gachaId, int kind);

    void setGravity(float x, float y);
    void setAccelerometer(bool on);
    void finishRoll(anim::Player* roll, const std::function<void()>& report);
    // A roll's end that reports once and stops the channels first.
    std::function<void(bool)> rollEnd(
        anim::Player* roll, std::vector<int> channels, const std::function<void(bool)>& report);
    // Shows the message of a failed draw answer; true when the draw ends there.
    bool endsWithoutDraw(AnswerStep step);
    anim::Player* makeRollPlayer();
    // Ends a roll a frame later when its animation is missing; true when it did.
    bool endRollWithoutAnime(anim::Player* roll, const std::string& key, const std::function<void()>& end);

    std::shared_ptr<GachaWnd*> _token;
    EventManager _windowEvents;
    engine::EventListenerAcceleration* _accelerationListener = nullptr;
    engine::EventListenerTouchOneByOne* _flickListener = nullptr;
    int _accelerometerGeneration = 0;
};
