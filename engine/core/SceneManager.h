// SceneManager — scenes registered by name and build index, loaded at the end of a frame.
//
// A scene is a builder function that creates its objects. Loading destroys every object not kept
// alive with DontDestroyOnLoad (their OnDisable / OnDestroy run), runs the builder, then tells the
// sceneLoaded listeners. LoadSceneAsync reports progress over a few frames and loads when allowed.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct SceneInfo {
    std::string name;
    int buildIndex = -1;
    bool IsValid() const { return buildIndex >= 0; }
};

class AsyncOperation {
  public:
    float progress = 0;  // 0 .. 0.9 while waiting, 1 when loaded
    bool isDone = false;
    bool allowSceneActivation = true;
};

class SceneManager {
  public:
    using Builder = std::function<void()>;
    using LoadedListener = std::function<void(const SceneInfo&)>;

    // Static access for game code.
    static void LoadScene(const std::string& name);
    static void LoadScene(int buildIndex);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    static SceneInfo GetActiveScene();
    static int sceneCountInBuildSettings();

    // Engine side.
    void Register(const std::string& name, int buildIndex, Builder builder);
    // Content every scene gets, built right after the scene's own builder: long-lived services
    // that are created when neither an earlier scene nor this one holds them.
    void SetSharedContent(Builder builder) { shared_ = std::move(builder); }
    const Builder& sharedContent() const { return shared_; }
    bool Has(const std::string& name) const;
    const SceneInfo* FindByName(const std::string& name) const;
    const SceneInfo* FindByIndex(int index) const;
    const std::vector<SceneInfo>& scenes() const { return infos_; }
    // Returns a token; the listener stays until RemoveLoadedListener(token).
    int AddLoadedListener(LoadedListener l);
    void RemoveLoadedListener(int token);

    // Requests (applied at the end of the frame by the engine). False, with a logged error, for an
    // unknown scene.
    bool RequestLoad(const std::string& name);
    bool RequestLoad(int index);
    std::shared_ptr<AsyncOperation> RequestLoadAsync(int index);
    SceneInfo active() const { return active_; }

    // Called by the engine at the end of each frame: advances async loads and returns the build
    // index of a load that is due now, or -1.
    int TakeDueLoad();
    const Builder& builder(int index) const { return builders_[static_cast<std::size_t>(index)]; }
    // Called by the engine once the scene at `index` is built: makes it active, completes its
    // async operation and tells the listeners.
    void CompleteLoad(int index);

  private:
    struct Pending {
        int index;
        std::shared_ptr<AsyncOperation> op;  // null for a plain load
        int framesWaited = 0;
    };
    std::shared_ptr<AsyncOperation> completing_;
    std::vector<SceneInfo> infos_;
    std::vector<Builder> builders_;
    Builder shared_;
    std::vector<std::pair<int, LoadedListener>> listeners_;
    int nextToken_ = 1;
    std::vector<Pending> pending_;
    SceneInfo active_;
};

}  // namespace engine
