#!/usr/bin/env bash
# Installs a build into a temporary prefix and starts the installed programs from there as
# an ordinary user whose program folder is read-only (the start-up test and "zefo forms"),
# then builds the Debian package and inspects it: its files, its dependencies, lintian and
# the desktop entry. The package itself is not installed here (that needs a fresh system).
#   bash tools/check-install.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-test}
work=$(mktemp -d)
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
chmod 755 "$work"
fail() { echo "check-install: $*" >&2; exit 1; }

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" > "$work/install.log"
program=$prefix/lib/zefo2000
touch "$work/installed"
for f in Zefo2000 zefo zefo-commands regsvr zefo_2000.so okna/zefo_2000_okna.so okna/quarn_obliczenia_okna.so formsdb.so libzefo_platform.so zefo_2000.ini podatek.ini \
         pit-37.scr pdf/pit-37.pdf help/urzedy.csv zefo2000.installed; do
  [ -e "$program/$f" ] || fail "missing from the program folder: $f"
done
# The modules without a "lib" prefix in the program folder are the component libraries.
components="formsdb.so movax_2000_com.so quarn_obliczenia.so quarnprintmanager.so zefo_2000.so"
modules=$(cd "$program" && ls -- *.so | grep -v '^lib' | sort | xargs)
[ "$modules" = "$components" ] || fail "the program folder's component modules are '$modules'"
for p in Zefo2000 zefo; do
  [ "$(readlink "$prefix/bin/$p")" = "../lib/zefo2000/$p" ] || fail "bin/$p is not a link to the program folder"
done
for f in applications/zefo2000.desktop icons/hicolor/scalable/apps/zefo2000.svg \
         icons/hicolor/48x48/apps/zefo2000.png icons/hicolor/256x256/apps/zefo2000.png \
         man/man1/zefo.1.gz man/man1/Zefo2000.1.gz; do
  [ -f "$prefix/share/$f" ] || fail "missing: share/$f"
done
desktop-file-validate "$prefix/share/applications/zefo2000.desktop"

# The user: a fresh home; the program folder read-only to them (root writes anywhere, so
# root runs the programs as "nobody").
home=$work/home
mkdir -p "$home"
chmod 777 "$home"
chmod -R a-w "$program"
as_user() {
  local env=(env -i PATH=/usr/bin:/bin HOME="$home" QT_QPA_PLATFORM=offscreen
             ASAN_OPTIONS=detect_leaks=0 LANG=C.UTF-8)
  if [ "$(id -u)" -eq 0 ]; then
    setpriv --reuid=nobody --regid=nogroup --clear-groups "${env[@]}" "$@"
  else
    "${env[@]}" "$@"
  fi
}
# Moved after installing: the programs find their folder by themselves.
mv "$prefix" "$work/moved"
prefix=$work/moved
program=$prefix/lib/zefo2000

count=$(as_user env ZEFO2000_QUIT_AFTER_SHOW=1 "$prefix/bin/Zefo2000") \
  || fail "the installed Zefo2000 did not start"
[ "$count" = "0" ] || fail "the installed Zefo2000 listed '$count' forms in a fresh data folder"
registry=$home/.config/zefo2000/registry.ini
for library in zefo_2000 quarn_obliczenia quarnprintmanager movax_2000_com formsdb; do
  grep -q "$program/$library.so" "$registry" || fail "$library.so not registered from $program"
done
data=$home/.local/share/zefo2000
for f in close.dat defaults.ini _dane; do
  [ -e "$data/$f" ] || fail "the installed program did not keep $f in $data"
done
[ -z "$(find "$program" -newer "$work/installed" -print -quit)" ] \
  || fail "the installed program wrote into its own folder"
# The registration script of the run command, on the installed folder, into another registry.
as_user env QUARN_REGISTRY="$home/script-registry.ini" bash "$PWD/tools/register-components.sh" "$program" \
  > /dev/null || fail "tools/register-components.sh failed on the installed program folder"
for library in zefo_2000 quarn_obliczenia quarnprintmanager movax_2000_com formsdb; do
  grep -q "$program/$library.so" "$home/script-registry.ini" || fail "the script did not register $library.so"
done
forms=$(as_user "$prefix/bin/zefo" forms) || fail "the installed zefo forms failed"
grep -q '^PIT-37' <<< "$forms" || fail "zefo forms does not list PIT-37: $forms"
# The commands zefo hands on run in the program beside it, through the link in bin/.
help=$(as_user "$prefix/bin/zefo" --help) || fail "the installed zefo --help failed"
grep -q 'zefo register' <<< "$help" || fail "the installed zefo does not hand commands on: $help"
echo "install: started from $prefix as $(as_user id -un), $(wc -l <<< "$forms") declarations listed"

# The Debian package of the same build.
(cd "$build" && cpack -G DEB -B "$work/deb" > "$work/cpack.log") || { cat "$work/cpack.log"; fail "cpack failed"; }
deb=$(ls "$work"/deb/zefo2000_*.deb)
dpkg-deb -c "$deb" > "$work/contents"
for f in ./usr/lib/zefo2000/Zefo2000 ./usr/lib/zefo2000/zefo_2000.so ./usr/lib/zefo2000/pdf/pit-37.pdf \
         ./usr/lib/zefo2000/zefo2000.installed ./usr/share/applications/zefo2000.desktop \
         ./usr/share/icons/hicolor/256x256/apps/zefo2000.png ./usr/share/doc/zefo2000/copyright \
         "./usr/bin/Zefo2000 -> ../lib/zefo2000/Zefo2000" "./usr/bin/zefo -> ../lib/zefo2000/zefo"; do
  grep -qF -- " $f" "$work/contents" || fail "the package lacks $f"
done
packaged=$(grep -oE '\./usr/lib/zefo2000/[^/ ]+\.so( |$)' "$work/contents" | sed 's|.*/||' | grep -v '^lib' | sort | xargs)
[ "$packaged" = "$components" ] || fail "the package's component modules are '$packaged'"
grep -qF -- " ./usr/lib/zefo2000/okna/zefo_2000_okna.so" "$work/contents" || fail "the package lacks okna/zefo_2000_okna.so"
grep -qF -- " ./usr/share/man/man1/zefo.1.gz" "$work/contents" || fail "the package lacks the manual page of zefo"
[ "$(dpkg-deb -f "$deb" Suggests)" = "libqt6sql6-psql" ] || fail "the package does not suggest libqt6sql6-psql"
depends=$(dpkg-deb -f "$deb" Depends)
for d in libqt6widgets6 libqt6sql6 libqt6sql6-sqlite libgcab-1.0-0 libjpeg62-turbo libcups2 fonts-liberation2 qt6-translations-l10n; do
  grep -qE "(^|, )$d( |,|$)" <<< "$depends" || fail "the package does not depend on $d: $depends"
done
# Its files, unpacked anywhere, start as the install did.
dpkg-deb -x "$deb" "$work/unpacked"
chmod -R a-w "$work/unpacked"
count=$(as_user env ZEFO2000_QUIT_AFTER_SHOW=1 "$work/unpacked/usr/bin/Zefo2000") || fail "the packaged Zefo2000 did not start"
grep -q "$work/unpacked/usr/lib/zefo2000/formsdb.so" "$registry" || fail "the packaged program did not register its libraries"
lintian --fail-on error "$deb" \
  || fail "lintian found errors in $(basename "$deb")"
echo "package: $(basename "$deb"), $(wc -l < "$work/contents") entries, lintian without errors"
