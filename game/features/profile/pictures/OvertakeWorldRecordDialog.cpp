/*
 * Shows a notice for a new record and draws the same record a second time, off screen, into a
 * square picture file. Opening fills the visible player, sets up the buttons and then draws the
 * picture; PictureDialog keeps the dialog inactive until the write has been tried. The _monthly
 * flag, set first, picks the layouts, part names and texts. fillRecord serves both the visible and
 * the drawn player, so the two show the same record. Album saving is overridden here with error
 * texts of its own, and the Instagram post runs through it.
 */
#include "game/features/profile/pictures/OvertakeWorldRecordDialog.h"

#include "anim/CustomSprite.h"
#include "anim/HostServices.h"
#include "anim/Player.h"
#include "engine/text/CCLabel.h"
#include "game/api/EventInfo.h"
#include "game/api/FriendInfo.h"
#include "game/api/GameData.h"
#include "game/features/profile/ProfileText.h"
#include "game/features/profile/pictures/OvertakeNotices.h"
#include "game/features/profile/pictures/PictureFile.h"
#include "game/master/EventMast.h"
#include "game/ui/CommonDialog.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/FeatureDirectory.h"
#include "game/ui/LoadingDialog.h"
#include "game/ui/SharePlatform.h"
#include "game/ui/UiRoles.h"

#include <ctime>

namespace {

constexpr int kNoticeSe = 52;
const engine::Color3B kDateColour(110, 60, 23);

// A null holder or an absent part gives null, so lookups can be chained: in fillRecord a missing
// rows player makes row null as well.
anim::Player* partPlayer(anim::Player* holder, const std::string& name)
{
    return holder != nullptr && holder->getPart(name) != nullptr ? holder->getPartPlayer(name) : nullptr;
}

using profile::text;

} // namespace

OvertakeWorldRecordDialog* OvertakeWorldRecordDialog::create(bool monthly)
{
    return makeDialogWith<OvertakeWorldRecordDialog>(
        [monthly](OvertakeWorldRecordDialog* dialog) { return dialog->initWithData(monthly); });
}

void OvertakeWorldRecordDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ nullptr, "button_common_close2_1", RESULT_OK });
}

// The stage number and the row are filled independently: a layout without the stage part still
// gets its row, while one without the row ends before the score. Missing game data shows as score
// 0.
void OvertakeWorldRecordDialog::fillRecord(anim::Player* holder) const
{
    if (holder == nullptr)
        return;
    if (anim::Player* stage = partPlayer(holder, "num_set_center_num_world_score_1"))
        CommonUtil::addNumberSprite(stage, profile::currentStageNumber(), 5);
    anim::Player* rows = partPlayer(holder, _monthly ? "worldrecord_monthly" : "worldrecord");
    anim::Player* row = partPlayer(rows, _monthly ? "set_user_monthly" : "set_user_world");
    if (row == nullptr)
        return;
    const FriendInfo* friends = FriendInfo::getInstance();
    profile::fillOvertakeRow(row, friends != nullptr ? friends->getMyPlayerData() : nullptr, 30);
    if (anim::Player* score = partPlayer(row, "num_set_right_num_world_score_1")) {
        const GameData* game = GameData::getInstance();
        CommonUtil::addNumberSprite(score, game != nullptr ? game->getScore() : 0, 4);
    }
}

bool OvertakeWorldRecordDialog::initWithData(bool monthly)
{
    // getAnimePackName and getAnimationName read _monthly, so it has to be set before any base
    // code can ask for those names.
    _monthly = monthly;
    if (!PictureDialog::init())
        return false;
    if (anim::HostServices* host = anim::hostServices())
        host->playSe(kNoticeSe);
    fillRecord(player);
    const std::string postText = text(_monthly ? "LS_MSG_SHARE_FANTASTIC_SCORE" : "LS_MSG_SHARE_WORLD_RECORD");
    makePictureButtons(postText, nullptr, "button_share_other");
    if (player != nullptr) {
        // Path and text are captured by value because the button outlives this call. A tap saves
        // to the album first and posts from onSaved, so a failed save does not lead to a post.
        const std::string path = profile::picturePath(kFileName);
        player->makeButton("button_share_instagram", [this, path, postText](anim::CustomSprite*) {
            if (isActive())
                saveImage([path, postText] { uirole::sharePlatform().postToInstagram(postText, path); });
        });
    }
    makeImage();
    // A confirmed post would be reported; this edition sends no report.
    _events.add_SNS_ResultEventListener([](bool) { });
    return true;
}

void OvertakeWorldRecordDialog::makeImage()
{
    anim::Player* picture = anim::Player::create();
    if (picture == nullptr || !picture->setData("ui_rendition"))
        return;
    const GameData* game = GameData::getInstance();
    // eventMode can be true only with a game object, which is why the event lookup below uses game
    // without another check. A monthly record takes the monthly layout even in event mode.
    const bool eventMode = game != nullptr && game->isEventMode();
    const char* layout = _monthly ? "record_save_monthly" : eventMode ? "record_save_event" : "record_save";
    picture->play("layout_record_save", layout, 0, 0);
    // writePicture expects a paused player at the centre of the area: 750 / 2 puts it at (375,
    // 375).
    picture->setPosition(kSize / 2.0f, kSize / 2.0f);
    picture->pauseAtFrame(0);
    fillRecord(picture);

    const std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    char date[32];
    // tm_year counts from 1900 and tm_mon from 0, so the values 100 and 0 print as 2000/01.
    std::snprintf(date, sizeof date, "%d/%02d/%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    if (picture->getPart("systemfont_date") != nullptr)
        CommonUtil::attachNodeToPart(
            picture, "systemfont_date", CommonUtil::createLabel(date, engine::Vec2(0.5f, 0.5f), kDateColour, 24));
    const EventInfo* events = EventInfo::getInstance();
    const EventMast* event = eventMode && events != nullptr ? events->eventMastMap.find(game->getEventId()) : nullptr;
    if (event != nullptr && picture->getPart("systemfont_eventname") != nullptr) {
        // The font size is worked out for this event name, unlike the date with its fixed size of
        // 24.
        const int size = CommonUtil::getFitFontSizeForPart(picture, event->eventName, 20, "ui_dummy_systemfont_1");
        CommonUtil::attachNodeToPart(picture, "systemfont_eventname",
            CommonUtil::createLabel(event->eventName, engine::Vec2(0.5f, 0.5f), kDateColour, static_cast<float>(size)));
    }
    if (!eventMode && picture->getPart("ui_world_eventbase") != nullptr)
        picture->setPartVisible("ui_world_eventbase", false);
    picture->update(0);
    writeImage(picture, kSize, kSize);
}

void OvertakeWorldRecordDialog::saveImage(const std::function<void()>& onSaved)
{
    setActive(false);
    // The callback uses this dialog, so it is kept alive until the album answers. Success and
    // failure both reach the matching release.
    retain();
    LoadingDialog::show();
    uirole::sharePlatform().saveImageToAlbum(profile::picturePath(kFileName), [this, onSaved](int result) {
        LoadingDialog::hide();
        // Result 0 means saved. onSaved then waits for the notice to close, while the dialog
        // itself turns active without waiting for that. On failure onSaved is dropped.
        if (result == 0) {
            if (BaseDialog* saved = createFeatureDialog("ShareSavePictureDialog"))
                openDialogOnTop(saved, [onSaved](EResultCode) {
                    if (onSaved)
                        onSaved();
                });
        } else {
            CommonDialog::showMessage(
                text(_monthly ? "LS_MSG_FANTASTIC_SCORE_SAVE_IMAGE_ERROR" : "LS_MSG_WORLD_RECORD_SAVE_IMAGE_ERROR"),
                text("LS_TEXT_SAVE_IMAGE_ERROR"), 0, nullptr);
        }
        setActive(true);
        // This may give up the last reference, so nothing may touch the dialog after it.
        release();
    });
}
