#include "game/MainController.h"

#include "game/GamePanels.h"
#include "game/GameSet.h"

#include "engine/core/LocalClock.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Device.h"
#include "engine/platform/Input.h"
#include "engine/platform/PrefsStore.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/ads/ADManager.h"
#include "game/ads/ADUtil.h"
#include "game/analytics/CloudAnalyticsManager.h"
#include "game/analytics/SocialMgr.h"
#include "game/analytics/StatisticsManager.h"
#include "game/cashout/CashOutTaskManager.h"
#include "game/config/ConfigManager.h"
#include "game/config/LanguageManager.h"
#include "game/core/EventCenterManager.h"
#include "game/core/GameDataManager.h"
#include "game/core/TimeUtil.h"
#include "game/core/TimerManager.h"
#include "game/core/events/CheckAfInitEvent.h"
#include "game/rewards/FlyRewardManager.h"
#include "game/ui/AudioManager.h"
#include "game/ui/TipsManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/UI_ADMask.h"
#include "game/ui/UI_Rate.h"

#include <cmath>

// ---------------------------------------------------------------------------
// Construction and start-up
// ---------------------------------------------------------------------------

MainController::MainController() : LeaveTime(engine::LocalClock::Now()) {}

void MainController::Awake() {
    current_ = this;
    // A shipped game keeps its console quiet: only warnings and errors (bad input) still show.
    engine::Log::SetMinLevel(engine::LogLevel::Warn);
    engine::Time::targetFrameRate = 60;
    gameObject()->DontDestroyOnLoad();
    // One pointer only: the engine's input tracks the first touch and ignores the others.
}

void MainController::Start() {
    Init();
    CloudAnalyticsManager::Instance().Init([] { StatisticsManager::Instance().SendOpenEvent(); });
    if (!UIManager::Instance().ShowUIView("UI_Loading", {}, {}, true)) {
        // No loading panel in this build: go straight into the game scene, as the panel would.
        engine::Scene::LoadScene("Game");
        GameDataManager::Instance().InitGroup();
    }
    auto* cashOut = &CashOutTaskManager::Instance();
    TimerManager::Instance().StartTimer(cashOut, 1.0f, -1, [cashOut] { cashOut->Update(); }, 0.0f);
}

void MainController::Init() {
    TableStore::LoadAll();
    LanguageManager::Instance().Init(InitLanguage());
    // The served "ab_group" replaces the random group; a fresh answer lands after the record loads.
    ConfigManager::Instance().SetGroupIdHandler([](const std::string& group) {
        if (GameData* data = UserData()) data->GroupId = group;
    });
    ConfigManager::Instance().SetOpenBIHandler([](bool on) { StatisticsManager::Instance().SetOpenBI(on); });
    ConfigManager::Instance().CheckWithServer([] {
        EventCenterManager::Send<CheckAfInitEvent>();
        GameDataManager::Instance().InitGroup();
        InitOk = true;
    });
    UIManager::Instance().Init(&transform());
    RegisterGamePanels();
    // The flying reward icons live on the reward layer, the gift balloon on the normal layer.
    FlyRewardManager::Instance().Init(UIManager::Instance().GetLayerRoot(UILayers::RewardLayer),
                                      UIManager::Instance().GetLayerRoot(UILayers::NormalLayer));
    AudioManager::Instance().Init();
    GameDataManager::Instance().LoadData();
    // The cached answer was read before the record existed: its group applies now.
    if (auto& group = ConfigManager::Instance().GroupId(); group && UserData()) UserData()->GroupId = *group;
    StatisticsManager::Instance().Init();
    ADManager::Instance().Init();
    SocialMgr::Instance().Init();
    CashOutTaskManager::Instance().Init();
    TipsManager::Instance().Init();
}

LanguageTypeEnum MainController::ChooseLanguage(const std::string& systemLanguage, const std::string& localeCode) {
    static const std::pair<const char*, LanguageTypeEnum> kSystem[] = {
        {"French", LanguageTypeEnum::French},         {"German", LanguageTypeEnum::German},
        {"Indonesian", LanguageTypeEnum::Indonesian}, {"Japanese", LanguageTypeEnum::Japanese},
        {"Korean", LanguageTypeEnum::Korean},         {"Portuguese", LanguageTypeEnum::Portuguese},
        {"Russian", LanguageTypeEnum::Russian},       {"Spanish", LanguageTypeEnum::Spanish},
        {"ChineseTraditional", LanguageTypeEnum::ChineseTraditional}};
    LanguageTypeEnum language = LanguageTypeEnum::English;
    for (auto& [name, value] : kSystem)
        if (systemLanguage == name) language = value;

    if (localeCode == "fil") return LanguageTypeEnum::Pilipinas;
    size_t dash = localeCode.find('-');
    std::string head = dash == std::string::npos || dash == 0 ? localeCode : localeCode.substr(0, dash);
    if (head == "hi") return LanguageTypeEnum::Hindi;
    return language;
}

LanguageTypeEnum MainController::InitLanguage() {
    // The desktop has one locale: it gives both the system language and the locale's code.
    std::string locale = engine::Device::LocaleCode();
    std::string code = engine::Device::LanguageCode();
    if (code == "fil") locale = "fil";  // the locale's language alone, as the phone reports it
    LanguageTypeEnum language = ChooseLanguage(engine::Device::LanguageName(), locale);
    if (GameSet::IsTestMode()) language = GameSet::CurLanguageEnum();
    return language;
}

// ---------------------------------------------------------------------------
// Every frame
// ---------------------------------------------------------------------------

void MainController::Update() {
    if (ExitCount >= 0) {
        ExitCount += engine::Time::deltaTime;
        if (ExitCount >= kExitWindowSeconds) ExitCount = -1;
    }
    if (engine::Input::BackKeyDown()) {
        if (ExitCount < 0) {
            ShowTips(GetString(LanguageEnum::exit_tips), 1.0f);
            ExitCount = 0;
        } else {
            engine::Log::Info("back pressed twice: quitting");
            engine::Engine::RequestQuit();
        }
    }

    TimerManager::Instance().Update(engine::Time::deltaTime);

    // The device stopped taking the save (full, read-only): the player hears it once, on screen.
    if (engine::PrefsStore::Instance().TakeSaveProblem())
        ShowTips(GetString(LanguageEnum::save_failed_tips), kSaveProblemTipSeconds);

    // The day refresh and one step of the eight-day giveaways period (a no-op before the record loads).
    GameDataManager::Instance().UpdateDayAndPeriod();
}

// ---------------------------------------------------------------------------
// Focus, background and quit
// ---------------------------------------------------------------------------

void MainController::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) {
        LeaveTime = engine::LocalClock::Now();
        SaveData();
        return;
    }
    // A started second counts as a whole one: 9.2 s away is 10. Counted in a double: a clock the
    // player set centuries ahead meanwhile puts more seconds between than an int holds.
    const double awaySeconds = std::ceil(engine::LocalClock::Now().SecondsSince(LeaveTime) - 1e-9);
    if (!ADManager::IsRvBack && awaySeconds > kReturnInterstitialSeconds)
        ADUtil::PlayIV(nullptr, "从后台返回插屏", "game", "menu", nullptr, false);
    ADManager::IsRvBack = false;
}

void MainController::OnApplicationPause(bool paused) {
    if (paused) SaveData();
}

void MainController::OnApplicationQuit() { SaveData(); }

void MainController::OnDestroy() {
    TimerManager::Instance().ReleaseTimer(&CashOutTaskManager::Instance());
    if (current_ == this) current_ = nullptr;
}

void MainController::SaveData() {
    GameDataManager::Instance().Save();
    CashOutTaskManager::Instance().Save();
}

// ---------------------------------------------------------------------------
// Accessors
// ---------------------------------------------------------------------------

StatisticsManager& MainController::StaMgr() { return StatisticsManager::Instance(); }
GameDataManager& MainController::DataMgr() { return GameDataManager::Instance(); }
GameData* MainController::UserData() { return GameDataManager::UserData(); }
CashOutTaskManager& MainController::CashOutTaskMgr() { return CashOutTaskManager::Instance(); }
UIManager& MainController::UIMgr() { return UIManager::Instance(); }
LanguageManager& MainController::LanguageMgr() { return LanguageManager::Instance(); }
AudioManager& MainController::AudioMgr() { return AudioManager::Instance(); }

std::string MainController::GetString(const std::string& languegeKey, const std::vector<std::string>& paramArray) {
    return LanguageManager::Instance().GetString(languegeKey, paramArray);
}

std::string MainController::GetString(LanguageEnum languageEnum, const std::vector<std::string>& paramArray) {
    return LanguageManager::Instance().GetString(languageEnum, paramArray);
}

void MainController::PlaySound(const std::string& sound) { AudioManager::Instance().PlaySound(sound); }

void MainController::ShowTips(const std::string& tip, float durationTime) {
    TipsManager::Instance().ShowTips(tip, durationTime);
}

void MainController::Wait(float waitTime, std::function<void()> cb) { UI_ADMask::Wait(waitTime, std::move(cb)); }

void MainController::StopWait() { UI_ADMask::StopWait(); }

void MainController::ReviewApp() { UI_Rate::ReviewApp(); }

void MainController::AddRewardWithAnim(Reward rewardType, int value, const engine::Vec3& fromP) {
    GameDataManager::Instance().AddRewardWithAnim(rewardType, value, fromP);
}
