#include "promo/AdManager.h"

#include "engine/core/Log.h"
#include "engine/core/Singleton.h"

void AdManager::RunActions(PageType CurrentPage, int LvlNo, int score) {
    last_ = {CurrentPage, LvlNo, score};
    ++counts_[static_cast<std::size_t>(CurrentPage)];
    engine::Debug::Log("RunActions page ", static_cast<int>(CurrentPage), " level ", LvlNo,
                       " score ", score);
}
