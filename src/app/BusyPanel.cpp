#include "app/BusyPanel.h"

#include "app/Unit1.h"

namespace kavel {

BusyPanel::BusyPanel(TForm1& form) : form_(form) {
  // A handler running nested in ProcessMessages (PeekMessage until the queue is empty) may fail too.
  try {
    form_.ShowBusyPanel();
  } catch (...) {
    form_.HideBusyPanel();
    throw;
  }
}

BusyPanel::~BusyPanel() {
  // Runs while an exception may be on its way out: nothing may leave here, or the program would end.
  try {
    form_.HideBusyPanel();
  } catch (...) {
    // The panel stays shown; the exception under way is the one worth reporting.
  }
}

}  // namespace kavel
