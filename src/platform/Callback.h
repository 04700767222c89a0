// A stored call, copyable like std::function but lighter: each kind of callable costs one call
// function and one function that copies, moves and destroys it, with no type information, so
// the hundreds of lambdas the game hands the engine weigh less in the browser page.
#pragma once
#include <cstddef>
#include <cstdlib>
#include <new>
#include <type_traits>
#include <utility>

template <class Signature>
class Callback;

template <class R, class... Args>
class Callback<R(Args...)> {
  // Callables of up to three pointers that move without throwing live inside, as in
  // std::function: a small lambda made every frame allocates nothing.
  static constexpr std::size_t INLINE_BYTES = 3 * sizeof(void*);
  static constexpr std::size_t INLINE_ALIGN = alignof(double) > alignof(void*) ? alignof(double) : alignof(void*);

  enum class Op { Copy, Move, Destroy };
  struct Storage {
    alignas(INLINE_ALIGN) unsigned char bytes[INLINE_BYTES];
  };
  using Invoker = R (*)(Storage&, Args&&...);
  using Manager = void (*)(Op, Storage& to, Storage& from);

  template <class F>
  static constexpr bool Inline = sizeof(F) <= INLINE_BYTES && alignof(F) <= INLINE_ALIGN &&
                                 std::is_nothrow_move_constructible_v<F>;

  template <class F>
  static F& Target(Storage& s) {
    if constexpr (Inline<F>)
      return *std::launder(reinterpret_cast<F*>(s.bytes));
    else
      return **std::launder(reinterpret_cast<F**>(s.bytes));
  }

  template <class F>
  static R Invoke(Storage& s, Args&&... args) {
    if constexpr (std::is_void_v<R>)
      Target<F>(s)(std::forward<Args>(args)...);
    else
      return Target<F>(s)(std::forward<Args>(args)...);
  }

  template <class F>
  static void Manage(Op op, Storage& to, Storage& from) {
    if constexpr (Inline<F>) {
      switch (op) {
        case Op::Copy: ::new (static_cast<void*>(to.bytes)) F(Target<F>(from)); break;
        case Op::Move: ::new (static_cast<void*>(to.bytes)) F(std::move(Target<F>(from))); Target<F>(from).~F(); break;
        case Op::Destroy: Target<F>(from).~F(); break;
      }
    } else {
      switch (op) {
        case Op::Copy: ::new (static_cast<void*>(to.bytes)) F*(new F(Target<F>(from))); break;
        case Op::Move: ::new (static_cast<void*>(to.bytes)) F*(&Target<F>(from)); break;
        case Op::Destroy: delete &Target<F>(from); break;
      }
    }
  }

  template <class F>
  static bool IsNull(const F& f) {
    if constexpr (std::is_pointer_v<F> || std::is_member_pointer_v<F>)
      return f == nullptr;
    else
      return false;
  }

 public:
  Callback() noexcept = default;
  Callback(std::nullptr_t) noexcept {}

  template <class F, class D = std::decay_t<F>,
            class = std::enable_if_t<!std::is_same_v<D, Callback> && std::is_invocable_r_v<R, D&, Args...>>>
  Callback(F&& f) {
    if (IsNull(f)) return;
    if constexpr (Inline<D>)
      ::new (static_cast<void*>(_storage.bytes)) D(std::forward<F>(f));
    else
      ::new (static_cast<void*>(_storage.bytes)) D*(new D(std::forward<F>(f)));
    _invoke = &Invoke<D>;
    _manage = &Manage<D>;
  }

  Callback(const Callback& other) : _invoke(other._invoke), _manage(other._manage) {
    if (_manage) _manage(Op::Copy, _storage, const_cast<Storage&>(other._storage));
  }
  Callback(Callback&& other) noexcept : _invoke(other._invoke), _manage(other._manage) {
    if (_manage) _manage(Op::Move, _storage, other._storage);
    other._invoke = nullptr;
    other._manage = nullptr;
  }
  ~Callback() { Reset(); }

  Callback& operator=(const Callback& other) {
    if (this != &other) Callback(other).Swap(*this);
    return *this;
  }
  Callback& operator=(Callback&& other) noexcept {
    if (this != &other) {
      Reset();
      ::new (static_cast<void*>(this)) Callback(std::move(other));
    }
    return *this;
  }
  Callback& operator=(std::nullptr_t) noexcept {
    Reset();
    return *this;
  }
  template <class F, class D = std::decay_t<F>,
            class = std::enable_if_t<!std::is_same_v<D, Callback> && std::is_invocable_r_v<R, D&, Args...>>>
  Callback& operator=(F&& f) {
    Callback(std::forward<F>(f)).Swap(*this);
    return *this;
  }

  void Swap(Callback& other) noexcept {
    Callback held(std::move(other));
    other = std::move(*this);
    *this = std::move(held);
  }

  explicit operator bool() const noexcept { return _invoke != nullptr; }
  friend bool operator==(const Callback& f, std::nullptr_t) noexcept { return !f; }

  // Like std::function, the call is const and the callable is called as it was stored (a
  // mutable lambda keeps its state from call to call).
  R operator()(Args... args) const {
    if (!_invoke) std::abort();  // an empty Callback called, as std::function would throw
    return _invoke(_storage, std::forward<Args>(args)...);
  }

 private:
  void Reset() noexcept {
    if (_manage) _manage(Op::Destroy, _storage, _storage);
    _invoke = nullptr;
    _manage = nullptr;
  }

  mutable Storage _storage;
  Invoker _invoke = nullptr;
  Manager _manage = nullptr;
};
