// The event collector, run as the program it is: what it accepts, what it refuses and why, and
// that a batch id is taken once, also across a restart on the same output file.
#include "support/Collector.h"

#include <gtest/gtest.h>
#include <httplib.h>

namespace {

// The same number goes into seq and into the nested id, so a test can check both the order of
// stored events and that their properties survived.
nlohmann::json Event(int seq, const std::string& name = "stage_end") {
    return {{"seq", seq}, {"time", "2026-01-05 09:00:00.000"}, {"sdk", "analytics"}, {"name", name},
            {"properties", {{"id", seq}}}};
}

nlohmann::json Batch(const std::string& id, std::vector<nlohmann::json> events) {
    return {{"batch_id", id}, {"app_id", "local-analytics-app"}, {"events", std::move(events)}};
}

// Status 0 stands for no HTTP answer at all, which no expected status equals.
struct Answer {
    int status = 0;
    nlohmann::json body;
};

Answer Post(const Collector& collector, const std::string& body) {
    httplib::Client client("127.0.0.1", collector.port());
    auto res = client.Post("/collect", body, "application/json");
    if (!res) return {};
    // With exceptions turned off, a body that is not JSON becomes a discarded value, so the test
    // fails at its own check and not with a parse exception.
    return {res->status, nlohmann::json::parse(res->body, nullptr, false)};
}

TEST(Collector, AcceptsABatchOnceAndRemembersItsIdAcrossARestart) {
    Collector collector;
    ASSERT_TRUE(collector.started());
    const std::string batch = Batch("000000000001-aa", {Event(1), Event(2)}).dump();

    auto first = Post(collector, batch);
    EXPECT_EQ(first.status, 200);
    EXPECT_EQ(first.body["status"], "accepted");
    EXPECT_EQ(first.body["events"], 2);
    EXPECT_EQ(Post(collector, batch).body["status"], "duplicate");

    // Stop and Start act on the same Collector object, whose output file carries over. The next
    // post shows that the id is still known to the new process.
    collector.Stop();
    ASSERT_TRUE(collector.Start());
    EXPECT_EQ(Post(collector, batch).body["status"], "duplicate");
    EXPECT_EQ(Post(collector, Batch("000000000003-bb", {Event(3)}).dump()).body["status"], "accepted");

    const auto got = collector.Received();
    // Two events from the first batch and one from the last. The two duplicates in between must
    // have added nothing, or the count would be higher.
    ASSERT_EQ(got.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(got[i]["seq"], i + 1);
    EXPECT_EQ(got[0]["batch_id"], "000000000001-aa");
    EXPECT_EQ(got[2]["batch_id"], "000000000003-bb");
    EXPECT_EQ(got[1]["properties"]["id"], 2);
}

TEST(Collector, ATornLastLineOfItsFileIsSkippedAndTheNextBatchStandsAlone) {
    Collector collector;
    ASSERT_TRUE(collector.started());
    ASSERT_EQ(Post(collector, Batch("b1", {Event(1)}).dump()).status, 200);
    collector.Stop();
    // Half an event with no newline, as left by a write that was cut off. It is appended while the
    // collector is stopped, so the restart has to cope with it.
    configtest::WriteFile(collector.OutFile(), configtest::ReadFile(collector.OutFile()) + "{\"seq\":2,\"ti");

    ASSERT_TRUE(collector.Start());
    ASSERT_EQ(Post(collector, Batch("b2", {Event(3)}).dump()).body["status"], "accepted");
    const auto got = collector.Received();
    // The half-written event 2 is gone, and event 3 is read as a line of its own and not glued to
    // the torn one.
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[1]["seq"], 3);
}

// errorPart is only a piece of the expected message, so the wording around it may change.
struct Refusal {
    const char* name;
    std::string body;
    int status;
    const char* errorPart;
};

TEST(Collector, RefusesMalformedAndOversizedBatchesWithAClearStatus) {
    // Low limits keep the oversized cases small: four events break the first, a name of 5000
    // characters the second.
    Collector collector({"--max-events", "3", "--max-bytes", "4096"});
    ASSERT_TRUE(collector.started());
    // Takes one field out of an event that is otherwise good, so the refusal can be put down to
    // that field.
    auto without = [](const char* key) {
        auto e = Event(1);
        e.erase(key);
        return Batch("x1", {e}).dump();
    };
    // Bodies that break the format expect 400; the two that break a size limit expect 413. Further
    // cases should break one rule each, or errorPart may match a different refusal.
    const Refusal cases[] = {
        {"not json", "{\"batch_id\":", 400, "not valid JSON"},
        {"nested too deep", std::string(100, '[') + std::string(100, ']'), 400, "nests deeper"},
        {"not an object", "[1,2]", 400, "JSON object"},
        {"no id", nlohmann::json{{"events", {Event(1)}}}.dump(), 400, "batch_id"},
        {"id with a slash", Batch("../etc", {Event(1)}).dump(), 400, "batch_id"},
        {"id too long", Batch(std::string(129, 'a'), {Event(1)}).dump(), 400, "batch_id"},
        {"events not a list", nlohmann::json{{"batch_id", "x1"}, {"events", "many"}}.dump(), 400, "events"},
        {"no events", Batch("x1", {}).dump(), 400, "empty"},
        {"event without name", without("name"), 400, "name"},
        {"event without seq", without("seq"), 400, "seq"},
        {"properties not an object", [] {
             auto e = Event(1);
             e["properties"] = 5;
             return Batch("x1", {e}).dump();
         }(), 400, "properties"},
        {"too many events", Batch("x1", {Event(1), Event(2), Event(3), Event(4)}).dump(), 413, "too many"},
        {"too large", Batch("x1", {Event(1, std::string(5000, 'n'))}).dump(), 413, "larger than 4096"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto answer = Post(collector, c.body);
        EXPECT_EQ(answer.status, c.status);
        EXPECT_EQ(answer.body.value("status", ""), "refused");
        EXPECT_NE(answer.body.value("error", "").find(c.errorPart), std::string::npos) << answer.body.dump();
    }
    // Checked after the whole loop: none of the refused bodies may have left an event in the
    // output, not even those with good events in them.
    EXPECT_TRUE(collector.Received().empty());
    // A refused id was not taken: the same id with a good batch is accepted.
    EXPECT_EQ(Post(collector, Batch("x1", {Event(1)}).dump()).body["status"], "accepted");
}

}  // namespace
