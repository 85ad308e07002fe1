#!/usr/bin/env bash
# Installs what is missing (Debian 12), builds the program, registers its component
# libraries in the user's registry and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/packages.sh
zefo_install_packages

build=${ZEFO_BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZEFO_TESTS=OFF
cmake --build "$build"

bash tools/register-components.sh "$build/bin"

exec "$build/bin/Zefo2000" "$@"
