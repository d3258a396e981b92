#!/usr/bin/env bash
# Fails when a source file includes a header of a folder its layer may not see, or when a feature
# library links another feature or the app shell.
# The map below is the only copy of the layering rules: each line is a folder, then the folders
# its files may include besides its own. The longest folder that holds a file applies; a folder
# ending in /* stands for each of its subfolders (which then may not see each other).
# tests/ and bench/ may include anything. Folders that do not exist yet are fine.
set -euo pipefail
cd "$(dirname "$0")/.."

scene_lib="engine/math engine/core engine/platform engine/renderer engine/scene engine/actions engine/text engine/director"
engine_all="$scene_lib engine/ui engine/extension engine/audio engine/network engine/physics"
json="engine/core engine/math game/json"
shared_game="game/json game/ui game/master game/server game/api game/puzzle game/map"

read -r -d '' LAYERS <<EOF || true
engine/math       :
engine/core       : engine/math
engine/platform   : engine/math engine/core
engine/renderer   : engine/math engine/core engine/platform
engine/scene      : $scene_lib
engine/actions    : $scene_lib
engine/text       : $scene_lib
engine/director   : $scene_lib
engine/ui         : $scene_lib engine/audio
engine/extension  : $scene_lib engine/ui
engine/audio      : $scene_lib
engine/network    : $scene_lib
engine/physics    : $scene_lib
anim              : $engine_all
game/json         : engine/core engine/math
game/ui           : $engine_all anim game/json
game/master       : $json
game/server       : $json game/master
game/api          : $engine_all anim game/json game/ui game/master game/server
game/puzzle       : $engine_all anim game/json game/ui game/master game/server game/api
game/map          : $engine_all anim game/json game/ui game/master game/server game/api game/puzzle
game/features/*   : $engine_all anim $shared_game
game/app          : $engine_all anim $shared_game game/features game/app
tools             : $engine_all anim game/json game/master
tools/boardreplay : $engine_all anim game/json game/ui game/master game/server game/api game/puzzle
EOF

declare -A allowed
folders=()
while IFS= read -r line; do
    [[ -z "$line" ]] && continue
    folder="${line%%:*}"
    folder="${folder// /}"
    read -r -a may <<<"${line#*:}"
    allowed[$folder]=" ${may[*]} "
    folders+=("$folder")
done <<<"$LAYERS"

# The rule for a file: the longest folder in the map that holds it; prints "folder own-folder".
rule_for() {
    local path="$1" best="" own="" f base sub
    for f in "${folders[@]}"; do
        if [[ "$f" == */\* ]]; then
            base="${f%/\*}/"
            [[ "$path" == "$base"?*/* ]] || continue
            sub="${path#"$base"}"
            sub="$base${sub%%/*}"
            if ((${#base} > ${#best})); then best="$f" own="$sub"; fi
        elif [[ "$path" == "$f"/* ]] && ((${#f} > ${#best})); then
            best="$f" own="$f"
        fi
    done
    [[ -n "$best" ]] && echo "$best $own"
}

# The folder in the map an included header belongs to (its first two path parts for game/features),
# left in REPLY: called once per distinct include, without a subshell, as forks dominated the check.
target_folder() {
    local inc="$1" best="" f base sub
    for f in "${folders[@]}"; do
        if [[ "$f" == */\* ]]; then
            base="${f%/\*}/"
            [[ "$inc" == "$base"?*/* ]] || continue
            sub="${inc#"$base"}"
            if ((${#base} > ${#best})); then best="$base${sub%%/*}"; fi
        elif [[ "$inc" == "$f"/* ]] && ((${#f} > ${#best})); then
            best="$f"
        fi
    done
    REPLY="$best"
}

failures=0
declare -A rule_cache target_cache
# Every quoted include of every source, read by one grep: "file:line:text".
while IFS= read -r hit; do
    [[ -z "$hit" ]] && continue
    file="${hit%%:*}"
    rest="${hit#*:}"
    lineno="${rest%%:*}"
    dir="${file%/*}"
    if [[ -z "${rule_cache[$dir]+x}" ]]; then rule_cache[$dir]="$(rule_for "$file" || true)"; fi
    rule="${rule_cache[$dir]}"
    [[ -z "$rule" ]] && continue
    folder="${rule%% *}"
    own="${rule#* }"
    inc="${rest#*\"}"
    inc="${inc%%\"*}"
    [[ "$inc" == */* ]] || continue
    if [[ -z "${target_cache[$inc]+x}" ]]; then
        target_folder "$inc"
        target_cache[$inc]="$REPLY"
    fi
    target="${target_cache[$inc]}"
    [[ -z "$target" ]] && continue
    [[ "$target" == "$own" || "$target" == "$own"/* || "$inc" == "$own"/* ]] && continue
    ok=0
    for may in ${allowed[$folder]}; do
        if [[ "$target" == "$may" || "$target" == "$may"/* ]]; then ok=1; break; fi
    done
    if ((ok == 0)); then
        echo "$file:$lineno: includes \"$inc\": $own may not see $target (may see:${allowed[$folder]% })"
        failures=$((failures + 1))
    fi
done < <(find engine anim game tools -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.c' \) \
    -print0 2>/dev/null | sort -z | xargs -0 -r grep -H -n '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' || true)

# A feature library links only the layers below it: never another feature's library, the list of
# all features, or the app shell. Each feature's own CMake files are read (comments skipped).
while IFS= read -r list; do
    [[ -z "$list" ]] && continue
    rel="${list#game/features/}"
    feature="${rel%%/*}"
    while IFS= read -r hit; do
        [[ -z "$hit" ]] && continue
        lineno="${hit%%:*}"
        code="${hit#*:}"
        code="${code%%#*}"
        while IFS= read -r target; do
            [[ -z "$target" || "$target" == "game_feature_$feature" ]] && continue
            echo "$list:$lineno: links $target: the feature $feature may link only the layers below it"
            failures=$((failures + 1))
        done < <(grep -oE '\b(game_feature_[A-Za-z0-9_]+|game_app|zq2|ZQ2_FEATURES)\b' <<<"$code" | sort -u || true)
    done < <(grep -nE 'game_feature_|game_app|zq2|ZQ2_FEATURES' "$list" || true)
done < <(find game/features -mindepth 2 \( -name CMakeLists.txt -o -name '*.cmake' \) 2>/dev/null | sort || true)

if ((failures > 0)); then
    echo "layer check: $failures include(s) or link(s) break the layer map in scripts/check_layers.sh" >&2
    exit 1
fi
echo "layer check: every include and feature link follows the layer map"
