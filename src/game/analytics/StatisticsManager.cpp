/*
 * Starts the analytics SDK and turns moments of play into events sent through it. A named report
 * fills mProperties, in many cases after Record has fetched the player record, then calls
 * SendCustomEvent, which adds the player's totals, hands over to SendEvent and empties
 * mProperties. SendEvent is where the stored switch is tested, so reports build their properties
 * and advance counters the same way with reporting on or off. Since the reports share mProperties,
 * one event must be finished before the next is begun.
 */
#include "game/analytics/StatisticsManager.h"

#include "game/analytics/ADIDUtil.h"
#include "game/config/ConfigManager.h"
#include "game/core/EventCenterManager.h"
#include "game/core/events/SetSuperEvent.h"
#include "game/core/GameData.h"
#include "game/core/GameDataManager.h"
#include "game/core/LocalDataUtil.h"
#include "game/core/StorageKeys.h"

#include "sdk/analytics/AnalyticsSdk.h"

#include "engine/core/Assert.h"

// ---------------------------------------------------------------------------
// Start, super properties, switches
// ---------------------------------------------------------------------------

void StatisticsManager::Init() {
    const auto& server = ConfigManager::Instance().DataServer();
    auto& bi = sdk::AnalyticsSdk::Instance();
    bi.Start(server.AppID, server.ServerUrl);
    // The super properties go in before the automatic events are switched on and before
    // first_event is tracked, so both find them already set. A group that is not drawn yet is
    // empty at this point, which is why the handler below sets them a second time.
    SetSuper();
    bi.EnableAutoTrack(kAutoTrackFlags);
    bi.TrackFirst(kFirstEvent);
    // The player record asks for the super properties again once the test group is drawn.
    EventCenterManager::Register<SetSuperEvent>(this, [this](const SetSuperEvent&) { SetSuper(); });
    // Set last. SendPackBEvent does nothing until this is true.
    mHasInit = true;
}

void StatisticsManager::SetSuper() {
    const GameData* data = GameDataManager::Instance().UserData();
    // Without a player record, or while GroupId holds no value, the group goes out as an empty
    // string.
    const std::string group = data && data->GroupId ? *data->GroupId : std::string();
    const std::string gaid = ADIDUtil::ADID();
    auto& bi = sdk::AnalyticsSdk::Instance();
    // The group and the advertising id go to two places: super properties travel with events, user
    // properties are kept for the player. The app version is set only as a super property.
    bi.SetSuperProperties({{"group_id", group}, {"app_version", ConfigManager::Instance().version()}, {"#gaid", gaid}});
    bi.UserSet({{"group_id", group}, {"#gaid", gaid}});
}

bool StatisticsManager::OpenBI() const { return LocalDataUtil::GetBool(StorageKeys::open_bi, true); }

void StatisticsManager::SetOpenBI(bool on) { LocalDataUtil::SetBool(StorageKeys::open_bi, on); }

bool StatisticsManager::HasSetPackB() const { return LocalDataUtil::GetBool(StorageKeys::sta_pack_b, false); }

void StatisticsManager::SetHasSetPackB() { LocalDataUtil::SetBool(StorageKeys::sta_pack_b, true); }

// ---------------------------------------------------------------------------
// Sending
// ---------------------------------------------------------------------------

void StatisticsManager::SendEvent(const std::string& eventType) {
    // Returning here leaves mProperties filled. SendCustomEvent empties them after this call, so
    // the properties of a dropped event do not turn up in a later one.
    if (!OpenBI()) return;
    sdk::AnalyticsSdk::Instance().Track(eventType, mProperties);
}

void StatisticsManager::SendCustomEvent(const std::string& eventType) {
    // The totals are read at the moment of sending, so a report that changes the record has to do
    // so before it calls this. Without a record the event still goes out, carrying only the
    // properties its report put in. A total replaces a property of the same name.
    if (const GameData* data = GameDataManager::Instance().UserData()) {
        mProperties["total_gold"] = data->Gold;
        mProperties["total_crash"] = data->CommonCash;
        mProperties["total_amazon"] = data->CommonAmazon;
        mProperties["total_gameplaytimes"] = data->PlayGameTimes;
        mProperties["total_rv"] = data->ShowRvTimes;
        mProperties["total_iv"] = data->ShowIvTimes;
        mProperties["group_id"] = data->GroupId.value_or("");
        mProperties["real_user"] = data->RealPlayGame ? 1 : 0;
        mProperties["cash_user"] = data->IsCashUser ? 1 : 0;
        mProperties["acc_cash"] = data->TotalGetCash;
    }
    SendEvent(eventType);
    // Emptied whether or not the event was sent. A key left behind, such as "id" or "para1", would
    // otherwise be attached to the next event.
    mProperties = nlohmann::json::object();
}

// Reports call this before they write to mProperties, so one that gives up for want of a record
// leaves nothing behind for the next event. The name passed in only serves the message of the
// failed check.
GameData* StatisticsManager::Record(const char* report) const {
    GameData* data = GameDataManager::Instance().UserData();
    ENGINE_FAIL_COND_V_MSG(data == nullptr, nullptr,
                           std::string("StatisticsManager::") + report + " before the player record is loaded");
    return data;
}

// Properties the caller put in beforehand, such as "type", are kept and go out with the id.
void StatisticsManager::SendWithId(const char* eventType, int id) {
    mProperties["id"] = id;
    SendCustomEvent(eventType);
}

int StatisticsManager::AdTypeCode(const std::string& type) {
    if (type == kRewardedVideo) return 1;
    if (type == kInterstitial) return 0;
    return 3;
}

// The keys do not match the parameter names: "type" carries the placement, while the advert type
// goes into "id" as a number. A rewarded video at placement "shop" gives type "shop" and id 1.
void StatisticsManager::PutAdProperties(const std::string& type, const std::string& networkName, double revenue,
                                        const std::string& placement) {
    mProperties["type"] = placement;
    mProperties["id"] = AdTypeCode(type);
    mProperties["para1"] = networkName;
    mProperties["para2"] = revenue;
}

// ---------------------------------------------------------------------------
// Reports
// ---------------------------------------------------------------------------

void StatisticsManager::SendOpenEvent() { SendCustomEvent(StatisticsEventType::open); }

void StatisticsManager::SendPackBEvent() {
    // A call before Init returns without storing the mark, so a later call can still send the
    // event.
    if (!mHasInit || HasSetPackB()) return;
    // Stored before the send, so from here on another call stops at the check above.
    SetHasSetPackB();
    SendCustomEvent(StatisticsEventType::packb);
}

void StatisticsManager::SendPackCEvent() {
    // Set before the send, so the packc event itself already carries cash_user 1. Without a record
    // the flag cannot be set, but the event is still sent.
    if (GameData* data = Record("SendPackCEvent")) data->IsCashUser = true;
    SendCustomEvent(StatisticsEventType::packc);
}

void StatisticsManager::SendBeginShowAdEvent(const std::string& type) {
    mProperties["ad_type"] = type;
    SendCustomEvent(StatisticsEventType::ad_inventory);
}

void StatisticsManager::SendShowAdEvent(const std::string& type, const std::string& networkName, double revenue,
                                        const std::string& placement) {
    PutAdProperties(type, networkName, revenue, placement);
    SendCustomEvent(StatisticsEventType::ad_impression);
}

void StatisticsManager::SendAdRevenuePaidEvent(const std::string& type, const std::string& networkName,
                                               const std::string& networkNamePlacementId, double revenue,
                                               const std::string& unitId) {
    // Several values go out under two names: the revenue as "Revenue" and "para2", the network as
    // "NetworkFirmId" and "para1", the network's placement as "NetworkPlacementId" and "type". The
    // advert type is text in "ad_type" and a number in "id".
    mProperties["NetworkFirmId"] = networkName;
    mProperties["NetworkPlacementId"] = networkNamePlacementId;
    mProperties["Revenue"] = revenue;
    mProperties["TopOnPlacementId"] = unitId;
    mProperties["ad_type"] = type;
    mProperties["Currency"] = "USD";
    PutAdProperties(type, networkName, revenue, networkNamePlacementId);
    SendCustomEvent(StatisticsEventType::ad_imp);
}

void StatisticsManager::SendCloseAdEvent(const std::string& type, const std::string& networkName, double revenue,
                                         const std::string& placement) {
    PutAdProperties(type, networkName, revenue, placement);
    SendCustomEvent(StatisticsEventType::ad_close);
}

void StatisticsManager::UseWallEvent() {
    // Only reads the count. Any advance of WallTimes has to happen before this call for the id to
    // include it.
    if (const GameData* data = Record("UseWallEvent")) SendWithId(StatisticsEventType::tool_wall, data->WallTimes);
}

void StatisticsManager::UseShakeEvent() {
    if (const GameData* data = Record("UseShakeEvent")) SendWithId(StatisticsEventType::tool_shake, data->ShakeTimes);
}

void StatisticsManager::UseCoinEvent() {
    if (const GameData* data = Record("UseCoinEvent")) SendWithId(StatisticsEventType::tool_coin, data->MoreCoinTimes);
}

void StatisticsManager::SendEndGamePlayEvent() {
    GameData* data = Record("SendEndGamePlayEvent");
    if (!data) return;
    // The id and the advanced counter agree: with PlayGameTimes at 4, id is 5, the counter becomes
    // 5 and total_gameplaytimes is sent as 5.
    mProperties["id"] = data->PlayGameTimes + 1;
    data->PlayGameTimes += 1;  // before the send: the totals count this game
    SendCustomEvent(StatisticsEventType::stage_end);
}

void StatisticsManager::SendGGLBEvent() {
    GameData* data = Record("SendGGLBEvent");
    if (!data) return;
    // Advanced first, so the id is the number of the card now starting. From 7, ggl_start sends 8
    // and stores 8.
    data->GGLPlayCount += 1;
    SendWithId(StatisticsEventType::ggl_start, data->GGLPlayCount);
}

void StatisticsManager::SendGGLEEvent() {
    // Sends the count as SendGGLBEvent left it, so the start and end of one card share an id.
    // Advancing it here would break the pair.
    if (const GameData* data = Record("SendGGLEEvent")) SendWithId(StatisticsEventType::ggl_end, data->GGLPlayCount);
}

void StatisticsManager::SendGetCashSaveMoneyEvent(const std::string& Type) {
    mProperties["type"] = Type;
    SendCustomEvent(StatisticsEventType::save_money);
}

// Does not ask for the player record: before it is loaded the event still goes out, without the
// totals.
void StatisticsManager::SendGuideEvent(int id, const std::string& type) { SendWithId(StatisticsEventType::guide, id); }

void StatisticsManager::SendEnterThreeBoxEvent() {
    GameData* data = Record("SendEnterThreeBoxEvent");
    if (!data) return;
    // Entering advances the count and leaving only reads it, so both events of one visit carry the
    // same id.
    data->TotalThreeTimes += 1;
    SendWithId(StatisticsEventType::enter_threebox, data->TotalThreeTimes);
}

void StatisticsManager::SendLeaveThreeBoxEvent(int num) {
    const GameData* data = Record("SendLeaveThreeBoxEvent");
    if (!data) return;
    // The number is sent as text, like the "type" of the other reports: 2 becomes "2".
    mProperties["type"] = std::to_string(num);
    SendWithId(StatisticsEventType::leave_threebox, data->TotalThreeTimes);
}

void StatisticsManager::OpenBigRewardEvent(const std::string& type) {
    GameData* data = Record("OpenBigRewardEvent");
    if (!data) return;
    // Advanced here and only read in CloseBigRewardEvent, so an opening and its closing share an
    // id.
    data->OpenBigRewardCount += 1;
    mProperties["type"] = type;
    SendWithId(StatisticsEventType::jackpot_open, data->OpenBigRewardCount);
}

void StatisticsManager::CloseBigRewardEvent() {
    if (const GameData* data = Record("CloseBigRewardEvent"))
        SendWithId(StatisticsEventType::jackpot_close, data->OpenBigRewardCount);
}

// Neither this report nor CrazyTimeEEvent advances CrazyTimeCount. The two ids match as long as
// the count does not change between the calls.
void StatisticsManager::CrazyTimeBEvent() {
    if (const GameData* data = Record("CrazyTimeBEvent"))
        SendWithId(StatisticsEventType::crazytime_start, data->CrazyTimeCount);
}

void StatisticsManager::CrazyTimeEEvent() {
    if (const GameData* data = Record("CrazyTimeEEvent"))
        SendWithId(StatisticsEventType::crazytime_end, data->CrazyTimeCount);
}

void StatisticsManager::SendGiveawaysEvent() {
    GameData* data = Record("SendGiveawaysEvent");
    if (!data) return;
    // Taken before the advance, unlike the other counted reports, so ids start from the stored
    // count: with 0 stored, the event sends 0 and the record then holds 1.
    const int id = data->GiveawaysPlayCount;
    data->GiveawaysPlayCount += 1;
    SendWithId(StatisticsEventType::giveaways, id);
}

// ---------------------------------------------------------------------------
// Balances
// ---------------------------------------------------------------------------

int StatisticsManager::CurGoldValue() const {
    // Reads the record directly and not through Record, so asking for a balance before loading
    // gives 0 without a failed check.
    const GameData* data = GameDataManager::Instance().UserData();
    return data ? data->Gold : 0;
}

int StatisticsManager::CurCashValue() const {
    const GameData* data = GameDataManager::Instance().UserData();
    return data ? data->CommonCash : 0;
}

int StatisticsManager::CurAmazonValue() const {
    const GameData* data = GameDataManager::Instance().UserData();
    return data ? data->CommonAmazon : 0;
}
