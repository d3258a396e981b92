/*
 * Builds the map's header in a small form with rubies and a full form that adds coins, clovers and
 * dinner tickets. Setup hangs number counters on parts of the header animation and registers
 * listeners; from then on currency changes arrive as named events, and each listener reads the
 * player's data again instead of trusting a passed amount. Reward animations run first and post
 * those events or apply held-back values when they end, or at once if the animation is missing.
 * Badges and full or endless marks are polled on each update, with a cache so that just real
 * changes reach the animation player.
 */
#include "game/map/MapHeaderUI.h"

#include "anim/CustomSprite.h"
#include "anim/HostServices.h"
#include "anim/Player.h"
#include "anim/ResourceManager.h"
#include "engine/core/CCLog.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "game/api/ClientState.h"
#include "game/api/DinnerInfo.h"
#include "game/api/EventInfo.h"
#include "game/api/GameData.h"
#include "game/api/PlayerData.h"
#include "game/map/MapLookups.h"
#include "game/map/MapRoles.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/NumberSpriteCell.h"

#include <algorithm>
#include <new>

namespace {

// The header's number style and scale.
constexpr int kCounterStyle = 3;
constexpr float kCounterScale = 0.8f;
// Sale targets of the badges.
constexpr int kSaleRuby = 1;
constexpr int kSaleCoin = 2;
constexpr int kSaleClover = 3;
constexpr int kSaleDinnerTicket = 13;
constexpr int kEventPointEntry = 4;

using maplookup::playerData;

void post(const char* eventName)
{
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(eventName);
}

// An active event id of 0 means that no sale runs for the target.
bool saleRunning(int target)
{
    return uirole::saleEvents().getActiveSaleEventId(target) != 0;
}

void applyHeldBackValues()
{
    if (PlayerData* me = playerData())
        me->applyPendingCoinClover();
}

// Also 0 without game data, which the reward animations treat like a stage without event points
// and so hide the point icons.
int stageEventPoints()
{
    const GameData* game = GameData::getInstance();
    return game != nullptr ? game->getEventPoint() : 0;
}

} // namespace

// --- the small header -------------------------------------------------------------------------

MapHeaderMiniUI* MapHeaderMiniUI::create()
{
    // Two-step creation: the nothrow new gives null when memory runs out, and a failed init is
    // deleted by hand because the object has not been handed to the autorelease pool yet. On
    // success the caller receives an autoreleased header and must add it to a parent or retain it.
    auto* header = new (std::nothrow) MapHeaderMiniUI();
    if (header == nullptr)
        return nullptr;
    if (!header->init()) {
        delete header;
        return nullptr;
    }
    header->autorelease();
    return header;
}

// Rubies still pending are held back from the display. With 120 rubies of which 20 are pending it
// shows 100; with 10 and 30 pending the difference of -20 is clamped to 0.
int MapHeaderMiniUI::shownRuby()
{
    const PlayerData* me = playerData();
    if (me == nullptr)
        return 0;
    return std::clamp(me->getRuby() - me->getPendingItemRuby(), 0, kRubyCap);
}

int MapHeaderMiniUI::shownCoin()
{
    const PlayerData* me = playerData();
    if (me == nullptr)
        return 0;
    // Both are 32-bit values the answers keep in range; the difference is taken in 64 bits.
    const int64_t shown = static_cast<int64_t>(me->getCoin()) - me->getPendingItemCoin();
    // The clamp comes before the cast, so the value is already within 0 and the cap when it is
    // narrowed to int.
    return static_cast<int>(std::clamp<int64_t>(shown, 0, kCoinCap));
}

void MapHeaderMiniUI::playSe(int id)
{
    if (anim::HostServices* host = anim::hostServices())
        host->playSe(id);
}

// Used when no header player is given: it makes one, adds it as a child, starts the header look
// and passes it to initWithPlayer. A missing project is logged without failing the init, because
// the later steps cope with absent parts.
bool MapHeaderMiniUI::init()
{
    anim::Player* own = anim::Player::create();
    if (own == nullptr)
        return false;
    addChild(own);
    if (!own->setData("ui_menu_main"))
        engine::log("MapHeaderMiniUI: no project ui_menu_main");
    own->play(getHeaderAnimeName(), 1, 0);
    own->setPosition(engine::Vec2(0, 667));
    return initWithPlayer(own);
}

// Remembers the last state asked for each part, since update calls this on every frame. A first
// showPart(part, false) is forwarded, a second one returns early, and a later true is forwarded
// again. Parts handled here must not also be switched directly after that, or the remembered state
// would no longer match the screen and a needed change would be skipped.
void MapHeaderMiniUI::showPart(const char* part, bool visible)
{
    if (player == nullptr)
        return;
    // On a first call try_emplace already stores the wanted state, so the added flag is needed to
    // tell a new entry from an unchanged one.
    const auto [entry, added] = shownParts.try_emplace(part, visible);
    if (!added && entry->second == visible)
        return;
    entry->second = visible;
    player->setPartVisible(part, visible);
}

// Hides the placeholder image of the part and hangs the number on the part itself, so the number
// follows the header's layout and animation. The result may be null, and the code that updates
// counters tests for that.
NumberSpriteCell* MapHeaderMiniUI::makeCounter(const char* part, int value)
{
    // A header look without the counter's place (a hall whose project draws no header) shows no
    // counter: hung on the header itself it would stand unnamed in the window's middle.
    engine::Node* host = player != nullptr ? player->hidePartImageAndGetPart(part) : nullptr;
    if (host == nullptr)
        return nullptr;
    NumberSpriteCell* cell = CommonUtil::makeNumberPlayer(kCounterStyle, value);
    if (cell == nullptr)
        return nullptr;
    cell->setScale(kCounterScale);
    host->addChild(cell);
    return cell;
}

void MapHeaderMiniUI::makePlusButton(const char* part, const char* eventName)
{
    if (player == nullptr)
        return;
    // The tap handler runs long after this call, so it captures a std::string and does not depend
    // on the lifetime of the passed pointer.
    const std::string name = eventName;
    player->makeButton(part, [this, name](anim::CustomSprite*) {
        // Read at the time of the tap, so the disable and enable events act on buttons that
        // already exist.
        if (plusButtonsEnabled)
            engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(name);
    });
}

bool MapHeaderMiniUI::initWithPlayer(anim::Player* headerPlayer)
{
    if (!engine::Layer::init())
        return false;
    // Must be set before the counters and buttons are made, since both helpers give up when the
    // player is null.
    player = headerPlayer;
    // Start state before the first update. The small header's update can bring back the ruby badge
    // alone; the full header's update also drives the other three badges and the endless and full
    // marks. These direct calls bypass the showPart cache, which is still empty here, so the first
    // showPart for a part goes through in any case.
    if (player != nullptr)
        for (const char* part : { "ui_badge_sale_clover", "ui_badge_sale_ticket", "ui_badge_sale_coin",
                 "ui_badge_sale_ruby", "ui_clover_endless", "ui_txt_full", "num_header_coin_1", "num_header_ruby_1",
                 "num_header_clover_1", "num_header_clover_3" })
            player->setPartVisible(part, false);
    // The value is read before the counter is made and before the listeners exist, so the first
    // update event compares against what is on screen.
    rubyValue = shownRuby();
    rubyCounter = makeCounter("num_header_ruby", rubyValue);
    makePlusButton("button_common_plus_ruby", "event_PlusRubyBtnTapped");

    followCurrency("event_UpdateRuby", "event_UpdateRubyAtItemCancel", &shownRuby, 42, rubyValue, rubyCounter);
    eventManager.addListenerWithFlag(
        "event_PlusBtnDisable", [this](engine::EventCustom*) { plusButtonsEnabled = false; }, false);
    eventManager.addListenerWithFlag(
        "event_PlusBtnEnable", [this](engine::EventCustom*) { plusButtonsEnabled = true; }, false);
    eventManager.addListenerWithFlag(
        "event_EnterForeground",
        [this](engine::EventCustom*) {
            if (player != nullptr)
                player->clearPartShaders();
            if (rubyCounter != nullptr)
                rubyCounter->clearShaders();
        },
        false);
    // The effect plays first and the update event is posted from its end, so the number and the
    // rise sound follow the animation instead of preceding it.
    eventManager.addListenerWithFlag(
        "event_PlayGetRuby",
        [this](engine::EventCustom*) { playGetAnime(this, "add_currency_ruby", [] { post("event_UpdateRuby"); }); },
        false);
    scheduleUpdate();
    if (player != nullptr)
        player->resumeFromFrame(0);
    return true;
}

// Registers the two listeners that keep one currency up to date. The update event compares the
// newly read amount with the last shown one: going from 100 to 130 plays riseSe, going from 130 to
// 80 is silent. The cancel event takes over the new amount without any sound. The counter is
// captured by reference and tested at each event, since a header look without its place leaves it
// null.
void MapHeaderMiniUI::followCurrency(const char* updateEvent, const char* cancelEvent, int (*shown)(), int riseSe,
    int& value, NumberSpriteCell*& counter)
{
    // The references are members, alive as long as the listeners of this header.
    eventManager.addListenerWithFlag(
        updateEvent,
        [shown, riseSe, &value, &counter](engine::EventCustom*) {
            const int next = shown();
            // Only a rise is heard.
            if (value < next)
                playSe(riseSe);
            // Stored even when there is no counter, so the next comparison and its sound still
            // work from the current amount.
            value = next;
            if (counter != nullptr)
                counter->setNumberDeferred(next);
        },
        false);
    eventManager.addListenerWithFlag(
        cancelEvent,
        [shown, &value, &counter](engine::EventCustom*) {
            value = shown();
            if (counter != nullptr)
                counter->setNumberDeferred(value);
        },
        false);
}

// Polls the sale state, so the badge follows a sale that starts or ends while the header is open.
void MapHeaderMiniUI::update(float)
{
    showPart("ui_badge_sale_ruby", saleRunning(kSaleRuby));
}

// Plays a one-shot effect under the node and runs the callback once, either when the animation
// ends or immediately when it cannot be played. Callers may rely on the callback to apply the
// currency and must not apply it themselves.
void MapHeaderMiniUI::playGetAnime(engine::Node* node, const char* name, const std::function<void()>& callback)
{
    // Registers the project file before setData asks for it by its key.
    anim::ResourceManager::getInstance()->addData("ui/ui_menu_giftlist.abp");
    anim::Player* effect = anim::Player::create();
    const std::string anime = std::string("anm_add_currency/") + name;
    if (node == nullptr || effect == nullptr || !effect->setData("ui_menu_giftlist") || !effect->hasAnime(anime)) {
        // Without the animation nothing would ever apply the currency.
        engine::log("MapHeaderMiniUI: no animation %s; the currency shows at once", anime.c_str());
        if (callback)
            callback();
        return;
    }
    node->addChild(effect);
    effect->setPlayEndCallback([callback](anim::Player* ended) {
        ended->setPlayEndCallback(nullptr);
        if (callback)
            callback();
        // Removal comes last because it can release the effect whose callback is running.
        ended->removeFromParent();
    });
    effect->play(anime, 1, 0);
    // Needs the effect to have its parent already: the placement converts through the parent's
    // space and returns early without one.
    placeOnOwnIcons(effect);
}

// For each mark in the effect, takes the centre of the matching header icon in world space,
// converts it to the effect's own space and sets it as the part's position offset. Going through
// world space keeps this correct wherever the effect's parent stands and however it is scaled.
void MapHeaderMiniUI::placeOnOwnIcons(anim::Player* effect) const
{
    // The header stands above every dialog and clear of their frames: what was got swells on the
    // header's own icon, never over the notice that tells of it nor the window the notice opened on.
    if (player == nullptr || effect->getParent() == nullptr)
        return;
    bool sized = false;
    for (const auto& [mark, icon] : { std::pair { "icon_ruby", "ui_icon_header_ruby" },
             std::pair { "icon", "ui_icon_header_coin" } }) {
        const anim::CustomSprite* own = player->getPart(icon);
        const engine::Size cell = effect->getPartOwnCellSize(mark);
        // Skips a pair when the header look lacks or hides the icon, or when the mark has no cell
        // height, which would also be a zero divisor in the scale below.
        if (own == nullptr || !own->isVisible() || cell.height <= 0)
            continue;
        const engine::Size size = own->getContentSize();
        const engine::Vec2 middle = own->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
        // The scale is set once, from the first usable pair, and before any offset is computed.
        // convertToNodeSpace depends on the effect's scale, so a later change would move the marks
        // already placed.
        if (!sized) {
            // The icons drawn the size of the header's own, however the header is scaled.
            const engine::Node* parent = effect->getParent();
            // World distance between the icon's lower and upper edge, so the scale of each
            // ancestor is included.
            const float ownTall = own->convertToWorldSpace(engine::Vec2(0, size.height)).distance(
                own->convertToWorldSpace(engine::Vec2::ZERO));
            // World length of one unit in the parent's space, in other words the scale the effect
            // will inherit.
            const float parentScale
                = parent->convertToWorldSpace(engine::Vec2(0, 1)).distance(parent->convertToWorldSpace(engine::Vec2::ZERO));
            // An icon 40 tall in the world, a cell 80 high and a parent scale of 0.5 give 40 / (80
            // * 0.5) = 1, and the mark is then drawn 80 * 0.5 = 40 tall.
            if (ownTall > 0 && parentScale > 0)
                effect->setScale(ownTall / (cell.height * parentScale));
            sized = true;
        }
        effect->setPartPositionOffset(mark, effect->convertToNodeSpace(middle));
    }
}

// --- the full header --------------------------------------------------------------------------

MapHeaderUI* MapHeaderUI::create()
{
    auto* header = new (std::nothrow) MapHeaderUI();
    if (header == nullptr)
        return nullptr;
    if (!header->init()) {
        delete header;
        return nullptr;
    }
    header->autorelease();
    return header;
}

// Builds the header around a player that already exists. Unlike init, this path does not add the
// player as a child, so it stays where its owner put it in the scene. The ownership of the
// returned header is the same as for create.
MapHeaderUI* MapHeaderUI::createWithPlayer(anim::Player* headerPlayer)
{
    auto* header = new (std::nothrow) MapHeaderUI();
    if (header == nullptr)
        return nullptr;
    if (!header->initWithPlayer(headerPlayer)) {
        delete header;
        return nullptr;
    }
    header->autorelease();
    return header;
}

// Takes the header off the scheduler, which would otherwise go on calling update on a destroyed
// object.
MapHeaderUI::~MapHeaderUI()
{
    unscheduleUpdate();
}

// The base setup comes first because it stores the player that the coin counter and the plus
// buttons need. Coins then follow the same steps as rubies, with sound 41 for a rise instead of
// 42.
bool MapHeaderUI::initWithPlayer(anim::Player* headerPlayer)
{
    if (!MapHeaderMiniUI::initWithPlayer(headerPlayer))
        return false;
    coinValue = shownCoin();
    coinCounter = makeCounter("num_header_coin", coinValue);
    makePlusButton("button_common_plus_coin", "event_PlusCoinBtnTapped");
    followCurrency("event_UpdateCoin", "event_UpdateCoinAtItemCancel", &shownCoin, 41, coinValue, coinCounter);

    // One player is kept for the clover effect and started again at each event, while the currency
    // and reward effects are made anew and remove themselves.
    cloverEffect = anim::Player::create();
    if (cloverEffect != nullptr) {
        cloverEffect->setData("ui_menu_main");
        addChild(cloverEffect);
    }
    eventManager.addListenerWithFlag(
        "event_AddClover",
        [this](engine::EventCustom*) {
            // The sound comes before the null test, so added clovers are heard even without the
            // effect.
            playSe(43);
            if (cloverEffect == nullptr)
                return;
            cloverEffect->play("eff_clover/clover_add", 1, 0);
            cloverEffect->setPartVisible("menu_header_menu_header_1", false);
            cloverEffect->resumeFromFrame(0);
        },
        false);
    eventManager.addListenerWithFlag(
        "event_UpdateClover", [](engine::EventCustom*) {}, false);
    eventManager.addListenerWithFlag(
        "event_UseClover", [](engine::EventCustom*) { playSe(44); }, false);
    eventManager.addListenerWithFlag(
        "event_EnterForeground",
        [this](engine::EventCustom*) {
            if (coinCounter != nullptr)
                coinCounter->clearShaders();
        },
        false);
    eventManager.addListenerWithFlag(
        "event_PlayGetCoin",
        [this](engine::EventCustom*) { playGetAnime(this, "add_currency_coin", [] { post("event_UpdateCoin"); }); },
        false);
    // One shared animation for both currencies. Its end posts both events, and each currency then
    // decides by its own comparison whether its rise is heard.
    eventManager.addListenerWithFlag(
        "event_PlayGetRubyAndCoin",
        [this](engine::EventCustom*) {
            playGetAnime(this, "add_currency_set", [] {
                post("event_UpdateCoin");
                post("event_UpdateRuby");
            });
        },
        false);
    eventManager.addGetRewardEventListener([this](bool isClear) { playGetRewardAnime(isClear); });
    eventManager.addGetRewardFestListener([this](bool isClear) { playGetFestRewardAnime(isClear); });
    makePlusButton("button_common_plus_clover", "event_PlusCloverBtnTapped");
    if (player != nullptr) {
        player->hidePartImage("num_header_clover_2");
        player->getPartPlayer("num_time_ticket_1");
        makePlusButton("button_common_plus_dinner", "event_PlusDinnerTicketBtnTapped");
        if (anim::CustomSprite* dinner = player->getPart("button_common_plus_dinner")) {
            // Tickets show when the dinner area is open and at least one stage record exists. This
            // is worked out once during setup and merely read by update, so an area that opens
            // later appears after the header has been built again.
            dinnerTicketsShown = maprole::mapSession().isDinnerOpen();
            if (dinnerTicketsShown) {
                const DinnerInfo* info = DinnerInfo::getInstance();
                dinnerTicketsShown = info != nullptr && !info->getStageRecords().empty();
            }
            dinner->setButtonEnabled(dinnerTicketsShown);
        }
    }
    scheduleUpdate();
    if (player != nullptr)
        player->resumeFromFrame(0);
    return true;
}

void MapHeaderUI::update(float delta)
{
    // Keeps the ruby badge of the small header going, which this override would otherwise stop.
    MapHeaderMiniUI::update(delta);
    showPart("ui_badge_sale_clover", saleRunning(kSaleClover));
    showPart("ui_badge_sale_ticket", saleRunning(kSaleDinnerTicket));
    showPart("ui_badge_sale_coin", saleRunning(kSaleCoin));
    PlayerData* me = playerData();
    // The sale badges above do not need player data; the marks below do, and keep their last state
    // without it.
    if (me == nullptr)
        return;
    // Unlimited clovers rule out the full mark, so the two are never shown together.
    if (me->isCloverUnlimited()) {
        showPart("ui_txt_full", false);
        showPart("ui_clover_endless", true);
    } else {
        // Full starts at 99999: a count of 99998 does not show the mark yet.
        showPart("ui_txt_full", me->getClover() > 99998);
        showPart("ui_clover_endless", false);
    }
    bool full = false;
    bool endless = false;
    if (me->isDinnerTicketUnlimited()) {
        endless = true;
    } else {
        // The recovery is brought up to date before the count is read, so a ticket regained by now
        // already counts for the full mark.
        me->updateDinnerTicketRecovery();
        // Full from 5 tickets on: with 4 the recovery text shows, with 5 the full mark replaces
        // it.
        full = me->getDinnerTicketCount() > 4;
    }
    showPart("ui_txt_full_1", full && dinnerTicketsShown);
    showPart("ui_txt_recovery_ticket", !full && !endless && dinnerTicketsShown);
    // Unlimited tickets show the base and the endless mark even when tickets are otherwise not
    // shown; the full and recovery texts stay off in that case.
    showPart("ui_ticket_time_base", endless || dinnerTicketsShown);
    showPart("ui_ticket_endless", endless);
}

// Common start of the reward animations. It returns the running effect so the caller can hide
// parts of it. Null means that the animation could not be played and onEnd has already run, so the
// caller must neither use the effect nor apply the rewards again.
anim::Player* MapHeaderUI::playOnHeader(const std::string& project, const std::string& dataKey,
    const std::string& anime, const std::function<void()>& onEnd)
{
    anim::ResourceManager::getInstance()->addData(project);
    anim::Player* effect = anim::Player::create();
    if (effect == nullptr || !effect->setData(dataKey) || !effect->hasAnime(anime)) {
        // Without the animation the held-back values would never apply.
        engine::log("MapHeaderUI: no animation %s; the rewards apply at once", anime.c_str());
        if (onEnd)
            onEnd();
        return nullptr;
    }
    addChild(effect);
    effect->setPlayEndCallback([onEnd](anim::Player* ended) {
        ended->setPlayEndCallback(nullptr);
        if (onEnd)
            onEnd();
        ended->removeFromParent();
    });
    effect->play(anime, 1, 0);
    return effect;
}

void MapHeaderUI::playGetRewardAnime(bool isClear)
{
    const GameData* game = GameData::getInstance();
    // Craft mode has its own project and ends by applying the held-back values alone, without the
    // event-point update that the normal path posts.
    if (game != nullptr && game->isCraftMode()) {
        anim::Player* effect = playOnHeader("ui/ui_menu_stage_04_craft.abp", "ui_menu_stage_04_craft",
            isClear ? "anm_achieve_craft_add/achieve_clear" : "anm_achieve_craft_add/achieve_failed",
            applyHeldBackValues);
        if (effect != nullptr)
            effect->resumeFromFrame(0);
        return;
    }
    const EventInfo* events = EventInfo::getInstance();
    // The event pack is chosen when the current event has an entry of type kEventPointEntry,
    // whether or not this stage gave any points.
    const bool eventReward = game != nullptr && events != nullptr
        && events->getEventDataByType(game->getEventId(), kEventPointEntry) != nullptr;
    const std::string pack = eventReward ? "anm_achieve_event_add/" : "anm_achieve_add/";
    anim::Player* effect = playOnHeader("ui/ui_menu_stage_01_normal.abp", "ui_menu_stage_01_normal",
        pack + (isClear ? "achieve_clear" : "achieve_failed"), [] {
            post("event_UpdateEventPoint");
            applyHeldBackValues();
        });
    if (effect == nullptr)
        return;
    for (const char* part : { "ui_icon_clover_glow", "ui_icon_clover_glow_1", "ef_clover_add" })
        effect->setPartVisible(part, false);
    // The event pack with 0 points, for example after a stage that earned none, would show point
    // icons for nothing, so they are hidden here.
    if (eventReward && stageEventPoints() == 0) {
        effect->setPartVisible("ef_coin_add_1", false);
        CommonUtil::hidePartRange(effect, "ui_icon_event_point_%d", 1, 4);
    }
    // Restarted from the first frame after the parts are hidden, so the run that is seen begins
    // without them.
    effect->resumeFromFrame(0);
}

// Same flow as the normal reward, with one fixed pack for cleared and failed stages. Its end also
// posts the coin update, and the point icons depend on the points alone because there is no pack
// without them.
void MapHeaderUI::playGetFestRewardAnime(bool isClear)
{
    anim::Player* effect = playOnHeader("ui/ui_menu_stage_02_fes.abp", "ui_menu_stage_02_fes",
        isClear ? "anm_achieve_fes_add/achieve_clear" : "anm_achieve_fes_add/achieve_failed", [] {
            post("event_UpdateCoin");
            post("event_UpdateEventPoint");
            applyHeldBackValues();
        });
    if (effect == nullptr)
        return;
    if (stageEventPoints() == 0)
        CommonUtil::hidePartRange(effect, "ui_icon_event_point_%d", 1, 4);
    effect->resumeFromFrame(0);
}

// --- the seam ---------------------------------------------------------------------------------

engine::Node* MapHeaderFactory::createMapHeader(anim::Player* headerPlayer)
{
    // Null asks for a header that makes its own player; otherwise the header attaches to the given
    // one.
    if (headerPlayer == nullptr)
        return MapHeaderUI::create();
    return MapHeaderUI::createWithPlayer(headerPlayer);
}

MapHeaderFactory& MapHeaderFactory::shared()
{
    // Made on first use and kept until the program ends; callers get a reference and never delete
    // it.
    static MapHeaderFactory factory;
    return factory;
}
