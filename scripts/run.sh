#!/usr/bin/env bash
# Builds Vellora (without its tests and benchmarks, in build-app) and starts it.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/deps.sh" program
cmake -S "$root" -B "$root/build-app" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVELLORA_BUILD_TESTS=OFF -DVELLORA_BUILD_BENCH=OFF >/dev/null
cmake --build "$root/build-app" --target vellora
exec "$root/build-app/app/vellora" "$@"
