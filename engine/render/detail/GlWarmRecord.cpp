/*
 * Keeps one line of text, the renderer's name, in a file whose own name is a hash of the warm
 * states and shader sources. Nothing is held in memory: reading and writing both derive the path
 * afresh, so a changed state list or shader leads to another file and the old note is not found.
 * An empty path means there is no place for a note; reads then report none and writes do nothing.
 */
#include "engine/render/detail/GlWarmRecord.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/render/detail/GlWarmDraw.h"
#include "engine/render/detail/GlWarmUp.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

// FNV-1a: the name only has to change with what it covers.
void Mix(std::uint64_t& h, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) h = (h ^ bytes[i]) * 1099511628211ull;
}
void Mix(std::uint64_t& h, const std::string& s) {
    Mix(h, s.data(), s.size() + 1);  // with its end, so that "ab" + "c" differs from "a" + "bc"
}

std::string NameOfStates() {
    std::uint64_t h = 14695981039346656037ull;
    for (const WarmState& s : GlWarmUp::States()) {
        // Copied into ints so that no padding bytes reach the hash. A field added to the state or
        // its sampling must be added here too, or a change in it keeps the old name.
        const int fields[] = {int(s.program),
                              int(s.blend),
                              int(s.sampling.filter),
                              int(s.sampling.wrap),
                              s.sampling.mips,
                              s.sampling.powerOfTwoWidth,
                              s.sampling.powerOfTwoHeight,
                              s.sampling.anisotropic};
        Mix(h, fields, sizeof(fields));
    }
    // Listed by hand: a new program left out here could change its sources without changing the
    // name.
    for (WarmProgram p :
         {WarmProgram::Overlay, WarmProgram::Mesh, WarmProgram::ShadowedMesh,
          WarmProgram::ShadowDepth, WarmProgram::Water, WarmProgram::ShadowedWater}) {
        const warmdraw::ProgramSources sources = warmdraw::SourcesOf(p);
        Mix(h, sources.vertex);
        Mix(h, sources.fragment);
    }
    // 10 characters of prefix, 16 zero-padded hex digits and the terminator take 27 of the 32
    // bytes.
    char name[32];
    std::snprintf(name, sizeof(name), "gl-states-%016llx", static_cast<unsigned long long>(h));
    return name;
}

const char* Variable(const char* name) {
    // A variable set to an empty string counts as unset, so the next candidate is tried.
    const char* v = std::getenv(name);
    return v && *v ? v : nullptr;
}

}  // namespace

fs::path GlWarmRecord::Path() {
    if (!GlWarmUp::Helps("llvmpipe")) return {};  // the cache is switched off
    fs::path base;
    if (const char* dir = Variable("MESA_SHADER_CACHE_DIR"))
        base = fs::path(dir) / "lanerush";
    else if (const char* xdg = Variable("XDG_CACHE_HOME"))
        base = fs::path(xdg) / "lanerush";
    else if (const char* home = Variable("HOME"))
        base = fs::path(home) / ".cache" / "lanerush";
    else
        return {};
    return base / NameOfStates();
}

std::optional<std::string> GlWarmRecord::Renderer() {
    const fs::path path = Path();
    if (path.empty()) return std::nullopt;
    std::ifstream in(path);
    std::string renderer;
    if (!in || !std::getline(in, renderer) || renderer.empty()) return std::nullopt;
    return renderer;
}

bool GlWarmRecord::Holds(const std::string& renderer) {
    const auto recorded = Renderer();
    return recorded && *recorded == renderer;
}

void GlWarmRecord::Write(const std::string& renderer) {
    const fs::path path = Path();
    if (path.empty() || renderer.empty()) return;
    std::error_code ec;
    // The error is not checked here: without the folder, opening the file below fails and is
    // logged there.
    fs::create_directories(path.parent_path(), ec);
    // Written aside and moved over, so that a start never reads half a note.
    const fs::path part = path.string() + ".part";
    {
        std::ofstream out(part, std::ios::trunc);
        out << renderer << '\n';
        if (!out) {
            Debug::LogWarning("GL: could not note the warm states in ", part.string());
            return;
        }
    }
    // Comes after the stream's scope, because buffered text may reach the file only on closing.
    // The call resets ec, so an earlier folder error is not reported as its own.
    fs::rename(part, path, ec);
    if (ec) Debug::LogWarning("GL: could not note the warm states in ", path.string());
}

}  // namespace engine
