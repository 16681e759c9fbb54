# Shared by ./play and ./check, which source it from the project's root.

# Installs whatever packages.txt lists and this machine lacks. `install_packages tests` also installs the lines marked
# "tests:", which only the tests need.
install_packages() {
  local wanted missing=() package marked='/^tests:/d'
  [ "${1:-}" = tests ] && marked='s/^tests://'
  mapfile -t wanted < <(sed -e 's/#.*//' -e "$marked" -e '/^[[:space:]]*$/d' -e 's/[[:space:]]//g' packages.txt)

  if ! command -v apt-get >/dev/null || ! command -v dpkg-query >/dev/null; then
    [ -f build/build.ninja ] ||
      echo "This is not Debian, so nothing is installed for you. You need the counterparts of: ${wanted[*]}" >&2
    return
  fi

  for package in "${wanted[@]}"; do
    [[ $(dpkg-query -W -f='${db:Status-Abbrev}' "$package" 2>/dev/null) == ?i* ]] || missing+=("$package")
  done
  [ ${#missing[@]} -gt 0 ] || return 0

  local as_root=()
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
      echo "Please have these packages installed: ${missing[*]}" >&2
      exit 1
    fi
    as_root=(sudo)
  fi
  echo "Installing: ${missing[*]}"
  "${as_root[@]}" apt-get update -qq
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# build PRESET FOLDER [-DNAME=VALUE...] TARGET...
# Settings given are made even in a folder that is already set up.
build() {
  local preset=$1 folder=$2 settings=()
  shift 2
  while [[ ${1:-} == -D* ]]; do
    settings+=("$1")
    shift
  done
  if [ ! -f "$folder/build.ninja" ] || [ ${#settings[@]} -gt 0 ]; then
    cmake --preset "$preset" --log-level=WARNING "${settings[@]}"
  fi
  cmake --build "$folder" --target "$@"
}
