#include "engine/core/HeapPrefault.h"

#include <algorithm>
#include <cstring>
#include <memory>

#if defined(__GLIBC__)
#include <malloc.h>
#include <unistd.h>
#endif

namespace engine {

#if defined(__GLIBC__)
namespace {

// Below glibc's smallest threshold for a mapping of its own (128 KB), so the blocks come from the
// heap that later allocations of the thread take from.
constexpr std::size_t kBlock = 64 << 10;
// Blocks up to this size are taken from the heap afterwards too (glibc's own largest threshold):
// a scene's vertex arrays of a few hundred kilobytes then land in pages already touched.
constexpr int kHeapBlocksUpTo = 32 << 20;

// One block for Background(): under kHeapBlocksUpTo, so it is taken from the heap too.
constexpr std::size_t kLargestHeapBlock = kHeapBlocksUpTo - (1 << 20);

struct Held {
    std::vector<std::unique_ptr<char[]>> blocks;
    std::vector<std::size_t> sizes;  // Background()'s, which are not all kBlock
};

// The heap keeps freed memory up to twice `bytes` instead of trimming it, and serves blocks up to
// kHeapBlocksUpTo itself.
void KeepFreedMemory(std::size_t bytes) {
    mallopt(M_TRIM_THRESHOLD, static_cast<int>(std::min<std::size_t>(2 * bytes, 1u << 30)));
    mallopt(M_MMAP_THRESHOLD, kHeapBlocksUpTo);
}

}  // namespace
#endif

std::vector<std::function<void()>> HeapPrefault::Jobs(std::size_t bytes, int slices) {
    std::vector<std::function<void()>> jobs;
#if defined(__GLIBC__)
    if (bytes == 0 || slices < 1) return jobs;
    auto held = std::make_shared<Held>();
    const std::size_t perSlice = std::max<std::size_t>(1, bytes / kBlock / std::size_t(slices));
    for (int s = 0; s < slices; ++s)
        jobs.emplace_back([held, perSlice, bytes, first = s == 0] {
            // Before the first block: what is freed is kept even if the page is left before
            // the last job (the blocks go with the jobs then).
            if (first) KeepFreedMemory(bytes);
            for (std::size_t i = 0; i < perSlice; ++i) {
                auto block = std::make_unique_for_overwrite<char[]>(kBlock);
                std::memset(block.get(), 1, kBlock);  // every page written, so given now
                held->blocks.push_back(std::move(block));
            }
        });
    jobs.emplace_back([held] { held->blocks.clear(); });
#else
    (void)bytes;
    (void)slices;
#endif
    return jobs;
}

std::function<void()> HeapPrefault::Background(std::size_t bytes) {
#if defined(__GLIBC__)
    if (bytes == 0) return [] {};
    KeepFreedMemory(bytes);
    // Taken here, from the caller's heap (only the blocks' bounds are written now), so that they
    // go back to it when the job frees them.
    auto held = std::make_shared<Held>();
    for (std::size_t left = bytes; left > 0;) {
        const std::size_t size = std::min(left, kLargestHeapBlock);
        held->blocks.push_back(std::make_unique_for_overwrite<char[]>(size));
        held->sizes.push_back(size);
        left -= size;
    }
    return [held] {
        // A byte a page is enough for the system to give the page.
        const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
        for (std::size_t b = 0; b < held->blocks.size(); ++b) {
            volatile char* block = held->blocks[b].get();
            for (std::size_t at = 0; at < held->sizes[b]; at += page) block[at] = 0;
        }
        held->blocks.clear();  // back to the caller's heap, which keeps them
    };
#else
    (void)bytes;
    return [] {};
#endif
}

}  // namespace engine
