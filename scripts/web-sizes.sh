#!/usr/bin/env bash
# The size of each file of the web page as a phone downloads it: raw, gzip -9, brotli -q 11.
# On a web-dist folder (the default) the .gz and .br copies it holds are measured, and a file
# without them (the PNG icons, already compressed) counts as it is; on build/web each file is
# compressed here.
set -euo pipefail
dir="${1:-build/web-dist}"
printf "%-32s %10s %10s %10s\n" file raw gzip brotli
total=(0 0 0)
for f in "$dir"/*; do
  case "$f" in *.br | *.gz) continue ;; esac
  [ -f "$f" ] || continue
  raw=$(stat -c %s "$f")
  if [ -f "$f.gz" ]; then gz=$(stat -c %s "$f.gz"); elif [[ "$f" == *.png ]]; then gz=$raw; else gz=$(gzip -9c "$f" | wc -c); fi
  if [ -f "$f.br" ]; then br=$(stat -c %s "$f.br"); elif [[ "$f" == *.png ]]; then br=$raw; else br=$(brotli -c -q 11 "$f" | wc -c); fi
  total=($((total[0] + raw)) $((total[1] + gz)) $((total[2] + br)))
  printf "%-32s %10d %10d %10d\n" "$(basename "$f")" "$raw" "$gz" "$br"
done
printf "%-32s %10d %10d %10d\n" total "${total[@]}"
