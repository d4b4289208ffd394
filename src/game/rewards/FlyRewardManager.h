#pragma once
// Makes a payout visible: up to ten reward icons burst out where the reward was won, spread for a
// moment and fly one after another to the counter of their kind; when the first one lands the
// counter is told to roll up over the time the others still need. Also the floating plus texts
// beside the gold, cash and gift-card counters, drawn with the HUD. It only animates: AddRewardWithAnim has already
// added the amount when the icons start.
//
//   FlyRewardManager::Instance().Init(rewardLayerRoot, normalLayerRoot);  // the panel manager
//   FlyRewardManager::Instance().SetTarget(Reward::Gold, &goldButton->transform());
//   GameDataManager::Instance().AddRewardWithAnim(Reward::Gold, 500, UIUtil::CanvasPosition(*chest));
//
// Positions are canvas points (canvas units, origin bottom left, y up), as
// UIUtil::CanvasPosition gives them for UI objects.
//
// Map: set-up and targets -> FlyTo (target, icons from the pool) -> the flight (spread, staggered
// flight, counter refresh on the first landing) -> plus texts -> pool bookkeeping.
#include "game/core/Singleton.h"
#include "game/core/Reward.h"

#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/core/Math.h"

#include <map>
#include <string>
#include <vector>

class FlyRewardManager : public Singleton<FlyRewardManager> {
public:
    static constexpr int MaxFlyCountOnce = 10;
    static constexpr float kSpreadSeconds = 0.2f;
    static constexpr float kFlySeconds = 0.3f;      // one icon's flight
    static constexpr float kFlyInterval = 0.05f;    // between two departures
    static constexpr float kRefreshExtraSeconds = 0.1f;
    static constexpr const char* kFlyIconPrefab = "UI/FlyIcon";
    static constexpr const char* kAddTextPrefab = "UI/AddText";
    static constexpr float kAddTextRise = 70.0f;
    static constexpr float kAddTextRiseSeconds = 4.0f;
    static constexpr float kAddTextFadeDelay = 1.0f;
    static constexpr float kAddTextFadeSeconds = 3.0f;
    static constexpr engine::Color kGoldTextColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};

    // Half-extent of the random spread around the start point.
    engine::Vec2 size{180.0f, 110.0f};

    // Stores the parents of the icons (the reward layer) and of the gift balloon (the normal
    // layer), and becomes the player record's flying-icon service.
    void Init(engine::Transform* root, engine::Transform* bollonRoot);
    engine::Transform* Root() const;
    engine::Transform* BollonRoot() const;

    // ---- Targets ----
    // Sets or replaces the counter a kind flies to (Key and GameCard included, which then need no
    // slot list or fixed point).
    void SetTarget(Reward reward, engine::Transform* targetWorldPos);
    void RegisterTarget(Reward reward, engine::Transform* target) { SetTarget(reward, target); }
    // One target per key slot: a key flies to the next empty slot.
    void SetKeyTarget(std::vector<engine::Transform*> targetWorldPos);
    // Where token icons fly while no token counter is set.
    void SetGameCardTarget(engine::Vec3 pos) { mGameCardTargetPos = pos; }
    // The counter registered for a reward kind (null when none is, or it is gone).
    engine::GameObject* TargetOf(Reward reward) const;

    // ---- Flights ----
    // Flies min(rewardNum, 10) icons of the kind from `startWorldPos` to its counter. Call before
    // the amount is added: the refresh rolls the counter up from the holding of now. Without a
    // target for the kind nothing flies (logged) and no refresh is sent.
    void FlyTo(Reward reward, int rewardNum, engine::Vec3 startWorldPos);
    // The sprite number of a kind's fly icon; 0 for kinds that do not fly.
    static int FlyIconSprite(Reward reward);

    // ---- Plus texts ----
    // The plus texts belong to the HUD whose counters they stand beside: under this root (the
    // main screen sets its own), they draw with the HUD, below any panel or popup opened over it,
    // while the icons still fly above everything. The reward layer while none is set.
    void SetAddTextRoot(engine::Transform* root);
    void ShowGoldAddText(int addNum, engine::Vec3 pos);
    void ShowCashAddText(int addNum, engine::Vec3 pos);
    void ShowAmazonAddText(int addNum, engine::Vec3 pos);

    // ---- State (the test driver's dump, tests) ----
    size_t PoolSize() const { return all_iconImages.size(); }
    int BusyIconCount() const;
    int RunningFlights() const { return mRunningFlights; }
    // The icon objects in pool order (null for one that was destroyed).
    std::vector<engine::GameObject*> PoolIcons() const;

private:
    struct Flight {
        Reward reward = Reward::Empty;
        int rewardNum = 0;
        int startNum = 0;
        engine::Vec3 start{0.0f};          // where every icon starts
        engine::ObjectRef target;          // the counter; none for a fixed point
        engine::Vec3 targetPoint{0.0f};    // the fixed point, and the counter's last known place
        std::vector<engine::ObjectRef> icons;
    };

    // The counter of the kind, or false (logged) when it has none.
    bool ResolveTarget(Reward reward, int startNum, Flight& flight) const;
    engine::Routine Fly(Flight flight);
    void SendRefresh(const Flight& flight, float duration) const;
    // `count` idle icons, marked busy; new ones are made when the pool runs short.
    std::vector<engine::ObjectRef> TakeIcons(int count);
    void Release(const engine::ObjectRef& icon);
    engine::GameObject* MakeIcon();
    engine::GameObject* AddText(engine::ObjectRef& slot, const char* name);
    void ShowAddText(engine::ObjectRef& slot, const char* name, const std::string& text, const engine::Color* color,
                     engine::Vec3 pos);
    // The icons' parent: the reward layer root, looked up on the UI canvas when Init was not run.
    engine::GameObject* IconParent();
    engine::GameObject* AddTextParent();

    std::vector<engine::ObjectRef> all_iconImages;
    std::vector<bool> all_iconState;  // true while the icon flies
    std::map<Reward, engine::ObjectRef> mtargetPos;
    std::vector<engine::ObjectRef> mKeytargetPos;
    engine::Vec3 mGameCardTargetPos{0.0f};
    engine::ObjectRef mRoot;
    engine::ObjectRef mBollonRoot;
    engine::ObjectRef mAddTextRoot;
    engine::ObjectRef mAddCashText;
    engine::ObjectRef mAddColdText;
    engine::ObjectRef mAddAmazonText;
    int mRunningFlights = 0;
};
