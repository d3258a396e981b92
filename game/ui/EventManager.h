// EventManager: owns an object's custom-event listeners (all of them end when the manager goes)
// and is the typed facade of the game events whose payload is a ValueMap with fixed keys.
// Main thread only.
#pragma once

#include "engine/math/CCVec2.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
// Forward declarations are enough here because listeners and events appear only as pointers. Vec2
// needs its include, since some callbacks take it by value.
class EventCustom;
class EventListenerCustom;
} // namespace engine

// The two halves are not tied to one object: the static dispatch functions post without a manager,
// while the add functions store listeners in this instance. A post therefore reaches listeners
// registered through other managers too, so an instance is a lifetime scope, not a private
// channel.
class EventManager {
public:
    // Spelled out because declaring the copy constructor, even as deleted, suppresses the implicit
    // default constructor.
    EventManager() = default;
    virtual ~EventManager();

    // Owners hold their manager by value; the listeners hold references that one copy would
    // release twice.
    EventManager(const EventManager&) = delete;
    // Declaring the copy operations also suppresses the implicit moves, so an owner that holds a
    // manager by value becomes neither copyable nor movable by default.
    EventManager& operator=(const EventManager&) = delete;

    // Registers on the director's dispatcher at priority 1; with `once` the listener detaches
    // after its first call (it stays in this manager's list until removed).
    engine::EventListenerCustom* addListenerWithFlag(
        const std::string& eventName, const std::function<void(engine::EventCustom*)>& callback, bool once);
    // One-shot registration.
    engine::EventListenerCustom* addListener(
        const std::string& eventName, const std::function<void(engine::EventCustom*)>& callback);
    // Ends one registration of this manager; a pointer it does not hold is ignored.
    void removeListener(engine::EventListenerCustom* listener);
    // Treat pointers returned earlier by the add functions as dead after this call, because the
    // manager has given up the references behind them.
    void removeAllListeners();

    // Counts held registrations, not listeners that can still fire. With two one-shot listeners of
    // which one has fired, the result is still 2 until that one is removed.
    size_t getListenerCount() const { return _listeners.size(); }

    // Typed events, in the order of the game's event table.
    static void dispatchDebugErrorMsgEvent(const std::string& message);
    void addDebugErrorMsgEventListener(const std::function<void(std::string)>& callback);

    // Four ints in a row: a swapped pair still compiles, so keep the order identical here, in the
    // payload and in the callback.
    static void dispatchMatrixAddQuroEvent(int gimmickId, int quroId, int leftIndex, int rightIndex);
    // Returns no pointer, so the caller has nothing to pass to removeListener; this registration
    // ends with removeAllListeners or with the manager.
    void addMatrixAddQuroEventListener(const std::function<void(int, int, int, int)>& callback);

    static void dispatchGetRewardEvent(bool isClear);
    void addGetRewardEventListener(const std::function<void(bool)>& callback);

    static void dispatchGetRewardFestEvent(bool isClear);
    void addGetRewardFestListener(const std::function<void(bool)>& callback);

    static void dispatchAddScoreEvent(int score, int effectType);
    void addAddScoreEventListener(const std::function<void(int, int)>& callback);

    static void dispatchPlayAddScoreSkillEvent(const engine::Vec2& pos);
    // The callback receives its own Vec2, so it may keep or change the position after the post has
    // ended.
    void addPlayAddScoreSkillEventListener(const std::function<void(engine::Vec2)>& callback);

    static void dispatchPlaySkillFillQuroFixNumEvent(int quroId, int num, bool change);
    void addPlaySkillFillQuroFixNumEventListener(const std::function<void(int, int, bool)>& callback);

    static void dispatchAddMovesEvent(int moves, int effectType);
    void addAddMovesEventListener(const std::function<void(int, int)>& callback);

    static void dispatchDeleteMissionEvent(
        int gimmickId, int quroId, int bossId, const engine::Vec2& pos, bool isMissionDec);
    void addDeleteMissionEventListener(const std::function<void(int, int, int, engine::Vec2, bool)>& callback);

    static void dispatchChargeSkillEvent(int quroId, const engine::Vec2& pos);
    void addChargeSkillEventListener(const std::function<void(int, engine::Vec2)>& callback);

    static void dispatchPlaySkillEffectEvent(int type, int subType, int step);
    // Hands back the listener, unlike most typed adders, so the caller can end this registration
    // alone through removeListener.
    engine::EventListenerCustom* addPlaySkillEffectEventListener(const std::function<void(int, int, int)>& callback);

    static void dispatchPlayTutorialEvent(int tutorialId, int seq);
    engine::EventListenerCustom* addPlayTutorialEventListener(const std::function<void(int, int)>& callback);

    static void dispatchAppearQuroppoQuroEvent(int quroId, int leftIndex, int rightIndex);
    void addAppearQuroppoQuroEventListener(const std::function<void(int, int, int)>& callback);

    static void dispatchResultNextButtonEvent(int stageId);
    void addResultNextButtonEventListener(const std::function<void(int)>& callback);

    // The callback gets the token by const reference; copy it if it must outlive the call.
    static void dispatchOAuthLoginCompletedEvent(const std::string& accessToken);
    // One-shot.
    void addOAuthLoginCompletedEventListener(const std::function<void(const std::string&)>& callback);

    static void dispatchProfileDialogEvent(const std::string& playerId);
    void addProfileDialogEventListener(const std::function<void(const std::string&)>& callback);

    static void dispatchQuroLevelUpButtonPushedEvent(int quroId);
    void addQuroLevelUpButtonPushedEventListener(const std::function<void(int)>& callback);

    static void dispatchSaleEventOpenEvent(int seq);
    void addSaleEventOpenEventListener(const std::function<void(int)>& callback);

    // The dates are 64-bit while the other four values are int. Passing a date through an int on
    // the way to the callback could cut it.
    static void dispatchSaleEventCloseEvent(
        int seq, long long startDate, long long endDate, int saleTarget, int shopType, int campaignType);
    void addSaleEventCloseEventListener(const std::function<void(int, long long, long long, int, int, int)>& callback);

    static void dispatchRecoverPurchaseEvent(bool ret, bool isExist);
    // One-shot.
    void addRecoverPurchaseEventListener(const std::function<void(bool, bool)>& callback);

    static void dispatchOpenGardenMainEvent(int quroId, int lineNo, int stepNo);
    void addOpenGardenMainEventListener(const std::function<void(int, int, int)>& callback);

    static void dispatchConfirmGardenEvent(int quroId, int lineNo, int stepNo);
    void addConfirmGardenEventListener(const std::function<void(int, int, int)>& callback);

    static void dispatchGetGardeningMaterialDropEvent(int x, int y);
    void addGetGardeningMaterialDropEventListener(const std::function<void(int, int)>& callback);

    static void dispatchShareSNSEvent(bool isSucceed);
    void addShareSNSEventListener(const std::function<void(bool)>& callback);

    static void dispatch_SNS_ResultEvent(bool isSucceed);
    void add_SNS_ResultEventListener(const std::function<void(bool)>& callback);

    static void dispatchTwitterShareWithResultForAndroidEvent(bool isSucceed);
    void addTwitterShareWithResultForAndroidEventListener(const std::function<void(bool)>& callback);

    static void dispatchMapWndCloseAndOpenEvent(int closeResultCode, const std::string& eventId);
    void addMapWndCloseAndOpenEventListener(const std::function<void(int, const std::string&)>& callback);

private:
    // Only named here and used by reference, so its definition can stay out of the header and
    // payload keys do not leak to users of the class.
    class PayloadReader;
    // Common path of the typed adders: `deliver` takes the arguments out of the reader and calls
    // the user's typed callback, so the adders differ in name, `once` and the values they read.
    engine::EventListenerCustom* addTyped(
        const char* eventName, bool once, std::function<void(PayloadReader&)> deliver);

    // Raw pointers that carry a reference: adding or erasing an entry must go together with taking
    // or dropping that reference, otherwise a listener leaks or is released twice.
    std::vector<engine::EventListenerCustom*> _listeners;
};
