#pragma once
// The start-up object: brings the services up in their fixed order, drives the timer service and
// the day checks every frame, saves when the app loses focus, goes to the background or quits,
// and is the hub through which the game reaches its services.
//
// It sits at the top of the game's layers: the accessors of the rules below forward to the homes
// that every layer can reach (GameDataManager::UserData, UIManager::ShowUI, TableStore::GetRecord,
// LanguageManager::GetString, ...); code below this file calls those homes directly.
//
// Map: construction (Awake) -> Start (Init, cloud analytics, loading, cash-out tick) -> Update
// (back key, timers, day refresh, giveaways period) -> focus / pause / quit -> static accessors.
#include "game/ads/ADManager.h"
#include "game/config/LanguageEnum.h"
#include "game/config/LanguageTypeEnum.h"
#include "game/config/TableStore.h"
#include "game/core/Reward.h"
#include "game/ui/UIManager.h"

#include "engine/core/DateTime.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

#include <functional>
#include <string>
#include <vector>

class GameData;
class GameDataManager;
class StatisticsManager;
class CashOutTaskManager;
class UIManager;
class LanguageManager;
class AudioManager;

class MainController : public engine::Component {
    ENGINE_COMPONENT(MainController)
public:
    static constexpr float kExitWindowSeconds = 3.0f;
    static constexpr int kReturnInterstitialSeconds = 9;
    // How long the player is shown that progress cannot be saved.
    static constexpr float kSaveProblemTipSeconds = 6.0f;

    float ExitCount = -1.0f;
    engine::DateTime LeaveTime;

    static inline bool InitOk = false;
    // The attribution SDK's device id; the ad adapter keeps it (ADManager::AttributionId).
    static inline std::string& AttributionId = ADManager::AttributionId;

    MainController();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

    void Init();
    void SaveData();

    // The language from the desktop's locale (and the test panel's choice in test mode).
    static LanguageTypeEnum InitLanguage();
    // The same rule on given inputs: the system language's English name and the locale code.
    static LanguageTypeEnum ChooseLanguage(const std::string& systemLanguage, const std::string& localeCode);

    // --- service accessors ---
    static StatisticsManager& StaMgr();
    static GameDataManager& DataMgr();
    static GameData* UserData();
    static CashOutTaskManager& CashOutTaskMgr();
    static UIManager& UIMgr();
    static LanguageManager& LanguageMgr();
    static AudioManager& AudioMgr();

    template <class T> static const T* GetRecord(int key) { return TableStore::GetRecord<T>(key); }
    template <class T> static const T* GetRecord(const std::string& key) { return TableStore::GetRecord<T>(key); }
    template <class T> static const std::vector<T>& GetRecords() { return TableStore::GetRecords<T>(); }

    static std::string GetString(const std::string& languegeKey, const std::vector<std::string>& paramArray = {});
    static std::string GetString(LanguageEnum languageEnum, const std::vector<std::string>& paramArray = {});

    // Shows panel class T (deferred while another popup shows when `delay`); the panel, or null
    // when it was deferred, refused or could not be made.
    template <class T>
    static T* ShowUI(std::any msg = {}, std::function<void()> showCallBack = {}, bool delay = true) {
        return UIManager::ShowUI<T>(std::move(msg), std::move(showCallBack), delay);
    }
    template <class T> static void HideUI(std::function<void()> hideCallBack = {}) {
        UIManager::HideUI<T>(std::move(hideCallBack));
    }

    static void PlaySound(const std::string& sound);
    static void PlayBtnOn() { PlaySound("button"); }
    static void PlayShowWindow() { PlaySound("WindowShow"); }
    static void ShowTips(const std::string& tip, float durationTime);
    static void Wait(float waitTime, std::function<void()> cb);
    static void StopWait();
    static void ReviewApp();
    static bool NeedGamePause() { return UIManager::NeedGamePause(); }
    static bool IsPackB() { return true; }
    static void AddRewardWithAnim(Reward rewardType, int value, const engine::Vec3& fromP);

    // The object created at boot (none before).
    static MainController* Current() { return current_; }

private:
    static inline MainController* current_ = nullptr;
};
