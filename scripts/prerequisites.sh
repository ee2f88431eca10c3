# Debian packages the build and the tests need; sourced by ./run, ./test and ./fuzz.
packages=(cmake g++ make pkg-config libgtest-dev libncurses-dev libcups2-dev cups-daemon cups-client tmux
  bc time mawk python3-dbfread dpkg-dev)
# ./fuzz also needs clang and its libFuzzer.
fuzz_packages=(clang libclang-rt-dev)

# Installs what is missing of the packages named, by default of `packages`.
install_prerequisites() {
  local wanted=("$@")
  [ ${#wanted[@]} -gt 0 ] || wanted=("${packages[@]}")
  local missing=()
  for package in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
      missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${missing[@]}"
}
