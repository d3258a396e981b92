#!/usr/bin/env python3
"""Writes content/abp/ui_zqlist.json, the project the gacha and the character list play their
dialogs from. Each feature adds its own packs from its own module (add_packs(project)); this
script only lays the shared ground: the frame, button and number art and the button packs.
    python3 tools/content/gen_zqlist.py
"""
import importlib
import sys

import gen_projects as gp

# The features' modules that add packs to the project as it is made, in order; a missing one is
# skipped. The collection's generator merges its own packs into the written file afterwards.
MODULES = ["gen_gacha_ui", "gen_gacha_wnd_ui"]


def ui_zqlist():
    p = gp.Project("ui_zqlist", gp.common_maps("ui_zqlist"))
    p.maps.append(gp.num_cells())
    p.packs.append(gp.button_pack())
    dummy = gp.placeholder("ui_zqlist")
    p.maps += dummy.maps
    p.packs += dummy.packs
    for name in MODULES:
        try:
            module = importlib.import_module(name)
        except ImportError:
            continue
        module.add_packs(p)
    return p


def main():
    ui_zqlist().write(".")
    import gen_collection_ui
    gen_collection_ui.main()
    return 0


if __name__ == "__main__":
    sys.exit(main())
