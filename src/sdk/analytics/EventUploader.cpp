/*
 * Moves events through files in the outbox folder: Enqueue appends them to the pending file,
 * SealPending renames that file into a batch, and Tick posts the batch at the front of `batches_`.
 * OnAnswer then deletes that batch, sets it aside, or starts a wait before the same one is tried
 * again. Open has to succeed first, since it rebuilds the counters and the queue from what is on
 * disk. `sending_` keeps a second request from starting until the answer to the first is in. Close
 * resets only the state in memory, so the files stay for the next Open.
 */
#include "sdk/analytics/EventUploader.h"

#include "sdk/core/RandomId.h"

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/core/OutsideJson.h"
#include "engine/platform/WebRequest.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <fstream>

namespace sdk {

namespace {

// A file that cannot be opened gives an empty list, because the first getline already fails.
std::vector<nlohmann::json> ReadEvents(const std::filesystem::path& file) {
    std::vector<nlohmann::json> events;
    std::ifstream in(file, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        auto event = engine::OutsideJson::Parse(line);
        if (event.is_object()) events.push_back(std::move(event));  // a torn line is skipped
    }
    return events;
}

// Asked only once `ok` was false. Status 0 counts as no answer at all, so 0 and 503 are tried
// again while 400 is not.
bool Retryable(long status) { return status == 0 || status == 408 || status == 429 || status >= 500; }

}  // namespace

EventUploader::~EventUploader() { Close(); }

bool EventUploader::Open(const std::filesystem::path& folder, const EventUploaderDef& def) {
    // Closing comes before the checks, so a rejected def leaves the uploader closed rather than
    // running on its old settings.
    Close();
    ENGINE_FAIL_COND_V_MSG(def.batchEvents <= 0 || def.batchBytes == 0 || def.firstRetrySeconds <= 0 ||
                               def.maxRetrySeconds < def.firstRetrySeconds,
                           false, "EventUploader::Open: batch limits and retry times must be above zero");
    if (def.url.empty()) return false;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        engine::Log::Error("analytics upload: cannot create the outbox {}: {}", folder.string(), ec.message());
        return false;
    }
    def_ = def;
    // Must be set before `pending_` is opened, because PendingPath builds on it.
    folder_ = folder;
    if (!pending_.Open(PendingPath())) return false;
    alive_ = std::make_shared<bool>(true);
    TakeUpOutbox();
    return true;
}

void EventUploader::Close() {
    pending_.Close();
    // Drops the only lasting owner of the token. A request still out then finds it expired, even
    // if Open has made a new one since.
    alive_.reset();
    batches_.clear();
    sending_ = false;
    pendingEvents_ = 0;
    pendingFirstSeq_ = 0;
    highestSeq_ = 0;
    pendingAge_ = 0.0;
    failures_ = 0;
    retryIn_ = 0.0;
}

void EventUploader::TakeUpOutbox() {
    std::vector<std::filesystem::path> found;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder_, ec))
        if (entry.path().extension() == kBatchExtension) found.push_back(entry.path());
    // Names start with the zero-padded seq of their first event: name order is send order.
    std::sort(found.begin(), found.end());
    batches_.assign(found.begin(), found.end());
    highestSeq_ = 0;
    // The batches are read in full because a file name holds only the seq of its first event, not
    // the highest.
    for (const auto& batch : batches_)
        for (const auto& e : ReadEvents(batch)) highestSeq_ = std::max(highestSeq_, e.value("seq", 0LL));
    auto left = ReadEvents(PendingPath());
    for (const auto& e : left) highestSeq_ = std::max(highestSeq_, e.value("seq", 0LL));
    pendingEvents_ = static_cast<int>(left.size());
    // This seq becomes the front part of the batch name when the leftover events are sealed.
    pendingFirstSeq_ = left.empty() ? 0 : left.front().value("seq", 0LL);
    // What a previous run left pending has waited long enough.
    if (pendingEvents_ > 0) SealPending();
    if (!batches_.empty() || pendingEvents_ > 0)
        engine::Log::Info("analytics upload: {} batches left by an earlier run go first", batches_.size());
}

void EventUploader::Enqueue(const nlohmann::json& event) {
    if (!IsOpen()) return;
    const std::string line = event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // The 1 is the newline. With a limit of 1000 bytes, 900 pending and a line of 100, the sum is
    // 1001, so the old events are sealed first. An event that is over the limit by itself is still
    // accepted when nothing is pending.
    if (pendingEvents_ > 0 && pending_.Size() + line.size() + 1 > def_.batchBytes) SealPending();
    if (!pending_.AppendLine(line)) return;
    // The first event of a batch gives it its seq and starts its waiting time; later ones do not
    // restart the clock.
    if (pendingEvents_++ == 0) {
        pendingFirstSeq_ = event.value("seq", 0LL);
        pendingAge_ = 0.0;
    }
    if (pendingEvents_ >= def_.batchEvents) SealPending();
}

void EventUploader::SealPending() {
    if (!IsOpen() || pendingEvents_ == 0) return;
    // Closing syncs the lines to the disk before the file takes its batch name, and later appends
    // go to a newly opened pending file instead of the sealed batch.
    pending_.Close();
    // Seq 42 gives "000000000042-" and a random part. The zeros make text order equal number order
    // for up to twelve digits.
    const auto batch = folder_ / (fmt::format("{:012d}-{}", pendingFirstSeq_, RandomHexId()) + kBatchExtension);
    std::error_code ec;
    std::filesystem::rename(PendingPath(), batch, ec);
    if (ec) {
        engine::Log::Error("analytics upload: cannot seal a batch in {}: {}", folder_.string(), ec.message());
    } else {
        batches_.push_back(batch);
        pendingEvents_ = 0;
        pendingFirstSeq_ = 0;
    }
    // Also reset after a failed rename: the events stay counted in the reopened pending file, and
    // Tick waits another `batchSeconds` before it tries to seal them again.
    pendingAge_ = 0.0;
    pending_.Open(PendingPath());
    DropOldestPastLimit();
}

void EventUploader::DropOldestPastLimit() {
    size_t total = 0;
    std::error_code ec;
    for (const auto& batch : batches_) total += std::filesystem::file_size(batch, ec);
    // The batch on its way stays: its answer decides about it.
    while (total > def_.maxQueuedBytes && batches_.size() > (sending_ ? 1u : 0u)) {
        // With a limit of 100 bytes and batches of 60, 50 and 40, dropping the 60 takes the total
        // from 150 to 90 and the loop ends. During a send the 50 goes instead, leaving 100, which
        // is not over the limit.
        const auto oldest = batches_[sending_ ? 1 : 0];
        const size_t size = std::filesystem::file_size(oldest, ec);
        engine::Log::Warn("analytics upload: the outbox is over {} bytes; dropping the oldest batch {}",
                          def_.maxQueuedBytes, oldest.filename().string());
        Forget(oldest);
        total -= std::min(total, ec ? 0 : size);
    }
}

void EventUploader::SetAside(const std::filesystem::path& batch) {
    std::error_code ec;
    std::filesystem::rename(batch, std::filesystem::path(batch).replace_extension(kRefusedExtension), ec);
    // If the rename fails the batch is deleted, so that the next Open does not queue it again.
    if (ec) std::filesystem::remove(batch, ec);
    batches_.erase(std::remove(batches_.begin(), batches_.end(), batch), batches_.end());
    // Only the latest few are kept for a look by hand.
    std::vector<std::filesystem::path> refused;
    for (const auto& entry : std::filesystem::directory_iterator(folder_, ec))
        if (entry.path().extension() == kRefusedExtension) refused.push_back(entry.path());
    std::sort(refused.begin(), refused.end());
    // Adding on the left avoids an unsigned underflow when there are fewer files than are kept.
    // With 10 refused files and 8 kept, indexes 0 and 1 are removed, the lowest seqs.
    for (size_t i = 0; i + kKeptRefused < refused.size(); ++i) std::filesystem::remove(refused[i], ec);
}

// Pass a copy of the path, as the callers do: a reference into `batches_` would change while
// std::remove shifts the elements.
void EventUploader::Forget(const std::filesystem::path& batch) {
    std::error_code ec;
    std::filesystem::remove(batch, ec);
    batches_.erase(std::remove(batches_.begin(), batches_.end(), batch), batches_.end());
}

void EventUploader::Tick(double seconds) {
    if (!IsOpen()) return;
    if (pendingEvents_ > 0) {
        pendingAge_ += seconds;
        if (pendingAge_ >= def_.batchSeconds) SealPending();
    }
    // Checked after the sealing above, so new events still become batches during a back-off. The
    // Tick that brings the wait to zero also sends.
    if (retryIn_ > 0.0) {
        retryIn_ = std::max(0.0, retryIn_ - seconds);
        if (retryIn_ > 0.0) return;
    }
    if (!sending_ && !batches_.empty()) SendOldest();
}

void EventUploader::SendOldest() {
    const auto batch = batches_.front();
    nlohmann::json events = nlohmann::json::array();
    for (auto& e : ReadEvents(batch)) events.push_back(std::move(e));
    if (events.empty()) {
        Forget(batch);  // nothing whole in it
        return;
    }
    const nlohmann::json body{{"batch_id", batch.stem().string()}, {"app_id", def_.appId}, {"events", std::move(events)}};
    sending_ = true;
    // Held weakly so that the request does not keep the token alive. The callback has to test it
    // before it touches a member, since `this` may be gone by then.
    std::weak_ptr<bool> alive = alive_;
    engine::WebRequest::Post(
        def_.url, body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), "application/json",
        {.connectTimeout = std::min(10.0, def_.requestTimeoutSeconds), .totalTimeout = def_.requestTimeoutSeconds,
         .maxBytes = 64u << 10},
        [this, alive, batch](const engine::WebResponse& r) {
            if (alive.expired()) return;
            OnAnswer(batch, r.status, r.ok, r.error);
        });
}

void EventUploader::OnAnswer(const std::filesystem::path& batch, long status, bool ok, const std::string& error) {
    sending_ = false;
    const std::string id = batch.stem().string();
    if (ok) {
        Forget(batch);
        failures_ = 0;
        retryIn_ = 0.0;
        return;
    }
    if (!Retryable(status)) {
        engine::Log::Error("analytics upload: the collector refused batch {} ({}); it is set aside as {}{}", id, error,
                           id, kRefusedExtension);
        SetAside(batch);
        return;
    }
    ++failures_;
    // With the default times the waits are 2, 4, 8, 16, 32 and 64 seconds, then 120, because 128
    // is over the maximum. Capping the exponent at 30 keeps the power small however long the
    // failures go on.
    retryIn_ = std::min(def_.maxRetrySeconds, def_.firstRetrySeconds * std::pow(2.0, std::min(failures_ - 1, 30)));
    // One line when the collector goes away, not one per retry.
    if (failures_ == 1)
        engine::Log::Warn("analytics upload: sending batch {} failed ({}); trying again with a growing wait", id, error);
}

}  // namespace sdk
