# The Debian 12 packages the project needs to build, test and run.
ZEFO_PACKAGES=(
  cmake ninja-build g++ clang libclang-rt-14-dev binutils pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libgl-dev qt6-translations-l10n
  libqt6sql6-psql postgresql
  libgtest-dev libgmock-dev libbenchmark-dev
  libcups2-dev cups-daemon cups-client
  libgcab-dev gcab cabextract libjpeg62-turbo-dev libsqlite3-dev sqlite3 libmuparser-dev
  fonts-liberation2 fonts-dejavu-core fontconfig poppler-utils
  dpkg-dev file lintian desktop-file-utils
  dbus at-spi2-core xvfb xauth  # the screen-reader test: session and accessibility buses, a virtual X screen
)

zefo_install_packages() {
  local missing=()
  for p in "${ZEFO_PACKAGES[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -q
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}
