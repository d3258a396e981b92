// The world map's projects hold every animation, part and cell the map asks for; button looks
// are whole buttons; the animations a chain waits on are long enough for their cuts; the area
// page has a slot for every stage of the sample's map, which is a normal map.
#include <rapidjson/document.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include "tests/content/ContentPicture.h"
#include "tests/content/LoadedProject.h"

namespace {

using contenttest::resources;

// Adds lookups by part name to a loaded project. The inherited animation() and hasCell() accept a
// project that did not load, but name() and initial() go straight through set, so a test asserts
// that set is not null before it uses them.
class Project : public contenttest::LoadedProject {
public:
    using LoadedProject::LoadedProject;

    // Records store their strings as offsets, and an offset means something only in the view of
    // the project the record came from. Never pass one project's record to another project's
    // name().
    std::string name(std::int32_t offset) const { return set->view().string(offset); }

    // The parts belong to the pack, so two animations of one pack give the same index for a name.
    // The comparison is exact and the first match wins; -1 means the pack has no such part. The
    // index is also what initial() takes.
    int partIndex(const anim::AnimationEntry& a, const std::string& part) const
    {
        for (std::size_t i = 0; i < a.pack->parts.size(); ++i)
            if (part == name(a.pack->parts[i].name))
                return static_cast<int>(i);
        return -1;
    }
    // The animation an instance part plays, or null.
    const anim::AnimationEntry* instanceOf(const anim::AnimationEntry& a, const std::string& part) const
    {
        // Null covers two cases: the part is absent, or the name in its instanceAnime is no
        // animation of this project. A caller that has to tell them apart asks partIndex() first,
        // as findPath does.
        const int i = partIndex(a, part);
        return i < 0 ? nullptr : animation(name(a.pack->parts[static_cast<std::size_t>(i)].instanceAnime));
    }
    // Where the part list is shared by a pack, the starting values are read for one animation and
    // one part together, so the same part may sit elsewhere in another animation. The part
    // argument is an index from partIndex().
    anim::abp::PartValues initial(const anim::AnimationEntry& a, int part) const
    {
        return anim::abp::readInitialValues(set->view().initialValues(a.anime, part));
    }
};

// Loads a project on its first use and keeps it for as long as this object lives, so a test can
// ask for the same file again at no cost. The entries and records taken from a project are used
// while its Projects object is still alive.
class Projects {
public:
    const Project& operator[](const std::string& file)
    {
        // The map's operator[] puts an empty pointer in for a new file, and that emptiness is what
        // triggers the load. A project that failed to load is still an object, so it is not tried
        // again and its error stays readable.
        auto& p = _loaded[file];
        if (!p)
            p = std::make_unique<Project>(file);
        return *p;
    }

private:
    // Held by pointer because a Project can be neither copied nor moved. A reference handed out
    // earlier stays good while more projects load, which the column test needs when it holds the
    // menu and then asks for a second file.
    std::map<std::string, std::unique_ptr<Project>> _loaded;
};

// The pattern must take exactly one int. For example "ma/ma_%03d.abp" with 1 gives
// "ma/ma_001.abp", and with 999 "ma/ma_999.abp". The result is cut at 95 characters rather than
// written past the buffer, so a longer name would come back shortened.
std::string format(const char* f, int a)
{
    char s[96];
    std::snprintf(s, sizeof s, f, a);
    return s;
}
// The same for patterns with two ints, in the order they are passed: "num_%ddigit_%d" with 3 and 2
// gives "num_3digit_2".
std::string format(const char* f, int a, int b)
{
    char s[96];
    std::snprintf(s, sizeof s, f, a, b);
    return s;
}

// What the map asks of its projects: an animation, the parts it must hold, and at least how
// many frames it runs (a chained animation ends the step; a cut frame must be reached).
struct Need {
    // A path below the resources folder, which is also the key the Projects cache uses.
    std::string file;
    // The full key as findAnimation() takes it, pack name first: "ma_cloud/cloud_away".
    std::string animation;
    // Each entry is a part name or a path such as "a/b/c" that findPath follows through instance
    // parts. An empty list asks only that the animation exists and is long enough.
    std::vector<std::string> parts;
    // A lower bound, not an exact length. Frames count from 0, so reaching frame 164 takes a
    // minimum of 165. A minimum of 2 turns down an animation that is a single still frame.
    int minFrames = 1;
};

const char* const kCommon = "ma/ma_common.abp";
const char* const kMenu = "ui/ui_menu_main.abp";

// Builds the whole table as plain data, which one test then walks. The same animation may appear
// in several entries; each is checked by itself, so a later entry adds demands to an earlier one
// and does not replace it. To cover a new animation, add an entry here.
std::vector<Need> mapNeeds()
{
    std::vector<Need> n;
    n.push_back({ kCommon, "anm_layout_fade/layout_fade", { "layout" } });
    // The event map waits for the end of both.
    n.push_back({ kCommon, "treasure_flag_chg/treasure_flag_chg", { "flag" } });
    n.push_back({ kCommon, "ma_deploy_treasure/ma_deploy_treasure", { "flag" } });
    n.push_back({ "ma/ma_di001.abp", "layout_map_001/map_all_dinner", { "button_stage_1", "dummy_button_stage_20" } });
    // For these looks one word is both the animation and the part inside it:
    // "button_stage/button_stage_1" must hold a part "button_stage_1". Both packs must offer the
    // same five looks.
    for (const char* look :
        { "button_stage_0", "button_stage_1", "button_stage_2", "button_stage_3", "button_stage_3ev" }) {
        n.push_back({ kCommon, std::string("button_stage/") + look, { look } });
        n.push_back({ kCommon, std::string("button_gogo_quroquro_stage/") + look, { look } });
    }
    // Kept out of the loop below because its part is called "button_stage" and not after the look
    // itself.
    n.push_back({ kCommon, "button_stage_2/button_stage_h_3", { "button_stage" } });
    for (const char* look : { "button_stage_h_4_high", "button_stage_h_4_rainbow", "button_stage_h_4_high_ev",
             "button_stage_r_4_high", "button_stage_r_4_rainbow" })
        n.push_back({ kCommon, std::string("button_stage_2/") + look, { look } });
    n.push_back({ kCommon, "ma_stage_open/ma_stage_open", { "button_stage_2_normal", "button_stage_2_disable" }, 2 });
    n.push_back({ kCommon, "ma_stage_open/ma_stage_open_gogo",
        { "button_stage_2_gogo_normal", "button_stage_2_gogo_normal_1" }, 2 });
    // Covers the rising pairs only: 0_1, 0_2, 0_3, 1_2, 1_3 and 2_3. With from at 3 the inner loop
    // does not run, and the outer round adds nothing.
    for (int from = 0; from <= 3; ++from) {
        for (int to = from + 1; to <= 3; ++to) {
            // The start look, the end look and look 0. When from is 0 the first and last names are
            // the same, which merely looks the part up twice.
            std::vector<std::string> parts { format("set_button_stage_%d", from), format("set_button_stage_%d", to),
                "set_button_stage_0" };
            n.push_back({ kCommon, format("ma_stage_change/%d_%d", from, to), parts, 2 });
            n.push_back({ kCommon, format("ma_stage_gogo_quroquro_change/%d_%d", from, to), parts, 2 });
        }
        // Gives 0_3ev, 1_3ev and 2_3ev. The limit on from keeps out 3_3ev, and these changes are
        // asked of the ma_stage_change pack alone, not of its gogo_quroquro counterpart.
        if (from < 3)
            n.push_back({ kCommon, format("ma_stage_change/%d_%dev", from, 3),
                { "set_button_stage_3ev", format("set_button_stage_%d", from), "set_button_stage_0" }, 2 });
    }
    // These names follow no number pattern and each change uses its own set of parts, so they are
    // written out in full. The first word of a pair is the animation, the list its parts.
    const std::vector<std::pair<const char*, std::vector<std::string>>> second {
        { "3_4", { "set_button_stage_h_0", "set_button_stage_h_3", "set_button_stage_h_4_high" } },
        { "3ev_4", { "set_button_stage_h_0", "set_button_stage_h_3ev", "set_button_stage_h_4_high" } },
        { "4_4", { "set_button_stage_r_0", "set_button_stage_r_4_high", "set_button_stage_r_4_rainbow" } },
        { "change_h", { "set_button_stage_0", "set_button_stage_3", "set_button_stage_h_3" } },
        { "change_ev", { "set_button_stage_0", "set_button_stage_3ev", "set_button_stage_h_3ev" } },
        { "change_r", { "set_button_stage_h_0", "set_button_stage_h_4_high", "set_button_stage_r_4_high" } },
    };
    for (const auto& [name, parts] : second)
        n.push_back({ kCommon, std::string("ma_stage_change_2/") + name, parts, 2 });
    // With no parts listed, this entry is met by the animation's mere existence and one frame.
    n.push_back({ kCommon, "river_sample_1/river", {} });
    for (const char* c : { "cloud_wait1", "cloud_wait2", "cloud_appear" })
        n.push_back({ kCommon, std::string("ma_cloud/") + c, {} });
    // Separate from the other clouds since it carries a minimum length: 23 frames would fail, 24
    // pass.
    n.push_back({ kCommon, "ma_cloud/cloud_away", {}, 24 });
    for (const char* s : { "stop", "open", "wait" })
        n.push_back({ kCommon, std::string("ma_arealock_sign/") + s, { "button_hitarea" } });
    n.push_back({ kCommon, "ma_bridge_built/bridge_built", {}, 117 });
    for (const char* h : { "hanabi", "hanabi_flag", "hanabi_flag_high", "hanabi_flag_rainbow", "hanabi_dinner" })
        n.push_back({ kCommon, std::string("hanabi_all/") + h, {}, 2 });
    n.push_back({ kCommon, "hanabi_flag_chg/hanabi_flag_chg", {}, 2 });
    n.push_back({ kCommon, "anm_stage_rainbow/stage_rainbow_wait", {} });
    n.push_back({ kCommon, "anm_eff_stage_kira/rainbow", {} });

    // The menu: footer, header, event column, mission and minimap holders.
    std::vector<std::string> menu { "menu_header_menu_header_1", "menu_footer_menu_footer_1", "map_null",
        "button_mission_mission_daily_1", "button_item_free_item_free_1", "button_main_event_boost_1",
        "button_main_event_boost_2", "button_mission_area_mission_001", "anm_missionbutton_button_in",
        "anm_missionbutton_button_out", "anm_missionbutton_button_act_1", "anm_eventbutton_2_act",
        "button_mission_event_2", "button_normalmap_normalmap_1", "layout_header_eventpoint_event_1",
        "layout_time_dailymission_1",
        "button_mission_mission_daily_1/num_time_num_time_mission_1",
        "anm_missionbutton_button_act_1/button_mission_dummy", "anm_missionbutton_button_act_1/effect_1",
        "anm_missionbutton_button_act_1/eff_flare_rot_2_eff_flare_rot_2" };
    // Adds event_1 to event_9 as parts of the map layout itself. The column test later reads the
    // position of event_1 to know where the column stands.
    for (int i = 1; i <= 9; ++i)
        menu.push_back(format("event_%d", i));
    for (int i = 1; i <= 5; ++i) {
        menu.push_back(format("button_event_event_dummy_%d", i));
        menu.push_back(format("anm_eventbutton_button_act_%d", i));
    }
    for (int i = 1; i <= 3; ++i) {
        menu.push_back(format("button_rolling_%d", i));
        menu.push_back(format("layout_time_eventmap_%d", i));
    }
    // The prefix sends each name one level down, into the animation that the footer part plays.
    // "badge_new_gacha/text_anc_info" goes down once more, so badge_new_gacha must itself be an
    // instance part.
    for (const char* b : { "button_all_foot_quro_1", "button_all_foot_gift_1", "button_all_foot_gacha_1",
             "button_all_foot_option", "button_all_foot_search_1", "button_all_foot_qurokatu",
             "button_all_foot_friend_1", "button_all_foot_eventrank_1", "badge_new_friend", "badge_event_friend",
             "badge_event_invite", "badge_event_gift", "badge_event_quro", "badge_new_gift", "badge_new_invite",
             "badge_new_quro", "badge_qurokatu_count", "badge_new_gacha/text_anc_info", "ch_footer_ch_footer_wait_1" })
        menu.push_back(std::string("menu_footer_menu_footer_1/") + b);
    // Nine paths, three levels deep, such as
    // "menu_footer_menu_footer_1/ch_footer_ch_footer_wait_1/ch_shadow_2". The lookup minds upper
    // and lower case, so the mix of "CH_" and "ch_" has to match the project's own names.
    for (int i = 1; i <= 3; ++i)
        for (const char* f : { "CH_dummy_l_%d", "ch_shadow_%d", "ch_dummy_l_glow_%d" })
            menu.push_back("menu_footer_menu_footer_1/ch_footer_ch_footer_wait_1/" + format(f, i));
    for (const char* h : { "num_header_coin_1", "num_header_ruby_1", "num_header_clover_1", "button_common_plus_coin",
             "button_common_plus_ruby", "button_common_plus_clover", "ui_map_header_base_1", "ui_map_header_base_3",
             "ui_map_header_base_4" })
        menu.push_back(std::string("menu_header_menu_header_1/") + h);
    // One entry carries the whole list. The parts are still judged one by one, so a single run
    // names each part that is missing.
    n.push_back({ kMenu, "map/map", menu });
    n.push_back({ kMenu, "menu_header/menu_header_ruby", { "num_header_ruby_1", "button_common_plus_ruby" } });
    n.push_back({ kMenu, "eff_clover/clover_add", {}, 2 });
    n.push_back({ kMenu, "anm_minimap/minimap_button", { "button_minimap_minimap_1" } });
    n.push_back({ kMenu, "anm_minimap/minimap",
        { "minimap_minimap_1/button_minimap_minimap_close_1", "button_minimap_dinner" } });
    // Seven row looks share one list of parts, so a look that lacks any of the three names fails
    // on its own line.
    for (const char* row : { "set_area_normal", "set_area_high_2", "set_area_dinner", "set_area_dojo",
             "set_area_dojo_reserve", "set_dot", "set_lock" })
        n.push_back({ kMenu, std::string("set_minimap/") + row,
            { "button_minimap_area_minimap_ar_1", "ui_mission", "num_set_right_num_2digit_4" } });
    n.push_back({ kMenu, "anm_missionbutton/button_in", { "button_mission_dummy" }, 2 });
    n.push_back({ kMenu, "anm_missionbutton/button_out", { "button_mission_dummy" }, 2 });
    n.push_back({ kMenu, "anm_missionbutton/button_act", { "button_mission_dummy" } });
    n.push_back({ kMenu, "button_mission_area/mission_001", { "_hit_area" } });
    // The unlock dialogs find their content in the part player named by the layout.
    for (const char* d : { "dlg_maplock_1", "dlg_maplock_2", "dlg_maplock_beginner", "dlg_maplock_cost",
             "dlg_maplock_dinner", "dlg_maplock_dinner_stage", "dlg_maplock_stage", "dlg_maplock_video",
             "dlg_maplock_get", "dlg_maplock_dinner_get" }) {
        // For "dlg_maplock_1" this gives "dlg_maplock_1/", so the OK button is sought as
        // "dlg_maplock_1/button_common_ok_2". The animation therefore has to hold an instance part
        // with its own name.
        const std::string l = std::string(d) + "/";
        // The close button has no prefix: it is a part of the dialog animation itself, beside the
        // content, whereas the other five are parts of the content.
        n.push_back({ kMenu, "anm_dlg_maplock/" + std::string(d),
            { "button_common_close2_1", l + "button_common_ok_2", l + "button_common_cancel_2",
                l + "num_flag_num_flag_1", l + "button_all_bridge_1", l + "maplock_key_key_on_2_3" },
            2 });
    }
    // Comes on top of the loop's entry for the same animation. This dialog must hold both the part
    // named like it and "dlg_maplock_s_dlg_maplock_cost_1", and the second path goes down two
    // levels to reach a single digit part.
    n.push_back({ kMenu, "anm_dlg_maplock/dlg_maplock_cost",
        { "dlg_maplock_s_dlg_maplock_cost_1/button_common_ok_2",
            "dlg_maplock_s_dlg_maplock_cost_1/num_set_ruby_num_set_2/num_set_right_num_4digit_1" } });
    for (const char* d : { "dlg_maplock_1", "dlg_maplock_beginner", "dlg_maplock_dinner" })
        n.push_back({ kMenu, std::string("anm_dlg_maplock/") + d,
            { std::string(d) + "/button_num_ruby_change_2/num_set_right_num_2digit_1" } });
    n.push_back({ kMenu, "anm_dlg_maplock/dlg_maplock_video", { "dlg_maplock_s_dlg_maplock_vide_1/button_video" } });
    n.push_back({ kMenu, "anm_dlg_flag_high/dlg_flag_high", { "dlg_flag_high/button_common_ok_1" } });
    n.push_back({ kMenu, "anm_dlg_flag_high/dlg_flag_high_ev", { "dlg_flag_high_ev/button_common_ok_1" } });

    // The own and friends' icons.
    n.push_back({ "ui/ui_map_user.abp", "ma_user_icon_myself/wait_myself", { "set_icon_myself" } });
    n.push_back({ "ui/ui_map_user.abp", "ma_user_icon_myself/move_myself", { "set_icon_myself" }, 2 });
    // Four friends times three patterns makes twelve entries, "ma_user_icon_friends/wait_friend-1"
    // among them. The hyphen belongs to the animation's name.
    for (int i = 1; i <= 4; ++i)
        for (const char* f : { "ma_user_icon_friends/wait_friend-%d", "ma_user_icon_friends/back_friend-%d",
                 "ma_user_icon_friends/refuge_friend-%d" })
            n.push_back({ "ui/ui_map_user.abp", format(f, i),
                { "set_usericon_ma_2", "set_usericon_ma_3_1", "button_dummy_icon" }, 2 });
    // Result chain, gift list, dojo, and the reached preload buttons.
    // The header's reward effect after a normal, an event, a fest and a craft play.
    for (const char* effect : { "ui_menu_stage_01_normal.abp anm_achieve_add", "ui_menu_stage_01_normal.abp anm_achieve_event_add",
             "ui_menu_stage_02_fes.abp anm_achieve_fes_add", "ui_menu_stage_04_craft.abp anm_achieve_craft_add" }) {
        // One string holds project and pack with a space between. "ui_menu_stage_01_normal.abp
        // anm_achieve_add" splits into the file "ui/ui_menu_stage_01_normal.abp" and the
        // animations "anm_achieve_add/achieve_clear" and "anm_achieve_add/achieve_failed".
        const std::string words = effect;
        const std::string project = "ui/" + words.substr(0, words.find(' '));
        for (const char* end : { "/achieve_clear", "/achieve_failed" })
            n.push_back({ project, words.substr(words.find(' ') + 1) + end, { "ef_coin_add_1" }, 2 });
    }
    for (const char* c : { "add_currency_ruby", "add_currency_coin", "add_currency_set" })
        n.push_back({ "ui/ui_menu_giftlist.abp", std::string("anm_add_currency/") + c, {}, 2 });
    n.push_back({ "ui/ui_menu_dojo_button.abp", "anm_button_dojo/wait", { "button_dojo" } });
    n.push_back({ "ui/ui_menu_dojo_button.abp", "anm_button_dojo/reserve", { "button_dojo_reserve" } });
    n.push_back({ "ui/ui_menu_qurochallenge_button.abp", "anm_button_qurochallenge/button_wait_qurochallenge",
        { "button_mission_daily", "button_mission_daily/num_time_num_time_mission_1" } });
    // The wait animation may be a single frame, but the glow must run for at least two.
    for (int i = 1; i <= 3; ++i) {
        n.push_back({ "ch/ch_menu.abp", format("ch_footer/ch_footer_wait_%d", i), {} });
        n.push_back({ "ch/ch_menu.abp", format("ch_footer/ch_footer_glow_%d", i), {}, 2 });
    }
    // The rolling draw: the chain cuts the sections at fixed frames and the last hit lands at 164.
    const char* const rolling = "ui/ui_rolling.abp";
    // Shared by the get animations and the cuts below: each path names a rolling character's part
    // and a part inside the animation it plays.
    const std::vector<std::string> lanes { "anm_rolling_ch_rolling_ch_1/ch_dummy_l",
        "anm_rolling_ch_rolling_ch_2/ch_shadow", "anm_rolling_ch_rolling_ch_3/ch_dummy_l" };
    // The minimum grows with the number of rolling characters: start needs 110, 120 and 130
    // frames, end needs 60, 70 and 80.
    for (int count = 1; count <= 3; ++count) {
        n.push_back({ rolling, format("ch_rolling_map/rolling_start_%d", count), { "ch_dummy_1", "ch_dummy_3" },
            100 + 10 * count });
        n.push_back({ rolling, format("ch_rolling_map/rolling_end_%d", count), { "ch_dummy_1", "ch_dummy_3" },
            50 + 10 * count });
        // A fresh copy for each count. Appending to lanes itself would pile up names from round to
        // round and also change what the cut animations are asked for.
        std::vector<std::string> get = lanes;
        for (int lane = 1; lane <= 3; ++lane) {
            // The dummies are asked for twice, as a direct part and inside "object_get_dummy_1" to
            // "object_get_dummy_3", all three whatever the count is. With the lanes this makes
            // nine names.
            get.push_back(format("ui_rolling_object_dummy_%d", lane));
            get.push_back(format("object_get_dummy_%d/ui_rolling_object_dummy", lane));
        }
        // Frame 164 exists only if there are 165 frames, as the first one is frame 0.
        n.push_back({ rolling, format("anm_rolling_get/rolling_get_%d", count), get, 165 });
    }
    for (const char* cut : { "rolling_cut_in", "rolling_cut_middle", "rolling_cut_out" })
        n.push_back({ rolling, std::string("anm_rolling_cut/") + cut, lanes, 2 });
    for (const char* object : { "object_get_normal", "object_get_rare" })
        n.push_back({ rolling, std::string("anm_rolling_object/") + object, { "ui_rolling_object_dummy" }, 2 });
    // The skip airship and its dialogs.
    const char* const skip = "ui/ui_skip.abp";
    n.push_back({ skip, "anm_skip-airship/wait", { "button_skip-airship" } });
    n.push_back({ skip, "anm_skip-airship/leave", { "button_skip-airship" }, 2 });
    n.push_back({ skip, "anm_dlg_skip_get/dlg_skip_get", { "dlg_skip_get/button_common_ok_1" } });
    n.push_back({ skip, "anm_dlg_skip_confirm/dlg_skip_confirm",
        { "dlg_skip_confirm/button_common_ok_1", "dlg_skip_confirm/button_common_cancel_1" } });
    n.push_back({ skip, "anm_dlg_skip_menu/dlg_skip_menu",
        { "dlg_skip_menu/button_trial_stage_1", "dlg_skip_menu/button_trial_stage_3",
            "dlg_skip_menu/ui_skip_clear_2" } });
    // The fest board's menu: a look per term state, its buttons, marks, header, footer and mission button.
    const char* const fes = "ui/ui_menu_fes.abp";
    // The five looks must all hold the same twenty parts, so a state's look may not leave out a
    // part even if that state has no use for it.
    for (const char* look :
        { "map_fes_1_before", "map_fes_2_play", "map_fes_3_aggregate", "map_fes_3_aggregate_c", "map_fes_4_end" })
        n.push_back({ fes, std::string("map_fes/") + look,
            { "button_normalmap", "button_fes_stage", "button_fes_stage_join", "button_dummy_rank",
                "button_dummy_prof_icon", "button_fes_fes_mission_1", "ui_fes_stage_a", "ui_fes_stage_c",
                "ui_fes_clock_hand_b", "num_time_fes", "set_rank", "set_usericon_usericon_1",
                "set_quro_fes_drink_bonus_boost_1", "set_quro_fes_drink_bonus_boost_2",
                "layout_header_fespoint/num_set_right_num_4digit_1", "menu_footer_fes/button_footer_fes",
                "menu_footer_fes/button_all_foot_friend_1", "anm_button_fes_mission_act/button_fes_mission",
                "anm_button_fes_mission_act/effect_1",
                "anm_button_fes_mission_act/eff_flare_rot_2_eff_flare_rot_2" } });
    return n;
}

// Follows "a/b/c" through instance parts; empty on success, else why not.
std::string findPath(const Project& p, const anim::AnimationEntry* a, const std::string& path)
{
    // The part of the path still to be followed. Each round cuts one name off its front, while the
    // animation pointer moves one level down.
    std::string rest = path;
    for (;;) {
        // For "a/b" the first round finds the slash, checks a and steps into its animation; the
        // second finds none and ends on b. Without a slash, substr takes the whole rest because
        // its length is then npos.
        const std::size_t slash = rest.find('/');
        const std::string part = rest.substr(0, slash);
        // Checked before the step down so that a missing part and a part that plays nothing give
        // different messages. The pointer must not be null here: the caller checks the first one,
        // the test below the later ones.
        if (p.partIndex(*a, part) < 0)
            return a->packName + "/" + a->animeName + " has no part " + part;
        // The last name only has to exist. It need not be an instance part, unlike the names
        // before it.
        if (slash == std::string::npos)
            return {};
        a = p.instanceOf(*a, part);
        if (a == nullptr)
            return part + " plays no animation of the project";
        rest = rest.substr(slash + 1);
    }
}

// Walked by the button test and by the preload test. The button test needs ma_common.abp in this
// list, since its count of stage looks comes from that project alone.
const char* const kMapProjects[]
    = { "ma/ma_common.abp", "ma/ma_000.abp", "ma/ma_001.abp", "ma/ma_999.abp", "ma/ma_di001.abp", "ui/ui_menu_main.abp",
          "ui/ui_map_user.abp", "ui/ui_menu_stage_01_normal.abp", "ui/ui_menu_giftlist.abp",
          "ui/ui_menu_dojo_button.abp", "ch/ch_menu.abp", "ui/ui_rolling.abp", "ui/ui_skip.abp", "ui/ui_menu_fes.abp" };

// The scene's preload list: each must register.
const char* const kPreload[] = { "ui/ui_map_user.abp", "ch/ef_puzzle_item.abp", "ch/ef_puzzle_num.abp",
    "ui/ui_event_revival.abp", "ui/ui_menu_craft_button.abp", "ui/ui_menu_itemrank_button.abp",
    "ui/ui_menu_continue_cp_button.abp", "ui/ui_menu_mission_daily_button.abp", "ui/ui_menu_qurochallenge_button.abp",
    "ui/ui_collabomission_button.abp", "ui/ui_menu_gogo_quroquro_button.abp" };

} // namespace

// A project that does not load ends the test, since nothing else could be said about it. A missing
// animation, a short one or a missing part is noted and the walk goes on, so one run lists all the
// gaps.
TEST(MapContent, EveryNamedAnimationPartAndLengthExists)
{
    Projects projects;
    for (const Need& need : mapNeeds()) {
        // Puts the project and animation into the message of each failure in this round, so the
        // checks below need not repeat them.
        SCOPED_TRACE(need.file + " " + need.animation);
        const Project& p = projects[need.file];
        ASSERT_NE(p.set, nullptr) << p.error;
        const anim::AnimationEntry* a = p.animation(need.animation);
        if (a == nullptr) {
            ADD_FAILURE() << "no animation";
            // The entry is read right below, so a null one has to skip the rest of this round.
            continue;
        }
        EXPECT_GE(a->anime.frameCount, need.minFrames);
        // findPath returns the reason as text, so comparing with "" makes the failure message
        // print that reason.
        for (const std::string& part : need.parts)
            EXPECT_EQ(findPath(p, a, part), "");
    }
}

// A stage-button look is a whole button (labels and touch area) with the digit parts 1-4; the
// digit cells exist in every style; every other button part of the map's projects is whole too.
TEST(MapContent, ButtonsAreWholeAndStageDigitsExist)
{
    // The labels a whole button must carry. hasLabel() takes a label as present when its frame is
    // 0 or later.
    const char* const labels[] = { "normal", "tap", "disable", "active" };
    Projects projects;
    // Counts the looks that reach the digit check, so that the test cannot pass by having matched
    // none.
    int stageLooks = 0;
    for (const char* file : kMapProjects) {
        const Project& p = projects[file];
        ASSERT_NE(p.set, nullptr) << file << ": " << p.error;
        for (const auto& [key, a] : p.set->animations()) {
            // The parts come from the pack, so a pack with several animations has its parts
            // checked once for each. stageLooks counts those repeats too.
            for (const anim::abp::PartRecord& part : a.pack->parts) {
                const std::string name = p.name(part.name);
                const anim::AnimationEntry* target = p.animation(p.name(part.instanceAnime));
                // rfind with position 0 can only match at the start, so this tests for a prefix.
                // "button_stage_1" and "set_button_stage_0" count as buttons,
                // "dummy_button_stage_1" does not.
                const bool button = name.rfind("button_", 0) == 0 || name.rfind("set_button_", 0) == 0;
                // A part that names no animation has no look to examine and is passed over. Only
                // past this line is a null target a failure; for other parts it is normal.
                if (!button || p.name(part.instanceAnime).empty())
                    continue;
                ASSERT_NE(target, nullptr) << file << " " << key << ": " << name;
                for (const char* label : labels)
                    EXPECT_TRUE(p.hasLabel(*target, label)) << file << " " << key << ": " << name << " lacks " << label;
                EXPECT_GE(p.partIndex(*target, "_hit_area"), 0) << file << " " << key << ": " << name;
                // The digit parts are asked only of the buttons in ma_common, and not of its bare
                // touch areas, whose names begin with "button_hitarea".
                if (std::string(file) != kCommon || name.rfind("button_hitarea", 0) == 0)
                    continue;
                ++stageLooks;
                // Each digit count has its own parts: num_1digit_1, then num_2digit_1 and
                // num_2digit_2, up to num_4digit_4. That makes ten parts for each look.
                for (int digits = 1; digits <= 4; ++digits)
                    for (int i = 1; i <= digits; ++i)
                        EXPECT_GE(p.partIndex(*target, format("num_%ddigit_%d", digits, i)), 0)
                            << key << ": " << name << " digits " << digits << "/" << i;
            }
        }
    }
    // Guards the loop above: if renamed parts no longer matched the prefixes, the digit checks
    // would be skipped without a word, and this line fails instead.
    EXPECT_GT(stageLooks, 20);
    const Project& common = projects[kCommon];
    // Ten digits in three styles, thirty cells in all, each looked up in the cell map "ma_num_map"
    // and nowhere else.
    for (int d = 0; d <= 9; ++d)
        for (const char* style : { "ma_button_num_on_%d", "ma_button_num_off_%d", "ma_button_num_on_h_%d" })
            EXPECT_TRUE(common.hasCell("ma_num_map", format(style, d))) << format(style, d);
    EXPECT_TRUE(common.hasCell("ma_common", "ma_bridge"));
    EXPECT_TRUE(projects[kMenu].hasCell("ui_mission", "ui_mission"));
    for (const char* object : { "ui_rolling_object_coin", "ui_rolling_object_letter", "ui_rolling_object_event",
             "ui_rolling_object_item", "ui_rolling_object_rare", "ui_dummy_common" })
        EXPECT_TRUE(projects["ui/ui_rolling.abp"].hasCell("ui_rolling", object)) << object;
}

// Pages fill the design canvas; area 1 has every slot, and the sample's stages each get a slot
// of their own inside the page, far enough apart that the buttons do not cover each other.
TEST(MapContent, PagesCarryTheSlotsOfTheSampleStages)
{
    Projects projects;
    // The number is padded to three digits in both names: area 0 is "ma/ma_000.abp" with
    // "layout_map_000/map_all".
    for (int area : { 0, 1, 999 }) {
        const Project& p = projects[format("ma/ma_%03d.abp", area)];
        ASSERT_NE(p.set, nullptr) << area << ": " << p.error;
        const anim::AnimationEntry* a = p.animation(format("layout_map_%03d/map_all", area));
        ASSERT_NE(a, nullptr) << area;
        EXPECT_EQ(a->anime.canvasWidth, 750) << area;
        EXPECT_EQ(a->anime.canvasHeight, 1334) << area;
    }
    // The sample's normal map and its stages (master data source).
    std::ifstream in(ZQ2_SAMPLE_MASTER);
    // The whole file is read as text first. If it cannot be opened the text stays empty, which
    // rapidjson reports as a parse error, so the check below stops the test in that case too.
    std::stringstream text;
    text << in.rdbuf();
    rapidjson::Document doc;
    ASSERT_FALSE(doc.Parse(text.str().c_str()).HasParseError());
    const rapidjson::Value& master = doc["masterData"];
    // Number of stage rows for each map id. operator[] starts a new id at 0, and a map without
    // stages likewise reads as 0 later.
    std::map<int, int> stagesOfMap;
    for (const auto& row : master["MastStage"].GetArray())
        ++stagesOfMap[row["mapId"].GetInt()];
    std::set<int> normalMaps;
    for (const auto& row : master["MastMap"].GetArray())
        if (row["mapType"].GetInt() == 0)
            normalMaps.insert(row["mapId"].GetInt());
    ASSERT_EQ(normalMaps.count(1), 1u) << "the sample's map must be a normal map (type 0)";
    // The rest of the test relies on this number: it takes the first 12 of the 20 slots read
    // below, so the count has to stay within what the page offers.
    ASSERT_EQ(stagesOfMap[1], 12);

    const Project& page = projects["ma/ma_001.abp"];
    const anim::AnimationEntry* a = page.animation("layout_map_001/map_all");
    ASSERT_NE(a, nullptr);
    for (const char* part : { "dummy_video_notice", "dummy_video_notice_1" })
        EXPECT_GE(page.partIndex(*a, part), 0) << part;
    // Slot n is stored at index n - 1, because the parts are numbered from 1.
    std::vector<std::pair<float, float>> slots;
    // All 20 slots must exist with their dummies, though only those the sample's stages use have
    // their positions judged.
    for (int n = 1; n <= 20; ++n) {
        EXPECT_GE(page.partIndex(*a, format("dummy_button_stage_%d", n)), 0) << n;
        const int i = page.partIndex(*a, format("button_stage_%d", n));
        // Stops here because initial() needs a real index, and because a gap would shift the later
        // slots to wrong numbers.
        ASSERT_GE(i, 0) << n;
        const anim::abp::PartValues v = page.initial(*a, i);
        slots.emplace_back(v.posX, v.posY);
    }
    for (int n = 0; n < stagesOfMap[1]; ++n) {
        // The margin of 56 is half a button. With x measured from the middle of a page 750 wide, x
        // may run from -319 to 319, and y from 56 to 1144.
        const auto [x, y] = slots[static_cast<std::size_t>(n)];
        // Inside the page and below the river that crosses its top.
        EXPECT_TRUE(std::abs(x) <= 375 - 56 && y >= 56 && y <= 1200 - 56)
            << "slot " << n + 1 << " at " << x << "," << y;
        // Compares with earlier slots only, so each pair is measured once: 66 pairs for 12 stages.
        // The distance is between centres.
        for (int m = 0; m < n; ++m) {
            const auto [ox, oy] = slots[static_cast<std::size_t>(m)];
            EXPECT_GE(std::hypot(x - ox, y - oy), 95.0) << "slots " << m + 1 << " and " << n + 1;
        }
    }
}

// Every project of the scene's preload list and the map's own registers, and every image of
// theirs decodes; the map's music, sounds and day-change texts are there.
TEST(MapContent, PreloadProjectsImagesSoundsAndTextsExist)
{
    // A set, because "ui/ui_map_user.abp" is in both lists and should be loaded and decoded once.
    std::set<std::string> files(std::begin(kMapProjects), std::end(kMapProjects));
    files.insert(std::begin(kPreload), std::end(kPreload));
    for (const std::string& file : files) {
        // Loaded directly and not through Projects, so that each project is released before the
        // next one is read.
        Project p(file);
        ASSERT_NE(p.set, nullptr) << file << ": " << p.error;
        const anim::abp::ProjectView& view = p.set->view();
        // Many cells can point to one picture; gathering the paths first means each picture is
        // decoded once for its project.
        std::set<std::string> images;
        for (int i = 0; i < view.cellCount(); ++i)
            images.insert(view.string(anim::abp::readCellMap(view.at(view.cell(i).cellMap)).imagePath));
        for (const std::string& image : images) {
            std::vector<std::uint8_t> bytes;
            // Image paths are relative to the folder of the project file, not to the resources
            // folder.
            ASSERT_TRUE(contenttest::readBytes((resources() / file).parent_path() / image, bytes))
                << file << ": " << image;
            // The object made by new is given back by release() below. The check in between is an
            // EXPECT, as an ASSERT would leave the function and skip the release.
            auto* decoded = new engine::Image();
            EXPECT_TRUE(decoded->initWithImageData(bytes.data(), static_cast<std::int64_t>(bytes.size())))
                << file << ": " << image;
            decoded->release();
        }
    }
    for (const char* file : { "area/ui_mission_001.png", "ma/texture/ma_common.png", "ma/texture/ma_999.png",
             "sound/music/01_map.m4a", "sound/se/07_stageunlock.m4a", "sound/se/50_flag.m4a", "sound/se/51_flag_sp.m4a",
             "sound/se/55_hanabi.m4a", "sound/se/134_sugoiflag.m4a", "sound/se/57_areascroll.m4a" })
        EXPECT_TRUE(std::filesystem::is_regular_file(resources() / file)) << file;
    for (const char* lang : { "jp", "en", "zhtw" }) {
        std::vector<std::uint8_t> bytes;
        ASSERT_TRUE(contenttest::readBytes(resources() / "localized" / (std::string("Localized_") + lang), bytes));
        // A plain text search, with no parsing. The quotes are part of each key, so a longer key
        // that merely begins the same way does not match.
        const std::string text(bytes.begin(), bytes.end());
        for (const char* key : { "\"LS_TEXT_OVER_THE_DAY_TITLE\"", "\"LS_TEXT_OVER_THE_DAY_TEXT\"" })
            EXPECT_NE(text.find(key), std::string::npos) << lang << " " << key;
    }
}

// The map's shared picture is one for every language: a word drawn in it (the road's end sign's
// "STOP") reads English in Japanese and Chinese too. Its letters table lists every text it draws.
TEST(MapContent, TheSharedMapPictureDrawsNoWords)
{
    std::ifstream letters(resources() / "ma" / "texture" / "ma_common.letters");
    std::vector<std::string> lines;
    // Empty rows and rows that begin with # are passed over; each other row counts as one drawn
    // text.
    for (std::string row; std::getline(letters, row);)
        if (!row.empty() && row[0] != '#')
            lines.push_back(row);
    EXPECT_TRUE(lines.empty()) << "ma_common draws " << lines.size() << " texts, first at " << (lines.empty() ? "" : lines[0]);
}

namespace {

using contenttest::Picture;

// Sum of the differences in the first three channels; the fourth, alpha, is left out. For example
// (200, 100, 50) and (180, 130, 50) are 20 + 30 + 0 = 50 apart, too near for the limit of 60 used
// below.
int distance(const std::array<int, 4>& a, const std::array<int, 4>& b)
{
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

} // namespace

// Pixel probes on the pictures the map draws: around each of the sample's slots the page shows
// neither the open nor the dimmed button's colour, so every stage button stands out from it.
TEST(MapContent, StageButtonsStandApartFromThePage)
{
    Project common(kCommon);
    ASSERT_NE(common.set, nullptr) << common.error;
    const anim::abp::ProjectView& view = common.set->view();
    // The colour at the centre of each of the two button cells, in the order the cells come; the
    // order does not matter, since the page is compared with both.
    std::vector<std::array<int, 4>> faces;
    for (int i = 0; i < common.set->getCellCount(); ++i) {
        const anim::CellEntry* c = common.set->getReference(i);
        if (std::string(c->name) != "btn_open" && std::string(c->name) != "btn_dim")
            continue;
        // A cell names its picture through its cell map, so the path takes two steps: from the
        // cell's record to the map, and from the map to imagePath.
        const std::string image = view.string(anim::abp::readCellMap(view.at(c->record.cellMap)).imagePath);
        const Picture texture(resources() / "ma" / image);
        ASSERT_GT(texture.width, 0) << image;
        // The cell's rectangle is in the picture's pixels, so its origin plus half its size is the
        // middle of the face. The width check above must come first, as nothing can be read from a
        // picture that failed to load.
        const std::array<int, 4> centre = texture.at(static_cast<int>(c->rect.origin.x + c->rect.size.width / 2),
            static_cast<int>(c->rect.origin.y + c->rect.size.height / 2));
        // distance() ignores alpha, so the colour of a see-through pixel would say nothing about
        // what the player sees.
        EXPECT_EQ(centre[3], 255) << c->name << " is not opaque at its centre";
        faces.push_back(centre);
    }
    // Fails if either cell is missing and also if a name occurs twice. With an empty list the
    // loops below would compare nothing.
    ASSERT_EQ(faces.size(), 2u);

    Project page("ma/ma_001.abp");
    ASSERT_NE(page.set, nullptr) << page.error;
    const anim::AnimationEntry* a = page.animation("layout_map_001/map_all");
    ASSERT_NE(a, nullptr);
    const Picture background(resources() / "ma/texture/ma_001.png");
    // Slot positions are used below as pixels without any scaling, which holds only while the
    // picture has the same size as the page's canvas.
    ASSERT_EQ(background.width, 750);
    ASSERT_EQ(background.height, 1334);
    for (int n = 1; n <= 12; ++n) {
        const anim::abp::PartValues v = page.initial(*a, page.partIndex(*a, format("button_stage_%d", n)));
        // The page is drawn from its bottom centre; the picture's rows run from the top.
        const int cx = 375 + static_cast<int>(v.posX), cy = 1334 - static_cast<int>(v.posY);
        // Eight probes, 45 degrees apart, on a circle of radius 62, a little outside a button of
        // half width 56. For k = 1 the offset is 62 * 0.707 = 43.8, cut to 43 pixels both ways.
        for (int k = 0; k < 8; ++k) {
            const double angle = k * 3.14159265358979 / 4;
            const std::array<int, 4> behind = background.at(
                cx + static_cast<int>(62 * std::cos(angle)), cy + static_cast<int>(62 * std::sin(angle)));
            for (const std::array<int, 4>& face : faces)
                EXPECT_GT(distance(face, behind), 60) << "slot " << n << " probe " << k;
        }
    }
}

namespace {

// A button of the map's event column: its kind, the project and animation the map plays for it,
// the part that is the button and the parts the game writes on that button's face.
struct ColumnButton {
    // Used only to label a failure; no check depends on it. It need not be unique: three rows
    // share kind 21.
    int kind;
    const char* file;
    const char* animation;
    const char* button;
    // Parts sought on the look itself, not on the holder. Empty when nothing is written on the
    // button, and then that check has nothing to do.
    std::vector<std::string> written;
};

// GoogleTest finds this function by the argument's type and uses it to describe a row. Without it
// the row would be printed as raw bytes.
void PrintTo(const ColumnButton& c, std::ostream* os)
{
    *os << "kind " << c.kind << " " << c.animation;
}

class ColumnButtons : public ::testing::TestWithParam<ColumnButton> { };

// The drawn size of a look's face, in the look's units; zero when it has none.
engine::Size faceOf(const Project& p, const anim::AnimationEntry& look)
{
    // Prefers the "normal" part and falls back to the touch area. The fallback also applies when
    // "normal" exists but draws no cell, which a negative cell index tells.
    for (const char* name : { "normal", "_hit_area" }) {
        const int i = p.partIndex(look, name);
        if (i < 0)
            continue;
        const anim::abp::PartValues v = p.initial(look, i);
        // A mirrored part has a negative scale, so the sign is dropped: a cell 100 wide at scale
        // -0.5 is 50 wide.
        if (const anim::CellEntry* cell = v.cellIndex >= 0 ? p.set->getReference(v.cellIndex) : nullptr)
            return engine::Size(cell->rect.size.width * std::fabs(v.scaleX), cell->rect.size.height * std::fabs(v.scaleY));
    }
    // Callers that go on to compare sizes check for this zero first, because a box without size
    // would pass an edge or overlap check.
    return engine::Size::ZERO;
}

// The button part's face as drawn by its holder, and the look it plays; null look when the part
// is no button of the project.
const anim::AnimationEntry* buttonLook(const Project& p, const anim::AnimationEntry& holder, const std::string& part,
    engine::Size& face)
{
    const anim::AnimationEntry* look = p.instanceOf(holder, part);
    // The caller's face is left as it was, so it may be read only when the returned look is not
    // null.
    if (look == nullptr)
        return nullptr;
    // instanceOf() gave an animation, so the part is known to exist and partIndex() cannot return
    // -1 here.
    const anim::abp::PartValues own = p.initial(holder, p.partIndex(holder, part));
    const engine::Size drawn = faceOf(p, *look);
    // The holder's scale comes on top of the look's: a cell 200 wide, at 0.5 in the look and 0.8
    // in the holder, is drawn 80 wide.
    face = engine::Size(drawn.width * std::fabs(own.scaleX), drawn.height * std::fabs(own.scaleY));
    return look;
}

} // namespace

// Every button the map may put in its event column is in our content: the animation the map
// plays, its button part a whole button the size of the event button beside it and inside the
// screen at the column, with a word drawn on it and the parts the game writes its counts on.
TEST_P(ColumnButtons, EachIsAWholeWordedButtonOfTheColumnsSize)
{
    const ColumnButton& c = GetParam();
    Projects projects;
    const Project& menu = projects[kMenu];
    ASSERT_NE(menu.set, nullptr) << menu.error;
    const anim::AnimationEntry* map = menu.animation("map/map");
    const anim::AnimationEntry* event = menu.animation("anm_eventbutton/button_act");
    ASSERT_TRUE(map != nullptr && event != nullptr);
    // The measure for all rows is the ordinary event button, read from the menu project, so no
    // size is written into the test. The first row of the table is that same button and is
    // compared with itself.
    engine::Size column;
    ASSERT_NE(buttonLook(menu, *event, "button_event_event_dummy_1", column), nullptr);
    // All rows are placed at the x of event_1, whatever project they come from, as the column
    // belongs to the map's layout.
    const float columnX = menu.initial(*map, menu.partIndex(*map, "event_1")).posX;

    const Project& p = projects[c.file];
    ASSERT_NE(p.set, nullptr) << p.error;
    const anim::AnimationEntry* holder = p.animation(c.animation);
    ASSERT_NE(holder, nullptr) << c.file << " has no " << c.animation;
    // buttonLook() returns null both for a missing part and for one that plays nothing; asking for
    // the part first gives each case its own message.
    ASSERT_GE(p.partIndex(*holder, c.button), 0) << c.animation << " has no part " << c.button;
    engine::Size face;
    const anim::AnimationEntry* look = buttonLook(p, *holder, c.button, face);
    ASSERT_NE(look, nullptr) << c.button << " plays no look";
    for (const char* label : { "normal", "tap", "disable", "active" })
        EXPECT_TRUE(p.hasLabel(*look, label)) << c.button << " lacks " << label;
    EXPECT_GE(p.partIndex(*look, "_hit_area"), 0) << c.button;
    for (const std::string& part : c.written)
        EXPECT_GE(p.partIndex(*look, part), 0) << c.button << " has no " << part << " to write on";

    const int word = p.partIndex(*look, "word_label");
    const anim::abp::PartValues drawn = word >= 0 ? p.initial(*look, word) : anim::abp::PartValues {};
    const anim::CellEntry* cell = drawn.cellIndex >= 0 ? p.set->getReference(drawn.cellIndex) : nullptr;
    // The cell has to come from the cell map "words". A word_label part that draws a cell of
    // another map does not count as a word.
    EXPECT_TRUE(cell != nullptr && std::string(cell->cellMapName) == "words") << c.button << " shows no word";

    EXPECT_NEAR(face.width, column.width, 2) << c.button << " beside the event button";
    EXPECT_NEAR(face.height, column.height, 2) << c.button << " beside the event button";
    // 375 is half the screen's width of 750, and x is measured from the middle. A button 110 wide
    // at -320 reaches 320 + 55 = 375 and just fits.
    EXPECT_LE(std::fabs(columnX) + face.width / 2, 375) << c.button << " reaches past the screen's edge";
}

// Columns: kind, project, animation, button part, parts written on the face.
INSTANTIATE_TEST_SUITE_P(MapContent, ColumnButtons,
    ::testing::Values(ColumnButton { 0, kMenu, "anm_eventbutton/button_act", "button_event_event_dummy_1",
                          { "num_time_num_time_mission_1", "ui_systemfont_acv_rate" } },
        ColumnButton { 4, kMenu, "anm_button_kimagure/button_act_kimagure", "button_kimagure_kimagure_1", {} },
        ColumnButton { 6, kMenu, "anm_button_rainbow/button_wait_rainbow", "button_rainbow_rainbow_1", {} },
        ColumnButton { 7, kMenu, "anm_eventbutton/button_wait", "button_event_event_dummy_1", {} },
        ColumnButton { 11, "ui/ui_event_revival.abp", "anm_button_event_revival/wait", "button_event_revival", {} },
        ColumnButton { 16, "ui/ui_menu_continue_cp_button.abp", "anm_button_continue_cp/button_wait_continue_cp",
            "button_continue_cp_continue_cp_1", {} },
        ColumnButton { 17, "ui/ui_menu_mission_daily_button.abp",
            "anm_button_mission_daily_new/button_wait_mission_daily", "button_mission_daily", {} },
        ColumnButton { 18, "ui/ui_menu_qurochallenge_button.abp", "anm_button_qurochallenge/button_wait_qurochallenge",
            "button_mission_daily", { "num_time_num_time_mission_1" } },
        ColumnButton { 20, "ui/ui_collabomission_button.abp", "anm_button_collabomission/button_act_collabo",
            "button_collabomission", {} },
        ColumnButton { 21, "ui/ui_menu_gogo_quroquro_button.abp", "anm_button_gogo_quroquro/button_wait_gogo_quroquro_a",
            "button_gogo_quroquro_a", {} },
        ColumnButton { 21, "ui/ui_menu_gogo_quroquro_button.abp", "anm_button_gogo_quroquro/button_wait_gogo_quroquro_b",
            "button_gogo_quroquro_b", {} },
        ColumnButton { 21, "ui/ui_menu_gogo_quroquro_button.abp", "anm_button_gogo_quroquro/button_wait_gogo_quroquro_c",
            "button_gogo_quroquro_c", {} },
        ColumnButton { 22, kMenu, "anm_button_more/button_act_more", "button_more_event_more_1", {} },
        ColumnButton { 24, "ui/ui_arcade_out.abp", "anm_button_ev_list/wait", "button_event_revival",
            { "ui_systemfont_comp_stat" } }));

// The map's left column (the free items, the event boost, the lottery and the missions buttons)
// stands whole inside the screen: a button cut by the screen's edge loses its frame and its
// word's first letter.
TEST(MapContent, TheLeftColumnsButtonsStandInsideTheScreen)
{
    Projects projects;
    const Project& menu = projects[kMenu];
    ASSERT_NE(menu.set, nullptr) << menu.error;
    const anim::AnimationEntry* map = menu.animation("map/map");
    ASSERT_NE(map, nullptr);
    for (const char* part : { "button_item_free_item_free_1", "button_main_event_boost_1", "button_main_event_boost_2",
             "button_mission_event_2", "button_rolling_1", "button_rolling_2", "button_rolling_3" }) {
        const int index = menu.partIndex(*map, part);
        ASSERT_GE(index, 0) << part;
        engine::Size face;
        ASSERT_NE(buttonLook(menu, *map, part, face), nullptr) << part << " plays no look";
        // A look that draws no face has width zero and would pass the edge check below with ease.
        ASSERT_GT(face.width, 0) << part;
        const float x = menu.initial(*map, index).posX;
        // Keeps 4 units free at the edge, so the limit is 371. A button 120 wide fits at x = -311
        // (311 + 60) but not at -312.
        EXPECT_LE(std::fabs(x) + face.width / 2, 375 - 4) << part << " at " << x << ", " << face.width
                                                         << " wide, reaches past the screen's edge";
    }
}

// The lottery's button (one of three, by how many characters roll) stands clear of every other
// button of the left column: both maps show it beside them, the event map beside its missions.
TEST(MapContent, TheLotterysButtonStandsClearOfTheLeftColumn)
{
    Projects projects;
    const Project& menu = projects[kMenu];
    ASSERT_NE(menu.set, nullptr) << menu.error;
    const anim::AnimationEntry* map = menu.animation("map/map");
    ASSERT_NE(map, nullptr);
    // Hides the free function of the same name inside this test. It turns a part's centre and
    // drawn size into a rectangle by moving back half the size each way. A missing part gives a
    // default rectangle, which the width checks below turn into a failure.
    const auto faceOf = [&](const char* part) {
        const int index = menu.partIndex(*map, part);
        engine::Size face;
        if (index < 0 || buttonLook(menu, *map, part, face) == nullptr)
            return engine::Rect();
        const auto& at = menu.initial(*map, index);
        return engine::Rect(at.posX - face.width / 2, at.posY - face.height / 2, face.width, face.height);
    };
    for (const char* lottery : { "button_rolling_1", "button_rolling_2", "button_rolling_3" }) {
        const engine::Rect mine = faceOf(lottery);
        ASSERT_GT(mine.size.width, 0) << lottery;
        // Three lottery buttons against five others make fifteen pairs. The lottery buttons are
        // not compared with each other, since one of them shows at a time.
        for (const char* other : { "button_item_free_item_free_1", "button_main_event_boost_1",
                 "button_main_event_boost_2", "button_mission_area_mission_001", "button_mission_event_2" }) {
            const engine::Rect theirs = faceOf(other);
            // An empty rectangle overlaps nothing, so without this check a missing button would
            // count as clear.
            ASSERT_GT(theirs.size.width, 0) << other;
            EXPECT_FALSE(mine.intersectsRect(theirs)) << lottery << " at " << mine.getMidY() << " over " << other
                                                      << " at " << theirs.getMidY();
        }
    }
}

// Every normal map of the sample, in each language's file, has area missions: the map's missions
// button shows on each, and an area without any reads as all done, its tick over an empty list.
TEST(MapContent, EveryNormalMapOfTheSampleHasAreaMissions)
{
    for (const char* language : { "EN", "JP", "ZHTW" }) {
        std::ifstream in(std::string(ZQ2_CONTENT_DIR) + "/masterData/quroquroMaster" + language + ".json");
        std::stringstream text;
        text << in.rdbuf();
        rapidjson::Document doc;
        ASSERT_FALSE(doc.Parse(text.str().c_str()).HasParseError()) << language;
        const rapidjson::Value& master = doc["masterData"];
        // Missions are counted by areaMapId and read back by the map's mapId. A map without a
        // mission row reads as 0 through operator[], and so fails below.
        std::map<int, int> missionsOfMap;
        for (const auto& row : master["MastAreaMission"].GetArray())
            ++missionsOfMap[row["areaMapId"].GetInt()];
        for (const auto& row : master["MastMap"].GetArray())
            if (row["mapType"].GetInt() == 0) {
                // An EXPECT, so one run lists each map that has no missions in this language.
                EXPECT_GT(missionsOfMap[row["mapId"].GetInt()], 0) << language << " map " << row["mapId"].GetInt();
            }
    }
}

// The skip airship moors on the page of the area that holds the player's trial stages, 200 units
// up it: on every normal map's page its face, as its wait animation draws it, lies clear of the
// faces of that map's stages, so the stage under it can still be seen and touched.
TEST(MapContent, TheSkipAirshipMoorsClearOfEveryStageOfAnyMap)
{
    Project skip("ui/ui_skip.abp");
    ASSERT_NE(skip.set, nullptr) << skip.error;
    const anim::AnimationEntry* wait = skip.animation("anm_skip-airship/wait");
    ASSERT_NE(wait, nullptr);
    const int shipPart = skip.partIndex(*wait, "button_skip-airship");
    ASSERT_GE(shipPart, 0);
    const anim::abp::PartValues at = skip.initial(*wait, shipPart);
    const anim::AnimationEntry* look = skip.instanceOf(*wait, "button_skip-airship");
    ASSERT_NE(look, nullptr);
    const engine::Size ship = faceOf(skip, *look);
    // Checked before the box is built: without a face the ship would be a sliver that hardly
    // anything could touch.
    ASSERT_GT(ship.width, 0);
    // The ship bobs up to 14 units over its wait.
    const engine::Rect shipBox(at.posX - ship.width / 2, 200 + at.posY - ship.height / 2, ship.width, ship.height + 14);

    std::ifstream in(ZQ2_SAMPLE_MASTER);
    std::stringstream text;
    text << in.rdbuf();
    rapidjson::Document doc;
    ASSERT_FALSE(doc.Parse(text.str().c_str()).HasParseError());
    std::map<int, int> stagesOfMap;
    for (const auto& row : doc["masterData"]["MastStage"].GetArray())
        ++stagesOfMap[row["mapId"].GetInt()];
    // Counts the pages examined, so that the test cannot pass on data without normal maps.
    int pages = 0;
    for (const auto& row : doc["masterData"]["MastMap"].GetArray()) {
        const int map = row["mapId"].GetInt();
        if (row["mapType"].GetInt() != 0)
            continue;
        // The project lives for one round and is released before the next map's page loads.
        const Project page(format("ma/ma_%03d.abp", map));
        ASSERT_NE(page.set, nullptr) << map << ": " << page.error;
        const anim::AnimationEntry* a = page.animation(format("layout_map_%03d/map_all", map));
        ASSERT_NE(a, nullptr) << map;
        ++pages;
        // A map without stage rows gives 0 here, so its page is loaded but has no slot to compare.
        for (int n = 1; n <= stagesOfMap[map]; ++n) {
            const anim::abp::PartValues v = page.initial(*a, page.partIndex(*a, format("button_stage_%d", n)));
            // The stage's face with its flags over it.
            const engine::Rect face(v.posX - 56, v.posY - 56, 112, 140);
            // The stage's box runs from 56 below its centre to 84 above it, 112 for the button and
            // 28 for the flags. The ship's box likewise reaches 14 higher than its face, so the
            // two are compared at their closest.
            EXPECT_FALSE(face.intersectsRect(shipBox)) << "map " << map << ": the airship over stage slot " << n;
        }
    }
    EXPECT_GE(pages, 3);
}
