#!/usr/bin/env bash
# Runs the ratio benchmarks that guard the hot paths, each beside its hand-written anchor, and
# prints every figure (the median of BENCH_REPETITIONS runs, default 5) against its limit. Fails
# when a figure is over its limit or could not be measured, so a slip shows the day it lands.
#
#   scripts/bench.sh                  build the four benchmark programs into build/, then run them
#   BENCH_BUILD=0 scripts/bench.sh    run what is built
#
# The runs are pinned to BENCH_CPUS (a taskset list; default the last four cores, since the
# software GL driver draws on several threads). On a shared machine run it twice: a ratio is the
# two sides timed in turn, so it holds up under load, but a neighbour's burst still moves it.
set -euo pipefail
cd "$(dirname "$0")/.."

tree=build
repetitions="${BENCH_REPETITIONS:-5}"
cores=$(nproc)
cpus="${BENCH_CPUS:-$((cores > 4 ? cores - 4 : 0))-$((cores - 1))}"
programs=(bench_engine_renderer bench_engine_scene bench_game_master bench_game_server)

# program | benchmark (its argument) | counter | limit | what it measures
checks=(
  "bench_engine_renderer|BM_RendererOverHandWrittenRatio/1000|ratio|1.2|renderer, 1,000 quads"
  "bench_engine_renderer|BM_RendererOverHandWrittenRatio/10000|ratio|1.2|renderer, 10,000 quads"
  "bench_engine_scene|BM_Render2000SpritesEightTexturesOverHandWrittenRatio|ratio|1.2|2,000 sprites, eight textures"
  "bench_game_master|BM_ParseSynthesisedDocumentOverRawParseRatio/100|ratio|1.5|master load, 100 records"
  "bench_game_master|BM_ParseSynthesisedDocumentOverRawParseRatio/1000|ratio|1.5|master load, 1,000 records"
  "bench_game_master|BM_ParseSynthesisedDocumentOverRawParseRatio/3000|ratio|1.5|master load, 3,000 records"
  "bench_game_server|BM_SaveOverRawWriteRatio/1|ratio_folder_synced|1.2|save, 1 MB (folder synced)"
  "bench_game_server|BM_SaveOverRawWriteRatio/10|ratio_folder_synced|1.2|save, 10 MB (folder synced)"
  "bench_game_server|BM_SaveOverRawWriteRatio/30|ratio_folder_synced|1.2|save, 30 MB (folder synced)"
)

if [[ "${BENCH_BUILD:-1}" != 0 ]]; then
  if [[ ! -f $tree/build.ninja ]]; then
    bash scripts/build.sh
  else
    cmake --build "$tree" --target "${programs[@]}"
  fi
fi

results="$tree/bench-results"
mkdir -p "$results"
export ZQ2_RESOURCES="${ZQ2_RESOURCES:-$PWD/$tree/resources}"
for program in "${programs[@]}"; do
  # One run of each program for all of its figures: the benchmarks named in the table, whole.
  names=()
  for check in "${checks[@]}"; do
    IFS='|' read -r owner benchmark _ <<<"$check"
    [[ $owner == "$program" ]] && names+=("${benchmark%%/*}")
  done
  filter="^($(printf '%s\n' "${names[@]}" | sort -u | paste -sd '|'))(/|$)"
  echo "bench: $program (median of $repetitions, cores $cpus)"
  rm -f "$results/$program.json"
  taskset -c "$cpus" "$tree/bin/$program" --benchmark_filter="$filter" \
    --benchmark_repetitions="$repetitions" --benchmark_report_aggregates_only=true \
    --benchmark_out="$results/$program.json" --benchmark_out_format=json >"$results/$program.log" 2>&1 \
    || echo "bench: $program failed, see $results/$program.log"
done

python3 - "$results" "${checks[@]}" <<'EOF'
import json, os, sys

results, failed = sys.argv[1], 0
print("%-34s%7s%7s" % ("", "ratio", "limit"))
for check in sys.argv[2:]:
    program, benchmark, counter, limit, label = check.split("|")
    figure = None
    try:
        with open(os.path.join(results, program + ".json")) as f:
            runs = [run for run in json.load(f)["benchmarks"]
                    if run.get("run_name") == benchmark and not run.get("error_occurred")]
        # The median of the repetitions; a single repetition reports only itself.
        for run in runs:
            if run.get("aggregate_name") == "median" or (len(runs) == 1 and run.get("run_type") == "iteration"):
                figure = run.get(counter)
    except (OSError, ValueError, KeyError):
        pass
    if figure is None:
        failed += 1
        print("%-34s%7s%7.2f  NOT MEASURED" % (label, "-", float(limit)))
        continue
    over = figure > float(limit)
    failed += over
    print("%-34s%7.2f%7.2f  %s" % (label, figure, float(limit), "OVER" if over else "ok"))
sys.exit(1 if failed else 0)
EOF
