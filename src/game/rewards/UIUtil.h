#pragma once
// The reward rule book: which popup opens for which reward, the weighted picks and the amount and
// multiplier draws from the game tables, the cash value of table items and the scratch cash cap,
// reward names and pictures, the counter roll-up, and a few UI utilities every popup uses
// (centring an ad icon beside its label, blocking touch, the notch, the support mail).
//
//   UIUtil::ShowRewardUI(Reward::Cash, 500, TOpenBy::GamePlay, 0, {}, true);   // UI_GetCash
//   int rate = UIUtil::GetCommonRateByName("Gold");
//   UIUtil::PlayChangeNum(goldText, Reward::Gold, before);                    // 0.3 s roll-up
//
// Positions handed to the flying icons are canvas points (canvas units, origin bottom left, y
// up): `CanvasPosition(object)` gives the one of a UI object.
//
// Map: popup dispatch -> draws -> table items and the cash cap -> names and pictures -> counter
// roll-up -> UI utilities -> support mail.
#include "game/core/Reward.h"
#include "game/core/RewardType.h"
#include "game/core/TOpenBy.h"

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Text;
}
}  // namespace engine

class UIUtil {
public:
    // Picture numbers of the payout pictures, each + the country's payment id.
    static constexpr int kCashCardSprite = 3116;
    static constexpr int kCashOutIconSprite = 3026;
    static constexpr int kCashOutCardSprite = 3000;
    // The cash (hundredths) a completed cash card pays, which its name shows.
    static constexpr int kCashCardValue = 20000;

    // ---- Popup dispatch ----
    // Opens the popup of the reward: Gold (and GameCard with a multiplier) the multiplier strip,
    // GameCard without one the out-of-tokens panel (always queued), Cash and Amazon UI_GetCash,
    // Key UI_GetKey (with its ad unless rate is -1), the prize fragments UI_GetReward. Other kinds
    // have no popup. With `delay` a popup waits while another one is open.
    static void ShowRewardUI(Reward rewardType, int rewardNum, TOpenBy openBy, int rate = 0,
                             std::vector<int> rates = {}, bool delay = true);

    // ---- Draws (the engine's shared random source) ----
    // An index chosen with chance proportional to its weight; the last index when no weight is
    // positive; -1 for no weights.
    static int GetIndexByWeight(const std::vector<int>& weights);
    // A multiplier of the MultiplicityRewardCommon row `rewardType`; 1 (logged) without a row.
    static int GetCommonRateByName(const std::string& rewardType);
    // An amount of the DrawRewardBase row `rewardType`, from the band the player's holding falls
    // in; 0 when no band applies (or there is no row, logged).
    static int GetRandomNumByType(const std::string& rewardType);

    // ---- Table items and the cash cap ----
    // Cash (hundredths) that `rewardCount` items of a cash kind are worth; 0 for other kinds.
    static int CalPropertyValue(RewardType reward, int rewardCount);
    static bool IsCashType(RewardType reward);
    // The player's cash, the cash lying on the table and `extra` stay below SCRATCH_MAX_MONEY.
    static bool IsScratchCanGetCash(int extra);
    // The cash lying on the table (its `tableMoney`): the table, a layer up, sets it when its rules
    // are wired (RegisterTableRules). Unset, no table holds none.
    static inline std::function<int64_t()> TableMoneySource;

    // ---- Names and pictures ----
    // The ad placement group ("sys") a popup opened from `open` reports.
    static std::string GetAdSysByOpenType(TOpenBy open);
    // The localised display name; "" for kinds without one.
    static std::string GetNameByReward(Reward reward);
    // An amount as its counter shows it: gold with separators, cash and gift-card points as money.
    static std::string GetTextByType(Reward reward, int num);
    // Sprites as "Atlas/sprite" names for engine::ui::Image (through ResourceUtil); "" (logged)
    // when the number has no picture.
    static std::string GetRewardImage(Reward reward);
    static std::string GetCashOutIcon();
    static std::string GetCashOutCard();
    static std::string GetSpriteById(int id);

    // ---- Counter roll-up ----
    // Counts `text` from `bNum` up (or down) to the player's holding of `rewardType` over 0.3 s.
    // A roll-up still running on the same text is killed first.
    static void PlayChangeNum(engine::ui::Text* text, Reward rewardType, int bNum);
    static constexpr float kChangeNumSeconds = 0.3f;
    // Texts with a roll-up running (tests, the state dump).
    static size_t RunningChangeNumCount();

    // Goal of the task card's current task.
    static int TaskNeedDone();

    // ---- UI utilities ----
    // After this frame's layout, centres the icon and the text side by side as one group with
    // `midInterval` between them (no gap when either is hidden).
    static void SetMiddleAnchor(engine::Transform* leftIcon, engine::ui::Text* rightText, float midInterval);
    // Switches the pointer input of the UI canvas off (true) or on again (false).
    static void DisableTouch(bool disable);
    // Window pixels the notch takes off the top of the screen; 0 without one.
    static int NotchHeight();
    // Where a UI object's pivot lies, in canvas units; its transform's position when it is not
    // under a canvas.
    static engine::Vec3 CanvasPosition(const engine::GameObject& object);
    // Where a canvas point lies in the local space of a child anchored at `parent`'s bottom-left
    // corner; the point itself when `parent` is not under a canvas.
    static engine::Vec3 CanvasToLocal(const engine::GameObject& parent, engine::Vec3 point);

    // ---- Support mail (SupportMail holds the one implementation) ----
    // Opens the support mail addressed from the app configuration, its body carrying the app,
    // the advertising id and the player's totals. Nothing without a player record.
    static void SendEmail();
    // The "mailto:" address SendEmail opens; "" without a player record.
    static std::string SupportMailUrl();
    // Percent-escapes every byte but the unreserved ones (A-Z a-z 0-9 - _ . ~); a space becomes
    // "%20", a "+" "%2B".
    static std::string MyEscapeURL(std::string_view url);

private:
    static std::unordered_map<const engine::ui::Text*, engine::Tween>& ChangeNumTweens();
};
