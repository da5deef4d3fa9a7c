#!/usr/bin/env bash
# make install and make uninstall (see the Makefile).
#
#   scripts/install.sh install BUILD_DIR PREFIX MANIFEST     DESTDIR from the environment
#   scripts/install.sh uninstall MANIFEST
#
# install copies what BUILD_DIR holds (cmake --install: the game, its assets, the desktop's
# files; see packaging/Packaging.cmake) under DESTDIR/PREFIX. It builds nothing and installs no
# package: when the game is not built it says so and stops. It writes MANIFEST: every file it
# put in place and every folder it had to make, as the full paths they have on disk (with
# DESTDIR), so that uninstall removes exactly those, and never the same paths under the real
# prefix after a staged install.
#
# uninstall removes each file of MANIFEST, then each folder of it that is empty (deepest
# first; a folder that holds anything else stays), then MANIFEST itself.
set -euo pipefail
export LC_ALL=C

absolute() {  # a path made absolute against the working folder, without a trailing slash
  local path="$1"
  case "$path" in
    /*) ;;
    *) path="$PWD/$path" ;;
  esac
  while [ "${#path}" -gt 1 ] && [ "${path%/}" != "$path" ]; do path="${path%/}"; done
  printf '%s\n' "$path"
}

install() {
  local build="$1" prefix manifest dest
  prefix="$(absolute "$2")"
  manifest="$(absolute "$3")"
  dest="${DESTDIR:-}"
  [ -n "$dest" ] && dest="$(absolute "$dest")"
  [ "$dest" = / ] && dest=""
  if [ ! -x "$build/glosshop" ] || [ ! -f "$build/cmake_install.cmake" ]; then
    echo "make install: nothing to install: $build/glosshop is not built." >&2
    echo "make install: build it first, as yourself: make run (or make build-release)." >&2
    echo "make install: it copies what is built; it builds nothing and installs no package." >&2
    exit 1
  fi

  # A trial install into a scratch folder lists the files and folders the real one will
  # have, before anything exists there; the folders that do not exist yet are the ones the
  # install makes (DESTDIR itself and the folders above it among them when they are new).
  scratch="$(mktemp -d)"
  trap 'rm -rf "$scratch"' EXIT
  if ! DESTDIR="$scratch/stage" cmake --install "$build" --prefix "$prefix" >"$scratch/log" 2>&1; then
    cat "$scratch/log" >&2
    exit 1
  fi
  local files=() made=() path
  while IFS= read -r path; do
    files+=("$dest$path")
  done < <(cd "$scratch/stage" && find . ! -type d | sed 's/^\.//' | sort)
  while IFS= read -r path; do
    if [ ! -d "$dest$path" ]; then made+=("$dest$path/"); fi
  done < <(cd "$scratch/stage" && find . -mindepth 1 -type d | sed 's/^\.//')
  path="$dest"
  while [ -n "$path" ] && [ ! -d "$path" ]; do
    made+=("$path/")
    path="$(dirname "$path")"
  done

  DESTDIR="$dest" cmake --install "$build" --prefix "$prefix"
  local installed=${#files[@]}

  # The list. An earlier install into the same place keeps the folders it made on the list;
  # one into another place is forgotten (its files stay where they are).
  local where="# glosshop install into ${dest:-}${prefix} (DESTDIR=${dest:-none}, PREFIX=$prefix)"
  local earlier=()
  if [ -f "$manifest" ]; then
    if [ "$(head -n 1 "$manifest")" = "$where" ]; then
      while IFS= read -r path; do earlier+=("$path"); done < <(tail -n +2 "$manifest")
    else
      echo "make install: $manifest listed an install elsewhere ($(head -n 1 "$manifest" | sed 's/^# glosshop install into //')); make uninstall now removes this one"
    fi
  fi
  for path in "${earlier[@]}"; do
    if [ "${path%/}" = "$path" ]; then files+=("$path"); else made+=("$path"); fi
  done
  mkdir -p "$(dirname "$manifest")"
  {
    echo "$where"
    printf '%s\n' "${files[@]}" | sort -u
    # Folders end in a slash, deepest first (a folder sorts before every path inside it).
    if [ ${#made[@]} -gt 0 ]; then printf '%s\n' "${made[@]}" | sort -u -r; fi
  } >"$manifest.tmp"
  mv "$manifest.tmp" "$manifest"
  echo "make install: $installed files in ${dest}${prefix}, listed in $manifest for make uninstall"
}

uninstall() {
  local manifest="$1" path files=0 folders=0
  if [ ! -f "$manifest" ]; then
    echo "make uninstall: nothing to uninstall: no $manifest (make install writes it)" >&2
    exit 1
  fi
  while IFS= read -r path; do
    case "$path" in
      '#'* | '') ;;
      */) ;;
      *)
        if [ -e "$path" ] || [ -L "$path" ]; then
          rm -f -- "$path"
          files=$((files + 1))
        fi
        ;;
    esac
  done <"$manifest"
  while IFS= read -r path; do
    case "$path" in
      '#'*) ;;
      */) rmdir -- "$path" 2>/dev/null && folders=$((folders + 1)) ;;
    esac
  done <"$manifest"
  rm -f -- "$manifest"
  echo "make uninstall: removed $files files and $folders empty folders that make install made"
}

case "${1:-}" in
  install) install "${2:?build folder}" "${3:?prefix}" "${4:?manifest}" ;;
  uninstall) uninstall "${2:?manifest}" ;;
  *)
    echo "usage: install.sh install BUILD_DIR PREFIX MANIFEST | uninstall MANIFEST" >&2
    exit 2
    ;;
esac
