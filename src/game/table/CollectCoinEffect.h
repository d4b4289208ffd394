#pragma once
// The flying number and coin of a collected coin or cash stack: the amount shows above the
// collector, turns into a spinning coin and flies to its counter, where it is paid 4.4 s after
// it started; a glow follows for 1 s, then the effect goes back to its pool. Many play at once.
//
// The effect is a UI object of the effect pool (a full-screen rectangle): its own rectangle is
// anchored at the top centre of the pool, children "CoinGold", "CoinMoney", "Number" (a Text)
// and "Light".
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/core/Math.h"
#include "game/table/CollectedNumberLayout.h"

#include <string>
#include <vector>

class CollectCoinEffect : public engine::Component {
    ENGINE_COMPONENT(CollectCoinEffect)
public:
    static constexpr int kCashCurrency = 1;
    static constexpr int kGoldCurrency = 7;
    // The effect's timed steps up to the payment: 1 + 1.6 + 0.8 + 1 seconds.
    static constexpr float kPayDelay = 4.4f;

    engine::ObjectRef coinGold, coinMoney, coinNumber, light;

    CollectCoinEffect() = default;
    CollectCoinEffect(const CollectCoinEffect& other) : Component(other) {}

    // Shows `amount` over the screen x of the world point `start`, flies it to `end` (the
    // counter's point on the screen, canvas units in x and y: EffectSpace::PointOf) and, with
    // `pay`, pays it as cash (currency 1) or gold (currency 7).
    void PlayGetCoinEffect(int amount, engine::Vec3 start, engine::Vec3 end, int currency, bool pay);
    // The same flight started at the screen centre.
    void playScreenCenter(int amount, engine::Vec3 end, int currency, bool pay);

    // "+0.05" for 5 cents of cash, "+500" for 500 gold.
    static std::string AmountText(int amount, int currency);
    // The label's scale for an amount.
    static float TextScale(int amount, int currency);
    // Pays `amount` the way a finished effect does.
    static void Pay(int amount, int currency);

    void Awake() override;
    void OnDestroy() override;

private:
    // The number's half size on the screen (canvas units) once it shows `amount`.
    engine::Vec2 NumberHalfSize(int amount, int currency);
    // The places the other effects hold now: their numbers rising, their coins spinning.
    std::vector<RisingNumber> OthersShowing() const;
    // Half the size of its spinning coin, canvas units.
    engine::Vec2 CoinHalfSize() const;
    void Start(int amount, float x, engine::Vec3 end, int currency, bool pay);
    engine::Routine Play(int amount, bool number, engine::Vec3 end, int currency, bool pay);
    void Show(engine::ObjectRef& part, bool show);

    // Takes or frees its place, keeping the list of the effects holding one.
    void SetPlaced(bool placed);

    RisingNumber mNumber;
    bool mPlaced = false;  // its number (then its coin) holds a place of the layout
    // The effects holding a place now: a new number keeps clear of these only, not of every effect
    // still flying (hundreds when the table spills).
    static inline std::vector<CollectCoinEffect*> sPlaced;
};
