#include "missions/missionsScript.h"

#include "frontend/PageLinks.h"

#include "engine/core/Singleton.h"

namespace {
// The menu turns the missions mode off without knowing this class.
void MissionsOff() {
    missionsScript::missionsEnabled = false;
}
[[maybe_unused]] const bool kMissionsOffProvided = frontend::ProvideMissionsOff(&MissionsOff);
constexpr float kLetterEffectSeconds = 3.f;
}  // namespace

void missionsScript::Awake() {
    engine::ClaimSingleton(mee, this);
}

void missionsScript::OnDestroy() {
    engine::ReleaseSingleton(mee, this);
}

void missionsScript::playEffect() {
    engine::GameObject* effect = letterCollectEffect.get();
    if (!effect) return;
    effect->SetActive(true);
    StartCoroutine(deactiveObject(effect, kLetterEffectSeconds));
}

engine::Coroutine missionsScript::deactiveObject(engine::Ref<engine::GameObject> obj, float delay) {
    co_await engine::WaitForSeconds(delay);
    if (obj) obj->SetActive(false);
}
