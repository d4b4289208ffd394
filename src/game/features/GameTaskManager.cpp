/*
 * Drives the task card: its cycle of hiding and showing, its texts, and the claim that moves the
 * rotation on. Deactivating the card starts a timer that calls Show(), activating it calls Init(),
 * and the end of the growth starts the delay that calls Hide(). The player record holds the task
 * state and the card only reads it, except on a claim. Timer, tweens and event listener capture
 * the card, so OnDestroy has to end them all.
 */
#include "game/features/GameTaskManager.h"

#include "game/config/LanguageManager.h"
#include "game/core/EventCenterManager.h"
#include "game/core/GameData.h"
#include "game/core/GameDataManager.h"
#include "game/core/events/LevelUpEvent.h"
#include "game/core/events/UpdateTaskEvent.h"
#include "game/features/GameTaskProgress.h"
#include "game/features/UI_Shake.h"
#include "game/features/UI_Wall.h"
#include "game/rewards/PopupUtil.h"
#include "game/rewards/UIUtil.h"
#include "game/ui/ExtendsUtil.h"
#include "game/ui/ResourceUtil.h"
#include "game/ui/UIManager.h"

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>

namespace {

// An index outside 1 to 7 gives LanguageEnumCount, which Init() takes as "no tip" and shows as
// empty text.
LanguageEnum TaskTip(int taskIndex) {
    switch (taskIndex) {
    case 1: return LanguageEnum::Task_Tip_1;
    case 2: return LanguageEnum::Task_Tip_2;
    case 3: return LanguageEnum::Task_Tip_3;
    case 4: return LanguageEnum::Task_Tip_4;
    case 5: return LanguageEnum::Task_Tip_5;
    case 6: return LanguageEnum::Task_Tip_6;
    case 7: return LanguageEnum::Task_Tip_7;
    default: return LanguageEnum::LanguageEnumCount;
    }
}

}  // namespace

GameTaskManager* GameTaskManager::CreateIn(engine::GameObject& screen) {
    // Registered before the prefab is instantiated, so that a GameTaskManager named in the asset
    // can be created; if the asset has none, one is added below.
    engine::ComponentRegistry::RegisterOnce<GameTaskManager>();
    engine::GameObject* card = engine::Prefab::Instantiate(kPrefab, &screen);
    if (card == nullptr) {
        engine::Log::Error("GameTaskManager: prefabs/{}.json is missing; no task card", kPrefab);
        return nullptr;
    }
    card->SetName("GameTask");
    auto* task = card->GetComponent<GameTaskManager>();
    return task ? task : card->AddComponent<GameTaskManager>();
}

void GameTaskManager::Awake() {
    mCurrent = this;
    const engine::GameObject* root = gameObject();
    mComplete = PopupUtil::Child(root, "Complete");
    mTaskTip = PopupUtil::TextAt(root, "Tip");
    mTaskPro = PopupUtil::TextAt(root, "Pro");
    mRewardIcon = PopupUtil::ImageAt(root, "Reward/Icon");
    mRewardText = PopupUtil::TextAt(root, "Reward/Text");
    mClaim = PopupUtil::Child(root, "Claim");
    mClaimText = PopupUtil::TextAt(root, "Claim/Text");
    ExtendsUtil::AddClickEvent(PopupUtil::ButtonAt(root, "Claim"), [this] { ClaimClickEvent(); });
    // A hidden card skips the refresh, since OnEnable runs Init() when it comes up again.
    ExtendsUtil::RegisterEvent<UpdateTaskEvent>(this, [this](const UpdateTaskEvent&) {
        if (gameObject()->activeInHierarchy()) Init();
    });
    // Created hidden; this first deactivation starts the wait for the first showing.
    transform().localScale = engine::Vec3(0.0f);
    gameObject()->SetActive(false);
    StartHiddenWait();
}

void GameTaskManager::OnEnable() { Init(); }

// Every way of deactivating the card leads here, so the next showing is scheduled even when Hide()
// was not what hid it.
void GameTaskManager::OnDisable() { StartHiddenWait(); }

void GameTaskManager::OnDestroy() {
    mWaitClose.Kill();
    ExtendsUtil::ReleaseTimer(this);
    ExtendsUtil::UnRegisterEvent<UpdateTaskEvent>(this);
    engine::Tweens::Kill(gameObject());
    // Cleared only if it still points here, so destroying an old card does not lose a newer one
    // that has taken its place.
    if (mCurrent == this) mCurrent = nullptr;
}

void GameTaskManager::StartHiddenWait() {
    // A pending auto-hide belongs to the showing that just ended and must not run into the next
    // one.
    mWaitClose.Kill();
    ExtendsUtil::StartTimer(this, kHiddenSeconds, 1, nullptr, kHiddenSeconds, [this] { Show(true); });
}

bool GameTaskManager::IsShown() const { return gameObject()->activeSelf(); }

void GameTaskManager::Show(bool autoHide) {
    // Ends the hidden wait first; otherwise a card brought up by a direct call would be shown a
    // second time when the minute is over.
    ExtendsUtil::ReleaseTimer(this);
    gameObject()->SetActive(true);
    // Stops a shrink still under way, whose completion would deactivate the card just shown.
    engine::Tweens::Kill(gameObject());
    mWaitClose.Kill();
    engine::Tweens::Scale(transform(), 1.0f, kScaleSeconds, {.onComplete = [this, autoHide] {
        if (!autoHide) return;
        // The delay starts when the growth completes, so with autoHide the card stays at full size
        // for 5 seconds after the 0.3 seconds of growing.
        mWaitClose = engine::Tweens::DelayedCall(kShownSeconds, [this] { Hide(); });
        mWaitClose.SetTarget(gameObject());
    }});
}

void GameTaskManager::Hide() {
    engine::Tweens::Kill(gameObject());
    mWaitClose.Kill();
    // Deactivation waits for the shrink to finish, and with it the next 60 second wait, which
    // OnDisable starts.
    engine::Tweens::Scale(transform(), 0.0f, kScaleSeconds, {.onComplete = [this] { gameObject()->SetActive(false); }});
}

// Without a player record the widgets stay as they are. The same test of progress against goal
// picks the done mark and the button label here and the branch in ClaimClickEvent, so label and
// action have to change together.
void GameTaskManager::Init() {
    const GameData* data = GameDataManager::UserData();
    if (data == nullptr) return;
    auto& language = LanguageManager::Instance();
    const int goal = UIUtil::TaskNeedDone();
    const bool done = data->TaskPro >= goal;
    const LanguageEnum tip = TaskTip(data->TaskIndex);
    PopupUtil::SetText(mTaskTip, tip == LanguageEnum::LanguageEnumCount ? std::string() : language.GetString(tip));
    PopupUtil::SetActive(mComplete, done);
    // The claim pays cash: the card shows it as money, beside the cash picture.
    PopupUtil::SetText(mRewardText, ExtendsUtil::CashShow(GetCash, true));
    if (mRewardIcon && !ResourceUtil::SetSprite(mRewardIcon, kRewardSprite))
        engine::Log::Warn("GameTaskManager: no picture {} for the reward", kRewardSprite);
    PopupUtil::SetText(mClaimText, language.GetString(done ? LanguageEnum::CLAIM : LanguageEnum::GO));
    PopupUtil::SetText(mTaskPro, "(" + std::to_string(data->TaskPro) + "/" + std::to_string(goal) + ")");
}

void GameTaskManager::ClaimClickEvent() {
    GameData* data = GameDataManager::UserData();
    ENGINE_FAIL_COND_MSG(data == nullptr, "The task card is used after the player record is loaded.");
    if (data->TaskPro < UIUtil::TaskNeedDone()) {
        if (data->TaskIndex == GameTaskProgress::kUseBooster) {
            if (engine::Random::Range(0, 2) == 0) UIManager::ShowUI<UI_Shake>();
            else UIManager::ShowUI<UI_Wall>();
        }
        // For the other tasks "GO" does nothing but hide the card.
        Hide();
        return;
    }
    data->GameExp += GetExp;
    EventCenterManager::Send<LevelUpEvent>();
    GameDataManager::Instance().AddRewardWithAnim(Reward::Cash, GetCash,
                                                  PopupUtil::FlyFrom(mRewardIcon ? mRewardIcon->gameObject() : nullptr));
    // The rotation moves on after the payment: a claim of task 7 with TaskCount 2 makes the index
    // 8, which is above kTaskCount, so it becomes task 1 with TaskCount 3.
    data->TaskIndex += 1;
    if (data->TaskIndex > kTaskCount) {
        data->TaskIndex = 1;
        data->TaskCount += 1;
    }
    // Progress belongs to the current task alone; left at the old value, it would count toward the
    // next one.
    data->TaskPro = 0;
    Init();
    EventCenterManager::Send<UpdateTaskEvent>();
}
