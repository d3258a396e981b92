#!/usr/bin/env bash
# Writes every generated layout project under content/abp/ in one fixed order. Several generators
# add to projects another one wrote first (the maps' ui_menu_fes, the gift box's packs in
# ui_menu_main), so running one of them alone can reorder or drop what the others added: run this
# after editing any of them, and check that the diff holds only what you meant.
set -euo pipefail
cd "$(dirname "$0")"
for generator in gen_gift_icons gen_puzzle_projects gen_gimmick_projects gen_stage_projects gen_projects gen_tutorial_ui \
    gen_map_projects gen_notices_ui gen_collection_ui gen_friends_ui gen_missions_ui gen_options_ui gen_fest_ui gen_shop_ui \
    gen_gacha_ui gen_help_ui gen_eventmodes_ui gen_boardgame_ui gen_profile_ui gen_craft_ui gen_dojo_ui gen_garden_ui gen_rankings_ui gen_user_icons; do
  python3 "$generator.py" >/dev/null
done
