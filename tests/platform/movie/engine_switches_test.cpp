// The switches the web engine starts with: the user's own, then the script
// engine's flags for the player's code, which the user may replace.
#include "platform/movie/engine_switches.h"

#include <gtest/gtest.h>

namespace orvanta {
namespace {

struct SwitchesCase {
  const char* user;
  int cores;
  const char* expected;
};

class EngineSwitchesTest : public ::testing::TestWithParam<SwitchesCase> {};

TEST_P(EngineSwitchesTest, UserSwitchesComeFirstAndTheirScriptFlagsWin) {
  const SwitchesCase& c = GetParam();
  EXPECT_EQ(EngineSwitches(QString::fromUtf8(c.user), c.cores), QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EngineSwitchesTest,
    ::testing::Values(
        SwitchesCase{"", 2, "\"--js-flags=--wasm-lazy-compilation --wasm-num-compilation-tasks=1\""},
        SwitchesCase{"  ", 8, "\"--js-flags=--wasm-lazy-compilation --wasm-num-compilation-tasks=7\""},
        // One core, or a count the system could not tell: one compiling task.
        SwitchesCase{"", 1, "\"--js-flags=--wasm-lazy-compilation --wasm-num-compilation-tasks=1\""},
        SwitchesCase{"", 0, "\"--js-flags=--wasm-lazy-compilation --wasm-num-compilation-tasks=1\""},
        SwitchesCase{"--disable-gpu", 4,
                     "--disable-gpu \"--js-flags=--wasm-lazy-compilation --wasm-num-compilation-tasks=3\""},
        SwitchesCase{"--disable-gpu --js-flags=--no-liftoff", 4, "--disable-gpu --js-flags=--no-liftoff"}));

}  // namespace
}  // namespace orvanta
