/*
 * Checks a parsed batch from the outside in: the object, its id, the optional app id, the event
 * list, then each event in turn. The first problem found ends the check and comes back as text,
 * while an empty string means the batch passed. The wording of the size error doubles as its
 * marker, which is how the caller can tell it from a malformed batch.
 */
#include "BatchCheck.h"

#include <fmt/format.h>

namespace {

// Both the message and IsSizeError use this prefix, so no other error may start with it.
constexpr const char* kTooMany = "too many events";

bool IsIdChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
           c == '-';
}

std::string CheckEvent(const nlohmann::json& e, size_t index) {
    auto wrong = [index](const char* what) { return fmt::format("event {}: {}", index, what); };
    if (!e.is_object()) return wrong("not an object");
    // Tests presence before type. Reading a missing key from a const json with [] is undefined, so
    // the name lookup below relies on this running first.
    auto has = [&](const char* key, auto isType) {
        auto it = e.find(key);
        return it != e.end() && isType(*it);
    };
    auto text = [](const nlohmann::json& v) { return v.is_string(); };
    if (!has("name", text) || e["name"].get_ref<const std::string&>().empty()) return wrong("\"name\" must be a non-empty text");
    if (!has("time", text)) return wrong("\"time\" must be a text");
    if (!has("sdk", text)) return wrong("\"sdk\" must be a text");
    if (!has("seq", [](const nlohmann::json& v) { return v.is_number_integer(); })) return wrong("\"seq\" must be an integer");
    if (!has("properties", [](const nlohmann::json& v) { return v.is_object(); }))
        return wrong("\"properties\" must be an object");
    return {};
}

}  // namespace

std::string CheckBatch(const nlohmann::json& batch, const BatchLimits& limits) {
    if (!batch.is_object()) return "the batch must be a JSON object";
    auto id = batch.find("batch_id");
    if (id == batch.end() || !id->is_string()) return "\"batch_id\" must be a text";
    const auto& idText = id->get_ref<const std::string&>();
    if (idText.empty() || idText.size() > 128) return "\"batch_id\" must hold 1 to 128 characters";
    for (char c : idText)
        if (!IsIdChar(c)) return "\"batch_id\" may hold only letters, digits, '.', '_' and '-'";
    if (auto app = batch.find("app_id"); app != batch.end() && !app->is_string()) return "\"app_id\" must be a text";
    auto events = batch.find("events");
    if (events == batch.end() || !events->is_array()) return "\"events\" must be an array";
    if (events->empty()) return "\"events\" is empty";
    // Checked before the events are walked, so an oversized batch costs no per-event work.
    if (events->size() > limits.maxEvents) return fmt::format("{}: {} (at most {})", kTooMany, events->size(), limits.maxEvents);
    for (size_t i = 0; i < events->size(); ++i)
        if (auto error = CheckEvent((*events)[i], i); !error.empty()) return error;
    return {};
}

// rfind from position 0 can match only at the start: "too many events: 1001 (at most 1000)"
// passes, "event 3: ..." does not.
bool IsSizeError(const std::string& error) { return error.rfind(kTooMany, 0) == 0; }
