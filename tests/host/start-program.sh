#!/usr/bin/env bash
# What the README's run command does after its build, from a program folder whose path
# holds a blank and Polish letters, with an empty home: registers the components through
# tools/register-components.sh, starts Zefo2000, lets it close its main window as soon as
# it is shown (the close request a user's close box makes) and checks that it ended well
# and wrote its closing log. Then the same again: the second run registers nothing anew.
#   bash start-program.sh BIN_DIR SOURCE_DIR
set -euo pipefail
bin=$1
source_dir=$2
fail() { echo "start-program: $*" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
program="$work/Zeznania podatkowe ąćęłńóśźż/bin"
mkdir -p "$program"
# The program folder as the build leaves it, tests' own files aside.
cp -a "$bin/." "$program/"
home=$work/home
mkdir -p "$home"
export HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share
unset QUARN_REGISTRY

start() {
  rm -f "$program/close.dat"
  local out status=0
  out=$(ZEFO2000_QUIT_AFTER_SHOW=1 timeout 120 "$program/Zefo2000" 2> "$work/stderr") || status=$?
  [ "$status" -ne 124 ] || fail "Zefo2000 did not close within 120 s (a message box waiting?): $(cat "$work/stderr")"
  [ "$status" -eq 0 ] || fail "Zefo2000 ended with status $status: $(cat "$work/stderr")"
  [ "$out" = "0" ] || fail "Zefo2000 listed '$out' forms in a fresh data folder"
  [ -s "$program/close.dat" ] || fail "Zefo2000 wrote no closing log"
}

first=$(bash "$source_dir/tools/register-components.sh" "$program") || fail "registration failed"
registry=$XDG_CONFIG_HOME/zefo2000/registry.ini
for library in zefo_2000 quarn_obliczenia quarnprintmanager movax_2000_com formsdb; do
  grep -qF "$program/$library.so" "$registry" || fail "$library.so not registered from $program"
done
[ "$(grep -c 'InprocServer32' "$registry")" -ge 5 ] || fail "fewer than five classes registered"
start
before=$(md5sum < "$registry")
second=$(bash "$source_dir/tools/register-components.sh" "$program") || fail "the second registration failed"
grep -q 'already' <<< "$second" || fail "the second run registered again: $second"
[ "$before" = "$(md5sum < "$registry")" ] || fail "the second run changed the registry"
start

# Help and version are printed without a window, so without any display at all.
help=$(QT_QPA_PLATFORM=xcb DISPLAY= "$program/Zefo2000" --help) || fail "Zefo2000 --help failed"
grep -q 'Użycie: Zefo2000' <<< "$help" || fail "Zefo2000 --help printed: $help"
version=$(QT_QPA_PLATFORM=xcb DISPLAY= "$program/Zefo2000" --version) || fail "Zefo2000 --version failed"
grep -q '^Zefo2000 (ZEFO 2000) [0-9]' <<< "$version" || fail "Zefo2000 --version printed: $version"

# A module without a "lib" prefix that is not a component is refused by name.
touch "$program/stray.so"
if out=$(bash "$source_dir/tools/register-components.sh" "$program" 2>&1); then
  fail "a stray module was not refused"
fi
grep -q 'stray.so' <<< "$out" || fail "the refusal does not name the stray module: $out"
echo "started and closed twice from $program; registration: $(wc -l <<< "$first") lines, then: $second"
