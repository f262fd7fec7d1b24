/*
 * Shows short messages, hands links to the clipboard or the system opener, and switches the exit
 * panel on the back action. Sharing reports its outcome through the toast, which a delayed routine
 * hides again. The two view flags are the state the back action reads, and an open web view is
 * dealt with before the exit panel.
 */
#include "promo/WebViewController.h"

#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "platform/Application.h"
#include "platform/Clipboard.h"
#include "platform/PlayerPrefs.h"
#include "promo/AdManager.h"
#include "promo/PopupMotion.h"

void WebViewController::Awake() {
    engine::ClaimSingleton(instance, this);
    promo::SetShown(toastPanel.get(), false);
}

void WebViewController::OnDestroy() {
    engine::ReleaseSingleton(instance, this);
}

void WebViewController::ShowToastMsg(const std::string& msg) {
    engine::Debug::Log("toast: ", msg);
    lastToast_ = msg;
    promo::SetText(toastText.get(), msg);
    promo::SetShown(toastPanel.get(), true);
    // Each toast takes a new number, and its timer hides the panel only while that number is the
    // latest. With toasts at 0 s and 1 s, the first timer wakes at 2.5 s, finds 1 against 2 and
    // leaves the panel up; the second hides it at 3.5 s.
    StartCoroutine(hideToastLater(++toastGeneration_));
}

engine::Coroutine WebViewController::hideToastLater(int generation) {
    co_await engine::WaitForSecondsRealtime(kToastSeconds);
    if (generation == toastGeneration_) promo::SetShown(toastPanel.get(), false);
}

void WebViewController::Share(const std::string& link) {
    if (link.empty()) {
        ShowToastMsg("Nothing to share yet");
        return;
    }
    if (platform::Clipboard::SetText(link))
        ShowToastMsg("Link copied to the clipboard");
    else
        ShowToastMsg("Share this link: " + link);
}

void WebViewController::ShowMoreGames() {
    if (AdManager::instance && !AdManager::instance->DeveloperPageUrl.empty())
        platform::Application::OpenURL(AdManager::instance->DeveloperPageUrl);
}

void WebViewController::BackPressedAction() {
    if (showWebView) {
        showWebView = false;
    } else if (showExitView) {
        promo::SetShown(exitView.get(), false);
        showExitView = false;
    } else {
        promo::SetShown(exitView.get(), true);
        showExitView = true;
    }
}

// segmentStart is true while the current segment has no character yet, so ".a", "a..b" and "a."
// are refused. A single segment such as "a" passes, since no dot is required.
bool WebViewController::IsPackageIdentifier(const std::string& text) {
    if (text.empty() || text.size() > 255) return false;
    bool segmentStart = true;
    for (char c : text) {
        if (c == '.') {
            if (segmentStart) return false;  // empty segment
            segmentStart = true;
            continue;
        }
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool digit = c >= '0' && c <= '9';
        if (!letter && !digit && c != '_') return false;
        segmentStart = false;
    }
    return !segmentStart;
}

void WebViewController::OpenLink(std::string str) {
    if (!IsPackageIdentifier(str)) {
        engine::Debug::LogWarning("OpenLink refused: not a package identifier");
        return;
    }
    platform::Application::OpenURL("market://details?id=" + str);
}

void WebViewController::ExitApp(std::string /*str*/) {
    platform::PlayerPrefs::Save();
    platform::Application::Quit();
}

void WebViewController::WebViewClosed(std::string str) {
    engine::Debug::Log("web view closed ", str);
}
