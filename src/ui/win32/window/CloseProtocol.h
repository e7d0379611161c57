#pragma once
// When the main window may be destroyed (DestroyWindow). A close can be agreed while a handler dispatches
// pending messages itself (the busy panel's repaint through PeekMessage, a message box's modal loop): the
// outermost handler is then still running and may touch its controls, so the window is destroyed only once it
// has returned, through a message posted to the window. The session's end and the form window's own end take
// the same steps. Plain logic: the form window does what each step says.
namespace kavel::win32 {

class CloseProtocol {
 public:
  // What the form window does next with the window.
  enum class Step { Nothing, DestroyNow, PostDestroy };

  // The form's events reach their handlers only while no close is agreed.
  bool Accepting() const { return state_ == State::Open; }
  bool Agreed() const { return state_ != State::Open; }

  void HandlerStarts() { ++depth_; }
  Step HandlerEnded() {
    --depth_;
    if (depth_ != 0 || state_ != State::Agreed) return Step::Nothing;
    state_ = State::DestroyPosted;
    return Step::PostDestroy;
  }

  // The close was agreed (the form's OnCloseQuery let it, or the session ends).
  Step Agree() {
    if (state_ == State::Open) state_ = State::Agreed;
    return depth_ == 0 && IsAgreedAndLiving() ? Step::DestroyNow : Step::Nothing;
  }

  // The posted destroy arrived. A handler that dispatches pending messages itself may meet it: its end posts
  // it again.
  Step DestroyArrived() {
    if (state_ == State::DestroyPosted) state_ = State::Agreed;
    return depth_ == 0 && state_ == State::Agreed ? Step::DestroyNow : Step::Nothing;
  }

  // The form window destroys its window itself (its construction failed, or it ends): no quit follows.
  void Discard() { state_ = State::Discarded; }

  // The window is being destroyed: no handler runs any more. True when the message loop is to end.
  bool Destroying() {
    const bool quit = state_ != State::Discarded;
    state_ = State::Gone;
    return quit;
  }

 private:
  enum class State {
    Open,
    Agreed,         // the window is destroyed once the outermost handler has returned
    DestroyPosted,  // and the message that destroys it is on its way
    Discarded,      // the form window destroys its window without ending the loop
    Gone,           // destroyed
  };

  bool IsAgreedAndLiving() const { return state_ == State::Agreed || state_ == State::DestroyPosted; }

  State state_ = State::Open;
  int depth_ = 0;  // handlers running, nested ones included
};

}  // namespace kavel::win32
