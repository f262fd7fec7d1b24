// Flushable — something that keeps the player's progress in memory and writes it to disk on
// request: the preference store, the save file. The flusher (PreferenceFlusher.h) drives them.
//
// Save() returns false when the write failed; the data stays in memory, hasUnsavedChanges() stays
// true, and the next Save() tries again.
#pragma once

namespace platform {

class Flushable {
  public:
    virtual ~Flushable() = default;
    virtual bool hasUnsavedChanges() const = 0;
    virtual bool Save() = 0;
};

}  // namespace platform
