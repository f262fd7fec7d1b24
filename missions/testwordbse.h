// testwordbse — a development stand for the letter sequence of word missions.
//
// It walks its own list of words with the keyboard: when created it shows the first letter of word
// `count` (the letter object of that character from `alphabets`, "A" first, made at (1, 1, 1));
// each press of A collects the shown letter (the collected text grows, the letter object goes and
// the next one is made) and after the last letter it moves on to the next word of the list.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace engine {
class TextMesh;
}

class testwordbse : public engine::Behaviour {
  public:
    std::vector<std::string> words;
    std::vector<engine::Ref<engine::GameObject>> alphabets;  // letter templates, "A" = 0
    engine::Ref<engine::TextMesh> collectedTxt;              // may be empty
    int count = 0;                                           // the word being collected
    int letter = 0;                                          // its next letter
    std::string collected;
    engine::Ref<engine::GameObject> shown;  // the letter object on show

    // Collects the shown letter (what the A key does).
    void collect();

    void Start() override;
    void Update() override;

  private:
    void showLetter();
};
