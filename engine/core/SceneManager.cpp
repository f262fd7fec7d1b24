/*
 * Stores scenes in slots indexed by build index and queues requests to load them. The static calls
 * forward to the current engine's manager, where a request is checked against the registered
 * scenes before it joins the queue. TakeDueLoad picks one request and empties the queue;
 * CompleteLoad then finishes the operation it left in completing_ and notifies the listeners.
 * CompleteLoad must therefore follow the TakeDueLoad that returned its index.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

void SceneManager::LoadScene(const std::string& name) {
    Engine::current().scenes().RequestLoad(name);
}
void SceneManager::LoadScene(int buildIndex) {
    Engine::current().scenes().RequestLoad(buildIndex);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    SceneManager& sm = Engine::current().scenes();
    const SceneInfo* info = sm.FindByName(name);
    if (!info) {
        Debug::LogError("Scene '", name, "' couldn't be loaded because it is not registered");
        return nullptr;
    }
    return sm.RequestLoadAsync(info->buildIndex);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    return Engine::current().scenes().RequestLoadAsync(buildIndex);
}

SceneInfo SceneManager::GetActiveScene() {
    return Engine::current().scenes().active();
}

int SceneManager::sceneCountInBuildSettings() {
    return static_cast<int>(Engine::current().scenes().scenes().size());
}

void SceneManager::Register(const std::string& name, int buildIndex, Builder builder) {
    if (buildIndex < 0) return;
    if (FindByIndex(buildIndex) || FindByName(name)) {
        Debug::LogError("Scene '", name, "' (", buildIndex, ") is registered twice");
        return;
    }
    const auto slot = static_cast<std::size_t>(buildIndex);
    if (infos_.size() <= slot) {
        // Both vectors grow together so one index serves both. Registering index 3 first makes
        // four slots; 0 to 2 keep build index -1, which the lookups treat as absent.
        infos_.resize(slot + 1);
        builders_.resize(slot + 1);
    }
    infos_[slot] = SceneInfo{name, buildIndex};
    builders_[slot] = std::move(builder);
}

bool SceneManager::Has(const std::string& name) const {
    return FindByName(name) != nullptr;
}

const SceneInfo* SceneManager::FindByName(const std::string& name) const {
    for (auto& i : infos_)
        if (i.IsValid() && i.name == name) return &i;
    return nullptr;
}

const SceneInfo* SceneManager::FindByIndex(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= infos_.size()) return nullptr;
    const SceneInfo& i = infos_[static_cast<std::size_t>(index)];
    return i.IsValid() ? &i : nullptr;
}

int SceneManager::AddLoadedListener(LoadedListener l) {
    // The token is stored first and advanced on return, so each listener gets its own number,
    // starting at 1.
    listeners_.emplace_back(nextToken_, std::move(l));
    return nextToken_++;
}

void SceneManager::RemoveLoadedListener(int token) {
    std::erase_if(listeners_, [token](auto& p) { return p.first == token; });
}

bool SceneManager::RequestLoad(const std::string& name) {
    const SceneInfo* info = FindByName(name);
    if (!info) {
        Debug::LogError("Scene '", name, "' couldn't be loaded because it is not registered");
        return false;
    }
    // The null operation marks a plain load, which TakeDueLoad takes without waiting.
    pending_.push_back({info->buildIndex, nullptr});
    return true;
}

bool SceneManager::RequestLoad(int index) {
    if (!FindByIndex(index)) {
        Debug::LogError("Scene with build index ", index, " couldn't be loaded: no such scene");
        return false;
    }
    pending_.push_back({index, nullptr});
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::RequestLoadAsync(int index) {
    if (!FindByIndex(index)) {
        Debug::LogError("Scene with build index ", index, " couldn't be loaded: no such scene");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    pending_.push_back({index, op});
    return op;
}

int SceneManager::TakeDueLoad() {
    // A plain load happens at the end of the frame that asked for it. An asynchronous one shows
    // progress for a frame first, and waits while its activation is held back.
    for (std::size_t i = 0; i < pending_.size(); ++i) {
        Pending& p = pending_[i];
        if (p.op) {
            // Progress goes 0.45 on the first call and 0.9 on the second, then stays there while
            // activation is held back.
            p.op->progress = std::min(0.9f, p.op->progress + 0.45f);
            // The count is compared before it is raised, so the first call always skips and the
            // second may load. Skipping moves on to later requests: a plain load queued behind a
            // held-back one still goes through.
            if (p.framesWaited++ < 1 || !p.op->allowSceneActivation) continue;
        }
        // Index and operation are copied out first, because clearing the queue destroys the entry
        // `p` refers to.
        const int index = p.index;
        completing_ = p.op;
        // Whatever else was pending was meant for the scene being left.
        pending_.clear();
        return index;
    }
    return -1;
}

void SceneManager::CompleteLoad(int index) {
    // The index is used unchecked, so it must be one that TakeDueLoad returned.
    active_ = infos_[static_cast<std::size_t>(index)];
    if (completing_) {
        // The operation is finished before the listeners run, so a listener that looks at it
        // already finds it done.
        completing_->progress = 1.f;
        completing_->isDone = true;
        completing_.reset();
    }
    const auto listeners = listeners_;  // a listener may remove itself
    for (auto& [token, l] : listeners) l(active_);
}

}  // namespace engine
