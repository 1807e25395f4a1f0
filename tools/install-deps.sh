# Sourced by ./check and ./play: installs the Debian packages the build needs, asking dpkg
# first so a ready machine never runs apt-get.
calderyn_install_deps() {
    # xauth: xvfb-run needs it, and xvfb only recommends it (recommends are not installed).
    local packages="cmake ninja-build g++ pkg-config qt6-base-dev qt6-multimedia-dev
        libjpeg62-turbo-dev libgtest-dev libgmock-dev libbenchmark-dev fonts-liberation2
        xvfb xauth xdg-utils"
    local missing=""
    local p
    for p in $packages; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
            missing="$missing $p"
        fi
    done
    [ -z "$missing" ] && return 0
    echo "Installing missing packages:$missing"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -q &&
        $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $missing
}
