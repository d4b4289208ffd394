#pragma once
// Play and advert events to the analytics SDK (sdk::AnalyticsSdk, which writes them to the event
// log `events.jsonl` and uploads them when a collector is configured).
//
// Report a moment of play by calling its named report where it happens; the report puts its own
// properties in, advances its counter of the player record where it has one, adds the player's
// totals and sends:
//
//   StatisticsManager::Instance().UseWallEvent();              // the wall went up
//   StatisticsManager::Instance().SendGGLBEvent();             // a scratch card is shown
//   StatisticsManager::Instance().SendLeaveThreeBoxEvent(n);   // the three-box closed, n boxes open
//
// | report                              | event            | properties ("id" etc.)              | counter (player record) | caller                 |
// |-------------------------------------|------------------|-------------------------------------|-------------------------|------------------------|
// | SendOpenEvent()                     | open             |                                     |                         | start-up, cloud check  |
// | SendPackBEvent()                    | packb            | once per install, after Init        |                         | edition switch         |
// | SendPackCEvent()                    | packc            |                                     | IsCashUser = true       | edition switch         |
// | SendBeginShowAdEvent(type)          | ad_inventory     | ad_type                             |                         | ad hooks               |
// | SendShowAdEvent(type, net, rev, p)  | ad_impression    | type=p, id=type code, para1, para2  |                         | ad hooks               |
// | SendAdRevenuePaidEvent(...)         | ad_imp           | NetworkFirmId ... Currency, + above |                         | ad hooks               |
// | SendCloseAdEvent(type, net, rev, p) | ad_close         | as ad_impression                    |                         | ad hooks               |
// | UseWallEvent()                      | tool_wall        | id = WallTimes                      |                         | wall                   |
// | UseShakeEvent()                     | "tool_shake "    | id = ShakeTimes                     |                         | shake                  |
// | UseCoinEvent()                      | tool_coin        | id = MoreCoinTimes                  |                         | more coins             |
// | SendEndGamePlayEvent()              | stage_end        | id = PlayGameTimes + 1              | PlayGameTimes += 1      | coin drop (10th token) |
// | SendGGLBEvent()                     | ggl_start        | id = GGLPlayCount + 1               | GGLPlayCount += 1       | scratch card shown     |
// | SendGGLEEvent()                     | ggl_end          | id = GGLPlayCount                   |                         | scratch card closed    |
// | SendGetCashSaveMoneyEvent(type)     | save_money       | type                                |                         | cash popup             |
// | SendGuideEvent(id, type)            | guide            | id (type is not sent)               |                         | guides                 |
// | SendEnterThreeBoxEvent()            | enter_threebox   | id = TotalThreeTimes + 1            | TotalThreeTimes += 1    | three-box shown        |
// | SendLeaveThreeBoxEvent(num)         | leave_threebox   | id = TotalThreeTimes, type = "num"  |                         | three-box hidden       |
// | OpenBigRewardEvent(type)            | jackpot_open     | id = OpenBigRewardCount, type       | OpenBigRewardCount += 1 | jackpot popup shown    |
// | CloseBigRewardEvent()               | jackpot_close    | id = OpenBigRewardCount             |                         | jackpot popup hidden   |
// | CrazyTimeBEvent() / CrazyTimeEEvent() | crazytime_start / _end | id = CrazyTimeCount         |                         | Virur Oruz start / end |
// | SendGiveawaysEvent()                | giveaways        | id = GiveawaysPlayCount             | GiveawaysPlayCount += 1 | giveaway spin          |
//
// Every event also carries the totals: total_gold, total_crash (cash), total_amazon, total_gameplaytimes,
// total_rv, total_iv, group_id, real_user, cash_user (0 / 1) and acc_cash; the SDK adds the super
// properties group_id, app_version and #gaid.
//
// The reports that send nothing (SendClickAdEvent, SendRequestAd, SendAdEvent, SendShowUIEvent,
// SendCloseUIEvent, SendRv2IvEvent) are here so their callers read like the rules.
//
// The stored switch "open_bi" (on unless the configuration server turned it off) drops every event
// before it reaches the SDK; the counters advance either way. Reporting never fails towards the game.
// Main thread only: an event is built in mProperties and sent before the next one starts.
#include "game/analytics/StatisticsEventType.h"
#include "game/core/Singleton.h"

#include <nlohmann/json.hpp>

#include <string>

class GameData;

class StatisticsManager : public Singleton<StatisticsManager> {
public:
    static constexpr const char* kRewardedVideo = "RewardedVideo";
    static constexpr const char* kInterstitial = "Interstitial";
    // The analytics SDK's automatic events: app start, end, crash and install.
    static constexpr int kAutoTrackFlags = 1 | 2 | 16 | 32;
    static constexpr const char* kFirstEvent = "first_event";

    // Starts the SDK with the configuration's analytics app id and server address, sets the super
    // properties, switches the automatic events on and sends the once-per-device "first_event".
    void Init();
    bool HasInit() const { return mHasInit; }
    // Super and user properties: group, app version, advertising id (again when the group is drawn).
    void SetSuper();

    // "open_bi", stored; absent: on.
    bool OpenBI() const;
    void SetOpenBI(bool on);
    // "sta_pack_b": "packb" was sent on this install. Setting it always stores true.
    bool HasSetPackB() const;
    void SetHasSetPackB();

    // Sends the event with mProperties as they are, when reporting is on.
    void SendEvent(const std::string& eventType);
    // Adds the player's totals to mProperties, sends, and empties mProperties.
    void SendCustomEvent(const std::string& eventType);

    // ---- reports (see the table above) ----
    void SendOpenEvent();
    void SendPackBEvent();
    void SendPackCEvent();
    void SendBeginShowAdEvent(const std::string& type);
    void SendShowAdEvent(const std::string& type, const std::string& networkName, double revenue,
                         const std::string& placement);
    void SendAdRevenuePaidEvent(const std::string& type, const std::string& networkName,
                                const std::string& networkNamePlacementId, double revenue, const std::string& unitId);
    void SendCloseAdEvent(const std::string& type, const std::string& networkName, double revenue,
                          const std::string& placement);
    void UseWallEvent();
    void UseShakeEvent();
    void UseCoinEvent();
    void SendEndGamePlayEvent();
    void SendGGLBEvent();
    void SendGGLEEvent();
    void SendGetCashSaveMoneyEvent(const std::string& Type);
    void SendGuideEvent(int id, const std::string& type);
    void SendEnterThreeBoxEvent();
    void SendLeaveThreeBoxEvent(int num);
    void OpenBigRewardEvent(const std::string& type);
    void CloseBigRewardEvent();
    void CrazyTimeBEvent();
    void CrazyTimeEEvent();
    void SendGiveawaysEvent();
    // Reports that send nothing.
    void SendClickAdEvent(const std::string& type, const std::string& networkName, double revenue,
                          const std::string& placement) {}
    void SendRequestAd(bool isRv, const std::string& placement) {}
    void SendAdEvent(int id, const std::string& placement, bool ok, const std::string& uiName) {}
    void SendShowUIEvent(const std::string& name) {}
    void SendCloseUIEvent(const std::string& name) {}
    void SendRv2IvEvent(const std::string& placement, const std::string& uiName) {}

    // The player's balances (0 before the record exists).
    int CurGoldValue() const;
    int CurCashValue() const;
    int CurAmazonValue() const;

    // 1 for "RewardedVideo", 0 for "Interstitial", 3 for any other type.
    static int AdTypeCode(const std::string& type);

private:
    // The player record a counted report needs; null (and a failed check) before it is loaded.
    GameData* Record(const char* report) const;
    void PutAdProperties(const std::string& type, const std::string& networkName, double revenue,
                         const std::string& placement);
    // One property and the send, for the many reports that have just "id".
    void SendWithId(const char* eventType, int id);

    nlohmann::json mProperties = nlohmann::json::object();
    bool mHasInit = false;
};
