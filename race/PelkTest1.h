// PelkTest1 — the receiver of messages from the platform's native side.
//
// The native side calls `fromJavaCall` by object and method name (SendMessage) to report the
// account's e-mail address, which is kept in the class-level `MyMailID`. When it starts it cancels
// a pending `canshowNowfun` call, which itself does nothing.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/ClassState.h"

class PelkTest1 : public engine::Behaviour {
  public:
    static inline std::string MyMailID;
    static void ResetClassState() { MyMailID.clear(); }
    LR_CLASS_STATE(PelkTest1);

    void fromJavaCall(std::string str);
    void canshowNowfun() {}

    void Start() override;

    LR_METHODS(PelkTest1, {"fromJavaCall", &PelkTest1::fromJavaCall},
               {"canshowNowfun", &PelkTest1::canshowNowfun})
};
