// FeedBackPopup — a headline, a text and a field for the player's feedback, shown by Open().
// FeedBackNow() logs the feedback and hides the popup: it is sent nowhere.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/ClassState.h"
#include "engine/core/GameObject.h"

class FeedBackPopup : public engine::Behaviour {
  public:
    static inline engine::Ref<FeedBackPopup> _instance;
    static void ResetClassState() { _instance.reset(); }
    LR_CLASS_STATE(FeedBackPopup);
    // The remembered popup, else any active one in the loaded scenes.
    static FeedBackPopup* Instance();

    engine::Ref<engine::GameObject> HeadLine;
    engine::Ref<engine::GameObject> Description;
    engine::Ref<engine::GameObject> feedBackText;
    engine::Ref<engine::GameObject> Buttons;

    void Open(const std::string& headlines, const std::string& _description);
    void Close();
    void FeedBackNow();

    void Awake() override;
    void OnDestroy() override;

    LR_METHODS(FeedBackPopup, {"Close", &FeedBackPopup::Close},
               {"FeedBackNow", &FeedBackPopup::FeedBackNow})
};
