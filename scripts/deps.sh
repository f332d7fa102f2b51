#!/usr/bin/env bash
# Installs, with apt, the Debian packages that are missing: "program" (the
# default) those that building and running Vellora needs, "tests" those and
# what only the tests need. Waits for a held dpkg lock instead of failing.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  libalglib-dev
  qt6-base-dev qt6-svg-dev libqt6svg6
  libqcustomplot-dev libqcustomplot2.1-qt6
  libzip-dev
  fonts-dejavu-core fonts-crosextra-carlito
)
case "${1:-program}" in
  program) ;;
  tests)
    packages+=(
      libgtest-dev libbenchmark-dev
      python3-lxml
      locales
      clang libclang-rt-dev valgrind
    )
    ;;
  *) echo "usage: $0 [program|tests]" >&2; exit 2 ;;
esac
[ "${VELLORA_DEPS_EXTRA:-}" ] && read -r -a extra <<<"$VELLORA_DEPS_EXTRA" && packages+=("${extra[@]}")

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
apt_opts=(-o DPkg::Lock::Timeout=600 -y -q)
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get "${apt_opts[@]}" update
$SUDO apt-get "${apt_opts[@]}" install --no-install-recommends "${missing[@]}"
