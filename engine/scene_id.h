#pragma once
// Typed names of scenes and of the effects between them. A SceneId is made once from a constant
// name (the app's SCENE_ constants) and compared by a hash of it computed at compile time, so no
// move compares texts at run time; the name stays for the log. An Effect is one of the scene
// manager's screen changes.

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class SceneId {
public:
    constexpr SceneId() = default;
    // From a constant name only: a SceneId never comes from outside input.
    constexpr explicit SceneId(const char* name) : name_(name), hash_(hashOf(name)) {}

    constexpr std::string_view name() const { return name_; }
    std::string str() const { return std::string(name_); }
    // The empty id: no scene (before the first move, no overlay).
    constexpr bool empty() const { return hash_ == 0; }
    constexpr std::uint64_t hash() const { return hash_; }

    friend constexpr bool operator==(SceneId a, SceneId b) { return a.hash_ == b.hash_; }
    friend constexpr auto operator<=>(SceneId a, SceneId b) { return a.hash_ <=> b.hash_; }

private:
    // FNV-1a; the empty name hashes to 0.
    static constexpr std::uint64_t hashOf(const char* s) {
        if (!s || !*s) return 0;
        std::uint64_t h = 14695981039346656037ull;
        for (; *s; ++s) h = (h ^ static_cast<unsigned char>(*s)) * 1099511628211ull;
        return h ? h : 1;
    }
    const char* name_ = "";
    std::uint64_t hash_ = 0;
};

// None (or a time of 0) changes at once. Fade and ZoomOutInFade between two scenes take the old
// one out in the first half of the time and bring the new one in the second; an overlay, or a
// scene with none before it, uses the whole time. CrossFade fades both at once.
enum class Effect {
    None,
    SlideLeft,
    SlideRight,
    SlideDown,
    SlideUp,
    Fade,
    ZoomOutInFade,
    CrossFade
};

// "slideLeft", "fade", ...; "" for None.
std::string_view effectName(Effect effect);

}  // namespace engine
