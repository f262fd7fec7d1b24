// SoundEffects — the game's sound effects, synthesised in code.
//
//     source->PlayOneShot(media::CoinSound(), 0.6f);
//
// Each function makes its clip on first call and returns the same clip ever after (the clips are
// immutable and shared); the samples are made on first need, off the main thread (see Synth.h). All
// are mono, 44.1 kHz, short, with a peak level of 0.8, and start and end at silence so they never
// click:
//   CoinSound           bright two-note chime (coin pick-up)
//   FruitSound          round plucked pop (fruit pick-up)
//   JumpSound           rising springy blip
//   SlideSound          falling whoosh (roll under an obstacle)
//   LaneChangeSound     short airy swish (left / right)
//   SwipeSound          rising swish (browsing characters)
//   HitSound            low, crunchy thud (obstacle)
//   SplashSound         water burst with bubbles (falling into water)
//   PowerUpSound        quick rising major arpeggio (pick-ups, keys, the last countdown step)
//   SecondPowerUpSound  charging FM sweep (booster)
//   TimerTickSound      wooden tick (revive countdown)
//   ButtonClickSound    soft click (buttons)
//   UnlockSound         sparkling bell chord (character unlocked)
//   MissionSound        little fanfare (mission progress)
//   RunningLoop         seamless loop of light footsteps (the runner's running loop)
#pragma once

#include <memory>

namespace engine {
class AudioClip;
}

namespace media {

std::shared_ptr<engine::AudioClip> CoinSound();
std::shared_ptr<engine::AudioClip> FruitSound();
std::shared_ptr<engine::AudioClip> JumpSound();
std::shared_ptr<engine::AudioClip> SlideSound();
std::shared_ptr<engine::AudioClip> LaneChangeSound();
std::shared_ptr<engine::AudioClip> SwipeSound();
std::shared_ptr<engine::AudioClip> HitSound();
std::shared_ptr<engine::AudioClip> SplashSound();
std::shared_ptr<engine::AudioClip> PowerUpSound();
std::shared_ptr<engine::AudioClip> SecondPowerUpSound();
std::shared_ptr<engine::AudioClip> TimerTickSound();
std::shared_ptr<engine::AudioClip> ButtonClickSound();
std::shared_ptr<engine::AudioClip> UnlockSound();
std::shared_ptr<engine::AudioClip> MissionSound();
std::shared_ptr<engine::AudioClip> RunningLoop();

}  // namespace media
