/*
 * Holds the atlas names as constants, so that a misspelt name fails to compile instead of failing
 * to load. Each constant has the same spelling as its text, which carries neither folder nor
 * extension.
 */
#pragma once
// Names of the sprite atlases (assets/atlas/<Name>.json).
struct SpriteAtlasName {
    static constexpr const char* Common = "Common";
    static constexpr const char* WindowCommon = "WindowCommon";
    static constexpr const char* GetReward = "GetReward";
    static constexpr const char* Guide = "Guide";
    static constexpr const char* Setting = "Setting";
    static constexpr const char* MainMenu = "MainMenu";
    static constexpr const char* AdMask = "AdMask";
    static constexpr const char* NewCashout = "NewCashout";
    static constexpr const char* Shop = "Shop";
    static constexpr const char* Scratch = "Scratch";
    static constexpr const char* UnLockImage = "UnLockImage";
    static constexpr const char* LockImage = "LockImage";
};
