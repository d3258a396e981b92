#!/usr/bin/env bash
# Builds one movie: make_movie.sh ARTTOOL DESC.json FONT WxH FPS TONE_HZ OUT.mp4
# The frames are drawn by arttool (scaled to cover WxH), encoded to H.264 in MP4 with a short
# AAC tone, bit-exact and on one thread so the same inputs give the same bytes.
set -euo pipefail
if [ $# -ne 7 ]; then
  echo "usage: make_movie.sh ARTTOOL DESC.json FONT WxH FPS TONE_HZ OUT.mp4" >&2
  exit 2
fi
arttool=$1 desc=$2 font=$3 size=$4 fps=$5 tone=$6 out=$7
work=$(mktemp -d "${TMPDIR:-/tmp}/zq2-movie.XXXXXX")
trap 'rm -rf "$work"' EXIT
"$arttool" frames "$desc" "$work" --font "$font" --size "$size"
count=$(find "$work" -name 'frame_*.png' | wc -l)
seconds=$(awk -v n="$count" -v r="$fps" 'BEGIN { printf "%.3f", n / r }')
mkdir -p "$(dirname "$out")"
ffmpeg -nostdin -v error -y -threads 1 -framerate "$fps" -i "$work/frame_%04d.png" \
  -f lavfi -i "sine=frequency=$tone:sample_rate=44100:duration=$seconds" \
  -map 0:v -map 1:a -af "afade=t=out:st=0:d=$seconds,volume=0.3" \
  -c:v libx264 -preset veryfast -crf 28 -pix_fmt yuv420p -g "$fps" -x264-params threads=1 \
  -c:a aac -b:a 48k -ac 1 -shortest -map_metadata -1 \
  -flags +bitexact -fflags +bitexact -threads 1 "$work/out.mp4"
mv "$work/out.mp4" "$out"
