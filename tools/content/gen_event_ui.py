"""The event feature's dialogs: the rainbow-flag challenge in ui_menu_main and the rolling draw's
result layouts in ui_rolling. The projects' own generators call these before writing, so the
dialogs travel in the projects the game opens them from.
"""
import gen_projects as gp

# The result layouts of the rolling draw; each holder carries the title, the lines, the
# character and the item parts.
ROLLING_LAYOUTS = ["dlg_rolling_rare", "dlg_rolling_letter", "dlg_rolling_normal", "dlg_rolling_letter_2",
                   "dlg_rolling_other", "dlg_rolling_event", "dlg_rolling_garden", "dlg_rolling_letter_sugoroku"]
ROLLING_TEXTS = ["systemfont_name", "ui_dummy_systemfont_name"] + ["systemfont_%d" % n for n in range(1, 6)] + [
    "ch_dummy_r_1", "ui_item_dummy"]
RAINBOW_BUTTONS = ["button_rainbow_go", "button_rainbow_clear", "button_all_event_tuto_1"]
RAINBOW_TEXTS = ["ui_button_rainbowstage_none", "stagebutton", "num_time_num_time_daily_1", "ui_rainbow_time_base",
                 "ui_rainbow_time_txt_1", "ui_rainbow_time_txt_2", "ui_systemfont_date", "ui_dummy_systemfont_1"]


def extend_menu_main(project):
    gp.dialog(project, "anm_dlg_flag_rainbow",
              [("dlg_flag_rainbow", "dlg_flag_rainbow", gp.buttons(*RAINBOW_BUTTONS) + gp.texts(*RAINBOW_TEXTS))],
              ["button_common_close"], **gp.UNDER_BUTTONS)


def rolling_packs(maps):
    """The result dialog's packs for ui_rolling (written from a list of packs)."""
    project = gp.Project("ui_rolling", maps)
    gp.dialog(project, "anm_dlg_rolling",
              [(name, name, gp.texts(*ROLLING_TEXTS)) for name in ROLLING_LAYOUTS], [], body_scale=(9, 7))
    # The lines stand centred under the title, as it does, inside the frame's rim; the character
    # stands below them, and a line at the foot says how the dialog closes, as it has no button.
    places = {"systemfont_name": (0, 160), "ui_dummy_systemfont_name": (0, 160), "ch_dummy_r_1": (0, -80),
              "ui_item_dummy": (120, -80)}
    places.update({"systemfont_%d" % n: (0, 110 - 42 * (n - 1)) for n in range(1, 6)})
    for pack in project.packs:
        if pack["name"] not in ["holder_" + name for name in ROLLING_LAYOUTS]:
            continue
        pack["parts"].append({"name": "ui_txt_tap_close"})
        initial = pack["animations"][0]["initial"]
        # The game writes its lines at 24 points: the parts draw them large enough to read in the
        # default window.
        for part, (x, y) in places.items():
            initial[part] = {"x": x, "y": y}
            if part.startswith("systemfont"):
                initial[part].update({"scaleX": 1.2, "scaleY": 1.2})
        initial["ui_txt_tap_close"] = {"cell": "dot/dot", "x": 0, "y": -164, "scaleX": 420 / 8, "scaleY": 44 / 8}
    return project.packs
