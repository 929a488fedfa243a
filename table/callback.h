#pragma once
// The round's continuations: a callable of a few plain words (a pointer, some numbers),
// held inside and copied as bytes. Handing one on allocates nothing and calls nothing; a
// capture that needs a destructor or more than Capacity bytes does not compile, so the hot
// path cannot grow one by accident. An empty one does nothing: it holds a function that does
// nothing, so a call never asks whether there is one.

#include <cstddef>
#include <new>
#include <type_traits>

namespace bj {

// A Guarded one also carries a counter to watch (guardedBy).
template <class Signature, std::size_t Capacity, bool Guarded = false>
class Callback;

template <class... Args, std::size_t Capacity, bool Guarded>
class Callback<void(Args...), Capacity, Guarded> {
public:
    Callback() = default;
    Callback(std::nullptr_t) {}
    template <class F>
    requires(!std::is_same_v<std::decay_t<F>, Callback> &&
             std::is_invocable_v<const std::decay_t<F>&, Args...>) Callback(const F& fn)
        : call_([](const void* storage, Args... args) {
              (*std::launder(static_cast<const F*>(storage)))(args...);
          }) {
        static_assert(FITS<F>, "a continuation holds only a few plain words");
        ::new (storage_) F(fn);
    }

    // Whether a callable can be held: the guards of the round check this at compile time.
    template <class F>
    static constexpr bool FITS = std::is_trivially_copyable_v<F> && sizeof(F) <= Capacity &&
                                 alignof(F) <= alignof(void*);

    // Void from the moment the counter at generation moves on from its value now: the round
    // bumps a list's counter when it cancels the list, and what it handed out before does
    // nothing then.
    Callback& guardedBy(const unsigned* generation) requires Guarded {
        guard_.generation = generation;
        guard_.issued = *generation;
        return *this;
    }

    explicit operator bool() const { return call_ != &nothing; }
    void operator()(Args... args) const {
        if (guard_.open()) call_(storage_, args...);
    }

private:
    static void nothing(const void*, Args...) {}
    // An unguarded one watches a counter that never moves.
    static constexpr unsigned STILL = 0;
    struct Counter {
        const unsigned* generation = &STILL;
        unsigned issued = 0;
        bool open() const { return *generation == issued; }
    };
    struct NoCounter {
        bool open() const { return true; }
    };
    static_assert(Capacity % sizeof(void*) == 0, "the storage is whole words");
    // Words that alias anything, as bytes do: a capture of a callback (a landing step held by
    // a continuation) is then built in place, field by field, where bytes would keep it whole
    // and copy it in from a temporary.
    using Word [[gnu::may_alias]] = void*;
    void (*call_)(const void* storage, Args... args) = &nothing;
    [[no_unique_address]] std::conditional_t<Guarded, Counter, NoCounter> guard_;
    Word storage_[Capacity / sizeof(void*)];
};

}  // namespace bj
