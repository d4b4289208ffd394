#pragma once
// The core's fresh world plus what the cash-out tasks stand on: three cash cards (100.00, 200.00
// and 300.00), a loaded player record, and a log of the two cash-out events as they were heard.
#include "game/core/CoreWorld.h"

#include "game/cashout/CashOutTaskManager.h"
#include "game/core/EventCenterManager.h"
#include "game/core/GameDataManager.h"
#include "game/core/GameEvents.h"

#include <string>
#include <vector>

class CashOutWorld : public CoreWorld {
protected:
    static constexpr int kCards[] = {10000, 20000, 30000};

    // One RefreshCashOutTaskStateEvent as the listener saw it at that moment.
    struct Heard {
        TCashOutTaskType type;
        int index;
        TCashOutState state;
        int taskIndex;
        const CashOutTaskData* data;
    };
    std::vector<Heard> refreshes;
    int infoEvents = 0;

    void SetUp() override {
        CoreWorld::SetUp();
        std::string rows = "[";
        for (int value : kCards) {
            if (rows.size() > 1) rows += ",";
            rows += R"({"CardValue": )" + std::to_string(value) +
                    R"(, "NeedAdNum": 10, "TaskNeedAd": [0, 10], "TaskDurTime": [86400, 0], "FinalNeedGem": 40,
                        "ReviewDurTime": [604800], "ReviewNeedAd": [0]})";
        }
        ASSERT_EQ(TableStore::LoadFromText<CashCashOut_Record>(rows + "]", "test"), 3);
        GameDataManager::Instance().LoadData();
        Listen();
    }

    static CashOutTaskManager& CashOut() { return CashOutTaskManager::Instance(); }
    static GameData& Player() { return *GameDataManager::Instance().UserData(); }
    static CashOutTaskData& CashTask(int i) { return CashOut().Data.CashTasks.at(static_cast<size_t>(i)); }
    static CashOutTaskData& GoldTask() { return CashOut().Data.GoldTasks.at(0); }

    // Cash or gold through the player record, as every reward reaches it.
    static void AddCash(int value) { GameDataManager::Instance().AddReward(Reward::Cash, value); }
    static void AddGold(int value) { GameDataManager::Instance().AddReward(Reward::Gold, value); }

    // A cash request of card `i` started with Paypal chosen and the card's cash in hand.
    static void StartCashRequest(int i) {
        CashOut().SaveCashOutInfo(CashOutEnum::Paypal, "player@example.com");
        AddCash(kCards[i]);
        ASSERT_EQ(CashTask(i).State, TCashOutState::CanCashOut);
        ASSERT_NE(CashOut().NextState(TCashOutTaskType::Cash, i, true), nullptr);
        ASSERT_EQ(CashTask(i).State, TCashOutState::Task);
    }

    // The process ends after the start-up object's save step and the game starts again on the
    // same store: fresh services, the player record and the cash-out tasks read back.
    void Restart() {
        GameDataManager::Instance().Save();
        CashOut().Save();
        ResetAllSingletons();
        GameDataManager::Instance().LoadData();
        CashOut().Init();
        Listen();
    }

    static void SetClock(engine::DateTime moment) { engine::LocalClock::Set(moment); }

private:
    void Listen() {
        EventCenterManager::Register<RefreshCashOutTaskStateEvent>(this, [this](const RefreshCashOutTaskStateEvent& e) {
            refreshes.push_back({e.Type, e.NewData->Index, e.NewData->State, e.NewData->TaskIndex, e.NewData});
        });
        EventCenterManager::Register<UpdateCashoutInfoEvent>(this, [this](const UpdateCashoutInfoEvent&) { ++infoEvents; });
    }
};
