#!/usr/bin/env bash
# Soak run of Invert (not part of CI: fits may run for minutes): builds
# soak_invert in build and runs it offscreen.
#   scripts/soak.sh [COUNT=200] [STOP_SECONDS=20] [SEED=1]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/deps.sh" tests
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" -j "$(nproc)" --target soak_invert
cd "$root/build/tests/window"
QT_QPA_PLATFORM=offscreen QT_LOGGING_RULES='qt.qpa.*=false' ./soak_invert "${1:-200}" "${2:-20}" "${3:-1}"
