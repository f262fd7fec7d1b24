/*
 * Steps through `words` with two cursors, `count` for the word and `letter` for the position in
 * it. collect() advances them and showLetter() makes the object for wherever they stand.
 */
#include "missions/testwordbse.h"

#include "engine/core/Input.h"
#include "engine/render/TextMesh.h"

void testwordbse::Start() {
    showLetter();
}

void testwordbse::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::A)) collect();
}

void testwordbse::showLetter() {
    if (count < 0 || count >= static_cast<int>(words.size())) return;
    const std::string& word = words[static_cast<std::size_t>(count)];
    if (letter >= static_cast<int>(word.size())) return;
    // "C" gives 2. A character outside the template list, such as a space (-33), shows nothing,
    // yet collect() still takes it.
    const int index = word[static_cast<std::size_t>(letter)] - 'A';
    if (index < 0 || index >= static_cast<int>(alphabets.size())) return;
    engine::GameObject* source = alphabets[static_cast<std::size_t>(index)].get();
    if (!source) return;
    shown = engine::Instantiate(source, engine::Vector3{1, 1, 1}, engine::kIdentity);
}

void testwordbse::collect() {
    if (count < 0 || count >= static_cast<int>(words.size())) return;
    const std::string& word = words[static_cast<std::size_t>(count)];
    if (letter < static_cast<int>(word.size())) collected += word[static_cast<std::size_t>(letter)];
    if (collectedTxt) collectedTxt->text = collected;
    // The old object goes first, since showLetter() overwrites the only reference to it.
    if (shown) engine::Destroy(shown.get());
    shown.reset();
    if (++letter >= static_cast<int>(word.size())) {
        ++count;
        letter = 0;
        collected.clear();
    }
    showLetter();
}
