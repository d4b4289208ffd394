// coinpusher-collector: receives the batches of the game's analytics stand-in, for tests and for a
// studio's local use.
//
//   coinpusher-collector --port N --out FILE [--host 127.0.0.1] [--path /collect]
//                        [--max-bytes 1048576] [--max-events 1000]
//
// POST a batch (see BatchCheck.h) to --path. Answers, each a JSON object with a "status":
//   200 "accepted"   the events are in FILE (and on the disk) before the answer goes out
//   200 "duplicate"  a batch of that id was accepted before (now or in an earlier run on FILE):
//                    nothing is written again, so a sender may always resend what it is not sure of
//   400 "refused"    malformed: not JSON, or not a batch ("error" says what is wrong)
//   413 "refused"    larger than --max-bytes, or more than --max-events events
// FILE gets one line per event: the event as sent, plus "batch_id". Its lines survive a kill of
// the collector; a torn last line is closed off at the next start and skipped.
// With --port 0 it picks a free port. Its first line on stdout is "listening on PORT". SIGTERM or
// SIGINT stops it.
#include "BatchCheck.h"
#include "common/ServeUntilStopped.h"

#include "sdk/core/AppendOnlyFile.h"

#include "engine/core/Log.h"
#include "engine/core/OutsideJson.h"

#include <CLI/CLI.hpp>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <iostream>
#include <mutex>
#include <set>
#include <string>

namespace {

constexpr const char* kTool = "coinpusher-collector";

// The output file and the ids it already holds.
class Store {
public:
    bool Open(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::string line;
        while (std::getline(in, line)) {
            auto event = engine::OutsideJson::Parse(line);
            if (event.is_object() && event.contains("batch_id") && event["batch_id"].is_string())
                seen_.insert(event["batch_id"].get<std::string>());
        }
        return file_.Open(path);
    }
    size_t KnownBatches() const { return seen_.size(); }

    enum class Outcome { Accepted, Duplicate, WriteFailed };

    Outcome Add(const nlohmann::json& batch) {
        const std::string id = batch["batch_id"].get<std::string>();
        std::lock_guard lock(mutex_);
        if (seen_.contains(id)) return Outcome::Duplicate;
        std::string lines;
        for (const auto& event : batch["events"]) {
            nlohmann::json line = event;
            line["batch_id"] = id;
            if (!lines.empty()) lines += '\n';
            lines += line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        }
        // One append for the whole batch, on the disk before the sender hears "accepted".
        if (!file_.AppendLine(lines)) return Outcome::WriteFailed;
        file_.Sync();
        seen_.insert(id);
        return Outcome::Accepted;
    }

private:
    std::mutex mutex_;
    std::set<std::string> seen_;
    sdk::AppendOnlyFile file_;
};

void Answer(httplib::Response& res, int status, nlohmann::json body) {
    res.status = status;
    res.set_content(body.dump(), "application/json");
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Receives the coin pusher's analytics event batches"};
    int port = 0;
    std::string host = "127.0.0.1";
    std::string path = "/collect";
    std::string out;
    size_t maxBytes = 1u << 20;
    BatchLimits limits;
    app.add_option("--port", port, "port to listen on; 0 picks a free one")->required()->check(CLI::Range(0, 65535));
    app.add_option("--out", out, "file the received events are appended to, one JSON line each")->required();
    app.add_option("--host", host, "address to listen on")->capture_default_str();
    app.add_option("--path", path, "path batches are posted to")->capture_default_str();
    app.add_option("--max-bytes", maxBytes, "largest batch body taken")->capture_default_str()->check(CLI::PositiveNumber);
    app.add_option("--max-events", limits.maxEvents, "most events taken in one batch")
        ->capture_default_str()
        ->check(CLI::PositiveNumber);
    CLI11_PARSE(app, argc, argv);

    engine::Log::SetOutputEnabled(false);
    engine::Log::AddListener([](engine::LogLevel, const std::string& line) { std::cerr << kTool << ": " << line << "\n"; });

    Store store;
    if (!store.Open(out)) return 1;
    std::cerr << kTool << ": " << out << " holds " << store.KnownBatches() << " batches already\n";

    httplib::Server server;
    server.set_payload_max_length(maxBytes);
    server.Post(path, [&store, &limits](const httplib::Request& req, httplib::Response& res) {
        std::string why;
        auto batch = engine::OutsideJson::Parse(req.body, &why);
        std::string error = batch.is_discarded() ? "the body does not read as JSON: " + why : CheckBatch(batch, limits);
        if (!error.empty()) {
            std::cerr << kTool << ": refused a batch: " << error << "\n";
            return Answer(res, IsSizeError(error) ? 413 : 400, {{"status", "refused"}, {"error", error}});
        }
        const std::string id = batch["batch_id"].get<std::string>();
        switch (store.Add(batch)) {
            case Store::Outcome::Accepted:
                std::cerr << kTool << ": batch " << id << ": " << batch["events"].size() << " events\n";
                return Answer(res, 200, {{"status", "accepted"}, {"events", batch["events"].size()}});
            case Store::Outcome::Duplicate:
                std::cerr << kTool << ": batch " << id << " again; dropped\n";
                return Answer(res, 200, {{"status", "duplicate"}});
            case Store::Outcome::WriteFailed:
                return Answer(res, 500, {{"status", "failed"}, {"error", "the output file could not be written"}});
        }
    });
    // The size limit is enforced by the server before the handler runs; say why in the same form.
    server.set_error_handler([maxBytes](const httplib::Request&, httplib::Response& res) {
        // Also called for the handler's own refusals, which already say why.
        if (res.status == 413 && res.body.empty())
            Answer(res, 413, {{"status", "refused"}, {"error", "the batch is larger than " + std::to_string(maxBytes) + " bytes"}});
    });
    return ServeUntilStopped(server, host, port, kTool);
}
