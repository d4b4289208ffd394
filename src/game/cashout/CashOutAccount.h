#pragma once
// The payout account a player types: what counts as one, and how it appears in the log.
//
// The account is stored exactly as typed. It is refused when it holds nothing but blanks (the
// "please enter your account" tip), and as malformed when it is not valid UTF-8, holds a control
// character (a line break, a tab, a NUL) or is longer than MaxLength characters. A stored account
// that is malformed reads as no account. The log never shows an account whole: Masked keeps its
// first and last two characters.
#include <string>
#include <string_view>

class CashOutAccount {
public:
    static constexpr int MaxLength = 64;  // characters; the editor's field stops typing there

    enum class Problem { None, Empty, Malformed };
    static Problem Check(std::string_view account);

    // "pl***om" for "player@example.com" (a control character shows as "?"); "***" for four
    // characters or fewer and for text that is no UTF-8.
    static std::string Masked(std::string_view account);
};
