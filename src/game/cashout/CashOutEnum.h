#pragma once
// The payout methods; a method's number indexes the account texts and picks its pictures
// (logo sprite 3170 + method, card sprite 3001 + method). Cash wallets and payment services
// come first, the gift cards from Amazon on.
#include <cstdint>

enum class CashOutEnum : int32_t {
    Paypal, PayPay, Npay, Paytm, Yandex, OVO, CashS, WebMoney, DANA, Pagseguro,
    Picpay, MercadoPago, Granpay, Gcash, SCB, TrueMoney, QIWI, OXXO, ZaloPay, Boost,
    Momo, Swish, Yape, Paycell, PayU, Payconiq, MBWay, CBEBirr, Easypaisa, Bizum,
    MBirr, Plin, PalmPay, JazzCash, PayBy, SimplePay, Noonpay, StcPay, Bimo, MadaPay,
    Twisto, Revolut, Papara, Tikkie, OPay, PayPhone, Upi, Pix, GiroPay, Sofort,
    VISA, BKash, Nagad,
    Amazon = 53, GooglePlay = 54, PlayStation = 55, Steam = 56, Walmart = 57,
    Count = 58,
};
static_assert(static_cast<int>(CashOutEnum::Nagad) == 52, "the cash methods are numbered 0 to 52");

// Methods below this one are cash methods; from it on, gift cards.
inline constexpr CashOutEnum FirstGiftCardMethod = CashOutEnum::Amazon;
inline constexpr int CashOutMethodCount = static_cast<int>(CashOutEnum::Count);
