/*
 * Turns payout method numbers into the lists, pictures and names that the screens and logs use.
 * The lists are built afresh on each call from the country table and the enum's order, and no
 * state is kept between calls.
 */
#include "game/cashout/CashOutMethods.h"

#include "game/config/Country_Record.h"
#include "game/config/LanguageManager.h"
#include "game/config/TableStore.h"

#include <algorithm>

std::vector<CashOutEnum> CashOutMethods::OfferedCashMethods() {
    return OfferedCashMethods(LanguageManager::Instance().CountryCode());
}

// With CardId [54, 2, 2], 54 becomes 53, a gift card, and is refused; 2 becomes PayPay and its
// repeat is ignored. The common methods then add Paypal, Npay, Paytm, Yandex and OVO.
std::vector<CashOutEnum> CashOutMethods::OfferedCashMethods(const std::string& countryCode) {
    std::vector<CashOutEnum> methods;
    auto offer = [&methods](int method) {
        const auto e = static_cast<CashOutEnum>(method);
        if (IsCashMethod(method) && std::find(methods.begin(), methods.end(), e) == methods.end()) methods.push_back(e);
    };
    if (const Country_Record* country = TableStore::GetRecord<Country_Record>(countryCode))
        for (int cardId : country->CardId()) offer(cardId - 1);  // the table counts from 1
    for (int method = 0; method < CommonCashMethods; ++method) offer(method);
    return methods;
}

std::vector<CashOutEnum> CashOutMethods::GiftCardMethods() {
    std::vector<CashOutEnum> methods;
    for (int method = static_cast<int>(FirstGiftCardMethod); method < CashOutMethodCount; ++method)
        methods.push_back(static_cast<CashOutEnum>(method));
    return methods;
}

// Method 25 gives 3026, the last picture of the first family. Method 26 would give 3027, so it
// moves to the other family as 3117 + 26 = 3143.
int CashOutMethods::CardSprite(int method) {
    if (!IsCashMethod(method)) return -1;
    if (CardSpriteBase + method < CardSpriteFamilyEnd) return CardSpriteBase + method;
    return PayoutCardSpriteBase + method;
}

std::string CashOutMethods::Name(int method) {
    if (method == -1) return "none";
    if (!IsMethod(method)) return std::to_string(method);
    return std::string(CashOutEnumName(static_cast<CashOutEnum>(method)));
}
