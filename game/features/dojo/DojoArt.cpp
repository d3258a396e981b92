/*
 * Draws levels, texts, labels and icons onto the parts of a player that the caller passes in, and
 * keeps no state between calls. The level functions switch fixed parts on or off and add number
 * sprites, while the text functions build strings for the current language. Labels and icons clear
 * what an earlier call left, so one player can be filled again.
 */
#include "game/features/dojo/DojoArt.h"

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/scene/CCSprite.h"
#include "engine/text/CCLabel.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/PictureIconSprite.h"
#include "game/ui/TextFormat.h"
#include "game/ui/UiRoles.h"

namespace dojoart {

namespace {

constexpr char kLabelName[] = "dojo_label";
constexpr int kLevelDigitStyle = 7;

void showNumber(anim::Player* player, int level)
{
    player->setPartVisible("num_set_dojo_rank", true);
    CommonUtil::addDigitNumberSprite(player->getPartPlayer("num_set_dojo_rank"), level, kLevelDigitStyle);
}

} // namespace

bool isEnglish()
{
    return uirole::textSource().getLangId() == 2;
}

void showLevelArt(anim::Player* player, int level)
{
    if (player == nullptr)
        return;
    player->setPartVisible("ui_dojo_txt_rank-entry", level < 1);
    player->setPartVisible("ui_dojo_txt_rank-first-jp", level == 1);
    player->setPartVisible("ui_dojo_txt_unit", level >= 1);
    // The number starts hidden, so a player that showed a higher level before does not keep it;
    // showNumber turns it on again.
    player->setPartVisible("num_set_dojo_rank", false);
    if (level > 1)
        showNumber(player, level);
}

void showCertificateLevel(anim::Player* player, int level)
{
    if (player == nullptr)
        return;
    player->setPartVisible("ui_dojo_txt_rank-entry", false);
    player->setPartVisible("ui_dojo_txt_rank-first-jp", level == 1);
    player->setPartVisible("num_set_dojo_rank", false);
    // Unlike showLevelArt, a level below 1 also takes this path: level 0 gives the number 0 with
    // the unit, not the entry art.
    if (level != 1)
        showNumber(player, level);
    player->setPartVisible("ui_dojo_txt_unit", true);
}

std::string levelText(int level)
{
    if (isEnglish())
        return uitext::format("%d rank", { level });
    return level == 1 ? std::string("初段") : uitext::format("%d段", { level });
}

std::string seasonText(const std::string& season)
{
    return uitext::format(uirole::textSource().getText("LS_TEXT_FORMAT_DOJO_SEASON"), { season });
}

std::string eventSeasonText(const std::string& eventId)
{
    return CommonUtil::getEventSeasonText(eventId);
}

void putLabel(anim::Player* player, const std::string& part, const std::string& text, const engine::Color3B& colour,
    float size)
{
    anim::CustomSprite* host = player != nullptr ? player->getPart(part) : nullptr;
    if (host == nullptr)
        return;
    // The fixed name is how a later call finds the earlier label; without the removal both texts
    // would lie on top of each other. It runs before the new label is made, so a failed creation
    // leaves the part without a label.
    host->removeChildByName(kLabelName, true);
    engine::Label* label = CommonUtil::createLabel(text, engine::Vec2(0.5f, 0.5f), colour, size);
    if (label == nullptr)
        return;
    label->setName(kLabelName);
    host->addChild(label);
}

void showIcon(anim::Player* player, int pictureId, int pictureKind, int titleId)
{
    if (player == nullptr)
        return;
    if (anim::CustomSprite* icon = player->getPart("usericon")) {
        player->hidePartImage("usericon");
        icon->removeAllChildren();
        if (engine::Sprite* picture = PictureIconSprite::createIconSprite(pictureId, pictureKind))
            icon->addChild(picture);
    }
    player->setPartVisible("ui_usericon_dummy", false);
    CommonUtil::setMedal(player, titleId);
}

} // namespace dojoart
