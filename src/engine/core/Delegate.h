#pragma once

#include <utility>

namespace engine {

template <typename Signature>
class Delegate;

// A listener bound to an owner object and one of its member functions.
// Two delegates compare equal when they were made from the same owner and the same member
// function, which is how an owner removes what it added: it makes the delegate again and hands
// it over. Copying is cheap (two pointers and a tag); a delegate never owns its target.
//
//   auto d = Delegate<void(bool)>::Bind<&SessionController::Pause>(this);
template <typename R, typename... Args>
class Delegate<R(Args...)> {
 public:
  Delegate() = default;

  template <auto Method, typename Owner>
  static Delegate Bind(Owner* owner) {
    Delegate d;
    d.owner_ = const_cast<void*>(static_cast<const void*>(owner));
    d.stub_ = &Stub<Owner, Method>;
    d.tag_ = &kTag<Method>;
    return d;
  }

  R operator()(Args... args) const { return stub_(owner_, std::forward<Args>(args)...); }

  explicit operator bool() const { return stub_ != nullptr; }
  const void* Owner() const { return owner_; }

  friend bool operator==(const Delegate& a, const Delegate& b) {
    return a.owner_ == b.owner_ && a.tag_ == b.tag_;
  }

 private:
  using StubFn = R (*)(void*, Args...);

  template <typename Owner, auto Method>
  static R Stub(void* owner, Args... args) {
    return (static_cast<Owner*>(owner)->*Method)(std::forward<Args>(args)...);
  }

  // One distinct address per member function. Stubs of two methods with the same body may be
  // folded by the linker; variables are not, so equality compares this tag.
  template <auto Method>
  static constexpr char kTag = 0;

  void* owner_ = nullptr;
  StubFn stub_ = nullptr;
  const char* tag_ = nullptr;
};

}  // namespace engine
