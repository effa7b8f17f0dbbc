# The Debian packages the game builds with, and an installer for the missing ones. Sourced by
# ./play, ./test and .ci/run.

# To build and play: compiler, CMake and Ninja, and the libraries of the game.
play_packages=(build-essential cmake ninja-build pkg-config
               libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libvorbis-dev nlohmann-json3-dev)
# To build and run the tests and the benchmarks as well.
test_packages=("${play_packages[@]}" libgtest-dev libbenchmark-dev)
# To check the formatting of the sources.
format_packages=(clang-format)
# To build the fuzzers (clang with libFuzzer and the sanitizer runtimes).
fuzz_packages=(clang libclang-rt-14-dev)

# The packages of those named that are not installed.
missing_packages() {
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q '^install ok installed$' || echo "$p"
  done
}

# Installs the packages named that are missing: as root directly, otherwise through sudo. Where
# neither can be done, says which packages to install and fails.
install_missing_packages() {
  local missing
  mapfile -t missing < <(missing_packages "$@")
  [ ${#missing[@]} -gt 0 ] || return 0
  local manual="install them with: sudo apt-get install ${missing[*]}"
  if ! command -v apt-get >/dev/null 2>&1 || ! command -v dpkg-query >/dev/null 2>&1; then
    echo "These Debian packages are needed and this is not a Debian system with apt-get: ${missing[*]}" >&2
    return 1
  fi
  local run=()
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null 2>&1; then
      echo "These Debian packages are missing and there is no sudo to install them: ${missing[*]}" >&2
      echo "As root, $manual" >&2
      return 1
    fi
    run=(sudo)
  fi
  echo "Installing the missing Debian packages: ${missing[*]}"
  if ! "${run[@]}" apt-get update -qq ||
     ! "${run[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"; then
    echo "Could not install the missing Debian packages: ${missing[*]}" >&2
    echo "Please $manual" >&2
    return 1
  fi
  mapfile -t missing < <(missing_packages "$@")
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Still missing after the install: ${missing[*]}" >&2
    return 1
  fi
}
