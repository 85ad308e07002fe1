#!/usr/bin/env bash
# Installs what is missing (Debian 12), builds the program, registers every component
# library in the user's registry and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/packages.sh
zefo_install_packages

build=${ZEFO_BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZEFO_TESTS=OFF
cmake --build "$build"

# Component libraries: the modules without a "lib" prefix in the program directory.
for library in "$build"/bin/*.so; do
  case "$(basename "$library")" in
    lib*) ;;
    *) "$build/bin/regsvr" "$library" ;;
  esac
done

exec "$build/bin/Zefo2000" "$@"
