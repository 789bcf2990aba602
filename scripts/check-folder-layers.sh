#!/usr/bin/env bash
# Fails when a source folder includes from a folder above it. Folders depend one way, each only
# on those before it in this list; the executable's main.cpp may include from any of them.
set -euo pipefail
cd "$(dirname "$0")/../src"
layers=(platform settings widgets register printing ui)
status=0
for ((i = 0; i < ${#layers[@]}; i++)); do
    for ((j = i + 1; j < ${#layers[@]}; j++)); do
        if grep -rnE "#include \"${layers[j]}/" "${layers[i]}"; then
            echo "src/${layers[i]} includes from src/${layers[j]}, a folder above it." >&2
            status=1
        fi
    done
done
exit $status
