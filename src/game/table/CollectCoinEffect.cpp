#include "game/table/CollectCoinEffect.h"

#include "game/core/GameDataManager.h"
#include "game/ui/AudioManager.h"
#include "game/ui/AudioModel.h"
#include "game/table/CoinEffectItemPoll.h"
#include "game/table/EffectSpace.h"
#include "game/ui/ExtendsUtil.h"

#include "engine/core/Random.h"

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

// Coins that fall in side by side would show their numbers one on another: a number steps
// aside, a number's width at a time, from those still showing near where it starts.
float CollectCoinEffect::Staggered(float x) const {
    const CoinEffectItemPoll* pool = CoinEffectItemPoll::Instance();
    if (pool == nullptr) return x;
    const float half = EffectSpace::ScreenSize().x / 2.0f - kNumberWidth * 0.5f;
    for (int tries = 0; tries < 6; ++tries) {
        float clash = 0.0f;
        bool clear = true;
        for (const auto& [id, other] : pool->outCoin) {
            const auto* effect = other ? other->GetComponent<CollectCoinEffect>() : nullptr;
            if (effect == nullptr || effect == this || !effect->coinNumber || !effect->coinNumber->activeSelf()) continue;
            const float theirs = other->rectTransform() ? other->rectTransform()->anchoredPosition.x : 0.0f;
            if (std::abs(theirs - x) < kNumberWidth) {
                clash = theirs;
                clear = false;
                break;
            }
        }
        if (clear) break;
        // Away from the one in the way, toward the middle when at an edge.
        const float step = (x >= clash ? 1.0f : -1.0f) * kNumberWidth;
        x = std::abs(x + step) <= half ? x + step : x - 2.0f * step;
    }
    return std::clamp(x, -half, half);
}

void CollectCoinEffect::PlayGetCoinEffect(int amount, engine::Vec3 start, engine::Vec3 end, int currency, bool pay) {
    const engine::Vec2 screen = EffectSpace::ScreenSize();
    const float x = EffectSpace::WorldToCanvas(start).x - screen.x / 2.0f;
    engine::Routines::Start(this, Play(amount, {Staggered(x), -screen.y / 2.0f - 500.0f + EffectSpace::RestLift()}, end,
                                       currency, pay));
}

void CollectCoinEffect::playScreenCenter(int amount, engine::Vec3 end, int currency, bool pay) {
    const engine::Vec2 screen = EffectSpace::ScreenSize();
    engine::Routines::Start(this, Play(amount, {Staggered(0.0f), -screen.y / 2.0f - 500.0f + EffectSpace::RestLift()},
                                       end, currency, pay));
}

engine::Routine CollectCoinEffect::Play(int amount, engine::Vec2 startAnchored, engine::Vec3 end, int currency,
                                        bool pay) {
    engine::GameObject* self = gameObject();
    engine::RectTransform* rect = self->rectTransform();
    if (rect) {
        rect->anchoredPosition = startAnchored;
        self->transform().localPosition.z = -100.0f * static_cast<float>(self->GetSiblingIndex() + 1);
    }
    const bool cash = currency == kCashCurrency;
    if (coinNumber) {
        if (auto* text = coinNumber->GetComponent<engine::ui::Text>()) {
            text->text = AmountText(amount, currency);
            text->color = cash ? engine::Color(0.35f, 1.0f, 0.45f) : engine::Color(1.0f, 0.85f, 0.2f);  // fontGreen / fontYellow
        }
        coinNumber->transform().localScale = engine::Vec3(TextScale(amount, currency));
        coinNumber->SetActive(true);
    }
    Show(coinGold, false);
    Show(coinMoney, false);
    Show(light, false);

    // Heights below are the effect's local y, from the middle of the screen; its rectangle is
    // anchored at the top, half a screen higher.
    const float half = EffectSpace::ScreenSize().y / 2.0f - EffectSpace::RestLift();
    // Settle at a resting height above the collector.
    if (rect) engine::Tweens::AnchorPosY(*self, static_cast<float>(engine::Random::Range(-550, -449)) - half, 1.0f);
    co_await engine::Seconds(1.0f);

    // The number turns into a spinning coin.
    AudioManager::Instance().PlaySound(AudioModel::CoinDropDown);
    Show(coinNumber, false);
    Show(cash ? coinMoney : coinGold, true);
    engine::Tweens::LocalRotateBy(self->transform(), {0.0f, 720.0f, 0.0f}, 1.6f);
    co_await engine::Seconds(1.6f);
    if (rect) engine::Tweens::AnchorPosY(*self, -600.0f - half, 0.8f, {.ease = engine::Ease::InOutBack});
    co_await engine::Seconds(0.8f);

    // Off to the counter.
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
