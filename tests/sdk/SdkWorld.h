#pragma once
// A world for the SDK stand-ins: the engine's frame loop, a simulated local clock, and a data
// folder of its own holding the preferences store and the event log. Every SDK starts fresh.
#include "sdk/ads/MediationSdk.h"
#include "sdk/analytics/AnalyticsSdk.h"
#include "sdk/attribution/AttributionSdk.h"
#include "sdk/cloud/CloudAnalyticsSdk.h"
#include "sdk/core/EventLog.h"
#include "sdk/review/StoreReview.h"
#include "sdk/revenue/AdRevenueBridge.h"
#include "sdk/social/SocialSdk.h"
#include "sdk/StandIns.h"

#include "engine/core/LocalClock.h"
#include "engine/platform/PrefsStore.h"
#include "engine/platform/WebRequest.h"
#include "engine/runtime/Engine.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

class SdkWorld : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        engine::Engine::Init({});
        engine::LocalClock::UseSimulatedClock(engine::DateTime::FromParts(2026, 1, 5, 9, 0, 0));
        ASSERT_TRUE(engine::PrefsStore::Instance().Open(data_.path()));
        ASSERT_TRUE(sdk::EventLog::Instance().Open(data_.path()));
        sdk::EventLog::Instance().ClearRecent();
    }

    void TearDown() override {
        sdk::ResetStandIns();
        engine::WebRequest::Reset();
        engine::Engine::Reset();
        sdk::EventLog::Instance().Close();
        engine::PrefsStore::Instance().Close();
        engine::LocalClock::UseRealClock();
        sdk::AnalyticsSdk::SetServerUrlOverride("");
        sdk::AnalyticsSdk::SetUploadTuning({});
        sdk::CloudAnalyticsSdk::SetDependencyStatus(sdk::DependencyStatus::Available);
        sdk::SocialSdk::SetInitSucceeds(true);
        sdk::StoreReview::SetRequestError(sdk::ReviewErrorCode::NoError);
        sdk::StoreReview::SetLaunchError(sdk::ReviewErrorCode::NoError);
        sdk::MediationSdk::SetNetworkDef({});
    }


    // Frames of 1/60 s: the simulated clock moves with them.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine::Engine::RunFrame(1.0f / 60.0f);
    }
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }

    std::vector<std::string> NamesOf(const char* sdk) const {
        std::vector<std::string> names;
        for (auto& e : sdk::EventLog::Instance().RecentOf(sdk)) names.push_back(e.name);
        return names;
    }

    TempDir data_;
};
