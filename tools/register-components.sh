#!/usr/bin/env bash
# Registers the program's five component libraries (zefo_2000, quarn_obliczenia,
# quarnprintmanager, movax_2000_com, formsdb) from a program directory in the user's
# registry ($QUARN_REGISTRY, or ~/.config/zefo2000/registry.ini), through the "regsvr" of
# that directory. A library registered from there already is left as it is. Fails, naming
# it, when a library is missing or cannot be registered; fails too when the directory holds
# another module without a "lib" prefix, which would not be a component library.
#   bash tools/register-components.sh PROGRAM_DIR
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: register-components.sh PROGRAM_DIR" >&2; exit 2; }
dir=$1
components=(zefo_2000 quarn_obliczenia quarnprintmanager movax_2000_com formsdb)

fail() { echo "register-components: $*" >&2; exit 1; }
[ -x "$dir/regsvr" ] || fail "no regsvr in $dir (is it a program directory?)"
for name in "${components[@]}"; do
  [ -f "$dir/$name.so" ] || fail "$name.so is missing from $dir"
done
shopt -s nullglob
for module in "$dir"/*.so; do
  name=$(basename "$module" .so)
  case "$name" in lib*) continue ;; esac
  [[ " ${components[*]} " == *" $name "* ]] || fail "$name.so in $dir is not a component library"
done
"$dir/regsvr" --program "$dir"
