// Every animation project of the boot path and the common dialogs loads with the runtime and
// holds the packs, animations, labels, parts and cells the screens ask for.
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <map>
#include <ostream>
#include <set>

#include "engine/renderer/CCImage.h"
#include "tests/content/LoadedProject.h"

namespace {

using contenttest::resources;

// One project loaded without textures (no GL), with name lookups over its records.
class ProjectParts {
public:
    // Builds the wrapper and loads the project in one step, so each ProjectParts stands for
    // exactly one .abp file. A failed load does not stop the test here: it leaves the set null and
    // a text in error(), and the caller has to look at loaded() before it does anything else. The
    // constructor is explicit so that a plain file name never turns into a loaded project by
    // accident.
    explicit ProjectParts(const std::string& file)
        : _project(file)
    {
    }

    // The precondition for set(), part(), instanceOf() and hasCell(), which follow the set pointer
    // without testing it. The tests therefore assert loaded() straight after construction and
    // print error() when it is false; an EXPECT in that place would let the test run on into a
    // null pointer.
    bool loaded() const { return _project.set != nullptr; }
    const std::string& error() const { return _project.error; }
    // Hands out a reference into the loaded set, not a copy. It is valid only when loaded() is
    // true and only while this ProjectParts lives, so views and records taken from it must stay
    // inside the loop turn or test that made the object.
    const anim::ResourceSet& set() const { return *_project.set; }

    // Looks an animation up by its "pack/anime" key, for example "anm_title/title_start". The
    // callers treat null as "no such animation", which part() turns into a message and the tests
    // turn into a failure.
    const anim::AnimationEntry* animation(const std::string& key) const { return _project.animation(key); }

    // The part record of a path "a/b/c": each step but the last is an instance part whose
    // animation holds the next step.
    const anim::abp::PartRecord* part(const std::string& animeKey, const std::string& path, std::string& why) const
    {
        // The walk starts at the animation the caller names. If that lookup gives null the loop
        // below is skipped and the function ends with the "no animation" message, so an unknown
        // key and an unknown part can be told apart in the test output.
        const anim::AnimationEntry* a = animation(animeKey);
        std::string rest = path;
        // Each turn resolves one step of the path. Inside the loop a null animation returns at
        // once, so the code after the loop is reached only when the very first lookup failed. The
        // loop must end even if animations hold instances of each other, because each turn that
        // goes on cuts at least the slash off the rest of the path.
        while (a != nullptr) {
            // For "slider_page/button_zqlist_page_page_1/num_set_right_num_page_1" the first turn
            // finds the slash at index 11 and takes "slider_page". On the last step there is no
            // slash, find gives npos, and substr(0, npos) takes the whole rest, so the same
            // statement serves inner and final steps.
            const std::size_t slash = rest.find('/');
            const std::string name = rest.substr(0, slash);
            const anim::abp::PartRecord* found = nullptr;
            // The search goes over the parts of the animation's pack, not of the animation alone,
            // so two animations of one pack see the same part list. A test that finds a part under
            // one of them has not shown that this animation draws it. There is no break: when a
            // name occurs twice the last record wins. The loop variable is a reference, so the
            // pointer kept points into the pack and not at a copy.
            for (const anim::abp::PartRecord& p : a->pack->parts)
                if (name == _project.set->view().string(p.name))
                    found = &p;
            // The message names the animation the caller started from together with the step that
            // failed, not the inner animation reached by then. For a path "a/b" whose second step
            // is absent it reads "<start key> has no part b", so the full path has to be looked up
            // in the table when the step lies deep.
            if (found == nullptr) {
                why = animeKey + " has no part " + name;
                return nullptr;
            }
            // The last step returns its record whatever kind of part it is. Only the steps before
            // it have to be instances, which lets a path end at a text, a picture or a nested
            // layout alike.
            if (slash == std::string::npos)
                return found;
            // An inner step continues in the animation this part plays. A part that is no instance
            // carries an empty name here, so a path that tries to go through a plain picture fails
            // at the lookup below, with nothing between the brackets of the message.
            const std::string inner = _project.set->view().string(found->instanceAnime);
            a = animation(inner);
            // Two mistakes end here: a step that is not an instance, and an instance whose
            // animation the project does not hold. The name in brackets separates them, since it
            // is empty in the first case and shows the unknown key in the second.
            if (a == nullptr) {
                why = name + " is not an instance of a known animation (" + inner + ")";
                return nullptr;
            }
            // Drops the step just walked and the slash behind it: "a/b/c" becomes "b/c", then "c".
            // This runs only when a slash was found, so slash + 1 is at most the length of the
            // string and substr cannot throw. A path with a slash at its end would go on to look
            // for a part with an empty name.
            rest = rest.substr(slash + 1);
        }
        // Reached only for an unknown start key. The caller's text is filled on each path that
        // returns null and left alone on success, so it has meaning only after a null result.
        why = "no animation " + animeKey;
        return nullptr;
    }

    // Resolves the animation an instance part plays within the same project. Null covers both a
    // plain part and a name the project does not hold. The wholeness test keeps these apart by
    // checking for an empty name first, while the play window test reads null simply as "not an
    // instance".
    const anim::AnimationEntry* instanceOf(const anim::abp::PartRecord& p) const
    {
        return animation(_project.set->view().string(p.instanceAnime));
    }

    // The label belongs to one animation and not to its pack, so unlike the part lookup this
    // answer can differ between two animations that stand side by side in one pack. The entry is
    // taken by reference: callers have to rule out a null lookup before they dereference it into
    // this call.
    bool hasLabel(const anim::AnimationEntry& a, const char* label) const { return _project.hasLabel(a, label); }

    // A cell of that name in that cell map, or in any when none is named.
    bool hasCell(const std::string& map, const std::string& name) const
    {
        // A linear scan over the cells of the project, with exact, case-sensitive comparison of
        // both names. The index stays below getCellCount(), which is why the reference is used
        // here without a null test; the corner test further down passes an index taken from frame
        // data and does have to test it.
        for (int i = 0; i < _project.set->getCellCount(); ++i) {
            const anim::CellEntry* c = _project.set->getReference(i);
            // The same cell name can sit in more than one cell map, so a test that cares where the
            // picture comes from names the map, as in hasCell("ui_common", "ui_soundguage"). With
            // an empty map name the first match in whatever map is enough, and the result says
            // nothing about which one it was.
            if (name == c->name && (map.empty() || map == c->cellMapName))
                return true;
        }
        return false;
    }

private:
    // Owns what the lookups above return pointers to. Entries and part records handed out by this
    // class point into the data reached through this member, so none of them may be kept after the
    // ProjectParts is gone.
    contenttest::LoadedProject _project;
};

// Checked one by one for rows whose window flag is set. Their order has no meaning to the test,
// but the spelling does: the strings are compared with the labels stored in the project, so a
// change here changes what is asked of each window row in all the tables.
const char* const kWindowLabels[] = { "open", "opened", "close", "closed" };
// Asked of the animation a button part plays, not of the animation that contains the button. The
// wholeness test applies them to instance parts whose name starts with "button_".
const char* const kButtonLabels[] = { "normal", "tap", "disable", "active" };

// One row of the need tables: load this file, find this animation, then check labels and parts.
// The tables fill it by position, so the order of the fields is part of their format, and a new
// field belongs at the end unless every row is changed. An empty part list is valid and leaves
// only the animation, and the labels if asked for, to be checked.
struct Needs {
    // Written with its folder, as in "ui/ui_title.abp". The same form is joined to the resource
    // folder elsewhere in these tests, so the path is relative to that folder and uses forward
    // slashes.
    const char* file;
    const char* animation; // "pack/anime"
    // True for animations that open and close as a window does. Inner layouts, list cells, poses
    // and effects set it to false, because asking them for the four labels would fail although
    // nothing is missing.
    bool window; // carries the four window labels
    // Each path starts at a part in the pack of the row's animation. "dlg_a/button_b" means that
    // the part dlg_a is an instance and that button_b is a part of the pack its animation belongs
    // to. Each path is looked up separately, so parents need no row of their own.
    std::vector<std::string> parts; // part paths through instance parts
};

// GoogleTest finds this overload by argument-dependent lookup and uses it wherever it prints a
// test parameter. It has to stay in the same namespace as Needs; without it the library falls back
// to a dump of the object's bytes, which says nothing about the row that failed.
void PrintTo(const Needs& c, std::ostream* out)
{
    *out << c.file << " " << c.animation;
}

// The rows are independent cases, and one animation may have several. "anm_dlg_pause/dlg_pause" of
// the normal pause project, for instance, is listed once for its buttons and again for its sliders
// and stage number. That works because the test name begins with the row's index. Rows may be
// added anywhere, but an insertion shifts the index, and so the test name, of each row after it.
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
    { "ui/ui_menu_main.abp", "anm_dlg_update_ios/dlg_update_ios_ask", true,
        { "dlg_update_ios_dlg_update_ios__1/button_common_ok_2",
            "dlg_update_ios_dlg_update_ios__1/button_common_cancel_2" } },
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
    // The character collection's dialogs, their list cells and the poses its pieces play.
    { "ui/ui_zqlist.abp", "anm_dlg_zqlist_1/dlg_zqlist_1", true,
        { "button_common_close2_1_1", "button_common_return", "button_common_forward",
            "dlg_zqlist_1/ch_anm_zqlist_wait_gacha_1", "dlg_zqlist_1/gacha_name_gacha_name_1/systemfont_name_1",
            "dlg_zqlist_1/gacha_name_gacha_name_1/ui_dummy_systemfont_name1", "dlg_zqlist_1/button_common_info_1",
            "dlg_zqlist_1/button_garden_l", "dlg_zqlist_1/button_garden_l_check",
            "dlg_zqlist_1/num_quro_level_limit-break/ui_num_w_1", "dlg_zqlist_1/num_quro_score_double_4digit",
            "dlg_zqlist_1/badge_event_boost_txt", "dlg_zqlist_1/ui_txt_guage_num_dummy_1",
            "dlg_zqlist_1/ui_zqlist_guage_2", "dlg_zqlist_1/systemfont_title_1", "dlg_zqlist_1/systemfont_2_2",
            "dlg_zqlist_1/ui_dummy_systemfont_1_1", "dlg_zqlist_1/button_zqlist_levelup_1",
            "dlg_zqlist_1/num_set_right_num_6digit_1", "dlg_zqlist_1/num_shop_sale",
            "dlg_zqlist_1/badge_icon_coin_half_3", "dlg_zqlist_1/dlg_base_dlg_base_xl_1" } },
    { "ui/ui_zqlist.abp", "anm_dlg_zqlist_1/dlg_zqlist_1_ungained", true, { "dlg_zqlist_1_ungained/num_score" } },
    { "ui/ui_zqlist.abp", "anm_dlg_zqlist_1/dlg_zqlist_1_gachaafter", true,
        { "dlg_zqlist_1_gachaafter/button_zqlist_lv_lv1", "dlg_zqlist_1_gachaafter/button_zqlist_lv_max" } },
    { "ui/ui_zqlist.abp", "anm_dlg_zqlist_2/dlg_zqlist_2", true,
        { "button_common_close2_1", "dlg_zqlist_2_dlg_zqlist_2_1/ui_org_img",
            "dlg_zqlist_2_dlg_zqlist_2_1/ui_dummy_systemfont_1", "dlg_zqlist_2_dlg_zqlist_2_1/systemfont_7" } },
    { "ui/ui_zqlist.abp", "anm_dlg_zqlist_levelup/dlg_zqlist_levelup", true,
        { "dlg_zqlist_levelup_dlg_zqli_1/button_common_ok_1", "dlg_zqlist_levelup_dlg_zqli_1/button_common_cancel_1",
            "dlg_zqlist_levelup_dlg_zqli_1/num_quro_level_max_1", "dlg_zqlist_levelup_dlg_zqli_1/ui_sale_correct_2",
            "dlg_zqlist_levelup_dlg_zqli_1/num_set_right_num_6digit_2" } },
    { "ui/ui_zqlist.abp", "anm_dlg_levelup/dlg_levelup", true,
        { "button_common_close2_", "ch_dummy", "ch_dummy_r_glow", "dlg_levelup_levelup_1/num_score_old_1",
            "dlg_levelup_levelup_1/num_quro_level_after" } },
    { "ui/ui_zqlist.abp", "anm_dlg_powerup_list/dlg_powerup_list", true,
        { "button_common_close2_1", "dlg_powerup_list/scroll_area", "dlg_powerup_list/anc_list_item" } },
    { "ui/ui_zqlist.abp", "anm_dlg_scoreup_list/dlg_scoreup_list", true,
        { "dlg_powerup_list/ui_scorepowerup_txt_base_3", "dlg_powerup_list/ui_txt_powerup_2",
            "dlg_powerup_list/ui_scoreup_txt_notarget" } },
    { "ui/ui_zqlist.abp", "set_powerup_quro/set_powerup_quro", false,
        { "button_powerup_use_1", "ch_dummy", "systemfont_name_1", "num_quro_level_now_1", "ui_zqlist_guage_2" } },
    { "ui/ui_zqlist.abp", "set_scoreup_quro/set_scoreup_quro", false,
        { "button_powerup_use_1", "num_quro_level_max", "num_score" } },
    { "ui/ui_zqlist.abp", "anm_dlg_powerup_confirm/dlg_powerup_confirm", true,
        { "dlg_powerup_confirm/button_common_ok_1", "dlg_powerup_confirm/num_quro_level_after_4",
            "dlg_powerup_confirm/ch_anm_zqlist_wait_gacha_1/ch_dummy" } },
    { "ui/ui_zqlist.abp", "anm_dlg_scoreup_item_confirm/dlg_scoreup_item_confirm", true,
        { "dlg_scoreup_item_confirm/ui_txt_scoreup_3_2", "dlg_scoreup_item_confirm/num_quro_level_new" } },
    { "ui/ui_zqlist.abp", "anm_dlg_sort_2/dlg_sort_ch", true,
        { "button_sort/ui_systemfont_sort", "dlg_sort_ch/button_sort_list_4/ui_sortlist_point",
            "dlg_sort_ch/button_filter_list_1/ui_systemfont_sort" } },
    { "ui/ui_zqlist.abp", "ch_anm_zqlist/wait_gacha", false, { "ch_dummy" } },
    { "ui/ui_zqlist.abp", "ch_anm_zqlist/inbisible_2_r", false, { "ch_dummy" } },
    { "ui/ui_zqlist.abp", "ch_zqlist_book/quro_drug", false, { "ch_dummy" } },
    // The character list window: its book, page flips, deck room and saved layouts.
    { "ui/ui_zqlist.abp", "anm_zqlist_main_2/zqlist_main", true,
        { "button_zqlist_close", "button_zqlist_autoset", "button_zqlist_save", "button_zqlist_load",
            "button_zqlist_return", "button_zqlist_card", "button_zqlist_camera", "button_room_zqlist",
            "button_zqlist_view_on", "button_zqlist_view_off", "button_sort/ui_systemfont_sort",
            "slider_page/button_zqlist_page_page_1/num_set_right_num_page_1",
            "slider_page/button_zqlist_page_page_1/num_set_right_num_page_2", "otomoset_ro_4/scale_3",
            "otomoset_ro_1/set_status_2/num_quro_score", "otomoset_ro_1/eff_quroset_1",
            "otomoset_ro_1/eff_qurounlock_3", "otomoset_ro_1/ui_otomolock_img_3", "otomoset_ro_1/ui_dummy_ro",
            "badge_icon_new", "badge_icon_coin_half_2", "badge_icon_event", "menu_header_menu_header_1", "inside",
            "page_button_backup" } },
    { "ui/ui_zqlist.abp", "anm_zqlist_main_inside/main_ch", false, { "set_zqlist_book_all" } },
    { "ui/ui_zqlist.abp", "anm_zqlist_main_inside/main_bg", false, { "set_zqlist_book_bg" } },
    { "ui/ui_zqlist.abp", "set_zqlist_book_ch/book_ch", false,
        { "set_zqlist_book_half_book_l/set_quro_set_quro_6/ui_badge_new_2",
            "set_zqlist_book_half_book_r/set_quro_set_quro_1/button_garden_s_check", "button_zqlist_book_area_flick_1",
            "anm_menu_arrow_menu_arrow_l", "anm_menu_arrow_menu_arrow_r", "button_zqlist_book_area_tap_1",
            "button_zqlist_book_area_tap_2" } },
    { "ui/ui_zqlist.abp", "anm_book_flip_2/book_flip_turn", false,
        { "set_zqlist_book_l_1", "set_zqlist_book_r_1", "set_zqlist_book_l_2/set_quro_set_quro_5/ch_dummy",
            "set_zqlist_book_r_2", "ui_num_w_now_1", "ui_num_w_max_2" } },
    { "ui/ui_zqlist.abp", "anm_book_flip_2/book_flip_return", false, { "set_zqlist_book_r_1", "ui_num_w_now_2" } },
    { "ui/ui_zqlist.abp", "anm_dlg_save_list_2/save", true,
        { "button_common_close2_1", "dlg_save_list_save/button_save_list_3/set_quro_save_3/num_quro_score",
            "dlg_save_list_save/button_save_list_1/ui_txt_save_nothing" } },
    { "ui/ui_zqlist.abp", "anm_dlg_save_list_2/load", true,
        { "dlg_save_list_load/button_save_list_2/ro_0000_f",
            "dlg_save_list_load/button_save_list_2/ui_zqbg_icon_gained" } },
    { "ui/ui_zqlist.abp", "anm_dlg_save_confirm/ask", true,
        { "dlg_save_confirm_ask/button_common_ok_1", "dlg_save_confirm_ask/button_common_cancel_1" } },
    { "ui/ui_zqlist.abp", "anm_dlg_save_confirm/saved", true, { "dlg_save_confirm_saved/button_common_ok_1" } },
    { "ui/ui_zqlist.abp", "anm_dlg_save_confirm/loaded", true, { "dlg_save_confirm_loaded/button_common_ok_1" } },
    // The room book, its flips, the dragged room, the room page and the room sort chooser.
    { "ui/ui_zqlist.abp", "set_zqlist_book_bg/book_bg", false,
        { "set_zqlist_book_half_bg_l/set_zqlist_bg_1/ui_dummy_ro",
            "set_zqlist_book_half_bg_r/set_zqlist_bg_4/ui_badge_new_2",
            "set_zqlist_book_half_bg_l/set_zqlist_bg_3/ui_badge_attendant-bg", "button_zqlist_book_area_flick_1",
            "button_zqlist_book_area_tap_1", "button_zqlist_book_area_tap_2", "anm_menu_arrow_menu_arrow_r" } },
    { "ui/ui_zqlist.abp", "anm_book_flip_bg/book_flip_turn", false,
        { "set_zqlist_book_bg_l_1/set_zqlist_bg_2", "set_zqlist_book_bg_r_1", "set_zqlist_book_bg_l_2",
            "set_zqlist_book_bg_r_2/set_zqlist_bg_4/ui_dummy_ro", "ui_num_w_now_1", "ui_num_w_max_2" } },
    { "ui/ui_zqlist.abp", "anm_book_flip_bg/book_flip_return", false, { "set_zqlist_book_bg_r_1", "ui_num_w_now_2" } },
    { "ui/ui_zqlist.abp", "zqlist_icon_room/icon_room", false, { "ui_dummy_ro" } },
    { "ui/ui_zqlist.abp", "anm_dlg_zqlist_bg/dlg_zqlist_bg", true,
        { "button_common_close2_1", "button_common_return", "button_common_forward", "button_common_info",
            "dlg_zqlist_bg/ch_dummy", "dlg_zqlist_bg/systemfont_bg-name", "dlg_zqlist_bg/ui_dummy_systemfont_bg-name",
            "dlg_zqlist_bg/ui_badge_attendant-bg", "dlg_zqlist_bg/ui_dummy_ro" } },
    { "ui/ui_zqlist.abp", "anm_dlg_zqlist_bg/dlg_zqlist_bg_default", true,
        { "dlg_zqlist_bg_default/ch_dummy", "dlg_zqlist_bg_default/systemfont_bg-name",
            "dlg_zqlist_bg_default/ui_dummy_ro" } },
    { "ui/ui_zqlist.abp", "anm_dlg_sort_2/dlg_sort_bg", true,
        { "button_sort/ui_systemfont_sort", "dlg_sort_bg/button_sort_list_1/ui_systemfont_sort",
            "dlg_sort_bg/button_sort_list_2" } },
    // The list's drag guides.
    { "ui/ui_info.abp", "anm_info_drag/zqlist_drag_l_1", true, { "hand", "anm_info_drag__info_drag_appea_1/ring" } },
    { "ui/ui_info.abp", "anm_info_drag/zqlist_drag_l_4", true, { "hand" } },
    { "ui/ui_info.abp", "anm_info_drag/zqlist_drag_r_5", true, { "hand", "anm_info_drag__info_drag_appea_1" } },
    { "ui/ui_info.abp", "anm_info_drag/zqlist_drag_room", true, { "hand" } },
    // The ticker: each type's strip carries the text part (the window hangs the text there).
    { "ui/ui_announce.abp", "anm_announce/anm_announce_mission", false,
        { "anm_announce_mission/systemfont_announce" } },
    { "ui/ui_announce.abp", "anm_announce/anm_announce_sale", false, { "anm_announce_sale/systemfont_announce" } },
    { "ui/ui_announce.abp", "anm_announce/anm_announce_news", false, { "anm_announce_news/systemfont_announce" } },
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
    // The pause menus' volume sliders, header numbers and the board game's stop-stage menu.
    { "ui/ui_pause_01_normal.abp", "anm_dlg_pause/dlg_pause", true,
        { "dlg_pose_dialog_pause/slider_slider_1/button", "dlg_pose_dialog_pause/slider_slider_1/guage",
            "dlg_pose_dialog_pause/slider_slider_1/_hit_area", "dlg_pose_dialog_pause/slider_slider_2/button",
            "dlg_pose_dialog_pause/ui_txt_bgm_other",
            "dlg_pose_dialog_pause/num_set_l_num_prepare_stage_1/ui_num_w_2digit_2" } },
    { "ui/ui_pause_01_normal.abp", "anm_dlg_pause_trial/dlg_pause", true,
        { "dlg_pause_trial/slider_slider_1/guage", "dlg_pause_trial/slider_slider_2/button",
            "dlg_pause_trial/ui_txt_bgm_other", "dlg_pause_trial/num_set_l_num_prepare_stage_2/ui_num_w_1digit_1" } },
    { "ui/ui_pause_02_fes.abp", "anm_dlg_pause_fes/dlg_pause", true,
        { "dlg_pause_fes_dlg_pause_1/slider_slider_1/guage", "dlg_pause_fes_dlg_pause_1/ui_txt_bgm_other",
            "dlg_pause_fes_dlg_pause_1/ui_dialog_stage_fes-a", "dlg_pause_fes_dlg_pause_1/ui_fes_txt_stage_a",
            "dlg_pause_fes_dlg_pause_1/ui_dialog_stage_fes-b", "dlg_pause_fes_dlg_pause_1/ui_fes_txt_stage_b",
            "dlg_pause_fes_dlg_pause_1/ui_dialog_stage_fes-c", "dlg_pause_fes_dlg_pause_1/ui_fes_txt_stage_c",
            "dlg_pause_fes_dlg_pause_1/button_dlg_pose_giveup_2", "dlg_pause_fes_dlg_pause_1/button_dlg_pose_start_2",
            "dlg_pause_fes_dlg_pause_1/button_dlg_pose_restart_2" } },
    { "ui/ui_pause_03_dojo.abp", "anm_dlg_pause_dojo/dlg_pause", true,
        { "dlg_pause_dojo/slider_slider_1/guage", "dlg_pause_dojo/slider_slider_2/button",
            "dlg_pause_dojo/ui_txt_bgm_other" } },
    { "ui/ui_pause_04_craft.abp", "anm_dlg_pause_craft/dlg_pause", true,
        { "dlg_pause_craft_dlg_pause_1/slider_slider_1/guage", "dlg_pause_craft_dlg_pause_1/ui_txt_bgm_other" } },
    { "ui/ui_pause_05_sugoroku.abp", "anm_dlg_pause_sugoroku/dlg_pause_bonus", true,
        { "dlg_pause_sugoroku_bonus/button_dlg_pose_giveup_1", "dlg_pause_sugoroku_bonus/button_dlg_pose_start_1",
            "dlg_pause_sugoroku_bonus/slider_slider_1/guage", "dlg_pause_sugoroku_bonus/ui_txt_bgm_other",
            "dlg_pause_sugoroku/slider_slider_2/button" } },
    // The continue offers' price, moves, sale banner, campaign badges, counter and gift slots.
    { "ui/ui_menu_trade.abp", "anm_dlg_move/dlg_move_ask", true,
        { "dlg_move_dlg_move_ask_1/button_num_ruby_change_2_2/num_set_right_num_2digit_1/ui_num_w_2",
            "dlg_move_dlg_move_ask_1/button_num_ruby_change_2_2/num_set_right_num_4digit_1/ui_num_w_4",
            "dlg_move_dlg_move_ask_1/num_set_center_num_move_1/ui_num_w_2digit_1", "ui_banner_shop_dummy",
            "menu_header_menu_header_ruby_1" } },
    { "ui/ui_menu_trade.abp", "anm_dlg_move/dlg_move_ask_2nd", true,
        { "dlg_move_dlg_move_ask_2nd_1/button_num_ruby_change_2_2/num_set_right_num_1digit_1",
            "dlg_move_dlg_move_ask_2nd_1/num_set_center_num_move_1" } },
    { "ui/ui_menu_trade.abp", "anm_dlg_move_continue_cp/dlg_move_continue_cp_ask", true,
        { "dlg_move_continue_cp_dlg_ask/button_num_ruby_change_2_2",
            "dlg_move_continue_cp_dlg_ask/num_set_center_num_move_2",
            "dlg_move_continue_cp_dlg_ask/ui_dialog_continue_cp_continue_1",
            "dlg_move_continue_cp_dlg_ask/ui_dialog_continue_cp_continue_4", "ui_banner_shop_dummy" } },
    { "ui/ui_menu_trade.abp", "anm_dlg_clearcp_move/dlg_move_ask", true,
        { "dlg_clearcp_move_ask_1/button_num_ruby_change_sale_1", "dlg_clearcp_move_ask_1/button_common_cancel_1",
            "dlg_clearcp_move_ask_1/button_num_ruby_change_2_1/num_set_right_num_3digit_1",
            "dlg_clearcp_move_ask_1/num_set_center_num_move_3", "dlg_clearcp_move_ask_1/ui_clear_bonus_badge_1",
            "dlg_clearcp_move_ask_1/ui_clear_bonus_badge_5", "dlg_clearcp_move_ask_1/layout_clearcp_bonus_5",
            "ui_banner_shop_dummy" } },
    { "ui/ui_menu_trade.abp", "anm_dlg_clearcp_move_continue_cp/dlg_move_ask", true,
        { "dlg_clearcp_continue_cp_move_d_1/button_num_ruby_change_sale_1",
            "dlg_clearcp_continue_cp_move_d_1/button_common_cancel_1",
            "dlg_clearcp_continue_cp_move_d_1/button_num_ruby_change_2_1",
            "dlg_clearcp_continue_cp_move_d_1/ui_clear_bonus_badge_4",
            "dlg_clearcp_continue_cp_move_d_1/layout_clearcp_bonus_1",
            "dlg_clearcp_continue_cp_move_d_1/ui_dialog_continue_cp_continue_2" } },
    { "ui/ui_menu_trade.abp", "anm_dlg_gogo_quroquro_continue/continue_c", true,
        { "dlg_gogo_quroquro_continue_c/button_num_ruby_change_2_1",
            "dlg_gogo_quroquro_continue_c/ui_dummy_systemfont_2", "dlg_gogo_quroquro_continue_c/ui_dummy_systemfont_3",
            "dlg_gogo_quroquro_continue_c/ui_dummy_systemfont_4",
            "dlg_gogo_quroquro_continue_c/layout_set_gogo_quroquro_gift_1/ui_gifticon_dummy",
            "dlg_gogo_quroquro_continue_c/layout_set_gogo_quroquro_gift_10/num_gift/ui_num_w_3" } },
    { "ui/ui_menu_sugoroku.abp", "anm_dlg_sugoroku_continue/continue", true,
        { "dlg_sugoroku_continue/button_num_ruby_change_2_1/num_set_right_num_2digit_1",
            "dlg_sugoroku_continue/num_set_center_num_move_1",
            "dlg_sugoroku_continue/num_set_right_sugoroku_clear/ui_num_w_1", "ui_banner_shop_dummy",
            "menu_header_menu_header_ruby_1" } },
    // The play window's item and skill select overlays.
    // The dialogs put their texts and badges on parts of their own animation.
    { "ui/ui_puzzle.abp", "anm_item_select/item_select", true,
        { "button_close_3_close_3_1", "button_puzzle_item_puzzle_i_1", "systemfont_title", "systemfont_1",
            "systemfont_2", "badge_item_free", "badge_item_badge_item_1/num_badge_item" } },
    { "ui/ui_puzzle.abp", "anm_skill_select/skill_select", true,
        { "button_close_3_close_3_1", "ch_skill_select_skill_select_1", "systemfont_title", "systemfont_1",
            "systemfont_2", "systemfont_explain_1", "systemfont_explain_2" } },
    { "ui/ui_puzzle.abp", "anm_skill_select/skill_select_not", true,
        { "button_close_3_close_3_1", "ch_skill_select_skill_select_1", "systemfont_title", "systemfont_1" } },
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
    // The tutorials' focus, hand and guide, and the campaign's explanation.
    { "ui/ui_info.abp", "anm_info_focus/info_focus", false, { "ui_info_focus" } },
    { "ui/ui_info.abp", "anm_info_tap/info_hold_wait", false, { "hand" } },
    { "ui/ui_info.abp", "anm_qurogami_info/change_10to0", false, { "guide" } },
    { "ui/ui_info.abp", "anm_qurogami_fade/qurogami_fade_big", true, { "guide" } },
    { "ui/ui_info.abp", "anm_clearcp_tuto/clearcp_qurogami_bonus", true, { "guide", "body" } },
    { "ui/ui_info.abp", "anm_clearcp_tuto/clearcp_qurogami_bonus_1", true, { "guide", "body" } },
    // The gift box, its gift and reward dialogs (buttons looked up under parts named apart from
    // their layouts), the bag lists, the to-box forms and the login bonus sheets.
    { "ui/ui_menu_giftlist.abp", "anm_dlg_giftlist/dlg_giftlist", true,
        { "button_common_close2_1", "dlg_giftlist_dlg_giftlist_1/button_all_get_all",
            "dlg_giftlist_dlg_giftlist_1/ui_txt_giftbox_empty", "dlg_giftlist_dlg_giftlist_1/scroll_area",
            "dlg_giftlist_dlg_giftlist_1/anc_list_item", "dlg_giftlist_dlg_giftlist_1/systemfont_3" } },
    { "ui/ui_menu_giftlist.abp", "anm_dlg_giftlist_sub/dlg_giftlist_get", true,
        { "dlg_giftllist_get/button_common_ok_1", "dlg_giftllist_get/ui_gifticon",
            "dlg_giftllist_get/num_set_right_num_5digit_1/ui_num_w_5", "dlg_giftllist_get/num" } },
    { "ui/ui_menu_giftlist.abp", "anm_dlg_giftlist_sub/dlg_giftlist_fail_item", true,
        { "dlg_giftlist_get/button_common_ok_1" } },
    { "ui/ui_menu_giftlist.abp", "anm_dlg_giftlist_sub/dlg_giftlist_not_receive_ticket", true,
        { "dlg_giftlist_not_receive/button_common_ok_1" } },
    { "ui/ui_menu_giftlist.abp", "anm_dlg_giftlist_sub/dlg_giftlist_getsend", true,
        { "dlg_giftlist_getsend/button_all_send_1", "dlg_giftlist_getsend/button_all_send_2",
            "dlg_giftlist_getsend/button_common_cancel_1", "dlg_giftlist_getsend/num_set_right_num_1digit_1",
            "dlg_giftlist_getsend/set_usericon_usericon_2/user_icon" } },
    { "ui/ui_menu_giftlist.abp", "anm_dlg_giftlist_sub/dlg_giftlist_fail_bridge_4", true,
        { "dlg_giftlist_fail_bridge_4/num_time_num_time_friend_1/ui_num_w_time_6",
            "dlg_giftlist_fail_bridge_4/ui_txt_time_bridge" } },
    { "ui/ui_menu_giftlist.abp", "anm_dlg_giftget_list/dlg_giftget_list", true,
        { "button_common_close2_1", "dlg_giftget_list_dlg_giftget_l_1/scroll_area" } },
    { "ui/ui_menu_giftlist.abp", "set_user_7/set_user_7", false,
        { "button_all_get_1", "button_all_send_1", "ui_gifticon", "ch_dummy_r", "ui_medal_dummy",
            "set_usericon_usericon_2/ui_usericon_dummy", "systemfont_1", "systemfont_2", "systemfont_3" } },
    { "ui/ui_menu_giftlist.abp", "set_get_item/set_get_quro", false,
        { "ui_gifticon_coin", "ch_0000_r", "num_set_right_num_6digit_1/ui_num_w_6" } },
    { "ui/ui_menu_giftlist.abp", "anm_dlg_giftget_video/dlg_giftget_video_item", true,
        { "dlg_giftget_video_ruby/button_common_ok_1", "dlg_giftget_video_ruby/num_set_right_num_3digit_1" } },
    { "ui/ui_menu_main.abp", "anm_dlg_rewardbag/dlg_rewardbag_list", true,
        { "dlg_rewardbag_list/systemfont_1", "dlg_rewardbag_list/ui_event_rewardbag_ev",
            "dlg_rewardbag_list/scroll_area" } },
    { "ui/ui_menu_main.abp", "anm_dlg_rewardbag_be/dlg_rewardbag_list_be", true, { "dlg_rewardbag_be/anc_list_item" } },
    { "ui/ui_menu_fes.abp", "anm_dlg_giftget_toBox/dlg_giftget_toBox_point", true,
        { "dlg_giftget_toBox_point/button_common_ok_1", "dlg_giftget_toBox_point/num" } },
    { "ui/ui_menu_craft_wnd.abp", "anm_dlg_craft_giftget_toBox_all/dlg_giftget_toBox_all", true,
        { "dlg_craft_giftget_toBox_all/scroll_area" } },
    // The event maps' own windows, on whose "layout" the map hangs.
    { "ui/ui_menu_craft.abp", "anm_layout_fade/layout_fade", true, { "layout" } },
    { "ui/ui_menu_fes.abp", "anm_layout_fade/layout_fade", true, { "layout" } },
    { "ui/ui_menu_craft.abp", "map_craft/map_craft_2_play", false,
        { "button_normalmap", "button_craft_stage", "button_craft_craft", "button_craft_trade", "button_craft_cheer",
            "button_common_info_1", "button_craft_gimmick_left", "button_craft_gimmick_center",
            "button_craft_gimmick_right", "ui_systemfont_toptxt", "ui_systemfont_name", "ui_deliverables_dummy_1",
            "num_set_right_num_4digit_7", "num_set_right_num_4digit_8", "num_set_right_num_5digit_1",
            "num_set_right_num_4digit_6", "num_set_right_num_3digit_6", "ui_item3", "anm_craft_item_3",
            "ui_craft_play_countbase", "ui_craft_play_countbase_complete_every",
            "button_craft_craft/num_set_right_craft_num_big_3__1", "button_craft_gimmick_left/active_1",
            "anm_button_craft_mission_act/effect_1", "anm_button_craft_mission_act/eff_flare_rot_2_eff_flare_rot_2",
            "anm_button_craft_mission_act/button_craft_mission", "menu_footer_craft/button_footer_craft" } },
    { "ui/ui_menu_craft.abp", "map_craft/map_craft_1_before", false, { "button_craft_join", "button_craft_tutorial" } },
    { "ui/ui_menu_craft.abp", "map_craft/map_craft_3_end", false,
        { "button_craft_member", "button_craft_photo", "ui_craft_end_countbase",
            "ui_craft_end_countbase_complete_every" } },
    { "ui/ui_menu_craft.abp", "anm_craft_press_botton_ef/press_craft-button_ef", false,
        { "ui_ev000_item1", "ui_ev000_item2", "ui_ev000_item3",
            "button_craft_act_craft_act_1/num_set_right_craft_num_big_3__1" } },
    { "ui/ui_menu_craft.abp", "anm_craft_press_botton_deliverables/press_craft-deliverables_ef", false,
        { "ui_deliverables_dummy_1", "ui_craft_cr1_glow" } },
    { "ui/ui_menu_craft.abp", "anm_craft_notice_play/notice_play_3", false,
        { "set_craft_notice_play_3/ui_systemfont_announce_en",
            "set_craft_notice_play_3/ui_systemfont_announce_zhtw" } },
    { "ui/ui_menu_craft.abp", "anm_craft_notice_photo/notice_photo_2", false,
        { "set_craft_notice_photo_2/ui_systemfont_announce" } },
    { "ui/ui_menu_craft.abp", "anm_dlg_craft/dlg_craft_entry", true,
        { "dlg_craft_dlg_craft_entry_1/button_common_ok_1" } },
    { "ui/ui_menu_craft.abp", "anm_dlg_craft_rankup_complete/dlg_craft_rankup_complete", true,
        { "button_common_close", "ui_ev000_cr1", "ui_ev000_cr2_glow", "dlg_craft_reward_rankup/anc_list_item",
            "dlg_craft_reward_rankup/ui_systemfont_name" } },
    { "ui/ui_menu_craft_wnd.abp", "anm_dlg_craftreward/dlg_craftreward_get", true,
        { "button_common_close2_1", "dlg_craftreward_get/anc_list_item", "dlg_craftreward_get/set_rank" } },
    { "ui/ui_menu_craft_wnd.abp", "anm_dlg_craft_cheer/dlg_craft_cheer", true,
        { "dlg_craft_cheer_dlg_craft_chee_1/systemfont_member", "dlg_craft_cheer_dlg_craft_chee_1/ui_craft_bonus_num_5",
            "dlg_craft_cheer_dlg_craft_chee_1/button_common_info_1" } },
    { "ui/ui_menu_craft_wnd.abp", "set_user_craft_cheer/set_craft_cheer_mnb", false,
        { "button_craft_cheer", "button_friend_application", "ui_craft_wnd_cheer_base",
            "eff_paperflower_cheer_craft_1" } },
    { "ui/ui_menu_craft_wnd.abp", "anm_dlg_craft_member/dlg_craft_memberlist", true,
        { "dlg_craft_member_dlg_craft_mem_1/anc_list_item" } },
    { "ui/ui_menu_craft_wnd.abp", "anm_dlg_craft_trade/dlg_craft_trade", true,
        { "dlg_craft_wnd_dlg_craft_trade_1/num_set_right_num_4digit_3" } },
    { "ui/ui_menu_craft_wnd.abp", "anm_dlg_craft_wnd_s/dlg_craft_trade_ask", true,
        { "dlg_craft_wnd_ask_s_dlg_trade__2/button_common_cancel_1",
            "dlg_craft_wnd_ask_s_dlg_trade__2/ui_ev000_item2" } },
    { "ui/ui_menu_craft_wnd.abp", "anm_dlg_craft_cnt_result/dlg_craft_cnt_result", true,
        { "dlg_craft_cnt_result/button_craft_tab_c/eff_flare_rot_craft_eff_flare_rot_craft_1",
            "dlg_craft_cnt_result/dlg_craft_tab_result_3/anc_list_item" } },
    { "ui/ui_menu_craft_wnd.abp", "anm_dlg_craft_cnt_ranking/dlg_craft_cnt_ranking", true,
        { "button_common_close2_1", "dlg_craft_cnt_ranking/button_craft_tab_b/eff_flare_rot_craft_eff_flare_rot_craft_1",
            "dlg_craft_cnt_ranking/dlg_craft_tab_ranking_3/anc_list_item", "dlg_craft_cnt_ranking/button_craft_rankreward",
            "dlg_craft_cnt_ranking/button_all_event_tuto_2" } },
    { "ui/ui_menu_craft_wnd.abp", "anm_dlg_craft_cnt_ranking/dlg_craft_cnt_reward", true,
        { "dlg_craft_cnt_reward/button_craft_tab_a", "dlg_craft_cnt_reward/dlg_craft_tab_rankreward_c" } },
    { "ui/ui_menu_craft_wnd.abp", "dlg_craft_tab_rankreward_all/tab_rankreward", false,
        { "layout_set_gift_craft_4_3", "set_rank_set_rank_10" } },
    { "ui/ui_menu_craft_wnd.abp", "anm_dlg_craft_photo/dlg_craft_photo", true,
        { "button_share_twitter", "button_share_instagram", "button_share_share_other", "button_rendition_save_img_1",
            "dlg_craft_photo/systemfont_craftname", "dlg_craft_photo/set_usericon" } },
    { "ui/ui_qr.abp", "anm_dlg_qr_locked/dlg_qr_locked", true, { "qr_scan_release/button_common_ok_1" } },
    { "ui/ui_login.abp", "anm_dlg_loginbonus_2/dlg_loginbonus_1", true,
        { "qurogami", "button_common_close", "anm_login_qurogami_out_1", "dlg_loginbonus_1/get_gift0_1",
            "dlg_loginbonus_1/num_logoinbonus", "dlg_loginbonus_1/layout_set_gift_set_gift_7/num_gift",
            "dlg_loginbonus_1/layout_set_gift_set_gift_7/ui_gifticon_dummy" } },
    { "ui/ui_login.abp", "anm_dlg_ev_login_2/dlg_ev_loginbonus_normal", true,
        { "dlg_ev_loginbonus/get_gift15", "dlg_ev_loginbonus/ui_lg000_dlg_base", "anm_login_qurogami_wait_1" } },
    { "ui/ui_login.abp", "anm_dlg_comeback_login_2/dlg_comeback_loginbonus", true,
        { "dlg_loginbonus_comeback_dlg_lo_1/layout_set_gift_set_gift_15" } },
    // The help pages.
    { "ui/ui_menu_option.abp", "anm_dlg_tuto_gi/tuto_gi_index", true,
        { "button_common_close2_1", "dlg_tuto_gi_dlg_tuto_gi_index_1/scroll_area",
            "dlg_tuto_gi_dlg_tuto_gi_index_1/anc_list_item" } },
    { "ui/ui_menu_option.abp", "anm_dlg_tuto_gi/tuto_gi_page", true,
        { "button_common_close2_1", "dlg_tuto_gi_dlg_tuto_gi_page_1/scroll_area",
            "dlg_tuto_gi_dlg_tuto_gi_page_1/anc_list_item" } },
    { "ui/ui_menu_option.abp", "set_tuto_gi_index/set_tuto_gi_index", false, { "button_tuto_gi_tuto_gi_1" } },
    { "ui/ui_menu_option.abp", "set_tuto_bonus/set_tuto_bonus", false,
        { "ui_fes_medal_base_1", "ui_medal_0000_1", "ui_fes_txt_medal_r_2", "set_sugoroku_tuto_ch_1/ch_dummy",
            "set_sugoroku_tuto_ch_2/ui_dummy_systemfont_2" } },
    { "ui/ui_menu_trade.abp", "anm_dlg_continue_cp_tuto/continue_cp_tuto", true,
        { "button_common_close", "layout_continue_cp_tuto/ui_dummy_area", "layout_continue_cp_tuto/scroll_area",
            "layout_continue_cp_tuto/ui_dummy_systemfont" } },
    { "ui/ui_clear_cp.abp", "anm_layout_clearcp_menu/clear_menu", true,
        { "button_common_close", "layout_clearcp_menu/ui_dummy_area", "layout_clearcp_menu/ui_systemfont_date" } },
    { "ui/ui_menu_main.abp", "anm_dlg_eventnews/dlg_eventnews_tuto", true,
        { "button_common_close", "dlg_eventnews_dlg_eventnews_tu_1/scroll_area" } },
    { "ui/ui_area_event_renewal.abp", "anm_dlg_e_boost/dlg_first", true,
        { "button_common_close2", "dlg_e_boost_first/ui_systemfont_event_name", "dlg_e_boost_first/button_event_boost",
            "dlg_e_boost_first/quro_main_gained_3/button_zqlist_main", "dlg_e_boost_first/quro_main_ungained_1/ch_dummy",
            "dlg_e_boost_first/quro_limited_gained_7/button_zqlist_limited",
            "dlg_e_boost_first/quro_limited_ungained_7/num_quro_score_double_4digit",
            "dlg_e_boost_first/quro_limited_ungained_1/badge_score_double",
            "dlg_e_boost_first/quro_main_gained_2/num_quro_score" } },
    { "ui/ui_area_event_renewal.abp", "anm_dlg_e_boost/dlg_latter", true,
        { "dlg_e_boost_latter/quro_limited_gained_7/badge_score_120", "dlg_e_boost_latter/quro_main_ungained_2/ch_dummy" } },
    { "ui/ui_area_event_renewal.abp", "anm_dlg_e_boost/dlg_first_first_time", true,
        { "dlg_e_boost_first_first_time/quro_limited_ungained_6/num_quro_score_160",
            "dlg_e_boost_first_first_time/button_event_boost" } },
    { "ui/ui_area_event_renewal.abp", "anm_dlg_e_boost/dlg_latter_first_time", true,
        { "dlg_e_boost_latter_first_time/quro_main_gained_1/num_quro_score_150_4digit",
            "dlg_e_boost_latter_first_time/ui_systemfont_event_name" } },
    { "ui/ui_area_event_renewal.abp", "set_event_boost_tuto/event_boost", false,
        { "boost_2_1/ch_dummy", "boost_3_3/ui_systemfont_quroquro_name", "boost_next/ui_dummy_systemfont_3",
            "ui_dummy_systemfont_1" } },
    { "ui/ui_menu_sugoroku.abp", "set_tuto_sugoroku/set_tuto_sugoroku", false,
        { "button_all_tuto_001", "button_all_tuto_007" } },
    { "ui/ui_menu_sugoroku.abp", "set_sugoroku_tuto/set_sugoroku_tuto_1", false,
        { "ui_systemfont_title", "set_sugoroku_tuto_ch_3/ch_dummy", "set_sugoroku_tuto_medal/ui_medal_0000",
            "set_sugoroku_tuto_medal/ui_systemfont_medal" } },
    { "ui/ui_menu_sugoroku.abp", "set_sugoroku_tuto/set_sugoroku_tuto_4", false, { "ui_dummy_boss" } },
    { "ui/ui_menu_main.abp", "anm_dlg_gree_ads/dlg_gree_ads", true,
        { "button_common_close", "dlg_gree_ads_dlg_gree_ads_1/scroll_area",
            "dlg_gree_ads_dlg_gree_ads_1/anc_list_item" } },
    { "ui/ui_recommend.abp", "anm_dlg_recommend/dlg_recommend", true,
        { "button_common_close2_1", "dlg_recommend/scroll_area", "dlg_recommend/anc_list_item" } },
    { "ui/ui_recommend.abp", "set_recommend/set_banner", false, { "ui_recommend_base" } },
    { "ui/ui_menu_frienddata.abp", "anm_dlg_friend_tab/dlg_friend_tab", true,
        { "dlg_friend_tab/dlg_friend_tab_4/button_share_share_twitter_1",
            "dlg_friend_tab/dlg_friend_tab_4/button_share_share_other_1",
            "dlg_friend_tab/dlg_friend_tab_4/systemfont_friend_num", "dlg_friend_tab/button_dummy_prof_icon" } },
    { "ui/ui_menu_frienddata.abp", "anm_dlg_invite/dlg_invite_2_bonus", true,
        { "dlg_invite_2_bonus/button_common_ok_1", "dlg_invite_2_bonus/num_set_right_num_invite_1",
            "dlg_invite_2_bonus/num_set_right_num_2digit_1" } },
    { "ui/ui_menu_frienddata.abp", "anm_dlg_invite/dlg_invited_1_get", true,
        { "dlg_invited_1_get/button_common_ok_1", "dlg_invited_1_get/set_usericon_usericon_2/user_icon",
            "dlg_invited_1_get/systemfont", "dlg_invited_1_get/num_set_right_num_2digit_1" } },
    { "ui/ui_menu_frienddata.abp", "anm_dlg_invite/dlg_invite_6_friend_accept_2", true,
        { "dlg_invite_6_friend_accept_2/button_common_ok_1", "dlg_invite_6_friend_accept_2/systemfont" } },
    { "ui/ui_menu_fes.abp", "anm_dlg_fes_menu/dlg_fes_ranking", true,
        { "button_common_close2_1", "button_fes_cnt_rank", "dlg_fes_ranking/button_fes_tab_fes_tab_c",
            "dlg_fes_ranking/dlg_fes_tab_ranking_a/anc_list_item", "dlg_fes_ranking/set_fes_reward_now",
            "dlg_fes_ranking/button_fes_rankreward", "dlg_fes_ranking/ui_medal_0000" } },
    { "ui/ui_menu_fes.abp", "anm_dlg_fes_menu/dlg_fes_rankreward", true,
        { "dlg_fes_rankreward/button_fes_tab_fes_tab_a", "dlg_fes_rankreward/dlg_fes_tab_rankreward_b",
            "dlg_fes_rankreward/set_usericon_usericon_1" } },
    { "ui/ui_menu_itemrank.abp", "anm_dlg_itemrank_ranking/dlg_itemrank_ranking", true,
        { "button_common_close2_1", "dlg_itemrank_ranking/anc_list_item", "dlg_itemrank_ranking/scroll_area",
            "dlg_itemrank_ranking/button_itemrank_reward", "dlg_itemrank_ranking/button_all_event_tuto_2",
            "dlg_itemrank_ranking/dlg_itemrank_reward", "dlg_itemrank_ranking/ui_itemrank_txt_title_ranking" } },
    { "ui/ui_menu_itemrank.abp", "anm_dlg_itemrank_ranking/dlg_itemrank_reward", true,
        { "button_common_close2_1", "dlg_itemrank_reward/dlg_itemrank_reward" } },
    { "ui/ui_menu_itemrank.abp", "anm_dlg_itemrank_reward/dlg_fesreward_get", true,
        { "button_common_close2_1", "dlg_fesreward_get/dlg_itemrank_reward/anc_list_item",
            "dlg_fesreward_get/dlg_itemrank_reward/set_itemrank/ui_badge_rank_item_10" } },
    { "ui/ui_menu_itemrank.abp", "set_user_item-rank/set_user_cnt-rank_own_scroll", false,
        { "button_dummy_prof_icon", "set_usericon_usericon_1/user_icon", "systemfont_name",
            "set_itemrank/num_rank_item/ui_num_28_w_minus", "num_set_right_num_5digit_1" } },
    { "ui/ui_menu_itemrank.abp", "set_get_item/set_get_quro", false, { "ch_0000_r", "num_set_right_num_6digit_1" } },
    { "ui/ui_menu_itemrank.abp", "dlg_itemrank_reward_all/reward", false,
        { "layout_set_gift_itemrank_5_3/ui_gifticon_dummy", "set_itemrank_set_rank_50/num_rank_item" } },
    { "ui/ui_menu_friendranking.abp", "anm_dlg_friend_ranking/dlg_friend_ranking", true,
        { "button_common_close2_1", "button_video_clover", "dlg_friend_ranking_dlg_frie_1/button_all_foot_search_1",
            "dlg_friend_ranking_dlg_frie_1/anc_list_item" } },
    { "ui/ui_menu_friendranking.abp", "set_user_2/set_user_ranking", false,
        { "ui_badge_rank_1", "ui_badge_rank_3", "ui_badge_rank_none", "num_set_center_num_rank_1",
            "num_set_right_num_4digit_3", "systemfont_login", "systemfont_days", "button_all_clover_send_1",
            "button_dummy_prof_icon", "set_usericon_usericon_1/user_icon" } },
    { "ui/ui_menu_friendranking.abp", "set_user_2/set_npc", false,
        { "systemfont_eventname", "button_hold_event_hold_event_1" } },
};

// An empty fixture that only fixes the parameter type. The one test body below is run by several
// instantiations, each with its own table: boot path, stage dialogs, board game, play window,
// event modes and gogo. The later tables can use it and Needs because unnamed namespaces reopened
// in one source file are the same namespace.
class ProjectNeeds : public ::testing::TestWithParam<Needs> { };

// Runs once per table row. It goes from the coarse to the fine: project, animation, labels, parts.
// The first two are assertions because the later steps dereference their results, while labels and
// parts are expectations, so that one run reports all the gaps of a row together.
TEST_P(ProjectNeeds, AnimationLabelsAndPartsExist)
{
    const Needs& n = GetParam();
    // The project is loaded anew for each row, even when the row before used the same file. That
    // costs time but keeps the cases free of shared state, so a single one can be picked with a
    // test filter and gives the same result as in the full run.
    ProjectParts project(n.file);
    // Must come before any lookup, since a failed load leaves no set to look in. The loader's own
    // text is printed, which tells an unreadable file from a name that is merely wrong.
    ASSERT_TRUE(project.loaded()) << n.file << ": " << project.error();
    const anim::AnimationEntry* a = project.animation(n.animation);
    // Stops the case when the key is unknown. Otherwise the label check would dereference null,
    // and each path of the row would report the same unknown animation again.
    ASSERT_NE(a, nullptr) << n.file << " has no animation " << n.animation;
    // Only the animation named in the row is asked for the window labels. Dialogs nested in it
    // through instance parts are not, so an inner layout can lack them without failing the row.
    if (n.window) {
        for (const char* label : kWindowLabels)
            EXPECT_TRUE(project.hasLabel(*a, label)) << n.animation << " lacks the label " << label;
    }
    // An empty list makes no turn, which is how rows with only an animation key pass. The paths
    // are checked with EXPECT, so a row with three absent parts gives three messages.
    for (const std::string& path : n.parts) {
        // Declared inside the loop so that no text from an earlier path can show up beside a later
        // one. GoogleTest evaluates the comparison first and builds the streamed message only on
        // failure, so the reason is already filled in when it is printed.
        std::string why;
        EXPECT_NE(project.part(n.animation, path, why), nullptr) << n.file << ": " << why;
    }
}

// The case's index and animation, as a test name.
std::string needsName(const ::testing::TestParamInfo<Needs>& param)
{
    // The index makes the name unique within its instantiation, which GoogleTest requires, even
    // where two rows name the same animation. It counts from 0, so the first row of the boot path
    // table gives "0_anm_title/title_start" at this point and "0_anm_title_title_start" after the
    // loop.
    std::string name = std::to_string(param.index) + "_" + param.param.animation;
    // GoogleTest accepts only letters, digits and underscores in a parameter name, and the keys
    // contain slashes, hyphens and plus signs. The second play window row, "layout_ch+bg/ch_34",
    // therefore becomes "1_layout_ch_bg_ch_34". Two keys that differ only in such characters would
    // fall together here, and the index still keeps them apart.
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    // The finished name becomes the last piece of the full test name, as in
    // "BootPath/ProjectNeeds.AnimationLabelsAndPartsExist/0_anm_title_title_start". That whole
    // string is what a test filter has to match.
    return name;
}

// ValuesIn turns each row of the table into one case, and needsName gives it a readable name in
// place of a bare number. The prefix BootPath must differ from those of the other instantiations
// of the same fixture, because they number their rows from 0 as well.
INSTANTIATE_TEST_SUITE_P(BootPath, ProjectNeeds, ::testing::ValuesIn(kNeeds), needsName);

// The projects that get the whole-project checks below, where every part, instance and image is
// walked and not just the names some screen asks for. The need tables do not feed this list: a
// project receives these checks only when its file is entered here.
const char* const kProjects[] = { "ui/ui_title.abp", "ui/ui_menu_main.abp", "ui/ui_num_all.abp", "ui/ui_loading.abp",
    "ui/ui_loading_wait.abp", "ui/ui_tap_effect.abp", "ui/ui_arcade_out.abp", "ui/ui_dummy.abp", "ui/ui_zqlist.abp",
    "ui/ui_announce.abp", "ch/ch_all.abp", "ch/ch_menu.abp", "ch/ch_puzzle.abp", "ui/ui_pause_01_normal.abp",
    "ui/ui_pause_02_fes.abp", "ui/ui_pause_03_dojo.abp", "ui/ui_pause_04_craft.abp", "ui/ui_pause_05_sugoroku.abp",
    "ui/ui_gogo_quroquro.abp", "ui/ui_menu_trade.abp", "ui/ui_menu_sugoroku.abp", "ui/ui_puzzle.abp",
    "ui/ui_clear_cp.abp", "ui/ui_clear-ticket.abp", "ui/ui_info.abp", "ui/ui_menu_giftlist.abp", "ui/ui_login.abp",
    "ui/ui_qr.abp", "ui/ui_menu_craft_wnd.abp", "ui/ui_menu_friendranking.abp", "ui/ui_map_user.abp",
    "ma/ma_sg001.abp" };

// Every button part (an instance whose name starts with "button_") plays an animation with the
// four button labels and a touch area; every instance names an animation of its project; every
// cell map's image is there and decodes.
TEST(ProjectContent, ButtonsInstancesAndImagesAreWhole)
{
    // One test covers the whole list, in order. The assertions in the body return from the test
    // and not just from the loop turn, so after a failed load or an unknown instance the projects
    // further down the list are not examined in that run.
    for (const char* file : kProjects) {
        // Built inside the loop, so the project of one turn is released before the next one is
        // loaded. The view, entries and part records used below all belong to this object and must
        // not be carried into another turn.
        ProjectParts project(file);
        ASSERT_TRUE(project.loaded()) << file << ": " << project.error();
        // The view gives raw access to the project's records: it turns the string references of
        // parts and cell maps into text and lists the cells. It is a reference into the loaded
        // set, so it is usable only after the assertion above has passed.
        const anim::abp::ProjectView& view = project.set().view();
        // Walks the project's animations by key. Because parts hang on the pack, a pack with three
        // animations has its parts visited three times. The repeats do no harm to the result, but
        // one bad part can be reported once for each key of its pack.
        for (const auto& [key, a] : project.set().animations()) {
            for (const anim::abp::PartRecord& p : a.pack->parts) {
                const std::string name = view.string(p.name);
                // The name of the animation this part plays. An empty one marks a plain part, such
                // as a picture or a text holder, and there is nothing further to check for it. The
                // test for empty has to come before the lookup, or each plain part would be taken
                // for an instance of an unknown animation.
                const std::string inner = view.string(p.instanceAnime);
                if (inner.empty())
                    continue;
                // Resolved through the same project, so an instance that names an animation of
                // some other .abp file counts as unknown. This matters to the path checks too:
                // part() can step through an instance only if this lookup succeeds.
                const anim::AnimationEntry* target = project.instanceOf(p);
                // An assertion because the target is dereferenced below. The message holds the
                // file, the key of the containing animation, the part and the name it plays, which
                // is enough to find the record.
                ASSERT_NE(target, nullptr) << file << " " << key << ": " << name << " plays unknown " << inner;
                // rfind with start position 0 can match only at the very beginning, so this is a
                // prefix test. "button_common_close" passes; "anm_button_craft_mission_act" does
                // not, although it contains the text, and neither does a slider's part called just
                // "button", which lacks the underscore.
                if (name.rfind("button_", 0) != 0)
                    continue;
                // The labels are looked for in the button's own animation, the one the part plays.
                // Each absent label is reported separately and the check goes on to the touch
                // area.
                for (const char* label : kButtonLabels)
                    EXPECT_TRUE(project.hasLabel(*target, label)) << file << " " << inner << " lacks " << label;
                // Collects over the parts of the button's pack whether one is called "_hit_area".
                // The comparison is exact, so "_hit_area_1" would not count. As with the paths,
                // the pack is searched and not the single animation, so buttons that share a pack
                // also share this answer.
                bool hitArea = false;
                for (const anim::abp::PartRecord& q : target->pack->parts)
                    hitArea = hitArea || std::string(view.string(q.name)) == "_hit_area";
                EXPECT_TRUE(hitArea) << file << " " << inner << " has no _hit_area";
            }
        }
        // Many cells are cut from the same cell map, and one picture may serve them all. The set
        // keeps each image path once, so that each file is read and decoded a single time, and it
        // fixes the order in which failures appear.
        std::set<std::string> images;
        // Goes from cell to picture in three steps: the cell names its cell map by a position in
        // the project data, view.at turns that into a pointer, and readCellMap reads the record
        // that holds the image path. Cell maps that no cell uses are not reached this way, so
        // their images are not checked.
        for (int i = 0; i < view.cellCount(); ++i)
            images.insert(view.string(anim::abp::readCellMap(view.at(view.cell(i).cellMap)).imagePath));
        for (const std::string& image : images) {
            // A fresh buffer for each image, so no bytes are left over from the one before. It has
            // to outlive the decode below, which is given a pointer into it.
            std::vector<std::uint8_t> bytes;
            // Image paths are relative to the folder of the project file, not to the resource
            // root. For "ui/ui_title.abp" the parent path is the "ui" folder, and the image name
            // is joined to that. A file that cannot be read ends the test here, before an empty
            // buffer reaches the decoder.
            ASSERT_TRUE(contenttest::readBytes((resources() / file).parent_path() / image, bytes))
                << file << ": " << image;
            // The image is counted by references and starts out with the one held by this code. It
            // is given back with release() and not with delete, since the object is meant to
            // destroy itself when its count falls to zero.
            auto* decoded = new engine::Image();
            // This is an expectation on purpose of the flow: an assertion would return from the
            // test on a picture that does not decode and skip the release below, leaking the
            // object. As it stands, a bad picture is reported and the next one is tried.
            EXPECT_TRUE(decoded->initWithImageData(bytes.data(), static_cast<std::int64_t>(bytes.size())))
                << file << ": " << image;
            // Gives up the reference taken by new, on success and on failure alike. The pointer
            // must not be used after this.
            decoded->release();
        }
    }
}

// The runtime moves a part's corners whether or not it has a picture, and a part without one draws
// the white stand-in over them: no part of ours gets corner offsets in a frame that gives it no
// cell whose picture is there.
TEST(ProjectContent, NoPartMovesItsCornersWithoutAPicture)
{
    // Counts the projects actually examined. Unlike the test above, this one finds its files by
    // walking the folder, so a walk that met no project would pass without checking anything; the
    // comparison at the end rules that out.
    int checked = 0;
    // Visits the resource folder with all its subfolders, so a new project takes part without
    // being entered in a list. This form of the iterator throws when the folder cannot be opened,
    // which GoogleTest reports as a failure of the test.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(resources())) {
        // Folders, images and other files are passed over. The extension is compared exactly and
        // in lower case, so only names that end in ".abp" are loaded.
        if (!entry.is_regular_file() || entry.path().extension() != ".abp")
            continue;
        // Turns the path found by the walk back into the form the loader is given everywhere else,
        // relative to the resource folder, such as "ui/ui_title.abp". The full path in entry is
        // still needed further down to find the images beside the project.
        const std::string file = std::filesystem::relative(entry.path(), resources()).string();
        ProjectParts project(file);
        ASSERT_TRUE(project.loaded()) << file << ": " << project.error();
        // Raised only after the load has succeeded. The assertion above ends the whole test on a
        // project that does not load, so the count never includes one.
        ++checked;
        const anim::abp::ProjectView& view = project.set().view();
        for (const auto& [key, a] : project.set().animations()) {
            // The initial values belong to the animation and are the same for each of its frames.
            // Each part record is decoded against them, so they are fetched once per animation and
            // handed to each call of the decoder.
            const std::uint8_t* initial = view.at(a.anime.initialValues);
            // Every frame is examined, not just the first, because a part may have a cell in one
            // frame and none in the next, and the rule has to hold frame by frame. An animation
            // with a frame count of 0 makes no turn.
            for (int frame = 0; frame < a.anime.frameCount; ++frame) {
                // The start of this frame's packed part records. The pointer moves on from record
                // to record below. It may be null, in which case the loop condition ends the frame
                // before anything is decoded.
                const std::uint8_t* p = view.frameData(a.anime, frame);
                // One record is reused for the parts of a frame: decoded, examined, then filled
                // again by the next call. Anything needed from it has to be read before the loop
                // goes round.
                anim::abp::FramePart fp;
                // The condition guards two things. A null pointer, from the lookup of the frame or
                // from the decoder, ends the frame, and the count of the pack's parts limits how
                // many records are read. The null test stands first and is repeated on each turn
                // because the body replaces the pointer.
                for (std::size_t k = 0; p != nullptr && k < a.pack->parts.size(); ++k) {
                    // Returns the position of the next record, so the records can only be read in
                    // sequence. The decode has to happen for each part, also for those that turn
                    // out not to matter; skipping before this call would leave the pointer on the
                    // old record.
                    p = anim::abp::decodeFramePart(p, initial, fp);
                    // The flag tells that this frame gives the part corner offsets. Parts without
                    // it are of no interest here, and going on is safe for the sequence since the
                    // pointer has already moved to the next record.
                    if (!(fp.flags & anim::abp::kVertex))
                        continue;
                    // The cell index comes from the frame data and may stand for no cell at all.
                    // The lookup then gives null, which is a normal answer here and means that the
                    // part has no picture in this frame.
                    const anim::CellEntry* cell = project.set().getReference(fp.values.cellIndex);
                    // The name is taken through the part index stored in the record and not
                    // through the loop counter, because the counter only says how many records
                    // have been read. Using it would put the wrong part in the message wherever
                    // the two differ.
                    const std::string part = view.string(a.pack->parts[static_cast<std::size_t>(fp.partIndex)].name);
                    // Follows the cell to its cell map and on to the image path, as the image
                    // check of the test above does. A part without a cell gets an empty path
                    // instead, so both ways of having no picture end in the same expectation.
                    const std::string image = cell != nullptr
                        ? view.string(anim::abp::readCellMap(view.at(cell->record.cellMap)).imagePath)
                        : "";
                    // The path must be non-empty and lead to an existing file next to the project.
                    // The empty case is tested first, since joining an empty name would give the
                    // folder itself. Only the presence of the file is asked for; whether it
                    // decodes is a matter for the image check above. As an expectation it lets the
                    // walk go on and list further frames and parts.
                    EXPECT_TRUE(!image.empty() && std::filesystem::is_regular_file(entry.path().parent_path() / image))
                        << file << " " << key << " frame " << frame << ": " << part
                        << " moves its corners without a picture";
                }
            }
        }
    }
    // At least 101 projects have to be seen. The number is a floor and not the exact count, so
    // adding projects needs no change here, while a wrong resource folder or a build that produced
    // only a few of them fails the test.
    EXPECT_GT(checked, 100) << "the built projects under " << resources();
}

// Checks what the need tables cannot express for the title: the length of an animation reached
// through a part, cells looked up by name, and a minimum number of walking characters without
// saying which ones.
TEST(ProjectContent, TitleHoldsThePromptGaugeAndWalkers)
{
    ProjectParts title("ui/ui_title.abp");
    ASSERT_TRUE(title.loaded()) << title.error();
    std::string why;
    // The part is fetched for its record here, not just for its existence, because the animation
    // it plays is needed next. The reason text is shown if it is absent.
    const anim::abp::PartRecord* tap = title.part("anm_title/title_start", "tapstart", why);
    ASSERT_NE(tap, nullptr) << why;
    // Goes from the part to the animation it plays. The length wanted below is that of the inner
    // animation, which has its own frame count apart from that of title_start. Null would mean
    // that tapstart is a plain part, so it is asserted before the dereference.
    const anim::AnimationEntry* prompt = title.instanceOf(*tap);
    ASSERT_NE(prompt, nullptr);
    // The title loops frames 0 to 59 of the prompt.
    EXPECT_GE(prompt->anime.frameCount, 60);
    // No cell map is named, so the gauge and its mask may come from any map of the project. They
    // are checked as a pair because a gauge cut by a mask needs both cells.
    EXPECT_TRUE(title.hasCell("", "ui_title_loading_guage"));
    EXPECT_TRUE(title.hasCell("", "ui_title_loading_guage_mask"));
    // Counts the characters present instead of naming them. Which ids a build holds may vary, and
    // the title needs only enough of them, so gaps in the numbering are allowed.
    int walkers = 0;
    for (int id = 1; id <= 256; ++id) {
        // Room for the nine characters of a name and the closing zero. The ids are padded to four
        // digits: 7 gives "ch_0007_r" and 256 gives "ch_0256_r", so the length is the same over
        // the whole range of the loop.
        char name[16];
        std::snprintf(name, sizeof name, "ch_%04d_r", id);
        walkers += title.hasCell("", name) ? 1 : 0;
    }
    // Eight different ids at least. Each id adds at most one, whatever number of cells carry its
    // name, so a character that appears in two cell maps is not counted twice.
    EXPECT_GE(walkers, 8);
}

// The collection's gauge, its text cells and an origin picture per sample character.
TEST(ProjectContent, TheCollectionHoldsItsGaugeTextCellsAndOriginPictures)
{
    // One project serves for all the cell checks of this test, with the cell map named each time.
    // The loose picture files at the end are not part of the project and are looked for in the
    // resource folder directly.
    ProjectParts zqlist("ui/ui_zqlist.abp");
    ASSERT_TRUE(zqlist.loaded()) << zqlist.error();
    // Both cells must be in the map "ui_zqlist" itself. A cell of the same name in another map of
    // the project would not satisfy this, in contrast to the title's gauge, which is accepted from
    // any map.
    for (const char* name : { "ui_zqlist_guage", "ui_zqlist_guage_mask" })
        EXPECT_TRUE(zqlist.hasCell("ui_zqlist", name)) << name;
    // One text cell for each count from 1 to 20, "ui_txt_guage_num_1" up to "ui_txt_guage_num_20",
    // without padding. There is no cell asked for at 0; the separate "max" cell is checked after
    // the loop.
    for (int missing = 1; missing <= 20; ++missing)
        EXPECT_TRUE(zqlist.hasCell("ui_zqlist_txt", "ui_txt_guage_num_" + std::to_string(missing))) << missing;
    EXPECT_TRUE(zqlist.hasCell("ui_zqlist_txt", "ui_txt_guage_max"));
    EXPECT_TRUE(zqlist.hasCell("ui_org_img_dummy", "ui_org_img_dummy"));
    EXPECT_TRUE(zqlist.hasCell("ui_dummy_common", "dummy_common"));
    // These pictures lie beside the projects as files of their own and are named by id: 3 gives
    // "ui/ui_org_img_0003.png". Only their existence is checked, not their content. The buffer of
    // 32 holds the 22 characters of such a name with room to spare.
    for (int id = 1; id <= 6; ++id) {
        char name[32];
        std::snprintf(name, sizeof name, "ui/ui_org_img_%04d.png", id);
        EXPECT_TRUE(std::filesystem::exists(resources() / name)) << name;
    }
    // The default room and one room per sample character.
    for (int id = 0; id <= 6; ++id) {
        // Here the count starts at 0, so seven files are asked for, "room/ro_0000.png" to
        // "room/ro_0006.png", while the origin pictures above start at 1 and make six.
        char name[32];
        std::snprintf(name, sizeof name, "room/ro_%04d.png", id);
        EXPECT_TRUE(std::filesystem::exists(resources() / name)) << name;
    }
}

// Every pause menu carries the cells its volume gauges are made of.
TEST(ProjectContent, PauseMenusHoldTheSoundGaugeCells)
{
    // The five pause projects are separate files, and each needs its own copy of the gauge cells,
    // since a cell lookup sees only the project it is made on. A failed load in one of them ends
    // the test before the later ones are reached.
    for (const char* file : { "ui/ui_pause_01_normal.abp", "ui/ui_pause_02_fes.abp", "ui/ui_pause_03_dojo.abp",
             "ui/ui_pause_04_craft.abp", "ui/ui_pause_05_sugoroku.abp" }) {
        ProjectParts menu(file);
        ASSERT_TRUE(menu.loaded()) << file << ": " << menu.error();
        // The gauge and its mask are expected under the map "ui_common" in each project. The map
        // is named so that a cell of the same name elsewhere in the project cannot stand in for
        // it.
        EXPECT_TRUE(menu.hasCell("ui_common", "ui_soundguage")) << file;
        EXPECT_TRUE(menu.hasCell("ui_common", "ui_soundguage_mask")) << file;
    }
}

// The 32 number styles: pack, animation, digit-part formats, and whether the formats take the
// digit count first (kind 0) or the position only (kind 1).
struct NumberStyle {
    // Pack and animation are kept apart in the table and joined with a slash when the key is
    // needed, so "num_set_right" and "num_2digit" become "num_set_right/num_2digit".
    const char* pack;
    const char* anime;
    // A printf format for the part that holds one digit. It is filled by partName, and the number
    // of %d in it must agree with the kind of the row: one for kind 1, two for kind 0.
    const char* front;
    // The format of the second digit part at the same position, filled in the same way as the
    // front one. An empty format makes the test skip this layer for the row.
    const char* back;
    // Chooses which arguments the formats receive. With a count of 2 and position 1, kind 0 turns
    // "ui_num_w_%ddigit_%d" into "ui_num_w_2digit_1", and kind 1 turns "ui_num_w_%d" into
    // "ui_num_w_1".
    int kind;
};

// In each row the kind and the formats have to be changed together. A two-number format with kind
// 1 would make snprintf read an argument that was not passed, which is undefined behaviour, and
// since the formats are data the compiler cannot warn about it.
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

// Builds the name of one digit part from a row of the table. For kind 1 the count is ignored,
// because such a layout numbers its digits the same way however many are shown. For kind 0 each
// digit count has its own set of parts, so the count comes first and then the position.
std::string partName(const char* format, int kind, int count, int position)
{
    // snprintf writes at most 64 bytes with the closing zero, so a longer name would be cut short
    // and not overflow. A cut name would show up as an unknown part in the test that asks for it.
    char name[64];
    if (kind == 1)
        std::snprintf(name, sizeof name, format, position);
    else
        std::snprintf(name, sizeof name, format, count, position);
    return name;
}

// Every animation the tutorial's focus, hand and guide play, by the names the windows ask for
// (the mirrored tap ends in "_r"), and the veil and hole cells the focus cuts.
TEST(ProjectContent, TutorialProjectHoldsEveryPoseAndTap)
{
    // The names are gathered first and looked up in one loop at the end. The list holds 4 fixed
    // names, 6 taps and 30 poses, 40 in all, and each absent one is reported by its own message.
    ProjectParts info("ui/ui_info.abp");
    ASSERT_TRUE(info.loaded()) << info.error();
    std::vector<std::string> names = { "anm_info_focus/info_focus", "anm_qurogami_info/wait_normal",
        "anm_qurogami_info/change_scaledown", "anm_qurogami_info/change_scaleup" };
    // The six tap and hold names share the pack "anm_info_tap". Only the tap has the mirrored
    // forms; the two hold animations are asked for once each.
    for (const char* tap : { "info_tap_appear", "info_tap_wait", "info_tap_appear_r", "info_tap_wait_r",
             "info_hold_appear", "info_hold_wait" })
        names.push_back(std::string("anm_info_tap/") + tap);
    // Ten poses with three animations each. Pose 10 gives "wait_mini_10", "change_0to10" and
    // "change_10to0": the resting pose and the ways into and out of it, with 0 as the common pose
    // between them. The last format has the number in front, which is why whole formats are listed
    // and not prefixes.
    for (int pose = 1; pose <= 10; ++pose)
        for (const char* format : { "wait_mini_%d", "change_0to%d", "change_%dto0" }) {
            char name[32];
            std::snprintf(name, sizeof name, format, pose);
            names.push_back(std::string("anm_qurogami_info/") + name);
        }
    // Only the existence of the animation is asked for here, not its labels or parts. The few
    // poses whose guide part matters to the windows have rows in the boot path table.
    for (const std::string& name : names)
        EXPECT_NE(info.animation(name), nullptr) << name;
    // The two cells come from different maps: the black one from "ui_common_black" and the mask
    // from "ui_info_img". Both maps have to be in this project, as the lookup does not reach into
    // others.
    EXPECT_TRUE(info.hasCell("ui_common_black", "ui_common_black"));
    EXPECT_TRUE(info.hasCell("ui_info_img", "ui_info_focus_mask"));
}

// Combines the style table, the part lookup and partName: for each style it asks for the digit
// parts a number placer would ask for, built from the same kind of format. After that come the
// separators and the digit cells, and last the separate digits of the wait overlay.
TEST(ProjectContent, NumberStylesHaveTheirDigitParts)
{
    ProjectParts numbers("ui/ui_num_all.abp");
    ASSERT_TRUE(numbers.loaded()) << numbers.error();
    for (const NumberStyle& s : kNumberStyles) {
        // The key in the form used by the lookup. It doubles as the failure text, so a broken row
        // shows up as, for example, "num_set_left/num_area".
        const std::string key = std::string(s.pack) + "/" + s.anime;
        // An unknown style ends the test, so the rows after it are not looked at until it is
        // there. Absent digits, by contrast, are only expectations and do not stop the loop.
        ASSERT_NE(numbers.animation(key), nullptr) << key;
        // Two digits at least, so a number placer finds positions 1 and 2 (count 2 for kind 0).
        for (int position = 1; position <= 2; ++position) {
            // Fresh for each position and shared by the front and back lookups. That is sound
            // because the text is written on each failed lookup and read only after a failed one.
            std::string why;
            // The count is fixed at 2 and matters only for kind 0. For "num_set_center/num_move"
            // the two turns ask for "ui_num_w_2digit_1" and "ui_num_w_2digit_2"; the sets for one
            // or three digits are not covered here. For "num_set_right/num_2digit" they ask for
            // "ui_num_w_1" and "ui_num_w_2".
            EXPECT_NE(numbers.part(key, partName(s.front, s.kind, 2, position), why), nullptr) << why;
            // The first character decides whether the row has a back format to check. Without this
            // test an empty format would produce an empty part name and a failure for a layer the
            // row does not claim.
            if (*s.back != '\0') {
                EXPECT_NE(numbers.part(key, partName(s.back, s.kind, 2, position), why), nullptr) << why;
            }
        }
    }
    // The long counters carry thousands separators beside positions 4 and 7.
    std::string why;
    // The separators are sampled, not listed in full: the back one beside position 4 and the front
    // one beside position 7, both on the nine-digit counter.
    EXPECT_NE(numbers.part("num_set_right/num_9digit", "ui_num_b_4_comma", why), nullptr) << why;
    EXPECT_NE(numbers.part("num_set_right/num_9digit", "ui_num_w_7_comma", why), nullptr) << why;
    // Every digit of every prefix of the number cell styles, in the cell map "ui_num".
    const char* const prefixes[]
        = { "ui_num_w_", "ui_num_b_", "ui_num_b2_", "ui_num_28_w_", "ui_num_28_b_", "ui_num_56_w_", "ui_num_56_b_" };
    // Seven prefixes with ten digits each make 70 cells, from "ui_num_w_0" to "ui_num_56_b_9". The
    // parts checked above are the places for digits; these cells are the pictures put into them,
    // so a number needs both to show.
    for (const char* prefix : prefixes)
        for (int d = 0; d < 10; ++d)
            EXPECT_TRUE(numbers.hasCell("ui_num", prefix + std::to_string(d))) << prefix << d;
    // The wait overlay draws its count with the large white digits of its own project.
    ProjectParts wait("ui/ui_loading_wait.abp");
    // A second project in the same test, because the overlay cannot take cells from the number
    // project. Its own "ui_num" map must hold the ten digits of the one prefix it uses, and the
    // other prefixes are not asked of it.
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
    { "ui/ui_menu_stage_03_dojo.abp", "ui_menu_stage_03_dojo/anm_dlg_result_dojo", true,
        { "qurogami_clear", "qurogami_failed", "button_close", "result_retry", "dlg_clear/num_9digit",
            "dlg_clear/num_3digit_2", "dlg_failed/button_common_close_1" } },
    { "ui/ui_menu_stage_03_dojo.abp", "result_trial/failed_wait", false, { "face" } },
    { "ui/ui_menu_stage_04_craft.abp", "ui_menu_stage_04_craft/anm_dlg_result_craft", true,
        { "qurogami_clear", "qurogami_failed", "button_common_close2_1", "result_cheerboost", "result_clearbonus",
            "dlg_stage_result_craft/layout_puzzle_craftpoint",
            "dlg_stage_result_craft/eff_craft_flare_rot", "dlg_stage_result_craft_1/layout_puzzle_craftpoint",
            "dlg_stage_result_craft_1/num_9digit" } },
    { "ui/ui_menu_stage_04_craft.abp", "layout_puzzle_craftpoint/layout_puzzle_craftpoint", false,
        { "ui_ev000_item1", "num_set_right_num_3digit_1" } },
    { "ui/ui_menu_stage_04_craft.abp", "eff_craft_flare/flare_rot", false, { "flare" } },
    { "ui/ui_menu_stage_04_craft.abp", "eff_craft_result/eff_craft_cheerboost1", false, { "burst" } },
    { "ui/ui_menu_stage_04_craft.abp", "eff_craft_result/eff_craft_cheerboost5", false, { "burst" } },
    { "ui/ui_menu_stage_04_craft.abp", "eff_craft_result/eff_craft_clearbonus", false, { "burst" } },
    { "ui/ui_menu_stage_04_craft.abp", "result_trial/clear_wait_trial", false, { "face" } },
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

// Runs the same test body over the stage dialog rows. The index in the names starts again at 0 for
// this table, so only the prefix separates its first case from the first case of the boot path.
INSTANTIATE_TEST_SUITE_P(StageDialogs, ProjectNeeds, ::testing::ValuesIn(kStageDialogNeeds), needsName);
// The board game's map, icons, dialogs and list cells.
const Needs kBoardGameNeeds[] = {
    { "ui/ui_menu_sugoroku.abp", "map_sugoroku/map_sugoroku_1_board", false,
        { "map_null", "dice_null", "button_return", "button_sugoroku_stage_1",
            "anm_sugoroku_main_dice/button_sugoroku_dice", "anm_sugoroku_main_dice_stop",
            "menu_sugoroku_dice_count/button_common_plus_ruby",
            "menu_sugoroku_dice_count/num_set_right_sugoroku_num_dic_2", "button_sugoroku_dice_sp_1",
            "button_sugoroku_dice_sp_1/num_set_right_num_3digit_1", "button_sugoroku_square_info_1",
            "anm_eventbutton_2_act/button_mission_event_2/num_time_num_time_mission_1",
            "anm_eventbutton_2_act/button_mission_event_2/num_time_num_time_event_1/ui_dummy_systemfont",
            "anm_eventbutton_2_act/effect_1", "menu_footer_sugoroku/button_all_foot_eventrank_1",
            "ui_txt_event_end_map", "ui_dummy_sugoroku", "menu_header_menu_header_1" } },
    { "ui/ui_menu_sugoroku.abp", "anm_layout_fade/layout_fade", true, { "layout" } },
    { "ui/ui_menu_sugoroku.abp", "anm_sugoroku_dice_roll_normal/dice_normal_6", false, { "dice" } },
    { "ui/ui_menu_sugoroku.abp", "anm_sugoroku_dice_roll_sp/dice_sp_1", false, { "dice" } },
    { "ui/ui_menu_sugoroku.abp", "ma_sugoroku_treasure/wait", false,
        { "button_sugoroku_treasure_wait", "button_sugoroku_treasure_end", "ui_gifticon_dummy", "ui_medal_0000",
            "ch_0000_r", "num_set_right_num_2digit_1" } },
    { "ui/ui_menu_sugoroku.abp", "anm_eff_sugoroku_point_get/eff_point_get", false, { "star" } },
    { "ui/ui_menu_sugoroku.abp", "layout_event/event_end", false, { "ui_txt_event_end" } },
    { "ui/ui_menu_sugoroku.abp", "anm_dlg_sugoroku_dice_max/dice_max", true,
        { "dlg_sugoroku_dice_max/button_common_ok_1" } },
    { "ui/ui_menu_sugoroku.abp", "anm_dlg_sugoroku_dice_shop/dlg_sugoroku_dice_shop", true,
        { "button_common_close2_1", "dlg_sugoroku_dice_shop/button_num_ruby_change_2/num_set_right_num_2digit_1",
            "dlg_sugoroku_dice_shop/button_num_ruby_change_3", "dlg_sugoroku_dice_shop/button_num_ruby_change_sale_2" } },
    { "ui/ui_menu_sugoroku.abp", "anm_dlg_sugoroku_dice/dlg_sugoroku_dice_ask", true,
        { "dlg_dice_ask/button_common_ok_1", "dlg_dice_ask/button_common_cancel_2",
            "dlg_dice_ask/num_set_ruby_num_set_2/num_set_right_num_3digit_1", "dlg_dice_ask/num_set_right_num_1digit_1" } },
    { "ui/ui_menu_sugoroku.abp", "anm_dlg_sugoroku_dice/dlg_sugoroku_dice_bought", true,
        { "dlg_dice_bought/button_common_ok_1" } },
    { "ui/ui_menu_sugoroku.abp", "anm_dlg_sugoroku_itemlist/dlg_sugoroku_itemlist", true,
        { "button_common_close2_1", "dlg_sugoroku_itemlist/anc_list_item_1", "dlg_sugoroku_itemlist/scroll_area_1" } },
    { "ui/ui_menu_sugoroku.abp", "set_sugoroku_item/item_list", false,
        { "button_sugoroku_buy", "button_sugoroku_choice", "ui_sugoroku_shoptxt_dice_sp_6",
            "layout_set_sugorioku_item/ui_sugoroku_dice_sp_4_s", "layout_set_sugorioku_item/num_gift" } },
    { "ui/ui_menu_sugoroku.abp", "anm_dlg_sugoroku_notice/dlg_sugoroku_dice_sp", true,
        { "button_common_close2_1", "dlg_sugoroku_dice_sp_notice/button_sugoroku_use_1",
            "dlg_sugoroku_dice_sp_notice/ui_img_sugoroku_dice_sp6" } },
    { "ui/ui_menu_sugoroku.abp", "anm_dlg_sugoroku_notice/dlg_sugoroku_dice_normal", true,
        { "dlg_sugoroku_dice_notice/ui_sugoroku_dice_normal_6", "dlg_sugoroku_dice_notice/ui_sugoroku_txt_dice_minus6" } },
    { "ui/ui_menu_sugoroku.abp", "anm_dlg_sugoroku_reward_get/dlg_point_get", true,
        { "button_common_close2_1", "dlg_sugoroku_point_get/anc_list_item", "dlg_sugoroku_point_get/scroll_area" } },
    { "ui/ui_menu_sugoroku.abp", "anm_dlg_sugoroku_reward_get/dlg_item_get", true,
        { "dlg_sugoroku_point_get_item/anc_list_item" } },
    { "ui/ui_menu_sugoroku.abp", "anm_dlg_sugoroku_reward/dlg_point_bonus_get_4", true,
        { "dlg_sugoroku_point_reward_get_bonus_rewad_4/set_sugoroku_goal_count_2/num_set_right_num_2digit_1",
            "dlg_sugoroku_point_reward_get_bonus_rewad_2/anc_list_item_1",
            "dlg_sugoroku_point_reward_get_bonus_rewad_4/ui_systemfont_date_1" } },
    { "ui/ui_menu_sugoroku.abp", "set_get_item/set_get_sugoroku_point", false, { "num_set_right_num_6digit_1" } },
    { "ui/ui_menu_sugoroku.abp", "anm_dlg_sugoroku_point_reward/dlg_sugoroku_point_reward", true,
        { "dlg_sugoroku_point_reward/button_all_event_tuto_2", "dlg_sugoroku_point_reward/num_set_right_num_4digit_2" } },
    { "ui/ui_menu_sugoroku.abp", "set_sugoroku_mission/set_sugoroku_mission", false,
        { "layout_set_gift_set_gift_3", "layout_set_gift_set_gift_quro_1", "ui_mission_img_failed", "button_all_get_1" } },
    { "ui/ui_menu_sugoroku.abp", "set_user_sugorokurank/set_user_sugorokurank_own", false,
        { "button_all_clover_send_1", "button_dummy_prof_icon", "systemfont_goal_count", "set_usericon_usericon_2" } },
    { "ui/ui_menu_sugoroku.abp", "anm_dlg_sugoroku_skip/sugoroku_skip", true,
        { "dlg_sugoroku_skip/button_common_ok_1", "dlg_sugoroku_skip/button_common_cancel_1" } },
    { "ui/ui_menu_sugoroku.abp", "anm_dlg_sugoroku_info/dlg_sugoroku_info", true,
        { "button_common_close", "dlg_sugoroku_info_dlg_sugoroku_1/scroll_area" } },
    { "ui/ui_menu_sugoroku.abp", "set_sugoroku_squares_info/set_sugoroku_info", false, { "row_0" } },
    { "ui/ui_menu_sugoroku.abp", "anm_dlg_sugoroku_open_secondmap/dlg_sugoroku_open_secondmap", true,
        { "dlg_sugoroku_open_secondmap_op_1/button_common_ok_1" } },
    { "ui/ui_menu_sugoroku.abp", "anm_dlg_sugoroku_clear_reward/clear_reward", true,
        { "dlg_sugoroku_clear_reward/ui_sugoroku_dice_normal_s", "dlg_sugoroku_clear_reward/num_set_right_num_1digit_1" } },
    { "ma/ma_sg001.abp", "layout_map_all_sg001/map_all", false,
        { "ma_sugoroku_space_clover_1", "ma_sugoroku_space_clover_24", "treasure", "treasurechest",
            "dummy_video_notice" } },
    { "ui/ui_map_user.abp", "ma_user_icon_myself_sugoroku/move_myself", false,
        { "set_icon_myself", "set_sugoroku_count_myself/num_set_right_num_3digit_1" } },
    { "ui/ui_map_user.abp", "ma_user_icon_friends_sugoroku/wait_friend-3", false,
        { "set_usericon_ma_2", "set_usericon_ma_3_1", "button_dummy_icon", "set_sugoroku_count" } },
    { "ui/ui_menu_friendranking.abp", "anm_dlg_eventranking/dlg_eventranking", true,
        { "button_common_close2_1", "dlg_eventranking/button_all_foot_search_1", "dlg_eventranking/anc_list_item",
            "dlg_eventranking/systemfont_num_friend_quroquro", "dlg_eventranking/badge_clover" } },
};

// The board game rows reach into several files, among them the map project in "ma/" and the user
// icons in "ui/ui_map_user.abp". The file is a field of the row and not of the table, so a group
// follows the screen it belongs to and not a single project.
INSTANTIATE_TEST_SUITE_P(BoardGame, ProjectNeeds, ::testing::ValuesIn(kBoardGameNeeds), needsName);


} // namespace

namespace {

// The stage dialog's content panels in every form that lays out a deck: the deck slots with their
// badges, the skill gauge with its art, the event boost button, and each form's own parts.
struct PanelLayout {
    // Describes one form of the stage dialog: a root animation, the part in it that holds the
    // content, and what this form needs beyond the shared lists. A root animation with two content
    // panels, such as the boss dialog, takes two rows that differ in the content part.
    const char* file;
    const char* animation; // the dialog's root animation
    const char* content; // its content part
    // Paths that start at the root animation and are used as they stand. Badges and medals that
    // sit outside the content panel go here.
    std::vector<std::string> rootParts;
    // Paths inside the content part. They are written without its name; the test puts content and
    // a slash in front. A path entered here with the prefix already on it would be looked up with
    // the prefix twice.
    std::vector<std::string> contentParts;
};

// Writes the format once for each number from first to last, both ends included. The number is
// passed twice, so a format may use it once or twice: standard printf rules evaluate and ignore a
// surplus argument. A format with three would read one that is not there. When first is greater
// than last the result is empty, and when they are equal it has exactly one entry, which the item
// test relies on.
std::vector<std::string> numberedRange(const char* format, int first, int last)
{
    std::vector<std::string> out;
    for (int n = first; n <= last; ++n) {
        // The longest names made here are the medal paths: for 1 the result is
        // "button_gogo_quroquro_medal_1/button_gogo_quroquro_medal_count_1", 63 characters, so 96
        // leaves room. A longer name would be cut by snprintf and then fail as an unknown part.
        char name[96];
        std::snprintf(name, sizeof name, format, n, n);
        out.emplace_back(name);
    }
    return out;
}

// Puts together, for each dialog form, the list of parts it must hold and walks it with part().
// Shared lists are built first, then each form adds its own and drops what does not apply to it.
// The dojo form is also checked for parts it must not have.
TEST(ProjectContent, StageDialogsCarryTheirPanels)
{
    // Six paths in which the same number stands in the medal and in its counter: medal 3 holds
    // medal_count_3. This is the case for which numberedRange passes its number twice.
    const std::vector<std::string> medals
        = numberedRange("button_gogo_quroquro_medal_%d/button_gogo_quroquro_medal_count_%d", 1, 6);
    const std::vector<std::string> cheers = numberedRange("badge_craft_cheer_boost_%d", 1, 5);
    const std::vector<std::string> dinner = { "ui_flag_dinner_base_off", "ui_flag_dinner_base_1",
        "ui_flag_dinner_base_2", "ui_flag_dinner_base_3", "button_challenge_challenge_1" };
    // The normal map's forms carry the companion and event point boost badges on their root, and
    // the campaign forms the campaign layouts (with and without the reward boost marks).
    std::vector<std::string> badged = medals;
    // Adds four paths to the six medals, so forms with the badged list have ten root parts. The
    // list starts as a copy of the medals, which stay unchanged because the trial form uses them
    // alone.
    for (const char* part : { "badge_otomo_boost/ui_dummy_systemfont_count", "badge_otomo_boost/ui_systemfont_count",
             "badge_event_boost/ui_txt_point_boost_3", "badge_event_boost_1/ui_txt_point_boost_3" })
        badged.push_back(part);
    // Filled with the same parts under two layouts. Each layout has 7 fixed paths and two ranges
    // of 5, which makes 17, so the campaign list ends up with 34 entries.
    std::vector<std::string> campaign;
    for (const char* layout : { "layout_clearcp", "layout_clearcp_only" }) {
        // Paths relative to one campaign layout, without its name. Built inside the loop so that
        // each layout starts from a clean list and the ranges are not added twice.
        std::vector<std::string> inside = { "ui_reward_coin_boost", "ui_reward_coin_boost_1", "button_common_info",
            "num_set_center_clearcp/ui_num_w_3digit_3", "num_time_num_time_mission_1/ui_num_w_time_6",
            "num_time_num_time_event_1/ui_dummy_systemfont", "num_time_num_time_event_1/ui_systemfont_data" };
        for (const char* format : { "ui_clear_bonus_badge_%d", "layout_clearcp_bonus_%d" })
            for (const std::string& part : numberedRange(format, 1, 5))
                inside.push_back(part);
        // Only here does the layout name go in front, giving paths such as
        // "layout_clearcp/ui_clear_bonus_badge_1". The content part's name is added later, so the
        // full path from the root has one more step at its start.
        for (const std::string& part : inside)
            campaign.push_back(std::string(layout) + "/" + part);
    }
    // The rows copy the lists they are given. The badged and campaign lists must therefore be
    // complete before this table is built; a part added to them afterwards would not be asked of
    // any form.
    const PanelLayout layouts[] = {
        { "ui/ui_menu_stage_01_normal.abp", "ui_menu_stage_01_normal/anm_dlg_prepare", "dlg_prepare_normal", badged,
            {} },
        { "ui/ui_menu_stage_01_normal.abp", "ui_menu_stage_01_normal/anm_dlg_prepare_boss", "dlg_stage_prepare_boss",
            badged, {} },
        { "ui/ui_menu_stage_01_normal.abp", "ui_menu_stage_01_normal/anm_dlg_prepare_boss", "dlg_stage_prepare_boss_2",
            badged, {} },
        { "ui/ui_menu_stage_01_normal.abp", "ui_menu_stage_01_normal/anm_dlg_prepare_clearcp", "dlg_prepare_clearcp_1",
            badged, campaign },
        { "ui/ui_menu_stage_01_normal.abp", "ui_menu_stage_01_normal/anm_dlg_prepare_boss_clearcp",
            "dlg_prepare_clearcp_boss", badged, campaign },
        { "ui/ui_menu_stage_01_normal.abp", "ui_menu_stage_01_normal/anm_dlg_prepare_boss_clearcp",
            "dlg_prepare_clearcp_boss_2", badged, campaign },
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
        { "ui/ui_menu_stage_05_dinner.abp", "ui_menu_stage_05_dinner/anm_dlg_prepare_boss_dinner",
            "dlg_prepare_boss_dinner_2", {}, dinner },
        { "ui/ui_menu_stage_06_sugoroku.abp", "ui_menu_stage_06_sugoroku/anm_dlg_prepare_sugoroku",
            "dlg_prepare_sugoroku_normal", {}, {} },
        { "ui/ui_menu_stage_06_sugoroku.abp", "ui_menu_stage_06_sugoroku/anm_dlg_prepare_sugoroku_bonus",
            "dlg_prepare_sugoroku_bonus_2", {}, {} },
    };
    // The parts each form must have inside its content panel. It begins with 3 names; 8 numbered
    // formats for the 3 deck slots add 24 and the stage images below add 15, for 42 in all.
    std::vector<std::string> deck = { "ui_puzzle_skillguage", "eff_skillbar_prepare", "button_event_boost" };
    // In some of these formats the slot number stands in the middle, as in "badge_score_2_120",
    // where 2 is the slot and 120 belongs to the name. All of them use the number once, and the
    // second argument passed by numberedRange goes unused.
    for (const char* format : { "ch_dummy_%d", "ch_shadow_%d", "ui_attendant_lock_%d", "ui_badge_noskill_%d",
             "badge_score_%d_120", "badge_score_%d_150", "badge_score_%d_160", "badge_score_%d_double" })
        for (const std::string& part : numberedRange(format, 1, 3))
            deck.push_back(part);
    // Frame, turn and flag images on every form; the best score and world rank where no campaign
    // layout takes their place.
    for (const char* part :
        { "ui_dialog_stage_a", "ui_dialog_stage_hardmode", "ui_dialog_stage_high", "ui_dialog_stage_rainbow",
            "ui_dialog_parts_stage", "ui_dialog_parts_stage_rainbow", "ui_img_hardmode", "ui_flag_base",
            "ui_flag_base_clear", "ui_flag_prepare_1", "ui_flag_prepare_2", "ui_flag_prepare_3", "ui_flag_prepare_3_ev",
            "ui_flag_prepare_4", "ui_flag_prepare_rainbow" })
        deck.push_back(part);
    // The stage's turn words and mission cells, on every form but the dojo's: it opens before the
    // server draws the stage, and an authored word there would name a turn mode the play may not have.
    std::vector<std::string> stageBound = { "ui_turn_dlgimg_a", "ui_turn_dlgimg_b", "ui_dummy_boss", "ui_dummy_boss_2" };
    // The first number says how many cells the arrangement has and the second which cell it is, so
    // the inner loop stops at n. That gives 1 + 2 + 3 + 4 = 10 names, from "mission_sub_null_1_1"
    // to "mission_sub_null_4_4", and no name such as "mission_sub_null_1_2". With the four names
    // above the list holds 14.
    for (int n = 1; n <= 4; ++n)
        for (int i = 1; i <= n; ++i)
            stageBound.push_back("mission_sub_null_" + std::to_string(n) + "_" + std::to_string(i));
    // Eleven paths for the reward boost, score and rank area. They are kept apart from the deck
    // because a campaign form leaves them out; the loop below decides that by the name of the
    // content part.
    const std::vector<std::string> score = { "ui_txt_reward_boost_2", "ui_txt_reward_boost_3",
        "ui_txt_result_bestscore", "ui_txt_result_worldrank", "ui_txt_num_empty_1", "ui_txt_num_empty_2",
        "ui_txt_num_rank", "ui_txt_num_rank_out", "num_set_right_num_9digit_1/ui_num_w_9",
        "num_set_right_num_7digit_1/ui_num_w_7", "num_set_right_num_7digit_2/ui_num_w_7" };
    // The length of the list depends on the form. The normal form checks 10 root paths and 42 + 14
    // + 11 = 67 content paths. A campaign form checks 10 and 42 + 34 + 14 = 90. The dojo has no
    // root paths and 42 + 11 = 53 content paths.
    for (const PanelLayout& layout : layouts) {
        ProjectParts project(layout.file);
        ASSERT_TRUE(project.loaded()) << layout.file << ": " << project.error();
        // Asserted before any path is built, so that a wrong key gives one clear message. Without
        // it each of the many paths below would fail with the same reason.
        ASSERT_NE(project.animation(layout.animation), nullptr) << layout.animation;
        // A copy that grows with the content paths below. The root paths go in unchanged, since
        // they already start at the root animation.
        std::vector<std::string> paths = layout.rootParts;
        // Starts from a copy of the shared deck, so what one form appends does not reach the next.
        // Changing the deck itself in this loop would make each form demand the parts of all the
        // forms before it.
        std::vector<std::string> contentParts = deck;
        contentParts.insert(contentParts.end(), layout.contentParts.begin(), layout.contentParts.end());
        // Recognised by the name of the content part. The flag is used three times below: to leave
        // out the stage-bound parts, to check that they are absent, and to skip the mission cells.
        // Renaming the part in the table without changing this string would turn all three around.
        const bool dojo = std::string(layout.content) == "dlg_prepare_dojo";
        if (!dojo)
            contentParts.insert(contentParts.end(), stageBound.begin(), stageBound.end());
        // For the dojo this walks the fourteen stage-bound names, and for the other forms an empty
        // temporary, so the body does not run. The conditional produces a vector by value, and the
        // range loop keeps it alive until it ends.
        for (const std::string& part : dojo ? stageBound : std::vector<std::string> {}) {
            std::string why;
            // The one check here that wants null. It would also be satisfied if the content part
            // itself did not exist, but the deck paths go through the same part and would fail in
            // that case, so the two checks together show that only the stage-bound parts are
            // missing. The reason text is filled in and not used, because a null is the good
            // result.
            EXPECT_EQ(project.part(layout.animation, std::string(layout.content) + "/" + part, why), nullptr)
                << layout.file << ": " << part;
        }
        // Three of the content parts have "clearcp" in their name, and they get no score paths.
        // This looks at the name of the content part and not at the row's campaign list, so a new
        // campaign form has to follow the naming to be treated as one.
        if (std::string(layout.content).find("clearcp") == std::string::npos)
            contentParts.insert(contentParts.end(), score.begin(), score.end());
        // Adds the content part as the first step, which makes it an instance part that part()
        // must pass through. "ch_dummy_1" becomes "dlg_prepare_normal/ch_dummy_1", and a campaign
        // path reaches three steps or more.
        for (const std::string& part : contentParts)
            paths.push_back(std::string(layout.content) + "/" + part);
        // Each path is an expectation, so one run lists all the parts a form lacks. The reason
        // names the root animation and the failing step, and the file is printed in front because
        // several forms come from one project.
        for (const std::string& path : paths) {
            std::string why;
            EXPECT_NE(project.part(layout.animation, path, why), nullptr) << layout.file << ": " << why;
        }
        // The slots' dummy face and the gauge with its mask are cells the dialog asks for by name.
        EXPECT_TRUE(project.hasCell("ui_dummy_common", "dummy_common")) << layout.file;
        // Asked once per form although several forms share a project; the repeat costs a scan and
        // changes nothing. These come before the dojo leaves the loop turn, so the gauge cells are
        // required of it as well.
        EXPECT_TRUE(project.hasCell("ui_common", "ui_puzzle_skillguage")) << layout.file;
        EXPECT_TRUE(project.hasCell("ui_common", "ui_puzzle_skillguage_mask")) << layout.file;
        // Everything after this concerns the mission cells, which the dojo panel does not carry. A
        // check meant for all the forms has to be placed above this point.
        if (dojo)
            continue;
        // The mission cells play these in the dialog's own project; the count has its digits.
        for (const char* cells : { "sub_normal/sub_normal", "sub_normal/sub_normal_change", "sub_goal/sub_goal",
                 "sub_goal/sub_goal_change" })
            for (const char* part : { "ch_dummy", "ch_anm", "ch_anm_mission_ch_sub_change_1" }) {
                // Four animations with three parts each. The two animations of one pack share its
                // part list, so the second lookup in a pack mainly shows that the changing form of
                // the animation exists too.
                std::string why;
                EXPECT_NE(project.part(cells, part, why), nullptr) << layout.file << ": " << why;
            }
        // Checks one digit place as a sample: the second digit of a two-digit count, reached
        // through the number part of the cell. The step num_mission_1 has to be an instance for
        // this path to resolve.
        std::string why;
        EXPECT_NE(project.part("sub_normal/sub_normal", "num_mission_1/ui_num_w_2digit_2", why), nullptr)
            << layout.file << ": " << why;
    }
    // The companion badge's face takes the deck character through its cell map; the point boost
    // badge shows the rate's cell (1-9) of its text map.
    ProjectParts normal("ui/ui_menu_stage_01_normal.abp");
    // Loaded again after the loop, since the projects above end with their loop turns. These cells
    // are asked only of the normal stage project, whose forms carry the companion and point boost
    // badges.
    ASSERT_TRUE(normal.loaded()) << normal.error();
    EXPECT_TRUE(normal.hasCell("ch_dummy", "ch_dummy"));
    // numberedRange is used here for cell names and not for part paths: "ui_txt_point_boost_1" to
    // "ui_txt_point_boost_9", all in the map "ui_event_txt".
    for (const std::string& rate : numberedRange("ui_txt_point_boost_%d", 1, 9))
        EXPECT_TRUE(normal.hasCell("ui_event_txt", rate)) << rate;
}

// The item row, tickets, ranking list, fest drink and board-game counter: what the dialog asks of
// each project by part path from an animation, and the cells and looks it plays by name.
TEST(ProjectContent, StageDialogsCarryItemsTicketsAndRankings)
{
    // The item row's paths inside the content part. One fixed name and ten for each of the four
    // items make 41.
    std::vector<std::string> items = { "ui_txt_item_select" };
    for (int n = 1; n <= 4; ++n) {
        // Items 1 and 4 are priced in coins and items 2 and 3 in rubies, which decides which
        // number part stands in their slot. The other currency's part is not asked for, so moving
        // an item to another currency means changing this condition as well.
        const std::string price = n == 1 || n == 4 ? "coin_num_set_" : "ruby_num_set_";
        // Each format is written for the one number n by asking for the range from n to n and
        // taking its only element. For n = 3 the first gives "button_item_item_a-3_1"; the digit
        // after the item number is fixed text of the format and does not count along.
        for (const char* format : { "button_item_item_a-%d_1", "button_item_item_a-%d_2",
                 "button_item_item_a-%d_video_1", "button_item_item_a-%d_video_2", "button_item_item_a-%d_free",
                 "free_set_%d", "num_set_item_free_%d/ui_systemfont_count",
                 "badge_item_2_badge_item_%d/num_badge_item/ui_num_w_2digit_2" })
            items.push_back(numberedRange(format, n, n)[0]);
        // The slot number ends the name: "coin_num_set_1/num_set_right_num_3digit_1/ui_num_w_3"
        // for item 1 and "ruby_num_set_2/..." for item 2. Going down to the third digit shows that
        // the price place holds at least three.
        items.push_back(price + std::to_string(n) + "/num_set_right_num_3digit_1/ui_num_w_3");
        // In the sale form the 1 is fixed and the slot number comes at the end, so item 4 gives
        // "coin_num_set_1_sale_4" and item 2 gives "ruby_num_set_1_sale_2". It must not be read as
        // the item number.
        items.push_back(price + "1_sale_" + std::to_string(n) + "/num_shop_sale_1digit_1/ui_num_w_1");
    }
    // Root paths, used without the content part's name. The two ticket buttons and the ranking
    // scroll lie beside the panel and not in it.
    const std::vector<std::string> tickets
        = { "button_clear-ticket/badge_item_2_badge_item_1/num_badge_item", "button_clear-ticket/ui_badge_sale",
              "button_skip-ticket", "scroll_ranking/anc_list_item", "scroll_ranking/scroll_area" };
    const std::vector<std::string> drink = { "set_fes_scoreup-bonus/eff_score-bonus_all", "badge_bonus_balloon",
        "button_bonus_info", "anm_button_fes_drink_bonus_max/badge_item_2_badge_item_1/num_badge_item",
        "anm_button_fes_drink_bonus_nomal/badge_item_2_badge_item_1/num_badge_item",
        "anm_button_fes_drink_bonus_nomal/button_fes_drink_bonus_nomal" };
    // The same fields as PanelLayout, local to this test because the lists mean something
    // different: these rows do not get the shared deck added, and exactly what they name is
    // checked.
    struct Case {
        const char* file;
        const char* animation;
        const char* content;
        std::vector<std::string> rootParts;
        std::vector<std::string> contentParts;
    };
    // The board game's form has no item row, so this short list takes its place as the content
    // paths. Its two entries go through the same prefixing as the items do.
    const std::vector<std::string> counter
        = { "layout_sugoroku_clear_con/num_set_right_sugoroku_num_cle_1/ui_num_w_1", "layout_sugoroku_clear_con_end" };
    // The lists are copied into the rows, so they have to be finished by now. Not all dialog forms
    // appear: of the boss campaign dialog, for instance, only the second content panel is listed.
    const Case cases[] = {
        { "ui/ui_menu_stage_01_normal.abp", "ui_menu_stage_01_normal/anm_dlg_prepare", "dlg_prepare_normal", tickets,
            items },
        { "ui/ui_menu_stage_01_normal.abp", "ui_menu_stage_01_normal/anm_dlg_prepare_boss_clearcp",
            "dlg_prepare_clearcp_boss_2", tickets, items },
        { "ui/ui_menu_stage_01_normal.abp", "ui_menu_stage_01_normal/anm_dlg_prepare_trial", "dlg_prepare_trial",
            tickets, items },
        { "ui/ui_menu_stage_02_fes.abp", "ui_menu_stage_02_fes/anm_dlg_prepare_fes", "dlg_prepare_fes", drink, items },
        { "ui/ui_menu_stage_03_dojo.abp", "ui_menu_stage_03_dojo/anm_dlg_prepare_dojo", "dlg_prepare_dojo", {}, items },
        { "ui/ui_menu_stage_05_dinner.abp", "ui_menu_stage_05_dinner/anm_dlg_prepare_dinner", "dlg_prepare_dinner",
            tickets, items },
        { "ui/ui_menu_stage_06_sugoroku.abp", "ui_menu_stage_06_sugoroku/anm_dlg_prepare_sugoroku",
            "dlg_prepare_sugoroku_normal",
            { "button_skip_sugoroku_skip_sugo_1/num_set_right_num_2digit_1/ui_num_w_2digit_2" }, counter },
    };
    // Each case loads its own project, builds the full paths and then asks for the looks and cells
    // that the item row needs. Those last checks run for each case, the board game's included,
    // although its row lists no item parts.
    for (const Case& c : cases) {
        ProjectParts project(c.file);
        ASSERT_TRUE(project.loaded()) << c.file << ": " << project.error();
        std::vector<std::string> paths = c.rootParts;
        // Root paths stay as they are and content paths get the content part in front, the same
        // rule as in the panel test above.
        for (const std::string& part : c.contentParts)
            paths.push_back(std::string(c.content) + "/" + part);
        for (const std::string& path : paths) {
            std::string why;
            EXPECT_NE(project.part(c.animation, path, why), nullptr) << c.file << " " << c.animation << ": " << why;
        }
        // The prices play their currency's look; an item the stage does not allow takes two covers.
        for (const char* look : { "num_set/coin_num_set_1", "num_set/ruby_num_set_1", "num_set/coin_num_set_1_sale",
                 "num_set/ruby_num_set_1_sale" })
            EXPECT_NE(project.animation(look), nullptr) << c.file << " " << look;
        // The two covers are cells of "ui_common" and the heading below is a cell of
        // "ui_common_txt". A project that keeps its pictures in one map and its texts in another
        // has to hold both maps.
        EXPECT_TRUE(project.hasCell("ui_common", "ui_item_cover_1")) << c.file;
        EXPECT_TRUE(project.hasCell("ui_common", "ui_item_cover_2")) << c.file;
        EXPECT_TRUE(project.hasCell("ui_common_txt", "ui_txt_item_select")) << c.file;
        // Four items in one or two units make eight text cells, from "ui_txt_item_a-1-1" to
        // "ui_txt_item_a-4-2". The first number is the item and the second the units, and hyphens
        // separate them.
        for (int n = 1; n <= 4; ++n)
            for (int units = 1; units <= 2; ++units)
                EXPECT_TRUE(project.hasCell(
                    "ui_common_txt", "ui_txt_item_a-" + std::to_string(n) + "-" + std::to_string(units)))
                    << c.file;
    }
    {
        // The block gives this project and its reason text a scope of their own, so the project is
        // released before the ranking lists load theirs, and the names can be used again.
        ProjectParts normal("ui/ui_menu_stage_01_normal.abp");
        ASSERT_TRUE(normal.loaded()) << normal.error();
        std::string why;
        EXPECT_NE(normal.part("set_fes_reward_prepare/reward_preapare", "ui_fes_badge_rankgift", why), nullptr) << why;
    }
    // The ranking rows of the normal and dinner lists: three looks with the row's parts.
    for (const char* file : { "ui/ui_menu_stage_01_normal.abp", "ui/ui_menu_stage_05_dinner.abp" }) {
        // Two projects carry the same ranking rows. In each of them three looks are asked for
        // eleven parts, so 33 lookups are made per file.
        ProjectParts project(file);
        ASSERT_TRUE(project.loaded()) << file << ": " << project.error();
        for (const char* look : { "set_user_1/set_user_1", "set_user_1/set_user_king", "set_user_1/set_user_monthly" })
            for (const char* part : { "systemfont", "num_set_right_num_ranking_scor_1/ui_num_w_9",
                     "num_set_center_num_rank_1/ui_num_w_3digit_3", "ui_badge_rank_1", "ui_badge_rank_2",
                     "ui_badge_rank_3", "ui_badge_rank_none", "button_all_clover_send_1", "button_dummy_prof_icon",
                     "set_usericon_usericon_1", "set_usericon_usericon_2" }) {
                // The three looks belong to one pack and so share its parts. What differs from
                // look to look is whether the animation itself exists, and a missing one makes
                // each of its eleven lookups fail with the "no animation" reason.
                std::string why;
                EXPECT_NE(project.part(look, part, why), nullptr) << file << " " << look << ": " << why;
            }
    }
}

// The play window's own project: the window and board layouts, header, footer and panels with
// the parts the window, header and board reach.
const Needs kPlayWindowNeeds[] = {
    { "ui/ui_puzzle.abp", "anm_layout_fade/layout_fade", true, { "layout" } },
    { "ui/ui_puzzle.abp", "layout_ch+bg/ch_34", false,
        { "ui_puzzle_bg_001", "layout_header", "button_puzzle_stop_button_p_1", "button_puzzle_info",
            "eff_light_eff_light_skill_1", "layout_puzzle_eventpoint", "anm_eff_point_craft", "clearcp_bonus",
            "layout_puzzle_clearcp_count/num_set_center_clearcp",
            "layout_puzzle_clearcp_count_cl/num_set_center_clearcp",
            "layout_puzzle_clear_sugoroku/num_set_right_sugoroku_num_clear",
            "layout_header/num_score_header/ui_num_w_9", "layout_footer_layout_footer_1/ui_puzzle_skillguage_1",
            "layout_footer_layout_footer_1/ui_puzzle_skillguage_base_1", "layout_footer_layout_footer_1/eff_skillbar",
            "layout_footer_layout_footer_1/ch_set_skillbutton_active_3",
            "layout_footer_layout_footer_1/set_turn_auto_auto_stop_l",
            "layout_footer_layout_footer_1/set_turn_switch_switch_stop_l", "layout_footer_layout_footer_1/tapi_focus",
            "layout_footer_layout_footer_1/button_puzzle_item_puzzle_i_3",
            "layout_footer_layout_footer_1/badge_item_badge_item_3/num_badge_item/ui_num_w_1digit_1",
            "layout_footer_layout_footer_1/ui_badge_sale_3", "layout_footer_layout_footer_1/badge_item_free_3" } },
    { "ui/ui_puzzle.abp", "layout_ch+bg/ch_61", false, { "layout_header", "layout_footer_layout_footer_1" } },
    { "ui/ui_puzzle.abp", "set_turn_auto/auto_wait_l", false,
        { "ui_turn_auto", "ui_turn_img_a_1", "ui_turn_img_a_2" } },
    { "ui/ui_puzzle.abp", "set_turn_switch/switch_wait_r", false,
        { "button_turn_button_turn_1", "ui_turn_img_b_1", "ui_turn_img_b_4" } },
    { "ui/ui_puzzle.abp", "ch_set_skillbutton/active_3", false,
        { "button_chara_chara_3", "ch_dummy_3", "ui_badge_noskill_3" } },
    { "ui/ui_puzzle.abp", "layout_header_normal/layout_header_normal_3", false,
        { "header", "moves", "anm_puzzle_move_move_stop_1", "ui_puzzle_score_num_base", "ui_score_bar", "score_bar",
            "anm_sub_normal_1", "anm_sub_normal_3", "eff_flag_get_flag_3_get_1", "eff_flag_fes_get_flag_1_get_1" } },
    { "ui/ui_puzzle.abp", "layout_header_fes/layout_header_fes_2", false, { "num_score_header", "ui_score_bar" } },
    { "ui/ui_puzzle.abp", "layout_header_dinner/layout_header_dinner_1", false,
        { "dlg_challenge_star_header_3", "anm_challenge_star_act_3", "anm_sub_normal_1", "button_challenge_header" } },
    { "ui/ui_puzzle.abp", "layout_header_boss/layout_header_boss", false,
        { "ui_puzzle_header_bossbase", "ui_puzzel_boss_dummy", "systemfont", "score_bar", "ui_score_bar",
            "num_set_center_num_boss_move_1/ui_num_w_1digit_1" } },
    { "ui/ui_puzzle.abp", "layout_header_boss_2/layout_header_boss_2_1", false,
        { "sub_boss", "score_bar", "systemfont", "num_set_center_num_boss_move_1/ui_num_w_2digit_2" } },
    { "ui/ui_puzzle.abp", "anm_sub_boss_2/anm_sub_boss_change", false,
        { "anm_sub_boss_anm_sub_boss_acti_1/ui_dummy_boss", "anm_sub_boss_anm_sub_boss_lock_1",
            "anm_sub_boss_anm_sub_boss_OK_1", "anm_sub_boss_anm_sub_boss_unlo_1",
            "anm_sub_boss_anm_sub_boss_done_1" } },
    { "ui/ui_puzzle.abp", "anm_sub_boss/anm_sub_boss_OK", false, { "ui_dummy_boss" } },
    { "ui/ui_puzzle.abp", "anm_puzzle_move/move_plus", false, { "num_set_center_num_moves_1/ui_num_w_3digit_3" } },
    { "ui/ui_puzzle.abp", "anm_puzzle_mission/mission_normal", false,
        { "dlg_puzzle_mission_normal_1/sub_normal_4", "dlg_puzzle_mission_normal_1/mission_sub_null_4_4/ch_dummy",
            "dlg_puzzle_mission_normal_1/mission_sub_null_1_1/num_mission_1/ui_num_w_1digit_1",
            "dlg_puzzle_mission_normal_1/mission_sub_null_3_2/gi_big_dummy" } },
    { "ui/ui_puzzle.abp", "anm_puzzle_mission/mission_boss_2_di", false,
        { "dlg_puzzle_mission_boss_2_di/ui_dummy_boss", "dlg_puzzle_mission_boss_2_di/ui_dummy_boss_2" } },
    { "ui/ui_puzzle.abp", "anm_puzzle_mission/mission_boss", false,
        { "dlg_puzzle_mission_boss_1/ui_dummy_boss", "dlg_puzzle_mission_boss_1/ui_dummy_boss_2" } },
    { "ui/ui_puzzle.abp", "anm_puzzle_mission/mission_boss_2", false,
        { "dlg_puzzle_mission_boss_2/ui_dummy_boss", "dlg_puzzle_mission_boss_2/ui_dummy_boss_2" } },
    { "ui/ui_puzzle.abp", "anm_puzzle_mission/mission_boss_di", false,
        { "dlg_puzzle_mission_boss_di/ui_dummy_boss", "dlg_puzzle_mission_boss_di/ui_dummy_boss_2" } },
    { "ui/ui_puzzle.abp", "sub_normal_puzzle/sub_normal", false, { "ch_dummy", "gi_big_dummy", "num_mission_1" } },
    { "ui/ui_puzzle.abp", "anm_challenge_star/star", false, { "star" } },
    // The big wave's cut-in over the play window.
    { "ch/ef_puzzle_item.abp", "ef_use_item_over_rainbow_2/over_rainbowdouble_2", false, {} },
    { "ui/ui_puzzle.abp", "anm_sub_normal_eff/anm_sub_normal_get", false,
        { "stop", "glow", "lock", "num", "ch_status_glow_1", "ch_status_stop_1", "ch_status_dark_1", "ch_status_lock_1",
            "num_mission_header_1" } },
    { "ui/ui_puzzle.abp", "anm_sub_goal_pr_eff/anm_sub_goal_unlock", false, { "stop", "glow", "lock", "num" } },
    { "ui/ui_puzzle.abp", "sub_goal_puzzle/sub_goal", false, { "ch_dummy" } },
    { "ui/ui_puzzle.abp", "anm_eff_move_plus/eff_move_plus", false, { "ui_num_w_dummy", "ui_num_b_dummy" } },
    { "ui/ui_puzzle.abp", "anm_eff_point/bonus_clrear_boost", false,
        { "num_set_right_num_3digit_1/ui_num_w_3", "ui_event_puzzle_txt_clear2" } },
    { "ui/ui_puzzle.abp", "anm_eff_point_craft/eventpoint_get", false,
        { "ui_ev000_item1", "ui_ev000_item1_1", "layout_puzzle_craftpoint_craft_1/num_set_right_num_3digit_1" } },
    { "ui/ui_puzzle.abp", "anm_badge_scoreup/badge_double", false,
        { "badge_scoreup_1", "badge_scoreup_2", "fadeout_badge_scoreup_2", "badge_scoreup_fes_5",
            "fadeout_badge_scoreup_fes_5", "badge_scoreup_craft_5" } },
    { "ui/ui_puzzle.abp", "anm_item_select_txt/item_select_txt", true, {} },
    { "ui/ui_puzzle.abp", "anm_skill_select_txt/skill_select_txt_probablly", true, {} },
    { "ui/ui_puzzle.abp", "anm_skill_select_txt/skill_select_txt_not_3", true, {} },
};

// The play window's rows mostly name inner layouts, which have no window labels, so few of them
// set the window flag. One row belongs to a project of "ch/" and has an empty part list, which
// makes it a check of that animation's existence only.
INSTANTIATE_TEST_SUITE_P(PlayWindow, ProjectNeeds, ::testing::ValuesIn(kPlayWindowNeeds), needsName);

// Every cut-in, effect, flag, badge and select text the window, header and board play, names as
// the window asks for them (the misspelt ones too).
TEST(PlayWindowContent, EveryAnimationTheWindowNamesExists)
{
    // Loaded once for the whole test, unlike the table rows above, because the names all come from
    // this project. They are gathered into one list and looked up together, followed by the cells
    // the window sets by name.
    ProjectParts project("ui/ui_puzzle.abp");
    ASSERT_TRUE(project.loaded()) << project.error();
    // Names that follow no pattern are written out here, and the loops below add the numbered and
    // combined ones. A name may end up in the list twice, as "eff_flag_fes_get/flag_3_get" does;
    // that only repeats a lookup.
    std::vector<std::string> names = { "anm_eff_move_plus/eff_move_plus", "anm_txt_shuffle/txt_shuffle",
        "anm_txt_shuffle/txt_shuffle_2", "anm_result_clear/clear_qurogami", "anm_result_clear/clear_qurogami_item",
        "anm_result_clear/clear_qurogami_bonus_1", "anm_result_clear/clear_qurogami_bonus_2",
        "anm_result_bonus/bonus_qurogami_act", "anm_result_bonus/bonus_qurogami_fadeout",
        "anm_result_bonus/bonus_qurogami_loop", "anm_result_bonus/bonus_qurogami_move_1",
        "anm_result_bonus/bonus_qurogami_move_2", "anm_result_failed/failed_qurogami_appear",
        "anm_result_failed/failed_qurogami_loop", "anm_result_failed/failed_qurogami_fadeout",
        "anm_result_failed/failed_qurogami_fadeout_item", "anm_result_failed/failed_qurogami_restart",
        "anm_puzzle_mission/mission_normal", "anm_puzzle_mission/mission_boss", "anm_puzzle_mission/mission_boss_2",
        "anm_puzzle_mission/mission_boss_di", "anm_puzzle_mission/mission_boss_2_di", "anm_puzzle_move/move_stop",
        "anm_puzzle_move/move_alarm", "anm_puzzle_move/move_bonus", "anm_puzzle_move/move_plus",
        "anm_eff_point/eventpoint_wait", "anm_eff_point/eventpoint_dark", "anm_eff_point/eventpoint_get",
        "anm_eff_point/bonus_clrear", "anm_eff_point/bonus_clrear_boost", "anm_eff_point/bonus_firstclear",
        "anm_eff_point_craft/eventpoint_wait", "anm_eff_point_craft/eventpoint_get", "anm_score_bar/scorebar_change",
        "eff_light/eff_light_skill", "eff_light/eff_light_move", "anm_badge_scoreup/badge_scoreup",
        "anm_badge_scoreup/badge_double", "anm_badge_scoreup/badge_scoreup_fes",
        "anm_badge_scoreup/badge_scoreup_craft", "eff_flag_get/flag_1_get", "eff_flag_get/flag_3_ev_get",
        "eff_flag_get/flag_3_ev_stop", "eff_flag_get/flag_4_high_get", "eff_flag_get/flag_4_hign_stop",
        "eff_flag_get/flag_4_rainbow_get", "eff_flag_get/flag_4_rainbow_stop", "eff_flag_fes_get/flag_3_get",
        "eff_flag_fes_get/flag_3_stop", "anm_sub_boss/anm_sub_boss_active", "anm_sub_boss/anm_sub_boss_OK",
        "anm_sub_boss_2/anm_sub_boss_active_1", "anm_sub_boss_2/anm_sub_boss_active_2",
        "anm_sub_boss_2/anm_sub_boss_change", "anm_sub_boss_2/anm_sub_boss_OK_2", "sub_normal_puzzle/sub_normal",
        "sub_goal_puzzle/sub_goal", "anm_item_select_txt/item_select_txt" };
    // Four states for three packs give 12 names. The "get" state is added on its own after the
    // loop, for the normal pack alone, since it is not asked of the two goal packs.
    for (const char* state : { "active", "OK", "lock", "unlock" }) {
        names.push_back(std::string("anm_sub_goal_eff/anm_sub_goal_") + state);
        names.push_back(std::string("anm_sub_goal_pr_eff/anm_sub_goal_") + state);
        names.push_back(std::string("anm_sub_normal_eff/anm_sub_normal_") + state);
    }
    names.push_back("anm_sub_normal_eff/anm_sub_normal_get");
    // The first suffix is empty and stands for the plain "skill_select_txt", so the loop yields
    // seven names and not six.
    for (const char* text : { "", "_whole", "_probablly", "_random", "_not", "_not_2", "_not_3" })
        names.push_back(std::string("anm_skill_select_txt/skill_select_txt") + text);
    // Each of the five suffixes gives a layout and a right and a left arrow, so 15 names. The
    // suffixes are strings, not numbers, because they are codes that are attached as they stand.
    for (const char* suffix : { "25", "34", "43", "52", "61" }) {
        names.push_back(std::string("layout_ch+bg/ch_") + suffix);
        names.push_back(std::string("layout_arrow/arrow_r_") + suffix);
        names.push_back(std::string("layout_arrow/arrow_l_") + suffix);
    }
    for (const char* footer : { "auto", "switch", "normal" })
        names.push_back(std::string("layout_footer/layout_footer_") + footer);
    for (const char* side : { "l", "r" })
        for (const char* pose : { "auto_wait_", "auto_stop_", "auto_turn_" }) {
            names.push_back(std::string("set_turn_auto/") + pose + side);
            // pose + 5 moves the pointer past the five characters of "auto_", so "auto_wait_"
            // becomes "wait_" and the name "set_turn_switch/switch_wait_l". This holds only while
            // each entry of the pose list begins with "auto_"; another prefix there would cut in
            // the wrong place.
            names.push_back(std::string("set_turn_switch/switch_") + (pose + 5) + side);
        }
    for (int n = 1; n <= 5; ++n) {
        names.push_back("anm_eff_scoreup_fes/eff_scoreup_fes_" + std::to_string(n));
        names.push_back("anm_clearcp_bonus/bonus_clearcp_" + std::to_string(n));
    }
    // For each of the numbers 1 to 4 there are three headers and four states of the skill button,
    // 28 names in all. The scoreup and campaign effects above run to 5 and the plain scoreup below
    // only to 2, which is why the loops are separate.
    for (int n = 1; n <= 4; ++n) {
        names.push_back("layout_header_normal/layout_header_normal_" + std::to_string(n));
        names.push_back("layout_header_fes/layout_header_fes_" + std::to_string(n));
        names.push_back("layout_header_dinner/layout_header_dinner_" + std::to_string(n));
        // The state is wrapped in a std::string because two character pointers cannot be joined
        // with a plus. The result for state "active_" and 3 is "ch_set_skillbutton/active_3".
        for (const char* state : { "active_", "start_", "end_", "wait_" })
            names.push_back("ch_set_skillbutton/" + std::string(state) + std::to_string(n));
    }
    for (int n = 1; n <= 2; ++n)
        names.push_back("anm_eff_scoreup/eff_scoreup_" + std::to_string(n));
    for (const char* drop : { "drop_a_1", "drop_a_2", "drop_a_3", "drop_b_1", "drop_b_2", "drop_b_3", "drop_c_1",
             "drop_c_2", "drop_c_3", "drop_f_1", "drop_f_2" })
        names.push_back(std::string("anm_eff_garden_drop/") + drop);
    // Adds the resting form of the normal flags and the getting form of the fest flags. The forms
    // with other names, such as the high and rainbow ones, are written out in the fixed list
    // above.
    for (int flag = 1; flag <= 3; ++flag) {
        names.push_back("eff_flag_get/flag_" + std::to_string(flag) + "_stop");
        names.push_back("eff_flag_fes_get/flag_" + std::to_string(flag) + "_get");
    }
    // Each absent animation is reported with its full name, and the rest of the list is still
    // checked. Nothing here looks at frames, labels or parts, which the need table covers for
    // selected animations.
    for (const std::string& name : names)
        EXPECT_NE(project.animation(name), nullptr) << name;
    // The gauges' frames, the move-plus digits, the boost texts and the boss and craft images.
    for (const char* bar :
        { "ui_score_bar", "ui_score_bar2", "ui_score_bar3", "ui_score_bar_mask", "ui_puzzle_skillguage" })
        EXPECT_TRUE(project.hasCell("ui_puzzle", bar)) << bar;
    // Front and back digits of one size, 20 cells. They belong to this project's own "ui_num" map
    // and are asked for here apart from those of the number project.
    for (int d = 0; d < 10; ++d) {
        EXPECT_TRUE(project.hasCell("ui_num", "ui_num_56_w_" + std::to_string(d))) << d;
        EXPECT_TRUE(project.hasCell("ui_num", "ui_num_56_b_" + std::to_string(d))) << d;
    }
    // Starts at 2: the eight cells run from "ui_event_puzzle_txt_clear_2" to
    // "ui_event_puzzle_txt_clear_9", and none is asked for at 1.
    for (int t = 2; t <= 9; ++t)
        EXPECT_TRUE(project.hasCell("ui_event_txt", "ui_event_puzzle_txt_clear_" + std::to_string(t))) << t;
    EXPECT_TRUE(project.hasCell("ui_dummy_boss", "ui_dummy_boss"));
    EXPECT_TRUE(project.hasCell("ui_dummy_common", "dummy_common"));
    for (int n = 1; n <= 3; ++n)
        EXPECT_TRUE(project.hasCell("ui_dummy_craft_it", "ui_item" + std::to_string(n))) << n;
    // The dinner header's stars wait at the label of their challenge's state.
    const anim::AnimationEntry* star = project.animation("anm_challenge_star/star");
    // An assertion, since the entry is dereferenced for the label check. The name is not in the
    // list looked up above, so nothing before this has shown that it exists.
    ASSERT_NE(star, nullptr);
    for (const char* label : { "act", "normal" })
        EXPECT_TRUE(project.hasLabel(*star, label)) << label;
}

// A part the window plays on and waits for must run by its own clock: an instance part follows
// its parent's timeline, so an animation played on it once would never report its end and the
// window's flow would wait for ever. Parts that hold numbers are instances of digit layouts.
TEST(PlayWindowContent, PartsTheWindowPlaysOnAreNotInstancesAndNumberHostsAre)
{
    // The project is also in the wholeness list, where each instance must name a known animation.
    // This test leans on that: it reads a part with no resolvable animation as a plain part and
    // would not notice a broken reference by itself.
    ProjectParts project("ui/ui_puzzle.abp");
    ASSERT_TRUE(project.loaded()) << project.error();
    // An unnamed local struct is enough, as the rows are used only here and are read through auto.
    // The parts are single names and not paths, and they lie in the pack of the animation given.
    const struct {
        const char* animation;
        const char* part;
        // True when the part has to be an instance, false when it must not be one. Both directions
        // are tested, so converting a part from one kind to the other in the project fails
        // whichever way it is done.
        bool instance;
    } cases[] = {
        { "layout_ch+bg/ch_25", "layout_puzzle_eventpoint", false },
        { "layout_ch+bg/ch_25", "anm_eff_point_craft", false },
        { "layout_ch+bg/ch_25", "layout_header", true },
        { "layout_footer/layout_footer_auto", "set_turn_auto_auto_stop_l", false },
        { "layout_footer/layout_footer_switch", "set_turn_switch_switch_stop_l", false },
        { "layout_footer/layout_footer_normal", "ch_set_skillbutton_active_3", false },
        { "layout_footer/layout_footer_normal", "badge_item_badge_item_1", true },
        { "layout_header_normal/layout_header_normal_1", "anm_puzzle_move_move_stop_1", false },
        { "layout_header_normal/layout_header_normal_1", "num_score_header", true },
        { "layout_header_boss/layout_header_boss", "ui_puzzle_header_bossbase", false },
        { "layout_header_boss/layout_header_boss", "num_set_center_num_boss_move_1", true },
        { "layout_header_boss_2/layout_header_boss_2_1", "sub_boss", false },
        { "anm_puzzle_move/move_stop", "num_set_center_num_moves_1", true },
        { "anm_eff_point/eventpoint_get", "num_set_right_num_3digit_1", true },
        { "anm_badge_item/badge", "num_badge_item", true },
    };
    for (const auto& c : cases) {
        std::string why;
        const anim::abp::PartRecord* part = project.part(c.animation, c.part, why);
        // A missing part is kept apart from a part of the wrong kind: it stops the test with the
        // reason from the lookup, and the record can be dereferenced below.
        ASSERT_NE(part, nullptr) << why;
        // Compares two truth values. For "layout_header" the lookup must give an animation, and
        // for "set_turn_auto_auto_stop_l" it must give null. The message shows the animation and
        // the part, so the table row can be found from it.
        EXPECT_EQ(project.instanceOf(*part) != nullptr, c.instance) << c.animation << " " << c.part;
    }
}

// The gacha window's rolls and presentations run past every frame the window cuts them at: the
// single roll's reveal (208) and sound (269), a ten-draw character's reveal (113), the box's turn
// (259), board (332) and last cut (449), the gauges' wait and fill (45 of their own frames).
TEST(GachaWindowContent, ChainedAnimationsRunPastTheirCuts)
{
    ProjectParts zqlist("ui/ui_zqlist.abp");
    ASSERT_TRUE(zqlist.loaded()) << zqlist.error();
    // One animation with the latest frame at which the window cuts it. Only the latest is stored,
    // since an animation long enough for that one is long enough for the earlier cuts too.
    struct Cut {
        // Owns its text because most of the names are put together at run time. A plain character
        // pointer would be left pointing at a temporary string that is already gone.
        std::string animation;
        int lastCut;
    };
    // The box has three cuts, at 259, 332 and 449, and the last of them decides. The other groups
    // are added by the loops below.
    std::vector<Cut> cuts = { { "anm_gacha_open_box/gacha_open_box", 449 } };
    // Six kinds of single roll. Of the two cuts at 208 and 269 the later one is stored, which
    // covers the reveal as well.
    for (const char* single : { "quro", "tapi", "beginner", "event_a", "event_b", "event_c" })
        cuts.push_back({ std::string("anm_gacha_open/gacha_open_") + single, 269 });
    // These come from the pack whose name ends in "_10_2", one for each kind of ten-draw. The pack
    // without the final "_2" holds other animations, which are checked only for existence at the
    // end of the test.
    for (const char* one : { "quro10_2", "beginner_2", "event_a10_2", "event_b10_2", "event_c10_2" })
        cuts.push_back({ std::string("anm_gacha_open_10_2/gacha_open_") + one, 113 });
    // Four forms of the result scene, for two kinds of character and for getting and powering up.
    // The value 45 is counted in their own frames.
    for (const char* form : { "get_quro", "get_tapi", "powerup_quro", "powerup_tapi" })
        cuts.push_back({ std::string("anm_gacha_after/gacha_") + form, 45 });
    for (const Cut& c : cuts) {
        const anim::AnimationEntry* a = zqlist.animation(c.animation);
        ASSERT_NE(a, nullptr) << c.animation;
        // Strictly greater than lastCut + 1. For a cut at 269 the count must be at least 271, so
        // frame 269 is not the last and frame 270 still follows it. With a count of just 270 the
        // cut would fall on the final frame, and the animation could end before the window cuts
        // it.
        EXPECT_GT(a->anime.frameCount, c.lastCut + 1) << c.animation;
    }
    // Looked up by name only, with no demand on their length. Each absent one is reported by its
    // short name.
    for (const char* serial : { "quro_10", "beginner_10", "event_a_10", "event_b_10", "event_c_10" })
        EXPECT_NE(zqlist.animation(std::string("anm_gacha_open_10/gacha_open_") + serial), nullptr) << serial;
}

// The window's strip, dots, pickup, gauges and movie frame hold every part the window reaches for.
TEST(GachaWindowContent, StripPickupGaugesAndMovieHoldTheirParts)
{
    // One project is loaded and used for the list of needs, the labels, the lengths and the cells.
    // The dummy button project at the end is loaded separately.
    ProjectParts zqlist("ui/ui_zqlist.abp");
    ASSERT_TRUE(zqlist.loaded()) << zqlist.error();
    // An animation and the paths under it. It differs from Needs in that all rows share one
    // project and no window labels are asked for, so neither is stored.
    struct Parts {
        const char* animation;
        std::vector<std::string> paths;
    };
    // Paths for the main window, built from three sources: 6 for the slots of the strip, 9 direct
    // ones and 58 for the page dots, 73 in all.
    std::vector<std::string> strip;
    // Three slots, the two neighbours and the selected one, each with a banner place and a text
    // place. The paths run four steps deep, so the three steps before the last must be instances.
    for (const char* slot : { "news_s_not_selected_l", "layout_news_s", "news_s_not_selected_r" }) {
        strip.push_back(std::string("layout_news/anm_news_main_inside/") + slot + "/ui_banner_shop_dummy");
        strip.push_back(std::string("layout_news/anm_news_main_inside/") + slot + "/ui_dummy_systemfont_3");
    }
    for (const char* part : { "layout_news/anm_news_scroll", "layout_news/button_page_news_left",
             "layout_news/button_page_news_right", "ui_banner_shop_dummy", "inside", "ui_txt_quro_attention",
             "button_zqlist_gacha_area_flick_1", "button_zqlist_gacha_list_1", "menu_header_menu_header_1" })
        strip.push_back(part);
    // The dots exist in an "off" and an "on" form, so each number gives two names per layout.
    for (int k = 1; k <= 15; ++k)
        for (const char* form : { "off", "on" }) {
            const std::string dot = std::string("button_page_news_pager_") + form + "_" + std::to_string(k);
            // Two layouts hold the dots, one of up to 15 and one of up to 14. The odd layout gets
            // each number, while the even one leaves out 15, which gives 30 and 28 paths. An
            // unconditional second line would ask the even layout for a fifteenth dot.
            strip.push_back("layout_news/layout_news_pager_odd_15/" + dot);
            if (k <= 14)
                strip.push_back("layout_news/layout_news_pager_even_14/" + dot);
        }
    std::vector<std::string> gauges
        = { "ch_gacha_2_ch_gacha_wait_1", "gacha_name", "eff_txt_levelup_1", "eff_txt_levelup_2",
              "eff_txt_levelup_skill", "eff_txt_levelup_rolling", "button_skip_all_skip_all_1" };
    // Two gauges with four parts each are added to the seven direct names, which makes 15. The
    // picture and the three numbers carry the same names in both gauges, so only the first step of
    // the path differs.
    for (const char* gauge : { "gacha_guage_skill", "gacha_guage_rolling" })
        for (const char* part : { "ui_gacha_guage", "num_quro_level_now", "num_quro_level_after", "num_quro_level_max" })
            gauges.push_back(std::string(gauge) + "/" + part);
    // One list for the three phases of the pickup. The phases belong to one pack and therefore see
    // the same parts, and the list is checked under each key so that each phase also has to exist.
    const std::vector<std::string> pickup = { "ch_dummy", "anm_zqlist_ch_wait_gacha_1", "anm_zqlist_ch_wait_gacha_2",
        "ui_badge_event_2", "ui_badge_new_2", "ui_badge_fever_zqlist", "ui_badge_get_zqlist", "ui_badge_recomend",
        "ui_badge_gacha_1", "ui_badge_gacha_2", "gacha_name_gacha_name_1/systemfont_name_1",
        "gacha_name_gacha_name_1/systemfont_name_2", "gacha_name_gacha_name_1/ui_dummy_systemfont_name1" };
    // The rows copy the lists above, so those have to be filled before this point. A row with no
    // paths still has its animation checked.
    const Parts needs[] = {
        { "anm_gacha_main/main_gacha", strip },
        { "anm_gacha_main_inside_ac/main_qurogami",
            { "anm_gacha_pickup_wait_1/gacha_name_gacha_name_1/systemfont_name_1", "button_zqlist_quro_detail_1",
                "button_zqlist_close_s", "button_chara_all_event_qurogami" } },
        { "anm_gacha_pickup/fadein", pickup },
        { "anm_gacha_pickup/wait", pickup },
        { "anm_gacha_pickup/fadeout", pickup },
        { "anm_gacha_after/gacha_get_quro", gauges },
        { "anm_gacha_after/gacha_powerup_tapi", gauges },
        { "set_zqlist_skill_movie/dlg_zqlist_skill_movie", { "anc_movie", "ui_skill_movie_base", "ui_txt_skill_movie" } },
        { "set_gacha/gacha_3", {} },
        { "eff_txt_levelup/eff_txt_levelup", {} },
    };
    for (const Parts& n : needs) {
        // Asserted for each row, which also protects the frame checks further down: the three
        // pickup animations are in this list, and the test has ended already if one of them is
        // missing.
        ASSERT_NE(zqlist.animation(n.animation), nullptr) << n.animation;
        for (const std::string& path : n.paths) {
            std::string why;
            EXPECT_NE(zqlist.part(n.animation, path, why), nullptr) << n.animation << ": " << why;
        }
    }
    // The inner news animation is not among the rows above, so it is looked up and asserted here
    // before its labels are read. Labels belong to the single animation, so the flips below, from
    // the same pack, say nothing about them.
    const anim::AnimationEntry* inside = zqlist.animation("anm_news_main_inside/main_news");
    ASSERT_NE(inside, nullptr);
    EXPECT_TRUE(zqlist.hasLabel(*inside, "opne"));
    EXPECT_TRUE(zqlist.hasLabel(*inside, "opened"));
    for (const char* flip : { "flip_news_left_out", "flip_news_right_in", "flip_news_right_out", "flip_news_left_in" })
        EXPECT_NE(zqlist.animation(std::string("anm_news_main_inside/") + flip), nullptr) << flip;
    // The pickup's sections: fade-in and fade-out frames 0 to 14, the wait 0 to 59.
    EXPECT_GE(zqlist.animation("anm_gacha_pickup/fadein")->anime.frameCount, 15);
    // Frames 0 to 59 need a count of 60, and 0 to 14 need 15. The lookups are dereferenced
    // directly, which is sound only because the loop over the needs has already asserted these
    // three keys; moving these lines above it would lose that cover.
    EXPECT_GE(zqlist.animation("anm_gacha_pickup/wait")->anime.frameCount, 60);
    EXPECT_GE(zqlist.animation("anm_gacha_pickup/fadeout")->anime.frameCount, 15);
    // The gauge and its mask share one map, which bears the name of the gauge cell itself. The
    // parts called ui_gacha_guage checked above are the places these pictures go, so the name
    // occurs both as a part and as a cell.
    EXPECT_TRUE(zqlist.hasCell("ui_gacha_guage", "ui_gacha_guage"));
    EXPECT_TRUE(zqlist.hasCell("ui_gacha_guage", "ui_gacha_guage_mask"));

    // A different project, loaded under the same rule: no lookup before the assertion. It is
    // needed for a single part, the plain button that other layouts can use where they have only
    // an empty place.
    ProjectParts dummy("ui/ui_dummy.abp");
    ASSERT_TRUE(dummy.loaded()) << dummy.error();
    std::string why;
    EXPECT_NE(dummy.part("layout_button_dummy/dummy_all", "button_dummy_dummy_all_1", why), nullptr) << why;
}

} // namespace

namespace {

// The event modes beside the maps: the activity counter, the treasure track and the event lists.
const Needs kEventModeNeeds[] = {
    { "ui/ui_menu_qurokatu.abp", "anm_dlg_qurokatu_main/dlg_qurokatu_main", true,
        { "button_common_close2_1", "dlg_qurokatu_menu/button_qurokatu_tuto_1", "dlg_qurokatu_menu/scroll_area",
            "dlg_qurokatu_menu/anc_list_item",
            "dlg_qurokatu_menu/set_qurokatu_own_ticket_7_quro_1/num_set_right_num_7digit_1" } },
    { "ui/ui_menu_qurokatu.abp", "set_qurokatu/set_mission", false,
        { "ui_dialog_subbase_black", "ui_gifticon_dummy", "num_set_right_num_3digit_1", "ui_qurokatu_txt_item_num_1",
            "ui_dummy_systemfont_1", "ui_systemfont_1", "ui_systemfont_2", "ui_systemfont_3",
            "button_qurokatu_trade_1/num_set_right_num_gift_1", "button_qurokatu_trade_2/num_set_right_num_gift_1" } },
    { "ui/ui_menu_qurokatu.abp", "anm_dlg_qurokatu_trade/dlg_qurokatu_trade_ask", true,
        { "dlg_qurokatu_trade_ask/button_common_ok_1", "dlg_qurokatu_trade_ask/button_common_cancel_1",
            "dlg_qurokatu_trade_ask/button_qurokatu_minus", "dlg_qurokatu_trade_ask/button_qurokatu_plus",
            "dlg_qurokatu_trade_ask/num_set_right_num_3digit_2", "dlg_qurokatu_trade_ask/num_set_right_num_5digit_1" } },
    { "ui/ui_menu_qurokatu.abp", "anm_dlg_qurokatu_trade/dlg_qurokatu_trade_done", true,
        { "dlg_qurokatu_trade_done/button_common_ok_1", "dlg_qurokatu_trade_done/num_set_right_num_3digit_1" } },
    { "ui/ui_menu_qurokatu.abp", "anm_dlg_qurokatu_trade/dlg_qurokatu_trade_non", true,
        { "dlg_qurokatu_trade_non/num_set_right_num_5digit_1", "dlg_qurokatu_trade_non/num_set_right_num_5digit_2" } },
    { "ui/ui_menu_qurokatu.abp", "anm_dlg_qurokatu_upd/dlg_qurokatu_timeupd", true, { "button_common_close2_1" } },
    { "ui/ui_menu_main.abp", "anm_dlg_treasure/dlg_treasure", true,
        { "button_common_close2_1", "treasure", "layout_scroll_treasure_scroll__1/scroll_area",
            "layout_scroll_treasure_scroll__1/anc_list_item", "num_time_treasure", "systemfont",
            "ui_txt_event_treasure_short", "ui_txt_event_treasure_end", "ui_txt_event_treasure_tomorrow",
            "ui_txt_event_treasure_tap" } },
    { "ui/ui_menu_main.abp", "set_treasure_inside/set_1_ready", false,
        { "layout_set_gift_set_gift_3/ui_gifticon_dummy", "layout_set_gift_set_gift_quro_1/num_gift_1",
            "num_set_right_num_3digit_1" } },
    { "ui/ui_menu_main.abp", "set_treasure_inside/txt_goal", false, {} },
    { "ui/ui_menu_main.abp", "anm_treasure/replace", false, { "button_dummy_treasure" } },
    { "ui/ui_menu_main.abp", "anm_more/more", true, { "more_1/button_more_close", "more_1/scroll_area" } },
    { "ui/ui_arcade_out.abp", "anm_dlg_ev_list/dlg_ev_list", true,
        { "button_common_close2_1", "dlg_ev_list/ui_systemfont_date", "dlg_ev_list/anc_list_item" } },
    { "ui/ui_arcade_out.abp", "anm_button_event_list/wait", false,
        { "button_event_list/ui_ev000_revival_head", "button_event_list/reward_item_4/ui_badge_clear",
            "button_event_list/reward_quro_1/ui_gifticon_dummy", "button_event_list/ui_revival_guage_base" } },
    { "ui/ui_event_revival.abp", "anm_dlg_event_revival/dlg_event_revival", true,
        { "button_common_close2_1", "dlg_event_revival/button_event_list_3/ui_systemfont_level" } },
};

// The rows span several projects, from the activity counter to the event lists, and join the
// others under the one fixture. A failure here is listed under "EventModes/ProjectNeeds".
INSTANTIATE_TEST_SUITE_P(EventModes, ProjectNeeds, ::testing::ValuesIn(kEventModeNeeds), needsName);

// The gogo event's member lists, front page by event type and explanation page.
const Needs kGogoNeeds[] = {
    { "ui/ui_gogo_quroquro.abp", "anm_dlg_gogo_quroquro_member/member_1", true,
        { "button_common_close", "gogo_quroquro_member_1/ui_systemfont_date", "gogo_quroquro_member_1/scroll_area",
            "gogo_quroquro_member_1/ui_dummy_area" } },
    { "ui/ui_gogo_quroquro.abp", "anm_dlg_gogo_quroquro_member/member_2", true,
        { "button_common_close", "gogo_quroquro_member_2/scroll_area", "gogo_quroquro_member_2/ui_dummy_area" } },
    { "ui/ui_gogo_quroquro.abp", "anm_dlg_gogo_quroquro_member/member_3", true,
        { "button_common_close", "gogo_quroquro_member_3/scroll_area",
            "gogo_quroquro_member_3/set_user_gogo_quroquro_own/set_user_gogo_quroquro_set_use_1/systemfont_count" } },
    { "ui/ui_gogo_quroquro.abp", "set_user_gogo_quroquro/set_user_gogo_quroquro", false,
        { "set_usericon_usericon_1/user_icon", "set_usericon_usericon_2/user_icon", "systemfont_name",
            "systemfont_titlename", "systemfont_count", "ch_dummy_3", "ui_badge_gogo_clearcount_1",
            "ui_badge_gogo_clearcount_7", "anm_gogo_quroquro_badge_remove/badge", "anm_gogo_quroquro_flare_flare_1" } },
    { "ui/ui_gogo_quroquro.abp", "set_user_gogo_quroquro/set_user_gogo_quroquro_own", false,
        { "set_usericon_usericon_1", "anm_gogo_quroquro_badge_remove/badge" } },
    { "ui/ui_gogo_quroquro.abp", "set_user_gogo_quroquro/set_user_gogo_quroquro_end", false,
        { "anm_gogo_quroquro_badge_remove" } },
    { "ui/ui_gogo_quroquro.abp", "anm_dlg_gogo_quroquro_reward/grou_a", true,
        { "button_common_close", "gogo_quroquro_rewar_a/ui_systemfont_date", "gogo_quroquro_rewar_a/ui_dummy_systemfont_1",
            "gogo_quroquro_rewar_a/ui_dummy_systemfont_2", "gogo_quroquro_rewar_a/ui_dummy_systemfont_3",
            "gogo_quroquro_rewar_a/button_gogo_quroquro_event", "gogo_quroquro_rewar_a/button_gogo_quroquro_member" } },
    { "ui/ui_gogo_quroquro.abp", "anm_dlg_gogo_quroquro_reward/grou_b_before", true,
        { "gogo_quroquro_rewar_b_before/button_gogo_quroquro_event",
            "gogo_quroquro_rewar_b_before/button_gogo_quroquro_member" } },
    { "ui/ui_gogo_quroquro.abp", "anm_dlg_gogo_quroquro_reward/grou_c", true,
        { "gogo_quroquro_rewar_c/layout_set_gogo_quroquro_gift_1/ui_gifticon_dummy",
            "gogo_quroquro_rewar_c/layout_set_gogo_quroquro_gift_10/num_gift" } },
    { "ui/ui_gogo_quroquro.abp", "anm_dlg_gogo_quroquro_reward/grou_c_before", true,
        { "gogo_quroquro_rewar_c_before/layout_set_gogo_quroquro_gift_10/ui_gifticon_dummy" } },
    { "ui/ui_gogo_quroquro.abp", "anm_dlg_gogo_quroquro_tuto/tuto", true,
        { "button_common_close", "gogo_quroquro_tuto/ui_systemfont_date", "gogo_quroquro_tuto/ui_dummy_area",
            "gogo_quroquro_tuto/scroll_area" } },
    { "ui/ui_gogo_quroquro.abp", "anm_dlg_gogo_quroquro_tuto/tuto_before", true,
        { "button_common_close", "gogo_quroquro_tuto_before/ui_dummy_area", "gogo_quroquro_tuto_before/scroll_area" } },
    { "ui/ui_gogo_quroquro.abp", "anm_dlg_gogo_quroquro_tuto/tuto_event_start", true,
        { "button_common_close", "gogo_quroquro_tuto/ui_dummy_area", "gogo_quroquro_tuto/scroll_area" } },
};

// The last table run by the shared test. Its rows all name one project, which is loaded again for
// each of them, so each dialog form of the event passes or fails by itself.
INSTANTIATE_TEST_SUITE_P(Gogo, ProjectNeeds, ::testing::ValuesIn(kGogoNeeds), needsName);

} // namespace
