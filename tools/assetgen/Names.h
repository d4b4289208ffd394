#pragma once
// The game's own vocabularies that the pictures are keyed by: reward kinds, table-item kinds,
// coin kinds and payout methods, each in its enum order.
#include <array>
#include <string_view>

namespace assetgen {

// Reward, values 0..23.
inline constexpr std::array<std::string_view, 24> kRewardNames = {
    "Empty", "Gold", "Cash", "Key", "Amazon", "Macbook", "SamsungPhone", "SonyTV", "LV_Bag", "iPad",
    "DysonHairDryer", "Switch", "PhilipsCoffeeMachine", "GucciPerfume", "ChanelLipstick", "CashCard", "Gem",
    "GameCard", "Scratch", "SlotNum", "CollectGold", "CollectCash", "Ticket", "BetTicket"};

// RewardType, values 0..21.
inline constexpr std::array<std::string_view, 22> kRewardTypeNames = {
    "NONE", "COIN", "GREEN_COIN", "SMALL_CASH", "BIG_CASH", "AMAZON_CARD", "CHIP_1K", "CHIP_5K", "CHIP_10K",
    "CHIP_100K", "CHIP_1M", "BADGE", "SKILL", "CASH_777", "SCRATCH", "CRAZY_TIME", "KEY", "TICKET", "LUCKYCASH",
    "GAME_CARD", "Giveaways", "ThreeBox"};

struct CoinKind {
    std::string_view name;
    int value;
    bool cash;
};

// CoinType 1..14 (0 is no coin of its own).
inline constexpr std::array<CoinKind, 14> kCoinKinds = {{
    {"Green1", 1, true}, {"Green5", 5, true}, {"Green10", 10, true}, {"Green25", 25, true}, {"Green50", 50, true},
    {"Green100", 100, true}, {"Coin1", 1, false}, {"Coin5", 5, false}, {"Coin10", 10, false}, {"Coin25", 25, false},
    {"Coin50", 50, false}, {"Coin100", 100, false}, {"Coin200", 200, false}, {"Coin500", 500, false},
}};

// CashOutEnum 0..57: wallets and payment services, then the gift cards from 53 on.
inline constexpr std::array<std::string_view, 58> kPayoutMethods = {
    "Paypal", "PayPay", "Npay", "Paytm", "Yandex", "OVO", "CashS", "WebMoney", "DANA", "Pagseguro", "Picpay",
    "MercadoPago", "Granpay", "Gcash", "SCB", "TrueMoney", "QIWI", "OXXO", "ZaloPay", "Boost", "Momo", "Swish",
    "Yape", "Paycell", "PayU", "Payconiq", "MBWay", "CBEBirr", "Easypaisa", "Bizum", "MBirr", "Plin", "PalmPay",
    "JazzCash", "PayBy", "SimplePay", "Noonpay", "StcPay", "Bimo", "MadaPay", "Twisto", "Revolut", "Papara",
    "Tikkie", "OPay", "PayPhone", "Upi", "Pix", "GiroPay", "Sofort", "VISA", "BKash", "Nagad", "Amazon",
    "GooglePlay", "PlayStation", "Steam", "Walmart"};
inline constexpr int kFirstGiftCardMethod = 53;

// What each of the 17 reel positions shows, top of the strip first.
inline constexpr std::array<std::string_view, 17> kReelSymbols = {
    "red777", "box", "gold777", "cash10", "cherry", "gold10", "bell", "bar", "lemon", "vip", "clover",
    "cash20", "gold20", "gold50", "heart", "horseshoe", "diamond"};

}  // namespace assetgen
