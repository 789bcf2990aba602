#!/usr/bin/env bash
# Installs the Debian packages needed to build, run and test Pennyloft. Safe to run again:
# it only calls apt-get when something is missing.
# With --checks it also installs what the sanitizer build and the fuzz targets need: clang and
# its runtime libraries (libFuzzer, ASan, UBSan).
set -euo pipefail

packages=(
    cmake g++ make pkg-config
    qt6-base-dev qt6-base-dev-tools libgl-dev
    # Print jobs go to CUPS through libcups; the print tests start a CUPS scheduler of their
    # own (cupsd, with lpadmin and cupsreject to set up its queues), never the system's.
    libcups2-dev cups-daemon cups-client
    libbenchmark-dev
    poppler-utils python3
    fonts-dejavu-core fontconfig
    # Reports ask for Arial: Liberation Sans has its metrics, so pages lay out alike everywhere.
    fonts-liberation2
    shared-mime-info desktop-file-utils
)
if [ "${1:-}" = "--checks" ]; then
    packages+=(clang libclang-rt-dev)
fi

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
    sudo_cmd=""
    [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
    echo "Installing: ${missing[*]}"
    $sudo_cmd apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
