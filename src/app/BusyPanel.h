#pragma once
// The busy panel over a long piece of work: shown and painted when the guard is made, hidden when it goes, on
// every way out of the work, an exception of any type included.
namespace kavel {

class TForm1;

class BusyPanel {
 public:
  explicit BusyPanel(TForm1& form);
  ~BusyPanel();
  BusyPanel(const BusyPanel&) = delete;
  BusyPanel& operator=(const BusyPanel&) = delete;

 private:
  TForm1& form_;
};

}  // namespace kavel
