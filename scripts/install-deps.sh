#!/usr/bin/env bash
# Installs the Debian packages that orvelcalc needs, and only those missing:
#   install-deps.sh          to build and run the programs
#   install-deps.sh --test   the same, and what the tests and the style check need besides
set -euo pipefail
PACKAGES=(
  cmake g++ make pkg-config
  qt6-base-dev qt6-multimedia-dev qt6-qpa-plugins libgl-dev
  libsndfile1-dev libx11-dev
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-plugins-ugly gstreamer1.0-libav
  fonts-noto-cjk qt6-translations-l10n
)
TEST_PACKAGES=(
  clang-format libgtest-dev
  xvfb xauth xdotool x11-utils x11-xkb-utils openbox
  pulseaudio pulseaudio-utils sox
  gcc libc6-dev libx11-dev libxdamage-dev x11-apps imagemagick dbus
  clang libclang-rt-14-dev
)
case "${1:-}" in
  "") ;;
  --test) PACKAGES+=("${TEST_PACKAGES[@]}") ;;
  *) echo "usage: $0 [--test]" >&2; exit 2 ;;
esac
missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "need root or sudo to install: ${missing[*]}" >&2; exit 1; }
  SUDO=sudo
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
