/*
 * Passes a save request to the registered call, or returns a failed result with a reason.
 */
#include "missions/ReplaySaving.h"

namespace missions {

ReplaySaved ReplaySaving::Save(int distance) {
    if (!saver_) return {false, "", "this session is not being recorded"};
    return saver_(distance);
}

}  // namespace missions
