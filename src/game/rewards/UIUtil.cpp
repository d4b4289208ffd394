/*
 * Decides which popup presents a reward, makes the weighted draws from the game tables, words and
 * pictures rewards, rolls counters and lends layout and touch helpers to the popups. ShowRewardUI
 * turns a reward kind into a view name and a payload for UIManager, and draws a multiplier itself
 * when gold arrives without one. The draws share one idea: a random number below the summed
 * weights decides which entry wins. Apart from the map of running roll-ups and the
 * TableMoneySource hook, the functions keep no state of their own and look up the player and the
 * tables afresh when called.
 */
#include "game/rewards/UIUtil.h"

#include "game/ads/TAdSystem.h"
#include "game/config/LanguageManager.h"
#include "game/config/TableStore.h"
#include "game/core/ConstDefine.h"
#include "game/ui/ExtendsUtil.h"
#include "game/core/GameDataManager.h"
#include "game/rewards/UIGetCashData.h"
#include "game/rewards/UIGetKeyData.h"
#include "game/rewards/UIGetRewardData.h"
#include "game/rewards/UIMultiplicityRewardData.h"
#include "game/ui/ResourceUtil.h"
#include "game/ui/SupportMail.h"
#include "game/ui/UIManager.h"

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/routine/Routines.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTree.h"

#include <algorithm>
#include <any>

// ============================================================================================
// Popup dispatch
// ============================================================================================

namespace {

// The view name and the payload type belong together: the view casts msg back to its own type, as
// UI_GetCash does with UIGetCashData, and the compiler cannot check that pairing.
void OpenPanel(const char* name, std::any msg, bool delay) {
    UIManager::Instance().ShowUIView(name, std::move(msg), {}, delay);
}

}  // namespace

// A rate of 1 or more is a multiplier the caller has already chosen, shown together with its rates
// strip. Below 1 the passed rates are ignored: gold draws its own multiplier and tokens get the
// out-of-tokens panel. For keys the same parameter is only a switch, where -1 turns the ad off and
// the default 0 keeps it.
void UIUtil::ShowRewardUI(Reward rewardType, int rewardNum, TOpenBy openBy, int rate, std::vector<int> rates,
                          bool delay) {
    switch (rewardType) {
    case Reward::Gold:
    case Reward::GameCard:
        if (rate >= 1) {
            OpenPanel("UI_MultiplicityReward",
                      UIMultiplicityRewardData{openBy, rewardType, rewardNum, rate, std::move(rates)}, delay);
        } else if (rewardType == Reward::Gold) {
            // The strip holds the row's possible multipliers, and GetCommonRateByName picks one
            // from that same row. Without a "Gold" row the strip is empty and the multiplier falls
            // back to 1, so the popup still opens.
            const auto* row = TableStore::GetRecord<MultiplicityRewardCommon_Record>("Gold");
            std::vector<int> strip = row ? row->RandomRate() : std::vector<int>{};
            OpenPanel("UI_MultiplicityReward",
                      UIMultiplicityRewardData{openBy, rewardType, rewardNum, GetCommonRateByName("Gold"),
                                               std::move(strip)},
                      delay);
        } else {
            // Tokens without a multiplier are the out-of-tokens panel, which always waits its turn.
            OpenPanel("UI_GetToken", {}, true);
        }
        return;
    case Reward::Cash:
    case Reward::Amazon:
        OpenPanel("UI_GetCash", UIGetCashData{rewardType, rewardNum, openBy}, delay);
        return;
    case Reward::Key:
        OpenPanel("UI_GetKey", UIGetKeyData{openBy, rewardNum, rate != -1}, delay);
        return;
    default:
        // Fragment kinds are recognised by IsFragmentReward instead of being listed as cases, so a
        // kind it does not accept ends here without a popup or a log entry.
        if (IsFragmentReward(rewardType)) OpenPanel("UI_GetReward", UIGetRewardData{rewardType, rewardNum, openBy}, delay);
        return;  // Empty, Gem and the counting kinds have no popup
    }
}

// ============================================================================================
// Draws
// ============================================================================================

int UIUtil::GetIndexByWeight(const std::vector<int>& weights) {
    // Weights {2, 3, 5} give a total of 10 and an r from 0 to 9. With r = 4 the first step leaves
    // 2 and the second leaves -1, so index 1 is picked; it wins for r = 2, 3 and 4, three chances
    // in ten.
    int total = 0;
    for (int w : weights) total += w;
    int r = engine::Random::Range(0, total);
    for (size_t i = 0; i < weights.size(); ++i) {
        r -= weights[i];
        if (r < 0) return static_cast<int>(i);
    }
    // Reached when all weights are 0, since r then never drops below zero. An empty list yields 0
    // - 1 = -1, which a caller must test before indexing.
    return static_cast<int>(weights.size()) - 1;
}

// Draws an index by the row's weights and reads the multiplier at the same position, so the two
// lists must run in parallel. Both failures fall back to 1, which leaves an amount unchanged when
// multiplied.
int UIUtil::GetCommonRateByName(const std::string& rewardType) {
    const auto* row = TableStore::GetRecord<MultiplicityRewardCommon_Record>(rewardType);
    if (row == nullptr) {
        engine::Log::Error("UIUtil.GetCommonRateByName: no MultiplicityRewardCommon row \"{}\"; multiplier 1",
                           rewardType);
        return 1;
    }
    const int index = GetIndexByWeight(row->RandomWeight());
    // Catches the -1 of an empty weight list as well as an index past a shorter rate list. Only
    // the drawn index is tested: with 4 weights and 3 rates, draws of 0 to 2 succeed and just
    // index 3 is logged.
    if (index < 0 || index >= static_cast<int>(row->RandomRate().size())) {
        engine::Log::Error("UIUtil.GetCommonRateByName: row \"{}\" has {} weights for {} multipliers; multiplier 1",
                           rewardType, row->RandomWeight().size(), row->RandomRate().size());
        return 1;
    }
    return row->RandomRate()[static_cast<size_t>(index)];
}

// Narrows down in three steps: the player's holding selects a band, a weighted draw picks one of
// the band's two ranges, and a uniform draw gives the amount inside that range.
int UIUtil::GetRandomNumByType(const std::string& rewardType) {
    const auto* row = TableStore::GetRecord<DrawRewardBase_Record>(rewardType);
    if (row == nullptr) {
        engine::Log::Error("UIUtil.GetRandomNumByType: no DrawRewardBase row \"{}\"; amount 0", rewardType);
        return 0;
    }
    const std::optional<Reward> reward = ExtendsUtil::ToReward(rewardType);
    // A row name that is no Reward counts as a holding of 0. That never exceeds a condition of 0
    // or more, so such a row uses its first band.
    const int holding = reward ? GameDataManager::Instance().GetNumByType(*reward) : 0;

    const auto& condition = row->RandomConditionValue();
    for (size_t i = 0; i < condition.size(); ++i) {
        // Conditions are inclusive upper bounds tried in list order, and a negative one means no
        // bound. With {100, 500, -1} a holding of 100 takes the first band, 300 the second and 501
        // the third. The bounds must ascend with a negative entry last, because bands behind the
        // first match are not reached.
        if (condition[i] >= 0 && holding > condition[i]) continue;
        // The row reader keeps only rows whose band lists all have one entry per condition.
        const int w1 = row->Weight1()[i];
        // Weights of 30 and 70 draw from 0 to 99, and the thirty values below 30 choose the first
        // range.
        const bool first = engine::Random::Range(0, w1 + row->Weight2()[i]) < w1;
        const int min = first ? row->MinNum1()[i] : row->MinNum2()[i];
        const int max = first ? row->MaxNum1()[i] : row->MaxNum2()[i];
        // Range leaves its upper end out, so the + 1 lets the table's maximum come up too.
        return engine::Random::Range(min, max + 1);
    }
    // The holding lies above the bound of every band, or the row has no bands.
    return 0;
}

// ============================================================================================
// Table items and the cash cap
// ============================================================================================

int UIUtil::CalPropertyValue(RewardType reward, int rewardCount) {
    // Turns a count into cash through the fixed value of the kind. IsCashType lists the same four
    // kinds, so a new cash kind has to be added in both places.
    switch (reward) {
    case RewardType::GREEN_COIN: return rewardCount * ConstDefine::GREEN_COIN_VALUE;
    case RewardType::SMALL_CASH: return rewardCount * ConstDefine::SMALL_CASH_VALUE;
    case RewardType::BIG_CASH: return rewardCount * ConstDefine::BIG_CASH_VALUE;
    case RewardType::CASH_777: return rewardCount * ConstDefine::CASH_777_VALUE;
    default: return 0;
    }
}

bool UIUtil::IsCashType(RewardType reward) {
    return reward == RewardType::GREEN_COIN || reward == RewardType::SMALL_CASH || reward == RewardType::BIG_CASH ||
           reward == RewardType::CASH_777;
}

bool UIUtil::IsScratchCanGetCash(int extra) {
    // In 64 bits: a balance near the cap plus a large extra must not wrap round below it.
    const int64_t cash = GameDataManager::Instance().GetNumByType(Reward::Cash);
    // Cash lying on the table counts as if it were already collected, so it uses up the cap too.
    // The comparison below is strict: an extra that would bring the total exactly to
    // SCRATCH_MAX_MONEY is refused.
    const int64_t onTable = TableMoneySource ? TableMoneySource() : 0;
    return cash + onTable + extra < ConstDefine::SCRATCH_MAX_MONEY;
}

// ============================================================================================
// Names and pictures
// ============================================================================================

std::string UIUtil::GetAdSysByOpenType(TOpenBy open) {
    // Balloons and giveaways share one group, and an opening without a group of its own reports as
    // the game one. UI_GetCash passes the result along with both of its ads.
    switch (open) {
    case TOpenBy::FlyBalloon:
    case TOpenBy::Giveaways: return TAdSystem::giveaway;
    case TOpenBy::DrawBox: return TAdSystem::box9;
    case TOpenBy::Wheel: return TAdSystem::wheel;
    case TOpenBy::GiftBox: return TAdSystem::box4;
    default: return TAdSystem::game;
    }
}

std::string UIUtil::GetNameByReward(Reward reward) {
    const LanguageManager& language = LanguageManager::Instance();
    switch (reward) {
    case Reward::Gold: return language.GetString(LanguageEnum::Module_Giveaways_RewardDes_Gold);
    case Reward::Cash: return language.GetString(LanguageEnum::cash);
    case Reward::Key: return language.GetString(LanguageEnum::Module_Giveaways_RewardDes_Key);
    case Reward::Amazon: return language.GetString(LanguageEnum::Module_Giveaways_RewardDes_Amazon);
    case Reward::Macbook: return language.GetString(LanguageEnum::Module_Giveaways_RewardDes_Macbook);
    case Reward::SamsungPhone: return language.GetString(LanguageEnum::Module_Giveaways_RewardDes_SamsungPhone);
    case Reward::SonyTV: return language.GetString(LanguageEnum::Module_Giveaways_RewardDes_SonyTV);
    case Reward::LV_Bag: return language.GetString(LanguageEnum::Module_Giveaways_RewardDes_LV_Bag);
    case Reward::iPad: return language.GetString(LanguageEnum::Module_Giveaways_RewardDes_iPad);
    case Reward::DysonHairDryer: return language.GetString(LanguageEnum::Module_Giveaways_RewardDes_DysonHairDryer);
    case Reward::Switch: return language.GetString(LanguageEnum::Module_Giveaways_RewardDes_Switch);
    case Reward::PhilipsCoffeeMachine:
        return language.GetString(LanguageEnum::Module_Giveaways_RewardDes_PhilipsCoffeeMachine);
    case Reward::GucciPerfume: return language.GetString(LanguageEnum::Module_Giveaways_RewardDes_GucciPerfume);
    case Reward::ChanelLipstick: return language.GetString(LanguageEnum::Module_Giveaways_RewardDes_ChanelLipstick);
    case Reward::CashCard:
        // The cash card is named after what it pays out.
        return language.GetString(LanguageEnum::CashFragment, {ExtendsUtil::CashShow(kCashCardValue, true)});
    case Reward::Gem: return language.GetString(LanguageEnum::gem);
    case Reward::GameCard: return language.GetString(LanguageEnum::Module_Giveaways_RewardDes_GameCard);
    default: return {};
    }
}

// PlayChangeNum sends each step of a roll-up through here, so the moving number is formatted like
// the final one.
std::string UIUtil::GetTextByType(Reward reward, int num) {
    switch (reward) {
    case Reward::Gold: return ExtendsUtil::GetTokenShowString(num);
    case Reward::Cash: return ExtendsUtil::CashShow(num, false);
    case Reward::Amazon: return ExtendsUtil::AmazonShow(num, false);
    default: return std::to_string(num);
    }
}

std::string UIUtil::GetSpriteById(int id) {
    const ResourceSprite* sprite = ResourceUtil::GetSprite(id);  // logs a missing picture
    return sprite ? sprite->imageName : std::string();
}

std::string UIUtil::GetRewardImage(Reward reward) {
    // Apart from the cash card, a kind's enum value is itself the sprite number, so renumbering
    // Reward changes its pictures. The card depends on the country instead: a payment id of 2
    // gives 3116 + 2 = 3118.
    if (reward == Reward::CashCard)
        return GetSpriteById(kCashCardSprite + LanguageManager::Instance().GetDifferentCountryPayId());
    return GetSpriteById(static_cast<int>(reward));
}

std::string UIUtil::GetCashOutIcon() {
    return GetSpriteById(kCashOutIconSprite + LanguageManager::Instance().GetDifferentCountryPayId());
}

std::string UIUtil::GetCashOutCard() {
    return GetSpriteById(kCashOutCardSprite + LanguageManager::Instance().GetDifferentCountryPayId());
}

// ============================================================================================
// Counter roll-up
// ============================================================================================

std::unordered_map<const engine::ui::Text*, engine::Tween>& UIUtil::ChangeNumTweens() {
    // Created on first use and shared by all roll-ups. The keys serve for lookup only and do not
    // own the texts.
    static std::unordered_map<const engine::ui::Text*, engine::Tween> tweens;
    return tweens;
}

size_t UIUtil::RunningChangeNumCount() {
    // Entries of tweens dropped without callbacks (an engine reset) do not count.
    const auto& tweens = ChangeNumTweens();
    return static_cast<size_t>(
        std::count_if(tweens.begin(), tweens.end(), [](const auto& entry) { return entry.second.IsActive(); }));
}

void UIUtil::PlayChangeNum(engine::ui::Text* text, Reward rewardType, int bNum) {
    if (text == nullptr) {
        engine::Log::Error("UIUtil.PlayChangeNum: no text to count on ({})", RewardName(rewardType));
        return;
    }
    // The holding is read once, so the reward must already be credited when the roll-up starts; a
    // later change does not move its goal. OutCubic follows 1 - (1 - t)^3, so a roll from 0 to
    // 1000 already shows 875 after half of its time.
    const int end = GameDataManager::Instance().GetNumByType(rewardType);
    auto& tweens = ChangeNumTweens();
    if (auto it = tweens.find(text); it != tweens.end()) {
        // The handle is copied because erase destroys the stored one. Erasing before Kill means
        // the old tween's OnKill finds no entry left to remove.
        const engine::Tween old = it->second;
        tweens.erase(it);
        old.Kill(false);
    }
    // The text is the tween's target, so destroying the text also ends its roll-up. Fast at
    // first, then settling: the leading digits stand still early, and the last part of the roll
    // goes slowly enough to read.
    engine::Tween tween = engine::Tweens::TweenInt(
        bNum, end, kChangeNumSeconds,
        [text, rewardType](int value) { text->SetText(GetTextByType(rewardType, value)); },
        {.ease = engine::Ease::OutCubic, .target = text});
    tweens[text] = tween;
    tween.OnKill([text, tween] {
        auto& live = ChangeNumTweens();
        // The comparison keeps an ended roll-up from removing the entry of a newer one that has
        // taken over the same text.
        if (auto it = live.find(text); it != live.end() && it->second == tween) live.erase(it);
    });
}

int UIUtil::TaskNeedDone() {
    const GameData* data = GameDataManager::Instance().UserData();
    if (data == nullptr) return 1;
    // The task kind decides how TaskCount scales. A count of 3 gives 150 for index 1, 3 for
    // indexes 3 and 4, 9 for index 6, and 5 for indexes 2, 5 and 7, whose goals run 1, 3, 5 as the
    // count rises from 1.
    switch (data->TaskIndex) {
    case 1: return data->TaskCount * 50;
    case 3:
    case 4: return data->TaskCount;
    case 6: return data->TaskCount * 3;
    case 2:
    case 5:
    case 7: return data->TaskCount * 2 - 1;
    default: return 1;
    }
}

// ============================================================================================
// UI utilities
// ============================================================================================

namespace {

// The object's own rectangle (before its scale), as its parent lays it out.
engine::Rect OwnRect(const engine::GameObject& object) {
    // An object with a UI node answers with its laid-out rectangle. Without a node its sizeDelta
    // stands in, and without a rect transform it counts as having no size.
    if (auto node = engine::ui::UiTree::NodeOf(object)) return node->frame.local;
    if (const auto* rect = object.rectTransform()) return {0, 0, rect->sizeDelta.x, rect->sizeDelta.y};
    return {};
}

void PlaceX(engine::GameObject& object, float x) {
    engine::Transform& t = object.transform();
    // With a rect transform the offset goes into anchoredPosition and the local x is cleared, so
    // the offset is held in one place. The y position is left alone.
    if (auto* rect = object.rectTransform()) {
        rect->anchoredPosition.x = x;
        t.localPosition.x = 0.0f;
    } else {
        t.localPosition.x = x;
    }
    t.localPosition.z = 0.0f;
}

// Waits for the end of the frame, when this frame's texts have been laid out.
engine::Routine MiddleAnchorAfterFrame(engine::ObjectRef icon, engine::ObjectRef text, float midInterval) {
    co_await engine::EndOfFrame();
    engine::GameObject* iconObject = icon.Get();
    engine::GameObject* textObject = text.Get();
    if (iconObject == nullptr || textObject == nullptr) co_return;  // the panel went away meanwhile
    auto* label = textObject->GetComponent<engine::ui::Text>();
    if (label == nullptr) co_return;

    // A hidden side adds neither width nor gap, which centres the other one alone: a text of 100
    // gives half = 50 and lands at 50 - 50 = 0.
    const bool iconShown = iconObject->activeSelf();
    const bool textShown = textObject->activeSelf();
    const float gap = iconShown && textShown ? midInterval : 0.0f;
    const float iconWidth = iconShown ? OwnRect(*iconObject).width * iconObject->transform().localScale.x : 0.0f;
    float textWidth = 0.0f;
    if (textShown) {
        const engine::Rect box = OwnRect(*textObject);
        // The width the text wants on one line, as far as its box allows.
        const float preferred = label->LayoutFor({1.0e6f, std::max(box.height, label->fontSize * 2.0f)}).width;
        textWidth = std::min(preferred, box.width);
    }
    // An icon 40 wide, a text of 100 and a gap of 20 make half = 80. The icon goes to 20 - 80 =
    // -60 and the text to 80 - 50 = 30, so they span -80 to -40 and -20 to 80. These are centre
    // positions, which presumes pivots and anchors in the middle of the parent.
    const float half = (iconWidth + textWidth + gap) / 2.0f;
    PlaceX(*iconObject, iconWidth / 2.0f - half);
    PlaceX(*textObject, half - textWidth / 2.0f);
}

}  // namespace

// Only starts the work: sizes and visibility are read at the end of the frame, so a caller may
// still change the label or hide the icon after this call. The routine is started without an owner
// object and therefore looks both objects up again after its wait.
void UIUtil::SetMiddleAnchor(engine::Transform* leftIcon, engine::ui::Text* rightText, float midInterval) {
    if (leftIcon == nullptr || rightText == nullptr || rightText->gameObject() == nullptr) {
        engine::Log::Error("UIUtil.SetMiddleAnchor needs both the icon and the text");
        return;
    }
    engine::Routines::Start(nullptr,
                            MiddleAnchorAfterFrame(leftIcon->gameObject(), rightText->gameObject(), midInterval));
}

// This is a plain switch, not a counter: a single call with false restores input however many
// calls turned it off. The CanvasGroup is added when first needed and then stays on the canvas.
void UIUtil::DisableTouch(bool disable) {
    engine::Transform* canvas = UIManager::Instance().UiCanvas;
    ENGINE_FAIL_COND_MSG(canvas == nullptr || canvas->gameObject() == nullptr,
                         "UIUtil.DisableTouch needs the UI canvas (UIManager.Init runs first).");
    engine::GameObject& root = *canvas->gameObject();
    auto* group = root.GetComponent<engine::ui::CanvasGroup>();
    if (group == nullptr) group = root.AddComponent<engine::ui::CanvasGroup>();
    // As if the canvas had no pointer input at all: presses pass through its widgets.
    group->blocksRaycasts = !disable;
    group->interactable = !disable;
}

int UIUtil::NotchHeight() { return std::max(0, engine::ui::Canvas::NotchHeight()); }

engine::Vec3 UIUtil::CanvasPosition(const engine::GameObject& object) {
    const auto rect = engine::ui::Canvas::RectOf(object);
    if (!rect) return object.transform().position();
    // The pivot is a fraction of the rectangle: x = 100, width 200 and a pivot of 0.25 give 150.
    // An object without a rect transform uses its middle.
    const engine::Vec2 pivot = object.rectTransform() ? object.rectTransform()->pivot : engine::Vec2{0.5f, 0.5f};
    return {rect->x + rect->width * pivot.x, rect->y + rect->height * pivot.y, 0.0f};
}

engine::Vec3 UIUtil::CanvasToLocal(const engine::GameObject& parent, engine::Vec3 point) {
    const auto node = engine::ui::UiTree::NodeOf(parent);
    if (!node) return point;
    const engine::Rect& own = node->frame.local;
    // Takes the point back through the parent's canvas transform, then measures it from the corner
    // of the parent's rectangle: with own.x = -50, a local x of 30 becomes 80. If the transform
    // cannot be inverted, as with a scale of zero, the corner itself stands in and the result is
    // (0, 0).
    const engine::Vec2 p = node->frame.toCanvas.Inverse({point.x, point.y}).value_or(engine::Vec2(own.x, own.y));
    return {p.x - own.x, p.y - own.y, 0.0f};
}

// ============================================================================================
// Support mail (one implementation for every contact button: SupportMail)
// ============================================================================================

std::string UIUtil::MyEscapeURL(std::string_view url) { return SupportMail::MyEscapeURL(std::string(url)); }

std::string UIUtil::SupportMailUrl() { return SupportMail::MailUrl().value_or(std::string()); }

void UIUtil::SendEmail() { SupportMail::SendEmail(); }
