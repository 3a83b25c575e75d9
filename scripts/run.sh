#!/usr/bin/env bash
# Builds Kelpa and its exporter (build/tools/kelpa-export, which the README
# points to), then starts Kelpa. Arguments go to the program.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
cmake -S "$root" -B "$root/build" -G Ninja >/dev/null
cmake --build "$root/build" --target kelpa kelpa-export kelpa-export-pictures
exec "$root/build/shell/kelpa" "$@"
