// Reward rows of the fest and craft rankings, lucky ranks and the fest medal. The rows come from
// the event state; parts missing from a screen are passed over.
#include "game/ui/CommonUtil.h"

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/scene/CCSprite.h"
#include "engine/scene/CCSpriteFrameCache.h"
#include "game/ui/AnimFontData.h"
#include "game/ui/TextFormat.h"
#include "game/ui/UiRoles.h"

#include <algorithm>
#include <cstdio>

namespace {

using Row = uirole::EventRewards::RankingReward;

// Fills the one number of a printf style part name, so "ui_medal_%04d.png" with 7 gives
// "ui_medal_0007.png". The format must hold exactly one int conversion, since snprintf can't check
// it. A name longer than 127 characters is cut and still terminated.
std::string partName(const char* format, int a)
{
    char name[128];
    std::snprintf(name, sizeof(name), format, a);
    return name;
}

// The two-number form, for parts laid out as a grid: "set_gift_%d-%d" with 3 and 2 gives
// "set_gift_3-2". The order of the arguments has to follow the order in the format.
std::string partName(const char* format, int a, int b)
{
    char name[128];
    std::snprintf(name, sizeof(name), format, a, b);
    return name;
}

// Asks getPart first, so that getPartPlayer is called only for a part the screen has. A missing
// part gives null, which putReward takes as "nothing to draw". The player itself must not be null;
// the public functions check that before they get here.
anim::Player* childPlayer(anim::Player* player, const std::string& part)
{
    return player->getPart(part) ? player->getPartPlayer(part) : nullptr;
}

// The reward with its amount on the part's child player; false when the part has none.
bool putReward(anim::Player* player, const std::string& part, const Row& row)
{
    anim::Player* cell = childPlayer(player, part);
    if (cell == nullptr)
        return false;
    CommonUtil::setGiftIconWithAmount(cell, row.commodityId, row.amount, row.paramId);
    return true;
}

// The badges of the first and (for a range) the last rank of a tier.
void putRankBadges(anim::Player* player, std::pair<int, int> range)
{
    // A badge part is named after the rank it shows. Tier 4 of the term ranking is { 4, 10 } and
    // uses the parts ending in 4 and 10; tier 2 is { 2, 2 } and gets one badge, because the second
    // call is left out when both ends are equal.
    CommonUtil::setFestRankBadge(childPlayer(player, partName("set_rank_set_rank_%d", range.first)), range.first);
    if (range.second != range.first)
        CommonUtil::setFestRankBadge(childPlayer(player, partName("set_rank_set_rank_%d", range.second)), range.second);
}

// Draws one tier as a group of icons with a caption for its ranks. The number of rows picks the
// layout and rewardDispOrder the place in it: with two rows, the row of order 1 goes to
// "set_gift_2-1". With no rows the icons stay hidden and the caption is still written.
void putRewardIcons(anim::Player* player, const std::vector<Row>& rows, std::pair<int, int> range)
{
    // All three layouts are hidden first, because the loop below only turns parts on. Without
    // this, a tier of two rewards shown after one of three would leave the icons of both layouts
    // visible.
    CommonUtil::hidePartRange(player, "set_gift_3-%d", 1, 3);
    CommonUtil::hidePartRange(player, "set_gift_2-%d", 1, 2);
    player->setPartVisible("set_gift_1-1", false);
    for (const Row& row : rows) {
        const std::string part = partName("set_gift_%d-%d", static_cast<int>(rows.size()), row.rewardDispOrder);
        if (putReward(player, part, row))
            player->setPartVisible(part, true);
    }
    // A tier of a single rank has its own text with one number; the other text takes both ends,
    // such as 11 and 25.
    const uirole::TextSource& texts = uirole::textSource();
    const std::string text = range.first == range.second
        ? uitext::format(texts.getText("LS_TEXT_FORMAT_FEST_RANK"), { range.first })
        : uitext::format(texts.getText("LS_TEXT_FORMAT_FEST_RANK_FROM_TO"), { range.first, range.second });
    AnimFontData style;
    style.initWithPart(player, "ui_dummy_systemfont_2");
    // Size and colour are assigned after initWithPart, so they hold whatever the part supplied.
    // Moving them above that call could lose them.
    style.fontSize = 20;
    style.fontColor = engine::Color3B(255, 255, 255);
    style.makeLabelOnPart(player, "systemfont_txt", text);
}

// Hides both looks of the lucky ranks, the drawn badges and the ones for a term still open.
// Callers run it before turning parts on, so a change from one look to the other leaves nothing
// behind.
void hideLuckyParts(anim::Player* player)
{
    CommonUtil::hidePartRange(player, "set_rank_set_rank_lucky_%d", 1, 3);
    CommonUtil::hidePartRange(player, "ui_badge_rank_fes_lucky_%d", 1, 3);
}

// The first medal reward whose art is loaded, on "ui_medal_0000"; the got marks when owned.
void putMedal(anim::Player* player, const std::vector<uirole::EventRewards::Reward>& rewards,
    const std::vector<int>& ownedMedalIds)
{
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    for (const uirole::EventRewards::Reward& reward : rewards) {
        // Rewards of other kinds are skipped. A medal whose frame isn't in the cache is skipped
        // too, so a later medal in the list can still be used.
        if (reward.kind != 1501)
            continue;
        engine::SpriteFrame* frame = frames->getSpriteFrameByName(partName("ui_medal_%04d.png", reward.id));
        if (frame == nullptr)
            continue;
        engine::Sprite* medal = engine::Sprite::createWithSpriteFrame(frame);
        if (medal == nullptr)
            continue;
        // The part's own image is hidden so that only the sprite shows, and the "medal" child of
        // an earlier call is removed before the new one is added, or the two would lie on top of
        // each other.
        player->hidePartImage("ui_medal_0000");
        player->removePartChildByName("ui_medal_0000", "medal");
        player->addChildToPart("ui_medal_0000", medal, 0, "medal");
        if (std::find(ownedMedalIds.begin(), ownedMedalIds.end(), reward.id) != ownedMedalIds.end()) {
            player->setPartVisible("ui_fes_txt_medal_n", false);
            player->setPartVisible("ui_fes_medal_base_get", true);
            player->setPartVisible("ui_fes_txt_medal_get", true);
        }
        // One medal at most: the first one that can be drawn ends the search. The lines after the
        // loop run only when none was found, and take away the base, the medal part and its text.
        return;
    }
    player->setPartVisible("ui_fes_medal_base", false);
    player->setPartVisible("ui_medal_0000", false);
    player->setPartVisible("ui_fes_txt_medal_n", false);
}

} // namespace

// Ranks covered by a tier, both ends included. Tiers 1 to 3 are single ranks, and every tier from
// 7 up gives { 51, 99 }. A tier below 1 gives { 0, 0 }. getRankIconType splits the ranks at the
// same borders, so the two have to be changed together.
std::pair<int, int> CommonUtil::getRankRangeOfTier(int tier)
{
    if (tier < 1)
        return { 0, 0 };
    if (tier <= 3)
        return { tier, tier };
    if (tier == 4)
        return { 4, 10 };
    if (tier == 5)
        return { 11, 25 };
    if (tier == 6)
        return { 26, 50 };
    return { 51, 99 };
}

// The point ranking has its own, narrower borders and ends at tier 5. Unlike getRankRangeOfTier, a
// tier past the last one gives { 0, 0 } and not an open last group.
std::pair<int, int> CommonUtil::getPointRankRangeOfTier(int tier)
{
    if (tier >= 1 && tier <= 3)
        return { tier, tier };
    if (tier == 4)
        return { 4, 8 };
    if (tier == 5)
        return { 9, 20 };
    return { 0, 0 };
}

// The way back from a rank to its tier: rank 30 gives 6, and getRankRangeOfTier(6) is { 26, 50 }.
// A rank below 1 or above 99 gives 0.
int CommonUtil::getRankIconType(int rank)
{
    if (rank >= 1 && rank <= 3)
        return rank;
    if (rank >= 4 && rank <= 10)
        return 4;
    if (rank >= 11 && rank <= 25)
        return 5;
    if (rank >= 26 && rank <= 50)
        return 6;
    if (rank >= 51 && rank <= 99)
        return 7;
    return 0;
}

void CommonUtil::setFestRankRewardIcons(anim::Player* player, const std::string& eventId, int fesTermId, int tier)
{
    const uirole::EventRewards& rewards = uirole::eventRewards();
    if (player == nullptr || !rewards.hasFesRankingRewards(eventId))
        return;
    putRewardIcons(player, rewards.getFesRankingRewardList(eventId, 1, fesTermId, tier), getRankRangeOfTier(tier));
}

// Point ranking rows are requested with 3 and term 0, where the term ranking passes 1 and a real
// term id. The result tells the caller whether the event has ranking rewards at all; true doesn't
// mean that this tier had rows.
bool CommonUtil::setFestPointRankRewardIcons(anim::Player* player, const std::string& eventId, int tier)
{
    const uirole::EventRewards& rewards = uirole::eventRewards();
    if (player == nullptr || !rewards.hasFesRankingRewards(eventId))
        return false;
    putRewardIcons(player, rewards.getFesRankingRewardList(eventId, 3, 0, tier), getPointRankRangeOfTier(tier));
    return true;
}

void CommonUtil::setFestRankRewardRow(anim::Player* player, const std::string& eventId, int fesTermId, int tier)
{
    if (player == nullptr)
        return;
    const uirole::EventRewards& rewards = uirole::eventRewards();
    if (rewards.hasFesRankingRewards(eventId)) {
        for (const Row& row : rewards.getFesRankingRewardList(eventId, 1, fesTermId, tier))
            putReward(
                player, partName("layout_set_gift_fes_set_gift_%d_%d", row.rankDispOrder, row.rewardDispOrder), row);
    }
    // The badges depend on the tier alone, so they are set even when the event has no ranking
    // rewards.
    putRankBadges(player, getRankRangeOfTier(tier));
}

void CommonUtil::setFestPointRankRewardRow(anim::Player* player, const std::string& eventId, int tier)
{
    if (player == nullptr)
        return;
    const uirole::EventRewards& rewards = uirole::eventRewards();
    if (rewards.hasFesRankingRewards(eventId)) {
        // The slots are hidden before the rows are placed, because the number of rows decides
        // which slots are used: two rewards take slots 1 and 2, three take 3, 4 and 5.
        for (int slot = 1; slot <= 5; ++slot)
            player->setPartVisible(partName("layout_set_gift_fes_set_gift_%d_%d", tier, slot), false);
        const std::vector<Row> rows = rewards.getFesRankingRewardList(eventId, 3, 0, tier);
        // Up to two rewards take the first slots, more take the slots from the third on.
        const int shift = rows.size() > 2 ? 2 : 0;
        for (const Row& row : rows) {
            const std::string part
                = partName("layout_set_gift_fes_set_gift_%d_%d", row.rankDispOrder, row.rewardDispOrder + shift);
            if (putReward(player, part, row))
                player->setPartVisible(part, true);
        }
    }
    putRankBadges(player, getPointRankRangeOfTier(tier));
}

void CommonUtil::setCraftRankRewardRow(
    anim::Player* player, const int& tier, const int& craftItemId, const std::string& eventId)
{
    if (player == nullptr)
        return;
    const uirole::EventRewards& rewards = uirole::eventRewards();
    if (rewards.hasCraftEvent(eventId)) {
        for (const Row& row : rewards.getCraftRankingRewardList(eventId, craftItemId, tier)) {
            // One reward row can stand for several places on the screen. A row from 1 to 3 is
            // drawn three times, once at each rank; a row starting at 11 is drawn once, at place
            // 5, the icon type of its group.
            std::vector<int> ranks;
            if (row.dispRankFrom >= 1 && row.dispRankFrom <= 3) {
                // Ranks never pass 99: a wild end cannot run the loop away.
                for (int r = row.dispRankFrom; r <= std::min(row.dispRankTo, 99); ++r)
                    ranks.push_back(r);
            } else {
                ranks.push_back(getRankIconType(row.dispRankFrom));
            }
            for (int rank : ranks) {
                const std::string part = partName("layout_set_gift_craft_%d_%d", rank, row.rewardDispOrder);
                if (putReward(player, part, row))
                    player->setPartVisible(part, true);
            }
        }
    }
    putRankBadges(player, getRankRangeOfTier(tier));
}

void CommonUtil::setFestLuckyRewardRow(anim::Player* player, const std::string& eventId, int fesTermId)
{
    if (player == nullptr)
        return;
    hideLuckyParts(player);
    const uirole::EventRewards& rewards = uirole::eventRewards();
    // The list is read after the lucky parts are hidden, so a term without lucky rewards shows
    // neither look. The return on an empty list also keeps front() below valid.
    const std::vector<Row> rows = rewards.getFesLuckyRewardList(eventId, fesTermId);
    if (rows.empty())
        return;
    // Only the first row's reward is drawn; the rows after it add just their rank badges.
    putReward(player, partName("layout_set_gift_fes_set_gift_%d", rows.front().rewardDispOrder), rows.front());
    // The lucky ranks of a term are drawn once the term is over.
    const bool drawn = fesTermId < rewards.getCurrentFestTermId();
    for (const Row& row : rows) {
        if (drawn) {
            const std::string part = partName("set_rank_set_rank_lucky_%d", row.rankDispOrder);
            setFestRankBadge(childPlayer(player, part), row.dispRankFrom);
            player->setPartVisible(part, true);
        } else {
            player->setPartVisible(partName("ui_badge_rank_fes_lucky_%d", row.rankDispOrder), true);
        }
    }
}

void CommonUtil::setFestLuckyRankBadges(anim::Player* player, const std::string& eventId, int fesTermId)
{
    if (player == nullptr)
        return;
    hideLuckyParts(player);
    for (const Row& row : uirole::eventRewards().getFesLuckyRewardList(eventId, fesTermId)) {
        const std::string part = partName("set_rank_set_rank_%d", row.rankDispOrder);
        setFestRankBadge(childPlayer(player, part), row.dispRankFrom);
        player->setPartVisible(part, true);
    }
}

void CommonUtil::setFestRankMedal(
    anim::Player* player, const std::string& eventId, const std::vector<int>& ownedMedalIds)
{
    if (player == nullptr)
        return;
    // Ranking rows are reduced to the commodity and its parameter, the two values putMedal works
    // with. The rows are those of term 1, tier 1.
    std::vector<uirole::EventRewards::Reward> rewards;
    for (const Row& row : uirole::eventRewards().getFesRankingRewardList(eventId, 1, 1, 1))
        rewards.push_back({ row.commodityId, row.paramId });
    putMedal(player, rewards, ownedMedalIds);
}

void CommonUtil::setFestMissionMedal(
    anim::Player* player, const std::string& eventId, const std::vector<int>& ownedMedalIds)
{
    if (player == nullptr)
        return;
    std::vector<uirole::EventRewards::Reward> rewards;
    // When the lookup fails, whatever it may have put in the list is dropped, and putMedal then
    // hides the medal parts as for an event without a medal.
    if (!uirole::eventRewards().getEventRewardList(eventId, rewards))
        rewards.clear();
    putMedal(player, rewards, ownedMedalIds);
}
