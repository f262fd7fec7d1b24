// MethodTable — a behaviour class's methods callable by name.
//
// "Schedule X after t", "cancel X", "send message X" and a tween's completion method all name a
// method as text. Each behaviour class that offers such methods overrides methodTable() once:
//
//     LR_METHODS(PlyerMStright, {"StartRun", &PlyerMStright::StartRun},
//                               {"Restore", &PlyerMStright::Restore})
//
// Methods may take no argument or one of int, float, bool, std::string, GameObject*; methods that
// return a Coroutine are started as a timed routine. A derived class's table includes its base's
// entries when it passes the base table: MethodTable::Of<Derived>(entries, &Base::Table()).
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/MessageArg.h"

namespace engine {

class Behaviour;

namespace detail {
template <class D, class V>
struct IsArgKind;
template <class D, class... K>
struct IsArgKind<D, std::variant<K...>> : std::disjunction<std::is_same<D, K>...> {};

template <class A>
A ArgAs(const MessageArg& arg) {
    using D = std::decay_t<A>;
    if constexpr (!IsArgKind<D, MessageArg>::value) {
        if (auto* held = std::get_if<std::any>(&arg))
            if (auto* v = std::any_cast<D>(held)) return *v;
        return D{};
    } else {
        if (auto* v = std::get_if<D>(&arg)) return *v;
        if constexpr (std::is_same_v<D, float>) {
            if (auto* i = std::get_if<int>(&arg)) return static_cast<float>(*i);
        }
        if constexpr (std::is_same_v<D, int>) {
            if (auto* f = std::get_if<float>(&arg)) return static_cast<int>(*f);
        }
        return D{};
    }
}
// Starts a routine on the behaviour; defined in Behaviour.cpp.
void StartRoutineFromTable(Behaviour& b, Coroutine c);
}  // namespace detail

class MethodTable {
  public:
    using Fn = std::function<void(Behaviour&, const MessageArg&)>;

    template <class T>
    struct Entry {
        std::string name;
        Fn fn;
        template <class R, class... A>
        Entry(std::string n, R (T::*m)(A...)) : name(std::move(n)), fn(Wrap(m)) {}

      private:
        template <class R, class... A>
        static Fn Wrap(R (T::*m)(A...)) {
            static_assert(sizeof...(A) <= 1, "methods called by name take at most one argument");
            return [m](Behaviour& b, const MessageArg& arg) {
                T& self = static_cast<T&>(b);
                if constexpr (std::is_same_v<R, Coroutine>) {
                    if constexpr (sizeof...(A) == 0)
                        detail::StartRoutineFromTable(b, (self.*m)());
                    else
                        detail::StartRoutineFromTable(b, (self.*m)(detail::ArgAs<A...>(arg)));
                } else {
                    if constexpr (sizeof...(A) == 0)
                        (self.*m)();
                    else
                        (self.*m)(detail::ArgAs<A...>(arg));
                }
            };
        }
    };

    MethodTable() = default;

    template <class T>
    static MethodTable Of(std::initializer_list<Entry<T>> entries,
                          const MethodTable* base = nullptr) {
        MethodTable t;
        if (base) t.entries_ = base->entries_;
        for (auto& e : entries) t.entries_.emplace_back(e.name, e.fn);
        return t;
    }

    const Fn* Find(std::string_view name) const {
        // Later entries (a derived class's) win over a base's of the same name.
        for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
            if (it->first == name) return &it->second;
        return nullptr;
    }
    static const MethodTable& Empty() {
        static const MethodTable empty;
        return empty;
    }

  private:
    std::vector<std::pair<std::string, Fn>> entries_;
};

}  // namespace engine

#define LR_METHODS(Class, ...)                                  \
    const ::engine::MethodTable& methodTable() const override { \
        static const ::engine::MethodTable table =              \
            ::engine::MethodTable::Of<Class>({__VA_ARGS__});    \
        return table;                                           \
    }
