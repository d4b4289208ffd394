#pragma once
// Which payout methods the cash-out screens offer, and their pictures.
//
// Cash methods: the CardId list of the player's Country row (counted from 1 there), in table
// order, then whichever of Paypal, PayPay, Npay, Paytm, Yandex and OVO is not in it yet; without a
// row just those six. A country with CardId [3, 1] is offered Npay, Paypal, PayPay, Paytm, Yandex,
// OVO. Gift cards: Amazon, GooglePlay, PlayStation, Steam, Walmart.
#include "game/cashout/CashOutEnum.h"

#include <string>
#include <vector>

class CashOutMethods {
public:
    static constexpr int LogoSpriteBase = 3170;  // logo of method m: 3170 + m
    static constexpr int CardSpriteBase = 3001;  // card picture of method m: 3001 + m
    // The card pictures from 3001 stop where the cash-out icons (3026 + method + 1) begin; the
    // later cash methods have theirs in the payout-card family, 3117 + method.
    static constexpr int CardSpriteFamilyEnd = 3027;
    static constexpr int PayoutCardSpriteBase = 3117;
    // Offered to every country after its own methods.
    static constexpr int CommonCashMethods = 6;  // Paypal .. OVO

    // For the player's country (LanguageManager's country code).
    static std::vector<CashOutEnum> OfferedCashMethods();
    static std::vector<CashOutEnum> OfferedCashMethods(const std::string& countryCode);
    static std::vector<CashOutEnum> GiftCardMethods();

    static bool IsCashMethod(int method) { return method >= 0 && method < static_cast<int>(FirstGiftCardMethod); }
    static bool IsMethod(int method) { return method >= 0 && method < CashOutMethodCount; }

    static int LogoSprite(int method) { return LogoSpriteBase + method; }
    // The card picture of a cash method; -1 for a gift card (no card picture of its own).
    static int CardSprite(int method);

    // "Paypal", for logs and the dump; "none" for -1, the number for anything else.
    static std::string Name(int method);
};
