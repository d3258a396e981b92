// The player's characters and decks.
#include "game/server/logic/PlayerQuroLogic.h"

#include "game/master/ServerMasterDataManager.h"
#include "game/server/logic/LogicSupport.h"
#include "game/server/logic/TitleLogic.h"

#include <rapidjson/document.h>

using namespace serverlogic;

namespace {

// Builds the player's character records, finds them by slot and writes the three decks into the
// answer. myQuroIndex ties the lookups together: -1 means outside the player's own slots, 0 is the
// otomo's slot, and higher values follow in order. New records are handed to the caller, who must
// append them to playerQuroList. The raw pointers given out for owned records are borrowed from
// that list and last no longer than its entries. In the deck rows, index 100 marks the background
// instead of a member.
constexpr std::int32_t kBackgroundIndex = 100;

} // namespace

std::unique_ptr<ServerPlayerQuroEntity> PlayerQuroLogic::createQuro(std::int32_t quroId)
{
    if (!_server->getMasterData().getQuroMast(quroId))
        return nullptr;
    auto quro = std::make_unique<ServerPlayerQuroEntity>();
    quro->playerId = accountPlayerId(_server->getPlayerDatabase());
    quro->quroId = quroId;
    quro->level = 1;
    quro->skillLevel = 1;
    // Keeps a new character out of getMyQuroList until it is given a slot.
    quro->myQuroIndex = -1;
    quro->addLimitLevel = 0;
    quro->addScore = 0;
    return quro;
}

// A character already owned gains one skill level up to the master row's maximum; at the maximum
// the result is null and nothing changes. The two out values are written just for an owned
// character, so the caller must set them beforehand.
ServerPlayerQuroEntity* PlayerQuroLogic::addDrawnQuro(std::int32_t quroId, ServerPlayerQuroEntity* owned,
    std::int32_t& addLimitLevel, std::int32_t& addScore, std::unique_ptr<ServerPlayerQuroEntity>& created)
{
    if (owned) {
        const QuroMast* quro = _server->getMasterData().getQuroMast(quroId);
        if (quro && owned->skillLevel >= quro->maxSkillLv)
            return nullptr;
        owned->skillLevel += 1;
        addLimitLevel = owned->addLimitLevel;
        addScore = owned->addScore;
        return owned;
    }
    created = createQuro(quroId);
    // The new record is not in the list yet, hence the 1: with 9 characters owned, the title count
    // is 10.
    _server->getTitleLogic().addTitle(
        20, static_cast<std::int64_t>(_server->getPlayerDatabase().playerQuroList.size()) + 1);
    return created.get();
}

std::vector<ServerPlayerQuroEntity*> PlayerQuroLogic::getMyQuroList()
{
    std::vector<ServerPlayerQuroEntity*> list;
    for (const auto& quro : _server->getPlayerDatabase().playerQuroList)
        if (quro->myQuroIndex != -1)
            list.push_back(quro.get());
    // Stable, so characters sharing a slot index keep their list order.
    std::stable_sort(list.begin(), list.end(), [](const ServerPlayerQuroEntity* a, const ServerPlayerQuroEntity* b) {
        return a->myQuroIndex < b->myQuroIndex;
    });
    return list;
}

std::vector<std::int32_t> PlayerQuroLogic::getOwnedQuroIds()
{
    std::vector<std::int32_t> ids;
    for (const auto& quro : _server->getPlayerDatabase().playerQuroList)
        ids.push_back(quro->quroId);
    return ids;
}

ServerPlayerQuroEntity* PlayerQuroLogic::getFirstSlotQuro()
{
    return findFirst(_server->getPlayerDatabase().playerQuroList, [](const auto& row) { return row.myQuroIndex == 0; });
}

void PlayerQuroLogic::writeQuroDeckList(rapidjson::Value& out, rapidjson::Document& doc)
{
    auto& allocator = doc.GetAllocator();
    out.SetArray();
    // All three decks are written, even without rows; such a deck has an empty list and background
    // 0.
    for (std::int32_t deckId = 1; deckId <= 3; ++deckId) {
        rapidjson::Value list(rapidjson::kArrayType);
        std::int32_t background = 0;
        for (const auto& row : _server->getPlayerDatabase().playerQuroDeckList) {
            if (row->deckId != deckId)
                continue;
            if (row->quroIndex == kBackgroundIndex) {
                background = row->quroId;
                continue;
            }
            rapidjson::Value entry(rapidjson::kObjectType);
            entry.AddMember("quroIndex", row->quroIndex, allocator);
            entry.AddMember("quroId", row->quroId, allocator);
            // PushBack moves the value and leaves entry null, so a fresh one is built for each
            // row.
            list.PushBack(entry, allocator);
        }
        rapidjson::Value deck(rapidjson::kObjectType);
        deck.AddMember("deckId", deckId, allocator);
        deck.AddMember("quroIdList", list, allocator);
        deck.AddMember("backgroundQuroId", background, allocator);
        out.PushBack(deck, allocator);
    }
}
