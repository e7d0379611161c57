#pragma once
// The application object: creates the one window and shows what escapes its handlers.
#include <exception>
#include <functional>
#include <memory>

#include "app/Unit1.h"

namespace kavel {

class TApplication : public TComponent {
 public:
  explicit TApplication(Toolkit& toolkit) : toolkit_(toolkit) {}
  ~TApplication() override;

  // Constructs the window and stores it in Form1; `bind` then builds the real window for it, and the
  // created event runs last. An error in the created event is shown, and creation goes on.
  TForm1& CreateForm(const Ports& ports, const std::function<void(TForm1&)>& bind);
  TForm1* MainForm() const { return form_.get(); }

  // Shows the error in the application's error box: an Error with its message, anything else with an
  // empty text.
  void ShowException(const std::exception_ptr& error);

 private:
  Toolkit& toolkit_;
  std::unique_ptr<TForm1> form_;
};

}  // namespace kavel
