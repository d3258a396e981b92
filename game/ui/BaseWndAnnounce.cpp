// The announcement ticker over a window: queued texts become banners of the project
// "ui_announce", up to four stacked; and the sale texts of things that end soon.
#include "game/ui/BaseWnd.h"

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/core/CCLog.h"
#include "engine/text/CCLabel.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/UiRoles.h"


namespace {

// Turns texts queued on the notice board into banners stacked on the window, and queues texts for
// sales, packs and lineup entries that end soon. updateAnnounce decides when a banner may start,
// startNextAnnounce takes the front text, and playAnnounce builds its player. _playingAnnounces is
// the shared state: startNextAnnounce appends to it and a banner's end callback removes its front.
// checkAndPushEndAnnounce only fills the board, so its texts appear through later updateAnnounce
// calls.
const char* const kAnnounceNames[] = { "anm_announce_mission", "anm_announce_sale", "anm_announce_news" };

// The instance part and animation of a type; empty for a type without a name.
std::string announceName(int type)
{
    // The range test comes before the indexing. The name serves twice, as the animation to play
    // and as the part that holds the strip: type 1 gives "anm_announce_sale" for both.
    return type >= 0 && type <= 2 ? kAnnounceNames[type] : "";
}

} // namespace

anim::Player* BaseWnd::playAnnounce(const uirole::Announcement& data)
{
    if (!active)
        return nullptr;
    anim::Player* banner = anim::Player::create();
    if (banner == nullptr || !banner->setData("ui_announce")) {
        engine::log("BaseWnd: no project \"ui_announce\" for the ticker");
        return nullptr;
    }
    std::weak_ptr<BaseWnd*> self = _alive;
    banner->setPlayEndCallback([self](anim::Player* ended) {
        // Banners end in the order they started: the oldest entry is this one.
        const std::shared_ptr<BaseWnd*> alive = self.lock();
        // The callback may run after the window is gone, so both an expired pointer and a cleared
        // one skip the queue; the banner itself is still removed.
        if (alive && *alive != nullptr && !(*alive)->_playingAnnounces.empty()) {
            anim::Player* oldest = (*alive)->_playingAnnounces.front().player;
            (*alive)->_playingAnnounces.pop_front();
            // Balances the retain in startNextAnnounce. The parent still holds the banner here, so
            // it stays valid for the removal that follows.
            oldest->release();
        }
        ended->removeFromParentAndCleanup(true);
    });
    const std::string name = announceName(data.type);
    banner->play("anm_announce/" + name, 1, 0);
    addChild(banner);
    // Without a name or a matching part the banner still plays, only without text, and the caller
    // still gets its player.
    anim::Player* strip = !name.empty() && banner->getPart(name) ? banner->getPartPlayer(name) : nullptr;
    if (strip == nullptr)
        return banner;
    strip->setPosition(0, 637);
    const float size = uirole::textSource().getLanguage() == 0 ? 18.0f : 20.0f;
    engine::Label* label
        = CommonUtil::createLabel(data.text, engine::Vec2(0, 0.5f), engine::Color3B(255, 255, 255), size);
    if (label != nullptr && strip->getPart("systemfont_announce"))
        strip->addChildToPart("systemfont_announce", label, 0);
    return banner;
}

bool BaseWnd::startNextAnnounce()
{
    uirole::NoticeBoard& notices = uirole::noticeBoard();
    uirole::Announcement next;
    if (!notices.frontAnnounce(next))
        return false;
    anim::Player* banner = playAnnounce(next);
    if (banner == nullptr)
        return false;
    // Popped only once a banner exists: when the window is inactive or the project is missing, the
    // text stays at the front for a later try.
    notices.popAnnounce();
    banner->retain();
    _playingAnnounces.push_back({ next, banner });
    return true;
}

void BaseWnd::updateAnnounce()
{
    if (!active || _playingAnnounces.size() >= 4)
        return;
    if (_playingAnnounces.empty()) {
        startNextAnnounce();
        return;
    }
    // The frame test stands first so that no text is taken from the board before the newest banner
    // has played 50 frames.
    if (_playingAnnounces.back().player->getFrameNo() < 50 || !startNextAnnounce())
        return;
    // Newest at the top, each older one 60 points lower; the fourth fades.
    const size_t count = _playingAnnounces.size();
    // With four banners, i = 0 is the newest at offset 0 and i = 3 the oldest at -180. Offsets are
    // set from scratch at each start, so they never add up.
    for (size_t i = 0; i < count; ++i) {
        const PlayingAnnounce& entry = _playingAnnounces[count - 1 - i];
        entry.player->setPartPositionOffset(announceName(entry.data.type), 0, -60.0f * static_cast<float>(i));
    }
    if (count == 4)
        _playingAnnounces.front().player->setBaseOpacity(150);
}

int BaseWnd::getEndAnnounceHours(long long remainingMs)
{
    // Each window is the full hour give or take 299999 ms, just under five minutes. One hour is
    // 3600000, so 3300001 to 3899999 gives 1; 90 minutes (5400000) falls between windows and gives
    // 0, as does an end already past.
    if (remainingMs >= 3300001 && remainingMs <= 3899999)
        return 1;
    if (remainingMs >= 6900001 && remainingMs <= 7499999)
        return 2;
    if (remainingMs >= 10500001 && remainingMs <= 11099999)
        return 3;
    return 0;
}

void BaseWnd::checkAndPushEndAnnounce()
{
    const long long now = uirole::serverClock().getServerTime();
    // Dates come from the server's answers: a far-off value must not wrap the difference.
    auto hoursUntil = [now](long long end) {
        long long left = 0;
        // An overflowing difference counts as 0 hours, which every caller below takes as nothing
        // to announce.
        return __builtin_sub_overflow(end, now, &left) ? 0 : getEndAnnounceHours(left);
    };
    uirole::NoticeBoard& notices = uirole::noticeBoard();
    const uirole::SaleEvents& sales = uirole::saleEvents();
    auto push = [&notices](const std::string& text) {
        if (!text.empty())
            notices.pushAnnounce(1, text);
    };
    for (int target = 1; target <= 10; ++target) {
        uirole::ActiveSale sale;
        if (!sales.getActiveSale(target, sale))
            continue;
        if (const int hours = hoursUntil(sale.endDate))
            push(notices.makeSaleEndText(sale.saleTarget, sale.campaignType, hours));
    }
    for (const auto& [productId, end] : sales.getPackProductEnds()) {
        if (const int hours = hoursUntil(end))
            push(notices.makePackEndText(productId, hours));
    }
    // This text is made from the hours alone, unlike the sale and pack texts, which also take the
    // item's own values.
    for (const uirole::GachaLineupEntry& entry : sales.getGachaLineupEntries()) {
        if (entry.outOfLineupDate == 0)
            continue;
        if (const int hours = hoursUntil(entry.outOfLineupDate))
            push(notices.makeGachaLimitText(hours));
    }
}

void BaseWnd::getGachaListIf(std::vector<const uirole::GachaLineupEntry*>& out,
    const std::function<bool(const uirole::GachaLineupEntry*)>& predicate)
{
    out.clear();
    appendGachaListIf(out, predicate);
}

void BaseWnd::appendGachaListIf(std::vector<const uirole::GachaLineupEntry*>& out,
    const std::function<bool(const uirole::GachaLineupEntry*)>& predicate)
{
    // A missing predicate accepts every entry. out receives addresses, not copies, so it must not
    // be used after the lineup entries change.
    for (const uirole::GachaLineupEntry& entry : uirole::saleEvents().getGachaLineupEntries())
        if (!predicate || predicate(&entry))
            out.push_back(&entry);
}
