#!/usr/bin/env bash
# Builds the relocatable application folder from a build folder: Corvane/bin/corvane (the whole
# application; it needs only Qt and the system's libraries), the desktop file and icon under
# Corvane/share, and Corvane/corvane-bundle.json naming the version. With --zip it
# also writes the archive the updater downloads.
#   make-bundle.sh --build DIR --version VERSION --out DIR [--zip FILE]
set -euo pipefail

build='' version='' out='' zip=''
while [ $# -gt 0 ]; do
    case $1 in
        --build) build=$2; shift 2 ;;
        --version) version=$2; shift 2 ;;
        --out) out=$2; shift 2 ;;
        --zip) zip=$2; shift 2 ;;
        *) echo "make-bundle.sh: unexpected $1" >&2; exit 2 ;;
    esac
done
if [ -z "$build" ] || [ -z "$version" ] || [ -z "$out" ]; then
    echo "usage: make-bundle.sh --build DIR --version VERSION --out DIR [--zip FILE]" >&2
    exit 2
fi
# The version goes into JSON and file names unquoted.
if ! [[ $version =~ ^[0-9A-Za-z][0-9A-Za-z.+~-]*$ ]]; then
    echo "make-bundle.sh: \"$version\" is not a version (digits, letters, . + ~ -)" >&2
    exit 2
fi

stage="$out/Corvane"
rm -rf "$stage"
mkdir -p "$out"
cmake --install "$build" --prefix "$stage" --component client --strip >/dev/null
printf '{\n  "name": "Corvane",\n  "version": "%s"\n}\n' "$version" >"$stage/corvane-bundle.json"
if [ -n "$zip" ]; then
    rm -f "$zip"
    "$build/tools/update/corvane-update-tool" pack --from "$stage" --out "$zip"
fi
echo "$stage"
