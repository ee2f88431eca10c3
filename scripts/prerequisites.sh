# Debian packages the build and the tests need; sourced by ./run and ./test.
packages=(cmake g++ make pkg-config libgtest-dev libncurses-dev libcups2-dev cups-daemon cups-client tmux
  bc time mawk python3-dbfread dpkg-dev)

install_prerequisites() {
  local missing=()
  for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
      missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${missing[@]}"
}
