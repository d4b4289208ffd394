/*
 * Reads the store first and asks the platform only when nothing is stored; the "000" marker stays
 * inside the store, as callers get an empty string in its place.
 */
#include "game/analytics/ADIDUtil.h"

#include "game/core/LocalDataUtil.h"
#include "game/core/StorageKeys.h"

#include "sdk/ads/AdvertisingIdClient.h"

std::string ADIDUtil::ADID() {
    std::string stored = LocalDataUtil::GetString(StorageKeys::adidutil_adid, "");
    if (stored.empty()) {
        stored = sdk::AdvertisingIdClient::GetAdvertisingId();
        if (stored.empty()) stored = kNotAvailable;
        LocalDataUtil::SetString(StorageKeys::adidutil_adid, stored);
    }
    return stored == kNotAvailable ? std::string() : stored;
}
