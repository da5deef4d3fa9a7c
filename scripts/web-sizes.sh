#!/usr/bin/env bash
# The size of each file of the web page as a phone downloads it: raw, gzip -9, brotli -q 11.
set -euo pipefail
dir="${1:-build/web}"
printf "%-16s %10s %10s %10s\n" file raw gzip brotli
total=(0 0 0)
for f in "$dir"/index.html "$dir"/glosshop.js "$dir"/glosshop.wasm "$dir"/glosshop.data; do
  raw=$(stat -c %s "$f")
  gz=$(gzip -9c "$f" | wc -c)
  br=$(brotli -c -q 11 "$f" | wc -c)
  total=($((total[0] + raw)) $((total[1] + gz)) $((total[2] + br)))
  printf "%-16s %10d %10d %10d\n" "$(basename "$f")" "$raw" "$gz" "$br"
done
printf "%-16s %10d %10d %10d\n" total "${total[@]}"
