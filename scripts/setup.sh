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
