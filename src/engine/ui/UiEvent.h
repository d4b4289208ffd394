#pragma once
// A list of listeners a widget calls (a button's onClick, a toggle's onValueChanged, ...).
// Listeners are runtime wiring: a copied widget (Instantiate) starts with none, so a copy never
// calls into the original's owner.
//
//   button->onClick.AddListener([this] { OnClaim(); });
#include <functional>
#include <utility>
#include <vector>

namespace engine::ui {

template <class... Args> class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    UiEvent() = default;
    UiEvent(const UiEvent&) {}
    UiEvent& operator=(const UiEvent&) { return *this; }

    // Returns an id for RemoveListener.
    int AddListener(Listener listener) {
        if (!listener) return 0;
        listeners_.push_back({nextId_, std::move(listener)});
        return nextId_++;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    int ListenerCount() const { return static_cast<int>(listeners_.size()); }

    // Calls every listener in the order they were added. A listener may add or remove listeners;
    // the call goes to those present when it started.
    void Invoke(Args... args) const {
        const auto copy = listeners_;
        for (const auto& e : copy) e.fn(args...);
    }

private:
    struct Entry {
        int id;
        Listener fn;
    };
    std::vector<Entry> listeners_;
    int nextId_ = 1;
};

}  // namespace engine::ui
