/*
 * Wraps the engine's string-named custom events in typed pairs: a dispatch method packs its
 * arguments into a keyed map, and the matching add method registers a listener that unpacks them
 * and calls a typed callback. The dispatcher belongs to the director and is shared, so an event
 * posted through one manager can reach listeners registered through another. Each manager tracks
 * only its own registrations and ends them when it is destroyed. The key strings and value types
 * are the contract between the two halves of a pair, and the compiler cannot check them, so both
 * must change together.
 */
#include "game/ui/EventManager.h"

#include "engine/core/CCEvent.h"
#include "engine/core/CCEventListener.h"
#include "engine/core/CCLog.h"
#include "engine/core/CCValue.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "game/ui/EventNames.h"

#include <algorithm>
#include <cstdint>

namespace {

// Asks the director on each use instead of keeping a pointer, so there is no stored dispatcher
// that could go stale.
engine::EventDispatcher* dispatcher()
{
    return engine::Director::getInstance()->getEventDispatcher();
}

// Passes only the address of the map, which is a local of the dispatch method. The payload
// therefore ends when that method returns, and a listener must copy what it wants to keep.
void post(const char* eventName, engine::ValueMap& payload)
{
    dispatcher()->dispatchCustomEvent(eventName, &payload);
}

} // namespace

// Reads the keys of one typed delivery. A post without a payload or without one of its keys is a
// programming error elsewhere; it is logged and the callback skipped rather than thrown through
// the dispatcher.
class EventManager::PayloadReader {
public:
    // The cast from the untyped user data is unchecked. Every event heard through addTyped must
    // therefore be posted with a ValueMap; a different payload type would be read as if it were
    // one.
    explicit PayloadReader(engine::EventCustom* event)
        : _event(event)
        , _map(static_cast<const engine::ValueMap*>(event->getUserData()))
    {
        if (!_map)
            fail("no payload");
    }

    // The getters do not report a failure themselves. After a missing key they return whatever the
    // null value converts to, so results may be used only once ok() has been checked after the
    // last read.
    int getInt(const char* key) { return find(key).asInt(); }
    long long getInt64(const char* key) { return find(key).asInt64(); }
    bool getBool(const char* key) { return find(key).asBool(); }
    std::string getString(const char* key) { return find(key).asString(); }
    // Reads the same two keys that the position dispatchers write. Both are read even if the first
    // is missing, and one missing key is enough to make ok() false.
    engine::Vec2 getPos()
    {
        float x = find("posX").asFloat();
        float y = find("posY").asFloat();
        return { x, y };
    }
    bool ok() const { return _ok; }

private:
    // Returns a reference into the payload or to the shared null value, so nothing is copied until
    // a getter converts it.
    const engine::Value& find(const char* key)
    {
        // Without a map the constructor has already recorded the failure, so the lookup goes
        // straight to the null value.
        if (_map) {
            auto found = _map->find(key);
            if (found != _map->end())
                return found->second;
            fail(key);
        }
        return engine::Value::Null;
    }
    void fail(const char* what)
    {
        // Only the first problem is logged. A delivery without a payload thus gives one line
        // instead of one for each key that is then read.
        if (_ok)
            engine::log("EventManager: %s skipped a listener: missing %s", _event->getEventName().c_str(), what);
        _ok = false;
    }

    engine::EventCustom* _event;
    // Borrowed from the event and null when it came without user data. The reader must not outlive
    // the delivery it was built for.
    const engine::ValueMap* _map;
    // Goes from true to false at the first failure and is never set back, so one check covers all
    // the reads before it.
    bool _ok = true;
};

// The shared dispatcher may live longer than this manager, so the registrations must end here or
// their callbacks could still run after the owner is gone.
EventManager::~EventManager()
{
    removeAllListeners();
}

// The path by which every registration of this manager is made. The returned pointer is a handle
// for removeListener; the manager holds the reference, so the caller has nothing to release.
engine::EventListenerCustom* EventManager::addListenerWithFlag(
    const std::string& eventName, const std::function<void(engine::EventCustom*)>& callback, bool once)
{
    engine::EventListenerCustom* listener = dispatcher()->addCustomEventListener(eventName, callback, once);
    // The manager's own reference keeps the pointers in _listeners valid even if the dispatcher
    // lets go of a listener first. It is balanced by one release in removeListener or
    // removeAllListeners.
    listener->retain();
    // A listener registered with once set is tracked like any other, and its entry stays here
    // until one of the remove methods takes it out.
    _listeners.push_back(listener);
    return listener;
}

engine::EventListenerCustom* EventManager::addListener(
    const std::string& eventName, const std::function<void(engine::EventCustom*)>& callback)
{
    // Untyped listeners are registered with once set. A caller that wants a lasting one must use
    // addListenerWithFlag and pass false.
    return addListenerWithFlag(eventName, callback, true);
}

void EventManager::removeListener(engine::EventListenerCustom* listener)
{
    // Only the pointer values are compared, so a null, foreign or already removed listener is
    // ignored without being dereferenced.
    auto found = std::find(_listeners.begin(), _listeners.end(), listener);
    if (found == _listeners.end())
        return;
    dispatcher()->removeEventListener(listener);
    // Released only after the dispatcher has dropped it, because the manager's reference may be
    // the last one and the removal call still needs a live object.
    listener->release();
    _listeners.erase(found);
}

void EventManager::removeAllListeners()
{
    // Taken out first: a listener's release may run code that ends registrations of this manager.
    std::vector<engine::EventListenerCustom*> listeners;
    // The member list is empty from here on, so a nested removeListener finds nothing and returns.
    // No listener is released twice, and the loop's own list cannot change under it.
    listeners.swap(_listeners);
    for (engine::EventListenerCustom* listener : listeners) {
        dispatcher()->removeEventListener(listener);
        listener->release();
    }
}

// Turns a callback that takes a reader into a plain event callback. Each typed add method goes
// through here except the one for debug messages, whose payload is not a map.
engine::EventListenerCustom* EventManager::addTyped(
    const char* eventName, bool once, std::function<void(PayloadReader&)> deliver)
{
    return addListenerWithFlag(
        eventName,
        [deliver = std::move(deliver)](engine::EventCustom* event) {
            // A new reader is built for each delivery, so a failure in one event does not carry
            // over to the next.
            PayloadReader reader(event);
            deliver(reader);
        },
        once);
}

// --- typed events ------------------------------------------------------------------------------

void EventManager::dispatchDebugErrorMsgEvent(const std::string& message)
{
    // Sends a bare Value instead of a keyed map. A listener added through addTyped would misread
    // it, so this event must be paired with the method below.
    engine::Value value(message);
    dispatcher()->dispatchCustomEvent(eventname::DebugErrorMsg, &value);
}

void EventManager::addDebugErrorMsgEventListener(const std::function<void(std::string)>& callback)
{
    addListenerWithFlag(
        eventname::DebugErrorMsg,
        [callback](engine::EventCustom* event) {
            // Checks for a missing payload itself because no PayloadReader is involved. The cast
            // relies on the dispatcher above sending a Value.
            auto* value = static_cast<const engine::Value*>(event->getUserData());
            if (!value) {
                engine::log("EventManager: %s skipped a listener: missing message", eventname::DebugErrorMsg);
                return;
            }
            callback(value->asString());
        },
        false);
}

void EventManager::dispatchMatrixAddQuroEvent(int gimmickId, int quroId, int leftIndex, int rightIndex)
{
    engine::ValueMap map;
    map.emplace("gimmickId", engine::Value(gimmickId));
    map.emplace("quroId", engine::Value(quroId));
    map.emplace("leftIndex", engine::Value(leftIndex));
    map.emplace("rightIndex", engine::Value(rightIndex));
    post(eventname::MatrixAddQuro, map);
}

// The pattern of the typed listeners: copy the callback into the lambda, read every key into a
// local, check ok(), then call. The copy lets the caller's function object go away after
// registration.
void EventManager::addMatrixAddQuroEventListener(const std::function<void(int, int, int, int)>& callback)
{
    addTyped(eventname::MatrixAddQuro, false, [callback](PayloadReader& r) {
        int gimmickId = r.getInt("gimmickId");
        int quroId = r.getInt("quroId");
        int leftIndex = r.getInt("leftIndex");
        int rightIndex = r.getInt("rightIndex");
        // The check must follow the last read. Placed earlier, it would miss a key that fails
        // later and pass a converted null value to the callback.
        if (r.ok())
            callback(gimmickId, quroId, leftIndex, rightIndex);
    });
}

void EventManager::dispatchGetRewardEvent(bool isClear)
{
    // A false flag is still written. The reader asks whether the key exists, not whether its value
    // is true, so leaving it out would drop the delivery.
    engine::ValueMap map;
    map.emplace("isClear", engine::Value(isClear));
    post(eventname::GetReward, map);
}

void EventManager::addGetRewardEventListener(const std::function<void(bool)>& callback)
{
    addTyped(eventname::GetReward, false, [callback](PayloadReader& r) {
        bool isClear = r.getBool("isClear");
        if (r.ok())
            callback(isClear);
    });
}

// Carries the same payload as dispatchGetRewardEvent under another event name, so listeners of one
// are not called for the other.
void EventManager::dispatchGetRewardFestEvent(bool isClear)
{
    engine::ValueMap map;
    map.emplace("isClear", engine::Value(isClear));
    post(eventname::PlayGetFespoAndCoin, map);
}

void EventManager::addGetRewardFestListener(const std::function<void(bool)>& callback)
{
    addTyped(eventname::PlayGetFespoAndCoin, false, [callback](PayloadReader& r) {
        bool isClear = r.getBool("isClear");
        if (r.ok())
            callback(isClear);
    });
}

void EventManager::dispatchAddScoreEvent(int score, int effectType)
{
    engine::ValueMap map;
    map.emplace("score", engine::Value(score));
    // The effect type travels as a plain integer and is neither checked nor changed here; its
    // meaning lies with the listener.
    map.emplace("effectType", engine::Value(effectType));
    post(eventname::AddScore, map);
}

void EventManager::addAddScoreEventListener(const std::function<void(int, int)>& callback)
{
    addTyped(eventname::AddScore, false, [callback](PayloadReader& r) {
        int score = r.getInt("score");
        int effectType = r.getInt("effectType");
        if (r.ok())
            callback(score, effectType);
    });
}

void EventManager::dispatchPlayAddScoreSkillEvent(const engine::Vec2& pos)
{
    engine::ValueMap map;
    // The vector is split into two float entries because the reader's getPos rebuilds it from
    // exactly these key names.
    map.emplace("posX", engine::Value(pos.x));
    map.emplace("posY", engine::Value(pos.y));
    post(eventname::AddScoreSkill, map);
}

void EventManager::addPlayAddScoreSkillEventListener(const std::function<void(engine::Vec2)>& callback)
{
    addTyped(eventname::AddScoreSkill, false, [callback](PayloadReader& r) {
        engine::Vec2 pos = r.getPos();
        if (r.ok())
            callback(pos);
    });
}

// Numbers and flags can share one map, since each Value holds its own type. The listener must read
// each key with the getter that fits what is stored here.
void EventManager::dispatchPlaySkillFillQuroFixNumEvent(int quroId, int num, bool change)
{
    engine::ValueMap map;
    map.emplace("quroId", engine::Value(quroId));
    map.emplace("num", engine::Value(num));
    map.emplace("change", engine::Value(change));
    post(eventname::PlaySkillFillQuroFixNum, map);
}

void EventManager::addPlaySkillFillQuroFixNumEventListener(const std::function<void(int, int, bool)>& callback)
{
    addTyped(eventname::PlaySkillFillQuroFixNum, false, [callback](PayloadReader& r) {
        int quroId = r.getInt("quroId");
        int num = r.getInt("num");
        bool change = r.getBool("change");
        if (r.ok())
            callback(quroId, num, change);
    });
}

void EventManager::dispatchAddMovesEvent(int moves, int effectType)
{
    engine::ValueMap map;
    map.emplace("moves", engine::Value(moves));
    map.emplace("effectType", engine::Value(effectType));
    post(eventname::AddMoves, map);
}

void EventManager::addAddMovesEventListener(const std::function<void(int, int)>& callback)
{
    addTyped(eventname::AddMoves, false, [callback](PayloadReader& r) {
        int moves = r.getInt("moves");
        int effectType = r.getInt("effectType");
        if (r.ok())
            callback(moves, effectType);
    });
}

// The three ids are posted as given, with no check that they are valid or fit together, so a
// listener has to cope with any combination a caller sends.
void EventManager::dispatchDeleteMissionEvent(
    int gimmickId, int quroId, int bossId, const engine::Vec2& pos, bool isMissionDec)
{
    engine::ValueMap map;
    map.emplace("gimmickId", engine::Value(gimmickId));
    map.emplace("quroId", engine::Value(quroId));
    map.emplace("bossId", engine::Value(bossId));
    map.emplace("posX", engine::Value(pos.x));
    map.emplace("posY", engine::Value(pos.y));
    map.emplace("isMissionDec", engine::Value(isMissionDec));
    post(eventname::DeleteMission, map);
}

void EventManager::addDeleteMissionEventListener(const std::function<void(int, int, int, engine::Vec2, bool)>& callback)
{
    addTyped(eventname::DeleteMission, false, [callback](PayloadReader& r) {
        int gimmickId = r.getInt("gimmickId");
        int quroId = r.getInt("quroId");
        int bossId = r.getInt("bossId");
        // One argument of the callback comes from two map entries here, so six keys fill five
        // parameters.
        engine::Vec2 pos = r.getPos();
        bool isMissionDec = r.getBool("isMissionDec");
        if (r.ok())
            callback(gimmickId, quroId, bossId, pos, isMissionDec);
    });
}

void EventManager::dispatchChargeSkillEvent(int quroId, const engine::Vec2& pos)
{
    engine::ValueMap map;
    map.emplace("quroId", engine::Value(quroId));
    map.emplace("posX", engine::Value(pos.x));
    map.emplace("posY", engine::Value(pos.y));
    post(eventname::ChargeSkill, map);
}

// Both the id and the position must be present; the callback is never run with only one of them.
void EventManager::addChargeSkillEventListener(const std::function<void(int, engine::Vec2)>& callback)
{
    addTyped(eventname::ChargeSkill, false, [callback](PayloadReader& r) {
        int quroId = r.getInt("quroId");
        engine::Vec2 pos = r.getPos();
        if (r.ok())
            callback(quroId, pos);
    });
}

void EventManager::dispatchPlaySkillEffectEvent(int type, int subType, int step)
{
    engine::ValueMap map;
    map.emplace("type", engine::Value(type));
    map.emplace("subType", engine::Value(subType));
    map.emplace("step", engine::Value(step));
    post(eventname::PlaySkillEffect, map);
}

// Returns the listener so that a caller can end this one registration through removeListener. The
// typed add methods that return nothing can only be undone together, with removeAllListeners or by
// destroying the manager.
engine::EventListenerCustom* EventManager::addPlaySkillEffectEventListener(
    const std::function<void(int, int, int)>& callback)
{
    return addTyped(eventname::PlaySkillEffect, false, [callback](PayloadReader& r) {
        int type = r.getInt("type");
        int subType = r.getInt("subType");
        int step = r.getInt("step");
        if (r.ok())
            callback(type, subType, step);
    });
}

void EventManager::dispatchPlayTutorialEvent(int tutorialId, int seq)
{
    engine::ValueMap map;
    map.emplace("tutorialId", engine::Value(tutorialId));
    // The sale events use the same key name, but each delivery has its own map, so equal names in
    // different events do not clash.
    map.emplace("seq", engine::Value(seq));
    post(eventname::PlayTutorial, map);
}

// The returned pointer stays valid until the listener is removed or the manager is destroyed, and
// must not be used after either.
engine::EventListenerCustom* EventManager::addPlayTutorialEventListener(const std::function<void(int, int)>& callback)
{
    return addTyped(eventname::PlayTutorial, false, [callback](PayloadReader& r) {
        int tutorialId = r.getInt("tutorialId");
        int seq = r.getInt("seq");
        if (r.ok())
            callback(tutorialId, seq);
    });
}

// The two indices keep their order by name, not by position in the map, so the order of the
// emplace calls does not matter.
void EventManager::dispatchAppearQuroppoQuroEvent(int quroId, int leftIndex, int rightIndex)
{
    engine::ValueMap map;
    map.emplace("quroId", engine::Value(quroId));
    map.emplace("leftIndex", engine::Value(leftIndex));
    map.emplace("rightIndex", engine::Value(rightIndex));
    post(eventname::AppearQuroppoQuro, map);
}

void EventManager::addAppearQuroppoQuroEventListener(const std::function<void(int, int, int)>& callback)
{
    addTyped(eventname::AppearQuroppoQuro, false, [callback](PayloadReader& r) {
        int quroId = r.getInt("quroId");
        int leftIndex = r.getInt("leftIndex");
        int rightIndex = r.getInt("rightIndex");
        if (r.ok())
            callback(quroId, leftIndex, rightIndex);
    });
}

// Posts to whoever is registered at this moment. Nothing is stored, so a listener added afterwards
// does not receive the stage id.
void EventManager::dispatchResultNextButtonEvent(int stageId)
{
    engine::ValueMap map;
    map.emplace("stageId", engine::Value(stageId));
    post(eventname::ResultNextButton, map);
}

void EventManager::addResultNextButtonEventListener(const std::function<void(int)>& callback)
{
    addTyped(eventname::ResultNextButton, false, [callback](PayloadReader& r) {
        int stageId = r.getInt("stageId");
        if (r.ok())
            callback(stageId);
    });
}

// The token is posted to every listener of this event name, whichever manager registered it. An
// empty token still counts as present and reaches the callback.
void EventManager::dispatchOAuthLoginCompletedEvent(const std::string& accessToken)
{
    engine::ValueMap map;
    map.emplace("accessToken", engine::Value(accessToken));
    post(eventname::OAuthLoginCompleted, map);
}

// Registered with once set, unlike the ordinary typed listeners. The callback's reference points
// to a local of the lambda, so a token needed later must be copied.
void EventManager::addOAuthLoginCompletedEventListener(const std::function<void(const std::string&)>& callback)
{
    addTyped(eventname::OAuthLoginCompleted, true, [callback](PayloadReader& r) {
        std::string accessToken = r.getString("accessToken");
        if (r.ok())
            callback(accessToken);
    });
}

void EventManager::dispatchProfileDialogEvent(const std::string& playerId)
{
    engine::ValueMap map;
    map.emplace("playerId", engine::Value(playerId));
    post(eventname::FriendDialogOpenProfile, map);
}

// The id is read into a local string first, so the callback does not depend on the map itself, but
// its reference still ends with the call.
void EventManager::addProfileDialogEventListener(const std::function<void(const std::string&)>& callback)
{
    addTyped(eventname::FriendDialogOpenProfile, false, [callback](PayloadReader& r) {
        std::string playerId = r.getString("playerId");
        if (r.ok())
            callback(playerId);
    });
}

void EventManager::dispatchQuroLevelUpButtonPushedEvent(int quroId)
{
    engine::ValueMap map;
    map.emplace("quroId", engine::Value(quroId));
    post(eventname::QuroLevelUpButtonPushed, map);
}

// The add methods do not look for duplicates: calling this twice with the same callback makes two
// registrations, each of which delivers the event.
void EventManager::addQuroLevelUpButtonPushedEventListener(const std::function<void(int)>& callback)
{
    addTyped(eventname::QuroLevelUpButtonPushed, false, [callback](PayloadReader& r) {
        int quroId = r.getInt("quroId");
        if (r.ok())
            callback(quroId);
    });
}

void EventManager::dispatchSaleEventOpenEvent(int seq)
{
    engine::ValueMap map;
    map.emplace("seq", engine::Value(seq));
    post(eventname::SaleEventOpen, map);
}

void EventManager::addSaleEventOpenEventListener(const std::function<void(int)>& callback)
{
    addTyped(eventname::SaleEventOpen, false, [callback](PayloadReader& r) {
        int seq = r.getInt("seq");
        if (r.ok())
            callback(seq);
    });
}

void EventManager::dispatchSaleEventCloseEvent(
    int seq, long long startDate, long long endDate, int saleTarget, int shopType, int campaignType)
{
    engine::ValueMap map;
    map.emplace("seq", engine::Value(seq));
    // std::int64_t can be a different type from long long even at equal size, so the cast states
    // exactly which integer type the Value is built from.
    map.emplace("startDate", engine::Value(static_cast<std::int64_t>(startDate)));
    map.emplace("endDate", engine::Value(static_cast<std::int64_t>(endDate)));
    map.emplace("saleTarget", engine::Value(saleTarget));
    map.emplace("shopType", engine::Value(shopType));
    map.emplace("campaignType", engine::Value(campaignType));
    post(eventname::SaleEventClose, map);
}

void EventManager::addSaleEventCloseEventListener(
    const std::function<void(int, long long, long long, int, int, int)>& callback)
{
    addTyped(eventname::SaleEventClose, false, [callback](PayloadReader& r) {
        int seq = r.getInt("seq");
        // Read with getInt64 because getInt returns an int, which could not hold the full range of
        // the dates.
        long long startDate = r.getInt64("startDate");
        long long endDate = r.getInt64("endDate");
        int saleTarget = r.getInt("saleTarget");
        int shopType = r.getInt("shopType");
        int campaignType = r.getInt("campaignType");
        if (r.ok())
            callback(seq, startDate, endDate, saleTarget, shopType, campaignType);
    });
}

// The two flags are independent, and all four combinations are delivered as they are.
void EventManager::dispatchRecoverPurchaseEvent(bool ret, bool isExist)
{
    engine::ValueMap map;
    map.emplace("ret", engine::Value(ret));
    map.emplace("isExist", engine::Value(isExist));
    post(eventname::RecoverPurchase, map);
}

void EventManager::addRecoverPurchaseEventListener(const std::function<void(bool, bool)>& callback)
{
    // The once argument is true here too, so the registration is not meant to serve a series of
    // recoveries.
    addTyped(eventname::RecoverPurchase, true, [callback](PayloadReader& r) {
        bool ret = r.getBool("ret");
        bool isExist = r.getBool("isExist");
        if (r.ok())
            callback(ret, isExist);
    });
}

// Builds the same three keys as dispatchConfirmGardenEvent. Only the event name tells the two
// apart, so a wrong name would still deliver a payload that reads without an error.
void EventManager::dispatchOpenGardenMainEvent(int quroId, int lineNo, int stepNo)
{
    engine::ValueMap map;
    map.emplace("quroId", engine::Value(quroId));
    map.emplace("lineNo", engine::Value(lineNo));
    map.emplace("stepNo", engine::Value(stepNo));
    post(eventname::OpenGardenMain, map);
}

void EventManager::addOpenGardenMainEventListener(const std::function<void(int, int, int)>& callback)
{
    addTyped(eventname::OpenGardenMain, false, [callback](PayloadReader& r) {
        int quroId = r.getInt("quroId");
        int lineNo = r.getInt("lineNo");
        int stepNo = r.getInt("stepNo");
        if (r.ok())
            callback(quroId, lineNo, stepNo);
    });
}

void EventManager::dispatchConfirmGardenEvent(int quroId, int lineNo, int stepNo)
{
    engine::ValueMap map;
    map.emplace("quroId", engine::Value(quroId));
    map.emplace("lineNo", engine::Value(lineNo));
    map.emplace("stepNo", engine::Value(stepNo));
    post(eventname::ConfirmGarden, map);
}

// The keys match those of the open event, so ok() cannot tell whether the right event was
// registered; the name passed here decides that.
void EventManager::addConfirmGardenEventListener(const std::function<void(int, int, int)>& callback)
{
    addTyped(eventname::ConfirmGarden, false, [callback](PayloadReader& r) {
        int quroId = r.getInt("quroId");
        int lineNo = r.getInt("lineNo");
        int stepNo = r.getInt("stepNo");
        if (r.ok())
            callback(quroId, lineNo, stepNo);
    });
}

void EventManager::dispatchGetGardeningMaterialDropEvent(int x, int y)
{
    engine::ValueMap map;
    // These are integers under "x" and "y", not the float keys "posX" and "posY", so getPos cannot
    // read them.
    map.emplace("x", engine::Value(x));
    map.emplace("y", engine::Value(y));
    post(eventname::GetGardeningMaterialDrop, map);
}

void EventManager::addGetGardeningMaterialDropEventListener(const std::function<void(int, int)>& callback)
{
    addTyped(eventname::GetGardeningMaterialDrop, false, [callback](PayloadReader& r) {
        int x = r.getInt("x");
        int y = r.getInt("y");
        if (r.ok())
            callback(x, y);
    });
}

namespace {

// Shared by the three share-result dispatchers below, which differ only in event name. Renaming
// the key here means changing all three listeners.
void postSucceed(const char* eventName, bool isSucceed)
{
    engine::ValueMap map;
    map.emplace("isSucceed", engine::Value(isSucceed));
    post(eventName, map);
}

} // namespace

void EventManager::dispatchShareSNSEvent(bool isSucceed)
{
    postSucceed(eventname::ShareToSNS, isSucceed);
}

void EventManager::addShareSNSEventListener(const std::function<void(bool)>& callback)
{
    addTyped(eventname::ShareToSNS, false, [callback](PayloadReader& r) {
        bool isSucceed = r.getBool("isSucceed");
        if (r.ok())
            callback(isSucceed);
    });
}

// Has its own event name, so this result does not reach listeners of the share event above,
// although the payload looks the same.
void EventManager::dispatch_SNS_ResultEvent(bool isSucceed)
{
    postSucceed(eventname::SNS_Result, isSucceed);
}

void EventManager::add_SNS_ResultEventListener(const std::function<void(bool)>& callback)
{
    addTyped(eventname::SNS_Result, false, [callback](PayloadReader& r) {
        bool isSucceed = r.getBool("isSucceed");
        if (r.ok())
            callback(isSucceed);
    });
}

void EventManager::dispatchTwitterShareWithResultForAndroidEvent(bool isSucceed)
{
    postSucceed(eventname::TwitterShareWithResultForAndroid, isSucceed);
}

// Called for failures as well as successes: a false flag is a valid payload, so the callback must
// look at its argument.
void EventManager::addTwitterShareWithResultForAndroidEventListener(const std::function<void(bool)>& callback)
{
    addTyped(eventname::TwitterShareWithResultForAndroid, false, [callback](PayloadReader& r) {
        bool isSucceed = r.getBool("isSucceed");
        if (r.ok())
            callback(isSucceed);
    });
}

// The result code is posted as a plain integer, unchecked. An empty event id is still stored under
// its key and is delivered like any other.
void EventManager::dispatchMapWndCloseAndOpenEvent(int closeResultCode, const std::string& eventId)
{
    engine::ValueMap map;
    map.emplace("closeResultCode", engine::Value(closeResultCode));
    map.emplace("eventId", engine::Value(eventId));
    post(eventname::MapWndCloseAndOpen, map);
}

// Both values must be present, so a sender with no event id has to post an empty string; leaving
// the key out skips the callback.
void EventManager::addMapWndCloseAndOpenEventListener(const std::function<void(int, const std::string&)>& callback)
{
    addTyped(eventname::MapWndCloseAndOpen, false, [callback](PayloadReader& r) {
        int closeResultCode = r.getInt("closeResultCode");
        std::string eventId = r.getString("eventId");
        if (r.ok())
            callback(closeResultCode, eventId);
    });
}
