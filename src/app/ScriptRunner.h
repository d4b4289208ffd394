#pragma once
// Runs test-driver commands from a script: one command a line, `#` starts a comment.
// A command that cannot run stops the script with a message naming the line.
#include "app/Harness.h"

#include <ostream>
#include <string>

class ScriptRunner {
public:
    explicit ScriptRunner(Harness& harness) : harness_(harness) {}

    // 0 when every command ran; 1 with a message on `err` otherwise.
    int Run(const std::string& script, const std::string& scriptName, std::ostream& err);
    // Runs one line; false with `error` set when it cannot run.
    bool RunLine(const std::string& line, std::string& error);

private:
    Harness& harness_;
};
