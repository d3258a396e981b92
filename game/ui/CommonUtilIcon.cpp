// Commodity icons, medals, titles and user icons on parts. List cells are reused, so every
// operation first removes the children an earlier call may have left.
#include "game/ui/CommonUtil.h"

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/scene/CCSprite.h"
#include "engine/scene/CCSpriteFrameCache.h"
#include "engine/text/CCLabel.h"
#include "game/ui/NumberSpriteCell.h"
#include "game/ui/PictureIconSprite.h"
#include "game/ui/UiRoles.h"

#include <cstdio>
#include <map>
#include <memory>

namespace {

// These names are the map half of the map and cell pair that setPartCell takes. The two have to
// match, so a branch that changes one usually has to choose the other as well.
constexpr const char* kGiftIcons = "ui_gifticon";
constexpr const char* kFreeIcons = "ui_item_free_gifticon";
constexpr const char* kFreeIconsLarge = "ui_item_free_gifticon_l";
constexpr const char* kBoardGame = "ui_sugoroku";

// Holds bare pointers, which works because the table is filled from string literals and constants
// that live as long as the program.
struct Cell {
    const char* map;
    const char* name;
};

// Kinds drawn with one fixed cell.
const std::map<int, Cell>& plainKinds()
{
    // Built once, on the first call, and shared afterwards. Several kinds may share a cell, as 301
    // and 311 do. setRewardIcon looks here before its own branches, so an entry added here takes
    // precedence over a branch for the same kind.
    static const std::map<int, Cell> kinds = {
        { 101, { kGiftIcons, "ui_gifticon_clover" } },
        { 301, { kGiftIcons, "ui_gifticon_item_a-1" } },
        { 311, { kGiftIcons, "ui_gifticon_item_a-1" } },
        { 302, { kGiftIcons, "ui_gifticon_item_a-2" } },
        { 312, { kGiftIcons, "ui_gifticon_item_a-2" } },
        { 303, { kGiftIcons, "ui_gifticon_item_a-3" } },
        { 313, { kGiftIcons, "ui_gifticon_item_a-3" } },
        { 304, { kGiftIcons, "ui_gifticon_item_a-4" } },
        { 314, { kGiftIcons, "ui_gifticon_item_a-4" } },
        { 401, { kGiftIcons, "ui_gifticon_item_b-1" } },
        { 411, { kGiftIcons, "ui_gifticon_item_b-1" } },
        { 402, { kGiftIcons, "ui_gifticon_item_b-2" } },
        { 412, { kGiftIcons, "ui_gifticon_item_b-2" } },
        { 403, { kGiftIcons, "ui_gifticon_item_b-3" } },
        { 413, { kGiftIcons, "ui_gifticon_item_b-3" } },
        { 501, { kGiftIcons, "ui_gifticon_coin" } },
        { 511, { kGiftIcons, "ui_gifticon_coin" } },
        { 502, { kGiftIcons, "ui_gifticon_ruby" } },
        { 512, { kGiftIcons, "ui_gifticon_ruby" } },
        { 503, { kGiftIcons, "ui_gifticon_gachapo" } },
        { 621, { kGiftIcons, "ui_gifticon_powerup-item" } },
        { 631, { kGiftIcons, "ui_gifticon_scoreup_item_1" } },
        { 632, { kGiftIcons, "ui_gifticon_scoreup_item_2" } },
        { 633, { kGiftIcons, "ui_gifticon_scoreup_item_3" } },
        { 701, { kGiftIcons, "ui_gifticon_key" } },
        { 920, { "ui_qurokatu_ticket", "ui_gifticon_qurokatu_ticket" } },
        { 2101, { kGiftIcons, "ui_gifticon_clear_ticket" } },
        { 2200, { "ui_fes_bonusmax_drink", "ui_gifticon_fes_bonusmax_drink" } },
        { 6000, { kGiftIcons, "ui_gifticon_ticket" } },
        { 7000, { kBoardGame, "ui_sugoroku_dice_normal_s" } },
        { 7001, { kBoardGame, "ui_sugoroku_dice_sp_1_s" } },
        { 7002, { kBoardGame, "ui_sugoroku_dice_sp_2_s" } },
        { 7003, { kBoardGame, "ui_sugoroku_dice_sp_3_s" } },
        { 7004, { kBoardGame, "ui_sugoroku_dice_sp_4_s" } },
        { 7005, { kBoardGame, "ui_sugoroku_dice_sp_5_s" } },
        { 7006, { kBoardGame, "ui_sugoroku_dice_sp_6_s" } },
        { 7010, { kBoardGame, "ui_icon_sugoroku_point" } },
        { 7100, { kBoardGame, "ui_sugoroku_fanfare" } },
        { 270001, { kGiftIcons, "ui_gifticon_eventpoint" } },
    };
    return kinds;
}

// Time-limited free items: item kind x 100 + minutes (5, 15, 30, 60).
bool freeItemCell(int kind, bool large, std::string& map, std::string& cell)
{
    // Kind 30105 splits into item 301 and 5 minutes and gives "ui_gifticon_item_a-1_5m"; 40360
    // splits into 403 and 60 and gives "ui_gifticon_item_b-3_1h", or "ui_gifticon_l_item_b-3_1h"
    // when large.
    const int item = kind / 100;
    const int minutes = kind % 100;
    const char* suffix = minutes == 5 ? "5m"
        : minutes == 15               ? "15m"
        : minutes == 30               ? "30m"
        : minutes == 60               ? "1h"
                                      : nullptr;
    char letter = 0;
    int number = 0;
    if (item >= 301 && item <= 304) {
        letter = 'a';
        number = item - 300;
    } else if (item >= 401 && item <= 403) {
        letter = 'b';
        number = item - 400;
    }
    // Both halves must be known: 30110 fails on its minutes and 30505 on its item. The map and
    // cell of the caller are left untouched in that case.
    if (!suffix || !letter)
        return false;
    char name[64];
    std::snprintf(name, sizeof(name), "ui_gifticon_%sitem_%c-%d_%s", large ? "l_" : "", letter, number, suffix);
    map = large ? kFreeIconsLarge : kFreeIcons;
    cell = name;
    return true;
}

// Removes the nodes of all three hung kinds, not just the one about to be set, because a reused
// cell may have shown another kind before. The names must match those given to hang; a new one has
// to be added here too.
void removeHung(anim::Player* player, const std::string& partName)
{
    for (const char* child : { "quro", "medal", "picture" })
        player->removePartChildByName(partName, child);
}

// Pads the id to four digits, so 12 gives "ui_medal_0012.png". An id with more digits is written
// in full.
std::string medalFrame(int medalId)
{
    char frame[48];
    std::snprintf(frame, sizeof(frame), "ui_medal_%04d.png", medalId);
    return frame;
}

// Hangs a node on the part with the part's own cell hidden.
void hang(anim::Player* player, const std::string& partName, engine::Node* node, const char* name)
{
    player->hidePartImage(partName);
    player->addChildToPart(partName, node, 0, name);
}

// Builds the node before touching the part: with an id below 1, no icon services or no node made,
// it returns false and the part's own image stays as it was.
bool hangQuro(anim::Player* player, const std::string& partName, int id, float scale)
{
    uirole::IconServices* icons = uirole::iconServices();
    engine::Node* quro = id >= 1 && icons ? icons->createQuroAnimeFacing(id, true) : nullptr;
    if (!quro)
        return false;
    quro->setScale(scale);
    hang(player, partName, quro, "quro");
    return true;
}

bool hangMedal(anim::Player* player, const std::string& partName, int id)
{
    // The frame is looked up by name before a sprite is made from it, so a medal whose art isn't
    // loaded ends here with false and nothing is hung.
    if (id < 1 || !engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(medalFrame(id)))
        return false;
    hang(player, partName, engine::Sprite::createWithSpriteFrameName(medalFrame(id)), "medal");
    return true;
}

bool hangPicture(anim::Player* player, const std::string& partName, int id)
{
    if (id < 1)
        return false;
    engine::Sprite* picture = PictureIconSprite::createIconSprite(id, 1);
    picture->setScale(0.5f);
    hang(player, partName, picture, "picture");
    return true;
}

} // namespace

// Each branch does one of two things: it chooses a map and cell, which are applied at the end, or
// it hangs a node and leaves the cell empty. The gacha item branch returns by itself. True means
// the part was left visible, false that it was hidden or there was no player.
bool CommonUtil::setRewardIcon(
    anim::Player* player, const std::string& partName, int kind, int id, bool endless, bool small, bool large)
{
    if (!player)
        return false;
    removeHung(player, partName);
    std::string map = kGiftIcons, cell;
    bool known = true;
    // The map starts as the common gift icons, so the branches below set it only when their cell
    // lives elsewhere.
    if (auto found = plainKinds().find(kind); found != plainKinds().end()) {
        map = found->second.map;
        cell = found->second.name;
    } else if (kind == 109) {
        // Kind 109 is the 15 minute form; 110 and 111 below are those of 30 and 60 minutes. With
        // endless unset, the cell is one without a time in its name.
        if (endless && large) {
            map = kFreeIconsLarge;
            cell = "ui_gifticon_l_clover_endless_15";
        } else if (endless) {
            map = "ui_gifticon_clover_15min";
            cell = "ui_gifticon_clover_endless_15";
        } else {
            cell = "ui_gifticon_clover";
        }
    } else if (kind == 110 || kind == 111) {
        const char* minutes = kind == 110 ? "30" : "60";
        if (large) {
            map = kFreeIconsLarge;
            cell = endless ? std::string("ui_gifticon_l_clover_endless_") + minutes
                           : (kind == 110 ? "ui_gifticon_l_clover" : "ui_gifticon_clover");
        } else {
            cell = endless ? std::string("ui_gifticon_clover_endless_") + minutes : "ui_gifticon_clover";
        }
    } else if (kind == 6010 || kind == 6011) {
        cell = endless ? (kind == 6010 ? "ui_gifticon_ticket_endless_30" : "ui_gifticon_ticket_endless_60")
                       : "ui_gifticon_ticket";
    } else if (kind == 801) {
        hangQuro(player, partName, id, small ? 0.6f : 1.0f);
    } else if (kind == 1101) {
        uirole::IconServices* icons = uirole::iconServices();
        // The services draw this kind on the part themselves, so the cell and visibility steps at
        // the end are bypassed. Without services the part is hidden and the result is false.
        const bool shown = icons && icons->setGachaItemIcon(player, partName, id);
        player->setPartVisible(partName, shown);
        return shown;
    } else if (kind == 1501) {
        hangMedal(player, partName, id);
    } else if (kind == 1502) {
        hangPicture(player, partName, id);
    } else if (kind >= 30105 && kind <= 40360) {
        // A rough range only: it also lets in numbers such as 35000, and freeItemCell decides
        // which of them are real. Its false makes the kind unknown.
        known = freeItemCell(kind, large, map, cell);
    } else {
        known = false;
    }
    // An unknown kind hides the part, so a reused cell doesn't go on showing the icon of its
    // previous reward.
    if (!known) {
        player->setPartVisible(partName, false);
        return false;
    }
    // An empty cell means that the branch dealt with a hung kind. There is no cell to set for it,
    // and hang has already hidden the part's own image.
    if (!cell.empty())
        player->setPartCell(partName, map, cell);
    player->setPartVisible(partName, true);
    return true;
}

void CommonUtil::setGiftIconWithAmount(anim::Player* player, int kind, int amount, int id)
{
    if (!player)
        return;
    player->setPartVisible("num_gift", false);
    if (amount >= 1 && player->getPart("num_gift_1")) {
        anim::CustomSprite* part = player->getPart("num_gift_1");
        // A number left by an earlier call is reused. The cast gives null both when there is no
        // "amount" child and when it is of another type, and a new number is made then.
        auto* number = dynamic_cast<NumberSpriteCell*>(part->getChildByName("amount"));
        if (!number) {
            number = makeNumberPlayer(11, amount);
            if (number)
                player->addChildToPart("num_gift_1", number, 0, "amount");
        }
        // Runs for new and reused numbers alike; a reused one would otherwise keep the amount of
        // the previous reward.
        if (number)
            number->setNumber(amount);
    }
    const std::string icon = "ui_gifticon_dummy";
    // The icon part is emptied here because the hung kinds below don't pass through setRewardIcon,
    // which does this for the others.
    removeHung(player, icon);
    player->hidePartImage("ui_usericon_dummy");
    bool shown = true;
    // The hung kinds are handled here so that shown tells whether a node was really hung; the part
    // is hidden when it wasn't. All other kinds go to setRewardIcon with endless set, so kind 109
    // gets its 15 minute cell.
    switch (kind) {
    case 801:
        shown = hangQuro(player, icon, id, 1.0f);
        break;
    case 1101: {
        uirole::IconServices* icons = uirole::iconServices();
        shown = icons && icons->setGachaItemIcon(player, icon, id);
        break;
    }
    case 1501:
        shown = hangMedal(player, icon, id);
        break;
    case 1502:
        shown = hangPicture(player, icon, id);
        break;
    default:
        shown = setRewardIcon(player, icon, kind, id, true, false, false);
        break;
    }
    player->setPartVisible(icon, shown);
    player->resumeFromFrame(0);
}

// Puts a plain cell back on the icon part of the child player. It leaves nodes on "user_icon"
// alone; those belong to showUserIcon and setPicture.
void CommonUtil::resetUserIcon(anim::Player* player, const std::string& cellName)
{
    if (!player || !player->getPart("set_usericon_usericon_2"))
        return;
    anim::Player* child = player->getPartPlayer("set_usericon_usericon_2");
    child->setPartVisible("ui_usericon_dummy", true);
    child->setPartCell("ui_usericon_dummy", "ui_user", cellName);
}

void CommonUtil::showUserIcon(anim::Player* player, int pictureId, int pictureType)
{
    // Picture id 0 leaves the icon as it is, and doesn't clear it.
    if (!player || pictureId == 0 || !player->getPart("set_usericon_usericon_2"))
        return;
    anim::Player* child = player->getPartPlayer("set_usericon_usericon_2");
    // The icon is added without a name, so it can't be removed by name later; all children of the
    // part are cleared instead.
    child->removeAllPartChildren("user_icon");
    child->addChildToPart("user_icon", PictureIconSprite::createIconSprite(pictureId, pictureType), 0);
}

// Always clears the old medal first, so id 0, or a medal whose frame isn't loaded, leaves the part
// empty.
void CommonUtil::setMedal(anim::Player* player, int medalId)
{
    if (!player)
        return;
    player->setPartVisible("ui_medal_dummy", false);
    player->removeAllPartChildren("medal");
    if (medalId != 0 && engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(medalFrame(medalId)))
        player->addChildToPart("medal", engine::Sprite::createWithSpriteFrameName(medalFrame(medalId)), 0);
    player->resumeFromFrame(0);
}

void CommonUtil::setTitleName(anim::Player* player, int titleId)
{
    if (!player || !player->getPart("systemfont_titlename"))
        return;
    // The old label goes before the check for id 0, so a player without a title doesn't keep the
    // title of whoever used the cell before.
    player->removePartChildByName("systemfont_titlename", "titlename");
    if (titleId == 0)
        return;
    std::string name;
    uirole::IconServices* icons = uirole::iconServices();
    const bool known = icons && icons->findTitleName(titleId, name);
    if (!known)
        name = "-";
    // Only a real title is fitted to the width of the dummy part, starting from 18. The "-" for an
    // unknown title keeps 18.
    const int size = known ? getFitFontSizeForPart(player, name, 18, "ui_dummy_systemfont_title") : 18;
    engine::Label* label
        = createLabel(name, engine::Vec2(0.0f, 0.5f), engine::Color3B(210, 120, 92), static_cast<float>(size));
    if (label)
        player->addChildToPart("systemfont_titlename", label, 0, "titlename");
}

void CommonUtil::setTitleNameCentered(anim::Player* player, int titleId, const std::string& fallback)
{
    if (!player || !player->getPart("systemfont_titlename"))
        return;
    player->removePartChildByName("systemfont_titlename", "titlename");
    std::string name;
    uirole::IconServices* icons = uirole::iconServices();
    // Id 0 is not a special case here as it is in setTitleName: any id the lookup doesn't know, or
    // missing services, shows the fallback text. The size is fixed at 24, with no fitting.
    if (!icons || !icons->findTitleName(titleId, name))
        name = fallback;
    engine::Label* label = createLabel(name, engine::Vec2(0.5f, 0.5f), engine::Color3B(210, 120, 92), 24);
    if (label)
        player->addChildToPart("systemfont_titlename", label, 0, "titlename");
}

// Fills three numbered places from the list; ids after the third are ignored. With two ids, parts
// 1 and 2 get a node, while part 3 and "ch_shadow_3" are hidden. partFormat must hold exactly one
// int conversion.
void CommonUtil::setQuroAnimes(anim::Player* player, const std::vector<int>& quroIds, const char* partFormat)
{
    if (!player)
        return;
    uirole::IconServices* icons = uirole::iconServices();
    for (int n = 1; n <= 3; ++n) {
        char part[96];
        std::snprintf(part, sizeof(part), partFormat, n);
        const size_t slot = static_cast<size_t>(n - 1);
        if (slot < quroIds.size()) {
            player->removeAllPartChildren(part);
            player->hidePartImage(part);
            // The place was emptied just before, so without services, or when no node is made, it
            // stays blank and doesn't show the previous one.
            if (engine::Node* quro = icons ? icons->createQuroAnimeFacing(quroIds[slot], false) : nullptr)
                player->addChildToPart(part, quro, 0);
        } else {
            char shadow[48];
            std::snprintf(shadow, sizeof(shadow), "ch_shadow_%d", n);
            player->setPartVisible(part, false);
            player->setPartVisible(shadow, false);
        }
    }
}

void CommonUtil::setPicture(anim::Player* player, const PlayerPicture& who, const std::string& partName,
    const std::function<void(bool)>& onDone, int source, bool withMedal)
{
    if (!player)
        return;
    anim::Player* child = player->getPart(partName) ? player->getPartPlayer(partName) : nullptr;
    if (child) {
        uirole::IconServices* icons = uirole::iconServices();
        std::string url;
        int friendSource = 0;
        const bool isFriend = icons && icons->findFriendPicture(who.playerId, friendSource, url);
        // Source -1 leaves the choice to the friend data: the friend's own source, or 0 for
        // anybody else. Other values are used as given.
        if (source == -1)
            source = isFriend ? friendSource : 0;
        child->removeAllPartChildren("user_icon");
        // A picture is loaded from a URL only for source 1, and only for a friend, since the URL
        // comes from the friend lookup. Everything else gets the built-in icon at once, and onDone
        // is called only from the loading branch.
        if (source == 1 && isFriend) {
            PictureIconSprite* picture = PictureIconSprite::create();
            child->addChildToPart("user_icon", picture, 0);
            // The completion holds the child player (released with the completion, whether it ran
            // or the icon went first): the list cell may be gone by then.
            child->retain();
            std::shared_ptr<anim::Player> held(child, [](anim::Player* p) { p->release(); });
            // Copied out because who is a reference that may be gone when the load completes; the
            // completion needs both values to draw the built-in icon.
            const int pictureId = who.pictureId;
            const int pictureType = who.pictureType;
            picture->setPictureUrl(url, [held, pictureId, pictureType, onDone](bool ok) {
                // On failure the picture added above is replaced by the built-in icon, so the
                // place doesn't stay empty. onDone hears the result after that, when the part is
                // in its final state.
                if (!ok) {
                    held->removeAllPartChildren("user_icon");
                    held->addChildToPart("user_icon", PictureIconSprite::createIconSprite(pictureId, pictureType), 0);
                }
                if (onDone)
                    onDone(ok);
            });
        } else {
            child->addChildToPart("user_icon", PictureIconSprite::createIconSprite(who.pictureId, who.pictureType), 0);
        }
    }
    // The medal belongs to the outer player, not to the child, so it is set even when the screen
    // has no part for the picture.
    if (withMedal)
        setMedal(player, who.medalId);
}

void CommonUtil::setPlayerPicture(anim::Player* player, const PlayerPicture& who, const std::string& partName,
    const std::function<void(bool)>& onDone, int source)
{
    setPicture(player, who, partName, onDone, source, true);
}

void CommonUtil::setPlayerIcon(anim::Player* player, const PlayerPicture& who, const std::function<void(bool)>& onDone)
{
    uirole::IconServices* icons = uirole::iconServices();
    // The user's own icon and that of others sit on different parts. Without services nobody
    // counts as the user, and the part for others is taken.
    const bool mine = icons && icons->isMyPlayerId(who.playerId);
    setPlayerPicture(player, who, mine ? "set_usericon_usericon_1" : "set_usericon_usericon_2", onDone, -1);
}
