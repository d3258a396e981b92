/*
 * Turns the gifts in _gifts into list rows, one cell for each. setupCell chooses the button, the
 * content icon and the sender's picture, has makeGiftRowTexts word the row, puts the gift's name
 * before a bare count and passes the texts to placeRowLines, which breaks them so they stay clear
 * of the button. Type numbers are tested separately in getAnimeKey, isFriendGift, setContentIcon,
 * the title tables and setupCell, so a new type may need an entry in several of them.
 */
#include "game/features/giftbox/GiftListDataSource.h"

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/core/CCLog.h"
#include "engine/scene/CCSprite.h"
#include "engine/text/CCLabel.h"
#include "engine/ui/UIEditBox.h"
#include "game/api/EventData.h"
#include "game/api/CommodityInfo.h"
#include "game/api/EventInfo.h"
#include "game/api/QuroInfo.h"
#include "game/features/giftbox/GiftValues.h"
#include "game/master/CommodityMast.h"
#include "game/master/QuroMast.h"
#include "game/features/giftbox/GiftboxText.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/GiftDialogs.h"
#include "game/ui/TextFormat.h"
#include "game/ui/UiRoles.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {

const engine::Color3B kTextColor(124, 97, 74);
// The row's lines at a size that reads at the default window.
constexpr float kRowTextSize = 26.0f;

// Titles that are one text key each, by gift type.
const std::map<int, const char*>& plainTitles()
{
    // Built on the first call and kept. It holds keys rather than words, and the key is looked up
    // each time a row is worded. Several types share a key, such as 7 and 38 or 2 and 45. Types
    // whose title needs a name, such as 12 or 50, must stay out of this table: it is searched
    // before the switch in makeGiftRowTexts and would hide their case there.
    static const std::map<int, const char*> titles = {
        { 1, "LS_TEXT_GIFT_LOGIN_BONUS" },
        { 2, "LS_TEXT_GIFT_MISSION" },
        { 3, "LS_TEXT_GIFT_WORLD_RECORD" },
        { 4, "LS_TEXT_GIFT_GACHA" },
        { 5, "LS_TEXT_GIFT_STAGE_CLEAR_FIRST" },
        { 6, "LS_TEXT_GIFT_INVITE" },
        { 7, "LS_TEXT_GIFT_EVENT" },
        { 8, "LS_TEXT_GIFT_OVERTAKE_STAGE" },
        { 9, "LS_TEXT_GIFT_OVERTAKE_SCORE" },
        { 10, "LS_TEXT_GIFT_SPECIAL" },
        { 11, "LS_TEXT_GIFT_APOLOGY" },
        { 19, "LS_TEXT_GIFT_TAPJOY_REWARD" },
        { 20, "LS_TEXT_GIFT_FROM_GM" },
        { 21, "LS_TEXT_GIFT_PACK_SALE" },
        { 22, "LS_TEXT_GIFT_OFFER_REWARD" },
        { 23, "LS_TEXT_GIFT_BOX_GACHA_BONUS" },
        { 24, "LS_TEXT_GIFT_FEST_RANKING_REWARD" },
        { 25, "LS_TEXT_GIFT_FEST_RANKING_LUCKY" },
        { 26, "LS_TEXT_GIFT_FEST_MY_FESPO" },
        { 27, "LS_TEXT_GIFT_FEST_ALL_FESPO" },
        { 28, "LS_TEXT_GIFT_FEST_POINT_RANKING_REWARD" },
        { 29, "LS_TEXT_GIFT_HI_SCORE_UPDATE_REWARD" },
        { 30, "LS_TEXT_GIFT_GARA_GARA_CP" },
        { 31, "LS_TEXT_GIFT_DROP_STAGEPLAY" },
        { 32, "LS_TEXT_GIFT_GARDENING_REWARD" },
        { 33, "LS_TEXT_DOJO_STAGE_CLEAR_REWARD" },
        { 34, "LS_TEXT_DOJO_LEVEL_RANKING_REWARD" },
        { 35, "LS_TEXT_DOJO_LEVEL_UP_REWARD" },
        { 36, "LS_TEXT_CRAFT_LEVEL_UP_REWARD" },
        { 37, "LS_TEXT_CRAFT_ITEM_RANKING_REWARD" },
        { 38, "LS_TEXT_GIFT_EVENT" },
        { 39, "LS_TEXT_EVENT_SERIAL_COUNT_REWARD" },
        { 40, "LS_TEXT_GIFT_PACK_SALE" },
        { 41, "LS_TEXT_SHARE_BONUS" },
        { 42, "LS_TEXT_GIFT_DINNER_AREA_MISSION" },
        { 43, "LS_TEXT_GIFT_DINNER_STAGE_CLEAR_FIRST" },
        { 44, "LS_TEXT_GIFT_DINNER_STAGE_STAR_CHALLENGE_CLEAR_FIRST" },
        { 45, "LS_TEXT_GIFT_MISSION" },
        { 46, "LS_TEXT_GIFT_SUGOROKU_BLOCK" },
        { 47, "LS_TEXT_GIFT_SUGOROKU_POINT" },
        { 48, "LS_TEXT_GIFT_SUGOROKU_ITEM" },
        { 49, "LS_MSG_GIFT_PROFILE_PICTURE" },
        { 52, "LS_TEXT_GIFT_CAMPAIGN" },
        { 53, "LS_TEXT_GIFT_QURO_ACTIVITY" },
        { 55, "LS_TEXT_GIFT_OTOMO_QURO_MISSION" },
        { 57, "LS_TEXT_GIFT_GOGO_QURO" },
        { 58, "LS_TEXT_GIFT_WEBSTORE" },
        { 59, "LS_TEXT_GIFT_FLAG_CLEAR_CHALLENGE" },
        { 60, "LS_TEXT_GIFT_GREAT_FLAG_CLEAR_CHALLENGE" },
    };
    return titles;
}

// Collaboration campaigns named by fixed labels, not text keys.
const std::map<int, const char*>& collaborationTitles()
{
    static const std::map<int, const char*> titles = {
        { 51, "コラボキャンペーン報酬" },
        { 54, "コラボミッション報酬" },
        { 56, "コラボログインボーナス" },
    };
    return titles;
}

using giftbox::text;

// These types show the sender's icon in setupCell. Types 14 and 15 also name someone in the title,
// but that is a character, so they get a character picture instead.
bool isFriendGift(int type)
{
    return type == 12 || type == 13 || type == 17 || type == 18 || type == 50;
}

// Type 13 is tested before the commodity, so such a row has no content icon whatever commodity it
// carries. The special commodities follow, and everything else goes to the common reward icon.
void setContentIcon(anim::Player* player, const GiftboxData& gift)
{
    if (gift.type == 13) {
        player->hidePartImage("ui_gifticon");
        return;
    }
    if (gift.commodityId == 5000) {
        const EventInfo* events = EventInfo::getInstance();
        const EventData* held = events != nullptr ? events->getHeldEventDataByType(23, false) : nullptr;
        // With no event of this type held there is no name to build a path from, so the part keeps
        // the image it has.
        if (held == nullptr)
            return;
        std::string name;
        // The event's extra id names the icon when there is one; a failed lookup or an empty
        // result falls back to the event's own id.
        if (!uirole::playerState().getEventExtraId(held->getEventId(), name) || name.empty())
            name = held->getEventId();
        const std::string path = GiftListDataSource::realGoodsIconPath(name);
        engine::Sprite* icon = path.empty() ? nullptr : engine::Sprite::create(path);
        if (icon == nullptr)
            return;
        icon->setScale(0.5f);
        icon->setPositionX(20);
        // The part's image is hidden only once the replacement exists, so a missing file does not
        // leave the slot blank. The character icon below keeps the same order.
        player->hidePartImage("ui_gifticon");
        player->addChildToPart("ui_gifticon", icon, 0);
        return;
    }
    if (gift.commodityId == 801) {
        uirole::IconServices* icons = uirole::iconServices();
        engine::Node* quro = icons != nullptr ? icons->createQuroAnimeFacing(gift.quroId, true) : nullptr;
        if (quro != nullptr) {
            quro->setScale(0.5f);
            player->hidePartImage("ui_gifticon");
            player->addChildToPart("ui_gifticon", quro, 0);
        }
        return;
    }
    CommonUtil::setRewardIcon(player, "ui_gifticon", gift.commodityId, gift.paramId, false, false, false);
}

// The widest text a label under the node holds, as drawn in the node's space.
float widestLabel(engine::Node* node)
{
    float widest = 0;
    for (engine::Node* child : node->getChildren()) {
        // A mirrored label has a negative scale, and without fabs its width would lose every
        // comparison with max.
        if (auto* label = dynamic_cast<engine::Label*>(child))
            widest = std::max(widest, label->getContentSize().width * std::fabs(label->getScaleX()));
        widest = std::max(widest, widestLabel(child));
    }
    return widest;
}

// The row's texts run to the left of its button: a text too long for the room its slot leaves
// there is broken at words, and then the lines follow one another down the slots' rows (spread
// evenly between the first and the last when there are more lines than rows), each at its own
// slot's left edge. Texts that fit stand on their slots as laid out.
void placeRowLines(anim::Player* player, const GiftRowTexts& texts)
{
    struct Line {
        const char* slot;
        std::string text;
        float slotY;
    };
    const char* const slots[] = { "systemfont_1", "systemfont_2", "systemfont_3" };
    const std::string* const said[] = { &texts.title, &texts.line2, &texts.line3 };
    // The button is a player of its own, its face centred on the part.
    anim::PartStateInfo button;
    anim::PartStateInfo face;
    anim::CustomSprite* buttonPart = player->getPart("button_all_get_1");
    anim::Player* buttonPlayer = buttonPart != nullptr ? buttonPart->getChildPlayer() : nullptr;
    // Both the part and its "normal" face are needed to know where the button begins. If either is
    // missing, the texts are left unbroken.
    const bool hasButton = player->getPartState(button, "button_all_get_1") && buttonPlayer != nullptr
        && buttonPlayer->getPartState(face, "normal");
    // The face is centred on the part, so half its drawn width lies to the left. With the button
    // at x 500 and a face 120 wide at a combined scale of 0.5, the left edge is 470; a slot at x
    // 100 then has 470 - 100 - 12 = 358 of room.
    const float buttonLeft = button.x - face.sizeX * std::fabs(face.scaleX * button.scaleX) / 2;
    // Clear space between the words and the button.
    constexpr float kGap = 12.0f;
    std::vector<Line> lines;
    std::vector<float> rows;
    bool broken = false;
    // The title's field as measured, shown as it is when the title stands on one line.
    engine::Node* titleField = nullptr;
    for (int i = 0; i < 3; ++i) {
        anim::PartStateInfo slot;
        if (!player->getPartState(slot, slots[i]))
            continue;
        // The row is noted before its text is looked at, so an empty text still gives up its row.
        // A title broken in two above an empty second line and a count makes three lines for three
        // rows.
        rows.push_back(slot.y);
        int room = static_cast<int>(buttonLeft - slot.x - kGap);
        // The title's name field draws in a face of its own: the room is measured in the labels'
        // letters by how much wider the field drew this title.
        if (i == 0 && room > 0 && !said[i]->empty())
            if (engine::Node* field
                = CommonUtil::createEditBox(*said[i], engine::Vec2(0, 0.5f), kTextColor, kRowTextSize)) {
                titleField = field;
                const float drawn = widestLabel(field);
                const float measured = CommonUtil::measureTextWidth(*said[i], static_cast<int>(kRowTextSize));
                // The room shrinks in the ratio of the two widths: with 300 of room, a title
                // measured at 200 but drawn at 250 is wrapped to 300 * 200 / 250 = 240. A measured
                // width of 0 is excluded, as it would reduce the room to nothing.
                if (drawn > measured && measured > 0)
                    room = static_cast<int>(static_cast<float>(room) * measured / drawn);
            }
        const std::vector<std::string> parts = hasButton && room > 0
            ? CommonUtil::wrapTextLines(*said[i], static_cast<int>(kRowTextSize), room, false)
            : std::vector<std::string> { *said[i] };
        // One broken text is enough to move every line off its own slot's row, as the lines below
        // it have to make way.
        broken = broken || parts.size() > 1;
        for (const std::string& part : parts)
            if (!part.empty())
                lines.push_back({ slots[i], part, slot.y });
    }
    // Dividing by one less than the count puts the first line on the top row and the last on the
    // bottom one. Rows at 100, 70 and 40 with four lines give a pitch of 20, so the lines stand at
    // 100, 80, 60 and 40. A single line has no gap to divide, hence the guard.
    const float pitch = lines.size() > 1 && !rows.empty()
        ? (rows.front() - rows.back()) / static_cast<float>(lines.size() - 1)
        : 0.0f;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        engine::Node* slot = player->getPart(lines[i].slot);
        if (slot == nullptr)
            continue;
        float row = lines[i].slotY;
        // While there are rows enough the lines take them one by one from the top; the even pitch
        // is used when there are more lines than rows.
        if (broken)
            row = lines.size() <= rows.size() ? rows[i] : rows.front() - pitch * static_cast<float>(i);
        // The title may carry a sender's name, which a name field shows.
        engine::Node* shown = lines[i].slot == slots[0] && titleField != nullptr && lines[i].text == texts.title
            ? titleField
            : lines[i].slot == slots[0]
            ? static_cast<engine::Node*>(
                CommonUtil::createEditBox(lines[i].text, engine::Vec2(0, 0.5f), kTextColor, kRowTextSize))
            : CommonUtil::createLabel(lines[i].text, engine::Vec2(0, 0.5f), kTextColor, kRowTextSize);
        if (shown == nullptr)
            continue;
        // The node becomes a child of its slot, so it is moved by the difference between the
        // wanted row and the slot's row, not to the row itself. A line from a slot at 40 meant for
        // row 60 moves up by 20, and an unbroken text moves by 0.
        shown->setPositionY(shown->getPositionY() + row - lines[i].slotY);
        slot->addChild(shown);
    }
}

} // namespace

// Accepts a bare name only, so that the result is always one file directly under "event/": "fair"
// gives "event/fair_icon.png". An empty name, a slash of either kind or ".." gives an empty path,
// which setContentIcon takes as no icon.
std::string GiftListDataSource::realGoodsIconPath(const std::string& name)
{
    if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos
        || name.find('\\') != std::string::npos) {
        engine::log("GiftListDataSource: no icon for the campaign name \"%s\"", name.c_str());
        return {};
    }
    return "event/" + name + "_icon.png";
}

// The title is settled in a fixed order: the gift's own message, the plain table, the
// collaboration table, then the formats that need a name. A message therefore replaces the title
// of any type, and the second line that goes with a format is then left empty.
GiftRowTexts makeGiftRowTexts(
    const GiftboxData& gift, int langId, const std::function<std::string(int quroId)>& quroName)
{
    GiftRowTexts texts;
    if (!gift.giftboxMessage.empty()) {
        texts.title = gift.giftboxMessage;
    } else if (auto plain = plainTitles().find(gift.type); plain != plainTitles().end()) {
        texts.title = text(plain->second);
    } else if (auto fixed = collaborationTitles().find(gift.type); fixed != collaborationTitles().end()) {
        texts.title = fixed->second;
    } else {
        const char* first = nullptr;
        const char* second = nullptr;
        std::string name = gift.displayName;
        switch (gift.type) {
        case 12:
            first = "LS_MSG_FORMAT_GIFT_FRIEND_PRESENT_0";
            second = "LS_MSG_FORMAT_GIFT_FRIEND_PRESENT_1";
            break;
        case 13:
            first = "LS_MSG_FORMAT_GIFT_REQUEST";
            break;
        case 14:
        case 15:
            first = "LS_MSG_FORMAT_GIFT_MAP_SKILL_ROLLING_0";
            second = "LS_MSG_FORMAT_GIFT_MAP_SKILL_ROLLING_1";
            // These titles name a character, not the sender, so the display name is replaced.
            // Without a lookup function the name is empty.
            name = quroName ? quroName(gift.quroId) : std::string();
            break;
        case 17:
            first = "LS_MSG_FORMAT_GIFT_REPLY_REQUEST_0";
            second = "LS_MSG_FORMAT_GIFT_REPLY_REQUEST_1";
            break;
        case 18:
            first = "LS_MSG_FORMAT_GIFT_MAP_UNLOCK_GRATITUDE_0";
            second = "LS_MSG_FORMAT_GIFT_MAP_UNLOCK_GRATITUDE_1";
            break;
        case 50:
            // The first half alone depends on the language; the second is the same as for type 12.
            first = langId == 1 ? "LS_MSG_FORMAT_GIFT_NPC_PRESENT_0" : "LS_MSG_FORMAT_GIFT_FRIEND_PRESENT_0";
            second = "LS_MSG_FORMAT_GIFT_FRIEND_PRESENT_1";
            break;
        default:
            break;
        }
        if (first != nullptr) {
            texts.title = uitext::format(text(first), { name });
            if (second != nullptr)
                texts.line2 = text(second);
        } else {
            // A type found in neither table nor the switch, such as 16, still gets a visible title
            // with its number.
            texts.title = uitext::format("未対応タイプ(%d)", { gift.type });
        }
    }
    // This runs whichever way the title was chosen, and returns before the third line is set. The
    // empty third line also keeps setupCell from adding a gift name and count to the row.
    if (gift.type == 13) {
        texts.line2 = gift.commodityId == 701 ? uitext::format(text("LS_MSG_FORMAT_GIFT_SEND_MATERIAL"), { gift.mapId })
                                              : text("LS_MSG_GIFT_SEND_CLOVER");
        return texts;
    }
    switch (gift.commodityId) {
    case 109:
        texts.line3 = text("LS_TEXT_GIFT_CLOVER_15MIN");
        break;
    case 110:
    case 6010:
        texts.line3 = text("LS_TEXT_GIFT_CLOVER_30MIN");
        break;
    case 111:
    case 6011:
        texts.line3 = text("LS_TEXT_GIFT_CLOVER_1HR");
        break;
    case 1502:
        texts.line3 = text("LS_TEXT_PROFILE_PICTURE");
        break;
    // The plain number is what setupCell looks for when it decides to add the gift's name, so
    // changing its form here would stop that from matching.
    default:
        texts.line3 = std::to_string(gift.number);
        break;
    }
    return texts;
}

std::int64_t GiftListDataSource::numberOfCellsInTableView(TableView*)
{
    return static_cast<std::int64_t>(_gifts.size());
}

engine::Size GiftListDataSource::cellSizeForTable(TableView*)
{
    return engine::Size(580, 120);
}

namespace {

// What a gift is, in words: the character of a character gift, else the commodity's name; empty
// when the master data names neither.
std::string giftName(const GiftboxData& gift)
{
    if (gift.commodityId == 801) {
        const QuroInfo* quros = QuroInfo::getInstance();
        const QuroMast* row = quros != nullptr ? quros->quroMastMap.find(gift.paramId) : nullptr;
        return row != nullptr ? row->quroName : std::string();
    }
    const CommodityInfo* commodities = CommodityInfo::getInstance();
    const CommodityMast* row = commodities != nullptr ? commodities->getCommodityMast(gift.commodityId) : nullptr;
    return row != nullptr ? row->name : std::string();
}

} // namespace

// An index outside the list gets the ordinary user layout, so no gift is read for it.
std::string GiftListDataSource::getAnimeKey(std::int64_t index) const
{
    const bool npc = index >= 0 && index < static_cast<std::int64_t>(_gifts.size())
        && _gifts[static_cast<size_t>(index)].type == 50;
    return npc ? "set_npc/set_npc" : "set_user_7/set_user_7";
}

// Both buttons are registered for every row, and setupCell hides the one that the gift does not
// use.
void GiftListDataSource::getButtonNames(std::vector<const char*>& names) const
{
    names.push_back("button_all_get_1");
    names.push_back("button_all_send_1");
}

void GiftListDataSource::setupCell(anim::Player* player, std::int64_t index)
{
    if (player == nullptr || index < 0 || index >= static_cast<std::int64_t>(_gifts.size()))
        return;
    const GiftboxData& gift = _gifts[static_cast<size_t>(index)];
    // Type 13 keeps the send button and every other type the get button, which is disabled while
    // the gift cannot be received. The unused button is hidden but the other is not shown
    // explicitly, so the player is expected to arrive with both visible.
    if (gift.type == 13) {
        player->setPartVisible("button_all_get_1", false);
    } else {
        player->setPartVisible("button_all_send_1", false);
        player->setButtonEnabled("button_all_get_1", gift.isReceivable != 0);
    }
    setContentIcon(player, gift);
    // Hidden for every row first, then shown again below for types 14 and 15, whose character
    // picture takes the place of the user icon.
    player->setPartVisible("ch_dummy_r", false);
    player->hidePartImage("ui_medal_dummy");
    if (isFriendGift(gift.type)) {
        setGiftSenderIcon(player, toGiftValue(gift));
    } else if (gift.type == 14 || gift.type == 15) {
        player->setPartVisible("set_usericon_usericon_2", false);
        player->setPartVisible("ch_dummy_r", true);
        CommonUtil::setQuroPicture(player, gift.quroId);
    } else {
        CommonUtil::resetUserIcon(player, "ui_usericon_qurogami");
    }
    GiftRowTexts texts = makeGiftRowTexts(gift, uirole::textSource().getLangId(), [](int quroId) {
        const QuroInfo* quros = QuroInfo::getInstance();
        const QuroMast* row = quros != nullptr ? quros->quroMastMap.find(quroId) : nullptr;
        return row != nullptr ? row->quroName : std::string();
    });
    // A bare count says how many but not of what: the gift's name goes before it, as the icon
    // alone does not tell an item or a character by name.
    if (!texts.line3.empty() && texts.line3 == std::to_string(gift.number))
        if (const std::string name = giftName(gift); !name.empty())
            texts.line3 = uitext::format(text("LS_TEXT_FORMAT_GIFT_NAMED_COUNT"), { name, gift.number });
    // Placed last because the lengths of the final texts, including the added name, decide where
    // the lines break.
    placeRowLines(player, texts);
}
