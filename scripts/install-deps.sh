#!/usr/bin/env bash
# Installs every Debian 12 package the project needs to build, run and test.
# The one list of packages; run as root (or through sudo).
set -euo pipefail

PACKAGES=(
  g++ cmake make pkg-config git
  qt6-base-dev qt6-base-dev-tools qt6-translations-l10n
  qt6-charts-dev libqt6opengl6-dev libgl-dev
  libqt6sql6-sqlite libqt6sql6-psql libsqlite3-dev
  libgsf-1-dev libzip-dev libxlsxwriter-dev libzint-dev
  fonts-noto-cjk
  xvfb xauth
  postgresql
  libpq-dev
  clang-format
  sqlite3
  poppler-utils zbar-tools openbox xdotool
  ninja-build ccache
)

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
# Another installation running at the same moment holds the package lock: wait
# for it rather than fail.
apt_get() { $SUDO apt-get -o DPkg::Lock::Timeout=600 "$@"; }
if ! apt_get install -y --no-install-recommends "${PACKAGES[@]}"; then
  apt_get update
  apt_get install -y --no-install-recommends "${PACKAGES[@]}"
fi

# A language locale, for the tests that compare code order on a PostgreSQL
# database created with one against the C-collated default.
if ! locale -a 2>/dev/null | grep -qiE '^en_US\.utf-?8$'; then
  apt_get install -y --no-install-recommends locales
  $SUDO sed -i 's/^# *\(en_US\.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^en_US\.UTF-8 UTF-8' /etc/locale.gen || echo 'en_US.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
  $SUDO locale-gen
  # A server already running reads new locales only outside the archive.
  $SUDO localedef --no-archive -i en_US -f UTF-8 en_US.UTF-8 || true
fi
