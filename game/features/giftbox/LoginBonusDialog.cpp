/*
 * Shows the pending login bonuses one sheet at a time and plays each sheet's stamp, close button
 * and reward notice. A recursive step opens a sheet and passes the next index to its close
 * callback, so closing a sheet drives the chain on. Both dialog classes read one shared set of
 * mode flags, which has to be written before a sheet is created, because the flags choose its
 * animation. The sheets also read NoticeInfo's get flag to decide whether today's stamp is still
 * to be animated, so it is cleared only when the chain ends.
 */
#include "game/features/giftbox/LoginBonusDialog.h"

#include "anim/CustomSprite.h"
#include "anim/HostServices.h"
#include "anim/Player.h"
#include "engine/core/CCLog.h"
#include "engine/scene/CCSprite.h"
#include "engine/scene/CCSpriteFrameCache.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/FixedDialogs.h"

#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kStampSe = 53;
// Counted from the moment the stamp animation is resumed, so the sound has to be scheduled
// together with it.
constexpr int kStampSoundFrames = 24;
// Seconds, used both between a sheet opening and its stamp and between the daily notice closing
// and the milestone stamp.
constexpr float kStampDelay = 0.5f;
// The highest slot number an event sheet hides when its bonus has fewer reward rows.
constexpr int kEventSlots = 15;

// One instance for both dialog classes. The sheets read it again in opened() and on the close tap,
// so it must not change while a sheet is up.
LoginBonusModes& modeFlags()
{
    static LoginBonusModes flags;
    return flags;
}

NoticeInfo* notices()
{
    return NoticeInfo::getInstance();
}

// The format must hold exactly one int conversion. A result longer than 95 characters would be cut
// off by snprintf.
std::string numbered(const char* format, int n)
{
    char name[96];
    std::snprintf(name, sizeof name, format, n);
    return name;
}

void playSe(int id)
{
    if (anim::HostServices* sound = anim::hostServices())
        sound->playSe(id);
}

// Runs next once when the player's one-shot play ends. A missing or empty animation counts as
// ended at once, and one that does not report its end within its length (a looping or held part)
// is taken as ended then: nothing waiting on a stamp stays off.
void whenPlayEnds(engine::Node* owner, anim::Player* player, const std::function<void()>& next)
{
    // Callers keep the close button disabled until next runs, so a null player or a single-frame
    // animation must still lead there, one frame later.
    if (player == nullptr || player->getMaxFrame() <= 1) {
        engine::log("LoginBonusDialog: no stamp animation to wait for; going on");
        CommonUtil::delayCallFrames(owner, next, 1);
        return;
    }
    // Shared by the end callback and the timer below: whichever comes first sets it, and the other
    // then does nothing.
    auto done = std::make_shared<bool>(false);
    const auto once = [done, next] {
        if (*done)
            return;
        *done = true;
        next();
    };
    player->setPlayEndCallback([once](anim::Player* ended) {
        ended->setPlayEndCallback(nullptr);
        once();
    });
    // The fallback leaves 30 frames of grace: a 40-frame stamp that never reports its end is taken
    // as ended after 70.
    CommonUtil::delayCallFrames(owner, once, player->getMaxFrame() + 30);
}

void showNumber(anim::Player* sheet, const char* part, int number)
{
    if (sheet != nullptr && sheet->getPart(part) != nullptr)
        CommonUtil::addNumberSprite(sheet->getPartPlayer(part), number, 4);
}

// Fills the slots and stamps of a sheet from the bonus's reward rows; the rows count + 1.
int setGiftSheet(anim::Player* sheet, int loginBonusId)
{
    const NoticeInfo* info = notices();
    const auto* rows = info != nullptr ? info->loginBonusRewardMastMap.find(loginBonusId) : nullptr;
    // Returning 1 means that no slot is in use, so the event sheet goes on to hide all of them.
    if (sheet == nullptr || rows == nullptr)
        return 1;
    const int count = getLoginCount(loginBonusId);
    // While the flag is set, today's stamp is left hidden for playContinuityEffect to animate.
    // Once it is clear, the stamp is drawn as already given.
    const bool granted = info->loginBonusGetFlag;
    int i = 0;
    for (const auto& row : *rows) {
        ++i;
        if (anim::Player* slot = sheet->getPartPlayer(numbered("layout_set_gift_set_gift_%d", i))) {
            showNumber(slot, "num_gift", row->amount);
            CommonUtil::setRewardIcon(slot, "ui_gifticon_dummy", row->commodityId, row->paramId, true, false, false);
        }
        const std::string stamp = numbered("get_gift%d", i);
        if (anim::Player* player = sheet->getPartPlayer(stamp)) {
            // Earlier days are parked on the stamp's last frame, today and later ones hidden at
            // frame 0. With a count of 3, days 1 and 2 show as stamped.
            if (row->day < count) {
                player->pauseAtFrame(std::max(0, player->getMaxFrame() - 1));
            } else {
                player->pauseAtFrame(0);
                sheet->setPartVisible(stamp, false);
            }
        }
    }
    // With the same count of 3 and the flag clear, stamp 3 is shown finished as well.
    if (!granted) {
        const std::string today = numbered("get_gift%d", count);
        if (anim::Player* player = sheet->getPartPlayer(today)) {
            player->pauseAtFrame(std::max(0, player->getMaxFrame() - 1));
            sheet->setPartVisible(today, true);
        }
    }
    // This is the first unused slot number: five rows give 6.
    return static_cast<int>(rows->size()) + 1;
}

// Animates today's stamp when today's granting has not been shown yet; else onNoStamp.
void playContinuityEffect(engine::Node* owner, anim::Player* sheet, int loginBonusId,
    const std::function<void(anim::Player*)>& onStamp, const std::function<void()>& onNoStamp)
{
    // Exactly one of the two callbacks is called, and both end in an enabled close button, so a
    // sheet without a stamp to animate does not wait for one.
    const std::string name = numbered("get_gift%d", getLoginCount(loginBonusId));
    anim::Player* stamp = sheet != nullptr ? sheet->getPartPlayer(name) : nullptr;
    const NoticeInfo* info = notices();
    if (info == nullptr || !info->loginBonusGetFlag || stamp == nullptr) {
        onNoStamp();
        return;
    }
    // The caller hooks up the end of play here, before the animation is resumed, so that the end
    // cannot be missed.
    onStamp(stamp);
    sheet->setPartVisible(name, true);
    stamp->resumeFromFrame(0);
    CommonUtil::delayCallFrames(
        owner, [] { playSe(kStampSe); }, kStampSoundFrames);
}

// The reward notice of a row: garden materials have their own form.
BaseDialog* rewardNotice(const LoginBonusRewardMast& row)
{
    // Only the garden form is given the paramId; the other notice is built from commodity and
    // amount alone.
    if (row.commodityId == 1101)
        return GardenRewardDialog::create(1101, row.amount, row.paramId);
    return MapVideoRewardDialog::create(row.commodityId, row.amount);
}

// Builds the animated character inside the sheet's "qurogami" part, parked on frame 0 of its stamp
// animation until opened() or the milestone resumes it. Null when the part or the data is missing,
// so users of stampCharacter test it first.
anim::Player* makeStampCharacter(anim::Player* root, bool visible)
{
    if (root == nullptr || root->getPart("qurogami") == nullptr)
        return nullptr;
    anim::Player* character = anim::Player::create();
    if (character == nullptr || !character->setData("ui_login"))
        return nullptr;
    character->play("anm_login_qurogami/stamp", 1, 0);
    character->pauseAtFrame(0);
    character->setVisible(visible);
    root->addChildToPart("qurogami", character, 0);
    return character;
}

// One chain of the walker over its own copy of the pending list.
struct Chain {
    std::vector<LoginBonusData> records;
    std::function<void()> onFinished;
    bool finished = false;
};

// Ends the chain once, even if it is reached again.
void finish(const std::shared_ptr<Chain>& chain)
{
    if (chain->finished)
        return;
    chain->finished = true;
    // Cleared before onFinished, so code run from that callback already sees no login bonus
    // pending.
    if (NoticeInfo* info = notices())
        info->loginBonusGetFlag = false;
    if (chain->onFinished)
        chain->onFinished();
}

// Opens the first sheet due from index onward and returns; its close callback calls step again
// with the next index. Skipped records and sheets that cannot be made are passed over in the loop,
// so they cannot stop the chain.
void step(BaseWnd* wnd, const std::shared_ptr<Chain>& chain, size_t index)
{
    while (index < chain->records.size()) {
        const LoginBonusData& data = chain->records[index];
        const LoginBonusModes& flags = modeFlags();
        BaseDialog* dialog = nullptr;
        bool skip = false;
        // Type 2 has no sheet of its own. For types 2, 1, 3 and 8, a normal run shows the daily,
        // comeback and event sheets, a view-only run just the daily one, and a happy run just the
        // event one.
        if (data.loginBonusType == 2)
            skip = true;
        else if (data.loginBonusType == 1)
            skip = flags.happyBonusMode;
        else if (data.loginBonusType == 3)
            skip = flags.viewOnlyMode || flags.happyBonusMode;
        else
            skip = flags.viewOnlyMode;
        if (!skip) {
            dialog = data.loginBonusType == 1 ? static_cast<BaseDialog*>(LoginBonusDialog::create())
                                              : EventLoginBonusDialog::create(data.loginBonusId);
            if (dialog == nullptr)
                engine::log(
                    "LoginBonusDialog: the sheet of bonus %d cannot be made; counted as closed", data.loginBonusId);
        }
        if (dialog != nullptr && wnd != nullptr) {
            // The result code is ignored: however a sheet was closed, the next record follows.
            wnd->openDialogOnTop(dialog, [wnd, chain, index](EResultCode) { step(wnd, chain, index + 1); });
            return;
        }
        ++index;
    }
    // Also reached directly when the list is empty or all its records are skipped, so onFinished
    // does not depend on a sheet having been shown.
    finish(chain);
}

} // namespace

// Searches NoticeInfo's current list on each call, not the walker's copy.
int getLoginCount(int loginBonusId)
{
    const NoticeInfo* info = notices();
    if (info == nullptr)
        return 0;
    for (const LoginBonusData& data : info->loginBonuses)
        if (data.loginBonusId == loginBonusId)
            return data.loginCount;
    return 0;
}

// The row still belongs to the reward map, so the pointer is good only as long as the map keeps
// that row.
const LoginBonusRewardMast* findLoginBonusReward(int loginBonusId, int day)
{
    const NoticeInfo* info = notices();
    const auto* rows = info != nullptr ? info->loginBonusRewardMastMap.find(loginBonusId) : nullptr;
    if (rows != nullptr)
        for (const auto& row : *rows)
            if (row->day == day)
                return row.get();
    return nullptr;
}

// Takes the smallest day above the given one, so the rows need no particular order: for day 10 and
// rows 7, 30, 14, it first picks 30 and then replaces it with 14.
const LoginBonusRewardMast* findNextLoginBonusReward(int loginBonusId, int day)
{
    const NoticeInfo* info = notices();
    const auto* rows = info != nullptr ? info->loginBonusRewardMastMap.find(loginBonusId) : nullptr;
    const LoginBonusRewardMast* next = nullptr;
    if (rows != nullptr)
        for (const auto& row : *rows)
            if (row->day > day && (next == nullptr || row->day < next->day))
                next = row.get();
    return next;
}

// --- the walker --------------------------------------------------------------------------------

const LoginBonusModes& LoginBonusDialog::modes()
{
    return modeFlags();
}

bool LoginBonusDialog::hasLoginBonus()
{
    const NoticeInfo* info = notices();
    return info != nullptr && !info->loginBonuses.empty();
}

void LoginBonusDialog::dispLoginBonusDialogs(
    BaseWnd* wnd, const std::function<void()>& onFinished, bool viewOnly, bool happy)
{
    LoginBonusModes& flags = modeFlags();
    // Assigning the whole struct also drops pending flags left over from an earlier run or happy
    // sheet.
    flags = { viewOnly, happy, false, false };
    auto chain = std::make_shared<Chain>();
    chain->onFinished = onFinished;
    if (const NoticeInfo* info = notices())
        chain->records = info->loginBonuses;
    // The whole list is scanned before the first step, because the daily sheet picks its animation
    // by whether event or comeback bonuses are pending.
    for (const LoginBonusData& data : chain->records) {
        if (data.loginBonusType == 3)
            flags.comebackBonusPending = true;
        else if (data.loginBonusType != 1 && data.loginBonusType != 2)
            flags.eventBonusPending = true;
    }
    step(wnd, chain, 0);
}

void LoginBonusDialog::prepareHappySheet()
{
    // Happy mode on, view-only off. The event flag is set and the comeback flag cleared without
    // looking at the pending list.
    modeFlags() = { false, true, true, false };
}

void LoginBonusDialog::dispHappyLoginBonusDialog(BaseWnd* wnd, int loginBonusId, const std::function<void()>& onClosed)
{
    // Must come before create(), since getAnimationName() reads the happy flag.
    prepareHappySheet();
    EventLoginBonusDialog* dialog = EventLoginBonusDialog::create(loginBonusId);
    // onClosed is still called when nothing can be shown, so the caller can carry on either way.
    if (dialog == nullptr || wnd == nullptr) {
        engine::log("LoginBonusDialog: the happy sheet of bonus %d cannot be shown", loginBonusId);
        if (onClosed)
            onClosed();
        return;
    }
    wnd->openDialogOnTop(dialog, [onClosed](EResultCode) {
        if (onClosed)
            onClosed();
    });
}

// --- the daily sheet ---------------------------------------------------------------------------

LoginBonusDialog* LoginBonusDialog::create()
{
    return makeDialog<LoginBonusDialog>();
}

bool LoginBonusDialog::init()
{
    // The total bonus has id 1 and the daily bonus id 2; one sheet shows both counts.
    return initWithLoginBonusId(1, 2);
}

std::string LoginBonusDialog::getAnimationName() const
{
    const LoginBonusModes& flags = modeFlags();
    if (flags.viewOnlyMode)
        return "dlg_loginbonus_normal";
    // This variant is used when other bonuses are pending too; close() plays the character's exit
    // only for the last variant below.
    if (flags.eventBonusPending || flags.comebackBonusPending)
        return "dlg_loginbonus_2";
    return "dlg_loginbonus_1";
}

anim::Player* LoginBonusDialog::getSheetPlayer()
{
    // The sheet is a part inside the dialog's animation and has this name whichever animation was
    // chosen. Null when it is missing, which callers check.
    return player != nullptr ? player->getPartPlayer("dlg_loginbonus_1") : nullptr;
}

bool LoginBonusDialog::initWithLoginBonusId(int totalId, int dailyId)
{
    if (!BaseDialog::init())
        return false;
    setActive(true);
    totalBonusId = totalId;
    dailyBonusId = dailyId;
    const int totalCount = getLoginCount(totalId);
    const int dailyCount = getLoginCount(dailyId);
    // Non-null only when the total count falls exactly on a reward day. That makes today a
    // milestone, which adds a second stamp and notice after the daily ones.
    milestoneReward = findLoginBonusReward(totalId, totalCount);
    milestoneToday = milestoneReward != nullptr;
    // Created hidden; opened() reveals it. A view-only sheet stamps nothing and gets no character.
    if (!modeFlags().viewOnlyMode)
        stampCharacter = makeStampCharacter(player, false);
    makeCloseButton([this] { onCloseTapped(); });
    if (anim::Player* sheet = getSheetPlayer()) {
        showNumber(sheet, "num_login_1", dailyCount);
        showNumber(sheet, "num_login_2", totalCount);
        setGiftSheet(sheet, dailyId);
        // This is the milestone's stamp, which playGetTotalLoginBonus() turns visible again.
        sheet->setPartVisible("get_gift0_1", false);
        sheet->setPartVisible("renewal_gift0", false);
    }
    const NoticeInfo* info = notices();
    // Today's milestone stays on display only while its granting is still to be shown. With
    // rewards on days 10 and 20 and a count of 10, the sheet shows day 10 while the flag is set
    // and day 20 once it is clear.
    if (info == nullptr || !info->loginBonusGetFlag || milestoneReward == nullptr)
        milestoneReward = findNextLoginBonusReward(totalId, totalCount);
    setTotalLoginBonusReward(milestoneReward);
    return true;
}

// Called at init for the daily step and again after the milestone stamp, each time with a
// different action. The button starts disabled, so the caller has to enable it when the step is
// ready.
void LoginBonusDialog::makeCloseButton(const std::function<void()>& onTap)
{
    closeAction = onTap;
    closeButton = player != nullptr ? makeButton(player, "button_common_close",
                      [this](anim::CustomSprite*) {
                          // closeAction is looked up at the time of the tap, and the back key uses
                          // the same one.
                          if (closeEnabled && closeAction)
                              closeAction();
                      })
                                    : nullptr;
    enableClose(false);
}

void LoginBonusDialog::enableClose(bool enabled)
{
    // The flag is what the tap and the back key test; the button state below follows it.
    closeEnabled = enabled;
    if (player != nullptr && closeButton != nullptr)
        player->setButtonEnabled("button_common_close", enabled);
}

void LoginBonusDialog::setTotalLoginBonusReward(const LoginBonusRewardMast* reward)
{
    anim::Player* sheet = getSheetPlayer();
    if (reward == nullptr || sheet == nullptr)
        return;
    showNumber(sheet, "num_login_gift", reward->day);
    // A reward on day 20 with a count of 17 leaves 3 days.
    const int daysLeft = reward->day - getLoginCount(reward->loginBonusId);
    showNumber(sheet, "num_logoinbonus", daysLeft);
    // On the big gift's own day the sheet says it is today rather than "0 days to go".
    const bool today = daysLeft <= 0 && sheet->getPart("ui_txt_login_gift_today") != nullptr;
    // The "today" text replaces both the days-left text and its number. A sheet without that part
    // keeps showing the number.
    sheet->setPartVisible("ui_txt_login_gift_today", today);
    sheet->setPartVisible("ui_txt_login_days_left", !today);
    sheet->setPartVisible("num_logoinbonus", !today);
    if (anim::Player* slot = sheet->getPartPlayer("layout_set_gift_set_gift_7")) {
        showNumber(slot, "num_gift", reward->amount);
        CommonUtil::setRewardIcon(slot, "ui_gifticon_dummy", reward->commodityId, reward->paramId, true, false, false);
    }
}

void LoginBonusDialog::opened()
{
    // Nothing is stamped in view-only mode, so the sheet can be closed at once.
    if (modeFlags().viewOnlyMode) {
        enableClose(true);
        setActive(true);
        return;
    }
    if (stampCharacter != nullptr) {
        player->setPartVisible("anm_login_qurogami_stamp_1", false);
        stampCharacter->setVisible(true);
    }
    CommonUtil::delayCall(
        this,
        [this] {
            playContinuityEffect(
                this, getSheetPlayer(), dailyBonusId,
                [this](anim::Player* stamp) { whenPlayEnds(this, stamp, [this] { enableClose(true); }); },
                [this] {
                    enableClose(true);
                    setActive(true);
                });
            if (stampCharacter != nullptr)
                stampCharacter->resumeFromFrame(0);
        },
        kStampDelay);
}

void LoginBonusDialog::onCloseTapped()
{
    // Disabled first, so a second tap or the back key cannot open another notice over this one.
    enableClose(false);
    const LoginBonusRewardMast* reward = findLoginBonusReward(dailyBonusId, getLoginCount(dailyBonusId));
    BaseDialog* notice = modeFlags().viewOnlyMode || reward == nullptr ? nullptr : rewardNotice(*reward);
    // A view-only sheet, or a day without a reward row, closes with no notice.
    if (notice == nullptr) {
        close(RESULT_OK);
        return;
    }
    openDialogOnTop(notice, [this](EResultCode) {
        setActive(true);
        // The daily notice has been closed by now. Without a milestone the sheet closes too; with
        // one it stays open for the second stamp.
        if (!milestoneToday) {
            close(RESULT_OK);
            return;
        }
        CommonUtil::delayCall(
            this, [this] { playGetTotalLoginBonus(); }, kStampDelay);
    });
}

void LoginBonusDialog::playGetTotalLoginBonus()
{
    setActive(true);
    // Cleared so the milestone is played once.
    milestoneToday = false;
    anim::Player* sheet = getSheetPlayer();
    anim::Player* stamp = sheet != nullptr ? sheet->getPartPlayer("get_gift0_1") : nullptr;
    if (stamp != nullptr) {
        sheet->setPartVisible("get_gift0_1", true);
        stamp->resumeFromFrame(0);
    }
    CommonUtil::delayCallFrames(
        this, [] { playSe(kStampSe); }, kStampSoundFrames);
    if (stampCharacter != nullptr)
        stampCharacter->resumeFromFrame(0);
    // A null stamp is accepted here: whenPlayEnds then goes on after one frame, and the sheet can
    // still be closed.
    whenPlayEnds(this, stamp, [this] {
        // Replaces the daily close action, so the next tap opens the milestone's notice instead of
        // the daily one again.
        makeCloseButton([this] { onMilestoneCloseTapped(); });
        enableClose(true);
    });
}

void LoginBonusDialog::onMilestoneCloseTapped()
{
    enableClose(false);
    BaseDialog* notice = milestoneReward != nullptr ? rewardNotice(*milestoneReward) : nullptr;
    if (notice == nullptr) {
        close(RESULT_OK);
        return;
    }
    openDialogOnTop(notice, [this](EResultCode) { close(RESULT_OK); });
}

void LoginBonusDialog::onAndroidBackKeyReleased()
{
    // Does the same as tapping the close button, and nothing while a stamp is playing or a notice
    // has been opened.
    if (closeButton != nullptr && closeEnabled && closeAction)
        closeAction();
}

void LoginBonusDialog::close(EResultCode result)
{
    // A repeated close must not replay the exit or reach BaseDialog::close() twice.
    if (closing)
        return;
    // The exit is played only when no event or comeback bonus was pending, the case in which
    // getAnimationName() gives this name. The live character is hidden and the sheet's own exit
    // part plays in its place.
    if (stampCharacter != nullptr && animationName == "dlg_loginbonus_1") {
        player->setPartVisible("anm_login_qurogami_stamp_1", false);
        player->setPartVisible("anm_login_qurogami_appear_1", false);
        stampCharacter->setVisible(false);
        player->replayPartPlayer("anm_login_qurogami_out_1", 1);
    }
    BaseDialog::close(result);
}

// --- event, comeback and happy sheets ------------------------------------------------------------

EventLoginBonusDialog* EventLoginBonusDialog::create(int loginBonusId)
{
    return makeDialogWith<EventLoginBonusDialog>(
        [loginBonusId](EventLoginBonusDialog* dialog) { return dialog->initWithLoginBonusId(loginBonusId); });
}

std::string EventLoginBonusDialog::getAnimationName() const
{
    const LoginBonusModes& flags = modeFlags();
    // The type is tested before the flags, so a comeback sheet keeps its own animation in every
    // mode.
    if (type == 3)
        return "dlg_comeback_loginbonus";
    if (flags.happyBonusMode)
        return "dlg_ev_loginbonus_normal";
    if (flags.comebackBonusPending)
        return "dlg_ev_loginbonus_2";
    return "dlg_ev_loginbonus_1";
}

anim::Player* EventLoginBonusDialog::getSheetPlayer()
{
    if (player == nullptr)
        return nullptr;
    return player->getPartPlayer(type == 3 ? "dlg_loginbonus_comeback_dlg_lo_1" : "dlg_ev_loginbonus");
}

bool EventLoginBonusDialog::initWithLoginBonusId(int id)
{
    loginBonusId = id;
    const NoticeInfo* info = notices();
    const LoginBonusData* record = nullptr;
    if (info != nullptr)
        for (const LoginBonusData& data : info->loginBonuses)
            if (data.loginBonusId == id) {
                record = &data;
                break;
            }
    // Set before BaseDialog::init(), because getAnimePackName() and getAnimationName() choose by
    // type. A bonus with no pending record gets type 0 and is laid out as an event sheet.
    type = record != nullptr ? record->loginBonusType : 0;
    resourceId = record != nullptr ? record->resourceId : 0;
    const long long endDate = record != nullptr ? record->endDate : 0;
    if (!BaseDialog::init())
        return false;
    setActive(true);
    // A happy sheet is shown without stamping, so it gets no character.
    if (!modeFlags().happyBonusMode && player->getPart("qurogami") != nullptr) {
        player->setPartVisible("anm_login_qurogami_stamp_1", false);
        stampCharacter = makeStampCharacter(player, true);
    }
    closeButton = makeButton(player, "button_common_close", [this](anim::CustomSprite*) {
        if (closeEnabled)
            onCloseTapped();
    });
    enableClose(false);
    anim::Player* sheet = getSheetPlayer();
    // Still a usable dialog: the close button exists, and opened() enables it because a null sheet
    // has no stamp to wait for.
    if (sheet == nullptr)
        return true;
    if (type != 3) {
        char frame[48];
        // The id is padded to three digits: 12 gives ui_lg012_dlg_base.png. If the frame cache has
        // no such frame, the sheet keeps its built-in base.
        std::snprintf(frame, sizeof frame, "ui_lg%03d_dlg_base.png", resourceId);
        if (engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame) != nullptr) {
            CommonUtil::setPartTexture(sheet, "ui_lg000_dlg_base", "ui_dummy_common");
            sheet->addChildToPart("ui_lg000_dlg_base", engine::Sprite::createWithSpriteFrameName(frame), 0);
        }
    }
    // An end date of 0 means there is none to show.
    if (endDate != 0)
        CommonUtil::setEndDate(sheet, endDate, nullptr, 28);
    showNumber(sheet, "num_login_1", getLoginCount(id));
    const int next = setGiftSheet(sheet, id);
    // Hides the slots beyond the reward rows: with five rows, next is 6 and slots 6 to 15 go,
    // stamps included.
    for (int k = next; k <= kEventSlots; ++k) {
        sheet->setPartVisible(numbered("layout_set_gift_set_gift_%d", k), false);
        sheet->setPartVisible(numbered("get_gift%d", k), false);
    }
    return true;
}

void EventLoginBonusDialog::enableClose(bool enabled)
{
    closeEnabled = enabled;
    if (player != nullptr && closeButton != nullptr)
        player->setButtonEnabled("button_common_close", enabled);
}

void EventLoginBonusDialog::opened()
{
    // The happy sheet is only looked at again, so it skips the delay and the stamp.
    if (modeFlags().happyBonusMode) {
        enableClose(true);
        setActive(true);
        return;
    }
    // The separate character player takes the place of these built-in parts, which would otherwise
    // show beside it.
    if (stampCharacter != nullptr)
        for (const char* part :
            { "anm_login_qurogami_wait_1", "anm_login_qurogami_stamp_1", "anm_login_qurogami_out_1" })
            player->setPartVisible(part, false);
    CommonUtil::delayCall(
        this,
        [this] {
            // Used for both outcomes: after the stamp has ended, or at once when there is none to
            // animate.
            const auto ready = [this] {
                enableClose(true);
                setActive(true);
            };
            playContinuityEffect(
                this, getSheetPlayer(), loginBonusId,
                [this, ready](anim::Player* stamp) { whenPlayEnds(this, stamp, ready); }, ready);
            if (stampCharacter != nullptr)
                stampCharacter->resumeFromFrame(0);
        },
        kStampDelay);
}

void EventLoginBonusDialog::onCloseTapped()
{
    enableClose(false);
    const LoginBonusRewardMast* reward = findLoginBonusReward(loginBonusId, getLoginCount(loginBonusId));
    // A happy sheet opens no notice, since it gives no reward.
    BaseDialog* notice = modeFlags().happyBonusMode || reward == nullptr ? nullptr : rewardNotice(*reward);
    if (notice == nullptr) {
        close(RESULT_OK);
        return;
    }
    openDialogOnTop(notice, [this](EResultCode) { close(RESULT_OK); });
}

void EventLoginBonusDialog::onAndroidBackKeyReleased()
{
    // Unlike the daily sheet, this does not test closeEnabled, so the back key works during the
    // stamp too and goes past the reward notice. In a chain the next sheet still follows.
    close(static_cast<EResultCode>(103));
}

void EventLoginBonusDialog::close(EResultCode result)
{
    if (closing)
        return;
    // The variant used while a comeback bonus is pending plays no exit, and a happy sheet has no
    // character to send off.
    if (stampCharacter != nullptr
        && (animationName == "dlg_comeback_loginbonus" || animationName == "dlg_ev_loginbonus_1")) {
        // opened() hid this part, so it has to be made visible again before the replay.
        player->setPartVisible("anm_login_qurogami_out_1", true);
        player->replayPartPlayer("anm_login_qurogami_out_1", 1);
        stampCharacter->setVisible(false);
    }
    BaseDialog::close(result);
}
