// The gacha window's page furniture: the banner strip with its arrows and dots, the pickup of the
// featured characters, the skill movie and the end of a page change.
#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/core/CCEvent.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCLog.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "engine/text/CCLabel.h"
#include "engine/ui/UIVideoPlayer.h"
#include "game/api/ClientState.h"
#include "game/api/GachaInfo.h"
#include "game/api/GameInfo.h"
#include "game/api/NoticeInfo.h"
#include "game/api/PlayerData.h"
#include "game/api/QuroInfo.h"
#include "game/features/gacha/GachaServices.h"
#include "game/features/gacha/GachaWnd.h"
#include "game/features/gacha/GachaWndShared.h"
#include "game/master/GachaLineupMast.h"
#include "game/master/QuroMast.h"
#include "game/ui/CommonDialog.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/FeatureDirectory.h"
#include "game/ui/LocalFlags.h"
#include "game/ui/UiFrameRoles.h"
#include "game/ui/UiRoles.h"

#include <cstdio>

namespace {

using gachawnd::format;
using gachawnd::kData;
using gachawnd::playerData;
constexpr const char* kStrip = "layout_news";
constexpr const char* kStripInside = "anm_news_main_inside";
constexpr const char* kScroll = "anm_news_scroll";
// Left, centre and right slot. setBannerSlots fills them with the pages at index - 1, index and
// index + 1, so the order here is the order on screen.
constexpr const char* kSlots[3] = { "news_s_not_selected_l", "layout_news_s", "news_s_not_selected_r" };
constexpr const char* kPickup = "anm_gacha_pickup_wait_1";
constexpr const char* kNamePlate = "gacha_name_gacha_name_1";
constexpr const char* kDetail = "button_zqlist_quro_detail_1";
constexpr const char* kMoviePart = "dlg_zqlist_skill_movie";
constexpr const char* kMovieAnchor = "anc_movie";
constexpr const char* kMovieFallback = "gacha_3";
// Dots per pager row: the row of 14 serves even page counts and the row of 15 odd ones, as
// pagerRow decides.
constexpr int kPagerRows[2] = { 14, 15 };
constexpr float kMovieWidth = 274.0f;
constexpr float kMovieHeight = 488.0f;

const char* pagerRowPart(int row)
{
    return row == 14 ? "layout_news_pager_even_14" : "layout_news_pager_odd_15";
}

// Plays an animation once on a fresh player; a missing one ends a frame later all the same.
anim::Player* playOnce(engine::Node* clock, const std::string& anime, const std::function<void(anim::Player*)>& end)
{
    anim::Player* shown = anim::Player::create();
    shown->setData(kData);
    // The end callback is set before either branch, so a present and a missing animation both
    // finish through the same function.
    shown->setPlayEndCallback(end);
    if (shown->hasAnime(anime)) {
        shown->play(anime, 1);
    } else {
        // The caller gets a player it has not retained, and the delayed call holds only a raw
        // pointer. The extra reference keeps the player alive until that call has run, even if its
        // parent drops it first. The one-frame wait also lets the caller attach the player before
        // its end callback removes it again.
        shown->retain();
        CommonUtil::delayCallFrames(
            clock,
            [shown] {
                shown->callPlayEndCallback();
                shown->release();
            },
            1);
    }
    return shown;
}

} // namespace

// --- The end of a page change ------------------------------------------------------------------

void GachaWnd::pageShown(anim::Player* transition, int gachaId, int kind)
{
    // Finishes a page change: the buttons, banner loops and pickup are brought up for the new page
    // before it is made visible and the transition is taken away. currentIndex must already name
    // the new page, because playPickupLoop reads it rather than gachaId.
    anim::Player* page = getPagePlayer(gachaId);
    updateDrawButtons(page, kind, gachaId);
    if (NoticeInfo* notices = NoticeInfo::getInstance())
        notices->buildGachaBannerLoops(
            kind, GachaSaleEventChecker::isTapiocaSaleOn(), GachaSaleEventChecker::isQurogamiGachaSale());
    // The event carries the address of this local value, so a listener may read it only while the
    // dispatch runs and must copy the id to keep it.
    engine::Value shown(gachaId);
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("event_UpdatePickup", &shown);
    playPickupLoop();
    if (page != nullptr)
        page->setVisible(true);
    if (transition != nullptr) {
        // The callback is dropped before the node is removed, so the finished transition cannot
        // report its end a second time.
        transition->setPlayEndCallback(nullptr);
        transition->removeFromParent();
    }
    // A page of kind 11 records its current box as displayed only here, once the page is really
    // up, and writes the flag only if it is not set yet.
    if (kind == 11) {
        const int box = GachaInfo::getInstance()->getCurrentBoxGachaId();
        if (!isNewlyBoxGachaDisplayed(box))
            setNewlyBoxGachaDisplayed(box);
    }
    // Cleared last: the arrows and the pager dots ignore taps while this is set, so no second
    // change can start before the steps above are done.
    isChangingPage = false;
}

// --- Banner strip ------------------------------------------------------------------------------

int GachaWnd::pagerRow(int pages)
{
    // Picks the row whose parity matches the page count: 6 pages give 14, 7 pages give 15, and a
    // single page gives 15. For 0 pages or for 16 and more the result is 0, which matches neither
    // row, so updateGachaBannerPager leaves all the dots hidden.
    if (pages >= 2 && pages <= 14 && pages % 2 == 0)
        return 14;
    if (pages >= 1 && pages <= 15 && pages % 2 == 1)
        return 15;
    return 0;
}

std::unordered_map<std::string, std::string> GachaWnd::collectBannerDownloads() const
{
    // Maps each banner's URL to the local path it is to be stored under. Keying by URL means that
    // banners sharing an image are listed once, the last path winning.
    std::unordered_map<std::string, std::string> files;
    if (const NoticeInfo* notices = NoticeInfo::getInstance())
        for (const GachaBannerData& banner : notices->getActiveGachaBanners())
            if (!banner.bannerUrl.empty() && !banner.imagePath.empty())
                files[banner.bannerUrl] = banner.imagePath;
    // Adds the banner of a running sale, but only if the gacha named by the sale's parameter is
    // open. A missing sale, an empty URL or an empty cache path adds nothing.
    const auto saleBanner = [&files](int target) {
        const SaleEventData* sale = GameInfo::getInstance()->getActiveSaleEvent(target);
        if (sale == nullptr || sale->getBannerUrl().empty()
            || !GachaInfo::getInstance()->isGachaOpen(sale->getParamId()))
            return;
        const std::string path = CommonUtil::getCachedImagePath(sale->getBannerUrl());
        if (!path.empty())
            files[sale->getBannerUrl()] = path;
    };
    if (GachaSaleEventChecker::isTapiocaSaleOn())
        saleBanner(7);
    if (GachaSaleEventChecker::isQurogamiGachaSale())
        saleBanner(8);
    return files;
}

void GachaWnd::initGachaBanner()
{
    // Wires the two arrows and shows the strip with its opening animation. Call it once the pages
    // and currentIndex are set, since the slots, arrows and dots are all worked out from them.
    anim::Player* strip = player != nullptr ? player->getPartPlayer(kStrip) : nullptr;
    if (strip == nullptr)
        return;
    makeButton(strip, "button_page_news_left", [this](anim::CustomSprite*) {
        if (isActive() && !isChangingPage)
            showPrevGacha(-1);
    });
    makeButton(strip, "button_page_news_right", [this](anim::CustomSprite*) {
        if (isActive() && !isChangingPage)
            showNextGacha(-1);
    });
    showGachaBanners(currentIndex, true);
}

void GachaWnd::showGachaBanners(int index, bool playOpening)
{
    // Redraws the whole strip at rest. The slots are centred on the index passed in, while the
    // arrows and dots follow currentIndex, so the two must agree by the time this runs.
    if (player == nullptr)
        return;
    player->setPartVisible("ui_banner_shop_dummy", true);
    player->setPartVisible(kStrip, true);
    anim::Player* strip = player->getPartPlayer(kStrip);
    if (strip == nullptr)
        return;
    updateBannerArrows();
    anim::Player* inside = strip->getPartPlayer(kStripInside);
    if (inside != nullptr) {
        // The opening plays up to the label "opened"; without it the part jumps straight to that
        // label, so both ways end in the same resting pose.
        if (playOpening)
            inside->playSectionByLabel("opne", "opened", 1, true);
        else
            inside->pauseAtLabel("opened");
        setBannerSlots(inside, index, true);
    }
    updateBannerArrows();
    updateGachaBannerPager();
}

void GachaWnd::setBannerSlots(anim::Player* strip, int index, bool show)
{
    // Fills the three slots of any player built like the strip's inside: the resting one as well
    // as the two that fly out and in during a flip.
    if (strip == nullptr)
        return;
    for (int i = 0; i < 3; ++i) {
        const int position = index + i - 1;
        // Slots past either end are hidden even when show is false. With 3 pages and index 0 the
        // positions are -1, 0 and 1, so the left slot goes; with index 2 they are 1, 2 and 3, so
        // the right one goes.
        if (position < 0 || position >= static_cast<int>(pages.size())) {
            strip->setPartVisible(kSlots[i], false);
            continue;
        }
        // With show false, slots that have a page keep whatever visibility the animation gives
        // them; only the resting strip forces them on.
        if (show)
            strip->setPartVisible(kSlots[i], true);
        CommonUtil::setGachaBanner(
            strip->getPartPlayer(kSlots[i]), pages[position]->gachaId, "ui_dummy_systemfont_3", i != 1);
    }
}

void GachaWnd::updateBannerArrows()
{
    anim::Player* strip = player != nullptr ? player->getPartPlayer(kStrip) : nullptr;
    if (strip == nullptr)
        return;
    // An arrow shows only if there is a page on its side. With 4 pages, index 0 shows just the
    // right arrow and index 3 just the left; one page, or a locked gacha, shows neither.
    const bool unlocked = GachaSaleEventChecker::isGachaUnlocked();
    strip->setPartVisible("button_page_news_left", unlocked && currentIndex > 0);
    strip->setPartVisible("button_page_news_right", unlocked && currentIndex + 1 < static_cast<int>(pages.size()));
}

void GachaWnd::updateGachaBannerPager()
{
    anim::Player* strip = player != nullptr ? player->getPartPlayer(kStrip) : nullptr;
    if (strip == nullptr)
        return;
    // Rebuilds the dots from nothing on each call, because the page count, and with it the row and
    // the first dot, may differ from the last time.
    const int count = static_cast<int>(pages.size());
    const int first = pagerFirstDot(count);
    const int shownRow = pagerRow(count);
    for (int row : kPagerRows) {
        anim::Player* dots = strip->getPartPlayer(pagerRowPart(row));
        if (dots == nullptr)
            continue;
        // Both rows are blanked, including the one not in use, so that no dot from an earlier page
        // count stays lit.
        for (int k = 1; k <= row; ++k) {
            dots->setPartVisible(format("button_page_news_pager_off_%d", k), false);
            dots->setPartVisible(format("button_page_news_pager_on_%d", k), false);
        }
        if (row != shownRow)
            continue;
        // Dot numbers start at 1 and the used ones form a run beginning at first, so dot k stands
        // for page k - first. If first is 5 and there are 6 pages, dots 5 to 10 stand for pages 0
        // to 5.
        for (int k = first; k < first + count; ++k) {
            const std::string off = format("button_page_news_pager_off_%d", k);
            const std::string on = format("button_page_news_pager_on_%d", k);
            const bool current = k - first == currentIndex;
            dots->setPartVisible(off, !current);
            dots->setPartVisible(on, current);
            // A copy made for each dot, so the handler keeps its own page number after the loop
            // has moved on.
            const int target = k - first;
            // Guarded like the arrows: a change during a draw or a flip would swap the page under it.
            makeButton(dots, off.c_str(), [this, target](anim::CustomSprite*) {
                if (isActive() && !isChangingPage)
                    moveToPage(target);
            });
            // The lit dot gets an empty handler: tapping the page already shown does nothing.
            makeButton(dots, on.c_str(), [](anim::CustomSprite*) {});
        }
    }
}

void GachaWnd::changeGachaBanner(int newIndex, int oldIndex, const std::string& outAnime, const std::string& inAnime)
{
    // Runs a flip with two temporary players on the scroll part: one carries the old trio of
    // banners out, the other brings the new trio in. The resting part is hidden meanwhile and
    // comes back when the outgoing player ends. playOnce reports an end even for a missing
    // animation, so the strip is not left hidden in that case.
    anim::Player* strip = player != nullptr ? player->getPartPlayer(kStrip) : nullptr;
    if (strip == nullptr)
        return;
    anim::Player* out = playOnce(this, outAnime, guarded<anim::Player*>([this, newIndex](anim::Player* ended) {
        ended->setPlayEndCallback(nullptr);
        showGachaBanners(newIndex, false);
        // showGachaBanners turns on the strip but not its inside part, which was hidden when the
        // flip began, so it has to be shown here.
        if (anim::Player* shownStrip = player->getPartPlayer(kStrip))
            shownStrip->setPartVisible(kStripInside, true);
        updateBannerArrows();
        updateGachaBannerPager();
        ended->removeFromParent();
    }));
    strip->addChildToPart(kScroll, out, 1);
    setBannerSlots(out, oldIndex, false);
    anim::Player* in = playOnce(this, inAnime, [](anim::Player* ended) {
        ended->setPlayEndCallback(nullptr);
        ended->removeFromParent();
    });
    setBannerSlots(in, newIndex, false);
    strip->addChildToPart(kScroll, in, 1);
    // Hidden so that the resting banners do not show behind the moving ones.
    strip->setPartVisible(kStripInside, false);
}

void GachaWnd::flipBannerToNext(int index)
{
    // An index of -1 means the page after the current one. With 5 pages and currentIndex 2 the
    // target is 3; with currentIndex 4 it would be 5, which is out of range, and nothing moves.
    // Call this before currentIndex changes, as it also names the banners that fly out.
    const int target = index == -1 ? currentIndex + 1 : index;
    if (target < 0 || target >= static_cast<int>(pages.size()))
        return;
    changeGachaBanner(
        target, currentIndex, "anm_news_main_inside/flip_news_left_out", "anm_news_main_inside/flip_news_right_in");
}

void GachaWnd::flipBannerToPrev(int index)
{
    // Mirror of flipBannerToNext: -1 means the page before, the old banners leave to the right and
    // the new ones enter from the left. On the first page there is nothing before it.
    if (index == -1 && currentIndex <= 0)
        return;
    const int target = index == -1 ? currentIndex - 1 : index;
    if (target < 0 || target >= static_cast<int>(pages.size()))
        return;
    changeGachaBanner(
        target, currentIndex, "anm_news_main_inside/flip_news_right_out", "anm_news_main_inside/flip_news_left_in");
}

// --- Pickup ------------------------------------------------------------------------------------

void GachaWnd::buildPickupList(int gachaId)
{
    // Raising the section number makes the end of any pickup animation still running stale, so it
    // cannot step through the list while the list is being replaced.
    ++pickupSection;
    if (anim::Player* page = getCurrentPagePlayer())
        page->setPartPlayerEndCallback(kPickup, nullptr);
    pickupList.clear();
    pickupPosition = 0;
    // pickupEntry points into pickupList, so it must not outlive the clear above. While it is
    // null, playPickup hides the pickup instead of reading it.
    pickupEntry = nullptr;
    bool paged = false;
    for (const auto& page : pages)
        paged = paged || (page->gachaId == gachaId && page->kind == 1);
    // Only a page of kind 1 with this id gets a list. Otherwise, or without lineup data, the list
    // stays empty and playPickupLoop does nothing.
    const GachaLineupData* lineup = paged ? GachaInfo::getInstance()->findLineupData(gachaId) : nullptr;
    if (lineup == nullptr)
        return;
    // Appends copies of the matching entries in lineup order, so the list owns its rows and does
    // not depend on the lineup data staying in place.
    const auto take = [this, lineup](const std::function<bool(const GachaLineupMast&)>& wanted) {
        for (const auto& entry : lineup->entries)
            if (wanted(*entry))
                pickupList.push_back(std::make_unique<GachaLineupMast>(*entry));
    };
    // One pass per badge puts the highest badge first: entries with badges 1, 0, 3, 2, 3 become 3,
    // 3, 2, 1, and the one without a badge is left out.
    for (int badge : { 3, 2, 1 })
        take([badge](const GachaLineupMast& e) { return e.badgeFlg == badge; });
    // Fallbacks, each tried only while the list is still empty: first the characters of grade 3,
    // then the whole lineup.
    if (pickupList.empty())
        take([](const GachaLineupMast& e) {
            const QuroMast* row = QuroInfo::getInstance()->getQuroMast(e.quroId);
            return row != nullptr && row->quroGrade == 3;
        });
    if (pickupList.empty())
        take([](const GachaLineupMast&) { return true; });
}

void GachaWnd::playPickupLoop()
{
    // Shows one character and, if there are others, calls itself again after the fade-out. Each
    // round is fade-in, five waits, fade-out.
    if (currentIndex < 0 || currentIndex >= static_cast<int>(pages.size()))
        return;
    const int kind = pages[currentIndex]->kind;
    if (pickupList.empty() || (kind != 1 && kind != 2 && kind != 5))
        return;
    if (pickupPosition >= static_cast<int>(pickupList.size()))
        pickupPosition = 0;
    pickupEntry = pickupList[pickupPosition].get();
    pickupQuro = QuroInfo::getInstance()->getQuroMast(pickupEntry->quroId);
    // The position moves on before the animation starts, so the next round picks the next entry:
    // with 3 entries the order is 0, 1, 2, 0.
    pickupPosition = (pickupPosition + 1) % static_cast<int>(pickupList.size());
    const bool cycles = pickupList.size() >= 2;
    playPickup(getCurrentPagePlayer(), "anm_gacha_pickup/fadein", 0, 14, 1, [this, cycles] {
        // The page is looked up again in each callback rather than captured, since the current
        // page may have changed since the section began.
        anim::Player* page = getCurrentPagePlayer();
        // A lone character fades in once and then stays in the wait animation with no completion,
        // so no further round is started.
        if (!cycles) {
            playPickup(page, "anm_gacha_pickup/wait", 0, 59, 0, nullptr);
            return;
        }
        playPickup(page, "anm_gacha_pickup/wait", 0, 59, 5, [this] {
            playPickup(getCurrentPagePlayer(), "anm_gacha_pickup/fadeout", 0, 14, 1, [this] { playPickupLoop(); });
        });
    });
}

void GachaWnd::playPickup(anim::Player* page, const std::string& anime, int first, int last, int loops,
    const std::function<void()>& completion)
{
    if (page == nullptr)
        return;
    // Without a character to show, both the pickup and its detail button are hidden, so no stale
    // button is left to tap.
    if (pickupQuro == nullptr || pickupEntry == nullptr) {
        page->setPartVisible(kPickup, false);
        page->setPartVisible(kDetail, false);
        return;
    }
    page->setPartVisible(kPickup, true);
    anim::Player* pickup = page->getPartPlayer(kPickup);
    if (pickup == nullptr)
        return;
    // A newer section or a rebuilt list makes the older ends stale.
    const int section = ++pickupSection;
    pickup->setPlayEndCallback(guarded<anim::Player*>([this, section, completion](anim::Player* shown) {
        if (section != pickupSection || !completion)
            return;
        // Raised before the completion runs, so a repeated end of the same section counts as stale
        // and cannot advance the loop twice.
        ++pickupSection;
        if (anim::Player* plate = shown->getPartPlayer(kNamePlate)) {
            plate->removePartChildByName("systemfont_name_1", "name");
            plate->removePartChildByName("systemfont_name_2", "production");
        }
        completion();
    }));
    pickup->playSection(anime, first, last, loops, true);

    const int badge = pickupEntry->badgeFlg;
    pickup->setPartVisible("anm_zqlist_ch_wait_gacha_1", true);
    pickup->setPartVisible("anm_zqlist_ch_wait_gacha_2", false);
    // Badge 3 shows the event and fever badges together, 2 the event badge alone, 1 the new badge,
    // and any other value none of them.
    pickup->setPartVisible("ui_badge_event_2", badge == 2 || badge == 3);
    pickup->setPartVisible("ui_badge_new_2", badge == 1);
    pickup->setPartVisible("ui_badge_fever_zqlist", badge == 3);
    pickup->setPartVisible("ui_badge_get_zqlist", false);
    pickup->setPartVisible("ui_badge_recomend", false);
    if (gacha::GachaServices* s = gacha::services())
        if (engine::Texture2D* texture = s->getQuroTexture(pickupQuro->quroId))
            pickup->replaceCellMapTexture("gacha_ch_dummy", texture);

    if (anim::Player* plate = pickup->getPartPlayer(kNamePlate)) {
        // Each section adds its labels anew, and a section can be cut short without its end
        // callback clearing them. Removing by name first keeps names from piling up on the plate.
        plate->removePartChildByName("systemfont_name_1", "name");
        plate->removePartChildByName("systemfont_name_2", "production");
        const engine::Color3B brown(124, 97, 74);
        // Only the character's name is fitted to its part; the production name below uses a fixed
        // size of 16.
        const int size
            = CommonUtil::getFitFontSizeForPart(plate, pickupQuro->quroName, 30, "ui_dummy_systemfont_name1");
        plate->addChildToPart("systemfont_name_1",
            CommonUtil::createLabel(pickupQuro->quroName, engine::Vec2(0.5f, 0.5f), brown, static_cast<float>(size)), 1,
            "name");
        plate->addChildToPart("systemfont_name_2",
            CommonUtil::createLabel(pickupQuro->productionName, engine::Vec2(0.5f, 0.5f), brown, 16.0f), 1,
            "production");
    }
    // The numbers run crosswise: flag 2 lights badge 1 and flag 1 lights badge 2.
    pickup->setPartVisible("ui_badge_gacha_1", pickupQuro->deliverFlag == 2);
    pickup->setPartVisible("ui_badge_gacha_2", pickupQuro->deliverFlag == 1);

    page->setPartVisible(kDetail, true);
    // The handler captures the id, not pickupQuro, which moves on with the loop. The button is
    // made again in every section, so it opens the character on show.
    const int quroId = pickupQuro->quroId;
    makeButton(page, kDetail, [this, quroId](anim::CustomSprite*) {
        if (isActive())
            openQuroDetail(quroId);
    });
    page->pausePartAtFrame(kDetail, 0);
}

void GachaWnd::openQuroDetail(int quroId)
{
    // The collection's pages; without that feature nothing opens.
    engine::ValueMap args;
    args["quroId"] = engine::Value(quroId);
    // Ownership picks the page: an owned character opens the one for gained characters, any other
    // the ungained one, which alone also receives a "type" argument.
    const bool owned = playerData().getPlayerQuro(quroId) != nullptr;
    if (!owned)
        args["type"] = engine::Value(0);
    BaseDialog* detail
        = createFeatureDialog(owned ? "ZqlistGachaAfterDetailDialog" : "ZqlistGachaUnGainedDetailDialog", args);
    if (detail == nullptr)
        engine::log("GachaWnd: no detail page for character %d", quroId);
    openDialog(detail, nullptr, getDialogZOrder(), getDialogParent());
}

// --- Skill movie -------------------------------------------------------------------------------

void GachaWnd::setSkillMovieActive(bool on)
{
    // Remembered even when there is no movie yet, because the delayed start in playerMovie checks
    // it.
    skillMovieEnabled = on;
    if (skillMovie == nullptr)
        return;
    if (on) {
        skillMovie->setFileName(skillMoviePath);
        skillMovie->play();
    } else {
        skillMovie->stop();
        // Forgetting the id lets setSkillMovieQuro accept the same character again after a stop.
        skillMovieQuroId = 0;
    }
    skillMovie->setVisible(on);
}

void GachaWnd::setSkillMovieQuro(int quroId)
{
    if (quroId == skillMovieQuroId)
        return;
    skillMovieQuroId = quroId;
    // The id is padded to four digits: character 57 gives video/sk_0057_shoot.mp4. The path is
    // stored before the page is checked, so it is ready for a later playerMovie call.
    skillMoviePath = format("video/sk_%04d_shoot.mp4", quroId);
    if (currentIndex < 0 || currentIndex >= static_cast<int>(pages.size()))
        return;
    const int kind = pages[currentIndex]->kind;
    anim::Player* page = getCurrentPagePlayer();
    // Only pages of kind 3 or 6 that contain the movie part play a movie.
    if ((kind == 6 || kind == 3) && page != nullptr && page->getPart(kMoviePart) != nullptr)
        playerMovie(page->getPartPlayer(kMoviePart));
}

void GachaWnd::playerMovie(anim::Player* layout)
{
    // The old movie is taken down before any test, so a call with a null layout, or before the
    // window has opened, simply removes it. The release pairs with the retain made at creation.
    if (skillMovie != nullptr) {
        skillMovie->stop();
        skillMovie->removeFromParent();
        skillMovie->release();
        skillMovie = nullptr;
    }
    skillMovieQuroId = 0;
    if (!hasOpened || layout == nullptr)
        return;
    layout->removePartChildByName(kMovieAnchor, kMovieFallback);
    // With no video file for the character, the frame and caption are hidden and an animation
    // takes the movie's place. It is added under a fixed name so that the next call can remove it.
    if (!engine::FileUtils::getInstance()->isFileExist(skillMoviePath)) {
        layout->setPartVisible("ui_skill_movie_base", false);
        layout->setPartVisible("ui_txt_skill_movie", false);
        anim::Player* fallback = anim::Player::create();
        fallback->setData(kData);
        fallback->play("set_gacha/gacha_3", 0);
        layout->addChildToPart(kMovieAnchor, fallback, 1, kMovieFallback);
        return;
    }
    layout->setPartVisible("ui_skill_movie_base", true);
    layout->setPartVisible("ui_txt_skill_movie", true);
    skillMovie = engine::experimental::ui::VideoPlayer::create();
    // The member keeps its own reference, so the pointer stays valid even if the layout lets go of
    // its child.
    skillMovie->retain();
    skillMovie->setContentSize(engine::Size(kMovieWidth, kMovieHeight));
    skillMovie->setKeepAspectRatioEnabled(true);
    skillMovie->setStyle(engine::experimental::ui::VideoPlayer::StyleType::NONE);
    skillMovie->setUserInputEnabled(false);
    skillMovie->setLooping(true);
    skillMovie->setVolume(uirole::soundSettings().getMusicVolume());
    skillMovie->addEventListener([](engine::Ref*, engine::experimental::ui::VideoPlayer::EventType) {});
    skillMovie->setFileName(skillMoviePath);
    skillMovie->setVisible(false);
    layout->addChildToPart(kMovieAnchor, skillMovie, 1);
    // The movie is added hidden and started half a second later. By then it may have been removed
    // or switched off, so both are checked again before it plays.
    CommonUtil::delayCall(this, guardedCall([this] {
        if (skillMovie == nullptr || !skillMovieEnabled)
            return;
        skillMovie->play();
        skillMovie->setVisible(true);
    }),
        0.5f);
}

// --- Start gacha -------------------------------------------------------------------------------

bool GachaWnd::checkCompleteStartGacha()
{
    if (currentIndex < 0 || currentIndex >= static_cast<int>(pages.size()) || pages[currentIndex]->kind != 6)
        return false;
    // Once found complete, the answer is kept: later calls skip the count and do not show the
    // message again.
    if (startGachaComplete)
        return true;
    int short_ = 0;
    for (int quroId : pages[currentIndex]->selectableQuroIds) {
        const PlayerQuroData* owned = playerData().getPlayerQuro(quroId);
        const QuroMast* row = QuroInfo::getInstance()->getQuroMast(quroId);
        // Counts the characters that still have something to gain: those not owned and those below
        // their top skill level. One without a master row counts too, as its top level is unknown.
        if (owned == nullptr || row == nullptr || owned->skillLevel < row->maxSkillLv)
            ++short_;
    }
    if (short_ > 1)
        return false;
    startGachaComplete = true;
    if (anim::Player* page = getCurrentPagePlayer())
        page->setButtonEnabled("button_gacha_beginner_1", false);
    // The movie is stopped while the message is up, and closing the message starts it again.
    setSkillMovieActive(false);
    CommonDialog::showMessage(uirole::textSource().getText("LS_MSG_COMPLETE_GACHA"),
        uirole::textSource().getText("LS_TEXT_MAINTENANCE"), 0,
        guarded<EResultCode>([this](EResultCode) { setSkillMovieActive(true); }));
    return true;
}
