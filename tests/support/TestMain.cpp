// The main of every test program: failed checks of our own invariants stop the test that hit
// them, in this process and in every game process a test starts.
#include "engine/core/Assert.h"

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    setenv("COINPUSHER_ASSERTS", "fatal", 1);
    // Software GL starts a thread per core in every offscreen process; tests run many such
    // processes side by side, so each keeps to two, as on a small CI machine.
    setenv("LP_NUM_THREADS", "2", 0);
    engine::SetAssertsFatal(true);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
