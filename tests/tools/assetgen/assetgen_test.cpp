// The asset generator's output as the build wrote it: every picture number resolves to a drawn
// sprite, the pictures have real content, every clip is a valid, audible wave file; and a second
// run into a fresh folder writes the same bytes.
#include "support/JsonFile.h"
#include "support/TempDir.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <stb/stb_image.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string_view>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Binary mode keeps the bytes as they are stored. A file that cannot be opened gives an empty
// string, not an error, so callers see it as different from a file with content.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The environment variable wins over the build directory compiled in, so the same test binary can
// be pointed at a generator elsewhere.
fs::path BinDir() {
    if (const char* dir = std::getenv("COINPUSHER_BIN_DIR")) return dir;
    return fs::path(COINPUSHER_BINARY_DIR) / "bin";
}

// Pixels are stored row by row, four bytes each, with no padding between rows. After a failed load
// rgba is empty, so tests assert on w before they call At.
struct Image {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    // There is no bounds check. In an image 10 wide, At(3, 2) starts at byte (2 * 10 + 3) * 4 =
    // 92; widening y first keeps the product out of int.
    const uint8_t* At(int x, int y) const { return &rgba[(size_t(y) * w + x) * 4]; }
};

Image LoadPng(const fs::path& p) {
    Image img;
    int channels = 0;
    // The last argument asks stb for four channels whatever the file holds, which is why the copy
    // below counts 4 bytes a pixel. The file's own channel count lands in channels and is not
    // used.
    std::unique_ptr<stbi_uc, void (*)(void*)> data(stbi_load(p.string().c_str(), &img.w, &img.h, &channels, 4), stbi_image_free);
    if (data) img.rgba.assign(data.get(), data.get() + size_t(img.w) * img.h * 4);
    return img;
}

// Samples of all channels lie interleaved in one vector, so its size is frames times channels.
struct Wav {
    int channels = 0, rate = 0, bits = 0, format = 0;
    std::vector<int16_t> samples;
};

// Reads a RIFF wave; a malformed file leaves `format` 0.
Wav ReadWav(const fs::path& p) {
    Wav w;
    std::string b = ReadFile(p);
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return w;
    // Little-endian reads. The casts to uint8_t stop a negative char from spreading its sign bit:
    // bytes 0x44 0xAC give 0xAC44, which is 44100.
    auto u16 = [&](size_t at) { return uint16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8); };
    auto u32 = [&](size_t at) { return uint32_t(u16(at)) | uint32_t(u16(at + 2)) << 16; };
    // Chunks start after the 12-byte RIFF header, each with a 4-byte id and a 4-byte size. Ids
    // other than the two handled here are stepped over.
    for (size_t at = 12; at + 8 <= b.size();) {
        std::string id = b.substr(at, 4);
        uint32_t size = u32(at + 4);
        // A chunk that claims more bytes than the file has discards what was read so far, so
        // format goes back to 0 even when a good "fmt " chunk came first.
        if (at + 8 + size > b.size()) return Wav{};
        if (id == "fmt ") {
            w.format = u16(at + 8);
            w.channels = u16(at + 10);
            w.rate = int(u32(at + 12));
            w.bits = u16(at + 22);
        } else if (id == "data") {
            // Samples are taken as 16-bit whatever the header says; the clip test checks bits
            // separately.
            w.samples.resize(size / 2);
            for (size_t i = 0; i < w.samples.size(); ++i) w.samples[i] = int16_t(u16(at + 8 + i * 2));
        }
        // Chunks are padded to an even length: one of 5 bytes moves the position by 8 + 5 + 1 =
        // 14. Without the last term the next id would be read one byte early.
        at += 8 + size + (size & 1);
    }
    return w;
}

// The path is quoted because the command line goes through a shell, where a space in the build
// directory would split it.
std::string Generator() { return fmt::format("\"{}\"", (BinDir() / "coinpusher-assetgen").string()); }

// Used only to tell contents apart within one run; std::hash promises no value that stays the same
// between programs, so nothing should store it.
size_t HashBytes(const void* data, size_t size) {
    return std::hash<std::string_view>{}(std::string_view(static_cast<const char*>(data), size));
}

class AssetgenTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so a missing build output gives
    // one clear message per test.
    void SetUp() override {
        ASSERT_TRUE(fs::exists(Out() / "tables" / "Spr.json")) << Out() << " has no output: the build did not run the generator";
    }

    static fs::path Out() { return fs::path(COINPUSHER_BINARY_DIR) / "assets"; }

    // The cache is a function-local static and outlives each test's fixture object. References
    // into a std::map stay valid when other atlases are added later, so a caller may keep one
    // while loading more.
    static const json& AtlasJson(const std::string& name) {
        static std::map<std::string, json> cache;
        auto it = cache.find(name);
        if (it == cache.end()) it = cache.emplace(name, support::ReadJson(Out() / "atlas" / (name + ".json"))).first;
        return it->second;
    }

    // Kept for the same reason as the descriptions: many rows name the same atlas, and decoding
    // its PNG for each would be slow. A failed load is cached too.
    static const Image& AtlasImage(const std::string& name) {
        static std::map<std::string, Image> cache;
        auto it = cache.find(name);
        if (it == cache.end()) it = cache.emplace(name, LoadPng(Out() / "atlas" / (name + ".png"))).first;
        return it->second;
    }

    static json SprRows() { return support::ReadJson(Out() / "tables" / "Spr.json"); }
};

TEST_F(AssetgenTest, EveryPictureRowNamesASpriteInsideItsAtlas) {
    json rows = SprRows();
    ASSERT_TRUE(rows.is_array()) << "tables/Spr.json must be a list of rows";
    ASSERT_GT(rows.size(), 100u);
    std::set<int> ids;
    for (auto& row : rows) {
        ASSERT_TRUE(row.contains("Id") && row.contains("AtlasName") && row.contains("Name")) << row.dump();
        int id = row["Id"].get<int>();
        EXPECT_TRUE(ids.insert(id).second) << "picture " << id << " has two rows";
        std::string atlas = row["AtlasName"], sprite = row["Name"];
        const json& desc = AtlasJson(atlas);
        ASSERT_TRUE(desc.is_object()) << atlas << ".json does not parse";
        EXPECT_EQ(desc["texture"], "atlas/" + atlas + ".png");
        ASSERT_TRUE(desc["sprites"].contains(sprite)) << "picture " << id << ": " << atlas << "/" << sprite;
        const Image& img = AtlasImage(atlas);
        ASSERT_GT(img.w, 0) << atlas << ".png does not load";
        auto r = desc["sprites"][sprite];
        int x = r[0], y = r[1], w = r[2], h = r[3];
        // The right and bottom edges are exclusive, hence <=: a sprite at x 2 with width 128
        // covers columns 2 to 129 and needs an image at least 130 wide.
        EXPECT_TRUE(x >= 0 && y >= 0 && w > 0 && h > 0 && x + w <= img.w && y + h <= img.h) << atlas << "/" << sprite << " " << r.dump();
    }
}

TEST_F(AssetgenTest, ThePictureNumbersTheGameAsksForAllHaveRows) {
    std::set<int> ids;
    for (auto& row : SprRows()) ids.insert(row["Id"].get<int>());
    // The numbers are written out here, not taken from the generator's tables, so a change there
    // shows up. The last one, 3227, has a row only if there are at least 58 payout methods.
    std::vector<int> wanted = {201, 202, 204, 3300, 13003, 15019, 12003, 12005, 12006, 18003,
                               3001, 3027, 3074, 3117, 3170, 3170 + 57};
    for (int reward = 1; reward <= 23; ++reward) wanted.push_back(reward);
    for (int kind = 5; kind <= 15; ++kind) wanted.push_back(5000 + kind);
    for (int kind = 0; kind <= 21; ++kind) wanted.push_back(15000 + kind);
    for (int decoy = 15100; decoy <= 15105; ++decoy) wanted.push_back(decoy);
    for (int id : wanted) EXPECT_TRUE(ids.count(id)) << "no row for picture " << id;
}

// Coin faces: an opaque disc of the coin's metal with see-through corners, for every coin kind.
TEST_F(AssetgenTest, CoinFacesAreColouredDiscsWithClearCorners) {
    struct Case { const char* sprite; bool green; };
    const Case cases[] = {{"coin_Green1", true}, {"coin_Green5", true}, {"coin_Green10", true}, {"coin_Green25", true},
                          {"coin_Green50", true}, {"coin_Green100", true}, {"coin_Coin1", false}, {"coin_Coin5", false},
                          {"coin_Coin10", false}, {"coin_Coin25", false}, {"coin_Coin50", false}, {"coin_Coin100", false},
                          {"coin_Coin200", false}, {"coin_Coin500", false}};
    const Image& img = AtlasImage("Common");
    ASSERT_GT(img.w, 0);
    std::set<size_t> faces;
    for (auto& c : cases) {
        SCOPED_TRACE(c.sprite);
        auto r = AtlasJson("Common")["sprites"][c.sprite];
        ASSERT_TRUE(r.is_array());
        int x = r[0], y = r[1], w = r[2], h = r[3];
        // One pixel in from each corner: for a 128-pixel sprite these are offsets 1 and 126 on
        // both axes.
        for (auto [cx, cy] : {std::pair{x + 1, y + 1}, std::pair{x + w - 2, y + 1}, std::pair{x + 1, y + h - 2}, std::pair{x + w - 2, y + h - 2}})
            EXPECT_EQ(img.At(cx, cy)[3], 0) << "corner must be transparent";
        // The ring between the rim and the value: sample it all around.
        double sr = 0, sg = 0, sb = 0;
        int n = 0;
        for (int k = 0; k < 32; ++k) {
            // 32 steps of 11.25 degrees at 0.4 of the width from the centre. For a 128-pixel coin
            // the first sample is at x + int(64 + 51.2) = x + 115, y + 64.
            double a = k * 2 * 3.14159265 / 32;
            int px = x + int(w / 2 + std::cos(a) * w * 0.4), py = y + int(h / 2 + std::sin(a) * h * 0.4);
            const uint8_t* p = img.At(px, py);
            EXPECT_EQ(p[3], 255) << "the disc must be opaque at " << px << "," << py;
            sr += p[0]; sg += p[1]; sb += p[2];
            ++n;
        }
        sr /= n; sg /= n; sb /= n;
        // The averages are compared with a margin, not with exact colours, so a palette may be
        // tuned as long as green or gold still clearly leads.
        if (c.green) {
            EXPECT_TRUE(sg > sr + 40 && sg > sb + 40) << sr << " " << sg << " " << sb;
        } else {
            EXPECT_TRUE(sr > sb + 80 && sg > sb + 40) << sr << " " << sg << " " << sb;  // gold: red and green over blue
        }
        size_t face = 0;
        // A sprite's rows are not adjacent in the atlas, so each row is hashed alone. Multiplying
        // by 31 before adding makes the order of the rows count.
        for (int yy = 0; yy < h; ++yy) face = face * 31 + HashBytes(img.At(x, y + yy), size_t(w) * 4);
        EXPECT_TRUE(faces.insert(face).second) << "every coin kind needs its own face (its value)";
    }
}

// No sprite is empty or a flat colour by accident; the few meant to be flat are named.
TEST_F(AssetgenTest, EverySpriteHasDrawnContent) {
    const std::set<std::string> flat = {"blank", "white", "dim"};
    int checked = 0;
    for (auto& entry : fs::directory_iterator(Out() / "atlas")) {
        if (entry.path().extension() != ".json") continue;
        std::string atlas = entry.path().stem().string();
        const json& desc = AtlasJson(atlas);
        const Image& img = AtlasImage(atlas);
        ASSERT_GT(img.w, 0) << atlas;
        for (auto& [sprite, r] : desc["sprites"].items()) {
            if (flat.count(sprite)) continue;
            int x = r[0], y = r[1], w = r[2], h = r[3];
            std::set<uint32_t> colours;
            int visible = 0;
            for (int yy = y; yy < y + h; ++yy)
                for (int xx = x; xx < x + w; ++xx) {
                    const uint8_t* p = img.At(xx, yy);
                    // Alpha of 24 or less counts as invisible, so a faint haze does not pass for a
                    // picture.
                    if (p[3] > 24) ++visible;
                    // Keeps the top four bits of each channel, so near shades merge: 0x83 and 0x8F
                    // both become 8. Noise of a few levels therefore does not count as many
                    // colours.
                    colours.insert(uint32_t(p[0] >> 4) << 12 | uint32_t(p[1] >> 4) << 8 | uint32_t(p[2] >> 4) << 4 | (p[3] >> 4));
                }
            // At least about a twentieth must show: for a 128 by 128 sprite, more than 16384 / 20
            // = 819 pixels.
            EXPECT_GT(visible, w * h / 20) << atlas << "/" << sprite << " is nearly invisible";
            EXPECT_GT(colours.size(), 12u) << atlas << "/" << sprite << " looks like a flat box";
            ++checked;
        }
    }
    // Guards against a pass on an empty folder, where the loops above would check nothing.
    EXPECT_GT(checked, 200);
}

TEST_F(AssetgenTest, EveryClipIsAnAudibleWaveOfModestLength) {
    const char* clips[] = {"MainBGM", "button", "DrawPhone_getFragment", "WindowShow", "fail", "carzytime",
                           "slotsstop", "wao", "hugefall", "wall", "jackpot", "coin", "cash", "yellow_777",
                           "scratch", "coinslots", "coin300", "coindown", "fly"};
    std::set<size_t> distinct;
    uintmax_t total = 0;
    for (const char* clip : clips) {
        SCOPED_TRACE(clip);
        fs::path p = Out() / "audio" / (std::string(clip) + ".wav");
        ASSERT_TRUE(fs::exists(p));
        total += fs::file_size(p);
        Wav w = ReadWav(p);
        // 1 is the wave format code for PCM. ReadWav leaves 0 for a malformed file, so this line
        // catches that as well.
        ASSERT_EQ(w.format, 1) << "16-bit PCM expected";
        EXPECT_EQ(w.bits, 16);
        EXPECT_EQ(w.rate, 44100);
        ASSERT_TRUE(w.channels == 1 || w.channels == 2);
        // 88200 samples in two channels at 44100 a second last one second. The channel check above
        // must stay fatal, since a count of 0 would divide by zero here.
        double seconds = double(w.samples.size()) / w.channels / w.rate;
        EXPECT_GT(seconds, 0.05);
        EXPECT_LE(seconds, std::string(clip) == "MainBGM" ? 30.0 : 20.0) << "the music is the one long loop";
        double sum = 0;
        int peak = 0;
        for (int16_t s : w.samples) {
            sum += double(s) * s;
            // The absolute value is taken as int because -32768 has no positive counterpart in 16
            // bits.
            peak = std::max(peak, std::abs(int(s)));
        }
        // The divisor is at least 1, so an empty clip gives an RMS of 0 and fails the loudness
        // check instead of yielding NaN.
        double rms = std::sqrt(sum / std::max<size_t>(1, w.samples.size()));
        EXPECT_GT(rms, 300) << "too quiet to hear";
        EXPECT_LT(peak, 32767) << "clipped";
        EXPECT_TRUE(distinct.insert(HashBytes(w.samples.data(), w.samples.size() * 2)).second) << "two clips sound the same";
    }
    // A budget of 6 MiB for all clips together; 30 seconds of mono 16-bit sound at 44100 already
    // take about 2.6 million bytes.
    EXPECT_LT(total, 6u * 1024 * 1024);
}

// Looping clips (the music, the rains' and the bonus mode's sounds) must join without a jump: the step from the last sample back to the first is
// no bigger than the steps around it (a click or a cut stands out there), and the music is long
// enough not to repeat every few bars.
TEST_F(AssetgenTest, LoopingClipsJoinWithoutAJump) {
    for (const char* clip : {"MainBGM", "coinslots", "coin300", "carzytime"}) {
        SCOPED_TRACE(clip);
        Wav w = ReadWav(Out() / "audio" / (std::string(clip) + ".wav"));
        ASSERT_GT(w.samples.size(), 1000u);
        const size_t n = w.samples.size(), near = 441;  // 10 ms either side of the seam
        int nearStep = 0;
        // Finds the largest step between neighbouring samples among the first 440 and the last 440
        // steps of the clip. That sets the scale for the seam, so a loud clip may join with a
        // larger step than a quiet one.
        for (size_t i = 1; i < near; ++i) {
            nearStep = std::max(nearStep, std::abs(w.samples[i] - w.samples[i - 1]));
            nearStep = std::max(nearStep, std::abs(w.samples[n - i] - w.samples[n - i - 1]));
        }
        EXPECT_LE(std::abs(w.samples.front() - w.samples.back()), nearStep);
        // Sound goes on across the seam: a clip that dies away and starts again is heard as a gap.
        auto rms = [&](size_t from, size_t count) {
            double sum = 0;
            for (size_t i = from; i < from + count; ++i) sum += double(w.samples[i]) * w.samples[i];
            return std::sqrt(sum / double(count));
        };
        const size_t edge = 2205;  // 50 ms
        // The quieter of the two edges counts. If the whole clip has an RMS of 3000, both its
        // first and its last 2205 samples must be above 300.
        EXPECT_GT(std::min(rms(0, edge), rms(n - edge, edge)), 0.1 * rms(0, n)) << "a loop that fades to silence at its seam";
    }
    EXPECT_GE(ReadWav(Out() / "audio" / "MainBGM.wav").samples.size(), size_t(20 * 44100)) << "the music's loop";
}

// The output depends on nothing but the generator: a second run writes the same bytes.
TEST_F(AssetgenTest, ASecondRunWritesTheSameFiles) {
    TempDir again("coinpusher-assetgen");
    ASSERT_EQ(std::system(fmt::format("{} --out \"{}\"", Generator(), again.path().string()).c_str()), 0);
    size_t compared = 0;
    for (auto& entry : fs::recursive_directory_iterator(again.path())) {
        if (!entry.is_regular_file()) continue;
        fs::path rel = fs::relative(entry.path(), again.path());
        // Compared inside EXPECT_TRUE, so a mismatch prints the path and not two binary files. A
        // file the build did not write reads as empty and so differs from one with content.
        EXPECT_TRUE(ReadFile(entry.path()) == ReadFile(Out() / rel)) << rel << " differs between two runs";
        ++compared;
    }
    // A run that exits with 0 but writes almost nothing would otherwise pass, as the loop compares
    // only what it finds.
    EXPECT_GT(compared, 40u);
}

TEST_F(AssetgenTest, BadArgumentsAreRefused) {
    // Each non-empty entry begins with a space because it is appended straight to the quoted
    // program path.
    for (const char* args : {"", " --only pictures --out x", " --bogus"}) {
        int rc = std::system(fmt::format("{}{} 2>/dev/null", Generator(), args).c_str());
        EXPECT_NE(rc, 0) << "accepted:" << args;
    }
}

}  // namespace
