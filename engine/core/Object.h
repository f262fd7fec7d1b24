// Object — what every game object and component shares: a name, an id and a life token.
//
// Ref<T> is the safe way to hold a reference to an object that someone else may destroy: it turns
// false once the object is gone, like a handle with a generation check, but without a table. Game
// code keeps Ref<> fields for references to other scene objects and tests them before use. A raw
// pointer is fine for the lifetime of one call or for a component of the same object.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Object {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::string name;

    std::uint64_t GetInstanceID() const { return id_; }
    // False once destruction has begun (after Destroy takes effect).
    bool alive() const { return *life_; }
    const std::shared_ptr<bool>& lifeToken() const { return life_; }

  protected:
    void markDead() { *life_ = false; }

  private:
    std::uint64_t id_;
    std::shared_ptr<bool> life_;
};

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p), life_(p ? p->lifeToken() : nullptr) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return (life_ && *life_) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }
    void reset() { *this = Ref(); }
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

  private:
    T* ptr_ = nullptr;
    std::shared_ptr<bool> life_;
};

}  // namespace engine
