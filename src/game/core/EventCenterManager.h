#pragma once
// The game's event bus. An event is a small record class and the class is the channel:
//
//   EventCenterManager::Register<UpdateGoldEvent>(this, [this](const UpdateGoldEvent& e) { ... });
//   EventCenterManager::Send(UpdateGoldEvent{.AddValue = 5});
//   EventCenterManager::Send<NewDayEvent>();
//   EventCenterManager::UnRegister<UpdateGoldEvent>(this);
//
// Each listener object has at most one handler per class (the first one stays until it
// unregisters). Handlers run at once inside Send, in registration order, over the list as it was
// when the dispatch began: adding or removing handlers during a dispatch changes later ones only.
// An exception from a handler ends the dispatch and reaches the sender.
//
// Sending a class nobody listens to costs one lookup and allocates nothing; a dispatch allocates
// nothing either (the handler list is shared, and replaced only when registrations change).
//
// A request is an event that asks a feature above the sender to act (the spin loop, the scratch
// card game, Virur Oruz): the class names its receiver in kReceiver, and while nobody listens the
// first request of the class logs that the receiver is not in this build (once per bus).
//
//   if (!EventCenterManager::Request(ShowScratchCardEvent{})) EndEffect();  // nobody opened a card
#include "game/core/Singleton.h"

#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

// Marker base of the registrations of one event class.
class IRegisterations {
public:
    virtual ~IRegisterations() = default;
};

template <class T>
class Registerations : public IRegisterations {
public:
    using Handler = std::function<void(const T&)>;
    struct Entry {
        const void* listener;
        Handler onReceive;
    };
    using List = std::vector<Entry>;

    // True when `listener` was added (it had no handler for T yet).
    bool Add(const void* listener, Handler onReceive) {
        if (Find(listener) != nullptr) return false;
        auto next = std::make_shared<List>(*OnReceives);
        next->push_back({listener, std::move(onReceive)});
        OnReceives = std::move(next);
        return true;
    }

    bool Remove(const void* listener) {
        if (Find(listener) == nullptr) return false;
        auto next = std::make_shared<List>();
        next->reserve(OnReceives->size() - 1);
        for (const Entry& e : *OnReceives)
            if (e.listener != listener) next->push_back(e);
        OnReceives = std::move(next);
        return true;
    }

    const Entry* Find(const void* listener) const {
        for (const Entry& e : *OnReceives)
            if (e.listener == listener) return &e;
        return nullptr;
    }

    void Dispatch(const T& e) const {
        // Holding the list keeps every handler of this dispatch alive, whatever they register.
        std::shared_ptr<const List> handlers = OnReceives;
        for (const Entry& entry : *handlers) entry.onReceive(e);
    }

    size_t Count() const { return OnReceives->size(); }

    // The handlers in registration order, each with the listener object that registered it.
    std::shared_ptr<const List> OnReceives = std::make_shared<const List>();
};

class EventCenterManager : public Singleton<EventCenterManager> {
public:
    template <class T, class F>
    static void Register(const void* o, F&& onReceive) {
        Instance().RegisterEvent<T>(o, std::forward<F>(onReceive));
    }
    template <class T>
    static void UnRegister(const void* o) {
        Instance().UnRegisterEvent<T>(o);
    }
    template <class T>
    static void Send() {
        Instance().SendEvent<T>();
    }
    template <class T>
    static void Send(const T& e) {
        Instance().SendEvent<T>(e);
    }
    // True when somebody heard it.
    template <class T>
    static bool Request(const T& e = {}) {
        EventCenterManager& bus = Instance();
        if (bus.ListenerCount<T>() == 0) {
            bus.NoteUnanswered(std::type_index(typeid(T)), T::kReceiver);
            return false;
        }
        bus.SendEvent<T>(e);
        return true;
    }

    template <class T>
    void RegisterEvent(const void* o, std::function<void(const T&)> onReceive) {
        if (o == nullptr || !onReceive) return;  // nobody could ever unregister it
        auto& slot = mTypeEventDict[std::type_index(typeid(T))];
        if (!slot) slot = std::make_unique<Registerations<T>>();
        static_cast<Registerations<T>*>(slot.get())->Add(o, std::move(onReceive));
    }

    template <class T>
    void UnRegisterEvent(const void* o) {
        if (auto* r = Find<T>()) r->Remove(o);
    }

    // With no registrations for T not even the default instance is made.
    template <class T>
    void SendEvent() {
        if (auto* r = Find<T>(); r && r->Count() > 0) r->Dispatch(T{});
    }

    template <class T>
    void SendEvent(const T& e) {
        if (auto* r = Find<T>()) r->Dispatch(e);
    }

    // Drops every registration of every class.
    void Clear() { mTypeEventDict.clear(); }

    template <class T>
    size_t ListenerCount() const {
        auto it = mTypeEventDict.find(std::type_index(typeid(T)));
        return it == mTypeEventDict.end() ? 0 : static_cast<const Registerations<T>*>(it->second.get())->Count();
    }

private:
    template <class T>
    Registerations<T>* Find() {
        auto it = mTypeEventDict.find(std::type_index(typeid(T)));
        return it == mTypeEventDict.end() ? nullptr : static_cast<Registerations<T>*>(it->second.get());
    }

    // Logs the first unanswered request of each class.
    void NoteUnanswered(std::type_index type, const char* receiver);

    std::unordered_map<std::type_index, std::unique_ptr<IRegisterations>> mTypeEventDict;
    std::unordered_set<std::type_index> mUnanswered;
};
