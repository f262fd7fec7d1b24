#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Singleton.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.f / 60.f;

// A service reached as the sound services are: found or created, the first one keeps the holder.
class Service : public Behaviour {
  public:
    static inline Ref<Service> holder;
    static Service* Instance() { return FindOrCreateSingleton(holder, "Service"); }
    void Awake() override { ClaimSingletonIfFree(holder, this); }
    void OnDestroy() override { ReleaseSingleton(holder, this); }
};

// A page manager: the newest one takes the holder.
class PageManager : public Behaviour {
  public:
    static inline Ref<PageManager> holder;
    void Awake() override { ClaimSingleton(holder, this); }
    void OnDestroy() override { ReleaseSingleton(holder, this); }
};

int CountNamed(const std::string& name) {
    int n = 0;
    for (auto& o : Engine::current().objects())
        if (o->name == name && !o->destroyPending()) ++n;
    return n;
}

TEST(Singleton, FindOrCreateIsNullWithoutAnEngine) {
    Service::holder.reset();
    EXPECT_EQ(Service::Instance(), nullptr);
}

TEST(Singleton, ACreatedServiceIsMadeOnceAndOutlivesSceneLoads) {
    Service::holder.reset();
    Engine e;
    e.scenes().Register("A", 0, [] { GameObject::Create("scenery"); });
    e.scenes().Register("B", 1, [] {});
    e.LoadSceneNow(0);

    Service* first = Service::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject().name, "Service");
    EXPECT_EQ(Service::Instance(), first);
    EXPECT_EQ(CountNamed("Service"), 1);

    SceneManager::LoadScene("B");
    e.RunFrame(kFrame);
    EXPECT_EQ(GameObject::Find("scenery"), nullptr);
    EXPECT_EQ(Service::Instance(), first);
    EXPECT_EQ(CountNamed("Service"), 1);

    // Once its object is gone, the next call makes a fresh one.
    Destroy(&first->gameObject());
    e.RunFrame(kFrame);
    EXPECT_FALSE(Service::holder);
    Service* second = Service::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(CountNamed("Service"), 1);
}

TEST(Singleton, AServicePlacedInTheSceneIsFoundInsteadOfCreated) {
    Engine e;
    GameObject* placed = GameObject::Create("PlacedByTheScene");
    Service* service = placed->AddComponent<Service>();
    Service::holder.reset();  // as if the service was never asked for

    EXPECT_EQ(Service::Instance(), service);
    EXPECT_EQ(CountNamed("Service"), 0);
}

// Two objects wake in turn: which one each kind of claim leaves in the holder, and which release
// clears it.
TEST(Singleton, ClaimsAndReleasesKeepTheRightHolder) {
    Engine e;
    Service::holder.reset();
    PageManager::holder.reset();
    GameObject* older = GameObject::Create("older");
    GameObject* newer = GameObject::Create("newer");
    Service* olderService = older->AddComponent<Service>();
    newer->AddComponent<Service>();
    older->AddComponent<PageManager>();
    PageManager* newerPage = newer->AddComponent<PageManager>();
    EXPECT_EQ(Service::holder.get(), olderService);   // the first keeps it
    EXPECT_EQ(PageManager::holder.get(), newerPage);  // the newest takes it

    ReleaseSingleton(PageManager::holder, older->GetComponent<PageManager>());
    EXPECT_EQ(PageManager::holder.get(), newerPage);
    ReleaseSingleton(PageManager::holder, newerPage);
    EXPECT_FALSE(PageManager::holder);

    // Destroying the holding object empties the holder; the other one does not take over.
    Destroy(older);
    e.RunFrame(kFrame);
    EXPECT_FALSE(Service::holder);
    EXPECT_EQ(GameObject::Find("newer")->GetComponent<Service>(), Service::Instance());
}

}  // namespace
