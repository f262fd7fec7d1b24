#include "engine/core/HeapPrefault.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>

#if defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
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
#if defined(__GLIBC__) && defined(MADV_POPULATE_WRITE)
    if (bytes == 0) return [] {};
    KeepFreedMemory(bytes);
    // The heap grows by `bytes` here, on the caller's heap, and keeps them free (only the blocks'
    // bounds are written): the caller's next allocations are carved from these pages.
    std::vector<std::pair<char*, std::size_t>> ranges;
    {
        std::vector<std::unique_ptr<char[]>> blocks;
        for (std::size_t left = bytes; left > 0;) {
            const std::size_t size = std::min(left, kLargestHeapBlock);
            blocks.push_back(std::make_unique_for_overwrite<char[]>(size));
            ranges.emplace_back(blocks.back().get(), size);
            left -= size;
        }
    }
    // The system populates them writable without changing a byte, so the owner may allocate and
    // write in them meanwhile: no page is written by the job.
    return [ranges = std::move(ranges)] {
        const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
        for (const auto& [start, size] : ranges) {
            const auto first = (reinterpret_cast<std::uintptr_t>(start) + page - 1) & ~(page - 1);
            const auto end = (reinterpret_cast<std::uintptr_t>(start) + size) & ~(page - 1);
            if (end > first)
                (void)madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
        }
    };
#else
    (void)bytes;
    return [] {};
#endif
}

}  // namespace engine
