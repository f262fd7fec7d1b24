/*
 * A coroutine holds the page back until the splash is over.
 */
#include "frontend/EnableMenuObj.h"

#include "frontend/MenuPage.h"
#include "promo/AdManager.h"

void EnableMenuObj::Start() {
    StartCoroutine(enableLater());
}

engine::Coroutine EnableMenuObj::enableLater() {
    // Without an AdManager this wait has nothing to hold it.
    co_await engine::WaitUntil(
        [] { return !AdManager::instance || !AdManager::instance->splashShowing(); });
    co_await engine::WaitForSeconds(1.f);
    if (MenuObj) MenuObj->setEnabled(true);
}
