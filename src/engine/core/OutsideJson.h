#pragma once
// JSON that comes from outside the program (server answers, stored records, data files) is parsed
// through here. Nesting deeper than kMaxDepth is refused before the parser sees it: a value built
// from such a text could never be copied, compared or written out again, since each of those
// recurses once per level and a hostile text nests tens of thousands deep.
//
//   std::string why;
//   auto json = engine::OutsideJson::Parse(text, &why);
//   if (json.is_discarded()) Log::Error("... does not read: {}", why);
#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace engine::OutsideJson {

// Far beyond any record or answer of the game (they nest a handful of levels).
constexpr int kMaxDepth = 64;

// True when the arrays and objects of `text` nest at most `maxDepth` deep; brackets inside strings
// do not count. The text need not be valid JSON.
bool NestingWithin(std::string_view text, int maxDepth = kMaxDepth);

// Parses `text`: a discarded value when it is not JSON or nests too deep, with the reason in `why`.
template <class Json = nlohmann::json>
Json Parse(std::string_view text, std::string* why = nullptr) {
    if (!NestingWithin(text)) {
        if (why) *why = "it nests deeper than " + std::to_string(kMaxDepth) + " levels";
        return Json(Json::value_t::discarded);
    }
    Json parsed = Json::parse(text.begin(), text.end(), nullptr, false);
    if (parsed.is_discarded() && why) *why = "it is not valid JSON";
    return parsed;
}

}  // namespace engine::OutsideJson
