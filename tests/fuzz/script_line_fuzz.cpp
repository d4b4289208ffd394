// Lines of a test-driver script as `--script` runs them, against a running game: whatever the
// text, a line runs or is refused with a message, and the game goes on. The target's game never
// writes a file and stops a command after a few seconds of simulated play, so that an input is
// quick; everything else runs as written.
#include "fuzz/FuzzTarget.h"
#include "fuzz/FuzzWorld.h"

#include "app/ScriptRunner.h"

#include <sstream>

FUZZ_TARGET(script_line) {
    Harness& game = fuzz::PlayingGame();
    game.LimitForFuzzing(/*framesPerInput=*/600);
    ScriptRunner runner(game);
    std::istringstream lines{std::string(input)};
    int count = 0;
    for (std::string line; std::getline(lines, line) && count < 32; ++count) {
        std::string error;
        if (!runner.RunLine(line, error)) FUZZ_EXPECT(!error.empty(), "a refused line says why");
    }
}
