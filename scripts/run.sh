#!/usr/bin/env bash
# Builds Kelpa and starts it. Arguments go to the program.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
cmake -S "$root" -B "$root/build" -G Ninja >/dev/null
cmake --build "$root/build" --target kelpa
exec "$root/build/shell/kelpa" "$@"
