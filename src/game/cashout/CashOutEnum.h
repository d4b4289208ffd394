#pragma once
// The payout methods; a method's number indexes the account texts and picks its pictures
// (logo sprite 3170 + method, card sprite 3001 + method). Cash wallets and payment services
// come first, the gift cards from Amazon on.
#include <cstdint>
#include <string_view>

#define CASH_OUT_ENUM_METHODS(X)                                                                        \
    X(Paypal) X(PayPay) X(Npay) X(Paytm) X(Yandex) X(OVO) X(CashS) X(WebMoney) X(DANA) X(Pagseguro)     \
    X(Picpay) X(MercadoPago) X(Granpay) X(Gcash) X(SCB) X(TrueMoney) X(QIWI) X(OXXO) X(ZaloPay) X(Boost) \
    X(Momo) X(Swish) X(Yape) X(Paycell) X(PayU) X(Payconiq) X(MBWay) X(CBEBirr) X(Easypaisa) X(Bizum)    \
    X(MBirr) X(Plin) X(PalmPay) X(JazzCash) X(PayBy) X(SimplePay) X(Noonpay) X(StcPay) X(Bimo) X(MadaPay) \
    X(Twisto) X(Revolut) X(Papara) X(Tikkie) X(OPay) X(PayPhone) X(Upi) X(Pix) X(GiroPay) X(Sofort)      \
    X(VISA) X(BKash) X(Nagad)                                                                           \
    X(Amazon) X(GooglePlay) X(PlayStation) X(Steam) X(Walmart)

enum class CashOutEnum : int32_t {
#define CASH_OUT_ENUM_MEMBER(name) name,
    CASH_OUT_ENUM_METHODS(CASH_OUT_ENUM_MEMBER)
#undef CASH_OUT_ENUM_MEMBER
    Count,
};
static_assert(static_cast<int>(CashOutEnum::Nagad) == 52, "the cash methods are numbered 0 to 52");
static_assert(static_cast<int>(CashOutEnum::Amazon) == 53 && static_cast<int>(CashOutEnum::Count) == 58,
              "the gift cards are 53 to 57");

// Methods below this one are cash methods; from it on, gift cards.
inline constexpr CashOutEnum FirstGiftCardMethod = CashOutEnum::Amazon;
inline constexpr int CashOutMethodCount = static_cast<int>(CashOutEnum::Count);

// "Paypal"; empty outside the methods.
inline std::string_view CashOutEnumName(CashOutEnum method) {
    static constexpr std::string_view kNames[] = {
#define CASH_OUT_ENUM_NAME(name) #name,
        CASH_OUT_ENUM_METHODS(CASH_OUT_ENUM_NAME)
#undef CASH_OUT_ENUM_NAME
    };
    const int i = static_cast<int>(method);
    return i >= 0 && i < CashOutMethodCount ? kNames[i] : std::string_view{};
}
