#pragma once
// A move-only callable returning nothing, called at most once by its holder: the round's
// continuations. Its captures live inside it when they fit in Capacity bytes (the round's
// steps capture a few words), so handing one on allocates nothing; larger ones go to the
// heap. Captures that are plain words move as bytes, without a call. An empty one does
// nothing.

#include <cstddef>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

namespace bj {

template <class Signature, std::size_t Capacity>
class Callback;

template <class... Args, std::size_t Capacity>
class Callback<void(Args...), Capacity> {
public:
    Callback() = default;
    Callback(std::nullptr_t) {}
    template <class F>
    requires(!std::is_same_v<std::decay_t<F>, Callback> &&
             std::is_invocable_v<std::decay_t<F>&, Args...>) Callback(F&& fn)
        : ops_(&OPS<std::decay_t<F>>) {
        using Fn = std::decay_t<F>;
        if constexpr (INLINE<Fn>)
            ::new (storage_) Fn(std::forward<F>(fn));
        else
            *reinterpret_cast<Fn**>(storage_) = new Fn(std::forward<F>(fn));
    }
    Callback(Callback&& other) noexcept { take(other); }
    Callback& operator=(Callback&& other) noexcept {
        if (this != &other) {
            reset();
            take(other);
        }
        return *this;
    }
    ~Callback() { reset(); }

    explicit operator bool() const { return ops_ != nullptr; }
    void operator()(Args... args) const {
        if (ops_) ops_->call(storage_, std::forward<Args>(args)...);
    }

private:
    static constexpr std::size_t ALIGN = alignof(void*);

public:
    template <class Fn>
    static constexpr bool INLINE = sizeof(Fn) <= Capacity &&
                                   alignof(Fn) <= ALIGN&& std::is_nothrow_move_constructible_v<Fn>;
    // Held inline and movable as bytes: no move or destroy to call.
    template <class Fn>
    static constexpr bool PLAIN = INLINE<Fn>&& std::is_trivially_copyable_v<Fn>;

private:
    template <class Fn>
    static Fn* target(void* storage) {
        if constexpr (INLINE<Fn>)
            return std::launder(static_cast<Fn*>(storage));
        else
            return *static_cast<Fn**>(storage);
    }
    struct Ops {
        void (*call)(void* storage, Args&&... args);
        void (*move)(void* from, void* to) noexcept;  // leaves from without a callable
        void (*destroy)(void* storage) noexcept;
    };
    template <class Fn>
    static constexpr Ops OPS = {
        [](void* storage, Args&&... args) { (*target<Fn>(storage))(std::forward<Args>(args)...); },
        PLAIN<Fn> ? nullptr
                  : +[](void* from, void* to) noexcept {
                        if constexpr (INLINE<Fn>) {
                            ::new (to) Fn(std::move(*target<Fn>(from)));
                            target<Fn>(from)->~Fn();
                        } else {
                            *static_cast<Fn**>(to) = target<Fn>(from);
                        }
                    },
        PLAIN<Fn> ? nullptr
                  : +[](void* storage) noexcept {
                        if constexpr (INLINE<Fn>)
                            target<Fn>(storage)->~Fn();
                        else
                            delete target<Fn>(storage);
                    },
    };

    void take(Callback& other) noexcept {
        ops_ = std::exchange(other.ops_, nullptr);
        if (!ops_) return;
        if (ops_->move)
            ops_->move(other.storage_, storage_);
        else
            std::memcpy(storage_, other.storage_, Capacity);
    }
    void reset() noexcept {
        const Ops* ops = std::exchange(ops_, nullptr);
        if (ops && ops->destroy) ops->destroy(storage_);
    }

    alignas(ALIGN) mutable unsigned char storage_[Capacity];
    const Ops* ops_ = nullptr;
};

// A callable of a few plain words (a pointer, some numbers), held and copied as bytes, so a
// Callback that carries one on still moves as bytes. Anything that needs a destructor does
// not fit; neither do captures beyond Capacity bytes.
template <std::size_t Capacity>
class PlainCallback {
public:
    PlainCallback() = default;
    PlainCallback(std::nullptr_t) {}
    template <class F>
    requires(!std::is_same_v<std::decay_t<F>, PlainCallback> && std::is_invocable_v<const F&>)
        PlainCallback(const F& fn)
        : call_([](const void* storage) { (*static_cast<const F*>(storage))(); }) {
        static_assert(std::is_trivially_copyable_v<F> && sizeof(F) <= Capacity &&
                          alignof(F) <= alignof(void*),
                      "a plain callback holds only a few plain words");
        ::new (storage_) F(fn);
    }

    explicit operator bool() const { return call_ != nullptr; }
    void operator()() const {
        if (call_) call_(storage_);
    }

private:
    void (*call_)(const void* storage) = nullptr;
    alignas(void*) unsigned char storage_[Capacity]{};
};

}  // namespace bj
