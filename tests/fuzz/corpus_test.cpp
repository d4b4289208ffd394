// Every file of every fuzz target's corpus (tests/fuzz/corpus/<target>/: the seeds and the cases
// the fuzzers found) runs once through its target, as a regression test of the ordinary build.
#include "fuzz/FuzzTarget.h"
#include "fuzz/FuzzWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

std::vector<std::string> TargetNames() {
    std::vector<std::string> names;
    for (const auto& [name, function] : fuzz::Targets()) names.push_back(name);
    return names;
}

// A missing folder sets ec and gives an empty list, which the test reports as a failure. Sorting
// fixes the order, which directory_iterator leaves unspecified.
std::vector<std::filesystem::path> CorpusOf(const std::string& target) {
    std::vector<std::filesystem::path> files;
    const auto folder = std::filesystem::path(COINPUSHER_SOURCE_DIR) / "tests" / "fuzz" / "corpus" / target;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

class FuzzCorpus : public ::testing::TestWithParam<std::string> {};

TEST_P(FuzzCorpus, EveryFileRunsThroughItsTarget) {
    // Replaces the aborting handler, so a failed expectation marks the test while the target's
    // body and the later files still run.
    fuzz::ExpectationFailed() = [](const std::string& message) { ADD_FAILURE() << message; };
    const auto files = CorpusOf(GetParam());
    ASSERT_FALSE(files.empty()) << "the target " << GetParam() << " has no corpus under tests/fuzz/corpus/";
    for (const auto& file : files) {
        SCOPED_TRACE(file.filename().string());
        std::ifstream in(file, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        fuzz::Targets().at(GetParam())(bytes.str());
    }
    // A game left running would carry this target's state into the next one.
    fuzz::DropGame();
}

// GoogleTest calls TargetNames() when it is initialised, after the static Registration objects
// have filled the map. Target names are parts of C++ identifiers, so they are valid as test name
// suffixes.
INSTANTIATE_TEST_SUITE_P(Targets, FuzzCorpus, ::testing::ValuesIn(TargetNames()),
                         [](const auto& info) { return info.param; });

}  // namespace
