// coinpusher-assetgen: draws the game's pictures and synthesises its sounds.
//   coinpusher-assetgen --out DIR [--only atlases|audio]
// Writes DIR/atlas/<name>.png + .json, DIR/tables/Spr.json and DIR/audio/<clip>.wav.
// The output depends on nothing but this program, so a build reruns it only when it changes.
#include "Atlases.h"
#include "Synth.h"

#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
    std::string out, only;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--out") && i + 1 < argc) out = argv[++i];
        else if (!std::strcmp(argv[i], "--only") && i + 1 < argc) only = argv[++i];
        else {
            std::fprintf(stderr, "usage: %s --out DIR [--only atlases|audio]\n", argv[0]);
            return 2;
        }
    }
    if (out.empty() || (!only.empty() && only != "atlases" && only != "audio")) {
        std::fprintf(stderr, "usage: %s --out DIR [--only atlases|audio]\n", argv[0]);
        return 2;
    }
    bool ok = true;
    if (only.empty() || only == "atlases") ok = assetgen::GenerateAtlases(out) && ok;
    if (only.empty() || only == "audio") ok = assetgen::GenerateClips(out) && ok;
    return ok ? 0 : 1;
}
