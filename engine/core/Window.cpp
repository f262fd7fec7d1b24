/*
 * Forwards screen queries to the current engine's window, while the sleep timeout is only a value
 * kept on the engine.
 */
#include "engine/core/Window.h"

#include "engine/core/Engine.h"

namespace engine {

int Screen::width() {
    return Engine::current().window().width();
}
int Screen::height() {
    return Engine::current().window().height();
}
void Screen::SetSleepTimeout(int timeout) {
    Engine::current().sleepTimeout = timeout;
}
int Screen::sleepTimeout() {
    return Engine::current().sleepTimeout;
}

}  // namespace engine
