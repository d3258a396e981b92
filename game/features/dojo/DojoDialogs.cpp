/*
 * Fills the dojo's dialogs from DojoInfo or from a given record or season result. The three list
 * dialogs store their rows in function-local statics before the base init, their table sources
 * read those statics by index, and finishList then loads the table. The statics are shared, so a
 * second dialog of the same kind replaces the rows of the first. The certificate dialog fills its
 * certificate twice, once on screen and once in an off-screen player that is rendered to an image
 * file. It stays inactive until that file is written, and its share buttons then hand the file on.
 */
#include "game/features/dojo/DojoDialogs.h"

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCLog.h"
#include "engine/director/CCDirector.h"
#include "anim/HostServices.h"
#include "engine/renderer/CCRenderer.h"
#include "engine/scene/CCRenderTexture.h"
#include "game/api/ClientState.h"
#include "game/api/DojoInfo.h"
#include "game/api/HttpInfo.h"
#include "game/api/PlayerData.h"
#include "game/features/dojo/DojoArt.h"
#include "game/features/dojo/DojoServices.h"
#include "game/ui/CommonDialog.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/FeatureDirectory.h"
#include "game/ui/ListDataSource.h"
#include "game/ui/ListLayer.h"
#include "game/ui/LoadingDialog.h"
#include "game/ui/ScrollBarView.h"
#include "game/ui/UiRoles.h"

#include <algorithm>
#include <memory>

namespace {

using dojoart::kBrown;
const engine::Color3B kCertificateBrown { 124, 97, 74 };
using dojoart::kRewardNumberStyle;
constexpr int kCertificateSe = 156;

// The list part player of a list dialog, updated once so that its anchor and area stand.
anim::Player* listPart(anim::Player* dialog, const char* name)
{
    anim::Player* part = dialog != nullptr ? dialog->getPartPlayer(name) : nullptr;
    // A missing part is logged and passed on as null; createTableView then returns null, and
    // finishList leaves a dialog without a table alone.
    if (part == nullptr) {
        engine::log("dojo: no list part \"%s\"", name);
        return nullptr;
    }
    part->update(0);
    return part;
}

// A data source over rows the dialog's unit keeps; it holds nothing of its own.
class RowSource : public _ListDataSource {
public:
    using Count = std::function<std::int64_t()>;
    using Size = std::function<engine::Size(std::int64_t)>;
    using Anime = std::function<std::string(std::int64_t)>;
    using Fill = std::function<void(anim::Player*, std::int64_t)>;
    // The functions are called at each query of the table, so the answers follow the present
    // contents of the rows and not those at construction.
    RowSource(Count count, Size size, Anime anime, Fill fill)
        : _count(std::move(count))
        , _size(std::move(size))
        , _anime(std::move(anime))
        , _fill(std::move(fill))
    {
    }
    std::int64_t numberOfCellsInTableView(TableView*) override { return _count(); }
    engine::Size tableCellSizeForIndex(TableView*, std::int64_t index) override { return _size(index); }
    // The general cell size is that of row 0. In the completed reward list this is the taller
    // complete cell, so code that needs exact heights must ask by index.
    engine::Size cellSizeForTable(TableView*) override { return _size(0); }
    std::string getDataKey() const override { return "ui_menu_dojo"; }
    std::string getAnimeKey(std::int64_t index) const override { return _anime(index); }
    void setupCell(anim::Player* cell, std::int64_t index) override { _fill(cell, index); }

private:
    Count _count;
    Size _size;
    Anime _anime;
    Fill _fill;
};

// Call this after the base init and after the rows are stored. The scroll bar is made on the table
// first, and its refresh follows reloadData so that it works on the loaded rows.
void finishList(UiListBaseDialog& dialog)
{
    if (dialog.tableView == nullptr)
        return;
    dialog.tableView->setBounceable(false);
    dialog.scrollBar = ScrollBarView::create(dialog.tableView, 2);
    dialog.tableView->reloadData();
    dialog.refreshScrollBar();
}

// --- the units' rows ---
std::vector<const EventDojoLevelRewardMast*>& rewardRows()
{
    // The vector holds plain pointers and owns none of the rows, so they must outlive the open
    // dialog.
    static std::vector<const EventDojoLevelRewardMast*> rows;
    return rows;
}

DojoSeasonResult& seasonRow()
{
    static DojoSeasonResult result;
    return result;
}

std::vector<DojoRecordData*>& recordRows()
{
    // Plain pointers taken from the records that DojoInfo holds: they are good only while DojoInfo
    // keeps those records.
    static std::vector<DojoRecordData*> rows;
    return rows;
}

} // namespace

// --- DojoRecordDialog ---------------------------------------------------------------------------

DojoRecordDialog* DojoRecordDialog::createWithRecord(DojoRecordData* record)
{
    return makeDialogWith<DojoRecordDialog>([record](DojoRecordDialog* d) { return d->initWithRecord(record); });
}

DojoRecordDialog* DojoRecordDialog::createWithSeasonResult(const DojoSeasonResult& result)
{
    return makeDialogWith<DojoRecordDialog>([&result](DojoRecordDialog* d) { return d->initWithSeasonResult(result); });
}

void DojoRecordDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ nullptr, "button_common_close2_1", RESULT_CANCEL });
}

std::string DojoRecordDialog::imagePath()
{
    // The picture is saved under the bare name and read back through this full path. Every
    // certificate dialog writes the same name, so the file shows the certificate drawn last.
    return engine::FileUtils::getInstance()->getWritablePath() + kImageName;
}

bool DojoRecordDialog::initWithRecord(DojoRecordData* record)
{
    if (record == nullptr)
        return false;
    return build(record->getDojoLevel(), record->getEventId(), record->getPictureId(), record->getPictureIdFlg(),
        record->getTitleId(), record->getUserName());
}

bool DojoRecordDialog::initWithSeasonResult(const DojoSeasonResult& result)
{
    // Only a season result plays the sound; opening a certificate from the record list is silent.
    if (anim::HostServices* host = anim::hostServices())
        host->playSe(kCertificateSe);
    return build(result.dojoLevel, result.eventId, result.pictureId, result.pictureIdFlg, result.titleId,
        result.userName);
}

// The screen's certificate and the buttons are set up before makeImage, which locks the dialog. A
// picture that cannot be made does not fail the build: the certificate still opens, only without a
// newly written file.
bool DojoRecordDialog::build(int level, const std::string& eventId, int pictureId, int pictureIdFlg, int titleId,
    const std::string& userName)
{
    if (!BaseDialog::init())
        return false;
    setCertificate(getCertificatePlayer(), level, eventId, pictureId, pictureIdFlg, titleId, userName);
    initButton();
    makeImage(level, eventId, pictureId, pictureIdFlg, titleId, userName);
    return true;
}

anim::Player* DojoRecordDialog::getCertificatePlayer()
{
    return player != nullptr ? player->getPartPlayer("dlg_dojo_certificate") : nullptr;
}

// Works on any player that has the certificate's parts, which lets the dialog and the off-screen
// picture share one layout. The season passes through two steps: the event id gives the season's
// text, such as "3", and seasonText sets this into the language's format.
void DojoRecordDialog::setCertificate(anim::Player* target, int level, const std::string& eventId, int pictureId,
    int pictureIdFlg, int titleId, const std::string& userName)
{
    if (target == nullptr)
        return;
    dojoart::showCertificateLevel(target, level);
    CommonUtil::setDojoBelt(target, level);
    dojoart::showIcon(target, pictureId, pictureIdFlg, titleId);
    CommonUtil::setDojoCertificateStamp(target, level);
    CommonUtil::setDojoCertificateFrame(target, level);
    dojoart::putLabel(target, "systemfont_round", dojoart::seasonText(dojoart::eventSeasonText(eventId)),
        kCertificateBrown, 36);
    dojoart::putLabel(target, "systemfont_name", userName, kCertificateBrown, 33);
}

void DojoRecordDialog::initButton()
{
    if (player == nullptr)
        return;
    // Each handler asks isActive when it is pressed, not when it is made, so presses do nothing
    // while the picture is being written or saved. This one hands over the written file directly,
    // without saving it to the album first.
    makeButton(player, "button_share_twitter", [this](anim::CustomSprite*) {
        if (isActive())
            dojo::services().postToTwitter(uirole::textSource().getText("LS_MSG_DOJO_SHARE_TEXT"), imagePath());
    });
    makeButton(player, "button_share_instagram", [this](anim::CustomSprite*) {
        // The post waits for saveImage and runs only after a successful save. The inner function
        // captures nothing and uses only the static path, so it does not need the dialog to be
        // alive.
        if (isActive())
            saveImage([] {
                dojo::services().postToInstagram(uirole::textSource().getText("LS_MSG_DOJO_SHARE_TEXT"), imagePath());
            });
    });
    makeButton(player, "button_share_share_other", [this](anim::CustomSprite*) {
        if (!isActive())
            return;
        dojo::services().shareImage(imagePath());
        // No result is awaited from shareImage, so a lock of one second keeps a quick second press
        // from sharing twice.
        setActive(false);
        CommonUtil::delayCall(this, [this] { setActive(true); }, 1.0f);
    });
    makeButton(player, "button_rendition_save_img_1", [this](anim::CustomSprite*) {
        if (isActive())
            saveImage(nullptr);
    });
    // Only a share reported as succeeded is sent to the server. The listener captures nothing from
    // the dialog.
    eventManager.add_SNS_ResultEventListener([](bool succeeded) {
        if (succeeded)
            if (HttpInfo* http = HttpInfo::getInstance())
                http->reqShareNameCard();
    });
}

void DojoRecordDialog::makeImage(int level, const std::string& eventId, int pictureId, int pictureIdFlg, int titleId,
    const std::string& userName)
{
    // A second player is drawn instead of the dialog's own, so the picture holds the certificate
    // without the dialog's buttons around it.
    anim::Player* picture = anim::Player::create();
    picture->setData("ui_menu_dojo");
    picture->play("dlg_dojo_certificate/dlg_dojo_certificate", 0, 0);
    // The centre of the square picture: 750 / 2 = 375 on both axes.
    picture->setPosition(engine::Vec2(kImageSize / 2.0f, kImageSize / 2.0f));
    picture->pause();
    setCertificate(picture, level, eventId, pictureId, pictureIdFlg, titleId, userName);
    engine::RenderTexture* texture = engine::RenderTexture::create(kImageSize, kImageSize);
    if (texture == nullptr) {
        engine::log("DojoRecordDialog: no %dx%d picture; the certificate is not saved", kImageSize, kImageSize);
        return;
    }
    texture->addChild(picture);
    // The file is finished after this method may have returned, so the texture needs a reference
    // of its own. It is given back exactly once: in the callback when the save was queued, or in
    // the failure branch below.
    texture->retain();
    // The picture starts as opaque black. The update comes before the visit so that the parts set
    // above are in place when drawn, and render runs the queued draw commands now instead of
    // leaving them for the next frame.
    texture->beginWithClear(0, 0, 0, 1);
    picture->update(0);
    picture->visit();
    texture->end();
    engine::Director::getInstance()->getRenderer()->render();
    // The lock and the loading dialog come before the save is started. If they came after it, a
    // callback that ran early would unlock first and the dialog would then stay locked.
    setActive(false);
    LoadingDialog::show();
    // The dialog may be gone when the file is written: the callback then touches only the texture.
    std::weak_ptr<BaseWnd*> alive = _alive;
    const bool queued = texture->saveToFile(kImageName, false, [alive, this](engine::RenderTexture* done, const std::string&) {
        // The texture and the loading dialog are released before the check for life, because both
        // are due even when the dialog has gone. An expired pointer and a stored null both mean
        // gone, and members may be touched only after that check.
        done->release();
        LoadingDialog::hide();
        const std::shared_ptr<BaseWnd*> still = alive.lock();
        if (!still || *still == nullptr)
            return;
        imageWritten = true;
        setActive(true);
    });
    // opened reads this together with imageWritten. When the file is finished before the dialog
    // has opened, imageWritten is already true and no second lock is set.
    imagePending = queued;
    // Nothing was queued, so the callback's duties are done here: release the texture, hide the
    // loading dialog and unlock.
    if (!queued) {
        engine::log("DojoRecordDialog: \"%s\" could not be written", kImageName);
        texture->release();
        LoadingDialog::hide();
        setActive(true);
    }
}

// Copies the written picture to the album and then runs the callback, which may be empty. The
// callback runs after the "saved" dialog closes, or at once when that dialog cannot be made. It
// does not run on an error or when this dialog has gone in the meantime.
void DojoRecordDialog::saveImage(const std::function<void()>& callback)
{
    setActive(false);
    LoadingDialog::show();
    std::weak_ptr<BaseWnd*> alive = _alive;
    dojo::services().saveImageToAlbum(imagePath(), [alive, this, callback](int result) {
        LoadingDialog::hide();
        const std::shared_ptr<BaseWnd*> still = alive.lock();
        if (!still || *still == nullptr)
            return;
        setActive(true);
        const uirole::TextSource& texts = uirole::textSource();
        // Zero is the only result taken as success; any other shows the error message and ends
        // here, so a waiting post is dropped.
        if (result != 0) {
            CommonDialog::showMessage(texts.getText("LS_MSG_PROFILE_SAVE_IMAGE_ERROR"),
                texts.getText("LS_TEXT_PROFILE_SAVE_IMAGE_ERROR"), 0, nullptr);
            return;
        }
        BaseDialog* saved = createFeatureDialog("ShareSavePictureDialog");
        if (saved == nullptr) {
            if (callback)
                callback();
            return;
        }
        openDialogOnTop(saved, [callback](EResultCode) {
            if (callback)
                callback();
        });
    });
}

void DojoRecordDialog::opened()
{
    // The dialog stays untouchable until its picture is written.
    BaseDialog::opened();
    // Repeats the lock of makeImage after the base's own work on opening. When no save was queued,
    // imagePending is false and the dialog stays usable.
    if (imagePending && !imageWritten)
        setActive(false);
}

// --- DojoRankRewardDialog -----------------------------------------------------------------------

void DojoRankRewardDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ nullptr, "button_common_close2_1", RESULT_CANCEL });
}

float DojoRankRewardDialog::firstOffsetY(int displayLevel, int rows, bool completed)
{
    // k is the number of rows from the displayed level's row to the end. With 10 rows, level 4
    // gives k = 7 and y = -83 * 7 = -581, while level 1 gives k = 10 and y = -830. A completed
    // dojo uses all 10 rows plus the complete cell: -830 - 120 = -950.
    const int k = displayLevel == 1 || completed ? rows : rows - displayLevel + 1;
    return -kRowStep * static_cast<float>(k) - (completed ? kCompleteHeight : 0.0f);
}

bool DojoRankRewardDialog::init()
{
    const DojoInfo* dojo = DojoInfo::getInstance();
    // Stored before the base init so that the table's functions find this opening's rows. Without
    // a DojoInfo the list is emptied, which keeps rows of an earlier opening from showing up.
    rewardRows() = dojo != nullptr ? dojo->getLevelRewardList() : std::vector<const EventDojoLevelRewardMast*>();
    if (!UiListBaseDialog::init())
        return false;
    dojoart::putLabel(player != nullptr ? player->getPartPlayer("dlg_dojo_rank-reward") : nullptr, "systemfont_season",
        dojoart::seasonText(dojoart::eventSeasonText(DojoInfo::getHeldDojoEventId())), kBrown, dojoart::isEnglish() ? 24 : 32);
    finishList(*this);
    // The scroll position is set after finishList, so it applies to the loaded rows, and without
    // animation.
    if (tableView != nullptr && dojo != nullptr)
        tableView->setContentOffset(engine::Vec2(0, firstOffsetY(dojo->getDisplayLevel(),
                                                        static_cast<int>(rewardRows().size()), dojo->isCompleted())),
            false);
    return true;
}

ListLayer* DojoRankRewardDialog::createTableView()
{
    anim::Player* host = listPart(player, "dlg_dojo_rank-reward");
    if (host == nullptr)
        return nullptr;
    // The count, size, animation and fill functions all ask this, and they must agree on whether a
    // complete cell leads the list. With 10 rewards a completed dojo has 11 cells, and cell 3
    // shows reward 2.
    const auto completed = [] {
        const DojoInfo* dojo = DojoInfo::getInstance();
        return dojo != nullptr && dojo->isCompleted();
    };
    auto* source = new RowSource(
        [completed] { return static_cast<std::int64_t>(rewardRows().size()) + (completed() ? 1 : 0); },
        [completed](std::int64_t i) {
            return engine::Size(580, i == 0 && completed() ? kCompleteHeight : 90);
        },
        [completed](std::int64_t i) {
            return std::string(i == 0 && completed() ? "set_dojo_reward_complete/set_dojo_reward_complete"
                                                      : "set_dojo_reward/set_dojo_reward");
        },
        [completed](anim::Player* cell, std::int64_t i) {
            // For the complete cell this gives -1, and the range check below returns: that cell
            // has no reward to fill in.
            const std::int64_t row = completed() ? i - 1 : i;
            if (row < 0 || row >= static_cast<std::int64_t>(rewardRows().size()))
                return;
            const EventDojoLevelRewardMast* reward = rewardRows()[static_cast<std::size_t>(row)];
            dojoart::putLabel(cell, "systemfont_dojo-rank", dojoart::levelText(reward->dojoLevel), kBrown,
                dojoart::isEnglish() ? 30 : 32);
            CommonUtil::setRewardIcon(cell, "ui_icon_coin", reward->commodityId, reward->paramId, false, false, false);
            CommonUtil::addNumberSprite(cell->getPartPlayer("num_set_right_num_5digit_1"), reward->amount, kRewardNumberStyle);
            const DojoInfo* dojo = DojoInfo::getInstance();
            // A reward counts as reached once the displayed level is at least its own. At level 4
            // the rewards of levels 1 to 4 are darkened and marked clear, and that of level 5 is
            // open. Without a DojoInfo all are open.
            const bool open = dojo == nullptr || dojo->getDisplayLevel() < reward->dojoLevel;
            cell->setPartVisible("ui_dialog_subbase_black", !open);
            cell->setPartVisible("ui_badge_clear", !open);
            cell->setPartVisible("ui_mission_img_none", open);
            cell->setPartVisible("ui_mission_img_done", !open);
        });
    return UIBaseLayer::createTableView(this, source, ListLayer::Direction::VERTICAL, host);
}

// --- DojoGetRewardDialog ------------------------------------------------------------------------

void DojoGetRewardDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ nullptr, "button_common_close2_1", RESULT_CANCEL });
}

bool DojoGetRewardDialog::init()
{
    const DojoInfo* dojo = DojoInfo::getInstance();
    // This is a copy, so the dialog and its table keep showing the same result if DojoInfo's
    // changes later.
    seasonRow() = dojo != nullptr ? dojo->getSeasonResult() : DojoSeasonResult();
    // The result is checked first: without one, the base init is not run at all and the creation
    // fails.
    if (!seasonRow().hasResult || !UiListBaseDialog::init())
        return false;
    anim::Player* holder = player != nullptr ? player->getPartPlayer("dlg_dojo_reward") : nullptr;
    anim::Player* own = holder != nullptr ? holder->getPartPlayer("set_user_dojo-rank") : nullptr;
    if (own != nullptr) {
        const int rank = seasonRow().rank;
        for (int n = 1; n <= 3; ++n)
            own->setPartVisible("ui_badge_rank_" + std::to_string(n), rank == n);
        // Ranks 1 to 3 show their badge and no number; any other rank shows the number instead.
        // Rank 2 turns on only "ui_badge_rank_2", while rank 1200 is drawn as 999 because the
        // number is capped.
        const bool badge = rank >= 1 && rank <= 3;
        own->setPartVisible("num_rank", !badge);
        own->setPartVisible("ui_badge_rank_none", !badge);
        own->setPartVisible("num_set_center_num_rank_1", !badge);
        if (!badge)
            CommonUtil::addDigitNumberSprite(own->getPartPlayer("num_set_center_num_rank_1"), std::min(rank, 999), 4);
        ClientState* state = ClientState::getInstance();
        // Without player data the icon, title and quro pictures are left as the animation has
        // them. The name below is still set, since it comes from the services.
        if (state != nullptr && state->hasPlayerData()) {
            const PlayerData* me = state->getPlayerData();
            if (me->getPictureId() != 0)
                CommonUtil::showUserIcon(own->getPartPlayer("set_usericon_usericon_2"), me->getPictureId(),
                    me->getPictureIdFlg());
            CommonUtil::setTitleName(own, me->getTitleId());
            std::vector<int> quros;
            for (int32_t id : me->getMyQuroIdList())
                quros.push_back(id);
            CommonUtil::setQuroPictures(own, quros);
        }
        const std::string name = dojo::services().getLocalPlayerName();
        CommonUtil::setNameText(own, name, engine::Vec2(0.0f, 0.5f), 22);
        // As on the other lines of the game service's name: said to be missing when nobody is
        // signed in. Its room runs from the line's start to the title's right edge, in the line's
        // own (scaled) units.
        if (const anim::CustomSprite* line = own->getPart("systemfont_name")) {
            // The title's x is taken as its centre, so half its scaled width leads to its right
            // edge: x 100 and width 80 give 140. Going through world space turns this into the
            // line's units; for a line at 20 with scale 0.5 that is (140 - 20) / 0.5 = 240. When
            // the title has no state, the width stays 0.
            float width = 0;
            anim::PartStateInfo title;
            if (own->getPartState(title, "ui_dummy_systemfont_title"))
                width = line->convertToNodeSpace(
                                own->convertToWorldSpace(engine::Vec2(title.x + title.scaledSizeX / 2, title.y)))
                            .x;
            CommonUtil::showSignedOutNote(own, "systemfont_name", name, 22, width);
        }
        // The level and the belt are those of the finished season's result, not the level the
        // player has now.
        dojoart::putLabel(own, "systemfont_dojo-rank", dojoart::levelText(seasonRow().dojoLevel), kBrown,
            dojoart::isEnglish() ? 24 : 26);
        CommonUtil::setDojoBelt(own, seasonRow().dojoLevel);
    }
    finishList(*this);
    return true;
}

ListLayer* DojoGetRewardDialog::createTableView()
{
    anim::Player* host = listPart(player, "dlg_dojo_reward");
    if (host == nullptr)
        return nullptr;
    // The list has exactly one row, so the index is ignored. The fill function reads the stored
    // result when the cell is set up, which is why init stores it before the base init.
    auto* source = new RowSource([] { return std::int64_t { 1 }; }, [](std::int64_t) { return engine::Size(580, 90); },
        [](std::int64_t) { return std::string("set_get_item/set_get_item"); },
        [](anim::Player* cell, std::int64_t) {
            CommonUtil::setRewardIcon(
                cell, "ui_gifticon_coin", seasonRow().commodityId, seasonRow().paramId, false, false, false);
            CommonUtil::addNumberSprite(cell->getPartPlayer("num_set_right_num_6digit_1"), seasonRow().amount, kRewardNumberStyle);
        });
    return UIBaseLayer::createTableView(this, source, ListLayer::Direction::VERTICAL, host);
}

// --- DojoRecordlistDialog -----------------------------------------------------------------------

const std::vector<DojoRecordData*>& DojoRecordlistDialog::rows()
{
    // A reference to the shared rows and not a snapshot: the next init of a record list empties
    // and refills it.
    return recordRows();
}

DojoRecordlistDialog::~DojoRecordlistDialog() = default;

void DojoRecordlistDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ nullptr, "button_common_close2_1", RESULT_CANCEL });
}

bool DojoRecordlistDialog::init()
{
    DojoInfo* dojo = DojoInfo::getInstance();
    // The static still holds the rows of an earlier opening, so it is cleared first. The copy is
    // made before getLatestRecord and getBestRecord are called, so the table keeps this order
    // whatever those calls do to DojoInfo's list.
    recordRows().clear();
    if (dojo != nullptr)
        for (const auto& record : dojo->getRecordList())
            recordRows().push_back(record.get());
    if (!UiListBaseDialog::init())
        return false;
    DojoRecordData* latest = dojo != nullptr ? dojo->getLatestRecord() : nullptr;
    DojoRecordData* best = dojo != nullptr ? dojo->getBestRecord() : nullptr;
    // Fills one of the two certificates and its button; it runs only within init, once for each.
    // The latest and the best record may be the same one, which then appears in both places.
    const auto fill = [this](const char* part, const char* button, DojoRecordData* record) {
        anim::Player* certificate = player != nullptr ? player->getPartPlayer(part) : nullptr;
        if (record == nullptr) {
            // Without a record there is nothing to certify: the first-level art alone, no button.
            if (certificate != nullptr)
                dojoart::showCertificateLevel(certificate, 1);
            if (player != nullptr)
                player->setPartVisible(button, false);
            return;
        }
        DojoRecordDialog::setCertificate(certificate, record->getDojoLevel(), record->getEventId(),
            record->getPictureId(), record->getPictureIdFlg(), record->getTitleId(), record->getUserName());
        // The handler keeps the plain record pointer beyond init, so the record must live as long
        // as the button can be pressed. Each press builds a new certificate dialog, which also
        // writes the picture file anew.
        makeButton(player, button, [this, record](anim::CustomSprite*) {
            if (isActive())
                openDialogOnTop(DojoRecordDialog::createWithRecord(record), nullptr);
        });
    };
    fill("certificate_last", "button_dummy_certificate_1", latest);
    fill("certificate_best", "button_dummy_certificate_2", best);
    const std::string held = DojoInfo::getHeldDojoEventId();
    if (player != nullptr) {
        // The footer's past-season button is kept only while the held event has some open state.
        // Its label names the season before the held one: held season 5 gives "4".
        if (dojo != nullptr && dojo->getOpenState(held) != DojoInfo::OPEN_NONE) {
            dojoart::putLabel(player->getPartPlayer("button_footer_dojorank_past"), "systemfont_round",
                dojoart::seasonText(std::to_string(CommonUtil::getEventSeasonNumber(held) - 1)), kBrown, 22);
            makeButton(player, "button_footer_dojorank_past", [](anim::CustomSprite*) { });
        } else {
            player->setPartVisible("button_footer_dojorank_past", false);
        }
    }
    finishList(*this);
    return true;
}

ListLayer* DojoRecordlistDialog::createTableView()
{
    anim::Player* host = listPart(player, "dlg_dojo_recordlist");
    if (host == nullptr)
        return nullptr;
    auto* source = new RowSource([] { return static_cast<std::int64_t>(recordRows().size()); },
        [](std::int64_t) { return engine::Size(580, 90); },
        [](std::int64_t) { return std::string("set_dojo_record_past/set_dojo_record_past"); },
        [](anim::Player* cell, std::int64_t i) {
            // The rows are shared and can shrink when another record list is initialised, so an
            // index outside them leaves the cell unfilled instead of reading past the end.
            if (i < 0 || i >= static_cast<std::int64_t>(recordRows().size()))
                return;
            const DojoRecordData* record = recordRows()[static_cast<std::size_t>(i)];
            dojoart::putLabel(cell, "systemfont_season",
                dojoart::seasonText(dojoart::eventSeasonText(record->getEventId())), kBrown, 32);
            dojoart::putLabel(cell, "systemfont_dojo-rank", dojoart::levelText(record->getDojoLevel()), kBrown, 32);
        });
    return UIBaseLayer::createTableView(this, source, ListLayer::Direction::VERTICAL, host);
}
