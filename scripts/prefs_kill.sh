#!/usr/bin/env bash
# Kills a process writing the preference file at random moments, TRIALS times
# (default 2000), and checks every write that returned is still there.
#   scripts/prefs_kill.sh 5000
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset release >/dev/null
cmake --build --preset release -j6 --target test_engine_core
HOLDOUT_PREFS_KILL_TRIALS=${1:-2000} build/release/test_engine_core --gtest_filter='PrefsKill.*'
