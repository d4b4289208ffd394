#pragma once
// Sends the analytics events to a collector in batches, over HTTP(S), without ever holding up a
// frame and without losing what was queued when the game stops, crashes or runs offline.
//
// The queue lives on disk in its own folder (the outbox):
//   pending.jsonl            events not yet in a batch, one line each (AppendOnlyFile)
//   <firstSeq>-<random>.batch  a sealed batch; its name is its batch id
//
// Enqueue appends to pending.jsonl. Tick (every frame, on the main thread) seals the pending
// events into a batch once there are `batchEvents` of them, they fill `batchBytes`, or the
// oldest waited `batchSeconds` (a rename, so a crash leaves either the pending file or the
// batch). Then it posts the oldest batch, one at a time, through the engine's asynchronous web
// requests:
//
//   {"batch_id":"000000000042-9f3c…","app_id":"…","events":[{seq,time,sdk,name,properties}, …]}
//
// A 2xx answer deletes the batch, so it is never sent again. No answer, a 5xx, 408 or 429 waits
// `firstRetrySeconds`, doubling up to `maxRetrySeconds`, then tries the same batch again under the
// same id: a collector that had stored it before the answer was lost drops the repeat. Any other
// refusal (a malformed or oversized batch) can never succeed: the batch is set aside as
// "<id>.refused" (the last few are kept) and the next one goes. Past `maxQueuedBytes` the oldest batches are dropped
// with a log line, so an install that never gets online stays bounded.
//
// Time is the frame time handed to Tick, so the back-off follows the game's clock.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>

#include "sdk/core/AppendOnlyFile.h"

namespace sdk {

struct EventUploaderDef {
    std::string url;                 // the collector; empty: nothing is queued or sent
    std::string appId;               // sent with every batch
    int batchEvents = 50;
    size_t batchBytes = 256u << 10;  // below what the collector takes in one batch
    double batchSeconds = 10.0;
    double firstRetrySeconds = 2.0;
    double maxRetrySeconds = 120.0;
    double requestTimeoutSeconds = 20.0;
    size_t maxQueuedBytes = 16u << 20;
};

class EventUploader {
public:
    static constexpr const char* kPendingFile = "pending.jsonl";
    static constexpr const char* kBatchExtension = ".batch";
    static constexpr const char* kRefusedExtension = ".refused";
    static constexpr size_t kKeptRefused = 8;

    EventUploader() = default;
    ~EventUploader();
    EventUploader(const EventUploader&) = delete;
    EventUploader& operator=(const EventUploader&) = delete;

    // Opens the outbox in `folder` (created) and takes up what an earlier run left there.
    // False, with a log line, when the folder cannot be used or the def has no url.
    bool Open(const std::filesystem::path& folder, const EventUploaderDef& def);
    void Close();
    bool IsOpen() const { return pending_.IsOpen(); }

    // Queues one event (an object with a "seq").
    void Enqueue(const nlohmann::json& event);
    // Seals and sends what is due; `seconds` is the frame time since the last Tick.
    void Tick(double seconds);
    // Seals the pending events now, so the next Tick may send them (the app going to the background).
    void SealPending();

    int PendingEvents() const { return pendingEvents_; }
    int QueuedBatches() const { return static_cast<int>(batches_.size()); }
    bool Sending() const { return sending_; }
    // Seconds until the next try after a failure, 0 when none is waiting.
    double RetryIn() const { return retryIn_; }
    int ConsecutiveFailures() const { return failures_; }
    // The highest seq queued when the outbox was opened (0: none).
    long long HighestSeq() const { return highestSeq_; }

private:
    void TakeUpOutbox();
    void SendOldest();
    void OnAnswer(const std::filesystem::path& batch, long status, bool ok, const std::string& error);
    void Forget(const std::filesystem::path& batch);
    void SetAside(const std::filesystem::path& batch);
    void DropOldestPastLimit();
    std::filesystem::path PendingPath() const { return folder_ / kPendingFile; }

    EventUploaderDef def_;
    std::filesystem::path folder_;
    AppendOnlyFile pending_;
    int pendingEvents_ = 0;
    long long pendingFirstSeq_ = 0;
    long long highestSeq_ = 0;
    double pendingAge_ = 0.0;
    std::deque<std::filesystem::path> batches_;  // oldest first
    bool sending_ = false;
    int failures_ = 0;
    double retryIn_ = 0.0;
    // Answers that arrive after a Close (or the uploader's end) find this gone and are ignored.
    std::shared_ptr<bool> alive_;
};

}  // namespace sdk
