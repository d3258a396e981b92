// Shop banners on the part "ui_banner_shop_dummy", their end dates on "ui_systemfont_date" and the
// ends-soon mark "ui_txt_news_expire".
#include "game/ui/CommonUtil.h"

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/actions/CCActionInstant.h"
#include "engine/actions/CCActionInterval.h"
#include "engine/actions/CCActionProperty.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCScheduler.h"
#include "engine/director/CCDirector.h"
#include "engine/renderer/CCImage.h"
#include "engine/scene/CCLayer.h"
#include "engine/scene/CCSprite.h"
#include "engine/text/CCLabel.h"
#include "game/ui/AnimFontData.h"
#include "game/ui/UiRoles.h"

#include <cstdio>
#include <memory>

namespace {

// Puts a banner picture on one part of an animation player, writes its end date on a second part
// and switches the ends-soon mark. The setters that show a picture reach putBanner, which clears
// the previous banner and date first, so a date must be written after it. setSaleShopBanner
// fetches its picture through downloadImage and then hands the cached file to setShopBanner.
// Between calls the state lives on the banner part itself: the sprite hangs there under a fixed
// child name, and the fade's sequence runs there.
constexpr const char* kBannerPart = "ui_banner_shop_dummy";
constexpr const char* kBannerDatePart = "ui_systemfont_date";
constexpr const char* kExpirePart = "ui_txt_news_expire";
constexpr const char* kDefaultStyle = "ui_dummy_systemfont_1";

// Holds counted references for a completion that may outlive the call.
template <typename T> std::shared_ptr<T> keep(T* ref)
{
    if (ref)
        ref->retain();
    // A shared_ptr built from a null pointer and a deleter still runs that deleter, so the null
    // test inside it is needed too.
    return std::shared_ptr<T>(ref, [](T* r) {
        if (r)
            r->release();
    });
}

// The style part gives the font data, then size and white are set over it, so initWithPart has to
// come first. The label is returned because the fade needs the node.
engine::Label* writeDateLabel(anim::Player* player, const std::string& text, const char* stylePart, int fontSize)
{
    AnimFontData style;
    style.initWithPart(player, stylePart ? stylePart : kDefaultStyle);
    style.fontSize = fontSize;
    style.fontColor = engine::Color3B(255, 255, 255);
    return style.makeLabelOnPart(player, kBannerDatePart, text);
}

// Steps 2 and 3 of a banner: the old banner and date label go, the new sprite goes up.
engine::Sprite* putBanner(anim::Player* player, anim::CustomSprite* part, const std::string& image, bool dim)
{
    // A fading banner has its sequence running on this part. Stopping it keeps the old takedown
    // from firing while the new banner is up; the old onDone is then not called.
    if (engine::Node* old = part->getChildByName("banner")) {
        old->removeFromParent();
        part->stopAllActions();
    }
    // The date goes even when the new banner has none, or the previous date would stay beside the
    // new picture.
    if (anim::CustomSprite* datePart = player->hidePartImageAndGetPart(kBannerDatePart))
        if (engine::Node* label = datePart->getChildByName("ttflabel"))
            label->removeFromParent();
    engine::Sprite* sprite
        = engine::FileUtils::getInstance()->isFileExist(image) ? engine::Sprite::create(image) : nullptr;
    part->setCascadeOpacityEnabled(true);
    if (sprite) {
        part->addChild(sprite, 0, "banner");
        // Black at 128 of 255, about half opaque, in the size of the picture. As a child of the
        // sprite it goes when the sprite goes.
        if (dim) {
            const engine::Size size = sprite->getContentSize();
            sprite->addChild(engine::LayerColor::create(engine::Color4B(0, 0, 0, 128), size.width, size.height));
        }
    }
    return sprite;
}

} // namespace

void CommonUtil::setEndDate(anim::Player* player, std::int64_t ms, const char* stylePart, int fontSize)
{
    if (player)
        writeDateLabel(player, getEndDateStr(ms), stylePart, fontSize);
}

void CommonUtil::writeBannerEndDate(anim::Player* player, std::int64_t endMs, const char* stylePart)
{
    setEndDate(player, endMs, stylePart, 20);
}

void CommonUtil::setEndsSoonMark(anim::Player* player, std::int64_t endMs)
{
    // Whole days, cut toward zero: 23 hours left gives 0 and shows the mark, 25 hours gives 1 and
    // hides it. An end already past gives 0 or less, so the mark shows. The player must not be
    // null here.
    const std::int64_t daysLeft = (endMs - uirole::serverClock().getServerTime()) / 86'400'000;
    player->setPartVisible(kExpirePart, daysLeft <= 0);
}

// False means that no sprite could be made from the image. A null player or absent part returns
// true, because setSaleShopBanner deletes its cached file on false and neither case says anything
// about the file.
bool CommonUtil::setShopBanner(anim::Player* player, int, const std::string& image, const char* stylePart, bool dim)
{
    if (!player)
        return true;
    anim::CustomSprite* part = player->hidePartImageAndGetPart(kBannerPart);
    if (!part)
        return true;
    engine::Sprite* sprite = putBanner(player, part, image, dim);

    uirole::BannerSource& banners = uirole::bannerSource();
    uirole::BannerSource::Banner banner;
    uirole::BannerSource::Notice notice;
    // A banner entry wins over a notice. Notices of kind 1, 2 or 6 drop to the last branch, with
    // no date and the mark hidden; setShopBannerWithFade has no such test on kind.
    if (banners.findBanner(image, banner)) {
        if (!banner.dateText.empty())
            writeDateLabel(player, banner.dateText, stylePart, 20);
        setEndsSoonMark(player, banner.endTime);
    } else if (banners.findActiveNotice(image, notice) && notice.kind != 1 && notice.kind != 2 && notice.kind != 6) {
        writeBannerEndDate(player, notice.endTime, "ui_dummy_systemfont_3");
        setEndsSoonMark(player, notice.endTime);
    } else {
        player->setPartVisible(kExpirePart, false);
    }
    return sprite != nullptr;
}

void CommonUtil::setShopBannerWithFade(
    anim::Player* player, int, const std::string& image, const std::function<void()>& onDone, const char* stylePart)
{
    anim::CustomSprite* part = player ? player->hidePartImageAndGetPart(kBannerPart) : nullptr;
    // With no part there is nothing to wait for, so onDone runs before this call returns.
    if (!part) {
        if (onDone)
            onDone();
        return;
    }
    engine::Sprite* sprite = putBanner(player, part, image, false);

    engine::Label* label = nullptr;
    uirole::BannerSource& banners = uirole::bannerSource();
    uirole::BannerSource::Banner banner;
    uirole::BannerSource::Notice notice;
    if (banners.findBanner(image, banner)) {
        if (!banner.dateText.empty())
            label = writeDateLabel(player, banner.dateText, stylePart, 20);
        else
            for (const uirole::BannerSource::Notice& same : banners.activeNoticesWithKey(banner.key))
                writeBannerEndDate(player, same.endTime, "ui_dummy_systemfont_3");
        setEndsSoonMark(player, banner.endTime);
    } else if (banners.findActiveNotice(image, notice)) {
        setEndDate(player, notice.endTime, nullptr, 28);
        setEndsSoonMark(player, notice.endTime);
    } else {
        player->setPartVisible(kExpirePart, false);
    }

    // The sequence holds its nodes: a later banner call stops it before either goes.
    auto heldSprite = keep<engine::Node>(sprite);
    // Naming Node as the type lets sprite and label share one list in the callbacks. Either may be
    // null, hence the tests in both loops.
    auto heldLabel = keep<engine::Node>(label);
    auto fadeIn = engine::CallFunc::create([heldSprite, heldLabel] {
        for (engine::Node* node : { heldSprite.get(), heldLabel.get() }) {
            if (!node)
                continue;
            // FadeIn climbs from the current opacity, so without this 0 there would be no visible
            // fade.
            node->setOpacity(0);
            node->runAction(engine::FadeIn::create(0.5f));
        }
    });
    auto takeDown = engine::CallFunc::create([heldSprite, heldLabel, onDone] {
        for (engine::Node* node : { heldSprite.get(), heldLabel.get() })
            if (node)
                node->removeFromParent();
        if (onDone)
            onDone();
    });
    // The fades run on the nodes while this delay runs on the part, so they overlap: 0.5 seconds
    // of fading and about 5 at full opacity, then takedown and onDone at 5.5.
    part->runAction(engine::Sequence::create(fadeIn, engine::DelayTime::create(5.5f), takeDown, nullptr));
}

bool CommonUtil::setActivityBanner(anim::Player* player, int number, const char*, bool dim)
{
    char image[96];
    // The number is padded to three digits: 7 ends in "_007.png".
    std::snprintf(image, sizeof(image), "ui/texture/bn_other_gachaget_s_quro_ac_%03d.png", number);
    if (!player)
        return false;
    anim::CustomSprite* part = player->hidePartImageAndGetPart(kBannerPart);
    if (!part)
        return false;
    engine::Sprite* sprite = putBanner(player, part, image, dim);
    player->setPartVisible(kExpirePart, false);
    return sprite != nullptr;
}

void CommonUtil::downloadImage(const std::string& url, const std::function<void(bool)>& onDone)
{
    if (url.empty()) {
        if (onDone)
            onDone(false);
        return;
    }
    // Continue-on-error is off so that a failed download arrives as false; with it on, the batch
    // would report true. A file already cached, or a url that yields no path, starts no task and
    // reports true at once.
    downloadFile({ { url, getCachedImagePath(url) } }, onDone, false);
}

void CommonUtil::setSaleShopBanner(anim::Player* player, int targetType, bool hide, const char* stylePart)
{
    if (!player)
        return;
    std::string url;
    if (hide || !uirole::bannerSource().activeSaleBanner(targetType, url)) {
        player->setPartVisible(kBannerPart, false);
        return;
    }
    const std::string path = getCachedImagePath(url);
    // The style name is copied because the caller's pointer may be gone when the download ends;
    // hasStyle keeps null apart from an empty name.
    const std::string style = stylePart ? stylePart : "";
    const bool hasStyle = stylePart != nullptr;
    // Shown before the download starts, since the completion may run inside downloadImage and its
    // hide must come second.
    uirole::loadingOverlay().show();
    // The player is held until the download ends, so the completion never touches a freed screen.
    auto held = keep(player);
    downloadImage(url, [held, path, style, hasStyle](bool ok) {
        uirole::loadingOverlay().hide();
        // ok alone is not enough: a url without ".png" gives an empty path and still reports true.
        if (!ok || path.empty())
            return;
        if (!setShopBanner(held.get(), 0, path, hasStyle ? style.c_str() : nullptr, false)) {
            // A cached file that does not load is fetched again next time.
            if (engine::FileUtils::getInstance()->isFileExist(path))
                engine::FileUtils::getInstance()->removeFile(path);
        }
    });
}

void CommonUtil::setGachaBanner(anim::Player* slot, int gachaId, const char* labelPart, bool side)
{
    if (!slot)
        return;
    std::string image;
    long long endTime = 0;
    if (!uirole::bannerSource().findGachaBanner(gachaId, image, endTime)) {
        slot->setPartVisible(kBannerPart, false);
        return;
    }
    anim::CustomSprite* part = slot->hidePartImageAndGetPart(kBannerPart);
    if (!part)
        return;
    // side serves as the dim flag, so a side slot gets the dark layer. An end time of 0 or less
    // leaves the slot without a date.
    putBanner(slot, part, image, side);
    if (endTime > 0)
        writeBannerEndDate(slot, endTime, labelPart);
}

void CommonUtil::playRewardVideo(const std::function<void(bool)>& onDone)
{
    if (!onDone)
        return;
    // The answer is queued for the main loop, so the caller returns before onDone runs.
    engine::Director::getInstance()->getScheduler()->performFunctionInMainThread([onDone] { onDone(false); });
}
