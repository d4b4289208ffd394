/*
 * Reports paid impressions once Init's dependency check has passed, which sets mInited.
 * SendMediationEvent logs each impression under two event names, then adds its revenue to a
 * running sum kept in the store. When the sum reaches the step it goes out as one event and starts
 * again from zero.
 */
#include "game/analytics/CloudAnalyticsManager.h"

#include "game/core/LocalDataUtil.h"
#include "game/core/StorageKeys.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

void CloudAnalyticsManager::Init(std::function<void()> cb) {
    sdk::CloudAnalyticsSdk::Instance().CheckAndFixDependenciesAsync([this, cb = std::move(cb)](sdk::DependencyStatus status) {
        dependencyStatus = status;
        if (status != sdk::DependencyStatus::Available) {
            engine::Log::Error("Could not resolve all cloud analytics dependencies: {}", sdk::DependencyStatusName(status));
        } else {
            sdk::CloudAnalyticsSdk::Instance().SetAnalyticsCollectionEnabled(true);
            mInited = true;
        }
        // Runs on failure too, so a caller's startup chain does not stall when analytics is
        // unavailable.
        if (cb) cb();
    });
}

void CloudAnalyticsManager::SendMediationEvent(const std::string& platforName, const std::string& type,
                                               const std::string& networkName, double revenue,
                                               const std::string& AdUnitId) {
    if (!mInited) return;
    using Sdk = sdk::CloudAnalyticsSdk;
    const nlohmann::json parameters{{Sdk::kParameterAdPlatform, platforName}, {Sdk::kParameterAdSource, networkName},
                                    {Sdk::kParameterAdFormat, type},          {Sdk::kParameterAdUnitName, AdUnitId},
                                    {Sdk::kParameterValue, revenue},          {Sdk::kParameterCurrency, "USD"}};
    auto& cloud = Sdk::Instance();
    cloud.LogEvent(Sdk::kEventAdImpression, parameters);
    cloud.LogEvent(kAdImpressionRevenue, parameters);

    // With 0.007 stored, an impression of 0.002 gives 0.009, which is only saved. A further 0.004
    // gives 0.013, which is sent whole; the sum then restarts at 0, with no 0.003 carried over.
    const double total = TaichiTroasCache() + revenue;
    if (total < kTotalAdsRevenueStep) {
        SetTaichiTroasCache(total);
        return;
    }
    cloud.LogEvent(kTotalAdsRevenue, {{Sdk::kParameterValue, total}, {Sdk::kParameterCurrency, "USD"}});
    SetTaichiTroasCache(0.0);
}

double CloudAnalyticsManager::TaichiTroasCache() const {
    const std::string text = LocalDataUtil::GetString(StorageKeys::TaichiTroasCache, "0");
    double total = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), total);
    // The whole text must be a finite number: empty text fails to parse, "0.5x" leaves a character
    // unread, and "inf" or "nan" parse but are turned away by isfinite. A missing key reads as "0"
    // and passes.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(total)) {
        engine::Log::Warn("CloudAnalyticsManager: \"{}\" holds \"{}\", which is no amount; counting from 0",
                          StorageKeys::TaichiTroasCache, text);
        return 0.0;
    }
    return total;
}

void CloudAnalyticsManager::SetTaichiTroasCache(double total) {
    // Invariant text: the shortest form that reads back as the same double ("0.007").
    LocalDataUtil::SetString(StorageKeys::TaichiTroasCache, fmt::format("{}", total));
}
