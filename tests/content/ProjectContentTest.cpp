// Every animation project of the boot path and the common dialogs loads with the runtime and
// holds the packs, animations, labels, parts and cells the screens ask for.
#include <cctype>
#include <cstdio>
#include <map>
#include <set>

#include "anim/ResourceSet.h"
#include "engine/renderer/CCImage.h"
#include "tests/content/ContentSupport.h"

namespace {

using contenttest::resources;

// One project loaded without textures (no GL), with name lookups over its records.
class Project {
public:
    explicit Project(const std::string& file)
        : _file(file)
    {
        std::vector<std::uint8_t> bytes;
        if (!contenttest::readBytes(resources() / file, bytes)) {
            _error = "cannot read " + file;
            return;
        }
        _set = anim::ResourceSet::create(
            std::move(bytes), (resources() / file).parent_path().string() + "/", _error, false);
        // The set comes autoreleased; hold it past the next pool clear.
        if (_set)
            _set->retain();
    }
    ~Project()
    {
        if (_set)
            _set->release();
    }
    Project(const Project&) = delete;
    Project& operator=(const Project&) = delete;

    bool loaded() const { return _set != nullptr; }
    const std::string& error() const { return _error; }
    const anim::ResourceSet& set() const { return *_set; }

    const anim::AnimationEntry* animation(const std::string& key) const { return _set->findAnimation(key); }

    // The part record of a path "a/b/c": each step but the last is an instance part whose
    // animation holds the next step.
    const anim::abp::PartRecord* part(const std::string& animeKey, const std::string& path, std::string& why) const
    {
        const anim::AnimationEntry* a = animation(animeKey);
        std::string rest = path;
        while (a != nullptr) {
            const std::size_t slash = rest.find('/');
            const std::string name = rest.substr(0, slash);
            const anim::abp::PartRecord* found = nullptr;
            for (const anim::abp::PartRecord& p : a->pack->parts)
                if (name == _set->view().string(p.name))
                    found = &p;
            if (found == nullptr) {
                why = animeKey + " has no part " + name;
                return nullptr;
            }
            if (slash == std::string::npos)
                return found;
            const std::string inner = _set->view().string(found->instanceAnime);
            a = animation(inner);
            if (a == nullptr) {
                why = name + " is not an instance of a known animation (" + inner + ")";
                return nullptr;
            }
            rest = rest.substr(slash + 1);
        }
        why = "no animation " + animeKey;
        return nullptr;
    }

    const anim::AnimationEntry* instanceOf(const anim::abp::PartRecord& p) const
    {
        return animation(_set->view().string(p.instanceAnime));
    }

    bool hasLabel(const anim::AnimationEntry& a, const char* label) const
    {
        return _set->view().labelFrame(a.anime, label) >= 0;
    }

    bool hasCell(const std::string& map, const std::string& name) const
    {
        for (int i = 0; i < _set->getCellCount(); ++i) {
            const anim::CellEntry* c = _set->getReference(i);
            if (name == c->name && (map.empty() || map == c->cellMapName))
                return true;
        }
        return false;
    }

private:
    std::string _file;
    std::string _error;
    anim::ResourceSet* _set = nullptr;
};

const char* const kWindowLabels[] = { "open", "opened", "close", "closed" };
const char* const kButtonLabels[] = { "normal", "tap", "disable", "active" };

struct Needs {
    const char* file;
    const char* animation; // "pack/anime"
    bool window; // carries the four window labels
    std::vector<std::string> parts; // part paths through instance parts
};

const Needs kNeeds[] = {
    { "ui/ui_title.abp", "anm_title/title_start", true,
        { "tapstart", "button_title_connect_1", "button_title_help_1", "button_recommend", "button_play_movie" } },
    { "ui/ui_title.abp", "anm_update/anm_update", true,
        { "ui_systemfont_1", "ui_systemfont_2", "ui_title_loading_guage" } },
    { "ui/ui_title.abp", "ch_anm_update/ch_dummy_wait", false, { "ch_0001_r" } },
    { "ui/ui_title.abp", "ch_anm_update/ch_dummy_tap", false, { "ch_0001_r" } },
    { "ui/ui_menu_main.abp", "anm_dlg_system/dlg_system_xs_1", true,
        { "button_common_close", "dlg_system_dlg_system_xs_1/systemfont_title",
            "dlg_system_dlg_system_xs_1/systemfont_7", "dlg_system_dlg_system_xs_1/systemfont_12" } },
    { "ui/ui_menu_main.abp", "anm_dlg_system/dlg_system_xs_2", true,
        { "button_common_cancel", "button_common_ok", "dlg_system_dlg_system_xs_1/systemfont_9" } },
    { "ui/ui_menu_main.abp", "anm_dlg_system/dlg_system_s_1", true,
        { "button_common_close", "dlg_system_dlg_system_s_1/systemfont_title", "dlg_system_dlg_system_s_1/systemfont_7",
            "dlg_system_dlg_system_s_1/systemfont_12" } },
    { "ui/ui_menu_main.abp", "anm_dlg_system/dlg_system_s_2", true,
        { "button_common_cancel", "button_common_ok", "dlg_system_dlg_system_s_1/systemfont_10" } },
    { "ui/ui_menu_main.abp", "anm_dlg_system/dlg_system_s_3", true,
        { "button_common_cancel", "button_common_setting", "dlg_system_dlg_system_s_1/systemfont_11" } },
    { "ui/ui_menu_main.abp", "anm_dlg_download/dlg_download", true,
        { "dlg_download_dlg_download_1/button_common_ok_1", "dlg_download_dlg_download_1/button_common_cancel_1",
            "dlg_download_dlg_download_1/ui_dummy_systemfont_1", "dlg_download_dlg_download_1/systemfont_1" } },
    { "ui/ui_menu_main.abp", "anm_dlg_maintenance/dlg_maintenance", true,
        { "button_common_close", "dlg_maintenance/button_all_opt_news_1" } },
    { "ui/ui_menu_main.abp", "anm_dlg_update_ios/dlg_update_ios", true,
        { "dlg_update_ios_dlg_update_ios_1/button_common_ok_2" } },
    { "ui/ui_menu_main.abp", "anm_dlg_review/dlg_review", true,
        { "button_common_close", "dlg_review_dlg_review_1/button_common_check_1",
            "dlg_review_dlg_review_1/button_common_check_empty_1", "dlg_review_dlg_review_1/button_all_review_1" } },
    { "ui/ui_menu_main.abp", "anm_dlg_event/dlg_event_end", true,
        { "button_common_ok_1", "dlg_event_dlg_event_end_1" } },
    { "ui/ui_menu_main.abp", "anm_dlg_flag_high/dlg_flag_high", true, { "dlg_flag_high/button_common_ok_1" } },
    { "ui/ui_menu_main.abp", "anm_dlg_flag_high/dlg_flag_high_ev", true, { "dlg_flag_high_ev/button_common_ok_1" } },
    { "ui/ui_loading.abp", "anm_loading/loading", true, {} },
    { "ui/ui_loading_wait.abp", "anm_wait/wait", true,
        { "anm_wait_time/num_set_wait/ui_num_w_1digit_1", "anm_wait_time/num_set_wait/ui_num_w_2digit_2",
            "anm_wait_loop" } },
    { "ui/ui_tap_effect.abp", "eff_tap_clover/clover", false, {} },
    { "ui/ui_arcade_out.abp", "anm_dlg_select_data/anm_dlg_select_data", true,
        { "dlg_select_data/button_slect_data_cloud_on/systemfont_1",
            "dlg_select_data/button_slect_data_device_on/systemfont_2",
            "dlg_select_data/button_slect_data_cloud_off/systemfont_3",
            "dlg_select_data/button_slect_data_device_off/systemfont_1", "dlg_select_data/button_common_decsion" } },
    { "ui/ui_arcade_out.abp", "ui_arcade_out/anm_dlg_select_data", true, { "dlg_select_data/button_common_decsion" } },
    { "ui/ui_arcade_out.abp", "anm_dlg_gacha_open/anm_dlg_gacha_open", true,
        { "dlg_gacha_open/button_common_go_gacha", "dlg_gacha_open/button_common_close2",
            "dlg_gacha_open/systemfont_3" } },
    { "ui/ui_num_all.abp", "num_set_right/num_minus", false, { "num_minus" } },
    { "ui/ui_dummy.abp", "dummy/dummy", false, {} },
    { "ui/ui_zqlist.abp", "dummy/dummy", false, {} },
    { "ui/ui_announce.abp", "dummy/dummy", false, {} },
    { "ch/ch_all.abp", "dummy/dummy", false, {} },
    { "ch/ch_menu.abp", "dummy/dummy", false, {} },
    { "ch/ch_puzzle.abp", "dummy/dummy", false, {} },
    // The play window's pause menus and give-up questions, by play mode.
    { "ui/ui_pause_01_normal.abp", "anm_dlg_pause/dlg_pause", true,
        { "dlg_pose_dialog_pause/button_dlg_pose_giveup_1", "dlg_pose_dialog_pause/button_dlg_pose_start_1",
            "dlg_pose_dialog_pause/button_dlg_pose_restart_1" } },
    { "ui/ui_pause_01_normal.abp", "anm_dlg_pause_trial/dlg_pause", true,
        { "dlg_pause_trial/button_dlg_pose_giveup_2", "dlg_pause_trial/button_dlg_pose_start_2",
            "dlg_pause_trial/button_dlg_pose_restart_2" } },
    { "ui/ui_pause_01_normal.abp", "anm_dlg_pause/dlg_pause_giveup", true,
        { "dlg_pause_dlg_pause_giveup_1/button_common_cancel_1", "dlg_pause_dlg_pause_giveup_1/button_common_ok_1" } },
    { "ui/ui_pause_01_normal.abp", "anm_dlg_pause/dlg_pause_giveup_dinner", true,
        { "dlg_pause_dlg_pause_giveup_2/button_common_cancel_1", "dlg_pause_dlg_pause_giveup_2/button_common_ok_1" } },
    { "ui/ui_pause_02_fes.abp", "anm_dlg_pause_fes/dlg_pause", true,
        { "dlg_pause_fes_dlg_pause_1/button_dlg_pose_giveup_1",
            "dlg_pause_fes_dlg_pause_1/button_dlg_pose_restart_1" } },
    { "ui/ui_pause_02_fes.abp", "anm_dlg_pause/dlg_pause_giveup", true,
        { "dlg_pause_dlg_pause_giveup_1/button_common_ok_1" } },
    { "ui/ui_pause_03_dojo.abp", "anm_dlg_pause_dojo/dlg_pause", true,
        { "dlg_pause_dojo/button_dlg_pose_giveup_1", "dlg_pause_dojo/button_dlg_pose_start_1" } },
    { "ui/ui_pause_03_dojo.abp", "anm_dlg_pause_dojo/dlg_pause_giveup", true,
        { "dlg_pause_dojo_giveup/button_common_cancel_1", "dlg_pause_dojo_giveup/button_common_ok_1" } },
    { "ui/ui_pause_04_craft.abp", "anm_dlg_pause_craft/dlg_pause", true,
        { "dlg_pause_craft_dlg_pause_1/button_dlg_pose_giveup_1",
            "dlg_pause_craft_dlg_pause_1/button_dlg_pose_start_1" } },
    { "ui/ui_pause_04_craft.abp", "anm_dlg_pause/dlg_pause_giveup", true,
        { "dlg_pause_dlg_pause_giveup_1/button_common_cancel_1" } },
    { "ui/ui_pause_05_sugoroku.abp", "anm_dlg_pause_sugoroku/dlg_pause", true,
        { "dlg_pause_sugoroku/button_dlg_pose_giveup_1", "dlg_pause_sugoroku/button_dlg_pose_start_1" } },
    { "ui/ui_pause_05_sugoroku.abp", "anm_dlg_pause_sugoroku/dlg_pause_giveup_sugoroku", true,
        { "dlg_pause_sugoroku_giveup/button_common_cancel_1", "dlg_pause_sugoroku_giveup/button_common_ok_1" } },
    { "ui/ui_gogo_quroquro.abp", "anm_dlg_gogo_quroquro_giveup/giveup", true,
        { "gogo_quroquro_giveup/button_common_cancel_1", "gogo_quroquro_giveup/button_common_ok_1" } },
    // The continue offers and the puzzle item's buy dialogs.
    { "ui/ui_menu_trade.abp", "anm_dlg_move/dlg_move_ask", true,
        { "dlg_move_dlg_move_ask_1/button_num_ruby_change_sale_2", "dlg_move_dlg_move_ask_1/button_common_cancel_2" } },
    { "ui/ui_menu_trade.abp", "anm_dlg_move/dlg_move_ask_2nd", true,
        { "dlg_move_dlg_move_ask_2nd_1/button_num_ruby_change_sale_2",
            "dlg_move_dlg_move_ask_2nd_1/button_common_cancel_2" } },
    { "ui/ui_menu_trade.abp", "anm_dlg_move_continue_cp/dlg_move_continue_cp_ask", true,
        { "dlg_move_continue_cp_dlg_ask/button_num_ruby_change_sale_2",
            "dlg_move_continue_cp_dlg_ask/button_common_cancel_2" } },
    { "ui/ui_menu_trade.abp", "anm_dlg_gogo_quroquro_continue/continue_a", true,
        { "dlg_gogo_quroquro_continue_a/button_num_ruby_change_sale_1",
            "dlg_gogo_quroquro_continue_a/button_common_cancel_1" } },
    { "ui/ui_menu_trade.abp", "anm_dlg_gogo_quroquro_continue/continue_c", true,
        { "dlg_gogo_quroquro_continue_c/button_common_cancel_1" } },
    { "ui/ui_menu_trade.abp", "anm_dlg_puzzle_item/dlg_puzzle_item_ask", true,
        { "dlg_puzzle_item_dlg_item_as/button_common_ok_1", "dlg_puzzle_item_dlg_item_as/button_common_cancel_2" } },
    { "ui/ui_menu_trade.abp", "anm_dlg_puzzle_item/dlg_puzzle_item_bought", true,
        { "dlg_puzzle_item_dlg_item_bo/button_common_ok_1" } },
    // The play window's item and skill select overlays.
    { "ui/ui_puzzle.abp", "anm_item_select/item_select", true,
        { "button_close_3_close_3_1", "button_puzzle_item_puzzle_i_1", "item_select_text/systemfont_title" } },
    { "ui/ui_puzzle.abp", "anm_skill_select/skill_select", true, { "button_close_3_close_3_1" } },
    { "ui/ui_puzzle.abp", "anm_skill_select/skill_select_not", true, { "button_close_3_close_3_1" } },
    { "ui/ui_menu_sugoroku.abp", "anm_dlg_sugoroku_continue/continue", true,
        { "dlg_sugoroku_continue/button_num_ruby_change_sale_1", "dlg_sugoroku_continue/button_common_cancel_1" } },
    // The stage dialogs' small dialogs: the serial-clear campaign's offer and reward, the clear
    // ticket's use and purchase, the free-item list and the rainbow-flag date forms.
    { "ui/ui_clear_cp.abp", "ui_clear_cp/anm_dlg_clearcp_con", true,
        { "dlg_clearcp_con/button_num_ruby_change_2_1", "dlg_clearcp_con/button_common_cancel_1",
            "dlg_clearcp_con/layout_clearcp_bonus_5" } },
    { "ui/ui_clear_cp.abp", "ui_clear_cp/anm_dlg_clearcp_reward", true,
        { "dlg_clearcp_reward_dlg_clearcp_1/button_common_ok_1",
            "dlg_clearcp_reward_dlg_clearcp_1/ui_gifticon_ruby" } },
    { "ui/ui_clear-ticket.abp", "anm_dlg_clear-ticket_confirm/dlg_clear-ticket_confirm", true,
        { "dlg_clear-ticket_confirm/button_common_ok_1", "dlg_clear-ticket_confirm/button_common_cancel_1",
            "dlg_clear-ticket_confirm/button_clear-ticket_tuto_clear_1" } },
    { "ui/ui_clear-ticket.abp", "anm_dlg_clear-ticket_confirm/dlg_clear-ticket_buy_check", true,
        { "dlg_clear-ticket_buy_check/button_common_ok_1",
            "dlg_clear-ticket_buy_check/ui_txt_attention_clear_ticket_buy" } },
    { "ui/ui_clear-ticket.abp", "anm_dlg_clear-ticket_confirm/dlg_clear-ticket_buy_sale_check", true,
        { "dlg_clear-ticket_confirm_dlg_c_1/button_common_cancel_1",
            "dlg_clear-ticket_confirm_dlg_c_1/num_set_ruby_num_set_2_sale_1" } },
    { "ui/ui_menu_main.abp", "ui_menu_main/anm_dlg_item_free_list", true,
        { "button_common_close", "dlg_item_free_list/set_item_1", "dlg_item_free_list/set_item_8" } },
    { "ui/ui_menu_main.abp", "set_item_free/set_item", false,
        { "ui_gifticon_dummy", "layout_set_gift_otomo_boost_se_1", "ui_systemfont_count" } },
    { "ui/ui_menu_main.abp", "ui_menu_main/anm_dlg_rainbow_end", true,
        { "dlg_rainbow_end_dlg_rainbow_end_1/button_common_ok_1",
            "dlg_rainbow_end_dlg_rainbow_end_4/button_common_ok_1" } },
};

class ProjectNeeds : public ::testing::TestWithParam<Needs> { };

TEST_P(ProjectNeeds, AnimationLabelsAndPartsExist)
{
    const Needs& n = GetParam();
    Project project(n.file);
    ASSERT_TRUE(project.loaded()) << n.file << ": " << project.error();
    const anim::AnimationEntry* a = project.animation(n.animation);
    ASSERT_NE(a, nullptr) << n.file << " has no animation " << n.animation;
    if (n.window) {
        for (const char* label : kWindowLabels)
            EXPECT_TRUE(project.hasLabel(*a, label)) << n.animation << " lacks the label " << label;
    }
    for (const std::string& path : n.parts) {
        std::string why;
        EXPECT_NE(project.part(n.animation, path, why), nullptr) << n.file << ": " << why;
    }
}

INSTANTIATE_TEST_SUITE_P(
    BootPath, ProjectNeeds, ::testing::ValuesIn(kNeeds), [](const ::testing::TestParamInfo<Needs>& param) {
        std::string name = std::to_string(param.index) + "_" + param.param.animation;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

const char* const kProjects[] = { "ui/ui_title.abp", "ui/ui_menu_main.abp", "ui/ui_num_all.abp", "ui/ui_loading.abp",
    "ui/ui_loading_wait.abp", "ui/ui_tap_effect.abp", "ui/ui_arcade_out.abp", "ui/ui_dummy.abp", "ui/ui_zqlist.abp",
    "ui/ui_announce.abp", "ch/ch_all.abp", "ch/ch_menu.abp", "ch/ch_puzzle.abp", "ui/ui_pause_01_normal.abp",
    "ui/ui_pause_02_fes.abp", "ui/ui_pause_03_dojo.abp", "ui/ui_pause_04_craft.abp", "ui/ui_pause_05_sugoroku.abp",
    "ui/ui_gogo_quroquro.abp", "ui/ui_menu_trade.abp", "ui/ui_menu_sugoroku.abp", "ui/ui_puzzle.abp",
    "ui/ui_clear_cp.abp", "ui/ui_clear-ticket.abp" };

// Every button part (an instance whose name starts with "button_") plays an animation with the
// four button labels and a touch area; every instance names an animation of its project; every
// cell map's image is there and decodes.
TEST(ProjectContent, ButtonsInstancesAndImagesAreWhole)
{
    for (const char* file : kProjects) {
        Project project(file);
        ASSERT_TRUE(project.loaded()) << file << ": " << project.error();
        const anim::abp::ProjectView& view = project.set().view();
        for (const auto& [key, a] : project.set().animations()) {
            for (const anim::abp::PartRecord& p : a.pack->parts) {
                const std::string name = view.string(p.name);
                const std::string inner = view.string(p.instanceAnime);
                if (inner.empty())
                    continue;
                const anim::AnimationEntry* target = project.instanceOf(p);
                ASSERT_NE(target, nullptr) << file << " " << key << ": " << name << " plays unknown " << inner;
                if (name.rfind("button_", 0) != 0)
                    continue;
                for (const char* label : kButtonLabels)
                    EXPECT_TRUE(project.hasLabel(*target, label)) << file << " " << inner << " lacks " << label;
                bool hitArea = false;
                for (const anim::abp::PartRecord& q : target->pack->parts)
                    hitArea = hitArea || std::string(view.string(q.name)) == "_hit_area";
                EXPECT_TRUE(hitArea) << file << " " << inner << " has no _hit_area";
            }
        }
        std::set<std::string> images;
        for (int i = 0; i < view.cellCount(); ++i)
            images.insert(view.string(anim::abp::readCellMap(view.at(view.cell(i).cellMap)).imagePath));
        for (const std::string& image : images) {
            std::vector<std::uint8_t> bytes;
            ASSERT_TRUE(contenttest::readBytes((resources() / file).parent_path() / image, bytes))
                << file << ": " << image;
            auto* decoded = new engine::Image();
            EXPECT_TRUE(decoded->initWithImageData(bytes.data(), static_cast<std::int64_t>(bytes.size())))
                << file << ": " << image;
            decoded->release();
        }
    }
}

TEST(ProjectContent, TitleHoldsThePromptGaugeAndWalkers)
{
    Project title("ui/ui_title.abp");
    ASSERT_TRUE(title.loaded()) << title.error();
    std::string why;
    const anim::abp::PartRecord* tap = title.part("anm_title/title_start", "tapstart", why);
    ASSERT_NE(tap, nullptr) << why;
    const anim::AnimationEntry* prompt = title.instanceOf(*tap);
    ASSERT_NE(prompt, nullptr);
    // The title loops frames 0 to 59 of the prompt.
    EXPECT_GE(prompt->anime.frameCount, 60);
    EXPECT_TRUE(title.hasCell("", "ui_title_loading_guage"));
    EXPECT_TRUE(title.hasCell("", "ui_title_loading_guage_mask"));
    int walkers = 0;
    for (int id = 1; id <= 256; ++id) {
        char name[16];
        std::snprintf(name, sizeof name, "ch_%04d_r", id);
        walkers += title.hasCell("", name) ? 1 : 0;
    }
    EXPECT_GE(walkers, 8);
}

// The 32 number styles: pack, animation, digit-part formats, and whether the formats take the
// digit count first (kind 0) or the position only (kind 1).
struct NumberStyle {
    const char* pack;
    const char* anime;
    const char* front;
    const char* back;
    int kind;
};

const NumberStyle kNumberStyles[] = {
    { "num_set_right", "num_2digit", "ui_num_w_%d", "ui_num_b_%d", 1 },
    { "num_set_right", "num_3digit", "ui_num_w_%d", "ui_num_b_%d", 1 },
    { "num_set_right", "num_9digit", "ui_num_w_%d", "ui_num_b_%d", 1 },
    { "num_set_right", "num_header_coin", "ui_num_w_%d", "ui_num_b_%d", 1 },
    { "num_set_time", "num_time_clover", "ui_num_w_time_%d", "ui_num_b_time_%d", 1 },
    { "num_set_time", "num_time_mission", "ui_num_w_time_%d", "ui_num_b_time_%d", 1 },
    { "num_set_time", "num_time_daily", "ui_num_w_time_%d", "ui_num_b_time_%d", 1 },
    { "num_set_time", "num_flag", "ui_num_w_time_%d", "ui_num_b_time_%d", 1 },
    { "num_set_right", "num_login", "ui_num_w_%d", "ui_num_b_%d", 1 },
    { "num_set_right", "num_login_total", "ui_num_w_%d", "ui_num_b_%d", 1 },
    { "num_set_right", "num_login_gift", "ui_num_w_%d", "ui_num_b_%d", 1 },
    { "num_set_right", "num_gift", "ui_num_w_%d", "ui_num_b_%d", 1 },
    { "num_set_left", "num_area", "ui_num_w_%d", "ui_num_b_%d", 1 },
    { "num_set_center", "num_prepare_stage", "ui_num_w_%ddigit_%d", "ui_num_b_%ddigit_%d", 0 },
    { "num_set_right", "num_coin", "ui_num_w_%d", "ui_num_b_%d", 1 },
    { "num_set_center", "num_mission", "ui_num_w_%ddigit_%d", "ui_num_b_%ddigit_%d", 0 },
    { "num_set_center", "num_mission_header", "ui_num_w_%ddigit_%d", "ui_num_b_%ddigit_%d", 0 },
    { "num_set_right", "num_score_header", "ui_num_w_%d", "ui_num_b_%d", 1 },
    { "num_set_center", "num_move", "ui_num_w_%ddigit_%d", "ui_num_b_%ddigit_%d", 0 },
    { "num_set_center", "num_move_2", "ui_num_w_%ddigit_%d", "ui_num_b_%ddigit_%d", 0 },
    { "num_set_right", "num_page", "ui_num_b_%d", "", 1 },
    { "num_set_left", "num_quro_level_1", "ui_num_w_%d", "ui_num_b_%d", 1 },
    { "num_set_left", "num_quro_level_mini", "ui_num_w_%d", "ui_num_b_%d", 1 },
    { "num_set_left", "num_quro_level_after", "ui_num_w_%d", "ui_num_b_%d", 1 },
    { "num_set_left", "num_quro_score", "ui_num_w_%d", "ui_num_b_%d", 1 },
    { "num_set_left", "num_quro_score_mini", "ui_num_w_%d", "ui_num_b_%d", 1 },
    { "num_set_left", "num_quro_score_after", "ui_num_w_%d", "ui_num_b_%d", 1 },
    { "num_set_left", "num_quro_score_double", "ui_num_w_%d", "ui_num_b_%d", 1 },
    { "num_box", "num_box_left", "ui_num_b_%d", "", 1 },
    { "num_box", "num_box_max", "ui_num_b_%d", "", 1 },
    { "num_box_kuji", "num_box_kuji", "ui_num_w_%ddigit_%d", "ui_num_b_%ddigit_%d", 0 },
    { "num_time_fes", "num_time_fes", "ui_num_w_time_%d", "ui_num_b_time_%d", 1 },
};

std::string partName(const char* format, int kind, int count, int position)
{
    char name[64];
    if (kind == 1)
        std::snprintf(name, sizeof name, format, position);
    else
        std::snprintf(name, sizeof name, format, count, position);
    return name;
}

TEST(ProjectContent, NumberStylesHaveTheirDigitParts)
{
    Project numbers("ui/ui_num_all.abp");
    ASSERT_TRUE(numbers.loaded()) << numbers.error();
    for (const NumberStyle& s : kNumberStyles) {
        const std::string key = std::string(s.pack) + "/" + s.anime;
        ASSERT_NE(numbers.animation(key), nullptr) << key;
        // Two digits at least, so a number placer finds positions 1 and 2 (count 2 for kind 0).
        for (int position = 1; position <= 2; ++position) {
            std::string why;
            EXPECT_NE(numbers.part(key, partName(s.front, s.kind, 2, position), why), nullptr) << why;
            if (*s.back != '\0') {
                EXPECT_NE(numbers.part(key, partName(s.back, s.kind, 2, position), why), nullptr) << why;
            }
        }
    }
    // The long counters carry thousands separators beside positions 4 and 7.
    std::string why;
    EXPECT_NE(numbers.part("num_set_right/num_9digit", "ui_num_b_4_comma", why), nullptr) << why;
    EXPECT_NE(numbers.part("num_set_right/num_9digit", "ui_num_w_7_comma", why), nullptr) << why;
    // Every digit of every prefix of the number cell styles, in the cell map "ui_num".
    const char* const prefixes[]
        = { "ui_num_w_", "ui_num_b_", "ui_num_b2_", "ui_num_28_w_", "ui_num_28_b_", "ui_num_56_w_", "ui_num_56_b_" };
    for (const char* prefix : prefixes)
        for (int d = 0; d < 10; ++d)
            EXPECT_TRUE(numbers.hasCell("ui_num", prefix + std::to_string(d))) << prefix << d;
    // The wait overlay draws its count with the large white digits of its own project.
    Project wait("ui/ui_loading_wait.abp");
    ASSERT_TRUE(wait.loaded()) << wait.error();
    for (int d = 0; d < 10; ++d)
        EXPECT_TRUE(wait.hasCell("ui_num", "ui_num_56_w_" + std::to_string(d))) << d;
}

} // namespace

namespace {

// The stage dialog forms, the free-item end dialog and the skip confirmation.
const Needs kStageDialogNeeds[] = {
    { "ui/ui_menu_stage_01_normal.abp", "ui_menu_stage_01_normal/anm_dlg_prepare_trial", true,
        { "button_all_play_1", "dlg_prepare_trial/button_common_close_1",
            "dlg_prepare_trial/num_set_l_num_prepare_stage_1" } },
    { "ui/ui_menu_stage_01_normal.abp", "ui_menu_stage_01_normal/anm_dlg_item_free_end", true,
        { "dlg_item_free_end/button_common_ok_2", "dlg_item_free_end/set_item_free_1",
            "dlg_item_free_end/set_item_free_10" } },
    { "ui/ui_menu_stage_02_fes.abp", "ui_menu_stage_02_fes/anm_dlg_prepare_fes", true,
        { "button_all_play_1", "dlg_prepare_fes/button_common_close_1" } },
    { "ui/ui_menu_stage_03_dojo.abp", "ui_menu_stage_03_dojo/anm_dlg_prepare_dojo", true,
        { "button_all_play_1", "dlg_prepare_dojo/button_common_close_1" } },
    { "ui/ui_menu_stage_04_craft.abp", "ui_menu_stage_04_craft/anm_dlg_prepare_craft", true,
        { "button_all_play_1", "dlg_prepare_craft/button_common_close_1" } },
    { "ui/ui_menu_stage_05_dinner.abp", "ui_menu_stage_05_dinner/anm_dlg_prepare_dinner", true,
        { "button_all_play_1", "dlg_prepare_dinner/button_common_close_1" } },
    { "ui/ui_menu_stage_05_dinner.abp", "ui_menu_stage_05_dinner/anm_dlg_prepare_boss_dinner", true,
        { "button_all_play_1", "dlg_prepare_boss_dinner/button_common_close_1" } },
    { "ui/ui_menu_stage_06_sugoroku.abp", "ui_menu_stage_06_sugoroku/anm_dlg_prepare_sugoroku", true,
        { "button_all_play_1", "dlg_prepare_sugoroku_normal/button_common_close_1" } },
    { "ui/ui_menu_stage_06_sugoroku.abp", "ui_menu_stage_06_sugoroku/anm_dlg_prepare_sugoroku_bonus", true,
        { "dlg_prepare_sugoroku_bonus_1/button_common_close_1",
            "dlg_prepare_sugoroku_bonus_2/button_common_close_1" } },
    { "ui/ui_menu_stage_01_normal.abp", "ui_menu_stage_01_normal/anm_dlg_result", true,
        { "qurogami_clear", "qurogami_failed" } },
    { "ui/ui_menu_stage_01_normal.abp", "ui_menu_stage_01_normal/anm_dlg_result_event", true,
        { "qurogami_clear", "qurogami_failed", "result_retry", "result_next", "dlg_clear_event/button_common_close_1",
            "dlg_clear_event/layout_puzzle_eventpoint", "dlg_clear_event/num_set_right_num_9digit_1",
            "dlg_failed_event/layout_puzzle_eventpoint" } },
    { "ui/ui_menu_stage_01_normal.abp", "layout_puzzle_eventpoint/layout_puzzle_eventpoint", false,
        { "num_set_right_num_3digit_1" } },
    { "ui/ui_menu_stage_02_fes.abp", "ui_menu_stage_02_fes/anm_dlg_result_fes", true,
        { "qurogami_clear", "result_retry", "fes_result_close", "dlg_clear_fes/num_3digit_fes",
            "dlg_clear_fes/set_fes_scoreup-bonus", "dlg_clear_fes/ui_dialog_stage_fes-b",
            "dlg_clear_fes/num_set_right_num_7digit_1", "dlg_failed_fes/button_common_close_1" } },
    { "ui/ui_menu_stage_05_dinner.abp", "ui_menu_stage_05_dinner/anm_dlg_result_dinner", true,
        { "result_retry", "result_next", "hardmode_result_retry", "dlg_clear_dinner/dlg_result_challenge_3",
            "dlg_clear_dinner/ui_systemfont_challenge_3", "dlg_faileddinner/dlg_result_challenge_1" } },
    { "ui/ui_menu_stage_05_dinner.abp", "result_challenge/challenge", false, { "flag" } },
    { "ui/ui_menu_stage_06_sugoroku.abp", "ui_menu_stage_06_sugoroku/anm_dlg_result_sugoroku", true,
        { "button_stage_close", "result_next", "badge_sugoroku_clear_con", "badge_sugoroku_clear_con_end",
            "dlg_clear_sugoroku/layout_puzzle_dice_get", "dlg_clear_sugoroku/layout_puzzle_sugorokupoint_ge_1",
            "dlg_falied_sugoroku/num_3digit" } },
    { "ui/ui_menu_stage_06_sugoroku.abp", "ui_menu_stage_06_sugoroku/anm_dlg_result_sugoroku_bonus", true,
        { "button_stage_close_1", "result_retry", "dlg_clear_sugoroku_bonus/num_set_right_num_4digit_1",
            "dlg_stage_result_sugoroku_bonu_1/button_common_close_1" } },
    { "ui/ui_menu_stage_06_sugoroku.abp", "result_badge/result_badge", false, { "num_set_right_sugoroku_num_clear" } },
    { "ui/ui_menu_stage_01_normal.abp", "result_qurogami/clear_change_4_high_ev", false, { "face" } },
    { "ui/ui_menu_stage_01_normal.abp", "result_qurogami/clear_wait4_rainbow", false, { "face" } },
    { "ui/ui_menu_stage_01_normal.abp", "result_qurogami_fes/clear_wait3", false, { "face" } },
    { "ui/ui_menu_stage_01_normal.abp", "result_trial/clear_wait_trial", false, { "face" } },
    { "ui/ui_skip.abp", "anm_dlg_skip_confirm/dlg_skip_confirm", true,
        { "dlg_skip_confirm/button_common_ok_1", "dlg_skip_confirm/button_common_cancel_1" } },
};

INSTANTIATE_TEST_SUITE_P(StageDialogs, ProjectNeeds, ::testing::ValuesIn(kStageDialogNeeds),
    [](const ::testing::TestParamInfo<Needs>& param) {
        std::string name = std::to_string(param.index) + "_" + param.param.animation;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

} // namespace

namespace {

// The stage dialog's content panels in every form that lays out a deck: the deck slots with their
// badges, the skill gauge with its art, the event boost button, and each form's own parts.
struct PanelLayout {
    const char* file;
    const char* animation; // the dialog's root animation
    const char* content; // its content part
    std::vector<std::string> rootParts;
    std::vector<std::string> contentParts;
};

std::vector<std::string> numberedRange(const char* format, int first, int last)
{
    std::vector<std::string> out;
    for (int n = first; n <= last; ++n) {
        char name[96];
        std::snprintf(name, sizeof name, format, n, n);
        out.emplace_back(name);
    }
    return out;
}

TEST(ProjectContent, StageDialogsCarryTheirPanels)
{
    const std::vector<std::string> medals
        = numberedRange("button_gogo_quroquro_medal_%d/button_gogo_quroquro_medal_count_%d", 1, 6);
    const std::vector<std::string> cheers = numberedRange("badge_craft_cheer_boost_%d", 1, 5);
    const std::vector<std::string> dinner = { "ui_flag_dinner_base_off", "ui_flag_dinner_base_1",
        "ui_flag_dinner_base_2", "ui_flag_dinner_base_3", "button_challenge_challenge_1" };
    const PanelLayout layouts[] = {
        { "ui/ui_menu_stage_01_normal.abp", "ui_menu_stage_01_normal/anm_dlg_prepare", "dlg_prepare_normal", medals,
            {} },
        { "ui/ui_menu_stage_01_normal.abp", "ui_menu_stage_01_normal/anm_dlg_prepare_boss", "dlg_stage_prepare_boss",
            medals, {} },
        { "ui/ui_menu_stage_01_normal.abp", "ui_menu_stage_01_normal/anm_dlg_prepare_trial", "dlg_prepare_trial",
            medals, {} },
        { "ui/ui_menu_stage_02_fes.abp", "ui_menu_stage_02_fes/anm_dlg_prepare_fes", "dlg_prepare_fes", {}, {} },
        { "ui/ui_menu_stage_03_dojo.abp", "ui_menu_stage_03_dojo/anm_dlg_prepare_dojo", "dlg_prepare_dojo", {}, {} },
        { "ui/ui_menu_stage_04_craft.abp", "ui_menu_stage_04_craft/anm_dlg_prepare_craft", "dlg_prepare_craft", cheers,
            {} },
        { "ui/ui_menu_stage_05_dinner.abp", "ui_menu_stage_05_dinner/anm_dlg_prepare_dinner", "dlg_prepare_dinner", {},
            dinner },
        { "ui/ui_menu_stage_05_dinner.abp", "ui_menu_stage_05_dinner/anm_dlg_prepare_boss_dinner",
            "dlg_prepare_boss_dinner", {}, dinner },
        { "ui/ui_menu_stage_06_sugoroku.abp", "ui_menu_stage_06_sugoroku/anm_dlg_prepare_sugoroku",
            "dlg_prepare_sugoroku_normal", {}, {} },
        { "ui/ui_menu_stage_06_sugoroku.abp", "ui_menu_stage_06_sugoroku/anm_dlg_prepare_sugoroku_bonus",
            "dlg_prepare_sugoroku_bonus_2", {}, {} },
    };
    std::vector<std::string> deck = { "ui_puzzle_skillguage", "eff_skillbar_prepare", "button_event_boost" };
    for (const char* format : { "ch_dummy_%d", "ch_shadow_%d", "ui_attendant_lock_%d", "ui_badge_noskill_%d",
             "badge_score_%d_120", "badge_score_%d_150", "badge_score_%d_160", "badge_score_%d_double" })
        for (const std::string& part : numberedRange(format, 1, 3))
            deck.push_back(part);
    for (const PanelLayout& layout : layouts) {
        Project project(layout.file);
        ASSERT_TRUE(project.loaded()) << layout.file << ": " << project.error();
        ASSERT_NE(project.animation(layout.animation), nullptr) << layout.animation;
        std::vector<std::string> paths = layout.rootParts;
        std::vector<std::string> contentParts = deck;
        contentParts.insert(contentParts.end(), layout.contentParts.begin(), layout.contentParts.end());
        for (const std::string& part : contentParts)
            paths.push_back(std::string(layout.content) + "/" + part);
        for (const std::string& path : paths) {
            std::string why;
            EXPECT_NE(project.part(layout.animation, path, why), nullptr) << layout.file << ": " << why;
        }
        // The slots' dummy face and the gauge with its mask are cells the dialog asks for by name.
        EXPECT_TRUE(project.hasCell("ui_dummy_common", "dummy_common")) << layout.file;
        EXPECT_TRUE(project.hasCell("ui_common", "ui_puzzle_skillguage")) << layout.file;
        EXPECT_TRUE(project.hasCell("ui_common", "ui_puzzle_skillguage_mask")) << layout.file;
    }
}

} // namespace
