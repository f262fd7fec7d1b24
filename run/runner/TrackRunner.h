// TrackRunner — the player's runner as the track builder sees it.
//
// The runner calls the track builder (LoopTrackCs) at every changeover trigger and reads its
// pieces; the builder in turn makes the player's runner, speeds it up once per placement cycle and
// shows its race marker. So that only the runner knows the builder, the builder talks to this
// interface, which PlyerMStright implements:
//
//   TrackRunner::Live()            the player's runner, or nullptr (defined with PlyerMStright)
//   ForwardSpeed()                 its forward speed (units/s)
//   SpeedUp(speed, animSpeed)      adds to the forward speed and to the animation's speed
//   ShowRaceMarker()               the marker above it shows (race mode)
//
// A runner component that implements it is the player's kind: the builder enables only those on
// the character it creates.
#pragma once

namespace run {

class TrackRunner {
  public:
    static TrackRunner* Live();

    virtual float ForwardSpeed() const = 0;
    virtual void SpeedUp(float speedStep, float animSpeedStep) = 0;
    virtual void ShowRaceMarker() = 0;

  protected:
    ~TrackRunner() = default;
};

}  // namespace run
