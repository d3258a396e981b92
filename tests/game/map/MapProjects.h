// Small projects with the names the map window looks for: the "ma_common" stage buttons (digit
// parts for 1 to 4 digits, every look and change animation) and a menu with header, footer
// buttons and badges, menu buttons and the nine event slots. Header-only strings for the
// animation-project writer; the map tests and benchmarks share them.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace maptest {

// Each entry brings its own leading comma, so the result can only follow an existing entry such as
// the root part, and an empty list adds nothing. For one name "a" it gives a comma and then the
// object for "a".
inline std::string joinParts(const std::vector<std::string>& names, const std::string& instance)
{
    std::string j;
    for (const std::string& n : names)
        j += R"(, {"name": ")" + n + R"(", "parent": "root", "type": 3, "instance": ")" + instance + R"("})";
    return j;
}

// Unlike joinParts, commas stand only between the entries, so a caller that appends this to other
// entries has to write the first comma itself. Each part plays frames 0 to 9 of its instance,
// which is the full length of a 10-frame animation.
inline std::string initialInstances(const std::vector<std::string>& names)
{
    std::string j;
    for (size_t i = 0; i < names.size(); ++i)
        j += std::string(i ? ", " : "") + R"(")" + names[i]
            + R"(": {"x": 0, "y": 0, "instance": {"start": 0, "end": 9, "loop": 0, "flags": 1}})";
    return j;
}

// A pack whose parts all instance one animation, with one 10-frame animation per name.
inline std::string instancePack(const std::string& pack, const std::vector<std::string>& parts,
    const std::vector<std::string>& animations, const std::string& instance)
{
    std::string j = R"({"name": ")" + pack + R"(", "parts": [{"name": "root"})" + joinParts(parts, instance)
        + R"(], "animations": [)";
    // Every animation lists every part in its initial state. The looks therefore differ by name
    // only, and all parts are present whichever one is played.
    for (size_t i = 0; i < animations.size(); ++i)
        j += std::string(i ? ", " : "") + R"({"name": ")" + animations[i]
            + R"(", "fps": 30, "frames": 10, "labels": [], "initial": {)" + initialInstances(parts) + "}}";
    return j + "]}";
}

// Parts (name, instanced "pack/animation" or empty) on the root, each drawn with the cell "dl/c".
inline std::string partList(const std::vector<std::pair<std::string, std::string>>& parts)
{
    // The root is already included, so callers put this straight into an empty "parts" array;
    // joinParts, in contrast, expects the root to be there. A part without an instance gets no
    // type and is a plain image.
    std::string j = R"({"name": "root"})";
    for (const auto& [name, instance] : parts) {
        j += R"(, {"name": ")" + name + R"(", "parent": "root")";
        if (!instance.empty())
            j += R"(, "type": 3, "instance": ")" + instance + R"(")";
        j += "}";
    }
    return j;
}

// The cell reference is fixed, so a project built from this must define a cell map "dl" with a
// cell "c". Instanced parts get a frame range on top of the cell.
inline std::string initialCells(const std::vector<std::pair<std::string, std::string>>& parts)
{
    std::string j;
    for (const auto& [name, instance] : parts) {
        j += std::string(j.empty() ? "" : ", ") + R"(")" + name + R"(": {"cell": "dl/c")";
        if (!instance.empty())
            j += R"(, "instance": {"start": 0, "end": 9, "loop": 0, "flags": 1})";
        j += "}";
    }
    return j;
}

// The named parts of a project placed in rows of five, 140 apart from (x, y), in every
// animation's initial state, so that a finger tells them apart.
inline std::string spreadParts(std::string project, const std::vector<std::string>& names, int x, int y)
{
    for (size_t i = 0; i < names.size(); ++i) {
        // The search text is the quoted name followed by an opening brace. That matches only the
        // entries in an initial state, as part declarations write the name as a value. The quotes
        // also stop "event_1" from matching inside a longer name.
        const std::string at = "\"" + names[i] + R"(": {)";
        // The column is i % 5 and the row i / 5. From (100, 900), index 4 goes to (660, 900) and
        // index 5 starts a new row at (100, 760). The text ends in a comma, so the entry must
        // already hold at least one field.
        const std::string placed = at + R"("x": )" + std::to_string(x + static_cast<int>(i % 5) * 140) + R"(, "y": )"
            + std::to_string(y - static_cast<int>(i / 5) * 140) + ", ";
        // The replacement begins with the very text searched for, so the search resumes behind it;
        // resuming at the same position would match the same entry for ever.
        for (size_t pos = project.find(at); pos != std::string::npos; pos = project.find(at, pos + placed.size()))
            project.replace(pos, at.size(), placed);
    }
    return project;
}

// A pack of named parts with 20-frame animations that share the labels.
inline std::string layoutPack(const std::string& name, const std::vector<std::string>& animations,
    const std::vector<std::pair<std::string, std::string>>& parts, const std::string& labels)
{
    // The labels are pasted in as raw JSON, so a caller without labels has to pass "[]" and not an
    // empty string.
    std::string j = R"({"name": ")" + name + R"(", "parts": [)" + partList(parts) + R"(], "animations": [)";
    for (size_t i = 0; i < animations.size(); ++i)
        j += std::string(i ? ", " : "") + R"({"name": ")" + animations[i] + R"(", "fps": 30, "frames": 20, "labels": )"
            + labels + R"(, "initial": {)" + initialCells(parts) + "}}";
    return j + "]}";
}

// The digit button every stage-button part instances: button labels, a hit area and the
// number parts for 1 to 4 digits.
inline std::string digitPack()
{
    std::vector<std::string> digits;
    // Gives 1 + 2 + 3 + 4 = 10 parts, from "num_1digit_1" to "num_4digit_4". Each digit count has
    // its own set, so a button can show one set and hide the others.
    for (int count = 1; count <= 4; ++count)
        for (int i = 1; i <= count; ++i)
            digits.push_back("num_" + std::to_string(count) + "digit_" + std::to_string(i));
    std::string j = R"({"name": "num", "parts": [{"name": "root"}, {"name": "_hit_area", "parent": "root"})";
    for (const std::string& d : digits)
        j += R"(, {"name": ")" + d + R"(", "parent": "root"})";
    // The hit area is the 16 by 16 button cell scaled to 80 by 48. With opacity 0 it is not seen,
    // but it gives touches an area larger than the tiny digits.
    j += R"(], "animations": [{"name": "num", "fps": 30, "frames": 10,
        "labels": [["normal", 0], ["tap", 2], ["disable", 5], ["active", 7]],
        "initial": {"_hit_area": {"cell": "ma_btn/button", "scaleX": 5, "scaleY": 3, "opacity": 0})";
    // All ten digit parts start out with the same "off 0" cell; showing a real number is left to
    // the code that uses the button.
    for (const std::string& d : digits)
        j += R"(, ")" + d + R"(": {"cell": "ma_num_map/ma_button_num_off_0"})";
    return j + "}}]}";
}

inline std::string stageButtonProject()
{
    std::string cells;
    int x = 0;
    // x runs on across the three kinds instead of starting again, so the 30 cells of 4 pixels lie
    // side by side. They take 120 pixels and fit the 128 wide image. It also decides the comma:
    // only the first cell has x = 0.
    for (const char* kind : { "ma_button_num_on_", "ma_button_num_off_", "ma_button_num_on_h_" })
        for (int d = 0; d <= 9; ++d, x += 4)
            cells += std::string(x ? ", " : "") + R"({"name": ")" + kind + std::to_string(d) + R"(", "x": )"
                + std::to_string(x) + R"(, "y": 0, "w": 4, "h": 4})";
    std::string j = R"({"cellMaps": [{"name": "ma_num_map", "image": "ma_num_map.png", "wrap": 0, "filter": 0,
        "shape": {"width": 128, "height": 4, "color": [200, 200, 40, 255]}, "cells": [)"
        + cells + R"(]},
        {"name": "ma_btn", "image": "ma_btn.png", "wrap": 0, "filter": 0,
        "shape": {"width": 16, "height": 16, "color": [250, 250, 250, 255]},
        "cells": [{"name": "button", "x": 0, "y": 0, "w": 16, "h": 16}]},
        {"name": "ma_common", "image": "ma_common.png", "wrap": 0, "filter": 0,
        "shape": {"width": 32, "height": 8, "color": [150, 90, 40, 255]},
        "cells": [{"name": "ma_bridge", "x": 0, "y": 0, "w": 32, "h": 8}]}], "packs": [)";
    j += digitPack();
    // The same list serves as parts and as animations, so each look has a part of the same name,
    // in the normal pack and in the "gogo" one alike.
    const std::vector<std::string> rest
        = { "button_stage_0", "button_stage_1", "button_stage_2", "button_stage_3", "button_stage_3ev" };
    j += ", " + instancePack("button_stage", rest, rest, "num/num");
    j += ", " + instancePack("button_gogo_quroquro_stage", rest, rest, "num/num");
    // Parts and animations are separate lists here because they differ in the first name: the part
    // is "button_stage", the animation "button_stage_h_3".
    j += ", "
        + instancePack("button_stage_2",
            { "button_stage", "button_stage_h_4_high", "button_stage_h_4_rainbow", "button_stage_h_4_high_ev",
                "button_stage_r_4_rainbow", "button_stage_r_4_high" },
            { "button_stage_h_3", "button_stage_h_4_high", "button_stage_h_4_rainbow", "button_stage_h_4_high_ev",
                "button_stage_r_4_rainbow", "button_stage_r_4_high" },
            "num/num");
    std::vector<std::string> changes;
    // Only changes to a higher look are generated, plus one to "3ev" from each. From 0 come "0_1",
    // "0_2", "0_3" and "0_3ev"; from 3 only "3_3ev". That makes ten names in all.
    for (int a = 0; a <= 3; ++a) {
        for (int b = a + 1; b <= 3; ++b)
            changes.push_back(std::to_string(a) + "_" + std::to_string(b));
        changes.push_back(std::to_string(a) + "_3ev");
    }
    j += ", "
        + instancePack("ma_stage_change",
            { "set_button_stage_0", "set_button_stage_1", "set_button_stage_2", "set_button_stage_3",
                "set_button_stage_3ev" },
            changes, "num/num");
    // The names are written out because they follow no counting pattern. The parts again all
    // instance the digit button, so a number can be set on each of them during the change.
    j += ", "
        + instancePack("ma_stage_change_2",
            { "set_button_stage_0", "set_button_stage_3", "set_button_stage_3ev", "set_button_stage_h_0",
                "set_button_stage_h_3", "set_button_stage_h_3ev", "set_button_stage_h_4_high", "set_button_stage_r_0",
                "set_button_stage_r_4_high", "set_button_stage_r_4_rainbow" },
            { "3_4", "3ev_4", "4_4", "change_h", "change_ev", "change_r" }, "num/num");
    j += ", "
        + instancePack("ma_stage_open",
            { "button_stage_2_normal", "button_stage_2_disable", "button_stage_2_gogo_normal",
                "button_stage_2_gogo_normal_1" },
            { "ma_stage_open", "ma_stage_open_gogo" }, "num/num");
    // The glow parts reuse the digit button simply to have something to instance; no artwork of
    // their own is needed.
    j += ", " + instancePack("anm_rainbow_all", { "glow" }, { "rainbow_all" }, "num/num");
    j += ", " + instancePack("anm_stage_rainbow", { "glow" }, { "stage_rainbow" }, "num/num");
    return j + "]}";
}

// The map menu: a header part, a footer with its buttons and badges, menu buttons and the nine
// event slots; the menu buttons stand apart, with the extra ones after them.
inline std::string menuProject(const std::vector<std::string>& extraMenuButtons = {})
{
    const std::vector<std::string> footerButtons = { "button_all_foot_gift_1", "button_all_foot_gacha_1",
        "button_all_foot_option", "button_all_foot_quro_1", "button_all_foot_search_1", "button_all_foot_otoku_1" };
    const std::vector<std::string> badges
        = { "badge_new_friend", "badge_new_gift", "badge_new_invite", "badge_event_gacha", "badge_new_gacha",
              "badge_fev", "badge_sale_gacha", "badge_new_quro", "badge_icon_coin_half_1", "badge_event_friend",
              "badge_event_invite", "badge_event_gift", "badge_event_quro", "badge_clover_badge_clover_1" };
    std::vector<std::string> menuButtons = { "button_mission_mission_daily_1", "button_item_free_item_free_1",
        "button_main_event_boost_1", "button_main_event_boost_2" };
    // The extra buttons go behind the four fixed ones, so adding some never moves the fixed ones
    // and tests can rely on their places.
    menuButtons.insert(menuButtons.end(), extraMenuButtons.begin(), extraMenuButtons.end());
    std::vector<std::string> slots;
    for (int i = 1; i <= 9; ++i)
        slots.push_back("event_" + std::to_string(i));

    // The packs refer to each other by name: the map instances the footer, header and button
    // packs, and the footer instances the button pack. A renamed pack must be changed in each of
    // those strings too.
    std::string j = R"({"cellMaps": [{"name": "menu_btn", "image": "menu_btn.png", "wrap": 0, "filter": 0,
        "shape": {"width": 16, "height": 16, "color": [90, 200, 90, 255]},
        "cells": [{"name": "button", "x": 0, "y": 0, "w": 16, "h": 16}]}], "packs": [)";
    // Footer: buttons instance the button pack; badges are plain images.
    j += R"({"name": "footer", "parts": [{"name": "root"})" + joinParts(footerButtons, "button/button");
    // Where the selected characters stand.
    j += R"(, {"name": "ch_footer_ch_footer_wait_1", "parent": "root", "type": 3, "instance": "header/header"})";
    for (const std::string& b : badges)
        j += R"(, {"name": ")" + b + R"(", "parent": "root"})";
    // Neither initialInstances result starts with a comma, hence the one between them; the badge
    // entries below bring their own.
    j += R"(], "animations": [{"name": "footer", "fps": 30, "frames": 10, "labels": [], "initial": {)"
        + initialInstances(footerButtons) + ", " + initialInstances({ "ch_footer_ch_footer_wait_1" });
    // Every badge has a cell from the start, so a badge that is not seen in a test was hidden by
    // the window's code and not left out by the project.
    for (const std::string& b : badges)
        j += R"(, ")" + b + R"(": {"cell": "menu_btn/button"})";
    j += "}}]}, ";
    j += R"({"name": "header", "parts": [{"name": "root"}, {"name": "face", "parent": "root"}],
        "animations": [{"name": "header", "fps": 30, "frames": 10, "labels": [],
        "initial": {"face": {"cell": "menu_btn/button"}}}]}, )";
    // The visible face has the same scale as the unseen hit area, 80 by 48, so a touch on what is
    // drawn also hits. Buttons placed 140 apart do not overlap at that size.
    j += R"({"name": "button", "parts": [{"name": "root"}, {"name": "_hit_area", "parent": "root"},
        {"name": "face", "parent": "root"}],
      "animations": [{"name": "button", "fps": 30, "frames": 10,
        "labels": [["normal", 0], ["tap", 2], ["disable", 5], ["active", 7]],
        "initial": {"_hit_area": {"cell": "menu_btn/button", "scaleX": 5, "scaleY": 3, "opacity": 0},
          "face": {"cell": "menu_btn/button", "scaleX": 5, "scaleY": 3}}}]}, )";
    j += R"({"name": "map", "parts": [{"name": "root"},
        {"name": "menu_footer_menu_footer_1", "parent": "root", "type": 3, "instance": "footer/footer"})"
        + joinParts(menuButtons, "button/button");
    for (const std::string& s : slots)
        j += R"(, {"name": ")" + s + R"(", "parent": "root"})";
    // This text is also an anchor: missionMenuProject searches for it word for word, as it does
    // for the header's initial entry below.
    j += R"(, {"name": "menu_header_menu_header_1", "parent": "root", "type": 3, "instance": "header/header"})";
    j += R"(], "animations": [{"name": "map", "fps": 30, "frames": 10, "labels": [], "initial": {
        "menu_footer_menu_footer_1": {"instance": {"start": 0, "end": 9, "loop": 0, "flags": 1}},
        "menu_header_menu_header_1": {"instance": {"start": 0, "end": 9, "loop": 0, "flags": 1}})";
    if (!menuButtons.empty())
        j += ", " + initialInstances(menuButtons);
    for (const std::string& s : slots)
        j += R"(, ")" + s + R"(": {"cell": "menu_btn/button"})";
    // Only the menu buttons are spread. The fixed four stand at x = 100, 240, 380 and 520 on y =
    // 900, the first extra one at (660, 900), and the second extra one starts the next row at
    // (100, 760). Footer buttons keep x = 0 and y = 0.
    return spreadParts(j + "}}]}]}", menuButtons, 100, 900);
}

// The tutorial's focus: the veil with its hole part and the tapping hand.
inline std::string focusInfoProject()
{
    return R"({"cellMaps": [{"name": "ui_info_img", "image": "mask.png",
        "shape": {"width": 8, "height": 8, "color": [255, 255, 255, 255]},
        "cells": [{"name": "ui_info_focus_mask", "w": 8, "h": 8}]}],
      "packs": [{"name": "anm_info_focus", "parts": [{"name": "root"}, {"name": "ui_info_focus"}],
        "animations": [{"name": "info_focus", "frames": 4}]},
        {"name": "anm_info_tap", "parts": [{"name": "root"}],
        "animations": [{"name": "info_tap_appear", "frames": 3}, {"name": "info_tap_wait", "frames": 3},
          {"name": "info_tap_appear_r", "frames": 3}, {"name": "info_tap_wait_r", "frames": 3}]}]})";
}

// The map menu with the area mission button: its in, out and act parts instance a pack whose
// "button_mission_dummy" plays the mission icon drawn from the "ui_mission" cell map; and the
// minimap button's pack.
inline std::string missionMenuProject()
{
    // The menu is built as text first and then extended by insertion, so the mission variant
    // follows changes to the plain menu without a second copy of it.
    std::string j = menuProject();
    // Inserts behind the first match only. When the anchor is absent the text stays unchanged
    // without an error, so rewording an anchor in menuProject makes the addition vanish silently.
    const auto insertAfter = [&j](const std::string& at, const std::string& text) {
        const size_t found = j.find(at);
        if (found != std::string::npos)
            j.insert(found + at.size(), text);
    };
    const std::vector<std::string> parts
        = { "anm_missionbutton_button_in", "anm_missionbutton_button_out", "anm_missionbutton_button_act_1" };
    // The new cell map goes in front of the existing one, which is why this text ends in a comma.
    // The same holds for the packs inserted below.
    insertAfter(R"("cellMaps": [)", R"({"name": "ui_mission", "image": "ui_mission.png", "wrap": 0, "filter": 0,
        "shape": {"width": 8, "height": 8, "color": [10, 10, 200, 255]},
        "cells": [{"name": "icon", "x": 0, "y": 0, "w": 8, "h": 8}]}, )");
    insertAfter(R"("packs": [)",
        instancePack("anm_minimap", { "button_minimap_minimap_1" }, { "minimap_button" }, "button/button") + ", ");
    // Goes in at the same anchor as the minimap pack, so it ends up in front of it. The order has
    // no effect on the links, which go by name: "button_mission_dummy" instances
    // "button_mission_area/mission_001".
    insertAfter(R"("packs": [)",
        instancePack("anm_missionbutton", { "button_mission_dummy" }, { "button_in", "button_out", "button_act" },
            "button_mission_area/mission_001")
            + R"(, {"name": "button_mission_area", "parts": [{"name": "root"}, {"name": "icon", "parent": "root"}],
        "animations": [{"name": "mission_001", "fps": 30, "frames": 10, "labels": [],
        "initial": {"icon": {"cell": "ui_mission/icon"}}}]}, )");
    // The anchor is the last part of the map pack, and joinParts starts with a comma, so the list
    // stays valid. The in, out and act parts all instance "button_act", whatever their own names
    // say.
    insertAfter(R"({"name": "menu_header_menu_header_1", "parent": "root", "type": 3, "instance": "header/header"})",
        joinParts(parts, "anm_missionbutton/button_act"));
    // A part needs an initial entry as well as its declaration, so the same list is used in both
    // places. The comma is added here because initialInstances does not start with one.
    insertAfter(R"("menu_header_menu_header_1": {"instance": {"start": 0, "end": 9, "loop": 0, "flags": 1}})",
        ", " + initialInstances(parts));
    return j;
}

} // namespace maptest
