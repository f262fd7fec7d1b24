#include "race/PelkTest1.h"

#include "engine/core/Log.h"

void PelkTest1::fromJavaCall(std::string str) {
    MyMailID = std::move(str);
    // The address identifies the player: log that it arrived, not the address itself.
    engine::Debug::Log("PelkTest1: account mail received from the native side");
}

void PelkTest1::Start() {
    CancelInvoke("canshowNowfun");
}
