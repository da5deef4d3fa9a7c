#!/usr/bin/env bash
# Installs the Debian packages that Gloss Hop needs to build, test and run.
# As root it installs what is missing with apt-get; otherwise it prints the command to run.
set -euo pipefail

packages=(
  build-essential cmake pkg-config git python3 clang-format
  libglm-dev nlohmann-json3-dev libcli11-dev libstb-dev
  libsdl2-dev libepoxy-dev libopenal-dev libsqlite3-dev
  # the desktop finds its fonts through fontconfig
  libfontconfig-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core
  # the PNG icons made from the SVG art (scripts/make-icons.sh)
  librsvg2-bin
  # the man page, made from glosshop --help at build time
  help2man
  # the packaging test's checks of the installed files: the desktop entry
  # (desktop-file-validate), the AppStream metainfo (appstreamcli validate), the man page
  # (man -l)
  desktop-file-utils appstream man-db
  xvfb xauth libgl1-mesa-dri
  # the web build: emscripten (with its Node and acorn), the font subsetter, compressors for
  # the size report, Chromium and npm for the browser test
  emscripten nodejs node-acorn fonttools brotli gzip chromium python3
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

# npm comes with some builds of Node and as its own package with Debian's.
if ! command -v npm >/dev/null 2>&1; then missing+=(npm); fi

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: every package is already installed"
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  echo "install-deps: these packages are missing: ${missing[*]}" >&2
  echo "install-deps: run as root:  apt-get install -y --no-install-recommends ${missing[*]}" >&2
  exit 1
fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
