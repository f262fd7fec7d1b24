// CustomEvent — one named event of the event manager, with the arguments its sender fills.
//
//     CustomEvent evt("coinsChanged");
//     evt.arguments()["coins"] = 250;               // any key, any value
//     EventManager::instance->dispatchEvent(evt);   // handlers take `const CustomEvent*`
//
// CustomEvents is the game's list of event names (and a CustomEvent built the long way round: the
// base with "" first, then the given type).
#pragma once

#include <any>
#include <map>
#include <string>
#include <utility>

class CustomEvent {
  public:
    explicit CustomEvent(std::string eventType) : _type(std::move(eventType)) {}

    const std::string& type() const { return _type; }
    void setType(std::string t) { _type = std::move(t); }
    std::map<std::string, std::any>& arguments() { return _arguments; }
    const std::map<std::string, std::any>& arguments() const { return _arguments; }

  private:
    std::string _type;
    std::map<std::string, std::any> _arguments;
};

class CustomEvents : public CustomEvent {
  public:
    static constexpr const char* event01 = "testevent";
    // The coin or key total of the stored progress changed (a reward was credited).
    static constexpr const char* walletChanged = "walletChanged";

    explicit CustomEvents(std::string eventtype) : CustomEvent("") {
        setType(std::move(eventtype));
    }
};
