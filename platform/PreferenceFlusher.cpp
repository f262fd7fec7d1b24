/*
 * Saves each registered target once its changes have waited, keeping a waiting flag and a due time
 * per entry. OnEndOfFrame sets the deadline and save moves it after a failure, while FlushNow
 * ignores deadlines.
 */
#include "platform/PreferenceFlusher.h"

namespace platform {

PreferenceFlusher::PreferenceFlusher(Flushable& first, Now now) : now_(std::move(now)) {
    Add(first);
}

void PreferenceFlusher::Add(Flushable& more) {
    entries_.push_back(Entry{.target = &more, .waiting = false, .due = {}});
}

bool PreferenceFlusher::save(Entry& entry, Clock::time_point now) {
    if (entry.target->Save()) {
        entry.waiting = false;
        return true;
    }
    entry.waiting = true;
    entry.due = now + kRetryDelay;
    return false;
}

bool PreferenceFlusher::FlushNow() {
    const auto now = now_();
    bool ok = true;
    // save stands left of && so that one failure does not keep later entries from being saved.
    for (Entry& entry : entries_)
        if (entry.target->hasUnsavedChanges()) ok = save(entry, now) && ok;
    return ok;
}

void PreferenceFlusher::OnEndOfFrame() {
    const auto now = now_();
    for (Entry& entry : entries_) {
        if (!entry.target->hasUnsavedChanges()) {
            entry.waiting = false;
            continue;
        }
        // The deadline is set once per wait, so later writes do not push it back: changes seen at
        // 0 ms are due at 500 ms and, if that save fails, again at 1500 ms.
        if (!entry.waiting) {
            entry.waiting = true;
            entry.due = now + kFlushDelay;
        }
        if (now >= entry.due) save(entry, now);
    }
}

}  // namespace platform
