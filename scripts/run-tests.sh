#!/usr/bin/env bash
# Sets up, builds (with AddressSanitizer and UBSan) and runs every test:
# unit tests, real windows under Xvfb, sound through a private sound server,
# and the fuzzers for a bounded time.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
# The program under test ships no exit address, as the one users get (a
# build folder configured before may still hold one in its cache). The
# benchmarks are built too, so that they cannot rot unseen, and none of them
# runs here.
scripts/build.sh build-test -DCMAKE_BUILD_TYPE=Debug -DORVANTA_SANITIZE=ON -DORVANTA_BENCH=ON -DORVANTA_HOME_PAGE_URL=

export QTWEBENGINE_DISABLE_SANDBOX=1
export QTWEBENGINE_CHROMIUM_FLAGS="--disable-gpu"
export QT_QUICK_BACKEND=software
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
cd build-test
xvfb-run -a -s "-screen 0 1024x768x24" \
  ctest --output-on-failure --parallel "$(nproc)" "$@"
