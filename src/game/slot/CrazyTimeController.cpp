/*
 * Runs a timed mode in which coins rain on the table while CrazyTimeTime in the player record
 * counts down. A start event reaches startCrazyTime, which queues the request if the mode is on
 * and otherwise launches StartRoutine. That routine sets the coin budgets and music, then hands
 * over to ModeRoutine for the countdown and the drops, and EndRoutine restores the table. The end
 * either starts the next queued request or brings the background music back, and then offers the
 * end panel if something was collected.
 */
#include "game/slot/CrazyTimeController.h"

#include "game/analytics/StatisticsManager.h"
#include "game/core/EventCenterManager.h"
#include "game/core/GameData.h"
#include "game/core/GameDataManager.h"
#include "game/core/events/CrazyTimeAddEvent.h"
#include "game/core/events/CrazyTimeImageFillEvent.h"
#include "game/core/events/ResumeCrazyTimeEvent.h"
#include "game/core/events/StartCrazyTimeEvent.h"
#include "game/table/GameManager.h"
#include "game/table/PusherController.h"
#include "game/table/TuibiJI.h"
#include "game/ui/AudioManager.h"
#include "game/ui/AudioModel.h"
#include "game/ui/UIManager.h"

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/routine/Routines.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

GameData* Record() { return GameDataManager::UserData(); }

}  // namespace

// ---------------------------------------------------------------------------
// Scene references
// ---------------------------------------------------------------------------

CrazyTimeController::CrazyTimeController() {
    // These are defaults by field name; Load may replace a path, and Awake resolves whatever is
    // here by then.
    const std::string screen = "MainController/MainLayerParent/SlotScreen/";
    mPaths = {{"mCrazyTimeEffect", "Pusher/Plate/CrazyLights"},
              {"mCrazyTimeEffectObj", screen + "CrazyTime"},
              {"mCashRoot", screen + "CashBadge"},
              {"mCashText", screen + "CashBadge/Num"},
              {"mGoldRoot", screen + "GoldBadge"},
              {"mGoldText", screen + "GoldBadge/Num"}};
}

// Prefers the stored instance while it is alive, and otherwise searches the scene roots, passing
// over those about to be destroyed. The result can be null.
CrazyTimeController* CrazyTimeController::Existing() {
    if (_instance && !_instance->IsDestroyed()) return _instance;
    for (const auto& root : engine::Scene::Roots()) {
        if (root->IsDestroyPending()) continue;
        if (auto* found = root->GetComponentInChildren<CrazyTimeController>()) return found;
    }
    return nullptr;
}

void CrazyTimeController::Load(const nlohmann::json& fields) {
    // Only the references the constructor names are read.
    for (auto& [name, path] : mPaths)
        if (auto it = fields.find(name); it != fields.end() && it->is_string()) path = it->get<std::string>();
}

void CrazyTimeController::Save(nlohmann::json& fields) const {
    for (auto& [name, path] : mPaths) fields[name] = path;
}

void CrazyTimeController::Awake() {
    auto find = [this](const char* name) -> engine::GameObject* {
        engine::GameObject* object = engine::Scene::Find(mPaths[name]);
        // A missing object is only a warning, as the code that uses these references checks them
        // for null.
        if (object == nullptr) engine::Log::Warn("CrazyTimeController: no {} at \"{}\"", name, mPaths[name]);
        return object;
    };
    mCrazyTimeEffect = find("mCrazyTimeEffect");
    mCrazyTimeEffectObj = find("mCrazyTimeEffectObj");
    mCashRoot = find("mCashRoot");
    mGoldRoot = find("mGoldRoot");
    if (engine::GameObject* text = find("mCashText")) mCashText = text->GetComponent<engine::ui::Text>();
    if (engine::GameObject* text = find("mGoldText")) mGoldText = text->GetComponent<engine::ui::Text>();
    ShowEffects(false);
    // The badges start hidden: nothing is left to rain.
    for (engine::GameObject* root : {mCashRoot.Get(), mGoldRoot.Get()})
        if (root && root->rectTransform()) root->rectTransform()->anchoredPosition.x = kBadgeHiddenX;

    EventCenterManager::Register<StartCrazyTimeEvent>(this, [this](const StartCrazyTimeEvent& e) { startCrazyTime(e.time); });
    EventCenterManager::Register<ResumeCrazyTimeEvent>(this, [this](const ResumeCrazyTimeEvent&) { isPause = false; });
}

// The listeners capture this, so they must be off the bus before the object is gone. The looping
// sound is stopped here too, in case the mode is still running.
void CrazyTimeController::OnDestroy() {
    EventCenterManager::UnRegister<StartCrazyTimeEvent>(this);
    EventCenterManager::UnRegister<ResumeCrazyTimeEvent>(this);
    AudioManager::Instance().StopEffect(mCrazyTimeSound);
    mCrazyTimeSound = -1;
}

// ---------------------------------------------------------------------------
// Start
// ---------------------------------------------------------------------------

CrazyTimeController::Budget CrazyTimeController::BudgetFor(int crazyTimeCount) {
    // The first and second runs have their own budgets. Every other count shares the last one,
    // including the 0 that StartRoutine passes when there is no record.
    if (crazyTimeCount == 1) return {90, 30};
    if (crazyTimeCount == 2) return {70, 30};
    return {40, 60};
}

// Whole seconds, rounded down and padded to two digits: 5999 ms gives "05s".
std::string CrazyTimeController::SecondsText(int ms) {
    char text[16];
    std::snprintf(text, sizeof text, "%02ds", ms / 1000);
    return text;
}

void CrazyTimeController::startCrazyTime(int time) {
    // isCrazyTime is set below before the routine starts, so a request that arrives while
    // StartRoutine is still waiting is queued as well.
    if (isCrazyTime) {
        crazyTime.push_back(time);
        return;
    }
    GameData* data = Record();
    ENGINE_FAIL_COND_MSG(data == nullptr, "CrazyTimeController.startCrazyTime needs the loaded player record.");
    data->IsCrazyTimeState = true;
    isCrazyTime = true;
    if (auto* lamps = TuibiJI::Instance()) lamps->ShowSlot(false);
    engine::Routines::Start(this, StartRoutine());
}

engine::Routine CrazyTimeController::StartRoutine() {
    // The rain waits for a running 777 play to finish; without a GameManager there is nothing to
    // wait for.
    co_await engine::Until([] {
        GameManager* game = GameManager::Existing();
        return game == nullptr || !game->isplay777;
    });
    const Budget budget = BudgetFor(Record() ? Record()->CrazyTimeCount : 0);
    setGreenCoinNumber(budget.cash);
    setCoinNumber(budget.gold);
    // A loop still held from before must be stopped now, since its handle is overwritten on the
    // next line.
    AudioManager::Instance().StopEffect(mCrazyTimeSound);
    mCrazyTimeSound = AudioManager::Instance().PlayLoop(AudioModel::CrazyTime);
    AudioManager::Instance().PauseBgm(true);
    co_await ModeRoutine();
}

// ---------------------------------------------------------------------------
// The running mode
// ---------------------------------------------------------------------------

bool CrazyTimeController::ClockHolds() const {
    // Any one of these holds both the countdown and the coin drops, while the mode itself stays
    // on.
    return isPause || UIManager::isCrazyTimePause || UIManager::ScratchCardShowing;
}

// The bounds are cumulative, so the order of the tests matters. Ten values give Green100, then 15,
// 25, 45 and 75 values give the next kinds, and the rest give Green1. For example, r = 60 is above
// 49 but within 94, so it is Green10.
CoinType CrazyTimeController::CashCoin(int r) {
    if (r <= 9) return CoinType::Green100;
    if (r <= 24) return CoinType::Green50;
    if (r <= 49) return CoinType::Green25;
    if (r <= 94) return CoinType::Green10;
    if (r <= 169) return CoinType::Green5;
    return CoinType::Green1;
}

// Cash coins go first, and gold starts only when the cash budget is used up. The budget drops by
// one even if there is no GameManager to place the coin. With both at zero nothing falls, though
// the clock may still be running.
void CrazyTimeController::DropOneCoin() {
    GameManager* game = GameManager::Existing();
    if (mGreenCoinNumber > 0) {
        const CoinType kind = CashCoin(engine::Random::Range(0, kCashKindRange));
        if (game) game->dropRandomPositionCoin(kind);
        setGreenCoinNumber(mGreenCoinNumber - 1);
    } else if (mCoinNumber > 0) {
        if (game) game->dropRandomPositionCoin(CoinType::Coin1);
        setCoinNumber(mCoinNumber - 1);
    }
}

engine::Routine CrazyTimeController::ModeRoutine() {
    co_await engine::NextFrame();
    if (auto* pusher = PusherController::Instance()) pusher->startPush();  // the Virur Oruz sweep
    ShowEffects(true);
    // Counts only time in which the clock is not held, so a pause does not build up coins to drop
    // afterwards.
    float sinceCoin = 0.0f;
    while (true) {
        GameData* data = Record();
        if (data == nullptr) co_return;
        if (!ClockHolds()) {
            // The fraction of a millisecond is dropped: a frame of 0.0167 s takes off 16 ms. The
            // clamp below keeps the stored time from going negative.
            const int elapsedMs = static_cast<int>(engine::Time::deltaTime * 1000.0f);
            data->CrazyTimeTime = std::max(0, data->CrazyTimeTime - elapsedMs);
            EventCenterManager::Send<CrazyTimeImageFillEvent>();
            if (sinceCoin >= kCoinInterval) {
                DropOneCoin();
                // Reset to zero rather than reduced by the interval, so a long frame yields one
                // coin and not a burst.
                sinceCoin = 0.0f;
            }
            sinceCoin += engine::Time::deltaTime;
        }
        // Tested outside the hold check, so a clock that is already at zero ends the mode even
        // while it is paused.
        if (data->CrazyTimeTime <= 0) break;
        co_await engine::NextFrame();
    }
    co_await EndRoutine();
}

// ---------------------------------------------------------------------------
// The end
// ---------------------------------------------------------------------------

engine::Routine CrazyTimeController::EndRoutine() {
    GameData* data = Record();
    // Must be cleared before startCrazyTime is called below, or the queued request would just be
    // put back in the queue.
    isCrazyTime = false;
    if (auto* lamps = TuibiJI::Instance()) lamps->ShowSlot(true);
    ShowEffects(false);
    if (data) data->IsCrazyTimeState = false;
    EventCenterManager::Send<CrazyTimeAddEvent>();
    if (auto* pusher = PusherController::Instance()) pusher->startPush();  // the normal sweep again
    StatisticsManager::Instance().CrazyTimeEEvent();
    AudioManager::Instance().StopEffect(mCrazyTimeSound);
    mCrazyTimeSound = -1;

    // A queued run follows directly, and the background music stays paused because only the other
    // branch resumes it.
    if (!crazyTime.empty()) {
        const int next = crazyTime.front();
        crazyTime.pop_front();
        startCrazyTime(next);
    } else {
        co_await engine::NextFrame();
        AudioManager::Instance().PauseBgm(false);
        // The music resumes at zero volume so that the tween can raise it smoothly to full.
        AudioManager::Instance().SetBgmVolume(0.0f);
        engine::Tweens::TweenFloat(0.0f, 1.0f, kMusicRiseSeconds, [](float v) { AudioManager::Instance().SetBgmVolume(v); },
                                   {.ease = engine::Ease::Linear, .target = this});
    }
    // Reads the record afresh on each call, which matters because the totals can change during the
    // wait below.
    auto collected = [] {
        GameData* record = Record();
        return record != nullptr && (record->CrazyTimeGetCash > 0 || record->CrazyTimeGetGold > 0);
    };
    if (!collected()) co_return;
    co_await engine::Until([] { return !UIManager::NeedGamePause(); });
    // Looked at again: an end panel shown meanwhile has paid and cleared the totals.
    if (collected()) UIManager::Instance().ShowUIView("UI_CrazyTimeEnd", {}, {}, true);
}

void CrazyTimeController::ShowEffects(bool show) {
    if (mCrazyTimeEffect) mCrazyTimeEffect->SetActive(show);
    if (mCrazyTimeEffectObj) mCrazyTimeEffectObj->SetActive(show);
}

// ---------------------------------------------------------------------------
// The coin badges
// ---------------------------------------------------------------------------

void CrazyTimeController::SlideBadge(engine::GameObject* root, int before, int after) {
    if (root == nullptr || root->rectTransform() == nullptr) return;
    float x;
    if (after <= 0) {
        x = kBadgeHiddenX;
    } else if (before <= 0) {
        x = kBadgeShownX;
    } else {
        return;  // still coins left: the badge stays where it is
    }
    engine::Tweens::AnchorPosX(*root, x, kBadgeSlideSeconds, {.ease = engine::Ease::InOutBack});
}

void CrazyTimeController::setGreenCoinNumber(int value) {
    // The old value is saved before the overwrite because SlideBadge needs both to see a change to
    // or from zero.
    const int before = mGreenCoinNumber;
    mGreenCoinNumber = value;
    if (mCashText) mCashText->SetText(std::to_string(value));
    SlideBadge(mCashRoot.Get(), before, value);
}

// Works as for the cash badge. Both budgets are set at the start, so the gold badge shows its full
// number until the cash coins have run out.
void CrazyTimeController::setCoinNumber(int value) {
    const int before = mCoinNumber;
    mCoinNumber = value;
    if (mGoldText) mGoldText->SetText(std::to_string(value));
    SlideBadge(mGoldRoot.Get(), before, value);
}
