// The analytics uploader against the real collector: batches arrive once, the queue outlives an
// offline collector, a lost answer and the end of a run, and a refused batch does not block the rest.
#include "sdk/analytics/EventUploader.h"

#include "engine/core/Log.h"
#include "engine/platform/WebRequest.h"
#include "support/Collector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

using sdk::EventUploader;
using sdk::EventUploaderDef;

namespace {

constexpr double kFrame = 1.0 / 60.0;

class EventUploaderTest : public ::testing::Test {
protected:
    // Runs before the members are destroyed, so the uploader closes and its requests are dropped
    // while the collector and the outbox folder still exist.
    void TearDown() override {
        uploader_.Close();
        engine::WebRequest::Reset();
    }

    // Small limits keep the tests short: ten events or one second make a batch, and a failed send
    // is tried again after 0.5 s, doubling up to 4 s.
    EventUploaderDef Def() const {
        return {.url = collector_.Url(), .appId = "test-app", .batchEvents = 10, .batchSeconds = 1.0,
                .firstRetrySeconds = 0.5, .maxRetrySeconds = 4.0};
    }

    // Numbers go on from call to call, so seq_ is both the last number given and the count of
    // events the collector should end up with.
    void Enqueue(int count) {
        for (int i = 0; i < count; ++i) {
            ++seq_;
            uploader_.Enqueue({{"seq", seq_}, {"time", "2026-01-05 09:00:00.000"}, {"sdk", "analytics"},
                               {"name", "stage_end"}, {"properties", {{"id", seq_}}}});
        }
    }

    // One frame of the game: the uploader's tick and the web answers.
    void Frame() {
        // Tick can start a send, and PumpCompleted hands over answers that have come in. Without
        // the second call a batch would stay queued even after the collector had stored it.
        uploader_.Tick(kFrame);
        engine::WebRequest::PumpCompleted();
    }

    // Every event at the collector and every answer heard.
    bool ArrivedAll() {
        return collector_.WaitFor(
            [this](const auto& got) {
                // The count alone is not enough, since a stored batch stays queued until its
                // answer is heard. It is >= and not ==, so a duplicate ends the wait and is then
                // caught by ExpectEachOnce.
                return static_cast<int>(got.size()) >= seq_ && uploader_.QueuedBatches() == 0 &&
                       uploader_.PendingEvents() == 0;
            },
            [this] { Frame(); });
    }

    // Every seq from 1 to seq_ exactly once.
    void ExpectEachOnce() {
        std::map<int, int> count;
        for (auto& e : collector_.Received()) ++count[e["seq"].get<int>()];
        for (int s = 1; s <= seq_; ++s) EXPECT_EQ(count[s], 1) << "seq " << s;
        // The loop has already inserted each seq from 1 to seq_, so a larger map means a number
        // outside that range, such as the 0 of a refused event.
        EXPECT_EQ(static_cast<int>(count.size()), seq_);
    }

    size_t FilesIn(const char* extension) const {
        size_t n = 0;
        for (auto& e : std::filesystem::directory_iterator(outbox_.path())) n += e.path().extension() == extension;
        return n;
    }

    Collector collector_;
    TempDir outbox_;
    EventUploader uploader_;
    int seq_ = 0;
};

TEST_F(EventUploaderTest, EveryEventArrivesOnceInBatchesAndTheLastFewAfterTheirWait) {
    ASSERT_TRUE(collector_.started());
    ASSERT_TRUE(uploader_.Open(outbox_.path(), Def()));
    Enqueue(35);
    // Enqueue seals a batch at every tenth event without needing a tick: 35 events give three
    // batches and five pending.
    EXPECT_EQ(uploader_.QueuedBatches(), 3);
    EXPECT_EQ(uploader_.PendingEvents(), 5);
    ASSERT_TRUE(ArrivedAll());
    ExpectEachOnce();

    std::map<std::string, int> perBatch;
    for (auto& e : collector_.Received()) ++perBatch[e["batch_id"].get<std::string>()];
    // The fourth batch is the five leftovers, sealed once their one second is over.
    EXPECT_EQ(perBatch.size(), 4u);
    EXPECT_EQ(uploader_.QueuedBatches(), 0);
    EXPECT_EQ(FilesIn(EventUploader::kBatchExtension), 0u);
    // In the order they were queued.
    auto got = collector_.Received();
    EXPECT_TRUE(std::is_sorted(got.begin(), got.end(), [](auto& a, auto& b) { return a["seq"] < b["seq"]; }));
}

TEST_F(EventUploaderTest, WhileTheCollectorIsDownEventsWaitOnDiskWithAGrowingWaitAndArriveOnceWhenItIsBack) {
    ASSERT_TRUE(collector_.started());
    collector_.Stop();
    ASSERT_TRUE(uploader_.Open(outbox_.path(), Def()));
    Enqueue(25);

    // Each failure doubles the wait, up to the cap.
    std::vector<double> waits;
    engine::LogCapture logs;
    while (waits.size() < 5) {
        const int before = uploader_.ConsecutiveFailures();
        Frame();
        // RetryIn is read in the same frame as the failure, before another tick can shorten it, so
        // the waits can be compared exactly.
        if (uploader_.ConsecutiveFailures() > before) waits.push_back(uploader_.RetryIn());
    }
    // 0.5 doubles to 1, 2 and 4; the next would be 8 and is held at maxRetrySeconds.
    EXPECT_EQ(waits, (std::vector<double>{0.5, 1.0, 2.0, 4.0, 4.0}));
    EXPECT_EQ(logs.Count("sending batch"), 1) << "one line when the collector goes away, not one per try";
    // Before the fifth failure the waits alone add up to 7.5 s, well past the one second after
    // which the five pending events are sealed.
    EXPECT_EQ(FilesIn(EventUploader::kBatchExtension), 3u) << "the last five waited long enough for a batch of their own";

    ASSERT_TRUE(collector_.Start());
    ASSERT_TRUE(ArrivedAll());
    ExpectEachOnce();
    EXPECT_EQ(uploader_.ConsecutiveFailures(), 0);
}

TEST_F(EventUploaderTest, WhatARunLeftBehindIsSentFirstAndABatchWhoseAnswerWasLostIsNotStoredTwice) {
    ASSERT_TRUE(collector_.started());
    ASSERT_TRUE(uploader_.Open(outbox_.path(), Def()));
    Enqueue(10);  // one sealed batch
    Frame();      // ... on its way
    ASSERT_TRUE(uploader_.Sending());
    // No frame function is passed here, so nothing pumps the answer: the collector has the batch
    // while the uploader still counts it as unsent.
    ASSERT_TRUE(collector_.WaitFor([](const auto& got) { return got.size() == 10; }));
    Enqueue(4);         // pending, not yet a batch
    uploader_.Close();  // the run ends before the answer is heard

    ASSERT_TRUE(uploader_.Open(outbox_.path(), Def()));
    EXPECT_EQ(uploader_.QueuedBatches(), 2) << "the unanswered batch and the pending events";
    Enqueue(3);
    // The first batch goes out a second time, and the collector must recognise it: 10 + 4 + 3
    // events have to come out as seq 1 to 17, once each.
    ASSERT_TRUE(ArrivedAll());
    ExpectEachOnce();
    auto got = collector_.Received();
    EXPECT_TRUE(std::is_sorted(got.begin(), got.end(), [](auto& a, auto& b) { return a["seq"] < b["seq"]; }));
}

TEST_F(EventUploaderTest, ARefusedBatchIsSetAsideAndTheNextOneStillGoes) {
    ASSERT_TRUE(collector_.started());
    ASSERT_TRUE(uploader_.Open(outbox_.path(), Def()));
    engine::LogCapture logs;
    uploader_.Enqueue({{"seq", 0}, {"sdk", "analytics"}});  // no name: the collector refuses it
    // Sealed alone, because the three good events would otherwise join the same batch and be
    // refused with it.
    uploader_.SealPending();
    Enqueue(3);
    ASSERT_TRUE(ArrivedAll());
    ExpectEachOnce();
    EXPECT_EQ(FilesIn(EventUploader::kRefusedExtension), 1u);
    EXPECT_EQ(logs.Count("refused batch"), 1);
}

TEST_F(EventUploaderTest, AnOutboxThatNeverGetsOnlineStaysWithinItsLimit) {
    ASSERT_TRUE(collector_.started());
    collector_.Stop();
    EventUploaderDef def = Def();
    def.maxQueuedBytes = 8 * 1024;
    ASSERT_TRUE(uploader_.Open(outbox_.path(), def));
    engine::LogCapture logs;
    // No frame runs, so the limit has to be kept inside Enqueue. At about 100 bytes an event, 400
    // events come to some 40 KB against a limit of 8 KB.
    Enqueue(400);
    size_t total = 0;
    for (auto& e : std::filesystem::directory_iterator(outbox_.path())) total += e.file_size();
    // The check leaves room for one batch above the limit.
    EXPECT_LE(total, def.maxQueuedBytes + def.batchBytes);
    EXPECT_GT(logs.Count("dropping the oldest batch"), 0);
    EXPECT_GT(uploader_.QueuedBatches(), 0) << "the newest batches stay";
}

}  // namespace
