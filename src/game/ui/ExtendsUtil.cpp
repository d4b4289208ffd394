/*
 * Builds the amount texts of cash and gold, converts numbers to plain text and back, and wires
 * button clicks. CashShow joins the cash parts: CurCashMultiple gives the factor,
 * GetShowCashString turns the product into digits, and Symbol gives the format they are put into.
 * Both the factor and the format come from the country's table row first and from the language
 * texts when there is no row. The functions keep no state of their own, and bad input is logged
 * and replaced by a fallback value or ignored.
 */
#include "game/ui/ExtendsUtil.h"

#include "game/config/CompositeFormat.h"
#include "game/config/LanguageManager.h"
#include "game/config/TableStore.h"
#include "game/ui/AudioManager.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

// Inserts "," every three digits of `digits` counted from its right end.
std::string Group(std::string_view digits) {
    std::string out;
    out.reserve(digits.size() + digits.size() / 3);
    for (size_t i = 0; i < digits.size(); ++i) {
        // The comma goes in when the digits still to be written are a multiple of three. For
        // "1234567" that is at i = 1 (six left) and i = 4 (three left), giving "1,234,567". The i
        // > 0 test keeps "123" from becoming ",123".
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

// A negative amount keeps its sign in front of the whole text ("-1,234"), never inside it.
std::string WithSign(bool negative, std::string text) {
    if (negative) text.insert(text.begin(), '-');
    return text;
}

// Appends the pieces in order (GCC 12 misreports overlapping copies in chained string `+`).
template <class... P>
std::string Concat(const P&... pieces) {
    std::string out;
    (out.append(pieces), ...);
    return out;
}

}  // namespace

void ExtendsUtil::AddClickEvent(engine::ui::Button* button, std::function<void()> call) {
    if (button == nullptr) {
        engine::Log::Error("ExtendsUtil.AddClickEvent: no button was given");
        return;
    }
    // Nothing here removes earlier listeners, so a second call for the same button adds a second
    // pair of them.
    button->onClick.AddListener(std::move(call));
    button->onClick.AddListener([] { AudioManager::Instance().PlaySound("button"); });
}

void ExtendsUtil::SetCloseButtonDelay(engine::ui::Button* button, float time) {
    if (button == nullptr) {
        engine::Log::Error("ExtendsUtil.SetCloseButtonDelay: no button was given");
        return;
    }
    // Overlapping calls are not joined: each starts its own delay, and the first one to end shows
    // the button.
    engine::GameObject* object = button->gameObject();
    object->SetActive(false);
    // The panel may be destroyed before the delay ends: only a live object is shown again.
    engine::Tweens::DelayedCall(time, [ref = engine::ObjectRef(object)] {
        if (engine::GameObject* live = ref.Get()) live->SetActive(true);
    }, true);
}

std::string ExtendsUtil::DoubleToString(double d) {
    // These values are handled first because the code below expects finite digits in exponent
    // form. The zero case also makes -0.0 read "0" instead of "-0".
    if (std::isnan(d)) return "NaN";
    if (std::isinf(d)) return d > 0 ? "Infinity" : "-Infinity";
    if (d == 0.0) return "0";
    // Round to 15 significant digits, then write them out in plain positional form.
    const std::string sci = fmt::format("{:.14e}", d);  // "-d.dddddddddddddde+XX"
    const bool negative = sci[0] == '-';
    const size_t start = negative ? 1 : 0;
    const size_t ePos = sci.find('e');
    std::string digits;
    // Collects the 15 digits without sign and point. The loop after it strips trailing zeros but
    // keeps at least one digit.
    for (size_t i = start; i < ePos; ++i)
        if (sci[i] != '.') digits += sci[i];
    const int exponent = std::atoi(sci.c_str() + ePos + 1);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    std::string out;
    // The exponent says where the point falls in the digits. 1234.5 has digits "12345" and pointAt
    // 4, so it is split into "1234.5". 0.05 has digit "5" and pointAt -1, so one zero follows
    // "0.". 1e20 has digit "1" and pointAt 21, so twenty zeros are appended.
    const int pointAt = exponent + 1;  // digits before the decimal point
    if (pointAt <= 0) {
        out = Concat("0.", std::string(static_cast<size_t>(-pointAt), '0'), digits);
    } else if (static_cast<size_t>(pointAt) >= digits.size()) {
        out = Concat(digits, std::string(static_cast<size_t>(pointAt) - digits.size(), '0'));
    } else {
        out = Concat(digits.substr(0, static_cast<size_t>(pointAt)), ".", digits.substr(static_cast<size_t>(pointAt)));
    }
    return WithSign(negative, out);
}

double ExtendsUtil::StringToDouble(const std::string& s) {
    // Blanks are trimmed by hand because std::from_chars does not skip leading ones and would
    // leave trailing ones unread.
    size_t first = s.find_first_not_of(" \t\r\n");
    size_t last = s.find_last_not_of(" \t\r\n");
    if (first == std::string::npos) {
        engine::Log::Error("ExtendsUtil.StringToDouble: an empty text is no number; 0 used");
        return 0.0;
    }
    const char* begin = s.data() + first;
    const char* end = s.data() + last + 1;
    // std::from_chars accepts a minus sign but no plus sign, so a leading "+" is stepped over.
    if (*begin == '+') ++begin;
    double value = 0.0;
    auto [stop, error] = std::from_chars(begin, end, value);
    // The whole trimmed text must be consumed, so "12abc" is refused instead of read as 12. A
    // value out of double's range also ends here.
    if (error != std::errc() || stop != end) {
        engine::Log::Error("ExtendsUtil.StringToDouble: \"{}\" is no number; 0 used", s);
        return 0.0;
    }
    return value;
}

std::string ExtendsUtil::GetTokenShowString(int tokenNum) {
    // Widened before the sign is turned, because the lowest int has no positive counterpart in 32
    // bits.
    const int64_t wide = tokenNum;
    return WithSign(wide < 0, Group(std::to_string(wide < 0 ? -wide : wide)));
}

int ExtendsUtil::CurCashMultiple() {
    const std::string code = LanguageManager::Instance().CountryCode();
    if (const auto* country = TableStore::GetRecord<Country_Record>(code)) return country->Multiple();
    const std::string text = LanguageManager::Instance().GetString("Money_Multiple");
    int multiple = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), multiple);
    // Only a text that is an integer from end to end counts: "100" passes, "1.5" and " 100" do
    // not. The fallback 1 leaves amounts as plain hundredths.
    if (error != std::errc() || end != text.data() + text.size()) {
        engine::Log::Error("ExtendsUtil.CurCashMultiple: the text Money_Multiple \"{}\" is no integer; 1 used", text);
        return 1;
    }
    return multiple;
}

std::string ExtendsUtil::Symbol() {
    const std::string code = LanguageManager::Instance().CountryCode();
    if (const auto* country = TableStore::GetRecord<Country_Record>(code)) return country->Symbol();
    return LanguageManager::Instance().GetString("Money_Symbol");
}

std::string ExtendsUtil::GetShowCashString(int cashNum, int multiple, bool withoutDecimal) {
    // Worked in 64 bits: a country multiple of 15000 times a few thousand dollars of cash no
    // longer fits 32 bits, and a wrapped product would show a negative balance.
    const int64_t wide = static_cast<int64_t>(cashNum) * multiple;
    // The sign is taken off here and put back at the end, so that the length tests and the
    // grouping below see digits only.
    const bool negative = wide < 0;
    const std::string s = std::to_string(negative ? -wide : wide);
    // A multiple of 100 or more shows whole units only, whatever the caller asked for.
    const bool dropDecimals = multiple >= 100 || withoutDecimal;

    // One digit is less than a tenth of a unit: 5 becomes "0.05", or "0" when decimals are
    // dropped. The sign goes with the decimals, so "-0" never appears.
    if (s.size() == 1) return WithSign(negative && !dropDecimals, dropDecimals ? std::string("0") : Concat("0.0", s));
    // Testing withoutDecimal alone is enough: with a multiple of 100 or more, a product other than
    // 0 has at least three digits, so it cannot get here.
    if (s.size() == 2) return WithSign(negative && !withoutDecimal, withoutDecimal ? std::string("0") : Concat("0.", s));
    // The last two digits are the hundredths and the rest is grouped: "123456" becomes "1,234" and
    // "56". Dropped decimals are cut off, not rounded, so 199 shows as "1".
    std::string text = Group(std::string_view(s).substr(0, s.size() - 2));
    if (!dropDecimals) {
        text += '.';
        text += s.substr(s.size() - 2);
    }
    return WithSign(negative, text);
}

std::string ExtendsUtil::CashShow(int amount, bool withoutDecimal) {
    // The symbol text is a format with a placeholder, not a prefix: "${0}" filled with "1,234.56"
    // gives "$1,234.56". This lets a country put its sign on either side.
    return CompositeFormat::Format(Symbol(), {GetShowCashString(amount, CurCashMultiple(), withoutDecimal)});
}

std::string ExtendsUtil::AmazonShow(int amount, bool withoutDecimal) { return CashShow(amount, withoutDecimal); }
