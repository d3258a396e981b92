// Fest rank badges and stage frames, dojo belts, certificates and stamps, craft icons and the
// event end-date and extraId texts. Every operation does nothing for a null player.
#include "game/ui/CommonUtil.h"

#include "anim/Player.h"
#include "engine/core/CCLog.h"
#include "game/ui/TextFormat.h"
#include "game/ui/UiRoles.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace {

// Turns ranks, levels, ids and times into what an animation player shows: parts switched on or
// off, cells chosen by a formatted name, and end-date texts. The badge and frame setters hide all
// their variants before showing one, so a player can be reused. The belt, certificate, stamp and
// craft setters keep one part and swap its cell through setCell, which holds their null check.
// Date and extraId functions only return values and leave the drawing to the caller.
const char* const kMonthNames[]
    = { "Jan.", "Feb.", "Mar.", "Apr.", "May ", "Jun.", "Jul.", "Aug.", "Sep.", "Oct.", "Nov.", "Dec." };

// The format must hold exactly one int conversion. Text beyond 95 characters is cut off.
std::string formatted(const char* format, int value)
{
    char text[96];
    std::snprintf(text, sizeof(text), format, value);
    return text;
}

void setCell(anim::Player* player, const std::string& part, const char* cellMap, const std::string& cell)
{
    if (player)
        player->setPartCell(part, cellMap, cell);
}

std::string endDateText(const char* key, std::int64_t ms)
{
    // Both years are taken in the game calendar, so the comparison turns over at the same moment
    // as the dates shown.
    const std::tm t = CommonUtil::toGameCalendar(ms);
    // A month and a day alone read as this year's: an end in another year is written with it.
    if (t.tm_year != CommonUtil::toGameCalendar(uirole::serverClock().getServerTime()).tm_year)
        return CommonUtil::getEndDateStr(ms);
    const std::string format = uirole::textSource().getText(key);
    // Language 0 takes the month as a name, indexed straight by tm_mon, which counts from 0. The
    // others take a number, hence the + 1: tm_mon 4 is "May " here and 5 below.
    if (uirole::textSource().getLanguage() == 0)
        return uitext::format(format, { kMonthNames[t.tm_mon], t.tm_mday, t.tm_hour, t.tm_min });
    return uitext::format(format, { t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min });
}

// Bands of ten from the start: below 10 is 1, 90 and above is 10.
int tenBand(int level)
{
    // Level 45 gives 45 / 10 + 1 = 5, and 10 already gives 2. Level 250 gives 26, which the next
    // line holds at 10.
    const int band = level < 10 ? 1 : level / 10 + 1;
    return band > 10 ? 10 : band;
}

} // namespace

void CommonUtil::setFestRankBadge(anim::Player* player, int rank)
{
    if (!player)
        return;
    for (const char* part :
        { "ui_badge_rank_fes_1", "ui_badge_rank_fes_2", "ui_badge_rank_fes_3", "ui_badge_rank_fes_10",
            "ui_badge_rank_fes_25", "ui_badge_rank_fes_50", "ui_badge_rank_fes_99", "num_rank" })
        player->setPartVisible(part, false);
    // The first three ranks have a badge of their own and return here, so num_rank stays hidden
    // for them.
    if (rank >= 1 && rank <= 3) {
        player->setPartVisible(formatted("ui_badge_rank_fes_%d", rank), true);
        return;
    }
    // The badge is named after the last rank of its band: rank 11 takes the 25 badge. Rank 0
    // shares the 99 badge, while 100 and above or a negative rank gets none but still shows
    // num_rank.
    const char* badge = nullptr;
    if (rank >= 4 && rank <= 10)
        badge = "ui_badge_rank_fes_10";
    else if (rank >= 11 && rank <= 25)
        badge = "ui_badge_rank_fes_25";
    else if (rank >= 26 && rank <= 50)
        badge = "ui_badge_rank_fes_50";
    else if (rank == 0 || (rank >= 51 && rank <= 99))
        badge = "ui_badge_rank_fes_99";
    if (badge)
        player->setPartVisible(badge, true);
    player->setPartVisible("num_rank", true);
    // The part is looked up first, so a layout without num_rank_fes keeps its badge and just gets
    // no digits.
    anim::Player* number = player->getPart("num_rank_fes") ? player->getPartPlayer("num_rank_fes") : nullptr;
    if (!number)
        return;
    if (rank != 0) {
        addDigitNumberSprite(number, rank, 4);
        number->setPartVisible("ui_num_28_b_minus", false);
        number->setPartVisible("ui_num_28_w_minus", false);
    } else {
        // Rank 0 shows the badge without a figure, so the one-digit and two-digit parts are hidden
        // one by one.
        for (const char* part : { "ui_num_b_1digit_1", "ui_num_b_2digit_1", "ui_num_b_2digit_2", "ui_num_w_1digit_1",
                 "ui_num_w_2digit_1", "ui_num_w_2digit_2" })
            number->setPartVisible(part, false);
    }
}

void CommonUtil::setFestStageFrame(anim::Player* player, const int& festStageType)
{
    if (!player)
        return;
    const char* frames[] = { "ui_dialog_stage_fes-a", "ui_dialog_stage_fes-b", "ui_dialog_stage_fes-c" };
    const char* texts[] = { "ui_fes_txt_stage_a", "ui_fes_txt_stage_b", "ui_fes_txt_stage_c" };
    for (int i = 0; i < 3; ++i) {
        player->setPartVisible(frames[i], false);
        player->setPartVisible(texts[i], false);
    }
    // The range test also guards the array index. Any other type leaves all frames and texts
    // hidden.
    if (festStageType >= 1 && festStageType <= 3) {
        player->setPartVisible(frames[festStageType - 1], true);
        player->setPartVisible(texts[festStageType - 1], true);
    }
}

void CommonUtil::setDojoBelt(anim::Player* player, int level)
{
    // Below 1 is 01; 1-29 share 02; then a belt for every ten levels up to 09.
    int belt = 1;
    // Level 29 is still belt 2 and 30 / 10 = 3 carries on from there; level 100 would give 10 and
    // is held at 9.
    if (level >= 1)
        belt = level < 30 ? 2 : std::min(9, level / 10);
    setCell(player, "ui_dojo_belt", "ui_dojo_belt", formatted("ui_dojo_belt_%02d", belt));
}

void CommonUtil::setDojoCertificate(anim::Player* player, int level)
{
    // The part name stays fixed and only the cell changes: level 45 shows "certificate_05".
    setCell(player, "certificate_1", "ui_dojo_certificate", formatted("certificate_%02d", tenBand(level)));
}

void CommonUtil::setDojoCertificateStamp(anim::Player* player, int level)
{
    setCell(player, "dojo_certificate_stamp_1", "ui_dojo_certificate_stamp",
        formatted("dojo_certificate_stamp_%02d", tenBand(level)));
}

std::string CommonUtil::getDojoEndDateText(std::int64_t ms)
{
    return endDateText("LS_TEXT_FORMAT_END_DATE_DOJO", ms);
}

std::string CommonUtil::getCraftEndDateText(std::int64_t ms)
{
    return endDateText("LS_TEXT_FORMAT_END_DATE_CRAFT", ms);
}

std::string CommonUtil::getEventExtraId(const std::string& eventId)
{
    std::string extraId;
    // "1" stands in when the player state has no extraId for the event.
    return uirole::playerState().getEventExtraId(eventId, extraId) ? extraId : "1";
}

int CommonUtil::getEventExtraIdNumber(const std::string& eventId)
{
    const std::string text = getEventExtraId(eventId);
    int value = 1;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    // The whole text must be a number. "12a" stops early, an empty text is invalid and a value too
    // large for int is out of range; each is logged and read as 1.
    if (error != std::errc() || stop != end) {
        engine::log("getEventExtraIdNumber: the extraId of %s is no number; read as 1", eventId.c_str());
        return 1;
    }
    return value;
}

void CommonUtil::setCraftDeliverableIcon(anim::Player* player, const int& craftId)
{
    setCell(player, "ui_deliverables_dummy_1", "ui_dummy_craft_cr", formatted("ui_craft_cr%d", craftId));
}

void CommonUtil::setCraftIcon(anim::Player* player, const std::string& partName, const int& craftId)
{
    setCell(player, partName, "ui_dummy_craft_cr", formatted("ui_craft_cr%d", craftId));
}

// Uses the same cell map as setCraftIcon with a suffix on the name: id 12 picks
// "ui_craft_cr12_glow".
void CommonUtil::setCraftGlowIcon(anim::Player* player, const std::string& partName, const int& craftId)
{
    setCell(player, partName, "ui_dummy_craft_cr", formatted("ui_craft_cr%d_glow", craftId));
}

void CommonUtil::setCraftItemIcon(anim::Player* player, const std::string& partName, const int& itemId)
{
    setCell(player, partName, "ui_dummy_craft_it", formatted("ui_item%d", itemId));
}

// Shares the item cell map with setCraftItemIcon, but under another name prefix, so the same id
// picks a different cell.
void CommonUtil::setCraftSelectItemIcon(anim::Player* player, const std::string& partName, const int& id)
{
    setCell(player, partName, "ui_dummy_craft_it", formatted("ui_selectitem_%d", id));
}
