#include "console/Statuszeile.hpp"

#include "console/Konsole.hpp"

void Status_schreiben(Konsole& konsole, std::string_view label) {
  if (!konsole.zeigt()) {
    return;
  }
  Cursor_setzen(konsole, 2, 2);
  Schreiben_formatiert(konsole, label, {});
}
