#!/usr/bin/env bash
# Installs the Debian packages that Kelpa's build and tests need, if any are
# missing. Quick when everything is there already.
set -euo pipefail

packages=(
  g++ cmake ninja-build clang-format
  qt6-base-dev qt6-svg-dev qt6-translations-l10n
  llvm-14 clang-14 libclang-rt-14-dev
  googletest libgtest-dev libbenchmark-dev
  fonts-ipafont-gothic poppler-utils mandoc
  libx11-dev libxtst-dev libfontconfig-dev libcups2-dev xvfb twm
)

# Used where present and never required: the Debian package's tools, the
# validators of the desktop files, the readers a CSV test hands its file
# to, numpy and scipy, which the further views' numbers are checked
# against, and the scheduler and its tools that the printing tests run a
# print system of their own with (never the machine's). As root they come
# with the rest.
optional=(dpkg-dev appstream appstream-compose desktop-file-utils python3-pandas
  python3-numpy python3-scipy cups-daemon cups-client zsh bash-completion)

# Sets missing to those of the named packages that are not installed.
find_missing() {
  missing=()
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
}

if [ "$(id -u)" -eq 0 ]; then
  find_missing "${packages[@]}" "${optional[@]}"
  if [ ${#missing[@]} -eq 0 ]; then
    exit 0
  fi
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  find_missing "${packages[@]}"
  if [ ${#missing[@]} -eq 0 ]; then
    exit 0
  fi
  echo "Kelpa needs these Debian packages:" >&2
  echo "  sudo apt-get install ${missing[*]}" >&2
  exit 1
fi
