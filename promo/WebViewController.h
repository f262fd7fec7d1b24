// WebViewController — the desktop stand-in for the maker's phone plug-in: toasts, sharing, web
// views, store links and leaving the app.
//
//   ShowToastMsg(msg)    the on-screen toast overlay (`toastPanel` with the Text `toastText`),
//                        shown for kToastSeconds of real time; a newer toast replaces it
//   Share(link)          copies the share link to the clipboard and toasts that it did
//   ShowMoreGames()      opens the maker's store page in the system browser
//   BackPressedAction()  hides an open web view, else toggles the exit view (the exit popup)
//   OpenLink(package)    the store page of a game: only a valid package identifier (letters,
//                        digits and "_" in dot-separated segments) is accepted, anything else is
//                        logged and ignored
//   ExitApp()            saves progress and quits cleanly
// Every link opens through the platform's link opener (http, https and the store form only).
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/ClassState.h"
#include "engine/core/GameObject.h"

class WebViewController : public engine::Behaviour {
  public:
    static inline engine::Ref<WebViewController> instance;
    static void ResetClassState() { instance.reset(); }
    LR_CLASS_STATE(WebViewController);

    static constexpr float kToastSeconds = 2.5f;

    engine::Ref<engine::GameObject> toastPanel;
    engine::Ref<engine::GameObject> toastText;
    engine::Ref<engine::GameObject> exitView;  // the exit popup's panel, when the scene has one
    bool showWebView = false;
    bool showExitView = false;

    void ShowToastMsg(const std::string& msg);
    void Share(const std::string& link);
    void LoadDummyUrls() {}
    void ShowMoreGames();
    void BackPressedAction();
    void OpenLink(std::string str);
    void ExitApp(std::string str = {});
    void WebViewClosed(std::string str);

    const std::string& lastToast() const { return lastToast_; }

    static bool IsPackageIdentifier(const std::string& text);

    void Awake() override;
    void OnDestroy() override;

    LR_METHODS(WebViewController, {"OpenLink", &WebViewController::OpenLink},
               {"ExitApp", &WebViewController::ExitApp},
               {"WebViewClosed", &WebViewController::WebViewClosed})

  private:
    engine::Coroutine hideToastLater(int generation);
    std::string lastToast_;
    int toastGeneration_ = 0;
};
