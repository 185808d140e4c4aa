#!/usr/bin/env bash
# Installs what building and testing need on Debian 12 (as root; uses sudo otherwise).
set -euo pipefail
# cups brings the print system's socket backend (socket://HOST:9100), through which the tests reach a
# printer that is off; its service is not needed, the tests start their own scheduler.
packages=(cmake g++ make ninja-build pkg-config qt6-base-dev qt6-l10n-tools qt6-translations-l10n libgl-dev
          libcups2-dev libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core cups-daemon cups cups-client
          cups-ipp-utils dbus-daemon srecord binutils xvfb xauth clang-format
          dpkg-dev file librsvg2-bin desktop-file-utils shared-mime-info libglib2.0-bin appstream lintian
          man-db python3)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -gt 0 ] || exit 0

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
# Another apt (unattended-upgrades, a software centre) may hold the package system's locks for a
# while: each step waits for them up to this long, then says who holds them. apt waits for the
# dpkg lock itself; the package lists' lock it gives up at once, so that wait is ours.
lock_wait=600
apt_get() {
    local deadline=$((SECONDS + lock_wait)) errors
    errors=$(mktemp)
    while true; do
        if $SUDO env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout="$lock_wait" "$@" 2>"$errors"; then
            cat "$errors" >&2
            rm -f "$errors"
            return 0
        fi
        if ! grep -q "Could not get lock" "$errors" || [ "$SECONDS" -ge "$deadline" ]; then
            cat "$errors" >&2
            rm -f "$errors"
            return 1
        fi
        sleep 5
    done
}
if ! apt_get update -qq; then
    echo "setup: apt-get update failed; if another package manager kept its lock for $lock_wait" \
         "seconds, let it finish and run scripts/setup.sh again" >&2
    exit 1
fi
if ! apt_get install -y -qq --no-install-recommends "${missing[@]}"; then
    echo "setup: installing ${missing[*]} failed; if another package manager kept its lock for" \
         "$lock_wait seconds, let it finish and run scripts/setup.sh again" >&2
    exit 1
fi
