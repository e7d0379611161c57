/*
 * Creates the one window in the order its created event relies on, and turns whatever escapes that
 * event into an error box.
 */
#include "app/Application.h"

#include "app/ErrorBox.h"
#include "platform/Error.h"

namespace kavel {

TApplication::~TApplication() = default;

TForm1& TApplication::CreateForm(const Ports& ports, const std::function<void(TForm1&)>& bind) {
  form_ = std::make_unique<TForm1>(this, ports);
  // Set before bind and FormCreate, so code reached from either can already use Form1.
  Form1 = form_.get();
  if (bind) bind(*form_);
  try {
    form_->FormCreate(form_.get());
  } catch (...) {
    ShowException(std::current_exception());
  }
  return *form_;
}

void TApplication::ShowException(const std::exception_ptr& error) {
  std::wstring message;
  try {
    std::rethrow_exception(error);
  } catch (const Error& e) {
    message = e.Message();
  } catch (...) {
  }
  toolkit_.ShowErrorBox(ApplicationTitle(toolkit_.ExeName()), ErrorBoxText(message));
}

}  // namespace kavel
