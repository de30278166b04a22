#!/usr/bin/env bash
# Installs the Debian packages the build needs, only when some are missing.
set -euo pipefail
packages=(cmake ninja-build g++ pkg-config libbullet-dev librecast-dev libsqlite3-dev
          libgtest-dev libgmock-dev libbenchmark-dev
          # the window program: window, input and sound, OpenGL through Mesa, text, the inspector
          libsdl2-dev libsdl2-mixer-dev libepoxy-dev libgl1-mesa-dri libegl-mesa0 libglx-mesa0
          # OpenGL ES 3.0, the phone's graphics, through the same Mesa (holdout-window --gles)
          libgles2 libegl1
          libfreetype-dev libharfbuzz-dev fonts-noto-cjk libimgui-dev libstb-dev libglm-dev
          # the window's screenshots are also taken on a virtual X display
          xvfb xauth
          # the runner's report plots
          gnuplot-nox
          # the Java host backend's tests run a JVM
          default-jdk-headless
          # the fuzz preset: clang and its libFuzzer and sanitizer runtimes
          clang-14 libclang-rt-14-dev)
# `setup.sh arm64` is for the phone's CPU instead: the aarch64 cross compiler,
# qemu-user to run its tests, and the arm64 forms of the libraries the headless
# build links (the window program is left out of that build).
if [ "${1:-}" = "arm64" ]; then
  packages=(cmake ninja-build pkg-config g++-aarch64-linux-gnu qemu-user-static default-jdk-headless
            libbullet-dev:arm64 librecast-dev:arm64 libsqlite3-dev:arm64
            libgtest-dev:arm64 libgmock-dev:arm64 libbenchmark-dev:arm64)
  if ! dpkg --print-foreign-architectures | grep -qx arm64; then
    echo "setup: adding the arm64 architecture" >&2
    if [ "$(id -u)" -ne 0 ]; then sudo dpkg --add-architecture arm64; else dpkg --add-architecture arm64; fi
  fi
elif [ -n "${1:-}" ]; then
  echo "setup: unknown target \"$1\" (none for this machine's build, or arm64)" >&2
  exit 2
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "setup: installing ${missing[*]}" >&2
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq "${missing[@]}"
