#!/usr/bin/env bash
# Builds one sound of the recipe table: make_sound.sh TABLE RESOURCES_DIR PATH
# Looks PATH up in TABLE, renders it with sox (repeatable, no dither) or espeak-ng, and encodes
# it to AAC in an .m4a with ffmpeg (bit-exact, one thread) so the same row gives the same bytes.
set -euo pipefail
if [ $# -ne 3 ]; then
  echo "usage: make_sound.sh TABLE RESOURCES_DIR PATH" >&2
  exit 2
fi
table=$1 root=$2 path=$3
recipe=$(awk -v p="$path" '$1 == p { $1 = ""; sub(/^ /, ""); print; exit }' "$table")
if [ -z "$recipe" ]; then
  echo "make_sound: no recipe for $path in $table" >&2
  exit 1
fi
out="$root/$path"
mkdir -p "$(dirname "$out")"
work=$(mktemp -d "${TMPDIR:-/tmp}/zq2-sound.XXXXXX")
trap 'rm -rf "$work"' EXIT
if [[ $recipe == voice\ * ]]; then
  espeak-ng -v en -s 150 -w "$work/raw.wav" "${recipe#voice }"
  sox -R -D "$work/raw.wav" -r 44100 -c 1 -b 16 "$work/all.wav"
else
  parts=()
  i=0
  IFS='|' read -r -a segments <<<"$recipe"
  for segment in "${segments[@]}"; do
    # shellcheck disable=SC2086 # a segment is a list of sox effect words
    sox -R -D -n -r 44100 -c 1 -b 16 "$work/$i.wav" $segment
    parts+=("$work/$i.wav")
    i=$((i + 1))
  done
  if [ ${#parts[@]} -eq 1 ]; then
    mv "${parts[0]}" "$work/all.wav"
  else
    sox -R -D "${parts[@]}" "$work/all.wav"
  fi
fi
ffmpeg -nostdin -v error -y -threads 1 -i "$work/all.wav" -map_metadata -1 -c:a aac -b:a 64k \
  -flags:a +bitexact -fflags +bitexact -threads 1 "$work/out.m4a"
mv "$work/out.m4a" "$out"
