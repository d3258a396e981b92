// The player's resources: player creation, clovers and their recovery clock, coin, ruby and gacha
// points, items, characters, map unlock keys, timed special statuses, unlimited clover and dinner
// ticket periods, gifts to the gift box, and the player's members in answers.
//
// Every add refuses a negative amount and every sum is capped instead of wrapping; refusals
// change nothing and are told by the result (false, -1, 26), never by an answer member.
#pragma once

#include <rapidjson/fwd.h>

#include <cstdint>
#include <string>
#include <vector>

class InsideServer;
class CommodityMast;
class ServerPlayerEntity;
class ServerPlayerDinnerInfoEntity;
class ServerPlayerDinnerUnlimitedDinnerTicketInfoEntity;

class PlayerLogic {
public:
    static constexpr std::int32_t kCloverCap = 99999;
    static constexpr std::int64_t kCloverRecoveryMs = 900000;
    static constexpr std::int32_t kItemCap = 99;
    static constexpr std::int32_t kMapUnlockKeysPerMap = 3;
    // Receive status of a commodity grant.
    static constexpr std::int32_t kReceived = 22;
    static constexpr std::int32_t kRefusedAtLimit = 26;
    static constexpr std::int32_t kNotHandled = -1;
    // How long unlimited clovers of the commodity run, in ms; 0 for another commodity.
    static std::int64_t unlimitedCloverDuration(std::int32_t commodityId);

    explicit PlayerLogic(InsideServer* server)
        : _server(server)
    {
    }
    virtual ~PlayerLogic() = default;
    PlayerLogic(const PlayerLogic&) = delete;
    PlayerLogic& operator=(const PlayerLogic&) = delete;

    // --- Creation and answers ----------------------------------------------------------------
    bool makePlayerData(const std::string& playerId);
    bool initPlayerRecord(ServerPlayerEntity& player);
    bool writePlayerData(rapidjson::Document& doc, rapidjson::Value& object);
    void writeItemList(rapidjson::Value& out, rapidjson::Document& doc);
    void writeItemData(rapidjson::Value& out, rapidjson::Document& doc);
    void writeMapUnlockKeyList(rapidjson::Value& out, rapidjson::Document& doc);
    bool writeFriendData(rapidjson::Document& doc, rapidjson::Value& array);
    void writeFreeItemInfo(rapidjson::Value& out, rapidjson::Document& doc);
    std::int64_t getOtomoQuroDelCountDouble();

    // --- Clover and timers ---------------------------------------------------------------------
    void recoverClover();
    void expireScoreUpQuro(ServerPlayerEntity& player);
    void addClover(std::int32_t count, std::int32_t giftType);
    bool startUnlimitedClover(ServerPlayerEntity& player, std::int32_t commodityId);
    bool startUnlimitedDinnerTicket(ServerPlayerDinnerInfoEntity* dinnerInfo,
        ServerPlayerDinnerUnlimitedDinnerTicketInfoEntity* ticketInfo, std::int32_t commodityId,
        bool refuseWhileRunning);

    // --- Currencies ------------------------------------------------------------------------------
    // Platform 1 is iOS ("iosRuby"), 2 Android ("androidRuby").
    std::int32_t getRuby(const ServerPlayerEntity& player, std::int32_t platform);
    std::int32_t getPaidRuby(const ServerPlayerEntity& player, std::int32_t platform);
    std::int32_t useRuby(ServerPlayerEntity& player, std::int32_t platform, std::int32_t cost);
    bool usePaidRuby(ServerPlayerEntity& player, std::int32_t platform, std::int32_t amount);
    std::int32_t useFreeRuby(ServerPlayerEntity& player, std::int32_t paidRuby, std::int32_t cost);
    bool addRuby(ServerPlayerEntity& player, std::int32_t platform, std::int32_t commodityId, std::int32_t amount);
    bool useCoin(ServerPlayerEntity& player, std::int32_t amount);
    bool addCoin(std::int32_t commodityId, std::int32_t amount);
    bool useGachaPoint(ServerPlayerEntity* player, std::int32_t amount);
    bool addGachaPoint(ServerPlayerEntity* player, std::int32_t amount);
    // Pays count times the commodity's price by its price type. Answers the cost (unit x count)
    // whether or not the balance covered it, -1 for a price type it does not pay; callers that
    // must refuse an unpaid purchase ask canPayPrice first.
    std::int64_t payPrice(
        ServerPlayerEntity* player, const CommodityMast* commodity, std::int32_t count, std::int32_t useDiscount);
    // True when payPrice of the same arguments would take the whole cost.
    bool canPayPrice(
        const ServerPlayerEntity* player, const CommodityMast* commodity, std::int32_t count, std::int32_t useDiscount);

    // --- Items, commodities and gifts ------------------------------------------------------------
    // The new number held, or -1 (no item commodity, a negative amount, or more than 99 held).
    std::int32_t addItem(std::int32_t commodityId, std::int32_t amount);
    std::int32_t addCommodity(std::int32_t commodityId, std::int32_t amount);
    std::int32_t addCommodityByType(std::int32_t commodityId, std::int32_t amount, bool noUnlimitedClover);
    bool addMapUnlockKey(std::int32_t mapId, std::int32_t count, std::int64_t fromGiftboxSeq);
    void addGiftbox(
        std::int32_t commodityId, std::int32_t number, std::int32_t type, std::int32_t quroId, std::int32_t mapId);
    void sendGift(std::int32_t commodityId, std::int32_t number, std::int32_t type);
    void sendGiftWithNumber(
        std::int32_t commodityId, std::int32_t number, std::int32_t type, std::int32_t quroId, std::int32_t mapId);
    // 2100-01-01 00:00:00 local time in ms: when the server's gifts expire.
    static std::int64_t giftExpirationDate();

    // --- Characters ------------------------------------------------------------------------------
    // justAchieved collects the beginner missions that a raised skill level completes.
    std::int32_t grantQuro(std::int32_t quroId, std::vector<std::int32_t>& justAchieved);
    std::int32_t addQuroSkillLevel(std::int32_t quroId, std::vector<std::int32_t>& justAchieved);
    std::int32_t raiseQuroLevel(std::int32_t itemId, std::int32_t quroId);

    // --- Special statuses (1 free item, 2 double deletion count of the otomo) ---------------
    void addSpecialStatus(std::int32_t extraId, std::int32_t minutes, std::int32_t statusType);

protected:
    InsideServer* _server;
};
