#pragma once
// The round's continuations: a callable of a few plain words (a pointer, some numbers),
// held inside and copied as bytes. Handing one on allocates nothing and calls nothing; a
// capture that needs a destructor or more than Capacity bytes does not compile, so the hot
// path cannot grow one by accident. An empty one does nothing.

#include <cstddef>
#include <new>
#include <type_traits>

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

    explicit operator bool() const { return call_ != nullptr; }
    void operator()(Args... args) const {
        if (call_) call_(storage_, args...);
    }

private:
    void (*call_)(const void* storage, Args... args) = nullptr;
    alignas(void*) unsigned char storage_[Capacity];
};

}  // namespace bj
