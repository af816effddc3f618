#!/usr/bin/env bash
# Sets up, builds and starts Orvanta on the bundled demo lessons.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh build -DCMAKE_BUILD_TYPE=Release -DORVANTA_TESTS=OFF -DORVANTA_BENCH=OFF -DORVANTA_HOME_PAGE_URL=
[ "$(id -u)" -ne 0 ] || export QTWEBENGINE_DISABLE_SANDBOX=1
exec build/program/orvanta "$@"
