/*
 * Takes one tile from a press to the open popup. Refresh turns the lock and star fields into
 * active objects, OnMouseDown arms isDowned, Update waits for the button to go up, and Release
 * sets the popup's stars and the mission number before it starts the scale tween. The popup's
 * controller is reached through missionsScript::mee, and the chosen level is handed over in the
 * static missionNumber.
 */
#include "missions/LevelScript.h"

#include <charconv>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/Tween.h"
#include "missions/MissionStage.h"
#include "missions/missionsScript.h"

void LevelScript::ShowStars(const std::array<engine::Ref<engine::GameObject>, 3>& objs, int stars) {
    if (stars < 0 || stars > 3) return;
    // With stars = 2, objects 0 and 1 are switched on and object 2 off; empty references are
    // skipped.
    for (int i = 0; i < 3; ++i)
        if (engine::GameObject* star = objs[static_cast<std::size_t>(i)].get())
            star->SetActive(i < stars);
}

void LevelScript::Refresh() {
    ShowStars(starObjs, starsToShow);
    const bool locked = isLocked == 1;
    for (int i = 0; i < 3; ++i)
        if (engine::GameObject* s = states[static_cast<std::size_t>(i)].get())
            s->SetActive(i == 0 ? !locked : locked);
    if (!locked && _Text) _Text->gameObject().SetActive(true);
}

void LevelScript::OnMouseDown() {
    // The popup is the page's mission controller's own object: closed while its scale is zero.
    const missionsScript* popup = missionsScript::mee.get();
    const engine::Vector3 s =
        popup ? popup->gameObject().transform().localScale() : engine::Vector3{0, 0, 0};
    // The squared length is held against 1e-10, so a scale within 0.00001 of zero still counts as
    // closed. Without a controller the scale reads as zero and the press arms the tile.
    if (s.x * s.x + s.y * s.y + s.z * s.z < 1e-10f) isDowned = true;
}

void LevelScript::Update() {
    if (isDowned && engine::Input::GetMouseButtonUp(0)) Release();
}

void LevelScript::Release() {
    if (!isDowned || missions::MapDragY() != 0.f) return;
    if (isLocked == 1) {
        engine::Debug::Log("is locked");
        return;
    }
    ShowStars(popupStars, starsToShow);
    int number = 1;
    // The level number is read back from the tile's label, "12" giving 12. When the text does not
    // start with a number, from_chars leaves the variable alone and level 1 is used.
    if (_Text) std::from_chars(_Text->text.data(), _Text->text.data() + _Text->text.size(), number);
    missionsScript::missionNumber = number;
    missionsScript* controller = missionsScript::mee.get();
    if (controller)
        engine::Tween::ScaleTo(&controller->gameObject(), engine::Vector3{1, 1, 1})
            .Time(0.5f)
            .Start();
    if (controller) controller->closeMissionPop(false);
    // InitializeIT runs only if the missions mode was off until this release.
    if (!missionsScript::missionsEnabled) {
        missionsScript::missionsEnabled = true;
        if (controller) controller->InitializeIT();
    }
    if (controller) controller->assignCurrentCount();
    isDowned = false;
}
