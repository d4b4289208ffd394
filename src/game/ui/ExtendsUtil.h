#pragma once
// Small shortcuts the whole game uses: its owner's timer, event registration, child lookup,
// enum names, shuffling, invariant number texts and the amount texts of cash and gold.
#include "game/core/EnumName.h"
#include "game/core/EventCenterManager.h"
#include "game/core/TimerManager.h"
#include "game/core/Reward.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"

#include <functional>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::ui {
class Button;
}

class ExtendsUtil {
public:
    // ---- Buttons ----
    // Adds `call` to the button's clicks, then the button sound "button" (it plays after `call`).
    static void AddClickEvent(engine::ui::Button* button, std::function<void()> call);
    // Hides the button's object now and shows it again after `time` seconds of real time
    // (the game's time scale does not slow it).
    static void SetCloseButtonDelay(engine::ui::Button* button, float time);

    // ---- Timers (TimerManager, keyed by the owner) ----
    static void StartTimer(const void* o, float interval, int times, Timer::Action callback, float delay,
                           Timer::Action endCallBack = nullptr) {
        TimerManager::Instance().StartTimer(o, interval, times, std::move(callback), delay, std::move(endCallBack),
                                            nullptr);
    }
    static void ReleaseTimer(const void* o) { TimerManager::Instance().ReleaseTimer(o); }

    // ---- Events ----
    template <class T, class F>
    static void RegisterEvent(const void* o, F&& onReceive) {
        EventCenterManager::Register<T>(o, std::forward<F>(onReceive));
    }
    template <class T>
    static void UnRegisterEvent(const void* o) {
        EventCenterManager::UnRegister<T>(o);
    }

    // ---- Children ----
    // The component T on the child at the slash path under `t`; null (logged) when missing.
    template <class T>
    static T* Find(const engine::GameObject* t, std::string_view path) {
        if (t == nullptr) {
            engine::Log::Error("ExtendsUtil.Find: no object to look under for \"{}\"", path);
            return nullptr;
        }
        engine::GameObject* child = t->Find(path);
        T* found = child ? child->GetComponent<T>() : nullptr;
        if (found == nullptr)
            engine::Log::Error("ExtendsUtil.Find: \"{}\" under \"{}\" has no {}", path, t->name(),
                               child ? "such component" : "such child");
        return found;
    }
    template <class T>
    static T* Find(const engine::Transform& t, std::string_view path) {
        return Find<T>(t.gameObject(), path);
    }

    // ---- Enums by their exact names ----
    static std::optional<Reward> ToReward(std::string_view str) { return RewardFromName(str); }
    template <class T>
    static std::optional<T> ToEnumT(std::string_view str) {
        return EnumFromString<T>(str);
    }

    // Fisher-Yates in place: a generator seeded with `seed` when given, else the game's random source.
    template <class T>
    static void Shuffle(std::vector<T>& list, std::optional<int> seed = std::nullopt) {
        std::mt19937 seeded(static_cast<uint32_t>(seed.value_or(0)));
        size_t n = list.size();
        while (n > 1) {
            size_t k = 0;
            if (seed) {
                k = std::uniform_int_distribution<size_t>(0, n - 1)(seeded);
            } else {
                k = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(n)));
            }
            --n;
            std::swap(list[k], list[n]);
        }
    }

    // ---- Invariant number texts ----
    // Up to 15 significant digits, no exponent and no grouping ("0.1", "1234.5", "1E+20" never).
    static std::string DoubleToString(double d);
    // The number in `s` (surrounding blanks allowed); 0 (logged) when it is not one.
    static double StringToDouble(const std::string& s);

    // ---- Amount texts ----
    // Digits with "," every three from the right: 1234567 -> "1,234,567".
    static std::string GetTokenShowString(int tokenNum);
    // The player's country's cash multiple, else the language's "Money_Multiple".
    static int CurCashMultiple();
    // The player's country's amount format ("${0}"), else the language's "Money_Symbol".
    static std::string Symbol();
    // Hundredths to display text: (5, 1) "0.05", (123456, 1) "1,234.56", (1234, 100) "1,234".
    static std::string GetShowCashString(int cashNum, int multiple, bool withoutDecimal);
    // Symbol filled with GetShowCashString(amount, CurCashMultiple(), withoutDecimal).
    static std::string CashShow(int amount, bool withoutDecimal);
    static std::string AmazonShow(int amount, bool withoutDecimal);
};
