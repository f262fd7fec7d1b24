/*
 * Shows short texts that pop up over the runner, drawn from a fixed pool of labels made once by
 * Build. Show and Tally both take a label through show, which stamps it with a rising order
 * number; Update then ages, places, scales and fades the active ones and hides those whose life is
 * over. The order number tells Tally whether its label is still its own, and sets the stacking
 * height.
 */
#include "run/fx/PopLabels.h"

#include <algorithm>

#include "engine/render/TextMesh.h"

namespace run::fx {

namespace {

// Scale over a label's life: out of nothing to 1.25 in the first tenth, back to 1 by a quarter.
float PopScale(float t) {
    // Growth is linear: t = 0.05 gives 0.625, and on the way back t = 0.175 gives 1.125.
    if (t < 0.1f) return 1.25f * t / 0.1f;
    if (t < 0.25f) return 1.25f - 0.25f * (t - 0.1f) / 0.15f;
    return 1.f;
}

// Alpha over a label's life: full for the first half, then a fade to nothing.
float PopAlpha(float t) {
    return t < 0.5f ? 1.f : std::max(0.f, 1.f - (t - 0.5f) / 0.5f);
}

}  // namespace

void PopLabels::Build(int count) {
    if (built()) return;
    for (int i = 0; i < count; ++i) {
        engine::GameObject* o = engine::GameObject::Create("PopLabel");
        auto* text = o->AddComponent<engine::TextMesh>();
        engine::GameObject* back = engine::GameObject::Create("Shadow");
        // As a child, the shadow follows the label's position, scale and active state; only its
        // text and colour need setting separately.
        back->transform().SetParent(&o->transform(), false);
        back->transform().setLocalPosition({0.05f, -0.05f, 0.02f});
        auto* shadow = back->AddComponent<engine::TextMesh>();
        for (engine::TextMesh* t : {text, shadow}) {
            t->fontSize = 48;
            t->characterSize = 0.42f;
            t->bold = true;
        }
        o->SetActive(false);
        // Starting at age kLife marks the label as free for the search in show.
        labels_.push_back({o, text, shadow, engine::Color::White(), kLife, 0});
    }
}

void PopLabels::Show(const std::string& text, const engine::Color& color) {
    show(text, color);
}

void PopLabels::Tally(int amount, const engine::Color& color) {
    // A label reused by Show has a new order number, so a tally cannot overwrite another text.
    // While its label is fresh, amounts add up: 5 and then 3 read "+8", in the colour of the first
    // call.
    for (Label& l : labels_)
        if (l.order == tallyOrder_ && l.obj && l.obj->activeSelf() && l.age < kFresh) {
            tally_ += amount;
            l.text->text = l.shadow->text = "+" + std::to_string(tally_);
            l.age = 0.1f;  // pops again, from its full size
            return;
        }
    tally_ = amount;
    if (const Label* l = show("+" + std::to_string(amount), color)) tallyOrder_ = l->order;
}

PopLabels::Label* PopLabels::show(const std::string& text, const engine::Color& color) {
    if (!built() || text.empty()) return nullptr;
    // A free label, else the oldest.
    auto it = std::max_element(labels_.begin(), labels_.end(),
                               [](const Label& a, const Label& b) { return a.age < b.age; });
    // Hidden labels have reached kLife and active ones have not, so the greatest age finds a free
    // label before it takes over a live one.
    Label& l = *it;
    l.age = 0.f;
    l.color = color;
    l.order = ++shownCount_;
    if (!l.obj) return nullptr;
    l.text->text = l.shadow->text = text;
    l.text->setColor(color);
    l.obj->SetActive(true);
    return &l;
}

void PopLabels::Update(float dt, const engine::Vector3& runner) {
    for (Label& l : labels_) {
        if (!l.obj || !l.obj->activeSelf()) continue;
        l.age += dt;
        if (l.age >= kLife) {
            l.obj->SetActive(false);
            continue;
        }
        const float t = l.age / kLife;
        // Later labels stand a little higher, so quick pickups stack instead of overlapping.
        const float stack = 0.5f * static_cast<float>(std::max(0, shownCount_ - l.order));
        // The newest label has stack 0, and each one shown after a label lifts it by 0.5: with
        // shownCount_ at 7, order 5 stands 1 unit higher.
        l.obj->transform().setPosition(runner + engine::Vector3{0, kAbove + kRise * t + stack, 0});
        const float s = PopScale(t);
        l.obj->transform().setLocalScale({s, s, s});
        engine::Color c = l.color;
        // The fade works on a copy, so l.color keeps its starting alpha and the fade does not
        // compound from frame to frame.
        c.a *= PopAlpha(t);
        l.text->setColor(c);
        l.shadow->setColor({0.f, 0.f, 0.f, 0.55f * c.a});
    }
}

const engine::TextMesh* PopLabels::newest() const {
    const Label* best = nullptr;
    // Labels are reused out of sequence, so the order number decides, not the place in the pool.
    for (const Label& l : labels_)
        if (l.obj && l.obj->activeSelf() && (!best || l.order > best->order)) best = &l;
    return best ? best->text : nullptr;
}

int PopLabels::live() const {
    return static_cast<int>(std::count_if(labels_.begin(), labels_.end(), [](const Label& l) {
        return l.obj && l.obj->activeSelf();
    }));
}

}  // namespace run::fx
