#include "game/table/CollectCoinEffect.h"

#include "game/core/GameDataManager.h"
#include "game/ui/AudioManager.h"
#include "game/ui/AudioModel.h"
#include "game/table/CoinEffectItemPoll.h"
#include "game/table/EffectSpace.h"
#include "game/ui/ExtendsUtil.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>
#include "engine/routine/Routines.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"


void CollectCoinEffect::Awake() {
    coinGold = gameObject()->Find("CoinGold");
    coinMoney = gameObject()->Find("CoinMoney");
    coinNumber = gameObject()->Find("Number");
    light = gameObject()->Find("Light");
}

std::string CollectCoinEffect::AmountText(int amount, int currency) {
    // Cash as the cash counter writes it, currency and all ("+$0.05"), so the player reads it
    // as money; gold as a plain count.
    if (currency == kCashCurrency) return "+" + ExtendsUtil::CashShow(amount, false);
    return "+" + std::to_string(amount);
}

float CollectCoinEffect::TextScale(int amount, int currency) {
    if (currency != kCashCurrency) {
        if (amount < 6) return 0.5f;
        if (amount <= 50) return 0.6f;
        if (amount <= 500) return 0.7f;
        if (amount <= 5000) return 0.8f;
        if (amount <= 10000) return 0.9f;
        if (amount <= 100000) return 1.0f;
        return 1.1f;
    }
    if (amount < 2) return 0.5f;
    if (amount < 6) return 0.6f;
    if (amount <= 10) return 0.7f;
    // Larger cash amounts (stacks, big coins) go on growing, so a pooled label never keeps the
    // scale of the amount it showed before.
    if (amount <= 100) return 0.8f;
    if (amount <= 1000) return 0.9f;
    return 1.0f;
}

void CollectCoinEffect::Pay(int amount, int currency) {
    GameDataManager::Instance().AddReward(currency == kCashCurrency ? Reward::Cash : Reward::Gold, amount, true);
}

void CollectCoinEffect::Show(engine::ObjectRef& part, bool show) {
    if (part) part->SetActive(show);
}

void CollectCoinEffect::SetPlaced(bool placed) {
    if (placed == mPlaced) return;
    mPlaced = placed;
    if (placed) sPlaced.push_back(this);
    else sPlaced.erase(std::find(sPlaced.begin(), sPlaced.end(), this));
}

void CollectCoinEffect::OnDestroy() { SetPlaced(false); }

engine::Vec2 CollectCoinEffect::NumberHalfSize(int amount, int currency) {
    auto* text = coinNumber ? coinNumber->GetComponent<engine::ui::Text>() : nullptr;
    const engine::RectTransform* box = coinNumber ? coinNumber->rectTransform() : nullptr;
    if (text == nullptr || box == nullptr) return {0.0f, 0.0f};
    text->text = AmountText(amount, currency);
    const engine::TextLayoutResult& layout = text->LayoutFor(box->sizeDelta);
    // The words with their outline, at the scale they show at.
    const float outline = 2.0f * text->outlineWidth;
    return engine::Vec2(layout.width + outline, layout.height + outline) * (0.5f * TextScale(amount, currency));
}

engine::Vec2 CollectCoinEffect::CoinHalfSize() const {
    engine::Vec2 half{0.0f};
    for (const engine::ObjectRef* coin : {&coinGold, &coinMoney})
        if (*coin && (*coin)->rectTransform()) half = glm::max(half, (*coin)->rectTransform()->sizeDelta * 0.5f);
    return half;
}

std::vector<RisingNumber> CollectCoinEffect::OthersShowing() const {
    std::vector<RisingNumber> showing;
    const CoinEffectItemPoll* pool = CoinEffectItemPoll::Instance();
    if (pool == nullptr) return showing;
    // A place stays taken while its number rises and its coin spins there (the layout knows how long).
    for (const CollectCoinEffect* effect : sPlaced) {
        if (effect == this || !pool->outCoin.count(effect->gameObject()->id())) continue;
        showing.push_back(effect->mNumber);
    }
    return showing;
}

void CollectCoinEffect::Start(int amount, float x, engine::Vec3 end, int currency, bool pay) {
    // Heights are the effect's local y, from the middle of the screen; its rectangle is anchored
    // at the top, half a screen higher. It rises from below the screen to a resting height above
    // the collector.
    const float half = EffectSpace::ScreenSize().y / 2.0f - EffectSpace::RestLift();
    const RisingNumber wanted{
        .x = x,
        .fromY = -EffectSpace::ScreenSize().y / 2.0f - 500.0f + EffectSpace::RestLift(),
        .restY = static_cast<float>(engine::Random::Range(-550, -449)) - half,
        .start = engine::Time::time,
        .half = glm::max(NumberHalfSize(amount, currency), CoinHalfSize()),
    };
    const std::optional<RisingNumber> placed =
        CollectedNumberLayout::Place(wanted, EffectSpace::NumberSpan(), OthersShowing());
    mNumber = placed.value_or(wanted);
    SetPlaced(placed.has_value());
    engine::Routines::Start(this, Play(amount, placed.has_value(), end, currency, pay));
}

void CollectCoinEffect::PlayGetCoinEffect(int amount, engine::Vec3 start, engine::Vec3 end, int currency, bool pay) {
    const engine::Vec2 screen = EffectSpace::ScreenSize();
    Start(amount, EffectSpace::WorldToCanvas(start).x - screen.x / 2.0f, end, currency, pay);
}

void CollectCoinEffect::playScreenCenter(int amount, engine::Vec3 end, int currency, bool pay) {
    Start(amount, 0.0f, end, currency, pay);
}

engine::Routine CollectCoinEffect::Play(int amount, bool number, engine::Vec3 end, int currency, bool pay) {
    engine::GameObject* self = gameObject();
    engine::RectTransform* rect = self->rectTransform();
    self->SetAsLastSibling();  // a new number draws over the coins leaving
    const float half = EffectSpace::ScreenSize().y / 2.0f - EffectSpace::RestLift();
    if (rect) {
        rect->anchoredPosition = {mNumber.x, mNumber.fromY};
        self->transform().localPosition.z = -100.0f * static_cast<float>(self->GetSiblingIndex() + 1);
    }
    const bool cash = currency == kCashCurrency;
    if (coinNumber) {
        if (auto* text = coinNumber->GetComponent<engine::ui::Text>()) {
            text->text = AmountText(amount, currency);
            text->color = cash ? engine::Color(0.35f, 1.0f, 0.45f) : engine::Color(1.0f, 0.85f, 0.2f);  // fontGreen / fontYellow
        }
        coinNumber->transform().localScale = engine::Vec3(TextScale(amount, currency));
        coinNumber->SetActive(number);
    }
    Show(coinGold, false);
    Show(coinMoney, false);
    Show(light, false);

    if (rect)
        engine::Tweens::AnchorPosY(*self, mNumber.restY, CollectedNumberLayout::kRiseSeconds,
                                   {.ease = CollectedNumberLayout::kRiseEase});
    co_await engine::Seconds(CollectedNumberLayout::kRiseSeconds);

    // The number turns into a spinning coin.
    AudioManager::Instance().PlaySound(AudioModel::CoinDropDown);
    // One that found no place spins unseen (a pile reads as none) and shows for its flight only.
    Show(coinNumber, false);
    Show(cash ? coinMoney : coinGold, number);
    engine::Tweens::LocalRotateBy(self->transform(), {0.0f, 720.0f, 0.0f}, CollectedNumberLayout::kRestSeconds);
    co_await engine::Seconds(CollectedNumberLayout::kRestSeconds);
    SetPlaced(false);  // its place is free: the coin leaves it
    self->SetAsFirstSibling();  // and passes under the numbers still showing on its way to the counter
    if (rect) engine::Tweens::AnchorPosY(*self, -600.0f - half, 0.8f, {.ease = engine::Ease::InOutBack});
    co_await engine::Seconds(0.8f);

    // Off to the counter.
    Show(cash ? coinMoney : coinGold, true);
    engine::Tweens::LocalRotateBy(self->transform(), {0.0f, 360.0f, 0.0f}, 0.8f);
    if (rect) engine::Tweens::AnchorPos(*self, EffectSpace::CanvasToTopAnchored({end.x, end.y}), 1.0f);
    co_await engine::Seconds(1.0f);

    Show(coinGold, false);
    Show(coinMoney, false);
    if (pay) Pay(amount, currency);
    Show(light, true);
    co_await engine::Seconds(1.0f);
    Show(light, false);
    self->transform().localRotation = engine::Quat(1.0f, 0.0f, 0.0f, 0.0f);
    if (auto* pool = CoinEffectItemPoll::Instance()) pool->BackToPool(self);
}
