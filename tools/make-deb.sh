#!/usr/bin/env bash
# Builds the program in a release configuration and makes its Debian package,
# zefo2000_<version>_<arch>.deb, in the build folder (installs the missing Debian
# packages first, as tools/run-tests.sh does).
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/packages.sh
zefo_install_packages

build=${ZEFO_DEB_BUILD_DIR:-build-release}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZEFO_TESTS=OFF
cmake --build "$build"
(cd "$build" && cpack -G DEB)
ls "$build"/zefo2000_*.deb
