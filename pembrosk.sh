#!/usr/bin/env bash
# Installs what Pembrosk needs on Debian 12, builds it, and then starts it ("run") or runs every
# test ("test"). Safe to run again: packages already present are not installed twice.
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(build-essential cmake pkg-config git
    qt6-base-dev qt6-base-dev-tools qt6-webengine-dev qt6-webengine-dev-tools libqt6opengl6-dev
    libsnmp-dev snmpd snmp snmpsim libgtest-dev libgmock-dev libbenchmark-dev
    iproute2 locales python3 clang clang-format libclang-rt-14-dev fonts-noto-cjk fonts-dejavu-core
    qt6-translations-l10n xdg-utils xvfb openbox x11-utils)

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

install_packages() {
    local missing=()
    for p in "${PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        $SUDO apt-get update -q
        $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
    fi
}

BUILD_DIR="${PEMBROSK_BUILD_DIR:-build}"
# With target names, only those are built (and what they need); without, everything.
build() {
    local extra=() targets=()
    if [ "${CI:-}" = "true" ]; then extra+=(-DPEMBROSK_WERROR=ON); fi
    if [ $# -gt 0 ]; then targets+=(--target "$@"); fi
    cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${extra[@]}" ${PEMBROSK_CMAKE_ARGS:-}
    cmake --build "$BUILD_DIR" -j "$(nproc)" "${targets[@]}"
}

case "${1:-run}" in
run)
    install_packages
    # The program alone: the tests and benchmarks are built by "test" and "build".
    build pembrosk
    # As root the browser engine exits the whole program unless its sandbox is off.
    if [ "$(id -u)" -eq 0 ]; then export QTWEBENGINE_DISABLE_SANDBOX=1; fi
    exec "$BUILD_DIR/app/pembrosk" "${@:2}"
    ;;
test)
    install_packages
    build
    # The embedded browser's engine refuses to start as root unless its sandbox is off; only tests do this.
    if [ "$(id -u)" -eq 0 ]; then export QTWEBENGINE_DISABLE_SANDBOX=1; fi
    export QT_QPA_PLATFORM=offscreen
    cd "$BUILD_DIR"
    ctest --output-on-failure -j "$(nproc)" --timeout 300 "${@:2}"
    ;;
build)
    install_packages
    build
    ;;
format-check)
    install_packages
    # Every tracked C++ source as the repository's .clang-format lays it out; aligned tables sit inside
    # "clang-format off/on".
    git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
    ;;
*)
    echo "usage: $0 [run|test|build|format-check] [args...]" >&2
    exit 2
    ;;
esac
