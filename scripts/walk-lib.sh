# Shared by the walk scripts (sourced, not run): a walk passes only when its test cases ran (none
# skipped, none missing) and it left pictures behind.

# walk_run LOG COMMAND...: runs a GoogleTest command, its output shown and kept in LOG, and fails
# when the command fails, runs no case, or skips one (a walk that skips proved nothing).
walk_run() {
    local log="$1"
    shift
    local status=0
    "$@" 2>&1 | tee "$log" || status=${PIPESTATUS[0]}
    if [[ $status -ne 0 ]]; then
        echo "walk: $* failed (exit $status)" >&2
        return 1
    fi
    if ! grep -qE '^\[==========\] [1-9][0-9]* tests? from .* ran\.' "$log"; then
        echo "walk: $* ran no test case" >&2
        return 1
    fi
    if grep -q '^\[  SKIPPED \]' "$log"; then
        echo "walk: cases were skipped, so the walk proved nothing:" >&2
        grep -A1 ': Skipped$' "$log" | grep -v ': Skipped$\|^--$' | sort -u | sed 's/^/    /' >&2
        return 1
    fi
}

# walk_pictures DIR NAME: fails when DIR (searched whole) holds no PNG; lists them otherwise.
walk_pictures() {
    local dir="$1" name="$2" count
    count=$(find "$dir" -name '*.png' 2>/dev/null | wc -l)
    if [[ $count -eq 0 ]]; then
        echo "$name: no picture in $dir" >&2
        return 1
    fi
    echo "$name: $count pictures in $dir"
}
