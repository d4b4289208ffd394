/*
 * Holds a plain data class with no game logic: public fields with initial values, three list
 * lengths, and a visitor that passes each field with its stored name to a callable. The same
 * visitor serves reading and writing, since it works on a constant or a changeable record. A new
 * field needs both a declaration and a line in the visitor, or the visitor passes it by. The lists
 * start empty here; GameDataManager gives the fixed-length ones their size for a new player and
 * fills up four of them after loading.
 */
#pragma once
// The player record: balances, counters, flags and timestamps of every feature, stored as one JSON
// record under "ROvaredData". GameDataManager owns the one instance; features read and write its
// fields in place. Fields are in declaration order, which is also the order they are stored in.
//
// Constructor values are what a stored record lacking a member keeps: the three use counters
// are 1, everything else zero, false or none. A new player's values come from
// GameDataManager::NewData.
#include "game/core/Badge.h"
#include "game/core/WinnerInfo.h"

#include "engine/core/DateTime.h"

#include <optional>
#include <string>
#include <vector>

// Nothing here enforces a limit: the clamping, hooks and events live in GameDataManager, so a
// direct write to a balance such as Gold moves it without telling a listener.
class GameData {
public:
    // Code that adds or counts fragments indexes FragmentNums directly, so after loading the list
    // has to be at least this long.
    static constexpr int FragmentCount = 11;     // FragmentNums and GiveawaysFirstGet
    static constexpr int CashOutInfoCount = 58;  // CashOutInfos
    static constexpr int SlotStateCount = 6;     // SlotState

    engine::DateTime RegisterTime;
    engine::DateTime LastLoginTime;
    // Stamped by each daily refresh; UpdateDayAndPeriod compares it with the clock to decide
    // whether the next refresh is due.
    engine::DateTime LastRefreshDataTime;
    engine::DateTime LastExitTime;
    std::string ADID;
    int ShowRvTimes = 0;
    int ShowIvTimes = 0;
    // Change it through GameDataManager::SetCash, which also ends the new-player period once the
    // cash threshold is reached.
    int CommonCash = 0;  // hundredths of the shown unit
    int CommonAmazon = 0;  // gift-card points, hundredths
    int Gold = 0;
    int DropCoin = 0;
    int SlotNumber = 0;
    int SlotCount = 0;
    int CurrentSkin = 0;
    int ScratchCount = 0;
    int WallTimes = 0;
    int ShakeTimes = 0;
    int MoreCoinTimes = 0;
    int PigTimes = 0;
    int isUseWall = 1;
    int isUseShake = 1;
    int isUseScratch = 1;
    int Gem = 0;
    int GetMoreKeysTimes = 0;
    // AddReward keeps this from 0 to 3: with 2 keys held a gain of 5 ends at 3, and with 3 held it
    // is dropped.
    int Key = 0;
    int TotalOpenBoxTimes = 0;
    int PlayWheelTimes = 0;
    int TotalCardNum = 0;
    int GGLPlayCount = 0;
    int WheelPlayCount = 0;
    int GiveawaysPlayCount = 0;
    // The daily refresh raises 0 to 1 and leaves a higher number alone, so unused tokens do not
    // pile up from day to day.
    int GiveawaysToken = 0;
    engine::DateTime GiveawaysRefreshTime;  // end of the current 8-day giveaways period
    std::vector<bool> GiveawaysFirstGet;
    // When a giveaways period ends, the counts go back to 0 but the list keeps its length. Reward
    // value 5 sits at index 0 and value 15 at index 10, the last of the 11.
    std::vector<int> FragmentNums;  // index = Reward value - 5
    int LoginDay = 0;
    int WatchAdTimes = 0;
    int WatchAdTimesOutNewPlayerCash = 0;
    int WatchAdTimesOutNewPlayerAmazon = 0;
    std::vector<std::string> CashOutInfos;  // one per payout method of CashOutEnum
    int CurCashCashOutType = 0;
    // SetCash sets this to the present once cash reaches the threshold, so spending the cash
    // afterwards does not reopen the period.
    engine::DateTime NewPlayerActiveEndTime;
    // Starts equal to NewPlayerActiveEndTime, but reaching the cash threshold does not shorten it.
    engine::DateTime NewPlayerTicketEndTime;
    int GuideStep = 0;
    bool FirstGetCash = false;
    bool FirstGetAmazon = false;
    int CompleteGameTimes = 0;
    bool IsLockTask = false;
    bool IsLockGiveaways = false;
    bool NeedShowRate = false;
    int PlayGameTimes = 0;
    // Dropping from 50 or more to less than 50 starts the refill countdown anew, while further
    // drops below 50 leave it as it is.
    int CardNum = 0;  // tokens: one per coin drop
    int NextGetCardCd = 0;  // seconds to the next regenerated token
    bool FirstEnter = false;
    int CurrentCoinDropNumber = 0;
    int CurrentCoinDropType = 0;
    int SlotBoxState = 0;
    int TotalTokenUse = 0;
    int CreatCoinCount = 0;
    int CurSkinIndex = 0;
    std::vector<bool> HasSkins;
    int ScratchNoRewardTime = 0;
    int ScratchNoCrazyTime = 0;
    std::vector<Badge> Badges;
    bool HasFbReward = false;
    int TodayGetTokenCount = 0;
    int CrazyTimeCount = 0;
    // Belongs to one round: BeginCrazyTime zeroes it and the gold total below, while
    // CrazyTimeCount goes on rising.
    int CrazyTimeGetCash = 0;
    int CrazyTimeGetGold = 0;
    int SeventGetCash = 0;
    bool HasLookTask = false;
    // A Ticket reward of 11 is added in full, one of 10 leaves this as it is, and the ticket event
    // is sent either way.
    int PlayrTickets = 0;
    bool isSceondDay = false;
    bool isGetReward = false;
    int PlayIntoBetCount = 0;
    bool TodayInToGame = false;
    bool isCanParticipate = false;
    int PlayerHeadId = 0;
    int PlayerId = 0;
    int PlayerRankNum = 0;
    int PlayerRewardNum = 0;
    std::string PlayerRewardType;
    bool isOneDay = false;
    std::vector<WinnerInfo> WinnerInfos;
    int AllRewardCash = 0;
    bool RealPlayGame = false;
    // An empty text counts as none too, so InitGroup draws a group for it; once set, InitGroup
    // keeps the letter.
    std::optional<std::string> GroupId;  // "A" or "B"; none until InitGroup
    bool IsCashUser = false;
    // Spending does not lower it, and cash written with SetCash alone is not counted.
    int TotalGetCash = 0;  // every positive cash gain, hundredths
    int AllAdTimes = 0;
    int GuideCashStep = 0;
    int SlotsTotalPlayTimes = 0;
    int ScratchTotalPlayTimes = 0;
    int CrazyTimeToken = 0;
    // Milliseconds; a round begins with 30000, which is 30 seconds.
    int CrazyTimeTime = 0;
    bool IsCrazyTimeState = false;
    int GameLevel = 0;
    int GameExp = 0;
    int OpenThreeBoxNum = 0;
    int ShowThreeBoxTimes = 0;
    int TotalSpinTimes = 0;
    int TaskIndex = 0;
    int TaskCount = 0;
    int TaskPro = 0;
    bool isDropLuckyCash = false;
    int StartGuideStep = 0;
    int GetCashCasrdTimes = 0;
    int TotalThreeTimes = 0;
    int SendOpenBoxTimes = 0;
    int OpenGiftBoxTimes = 0;
    int GetGiftTimes = 0;
    std::string AfLTV;
    int WallCd = 0;  // milliseconds
    int ShakeCd = 0;  // milliseconds
    int GetCashCd = 0;  // milliseconds
    // Drawn from 5 to 15 for a new player and saved at once, so that the next start does not draw
    // it again.
    int GetCashNum = 0;  // whole display units
    int BigCashNum1 = 0;
    int BigCashNum2 = 0;
    int BigCashNum3 = 0;
    bool HasGetCashBubble = false;
    std::vector<bool> SlotState;
    int MoreCoinsCount = 0;
    bool HasShowCoPre = false;
    int NextCanScrath = 0;
    // True for about one new player in four: the draw from 0 to 99 has to fall below 25.
    bool IgnoreAfNeed = false;
    int OpenBigRewardCount = 0;
    int CrazyTimeEndRewardTimes = 0;
    int TotalDroyCount = 0;

    // Calls field once for each member with its stored name and a reference, so the callable can
    // read or assign in place. Self is deduced as constant or not from the record passed. The
    // callable is used many times, which is why it is not forwarded.
    template <class Self, class V>
    static void Fields(Self& self, V&& field) {
        // The text is the key in the stored record. Changing it cuts existing records off from
        // their value, and a record saved earlier then falls back to a default; odd spellings such
        // as SeventGetCash have to stay as they are.
        field("RegisterTime", self.RegisterTime);
        field("LastLoginTime", self.LastLoginTime);
        field("LastRefreshDataTime", self.LastRefreshDataTime);
        field("LastExitTime", self.LastExitTime);
        field("ADID", self.ADID);
        field("ShowRvTimes", self.ShowRvTimes);
        field("ShowIvTimes", self.ShowIvTimes);
        field("CommonCash", self.CommonCash);
        field("CommonAmazon", self.CommonAmazon);
        field("Gold", self.Gold);
        field("DropCoin", self.DropCoin);
        field("SlotNumber", self.SlotNumber);
        field("SlotCount", self.SlotCount);
        field("CurrentSkin", self.CurrentSkin);
        field("ScratchCount", self.ScratchCount);
        field("WallTimes", self.WallTimes);
        field("ShakeTimes", self.ShakeTimes);
        field("MoreCoinTimes", self.MoreCoinTimes);
        field("PigTimes", self.PigTimes);
        field("isUseWall", self.isUseWall);
        field("isUseShake", self.isUseShake);
        field("isUseScratch", self.isUseScratch);
        field("Gem", self.Gem);
        field("GetMoreKeysTimes", self.GetMoreKeysTimes);
        field("Key", self.Key);
        field("TotalOpenBoxTimes", self.TotalOpenBoxTimes);
        field("PlayWheelTimes", self.PlayWheelTimes);
        field("TotalCardNum", self.TotalCardNum);
        field("GGLPlayCount", self.GGLPlayCount);
        field("WheelPlayCount", self.WheelPlayCount);
        field("GiveawaysPlayCount", self.GiveawaysPlayCount);
        field("GiveawaysToken", self.GiveawaysToken);
        field("GiveawaysRefreshTime", self.GiveawaysRefreshTime);
        field("GiveawaysFirstGet", self.GiveawaysFirstGet);
        field("FragmentNums", self.FragmentNums);
        field("LoginDay", self.LoginDay);
        field("WatchAdTimes", self.WatchAdTimes);
        field("WatchAdTimesOutNewPlayerCash", self.WatchAdTimesOutNewPlayerCash);
        field("WatchAdTimesOutNewPlayerAmazon", self.WatchAdTimesOutNewPlayerAmazon);
        field("CashOutInfos", self.CashOutInfos);
        field("CurCashCashOutType", self.CurCashCashOutType);
        field("NewPlayerActiveEndTime", self.NewPlayerActiveEndTime);
        field("NewPlayerTicketEndTime", self.NewPlayerTicketEndTime);
        field("GuideStep", self.GuideStep);
        field("FirstGetCash", self.FirstGetCash);
        field("FirstGetAmazon", self.FirstGetAmazon);
        field("CompleteGameTimes", self.CompleteGameTimes);
        field("IsLockTask", self.IsLockTask);
        field("IsLockGiveaways", self.IsLockGiveaways);
        field("NeedShowRate", self.NeedShowRate);
        field("PlayGameTimes", self.PlayGameTimes);
        field("CardNum", self.CardNum);
        field("NextGetCardCd", self.NextGetCardCd);
        field("FirstEnter", self.FirstEnter);
        field("CurrentCoinDropNumber", self.CurrentCoinDropNumber);
        field("CurrentCoinDropType", self.CurrentCoinDropType);
        field("SlotBoxState", self.SlotBoxState);
        field("TotalTokenUse", self.TotalTokenUse);
        field("CreatCoinCount", self.CreatCoinCount);
        field("CurSkinIndex", self.CurSkinIndex);
        field("HasSkins", self.HasSkins);
        field("ScratchNoRewardTime", self.ScratchNoRewardTime);
        field("ScratchNoCrazyTime", self.ScratchNoCrazyTime);
        // The elements have a Fields visitor of their own, so a nested record can be stored by the
        // same means.
        field("Badges", self.Badges);
        field("HasFbReward", self.HasFbReward);
        field("TodayGetTokenCount", self.TodayGetTokenCount);
        field("CrazyTimeCount", self.CrazyTimeCount);
        field("CrazyTimeGetCash", self.CrazyTimeGetCash);
        field("CrazyTimeGetGold", self.CrazyTimeGetGold);
        field("SeventGetCash", self.SeventGetCash);
        field("HasLookTask", self.HasLookTask);
        field("PlayrTickets", self.PlayrTickets);
        field("isSceondDay", self.isSceondDay);
        field("isGetReward", self.isGetReward);
        field("PlayIntoBetCount", self.PlayIntoBetCount);
        field("TodayInToGame", self.TodayInToGame);
        field("isCanParticipate", self.isCanParticipate);
        field("PlayerHeadId", self.PlayerHeadId);
        field("PlayerId", self.PlayerId);
        field("PlayerRankNum", self.PlayerRankNum);
        field("PlayerRewardNum", self.PlayerRewardNum);
        field("PlayerRewardType", self.PlayerRewardType);
        field("isOneDay", self.isOneDay);
        field("WinnerInfos", self.WinnerInfos);
        field("AllRewardCash", self.AllRewardCash);
        field("RealPlayGame", self.RealPlayGame);
        field("GroupId", self.GroupId);
        field("IsCashUser", self.IsCashUser);
        field("TotalGetCash", self.TotalGetCash);
        field("AllAdTimes", self.AllAdTimes);
        field("GuideCashStep", self.GuideCashStep);
        field("SlotsTotalPlayTimes", self.SlotsTotalPlayTimes);
        field("ScratchTotalPlayTimes", self.ScratchTotalPlayTimes);
        field("CrazyTimeToken", self.CrazyTimeToken);
        field("CrazyTimeTime", self.CrazyTimeTime);
        field("IsCrazyTimeState", self.IsCrazyTimeState);
        field("GameLevel", self.GameLevel);
        field("GameExp", self.GameExp);
        field("OpenThreeBoxNum", self.OpenThreeBoxNum);
        field("ShowThreeBoxTimes", self.ShowThreeBoxTimes);
        field("TotalSpinTimes", self.TotalSpinTimes);
        field("TaskIndex", self.TaskIndex);
        field("TaskCount", self.TaskCount);
        field("TaskPro", self.TaskPro);
        field("isDropLuckyCash", self.isDropLuckyCash);
        field("StartGuideStep", self.StartGuideStep);
        field("GetCashCasrdTimes", self.GetCashCasrdTimes);
        field("TotalThreeTimes", self.TotalThreeTimes);
        field("SendOpenBoxTimes", self.SendOpenBoxTimes);
        field("OpenGiftBoxTimes", self.OpenGiftBoxTimes);
        field("GetGiftTimes", self.GetGiftTimes);
        field("AfLTV", self.AfLTV);
        field("WallCd", self.WallCd);
        field("ShakeCd", self.ShakeCd);
        field("GetCashCd", self.GetCashCd);
        field("GetCashNum", self.GetCashNum);
        field("BigCashNum1", self.BigCashNum1);
        field("BigCashNum2", self.BigCashNum2);
        field("BigCashNum3", self.BigCashNum3);
        field("HasGetCashBubble", self.HasGetCashBubble);
        field("SlotState", self.SlotState);
        field("MoreCoinsCount", self.MoreCoinsCount);
        field("HasShowCoPre", self.HasShowCoPre);
        field("NextCanScrath", self.NextCanScrath);
        field("IgnoreAfNeed", self.IgnoreAfNeed);
        field("OpenBigRewardCount", self.OpenBigRewardCount);
        field("CrazyTimeEndRewardTimes", self.CrazyTimeEndRewardTimes);
        field("TotalDroyCount", self.TotalDroyCount);
    }
};
